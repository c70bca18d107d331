/*
 * Validates UTF-8 and converts between it and Latin-1. The check walks the text one sequence at a
 * time, and the conversion to Latin-1 runs a validity check first so that its own loop can read
 * continuation bytes without bounds tests. The way back accepts any bytes, as each becomes one or
 * two bytes of UTF-8.
 */
#include "wisp/util/utf8.h"

#include <cstring>

namespace wisp::utf8 {

bool isWellFormed(const std::uint8_t* p, std::size_t n)
{
    std::size_t i = 0;
    while (i < n) {
        // Most stored text is ASCII: skip eight such bytes at a time.
        while (i + 8 <= n) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            // A set top bit in any of the eight bytes means a non-ASCII byte among them; byte
            // order does not matter.
            if (w & 0x8080808080808080ull)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        std::uint8_t c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        std::uint8_t lo = 0x80, hi = 0xBF; // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0)
                lo = 0xA0; // overlong
            else if (c == 0xED)
                hi = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0)
                lo = 0x90; // overlong
            else if (c == 0xF4)
                hi = 0x8F; // above U+10FFFF
        } else {
            return false;
        }
        // i < n holds here, so the subtraction cannot wrap, and a cut-off sequence fails before
        // its missing bytes are read.
        if (n - i < len)
            return false;
        if (p[i + 1] < lo || p[i + 1] > hi)
            return false;
        for (std::size_t k = 2; k < len; ++k)
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        i += len;
    }
    return true;
}

std::optional<std::string> toLatin1(const std::string& s)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(s.data());
    if (!isValid(p, s.size()))
        return std::nullopt;
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        std::uint8_t c = p[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c == 0xC2 || c == 0xC3) {
            // valid UTF-8 guarantees the continuation byte
            out += static_cast<char>(((c & 0x1F) << 6) | (p[++i] & 0x3F));
        } else {
            // Lead bytes from 0xC4 up start characters above U+00FF.
            return std::nullopt;
        }
    }
    return out;
}

std::string fromLatin1(const std::uint8_t* data, std::size_t size)
{
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        std::uint8_t c = data[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // 0xE9 becomes 0xC3 0xA9: its top two bits go into the lead byte, its low six into the
            // continuation byte.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace wisp::utf8
