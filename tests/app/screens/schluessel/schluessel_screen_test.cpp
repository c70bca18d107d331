/*
 * Tests the grading key page from its size rule and its pupil table up to the whole screen. The
 * screen tests fill the boxes first, build the page with oeffnen, drive it by clicks, slider moves
 * or direct calls, and then check both the widgets and what was stored. That order matters because
 * opening the page writes too: it grades entries, creates missing ones and stores default display
 * settings. The main date and the make-up date are two variants of one screen, with separate
 * points and keys but a shared class default.
 */
#include "app/screens/schluessel/zellen_passen.h"
#include "app/support/noten_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/lnw/create_lnw.h"
#include "models/restartable_timer.h"
#include "platform/timer_backend.h"
#include "screens/schluessel/schluessel_screen.h"
#include "screens/schluessel/zellen_tafel.h"
#include "styles/palette.h"
#include "ui/fixed_column_table.h"
#include "ui/noten_verteilung_chart.h"
#include "ui/shrink_to_fit_text.h"
#include "ui/table_cell.h"
#include "ui/text_metrics.h"
#include "wisp/io/faulty_file_system.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace kobrix {
namespace {

// The numbers follow one chain: the window's smaller side, kept between 455 and 555, times the
// second argument over 1600 gives the font size, and the widths are multiples of that. For 1000 ×
// 500 at 30 this is 500 * 30 / 1600 = 9.375, then 8 times that is 75 for nameWidth, 4.4 times is
// 41.25 for noteWidth and 20.4 times is 191.25 for rightSideWidth.
TEST(SchluesselGroessen, OneRuleFromTheWindowsSmallerSide)
{
    const SchluesselGroessen g = schluesselGroessen(QSize(1000, 500), 30);
    EXPECT_DOUBLE_EQ(g.fontSize, 9.375);
    EXPECT_DOUBLE_EQ(g.h, 15.9375);
    EXPECT_DOUBLE_EQ(g.nameWidth, 75);
    EXPECT_DOUBLE_EQ(g.noteWidth, 41.25);
    EXPECT_DOUBLE_EQ(g.rightSideWidth, 191.25);
    EXPECT_NEAR(g.kopfHoehe, 21.7105, 1e-4);
    EXPECT_DOUBLE_EQ(g.zellenAbstand, 0.9375);
    // A smaller side of 1080 counts as 555, so the font is 555 * 35 / 1600 = 12.140625; larger
    // windows do not enlarge the page further.
    const SchluesselGroessen gross = schluesselGroessen(QSize(1920, 1080), 35);
    EXPECT_DOUBLE_EQ(gross.fontSize, 12.140625);
    EXPECT_DOUBLE_EQ(gross.rightSideWidth, 247.66875);
    // At the low end a side of 300 is raised to 455, while the 480 at the end of this test lies
    // within the limits and is used as it is.
    EXPECT_DOUBLE_EQ(schluesselGroessen(QSize(800, 300), 35).fontSize, 455 * 35 / 1600.0);
    const SchluesselGroessen breit = schluesselGroessen(QSize(1600, 900), 30);
    EXPECT_DOUBLE_EQ(breit.fontSize, 10.40625);
    EXPECT_DOUBLE_EQ(breit.nameWidth, 83.25);
    EXPECT_DOUBLE_EQ(breit.noteWidth, 45.7875);
    EXPECT_DOUBLE_EQ(breit.rightSideWidth, 212.2875);
    EXPECT_DOUBLE_EQ(schluesselGroessen(QSize(1000, 480), 35).fontSize, 10.5);
}

// Every line of a name is seen: its row has as many lines as the name takes
// in the width its cell leaves it.
TEST(SchluesselTabelle, NamesStandTenInAndTheirRowsHoldEveryLine)
{
    const SchluesselGroessen g = schluesselGroessen(QSize(1000, 500), 30);
    // A surname that fills the whole column on one line.
    QString knapp = QStringLiteral("M");
    // Grows the name until one more letter would wrap at the full column width. What remains is
    // the tightest one-line name, so it must wrap as soon as the cell's inset takes some of that
    // width away.
    while (textLineCount(knapp + QLatin1Char('m'), g.fontSize, g.nameWidth, 3) == 1)
        knapp += QLatin1Char('m');
    const QString namen[][2] = {{QStringLiteral("Adler"), QStringLiteral("Ida")},
                                {knapp, QStringLiteral("Ida")},
                                {QStringLiteral("Ida"), knapp},
                                {QStringLiteral("Meyer-Lüdenscheidt von Hohenzollern"), QStringLiteral("Anna")}};
    std::vector<SchuelerZeile> zeilen;
    for (const auto& n : namen) {
        SchuelerZeile z;
        z.name = n[0];
        z.vorname = n[1];
        // The line count is worked out before the table sees the row, from the same sizes g. The
        // check below measures the cells on its own and compares, so a count that ignored the
        // padding would be too small for the tight names.
        z.zeilen = schuelerZeilen(n[0], n[1], g);
        zeilen.push_back(z);
    }
    SchluesselTabelle tabelle;
    tabelle.setDaten(g, zeilen, QStringLiteral("2.00"));
    for (int row = 0; row < int(zeilen.size()); ++row) {
        for (int column : {1, 2}) {
            TableCell cell;
            tabelle.cell(row, column, cell);
            EXPECT_EQ(cell.padding.left(), 10);
            const int breite = tabelle.columnWidth(column) - cell.padding.left() - cell.padding.right();
            // Measured in the width left after both paddings. Less or equal is enough, because the
            // row takes the taller of its two names: the short one beside a wrapped one needs
            // fewer lines.
            EXPECT_LE(textLineCount(cell.plainText(), cell.pixelSize, breite, cell.maxLines),
                      zeilen[std::size_t(row)].zeilen)
                << row << " " << column;
        }
    }
    // The tight name wraps once the inset is taken off.
    EXPECT_EQ(zeilen[1].zeilen, 2);
}

// Gives the screen tests one stored exam, helpers that add pupils for either date, and readers
// that look into the shown tables or straight into the boxes.
class SchluesselScreenTest : public test::NotenFixture {
protected:
    void SetUp() override
    {
        NotenFixture::SetUp();
        // Both dates get two tasks of 10 points, 20 in total, so a pupil's percentage is the
        // points times five: 15 points are 75 percent.
        auto l = lnw(kId, tag(2024, 11, 7), 2, QStringLiteral("Ex"));
        l->modus = false;
        l->aufgaben = NumberGrid{{10.0}, {10.0}};
        l->aufgabenNT = NumberGrid{{10.0}, {10.0}};
        l->schluessel = standardSchluessel();
        l->schluesselNT = standardSchluessel();
        lnwbox().put(kId.toStdString(), l);
        // The class default starts out equal to both keys of the exam. A test that wants to see a
        // default being loaded must first make the two differ.
        settings().put(klassekeys::kSchluessel, FieldCodec<NumberList>::toValue(standardSchluessel()));
    }

