/*
 * Builds the date texts that go into box keys from zero-padded parts, so equal values give equal
 * keys.
 */
#include "models/records/date_text.h"

#include <cstdlib>

namespace kobrix {

namespace {

QString padded(qint64 value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

QString yearText(int year)
{
    const int magnitude = std::abs(year);
    if (magnitude >= 1000)
        return QString::number(year);
    // The sign is set apart from the padding: -44 becomes "-0044", not "0-44".
    return (year < 0 ? QStringLiteral("-") : QString()) + padded(magnitude, 4);
}

} // namespace

QString dateTimeText(const RecordDateTime& dateTime)
{
    const QDateTime qt = dateTime.toQDateTime();
    const QDate d = qt.date();
    const QTime t = qt.time();
    // What is left below the millisecond: 1234567 microseconds less 1234 × 1000 leaves 567. A
    // remainder of 42 is written as "042".
    const qint64 belowMilli = dateTime.micros() - dateTime.toWisp().millis() * 1000;
    QString text = yearText(d.year()) + u'-' + padded(d.month(), 2) + u'-' + padded(d.day(), 2) + u' ' +
                   padded(t.hour(), 2) + u':' + padded(t.minute(), 2) + u':' + padded(t.second(), 2) + u'.' +
                   padded(t.msec(), 3);
    if (belowMilli != 0)
        text += padded(belowMilli, 3);
    if (dateTime.isUtc())
        text += u'Z';
    return text;
}

QString dayText(const QDate& day)
{
    return dateTimeText(RecordDateTime::startOfDay(day));
}

} // namespace kobrix
