/*
 * Formats dates with fixed patterns. Those with a day or month name go through one shared German
 * QLocale, so the system language has no effect; those with digits only use QDate directly. Month
 * names by number come from a table of their own.
 */
#include "models/german_dates.h"

#include <QLocale>

#include <array>

namespace kobrix::german_dates {

namespace {

const QLocale& german()
{
    // Built on the first call and shared by the later ones.
    static const QLocale locale(QLocale::German, QLocale::Germany);
    return locale;
}

} // namespace

QString monthDayWeekday(const QDate& date)
{
    return german().toString(date, QStringLiteral("ddd, d.M."));
}

QString dayMonthYear(const QDate& date)
{
    return german().toString(date, QStringLiteral("d. MMM yyyy"));
}

QString weekdayShortDate(const QDate& date)
{
    return german().toString(date, QStringLiteral("ddd dd.MM.yy"));
}

QString weekdayDayMonth(const QDate& date)
{
    return german().toString(date, QStringLiteral("ddd dd.MM."));
}

QString weekdayName(const QDate& date)
{
    return german().toString(date, QStringLiteral("dddd"));
}

QString dayMonth(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM."));
}

QString shortDate(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yy"));
}

QString monthName(int month)
{
    // A fixed table: the names must not depend on the locale data installed.
    static const std::array<const char*, 12> kNames{"Januar",    "Februar", "März",     "April",
                                                    "Mai",       "Juni",    "Juli",     "August",
                                                    "September", "Oktober", "November", "Dezember"};
    // The inner remainder can be negative, hence the added 12: month 0 gives -1, then 11,
    // "Dezember"; month 13 gives 0, "Januar".
    const int index = ((month - 1) % 12 + 12) % 12;
    return QString::fromUtf8(kNames[std::size_t(index)]);
}

} // namespace kobrix::german_dates
