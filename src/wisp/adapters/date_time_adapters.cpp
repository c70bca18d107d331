/*
 * Stores date-times as milliseconds since the epoch, in one format with a UTC flag and one
 * without. Both adapters take the number through readMillis, so read and skip refuse the same
 * out-of-range values. matchesExactly divides the date-times between the two by withoutTimeZone,
 * with no overlap; accepts is wider in the time zone adapter alone.
 */
#include "wisp/adapters/date_time_adapters.h"

#include "wisp/util/wisp_error.h"

namespace wisp {

namespace {

// Date-times cover 100,000,000 days either side of the epoch; a stored
// number beyond that cannot be a date written by the store.
constexpr std::int64_t kMaxMillis = 8'640'000'000'000'000;

std::int64_t readMillis(BinaryReader& reader)
{
    std::int64_t ms = reader.readInt();
    // Both limits are themselves valid: 100,000,000 days of 86,400,000 ms give exactly kMaxMillis.
    if (ms > kMaxMillis || ms < -kMaxMillis)
        throw WispError("Cannot read a date: " + std::to_string(ms) + " milliseconds lie outside the range of dates.");
    return ms;
}

} // namespace

void DateTimeWithTimezoneAdapter::write(BinaryWriter& writer, const Value& value) const
{
    const DateTime& d = value.asDateTime();
    writer.writeInt(d.millis());
    writer.writeBool(d.isUtc());
}

Value DateTimeWithTimezoneAdapter::read(BinaryReader& reader) const
{
    std::int64_t ms = readMillis(reader);
    // Any byte other than 0 counts as UTC.
    bool utc = reader.readByte() != 0;
    return Value(DateTime::fromMillis(ms, utc));
}

void DateTimeWithTimezoneAdapter::skip(BinaryReader& reader) const
{
    (void)readMillis(reader);
    (void)reader.readByte();
}

bool DateTimeWithTimezoneAdapter::matchesExactly(const Value& value) const
{
    return value.isDateTime() && !value.asDateTime().withoutTimeZone();
}

bool DateTimeWithTimezoneAdapter::accepts(const Value& value) const
{
    // A value without time zone passes too, but write stores nothing that marks it as such.
    return value.isDateTime();
}

void DateTimeAdapter::write(BinaryWriter& writer, const Value& value) const
{
    writer.writeInt(value.asDateTime().millis());
}

Value DateTimeAdapter::read(BinaryReader& reader) const
{
    return Value(DateTime::fromMillis(readMillis(reader), false, DateTime::Kind::WithoutTimeZone));
}

void DateTimeAdapter::skip(BinaryReader& reader) const
{
    (void)readMillis(reader);
}

bool DateTimeAdapter::matchesExactly(const Value& value) const
{
    return value.isDateTime() && value.asDateTime().withoutTimeZone();
}

bool DateTimeAdapter::accepts(const Value& value) const
{
    return matchesExactly(value);
}

} // namespace wisp
