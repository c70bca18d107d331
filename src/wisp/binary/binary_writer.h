#pragma once

// What a type adapter sees of the encoder: append raw bytes, fixed-size
// numbers and tagged values at the writer's position.

#include "wisp/binary/value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wisp {

class BinaryWriter {
public:
    virtual ~BinaryWriter() = default;

    virtual void writeByte(std::uint8_t byte) = 0;
    virtual void writeInt(std::int64_t value) = 0; // 8 bytes, as binary64
    virtual void writeDouble(double value) = 0;    // 8 bytes
    virtual void writeBool(bool value) = 0;        // 1 byte
    // With writeByteCount, a u32 byte count precedes the UTF-8 bytes.
    virtual void writeString(const std::string& utf8, bool writeByteCount = true) = 0;
    virtual void writeByteList(const Bytes& bytes, bool writeLength = true) = 0;
    virtual void writeIntList(const std::vector<std::int64_t>& list, bool writeLength = true) = 0;
    virtual void writeDoubleList(const std::vector<double>& list, bool writeLength = true) = 0;
    virtual void writeBoolList(const std::vector<bool>& list, bool writeLength = true) = 0;
    virtual void writeStringList(const std::vector<std::string>& list, bool writeLength = true) = 0;
    virtual void writeList(const List& list, bool writeLength = true) = 0;
    virtual void writeMap(const Map& map, bool writeLength = true) = 0;
    // One tagged value: the type byte and its payload.
    virtual void write(const Value& value, bool withTypeId = true) = 0;
};

} // namespace wisp
