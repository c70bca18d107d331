#pragma once

// Which timetable slot belongs to the lesson running now.

#include "models/records/stundentafel_eintrag.h"

#include <QDateTime>
#include <QList>

namespace kobrix {

// The stundenplanbox key of the bell-schedule row running at now: weekday
// (Monday 1 ... Sunday 7) x 100 + the row's position in key order (breaks
// included), or weekday x 100 - 1 when none runs. A row runs from its begin
// to its end minute, both included (seconds are ignored); of several
// matching rows the later wins. A row whose begin or end is not "H:M" never
// runs.
int actualClass(const QDateTime& now, const QList<StundentafelEintrag>& rows);

// The same for the open stundentafelbox of the store at appNow(). Throws WispError when that box is not open.
int actualClass();

// The position of the FIRST row running at now, or -1: the row the timetable
// grid and the class hub's countdown mark. At a minute shared by one row's end
// and the next row's begin this is the earlier row, while actualClass names
// the later one (whose slot gives the running colour).
int firstRunningRow(const QDateTime& now, const QList<StundentafelEintrag>& rows);

} // namespace kobrix
