#include "wisp/box/key_comparator.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace wisp {

int compareUtf16Order(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    const int r = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
    if (r == 0)
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);

    // UTF-8 byte order is code point order. UTF-16 differs from it in one
    // place only: a supplementary character (surrogate pair, D800..DBFF
    // first) sorts before U+E000..U+FFFF. The texts share every byte before
    // the first difference, so both characters there start at the same
    // place; they can only be of different lengths when the difference lies
    // in the lead byte itself. Lead bytes F0..F4 start a supplementary
    // character, EE and EF one of U+E000..U+FFFF.
    std::size_t i = 0;
    while (a[i] == b[i])
        ++i;
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x >= 0xF0 && (y == 0xEE || y == 0xEF))
        return -1;
    if (y >= 0xF0 && (x == 0xEE || x == 0xEF))
        return 1;
    return x < y ? -1 : 1;
}

KeyOrderPrefix keyOrderPrefix(const Key& key)
{
    return keyOrderPrefix(KeySlice::of(key));
}

KeyOrderPrefix keyOrderPrefix(const KeySlice& key)
{
    KeyOrderPrefix prefix;
    if (key.isInt()) {
        // Flipping the sign bit orders signed values as unsigned numbers.
        prefix.words[0] = static_cast<std::uint64_t>(key.asInt()) ^ (std::uint64_t{1} << 63);
        return prefix;
    }
    prefix.kind = 1;
    // Bytes are mapped so that their numeric order is the order of
    // compareUtf16Order: lead bytes F0 and above (supplementary characters)
    // move below EE and EF (U+E000..U+FFFF); missing bytes count as 0, so
    // a text sorts before its extensions (equal prefixes are decided by the
    // full comparison anyway). A word of ASCII bytes needs no mapping.
    const std::string_view text = key.view();
    for (std::size_t w = 0; w < prefix.words.size() && 8 * w < text.size(); ++w) {
        unsigned char bytes[8] = {};
        const std::size_t n = std::min<std::size_t>(8, text.size() - 8 * w);
        std::memcpy(bytes, text.data() + 8 * w, n);
        std::uint64_t word;
        std::memcpy(&word, bytes, 8);
        if (word & 0x8080808080808080ull) {
            for (auto& b : bytes) {
                if (b >= 0xF0)
                    b = static_cast<unsigned char>(b - 2);
                else if (b == 0xEE || b == 0xEF)
                    b = static_cast<unsigned char>(b + 0x10);
            }
            std::memcpy(&word, bytes, 8);
        }
        if constexpr (std::endian::native == std::endian::little)
            word = __builtin_bswap64(word);
        prefix.words[w] = word;
    }
    return prefix;
}

std::size_t hashKeyText(std::string_view text)
{
    // Eight bytes per step, mixed by multiplication; the index spreads the
    // result further (Fibonacci hashing).
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ text.size();
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    if (i < text.size()) {
        std::uint64_t w = 0;
        std::memcpy(&w, text.data() + i, text.size() - i);
        h = (h ^ w) * 0xC4CEB9FE1A85EC53ull;
        h ^= h >> 29;
    }
    return static_cast<std::size_t>(h ^ (h >> 32));
}

int defaultKeyComparator(const Key& a, const Key& b)
{
    if (a.isInt()) {
        if (!b.isInt())
            return -1;
        const auto x = a.asInt();
        const auto y = b.asInt();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (b.isInt())
        return 1;
    return compareUtf16Order(a.asString(), b.asString());
}

} // namespace wisp
