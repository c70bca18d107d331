/*
 * Encodes values, keys and frames by appending them to one growing byte buffer, with m_pos as the
 * end of what is written. Public writers make room with reserve and then use the put helpers,
 * which store without checking for room. write picks the type byte for a value and passes the
 * payload to the matching writer; lists, maps and adapters call back into it for nested values.
 * writeFrame wraps a key and an optional value between a length and a checksum, and takes back its
 * bytes when something inside it throws. Other writers may leave a partial value behind on
 * failure.
 */
#include "wisp/binary/binary_writer_impl.h"

#include "wisp/binary/codec_limits.h"
#include "wisp/binary/value_text.h"
#include "wisp/binary/wisp_list_data.h"
#include "wisp/registry/type_registry_impl.h"
#include "wisp/util/crc32.h"
#include "wisp/util/utf8.h"
#include "wisp/util/wisp_error.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace wisp {

namespace {

// Lists, maps and application records share the depth count m_depth, so one message serves the
// guards of all three.
const char* const kWriteTooDeep = "Cannot write a value nested deeper than 32 levels of lists, maps and records.";

void checkText(const std::string& s)
{
    if (!utf8::isValid(s))
        throw WispError("Cannot write a text that is not valid UTF-8.");
}

[[noreturn]] void elementMismatch(const char* listKind, const Value& element)
{
    throw WispError(std::string("Cannot write a list of ") + listKind + " holding an element of type " +
                    valueTypeName(element) + ".");
}

} // namespace

BinaryWriterImpl::BinaryWriterImpl(const TypeRegistryImpl& registry)
    : m_registry(registry), m_buffer(new std::uint8_t[kInitialCapacity]), m_capacity(kInitialCapacity)
{}

// With m_pos at 100 and a piece of 30 bytes, twice the need is 260 and the new capacity is 512.
void BinaryWriterImpl::grow(std::size_t piece)
{
    // The smallest power of two not below twice what is needed, so a batch
    // of frames costs few reallocations.
    reallocate(std::bit_ceil(2 * (m_pos + piece)));
}

// Changes the capacity and keeps the m_pos bytes written so far, so capacity must not be below
// m_pos. The new block is allocated first: if that throws, the old buffer and its contents are
// untouched. Pointers into the old buffer are invalid afterwards, which is why positions are kept
// as offsets.
void BinaryWriterImpl::reallocate(std::size_t capacity)
{
    std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[capacity]);
    std::memcpy(buffer.get(), m_buffer.get(), m_pos);
    m_buffer = std::move(buffer);
    m_capacity = capacity;
}

// The caller must have reserved the 4 bytes; nothing here checks for room.
void BinaryWriterImpl::putU32(std::uint32_t v)
{
    storeU32(m_buffer.get() + m_pos, v);
    m_pos += 4;
}

void BinaryWriterImpl::putF64(double v)
{
    storeF64(m_buffer.get() + m_pos, v);
    m_pos += 8;
}

// Counts are stored as u32, so a larger one is refused before the cast could cut it short. Unlike
// putU32, this reserves its own room.
void BinaryWriterImpl::putCount(std::size_t n)
{
    if (n > std::numeric_limits<std::uint32_t>::max())
        throw WispError("Cannot write more than 4294967295 elements or bytes in one value.");
    reserve(4);
    putU32(static_cast<std::uint32_t>(n));
}

void BinaryWriterImpl::writeByte(std::uint8_t byte)
{
    reserve(1);
    putU8(byte);
}

// For example, 9007199254740993 (2^53 + 1) is stored as 9007199254740992.
void BinaryWriterImpl::writeInt(std::int64_t value)
{
    // Stored as the nearest binary64; magnitudes above 2^53 lose precision.
    reserve(8);
    putF64(static_cast<double>(value));
}

void BinaryWriterImpl::writeDouble(double value)
{
    reserve(8);
    putF64(value);
}

void BinaryWriterImpl::writeBool(bool value)
{
    reserve(1);
    putU8(value ? 1 : 0);
}

void BinaryWriterImpl::writeString(const std::string& utf8, bool writeByteCount)
{
    checkText(utf8);
    writeTextBytes(utf8, writeByteCount);
}

