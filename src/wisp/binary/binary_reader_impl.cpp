/*
 * Decodes tagged values, keys and whole frames from one byte buffer by moving a cursor, m_pos, up
 * to a limit, m_limit. A frame is first checked for length and checksum; then the limit is
 * narrowed to its content, the key and the value are read, and the limit is reset before the
 * cursor passes the checksum. Values go one of two ways: read() builds them, skipValue() only
 * checks them and moves past, so both have to agree on every type's byte layout. Containers count
 * their depth in the shared m_depth, which bounds the recursion on either way.
 */
#include "wisp/binary/binary_reader_impl.h"

#include "wisp/binary/codec_limits.h"
#include "wisp/registry/type_registry_impl.h"
#include "wisp/util/crc32.h"
#include "wisp/util/utf8.h"
#include "wisp/util/wisp_error.h"

#include <cmath>
#include <cstring>

namespace wisp {

namespace {

const char* const kReadTooDeep = "Cannot read a value nested deeper than 32 levels: the frame is damaged.";

// Integers are stored as 8-byte doubles, so every integer read passes through here. NaN and
// infinities fail; numbers outside the 64-bit range are clamped to its ends.
std::int64_t toInteger(double d)
{
    if (!std::isfinite(d))
        throw WispError("Cannot read an integer: the stored number is not finite.");
    // Saturate instead of overflowing; such numbers are never written.
    if (d >= 9223372036854775807.0)
        return INT64_MAX;
    if (d <= -9223372036854775808.0)
        return INT64_MIN;
    // Only values strictly inside the 64-bit range get here, which keeps the cast defined. It
    // drops any fraction: -2.7 becomes -2.
    return static_cast<std::int64_t>(d);
}

} // namespace

// The bytes are not copied, so the buffer has to outlive the reader. The limit starts at the
// buffer's end.
BinaryReaderImpl::BinaryReaderImpl(const std::uint8_t* data, std::size_t size, const TypeRegistryImpl& registry)
    : m_data(data), m_size(size), m_registry(registry), m_limit(size)
{}

void BinaryReaderImpl::throwShortRead()
{
    throw RangeError();
}

void BinaryReaderImpl::skip(std::size_t bytes)
{
    need(bytes);
    m_pos += bytes;
}

// The new limit counts from the cursor, not from the buffer's start. need() tests it against the
// current limit first, so a call can narrow the readable range but never widen it; resetLimit() is
// what ends the narrowing.
void BinaryReaderImpl::limitAvailableBytes(std::size_t n)
{
    need(n);
    m_limit = m_pos + n;
}

std::uint32_t BinaryReaderImpl::readU32()
{
    need(4);
    std::uint32_t v = loadU32(m_data + m_pos);
    m_pos += 4;
    return v;
}

std::int64_t BinaryReaderImpl::readInt()
{
    return toInteger(readDouble());
}

double BinaryReaderImpl::readDouble()
{
    need(8);
    double d = loadF64(m_data + m_pos);
    m_pos += 8;
    return d;
}

bool BinaryReaderImpl::readBool()
{
    return readByte() != 0;
}

std::string BinaryReaderImpl::readText(std::size_t n)
{
    need(n);
    const std::uint8_t* p = m_data + m_pos;
    // Checked before the cursor moves, so a text that fails leaves m_pos at its first byte.
    if (!utf8::isValid(p, n))
        throw WispError("Cannot read a text: its bytes are not valid UTF-8.");
    m_pos += n;
    return std::string(reinterpret_cast<const char*>(p), n);
}

std::string BinaryReaderImpl::readString(std::optional<std::size_t> byteCount)
{
    return readText(byteCount ? *byteCount : readU32());
}

// Gets an element count, given or stored, and refuses one that the remaining bytes cannot hold,
// before the caller allocates for it. With 100 bytes left and 8 per element at most 12 pass, so a
// damaged count of a million fails here.
std::size_t BinaryReaderImpl::readCount(std::optional<std::size_t> given, std::size_t minBytesEach)
{
    std::size_t n = given ? *given : readU32();
    // Dividing instead of multiplying keeps a huge count from overflowing the test.
    if (n > availableBytes() / minBytesEach)
        throwShortRead();
    return n;
}

Bytes BinaryReaderImpl::readByteList(std::optional<std::size_t> length)
{
    std::size_t n = readCount(length, 1);
    Bytes out(m_data + m_pos, m_data + m_pos + n);
    m_pos += n;
    return out;
}

std::vector<std::int64_t> BinaryReaderImpl::readIntList(std::optional<std::size_t> length)
{
    std::size_t n = readCount(length, 8);
    std::vector<std::int64_t> out(n);
    // No bounds check per element: readCount already proved that n * 8 bytes remain.
    for (std::size_t i = 0; i < n; ++i, m_pos += 8)
        out[i] = toInteger(loadF64(m_data + m_pos));
    return out;
}

std::vector<double> BinaryReaderImpl::readDoubleList(std::optional<std::size_t> length)
{
    std::size_t n = readCount(length, 8);
    std::vector<double> out(n);
    for (std::size_t i = 0; i < n; ++i, m_pos += 8)
        out[i] = loadF64(m_data + m_pos);
    return out;
}

std::vector<bool> BinaryReaderImpl::readBoolList(std::optional<std::size_t> length)
{
    std::size_t n = readCount(length, 1);
    std::vector<bool> out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = m_data[m_pos++] != 0;
    return out;
}

std::vector<std::string> BinaryReaderImpl::readStringList(std::optional<std::size_t> length)
{
    std::size_t n = readCount(length, 4); // each text has its u32 byte count
    std::vector<std::string> out;
    out.reserve(n);
    // readCount only vouched for the 4-byte lengths, so each text still checks its own bytes.
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(readText(readU32()));
    return out;
}

List BinaryReaderImpl::readList(std::optional<std::size_t> length)
{
    // Taken before the count is read and held until the return, so that each nested list or map
    // below counts one level more.
    NestingGuard guard(m_depth, kReadTooDeep);
    std::size_t n = readCount(length, 1); // each element has its type byte
    List out(ElementType::Any);
    out.items.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        out.items.push_back(read());
    return out;
}

Map BinaryReaderImpl::readMap(std::optional<std::size_t> length)
{
    NestingGuard guard(m_depth, kReadTooDeep);
    std::size_t n = readCount(length, 2); // a type byte for key and value
    Map out;
    out.entries.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Two statements because the order in which function arguments are evaluated is not fixed,
        // and the key's bytes come first. Entries keep their stored order, and equal keys are not
        // merged here.
        Value key = read();
        Value value = read();
        out.entries.emplace_back(std::move(key), std::move(value));
    }
    return out;
}