    // A make-up writer with `punkte` of 20 at the make-up date.
    void nachschreiber(qint64 sid, const QString& name, double punkte, bool geloescht = false)
    {
        addPupil(sid, name, QStringLiteral("V%1").arg(sid));
        // The -1 stands for no grade yet. The entry goes in ungraded, and the grade that tests
        // read later was worked out by the page when it opened.
        auto e = ergebnis(*lnwbox().get(kId.toStdString()), sid, -1);
        e->nachschrift = true;
        e->geloescht = geloescht;
        // Fills the first task up to its 10 points and puts the rest in the second: 18 becomes 10
        // and 8, 9 becomes 9 and 0. Totals above 20 would exceed the second task.
        e->einzelpunkteNT = NumberGrid{{std::min(punkte, 10.0)}, {std::max(0.0, punkte - 10.0)}};
        speichere(e);
    }

    // Replaces the page held by the fixture, which destroys the previous one. Pointers to an
    // earlier screen or its widgets must not be used after a second call. Data and settings have
    // to be in the boxes beforehand, as the page acts on them while opening.
    SchluesselScreen* oeffnen(const SchluesselVariante& variante = schluessel::kNachtermin, QSize groesse = {1280, 800})
    {
        m_screen = std::make_unique<SchluesselScreen>(variante, kId, timer);
        m_screen->resize(groesse);
        m_screen->show();
        test::nextTurns();
        return m_screen.get();
    }

    SchluesselTabelle* tabelle() const
    {
        // The cast is unchecked and relies on the table named schuelerTabelle having a
        // SchluesselTabelle as its model.
        return static_cast<SchluesselTabelle*>(
            m_screen->findChild<FixedColumnTable*>(QStringLiteral("schuelerTabelle"))->model());
    }
    TableCell zelle(int row, int column) const
    {
        TableCell c;
        tabelle()->cell(row, column, c);
        return c;
    }
    ZellenTafel* tafel(const char* name) const { return m_screen->findChild<ZellenTafel*>(QString::fromLatin1(name)); }
    QString tafelText(const char* name, int row, int column) const
    {
        // Neither index is checked, so tests assert the number of rows first where it depends on
        // the scale. Row 0 is the header.
        return tafel(name)->zeilen()[std::size_t(row)].zellen[std::size_t(column)].zelle.plainText();
    }
    // Reads the make-up key from the box at each call, so it shows what the page has stored and
    // not what its widgets hold. Entries are indexed by points from the upper school scale; on the
    // 1 to 6 scale entry 10 is the floor of grade 2, entry 4 of grade 4 and entry 1 of grade 5.
    NumberList nt() const { return *lnwbox().get(kId.toStdString())->schluesselNT; }
    qint64 note(qint64 sid) const
    {
        // Uses -2 for an entry without a grade value, to keep it apart from a stored -1. The entry
        // itself must exist, as the pointer is not checked.
        return schriftlichbox().get(schriftlichKey(kId, sid).toStdString())->note.value_or(-2);
    }
    QString panelTitel() const
    {
        // A missing label gives an empty text, so an empty result means that no threshold panel
        // with a title is showing.
        auto* l = m_screen->findChild<QLabel*>(QStringLiteral("panelTitel"));
        return l ? l->text() : QString();
    }
    void tippeZeile(int tafelZeile)
    {
        // Sends a real click to the middle of the row's second cell, so the table's own hit
        // testing is covered. As the header is row 0, row 4 is grade 4 on the 1 to 6 scale.
        ZellenTafel* t = tafel("schluesselTabelle");
        const QPoint pos = t->zellenRechteck(tafelZeile, 1).center();
        QTest::mouseClick(t, Qt::LeftButton, {}, pos);
        test::nextTurns();
    }

