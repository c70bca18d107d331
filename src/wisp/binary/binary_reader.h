#pragma once

// What a type adapter sees of the decoder. Every read that needs more bytes
// than remain before the limit throws RangeError("Not enough bytes left to read.").

#include "wisp/binary/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wisp {

// What skipValue learnt of the value it passed: its type byte and, for a
// list (types 6 to 10), its element count and the type byte all its
// elements share (kMixedElements when they differ; 0 for an empty list).
struct SkippedValue {
    static constexpr std::uint8_t kMixedElements = 0xFF;
    std::uint8_t type = 0;
    std::uint8_t elementType = 0;
    std::uint32_t count = 0;
};

class BinaryReader {
public:
    virtual ~BinaryReader() = default;

    virtual std::size_t availableBytes() const = 0;
    virtual std::size_t usedBytes() const = 0;
    virtual void skip(std::size_t bytes) = 0;

    virtual std::uint8_t readByte() = 0;
    virtual std::int64_t readInt() = 0;
    virtual double readDouble() = 0;
    virtual bool readBool() = 0;
    // Without byteCount a u32 byte count is read first. Strict UTF-8.
    virtual std::string readString(std::optional<std::size_t> byteCount = std::nullopt) = 0;
    virtual Bytes readByteList(std::optional<std::size_t> length = std::nullopt) = 0;
    virtual std::vector<std::int64_t> readIntList(std::optional<std::size_t> length = std::nullopt) = 0;
    virtual std::vector<double> readDoubleList(std::optional<std::size_t> length = std::nullopt) = 0;
    virtual std::vector<bool> readBoolList(std::optional<std::size_t> length = std::nullopt) = 0;
    virtual std::vector<std::string> readStringList(std::optional<std::size_t> length = std::nullopt) = 0;
    virtual List readList(std::optional<std::size_t> length = std::nullopt) = 0;
    virtual Map readMap(std::optional<std::size_t> length = std::nullopt) = 0;
    // One tagged value (type byte and payload).
    virtual Value read() = 0;
    // Checks that one tagged value follows and moves past it without making
    // it: it fails on everything read() fails on (not always with the same
    // error). Values of the store's own kinds allocate nothing; a record is
    // checked by its adapter's skip.
    virtual SkippedValue skipValue() = 0;
};

} // namespace wisp
