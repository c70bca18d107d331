#pragma once

// Box keys: unsigned 32-bit integers or texts of at most 255 UTF-8 bytes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

namespace wisp {

struct Key {
    // Integers are held wider than 32 bits so that out-of-range keys can be
    // refused with a clear error instead of being silently wrapped.
    std::variant<std::int64_t, std::string> v;

    Key() : v(std::int64_t{0}) {}
    Key(std::int64_t i) : v(i) {}
    Key(int i) : v(static_cast<std::int64_t>(i)) {}
    Key(std::uint32_t i) : v(static_cast<std::int64_t>(i)) {}
    Key(std::string s) : v(std::move(s)) {}
    Key(const char* s) : v(std::string(s)) {}

    bool isInt() const { return std::holds_alternative<std::int64_t>(v); }
    bool isString() const { return std::holds_alternative<std::string>(v); }
    std::int64_t asInt() const { return std::get<std::int64_t>(v); }
    const std::string& asString() const { return std::get<std::string>(v); }

    friend bool operator==(const Key& a, const Key& b) { return a.v == b.v; }
};

struct KeyHash {
    std::size_t operator()(const Key& k) const { return std::hash<decltype(k.v)>{}(k.v); }
};

} // namespace wisp
