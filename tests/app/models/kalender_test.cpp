/*
 * Checks the fixed list that setKalender returns and the choice getFact makes from it for a date.
 * Entries are turned into (month, day) pairs, which compare in calendar order and serve as map
 * keys. The list tests pin down length, order and covered days by position, so inserting or
 * removing an entry shifts the indices they use. The getFact tests group the same list by day to
 * learn which names may be returned.
 */
#include "models/kalender.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <utility>

using namespace kobrix;

namespace {

using Day = std::pair<int, int>; // month, day

// The date of an entry "d.m.;name"; empty entries give {0, 0}.
Day dayOf(const QString& entry)
{
    // An empty entry has no second piece, so reading the month below would go out of range.
    if (entry == QLatin1String(";"))
        return {0, 0};
    // "24.12.;Name" is cut to "24.12." and split into "24", "12" and an empty piece; month and day
    // then swap places to give {12, 24}.
    const QStringList pieces = entry.left(entry.indexOf(QLatin1Char(';'))).split(QLatin1Char('.'));
    return {pieces.at(1).toInt(), pieces.at(0).toInt()};
}

// Checks that entries [from, to) are dated and in calendar order, starting on
// `first` and ending on `last`.
void expectRunInOrder(const QStringList& list, int from, int to, Day first, Day last)
{
    // Needs from < to. Positions count from 0 here, while the messages count from 1.
    EXPECT_EQ(dayOf(list.at(from)), first) << "entry " << from + 1;
    EXPECT_EQ(dayOf(list.at(to - 1)), last) << "entry " << to;
    // Equal neighbours are allowed because a day can have several entries. An empty entry inside
    // the range would read as {0, 0} and fail, so callers leave those out.
    for (int i = from + 1; i < to; ++i)
        EXPECT_LE(dayOf(list.at(i - 1)), dayOf(list.at(i))) << "entry " << i + 1;
}

} // namespace

TEST(Kalender, HasTheFixedCountFormAndEmptyEntries)
{
    const QStringList list = setKalender();
    ASSERT_EQ(list.size(), 960);
    // Day and month have no leading zero. The name is not empty, contains no semicolon and neither
    // starts nor ends with white space; the optional group lets a single character pass.
    static const QRegularExpression form(QStringLiteral("^[1-9][0-9]?\\.[1-9][0-9]?\\.;[^;\\s]([^;]*[^;\\s])?$"));
    const QSet<int> empty{602, 603, 639, 640}; // counted from 1
    for (int i = 0; i < list.size(); ++i) {
        if (empty.contains(i + 1))
            EXPECT_EQ(list.at(i), QStringLiteral(";")) << "entry " << i + 1;
        else
            EXPECT_TRUE(form.match(list.at(i)).hasMatch()) << "entry " << i + 1 << ": " << qPrintable(list.at(i));
    }
}

TEST(Kalender, KeepsTheOrderOfItsThreeRuns)
{
    const QStringList list = setKalender();
    ASSERT_EQ(list.size(), 960);
    // 24 entries from 19 September to 31 December, then 75 from 11 January to
    // 22 November, then the main part of 861 entries from 1 January on.
    expectRunInOrder(list, 0, 24, {9, 19}, {12, 31});
    expectRunInOrder(list, 24, 99, {1, 11}, {11, 22});
    // The main part with its empty entries at the turns of June/July and
    // July/August, and one step back from 18 to 16 October after its 715th
    // entry.
    expectRunInOrder(list, 99, 601, {1, 1}, {6, 30});
    // Indices 601 and 602 are the empty entries 602 and 603, so July starts at 603. In the same
    // way 638 and 639 are skipped before August.
    expectRunInOrder(list, 603, 638, {7, 1}, {7, 31});
    expectRunInOrder(list, 640, 814, {8, 1}, {10, 18});
    // 99 + 715 = 814 is the first index after the step back. One run across it would fail, as {10,
    // 18} is followed by {10, 16}.
    expectRunInOrder(list, 814, 960, {10, 16}, {12, 22});
}

