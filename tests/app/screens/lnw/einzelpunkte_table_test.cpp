/*
 * Checks the table behind the points screens: its measures, column heads, cell texts, tints,
 * averages and taps. Tests store entries through the fixture, call `refresh` so that the model
 * reads them, and then ask the model for texts and cells by row and column. Pupil rows come first,
 * followed by an average row and, in the last place, a row of maxima; row -1 is the head and -2
 * the band above it. Columns are looked up by kind, part and cell, so most checks don't depend on
 * fixed positions.
 */
#include "app/support/lnw_fixture.h"
#include "screens/lnw/einzelpunkte_table.h"
#include "styles/einzelpunkte_colors.h"
#include "ui/fixed_column_table.h"
#include "ui/shell/dialog_runner.h"
#include "wisp/io/faulty_file_system.h"

#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>

using namespace kobrix;
using namespace kobrix::test;

namespace {

using Art = EinzelpunkteTableModel::Art;

TEST(EinzelpunkteMasse, FollowTheWindowTheFontSizeAndTheKind)
{
    // F is a width taken from the window times the font size over 1600, here 555 × 40 / 1600 =
    // 13.875. The other measures are multiples of it: a row 1.9 F, the name 8 F, grade and total
    // 4.4 F, a cell 3.2 F.
    const EinzelpunkteMasse m = einzelpunkteMasse({1000, 700}, 40, false, false, 3, true);
    EXPECT_DOUBLE_EQ(m.f, 13.875);
    EXPECT_DOUBLE_EQ(m.r, 26.3625);
    EXPECT_DOUBLE_EQ(m.name, 111);
    EXPECT_DOUBLE_EQ(m.note, 61.05);
    EXPECT_DOUBLE_EQ(m.gesamt, 61.05);
    EXPECT_DOUBLE_EQ(m.zelle, 44.4);
    EXPECT_NEAR(m.kopf, 43.8158, 1e-4);
    EXPECT_DOUBLE_EQ(m.band, 0);
    EXPECT_DOUBLE_EQ(m.rechts, 61.05 + 3 * 44.4);
    EXPECT_DOUBLE_EQ(einzelpunkteMasse({1000, 700}, 40, true, false, 3, true).r, 22.2);
    const EinzelpunkteMasse fs = einzelpunkteMasse({1000, 700}, 40, false, true, 6, true);
    EXPECT_DOUBLE_EQ(fs.zelle, 49.95);
    EXPECT_NEAR(fs.kopf, 39.4342, 1e-4);
    EXPECT_EQ(fs.band, fs.kopf);
    // The width behind F is held between 455 and 555: 500 is used as it is, 300 is raised to 455,
    // and the 1000 above was cut to 555.
    EXPECT_DOUBLE_EQ(einzelpunkteMasse({500, 900}, 35, false, false, 3, true).f, 10.9375);
    EXPECT_DOUBLE_EQ(einzelpunkteMasse({300, 900}, 35, false, false, 3, true).f, 455 * 35 / 1600.0);
    EXPECT_EQ(einzelpunkteMasse({1000, 700}, 40, false, false, 3, false).rechts, 3333);
    // Each further line adds 0.7 of the row height, up to three lines: 10, 17, 24, and 24 again
    // for four.
    const std::pair<int, double> hoehen[] = {{1, 10}, {2, 17}, {3, 24}, {4, 24}};
    for (const auto& [zeilen, hoehe] : hoehen)
        EXPECT_DOUBLE_EQ(zeilenHoehe(10, zeilen), hoehe) << zeilen;
}

class EinzelpunkteTableTest : public LnwFixture {
protected:
    void SetUp() override
    {
        LnwFixture::SetUp();
        // Queued answers are static state, so they are cleared on both sides of a test to keep one
        // test's leftovers out of the next.
        DialogRunner::clearAnswers();
    }
    void TearDown() override
    {
        m_table.reset();
        DialogRunner::clearAnswers();
        LnwFixture::TearDown();
    }