    // A pupil of the main date with `punkte` of 20 (negative: no entry).
    void schreiber(qint64 sid, const QString& name, double punkte, bool geloescht = false, bool aktiv = true)
    {
        addPupil(sid, name, QStringLiteral("V%1").arg(sid), kKlasse, aktiv);
        if (punkte < 0)
            return;
        auto e = ergebnis(*lnwbox().get(kId.toStdString()), sid, -1);
        e->nachschrift = false;
        e->geloescht = geloescht;
        e->einzelpunkte = NumberGrid{{std::min(punkte, 10.0)}, {std::max(0.0, punkte - 10.0)}};
        speichere(e);
    }
    QString statistikTitel() const
    {
        return m_screen->findChild<ShrinkToFitText*>(QStringLiteral("statistikTitel"))->text();
    }

    static inline const QString kId = QStringLiteral("2024-11-07 10:00:00.000001_2");
    // The order of these three counts: members are destroyed in reverse, so the screen goes before
    // the timer it was given, and the timer before its backend.
    FakeTimerBackend backend;
    RestartableTimer timer{10, backend};
    std::unique_ptr<SchluesselScreen> m_screen;
};

// Out of 20 points 18, 15, 9 and 5 are 90, 75, 45 and 25 percent, giving grades 1, 2, 4 and 5.
// Dorn's 5 is discarded, so the mean is (1 + 2 + 4) / 3 = 2.33.
TEST_F(SchluesselScreenTest, PupilTableShowsTheStoredMakeUpGradesAndTheirMean)
{
    nachschreiber(1, QStringLiteral("Cramer"), 18);
    nachschreiber(2, QStringLiteral("Adler"), 15);
    nachschreiber(3, QStringLiteral("Berg"), 9);
    nachschreiber(4, QStringLiteral("Dorn"), 5, true);
    addPupil(5, QStringLiteral("Eck"), QStringLiteral("Ida"));
    ergebnis(*lnwbox().get(kId.toStdString()), 5, 3);
    oeffnen();
    // Grades stored before anything is shown, the discarded one too.
    EXPECT_EQ(note(1), 1);
    EXPECT_EQ(note(2), 2);
    EXPECT_EQ(note(3), 4);
    EXPECT_EQ(note(4), 5);
    EXPECT_EQ(note(5), 3) << "a main-date entry is not touched";
    // Four make-up writers sorted by name plus the mean row; Eck has just a main date entry and is
    // not listed. Row 0 is therefore Adler, row 3 the discarded Dorn and row 4 the mean.
    ASSERT_EQ(tabelle()->rowCount(), 5);
    EXPECT_EQ(zelle(0, 1).plainText(), QStringLiteral("Adler"));
    // The trailing blank fills the place of a tendency sign; a grade with one reads "2-".
    EXPECT_EQ(zelle(0, 3).plainText(), QStringLiteral("2 "));
    EXPECT_EQ(zelle(3, 3).plainText(), QStringLiteral("5 "));
    EXPECT_EQ(zelle(3, 3).runs[0].color, palette::grey);
    EXPECT_LT(zelle(3, 3).runs[0].pixelSize, zelle(0, 3).runs[0].pixelSize);
    EXPECT_EQ(zelle(4, 3).plainText(), QStringLiteral("2.33"));

    // Participants counted once: one of four excluded; grades 1, 2 and 4 counted.
    EXPECT_EQ(tafelText("statistik", 2, 0), QStringLiteral("3 (4)"));
    EXPECT_EQ(tafelText("statistik", 2, 1), QStringLiteral("1"));
    // Cell 0 holds the participants, cells 1 to 6 the grades and cell 7 the mean. Dorn's grade 5
    // is left out of the counts, so cell 5 shows "-" just like the unused grade 3.
    EXPECT_EQ(tafelText("statistik", 2, 3), QStringLiteral("-"));
    EXPECT_EQ(tafelText("statistik", 2, 4), QStringLiteral("1"));
    EXPECT_EQ(tafelText("statistik", 2, 5), QStringLiteral("-"));
    EXPECT_EQ(tafelText("statistik", 2, 7), QStringLiteral("Ø  2.33"));
    EXPECT_EQ(tafel("statistik")->zeilen().size(), 3u);

    // Tapping a pupil highlights the row, a second tap clears it.
    auto* table = m_screen->findChild<FixedColumnTable*>(QStringLiteral("schuelerTabelle"));
    emit table->cellTapped(1, 1);
    EXPECT_EQ(tabelle()->selectedRow(), 1);
    emit table->cellTapped(1, 2);
    EXPECT_EQ(tabelle()->selectedRow(), -1);
}

TEST_F(SchluesselScreenTest, KeyTableRowsAndTheirPanels)
{
    nachschreiber(1, QStringLiteral("Adler"), 9);
    auto* s = oeffnen();
    // Header, then grades 1 to 6 over 20 points.
    ASSERT_EQ(tafel("schluesselTabelle")->zeilen().size(), 7u);
    // Cell 2 is the lowest point total of the grade and cell 4 the highest: 85 percent of 20 is
    // 17, and 55 percent is 11 for grade 3. Totals move in half points, so a range can end at
    // 13.5.
    EXPECT_EQ(tafelText("schluesselTabelle", 1, 0), QStringLiteral("≥ 85"));
    EXPECT_EQ(tafelText("schluesselTabelle", 1, 2), QStringLiteral("17"));
    EXPECT_EQ(tafelText("schluesselTabelle", 1, 4), QStringLiteral("20"));
    EXPECT_EQ(tafelText("schluesselTabelle", 3, 2), QStringLiteral("11"));
    EXPECT_EQ(tafelText("schluesselTabelle", 3, 4), QStringLiteral("13.5"));
    EXPECT_EQ(tafelText("schluesselTabelle", 6, 4), QStringLiteral("3.5"));
    EXPECT_NE(s->findChild<QLabel*>(QStringLiteral("hinweis")), nullptr);

    tippeZeile(4);
    // On the 1 to 6 scale a chosen row is coded as 100 plus the grade; the upper school uses the
    // bare points. This keeps grade 4 apart from 4 points.
    EXPECT_EQ(s->selectedKeyRow(), 104);
    EXPECT_EQ(panelTitel(), QStringLiteral("Bereich für Note 4 anpassen"));
    // The grade 4 threshold pushed to 0.10 stores grade 5 as 0.09; 9 of 20 then stays grade 4.
    s->findChild<QSlider*>(QStringLiteral("schwelleSlider"))->setValue(10);
    test::nextTurns();
    EXPECT_EQ(nt()[4], 0.10);
    // Entry 1 had to give way to stay below entry 4. The comparison is exact, so the value stored
    // by the cascade must be the very double that 0.09 denotes.
    EXPECT_EQ(nt()[1], 0.09);
    EXPECT_EQ(s->selectedKeyRow(), 104) << "the slider keeps the choice";
    test::click(s->findChild<QPushButton*>(QStringLiteral("minusKnopf")));
    test::nextTurns();
    EXPECT_EQ(nt()[4], 0.09);
    EXPECT_EQ(nt()[1], 0.08);
    // Grade 6 chooses nothing: the hint and the buttons come back.
    tippeZeile(6);
    EXPECT_EQ(s->selectedKeyRow(), -1);
    EXPECT_TRUE(panelTitel().isEmpty());
    EXPECT_NE(s->findChild<QPushButton*>(QStringLiteral("standardFestlegen")), nullptr);
    // A widget handed to deleteLater would still be found by findChild until the event loop
    // deletes it, so the absence checks wait for another round.
    test::nextTurns();
    EXPECT_EQ(s->findChild<QPushButton*>(QStringLiteral("minusKnopf")), nullptr) << "the adjust panel is gone";
    EXPECT_EQ(s->findChild<QSlider*>(QStringLiteral("schwelleSlider")), nullptr);
}

TEST_F(SchluesselScreenTest, UpperSchoolRowsTitlesAndPointCounts)
{
    // The scale must be set before the page is opened. The key table then has a header and 16 rows
    // for 15 to 0 points, and the statistics get a fourth row.
    write(settings(), klassekeys::kOberstufe, true);
    nachschreiber(1, QStringLiteral("Adler"), 19);  // 95 %: 15 points
    nachschreiber(2, QStringLiteral("Berg"), 11);   // 55 %: 7 points
    nachschreiber(3, QStringLiteral("Cramer"), 11); // 7 points
    auto* s = oeffnen();
    EXPECT_EQ(tafel("schluesselTabelle")->zeilen().size(), 17u);
    ASSERT_EQ(tafel("statistik")->zeilen().size(), 4u);
    // Row 4: 15 14 13 under grade 1 ..., so 7 points are cell 9, 15 points cell 1.
    EXPECT_EQ(tafelText("statistik", 3, 1), QStringLiteral("1"));
    EXPECT_EQ(tafelText("statistik", 3, 9), QStringLiteral("2"));
    // A count of zero is left blank here, whereas the 1 to 6 statistics show "-".
    EXPECT_EQ(tafelText("statistik", 3, 2), QString());
    // The mean is taken over points: (15 + 7 + 7) / 3 = 9.67.
    EXPECT_EQ(tafelText("statistik", 3, 17), QStringLiteral("Ø  9.67"));
    // Covers the wording by number: one digit gets a leading zero, and 1 takes the singular
    // "Punkt".
    for (const auto& [code, titel] :
         {std::pair{7, "Bereich für 07 Punkte anpassen"}, std::pair{10, "Bereich für 10 Punkte anpassen"},
          std::pair{1, "Bereich für 01 Punkt anpassen"}}) {
        s->setSelectedKeyRow(code);
        EXPECT_EQ(panelTitel(), QString::fromUtf8(titel));
    }
    // A cascade on points: 6 points lowered to 0.42 moves 5 points to 0.41 only.
    EXPECT_TRUE(s->schwelleSetzen(6, 42, false));
    EXPECT_EQ(nt()[5], 0.41);
    EXPECT_EQ(nt()[4], 0.40);
}

TEST_F(SchluesselScreenTest, DefaultKeySavedAndLoadedAndTheGradesFollow)
{
    nachschreiber(1, QStringLiteral("Adler"), 15);
    auto* s = oeffnen();
    EXPECT_EQ(note(1), 2);
    // A key of the page's own, saved as the class's default.
    EXPECT_TRUE(s->schwelleSetzen(10, 80, true));
    test::nextTurns();
    EXPECT_EQ(note(1), 3) << "15 of 20 no longer reaches grade 2";
    test::click(s->findChild<QPushButton*>(QStringLiteral("standardFestlegen")));
    EXPECT_EQ(FieldCodec<NumberList>::fromValue(settings().get(klassekeys::kSchluessel)), nt());
    EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("SnackBarText"))->text(),
              QStringLiteral("Dieser Schlüssel ist nun der Standardschlüssel."));

    // Resets the default in the box while the page still holds its changed key. Loading must
    // therefore read the setting afresh, and the grade returns to 2.
    settings().put(klassekeys::kSchluessel, FieldCodec<NumberList>::toValue(standardSchluessel()));
    EXPECT_TRUE(s->standardLaden());
    test::nextTurns();
    EXPECT_EQ(nt(), standardSchluessel());
    EXPECT_EQ(note(1), 2);
}

