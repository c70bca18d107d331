/*
 * Checks the balance of substitution hours: how many months it covers, the net sum of each month,
 * the hours that can be claimed, and which entries are listed. countMonth supplies the number of
 * months that calcBilanzList steps back from today, newest first. calcVerguetung takes balances in
 * that order but returns its results oldest first. Months and days are those of local time, so two
 * tests fix the time zone before they build their entries.
 */
#include "app/support/time_zone.h"
#include "models/records/record_date_time.h"
#include "models/vertretung_bilanz.h"

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::test;

namespace {

std::shared_ptr<VertretungData> eintrag(const QDateTime& datum, qint64 wert)
{
    auto e = std::make_shared<VertretungData>();
    e->datum = RecordDateTime(datum);
    e->wert = wert;
    e->stufe = QStringLiteral("7");
    return e;
}

QDateTime tag(int y, int m, int d, int h = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0));
}

TEST(VertretungBilanz, CountsTheMonthsFromTheSettlementToNow)
{
    struct Case {
        QDate jetzt, abrechnung;
        int n;
    };
    // Both end months count: November to February makes 4, even though the settlement falls in
    // mid-month.
    const Case cases[] = {
        {QDate(2026, 2, 10), QDate(2025, 11, 15), 4}, {QDate(2026, 2, 10), QDate(2026, 2, 1), 1},
        {QDate(2026, 5, 10), QDate(2026, 2, 1), 4},   {QDate(2026, 2, 10), QDate(2024, 12, 1), 15},
        {QDate(2026, 2, 10), QDate(2027, 1, 1), 12},  {QDate(2026, 2, 10), QDate(2026, 4, 1), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(countMonth(c.jetzt, c.abrechnung), c.n) << c.abrechnung.toString().toStdString();
}

TEST(VertretungBilanz, LabelsAndNetBalancesStepBackAcrossTheYear)
{
    // December 2025 nets 3 - 1 = 2. The 9 from December 2024 must not join it, so the year has to
    // match as well as the month.
    const std::vector<std::shared_ptr<VertretungData>> eintraege = {
        eintrag(tag(2025, 12, 1), 3),  eintrag(tag(2025, 12, 31, 23), -1), eintrag(tag(2026, 1, 1), 2),
        eintrag(tag(2025, 11, 30), 4), eintrag(tag(2024, 12, 5), 9),       eintrag(tag(2026, 2, 3), -2),
    };
    const Bilanz b = calcBilanzList(eintraege, QDate(2026, 2, 10), countMonth(QDate(2026, 2, 10), QDate(2025, 11, 15)));
    EXPECT_EQ(b.labels, (QStringList{QStringLiteral("Februar '26"), QStringLiteral("Januar '26"),
                                     QStringLiteral("Dezember '25"), QStringLiteral("November '25")}));
    EXPECT_EQ(b.bilanz, (std::vector<qint64>{-2, 2, 2, 4}));
}

TEST(VertretungBilanz, AnEntryCountsInTheMonthOfItsLocalDay)
{
    ScopedTimeZone berlin("Europe/Berlin");
    // 00:30 on 1 February in Berlin is still 31 January in UTC.
    const std::vector<std::shared_ptr<VertretungData>> eintraege = {
        eintrag(QDateTime(QDate(2026, 2, 1), QTime(0, 30)), 2),
        eintrag(QDateTime(QDate(2026, 1, 31), QTime(23, 30)), 5),
    };
    // Grouping by UTC would move the first entry into January and give 0 and 7.
    EXPECT_EQ(calcBilanzList(eintraege, QDate(2026, 2, 10), 2).bilanz, (std::vector<qint64>{2, 5}));
}

TEST(VertretungBilanz, ClaimableHoursAfterThresholdAndOffsetting)
{
    // Marks a month that cannot be claimed yet, as distinct from 0, which means there is nothing
    // to claim.
    const qint64 X = kNochNichtAbrechenbar;
    struct Case {
        int f, a;
        std::vector<qint64> neuesteZuerst;
        std::vector<qint64> verguetungAeltesteZuerst;
    };
    // The second argument is the least balance that counts, the third the number of months in the
    // window, the month itself included. With 3 and 3, the oldest month's 6 loses the 2 of the
    // next month and gains nothing from the later plus 1, giving 4. The newest three months stay
    // open.
    const Case cases[] = {
        {2, 2, {0, -3, 2, -1, 3}, {2, 0, 0, X, X}},
        {3, 1, {-1, 2, 4}, {4, 0, X}},
        {3, 3, {0, 0, 1, -4, -2, 5}, {0, 0, 0, X, X, X}},
        {3, 3, {0, 0, 0, 1, -2, 6}, {4, 0, 0, X, X, X}},
        {3, 3, {0, 0, 0, 3}, {3, X, X, X}},
        {3, 3, {0, 0, 0, 2}, {0, X, X, X}},
        {3, 1, {1, -5, 6}, {6, 0, X}}, // a window of one month offsets nothing
        {3, 3, {4, 5}, {X, X, X}},     // N <= A: nothing claimable yet
        {3, 3, {}, {X, X, X}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(calcVerguetung(c.neuesteZuerst, c.f, c.a), c.verguetungAeltesteZuerst)
            << "F=" << c.f << " A=" << c.a << " first " << (c.neuesteZuerst.empty() ? 0 : c.neuesteZuerst[0]);
}

TEST(VertretungBilanz, TheListStartsAfterTheLastDayOfThePreviousMonthInCalendarDays)
{
    ScopedTimeZone berlin("Europe/Berlin");
    const std::vector<std::shared_ptr<VertretungData>> eintraege = {
        eintrag(tag(2024, 3, 31), 1),     eintrag(tag(2024, 4, 1), 2), eintrag(tag(2024, 4, 20, 9), 3),
        eintrag(tag(2024, 3, 31, 10), 4), eintrag(tag(2024, 5, 2), 5),
    };
    // 10 April less its 10 days is 31 March.
    EXPECT_EQ(listenStart(tag(2024, 4, 10)), tag(2024, 3, 31));
    std::vector<qint64> werte;
    for (const auto& e : listOfVertretung(eintraege, tag(2024, 4, 10)))
        werte.push_back(*e->wert);
    // The entry of 31 March at midnight is not listed (across the change to summer time);
    // one later that day is.
    EXPECT_EQ(werte, (std::vector<qint64>{5, 3, 2, 4}));
    EXPECT_EQ(listenStart(tag(2025, 11, 15)), tag(2025, 10, 31));
    // The time of day is kept, so the start is not always midnight.
    EXPECT_EQ(listenStart(QDateTime(QDate(2026, 3, 1), QTime(8, 30))), QDateTime(QDate(2026, 2, 28), QTime(8, 30)));
}

} // namespace
