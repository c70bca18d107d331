#pragma once

// The store's internal adapters for date-times: milliseconds since the epoch
// on disk (the part below a millisecond is dropped, rounding toward minus
// infinity), plus a UTC flag for values with time zone.

#include "wisp/registry/type_adapter.h"

namespace wisp {

// Stored id 18: an 8-byte integer of milliseconds, then the UTC flag byte.
class DateTimeWithTimezoneAdapter final : public TypeAdapterBase {
public:
    int typeId() const override { return 18; }
    void write(BinaryWriter& writer, const Value& value) const override;
    Value read(BinaryReader& reader) const override;
    void skip(BinaryReader& reader) const override;
    bool matchesExactly(const Value& value) const override;
    bool accepts(const Value& value) const override; // every date-time
    std::string valueTypeName() const override { return "DateTime"; }
};

// Stored id 16: an 8-byte integer of milliseconds; always local time.
class DateTimeAdapter final : public TypeAdapterBase {
public:
    int typeId() const override { return 16; }
    void write(BinaryWriter& writer, const Value& value) const override;
    Value read(BinaryReader& reader) const override;
    void skip(BinaryReader& reader) const override;
    bool matchesExactly(const Value& value) const override;
    bool accepts(const Value& value) const override;
    std::string valueTypeName() const override { return "DateTimeWithoutTZ"; }
};

} // namespace wisp
