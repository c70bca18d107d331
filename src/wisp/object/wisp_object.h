#pragma once

// Base of records that know the box and key they are stored under. The
// keystore links an object when it stores it and releases it when its value
// is replaced by another, deleted or cleared; a released object may be
// stored again anywhere.

#include <optional>

#include "wisp/binary/key.h"
#include "wisp/binary/value.h"

namespace wisp {

class BoxBase;

class WispObject : public Record {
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
    // Leaves the box and loses the key.
    virtual void dispose()
    {
        m_box = nullptr;
        m_key.reset();
    }

private:
    BoxBase* m_box = nullptr;
    std::optional<Key> m_key;
};

// The stored object a value holds, or null.
inline WispObject* asWispObject(const Value& value)
{
    return value.isRecord() ? dynamic_cast<WispObject*>(value.asRecord().get()) : nullptr;
}

} // namespace wisp
