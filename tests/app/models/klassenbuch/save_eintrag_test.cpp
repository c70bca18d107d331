/*
 * Covers what a tap on a pupil's seat does in each mode. saveEintrag reaches dialogs, grades and
 * lists through the global hooks, which the fixture replaces with recorders that write to log,
 * some of them also storing what the real dialog would save. A test taps, then compares the log
 * with the entries in the register and the marks on the pupil. Many modes behave differently on a
 * second tap, so the state left by the first is part of the test. Several cases rest on keys that
 * two pupils can share, because pupil and mode are joined without a separator.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/klassenbuch_helpers.h"
#include "models/klassenbuch/klassenbuch_hooks.h"
#include "models/klassenbuch/save_eintrag.h"
#include "models/records/klassenbuch_store.h"
#include "models/records/noten_eintrag.h"
#include "models/records/record_keys.h"
#include "models/records/store_box_access.h"
#include "platform/app_clock.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::test;

namespace {

const QDate kTag(2025, 2, 3); // a past lesson day; the clock stands weeks later

class SaveEintragTest : public ClassBoxesFixture {
protected:
    // Starts from empty hooks, so nothing set by an earlier test can answer a tap.
    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        klassenbuchHooks() = {};
        auto& h = klassenbuchHooks();
        h.auswahlSitzplanAuswahl = [this](QWidget*, qint64 sid, qint64 art, const QDate& day) {
            log << QStringLiteral("auswahl %1 %2 %3").arg(sid).arg(art).arg(day.toString(Qt::ISODate));
        };
        // The dialogs save what a teacher would save.
        h.popupKonsequenz = [this](QWidget*, const QDate& day, qint64 sid) {
            log << QStringLiteral("konsequenz");
            store(sid, KlassenbuchEintrag::kKonsequenz, day);
        };
        h.popupMassnahme = [this](QWidget*, const QDate& day, qint64 sid) {
            log << QStringLiteral("massnahme");
            store(sid, KlassenbuchEintrag::kMassnahme, day);
        };
        // Called without a key for a new grade and with the key of an existing one for editing.
        // The new grade is stored so that the second tap finds it and passes its key.
        h.fixeNoteEintragen = [this](qint64 sid, qint64 art, const std::optional<QString>& edit) {
            log << QStringLiteral("note %1 %2 %3").arg(sid).arg(art).arg(edit.value_or(QStringLiteral("neu")));
            if (!edit)
                wisp::Wisp()
                    .box<NotenEintrag>("notenbox")
                    .put(notenKey(kTag, sid, art).toStdString(), std::make_shared<NotenEintrag>());
        };
        h.schuelerInfo = [this](QWidget*, qint64) { log << QStringLiteral("info"); };
        h.erinnerungsListe = [this](QWidget*, qint64) { log << QStringLiteral("erinnerungen"); };
        // Returns whatever the test has put into antwort, so one hook plays all three answers.
        h.abwesenheitZuruecksetzen = [this](QWidget*, const QString& vorname) {
            log << QStringLiteral("abwesend? ") + vorname;
            return antwort;
        };
        addPupil(5, QStringLiteral("Meier"), QStringLiteral("Lena"));
    }
    // The hooks capture this fixture and are global, so they are cleared before it is destroyed.
    void TearDown() override
    {
        klassenbuchHooks() = {};
        ClassBoxesFixture::TearDown();
    }

    static wisp::Box<KlassenbuchEintrag> box() { return klassenbuchBox(); }
    static void store(qint64 sid, qint64 art, const QDate& day) { speichereEintrag(sid, art, day); }
    // Looks up pupil, kind and day together, which tells apart entries whose keys consist of the
    // same digits.
    static std::shared_ptr<KlassenbuchEintrag> found(qint64 sid, qint64 art, const QDate& day = kTag)
    {
        return findeEintrag(sid, art, day);
    }
    // Keys in box order; the tests that use it store entries under string keys only.
    static QStringList keys()
    {
        QStringList k;
        for (const auto& key : box().keys())
            k << QString::fromStdString(key.asString());
        return k;
    }
    // Taps at midnight of the lesson day, with no parent widget, as the recorders ignore it.
    static void tap(qint64 sid, qint64 art)
    {
        saveEintrag(nullptr, sid, art, QDateTime(kTag, QTime(0, 0), Qt::LocalTime));
    }

    QStringList log;
    // True gives up the absence, false keeps it beside the lateness, and no value means the
    // question was cancelled.
    std::optional<bool> antwort;
    // Five weeks after the lesson day, so a date taken from the clock instead of the lesson would
    // show up.
    ScopedAppClock clock{QDateTime(QDate(2025, 3, 10), QTime(9, 30), Qt::LocalTime)};
};

} // namespace

TEST_F(SaveEintragTest, ASimpleEntryHoldsPupilDayAndKindOnlyUnderItsKey)
{
    tap(5, 18);
    // Moment to the millisecond, then pupil 5 and kind 18, run together as 518.
    ASSERT_EQ(keys(), QStringList{QStringLiteral("2025-02-03 00:00:00.000518")});
    const auto e = box().get(wisp::Key(std::string("2025-02-03 00:00:00.000518")));
    EXPECT_EQ(e->eintragID, QStringLiteral("2025-02-03 00:00:00.000518"));
    EXPECT_EQ(e->sid, 5);
    EXPECT_EQ(*e->datum, RecordDateTime::startOfDay(kTag));
    EXPECT_EQ(e->art, 18);
    EXPECT_FALSE(e->bezeichnung);
    EXPECT_EQ(e->erledigt, false);
    EXPECT_EQ(e->folge, false);
    EXPECT_FALSE(e->folgeID);
    // The remark is an empty text, while title, details and link are not set at all; the second
    // half checks that the remark survives storing.
    EXPECT_EQ(e->bemerkung, QString());
    EXPECT_FALSE(e->termin);
    EXPECT_FALSE(e->details);
    EXPECT_EQ(e->ausgeblendet, false);
    EXPECT_EQ(e->anzahl, 1);
    // It stays so on disk.
    klassenbuchBox().close();
    const auto reread = wisp::Wisp()
                            .openBox<KlassenbuchEintrag>("klassenbuchbox")
                            .get(wisp::Key(std::string("2025-02-03 00:00:00.000518")));
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->anzahl, 1);
    EXPECT_EQ(reread->bemerkung, QString());
}

// Every mode tapped twice on the same pupil and day: what each tap opened,
// and which register entries of the day stand afterwards.
TEST_F(SaveEintragTest, EveryModeAndItsSecondTap)
{
    struct Fall {
        qint64 art;
        const char* erster; // what the tap opened ("" for nothing)
        const char* zweiter;
        bool eintragDanach; // the day's entry of that kind after both taps
    };
    // Modes 1 to 5 and 18 write at once and offer the selection on the second tap. Modes 6 and 7
    // open their dialog first and delete the entry silently the second time. Modes 12 and 13 go to
    // the grades, with 12 as grade kind 1 and 13 as kind 2.
    const std::vector<Fall> faelle = {
        {0, "erinnerungen", "erinnerungen", false},
        {1, "", "auswahl 5 1 2025-02-03", true},
        {2, "", "auswahl 5 2 2025-02-03", true},
        {3, "", "auswahl 5 3 2025-02-03", true},
        {4, "", "auswahl 5 4 2025-02-03", true},
        {5, "", "auswahl 5 5 2025-02-03", true},
        {6, "konsequenz", "", false},
        {7, "massnahme", "", false},
        {8, "", "", false},
        {9, "", "", false},
        {10, "", "", false},
        {11, "", "", false},
        {12, "note 5 1 neu", "note 5 1 2025-02-03 00:00:00.0005_1", false},
        {13, "note 5 2 neu", "note 5 2 2025-02-03 00:00:00.0005_2", false},
        {14, "", "", false},
        {15, "", "", false},
        {17, "info", "info", false},
        {18, "", "auswahl 5 18 2025-02-03", true},
        {44, "erinnerungen", "erinnerungen", false},
        {99, "", "", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        // Every mode starts from an empty register, so the lengths below count only its own entry.
        box().clear();
        log.clear();
        tap(5, f.art);
        EXPECT_EQ(log.join(u'|'), QString::fromUtf8(f.erster));
        // The modes that leave a register entry after one tap; for 6 and 7 it is the dialog hook
        // that stores it.
        const bool schreibt = (f.art >= 1 && f.art <= 7) || f.art == 18;
        EXPECT_EQ(found(5, f.art) != nullptr, schreibt);
        EXPECT_EQ(box().length(), schreibt ? 1u : 0u);
        log.clear();
        tap(5, f.art);
        EXPECT_EQ(log.join(u'|'), QString::fromUtf8(f.zweiter));
        EXPECT_EQ(found(5, f.art) != nullptr, f.eintragDanach);
        EXPECT_EQ(box().length(), f.eintragDanach ? 1u : 0u);
    }
}

TEST_F(SaveEintragTest, PupilMarksCarryTheLessonDayAndToggle)
{
    struct Fall {
        qint64 art;
        // Points at the member of Pupil that the mode sets, so one loop can check all four marks.
        OptDateTime Pupil::*mark;
    };
    for (const Fall& f :
         {Fall{8, &Pupil::sa}, Fall{9, &Pupil::ex}, Fall{10, &Pupil::check1}, Fall{11, &Pupil::check2}}) {
        SCOPED_TRACE(f.art);
        tap(5, f.art);
        // Read from the box again after each tap, so the check sees the stored pupil.
        ASSERT_TRUE((*pupils().get(5)).*f.mark);
        EXPECT_EQ(((*pupils().get(5)).*f.mark)->date(), kTag);
        tap(5, f.art);
        EXPECT_FALSE((*pupils().get(5)).*f.mark);
    }
    // This mark is a plain yes or no without a date, so it is tested apart from the others.
    tap(5, 14);
    EXPECT_EQ(pupils().get(5)->beobachtet, true);
    tap(5, 14);
    EXPECT_EQ(pupils().get(5)->beobachtet, false);
    // A seat whose pupil record is gone changes nothing.
    tap(77, 8);
    EXPECT_FALSE(pupils().containsKey(77));
}

TEST_F(SaveEintragTest, LatenessAsksAboutTheDaysAbsence)
{
    struct Fall {
        std::optional<bool> antwort;
        bool abwesend;
        bool spaet;
    };
    // Giving up the absence leaves only the lateness, keeping it leaves both, and cancelling
    // leaves the absence and writes no lateness.
    for (const Fall& f : {Fall{true, false, true}, Fall{false, true, true}, Fall{std::nullopt, true, false}}) {
        SCOPED_TRACE(f.antwort ? int(*f.antwort) : -1);
        box().clear();
        log.clear();
        antwort = f.antwort;
        // The absence has to stand before the second tap, or there would be nothing to ask about.
        tap(5, 1);
        tap(5, 2);
        EXPECT_EQ(log, QStringList{QStringLiteral("abwesend? Lena")});
        EXPECT_EQ(found(5, 1) != nullptr, f.abwesend);
        EXPECT_EQ(found(5, 2) != nullptr, f.spaet);
    }
    // With the day's lateness there the absence is not asked about.
    store(5, KlassenbuchEintrag::kZuSpaet, kTag);
    log.clear();
    tap(5, 2);
    EXPECT_EQ(log, QStringList{QStringLiteral("auswahl 5 2 2025-02-03")});
}

// "…000212" is pupil 2 in mode 12 and pupil 21's lateness.
TEST_F(SaveEintragTest, AModeWithoutEntryNeverDeletesAnotherPupilsEntry)
{
    // Pupil 21 with kind 2 and pupil 2 with mode 12 both end in 212, so a lookup by key alone
    // would hit the wrong pupil.
    store(21, KlassenbuchEintrag::kZuSpaet, kTag);
    tap(2, 12);
    tap(2, 15);
    tap(2, 99);
    // Reopened so that a deletion would show in what was stored, not just in memory.
    klassenbuchBox().close();
    wisp::Wisp().openBox<KlassenbuchEintrag>("klassenbuchbox");
    EXPECT_TRUE(found(21, KlassenbuchEintrag::kZuSpaet));
    // Mode 6 on pupil 2 deletes only pupil 2's consequence.
    store(2, KlassenbuchEintrag::kKonsequenz, kTag);
    tap(2, 6);
    EXPECT_FALSE(found(2, KlassenbuchEintrag::kKonsequenz));
    EXPECT_TRUE(found(21, KlassenbuchEintrag::kZuSpaet));
}

// "…000144" is pupil 14's homework and pupil 1's reminder at 00:00.
TEST_F(SaveEintragTest, HomeworkIsWrittenAndTheReminderInItsWayMovesOn)
{
    // Pupil 1 with kind 44 ends in 144, just as pupil 14 with kind 4 does, so the homework needs
    // the key this reminder holds.
    auto reminder = std::make_shared<KlassenbuchEintrag>(1, RecordDateTime::startOfDay(kTag), 44);
    reminder->bezeichnung = QStringLiteral("Elternbrief");
    StoreBoxAccess access(box());
    ASSERT_TRUE(putKlassenbuchEintrag(access, reminder).ok);
    tap(14, 4);
    klassenbuchBox().close();
    wisp::Wisp().openBox<KlassenbuchEintrag>("klassenbuchbox");
    // The homework keeps midnight, and the reminder moves to the next hour instead of being
    // overwritten.
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("2025-02-03 00:00:00.000144"),
                                   QStringLiteral("2025-02-03 01:00:00.000144")}));
    // The key alone would not tell whose entry lies at midnight, so it is looked up by pupil and
    // kind.
    EXPECT_TRUE(found(14, 4));
    const auto moved = box().get(wisp::Key(std::string("2025-02-03 01:00:00.000144")));
    EXPECT_EQ(moved->art, 44);
    EXPECT_EQ(moved->bezeichnung, QStringLiteral("Elternbrief"));
    // The stored ID and the date have to move along with the key, or the entry would name a key
    // that now belongs to the homework.
    EXPECT_EQ(moved->eintragID, QStringLiteral("2025-02-03 01:00:00.000144"));
    EXPECT_EQ(moved->datum->toQDateTime(), QDateTime(kTag, QTime(1, 0), Qt::LocalTime));
}
