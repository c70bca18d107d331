#pragma once

// The standard text form of a date-time, used inside box keys. Keys are
// compared as plain texts, so every key builder goes through these.

#include "models/records/record_date_time.h"

#include <QDate>
#include <QString>

namespace kobrix {

// "2024-03-05 14:07:09.042": four-digit year (a sign and the plain number
// outside 0..9999), two-digit month, day, hours, minutes, seconds, then three
// digits of milliseconds; three more digits when the microseconds are not
// zero; a trailing "Z" for a UTC value. Fields are those of the value's own
// zone (local time or UTC).
QString dateTimeText(const RecordDateTime& dateTime);

// The text of a day: the standard form of local midnight of that day,
// e.g. "2024-03-05 00:00:00.000".
QString dayText(const QDate& day);

} // namespace kobrix
