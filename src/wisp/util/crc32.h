#pragma once

// CRC-32 as zlib, gzip and PNG compute it (reflected polynomial 0xEDB88320,
// initial register and final XOR 0xFFFFFFFF). Check value: "123456789" gives
// 0xCBF43926.

#include <cstddef>
#include <cstdint>

namespace wisp {

class Crc32 {
public:
    // Checksum of `length` bytes of `data` starting at `offset`, computed in
    // place (no copy).
    static std::uint32_t compute(const std::uint8_t* data, std::size_t offset, std::size_t length);

    // The same checksum from the tables alone (sixteen bytes per step), as
    // compute takes it on a processor without carry-less multiplication.
    static std::uint32_t computeSliced(const std::uint8_t* data, std::size_t offset, std::size_t length);

    // The same checksum, one table lookup per byte. Kept as the reference the
    // fast path is tested and measured against.
    static std::uint32_t computeBytewise(const std::uint8_t* data, std::size_t offset, std::size_t length);
};

} // namespace wisp
