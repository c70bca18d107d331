#include "wisp/util/crc32.h"

#include <array>
#include <bit>
#include <cstring>

namespace wisp {

namespace {

// Slicing-by-8: table k maps a byte to its CRC contribution k bytes further
// on, so eight bytes are folded per step with eight independent lookups.
// Table 0 is the classic byte table (entry 1 is 0x77073096).
using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr Tables makeTables()
{
    Tables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (std::uint32_t i = 0; i < 256; ++i)
        for (std::size_t k = 1; k < 8; ++k)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}

constexpr Tables kTables = makeTables();
static_assert(kTables[0][1] == 0x77073096u);

inline std::uint32_t bytewise(std::uint32_t c, const std::uint8_t* p, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        c = kTables[0][(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c;
}

inline std::uint32_t sliced(std::uint32_t c, const std::uint8_t* p, std::size_t n)
{
    if constexpr (std::endian::native == std::endian::little) {
        while (n >= 8) {
            std::uint32_t lo, hi;
            std::memcpy(&lo, p, 4);
            std::memcpy(&hi, p + 4, 4);
            lo ^= c;
            c = kTables[7][lo & 0xFF] ^ kTables[6][(lo >> 8) & 0xFF] ^ kTables[5][(lo >> 16) & 0xFF] ^
                kTables[4][lo >> 24] ^ kTables[3][hi & 0xFF] ^ kTables[2][(hi >> 8) & 0xFF] ^
                kTables[1][(hi >> 16) & 0xFF] ^ kTables[0][hi >> 24];
            p += 8;
            n -= 8;
        }
    }
    return bytewise(c, p, n);
}

} // namespace

std::uint32_t Crc32::compute(const std::uint8_t* data, std::size_t offset, std::size_t length)
{
    return ~sliced(0xFFFFFFFFu, data + offset, length);
}

std::uint32_t Crc32::computeBytewise(const std::uint8_t* data, std::size_t offset, std::size_t length)
{
    return ~bytewise(0xFFFFFFFFu, data + offset, length);
}

} // namespace wisp
