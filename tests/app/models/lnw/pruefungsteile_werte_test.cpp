/*
 * Tests the texts shown for an assessment that is graded by exam parts: kind names, weights, key
 * rows, the mean of each part and the grade cell of a pupil. The fixture stores three parts and
 * four pupils; a test writes grids into the entries, lets an EinzelpunkteModel read them with
 * lesen() and passes the model to the functions under test. Main date and make-up date have a
 * model each, and the tests read it again after changing the records it shows.
 */
#include "app/support/lnw_fixture.h"
#include "models/lnw/create_lnw.h"
#include "models/lnw/pruefungsteile_werte.h"

using namespace kobrix;
using namespace kobrix::test;

namespace {

TEST(PruefungsteileWerte, KindNamesAndTheWeightingLine)
{
    // The kind is a double. 1, 2 and 3 have names of their own, 2.4 still counts as 2, and the
    // remaining values here, 0 included, get the name of kind 4.
    const std::pair<double, const char*> arten[] = {{1, "Schreibaufgabe"}, {2, "Hörverstehen"},   {3, "Textproduktion"},
                                                    {4, "Sprachmittlung"}, {7, "Sprachmittlung"}, {2.4, "Hörverstehen"},
                                                    {0, "Sprachmittlung"}};
    for (const auto& [art, name] : arten)
        EXPECT_EQ(pruefungsteilArt(art), QString::fromUtf8(name)) << art;
    // The language share is what content leaves of 100, and both print as whole percents.
    EXPECT_EQ(wertungsZeile(0.45),
              QStringLiteral("Wertung für Aufgaben mit Teilnoten:    Inhalt 45%  -  Sprache 55%\n"));
    EXPECT_EQ(wertungsZeile(0.4),
              QStringLiteral("Wertung für Aufgaben mit Teilnoten:    Inhalt 40%  -  Sprache 60%\n"));
}

TEST(PruefungsteileWerte, ReadOnlyKeyRows)
{
    const NumberList key = standardSchluessel();
    // Rows run from the highest points down, so row r holds 15 - r points: os[6] is 09 and os[8]
    // is 07.
    const auto os = beSchluesselZeilen(&key, true);
    ASSERT_EQ(os.size(), 15u); // no row for 0 points
    EXPECT_EQ(os.front().stufe, QStringLiteral("  15"));
    EXPECT_EQ(os.front().prozent, QStringLiteral(" ≥ 95%   "));
    EXPECT_EQ(os[6].stufe, QStringLiteral("  09"));
    EXPECT_EQ(os[6].prozent, QStringLiteral(" ≥ 65%   "));
    EXPECT_EQ(os[8].prozent, QStringLiteral(" ≥ 55%   "));
    EXPECT_EQ(os.back().stufe, QStringLiteral("  01"));
    EXPECT_EQ(os.back().prozent, QStringLiteral(" ≥ 20%   "));

    NumberList hoch = key;
    // Raising key[0] must not show: the row of grade 6 reads 0% whatever is stored there.
    hoch[0] = 0.1;
    const auto noten = beSchluesselZeilen(&hoch, false);
    ASSERT_EQ(noten.size(), 6u);
    const char* const prozente[] = {" ≥ 85%   ", " ≥ 70%   ", " ≥ 55%   ", " ≥ 40%   ", " ≥ 20%   ", " ≥ 0%"};
    for (int g = 0; g < 6; ++g) {
        EXPECT_EQ(noten[std::size_t(g)].stufe, QStringLiteral("  %1").arg(g + 1));
        EXPECT_EQ(noten[std::size_t(g)].prozent, QString::fromUtf8(prozente[g])) << g + 1;
    }
    EXPECT_TRUE(beSchluesselZeilen(nullptr, false).empty());
}

class PruefungsteileWerteTest : public LnwFixture {
protected:
    void SetUp() override
    {
        LnwFixture::SetUp();
        lnwAendern(id, [](LNW& l) {
            l.modus = true;
            // Each part is {weight, maximum, kind}. A maximum of -1 marks a part graded by content
            // and language instead of points.
            l.aufgaben = {{0.5, 30, 1}, {0.3, -1, 3}, {0.2, 15, 7}};
            l.inhaltprozent = 0.45;
        });
        for (qint64 sid = 1; sid <= 4; ++sid)
            addPupil(sid, QStringLiteral("P%1").arg(sid), QStringLiteral("V"));
    }
    // Writes a main-date entry. Each row of the grid is one part: points stand in the first cell,
    // or content and language in the first two.
    void raster(qint64 sid, const NumberGrid& g, const QString& tendenz = QStringLiteral(" "),
                bool geloescht = false) const
    {
        setze(sid, [&](NotenSchriftlichEintrag& e) {
            e.einzelpunkte = g;
            e.tendenz = tendenz;
            e.geloescht = geloescht;
            e.nachschrift = false;
        });
    }
};

TEST_F(PruefungsteileWerteTest, ExamPartRowsWithTheirMeans)
{
    EinzelpunkteModel m(einzelpunkte::kPruefungsteile, id);
    m.lesen();
    auto zeilen = pruefungsteilZeilen(m);
    ASSERT_EQ(zeilen.size(), 3u);
    const char* const namen[] = {"1. Schreibaufgabe", "2. Textproduktion", "3. Sprachmittlung"};
    const char* const gewichte[] = {"    50%", "    30%", "    20%"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(zeilen[i].bezeichnung, QString::fromUtf8(namen[i]));
        EXPECT_EQ(zeilen[i].gewichtText(), QString::fromUtf8(gewichte[i]));
        EXPECT_EQ(zeilen[i].schnittText(), QStringLiteral("-")) << i; // nothing counted yet
    }
    // Part 1 averages 20 and 25 to 22.5, because the -1 of pupil 3 does not enter the divisor.
    // Part 3 has a single value, so its mean is that value.
    raster(1, {{20, -1, -1}, {3, 4, -1}, {15, -1, -1}});
    raster(2, {{25, -1, -1}, {-1, 2, -1}, {-1, -1, -1}});
    raster(3, {{-1, -1, -1}, {1, 1, -1}, {-1, -1, -1}});
    raster(4, {{2, -1, -1}, {6, 6, -1}, {-1, -1, -1}}, QStringLiteral(" "), true); // not counted
    m.lesen();
    zeilen = pruefungsteilZeilen(m);
    EXPECT_EQ(zeilen[0].schnittText(), QStringLiteral("22.5 / 30 BE"));
    // Partial grades 4 (3 × 0.45 + 4 × 0.55 = 3.55), 2 (language alone), 1.
    EXPECT_EQ(zeilen[1].schnittText(), QStringLiteral("Ø 2.33"));
    EXPECT_EQ(zeilen[2].schnittText(), QStringLiteral("15.0 / 15 BE"));
    // 20 and 20 give a whole mean, which still prints with one decimal.
    raster(2, {{20, -1, -1}, {-1, 2, -1}, {-1, -1, -1}});
    m.lesen();
    EXPECT_EQ(pruefungsteilZeilen(m)[0].schnittText(), QStringLiteral("20.0 / 30 BE"));
    // A half maximum is written with its decimal.
    lnwAendern(id, [](LNW& l) { l.aufgaben[0][1] = 20.5; });
    m.lesen();
    EXPECT_EQ(pruefungsteilZeilen(m)[0].schnittText(), QStringLiteral("20.0 / 20.5 BE"));
}

TEST_F(PruefungsteileWerteTest, GradeCellOfEitherDate)
{
    // Pupil 1: 0.5 × 1 (30 of 30) + 0.3 × 4 + 0.2 × 6 (1 of 15) = 2.9; pupil 2 has nothing.
    raster(1, {{30, -1, -1}, {3, 4, -1}, {1, -1, -1}}, QStringLiteral("+"));
    raster(2, {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}}, QStringLiteral("+"));
    setze(3, [](NotenSchriftlichEintrag& e) {
        // A decoy: the make-up cell is computed from the parts, so this 7 must not appear in it.
        e.note = 7;
        e.nachschrift = true;
        e.geloescht = false;
        e.einzelpunkteNT = NumberGrid{{15, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
        e.tendenz = QString();
    });
    // The make-up date has its own tasks and key; copies of the main ones keep the same weights
    // and thresholds in both calculations.
    lnwAendern(id, [](LNW& l) {
        l.aufgabenNT = l.aufgaben;
        l.schluesselNT = l.schluessel;
    });
    EinzelpunkteModel haupt(einzelpunkte::kPruefungsteile, id);
    EinzelpunkteModel nach(einzelpunkte::kPruefungsteileNT, id);
    haupt.lesen();
    nach.lesen();
    EXPECT_EQ(pruefungsNoteText(haupt, 1, false), QStringLiteral("3+")); // the stored tendency
    EXPECT_EQ(pruefungsNoteText(haupt, 2, false), QStringLiteral("-"));  // no tendency after "-"
    EXPECT_EQ(pruefungsNoteText(nach, 1, false), QStringLiteral("-"));   // not marked for the make-up date
    // 0.5 × 4 (15 of 30) + 0.3 × 6 + 0.2 × 6.
    EXPECT_EQ(pruefungsNoteText(nach, 3, false), QStringLiteral("5"));

    settings().put("oberstufe", true);
    haupt.lesen();
    nach.lesen();
    // The upper school's main page shows the stored grade. Computing it would give at least 0.5 ×
    // 15 = 7.5 for the 30 of 30 alone, so 07 can come only from this field.
    setze(1, [](NotenSchriftlichEintrag& e) { e.note = 7; });
    haupt.lesen();
    EXPECT_EQ(pruefungsNoteText(haupt, 1, true), QStringLiteral("07"));
    EXPECT_EQ(pruefungsNoteText(haupt, 4, true), QStringLiteral("-")); // no entry
    // A stored -1 prints as a dash although the upper school pads its grades to two digits.
    setze(2, [](NotenSchriftlichEintrag& e) { e.note = -1; });
    haupt.lesen();
    EXPECT_EQ(pruefungsNoteText(haupt, 2, true), QStringLiteral("-"));
    // The make-up page computes: 0.5 × 6 (a ratio of 0.5 gives 6 points) + 0 + 0 = 3.
    EXPECT_EQ(pruefungsNoteText(nach, 3, false), QStringLiteral("03"));
}

} // namespace
