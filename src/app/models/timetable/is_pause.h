#pragma once

// Whether a break is running now, and which duty the teacher has in it.
// Both read the open boxes of the school year; "now" is appNow(). The
// running row is the last bell-schedule row (in position order) whose begin
// <= now <= end, minutes compared, seconds ignored, as actualClass finds it.

#include "wisp/wisp_impl.h"

#include <QString>

namespace kobrix {

// The empty text when no break runs now or the break has no stored slot
// today (weekday x 100 + the row's position in stundenplanbox); "Pause" when
// the slot's label is empty; otherwise the label, " \n" and the room.
QString isPause(wisp::WispImpl& store = wisp::Wisp());

// Whether the running row is a "Pause" or a "Mittagspause"; false when none
// runs. Only stundentafelbox is read; the weekday plays no part.
bool isPauseNow(wisp::WispImpl& store = wisp::Wisp());

} // namespace kobrix
