#pragma once

// The store: the current home folder, every open box under its lower-case
// name (whatever folder it was opened in) and the registry of type adapters.
// One instance serves the whole process (Wisp()); tests make their own.

#include "wisp/backend/backend_manager.h"
#include "wisp/box/box.h"
#include "wisp/registry/type_registry_impl.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace wisp {

class WispImpl : public TypeRegistryImpl {
public:
    WispImpl();
    ~WispImpl() override;

    // Later openings find and create box files in this folder; open boxes
    // stay as they are.
    void init(const std::string& folder);
    const std::optional<std::string>& homePath() const { return m_home; }
    // The file system later openings use (tests inject faults here).
    void setFileSystem(FileSystem& fs);

    // The open box of that name (any case), whatever the current folder;
    // otherwise opens box file `name` (lower-cased) + ".wisp" in the home
    // folder. Fails with WispError without init, with the "already open with
    // the type" error for an open box of another value type, and with the
    // file layer's error when the box file cannot be locked or read.
    template <class T = Value> Box<T> openBox(const std::string& name) { return Box<T>(openBoxImpl(name, typeid(T))); }
    // The open box of that name and exactly this value type.
    template <class T = Value> Box<T> box(const std::string& name) const { return Box<T>(boxImpl(name, typeid(T))); }
    bool isBoxOpen(const std::string& name) const;
    // The lower-case names of the open boxes, in the order they were opened.
    std::vector<std::string> openBoxNames() const { return m_openOrder; }
    // A held box: read from the file of `name` in `folder` without its lock,
    // creating nothing and cutting nothing, and found by name like an open
    // box. Its writes change it in memory and are held there; nothing of it
    // reaches the disk before commitHeld. For work done ahead of a decision
    // that may not come: dropHeld leaves the folder as it was. Fails
    // (WispError) for a box open under that name, a file that would need a
    // repair and an unsettled compaction.
    template <class T = Value> Box<T> holdBox(const std::string& name, const std::string& folder)
    {
        return Box<T>(holdBoxImpl(name, typeid(T), folder));
    }
    bool hasHeldBoxes() const { return !m_held.empty(); }
    // Locks the file of every held box and checks it still holds what was
    // read, then writes what each box holds; they are open boxes from then
    // on. When a lock or a check fails nothing is written, no lock is kept
    // and the boxes stay held (the error is thrown). A failed write is
    // thrown after the other boxes were written.
    void commitHeld();
    // Closes the held boxes; their files are not touched.
    void dropHeld();
    // Closes every open box; reports the first failure after all were closed.
    void close();
    // Forgets the box (called by the box's close).
    void unregisterBox(const BoxBaseImpl& box);
    // The open box of that name without a type check, or null.
    std::shared_ptr<BoxImpl> getBoxWithoutCheckInternal(const std::string& name) const;

    // A value read from the file of a box of value type `type` is passed
    // through `upgrader` once when the box opens, in memory only: old record
    // layouts become the box's current record type without rewriting the file.
    using ValueUpgrader = std::function<Value(const Key& key, const Value& value)>;
    void setValueUpgrader(std::type_index type, ValueUpgrader upgrader);

    // Called once for every opening that cut its box file at an unsound
    // frame (after the box is open), with what was cut and where it was kept.
    // A handler that throws does not fail the opening.
    using RepairHandler = std::function<void(const BoxRepair& repair)>;
    void setRepairHandler(RepairHandler handler) { m_repairHandler = std::move(handler); }

    std::shared_ptr<WispListBase> makeWispList(std::string boxName, std::vector<Key> keys) const override;

    static std::string lowerCase(const std::string& name);

private:
    std::shared_ptr<BoxImpl> openBoxImpl(const std::string& name, std::type_index type);
    std::shared_ptr<BoxImpl> boxImpl(const std::string& name, std::type_index type) const;
    std::shared_ptr<BoxImpl> holdBoxImpl(const std::string& name, std::type_index type, const std::string& folder);
    // A box on the backend made by `backend`, initialised; closed again
    // when that fails.
    std::shared_ptr<BoxImpl> makeBox(const std::string& lower, std::type_index type,
                                     const std::function<std::unique_ptr<StorageBackendFile>()>& backend);
    // Registers a box that was made and initialised.
    void adopt(const std::string& lower, const std::shared_ptr<BoxImpl>& box);

    std::map<std::string, std::shared_ptr<BoxImpl>> m_boxes;
    std::map<std::type_index, ValueUpgrader> m_upgraders;
    std::vector<std::string> m_openOrder; // the keys of m_boxes by opening
    std::vector<std::string> m_held;      // the held ones among them
    std::optional<BackendManager> m_manager;
    std::optional<std::string> m_home;
    RepairHandler m_repairHandler;
    FileSystem* m_fs;
};

// The process's store.
WispImpl& Wisp();

} // namespace wisp
