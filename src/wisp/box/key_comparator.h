#pragma once

// The order of keys in every box: all integer keys ascending numerically,
// then all text keys ascending by their UTF-16 code units.

#include "wisp/binary/key.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace wisp {

// Negative, zero or positive as a sorts before, equal to or after b.
int defaultKeyComparator(const Key& a, const Key& b);

// Compares two UTF-8 texts as their UTF-16 forms would compare code unit by
// code unit.
int compareUtf16Order(std::string_view a, std::string_view b);

// Negative, zero or positive as the prefix (kind, then words) of a sorts
// before, equal to or after b's; for anything that holds a KeyOrderPrefix's fields.
template <class A, class B> int comparePrefixes(const A& a, const B& b)
{
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    for (std::size_t i = 0; i < a.words.size(); ++i) {
        if (a.words[i] != b.words[i])
            return a.words[i] < b.words[i] ? -1 : 1;
    }
    return 0;
}

// A key's place in key order as far as its first 32 bytes tell it, as
// plain numbers that sort without touching the key again. Keys whose
// prefixes differ are in the order of their prefixes; keys with equal
// prefixes need defaultKeyComparator. 32 bytes reach past the date and time
// that begin many keys (23 bytes) into the part that tells them apart.
struct KeyOrderPrefix {
    std::uint8_t kind = 0; // 0 integer, 1 text
    std::array<std::uint64_t, 4> words{};
    friend auto operator<=>(const KeyOrderPrefix&, const KeyOrderPrefix&) = default;
    // Negative, zero or positive; plain word comparisons, no byte loop.
    friend int compare(const KeyOrderPrefix& a, const KeyOrderPrefix& b) { return comparePrefixes(a, b); }
};
KeyOrderPrefix keyOrderPrefix(const Key& key);
struct KeySlice;
KeyOrderPrefix keyOrderPrefix(const KeySlice& key);

struct DefaultKeyComparator {
    int operator()(const Key& a, const Key& b) const { return defaultKeyComparator(a, b); }
};

} // namespace wisp

namespace wisp {

// A key as the key index holds it: an integer, or a view of text bytes that
// live elsewhere (in the box file's bytes, or in the key of a frame). The
// index keeps no copy of a key.
struct KeySlice {
    const char* text = nullptr; // null for an integer key
    std::uint64_t n = 0;        // the integer (as its bits), or the text's length

    bool isInt() const { return text == nullptr; }
    std::int64_t asInt() const { return static_cast<std::int64_t>(n); }
    std::string_view view() const { return {text, static_cast<std::size_t>(n)}; }
    Key toKey() const { return isInt() ? Key(asInt()) : Key(std::string(view())); }

    static KeySlice integer(std::int64_t i) { return KeySlice{nullptr, static_cast<std::uint64_t>(i)}; }
    static KeySlice of(std::string_view s)
    {
        // An empty text still needs a non-null pointer to tell it from an integer.
        return KeySlice{s.data() ? s.data() : "", s.size()};
    }
    // Views the key itself: valid while the key lives unchanged.
    static KeySlice of(const Key& key)
    {
        return key.isInt() ? integer(key.asInt()) : of(std::string_view(key.asString()));
    }
};

// The order of defaultKeyComparator on slices, also between a Key and a slice.
struct KeySliceCompare {
    int operator()(const KeySlice& a, const KeySlice& b) const
    {
        if (a.isInt()) {
            if (!b.isInt())
                return -1;
            return a.asInt() < b.asInt() ? -1 : (a.asInt() > b.asInt() ? 1 : 0);
        }
        if (b.isInt())
            return 1;
        return compareUtf16Order(a.view(), b.view());
    }
    int operator()(const Key& a, const KeySlice& b) const { return (*this)(KeySlice::of(a), b); }
};

// A fast hash of a text key's bytes.
std::size_t hashKeyText(std::string_view text);

// One hash for a key whether it comes as a Key or as a slice.
struct KeySliceHash {
    std::size_t operator()(const KeySlice& k) const
    {
        return k.isInt() ? static_cast<std::size_t>(k.n) : hashKeyText(k.view());
    }
    std::size_t operator()(const Key& k) const { return (*this)(KeySlice::of(k)); }
};

} // namespace wisp
