#pragma once

// The decoder: reads tagged values, keys and frames in place from one byte
// span that holds a whole box file (the bytes are not copied; they must
// outlive the reader). Reads that need more bytes than lie before the limit
// throw RangeError; damaged content throws WispError. A reader that threw is
// not used again.

#include "wisp/binary/binary_reader.h"
#include "wisp/binary/frame.h"
#include "wisp/binary/key.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace wisp {

class TypeRegistryImpl;

// A sound frame as opening a box sees it: where it lies and its key, which
// views the bytes read.
struct FrameSpan {
    std::uint64_t offset = 0;
    std::uint32_t length = 0;
    bool deleted = false;
    bool textKey = false;
    std::uint32_t intKey = 0;
    std::string_view text;
};

class BinaryReaderImpl final : public BinaryReader {
public:
    BinaryReaderImpl(const std::uint8_t* data, std::size_t size, const TypeRegistryImpl& registry);

    std::size_t availableBytes() const override { return m_limit - m_pos; }
    std::size_t usedBytes() const override { return m_pos; }
    void skip(std::size_t bytes) override;

    std::uint8_t readByte() override
    {
        need(1);
        return m_data[m_pos++];
    }
    // A binary64 truncated toward zero; WispError when it is not finite.
    std::int64_t readInt() override;
    double readDouble() override;
    bool readBool() override; // any byte but 0 is true
    // Strict UTF-8: WispError on malformed bytes.
    std::string readString(std::optional<std::size_t> byteCount = std::nullopt) override;
    Bytes readByteList(std::optional<std::size_t> length = std::nullopt) override;
    std::vector<std::int64_t> readIntList(std::optional<std::size_t> length = std::nullopt) override;
    std::vector<double> readDoubleList(std::optional<std::size_t> length = std::nullopt) override;
    std::vector<bool> readBoolList(std::optional<std::size_t> length = std::nullopt) override;
    std::vector<std::string> readStringList(std::optional<std::size_t> length = std::nullopt) override;
    List readList(std::optional<std::size_t> length = std::nullopt) override;
    Map readMap(std::optional<std::size_t> length = std::nullopt) override;
    // One tagged value. Unknown type bytes fail with WispError "Cannot read,
    // unknown typeId: n. No adapter is registered for it."; lists, maps and
    // records nested deeper than kMaxNestingDepth fail with WispError.
    Value read() override;
    // Payload of type 12, made by the registry's makeWispList.
    std::shared_ptr<WispListBase> readWispList(std::optional<std::size_t> length = std::nullopt);

    // One key; a first byte other than 0 or 1 fails with WispError
    // "Unknown key type: the frame is damaged.".
    Key readKey();

    // One frame at the position, whose file offset is frameOffset. Nothing
    // (and the position unchanged) when the bytes are no sound frame: fewer
    // than 4 bytes, a length below 8 or past the end, or a checksum mismatch.
    // A sound frame whose content cannot be decoded throws.
    std::optional<Frame> readFrame(std::int64_t frameOffset);
    // The same, filling `frame`; false when the bytes are no sound frame.
    bool readFrameInto(Frame& frame, std::int64_t frameOffset);
    // Checks the frame at the position as readFrame does, value included,
    // but decodes no value (a value that skipValue refuses is read to decide)
    // and copies no key: the span views the bytes.
    bool scanFrame(FrameSpan& span, std::uint64_t frameOffset);
    // Decodes the frame at the position whose length and checksum were
    // checked before (by scanFrame).
    void readCheckedFrame(Frame& frame, std::int64_t frameOffset);

    SkippedValue skipValue() override;

    // limit = position + n; RangeError when that lies beyond the current limit.
    void limitAvailableBytes(std::size_t n);
    // limit = end of the data.
    void resetLimit() { m_limit = m_size; }

private:
    void need(std::size_t n) const
    {
        if (m_limit - m_pos < n)
            throwShortRead();
    }
    [[noreturn]] static void throwShortRead();
    // Element count of a collection whose elements take at least
    // minBytesEach: checked against the remaining bytes before any room is
    // reserved, so a damaged count cannot allocate more than the file holds.
    std::size_t readCount(std::optional<std::size_t> given, std::size_t minBytesEach);
    std::uint32_t readU32();
    std::string readText(std::size_t n);
    // Lists of types 6 to 9.
    std::shared_ptr<List> readTypedList(std::uint8_t type);
    template <class Load> void readFixedItems(std::vector<Value>& items, std::size_t bytesEach, Load load);
    Value readRegistered(std::uint8_t typeId);
    // Checks and passes a text of n bytes.
    void skipText(std::size_t n);
    void skipKey();
    // The length of the sound frame at the position, or 0 when the bytes are
    // none: fewer than 4 bytes, a length below 8 or past the end, or a
    // checksum mismatch. The position does not move.
    std::uint32_t soundFrameLength() const;
    void readFrameContent(Frame& frame, std::uint32_t length, std::int64_t frameOffset);

    const std::uint8_t* m_data;
    std::size_t m_size;
    const TypeRegistryImpl& m_registry;
    std::size_t m_limit;
    std::size_t m_pos = 0;
    int m_depth = 0;
};

} // namespace wisp
