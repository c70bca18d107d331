/*
 * Turns keys and values into text for people to read, not to parse back: texts are neither quoted
 * nor escaped, so the integer 1 and the text 1 look the same. valueToString and valueTypeName each
 * visit the variant with one overload per alternative of Value::Storage, and a new alternative
 * needs its overload in both. Lists and maps call valueToString again for each element, while
 * reals and date-times go through the two helpers at the top.
 */
#include "wisp/binary/value_text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cxxabi.h>
#include <typeinfo>

namespace wisp {

namespace {

// A text without point, exponent or the letter n gets ".0": 5 becomes "5.0", while "1e+05", "inf"
// and "nan" stay as they are.
std::string doubleText(double d)
{
    char buf[64];
    // Without a precision argument to_chars gives the shortest text that reads back as the same
    // double. It writes no terminating null, so the string must end at res.ptr.
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    std::string s(buf, res.ptr);
    // Integral reals keep a fractional part so they read apart from integers.
    if (s.find_first_of(".eEn") == std::string::npos)
        s += ".0";
    return s;
}

std::string dateTimeText(const DateTime& dt)
{
    std::int64_t micros = dt.micros();
    // Rounds down, not toward zero, so that sub stays within 0..999999 before 1970 too: -1
    // microsecond gives secs -1 and sub 999999, where plain division would leave a negative
    // fraction.
    std::int64_t secs = micros >= 0 ? micros / 1000000 : (micros - 999999) / 1000000;
    auto sub = static_cast<long>(micros - secs * 1000000);
    std::time_t t = static_cast<std::time_t>(secs);
    std::tm tm{};
    if (dt.isUtc())
        gmtime_r(&t, &tm);
    else
        localtime_r(&t, &tm);
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03ld", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, sub / 1000);
    std::string s(buf);
    // The microsecond digits follow the milliseconds directly and only when they are not zero: sub
    // 123456 ends in ".123456", sub 123000 in ".123".
    if (sub % 1000 != 0) {
        std::snprintf(buf, sizeof buf, "%03ld", sub % 1000);
        s += buf;
    }
    if (dt.isUtc())
        s += 'Z';
    return s;
}

} // namespace

std::string keyToString(const Key& key)
{
    return key.isInt() ? std::to_string(key.asInt()) : key.asString();
}

std::string valueToString(const Value& value)
{
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return doubleText(d); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const Bytes& b) const
        {
            std::string s = "[";
            // to_string widens the byte to an integer, so 65 is printed as 65 and not as a letter.
            for (std::size_t i = 0; i < b.size(); ++i)
                s += (i ? ", " : "") + std::to_string(b[i]);
            return s + "]";
        }
        std::string operator()(const std::shared_ptr<List>& l) const
        {
            if (!l)
                return "null";
            std::string s = "[";
            for (std::size_t i = 0; i < l->items.size(); ++i)
                s += (i ? ", " : "") + valueToString(l->items[i]);
            return s + "]";
        }
        std::string operator()(const std::shared_ptr<Map>& m) const
        {
            if (!m)
                return "null";
            std::string s = "{";
            for (std::size_t i = 0; i < m->entries.size(); ++i)
                s += (i ? ", " : "") + valueToString(m->entries[i].first) + ": " + valueToString(m->entries[i].second);
            return s + "}";
        }
        std::string operator()(const DateTime& d) const { return dateTimeText(d); }
        std::string operator()(const BigInt& b) const { return b.decimal; }
        std::string operator()(const std::shared_ptr<Record>& r) const { return r ? "Instance of Record" : "null"; }
        std::string operator()(const std::shared_ptr<WispListBase>& l) const
        {
            return l ? "Instance of WispList" : "null";
        }
    };
    return std::visit(Visitor{}, value.v);
}

namespace {

std::string demangled(const std::type_info& t)
{
    int status = 0;
    // The demangled name is allocated with malloc, so it must be copied into s before it is
    // released with free. On failure the mangled name is used, and free accepts the null pointer.
    char* name = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string s = status == 0 && name ? name : t.name();
    std::free(name);
    return s;
}

} // namespace

std::string valueTypeName(const Value& value)
{
    struct Visitor {
        std::string operator()(std::monostate) const { return "Null"; }
        std::string operator()(std::int64_t) const { return "int"; }
        std::string operator()(double) const { return "double"; }
        std::string operator()(bool) const { return "bool"; }
        std::string operator()(const std::string&) const { return "String"; }
        std::string operator()(const Bytes&) const { return "Uint8List"; }
        // A null list or map pointer still reports its kind here, though valueToString prints it
        // as "null"; a null record or object list gives "Null".
        std::string operator()(const std::shared_ptr<List>&) const { return "List"; }
        std::string operator()(const std::shared_ptr<Map>&) const { return "Map"; }
        std::string operator()(const DateTime& d) const
        {
            return d.withoutTimeZone() ? "DateTimeWithoutTZ" : "DateTime";
        }
        std::string operator()(const BigInt&) const { return "BigInt"; }
        std::string operator()(const std::shared_ptr<Record>& r) const
        {
            if (!r)
                return "Null";
            // typeid yields the class of the actual object only through a reference to a
            // polymorphic type, hence the null check first and the virtual destructor in Record.
            const Record& record = *r;
            return demangled(typeid(record));
        }
        std::string operator()(const std::shared_ptr<WispListBase>& l) const
        {
            if (!l)
                return "Null";
            const WispListBase& list = *l;
            return demangled(typeid(list));
        }
    };
    return std::visit(Visitor{}, value.v);
}

} // namespace wisp
