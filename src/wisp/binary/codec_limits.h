#pragma once

// Limits shared by the encoder and the decoder, so that whatever is written
// can be read back.

#include "wisp/util/wisp_error.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace wisp {

// Lists of any values, maps and application records nest at most this deep.
// Deeper values (or a list that contains itself) are refused when written,
// and a damaged file cannot drive the decoder into a stack overflow.
inline constexpr int kMaxNestingDepth = 32;

// Counts one level of nesting for as long as it lives; throws WispError
// with `refusal` when the cap is passed.
class NestingGuard {
public:
    NestingGuard(int& depth, const char* refusal) : m_depth(depth)
    {
        if (m_depth >= kMaxNestingDepth)
            throw WispError(refusal);
        ++m_depth;
    }
    ~NestingGuard() { --m_depth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    int& m_depth;
};

inline constexpr std::int64_t kMaxIntKey = 0xFFFFFFFFll;
inline constexpr std::size_t kMaxTextKeyBytes = 255;

// Little-endian loads and stores of the file's fixed-size numbers.
inline std::uint32_t loadU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline void storeU32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}
inline std::uint64_t loadU64(const std::uint8_t* p)
{
    return static_cast<std::uint64_t>(loadU32(p)) | static_cast<std::uint64_t>(loadU32(p + 4)) << 32;
}
inline void storeU64(std::uint8_t* p, std::uint64_t v)
{
    storeU32(p, static_cast<std::uint32_t>(v));
    storeU32(p + 4, static_cast<std::uint32_t>(v >> 32));
}
inline double loadF64(const std::uint8_t* p)
{
    std::uint64_t bits = loadU64(p);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}
inline void storeF64(std::uint8_t* p, double d)
{
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    storeU64(p, bits);
}

} // namespace wisp
