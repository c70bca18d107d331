#pragma once

// What every box offers without knowing its value type: the part of a box
// that stored objects and object lists need.

#include "wisp/binary/key.h"
#include "wisp/binary/value.h"

#include <string>

namespace wisp {

class BoxBase {
public:
    virtual ~BoxBase() = default;
    // The lower-case box name.
    virtual const std::string& name() const = 0;
    virtual bool isOpen() const = 0;
    virtual bool lazy() const = 0;
    virtual void put(const Key& key, const Value& value) = 0;
};

} // namespace wisp
