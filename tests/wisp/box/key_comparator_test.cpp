/*
 * Checks the order of keys: ints before texts, ints by number, and texts by UTF-16 code units
 * although they are held as UTF-8. The helpers encode one code point in both forms, so that
 * comparing std::u16string values can serve as the reference for compareUtf16Order. Results pass
 * through sign before they are compared, since only their sign matters.
 */
#include "wisp/box/key_comparator.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using wisp::Key;

// Encodes one code point in one to four bytes; 0xE9, for instance, becomes C3 A9. Surrogate values
// are not rejected, so callers must pass real code points, as the tests here do.
std::string utf8(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// Code points from 0x10000 up become a surrogate pair. For 0x1F600 the remainder is 0xF600, its
// upper part is 0x3D and its lower ten bits are 0x200, which gives D83D DE00.
std::u16string utf16(char32_t c)
{
    if (c < 0x10000)
        return std::u16string(1, static_cast<char16_t>(c));
    c -= 0x10000;
    return {static_cast<char16_t>(0xD800 + (c >> 10)), static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
}

// Comparison functions such as std::u16string::compare promise only the sign of their result, so
// two results can be compared only after reduction to -1, 0 or 1.
int sign(int x)
{
    return (x > 0) - (x < 0);
}

TEST(KeyComparator, IntsBeforeTextsNumericThenCodeUnits)
{
    // Sorted as a box iterates them.
    const std::vector<Key> sorted = {Key(0),   Key(3),    Key(10),  Key(std::int64_t{4294967295}),
                                     Key(""),  Key("10"), Key("3"), Key("9"),
                                     Key("B"), Key("Z"),  Key("a"), Key("ab"),
                                     Key("b")};
    // Takes every ordered pair, including each key with itself, so a comparator that answers
    // inconsistently when its arguments are swapped fails too.
    for (std::size_t i = 0; i < sorted.size(); ++i)
        for (std::size_t j = 0; j < sorted.size(); ++j)
            EXPECT_EQ(sign(wisp::defaultKeyComparator(sorted[i], sorted[j])), i < j ? -1 : (i > j ? 1 : 0))
                << i << " vs " << j;
}

TEST(KeyComparator, TextsCompareAsUtf16CodeUnits)
{
    struct Case {
        std::string a, b;
        int expected;
    };
    // Plain byte order would get the first case wrong: in UTF-8, U+1F600 starts with F0 and U+FFFF
    // with EF, but in UTF-16 the units are D83D and FFFF, which sort the other way round.
    const std::vector<Case> cases = {
        {utf8(0x1F600), utf8(0xFFFF), -1},            // surrogate pair before U+FFFF
        {utf8(0x10000), utf8(0xE000), -1},            // ... and before U+E000
        {utf8(0xD7FF), utf8(0x10000), -1},            // but after U+D7FF
        {"x" + utf8(0xFF21), "x" + utf8(0x1F600), 1}, // difference after a shared prefix
        {utf8(0x1F600), utf8(0x1F601), -1},
        {utf8(0xE9), "z", 1},
        {"abc", "abcd", -1},
        {"abc", "abc", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sign(wisp::compareUtf16Order(c.a, c.b)), c.expected) << c.a << " / " << c.b;
        EXPECT_EQ(sign(wisp::compareUtf16Order(c.b, c.a)), -c.expected) << c.b << " / " << c.a;
    }

    // Random texts from the code point ranges where the orders could differ,
    // against a real UTF-16 comparison.
    std::mt19937 rng(7);
    const char32_t pool[] = {0x41,   0x7A,   0xE9,   0x7FF,   0x800,   0xD7FF,  0xE000,
                             0xF8FF, 0xFFFD, 0xFFFF, 0x10000, 0x1F600, 0x10FFFF};
    // Lengths start at 0, so empty texts, equal texts and texts that are a prefix of the other can
    // all come up.
    std::uniform_int_distribution<int> pick(0, std::size(pool) - 1), len(0, 4);
    for (int round = 0; round < 5000; ++round) {
        std::string a8, b8;
        std::u16string a16, b16;
        for (int i = len(rng); i > 0; --i) {
            const char32_t c = pool[pick(rng)];
            a8 += utf8(c);
            a16 += utf16(c);
        }
        for (int i = len(rng); i > 0; --i) {
            const char32_t c = pool[pick(rng)];
            b8 += utf8(c);
            b16 += utf16(c);
        }
        ASSERT_EQ(sign(wisp::compareUtf16Order(a8, b8)), sign(a16.compare(b16)));
    }
}

} // namespace
