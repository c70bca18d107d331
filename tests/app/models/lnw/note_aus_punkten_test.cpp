/*
 * Pins the arithmetic that turns points into a grade, a tendency and their texts. Points arrive as
 * whole hundredths, and their ratio to the maximum is compared with a key whose index is the
 * number of upper-school points; the lower-school grades read the same key. Exam parts take two
 * steps: noteAusVerhaeltnis() grades one part, and gesamtNote() weighs such grades into one.
 */
#include "models/lnw/create_lnw.h"
#include "models/lnw/note_aus_punkten.h"

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

TEST(NoteAusPunkten, TheDefaultKeyOverThirtyPoints)
{
    struct Fall {
        double erreicht;
        bool oberstufe;
        const char* text;
    } faelle[] = {
        {21, false, "2-"}, {25, false, "2+"},  {29.5, false, "1+"}, {12, false, "4-"},
        {15, false, "4 "}, {5.5, false, "6 "}, {0, false, "6 "},    {30, false, "1+"},
        {21, true, "10"},  {29.5, true, "15"}, {5.5, true, "0"},    {9, true, "02"},
    };
    for (const Fall& f : faelle) {
        // 21 of 30 is 2100 / 3000 = 0.70, the lowest ratio for grade 2, hence "2-"; in the upper
        // school the same ratio gives 10 points.
        const PunkteNote n =
            noteAusPunkten(qint64(f.erreicht * 100), 3000, standardSchluessel(), f.oberstufe, QStringLiteral("+"));
        EXPECT_EQ(n.text, QString::fromLatin1(f.text)) << f.erreicht << " " << f.oberstufe;
        // The upper school keeps the tendency it had; grade 6 has none.
        if (f.oberstufe)
            EXPECT_EQ(n.tendenz, QStringLiteral("+"));
        else
            EXPECT_EQ(QString::number(n.note) + n.tendenz, n.text);
    }
}

TEST(NoteAusPunkten, ThresholdsAreWholeHundredths)
{
    NumberList k = standardSchluessel();
    k[1] = 0.1 - 0.01; // 0.09000000000000001, as an unrounded cascade leaves it
    // 900 of 10000 is 0.09, a hair below the stored double, so comparing without rounding the
    // threshold would miss grade 5.
    EXPECT_EQ(noteAusPunkten(900, 10000, k, false, {}).text, QStringLiteral("5-"));
    k[4] = 0.375; // an older value: 38 as the key table shows it
    // 37.5 percent stays below the rounded threshold of 38 and gets a 5, while 38 percent reaches
    // the 4.
    EXPECT_EQ(noteAusPunkten(3750, 10000, k, false, {}).note, 5);
    EXPECT_EQ(noteAusPunkten(3800, 10000, k, false, {}).note, 4);
    k[13] = std::numeric_limits<double>::quiet_NaN(); // reached by nothing
    // Full points still pass key[14] and key[15], but these do not lift the result to grade 1 when
    // key[13] is not reached.
    EXPECT_EQ(noteAusPunkten(10000, 10000, k, false, {}).note, 2);
    // With the default key and 40 points, 34 lies exactly on the threshold of grade 1.
    EXPECT_EQ(noteAusPunkten(3400, 4000, standardSchluessel(), false, {}).text, QStringLiteral("1-"));
}