// Expects text that has already passed checkText. It is separate from writeString so that write
// can check a text before its type byte goes out, without checking it twice.
void BinaryWriterImpl::writeTextBytes(const std::string& utf8, bool writeByteCount)
{
    if (writeByteCount)
        putCount(utf8.size());
    reserve(utf8.size());
    std::memcpy(m_buffer.get() + m_pos, utf8.data(), utf8.size());
    m_pos += utf8.size();
}

void BinaryWriterImpl::writeByteList(const Bytes& bytes, bool writeLength)
{
    if (writeLength)
        putCount(bytes.size());
    reserve(bytes.size());
    // data() of an empty vector may be null, which memcpy must not be given even for zero bytes.
    if (!bytes.empty())
        std::memcpy(m_buffer.get() + m_pos, bytes.data(), bytes.size());
    m_pos += bytes.size();
}

void BinaryWriterImpl::writeIntList(const std::vector<std::int64_t>& list, bool writeLength)
{
    if (writeLength)
        putCount(list.size());
    // One reservation covers the whole list, so the loop can store without checking for room.
    reserve(8 * list.size());
    for (std::int64_t v : list)
        putF64(static_cast<double>(v));
}

void BinaryWriterImpl::writeDoubleList(const std::vector<double>& list, bool writeLength)
{
    if (writeLength)
        putCount(list.size());
    reserve(8 * list.size());
    for (double v : list)
        putF64(v);
}

void BinaryWriterImpl::writeBoolList(const std::vector<bool>& list, bool writeLength)
{
    if (writeLength)
        putCount(list.size());
    reserve(list.size());
    for (bool v : list)
        putU8(v ? 1 : 0);
}

// writeLength governs only the element count; each text carries its own byte count regardless,
// since its end could not be found otherwise.
void BinaryWriterImpl::writeStringList(const std::vector<std::string>& list, bool writeLength)
{
    if (writeLength)
        putCount(list.size());
    for (const auto& s : list)
        writeString(s);
}

void BinaryWriterImpl::writeList(const List& list, bool writeLength)
{
    NestingGuard guard(m_depth, kWriteTooDeep);
    if (writeLength)
        putCount(list.items.size());
    for (const auto& item : list.items)
        write(item);
}

// Writes each entry as two tagged values, key then value, in the order of map.entries. The keys
// here do not use the compact form of writeKey. The count is of entries, not of values.
void BinaryWriterImpl::writeMap(const Map& map, bool writeLength)
{
    NestingGuard guard(m_depth, kWriteTooDeep);
    if (writeLength)
        putCount(map.entries.size());
    for (const auto& [key, value] : map.entries) {
        write(key);
        write(value);
    }
}

// Writes a list whose elements are all of one kind: type byte, count, then bare payloads without a
// type byte each. Three integers take 1 + 4 + 24 = 29 bytes. The elements are checked in a pass of
// their own, so a mismatch throws before a byte is written. put must store exactly bytesEach
// bytes, because the room is reserved once for all of them.
template <class Put>
void BinaryWriterImpl::writeFixedList(const std::vector<Value>& items, bool withTypeId, std::uint8_t typeByte,
                                      const char* kind, std::size_t bytesEach, bool (Value::*is)() const, Put put)
{
    for (const auto& v : items)
        if (!(v.*is)())
            elementMismatch(kind, v);
    if (withTypeId)
        writeByte(typeByte);
    putCount(items.size());
    reserve(bytesEach * items.size());
    for (const auto& v : items)
        put(v);
}

void BinaryWriterImpl::writeListValue(const List& list, bool withTypeId)
{
    const auto& items = list.items;
    // The typed forms have no type byte per element and so cannot mark one as absent. A single
    // null therefore moves the whole list to type 10, where elements are tagged. An Int list of 1
    // and null becomes 1 + 4 + 9 + 1 = 15 bytes.
    bool hasNull = std::any_of(items.begin(), items.end(), [](const Value& v) { return v.isNull(); });
    ElementType type = hasNull ? ElementType::Any : list.elementType;
    switch (type) {
    case ElementType::Int:
        return writeFixedList(items, withTypeId, 6, "integers", 8, &Value::isInt,
                              [this](const Value& v) { putF64(static_cast<double>(v.asInt())); });
    case ElementType::Double:
        return writeFixedList(items, withTypeId, 7, "real numbers", 8, &Value::isDouble,
                              [this](const Value& v) { putF64(v.asDouble()); });
    case ElementType::Bool:
        return writeFixedList(items, withTypeId, 8, "truth values", 1, &Value::isBool,
                              [this](const Value& v) { putU8(v.asBool() ? 1 : 0); });
    case ElementType::String:
        for (const auto& v : items)
            if (!v.isString())
                elementMismatch("texts", v);
        if (withTypeId)
            writeByte(9);
        putCount(items.size());
        for (const auto& v : items)
            writeString(v.asString());
        return;
    // These kinds share type 10; the elements are not compared with elementType, as each carries
    // its own type byte.
    case ElementType::Any:
    case ElementType::Record:
    case ElementType::List:
        if (withTypeId)
            writeByte(10);
        writeList(list);
        return;
    }
}

