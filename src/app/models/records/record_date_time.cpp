/*
 * Converts between the store's microsecond date-times and QDateTime, which counts in milliseconds.
 */
#include "models/records/record_date_time.h"

#include <QTimeZone>

#include <chrono>
#include <stdexcept>

namespace kobrix {

RecordDateTime::RecordDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        throw std::invalid_argument("RecordDateTime from an invalid QDateTime");
    // The last three digits of the microseconds are zero here: 1500 µs taken through toQDateTime()
    // and back become 1000.
    m_stored = wisp::DateTime::fromMicros(dateTime.toMSecsSinceEpoch() * 1000, dateTime.timeSpec() == Qt::UTC);
}

RecordDateTime RecordDateTime::fromMicros(qint64 microsSinceEpoch, bool utc)
{
    return RecordDateTime(wisp::DateTime::fromMicros(microsSinceEpoch, utc));
}

RecordDateTime RecordDateTime::now()
{
    using namespace std::chrono;
    // Reads the system clock directly, since going through QDateTime would lose the microseconds.
    return fromMicros(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count(), false);
}

RecordDateTime RecordDateTime::startOfDay(const QDate& day)
{
    return RecordDateTime(day.startOfDay(Qt::LocalTime));
}

QDateTime RecordDateTime::toQDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(m_stored.millis(), m_stored.isUtc() ? Qt::UTC : Qt::LocalTime);
}

} // namespace kobrix