    void pruefungsteile(const NumberGrid& teile, double inhalt = 0.4) const
    {
        // Both dates get the same parts and key, so the same data serves the main and the make-up
        // variant.
        lnwAendern(id, [&](LNW& l) {
            l.modus = true;
            l.aufgaben = teile;
            l.inhaltprozent = inhalt;
            l.aufgabenNT = teile;
            l.schluesselNT = l.schluessel;
        });
    }
    // The table of `variante`, opened, in a window of 1000 × 700.
    EinzelpunkteTableModel& oeffnen(const EinzelpunkteVariante& variante)
    {
        // Replaces the table of an earlier call, so a model reference returned before is no longer
        // valid. The model is opened before it gets the window size, from which its measures
        // follow.
        m_table = std::make_unique<EinzelpunkteTable>(variante, id);
        m_table->resize(1000, 700);
        m_table->model().oeffnen();
        m_table->model().setFenster({1000, 700});
        return m_table->model();
    }
    // Columns without a part or cell, such as name, grade and total, carry -1 in both places,
    // hence the defaults. A result of -1 means that there is no such column.
    static int spalte(const EinzelpunkteTableModel& m, Art art, int teil = -1, int zelle = -1)
    {
        for (std::size_t c = 0; c < m.spalten().size(); ++c) {
            const auto& s = m.spalten()[c];
            if (s.art == art && s.teil == teil && s.zelle == zelle)
                return int(c);
        }
        return -1;
    }
    static TableCell zelle(const EinzelpunkteTableModel& m, int row, int column)
    {
        TableCell c;
        if (row == -1)
            m.headerCell(column, c);
        else
            m.cell(row, column, c);
        return c;
    }

    std::unique_ptr<EinzelpunkteTable> m_table;
};

TEST_F(EinzelpunkteTableTest, NamesOfMoreLinesMakeTheirRowHigherInBothBlocks)
{
    // Each word fills most of a line at 111 pixels; the fourth line counts as the third.
    const QString wort = QStringLiteral("Mmmmmmm");
    addPupil(1, wort, QStringLiteral("V"));
    addPupil(2, wort + u' ' + wort, QStringLiteral("W"));
    addPupil(3, QStringLiteral("X"), QStringList(3, wort).join(u' '));
    addPupil(4, QStringList(4, wort).join(u' '), QStringLiteral("Y"));
    auto& m = oeffnen(einzelpunkte::kAufgaben);
    const double r = m.masse().r;
    const int erwartet[] = {1, 2, 3, 3};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(m.zeilenLinien(row), erwartet[row]) << row;
        // Names stand in the fixed part and points in the scrolling body, which are two separate
        // views. Their row heights must agree, or the rows would drift apart.
        for (QTableView* part : {m_table->table().fixedPart(), m_table->table().body()})
            EXPECT_EQ(part->verticalHeader()->sectionSize(row), std::lround(zeilenHoehe(r, erwartet[row]))) << row;
    }
    EXPECT_EQ(m.zeilenLinien(4), 1); // the info rows
}

