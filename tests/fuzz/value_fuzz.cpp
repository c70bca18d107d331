// One value through the adapters and back: what decodes must encode, decode
// again to the same bytes, and keep every field it read. The fields are
// checked against a second reading of the same bytes in which each record is
// kept as its raw (index, value) entries, so a field that loses or changes
// content on the way through a record type shows even when the second
// round trip is stable.

#include "fuzz_support.h"
#include "models/records/record_adapters.h"
#include "wisp/binary/binary_reader_impl.h"
#include "wisp/box/type_error.h"
#include "wisp/util/wisp_error.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A record as stored: its type id and its field entries in stored order.
class RawRecord : public wisp::Record {
public:
    int typeId = 0;
    std::vector<std::pair<std::uint8_t, wisp::Value>> fields;
};

class RawRecordAdapter : public wisp::TypeAdapterBase {
public:
    explicit RawRecordAdapter(int typeId) : m_typeId(typeId) {}
    int typeId() const override { return m_typeId; }
    void write(wisp::BinaryWriter&, const wisp::Value&) const override
    {
        throw wisp::TypeError("raw records are only read");
    }
    wisp::Value read(wisp::BinaryReader& reader) const override
    {
        auto record = std::make_shared<RawRecord>();
        record->typeId = m_typeId;
        const int count = reader.readByte();
        for (int i = 0; i < count; ++i) {
            const std::uint8_t index = reader.readByte();
            record->fields.emplace_back(index, reader.read());
        }
        return wisp::Value(std::shared_ptr<wisp::Record>(std::move(record)));
    }
    bool matchesExactly(const wisp::Value&) const override { return false; }
    bool accepts(const wisp::Value&) const override { return false; }
    std::string valueTypeName() const override { return "RawRecord"; }

private:
    int m_typeId;
};

const wisp::TypeRegistryImpl& rawRegistry()
{
    static const wisp::TypeRegistryImpl* registry = [] {
        auto* r = new wisp::TypeRegistryImpl();
        for (const auto& adapter : kobrix::recordAdapters())
            r->registerAdapter(std::make_shared<RawRecordAdapter>(adapter->typeId()));
        return r;
    }();
    return *registry;
}

wisp::Value decode(const wisp::TypeRegistryImpl& registry, const std::uint8_t* data, std::size_t size)
{
    wisp::BinaryReaderImpl reader(data, size, registry);
    return reader.read();
}

bool sameDouble(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool same(const wisp::Value& a, const wisp::Value& b, bool inRecord);

// The record read back holds every field of its type once, in write order;
// each must be what the input's last entry of that index held, or null when
// the input had none.
bool sameRecord(const RawRecord& in, const RawRecord& out)
{
    if (in.typeId != out.typeId)
        return false;
    for (const auto& [index, value] : out.fields) {
        const wisp::Value* stored = nullptr;
        for (const auto& [i, v] : in.fields)
            if (i == index)
                stored = &v;
        if (stored ? !same(*stored, value, true) : !value.isNull())
            return false;
    }
    return true;
}

// Deep equality by content; doubles by their bits. Inside a record a list's
// element type may change (a record writes its number lists as lists of
// doubles whatever list they were read from).
bool same(const wisp::Value& a, const wisp::Value& b, bool inRecord)
{
    if (a.v.index() != b.v.index())
        return false;
    if (a.isDouble())
        return sameDouble(a.asDouble(), b.asDouble());
    if (a.isList()) {
        const wisp::List& x = *a.asList();
        const wisp::List& y = *b.asList();
        if ((!inRecord && x.elementType != y.elementType) || x.items.size() != y.items.size())
            return false;
        for (std::size_t i = 0; i < x.items.size(); ++i)
            if (!same(x.items[i], y.items[i], inRecord))
                return false;
        return true;
    }
    if (a.isMap()) {
        const wisp::Map& x = *a.asMap();
        const wisp::Map& y = *b.asMap();
        if (x.entries.size() != y.entries.size())
            return false;
        for (std::size_t i = 0; i < x.entries.size(); ++i)
            if (!same(x.entries[i].first, y.entries[i].first, inRecord) ||
                !same(x.entries[i].second, y.entries[i].second, inRecord))
                return false;
        return true;
    }
    if (a.isRecord()) {
        const auto* x = dynamic_cast<const RawRecord*>(a.asRecord().get());
        const auto* y = dynamic_cast<const RawRecord*>(b.asRecord().get());
        return x && y && sameRecord(*x, *y);
    }
    if (a.isWispList())
        return fuzz::encode(rawRegistry(), a) == fuzz::encode(rawRegistry(), b);
    return a.v == b.v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const wisp::TypeRegistryImpl& registry = fuzz::recordRegistry();
    wisp::Value value;
    try {
        value = decode(registry, data, size);
    } catch (const wisp::WispError&) {
        return 0;
    } catch (const wisp::RangeError&) {
        return 0;
    } catch (const wisp::TypeError&) {
        return 0;
    }
    if (fuzz::holdsReadOnlyRecord(value))
        return 0;

    std::vector<std::uint8_t> once;
    std::vector<std::uint8_t> twice;
    wisp::Value raw;
    wisp::Value rawBack;
    try {
        once = fuzz::encode(registry, value);
        twice = fuzz::encode(registry, decode(registry, once.data(), once.size()));
        raw = decode(rawRegistry(), data, size);
        rawBack = decode(rawRegistry(), once.data(), once.size());
    } catch (const std::exception& e) {
        fuzz::fail(std::string("a value that decoded does not make the round trip: ") + e.what());
    }
    if (once != twice)
        fuzz::fail("a value read back from its own encoding encodes differently");
    if (!same(raw, rawBack, false))
        fuzz::fail("a value changed on its way through the adapters");
    return 0;
}