// The adapter is looked up before the type byte is written, so an unknown type adds nothing to the
// buffer. The adapter then appends the payload through this same writer and may call write for
// nested values. Only type ids from 32 up count towards the nesting depth.
void BinaryWriterImpl::writeRegistered(const Value& value, bool withTypeId)
{
    const ResolvedAdapter* resolved = m_registry.findAdapterForValue(value);
    if (!resolved)
        throw WispError("Cannot write, unknown type: " + valueTypeName(value) + ". No adapter is registered for it.");
    if (withTypeId)
        writeByte(static_cast<std::uint8_t>(resolved->typeId));
    if (resolved->typeId >= 32) {
        // Application records may hold lists and other records.
        NestingGuard guard(m_depth, kWriteTooDeep);
        resolved->adapter->write(*this, value);
    } else {
        resolved->adapter->write(*this, value);
    }
}

void BinaryWriterImpl::write(const Value& value, bool withTypeId)
{
    // The cases are positions in the variant, not type bytes: a map is alternative 7 but is
    // written as type 11, and alternative 11 as type 12.
    const auto& v = value.v;
    switch (v.index()) {
    case 0: // absent
        if (withTypeId)
            writeByte(0);
        return;
    case 1:
        if (withTypeId)
            writeByte(1);
        writeInt(std::get<std::int64_t>(v));
        return;
    case 2:
        if (withTypeId)
            writeByte(2);
        writeDouble(std::get<double>(v));
        return;
    case 3:
        if (withTypeId)
            writeByte(3);
        writeBool(std::get<bool>(v));
        return;
    case 4: {
        const auto& s = std::get<std::string>(v);
        // Checked ahead of the type byte, so a refused text leaves no stray byte behind.
        checkText(s);
        if (withTypeId)
            writeByte(4);
        writeTextBytes(s, true);
        return;
    }
    case 5:
        if (withTypeId)
            writeByte(5);
        writeByteList(std::get<Bytes>(v));
        return;
    case 6: {
        const auto& list = std::get<std::shared_ptr<List>>(v);
        // A null pointer is written as an absent value, type byte 0, here and for maps, object
        // lists and records alike.
        if (!list)
            return write(Value(), withTypeId);
        writeListValue(*list, withTypeId);
        return;
    }
    case 7: {
        const auto& map = std::get<std::shared_ptr<Map>>(v);
        if (!map)
            return write(Value(), withTypeId);
        if (withTypeId)
            writeByte(11);
        writeMap(*map);
        return;
    }
    case 11: {
        const auto& base = std::get<std::shared_ptr<WispListBase>>(v);
        if (!base)
            return write(Value(), withTypeId);
        const auto* list = dynamic_cast<const WispListData*>(base.get());
        if (!list)
            throw WispError("Cannot write, unknown type: " + valueTypeName(value) +
                            ". No adapter is registered for it.");
        // Name and keys are all checked here, before the type byte, so that writeWispListChecked
        // has no bad name or key to refuse halfway.
        std::string name = storableBoxName(*list);
        if (withTypeId)
            writeByte(12);
        writeWispListChecked(*list, name, true);
        return;
    }
    case 10: {
        if (!std::get<std::shared_ptr<Record>>(v))
            return write(Value(), withTypeId);
        writeRegistered(value, withTypeId);
        return;
    }
    default: // date-times, big integers
        writeRegistered(value, withTypeId);
        return;
    }
}

