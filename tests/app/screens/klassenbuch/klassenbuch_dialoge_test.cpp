/*
 * Drives the entry dialogs of the class book and checks what they leave in the boxes. Tests queue
 * answers in DialogRunner before the call or click that opens a dialog; an answer is either a
 * fixed result or a function that works on the open dialog's widgets. Answers are used up in the
 * order they were queued, and an answer may queue more for dialogs opened from inside it. The
 * expected default dates rest on the fixture's frozen clock. Where pendingAnswers() is checked to
 * be 0, the test also proves that the planned dialogs really opened.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/klassenbuch_helpers.h"
#include "app/support/screen_test_helpers.h"
#include "app/support/time_zone.h"
#include "models/box_keys.h"
#include "models/klassenbuch/klassenbuch_hooks.h"
#include "models/klassenbuch/klassenbuch_zaehlung.h"
#include "models/klassenbuch/save_eintrag.h"
#include "models/records/klassenbuch_store.h"
#include "models/records/record_keys.h"
#include "models/records/store_box_access.h"
#include "models/records/termin_data.h"
#include "platform/app_clock.h"
#include "screens/klassenbuch/auswahl_klassenbuch.h"
#include "screens/klassenbuch/eintrag_dialog_rahmen.h"
#include "screens/klassenbuch/erinnerung_dialoge.h"
#include "screens/klassenbuch/erinnerung_widget.h"
#include "screens/klassenbuch/klassenbuch_hooks_install.h"
#include "screens/klassenbuch/pop_up_folgekonsequenz.h"
#include "screens/klassenbuch/pop_up_konsequenz.h"
#include "screens/klassenbuch/pop_up_massnahme.h"
#include "screens/muendlich/pop_up_fixenote_eintragen.h"
#include "ui/form_text_field.h"
#include "ui/save_button.h"
#include "ui/shell/dialog_runner.h"
#include "wisp/io/faulty_file_system.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::test;

namespace {

// Queued answers and installed hooks outlive a single test, so the fixture empties both; otherwise
// leftovers from one test would answer the dialogs of the next.
class KlassenbuchDialogeTest : public ClassBoxesFixture {
protected:
    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        DialogRunner::clearAnswers();
        // The tests here work with this pupil, id 3; the name comes back in the appointment text
        // "Nacharbeit Anna Berg".
        addPupil(3, QStringLiteral("Berg"), QStringLiteral("Anna"));
    }
    void TearDown() override
    {
        DialogRunner::clearAnswers();
        // Undoes installKlassenbuchHooks(), which only some of the tests call.
        klassenbuchHooks() = {};
        ClassBoxesFixture::TearDown();
    }
    static wisp::Box<KlassenbuchEintrag> box() { return klassenbuchBox(); }
    static void eintrag(qint64 sid, qint64 art, const QDate& day) { speichereEintrag(sid, art, day); }
    static bool hat(qint64 sid, qint64 art, const QDate& day) { return findeEintrag(sid, art, day) != nullptr; }
    // Answers the next date picker with `day`, noting the day it started at.
    static void pick(const QDate& day, QDate* startedAt = nullptr)
    {
        // The answer runs later, when the picker opens, so the variable behind `startedAt` must
        // still be alive then.
        DialogRunner::setNextAnswer([day, startedAt](QDialog& d) {
            auto* calendar = d.findChild<QCalendarWidget*>(QStringLiteral("calendar"));
            // Must be read before the new day is set, or it would merely report `day`.
            if (startedAt)
                *startedAt = calendar->selectedDate();
            calendar->setSelectedDate(day);
            return int(QDialog::Accepted);
        });
    }

    // The app's "now" for the whole test. The picker's start day, the date of a reset, a new
    // reminder's date and the proposed follow-up are derived from it, so moving it changes
    // expectations in several tests.
    ScopedAppClock clock{QDateTime(QDate(2024, 10, 5), QTime(10, 0), Qt::LocalTime)}; // a Saturday
};

// Runs `act` on the content of the next choice dialog.
void onAuswahl(std::function<void(AuswahlKlassenbuchContent&)> act)
{
    // Returns the result that the action itself left in the dialog instead of forcing one, so the
    // clicked tile decides how the dialog ends.
    DialogRunner::setNextAnswer([act](QDialog& d) {
        act(*d.findChild<AuswahlKlassenbuchContent*>());
        return d.result();
    });
}

} // namespace

TEST_F(KlassenbuchDialogeTest, ANewEntryOnATakenDayIsRefusedAndThePickerReopensThere)
{
    // Occupies 17 Sep for pupil 3 and kind 4, the same pair the content below is opened for.
    eintrag(3, 4, QDate(2024, 9, 17));
    bool closed = false;
    AuswahlKlassenbuchContent content(auswahl::kInfoPanel, 3, 4, QDate());
    QObject::connect(&content, &AuswahlKlassenbuchContent::closeRequested, [&] { closed = true; });
    QDate started;
    // Two answers are queued for one click: first the picker, then the message that refuses the
    // day.
    pick(QDate(2024, 9, 17), &started);
    QString refused;
    DialogRunner::setNextAnswer([&](QDialog& d) {
        refused = d.findChild<QLabel*>(QStringLiteral("title"))->text();
        EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("text"))->text().contains(QStringLiteral("Eintragsdatum")));
        return int(QDialog::Accepted);
    });
    content.findChild<QPushButton*>(QStringLiteral("tile1"))->click();
    EXPECT_EQ(started, QDate(2024, 10, 5)); // today
    EXPECT_EQ(refused, QStringLiteral("Doppelter Eintrag"));
    EXPECT_FALSE(closed);
    // Still the one entry from the start of the test: the refused day neither added a second
    // record nor replaced the first.
    EXPECT_EQ(box().length(), 1u);

    // Cancelled: nothing changes, the dialog stays.
    DialogRunner::setNextAnswer(int(QDialog::Rejected));
    content.selectDate();
    EXPECT_FALSE(closed);

    pick(QDate(2024, 9, 18), &started);
    content.selectDate();
    // The picker starts at the refused 17 Sep and no longer at today, although a cancelled picker
    // lay in between.
    EXPECT_EQ(started, QDate(2024, 9, 17));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(hat(3, 4, QDate(2024, 9, 18)));
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
}

TEST_F(KlassenbuchDialogeTest, TheTilesResetUndoAndDeleteAndTheSeatTapReachesThem)
{
    installKlassenbuchHooks();
    eintrag(3, 1, QDate(2024, 9, 23));
    eintrag(3, 1, QDate(2024, 10, 1));
    // A reset on Saturday 5 Oct 2024 is dated Sunday 29 Sep.
    onAuswahl([](AuswahlKlassenbuchContent& c) { c.findChild<QPushButton*>(QStringLiteral("tile2"))->click(); });
    // 1 Oct already has an entry of kind 1, so this call brings up the choice dialog, where the
    // queued answer clicks the reset tile.
    saveEintrag(nullptr, 3, 1, QDateTime(QDate(2024, 10, 1), QTime(0, 0)));
    const auto carry = klassenbuch::carryVon(box(), 3, 1);
    ASSERT_TRUE(carry);
    EXPECT_EQ(carry->datum->date(), QDate(2024, 9, 29));
    eintrag(3, 1, QDate(2024, 10, 4));
    // The reset cancels the two entries that existed when it was made, including the one of 1 Oct
    // that is dated after the carry. With the third entry the count is therefore 1, with 3 as the
    // total in brackets; counting by date from 29 Sep would give 2.
    EXPECT_EQ(klassenbuch::kachelText(QStringLiteral("abwesend"), klassenbuch::zaehle(box(), 3, 1)),
              QStringLiteral("1 x abwesend (3)"));

    onAuswahl([](AuswahlKlassenbuchContent& c) { c.findChild<QPushButton*>(QStringLiteral("tile3"))->click(); });
    saveEintrag(nullptr, 3, 1, QDateTime(QDate(2024, 10, 4), QTime(0, 0)));
    // Undoing the reset brings back the full 3, and the bracketed total disappears because there
    // is no longer a second number to show.
    EXPECT_EQ(klassenbuch::kachelText(QStringLiteral("abwesend"), klassenbuch::zaehle(box(), 3, 1)),
              QStringLiteral("3 x abwesend"));

    // "Eintrag\nlöschen" removes only the tap's day.
    onAuswahl([](AuswahlKlassenbuchContent& c) { c.findChild<QPushButton*>(QStringLiteral("tile1"))->click(); });
    saveEintrag(nullptr, 3, 1, QDateTime(QDate(2024, 10, 4), QTime(0, 0)));
    EXPECT_FALSE(hat(3, 1, QDate(2024, 10, 4)));
    EXPECT_TRUE(hat(3, 1, QDate(2024, 10, 1)));
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
}

TEST_F(KlassenbuchDialogeTest, ConsequenceDialogStoresTheChosenOptionAndKeepsOpenOnAStoreError)
{
    // Moves the boxes onto the file system that can be told to fail, before anything is written.
    reopenOn(faulty);

    QStringList errors;
    DialogRunner::setNextAnswer([&](QDialog& d) {
        auto* frame = d.findChild<EintragDialogRahmen*>();
        auto* save = frame->saveButton();
        // Clicking a disabled button does nothing in Qt, so this shows that saving needs a chosen
        // option.
        save->click(); // nothing chosen: disabled
        EXPECT_EQ(box().length(), 0u);
        // isVisibleTo() asks whether the column would show if the dialog did, so the check does
        // not depend on the dialog being on screen.
        EXPECT_FALSE(d.findChild<QWidget*>(QStringLiteral("eingabeSpalte"))->isVisibleTo(&d));
        frame->waehle(5);
        auto* grund = d.findChild<QComboBox*>(QStringLiteral("grund"));
        grund->setCurrentIndex(grund->findData(QStringLiteral("Sonstiges")));
        d.findChild<FormTextField*>(QStringLiteral("eigeneBegruendung"))->setText(QStringLiteral("zu laut"));
        // Lets the next write fail. The save has to report the error, leave the box empty and keep
        // the dialog open, as the second click after heal() depends on the same dialog and its
        // inputs.
        faulty.failCall(1, wisp::FaultyFileSystem::Op::Write);
        save->click();
        errors << frame->fehler();
        EXPECT_EQ(box().length(), 0u);
        faulty.heal();
        save->click();
        return d.result();
    });
    popupKonsequenz(nullptr, QDate(2024, 10, 4), 3);
    // Must hold before errors[0] is read, as an empty list has no first element.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Die Konsequenz konnte nicht gespeichert werden: ")))
        << errors[0].toStdString();
    ASSERT_EQ(box().length(), 1u);
    // The key is the day's timestamp followed by the pupil id and the kind: "2024-10-04
    // 00:00:00.000", then 3, then 6 for a consequence. The measure in the next test ends in 37.
    const auto e = box().get(std::string("2024-10-04 00:00:00.00036"));
    EXPECT_EQ(e->bezeichnung, QStringLiteral("Sonstiges"));
    EXPECT_EQ(e->bemerkung, QStringLiteral("zu laut"));
    EXPECT_EQ(e->details, QString());
}

// nacharbeitstag 3 (Wednesday), opened on Saturday 5 Oct 2024: the date
// picker starts 4 days on; 00:15 shows as "24:15 Uhr".
TEST_F(KlassenbuchDialogeTest, MeasureWithFollowUpMakesTheAppointment)
{
    settings().put("nacharbeitstag", 3);
    // The appointment's class name is derived from this id: the "§" becomes a space and the part
    // from the underscore on is dropped, giving "7b Mathe".
    settings().put("klassenID", "7b§Mathe_1712345678901234");
    QDate started;
    QString datumText, zeitText;
    DialogRunner::setNextAnswer([&](QDialog& d) {
        auto* frame = d.findChild<EintragDialogRahmen*>();
        frame->waehle(2);
        auto* datum = d.findChild<QPushButton*>(QStringLiteral("datum"));
        // Text of the button while no date has been picked.
        EXPECT_EQ(datum->text(), QStringLiteral("opt."));
        // Queued inside the running answer, right before the click that opens the picker, so that
        // it goes to that picker.
        pick(QDate(2024, 10, 9), &started);
        datum->click();
        datumText = datum->text();
        DialogRunner::setNextAnswer([](QDialog& picker) {
            picker.findChild<QTimeEdit*>()->setTime(QTime(0, 15));
            return int(QDialog::Accepted);
        });
        d.findChild<QPushButton*>(QStringLiteral("uhrzeit"))->click();
        zeitText = d.findChild<QPushButton*>(QStringLiteral("uhrzeit"))->text();
        frame->saveButton()->click();
        return d.result();
    });
    popupMassnahme(nullptr, QDate(2024, 10, 4), 3);
    EXPECT_EQ(started, QDate(2024, 10, 9));
    EXPECT_EQ(datumText, QStringLiteral("Mi. 09.10.24"));
    EXPECT_EQ(zeitText, QStringLiteral("24:15 Uhr"));
    const auto e = box().get(std::string("2024-10-04 00:00:00.00037"));
    ASSERT_TRUE(e);
    // "24:15" is just the button's wording. The stored time is 00:15 on the picked 9 Oct itself,
    // not on the following day.
    EXPECT_EQ(e->termin->toQDateTime(), QDateTime(QDate(2024, 10, 9), QTime(0, 15)));
    // Saving the measure writes to two boxes: the entry itself and one appointment built from it.
    auto termine = wisp::Wisp().box<TerminData>("terminbox");
    ASSERT_EQ(termine.length(), 1u);
    EXPECT_EQ(termine.getAt(0)->content, QStringLiteral("Nacharbeit Anna Berg"));
    EXPECT_EQ(termine.getAt(0)->begin, QStringLiteral("0:15"));
    EXPECT_EQ(termine.getAt(0)->klasse, QStringLiteral("7b Mathe"));
}

TEST_F(KlassenbuchDialogeTest, ReminderListAddsTicksAndFollowsTheBox)
{
    eintrag(3, 4, QDate(2024, 10, 1));
    ErinnerungWidget liste(3);
    // An entry of kind 4 appears as a homework reminder without anything being added to the list
    // by hand.
    EXPECT_EQ(liste.texte(), QStringList{QStringLiteral("Hausaufgabe nachreichen,  Di. 01.10.")});
    DialogRunner::setNextAnswer([](QDialog& d) {
        d.findChild<FormTextField*>(QStringLiteral("erinnerungFeld"))->setText(QStringLiteral("Brief mitgeben"));
        d.findChild<SaveButton*>(QStringLiteral("saveButton"))->click();
        return d.result();
    });
    liste.findChild<QWidget*>(QStringLiteral("plus"))->setFocus();
    liste.neueErinnerung();
    // The list follows the box in a later turn of the event loop, so its texts are read after
    // those turns have run.
    nextTurns();
    // The new reminder carries today's date, 5 Oct, and stands above the older one, as the newest
    // comes first.
    EXPECT_EQ(liste.texte(), (QStringList{QStringLiteral("Brief mitgeben,  Sa. 05.10."),
                                          QStringLiteral("Hausaufgabe nachreichen,  Di. 01.10.")}));
    // The index is the position in the shown list, here the homework reminder.
    liste.abhaken(1);
    nextTurns();
    EXPECT_EQ(liste.texte(), QStringList{QStringLiteral("Brief mitgeben,  Sa. 05.10.")});
    // Ticking off takes the line out of the list but deletes no record; both entries remain in the
    // box.
    EXPECT_EQ(box().length(), 2u);
    settings().put("erinnerungHA", false);
    eintrag(3, 4, QDate(2024, 10, 2));
    nextTurns();
    // With homework reminders switched off, the new entry of 2 Oct is stored but not listed, which
    // leaves the hand-written reminder.
    EXPECT_EQ(liste.texte().size(), 1);
}

TEST_F(KlassenbuchDialogeTest, FollowUpDeleteModeShowsTheEntryLockedAndAlwaysFlipsBack)
{
    auto year = wisp::Wisp().box("settingsbox");
    const auto origin = speichereEintrag(3, KlassenbuchEintrag::kKonsequenz, QDate(2024, 9, 30));
    auto folge = std::make_shared<KlassenbuchEintrag>(3, RecordDateTime(QDateTime(QDate(2024, 10, 2), QTime(9, 0))),
                                                      KlassenbuchEintrag::kMassnahme);
    folge->bezeichnung = QStringLiteral("Verweis");
    folge->bemerkung = QStringLiteral("Handy");
    StoreBoxAccess access(box());
    const QString folgeKey = putKlassenbuchEintrag(access, folge).key;
    origin->folgeID = folgeKey;
    // The origin is stored a second time because its folgeID can be set only once the follow-up
    // has been put and has a key.
    box().put(origin->eintragID->toStdString(), origin);

    // The refusal has to run first: the confirmed pass deletes the entry that both passes open.
    for (const bool ja : {false, true}) {
        SCOPED_TRACE(ja);
        int flips = 0;
        DialogRunner::setNextAnswer([&](QDialog& d) {
            auto* frame = d.findChild<EintragDialogRahmen*>();
            EXPECT_EQ(frame->option(), 3); // "Verweis"
            EXPECT_FALSE(frame->saveButton()->isEnabled());
            EXPECT_EQ(d.findChild<FormTextField*>(QStringLiteral("bemerkung"))->text(), QStringLiteral("Handy"));
            click(d.findChild<QWidget*>(QStringLiteral("option5"))); // locked: the tap changes nothing
            EXPECT_EQ(frame->option(), 3);
            // Answers the confirmation that the delete button opens.
            DialogRunner::setNextAnswer(int(ja ? QDialog::Accepted : QDialog::Rejected));
            d.findChild<QPushButton*>(QStringLiteral("eintragLoeschen"))->click();
            return d.result();
        });
        const auto result = popUpFolgeKonsequenz(nullptr, QDateTime(), 3, {[&flips] { ++flips; }, folgeKey, false});
        EXPECT_EQ(result, std::nullopt);
        EXPECT_EQ(flips, 1);
        EXPECT_EQ(box().containsKey(folgeKey.toStdString()), !ja);
        // The link in the origin goes together with the follow-up, so no folgeID is left pointing
        // at a deleted record. After a refusal both stay.
        EXPECT_EQ(box().get(origin->eintragID->toStdString())->folgeID.has_value(), !ja);
    }
    EXPECT_EQ(year.get("konsequenz1").asString(), "halbe Seite"); // defaults written in the year box
}

TEST_F(KlassenbuchDialogeTest, ANewConsequenceFromTheInfoPanelGoesThroughTheFollowUpDialog)
{
    speichereEintrag(3, KlassenbuchEintrag::kKonsequenz, QDate(2024, 10, 1));
    std::optional<QString> gespeichert;
    // The tile opens the next dialog while this answer is still running, so the answer queued
    // below belongs to the follow-up dialog.
    onAuswahl([](AuswahlKlassenbuchContent& c) { c.findChild<QPushButton*>(QStringLiteral("tile1"))->click(); });
    DialogRunner::setNextAnswer([&](QDialog& d) {
        auto* frame = d.findChild<EintragDialogRahmen*>();
        frame->waehle(6);
        // The entry date picked onto the seat tap's day: refused, the dialog stays.
        pick(QDate(2024, 10, 1));
        d.findChild<QPushButton*>(QStringLiteral("eintragsdatum"))->click();
        QString refused;
        DialogRunner::setNextAnswer([&](QDialog& info) {
            refused = info.findChild<QLabel*>(QStringLiteral("title"))->text();
            return int(QDialog::Accepted);
        });
        frame->saveButton()->click();
        EXPECT_EQ(refused, QStringLiteral("Doppelter Eintrag"));
        // Result 0 means that nothing has accepted the dialog yet, so the same one can be saved
        // again with a free day.
        EXPECT_EQ(d.result(), 0);
        pick(QDate(2024, 10, 2));
        d.findChild<QPushButton*>(QStringLiteral("eintragsdatum"))->click();
        frame->saveButton()->click();
        return d.result();
    });
    auswahlKlassenbuchRuecksetzen(nullptr, 3, 6);
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
    const auto e = findeEintrag(3, KlassenbuchEintrag::kKonsequenz, QDate(2024, 10, 2));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->bezeichnung, QStringLiteral("Referat"));
    // Saved with option 6: the proposed follow-up a week after opening (Saturday 12 Oct, 10:00).
    EXPECT_EQ(e->termin->toQDateTime(), QDateTime(QDate(2024, 10, 12), QTime(10, 0)));
}

// Modes 12 and 13 open the oral grade dialog for a grade or an impression.
TEST_F(KlassenbuchDialogeTest, GradeModesOpenTheOralGradeDialog)
{
    installKlassenbuchHooks();
    const QDate day(2024, 10, 4);
    for (const int mode : {12, 13}) {
        QStringList opened;
        // Rejected so that the grade dialog stores nothing; the list would reveal a second dialog
        // or one with another name.
        DialogRunner::setNextAnswer([&opened](QDialog& d) {
            opened << d.objectName();
            EXPECT_TRUE(d.findChild<FixeNoteEintragen*>());
            return int(QDialog::Rejected);
        });
        saveEintrag(nullptr, 3, mode, QDateTime(day, QTime(0, 0)));
        EXPECT_EQ(opened, QStringList{QStringLiteral("popUpFixeNoteEintragen")}) << mode;
    }
    EXPECT_EQ(box().length(), 0u);
}
