#pragma once

// Strict UTF-8 checks and the Latin-1 form used for box names in stored
// object lists.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace wisp::utf8 {

// True when the bytes are well-formed UTF-8: no overlong forms, no encoded
// surrogates, nothing above U+10FFFF, no truncated sequence.
bool isValid(const std::uint8_t* data, std::size_t size);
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
