#pragma once

// The part of an open box that the record helpers need: get, put and
// remove by key.
// Written against this so the helpers work with the store's boxes and, in
// tests, with a plain map.

#include "wisp/binary/key.h"
#include "wisp/binary/value.h"

namespace kobrix {

class BoxAccess {
public:
    virtual ~BoxAccess() = default;
    // The value under key; null when there is none.
    virtual wisp::Value get(const wisp::Key& key) const = 0;
    virtual void put(const wisp::Key& key, const wisp::Value& value) = 0;
    // Removing a key that is not there is no error.
    virtual void remove(const wisp::Key& key) = 0;
};

} // namespace kobrix
