/*
 * Checks four small helpers that turn plain values into plain results: finding the running row of
 * a bell schedule, recognising numbers in text, and shifting the lightness of a colour. The two
 * schedule lookups are tested against each other, since they differ only where two rows share a
 * minute. Most expectations sit in tables at the edges of a range, where a changed comparison
 * shows first.
 */
#include "models/is_numeric.h"
#include "models/timetable/get_akt_class.h"
#include "styles/colors.h"

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

StundentafelEintrag row(const char* begin, const char* end)
{
    StundentafelEintrag r;
    r.begin = QString::fromLatin1(begin);
    r.end = QString::fromLatin1(end);
    return r;
}

QDateTime at(QDate day, int hour, int minute, int second = 0)
{
    return QDateTime(day, QTime(hour, minute, second), Qt::LocalTime);
}

} // namespace

TEST(ActualClass, BoundaryMinutesOfTheBellSchedule)
{
    // The result is 200 plus the row index, or 199 when no row runs. Seconds are ignored and both
    // ends belong to a row, so 9:35:30 is still in the last row; at 8:45 two rows match and the
    // later one wins.
    const QList<StundentafelEintrag> rows{row("08:00", "08:45"), row("08:45", "08:50"), row("08:50", "09:35")};
    const QDate tuesday(2024, 3, 5);
    struct Case {
        int hour, minute, second, expected;
    };
    const Case cases[] = {
        {7, 59, 59, 199}, {8, 0, 0, 200},  {8, 30, 0, 200},  {8, 44, 59, 200}, {8, 45, 0, 201},
        {8, 45, 59, 201}, {8, 50, 0, 202}, {9, 35, 30, 202}, {9, 36, 0, 199},
    };
    for (const Case& c : cases)
        EXPECT_EQ(actualClass(at(tuesday, c.hour, c.minute, c.second), rows), c.expected)
            << c.hour << ":" << c.minute << ":" << c.second;

    EXPECT_EQ(actualClass(at(QDate(2024, 3, 9), 8, 10), rows), 600); // Saturday
    EXPECT_EQ(actualClass(at(tuesday, 8, 10), {}), 199);
    // A damaged row never runs instead of failing the caller.
    const QList<StundentafelEintrag> damaged{row("08:00", "08:45"), StundentafelEintrag{}, row("8", "x:y")};
    EXPECT_EQ(actualClass(at(tuesday, 8, 10), damaged), 200);
}

TEST(FirstRunningRow, EarlierRowAtASharedMinuteWhereActualClassTakesTheLater)
{
    // The end "9:35" has no leading zero on purpose. Compared as text, "09:36" would sort before
    // "9:35" and the last row would still seem to run at 9:36.
    const QList<StundentafelEintrag> rows{row("08:00", "08:45"), row("08:45", "08:50"), row("08:50", "9:35")};
    const QDate tuesday(2024, 3, 5);
    struct Case {
        int hour, minute, first, last;
    };
    const Case cases[] = {
        {7, 59, -1, -1}, {8, 0, 0, 0}, {8, 44, 0, 0}, {8, 45, 0, 1},
        {8, 50, 1, 2},   {9, 5, 2, 2}, {9, 35, 2, 2}, {9, 36, -1, -1},
    };
    for (const Case& c : cases) {
        const QDateTime now = at(tuesday, c.hour, c.minute, 30);
        EXPECT_EQ(firstRunningRow(now, rows), c.first) << c.hour << ":" << c.minute;
        // With last at -1 this gives 199, the value for no running row.
        EXPECT_EQ(actualClass(now, rows), 200 + c.last) << c.hour << ":" << c.minute;
    }
    // The weekday plays no part in the row.
    EXPECT_EQ(firstRunningRow(at(QDate(2024, 3, 10), 8, 45), rows), 0);
    // Unreadable rows are skipped but keep their place, so the good row is found at index 2.
    const QList<StundentafelEintrag> damaged{StundentafelEintrag{}, row("8", "x:y"), row("08:00", "08:45")};
    EXPECT_EQ(firstRunningRow(at(tuesday, 8, 10), damaged), 2);
}

TEST(IsNumeric, Table)
{
    struct Case {
        const char* text;
        bool numeric;
    };
    // Blanks are allowed around a number but not inside it, and a decimal comma is refused. The
    // words for infinity and not-a-number are refused, as is 1e999, which is too large for a
    // double.
    const Case cases[] = {
        {"12", true},    {"1.5", true},  {"-3", true},     {"+2", true},   {".5", true},   {"5.", true},
        {"2e3", true},   {"1E-2", true}, {" 7 ", true},    {"", false},    {"abc", false}, {"1,5", false},
        {"-", false},    {".", false},   {"1e", false},    {"nan", false}, {"inf", false}, {"Infinity", false},
        {"0x10", false}, {"1 2", false}, {"1e999", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isNumeric(QString::fromLatin1(c.text)), c.numeric) << c.text;
    EXPECT_EQ(parseNumber(QStringLiteral("-2.5e1")), -25.0);
}

TEST(Colors, ShiftLightnessKeepingAlpha)
{
    EXPECT_EQ(lighten(QColor(255, 255, 255)), QColor(255, 255, 255));
    EXPECT_EQ(darken(QColor(0, 0, 0)), QColor(0, 0, 0));
    // White has lightness 1.0; less 0.5 that is a mid grey of 127.5, rounded to 128.
    EXPECT_EQ(darken(QColor(255, 255, 255), 0.5), QColor(128, 128, 128));
    // Pure red at lightness 0.5: +0.1 gives 0.6 -> (255, 51, 51); -0.1 gives 0.4 -> (204, 0, 0).
    EXPECT_EQ(lighten(QColor(255, 0, 0)), QColor(255, 51, 51));
    EXPECT_EQ(darken(QColor(255, 0, 0, 88)), QColor(204, 0, 0, 88));
    const QColor teal(0x12, 0x9a, 0x7f, 200);
    EXPECT_EQ(lighten(teal, 0.0), teal);
    // An amount beyond the range stops at black and leaves the alpha of 200 alone.
    EXPECT_EQ(darken(teal, 2.0), QColor(0, 0, 0, 200));
    const QColor lighter = lighten(teal, 0.2);
    EXPECT_NEAR(lighter.hslHueF(), teal.hslHueF(), 0.01);
    // Teal has a lightness of about 0.34, so adding 0.2 stays below 1 and nothing is cut off. The
    // tolerance allows for channel rounding.
    EXPECT_NEAR(lighter.lightnessF(), teal.lightnessF() + 0.2, 0.01);
}
