#pragma once

// The implementation of every box operation on untyped values. A write
// changes the key index and emits its events, then appends its frames to the
// box file with one write and returns; when the append fails the change is
// undone in memory and the file error is thrown. Reads never touch the file.
// After close every operation but name, path, isOpen, lazy, toMap, flush and
// close fails with WispError "Box is closed.".

#include "wisp/backend/storage_backend_file.h"
#include "wisp/box/box_base.h"
#include "wisp/box/keystore.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace wisp {

class WispImpl;

struct KeyLess {
    bool operator()(const Key& a, const Key& b) const { return defaultKeyComparator(a, b) < 0; }
};

class BoxBaseImpl : public BoxBase {
public:
    using Entries = std::vector<std::pair<Key, Value>>;

    BoxBaseImpl(WispImpl& store, std::string name, std::unique_ptr<StorageBackendFile> backend,
                std::type_index valueType);
    ~BoxBaseImpl() override;

    const std::string& name() const override { return m_name; }
    std::string path() const { return m_backend->path(); }
    bool isOpen() const override { return m_open; }
    bool lazy() const override { return false; }
    std::type_index valueType() const { return m_valueType; }

    // Locks and reads the box file into the key index (no events). Called
    // once by the store right after construction.
    void initialize();

    Keystore::KeyView keys() const;
    std::size_t length() const;
    bool isEmpty() const { return length() == 0; }
    bool isNotEmpty() const { return length() > 0; }
    // RangeError outside 0 .. length-1.
    Key keyAt(std::int64_t index) const;
    bool containsKey(const Key& key) const;
    // Null when the key is absent.
    Value getValue(const Key& key) const;
    const Value& getValueAt(std::int64_t index) const;
    Keystore::ValueView valuesView() const;
    // All entries in key order; also answers on a closed box.
    std::map<Key, Value, KeyLess> toValueMap() const;

    void put(const Key& key, const Value& value) override;
    void putAt(std::int64_t index, const Value& value);
    // One frame per entry, written with one append: in the given order, or
    // into an empty box file in key order (entries of one key in the given
    // order). Events come in the given order.
    void putAll(const Entries& entries);
    std::int64_t add(const Value& value);
    std::vector<std::int64_t> addAll(const std::vector<Value>& values);
    // `delete` of the store; absent keys are skipped.
    void deleteKey(const Key& key);
    void deleteAt(std::int64_t index);
    void deleteAll(const std::vector<Key>& keys);
    std::size_t clear();
    void compact();
    // Forces the box file to disk.
    void flush();

    ChangeNotifier::Subscription watch(ChangeNotifier::Listener listener, ChangeNotifier::DoneListener onDone = {});
    void unwatch(ChangeNotifier::Subscription subscription);

    void close();
    void checkOpen() const;
    void performCompactionIfNeeded();

    // Values read from the file pass through `upgrader` when first read.
    void setValueUpgrader(Keystore::Upgrader upgrader) { m_keystore.setUpgrader(std::move(upgrader)); }

    // For the store's internals and tests.
    const Keystore& keystore() const { return m_keystore; }
    StorageBackendFile& backend() { return *m_backend; }

private:
    void write(const std::vector<FramePtr>& frames);
    // A write of many entries that Keystore::canStorePlain allows.
    void writePlain(const Entries& entries);

    WispImpl& m_store;
    std::string m_name;
    std::unique_ptr<StorageBackendFile> m_backend;
    std::type_index m_valueType;
    Keystore m_keystore;
    bool m_open = true;
};

} // namespace wisp