// Reads the count and then n items of bytesEach bytes; `load` gets a pointer to each item and may
// read that many bytes without a check of its own.
template <class Load> void BinaryReaderImpl::readFixedItems(std::vector<Value>& items, std::size_t bytesEach, Load load)
{
    std::size_t n = readCount(std::nullopt, bytesEach);
    items.reserve(n);
    for (std::size_t i = 0; i < n; ++i, m_pos += bytesEach)
        items.emplace_back(load(m_data + m_pos));
}

// Handles types 6 to 9, the only ones read() passes on. Their elements cannot contain other
// values, so no nesting level is taken.
std::shared_ptr<List> BinaryReaderImpl::readTypedList(std::uint8_t type)
{
    auto list = std::make_shared<List>();
    auto& items = list->items;
    switch (type) {
    case 6:
        list->elementType = ElementType::Int;
        readFixedItems(items, 8, [](const std::uint8_t* p) { return toInteger(loadF64(p)); });
        break;
    case 7:
        list->elementType = ElementType::Double;
        readFixedItems(items, 8, [](const std::uint8_t* p) { return loadF64(p); });
        break;
    case 8:
        list->elementType = ElementType::Bool;
        readFixedItems(items, 1, [](const std::uint8_t* p) { return *p != 0; });
        break;
    default: { // 9
        list->elementType = ElementType::String;
        std::size_t n = readCount(std::nullopt, 4);
        items.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            items.emplace_back(readText(readU32()));
        break;
    }
    }
    return list;
}

std::shared_ptr<WispListBase> BinaryReaderImpl::readWispList(std::optional<std::size_t> length)
{
    // The count is stored before the box name but can only be tested after it, since the name
    // takes its share of the remaining bytes.
    std::size_t n = length ? *length : readU32();
    std::size_t nameLength = readByte();
    need(nameLength);
    std::string name = utf8::fromLatin1(m_data + m_pos, nameLength);
    m_pos += nameLength;
    // The smallest key is an empty text: a type byte and a zero length byte.
    if (n > availableBytes() / 2) // a key takes at least 2 bytes
        throwShortRead();
    std::vector<Key> keys;
    keys.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        keys.push_back(readKey());
    return m_registry.makeWispList(std::move(name), std::move(keys));
}

Value BinaryReaderImpl::readRegistered(std::uint8_t typeId)
{
    const ResolvedAdapter* resolved = m_registry.findAdapterForTypeId(typeId);
    if (!resolved)
        throw WispError("Cannot read, unknown typeId: " + std::to_string(typeId) +
                        ". No adapter is registered for it.");
    // Types from 32 up take a nesting level, since their adapter may read further values through
    // this same reader and so recurse. Lower ids are read without one.
    if (typeId >= 32) {
        NestingGuard guard(m_depth, kReadTooDeep);
        return resolved->adapter->read(*this);
    }
    return resolved->adapter->read(*this);
}

