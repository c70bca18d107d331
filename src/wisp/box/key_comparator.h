#pragma once

// The order of keys in every box: all integer keys ascending numerically,
// then all text keys ascending by their UTF-16 code units.

#include <string_view>

#include "wisp/binary/key.h"

namespace wisp {

// Negative, zero or positive as a sorts before, equal to or after b.
int defaultKeyComparator(const Key& a, const Key& b);

// Compares two UTF-8 texts as their UTF-16 forms would compare code unit by
// code unit.
int compareUtf16Order(std::string_view a, std::string_view b);

struct DefaultKeyComparator {
    int operator()(const Key& a, const Key& b) const { return defaultKeyComparator(a, b); }
};

} // namespace wisp
