#pragma once

// BoxAccess over an open box of the store, whatever its value type.

#include "models/records/box_access.h"
#include "wisp/box/box.h"

namespace kobrix {

class StoreBoxAccess final : public BoxAccess {
public:
    template <class T> explicit StoreBoxAccess(const wisp::Box<T>& box) : m_box(box.base()) {}

    wisp::Value get(const wisp::Key& key) const override { return m_box.getValue(key); }
    void put(const wisp::Key& key, const wisp::Value& value) override { m_box.put(key, value); }
    void remove(const wisp::Key& key) override { m_box.deleteKey(key); }

private:
    wisp::BoxImpl& m_box;
};

} // namespace kobrix
