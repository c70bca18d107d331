/*
 * Counts the days to the nearest teaching day by stepping through the week from a date, backwards
 * or forwards. The overloads taking a store first load the seven flags and then hand over to those
 * working on plain flags.
 */
#include "models/timetable/get_next_day.h"

#include "models/box_keys.h"

namespace kobrix {

namespace {

// The first k of 1..7 whose day, k steps in direction (+1 or -1) from date,
// is a teaching day; 1 when there is none.
int daysToTeachingDay(const QDate& date, const Unterrichtstage& tage, int direction)
{
    const int index = date.dayOfWeek() - 1;
    for (int k = 1; k <= 7; ++k) {
        // The remainder can be negative in C++, so 7 is added before the second one: one day back
        // from Monday gives -1, then 6, which is Sunday. At k = 7 the date's own weekday is tried.
        const int day = ((index + direction * k) % 7 + 7) % 7;
        if (tage[static_cast<std::size_t>(day)])
            return k;
    }
    return 1;
}

} // namespace

Unterrichtstage readUnterrichtstage(wisp::WispImpl& store)
{
    Unterrichtstage tage{};
    const auto box = store.box(boxnames::kUnterrichtstage);
    std::size_t i = 0;
    for (const wisp::Value& value : box.values()) {
        // Entries past the seventh are ignored; with fewer, the remaining days stay false.
        if (i == tage.size())
            break;
        tage[i++] = value.isBool() && value.asBool();
    }
    return tage;
}

int getLastUnterrichtDay(const QDate& date, const Unterrichtstage& tage)
{
    return daysToTeachingDay(date, tage, -1);
}

int getLastUnterrichtDay(const QDate& date, wisp::WispImpl& store)
{
    return getLastUnterrichtDay(date, readUnterrichtstage(store));
}

int getNextUnterrichtDay(const QDate& date, const Unterrichtstage& tage)
{
    return daysToTeachingDay(date, tage, 1);
}

int getNextUnterrichtDay(const QDate& date, wisp::WispImpl& store)
{
    return getNextUnterrichtDay(date, readUnterrichtstage(store));
}

} // namespace kobrix
