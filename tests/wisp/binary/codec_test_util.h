#pragma once

// Small helpers for codec tests: hex texts of bytes and one-call encode/decode.

#include "wisp/binary/binary_reader_impl.h"
#include "wisp/binary/binary_writer_impl.h"
#include "wisp/registry/type_registry_impl.h"
#include "wisp/util/wisp_error.h"

#include <cstdint>
#include <string>
#include <vector>

namespace codec_test {

// "0F 00 A1" -> bytes; spaces are ignored.
inline std::vector<std::uint8_t> fromHex(const std::string& hex)
{
    std::vector<std::uint8_t> out;
    std::string digits;
    for (char c : hex)
        if (c != ' ')
            digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

template <class Bytes> std::string toHex(const Bytes& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (std::uint8_t b : bytes) {
        if (!s.empty())
            s += ' ';
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

inline std::string encode(const wisp::Value& v, const wisp::TypeRegistryImpl& registry)
{
    wisp::BinaryWriterImpl w(registry);
    w.write(v);
    return toHex(w.toBytes());
}

inline wisp::Value decode(const std::vector<std::uint8_t>& bytes, const wisp::TypeRegistryImpl& registry)
{
    wisp::BinaryReaderImpl r(bytes.data(), bytes.size(), registry);
    return r.read();
}

inline const char* const kShortRead = "RangeError: Not enough bytes left to read.";

// What running f throws: "RangeError: " and its text, the message of a
// WispError, or "no error".
template <class F> std::string errorOf(F&& f)
{
    try {
        f();
    } catch (const wisp::RangeError& e) {
        return std::string("RangeError: ") + e.what();
    } catch (const wisp::WispError& e) {
        return e.message();
    }
    return "no error";
}

} // namespace codec_test
