#pragma once

// The values a box can hold: the plain kinds of the value encoding, typed
// lists, insertion-ordered maps, date-times, big integers, records of the
// application (by shared reference) and lists of stored objects.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace wisp {

// Base of every application record stored through a registered adapter.
// Both bases are complete before Value: its converting constructors and the
// comparison of its variant ask std::is_base_of about them.
class Record {
public:
    virtual ~Record() = default;
};

// Base of lists of stored objects (value type 12); the store implements it.
class WispListBase {
public:
    virtual ~WispListBase() = default;
};

struct List;
struct Map;

// A point in time with microsecond resolution and a UTC flag. On disk it is
// milliseconds since the epoch (rounded toward minus infinity). A value
// "without time zone" is the kind stored under type id 16; it is always local.
class DateTime {
public:
    enum class Kind : std::uint8_t { WithTimeZone, WithoutTimeZone };

    DateTime() = default;
    static DateTime fromMicros(std::int64_t microsSinceEpoch, bool utc, Kind kind = Kind::WithTimeZone)
    {
        DateTime d;
        d.m_micros = microsSinceEpoch;
        d.m_utc = kind == Kind::WithoutTimeZone ? false : utc;
        d.m_kind = kind;
        return d;
    }
    static DateTime fromMillis(std::int64_t millisSinceEpoch, bool utc, Kind kind = Kind::WithTimeZone)
    {
        return fromMicros(millisSinceEpoch * 1000, utc, kind);
    }

    std::int64_t micros() const { return m_micros; }
    // Milliseconds since the epoch, rounded toward minus infinity.
    std::int64_t millis() const { return m_micros >= 0 ? m_micros / 1000 : (m_micros - 999) / 1000; }
    bool isUtc() const { return m_utc; }
    Kind kind() const { return m_kind; }
    bool withoutTimeZone() const { return m_kind == Kind::WithoutTimeZone; }

    friend bool operator==(const DateTime& a, const DateTime& b)
    {
        return a.m_micros == b.m_micros && a.m_utc == b.m_utc && a.m_kind == b.m_kind;
    }

private:
    std::int64_t m_micros = 0;
    bool m_utc = false;
    Kind m_kind = Kind::WithTimeZone;
};

// An integer of any size in its decimal text form (optional '-', then digits).
struct BigInt {
    std::string decimal;
    friend bool operator==(const BigInt& a, const BigInt& b) { return a.decimal == b.decimal; }
};

using Bytes = std::vector<std::uint8_t>;

// The element type a list was made with. A list read back keeps the element
// type its type byte names, so storing it again writes the same type byte.
enum class ElementType : std::uint8_t { Int, Double, Bool, String, Any, Record, List };

struct Value {
    using Storage =
        std::variant<std::monostate, std::int64_t, double, bool, std::string, Bytes, std::shared_ptr<List>,
                     std::shared_ptr<Map>, DateTime, BigInt, std::shared_ptr<Record>, std::shared_ptr<WispListBase>>;
    Storage v;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(std::int64_t i) : v(i) {}
    Value(int i) : v(static_cast<std::int64_t>(i)) {}
    Value(double d) : v(d) {}
    Value(bool b) : v(b) {}
    Value(std::string s) : v(std::move(s)) {}
    Value(const char* s) : v(std::string(s)) {}
    Value(Bytes b) : v(std::move(b)) {}
    Value(std::shared_ptr<List> l) : v(std::move(l)) {}
    Value(std::shared_ptr<Map> m) : v(std::move(m)) {}
    Value(DateTime d) : v(d) {}
    Value(BigInt b) : v(std::move(b)) {}
    Value(std::shared_ptr<Record> r) : v(std::move(r)) {}
    template <class R, class = std::enable_if_t<std::is_base_of_v<Record, R>>>
    Value(std::shared_ptr<R> r) : v(std::static_pointer_cast<Record>(std::move(r)))
    {}
    Value(std::shared_ptr<WispListBase> l) : v(std::move(l)) {}
    template <class L, std::enable_if_t<std::is_base_of_v<WispListBase, L>, int> = 0>
    Value(std::shared_ptr<L> l) : v(std::static_pointer_cast<WispListBase>(std::move(l)))
    {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v); }
    bool isInt() const { return std::holds_alternative<std::int64_t>(v); }
    bool isDouble() const { return std::holds_alternative<double>(v); }
    bool isBool() const { return std::holds_alternative<bool>(v); }
    bool isString() const { return std::holds_alternative<std::string>(v); }
    bool isBytes() const { return std::holds_alternative<Bytes>(v); }
    bool isList() const { return std::holds_alternative<std::shared_ptr<List>>(v); }
    bool isMap() const { return std::holds_alternative<std::shared_ptr<Map>>(v); }
    bool isDateTime() const { return std::holds_alternative<DateTime>(v); }
    bool isBigInt() const { return std::holds_alternative<BigInt>(v); }
    bool isRecord() const { return std::holds_alternative<std::shared_ptr<Record>>(v); }
    bool isWispList() const { return std::holds_alternative<std::shared_ptr<WispListBase>>(v); }

    // Accessors throw std::bad_variant_access on a kind mismatch.
    std::int64_t asInt() const { return std::get<std::int64_t>(v); }
    double asDouble() const { return std::get<double>(v); }
    bool asBool() const { return std::get<bool>(v); }
    const std::string& asString() const { return std::get<std::string>(v); }
    const Bytes& asBytes() const { return std::get<Bytes>(v); }
    const std::shared_ptr<List>& asList() const { return std::get<std::shared_ptr<List>>(v); }
    const std::shared_ptr<Map>& asMap() const { return std::get<std::shared_ptr<Map>>(v); }
    const DateTime& asDateTime() const { return std::get<DateTime>(v); }
    const BigInt& asBigInt() const { return std::get<BigInt>(v); }
    const std::shared_ptr<Record>& asRecord() const { return std::get<std::shared_ptr<Record>>(v); }
    const std::shared_ptr<WispListBase>& asWispList() const { return std::get<std::shared_ptr<WispListBase>>(v); }
    // The record as T, or null when the value is no record of type T.
    template <class T> std::shared_ptr<T> recordAs() const
    {
        if (!isRecord())
            return nullptr;
        return std::dynamic_pointer_cast<T>(asRecord());
    }

    // Deep equality for lists and maps, identity for records and object lists.
    friend bool operator==(const Value& a, const Value& b);
};

struct List {
    ElementType elementType = ElementType::Any;
    std::vector<Value> items;

    List() = default;
    List(ElementType t, std::vector<Value> i = {}) : elementType(t), items(std::move(i)) {}
    friend bool operator==(const List& a, const List& b)
    {
        return a.elementType == b.elementType && a.items == b.items;
    }
};

// A map in insertion order; keys and values are any values.
struct Map {
    std::vector<std::pair<Value, Value>> entries;
    friend bool operator==(const Map& a, const Map& b) { return a.entries == b.entries; }
};

inline std::shared_ptr<List> makeList(ElementType t, std::vector<Value> items = {})
{
    return std::make_shared<List>(t, std::move(items));
}

inline bool operator==(const Value& a, const Value& b)
{
    if (a.v.index() != b.v.index())
        return false;
    if (a.isList())
        return a.asList() == b.asList() || (a.asList() && b.asList() && *a.asList() == *b.asList());
    if (a.isMap())
        return a.asMap() == b.asMap() || (a.asMap() && b.asMap() && *a.asMap() == *b.asMap());
    return a.v == b.v;
}

} // namespace wisp
