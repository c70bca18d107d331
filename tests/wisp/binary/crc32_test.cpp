/*
 * Compares the CRC-32 used to seal frames with known checksums, and its faster routes with the
 * plain bytewise loop, which serves as the reference.
 */
#include "wisp/util/crc32.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using wisp::Crc32;

TEST(Crc32, MatchesTheZlibChecksum)
{
    // The two leading underscores must not count: with offset 2 and length 9 the checksum covers
    // 123456789 alone, the usual check text for CRC-32.
    const std::string check = "__123456789";
    const auto* p = reinterpret_cast<const std::uint8_t*>(check.data());
    EXPECT_EQ(Crc32::compute(p, 2, 9), 0xCBF43926u);
    EXPECT_EQ(Crc32::computeBytewise(p, 2, 9), 0xCBF43926u);
    EXPECT_EQ(Crc32::compute(p, 0, 0), 0u);
    const std::string fox = "The quick brown fox jumps over the lazy dog";
    EXPECT_EQ(Crc32::compute(reinterpret_cast<const std::uint8_t*>(fox.data()), 0, fox.size()), 0x414FA339u);
}

TEST(Crc32, SlicedPathEqualsBytewiseAtEveryAlignmentAndLength)
{
    std::mt19937 rng(7);
    std::vector<std::uint8_t> data(300);
    for (auto& b : data)
        b = static_cast<std::uint8_t>(rng());
    // Offsets 0 to 8 reach each alignment within eight bytes. Lengths go up by one as far as 8 and
    // then in growing steps: 10, 12, 14, 16, 19.
    for (std::size_t offset = 0; offset < 9; ++offset)
        for (std::size_t length = 0; length + offset <= data.size(); length += 1 + length / 8)
            ASSERT_EQ(Crc32::compute(data.data(), offset, length), Crc32::computeBytewise(data.data(), offset, length))
                << offset << " " << length;
}

TEST(Crc32, EveryPathEqualsBytewiseOnLongBuffers)
{
    // Lengths around the 16- and 64-byte steps of the folding path and its tails.
    std::mt19937 rng(11);
    std::vector<std::uint8_t> data(5000);
    for (auto& b : data)
        b = static_cast<std::uint8_t>(rng());
    // Steps of one below 300 hit each tail length; after that, steps of 61 keep the run short.
    for (const std::size_t offset : {0, 1, 7, 8, 15})
        for (std::size_t length = 0; length + offset <= data.size(); length += length < 300 ? 1 : 61) {
            const std::uint32_t expected = Crc32::computeBytewise(data.data(), offset, length);
            ASSERT_EQ(Crc32::compute(data.data(), offset, length), expected) << offset << " " << length;
            ASSERT_EQ(Crc32::computeSliced(data.data(), offset, length), expected) << offset << " " << length;
        }
}
