/*
 * Checks the integer arithmetic behind averages and suggested grades. Averages are kept as whole
 * hundredths (2.5 is 250) and weights as ten-thousandths (0.25 is 2500), so halves are decided
 * exactly instead of by the last bit of a double. Doubles come in through the rounding helpers,
 * pass through a weighted sum or a combination of two averages, and end as text or as a suggested
 * whole grade. An average that cannot be formed is an empty optional. The tests are tables of
 * expected values and share no state.
 */
#include "models/grades/noten_zahlen.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <utility>
#include <vector>

namespace kobrix::notenzahlen {
namespace {

// The sign must not shift a half: -5 / 2 gives -3, the mirror of 3, where rounding up would give
// -2.
TEST(NotenZahlenTest, RoundingIsHalfAwayFromZeroAndExact)
{
    struct Fall {
        qint64 n, d, erwartet;
    };
    for (const Fall& f : std::vector<Fall>{
             {5, 2, 3}, {-5, 2, -3}, {7, 3, 2}, {8, 3, 3}, {-8, 3, -3}, {2505, 1000, 3}, {24999, 10000, 2}, {0, 7, 0}})
        EXPECT_EQ(teileGerundet(f.n, f.d), f.erwartet) << f.n << " / " << f.d;

    // Doubles are read with a tolerance, so 2.675 × 100 (a hair below 267.5
    // as a double) is the half it stands for.
    EXPECT_EQ(rundeGanz(2.675 * 100), 268);
    EXPECT_EQ(rundeGanz(2.5), 3);
    EXPECT_EQ(rundeGanz(-2.5), -3);
    // 2.4999 bounds the tolerance from above: it must be too small to lift a value that lies
    // 0.0001 under the half.
    EXPECT_EQ(rundeGanz(2.4999), 2);
    // NaN has no nearest integer, and converting it to an integer type is undefined in C++, so it
    // needs a result of its own, here 0.
    EXPECT_EQ(rundeGanz(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(gewichtZehntausendstel(0.25), 2500);
    // 0.1 + 0.2 is 0.30000000000000004 as a double and must still land on the same weight as 0.3.
    EXPECT_EQ(gewichtZehntausendstel(0.1 + 0.2), 3000);
    EXPECT_EQ(gewichtZehntausendstel(1.0 / 3), 3333);
    EXPECT_EQ(hundertstel(7.5), 750);
}

// Rounding happens once, at the end: 3.625 becomes 363 and 2.125 becomes 213. A weight sum of 0
// leaves nothing to divide by, whether it comes from a single 0, from 1 and -1 or from no notes,
// and the average is then empty rather than 0.
TEST(NotenZahlenTest, WeightedAveragesInHundredths)
{
    struct Fall {
        std::vector<std::pair<qint64, double>> noten;
        Schnitt erwartet;
    };
    const std::vector<Fall> faelle{
        {{{2, 0.25}, {3, 1}, {5, 0.75}}, 363},                                   // 7.25 / 2 = 3.625
        {{{2, 0.325}, {3, 0.675}}, 268},                                         // 2.675, as a double 2.67
        {{{2, 1}, {4, 0.5}, {3, 1}}, 280},                                       // 7 / 2.5
        {{{2, 1}, {2, 1}, {2, 1}, {2, 1}, {2, 1}, {2, 1}, {2, 1}, {3, 1}}, 213}, // 17 / 8
        {{{13, 1}, {10, 1}}, 1150},                                              // points stay points
        {{{3, 0}}, std::nullopt},                                                // weights adding up to 0
        {{{3, 1}, {4, -1}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Fall& f : faelle) {
        // A fresh sum per row, because add() accumulates.
        GewichteteSumme s;
        for (const auto& [note, gewicht] : f.noten)
            s.add(note, gewicht);
        EXPECT_EQ(s.schnitt(), f.erwartet) << anzeige(f.erwartet).toStdString();
    }
    EXPECT_EQ(mittel(6, 2), 300);
    EXPECT_EQ(mittel(5, 2), 250);
    EXPECT_EQ(mittel(0, 0), std::nullopt);
}

// The inputs are already hundredths, so the mean is taken on whole numbers: (215 × 3 + 345 × 1) /
// 4 = 247.5 becomes 248. An absent average drops out together with its weight, so 280 alone stays
// 280 instead of being pulled towards 0.
TEST(NotenZahlenTest, OverallAverageCombinesHundredthsWithTheClassWeights)
{
    struct Fall {
        Schnitt g;
        qint64 wG;
        Schnitt k;
        qint64 wK;
        Schnitt erwartet;
    };
    for (const Fall& f : std::vector<Fall>{{138, 1, 363, 1, 251}, // 2.505, as a double 2.50
                                           {215, 3, 345, 1, 248}, // 2.475
                                           {350, 2, 280, 1, 327}, // 3.2666…
                                           {350, 0, 280, 1, 280},
                                           {350, 1, 280, -1, std::nullopt},
                                           {350, 0, 280, 0, std::nullopt},
                                           {std::nullopt, 1, 280, 1, 280},
                                           {350, 1, std::nullopt, 1, 350},
                                           {std::nullopt, 1, std::nullopt, 1, std::nullopt}})
        EXPECT_EQ(gesamt(f.g, f.wG, f.k, f.wK), f.erwartet)
            << anzeige(f.g).toStdString() << " " << anzeige(f.k).toStdString();
}

// anzeige drops a trailing zero but keeps one decimal place (280 as "2.8", 400 as "4.0"), while
// zweiStellen keeps two. A negative average is shown like a missing one.
TEST(NotenZahlenTest, ShownForms)
{
    struct Fall {
        Schnitt schnitt;
        const char* anzeige;
        const char* zweiStellen;
    };
    for (const Fall& f : std::vector<Fall>{{280, "2.8", "2.80"},
                                           {400, "4.0", "4.00"},
                                           {363, "3.63", "3.63"},
                                           {213, "2.13", "2.13"},
                                           {1150, "11.5", "11.50"},
                                           {5, "0.05", "0.05"},
                                           {-100, "-", "-"},
                                           {std::nullopt, "-", "-"}}) {
        EXPECT_EQ(anzeige(f.schnitt), QString::fromUtf8(f.anzeige));
        EXPECT_EQ(zweiStellen(f.schnitt), QString::fromUtf8(f.zweiStellen));
    }
    EXPECT_EQ(gewichtAnzeige(2500), QStringLiteral("0.25"));
    EXPECT_EQ(gewichtAnzeige(15000), QStringLiteral("1.5"));
    // Weights, unlike averages, lose the decimal point when they are whole.
    EXPECT_EQ(gewichtAnzeige(30000), QStringLiteral("3"));
    EXPECT_EQ(gewichtAnzeige(3333), QStringLiteral("0.3333"));
    EXPECT_EQ(gewichtAnzeige(-5000), QStringLiteral("-0.5"));
}

// From .40 to .60, both ends included, the decision is open: paednote false gives the nearest
// grade, with .50 going to the lower number, and true gives the other neighbour. So 350 yields 3
// or 4, and 356 yields 4 or 3. At 339 and 361 both choices agree and no decision is offered.
TEST(NotenZahlenTest, SuggestedGradeAndWhenTheDecisionOpens)
{
    struct Fall {
        Schnitt ges;
        qint64 ohne, mit; // paednote false / true
        bool dialog;
    };
    const std::vector<Fall> faelle{
        {350, 3, 4, true},
        {340, 3, 4, true},
        {344, 3, 4, true},
        {356, 4, 3, true},
        {360, 4, 3, true},
        {339, 3, 3, false},
        {361, 4, 4, false},
        {540, 5, 6, true},
        // .40 and .60 fall on the same side whatever the grade.
        {240, 2, 3, true},
        {260, 3, 2, true},
        {440, 4, 5, true},
        {460, 5, 4, true},
        {250, 2, 3, true},
        {245, 2, 3, true},
        {255, 3, 2, true},
        {261, 3, 3, false},
        {100, 1, 1, false},
        {600, 6, 6, false},
    };
    for (const Fall& f : faelle) {
        // The rows of this table hold a value, so *f.ges may be read here; the empty average is
        // checked after the loops.
        EXPECT_EQ(vorschlag(f.ges, false, false), f.ohne) << *f.ges;
        EXPECT_EQ(vorschlag(f.ges, false, true), f.mit) << *f.ges;
        EXPECT_EQ(entscheidungMoeglich(f.ges, false), f.dialog) << *f.ges;
    }
    // Points: the nearest whole number, halves up; the choice changes nothing.
    for (bool paednote : {false, true}) {
        EXPECT_EQ(vorschlag(1250, true, paednote), 13);
        EXPECT_EQ(vorschlag(1249, true, paednote), 12);
        // Rounding goes straight from hundredths to whole points: going through 12.5 first would
        // turn 1245 into 13.
        EXPECT_EQ(vorschlag(1245, true, paednote), 12);
    }
    EXPECT_FALSE(entscheidungMoeglich(1250, true));
    EXPECT_EQ(vorschlag(std::nullopt, false, true), std::nullopt);
    EXPECT_EQ(vorschlag(-100, false, false), std::nullopt);
    EXPECT_FALSE(entscheidungMoeglich(std::nullopt, false));
}

} // namespace
} // namespace kobrix::notenzahlen
