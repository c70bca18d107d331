/*
 * Tests the rating pages with sliders that the grade dialog shows for observation, oral test,
 * presentation and product. The category in the settings picks the page, the sliders and switches
 * keep their state in tempbox, and the dialog works out the grade from there. Saving turns that
 * state into an entry in notenbox, and opening the dialog with the entry's key turns it back into
 * sliders and switches. The tests go round this circle and also check titles, layout by window
 * height, the messages after a save and a failing write. A last test makes pictures on request.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "models/folders/box_sets.h"
#include "models/records/noten_eintrag.h"
#include "models/records/record_keys.h"
#include "screens/muendlich/bewertungs_seite.h"
#include "screens/muendlich/plume_sliders.h"
#include "screens/muendlich/pop_up_fixenote_eintragen.h"
#include "screens/muendlich/pop_up_settings_ublang.h"
#include "styles/palette.h"
#include "ui/form_text_field.h"
#include "ui/save_button.h"
#include "ui/shell/dialog_runner.h"
#include "ui/toggle_switch.h"
#include "wisp/io/faulty_file_system.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kobrix {
namespace {

class BewertungsSeiteTest : public test::ClassBoxesFixture {
protected:
    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        addPupil(3, QStringLiteral("Öztürk"), QStringLiteral("Lena"));
        // The date is part of the key of a saved grade, so the tests can build that key themselves
        // with notenKey().
        write(settings(), klassekeys::kDatum, RecordDateTime::startOfDay(QDate(2024, 3, 5)));
        hauptfenster.resize(1280, 800);
    }
    void TearDown() override
    {
        // The boxes are torn down first and the normal file system is set afterwards, so a test
        // that ran on the faulty one leaves nothing behind for the next.
        ClassBoxesFixture::TearDown();
        wisp::Wisp().setFileSystem(wisp::posixFileSystem());
    }
    static wisp::Box<wisp::Value> temp() { return wisp::Wisp().box("tempbox"); }
    static wisp::Box<NotenEintrag> noten() { return wisp::Wisp().box<NotenEintrag>("notenbox"); }

    // The grade dialog of pupil 3 inside a dialog over the main window, as
    // it is shown.
    std::unique_ptr<FixeNoteEintragen> oeffne(int kategorie, const std::optional<QString>& edit = std::nullopt,
                                              int art = 1)
    {
        // The category has to be in the settings before the dialog is built, because it decides
        // which page the dialog creates.
        settings().put("radioNote", kategorie);
        // Each call adds a frame of its own, so a test may hold several dialogs at once and each
        // keeps its parent.
        rahmen.push_back(std::make_unique<QDialog>(&hauptfenster));
        return std::make_unique<FixeNoteEintragen>(3, art, edit, rahmen.back().get());
    }
    // Null if the dialog shows something other than a rating page.
    static BewertungsSeite* seite(FixeNoteEintragen& dialog) { return qobject_cast<BewertungsSeite*>(dialog.seite()); }
    static double wert(const char* key) { return temp().get(key).asDouble(); }

    // Declared before the frames and so destroyed after them. The other way round it would delete
    // the frames as its children, and their unique_ptrs would delete them again.
    QWidget hauptfenster;
    // Outlive the dialogs in them, which go first.
    std::vector<std::unique_ptr<QDialog>> rahmen;
};

TEST_F(BewertungsSeiteTest, ObservationSwitchesAndMaxima)
{
    // Changes the maximum of criterion 2 from outside. The slider counts in tenths, so 6.0 becomes
    // 60 steps, and a new rating starts in the middle at 3.0.
    settings().put("UBlang_katVal2", 6.0);
    std::optional<QString> key;
    {
        auto dialog = oeffne(2);
        BewertungsSeite* page = seite(*dialog);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->objectName(), QStringLiteral("UBlanggWidget"));
        EXPECT_EQ(page->slider(2)->slider()->maximum(), 60);
        EXPECT_EQ(wert("BeobachtungEffektivitaet"), 3.0);
        EXPECT_EQ(page->slider(1)->slider()->maximum(), 100);
        EXPECT_FALSE(page->slider(6));
        EXPECT_EQ(page->titel(2), QString(13, QLatin1Char(' ')) + QStringLiteral("Arbeitsweise"));
        // Half of every maximum: 5 + 3 + 2 + 2 + 2 of 28.
        EXPECT_EQ(dialog->ergebnisText(), QStringLiteral("Note 4"));
        page->schalte(2, false);
        // The stored flag is the reverse of the switch: active_2 is true when criterion 2 is
        // switched off.
        EXPECT_TRUE(temp().get("active_2").asBool());
        EXPECT_FALSE(page->slider(2)->slider()->isEnabled());
        EXPECT_TRUE(page->slider(3)->slider()->isEnabled());
        auto* titel = page->findChild<QLabel*>(QStringLiteral("titel2"));
        EXPECT_EQ(titel->palette().color(QPalette::WindowText), palette::grey);
        // The dialog works out its result in a later turn of the event loop. Criterion 2 then
        // drops out on both sides: 14 - 3 of 28 - 6 is 11 of 22, still half.
        test::nextTurns();
        EXPECT_EQ(dialog->ergebnisText(), QStringLiteral("Note 4")) << "11 of 22";
        page->schalte(3, false);
        page->schalte(3, true);
        EXPECT_FALSE(temp().get("active_3").asBool());
        page->speichern();
        key = notenKey(QDate(2024, 3, 5), 3, 1);
        const auto e = noten().get(key->toStdString());
        ASSERT_TRUE(e);
        // A switched-off criterion is saved with maximum 0 and value 0, so it adds nothing to the
        // grade. Criterion 3 was switched off and on again and keeps its 4.
        EXPECT_EQ(e->max2, 0.0);
        EXPECT_EQ(e->wert2, 0.0);
        EXPECT_EQ(e->max3, 4.0);
        EXPECT_EQ(e->kategorie, 2);
    }
    // Opened from the saved entry, the page finds criterion 2 off by its maximum of 0.
    auto wieder = oeffne(2, key);
    BewertungsSeite* page = seite(*wieder);
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->istAn(2));
    EXPECT_FALSE(page->slider(2)->slider()->isEnabled());
    EXPECT_FALSE(page->findChild<ToggleSwitch*>(QStringLiteral("schalter2"))->isChecked());
    EXPECT_TRUE(page->istAn(3));
    // Shown again in the same dialog, the page takes its switches from
    // tempbox, where the teacher switched them last.
    page->schalte(3, false);
    // Going to the language form and back makes the dialog set up its page anew, so the page has
    // to be fetched again before it is used.
    wieder->setSprache(true);
    wieder->setSprache(false);
    page = seite(*wieder);
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->istAn(3));
    EXPECT_FALSE(page->slider(3)->slider()->isEnabled());
    EXPECT_FALSE(page->istAn(2));
}

TEST_F(BewertungsSeiteTest, LanguageObservationHasSixCriteria)
{
    settings().put("isSprache", 1);
    std::optional<QString> key;
    {
        auto dialog = oeffne(2);
        BewertungsSeite* page = seite(*dialog);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->objectName(), QStringLiteral("UBlanggSpracheWidget"));
        EXPECT_TRUE(page->titel(6).endsWith(QStringLiteral("Inhalt")));
        EXPECT_EQ(page->titel(3), QString(14, QLatin1Char(' ')) + QStringLiteral("Mitarbeit"));
        ASSERT_TRUE(dialog->bewertungSpeichern(QString()));
        key = notenKey(QDate(2024, 3, 5), 3, 1);
        const auto e = noten().get(key->toStdString());
        // The sixth criterion exists only in the language form and starts at half of its maximum
        // of 10. The entry remembers the form as variant 1.
        EXPECT_EQ(e->wert6, 5.0);
        EXPECT_EQ(e->max6, 10.0);
        EXPECT_EQ(e->variante, 1);
    }
    // Sets the maximum to 0 by hand, as a save with the criterion switched off would, to see that
    // reopening reads the sixth switch from the entry as well.
    auto e = std::make_shared<NotenEintrag>(*noten().get(key->toStdString()));
    e->max6 = 0.0;
    noten().put(key->toStdString(), e);
    auto wieder = oeffne(2, key);
    BewertungsSeite* page = seite(*wieder);
    EXPECT_EQ(page->objectName(), QStringLiteral("UBlanggSpracheWidget"));
    EXPECT_FALSE(page->istAn(6));
    EXPECT_TRUE(page->istAn(1));
}

TEST_F(BewertungsSeiteTest, OralTestTitlesAndWeighting)
{
    // The first title belongs to the slider that shifts the weight between the two criteria after
    // it; it is not a criterion itself.
    const char* allgemein[] = {"Schwerpunkt Reproduktion - Transfer", "Reproduktion", "Transfer",
                               "Sprache und Ausdruck", "Gesamteindruck"};
    const char* sprache[] = {"Schwerpunkt Sprache - Inhalt", "Sprachbeherrschung", "Inhalt/Sachwissen", "Aussprache",
                             "Gesamteindruck"};
    for (int flag : {0, 1}) {
        settings().put("isSprache", flag);
        auto dialog = oeffne(3);
        BewertungsSeite* page = seite(*dialog);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->objectName(), QStringLiteral("AbfrageWidget"));
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(page->titel(n), QString::fromUtf8((flag ? sprache : allgemein)[n - 1])) << flag << n;
        // The weighting starts at 1, its neutral middle, and a criterion at 2.5, half of 5.
        EXPECT_EQ(wert("BeobachtungAbfrageGewichtung"), 1.0);
        EXPECT_EQ(wert("BeobachtungAbfrageTransfer"), 2.5);
        EXPECT_TRUE(page->findChildren<ToggleSwitch*>().isEmpty());
    }
    auto dialog = oeffne(3);
    BewertungsSeite* page = seite(*dialog);
    page->slider(1)->slider()->setStep(1);
    // A key press moves the slider from step 1 to 0 by the way a user takes, and the new value
    // must arrive in tempbox.
    QKeyEvent links(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(page->slider(1)->slider(), &links);
    EXPECT_EQ(wert("BeobachtungAbfrageGewichtung"), 0.0);
    // At 0 only reproduction counts, twice; transfer does not matter.
    temp().put("BeobachtungAbfrageReproduktion", 5.0);
    temp().put("BeobachtungAbfrageSprache", 0.0);
    temp().put("BeobachtungAbfrageGesamteindruck", 0.0);
    // Reproduction counts twice, 2 x 5 = 10, and the other two criteria are 0. The maximum is 2 x
    // 5 + 5 + 5 = 20, so the grade is the same for a transfer of 0 and of 5.
    for (double transfer : {0.0, 5.0}) {
        temp().put("BeobachtungAbfrageTransfer", transfer);
        test::nextTurns();
        EXPECT_EQ(dialog->ergebnisText(), QStringLiteral("Note 4")) << "10 of 20";
    }
}

TEST_F(BewertungsSeiteTest, PresentationSwitchesOneCriterionProductNone)
{
    auto dialog = oeffne(4);
    BewertungsSeite* page = seite(*dialog);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->findChildren<ToggleSwitch*>().size(), 1);
    // Clicks the switch itself instead of calling schalte(), which also tests the connection from
    // the switch to the page.
    page->findChild<ToggleSwitch*>(QStringLiteral("schalter4"))->click();
    EXPECT_TRUE(temp().get("active_4").asBool());
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(page->slider(n)->slider()->isEnabled(), n != 4) << n;
    EXPECT_EQ(page->titel(4), QString(11, QLatin1Char(' ')) + QStringLiteral("Organisation und Vorbereitung"));
    auto produkt = oeffne(5);
    EXPECT_EQ(seite(*produkt)->objectName(), QStringLiteral("ProduktWidget"));
    EXPECT_TRUE(seite(*produkt)->findChildren<ToggleSwitch*>().isEmpty());
}

TEST_F(BewertungsSeiteTest, TallWindowGivesSeveralRemarkLinesAndHigherButtons)
{
    // The limit lies between 650 and 651 pixels of the main window's height. The observation page
    // alone lowers its button to 30 in a low window, while the other pages keep 40.
    const struct {
        int kategorie;
        int hoehe;
        bool mehrzeilig;
        int knopf;
    } faelle[] = {{2, 650, false, 30}, {2, 651, true, 40},  {3, 650, false, 40},
                  {3, 651, true, 40},  {4, 650, false, 40}, {5, 651, true, 40}};
    for (const auto& f : faelle) {
        // The height is set before the dialog is built, since the page chooses its layout from it.
        hauptfenster.resize(1280, f.hoehe);
        auto dialog = oeffne(f.kategorie);
        BewertungsSeite* page = seite(*dialog);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->hoch(), f.hoehe > 650);
        auto* bemerkung = page->findChild<FormTextField*>(QStringLiteral("bemerkung"));
        // A remark field of several lines has no line edit, so a null pointer here stands for the
        // tall form.
        EXPECT_EQ(bemerkung->lineEdit() == nullptr, f.mehrzeilig) << f.kategorie << " " << f.hoehe;
        EXPECT_EQ(page->findChild<SaveButton*>(QStringLiteral("saveButton"))->height(), f.knopf)
            << f.kategorie << " " << f.hoehe;
    }
    // The oral test has one remark line more than the other four pages.
    EXPECT_EQ(bewertung::kAbfrage.bemerkungZeilen, 4);
    for (const auto* v :
         {&bewertung::kUBlangg, &bewertung::kUBlanggSprache, &bewertung::kReferat, &bewertung::kProdukt})
        EXPECT_EQ(v->bemerkungZeilen, 3);
}

TEST_F(BewertungsSeiteTest, TheToastAndTheClosingFollowTheSave)
{
    reopenOn(faulty);
    auto dialog = oeffne(5, std::nullopt, 2);
    QSignalSpy closed(dialog.get(), &FixeNoteEintragen::schliessen);
    BewertungsSeite* page = seite(*dialog);
    ASSERT_TRUE(page);
    // Lets the first write from here on fail. The dialog must then stay open, show an error and
    // give no message of success.
    faulty.failCall(1, wisp::FaultyFileSystem::Op::Write);
    page->speichern();
    EXPECT_EQ(closed.count(), 0);
    EXPECT_FALSE(hauptfenster.findChild<QLabel*>(QStringLiteral("toastText")));
    EXPECT_FALSE(dialog->fehler().isEmpty());
    faulty.heal();
    // The same page saves again without being rebuilt, so a failed attempt must not have lost its
    // values or blocked the button's action.
    page->speichern();
    EXPECT_EQ(closed.count(), 1);
    auto* toast = hauptfenster.findChild<QLabel*>(QStringLiteral("toastText"));
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->text(), QStringLiteral("Einschätzung eingetragen."));
    // Removes the old toast together with the two widgets around it. Otherwise the search below
    // could find this one again instead of the one for the changed entry.
    delete toast->parentWidget()->parentWidget();
    const QString key = notenKey(QDate(2024, 3, 5), 3, 2);
    // With a key the dialog edits an existing grade and the toast has a different text. The key
    // ends in 2 because the entry was saved with that art.
    auto edit = oeffne(5, key, 2);
    seite(*edit)->speichern();
    toast = hauptfenster.findChild<QLabel*>(QStringLiteral("toastText"));
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->text(), QStringLiteral("Änderung gespeichert"));
    EXPECT_EQ(noten().get(key.toStdString())->variante, 0);
}

} // namespace
} // namespace kobrix

namespace kobrix {
namespace {

// The pages and the key forms as a teacher sees them, saved as pictures for
// a look by eye.
TEST_F(BewertungsSeiteTest, Pictures)
{
    // Without this variable the test is skipped, so a normal run writes no pictures.
    const QString folder = qEnvironmentVariable("KOBRIX_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "KOBRIX_SHOTS names no folder";
    QDir().mkpath(folder);
    const auto foto = test::pictureAnswer;
    const struct {
        const char* name;
        int kategorie;
        int sprache;
    } seiten[] = {
        {"beobachtung", 2, 0}, {"beobachtung_sprache", 2, 1}, {"abfrage", 3, 0}, {"referat", 4, 0}, {"abgabe", 5, 0}};
    // One height above and one below the limit of 650, so each of the five pages is pictured in
    // both layouts, ten files in all, with names such as seite_abfrage_1280x600.png.
    for (const QSize size : {QSize(1280, 800), QSize(1280, 600)}) {
        QWidget window;
        window.resize(size);
        window.show();
        for (const auto& s : seiten) {
            settings().put("radioNote", s.kategorie);
            settings().put("isSprache", s.sprache);
            // The answer has to be waiting before the dialog is opened in the next statement,
            // because it is what deals with the dialog in place of a user.
            DialogRunner::setNextAnswer(foto(folder + QStringLiteral("/seite_%1_%2x%3.png")
                                                          .arg(QString::fromLatin1(s.name))
                                                          .arg(size.width())
                                                          .arg(size.height())));
            popUpFixeNoteEintragen(&window, 3, 1);
        }
    }
    QWidget window;
    window.resize(1280, 800);
    window.show();
    // The same form is pictured twice, first with grades and then with points.
    for (bool punkte : {false, true}) {
        settings().put("oberstufe", punkte);
        settings().put("radioNote", 1);
        DialogRunner::setNextAnswer(
            foto(folder + (punkte ? QStringLiteral("/prozent_punkte.png") : QStringLiteral("/prozent_noten.png"))));
        popUpSettingsUBlang(&window);
    }
    // Category 2 turns the settings form from the percentage key into the maxima of the
    // observation.
    settings().put("radioNote", 2);
    DialogRunner::setNextAnswer(foto(folder + QStringLiteral("/maxima_beobachtung.png")));
    popUpSettingsUBlang(&window);
}

} // namespace
} // namespace kobrix