TEST_F(SchluesselScreenTest, ARefusedWriteChangesNothingAndSaysSo)
{
    nachschreiber(1, QStringLiteral("Adler"), 15);
    auto* s = oeffnen();
    reopenOn(faulty);
    // Set up after the page has opened and the boxes were reopened, so that the failure hits the
    // write made by schwelleSetzen.
    faulty.failCall(1, wisp::FaultyFileSystem::Op::Write);
    EXPECT_FALSE(s->schwelleSetzen(10, 80, true));
    test::nextTurns();
    // A refused write must leave the stored key as it was, with the false result and the message
    // as the only signs. The same label is emptied again by the next write that succeeds.
    EXPECT_EQ(nt(), standardSchluessel());
    auto* fehler = s->findChild<QLabel*>(QStringLiteral("fehlerText"));
    EXPECT_EQ(fehler->text(), QStringLiteral("Die Eingabe konnte nicht gespeichert werden."));
    faulty.heal();
    EXPECT_TRUE(s->schwelleSetzen(10, 80, true));
    EXPECT_TRUE(fehler->text().isEmpty());
    EXPECT_EQ(nt()[10], 0.80);
}

TEST_F(SchluesselScreenTest, AMakeUpWriterGradedWithoutPointsShowsTheGradeTheStatisticsCount)
{
    nachschreiber(1, QStringLiteral("Adler"), 18);
    // Graded in the grade book, no make-up points.
    nachschreiber(2, QStringLiteral("Berg"), 0);
    auto e = schriftlichbox().get(schriftlichKey(kId, 2).toStdString());
    e->note = 2;
    e->tendenz = QStringLiteral("-");
    // Points of -1 mean none entered, unlike the 0 stored by nachschreiber, which counts as a
    // result. With no points to grade from, opening the page must leave the grade from the grade
    // book alone.
    e->einzelpunkteNT = NumberGrid{{-1.0}, {-1.0}};
    speichere(e);
    oeffnen();
    EXPECT_EQ(note(2), 2) << "kept";
    EXPECT_EQ(zelle(0, 3).plainText(), QStringLiteral("1 "));
    EXPECT_EQ(zelle(1, 3).plainText(), QStringLiteral("2-"));
    // The tendency does not enter the mean: 1 and 2- give 1.50.
    EXPECT_EQ(zelle(2, 3).plainText(), QStringLiteral("1.50"));
    EXPECT_EQ(tafelText("statistik", 2, 2), QStringLiteral("1"));
    EXPECT_EQ(tafelText("statistik", 2, 7), QStringLiteral("Ø  1.50"));
}