// Returns the box name in Latin-1 after checking that it and all the keys can be stored. The
// length is tested after conversion, at one byte per character, because it has to fit the single
// length byte.
std::string BinaryWriterImpl::storableBoxName(const WispListData& list)
{
    auto name = utf8::toLatin1(list.boxName());
    if (!name)
        throw WispError("Cannot write the object list of box \"" + list.boxName() +
                        "\": box names of object lists must be Latin-1.");
    if (name->size() > 255)
        throw WispError("Cannot write an object list whose box name is longer than 255 characters.");
    for (const auto& key : list.keys())
        checkKey(key);
    return *name;
}

void BinaryWriterImpl::writeWispList(const WispListData& list, bool writeLength)
{
    std::string name = storableBoxName(list);
    writeWispListChecked(list, name, writeLength);
}

// Expects the name returned by storableBoxName for this same list. The leading count is that of
// the keys, although the box name lies between it and them.
void BinaryWriterImpl::writeWispListChecked(const WispListData& list, const std::string& latin1Name, bool writeLength)
{
    if (writeLength)
        putCount(list.keys().size());
    reserve(1 + latin1Name.size());
    putU8(static_cast<std::uint8_t>(latin1Name.size()));
    std::memcpy(m_buffer.get() + m_pos, latin1Name.data(), latin1Name.size());
    m_pos += latin1Name.size();
    for (const auto& key : list.keys())
        writeKeyChecked(key);
}

// Refuses keys that writeKeyChecked would cut short: its integer form has 4 bytes and its text
// length one byte. The text limit counts UTF-8 bytes, not characters.
void BinaryWriterImpl::checkKey(const Key& key)
{
    if (key.isInt()) {
        if (key.asInt() < 0 || key.asInt() > kMaxIntKey)
            throw WispError("Integer keys must lie between 0 and 4294967295, not " + std::to_string(key.asInt()) + ".");
        return;
    }
    const std::string& s = key.asString();
    if (s.size() > kMaxTextKeyBytes)
        throw WispError("Text keys may be at most 255 bytes long in UTF-8, not " + std::to_string(s.size()) + ".");
    if (!utf8::isValid(s))
        throw WispError("Cannot write a text key that is not valid UTF-8.");
}

void BinaryWriterImpl::writeKey(const Key& key)
{
    checkKey(key);
    writeKeyChecked(key);
}

// Writes a 0 byte and a u32 for an integer key, or a 1 byte, a length byte and the text. The key
// "ab" takes 4 bytes: 1, 2 and the two letters. The casts rely on checkKey having passed.
void BinaryWriterImpl::writeKeyChecked(const Key& key)
{
    if (key.isInt()) {
        reserve(5);
        putU8(0);
        putU32(static_cast<std::uint32_t>(key.asInt()));
        return;
    }
    const std::string& s = key.asString();
    reserve(2 + s.size());
    putU8(1);
    putU8(static_cast<std::uint8_t>(s.size()));
    std::memcpy(m_buffer.get() + m_pos, s.data(), s.size());
    m_pos += s.size();
}

// A deleted frame holds its key and no value at all. That differs from a null value, which still
// writes its type byte: with an integer key the lengths are 13 and 14.
std::uint32_t BinaryWriterImpl::writeFrame(const Frame& frame)
{
    return writeFrame(frame.key, frame.deleted ? nullptr : &frame.value);
}

// Returns the frame's length, which counts the length field and the checksum too. Integer key and
// integer value give 4 + 5 + 9 + 4 = 22.
std::uint32_t BinaryWriterImpl::writeFrame(const Key& key, const Value* value)
{
    checkKey(key);
    // An offset rather than a pointer, since writing the value may move the buffer.
    const std::size_t start = m_pos;
    try {
        reserve(4);
        // Leaves a gap for the length, which is known only once the value has been written.
        m_pos += 4;
        writeKeyChecked(key);
        if (value)
            write(*value);
        const std::size_t length = m_pos - start + 4;
        if (length > std::numeric_limits<std::uint32_t>::max())
            throw WispError("Cannot write a frame larger than 4 GiB.");
        storeU32(m_buffer.get() + start, static_cast<std::uint32_t>(length));
        // The checksum covers the length field, key and value but not itself, so the length must
        // be stored before it is computed.
        const std::uint32_t crc = Crc32::compute(m_buffer.get(), start, m_pos - start);
        reserve(4);
        putU32(crc);
        return static_cast<std::uint32_t>(length);
    } catch (...) {
        // Nothing of a frame that failed stays in the batch.
        m_pos = start;
        throw;
    }
}

} // namespace wisp
