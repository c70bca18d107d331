#pragma once

// A list of stored objects of one box, kept in the box file as the box name
// and the objects' keys (value type 12). The objects are looked up in the
// open box of that name when the list is first used; keys no longer in the
// box are skipped. An object that leaves its box (replaced, deleted,
// cleared) drops out of the lists that hold it at their next use.
//
// Elements must be stored in the list's box; adding another box's object
// fails with WispError.

#include "wisp/binary/wisp_list_data.h"
#include "wisp/box/box_value_traits.h"
#include "wisp/object/wisp_object.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace wisp {

class WispImpl;
class BoxImpl;

class WispListImpl final : public WispListData {
public:
    using ObjectPtr = std::shared_ptr<WispObject>;

    WispListImpl(WispImpl& store, std::string boxName, std::vector<Key> keys);
    ~WispListImpl() override;
    WispListImpl(const WispListImpl&) = delete;
    WispListImpl& operator=(const WispListImpl&) = delete;

    // The keys to store: the objects' keys once the list is resolved.
    const std::vector<Key>& keys() const override;

    // The open box of the list's name (cached after the first lookup).
    BoxImpl& box();
    // The objects, resolved at first use.
    const std::vector<ObjectPtr>& delegate();

    std::size_t length() { return delegate().size(); }
    bool isEmpty() { return delegate().empty(); }
    const ObjectPtr& operator[](std::size_t index) { return delegate().at(index); }
    // The element as record type T; TypeError when it is another type.
    template <class T> std::shared_ptr<T> at(std::size_t index)
    {
        const ObjectPtr& element = (*this)[index];
        auto object = std::dynamic_pointer_cast<T>(element);
        if (!object) {
            const auto& held = *element;
            throw TypeError("type '" + typeDisplayName(typeid(held)) + "' is not a subtype of type '" +
                            typeDisplayName(typeid(T)) + "'");
        }
        return object;
    }
    bool contains(const ObjectPtr& object);

    void add(const ObjectPtr& object);
    void set(std::size_t index, const ObjectPtr& object);
    void addAll(const std::vector<ObjectPtr>& objects);
    void setLength(std::size_t length);
    void removeAt(std::size_t index);

    // Called by a contained object when it leaves its box.
    void invalidate() { m_invalidated = true; }
    bool hasDelegate() const { return m_delegate.has_value(); }

private:
    void checkElementIsValid(const WispObject& object);

    WispImpl& m_store;
    std::optional<std::vector<ObjectPtr>> m_delegate;
    std::shared_ptr<BoxImpl> m_box;
    bool m_invalidated = false;
    mutable std::vector<Key> m_currentKeys;
};

} // namespace wisp