TEST_F(SchluesselScreenTest, WritesTheMissingDisplaySettings)
{
    oeffnen();
    EXPECT_TRUE(read(settings(), klassekeys::kNotenMenu));
    EXPECT_TRUE(read(settings(), klassekeys::kPunkteGeheNachUnten));
    EXPECT_TRUE(read(settings(), klassekeys::kZeigeDeaktivierte));
    // Default settings are written where none is stored; a value already there is kept, as the
    // next test shows for kNotenMenu.
    EXPECT_EQ(read(settings(), klassekeys::kSchluesselFontSize), 35.0);
    // No make-up writer: a header and the mean row with "-".
    EXPECT_EQ(tabelle()->rowCount(), 1);
    EXPECT_EQ(zelle(0, 3).plainText(), QStringLiteral("-"));
}

TEST_F(SchluesselScreenTest, MainDateOpeningCreatesTheMissingEntriesAndCountsOnce)
{
    write(settings(), klassekeys::kNotenMenu, false);
    write(settings(), klassekeys::kZeigeDeaktivierte, false);
    // 22 active pupils: 20 with an entry, two of them not counted; two added later.
    for (int sid = 1; sid <= 20; ++sid)
        schreiber(sid, QStringLiteral("N%1").arg(sid, 2, 10, QChar(u'0')), 12, sid <= 2);
    // These two have no entry yet and get one on opening. Pupil 23 is inactive and hidden by the
    // setting above, so none is created for him.
    schreiber(21, QStringLiteral("Neu"), -1);
    schreiber(22, QStringLiteral("Neuer"), -1);
    schreiber(23, QStringLiteral("Weg"), -1, false, false);
    nachschreiber(24, QStringLiteral("Spaeter"), 12);
    oeffnen(schluessel::kHaupttermin);
    for (qint64 sid : {21, 22}) {
        const auto e = schriftlichbox().get(schriftlichKey(kId, sid).toStdString());
        ASSERT_TRUE(e) << sid;
        EXPECT_EQ(e->note, -1);
        // The new grid has the shape of the exam's two tasks, with -1 in each place for no points
        // yet.
        EXPECT_EQ(e->einzelpunkte, (NumberGrid{{-1.0}, {-1.0}}));
    }
    // Separate grids: a point for one is not a point for the other.
    auto e21 = schriftlichbox().get(schriftlichKey(kId, 21).toStdString());
    // Changes a copy, so the box sees the new point through speichere alone. If both new entries
    // shared one grid, the 4 would turn up for pupil 22 as well.
    auto kopie = std::make_shared<NotenSchriftlichEintrag>(*e21);
    (*kopie->einzelpunkte)[0][0] = 4;
    speichere(kopie);
    EXPECT_EQ(schriftlichbox().get(schriftlichKey(kId, 22).toStdString())->einzelpunkte, (NumberGrid{{-1.0}, {-1.0}}));
    EXPECT_FALSE(schriftlichbox().containsKey(schriftlichKey(kId, 23).toStdString())) << "inactive, not listed";
    EXPECT_FALSE(read(settings(), klassekeys::kNotenMenu)) << "a stored false stays";
    // Counted before the new entries were made; the make-up writer counts in neither.
    EXPECT_EQ(tafelText("statistik", 2, 0), QStringLiteral("18 (20) von 23"));
    EXPECT_EQ(statistikTitel(), QStringLiteral(" Auswertung (Haupttermin) "));
}