TEST_F(EinzelpunkteTableTest, TaskHeadsCellsAndInfoRows)
{
    settings().put("darstellungAufgabe1", 3);
    settings().put("darstellungAufgabe2", 4);
    lnwAendern(id, [](LNW& l) { l.aufgaben = {{4, 1.5}, {5, 2}, {3}, {6}}; });
    addPupil(1, QStringLiteral("A"), QStringLiteral("V"));
    addPupil(2, QStringLiteral("B"), QStringLiteral("V"));
    addPupil(3, QStringLiteral("C"), QStringLiteral("V"));
    auto& m = oeffnen(einzelpunkte::kAufgaben);
    const double f = m.masse().f;
    const int a1 = spalte(m, Art::Zelle, 0, 0);
    // With the settings 3 and 4 tasks are lettered and subtasks get Roman numerals; the second
    // line is the maximum. Cells lie side by side across tasks, so `a1` + 2 is already the first
    // one of task B.
    EXPECT_EQ(m.text(-1, a1), QStringLiteral("A.I\n4"));
    EXPECT_EQ(m.text(-1, a1 + 1), QStringLiteral("A.II\n1.5"));
    EXPECT_EQ(m.text(-1, a1 + 2), QStringLiteral("B.I\n5"));
    EXPECT_EQ(zelle(m, -1, a1).runs.at(0).pixelSize, f - 1);
    const int vierte = spalte(m, Art::Zelle, 3, 0);
    // A task with a single subtask shows only its number, in plain digits whatever the two
    // settings say, and in a larger font.
    EXPECT_EQ(m.text(-1, vierte), QStringLiteral("4\n6"));
    EXPECT_EQ(zelle(m, -1, vierte).runs.at(0).pixelSize, f + 1);
    EXPECT_EQ(m.text(-1, spalte(m, Art::Gesamt)), QStringLiteral("gesamt\n21.5"));

    setze(1, [](NotenSchriftlichEintrag& e) { e.einzelpunkte = NumberGrid{{-1, 0}, {3.5, 3}, {3}, {6}}; });
    setze(2, [](NotenSchriftlichEintrag& e) { e.einzelpunkte = NumberGrid{{4, 1}, {1.5, 2}, {3}, {6}}; });
    m.refresh();
    // -1 is an empty cell and shows nothing, while an entered 0 is a value and shows as such.
    EXPECT_EQ(m.text(0, a1), QString());
    EXPECT_EQ(m.text(0, a1 + 1), QStringLiteral("0"));
    EXPECT_EQ(m.text(0, a1 + 2), QStringLiteral("3.5"));
    EXPECT_EQ(m.text(0, spalte(m, Art::Zelle, 1, 1)), QStringLiteral("3")); // above the maximum 2
    EXPECT_EQ(zelle(m, 0, spalte(m, Art::Zelle, 1, 1)).background, einzelpunktecolors::rot100);
    // 0 + 3.5 + 3 + 3 + 6: the empty cell is skipped, and points above the maximum count in full.
    EXPECT_EQ(m.text(0, spalte(m, Art::Gesamt)), QStringLiteral("15.5"));
    EXPECT_EQ(m.text(2, spalte(m, Art::Gesamt)), QString()); // nothing entered
    // Averages: 2.5 → "2.50", 4 → "4", none → "-"; the "max." row 1.5 → "1.5".
    const int n = m.pupilRows();
    // (3.5 + 1.5) / 2 for this column. In the first one pupil 1 is empty, so the mean is pupil 2's
    // 4 alone, and whole numbers go without decimals here.
    EXPECT_EQ(m.text(n, a1 + 2), QStringLiteral("2.50"));
    EXPECT_EQ(m.text(n, a1), QStringLiteral("4"));
    EXPECT_EQ(m.text(n + 1, a1 + 1), QStringLiteral("1.5"));
    EXPECT_EQ(m.text(n + 1, spalte(m, Art::Note)), QStringLiteral("max."));
    EXPECT_EQ(m.text(n + 1, spalte(m, Art::Gesamt)), QStringLiteral("21.5"));
    EXPECT_EQ(m.text(n, spalte(m, Art::Gesamt)), QStringLiteral("16.50")); // 15.5 and 17.5

    // The red above the maximum stays when the cell is selected.
    m.setAuswahl({0, 1, 1, 0});
    EXPECT_EQ(zelle(m, 0, spalte(m, Art::Zelle, 1, 1)).background, einzelpunktecolors::rot100);
    EXPECT_EQ(zelle(m, -1, spalte(m, Art::Zelle, 1, 1)).background, einzelpunktecolors::kopfGewaehlt);
}

TEST_F(EinzelpunkteTableTest, FailingGradesAreRedExceptForMakeUpWritersOnTheMainDate)
{
    settings().put("oberstufe", true);
    lnwAendern(id, [](LNW& l) { l.aufgaben = {{100}}; });
    for (qint64 sid = 1; sid <= 4; ++sid)
        addPupil(sid, QStringLiteral("S%1").arg(sid), QStringLiteral("V"));
    auto& m = oeffnen(einzelpunkte::kAufgaben);
    // 0, 2 and 4 points with the default key; pupil 4 writes later but has a grade 0.
    const std::pair<qint64, double> punkte[] = {{1, 5}, {2, 30}, {3, 40}};
    // The init capture copies `p`, because C++17 does not let a lambda capture a structured
    // binding directly.
    for (const auto& [sid, p] : punkte)
        setze(sid, [p = p](NotenSchriftlichEintrag& e) { e.einzelpunkte = NumberGrid{{p}}; });
    setze(4, [](NotenSchriftlichEintrag& e) {
        e.note = 0;
        e.nachschrift = true;
    });
    m.refresh();
    const int note = spalte(m, Art::Note);
    EXPECT_EQ(m.text(0, note), QStringLiteral("0"));
    EXPECT_EQ(zelle(m, 0, note).background, einzelpunktecolors::rot100);
    EXPECT_EQ(m.text(1, note), QStringLiteral("02"));
    EXPECT_EQ(zelle(m, 1, note).background, einzelpunktecolors::rot50);
    EXPECT_EQ(m.text(2, note), QStringLiteral("04"));
    EXPECT_NE(zelle(m, 2, note).background, einzelpunktecolors::rot50);
    EXPECT_NE(zelle(m, 2, note).background, einzelpunktecolors::rot100);
    // The same grade 0 that is red for pupil 1 stays untinted here, as this pupil writes at the
    // make-up date.
    EXPECT_NE(zelle(m, 3, note).background, einzelpunktecolors::rot100);
    EXPECT_EQ(m.text(-1, note), QStringLiteral("Punkte"));
}

