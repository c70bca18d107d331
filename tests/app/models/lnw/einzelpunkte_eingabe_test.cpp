#include "models/lnw/einzelpunkte_eingabe.h"
#include "models/lnw/redo.h"

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

// Keys typed one after another into one cell: '<' is Backspace.
std::vector<double> tippe(double zelle, const char* keys, std::optional<int> skala = std::nullopt)
{
    std::vector<double> werte;
    int mode = 0;
    for (const char* k = keys; *k; ++k) {
        if (*k == '<') {
            zelle = entferneStelle(zelle, mode);
        } else if (const auto w = schreibeZahl(zelle, QChar::fromLatin1(*k), mode, skala)) {
            zelle = *w;
        }
        werte.push_back(zelle);
    }
    return werte;
}

TEST(EinzelpunkteEingabe, KeysTypeWholeAndHalfPointsWithinTheirLimits)
{
    struct Fall {
        double zelle;
        const char* keys;
        std::optional<int> skala;
        std::vector<double> werte;
    } faelle[] = {
        {6, "25.3<<<", {}, {2, 25, 25.5, 253, 25, 2, -1}},
        {-1, "1234", {}, {1, 12, 123, 123}}, // a fourth digit before the point changes nothing
        {-1, "73.2", {}, {7, 73, 73.5, 732}},
        {-1, "..<<", {}, {0.5, 0.5, 0, -1}},
        {4, "91.<<<", {}, {9, 91, 91.5, 91, 9, -1}},
        {12.5, "<", {}, {-1}},            // the first Backspace after a selection change empties the cell
        {-1, "70.3", 6, {-1, -1, -1, 3}}, // the 1 to 6 scale takes no 7, no 0 and no half
        {-1, "15", 15, {1, 15}},
        {-1, "16", 15, {1, 1}},
        {-1, "05", 15, {0, 5}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(tippe(f.zelle, f.keys, f.skala), f.werte) << f.keys;
    int mode = 0;
    EXPECT_FALSE(schreibeZahl(3, u'x', mode));
    EXPECT_EQ(mode, 0);
}

TEST(EinzelpunkteEingabe, MovesOverTasksAndExamParts)
{
    const EinzelpunkteRaster aufgaben({{2, 2}, {3}, {1, 1, 1}}, false, 3);
    using A = EinzelpunkteAuswahl;
    // Arrow left at a row's first cell: the last subtask of the last task in the row above.
    EXPECT_EQ(zellen::zurueck(aufgaben, {2, 0, 0, 1}), (A{1, 2, 2, 0}));
    EXPECT_EQ(zellen::zurueck(aufgaben, {0, 0, 0, 0}), std::nullopt);
    // The back arrow along the row stops at its first cell.
    EXPECT_EQ(zellen::zelleZurueck(aufgaben, {2, 0, 0, 0}, false), std::nullopt);
    EXPECT_EQ(zellen::zelleZurueck(aufgaben, {2, 1, 0, 0}, false), (A{2, 0, 1, 0}));
    // Down mode: Enter in the last row goes to the first row of the next subtask, then task.
    EXPECT_EQ(zellen::zelleVor(aufgaben, {2, 0, 0, 0}, true), (A{0, 0, 1, 0}));
    EXPECT_EQ(zellen::zelleVor(aufgaben, {2, 0, 1, 0}, true), (A{0, 1, 0, 0}));
    EXPECT_EQ(zellen::zelleVor(aufgaben, {2, 2, 2, 0}, true), std::nullopt);
    // Along the row: Enter in the last cell goes to the next row's first.
    EXPECT_EQ(zellen::zelleVor(aufgaben, {0, 2, 2, 0}, false), (A{1, 0, 0, 0}));
    EXPECT_EQ(zellen::vor(aufgaben, {2, 2, 2, 0}), std::nullopt);
    // The make-up forward arrow and the keypad do not wrap.
    EXPECT_EQ(zellen::naechsteOhneUmbruch(aufgaben, {2, 0, 1, 0}, true), std::nullopt);
    EXPECT_EQ(zellen::naechsteOhneUmbruch(aufgaben, {1, 2, 2, 0}, false), std::nullopt);
    EXPECT_EQ(zellen::naechsteOhneUmbruch(aufgaben, {1, 0, 1, 0}, false), (A{1, 1, 0, 0}));
    // Without a selected row: down selects the first row, up changes nothing.
    EXPECT_EQ(zellen::runter(aufgaben, {-1, 1, 0, 0}), (A{0, 1, 0, 0}));
    EXPECT_EQ(zellen::auf(aufgaben, {-1, 1, 0, 0}), std::nullopt);
    EXPECT_EQ(zellen::vor(aufgaben, {-1, 2, 2, 0}), (A{0, 0, 0, 0}));

    // Exam parts [Teilnote, BE]: the content cell leads to the language cell.
    const EinzelpunkteRaster teile({{0.5, -1, 1}, {0.5, 20, 2}}, true, 3);
    EXPECT_EQ(teile.zellen(0), 2);
    EXPECT_EQ(teile.zellen(1), 1);
    EXPECT_EQ(zellen::runter(teile, {2, 0, 0, 0}), (A{0, 0, 1, 0}));
    EXPECT_EQ(zellen::runter(teile, {2, 0, 1, 0}), (A{0, 1, 0, 0}));
    EXPECT_EQ(zellen::zurueck(teile, {1, 0, 0, 0}), std::nullopt);
    EXPECT_EQ(zellen::zurueck(teile, {1, 1, 0, 0}), (A{1, 0, 1, 0}));

    // Without rows or tasks no move selects anything.
    for (const EinzelpunkteRaster& leer : {EinzelpunkteRaster({{2}}, false, 0), EinzelpunkteRaster({}, false, 3)}) {
        EXPECT_EQ(zellen::vor(leer, {-1, 0, 0, 0}), std::nullopt);
        EXPECT_EQ(zellen::runter(leer, {-1, 0, 0, 0}), std::nullopt);
        EXPECT_EQ(zellen::zurueck(leer, {0, 0, 0, 0}), std::nullopt);
    }
}

TEST(EinzelpunkteEingabe, KeypadTilesFollowTheMaximumOrTheGradeScale)
{
    struct Fall {
        double maximum;
        bool teilnote;
        bool oberstufe;
        bool pruefungsteile;
        std::size_t anzahl;
        double seitenverhaeltnis;
    } faelle[] = {
        {4, false, false, false, 10, 2.0},  {1.5, false, false, false, 5, 2.0}, {0, false, false, false, 2, 2.0},
        {2.5, false, false, false, 7, 2.0}, {6, false, false, false, 14, 2.0},  {6.5, false, false, false, 15, 2.5},
        {7, false, false, false, 16, 2.5},  {8, false, false, true, 18, 2.5},   {20, false, false, true, 42, 2.5},
        {-1, true, true, true, 17, 2.5},    {-1, true, false, true, 7, 2.5},
    };
    for (const Fall& f : faelle) {
        const Tastatur t = punkteTastatur(f.maximum, f.teilnote, f.oberstufe, f.pruefungsteile);
        ASSERT_EQ(t.kacheln.size(), f.anzahl) << f.maximum;
        EXPECT_EQ(t.seitenverhaeltnis, f.seitenverhaeltnis) << f.maximum;
        EXPECT_EQ(t.kacheln.back().text, QStringLiteral("-"));
        EXPECT_EQ(t.kacheln.back().wert, -1);
    }
    // Maximum 4: "-" right of "4"; 1.5: "-" alone on the left, after "1.5".
    const Tastatur vier = punkteTastatur(4, false, false, false);
    EXPECT_EQ(vier.kacheln[8].text, QStringLiteral("4"));
    EXPECT_EQ(vier.kacheln[7].text, QStringLiteral("3.5"));
    const Tastatur halb = punkteTastatur(1.5, false, false, false);
    EXPECT_EQ(halb.kacheln[3].text, QStringLiteral("1.5"));
    EXPECT_EQ(halb.kacheln[3].wert, 1.5);
    const Tastatur ober = punkteTastatur(-1, true, true, true);
    EXPECT_EQ(ober.kacheln[7].text, QStringLiteral("07"));
    EXPECT_EQ(ober.kacheln[12].wert, 12.0);
    EXPECT_EQ(punkteTastatur(-1, true, false, true).kacheln[0].text, QStringLiteral("1"));
}

TEST(EinzelpunkteEingabe, ScrollingJumpsSixRowsThenRestsForFiveMoves)
{
    // 40 rows of 20 pixels under a screen 800 high, moving down row by row.
    const double r = 20;
    int offset = 0;
    int countdown = 0;
    std::vector<int> spruenge;
    for (int row = 0; row < 40; ++row) {
        const double platz = 0.65 * 800 - (4 * r + r * row);
        if (const auto neu = scrollSchritt(platz, row <= 1, offset, 360, 6 * r, countdown)) {
            if (*neu != offset)
                spruenge.push_back(row);
            offset = *neu;
        }
    }
    EXPECT_EQ(spruenge, (std::vector<int>{23, 29, 35}));
    EXPECT_EQ(offset, 360); // the last jump stops at the largest offset
    // Back at the start the table goes to 0.
    EXPECT_EQ(scrollSchritt(100, true, 240, 360, 120, countdown), 0);
    EXPECT_EQ(scrollSchritt(100, false, 240, 360, 120, countdown), std::nullopt);
}

TEST(RedoListe, KeepsTheNewestTwentyOneSteps)
{
    RedoListe liste;
    for (int i = 0; i < 30; ++i)
        liste.push({QStringLiteral("k%1").arg(i), nullptr, 0, 0, i});
    EXPECT_EQ(liste.size(), 21u);
    EXPECT_EQ(liste.neuester().zeile, 29);
    for (int i = 29; i >= 9; --i) {
        ASSERT_FALSE(liste.empty());
        EXPECT_EQ(liste.neuester().zeile, i);
        liste.pop();
    }
    EXPECT_TRUE(liste.empty());
}

} // namespace
