#pragma once

// The rules of the bell-schedule editor that need no view: the times of a
// new row, the end time that follows a picked begin, and how a stored time
// is shown. Times are texts of an hour, ":" and a minute; every reader
// splits them at ":" and reads two integers.

#include "models/records/stundentafel_eintrag.h"

#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace kobrix {

// 45 minutes later, in the short form of the "+" button: without an hour
// carry the hour text stays as it is and the minute is M + 45 ("08:10" ->
// "08:55"); with a carry the hour is written as a plain number and the
// minute too ("08:20" -> "9:5"), except that a minute of 0 reads "00"
// ("08:15" -> "9:00"). The hour is never wrapped at midnight.
QString plusEine(const QString& time);
// The same with 15 minutes ("10:45" -> "11:00", "10:50" -> "11:5").
QString plusPause(const QString& time);

// The end that follows a begin picked as `time`: 15 minutes later for a
// break, 45 for anything else, in the picker's form "HH:mm"; the hour is not
// wrapped (a break from 23:50 ends "24:05").
QString nextEndTime(const QTime& time, bool isPause);

// The picker's form of a time: two-digit hour and minute ("08:05").
QString pickerTimeText(const QTime& time);
// A stored time as a picker start value; `fallback` for a text that is no
// time of day (an hour of 24 or more, a missing part).
QTime pickerTimeOf(const OptText& time, const QTime& fallback = QTime(8, 0));

// Whether the minute part of a stored time is a single digit from 1 to 9.
bool isEinstellig(const OptText& time);
// How a stored time is shown: the hour text as stored, ":" and the minute,
// with a "0" put before a one-digit minute ("9:5" -> "9:05").
QString zeitAnzeige(const OptText& time);

// The value the kind selector shows: 2 "Pause", 3 "Mittagspause", 1 anything else.
int artToInt(const OptText& art);
// The kind of selector value 1, 2 or 3.
QString artOfInt(int value);

// The row that "+" adds after `rows` (the schedule in position order), or
// none when the last row's number is 16 or more. An empty schedule starts
// with lesson 1 from "08:00" to "08:45". After the last row L (and S before
// it): a "Stunde" when L is a "Pause" or L's number is odd (-1 counts as
// odd), else a "Pause"; numbered S + 1 after a "Pause" (3 when the break is
// the only row), L + 1 after an odd number, else -1; from L's end to
// plusEine (odd L) or plusPause (even L) of it.
std::optional<StundentafelEintrag> nextStundentafelEintrag(const QList<StundentafelEintrag>& rows);

} // namespace kobrix
