#pragma once

// Base of records that know the box and key they are stored under. The
// keystore links an object when it stores it and releases it when its value
// is replaced by another, deleted or cleared; a released object may be
// stored again anywhere.

#include "wisp/binary/key.h"
#include "wisp/binary/value.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace wisp {

class BoxBase;
class WispListImpl;

class WispObject : public Record, public std::enable_shared_from_this<WispObject> {
public:
    // The box the object is stored in, or null.
    BoxBase* box() const { return m_box; }
    // Its key there; empty while it is in no box.
    const std::optional<Key>& key() const { return m_key; }
    bool isInBox() const { return m_box != nullptr; }

    // Store internals: called by the keystore only.
    void link(BoxBase* box, Key key)
    {
        m_box = box;
        m_key = std::move(key);
    }
    // Leaves the box and loses the key; the object lists that hold it drop
    // it at their next use.
    virtual void dispose();

    // Puts the object back under its key in its box. WispError "This object
    // is not stored in a box." when it is in none.
    void save();

    // Object-list internals: how often each list holds this object.
    void linkWispList(WispListImpl* list);
    void unlinkWispList(WispListImpl* list);
    void forgetWispList(WispListImpl* list);
    int wispListCount(const WispListImpl* list) const;

private:
    void requireInitialized() const;

    BoxBase* m_box = nullptr;
    std::optional<Key> m_key;
    std::vector<std::pair<WispListImpl*, int>> m_lists;
};

// The stored object a value holds, or null.
inline WispObject* asWispObject(const Value& value)
{
    return value.isRecord() ? dynamic_cast<WispObject*>(value.asRecord().get()) : nullptr;
}

} // namespace wisp