TEST_F(SchluesselScreenTest, EachDateShowsItsOwnRowsTitleAndMeans)
{
    // The upper school, where both dates have every point at 0.
    write(settings(), klassekeys::kOberstufe, true);
    schreiber(1, QStringLiteral("Adler"), 0);
    nachschreiber(2, QStringLiteral("Berg"), 0);
    struct Fall {
        const SchluesselVariante& variante;
        int zeilen;
        QString kopf, nachschreiberNote, punkteSchnitt, titel;
    };
    // The main page lists both pupils and shows "-" for the make-up writer; the make-up page lists
    // Berg alone. A mean over nothing but 0 points reads "-" on the main page and 0.00 on the
    // make-up page.
    const Fall faelle[] = {
        {schluessel::kHaupttermin, 2, QStringLiteral("Punkte"), QStringLiteral("-"), QStringLiteral("-"),
         QStringLiteral(" Auswertung (Haupttermin) ")},
        {schluessel::kNachtermin, 1, QStringLiteral("Note"), QStringLiteral("0"), QStringLiteral("Ø  0.00"),
         QStringLiteral(" Auswertung (Nachtermin)")},
    };
    for (const Fall& f : faelle) {
        oeffnen(f.variante);
        ASSERT_EQ(tabelle()->schuelerAnzahl(), f.zeilen) << f.variante.name;
        TableCell kopf;
        tabelle()->headerCell(3, kopf);
        EXPECT_EQ(kopf.plainText(), f.kopf);
        // Berg is the last pupil on both pages: row 1 of two on the main page, row 0 on the
        // make-up page.
        const int berg = f.zeilen - 1;
        EXPECT_EQ(zelle(berg, 3).plainText(), f.nachschreiberNote) << f.variante.name;
        EXPECT_EQ(tafelText("statistik", 3, 17), f.punkteSchnitt) << f.variante.name;
        EXPECT_EQ(statistikTitel(), f.titel);
        EXPECT_EQ(tafel("schluesselTabelle")->zeilen().size(), 17u);
        EXPECT_FALSE(m_screen->findChild<QLabel*>(QStringLiteral("statistikKopf"))->isVisible());
    }
    // Only discarded make-up entries: no make-up date in the main title.
    auto e = schriftlichbox().get(schriftlichKey(kId, 2).toStdString());
    auto kopie = std::make_shared<NotenSchriftlichEintrag>(*e);
    kopie->geloescht = true;
    speichere(kopie);
    oeffnen(schluessel::kHaupttermin);
    EXPECT_EQ(statistikTitel(), QStringLiteral(" Auswertung"));
}