TEST_F(EinzelpunkteTableTest, AClassWithoutPupilsShowsTheTwoInfoRows)
{
    for (const auto* v : {&einzelpunkte::kAufgaben, &einzelpunkte::kPruefungsteile}) {
        if (v->pruefungsteile)
            pruefungsteile({{1, 10, 1}});
        auto& m = oeffnen(*v);
        ASSERT_EQ(m.rowCount(), 2);
        // Without pupils row 0 is already the average row, and "-" stands for a mean of nothing.
        EXPECT_EQ(m.text(0, spalte(m, Art::Zelle, 0, 0)), QStringLiteral("-"));
        EXPECT_EQ(m.text(0, spalte(m, Art::Note)), v->pruefungsteile ? QString() : QStringLiteral("-"));
    }
}

TEST_F(EinzelpunkteTableTest, ExamPartHeadsValuesAndTints)
{
    // A maximum of -1 gives a part the three columns for content, language and partial grade; a
    // real maximum gives points and the degree of solution. The 0.25 is the content's share, which
    // leaves 75% for language, and 12.5 is rounded to 13 in the head.
    pruefungsteile({{0.3, -1, 2}, {0.5, 12.5, 1}, {0.2, 15, 7}}, 0.25);
    addPupil(1, QStringLiteral("A"), QStringLiteral("V"));
    addPupil(2, QStringLiteral("B"), QStringLiteral("V"));
    auto& m = oeffnen(einzelpunkte::kPruefungsteile);
    const int inh = spalte(m, Art::Zelle, 0, 0);
    EXPECT_EQ(m.text(-1, inh), QStringLiteral("Inh.\n(25%)"));
    EXPECT_EQ(m.text(-1, inh + 1), QStringLiteral("Spr.\n(75%)"));
    EXPECT_EQ(m.text(-1, inh + 2), QStringLiteral("Teil-\nnote"));
    EXPECT_EQ(m.text(-1, spalte(m, Art::Zelle, 1, 0)), QStringLiteral("BE\n(13)"));
    EXPECT_EQ(m.text(-1, spalte(m, Art::Zelle, 1, 1)), QStringLiteral("Lsg-\ngrad"));
    EXPECT_EQ(m.text(-2, inh), QStringLiteral("Hörverstehen\n30%"));
    EXPECT_EQ(m.text(-2, spalte(m, Art::Zelle, 2, 0)), QStringLiteral("Sprachmittlung\n20%"));
    EXPECT_EQ(m.text(-2, inh + 1), QString()); // inside the part's band cell
    EXPECT_EQ(m.text(-1, spalte(m, Art::Nr)), QStringLiteral("\n  Nr."));

    setze(1, [](NotenSchriftlichEintrag& e) { e.einzelpunkte = NumberGrid{{7, 5, -1}, {5, -1, -1}, {10, -1, -1}}; });
    // A make-up writer on the main grid: "-" alone, no tendency after it, empty part cells.
    setze(2, [](NotenSchriftlichEintrag& e) {
        e.tendenz = QStringLiteral("+");
        e.nachschrift = true;
        e.einzelpunkte = NumberGrid{{2, 2, -1}, {-1, -1, -1}, {-1, -1, -1}};
    });
    m.refresh();
    EXPECT_EQ(m.text(0, inh), QStringLiteral("7"));
    EXPECT_EQ(zelle(m, 0, inh).background, einzelpunktecolors::rot100);        // above 6 on the 1 to 6 scale
    EXPECT_EQ(m.text(0, spalte(m, Art::Zelle, 2, 1)), QStringLiteral("0.67")); // 10 of 15
    // The stored 2 and 2 of this entry must not show through: on the main date it counts as not
    // written.
    EXPECT_EQ(m.text(1, spalte(m, Art::Note)), QStringLiteral("-"));
    EXPECT_EQ(m.text(1, spalte(m, Art::Gesamt)), QStringLiteral("-"));
    EXPECT_EQ(m.text(1, inh), QString());

    settings().put("oberstufe", true);
    setze(1, [](NotenSchriftlichEintrag& e) { e.einzelpunkte = NumberGrid{{5, 7, -1}, {5, -1, -1}, {0, -1, -1}}; });
    m.refresh();
    // On the 0 to 15 scale grades are padded to two digits, while raw points such as the 5 further
    // down are not.
    EXPECT_EQ(m.text(0, inh), QStringLiteral("05"));
    EXPECT_EQ(m.text(0, inh + 1), QStringLiteral("07"));
    EXPECT_NE(zelle(m, 0, inh + 1).background, einzelpunktecolors::rot100); // 7 points are in range
    EXPECT_EQ(m.text(0, spalte(m, Art::Zelle, 1, 0)), QStringLiteral("5"));
    EXPECT_EQ(m.text(0, spalte(m, Art::Zelle, 2, 1)), QStringLiteral("00"));
    EXPECT_EQ(zelle(m, 0, spalte(m, Art::Zelle, 2, 1)).background, einzelpunktecolors::berechnet);
}

