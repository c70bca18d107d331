#pragma once

// The order of keys in every box: all integer keys ascending numerically,
// then all text keys ascending by their UTF-16 code units.

#include "wisp/binary/key.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace wisp {

// Negative, zero or positive as a sorts before, equal to or after b.
int defaultKeyComparator(const Key& a, const Key& b);

// Compares two UTF-8 texts as their UTF-16 forms would compare code unit by
// code unit.
int compareUtf16Order(std::string_view a, std::string_view b);

// A key's place in key order as far as its first 32 bytes tell it, as
// plain numbers that sort without touching the key again. Keys whose
// prefixes differ are in the order of their prefixes; keys with equal
// prefixes need defaultKeyComparator. 32 bytes reach past the date and time
// that begin many keys (23 bytes) into the part that tells them apart.
struct KeyOrderPrefix {
    std::uint8_t kind = 0; // 0 integer, 1 text
    std::array<std::uint64_t, 4> words{};
    friend auto operator<=>(const KeyOrderPrefix&, const KeyOrderPrefix&) = default;
};
KeyOrderPrefix keyOrderPrefix(const Key& key);

struct DefaultKeyComparator {
    int operator()(const Key& a, const Key& b) const { return defaultKeyComparator(a, b); }
};

} // namespace wisp
