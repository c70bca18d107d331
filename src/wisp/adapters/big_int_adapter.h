#pragma once

// Stored id 17: one byte with the number of characters of the decimal text,
// then the characters. Texts over 255 characters are refused when writing.

#include "wisp/registry/type_adapter.h"

namespace wisp {

class BigIntAdapter final : public TypeAdapterBase {
public:
    int typeId() const override { return 17; }
    void write(BinaryWriter& writer, const Value& value) const override;
    // Fails with WispError when the text is not a decimal integer.
    Value read(BinaryReader& reader) const override;
    bool matchesExactly(const Value& value) const override { return value.isBigInt(); }
    bool accepts(const Value& value) const override { return value.isBigInt(); }
    std::string valueTypeName() const override { return "BigInt"; }
};

} // namespace wisp
