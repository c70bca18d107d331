/*
 * Tests the figures behind the key table and the grade overview. schluesselZeilen() turns a key
 * and a total into point ranges, schluesselSetzen() changes one threshold and pushes its
 * neighbours along, and notenStatistik() counts grades, from which the means, colours and bars
 * follow. Thresholds are doubles, but ranges are whole hundredths of a point and percentages whole
 * numbers, so most expectations compare exactly. The helpers at the top build entries that carry
 * nothing but a grade.
 */
#include "models/lnw/create_lnw.h"
#include "models/lnw/note_aus_punkten.h"
#include "models/lnw/schluessel_werte.h"

#include <gtest/gtest.h>

namespace kobrix {
namespace {

std::shared_ptr<NotenSchriftlichEintrag> eintrag(qint64 note)
{
    auto e = std::make_shared<NotenSchriftlichEintrag>();
    e->note = note;
    return e;
}

NotenStatistik statistik(const std::vector<qint64>& noten, bool oberstufe)
{
    std::vector<std::shared_ptr<NotenSchriftlichEintrag>> eintraege;
    for (qint64 n : noten)
        eintraege.push_back(eintrag(n));
    return notenStatistik(eintraege, oberstufe);
}

// The row must exist, as the result of the search is dereferenced at once. The reference points
// into the vector passed in, so that vector has to outlive it.
const SchluesselZeile& zeileMit(const std::vector<SchluesselZeile>& zeilen, int stufe)
{
    return *std::find_if(zeilen.begin(), zeilen.end(), [stufe](const auto& z) { return z.stufe == stufe; });
}

TEST(SchluesselZeilen, RangesOfTheDefaultKeyInExactHalfPoints)
{
    struct Fall {
        qint64 gesamt; // hundredths
        bool oberstufe;
        int stufe;
        qint64 ab, von, bis; // bounds in hundredths
    };
    // The lower bound is the threshold times the total, raised to the next half point: 0.85 × 24 =
    // 20.4 gives 20.5. The upper bound lies half a point below the row above, so grade 2 ends at
    // 20.0 and starts at 17.0, from 0.70 × 24 = 16.8.
    const Fall faelle[] = {
        {2400, false, 1, 85, 2050, 2400},
        {2400, false, 2, 70, 1700, 2000},
        {2400, false, 5, 20, 500, 950},
        {2400, false, 6, 0, 0, 450},
        {2400, true, 15, 95, 2300, 2400},
        {2400, true, 14, 90, 2200, 2250},
        // 27.5 of 50 reaches 0.55: the grade 3 row starts there, not at 28.
        {5000, false, 3, 55, 2750, 3450},
        {5000, false, 4, 40, 2000, 2700},
        {5000, true, 7, 55, 2750, 2950},
        {3050, true, 15, 95, 2900, 3050},
        {3050, true, 0, 0, 0, 600},
        // No points at all: every row from 0, every row below the top to -0.5.
        {0, false, 1, 85, 0, 0},
        {0, false, 3, 55, 0, -50},
    };
    for (const Fall& f : faelle) {
        const auto zeilen = schluesselZeilen(standardSchluessel(), f.gesamt, f.oberstufe);
        // The upper school has a row for 0 points as well, which makes 16.
        ASSERT_EQ(zeilen.size(), f.oberstufe ? 16u : 6u);
        const SchluesselZeile& z = zeileMit(zeilen, f.stufe);
        EXPECT_EQ(z.abProzent, f.ab) << f.gesamt << " " << f.stufe;
        EXPECT_EQ(z.von, f.von) << f.gesamt << " " << f.stufe;
        EXPECT_EQ(z.bis, f.bis) << f.gesamt << " " << f.stufe;
    }
    EXPECT_EQ(punkteText(2050), QStringLiteral("20.5"));
    EXPECT_EQ(punkteText(-50), QStringLiteral("-0.5"));
}

TEST(SchluesselZeilen, CodesTintsAndOddThresholds)
{
    const auto noten = schluesselZeilen(standardSchluessel(), 2000, false);
    std::vector<int> codes, indizes;
    for (const auto& z : noten) {
        codes.push_back(z.code);
        indizes.push_back(z.index);
    }
    // Grades are coded as 100 plus the grade and points as themselves; the bottom row has -1 on
    // either scale. The index tells which key entry the row belongs to.
    EXPECT_EQ(codes, (std::vector<int>{101, 102, 103, 104, 105, -1}));
    EXPECT_EQ(indizes, (std::vector<int>{13, 10, 7, 4, 1, 0}));
    EXPECT_FALSE(noten[0].getoent);
    EXPECT_TRUE(noten[1].getoent);
    const auto punkte = schluesselZeilen(standardSchluessel(), 2000, true);
    EXPECT_EQ(punkte.front().code, 15);
    EXPECT_EQ(punkte.back().code, -1);
    EXPECT_TRUE(punkte[1].getoent) << "14 points";

    NumberList key = standardSchluessel();
    // Values outside 0 to 1 are shown as they are, not clamped, and 0.375 rounds to 38.
    key[15] = 1.01;
    key[14] = 0.375;
    key[0] = -0.01;
    const auto odd = schluesselZeilen(key, 400, true);
    EXPECT_EQ(odd[0].abProzent, 101);
    EXPECT_EQ(odd[1].abProzent, 38);
    EXPECT_EQ(odd[15].abProzent, -1);
    // Two thresholds with the same lowest score: the lower row ends half a point below it.
    const auto vier = schluesselZeilen(standardSchluessel(), 400, true);
    // 0.95 × 4 = 3.8 and 0.90 × 4 = 3.6 both rise to 4.0, which leaves the row for 14 points with
    // an empty range.
    EXPECT_EQ(vier[0].von, 400);
    EXPECT_EQ(vier[1].von, 400);
    EXPECT_EQ(vier[1].bis, 350);
}

TEST(SchluesselSetzen, CascadesStoreTwoDecimals)
{
    struct Fall {
        int index;
        qint64 wert;
        bool noten;
        std::vector<std::pair<int, double>> erwartet;
    };
    // Each case starts from the default key. With the flag false the neighbour is the next index;
    // with it true the chain is 13, 10, 7, 4, 1, the entries that decide the grades. Setting
    // key[6] to 0.42 pushes key[5] to 0.41, and the 0.40 of key[4] is low enough to stay.
    const Fall faelle[] = {
        // Points: only the threshold below moves, and only as far as needed.
        {6, 42, false, {{6, 0.42}, {5, 0.41}, {4, 0.40}}},
        {9, 58, false, {{9, 0.58}, {8, 0.57}, {7, 0.55}}},
        // Grades: grade 3 raised above grade 2 is pushed back below it.
        {7, 72, true, {{10, 0.70}, {7, 0.69}}},
        {13, 30, true, {{13, 0.30}, {10, 0.29}, {7, 0.28}, {4, 0.27}, {1, 0.2}}},
        {4, 10, true, {{4, 0.10}, {1, 0.09}}},
        {5, 13, false, {{5, 0.13}, {4, 0.12}, {3, 0.11}, {2, 0.10}, {1, 0.09}, {0, 0.0}}},
        // Nothing goes below 0.
        {1, 0, false, {{1, 0.0}, {0, 0.0}}},
    };
    for (const Fall& f : faelle) {
        const NumberList neu = schluesselSetzen(standardSchluessel(), f.index, f.wert, f.noten);
        // Compares without tolerance on purpose: a pushed value must be the very double of its
        // two-decimal literal.
        for (const auto& [i, wert] : f.erwartet)
            EXPECT_EQ(neu[i], wert) << f.index << " -> " << f.wert << ": key[" << i << "]";
    }
    // The pushed threshold of 0.1 - 0.01 is exactly 0.09: 9 of 100 reaches grade 5, with "-".
    const NumberList neu = schluesselSetzen(standardSchluessel(), 4, 10, true);
    const PunkteNote n = noteAusPunkten(900, 10000, neu, false, QString());
    EXPECT_EQ(n.text, QStringLiteral("5-"));
}

TEST(NotenStatistik, CountsMeansAndColours)
{
    // Upper school, points 14, 11, 11, 3 and one entry without a grade.
    const NotenStatistik os = statistik({14, 11, 11, 3, -1}, true);
    EXPECT_EQ(os.teilnehmer, 5);
    EXPECT_EQ(os.anzahl, (std::array<int, 6>{1, 2, 0, 0, 1, 0}));
    EXPECT_EQ(os.punkte[14], 1);
    EXPECT_EQ(os.punkte[11], 2);
    EXPECT_EQ(os.punkte[3], 1);
    EXPECT_EQ(schnittText(os.notenSchnitt()), QStringLiteral("Ø  2.42"));
    EXPECT_EQ(schnittText(os.schnitt()), QStringLiteral("Ø  9.75"));
    EXPECT_EQ(notenFarbe(os.notenSchnitt()), SchnittFarbe::Gruen);
    EXPECT_EQ(punkteFarbe(os.schnitt()), SchnittFarbe::Gruen);

    // Without a grade both texts are a dash, yet the colours still differ: green on the grade
    // scale, pink on the points scale.
    const NotenStatistik leer = statistik({-1, -1}, true);
    EXPECT_EQ(schnittText(leer.notenSchnitt()), QStringLiteral("-"));
    EXPECT_EQ(schnittText(leer.schnitt()), QStringLiteral("-"));
    EXPECT_EQ(notenFarbe(leer.notenSchnitt()), SchnittFarbe::Gruen);
    EXPECT_EQ(punkteFarbe(leer.schnitt()), SchnittFarbe::Pink);

    struct Farbe {
        std::vector<qint64> noten;
        QString text;
        SchnittFarbe farbe;
    };
    // A mean of exactly 2.50 is still green, 2.67 and 3.00 are primary and 3.67 is pink.
    const Farbe farben[] = {
        {{1, 1, 4}, QStringLiteral("Ø  2.00"), SchnittFarbe::Gruen},
        {{2, 3, 3}, QStringLiteral("Ø  2.67"), SchnittFarbe::Primaer},
        {{4, 4, 3}, QStringLiteral("Ø  3.67"), SchnittFarbe::Pink},
        {{2, 3}, QStringLiteral("Ø  2.50"), SchnittFarbe::Gruen},
        {{2, 2, 5}, QStringLiteral("Ø  3.00"), SchnittFarbe::Primaer},
    };
    for (const Farbe& f : farben) {
        const NotenStatistik s = statistik(f.noten, false);
        EXPECT_EQ(schnittText(s.notenSchnitt()), f.text);
        EXPECT_EQ(notenFarbe(s.notenSchnitt()), f.farbe) << f.text.toStdString();
    }
    // Points mean exactly 6: primary, while its grade 11 / 3 = 3.67 is pink.
    const NotenStatistik sechs = statistik({6, 6}, true);
    EXPECT_EQ(punkteFarbe(sechs.schnitt()), SchnittFarbe::Primaer);
    EXPECT_EQ(notenFarbe(sechs.notenSchnitt()), SchnittFarbe::Pink);

    // The total is added in brackets only where it differs from the count.
    EXPECT_EQ(anteilText(5, 5), QStringLiteral("5"));
    EXPECT_EQ(anteilText(3, 4), QStringLiteral("3 (4)"));
    EXPECT_EQ(anteilText(0, 5), QStringLiteral("0 (5)"));
}

TEST(NotenVerteilung, BarsInPercentAndOneMeanLine)
{
    struct Fall {
        std::vector<qint64> noten;
        bool oberstufe;
        std::array<double, 6> balken;
        std::optional<qint64> linie;
    };
    // Bars are percentages of all participants, ungraded ones included: two grades 1 among ten
    // entries give 20, though only seven have a grade. Points are first turned into grades, so 13
    // and 9 land in bars 1 and 3. The line follows the mean of the graded entries and is absent
    // when there is none.
    const Fall faelle[] = {
        {{1, 1, 2, 4, 4, 4, 6, -1, -1, -1}, false, {20, 10, 0, 30, 0, 10}, 45},
        {{13, 9, 0, 0}, true, {25, 0, 25, 0, 0, 50}, 54},
        // A mean of 2.8 gives p = 0.405: one line, at 0.41.
        {{1, 2, 3, 4, 4}, false, {20, 20, 20, 40, 0, 0}, 41},
        {{15, 12, 7, 0}, true, {25, 25, 25, 0, 0, 25}, 41},
        {{-1, -1}, false, {0, 0, 0, 0, 0, 0}, std::nullopt},
        {{}, true, {0, 0, 0, 0, 0, 0}, std::nullopt},
        // A grade 7 counts among the participants but in no bar.
        {{7, 1}, false, {50, 0, 0, 0, 0, 0}, 57},
    };
    // In the last case the 7 still enters the mean, (7 + 1) / 2 = 4, which is why the line stands
    // as far out as 57.
    for (const Fall& f : faelle) {
        const NotenVerteilung v = notenVerteilung(statistik(f.noten, f.oberstufe));
        for (std::size_t g = 0; g < 6; ++g)
            EXPECT_DOUBLE_EQ(v.balken[g], f.balken[g]) << g;
        EXPECT_EQ(v.linie, f.linie);
    }
    // The axis ends at the highest bar, here two of three participants, and at 10 when all bars
    // are empty.
    EXPECT_EQ(notenVerteilung(statistik({}, false)).achsenMaximum(), 10.0);
    EXPECT_DOUBLE_EQ(notenVerteilung(statistik({1, 2, 2}, false)).achsenMaximum(), 200.0 / 3);
}

TEST(GesamtPunkte, SumsThePositiveMaxima)
{
    // Zero and -1 add nothing: 1.5 + 2 + 4 = 7.5 points, given in hundredths.
    EXPECT_EQ(gesamtPunkte(NumberGrid{{1.5, 2.0}, {0.0, -1.0, 4.0}}), 750);
    EXPECT_EQ(gesamtPunkte(NumberGrid{{2.0, 2.0, 2.0}, {3.0, 0.0}}), 900);
    EXPECT_EQ(gesamtPunkte(NumberGrid{}), 0);
}

} // namespace
} // namespace kobrix
