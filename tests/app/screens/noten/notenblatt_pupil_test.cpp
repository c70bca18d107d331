/*
 * Tests the grade sheet of one pupil in both places it is used: in the info panel and inside the
 * oral grade dialog, where it frames the cell of the grade being entered and reserves an extra
 * column. A sheet builds a table of one row from the boxes and settings and writes its counts and
 * column flags back to settings, which are shared with other sheets and the class table. A tap
 * inside the dialog only emits notenDialog, while a tap in the panel opens dialogs itself. For
 * those, the tests queue the steps before the tap and let events run with laufen() afterwards.
 */
#include "app/support/noten_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/restartable_timer.h"
#include "platform/app_clock.h"
#include "platform/timer_backend.h"
#include "screens/klasse/hub_hooks.h"
#include "screens/noten/mdl_einzelnote_speichern.h"
#include "screens/noten/noten_screen.h"
#include "screens/noten/notenblatt_pupil.h"
#include "screens/schuelerinfo/schuelerinfo_widget.h"
#include "styles/palette.h"
#include "ui/shell/dialog_runner.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

namespace kobrix {
namespace {

using noten::Spalte;

// In the second half-year (1 April 2025).
class NotenblattTest : public test::MdlDialogFixture {
protected:
    // Leaves infoAnsicht at its default, which is the info panel; dialog() below has to switch it
    // off.
    static NotenblattParameter info(qint64 sid)
    {
        NotenblattParameter p;
        p.sid = sid;
        return p;
    }
    // Inside the oral dialog, for a grade of `kategorie` in half-year `hj`.
    static NotenblattParameter dialog(qint64 kategorie, int hj, std::optional<QString> notenID = std::nullopt,
                                      int spalte = -1)
    {
        // The sheet is for pupil 1 throughout. Without a notenID it stands for a new grade, and a
        // column of -1 names none in advance.
        NotenblattParameter p;
        p.infoAnsicht = false;
        p.sid = 1;
        p.kategorieNeueNote = kategorie;
        p.hjNeueNote = hj;
        p.notenID = std::move(notenID);
        p.spalte = spalte;
        return p;
    }
    // The columns of one group, by half-year and kind.
    static std::vector<int> gruppe(NotenblattPupilWidget& blatt, int hj, int art)
    {
        // The result follows table order, so element n is the group's column number n. It is empty
        // if the group is not shown.
        std::vector<int> out;
        const auto& spalten = blatt.model().tabelle().spalten;
        for (std::size_t i = 0; i < spalten.size(); ++i)
            if (spalten[i].typ == Spalte::Gruppe && spalten[i].halbjahr == hj && spalten[i].art == art)
                out.push_back(int(i));
        return out;
    }
    // The table has a single row, the pupil's. The reference ends with the next build, so it is
    // fetched again each time.
    static const noten::Zelle& zelle(NotenblattPupilWidget& blatt, int column)
    {
        return blatt.model().tabelle().zeilen.front().zellen[std::size_t(column)];
    }
    // Looks at the top line only and takes it as the sign for the whole frame.
    static bool gerahmt(const noten::Zelle& z)
    {
        return z.linien.top.color == palette::deepOrange && z.linien.top.width == 2;
    }
    // The texts and frames of a group: "2\n03.03." framed is "[2\n03.03.]".
    static QStringList zellen(NotenblattPupilWidget& blatt, int hj, int art)
    {
        QStringList out;
        for (int c : gruppe(blatt, hj, art)) {
            const QString t = blatt.model().text(0, c);
            out << (gerahmt(zelle(blatt, c)) ? u'[' + t + u']' : t);
        }
        return out;
    }
};

TEST_F(NotenblattTest, SizesFollowTheSmallerSideOfTheWindowAndTheFactor)
{
    struct Fall {
        QSize fenster;
        double faktor;
        double fs;
    };
    // The smaller side counts within 455 and 555.
    const Fall faelle[] = {{{1280, 500}, 1.2, 10.5},
                           {{300, 200}, 1.0, 455.0 * 28 / 1600},
                           {{800, 1280}, 1.0, 555.0 * 28 / 1600},
                           {{1280, 800}, 2.0, 2 * 555.0 * 28 / 1600}};
    // For the first case 500 * 28 / 1600 is 8.75, and times 1.2 it is 10.5. A side of 200 is
    // raised to 455 and one of 800 lowered to 555, whichever of width and height it is. The factor
    // multiplies the result and is not limited by these bounds.
    for (const Fall& f : faelle) {
        NotenblattParameter p = info(1);
        p.fenster = f.fenster;
        p.faktor = f.faktor;
        NotenblattPupilWidget blatt(p);
        const noten::Tabelle& t = blatt.model().tabelle();
        EXPECT_DOUBLE_EQ(t.masse.fs, f.fs) << f.fenster.width() << 'x' << f.fenster.height();
        EXPECT_DOUBLE_EQ(t.spalten.front().breite, 7.8 * f.fs);
        EXPECT_DOUBLE_EQ(t.masse.zeile, f.fs * 1.9 * 2.5);
        EXPECT_DOUBLE_EQ(t.masse.kopf, 22 * f.fs / 9.5);
    }
    NotenblattParameter p = info(1);
    p.fenster = QSize(1280, 500);
    p.faktor = 1.2;
    NotenblattPupilWidget blatt(p);
    // The first column is 7.8 font sizes wide, and 7.8 * 10.5 = 81.9. Row -1 addresses the head.
    EXPECT_DOUBLE_EQ(blatt.model().tabelle().spalten.front().breite, 81.9);
    EXPECT_EQ(blatt.model().text(-1, 0), QStringLiteral("Gesamtnote"));
}

TEST_F(NotenblattTest, ANewGradeGetsItsFramedCellAndTheExtraColumnOfItsCategory)
{
    // One "Ref" in the second half with an impression after it; none in the first.
    muendlich(1, tag(2025, 3, 3), 2, 4);
    muendlich(1, tag(2025, 3, 10), 3, 4, 2);
    NotenblattPupilWidget blatt(dialog(4, 2));
    // The new grade belongs right after the last grade, in the cell that shows the impression
    // average, so that cell is framed with its text kept. The third column is the extra one.
    EXPECT_EQ(zellen(blatt, 2, 5), (QStringList{QStringLiteral("2\n03.03."), QStringLiteral("[3.0]"), QString()}));
    EXPECT_EQ(zellen(blatt, 1, 5), QStringList{QString()});
    const auto ref2 = gruppe(blatt, 2, 5);
    ASSERT_EQ(ref2.size(), 3u);
    EXPECT_TRUE(zelle(blatt, ref2[1]).zeile1.front().kursiv);
    for (int c : ref2)
        EXPECT_EQ(blatt.model().text(-1, c), QStringLiteral("Ref"));
    // Only this category: no other oral column.
    for (int art : {3, 4, 6})
        EXPECT_TRUE(gruppe(blatt, 1, art).empty() && gruppe(blatt, 2, art).empty()) << art;
    // The second half shows the stored count plus this flag, 2 + 1 = 3 columns. The first half has
    // no grade, but its category still gets one column.
    EXPECT_EQ(read(settings(), IntKey{"tempSpalteNbRef2", 0}), 1);
    EXPECT_EQ(read(settings(), IntKey{"anzahlRef_hj2_nb", 0}), 2);
    EXPECT_EQ(read(settings(), IntKey{"anzahlRef_hj1_nb", 0}), 1);
}

TEST_F(NotenblattTest, AnEditedGradeIsFramedAndAColumnBeyondTheGroupIsItsLast)
{
    muendlich(1, tag(2024, 10, 7), 4, 2, 1, 1.0, QStringLiteral("+"));
    const auto zweite = muendlich(1, tag(2024, 11, 4), 2, 2);
    // The dialog edits the second grade but asks for column 7, which the group of four columns
    // does not have.
    NotenblattPupilWidget blatt(dialog(2, 1, zweite->notenID, 7));
    EXPECT_EQ(zellen(blatt, 1, 3),
              (QStringList{QStringLiteral("4+\n07.10."), QStringLiteral("[2\n04.11.]"), QString(), QString()}));
    const auto ub1 = gruppe(blatt, 1, 3);
    // Frame and colour follow the grade's ID, while the background mark checked below follows the
    // column. Here they fall on different cells.
    const noten::Lauf& note = zelle(blatt, ub1[1]).zeile1.front();
    EXPECT_EQ(note.farbe, palette::deepOrange);
    EXPECT_EQ(note.gewicht, QFont::Bold);
    EXPECT_EQ(zelle(blatt, ub1[0]).zeile1.front().farbe, QColor(Qt::black));
    // The mark stays on the last cell through a rebuild.
    for (int build = 0; build < 2; ++build) {
        // Column 7 has been cut to 3, the last of the group. The second pass checks that the build
        // at the end of the first keeps both the number and the mark. The column indices stay
        // usable because the rebuild yields the same columns.
        EXPECT_EQ(blatt.spalte(), 3);
        EXPECT_EQ(zelle(blatt, ub1[3]).grund, palette::withAlpha(Qt::white, 252));
        EXPECT_NE(zelle(blatt, ub1[0]).grund, zelle(blatt, ub1[3]).grund);
        blatt.build();
    }
}

TEST_F(NotenblattTest, WrittenCellsAndAPupilWithoutGrades)
{
    const auto sa1 = lnw(QStringLiteral("sa1"), tag(2024, 10, 1), 1, QStringLiteral("SA1"));
    const auto sa2 = lnw(QStringLiteral("sa2"), tag(2024, 12, 1), 1, QStringLiteral("SA2"));
    const auto ex1 = lnw(QStringLiteral("ex1"), tag(2025, 3, 1), 2, QStringLiteral("Ex1"));
    const auto ex2 = lnw(QStringLiteral("ex2"), tag(2025, 3, 8), 2, QStringLiteral("Ex2"));
    {
        // Pupil 1 without any result.
        NotenblattPupilWidget blatt(info(1));
        // Every assessment has its column even without a result, whereas oral groups without
        // grades are left out completely.
        EXPECT_EQ(zellen(blatt, 1, 1), (QStringList{QString(), QString()}));
        EXPECT_EQ(zellen(blatt, 2, 2), (QStringList{QString(), QString()}));
        for (int h = 1; h <= 2; ++h)
            for (int art = 3; art <= 6; ++art)
                EXPECT_TRUE(gruppe(blatt, h, art).empty()) << h << art;
        // The four fixed columns show a dash instead of an average when there is nothing to
        // average.
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(blatt.model().text(0, c), QStringLiteral("-")) << c;
        EXPECT_EQ(blatt.model().text(-1, gruppe(blatt, 1, 1)[1]), QStringLiteral("SA2\n01.12."));
    }
    auto verworfen = ergebnis(*sa1, 1, 3);
    verworfen->geloescht = true;
    speichere(verworfen);
    auto nach = ergebnis(*sa2, 1, 2, QStringLiteral("-"));
    nach->nachschrift = true;
    speichere(nach);
    ergebnis(*ex1, 1, -1);
    ergebnis(*ex2, 1, 4, QStringLiteral("  "));
    // Built after all results are stored. A discarded result keeps its grade in brackets, -1
    // leaves the cell empty, and a tendency of two blanks is printed as it is.
    NotenblattPupilWidget blatt(info(1));
    EXPECT_EQ(zellen(blatt, 1, 1), (QStringList{QStringLiteral("(3)"), QStringLiteral("| 2-")}));
    EXPECT_EQ(zellen(blatt, 2, 2), (QStringList{QString(), QStringLiteral("4  ")}));
}

TEST_F(NotenblattTest, TheShownHalfYearsAndTheWidthOfTheScrollingPart)
{
    lnw(QStringLiteral("sa1"), tag(2024, 10, 1), 1);
    lnw(QStringLiteral("ex2"), tag(2025, 3, 1), 2);
    muendlich(1, tag(2024, 10, 7), 3, 2);
    muendlich(1, tag(2025, 3, 3), 3, 3);
    // The half-year setting with the half-years expected for it and the number of written and oral
    // columns among them. The data has one of each per half-year.
    struct Fall {
        qint64 hjZeigen;
        std::vector<int> halbjahre;
        int schriftlich;
        int muendlich;
    };
    // The last case, 5, is neither of the two half-years and shows both, just as 0 does.
    const Fall faelle[] = {{0, {1, 2}, 2, 2}, {1, {1}, 1, 1}, {2, {2}, 1, 1}, {5, {1, 2}, 2, 2}};
    for (const Fall& f : faelle) {
        write(settings(), klassekeys::kHjZeigen, f.hjZeigen);
        NotenblattPupilWidget blatt(info(1));
        const noten::Tabelle& t = blatt.model().tabelle();
        std::vector<int> gezeigt;
        for (const Spalte& s : t.spalten)
            if (s.typ == Spalte::Gruppe && std::find(gezeigt.begin(), gezeigt.end(), s.halbjahr) == gezeigt.end())
                gezeigt.push_back(s.halbjahr);
        // Sorted so that the check depends on which half-years are shown and not on their order in
        // the table.
        std::sort(gezeigt.begin(), gezeigt.end());
        EXPECT_EQ(gezeigt, f.halbjahre) << f.hjZeigen;
        const double fs = t.masse.fs;
        // The fixed share is 12 font sizes. With both halves it is 12 + 2 * 3.5 + 2 * 3.2 = 25.4,
        // with one half 12 + 3.5 + 3.2 = 18.7.
        EXPECT_NEAR(blatt.rightSideWidth(), 12 * fs + f.schriftlich * 3.5 * fs + f.muendlich * 3.2 * fs, 1e-9)
            << f.hjZeigen;
    }
}

TEST_F(NotenblattTest, StartSetsItsOwnColumnFlagsAndTheEndClearsTheClassTablesPendingColumns)
{
    // Stands for a flag left by an earlier sheet; the new sheet has to reset it. The two flags
    // below belong to the class table and must last until the sheet ends.
    write(settings(), IntKey{"tempSpalteNbAb1", 0}, qint64(1));
    write(settings(), BoolKey{"tempUB1", false}, true);
    write(settings(), BoolKey{"tempPrd2", false}, true);
    {
        NotenblattPupilWidget blatt(dialog(2, 2));
        for (const char* key : {"tempSpalteNbUb1", "tempSpalteNbAb1", "tempSpalteNbRef1", "tempSpalteNbPrd1",
                                "tempSpalteNbAb2", "tempSpalteNbRef2", "tempSpalteNbPrd2"})
            EXPECT_EQ(read(settings(), IntKey{key, 0}), 0) << key;
        // The one flag that is set belongs to the sheet's own category and half-year.
        EXPECT_EQ(read(settings(), IntKey{"tempSpalteNbUb2", 0}), 1);
        // The hub's pending product column of the second half: the class
        // table's count plus one, plus nothing of the sheet's own.
        write(settings(), IntKey{"anzahlPrd_hj2", 0}, qint64(2));
        // The build is called directly because no events run here. The stored count 2 plus the
        // pending column gives 3.
        blatt.build();
        EXPECT_EQ(blatt.anzahlen().at(2, 6), 3);
        EXPECT_EQ(blatt.anzahlen().at(1, 3), 1) << "tempUB1 is of the other half-year";
    }
    // The sheet is gone at this point, and its end has cleared the flags. The fallback true makes
    // a missing key fail.
    for (int h = 1; h <= 2; ++h)
        for (const char* k : {"tempUB", "tempAb", "tempRef", "tempPrd"}) {
            // The string has to live as long as the key built from its c_str() is in use.
            const std::string key = k + std::to_string(h);
            EXPECT_FALSE(read(settings(), BoolKey{key.c_str(), true})) << key;
        }
}

TEST_F(NotenblattTest, TwoSheetsOfOnePupilComeToRest)
{
    muendlich(1, tag(2025, 3, 3), 2, 2);
    NotenblattPupilWidget panel(info(1));
    NotenblattPupilWidget imDialog(dialog(2, 2));
    // Both sheets watch the settings and write to them, so each could answer the other's writes
    // forever. They first get time to settle; only then does the counting start, and the second
    // run must see no write.
    laufen();
    int schreiben = 0;
    const auto abo = settings().watch([&schreiben](const wisp::BoxEvent&) { ++schreiben; });
    laufen();
    // The callback holds a reference to a local counter, so it is removed before the test ends.
    settings().unwatch(abo);
    EXPECT_EQ(schreiben, 0);
    EXPECT_EQ(read(settings(), IntKey{"anzahlUB_hj2_nb", 0}), 2) << "the count of the sheet started last";
    // The dialog's extra column shows in both.
    EXPECT_EQ(panel.anzahlen().at(2, 3), 2);
    // The flag is shared, the grade count is not: the panel adds the extra column to one grade and
    // gets 2, the dialog adds it to its stored count of 2 and gets 3.
    EXPECT_EQ(imDialog.anzahlen().at(2, 3), 3);
}

TEST_F(NotenblattTest, InsideTheDialogATapLeadsToTheDialogOfTheCellWithTheSameList)
{
    const auto note = muendlich(1, tag(2025, 3, 3), 2, 3);
    NotenblattParameter p = dialog(2, 2);
    p.undo = std::make_shared<MdlUndoListe>();
    // A second owner of the list, kept to compare the pointers the sheet passes on.
    const auto liste = p.undo;
    NotenblattPupilWidget blatt(p);
    std::vector<MdlAufruf> aufrufe;
    QObject::connect(&blatt, &NotenblattPupilWidget::notenDialog,
                     [&aufrufe](const MdlAufruf& a) { aufrufe.push_back(a); });
    const auto ub2 = gruppe(blatt, 2, 3);
    const auto abf2 = gruppe(blatt, 2, 4);
    ASSERT_EQ(ub2.size(), 2u);
    ASSERT_EQ(abf2.size(), 1u);
    // The taps go to an empty cell of the sheet's own category, a grade of another category and an
    // empty cell of the other half-year. None of them opens a dialog here; they only emit the
    // signal.
    blatt.cellTapped(ub2[1]);
    blatt.cellTapped(abf2[0]);
    blatt.cellTapped(gruppe(blatt, 1, 3)[0]);
    ASSERT_EQ(aufrufe.size(), 3u);
    const MdlAufruf& leer = aufrufe[0];
    EXPECT_EQ(leer.halbjahr, 2);
    EXPECT_EQ(leer.kategorie, 2);
    EXPECT_FALSE(leer.notenID);
    EXPECT_EQ(leer.spalte, 1);
    // The same pointer and not an equal list: changes made through different cells of one dialog
    // can then be undone together.
    EXPECT_EQ(leer.undo, liste);
    const MdlAufruf& abfrage = aufrufe[1];
    EXPECT_EQ(abfrage.kategorie, 3);
    EXPECT_EQ(abfrage.notenID, note->notenID);
    EXPECT_EQ(abfrage.undo, liste);
    EXPECT_EQ(aufrufe[2].halbjahr, 1);
}

TEST_F(NotenblattTest, FromTheInfoPanelEachDialogUndoesOnlyItsOwnChanges)
{
    const auto note = muendlich(1, tag(2025, 3, 3), 3, 2);
    NotenblattPupilWidget panel(info(1));
    const int zelleUB = gruppe(panel, 2, 3).front();
    // The first dialog stores a "2" and is left with "Speichern".
    dann([](QDialog& d) { d.findChild<QAbstractButton*>(QStringLiteral("chip4"))->click(); });
    // Each step serves one showing of the dialog, in queue order. The click on the chip leads to a
    // second showing, which this step leaves, so gezeigt holds two entries afterwards.
    dann([](QDialog& d) { klick(d, QStringLiteral("speichern")); });
    panel.cellTapped(zelleUB);
    laufen();
    // The length stays at 1, so the existing grade was changed from 3 to 2 and no second one was
    // added.
    ASSERT_EQ(notenbox().length(), 1u);
    EXPECT_EQ(notenbox().getAt(0)->note, 2);
    // The dialog's extra column stays in the panel; its empty cell opens nothing.
    const auto ub = gruppe(panel, 2, 3);
    ASSERT_EQ(ub.size(), 2u);
    panel.cellTapped(ub[1]);
    laufen();
    EXPECT_EQ(gezeigt.size(), 2u);
    // The second dialog is closed with the cross: the "2" stays.
    dann([](QDialog& d) { klick(d, QStringLiteral("closeButton")); });
    // The column is looked up again because the first dialog has changed the table.
    panel.cellTapped(gruppe(panel, 2, 3).front());
    laufen();
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
    EXPECT_EQ(gezeigt.size(), 3u);
    ASSERT_EQ(notenbox().length(), 1u);
    // The cross takes back only what its own dialog did. With one list for both dialogs, the
    // stored 2 would fall back to 3.
    EXPECT_EQ(notenbox().getAt(0)->note, 2);
}

TEST_F(NotenblattTest, NextInADialogFromTheInfoPanelGoesToThePupilAfterThisOne)
{
    muendlich(3, tag(2025, 3, 3), 3, 2);
    NotenblattParameter p = info(3);
    NotenblattPupilWidget panel(p);
    // The first step moves on from pupil 3, the second closes the dialog that then appears for the
    // next pupil. The titles collected in gezeigt prove the order.
    dann([](QDialog& d) { klick(d, QStringLiteral("naechster")); });
    dann([](QDialog& d) { klick(d, QStringLiteral("closeButton")); });
    panel.cellTapped(gruppe(panel, 2, 3).front());
    laufen();
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
    EXPECT_EQ(gezeigt, (std::vector<QString>{QStringLiteral("     Ada Cem"), QStringLiteral("     Lea Dorn")}));
}

TEST_F(NotenblattTest, Pictures)
{
    // Makes pictures for looking at and runs only if the variable names a folder. The skip comes
    // before the hooks are installed, so nothing has to be put back in that case.
    const QString folder = qEnvironmentVariable("KOBRIX_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "KOBRIX_SHOTS names no folder";
    QDir().mkpath(folder);
    // Puts the real functions in place of the empty hooks, so that taps open real dialogs. The
    // last line of the test removes them again.
    installNotenHooks();
    const auto sa = lnw(QStringLiteral("sa1"), tag(2024, 11, 12), 1, QStringLiteral("SA1"));
    const auto ex = lnw(QStringLiteral("ex1"), tag(2025, 3, 11), 2, QStringLiteral("Ex1"));
    ergebnis(*sa, 1, 2, QStringLiteral("-"));
    ergebnis(*ex, 1, 3, QStringLiteral("+"));
    muendlich(1, tag(2024, 10, 7), 2, 2);
    muendlich(1, tag(2024, 12, 2), 3, 2, 1, 1.0, QStringLiteral("-"));
    const auto ub = muendlich(1, tag(2025, 3, 3), 1, 2);
    muendlich(1, tag(2025, 3, 17), 4, 3);
    muendlich(1, tag(2025, 3, 24), 2, 2, 2);
    muendlich(1, tag(2025, 3, 26), 3, 2, 2);
    {
        QWidget window;
        window.resize(1280, 800);
        window.show();
        // The panel is a child of the window but lives on the stack. It is declared after the
        // window and so destroyed first, which keeps the window from deleting it.
        SchuelerInfoWidget panel(1, &window);
        panel.show();
        laufen();
        panel.grab().save(folder + QStringLiteral("/notenblatt_info.png"));
    }
    for (const QSize size : {QSize(1280, 800), QSize(1024, 600)}) {
        QWidget window;
        window.resize(size);
        window.show();
        DialogRunner::setNextAnswer(
            test::pictureAnswer(folder + QStringLiteral("/notenblatt_dialog_%1.png").arg(size.width())));
        // Half-year 2, category 2, the stored grade, list index 0, pupil 1 and column 0. The
        // second call has no grade ID and asks for column 1, so it shows the dialog for a new
        // grade.
        mdlEinzelnoteWidget(&window, MdlAufruf{2, 2, ub->notenID, 0, 1, 0, std::nullopt, nullptr});
        DialogRunner::setNextAnswer(
            test::pictureAnswer(folder + QStringLiteral("/notenblatt_neu_%1.png").arg(size.width())));
        mdlEinzelnoteWidget(&window, MdlAufruf{2, 2, std::nullopt, 0, 1, 1, std::nullopt, nullptr});
    }

    // A teacher's round: a new grade from the overview's cell, dated on a
    // day the pupil was absent (the question), then the cross; then the
    // info panel.
    auto foto = [&folder](QDialog& d, const char* name) {
        // Shown and given its events before the grab, so that the picture has the finished layout.
        d.show();
        laufen();
        d.grab().save(folder + QStringLiteral("/runde_%1.png").arg(QString::fromLatin1(name)));
    };
    // The absence is on the same day that is picked in the calendar further down; this is what
    // brings up the question.
    auto abwesend = std::make_shared<KlassenbuchEintrag>(1, RecordDateTime::startOfDay(QDate(2025, 3, 26)), 1);
    wisp::Wisp()
        .box<KlassenbuchEintrag>("klassenbuchbox")
        .put(klassenbuchKey(*abwesend->datum, 1, 1).toStdString(), abwesend);
    // The number of grades before the round, compared at the end.
    const auto vorher = notenbox().length();
    QWidget window;
    window.resize(1280, 800);
    window.show();
    FakeTimerBackend backend;
    RestartableTimer timer{5, backend};
    auto* screen = new NotenScreen(timer, &window);
    screen->resize(window.size());
    screen->show();
    laufen();
    window.grab().save(folder + QStringLiteral("/runde_0_uebersicht.png"));
    // From here five answers are queued in the order the dialogs come: new grade, the same dialog
    // after storing, calendar, question, and the dialog with the moved date. An extra or missing
    // dialog would shift all that follow.
    dann([&foto](QDialog& d) {
        foto(d, "1_neu");
        d.findChild<QAbstractButton*>(QStringLiteral("chip4"))->click();
    });
    dann([&foto](QDialog& d) {
        foto(d, "2_gespeichert");
        klick(d, QStringLiteral("datum"));
    });
    DialogRunner::setNextAnswer([&foto](QDialog& d) {
        d.findChild<QCalendarWidget*>()->setSelectedDate(QDate(2025, 3, 26));
        foto(d, "3_kalender");
        return int(QDialog::Accepted);
    });
    DialogRunner::setNextAnswer([&foto](QDialog& d) {
        foto(d, "4_frage");
        // This result code accepts the date although the pupil was absent, so the round goes on to
        // the last dialog.
        return kAntwortTrotzdem;
    });
    dann([&foto](QDialog& d) {
        foto(d, "5_verschoben");
        klick(d, QStringLiteral("closeButton"));
    });
    // Looks for column 1 of kind 3 in the second half. The pupil has one grade there, followed by
    // two impressions, so the cell holds their average and no grade, and the tap starts a new one.
    int zelle = -1;
    const auto& spalten = screen->model().tabelle().spalten;
    for (std::size_t c = 0; c < spalten.size(); ++c)
        if (spalten[c].halbjahr == 2 && spalten[c].art == 3 && spalten[c].n == 1)
            zelle = int(c);
    screen->cellTapped(0, zelle);
    laufen();
    // All five answers were used, so each of the expected dialogs did open.
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
    EXPECT_EQ(notenbox().length(), vorher) << "the cross took the grade back";
    SchuelerInfoWidget panel(1, &window);
    panel.show();
    laufen();
    panel.grab().save(folder + QStringLiteral("/runde_6_info.png"));
    // Back to empty hooks, so that later tests do not open real dialogs.
    hubHooks() = {};
}

} // namespace
} // namespace kobrix