TEST_F(SchluesselScreenTest, MainDatePanelsChartAndButtonsByScale)
{
    schreiber(1, QStringLiteral("Adler"), 18);
    schreiber(2, QStringLiteral("Berg"), 11);
    auto l = std::make_shared<LNW>(*lnwbox().get(kId.toStdString()));
    // The tasks add up to 10 + 20 + 17.5 = 47.5, the upper end of grade 1 checked below.
    l->aufgaben = NumberGrid{{10.0, 20.0}, {17.5}};
    lnwbox().put(kId.toStdString(), l);
    auto* s = oeffnen(schluessel::kHaupttermin, {1400, 800});
    EXPECT_EQ(tafelText("schluesselTabelle", 1, 4), QStringLiteral("47.5"));
    // The 1 to 6 scale: " Statistik " over the chart, hint and buttons under the key table.
    EXPECT_TRUE(s->findChild<QLabel*>(QStringLiteral("statistikKopf"))->isVisible());
    auto* panel = s->findChild<QWidget*>(QStringLiteral("seitenPanel"));
    auto* chart = panel->findChild<NotenVerteilungChart*>();
    ASSERT_NE(chart, nullptr);
    // 18 and 11 of 47.5: both grade 5.
    EXPECT_EQ(chart->daten().balken[4], 100.0);
    auto* unten = s->findChild<QWidget*>(QStringLiteral("untenKnoepfe"));
    EXPECT_NE(unten->findChild<QPushButton*>(QStringLiteral("standardLaden")), nullptr);
    EXPECT_EQ(panel->findChild<QPushButton*>(QStringLiteral("standardLaden")), nullptr);
    // Up to a window width of 1400 the right strip shrinks to 10 pixels; at 1401, checked further
    // down, it is wider.
    EXPECT_EQ(s->findChild<QWidget*>(QStringLiteral("rechts"))->width(), 10);
    // A row chosen, then a tap on free space: the chart comes back.
    s->setSelectedKeyRow(102);
    EXPECT_EQ(panel->findChild<NotenVerteilungChart*>(), nullptr);
    QTest::mouseClick(s->findChild<QWidget*>(QStringLiteral("rechts")), Qt::LeftButton);
    EXPECT_EQ(s->selectedKeyRow(), -1);
    EXPECT_NE(panel->findChild<NotenVerteilungChart*>(), nullptr);
    // The buttons stay under the key table while a row is chosen; the main message.
    s->setSelectedKeyRow(103);
    test::click(unten->findChild<QPushButton*>(QStringLiteral("standardFestlegen")));
    EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("SnackBarText"))->text(),
              QStringLiteral("Dieser Schlüssel ist nun der Standardschlüssel für diese Klasse."));
    EXPECT_EQ(s->selectedKeyRow(), 103);

    // This destroys the page that s, panel, chart and unten point into, which is why the next
    // check goes through m_screen and s and panel are set anew.
    oeffnen(schluessel::kHaupttermin, {1401, 800});
    EXPECT_GT(m_screen->findChild<QWidget*>(QStringLiteral("rechts"))->width(), 10);
    write(settings(), klassekeys::kOberstufe, true);
    s = oeffnen(schluessel::kHaupttermin);
    panel = s->findChild<QWidget*>(QStringLiteral("seitenPanel"));
    EXPECT_NE(panel->findChild<NotenVerteilungChart*>(), nullptr);
    EXPECT_NE(panel->findChild<QPushButton*>(QStringLiteral("standardLaden")), nullptr) << "upper school: in the panel";
    EXPECT_FALSE(s->findChild<QWidget*>(QStringLiteral("untenKnoepfe"))->isVisible());
}