Value BinaryReaderImpl::read()
{
    std::uint8_t type = readByte();
    switch (type) {
    case 0:
        return Value();
    case 1:
        return Value(readInt());
    case 2:
        return Value(readDouble());
    case 3:
        return Value(readBool());
    case 4:
        return Value(readText(readU32()));
    case 5:
        return Value(readByteList());
    case 6:
    case 7:
    case 8:
    case 9:
        return Value(readTypedList(type));
    case 10:
        return Value(std::make_shared<List>(readList()));
    case 11:
        return Value(std::make_shared<Map>(readMap()));
    case 12:
        return Value(readWispList());
    default:
        return readRegistered(type);
    }
}

// An integer key is an unsigned 32-bit number, so it is never negative once widened. A text key
// has a single length byte and thus at most 255 bytes.
Key BinaryReaderImpl::readKey()
{
    std::uint8_t type = readByte();
    if (type == 0)
        return Key(static_cast<std::int64_t>(readU32()));
    if (type == 1) {
        std::size_t n = readByte();
        return Key(readText(n));
    }
    throw WispError("Unknown key type: the frame is damaged.");
}

// Returns the length of the frame at the cursor, or 0 when it is cut short or its checksum
// differs; the cursor stays put. The length counts the whole frame: with 20, bytes 0 to 3 are the
// length, 4 to 15 the content and 16 to 19 the checksum over the first 16.
inline std::uint32_t BinaryReaderImpl::soundFrameLength() const
{
    const std::size_t start = m_pos;
    if (availableBytes() < 4)
        return 0;
    const std::uint32_t length = loadU32(m_data + start);
    // Eight bytes are the two fixed fields alone. The test before and the first half of this one
    // keep both subtractions from wrapping.
    if (length < 8 || availableBytes() - 4 < length - 4)
        return 0;
    const std::uint32_t stored = loadU32(m_data + start + length - 4);
    if (Crc32::compute(m_data, start, length - 4) != stored)
        return 0;
    return length;
}

// False means an unsound frame, with cursor and frame untouched. A sound frame whose content
// cannot be decoded throws instead.
bool BinaryReaderImpl::readFrameInto(Frame& frame, std::int64_t frameOffset)
{
    const std::uint32_t length = soundFrameLength();
    if (length == 0)
        return false;
    readFrameContent(frame, length, frameOffset);
    return true;
}

// Does not compute the checksum: it takes the stored length as it stands, so the caller must know
// already that the frame is sound.
void BinaryReaderImpl::readCheckedFrame(Frame& frame, std::int64_t frameOffset)
{
    need(4);
    readFrameContent(frame, loadU32(m_data + m_pos), frameOffset);
}

void BinaryReaderImpl::readFrameContent(Frame& frame, std::uint32_t length, std::int64_t frameOffset)
{
    m_pos += 4;
    // The content is the frame without its length and checksum fields, so no read of key or value
    // can run into the checksum.
    limitAvailableBytes(length - 8);
    frame.key = readKey();
    // A key that fills the content marks a deletion. A stored null differs from it, as it still
    // has its type byte.
    if (m_pos == m_limit) {
        frame.deleted = true;
        frame.value = Value();
    } else {
        frame.deleted = false;
        frame.value = read();
    }
    frame.length = length;
    frame.offset = frameOffset;
    // Bytes of the content that the value did not use are skipped.
    m_pos = m_limit;
    // The limit has to be lifted before the cursor passes the checksum, which lies beyond it.
    resetLimit();
    m_pos += 4;
}

// Walks a frame like readFrameInto but records its place and key instead of building a value.
// span.text points into the buffer and is valid only as long as those bytes are.
bool BinaryReaderImpl::scanFrame(FrameSpan& span, std::uint64_t frameOffset)
{
    const std::uint32_t length = soundFrameLength();
    if (length == 0)
        return false;
    m_pos += 4;
    limitAvailableBytes(length - 8);
    const std::uint8_t keyType = readByte();
    if (keyType == 0) {
        // Only the field that textKey selects is set; the other keeps what the span held before.
        span.textKey = false;
        span.intKey = readU32();
    } else if (keyType == 1) {
        const std::size_t n = readByte();
        need(n);
        if (!utf8::isValid(m_data + m_pos, n))
            throw WispError("Cannot read a text: its bytes are not valid UTF-8.");
        span.textKey = true;
        span.text = std::string_view(reinterpret_cast<const char*>(m_data + m_pos), n);
        m_pos += n;
    } else {
        throw WispError("Unknown key type: the frame is damaged.");
    }
    span.deleted = m_pos == m_limit;
    if (!span.deleted) {
        // Kept so that a failed skip can be decoded again from the value's first byte. If read()
        // then succeeds, the frame is accepted.
        const std::size_t valueStart = m_pos;
        try {
            skipValue();
        } catch (...) {
            // The decoder has the last word, with its own error.
            m_pos = valueStart;
            (void)read();
        }
    }
    span.offset = frameOffset;
    span.length = length;
    // Set from the limit, so the next frame is found even when the value left part of the content
    // unused.
    m_pos = m_limit;
    resetLimit();
    m_pos += 4;
    return true;
}

