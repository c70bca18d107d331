#pragma once

// Strict UTF-8 checks and the Latin-1 form used for box names in stored
// object lists.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace wisp::utf8 {

// True when the bytes are well-formed UTF-8: no overlong forms, no encoded
// surrogates, nothing above U+10FFFF, no truncated sequence.
bool isWellFormed(const std::uint8_t* data, std::size_t size);

// The same. Most texts of a box are short and plain ASCII (keys, field
// names, grades); for those the call cost more than the check, which is
// made here in place: up to 32 bytes are read as words that may overlap.
inline bool isValid(const std::uint8_t* data, std::size_t size)
{
    if (size <= 32) {
        const auto word = [data](std::size_t at) {
            std::uint64_t w;
            std::memcpy(&w, data + at, 8);
            return w;
        };
        std::uint64_t bits = 0;
        if (size >= 8) {
            bits = word(0) | word(size - 8);
            if (size > 16)
                bits |= word(8) | word(size - 16);
        } else {
            for (std::size_t i = 0; i < size; ++i)
                bits |= data[i];
        }
        if ((bits & 0x8080808080808080ull) == 0)
            return true;
    }
    return isWellFormed(data, size);
}

inline bool isValid(const std::string& s)
{
    return isValid(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

// The characters of a UTF-8 text as Latin-1 bytes, one per character, or
// nothing when the text is not valid UTF-8 or holds a character above U+00FF.
std::optional<std::string> toLatin1(const std::string& utf8);

// Latin-1 bytes (one per character) as UTF-8.
std::string fromLatin1(const std::uint8_t* data, std::size_t size);

} // namespace wisp::utf8
