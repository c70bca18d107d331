#pragma once

// How many days lie between a date and the previous or the next teaching day
// of the open class. The teaching days are the seven flags of the class box
// "unterrichtstage" in key order, Monday first; only the weekday of the date
// matters. Callers add or subtract the result in whole calendar days.

#include "wisp/wisp_impl.h"

#include <QDate>

#include <array>

namespace kobrix {

// Monday (index 0) to Sunday (index 6).
using Unterrichtstage = std::array<bool, 7>;

// The flags stored in the open box "unterrichtstage"; a missing or non-boolean
// entry counts as no teaching day.
Unterrichtstage readUnterrichtstage(wisp::WispImpl& store = wisp::Wisp());

// 1 to 7: the days back to the nearest earlier teaching day (the day before
// is tried first); 1 when no weekday is a teaching day.
int getLastUnterrichtDay(const QDate& date, const Unterrichtstage& tage);
int getLastUnterrichtDay(const QDate& date, wisp::WispImpl& store = wisp::Wisp());

// 1 to 7: the days forward to the nearest later teaching day; 1 when no
// weekday is a teaching day.
int getNextUnterrichtDay(const QDate& date, const Unterrichtstage& tage);
int getNextUnterrichtDay(const QDate& date, wisp::WispImpl& store = wisp::Wisp());

} // namespace kobrix