void BinaryReaderImpl::skipText(std::size_t n)
{
    need(n);
    if (!utf8::isValid(m_data + m_pos, n))
        throw WispError("Cannot read a text: its bytes are not valid UTF-8.");
    m_pos += n;
}

void BinaryReaderImpl::skipKey()
{
    const std::uint8_t type = readByte();
    if (type == 0) {
        skip(4);
        return;
    }
    if (type == 1) {
        skipText(readByte());
        return;
    }
    throw WispError("Unknown key type: the frame is damaged.");
}

// Has to consume the same bytes as read() for each type and apply the same checks; a change to one
// layout belongs in both.
SkippedValue BinaryReaderImpl::skipValue()
{
    SkippedValue out;
    out.type = readByte();
    switch (out.type) {
    case 0:
        break;
    // Decoded rather than skipped, because a number that is not finite must fail here as it does
    // in read().
    case 1:
        (void)readInt();
        break;
    case 2:
        skip(8);
        break;
    case 3:
        skip(1);
        break;
    case 4:
        skipText(readU32());
        break;
    case 5:
        skip(readCount(std::nullopt, 1));
        break;
    case 6: {
        const std::size_t n = readCount(std::nullopt, 8);
        for (std::size_t i = 0; i < n; ++i, m_pos += 8)
            (void)toInteger(loadF64(m_data + m_pos));
        out.count = static_cast<std::uint32_t>(n);
        out.elementType = n ? 1 : 0;
        break;
    }
    case 7:
    case 8: {
        const std::size_t each = out.type == 7 ? 8 : 1;
        const std::size_t n = readCount(std::nullopt, each);
        // Cannot pass the limit, since readCount tested n against this element size.
        m_pos += n * each;
        out.count = static_cast<std::uint32_t>(n);
        out.elementType = n ? static_cast<std::uint8_t>(out.type == 7 ? 2 : 3) : 0;
        break;
    }
    case 9: {
        const std::size_t n = readCount(std::nullopt, 4);
        for (std::size_t i = 0; i < n; ++i)
            skipText(readU32());
        out.count = static_cast<std::uint32_t>(n);
        out.elementType = n ? 4 : 0;
        break;
    }
    case 10: {
        NestingGuard guard(m_depth, kReadTooDeep);
        const std::size_t n = readCount(std::nullopt, 1);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint8_t t = skipValue().type;
            // The first element sets the type and a differing one turns it into kMixedElements,
            // which then stays: types 1, 1, 4, 1 give 1, 1, 0xFF, 0xFF.
            out.elementType = i == 0 ? t : (t == out.elementType ? t : SkippedValue::kMixedElements);
        }
        out.count = static_cast<std::uint32_t>(n);
        break;
    }
    case 11: {
        NestingGuard guard(m_depth, kReadTooDeep);
        const std::size_t n = readCount(std::nullopt, 2);
        for (std::size_t i = 0; i < n; ++i) {
            skipValue();
            skipValue();
        }
        out.count = static_cast<std::uint32_t>(n);
        break;
    }
    case 12: {
        // Same order as in readWispList: count, name, then the test of the count against what is
        // left. The count is not reported in the result.
        const std::size_t n = readU32();
        skip(readByte()); // the box name, one byte per character
        if (n > availableBytes() / 2)
            throwShortRead();
        for (std::size_t i = 0; i < n; ++i)
            skipKey();
        break;
    }
    default: {
        const ResolvedAdapter* resolved = m_registry.findAdapterForTypeId(out.type);
        if (!resolved)
            throw WispError("Cannot read, unknown typeId: " + std::to_string(out.type) +
                            ". No adapter is registered for it.");
        if (out.type >= 32) {
            NestingGuard guard(m_depth, kReadTooDeep);
            resolved->adapter->skip(*this);
        } else {
            resolved->adapter->skip(*this);
        }
        break;
    }
    }
    return out;
}

// Empty for an unsound frame; errors in decoding a sound one pass through to the caller.
std::optional<Frame> BinaryReaderImpl::readFrame(std::int64_t frameOffset)
{
    Frame frame;
    if (!readFrameInto(frame, frameOffset))
        return std::nullopt;
    return frame;
}

} // namespace wisp