TEST_F(EinzelpunkteTableTest, ExamPartMeansAverageRoundedPartialGradesOfTheCountedEntries)
{
    pruefungsteile({{0.5, -1, 1}, {0.5, 10, 2}});
    addPupil(1, QStringLiteral("A"), QStringLiteral("V"));
    addPupil(2, QStringLiteral("B"), QStringLiteral("V"));
    addPupil(3, QStringLiteral("C"), QStringLiteral("V"), kKlasse, false);
    addPupil(4, QStringLiteral("D"), QStringLiteral("V"));
    settings().put("zeigeDeaktivierte", true);
    auto& m = oeffnen(einzelpunkte::kPruefungsteile);
    // Turning the setting off hides pupil 3 at the next refresh, so rows 0 to 2 are pupils 1, 2
    // and 4.
    settings().put("zeigeDeaktivierte", false);
    setze(1, [](NotenSchriftlichEintrag& e) { e.einzelpunkte = NumberGrid{{1, 2, -1}, {-1, -1, -1}}; }); // 1.6 → 2
    setze(3, [](NotenSchriftlichEintrag& e) { e.einzelpunkte = NumberGrid{{2, 2, -1}, {-1, -1, -1}}; }); // hidden
    setze(4, [](NotenSchriftlichEintrag& e) {
        e.geloescht = true;
        e.einzelpunkte = NumberGrid{{6, 6, -1}, {-1, -1, -1}};
    });
    m.refresh();
    ASSERT_EQ(m.pupilRows(), 3);
    const int n = m.pupilRows();
    const int inh = spalte(m, Art::Zelle, 0, 0);
    // Pupil 3 is hidden but still counts, and the discarded pupil 4 does not: (1 + 2) / 2 = 1.50,
    // where the 6 would have made it 3.00.
    EXPECT_EQ(m.text(n, inh), QStringLiteral("1.50"));
    EXPECT_EQ(m.text(n, inh + 1), QStringLiteral("2.00"));
    // Pupil 1 has 0.4 × 1 + 0.6 × 2 = 1.6, rounded to 2 before averaging, and pupil 3 has 2. The
    // mean of the unrounded values would be 1.80.
    EXPECT_EQ(m.text(n, inh + 2), QStringLiteral("2.00")); // not 1.80
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(m.text(n, spalte(m, Art::Zelle, 1, k)), QStringLiteral("-")) << k;
    // The discarded entry shows its grade in brackets.
    EXPECT_EQ(m.text(2, spalte(m, Art::Note)), QStringLiteral("(6 )"));
    EXPECT_EQ(zelle(m, 2, spalte(m, Art::Gesamt)).background, einzelpunktecolors::verworfenSumme);
}

