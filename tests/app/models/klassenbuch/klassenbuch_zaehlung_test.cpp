/*
 * Covers the counting of register entries and its reset. A reset deletes nothing: kompensieren
 * stores a carry, an entry with a negative count, and the number shown is the total plus that
 * carry. zaehle returns total and carry together, and kachelText and panelText turn them into the
 * texts on screen. The carry is dated to a Sunday found by calendar days, so clock changes and
 * entries already on that Sunday are tested as well.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/klassenbuch_helpers.h"
#include "app/support/time_zone.h"
#include "models/klassenbuch/klassenbuch_hooks.h"
#include "models/klassenbuch/klassenbuch_zaehlung.h"
#include "models/klassenbuch/save_eintrag.h"
#include "models/records/record_keys.h"
#include "models/records/store_box_access.h"
#include "models/schueler/create_schuelerinfo.h"

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::klassenbuch;
using namespace kobrix::test;

namespace {

class ZaehlungTest : public ClassBoxesFixture {
protected:
    static wisp::Box<KlassenbuchEintrag> box() { return klassenbuchBox(); }
    static void eintrag(qint64 sid, qint64 art, const QDate& day) { speichereEintrag(sid, art, day); }
    // Rebuilds the key from the start of the day, so it only reaches entries stored at midnight,
    // as those written by eintrag are.
    static void loesche(qint64 sid, qint64 art, const QDate& day)
    {
        box().deleteKey(klassenbuchKey(RecordDateTime::startOfDay(day), sid, art).toStdString());
    }
};

} // namespace

TEST_F(ZaehlungTest, ResetCountsOnFromItsCarryAndUndoShowsTheTotal)
{
    eintrag(3, 1, QDate(2024, 9, 2));
    eintrag(3, 1, QDate(2024, 9, 9));
    ASSERT_TRUE(kompensieren(box(), 3, 1, QDate(2024, 9, 12)).ok);
    // Two absences are counted so far, so the carry is -2 and the number since the reset is 0.
    EXPECT_EQ(zaehle(box(), 3, 1).carry, -2);
    eintrag(3, 1, QDate(2024, 9, 16));
    const Zahl z = zaehle(box(), 3, 1);
    // Total 3 plus carry -2 gives 1. The total in brackets appears only while a carry exists.
    EXPECT_EQ(kachelText(QStringLiteral("abwesend"), z), QStringLiteral("1 x abwesend (3)"));
    EXPECT_EQ(panelText(QStringLiteral("Fehltage"), z), QStringLiteral("Fehltage:  1  \n(gesamt: 3)"));
    EXPECT_EQ(schuelerinfo::getText(QStringLiteral("Fehltage"), schuelerinfo::zaehle(box(), 3, 1)),
              QStringLiteral("Fehltage:  1  \n(gesamt: 3)"));
    // A second reset replaces the first carry.
    ASSERT_TRUE(kompensieren(box(), 3, 1, QDate(2024, 9, 18)).ok);
    // The new carry covers the full total of 3 and is not added to the earlier -2.
    EXPECT_EQ(zaehle(box(), 3, 1).carry, -3);
    // Three absences and a single carry.
    EXPECT_EQ(box().length(), 4u);

    // Removes the carry, so the texts go back to the plain total of 3.
    EXPECT_TRUE(ruecksetzungAufheben(box(), 3, 1));
    EXPECT_EQ(kachelText(QStringLiteral("abwesend"), zaehle(box(), 3, 1)), QStringLiteral("3 x abwesend"));
    EXPECT_EQ(panelText(QStringLiteral("Fehltage"), zaehle(box(), 3, 1)), QStringLiteral("Fehltage:  3"));
    // There is no carry left to remove, which is reported as false.
    EXPECT_FALSE(ruecksetzungAufheben(box(), 3, 1));
    // Nothing counted: nothing shown, no carry written.
    EXPECT_EQ(kachelText(QStringLiteral("Joker"), zaehle(box(), 3, 3)), QString());
    // A reset with nothing to count still succeeds, but the box keeps just its three absences.
    ASSERT_TRUE(kompensieren(box(), 3, 3, QDate(2024, 9, 18)).ok);
    EXPECT_EQ(box().length(), 3u);
}

TEST_F(ZaehlungTest, ConsequencesAndMeasuresShareOneCarry)
{
    eintrag(4, 6, QDate(2024, 9, 2));
    eintrag(4, 7, QDate(2024, 9, 3));
    eintrag(4, 7, QDate(2024, 9, 4));
    // Called with kind 7, yet it counts one consequence and two measures together.
    ASSERT_TRUE(kompensieren(box(), 4, 7, QDate(2024, 9, 5)).ok);
    // The shared carry is stored under kind 6, whichever of the two kinds was reset.
    const auto carry = carryVon(box(), 4, 6);
    ASSERT_TRUE(carry);
    EXPECT_EQ(carry->art, 6);
    EXPECT_EQ(carry->anzahl, -3);
    eintrag(4, 6, QDate(2024, 9, 9));
    // One more entry makes four, and 4 - 3 gives 1 for either kind.
    EXPECT_EQ(zaehle(box(), 4, 6).seitReset(), 1);
    EXPECT_EQ(zaehle(box(), 4, 7).seitReset(), 1);
    EXPECT_EQ(zaehle(box(), 4, 7).n, 4);
}

TEST_F(ZaehlungTest, AnEntryCountedAtTheResetAndDeletedSinceShowsZeroNotMinusOne)
{
    eintrag(5, 1, QDate(2024, 9, 2));
    eintrag(5, 1, QDate(2024, 9, 3));
    ASSERT_TRUE(kompensieren(box(), 5, 1, QDate(2024, 9, 4)).ok);
    loesche(5, 1, QDate(2024, 9, 3));
    // One absence is left against a carry of -2. The sum would be -1, so seitReset stops at 0
    // while the total still shows 1.
    const Zahl z = zaehle(box(), 5, 1);
    EXPECT_EQ(z.seitReset(), 0);
    EXPECT_EQ(kachelText(QStringLiteral("abwesend"), z), QStringLiteral("0 x abwesend (1)"));
    EXPECT_EQ(panelText(QStringLiteral("Fehltage"), z), QStringLiteral("Fehltage:  0  \n(gesamt: 1)"));
}

// Entries hidden from the counting, and a pupil's other kinds and other
// pupils, never count.
TEST_F(ZaehlungTest, OnlyThePupilsVisibleEntriesOfTheGroupCount)
{
    // Only this entry may count. The next has another kind, and the third belongs to pupil 16,
    // whose key merely ends in the same digits.
    eintrag(6, 4, QDate(2024, 9, 2));
    eintrag(6, 5, QDate(2024, 9, 2));
    eintrag(16, 4, QDate(2024, 9, 2));
    auto hidden = std::make_shared<KlassenbuchEintrag>(6, RecordDateTime::startOfDay(QDate(2024, 9, 3)), 4);
    hidden->ausgeblendet = true;
    StoreBoxAccess access(box());
    ASSERT_TRUE(putKlassenbuchEintrag(access, hidden).ok);
    EXPECT_EQ(zaehle(box(), 6, 4).n, 1);
    // The index follows every change of the box.
    eintrag(6, 4, QDate(2024, 9, 4));
    EXPECT_EQ(zaehle(box(), 6, 4).n, 2);
    box().clear();
    EXPECT_EQ(zaehle(box(), 6, 4).n, 0);
}

TEST(ResetSonntag, TheSundayOnOrBeforeByCalendarDays)
{
    // A Sunday gives itself, any other day the Sunday before it; the Monday case crosses from
    // September 30 to 29.
    const struct {
        QDate day;
        QDate sunday;
    } faelle[] = {
        {QDate(2024, 10, 5), QDate(2024, 9, 29)}, // Saturday
        {QDate(2024, 9, 29), QDate(2024, 9, 29)}, // Sunday itself
        {QDate(2024, 9, 30), QDate(2024, 9, 29)}, // Monday
        {QDate(2024, 4, 1), QDate(2024, 3, 31)},  // Monday after the change to summer time
    };
    for (const auto& f : faelle)
        EXPECT_EQ(resetSonntag(f.day), f.sunday) << f.day.toString(Qt::ISODate).toStdString();
}

// A reset on Monday 30 Sep 2024 dates its carry Sunday 29 Sep, where pupil 3
// has an absence: both stay, and a tap that Sunday finds the absence.
TEST_F(ZaehlungTest, AResetKeepsTheSundaysEntryAndATapThereOffersIt)
{
    const QDate sunday(2024, 9, 29);
    eintrag(3, 1, QDate(2024, 9, 23));
    eintrag(3, 1, sunday);
    ASSERT_TRUE(kompensieren(box(), 3, 1, QDate(2024, 9, 30)).ok);
    // From here on the counts come from the reopened box, which shows that absence and carry were
    // both stored.
    klassenbuchBox().close();
    wisp::Wisp().openBox<KlassenbuchEintrag>("klassenbuchbox");
    EXPECT_EQ(zaehle(box(), 3, 1).n, 2);
    EXPECT_EQ(zaehle(box(), 3, 1).carry, -2);
    const auto carry = carryVon(box(), 3, 1);
    ASSERT_TRUE(carry);
    // The midnight key of pupil 3 and kind 1 is taken by the absence, so the carry moves on to
    // 01:00 instead of replacing it.
    EXPECT_EQ(carry->datum->toQDateTime(), QDateTime(sunday, QTime(1, 0), Qt::LocalTime));

    bool offered = false;
    // The hook captures local variables by reference, so it must be cleared before the test
    // returns.
    klassenbuchHooks().auswahlSitzplanAuswahl = [&](QWidget*, qint64, qint64 art, const QDate& day) {
        offered = art == 1 && day == sunday;
    };
    // The tap finds the absence at midnight and opens the selection. It writes nothing, so the box
    // still holds two absences and the carry.
    saveEintrag(nullptr, 3, 1, QDateTime(sunday, QTime(0, 0), Qt::LocalTime));
    klassenbuchHooks() = {};
    EXPECT_TRUE(offered);
    EXPECT_EQ(box().length(), 3u);
}

// Monday 1 April 2024 00:30 in Berlin: 24-hour steps back reach 30 March
// 23:30, a Saturday, and the Sunday a week early; calendar days give 31 March.
TEST_F(ZaehlungTest, AResetAfterTheChangeToSummerTimeIsDatedTheSundayBefore)
{
    // Has to come before any local time is built, as the entry and the expected date both depend
    // on it.
    ScopedTimeZone berlin("Europe/Berlin");
    eintrag(8, 2, QDate(2024, 3, 25));
    const QDateTime now(QDate(2024, 4, 1), QTime(0, 30), Qt::LocalTime);
    ASSERT_TRUE(kompensieren(box(), 8, 2, now.date()).ok);
    const auto carry = carryVon(box(), 8, 2);
    ASSERT_TRUE(carry);
    // Pupil 8 has no entry on that Sunday, so the carry keeps midnight.
    EXPECT_EQ(carry->datum->toQDateTime(), QDateTime(QDate(2024, 3, 31), QTime(0, 0), Qt::LocalTime));
}
