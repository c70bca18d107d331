/*
 * Checks how a bell schedule grows row by row and how its times are written. Times are kept as
 * text in two forms: the add button's sums drop leading zeros once the hour changes, while the
 * picker's form has two digits throughout. Neither form wraps at midnight, so a stored end can be
 * 24:05. The row builder takes the end of the last row as the next begin and uses the last rows to
 * choose between lesson, break and nothing.
 */
#include "app/support/stundentafel_fixture.h"
#include "models/timetable/stundenschema_zeiten.h"

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

// An absent number appears as -99 because -1 is the number that breaks carry.
QString rowText(const StundentafelEintrag& e)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(e.nummer.value_or(-99))
        .arg(e.art.value_or(QString()), e.begin.value_or(QString()), e.end.value_or(QString()));
}

} // namespace

TEST(StundenschemaZeiten, PlusTimesKeepTheShortFormOfTheAddButton)
{
    struct Case {
        const char* time;
        const char* eine;
        const char* pause;
    };
    // A lesson adds 45 minutes, a break 15. 08:20 plus 45 crosses the hour and becomes "9:5", but
    // 08:10 plus 45 stays within it and keeps its "08". A minute of zero is still written "00".
    const Case cases[] = {
        {"08:20", "9:5", "08:35"},   {"08:15", "9:00", "08:30"}, {"08:10", "08:55", "08:25"},
        {"10:45", "11:30", "11:00"}, {"10:50", "11:35", "11:5"}, {"9:45", "10:30", "10:00"},
        {"23:30", "24:15", "23:45"}, {"9:5", "9:50", "9:20"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plusEine(QString::fromUtf8(c.time)), QString::fromUtf8(c.eine)) << c.time;
        EXPECT_EQ(plusPause(QString::fromUtf8(c.time)), QString::fromUtf8(c.pause)) << c.time;
    }
}

TEST(StundenschemaZeiten, PickedBeginGivesEndInPickerFormWithoutWrapping)
{
    EXPECT_EQ(nextEndTime(QTime(10, 5), false), QStringLiteral("10:50"));
    EXPECT_EQ(nextEndTime(QTime(10, 5), true), QStringLiteral("10:20"));
    EXPECT_EQ(nextEndTime(QTime(8, 15), false), QStringLiteral("09:00"));
    EXPECT_EQ(nextEndTime(QTime(23, 50), true), QStringLiteral("24:05"));
    EXPECT_EQ(pickerTimeText(QTime(8, 5)), QStringLiteral("08:05"));
}

TEST(StundenschemaZeiten, ShownTimePadsOneDigitMinutesOnly)
{
    EXPECT_EQ(zeitAnzeige(QStringLiteral("9:5")), QStringLiteral("9:05"));
    EXPECT_EQ(zeitAnzeige(QStringLiteral("08:05")), QStringLiteral("08:05"));
    EXPECT_EQ(zeitAnzeige(QStringLiteral("13:00")), QStringLiteral("13:00"));
    EXPECT_TRUE(isEinstellig(QStringLiteral("9:5")));
    EXPECT_FALSE(isEinstellig(QStringLiteral("9:05")));
    EXPECT_FALSE(isEinstellig(std::nullopt));
    // A stored time that is no time of day still opens the picker somewhere sensible.
    EXPECT_EQ(pickerTimeOf(QStringLiteral("9:5")), QTime(9, 5));
    // 24:05 can be stored, as the picker test above shows, but it is no valid QTime, so the picker
    // falls back to 8:00, as it does for a missing time.
    EXPECT_EQ(pickerTimeOf(QStringLiteral("24:05")), QTime(8, 0));
    EXPECT_EQ(pickerTimeOf(std::nullopt), QTime(8, 0));
}

TEST(StundenschemaZeiten, RepeatedPlusBuildsTheDayUpToLessonSixteen)
{
    QList<StundentafelEintrag> rows;
    // Ends only because the builder returns nothing after lesson 16. The first pass runs on an
    // empty list and gives lesson 1 at 08:00.
    while (const auto next = nextStundentafelEintrag(rows))
        rows.append(*next);
    QStringList texts;
    for (const auto& row : rows)
        texts << rowText(row);
    const QStringList start{
        QStringLiteral("1 Stunde 08:00 08:45"), QStringLiteral("2 Stunde 08:45 9:30"),
        QStringLiteral("-1 Pause 9:30 9:45"),   QStringLiteral("3 Stunde 9:45 10:30"),
        QStringLiteral("4 Stunde 10:30 11:15"), QStringLiteral("-1 Pause 11:15 11:30"),
        QStringLiteral("5 Stunde 11:30 12:15"), QStringLiteral("6 Stunde 12:15 13:00"),
        QStringLiteral("-1 Pause 13:00 13:15"), QStringLiteral("7 Stunde 13:15 14:00"),
    };
    EXPECT_EQ(texts.mid(0, start.size()), start);
    // Sixteen lessons with a break after every even one but the last.
    EXPECT_EQ(rows.size(), 16 + 7);
    EXPECT_EQ(rows.last().nummer, 16);
}

TEST(StundenschemaZeiten, NextRowAfterUnusualLastRows)
{
    struct Case {
        std::vector<StundentafelEintrag> rows;
        const char* expected; // empty: nothing is added
    };
    // An even number calls for a break, whatever the kind of row. After a "Pause" the number
    // continues from the row before it, so 5 leads to 6, and a lone "Pause" leads to 3. A
    // "Mittagspause" is not looked past: its own -1 plus 1 gives lesson 0.
    const Case cases[] = {
        {{eintrag(15, "Stunde", "15:00", "15:45")}, "16 Stunde 15:45 16:30"},
        {{eintrag(16, "Stunde", "15:00", "15:45")}, ""},
        {{eintrag(17, "Stunde", "15:00", "15:45")}, ""},
        {{eintrag(4, "Stunde", "11:00", "11:45"), eintrag(-1, "Mittagspause", "11:45", "12:30")},
         "0 Stunde 12:30 13:15"},
        {{eintrag(3, "Stunde", "10:00", "10:45"), eintrag(4, "Mittagspause", "10:45", "11:30")},
         "-1 Pause 11:30 11:45"},
        {{eintrag(-1, "Pause", "9:30", "9:45")}, "3 Stunde 9:45 10:30"},
        {{eintrag(5, "Stunde", "11:30", "12:15"), eintrag(-1, "Pause", "12:15", "12:30")}, "6 Stunde 12:30 13:15"},
    };
    for (const Case& c : cases) {
        const auto next = nextStundentafelEintrag(QList<StundentafelEintrag>(c.rows.begin(), c.rows.end()));
        // A missing row becomes a null QString, which compares equal to the empty expected text.
        EXPECT_EQ(next ? rowText(*next) : QString(), QString::fromUtf8(c.expected)) << c.expected;
    }
}