TEST_F(EinzelpunkteTableTest, TapsSelectDeselectAndToggleTheCount)
{
    lnwAendern(id, [](LNW& l) { l.aufgaben = {{10, 10}}; });
    addPupil(1, QStringLiteral("A"), QStringLiteral("V"));
    addPupil(2, QStringLiteral("B"), QStringLiteral("V"));
    auto& m = oeffnen(einzelpunkte::kAufgaben);
    setze(1, [](NotenSchriftlichEintrag& e) { e.einzelpunkte = NumberGrid{{6, 6}}; }); // "3 "
    setze(2, [](NotenSchriftlichEintrag& e) { e.einzelpunkte = NumberGrid{{10, 10}}; });
    m.refresh();
    const int b = spalte(m, Art::Zelle, 0, 1);
    m.tippen(1, b, {});
    EXPECT_EQ(m.auswahl(), (EinzelpunkteAuswahl{1, 0, 1, 0}));
    m.tippen(1, b, {}); // the selected cell again: the row goes, the head keeps its tint
    EXPECT_EQ(m.auswahl(), (EinzelpunkteAuswahl{-1, 0, 1, 0}));
    EXPECT_EQ(zelle(m, -1, b).background, einzelpunktecolors::kopfGewaehlt);
    m.tippen(0, spalte(m, Art::Name), {});
    EXPECT_EQ(m.auswahl().row, 0);
    m.tippen(0, spalte(m, Art::Name), {});
    EXPECT_EQ(m.auswahl(), (EinzelpunkteAuswahl{-1, 0, 1, 0}));
    m.tippen(m.pupilRows(), b, {}); // an info row: nothing
    EXPECT_EQ(m.auswahl().row, -1);

    // The toggle: the icon in the selected row's number cell.
    const int note = spalte(m, Art::Note);
    // 12 of 20 points give a 3 and 20 of 20 a 1. Once the 3 is discarded only the 1 is left, hence
    // 1.00 further down.
    EXPECT_EQ(m.text(m.pupilRows(), note), QStringLiteral("2.00"));
    m.tippen(0, 0, {});
    EXPECT_EQ(m.data(m.index(0, 0), Qt::ToolTipRole).toString(), QStringLiteral("Note nicht werten"));
    const QPoint mitte(16, m.rowHeight(0) / 2);
    // The position within the cell decides: on the icon the tap toggles, elsewhere it acts as a
    // second tap on the selected row. The icon exists only while the row is selected, so a
    // selecting tap must come first.
    m.tippen(0, 0, {1, 1}); // beside the icon: deselects
    EXPECT_EQ(m.auswahl().row, -1);
    EXPECT_FALSE(von(1)->geloescht.value_or(false));
    m.tippen(0, 0, {});
    m.tippen(0, 0, mitte);
    EXPECT_TRUE(von(1)->geloescht.value_or(false));
    EXPECT_EQ(m.text(0, note), QStringLiteral("(3 )"));
    EXPECT_EQ(zelle(m, 0, note).runs.at(0).color, einzelpunktecolors::verworfenNote);
    EXPECT_EQ(m.text(m.pupilRows(), note), QStringLiteral("1.00"));
    EXPECT_EQ(m.data(m.index(0, 0), Qt::ToolTipRole).toString(), QStringLiteral("Note werten"));

    // A refused write changes nothing and says so in red.
    reopenOn(faulty);
    faulty.failCall(1, wisp::FaultyFileSystem::Op::Write);
    // The row is still selected after the toggle, so this tap hits the icon again and would count
    // the grade once more if the write went through.
    m.tippen(0, 0, mitte);
    EXPECT_TRUE(von(1)->geloescht.value_or(false));
    auto* fehler = m_table->findChild<QLabel*>(QStringLiteral("einzelpunkteFehler"));
    ASSERT_TRUE(fehler);
    EXPECT_EQ(fehler->text(), QStringLiteral("Die Eingabe konnte nicht gespeichert werden."));
    EXPECT_EQ(m.text(0, note), QStringLiteral("(3 )"));
}

TEST_F(EinzelpunkteTableTest, AHeadTapOfTheExamPartsTableOpensTheDatesDialog)
{
    pruefungsteile({{1, -1, 1}});
    addPupil(1, QStringLiteral("A"), QStringLiteral("V"));
    auto& m = oeffnen(einzelpunkte::kPruefungsteileNT);
    QString geoeffnet;
    // Runs in place of the dialog while the signal below is being handled, so capturing the local
    // string by reference holds. Storing the new share here shows that the table reads the
    // assessment again once the dialog is accepted, without a call to `refresh`.
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        geoeffnet = dialog.objectName();
        lnwAendern(id, [](LNW& l) { l.inhaltprozent = 0.6; }); // as the dialog stores it
        return int(QDialog::Accepted);
    });
    const int inh = spalte(m, Art::Zelle, 0, 0);
    emit m_table->table().headerTapped(inh);
    EXPECT_EQ(geoeffnet, QStringLiteral("PruefungsteileFestlegenNT"));
    EXPECT_EQ(m.text(-1, inh), QStringLiteral("Inh.\n(60%)"));
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
}

} // namespace
