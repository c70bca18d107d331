#pragma once

// How a typed box hands out its values: an untyped box (value type Value)
// hands out every value as it is; a box of a record type T hands out
// std::shared_ptr<T> (null for an absent or null value) and fails a read of
// any other value with TypeError.

#include "wisp/binary/value.h"
#include "wisp/binary/value_text.h"
#include "wisp/box/type_error.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

namespace wisp {

// A readable name of a C++ type ("Pupil", "Value").
std::string typeDisplayName(std::type_index type);

template <class T> struct BoxValueTraits {
    static_assert(std::is_base_of_v<Record, T>, "a typed box holds Value or a record type");
    using Stored = std::shared_ptr<T>;

    static Stored fromValue(const Value& value)
    {
        if (value.isNull())
            return nullptr;
        if (auto record = value.recordAs<T>())
            return record;
        throw TypeError("type '" + valueTypeName(value) + "' is not a subtype of type '" + typeDisplayName(typeid(T)) +
                        "'");
    }
    static Value toValue(const Stored& stored) { return stored ? Value(stored) : Value(); }
};

template <> struct BoxValueTraits<Value> {
    using Stored = Value;
    static const Value& fromValue(const Value& value) { return value; }
    static const Value& toValue(const Value& value) { return value; }
};

} // namespace wisp
