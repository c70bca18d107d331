/*
 * Tests the dialog that enters or edits an oral grade, from the settings it fills in on opening to
 * the record it saves. The dialog takes its day and category from the class settings and its
 * current values from tempbox, which the tests write in place of the sliders. A save builds the
 * record key from day, pupil and kind, so saving the same three again replaces the record, and an
 * edit on another day moves it. After a write to tempbox a test runs test::nextTurns() before it
 * reads what the dialog shows. Kind 1 is a grade and kind 2 an impression.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/noten_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "models/folders/box_sets.h"
#include "models/records/noten_eintrag.h"
#include "models/records/record_keys.h"
#include "screens/muendlich/plume_sliders.h"
#include "screens/muendlich/pop_up_fixenote_eintragen.h"
#include "screens/muendlich/ub_kurz_widget.h"
#include "ui/shell/dialog_runner.h"
#include "wisp/io/faulty_file_system.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kobrix {
namespace {

// Gives the tests pupil 3 and a lesson day. Whatever is saved lies under that day, so a test that
// expects a move changes it with setLessonDay before it opens the dialog.
class FixeNoteTest : public test::ClassBoxesFixture {
protected:
    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        // Answers queue up outside the fixture, so one left over from another test would answer
        // the wrong dialog here. TearDown clears them for the same reason.
        DialogRunner::clearAnswers();
        addPupil(3, QStringLiteral("Öztürk"), QStringLiteral("Lena"));
        setLessonDay(QDate(2024, 2, 29));
    }
    void TearDown() override
    {
        DialogRunner::clearAnswers();
        ClassBoxesFixture::TearDown();
        // One test reopens the boxes on a faulty file system. The normal one comes back last,
        // after the base class has finished with the boxes.
        wisp::Wisp().setFileSystem(wisp::posixFileSystem());
    }

    static void setLessonDay(const QDate& day)
    {
        write(settings(), klassekeys::kDatum, RecordDateTime::startOfDay(day));
    }
    static wisp::Box<wisp::Value> temp() { return wisp::Wisp().box("tempbox"); }
    static wisp::Box<NotenEintrag> noten() { return wisp::Wisp().box<NotenEintrag>("notenbox"); }
    // Gives null when the dialog shows another page than the quick one, so callers assert it
    // before use, and one test relies on the null.
    static UBkurzWidget* quickPage(FixeNoteEintragen& dialog) { return qobject_cast<UBkurzWidget*>(dialog.seite()); }
    // A quick grade of pupil 3 on `day`.
    static QString storeQuick(const QDate& day, qint64 art, qint64 note, const QString& tendenz, double gewicht)
    {
        const QString key = notenKey(day, 3, art);
        // The record is in category 4 and marked direkt, with no ratings. That mark is what a
        // quick grade has and a rated one lacks, and the edit tests depend on it.
        auto e = test::muendlEintrag(3, RecordDateTime::startOfDay(day), note, 4, art, gewicht, tendenz, std::nullopt);
        e->direkt = true;
        e->notenID = key;
        e->bemerkung = QStringLiteral("Vortrag");
        noten().put(key.toStdString(), e);
        return key;
    }
};

TEST_F(FixeNoteTest, OpeningWritesTheMissingClassSettingsOnly)
{
    // One key from two of the groups and the category are set beforehand with unusual values, so
    // an overwrite by the defaults would show.
    settings().put("UBlang_katVal3", 7.0);
    settings().put("Prozent_katValOS9", 66.0);
    settings().put("radioNote", 4);
    FixeNoteEintragen dialog(3, 1, std::nullopt);
    EXPECT_EQ(dialog.name(), QStringLiteral("Lena Öztürk"));
    EXPECT_EQ(dialog.kategorie(), 4);
    EXPECT_EQ(dialog.datum(), QDate(2024, 2, 29));
    EXPECT_EQ(settings().get("radioNote").asInt(), 4);
    EXPECT_EQ(settings().get("isSprache").asInt(), 0);
    EXPECT_FALSE(settings().get("oberstufe").asBool());
    EXPECT_TRUE(settings().get("notenBeschreibungZeigen").asBool());
    int geschrieben = 0;
    // The first element fixes the type as a span and the braced ones convert to it, which lets
    // arrays of different lengths share one loop.
    for (const auto& keys : {std::span<const DoubleKey>(klassekeys::kUBlangKatVal),
                             {klassekeys::kAbfrageKatVal},
                             {klassekeys::kReferatKatVal},
                             {klassekeys::kProduktKatVal},
                             {klassekeys::kProzentKatVal},
                             {klassekeys::kProzentKatValOS}})
        for (const DoubleKey& key : keys)
            geschrieben += holds(settings(), key);
    // The count takes in the two keys set above, since holds() asks whether a key is there and not
    // who wrote it.
    EXPECT_EQ(geschrieben, 42);
    EXPECT_EQ(settings().get("UBlang_katVal3").asDouble(), 7.0);
    EXPECT_EQ(settings().get("Prozent_katValOS9").asDouble(), 66.0);
    EXPECT_EQ(settings().get("Prozent_katValOS2").asDouble(), 25.0);
}

TEST_F(FixeNoteTest, QuickImpressionLiesUnderItsDayPupilAndKind)
{
    const struct {
        std::optional<double> gewichtEinschaetzung;
        double gespeichert;
    } faelle[] = {{std::nullopt, 1.0}, {2.0, 1.0}, {0.5, 0.5}};
    // The row without a weight has to come first: the loop puts the key but does not remove it, so
    // later rows would leave their weight behind. A weight of 2.0 is saved as 1.0 because the
    // slider ends there.
    for (const auto& f : faelle) {
        if (f.gewichtEinschaetzung)
            temp().put("gewichtEinschaetzung", *f.gewichtEinschaetzung);
        FixeNoteEintragen dialog(3, 2, std::nullopt);
        QSignalSpy closed(&dialog, &FixeNoteEintragen::schliessen);
        UBkurzWidget* page = quickPage(dialog);
        ASSERT_TRUE(page);
        // Index 2 of the box is saved as category 4, as the check below shows.
        page->findChild<QComboBox*>(QStringLiteral("kategorieWahl"))->setCurrentIndex(2);
        page->speichern();
        EXPECT_EQ(closed.count(), 1);
        // The key is the start of the day with milliseconds, followed directly by the pupil and
        // then the kind: "2024-02-29 00:00:00.000", "3", "_2". The three rounds share it, so each
        // save replaces the one before.
        const auto e = noten().get("2024-02-29 00:00:00.0003_2");
        ASSERT_TRUE(e);
        EXPECT_EQ(e->notenID, QStringLiteral("2024-02-29 00:00:00.0003_2"));
        EXPECT_EQ(e->direkt, true);
        EXPECT_EQ(e->variante, 0);
        EXPECT_EQ(e->kategorie, 4);
        EXPECT_EQ(e->note, 3);
        EXPECT_EQ(e->tendenz, QString());
        EXPECT_EQ(e->geloescht, false);
        // A quick entry leaves ratings and maxima null. A rated one stores 0 for a criterion that
        // does not count, so null and 0 must not be mixed up.
        EXPECT_FALSE(e->wert1);
        EXPECT_FALSE(e->max1);
        EXPECT_EQ(e->gewichtung, f.gespeichert);
        EXPECT_EQ(e->datum, RecordDateTime::startOfDay(QDate(2024, 2, 29)));
    }
}

TEST_F(FixeNoteTest, EditingMovesTheGradeToTheLessonDay)
{
    const QString alt = storeQuick(QDate(2024, 3, 1), 1, 2, QStringLiteral("+"), 2.0);
    setLessonDay(QDate(2024, 3, 5));
    // One flag is put to false to prove that opening an edit sets all six itself.
    temp().put("wasdragged4", false);
    FixeNoteEintragen dialog(3, 1, alt);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_TRUE(temp().get(tempkeys::wasdragged(n)).asBool()) << n;
        EXPECT_FALSE(temp().get(tempkeys::active(n)).asBool()) << "a quick grade holds no maxima";
    }
    UBkurzWidget* page = quickPage(dialog);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->kategorieWahl(), 3) << "category 4 preselects Referat";
    page->speichern();
    // The day is part of the key, so the move is a new record plus the removal of the old one.
    // Without the removal the pupil would have the grade twice.
    EXPECT_FALSE(noten().containsKey(alt.toStdString()));
    const auto neu = noten().get(notenKey(QDate(2024, 3, 5), 3, 1).toStdString());
    ASSERT_TRUE(neu);
    EXPECT_EQ(neu->note, 2);
    EXPECT_EQ(neu->tendenz, QStringLiteral("+"));
    // The slider cannot show more than 1.0, so saving its value would cut 2.0 in half. The stored
    // weight stays as long as the user has not changed it.
    EXPECT_EQ(neu->gewichtung, 2.0) << "the weight box was not touched";
    EXPECT_EQ(neu->kategorie, 4);
    EXPECT_EQ(neu->bemerkung, QStringLiteral("Vortrag"));
}

// Changing the day needs a put and a delete. The old record may go only once the new one is
// written, or a failed write would lose the grade.
TEST_F(FixeNoteTest, AFailingPutKeepsTheOldGradeAndTheDialogOpen)
{
    reopenOn(faulty);
    const QString alt = storeQuick(QDate(2024, 3, 1), 1, 2, QStringLiteral("+"), 1.0);
    setLessonDay(QDate(2024, 3, 5));
    FixeNoteEintragen dialog(3, 1, alt);
    QSignalSpy closed(&dialog, &FixeNoteEintragen::schliessen);
    UBkurzWidget* page = quickPage(dialog);
    ASSERT_TRUE(page);
    // Armed after the old grade is stored and the dialog is open, so the failure is meant for the
    // save alone.
    faulty.failCall(1, wisp::FaultyFileSystem::Op::Write);
    page->speichern();
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(dialog.fehler().startsWith(QStringLiteral("Die Note konnte nicht gespeichert werden: ")))
        << dialog.fehler().toStdString();
    ASSERT_TRUE(noten().get(alt.toStdString()));
    EXPECT_EQ(noten().get(alt.toStdString())->note, 2);
    EXPECT_FALSE(noten().containsKey(notenKey(QDate(2024, 3, 5), 3, 1).toStdString()));
    faulty.heal();
    // The same dialog saves again without being reopened, so a failed attempt must leave its input
    // intact. Success also clears the error text.
    page->speichern();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(dialog.fehler().isEmpty());
    EXPECT_FALSE(noten().containsKey(alt.toStdString()));
}

TEST_F(FixeNoteTest, RatingSaveStoresRatingsAndMaxima)
{
    settings().put("radioNote", 2);
    // Both scales use the same input. The second round saves under the key of the first, so it
    // also checks that the tendency is emptied when points replace a grade.
    for (bool oberstufe : {false, true}) {
        settings().put("oberstufe", oberstufe);
        FixeNoteEintragen dialog(3, 1, std::nullopt);
        // What the page's sliders and switches write.
        const double werte[] = {9, 3, 2, 3, 4};
        for (int n = 1; n <= 5; ++n) {
            temp().put(tempkeys::kBeobachtung[n - 1], werte[n - 1]);
            // Switches off the third criterion alone. Its 2 points drop out and 9 + 3 + 3 + 4 = 19
            // count. It is stored as 0 of 0, so its maximum does not pull the result down either.
            temp().put(tempkeys::active(n), n == 3);
        }
        test::nextTurns();
        EXPECT_EQ(dialog.ergebnisText(), oberstufe ? QStringLiteral("13 Punkte") : QStringLiteral("Note 1-"));
        ASSERT_TRUE(dialog.bewertungSpeichern(QStringLiteral("gut")));
        const auto e = noten().get("2024-02-29 00:00:00.0003_1");
        ASSERT_TRUE(e);
        EXPECT_EQ(e->note, oberstufe ? 13 : 1);
        // Points carry no tendency: 13 already says what 1- says on the grade scale.
        EXPECT_EQ(e->tendenz, oberstufe ? QString() : QStringLiteral("-"));
        EXPECT_EQ(e->kategorie, 2);
        EXPECT_EQ(e->direkt, false);
        EXPECT_EQ(e->wert1, 9.0);
        EXPECT_EQ(e->wert3, 0.0);
        EXPECT_EQ(e->max3, 0.0);
        EXPECT_EQ(e->max1, 10.0);
        // The loop does not touch the sixth criterion, and it is stored as 0 of 0 rather than left
        // null.
        EXPECT_EQ(e->wert6, 0.0);
        EXPECT_EQ(e->max6, 0.0);
        EXPECT_EQ(e->bemerkung, QStringLiteral("gut"));
    }
}

TEST_F(FixeNoteTest, NoCountedCriterionShowsADashAndCannotBeSaved)
{
    settings().put("radioNote", 2);
    FixeNoteEintragen dialog(3, 1, std::nullopt);
    // With the five criteria off there is nothing to rate against, so the dialog shows a dash in
    // place of a grade. bewertungSpeichern refuses by itself and does not rely on a disabled
    // button.
    for (int n = 1; n <= 5; ++n)
        temp().put(tempkeys::active(n), true);
    test::nextTurns();
    EXPECT_EQ(dialog.ergebnisText(), QStringLiteral("–"));
    EXPECT_FALSE(dialog.speichernMoeglich());
    EXPECT_FALSE(dialog.bewertungSpeichern(QString()));
    EXPECT_TRUE(noten().isEmpty());
    temp().put("active_2", false);
    // The array counts from 0, so index 1 belongs to active_2. This one criterion now decides the
    // whole result.
    temp().put(tempkeys::kBeobachtung[1], 4.0);
    test::nextTurns();
    EXPECT_EQ(dialog.ergebnisText(), QStringLiteral("Note 1+"));
    EXPECT_TRUE(dialog.speichernMoeglich());
}

TEST_F(FixeNoteTest, ResultDisplayOnThePointsScale)
{
    settings().put("oberstufe", true);
    FixeNoteEintragen dialog(3, 1, std::nullopt);
    EXPECT_EQ(dialog.ergebnisText(), QStringLiteral("8 Punkte"));
    // Only 1 takes the singular; 0 is plural in German. The 8 before any input is the start value
    // of the points slider.
    const std::pair<int, const char*> faelle[] = {{1, "1 Punkt"}, {0, "0 Punkte"}, {12, "12 Punkte"}};
    for (const auto& [punkte, text] : faelle) {
        temp().put("schnellePunkte", punkte);
        test::nextTurns();
        EXPECT_EQ(dialog.ergebnisText(), QString::fromUtf8(text));
    }
}

TEST_F(FixeNoteTest, CategoryControlsInEditModeAndTheLanguageSwitch)
{
    const QString alt = storeQuick(QDate(2024, 2, 29), 1, 4, QString(), 1.0);
    FixeNoteEintragen dialog(3, 1, alt);
    QWidget* page = dialog.seite();
    // In an edit the category is fixed, since the page has to match the stored record. The second
    // argument marks a click on the label instead of the radio button, and for 2 it changes
    // nothing.
    dialog.waehleKategorie(3);
    dialog.waehleKategorie(2, true);
    EXPECT_EQ(dialog.kategorie(), 1);
    // Has to be checked before the next call, which does write this key.
    EXPECT_FALSE(holds(settings(), klassekeys::kRadioNote)) << "an edit writes no category by the radios";
    dialog.waehleKategorie(5, true);
    EXPECT_EQ(settings().get("radioNote").asInt(), 5) << "the label Abgabe remembers it in both modes";
    EXPECT_EQ(dialog.kategorie(), 1);
    EXPECT_EQ(dialog.seite(), page);
    dialog.setSprache(true);
    EXPECT_EQ(settings().get("isSprache").asInt(), 1);
    EXPECT_EQ(dialog.sprache(), 1);

    FixeNoteEintragen neu(3, 1, std::nullopt);
    // In a new entry the same call changes the page and the setting at once, and the quick page
    // gives way to a rating page.
    neu.waehleKategorie(3);
    EXPECT_EQ(neu.kategorie(), 3);
    EXPECT_EQ(settings().get("radioNote").asInt(), 3);
    EXPECT_FALSE(quickPage(neu));
}

TEST_F(FixeNoteTest, QuickPageDescriptionAndBands)
{
    // A grade exactly on the half goes to the better band: 4.5 is band 4 and 4.6 is band 5. Values
    // below the scale stay in band 1, so 0 gives 1.
    const std::pair<double, int> noten[] = {{5.6, 6}, {5.5, 5}, {4.6, 5}, {4.5, 4},
                                            {3.0, 3}, {1.6, 2}, {1.5, 1}, {0, 1}};
    for (const auto& [wert, band] : noten)
        EXPECT_EQ(notenBand(wert, false), band) << wert;
    // The bands on the points scale run the other way and are uneven at the bottom: 0 alone is
    // band 6, 1 to 3 are band 5, and 4 opens band 4.
    const std::pair<double, int> punkte[] = {{0, 6}, {1, 5}, {3, 5}, {4, 4}, {7, 3}, {8, 3}, {12, 2}, {13, 1}, {15, 1}};
    for (const auto& [wert, band] : punkte)
        EXPECT_EQ(notenBand(wert, true), band) << wert;
    const std::pair<double, const char*> gewichte[] = {{0.25, "Gewichtung 1/4\nz.B. einzelner Beitrag"},
                                                       {0.5, "Gewichtung:\nhalbe Note"},
                                                       {0.75, "Gewichtung 3/4\nz.B. sehr gewichtiger Beitrag"},
                                                       {1.0, "Gewichtung:\nganze Note"},
                                                       {2.0, "Gewichtung:\nganze Note"}};
    for (const auto& [gewicht, text] : gewichte)
        EXPECT_EQ(gewichtText(gewicht), QString::fromUtf8(text));

    settings().put("oberstufe", true);
    {
        FixeNoteEintragen dialog(3, 1, std::nullopt);
        UBkurzWidget* page = quickPage(dialog);
        ASSERT_TRUE(page);
        auto* urteil = page->findChild<QLabel*>(QStringLiteral("urteil"));
        // A new entry starts on 8 points, which is band 3. The steps to 4 and then 3 cross the
        // border between bands 4 and 5.
        EXPECT_EQ(urteil->text(), bandUrteil(3));
        temp().put("schnellePunkte", 4);
        test::nextTurns();
        EXPECT_EQ(urteil->text(), QStringLiteral("Anforderungen im Wesentlichen erfüllt, weist aber Mängel auf. "));
        temp().put("schnellePunkte", 3);
        test::nextTurns();
        EXPECT_EQ(urteil->text(), bandUrteil(5));
        // Hiding the description is a class setting, so it outlives this dialog. The block ends
        // first and the next dialog has to read it from the box.
        page->findChild<QToolButton*>(QStringLiteral("beschreibungVerbergen"))->click();
        EXPECT_FALSE(settings().get("notenBeschreibungZeigen").asBool());
    }
    FixeNoteEintragen next(3, 1, std::nullopt);
    UBkurzWidget* page = quickPage(next);
    // The dialog is never shown, so isVisible() would be false for all of its widgets. isHidden()
    // tells whether a widget itself was hidden.
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("beschreibung"))->isHidden());
    EXPECT_FALSE(page->findChild<QToolButton*>(QStringLiteral("beschreibungAnzeigen"))->isHidden());
    // An impression always shows it, with the weight text.
    FixeNoteEintragen einschaetzung(3, 2, std::nullopt);
    page = quickPage(einschaetzung);
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("beschreibung"))->isHidden());
    EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("gewichtText"))->isHidden());
}

TEST_F(FixeNoteTest, TheDialogRunsThroughTheRunnerAndClosesUnsavedBesideIt)
{
    const QString alt = storeQuick(QDate(2024, 2, 29), 2, 4, QString(), 0.5);
    QString titel;
    // The runner passes the dialog to this function in place of waiting for a user, so it must be
    // set before the dialog is run. The captured title is read there because the dialog may be
    // gone afterwards.
    DialogRunner::setNextAnswer([&titel](QDialog& dialog) {
        titel = dialog.findChild<QLabel*>(QStringLiteral("title"))->text();
        return int(QDialog::Rejected);
    });
    popUpFixeNoteEintragen(nullptr, 3, 2, alt);
    EXPECT_EQ(titel, QStringLiteral("Einschätzung bearbeiten"));
    EXPECT_EQ(noten().get(alt.toStdString())->note, 4);
}

} // namespace
} // namespace kobrix

namespace kobrix {
namespace {

// The dialog as a teacher sees it, saved as pictures for a look by eye:
// a grade, an impression and points at two window sizes.
TEST_F(FixeNoteTest, Pictures)
{
    // Runs only on request: without the variable the test is skipped, not failed.
    const QString folder = qEnvironmentVariable("KOBRIX_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "KOBRIX_SHOTS names no folder";
    QDir().mkpath(folder);
    const struct {
        const char* name;
        int art;
        bool oberstufe;
    } faelle[] = {{"note", 1, false}, {"einschaetzung", 2, false}, {"punkte", 1, true}};
    for (const QSize size : {QSize(1280, 800), QSize(1024, 600)}) {
        for (const auto& f : faelle) {
            // Written for each picture, since the points row leaves true behind for the next
            // window size.
            settings().put("oberstufe", f.oberstufe);
            QWidget window;
            window.resize(size);
            window.show();
            // Name and size go into the file name, for example fixenote_note_1280x800.png, so the
            // six pictures do not overwrite one another.
            const QString file = folder + QStringLiteral("/fixenote_%1_%2x%3.png")
                                              .arg(QString::fromLatin1(f.name))
                                              .arg(size.width())
                                              .arg(size.height());
            DialogRunner::setNextAnswer(test::pictureAnswer(file));
            popUpFixeNoteEintragen(&window, 3, f.art);
        }
    }
}

} // namespace
} // namespace kobrix
