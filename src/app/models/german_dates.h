#pragma once

// Dates written the German way: day and month names through the German
// locale, digits as the patterns below say.

#include <QDate>
#include <QString>

namespace kobrix::german_dates {

// "Mi., 1.10." (weekday abbreviation, day and month without leading zeros).
QString monthDayWeekday(const QDate& date);
// "1. Okt. 2025".
QString dayMonthYear(const QDate& date);
// "Mi. 01.10.25".
QString weekdayShortDate(const QDate& date);
// "Mi. 01.10.".
QString weekdayDayMonth(const QDate& date);
// "Mittwoch".
QString weekdayName(const QDate& date);
// "01.10.".
QString dayMonth(const QDate& date);
// "01.10.25".
QString shortDate(const QDate& date);
// "Januar" … "Dezember" for 1 … 12; any other number counts from January
// round the year (0 is "Dezember", 13 is "Januar").
QString monthName(int month);

} // namespace kobrix::german_dates
