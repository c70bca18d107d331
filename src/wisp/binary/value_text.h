#pragma once

// Text forms of keys and values, for frame texts and error messages.

#include "wisp/binary/key.h"
#include "wisp/binary/value.h"

#include <string>

namespace wisp {

std::string keyToString(const Key& key);
// Integers in decimal, reals in shortest form with ".0" when integral,
// lists "[a, b]", maps "{k: v}", absent "null", date-times
// "YYYY-MM-DD HH:MM:SS.mmm" with "Z" when in UTC.
std::string valueToString(const Value& value);
// The name of the value's kind (for a record: its C++ class name).
std::string valueTypeName(const Value& value);

} // namespace wisp