TEST(Kalender, CoversTheDaysOfTheYearAsFixed)
{
    const QStringList list = setKalender();
    std::map<Day, int> perDay;
    QSet<QString> seen;
    for (const QString& entry : list) {
        if (entry == QLatin1String(";"))
            continue;
        ++perDay[dayOf(entry)];
        // Whole entries are compared, so the same name may still occur on another day.
        EXPECT_FALSE(seen.contains(entry)) << "twice: " << qPrintable(entry);
        seen.insert(entry);
    }
    // 335 days with entries and the 31 listed below make up the 366 days of a leap year.
    EXPECT_EQ(perDay.size(), 335u);
    for (const auto& [day, count] : perDay)
        EXPECT_LE(count, 9) << day.second << "." << day.first << ".";

    // The days without any special day.
    const std::set<Day> without{
        {2, 29}, {12, 23}, {12, 24}, {12, 25}, {12, 26}, {12, 27}, {12, 28}, {12, 29}, {12, 30}, {1, 10}, {1, 16},
        {2, 16}, {3, 2},   {3, 12},  {3, 13},  {3, 16},  {3, 29},  {5, 19},  {5, 26},  {7, 5},   {7, 9},  {7, 13},
        {7, 19}, {7, 23},  {7, 27},  {8, 18},  {9, 2},   {9, 6},   {9, 25},  {10, 8},  {12, 20},
    };
    // A set swallows duplicates, so a day typed twice in the list above would show up here.
    ASSERT_EQ(without.size(), 31u);
    std::set<Day> found;
    // 2024 is a leap year, so 29 February is visited too.
    for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1)) {
        if (!perDay.count({d.month(), d.day()}))
            found.insert({d.month(), d.day()});
    }
    EXPECT_EQ(found, without);
}

TEST(Kalender, ReturnsANewListOnEveryCall)
{
    QStringList first = setKalender();
    // Emptying one result must not affect what the next call returns.
    first.clear();
    EXPECT_EQ(setKalender().size(), 960);
}

TEST(GetFact, DaysWithoutEntryGiveNothing)
{
    const QStringList list = setKalender();
    EXPECT_EQ(getFact(list, QDate(2024, 12, 24)), QString());
    EXPECT_EQ(getFact(list, QDate(2024, 2, 29)), QString());
    EXPECT_EQ(getFact({}, QDate(2024, 1, 1)), QString());
}

TEST(GetFact, EmptyEntriesNeverMatchAndLeadingZerosAreNotWritten)
{
    // The two dates are mirror images, which catches day and month being mixed up. 1 January must
    // find nothing, although "1.1" is the beginning of "1.10.".
    const QStringList list{QStringLiteral(";"), QStringLiteral("1.10.;Eins"), QStringLiteral("10.1.;Zehn"),
                           QStringLiteral(";")};
    EXPECT_EQ(getFact(list, QDate(2023, 10, 1)), QStringLiteral("Eins"));
    EXPECT_EQ(getFact(list, QDate(2023, 1, 10)), QStringLiteral("Zehn"));
    EXPECT_EQ(getFact(list, QDate(2023, 1, 1)), QString());
}

TEST(GetFact, EveryDayWithOneEntryAlwaysGivesIt)
{
    const QStringList list = setKalender();
    std::map<Day, QStringList> names;
    for (const QString& entry : list) {
        if (entry != QLatin1String(";"))
            names[dayOf(entry)].append(entry.mid(entry.indexOf(QLatin1Char(';')) + 1));
    }
    int single = 0;
    for (const auto& [day, dayNames] : names) {
        if (dayNames.size() != 1)
            continue;
        // Counted so that the test cannot pass without having checked a single day.
        ++single;
        const QDate date(2024, day.first, day.second);
        // Repeated because getFact may draw at random; with one entry there is nothing to choose.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(getFact(list, date), dayNames.first());
    }
    EXPECT_GT(single, 0);
}

TEST(GetFact, EveryNameOfABusyDayAppears)
{
    const QStringList list = setKalender();
    std::map<Day, QSet<QString>> names;
    for (const QString& entry : list) {
        if (entry != QLatin1String(";"))
            names[dayOf(entry)].insert(entry.mid(entry.indexOf(QLatin1Char(';')) + 1));
    }
    // The fixed seed makes the draws the same in every run, so a failure can be repeated.
    QRandomGenerator random(20240101);
    int busy = 0;
    for (const auto& [day, dayNames] : names) {
        if (dayNames.size() < 2)
            continue;
        ++busy;
        // A year without 29 February will do here, since no entry falls on that day.
        const QDate date(2023, day.first, day.second);
        QSet<QString> drawn;
        // Forty draws per name: with two equally likely names, one would stay away for all 80
        // draws with a chance of 1 in 2 to the power of 80.
        for (int i = 0; i < 40 * dayNames.size(); ++i) {
            const QString name = getFact(list, date, random);
            EXPECT_TRUE(dayNames.contains(name)) << qPrintable(name);
            drawn.insert(name);
        }
        // Together with the check inside the loop this holds both ways: no foreign name is drawn
        // and none of the day's names is left out.
        EXPECT_EQ(drawn, dayNames) << day.second << "." << day.first << ".";
    }
    EXPECT_GT(busy, 0);
}