// Every text of the key table fits its cell at every window size, the table
// keeps its full height without a scroll bar of its own, and a window too
// low for the evaluation column scrolls the column as a whole.
TEST_F(SchluesselScreenTest, TheKeyTableFitsAndTheColumnScrollsAsAWhole)
{
    schreiber(1, QStringLiteral("Adler"), 18);
    nachschreiber(2, QStringLiteral("Berg"), 11);
    auto l = std::make_shared<LNW>(*lnwbox().get(kId.toStdString()));
    l->aufgaben = NumberGrid{{10.0, 20.0}, {17.5}};
    l->aufgabenNT = l->aufgaben;
    lnwbox().put(kId.toStdString(), l);
    struct Fall {
        const SchluesselVariante* variante;
        QSize fenster;
        bool oberstufe;
        bool scrollt;
    } const faelle[] = {
        // 800 × 318: the page of an 800 × 450 window under the host's bars.
        {&schluessel::kHaupttermin, {800, 318}, false, true},  {&schluessel::kHaupttermin, {800, 318}, true, true},
        {&schluessel::kNachtermin, {800, 318}, true, true},    {&schluessel::kHaupttermin, {1280, 668}, false, false},
        {&schluessel::kHaupttermin, {1920, 948}, true, false},
    };
    for (const Fall& f : faelle) {
        write(settings(), klassekeys::kOberstufe, f.oberstufe);
        oeffnen(*f.variante, f.fenster);
        ZellenTafel* t = tafel("schluesselTabelle");
        ASSERT_EQ(t->zeilen().size(), f.oberstufe ? 17u : 7u);
        test::expectZellenPassen(*t, std::to_string(f.fenster.width()));
        // QRect::bottom() is the last pixel inside the rectangle, so one is added to get a height.
        // Equality means the last row is neither cut off nor followed by empty space.
        EXPECT_EQ(t->height(), t->zellenRechteck(int(t->zeilen().size()) - 1, 0).bottom() + 1);
        // No scroll area of its own: the one it lies in is the column's.
        QWidget* w = t->parentWidget();
        // Climbs to the nearest scroll area around the table. If the table had one of its own, the
        // name check would meet that one instead of mitteScroll.
        while (w && !qobject_cast<QAbstractScrollArea*>(w))
            w = w->parentWidget();
        ASSERT_NE(w, nullptr);
        auto* scroll = static_cast<QScrollArea*>(w);
        EXPECT_EQ(scroll->objectName(), QStringLiteral("mitteScroll"));
        EXPECT_GE(scroll->widget()->height(), t->mapTo(scroll->widget(), QPoint(0, t->height())).y());
        QScrollBar* bar = scroll->verticalScrollBar();
        // A maximum above 0 means the content is taller than the viewport, so this tells whether
        // the column can scroll at all.
        EXPECT_EQ(bar->maximum() > 0, f.scrollt) << f.fenster.width() << " " << f.oberstufe;
        if (!f.scrollt)
            continue;
        // The wheel over the column moves it.
        const QPoint mitte = scroll->viewport()->rect().center();
        // An angle of -480 is four wheel notches of 120 towards the user, which scrolls down. The
        // event goes to the viewport, where a scroll area receives its wheel input.
        QWheelEvent rad(mitte, scroll->viewport()->mapToGlobal(mitte), {}, {0, -480}, Qt::NoButton, {},
                        Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll->viewport(), &rad);
        EXPECT_GT(bar->value(), 0);
    }
}

TEST_F(SchluesselScreenTest, ADefaultSavedOnTheMakeUpPageIsWhatTheMainPageLoads)
{
    schreiber(1, QStringLiteral("Adler"), 15);
    nachschreiber(2, QStringLiteral("Berg"), 15);
    auto* nachtermin = oeffnen(schluessel::kNachtermin);
    EXPECT_TRUE(nachtermin->schwelleSetzen(10, 80, true));
    EXPECT_TRUE(nachtermin->standardFestlegen());
    // From here on nachtermin points to a destroyed page. The main key is still the standard one,
    // so 15 of 20 remains grade 2 until the default is loaded.
    auto* haupt = oeffnen(schluessel::kHaupttermin);
    EXPECT_EQ(note(1), 2);
    EXPECT_TRUE(haupt->standardLaden());
    test::nextTurns();
    EXPECT_EQ(lnwbox().get(kId.toStdString())->schluessel, nt());
    EXPECT_EQ(note(1), 3) << "15 of 20 below the loaded 0.80";
    // Cascades on the main key: entry 9 to 0.58 moves entry 8 only.
    EXPECT_TRUE(haupt->schwelleSetzen(9, 58, false));
    const NumberList k = lnwbox().get(kId.toStdString())->schluessel;
    EXPECT_EQ(k[8], 0.57);
    EXPECT_EQ(k[7], 0.55);
}

} // namespace
} // namespace kobrix