TEST(NoteAusPunkten, ExamPartsRatiosAndTheWeightedSum)
{
    // 2600 / 4000 is 0.65: inside grade 3, which runs from 0.55 to below 0.70, and exactly on the
    // threshold of 9 points.
    EXPECT_EQ(noteAusVerhaeltnis(2600, 4000, standardSchluessel(), false), 3);
    EXPECT_EQ(noteAusVerhaeltnis(2600, 4000, standardSchluessel(), true), 9);
    EXPECT_EQ(noteAusVerhaeltnis(0, 4000, standardSchluessel(), false), 6);
    NumberList hoch = standardSchluessel();
    hoch[0] = 0.1;
    EXPECT_EQ(noteAusVerhaeltnis(300, 4000, hoch, true), -1); // below key[0]: no points at all

    // Each pair is a weight and a grade. The first case gives 0.1 × 2 + 0.2 × 1 + 0.7 × 3 = 2.50:
    // a half rounds up to 3 and carries "+", whereas 2.45 stays a 2 with "-".
    struct Fall {
        std::vector<std::pair<double, qint64>> teile;
        bool oberstufe;
        qint64 note;
        const char* tendenz;
        const char* summe;
    } faelle[] = {
        {{{0.1, 2}, {0.2, 1}, {0.7, 3}}, false, 3, "+", "2.50"},
        {{{0.1, 2}, {0.1, 6}, {0.8, 2}}, false, 2, " ", "2.40"},
        {{{0.4, 2}, {0.4, 3}, {0.2, -1}}, false, 3, " ", "3.20"}, // a missing part counts 6
        {{{0.5, 2}, {0.5, 3}}, false, 3, "+", "2.50"},
        {{{0.55, 2}, {0.45, 3}}, false, 2, "-", "2.45"},
        {{{0.3, 9}, {0.7, 4}}, true, 6, "", "5.50"},
        {{{0.5, 7}, {0.5, -1}}, true, 4, "", "3.50"},  // a missing part counts 0 points
        {{{0.3, 1}, {0.7, 6}}, false, 5, "+", "4.50"}, // as doubles 4.4999…
        {{{0.3, 2}, {0.7, 7}}, true, 6, "", "5.50"},
        {{{0.5, 2}, {0.25, 3}, {0.25, -1}}, false, 3, " ", "3.25"},
    };
    for (const Fall& f : faelle) {
        const auto g = gesamtNote(f.teile, f.oberstufe);
        ASSERT_TRUE(g) << f.summe;
        EXPECT_EQ(g->note, f.note) << f.summe;
        EXPECT_EQ(g->tendenz, QString::fromLatin1(f.tendenz)) << f.summe;
        EXPECT_EQ(g->summe, QString::fromLatin1(f.summe));
    }
    // When no part has a grade there is no result at all, rather than a 6.
    EXPECT_FALSE(gesamtNote({{0.5, -1}, {0.5, -1}}, false));
    EXPECT_FALSE(gesamtNote({}, false));
    EXPECT_EQ(getMitNull(6, true), QStringLiteral("06"));
    // The third argument switches the padding off.
    EXPECT_EQ(getMitNull(6, true, true), QStringLiteral("6"));
    EXPECT_EQ(getMitNull(6, false), QStringLiteral("6"));
    EXPECT_EQ(getMitNull(12, true), QStringLiteral("12"));
}

TEST(NoteAusPunkten, TheDefaultKeyByRatio)
{
    // Ratios in hundredths of 100.
    const std::pair<qint64, qint64> faelle[] = {{90, 1}, {70, 2}, {69, 3}, {45, 4}, {10, 6}, {0, 6}, {-1, -1}};
    // 69 falls one hundredth short of 0.70 and gets a 3; a negative ratio yields -1 instead of a
    // 6.
    for (const auto& [verhaeltnis, note] : faelle)
        EXPECT_EQ(noteAusVerhaeltnis(verhaeltnis, 100, standardSchluessel(), false), note) << verhaeltnis;
    EXPECT_EQ(getMitNull(noteAusVerhaeltnis(50, 100, standardSchluessel(), true), true), QStringLiteral("06"));
}

TEST(NoteAusPunkten, PointTexts)
{
    // Trailing zeros are dropped, so 2350 gives 23.5.
    const std::pair<qint64, const char*> faelle[] = {
        {2400, "24"}, {2350, "23.5"}, {225, "2.25"}, {0, "0"}, {5, "0.05"}};
    for (const auto& [h, text] : faelle)
        EXPECT_EQ(punkteText(h), QString::fromLatin1(text)) << h;
}

} // namespace
