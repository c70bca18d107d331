#include "wisp/util/crc32.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define WISP_CRC_CLMUL 1
#include <immintrin.h>
#endif

namespace wisp {

namespace {

// Slicing-by-16: table k maps a byte to its CRC contribution k bytes further
// on, so sixteen bytes are folded per step with independent lookups (about a
// third faster than slicing-by-8 here, five times the byte loop).
// Table 0 is the classic byte table (entry 1 is 0x77073096).
constexpr std::size_t kSlices = 16;
using Tables = std::array<std::array<std::uint32_t, 256>, kSlices>;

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
        for (std::size_t k = 1; k < kSlices; ++k)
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

inline std::uint32_t fold4(const std::uint8_t* p, std::size_t table)
{
    std::uint32_t w;
    std::memcpy(&w, p, 4);
    return kTables[table + 3][w & 0xFF] ^ kTables[table + 2][(w >> 8) & 0xFF] ^ kTables[table + 1][(w >> 16) & 0xFF] ^
           kTables[table][w >> 24];
}

inline std::uint32_t sliced(std::uint32_t c, const std::uint8_t* p, std::size_t n)
{
    if constexpr (std::endian::native == std::endian::little) {
        while (n >= 16) {
            std::uint32_t first;
            std::memcpy(&first, p, 4);
            first ^= c;
            c = kTables[15][first & 0xFF] ^ kTables[14][(first >> 8) & 0xFF] ^ kTables[13][(first >> 16) & 0xFF] ^
                kTables[12][first >> 24] ^ fold4(p + 4, 8) ^ fold4(p + 8, 4) ^ fold4(p + 12, 0);
            p += 16;
            n -= 16;
        }
        // An eight-byte step for what is left (tables 0 to 7 are those of slicing-by-8).
        if (n >= 8) {
            std::uint32_t first;
            std::memcpy(&first, p, 4);
            first ^= c;
            c = kTables[7][first & 0xFF] ^ kTables[6][(first >> 8) & 0xFF] ^ kTables[5][(first >> 16) & 0xFF] ^
                kTables[4][first >> 24] ^ fold4(p + 4, 0);
            p += 8;
            n -= 8;
        }
    }
    return bytewise(c, p, n);
}

#ifdef WISP_CRC_CLMUL
// Folding with carry-less multiplication (PCLMULQDQ): four 16-byte lanes
// are multiplied forward by x^(512±32) mod P and combined with the next 64
// bytes, then folded into one lane, reduced to 64 and 32 bits and finished
// with a Barrett reduction. The constants are those of the reflected
// polynomial 0xEDB88320 (each one x^k mod P, bit-reflected, shifted by one).
// Handles a multiple of 16 bytes, at least 64; returns the register.
#define WISP_CLMUL_TARGET __attribute__((target("pclmul,sse4.1")))

WISP_CLMUL_TARGET inline __m128i load(const std::uint8_t* q)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
}

// x multiplied forward (its low half by the low constant, its high half by
// the high one) and added to the next 16 bytes.
WISP_CLMUL_TARGET inline __m128i fold(__m128i x, __m128i k, __m128i next)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), next);
}

WISP_CLMUL_TARGET std::uint32_t folded(std::uint32_t c, const std::uint8_t* p, std::size_t n)
{
    __m128i x1 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(static_cast<int>(c)));
    __m128i x2 = load(p + 16);
    __m128i x3 = load(p + 32);
    __m128i x4 = load(p + 48);
    p += 64;
    n -= 64;
    const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    while (n >= 64) {
        x1 = fold(x1, k1k2, load(p));
        x2 = fold(x2, k1k2, load(p + 16));
        x3 = fold(x3, k1k2, load(p + 32));
        x4 = fold(x4, k1k2, load(p + 48));
        p += 64;
        n -= 64;
    }
    const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    x1 = fold(x1, k3k4, x2);
    x1 = fold(x1, k3k4, x3);
    x1 = fold(x1, k3k4, x4);
    while (n >= 16) {
        x1 = fold(x1, k3k4, load(p));
        p += 16;
        n -= 16;
    }
    // 128 to 64 bits (adding 32 zero bits), then to 32.
    const __m128i mask32 = _mm_set_epi32(0, 0, 0, -1);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(k3k4, x1, 0x01));
    const __m128i k5 = _mm_set_epi64x(0, 0x0163cd6124);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 4), _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), k5, 0x00));
    // Barrett reduction with the polynomial and its quotient.
    const __m128i poly = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), poly, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, mask32), poly, 0x00);
    return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(t, x1), 1));
}

bool hasClmul()
{
    static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return has;
}
#endif

} // namespace

std::uint32_t Crc32::compute(const std::uint8_t* data, std::size_t offset, std::size_t length)
{
#ifdef WISP_CRC_CLMUL
    // Below 64 bytes the tables are as quick.
    if (length >= 64 && hasClmul()) {
        const std::uint8_t* p = data + offset;
        const std::size_t whole = length & ~std::size_t{15};
        const std::uint32_t c = folded(0xFFFFFFFFu, p, whole);
        return ~sliced(c, p + whole, length - whole);
    }
#endif
    return computeSliced(data, offset, length);
}

std::uint32_t Crc32::computeSliced(const std::uint8_t* data, std::size_t offset, std::size_t length)
{
    return ~sliced(0xFFFFFFFFu, data + offset, length);
}

std::uint32_t Crc32::computeBytewise(const std::uint8_t* data, std::size_t offset, std::size_t length)
{
    return ~bytewise(0xFFFFFFFFu, data + offset, length);
}

} // namespace wisp
