#pragma once

// The encoder: appends tagged values, keys and whole frames to a growable
// byte buffer. One writer serves one batch of frames.

#include "wisp/binary/binary_writer.h"
#include "wisp/binary/frame.h"
#include "wisp/binary/key.h"

#include <cstdint>
#include <memory>
#include <span>

namespace wisp {

class TypeRegistryImpl;
class WispListData;

class BinaryWriterImpl final : public BinaryWriter {
public:
    static constexpr std::size_t kInitialCapacity = 4096;

    explicit BinaryWriterImpl(const TypeRegistryImpl& registry);

    void writeByte(std::uint8_t byte) override;
    void writeInt(std::int64_t value) override;
    void writeDouble(double value) override;
    void writeBool(bool value) override;
    // Fails with WispError when the text is not valid UTF-8.
    void writeString(const std::string& utf8, bool writeByteCount = true) override;
    void writeByteList(const Bytes& bytes, bool writeLength = true) override;
    void writeIntList(const std::vector<std::int64_t>& list, bool writeLength = true) override;
    void writeDoubleList(const std::vector<double>& list, bool writeLength = true) override;
    void writeBoolList(const std::vector<bool>& list, bool writeLength = true) override;
    void writeStringList(const std::vector<std::string>& list, bool writeLength = true) override;
    // Payload of type 10: each element as a tagged value.
    void writeList(const List& list, bool writeLength = true) override;
    void writeMap(const Map& map, bool writeLength = true) override;
    // Type byte by the first rule that fits: absent 0, integer 1, real 2,
    // truth value 3, text 4, object list 12, list with an absent element 10,
    // byte list 5, typed lists 6-9, other lists 10, map 11, else the stored
    // id of the registry's adapter for the value. WispError when no adapter
    // fits, when a typed list holds an element of another kind, or when
    // lists, maps and records nest deeper than kMaxNestingDepth.
    void write(const Value& value, bool withTypeId = true) override;

    // Payload of type 12: count, box name as Latin-1 (at most 255
    // characters), then the keys. Refused with WispError before anything is
    // written when the name or a key cannot be stored.
    void writeWispList(const WispListData& list, bool writeLength = true);

    // Key encoding: 0 + u32, or 1 + length byte + UTF-8. Integer keys outside
    // 0..4294967295 and texts over 255 UTF-8 bytes fail with WispError before
    // anything is written.
    void writeKey(const Key& key);

    // Appends the whole frame and returns its length L. When the key or the
    // value cannot be written, the buffer is left as it was before the call.
    std::uint32_t writeFrame(const Frame& frame);
    // The same for a key with its value, or with null for a deletion.
    std::uint32_t writeFrame(const Key& key, const Value* value);

    // The bytes written so far (a view of the buffer, valid until the next write).
    std::span<const std::uint8_t> toBytes() const { return {m_buffer.get(), m_pos}; }
    std::size_t position() const { return m_pos; }
    // Room for at least `bytes` bytes in all, so that a batch whose size is
    // known roughly grows its buffer once.
    void ensureCapacity(std::size_t bytes)
    {
        if (bytes > m_capacity)
            reallocate(bytes);
    }
    std::size_t capacity() const { return m_capacity; }

    // Throws WispError when the key cannot be stored.
    static void checkKey(const Key& key);

private:
    void reserve(std::size_t piece)
    {
        if (m_capacity - m_pos < piece)
            grow(piece);
    }
    void grow(std::size_t piece);
    void reallocate(std::size_t capacity);
    void putU8(std::uint8_t v) { m_buffer[m_pos++] = v; }
    void putU32(std::uint32_t v);
    void putF64(double v);
    void putCount(std::size_t n);
    void writeListValue(const List& list, bool withTypeId);
    // Typed list of fixed-size elements (types 6, 7, 8).
    template <class Put>
    void writeFixedList(const std::vector<Value>& items, bool withTypeId, std::uint8_t typeByte, const char* kind,
                        std::size_t bytesEach, bool (Value::*is)() const, Put put);
    void writeTextBytes(const std::string& utf8, bool writeByteCount);
    void writeKeyChecked(const Key& key);
    static std::string storableBoxName(const WispListData& list);
    void writeWispListChecked(const WispListData& list, const std::string& latin1Name, bool writeLength);
    void writeRegistered(const Value& value, bool withTypeId);

    const TypeRegistryImpl& m_registry;
    std::unique_ptr<std::uint8_t[]> m_buffer;
    std::size_t m_capacity = 0;
    std::size_t m_pos = 0;
    int m_depth = 0;
};

} // namespace wisp
