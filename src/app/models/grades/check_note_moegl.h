#pragma once

// Whether an oral grade of a pupil may carry a given day: at most one
// binding grade per pupil and day, none on a day of absence or on the first
// teaching day after one, none on a weekday without lessons of the class.

#include "models/records/record_date_time.h"

#include <QString>

namespace kobrix {

// For day t (a start of day) and pupil sid, the first that applies of
// "datum" (a binding grade not marked deleted on that calendar day),
// "krank" (an absence on that day), "vorstunde" (an absence on the previous
// teaching day, found in calendar days), "ok" (a teaching day) and
// "keinUnterrichtstag". Reads notenbox, klassenbuchbox and unterrichtstage of
// the open class.
QString checkNote(const RecordDateTime& t, qint64 sid);

} // namespace kobrix
