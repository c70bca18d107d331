#pragma once

// The date-time of a record field: what the store keeps (microseconds since
// the epoch, the UTC flag and whether it was stored without time zone), with
// conversions to and from QDateTime for the rest of the application.

#include "wisp/binary/value.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace kobrix {

class RecordDateTime {
public:
    // The epoch, in local time.
    RecordDateTime() = default;
    // A valid QDateTime: UTC stays UTC, every other time zone setting becomes local
    // time at the same instant. An invalid one throws std::invalid_argument.
    RecordDateTime(const QDateTime& dateTime); // NOLINT: implicit on purpose
    explicit RecordDateTime(const wisp::DateTime& stored) : m_stored(stored) {}

    static RecordDateTime fromMicros(qint64 microsSinceEpoch, bool utc);
    // The current time in local time, to the microsecond (ids carry such stamps).
    static RecordDateTime now();
    // Local midnight at the start of the day (the first valid time of the day
    // where midnight itself does not exist).
    static RecordDateTime startOfDay(const QDate& day);

    const wisp::DateTime& toWisp() const { return m_stored; }
    // Millisecond precision; the part below a millisecond is dropped.
    QDateTime toQDateTime() const;
    // The calendar day, in UTC for a UTC value, else in local time.
    QDate date() const { return toQDateTime().date(); }
    qint64 micros() const { return m_stored.micros(); }
    bool isUtc() const { return m_stored.isUtc(); }

    friend bool operator==(const RecordDateTime& a, const RecordDateTime& b) { return a.m_stored == b.m_stored; }

private:
    wisp::DateTime m_stored;
};

} // namespace kobrix
