/*
 * Stores a big integer as its decimal text behind a one-byte length. write puts the text down as
 * the value holds it; read checks it and brings it into canonical form, so differently written
 * texts of one number give equal values.
 */
#include "wisp/adapters/big_int_adapter.h"

#include "wisp/util/wisp_error.h"

namespace wisp {

namespace {

// Canonical decimal form: optional '-', digits without leading zeros, no "-0".
// Nothing when the text is not an optionally signed run of decimal digits.
std::optional<std::string> canonicalDecimal(const std::string& text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // Refuses empty text and a sign without digits.
    if (i == text.size())
        return std::nullopt;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9')
            return std::nullopt;
    // Stops before the last digit, so "000" becomes "0" and not empty; "-007" leaves "7" here and
    // returns "-7".
    while (i + 1 < text.size() && text[i] == '0')
        ++i;
    std::string digits = text.substr(i);
    if (digits == "0")
        return digits;
    return negative ? "-" + digits : digits;
}

} // namespace

void BigIntAdapter::write(BinaryWriter& writer, const Value& value) const
{
    const std::string& text = value.asBigInt().decimal;
    // The length must fit its single byte, and a minus sign counts towards it.
    if (text.size() > 255)
        throw WispError("Cannot write a big integer of " + std::to_string(text.size()) +
                        " digits: at most 255 characters can be stored.");
    writer.writeByte(static_cast<std::uint8_t>(text.size()));
    writer.writeString(text, false);
}

Value BigIntAdapter::read(BinaryReader& reader) const
{
    std::size_t n = reader.readByte();
    std::string text = reader.readString(n);
    auto canonical = canonicalDecimal(text);
    if (!canonical)
        throw WispError("Cannot read a big integer: \"" + text + "\" is not a decimal number.");
    return Value(BigInt{std::move(*canonical)});
}

} // namespace wisp
