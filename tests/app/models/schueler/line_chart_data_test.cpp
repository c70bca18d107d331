/*
 * Checks the chart data built from the grades of pupil 1: the axis ranges, the axis titles and the
 * points of two lines. The x axis counts months on past December, so January is 13 and April 16.
 * It begins with the month of the first half-year and ends with the current one, which is why the
 * tests set the app clock before asking for data.
 */
#include "app/support/noten_fixture.h"
#include "models/schueler/line_chart_data.h"
#include "platform/app_clock.h"

#include <gtest/gtest.h>

namespace kobrix {
namespace {

class LineChartDataTest : public test::NotenFixture {
protected:
    void SetUp() override
    {
        test::NotenFixture::SetUp();
        write(settings(), klassekeys::kHj1, tag(2024, 9, 1));
        // February is month 2 and appears on the axis as 2 + 12 = 14.
        write(settings(), klassekeys::kHj2, tag(2025, 2, 1));
    }
    static std::vector<QPointF> p(std::initializer_list<QPointF> l) { return l; }
    static void schriftlich(qint64 art, qint64 note, const RecordDateTime& datum, bool geloescht = false)
    {
        // The counter is static and runs on across tests, so each call gets its own id and no
        // grade replaces an earlier one.
        static int n = 0;
        const QString id = QStringLiteral("lnw%1").arg(++n);
        auto e = std::make_shared<NotenSchriftlichEintrag>(id, datum, 1, art, note);
        e->geloescht = geloescht;
        schriftlichbox().put(schriftlichKey(id, 1).toStdString(), e);
    }
};

TEST_F(LineChartDataTest, RangesLabelsAndTheSecondHalfYearsMonth)
{
    ScopedAppClock clock(QDateTime(QDate(2025, 4, 10), QTime(9, 0)));
    const LineChartDaten d = sampleData1(1);
    EXPECT_DOUBLE_EQ(d.minX, 8.5);
    EXPECT_DOUBLE_EQ(d.maxX, 16);
    EXPECT_DOUBLE_EQ(d.minY, 1);
    EXPECT_DOUBLE_EQ(d.maxY, 6);
    ASSERT_EQ(d.linien.size(), 2u);
    EXPECT_TRUE(d.linien[0].punkte.empty());
    EXPECT_TRUE(d.linien[1].ohneUeberschwingen);
    QString labels;
    for (int x = 9; x <= 16; ++x)
        labels += bottomTitle(x, d.hj2Monat).text;
    EXPECT_EQ(labels, QStringLiteral("SONDJFMA"));
    EXPECT_TRUE(bottomTitle(14, d.hj2Monat).fett);
    EXPECT_TRUE(istHj2Linie(14, d.hj2Monat));
    EXPECT_FALSE(bottomTitle(13, d.hj2Monat).fett);
    // Titles belong to whole months; positions in between stay empty.
    EXPECT_TRUE(bottomTitle(14.5, d.hj2Monat).text.isEmpty());
    // December: 12 mod 12 is 0, compared as months modulo 12.
    EXPECT_TRUE(istHj2Linie(12, 12));
    EXPECT_TRUE(bottomTitle(12, 12).fett);
    EXPECT_EQ(bottomTitle(12, 12).text, QStringLiteral("D"));
    // Cut to a whole number, 24.5 would be 24 and match December modulo 12, so the fraction has to
    // be rejected.
    EXPECT_FALSE(istHj2Linie(24.5, 12));
    // Today in September: the range is the first month alone.
    ScopedAppClock september(QDateTime(QDate(2025, 9, 3), QTime(9, 0)));
    EXPECT_DOUBLE_EQ(sampleData1(1).maxX, 9);
}

TEST_F(LineChartDataTest, PointsOfBothLines)
{
    ScopedAppClock clock(QDateTime(QDate(2025, 4, 10), QTime(9, 0)));
    // Stored out of date order on purpose for the check: the points must come back sorted.
    schriftlich(2, 3, tag(2024, 12, 3));
    schriftlich(1, 2, tag(2024, 10, 15));
    schriftlich(1, 4, tag(2024, 9, 20));
    schriftlich(1, 1, tag(2024, 11, 2), true);
    schriftlich(1, -1, tag(2024, 11, 3));
    schriftlich(1, 7, tag(2024, 11, 4));
    schriftlich(2, 5, tag(2025, 6, 4)); // after this month: not drawn
    muendlich(1, tag(2024, 12, 10), 1, 2);
    muendlich(1, tag(2024, 10, 10), 6, 3);
    muendlich(1, tag(2024, 11, 10), 2, 2, 2); // an impression
    const LineChartDaten d = sampleData1(1);
    // Grades are mirrored as 7 minus the grade so that better ones lie higher: 4 in September
    // becomes 3, 2 in October becomes 5. The deleted entry and the values -1 and 7 yield no point.
    EXPECT_EQ(d.linien[0].punkte, p({{9, 3}, {10, 5}}));
    // Written grades of art 2 and oral grades share this line, ordered by date: 6 becomes 1, then
    // 3 becomes 4 and 1 becomes 6, both in December.
    EXPECT_EQ(d.linien[1].punkte, p({{10, 1}, {12, 4}, {12, 6}}));
    EXPECT_EQ(getSpot1(1, QStringLiteral("ges")).size(), 4u);

    // With this setting the values are drawn unmirrored on a scale up to 15, and 0 is a valid
    // grade.
    write(settings(), klassekeys::kOberstufe, true);
    schriftlichbox().clear();
    notenbox().clear();
    schriftlich(2, 9, tag(2025, 3, 5));
    schriftlich(1, 0, tag(2025, 1, 20));
    const LineChartDaten o = sampleData1(1);
    EXPECT_EQ(o.linien[1].punkte, p({{15, 9}}));
    EXPECT_EQ(o.linien[0].punkte, p({{13, 0}}));
    EXPECT_DOUBLE_EQ(o.maxY, 15);
    EXPECT_EQ(leftTitle(14, true), QStringLiteral("14"));
    EXPECT_EQ(leftTitle(13, true), QString());
    // The left titles undo the mirroring: height 1 is labelled 6 and height 6 is labelled 1.
    EXPECT_EQ(leftTitle(1, false), QStringLiteral("6"));
    EXPECT_EQ(leftTitle(6, false), QStringLiteral("1"));
    EXPECT_EQ(leftTitle(0, false), QString());
}

} // namespace
} // namespace kobrix
