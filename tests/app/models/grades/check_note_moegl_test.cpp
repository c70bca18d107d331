/*
 * Pins the one-word answer of checkNote for a day and a pupil against grades and class register
 * entries stored in boxes. The set-up makes Monday to Friday teaching days, and the table cases
 * then run one after another on emptied boxes. Two further tests change the teaching week and the
 * time zone, because the answer "vorstunde" depends on finding the teaching day before the one
 * asked about.
 */
#include "app/support/noten_fixture.h"
#include "app/support/time_zone.h"
#include "models/grades/check_note_moegl.h"
#include "models/records/klassenbuch_eintrag.h"

#include <gtest/gtest.h>

namespace kobrix {
namespace {

class CheckNoteTest : public test::NotenFixture {
protected:
    void SetUp() override
    {
        test::NotenFixture::SetUp();
        tage({true, true, true, true, true, false, false});
    }
    // Replaces the stored week, Monday first. The clear keeps the flags of an earlier call, such
    // as the one in SetUp, from staying in the box.
    static void tage(std::array<bool, 7> days)
    {
        auto box = wisp::Wisp().box("unterrichtstage");
        box.clear();
        for (bool d : days)
            box.add(d);
    }
    // In the cases below art 1 is an absence and art 2 a late arrival. The key is built from day,
    // pupil and art.
    static void eintrag(qint64 sid, const QDate& day, qint64 art)
    {
        auto e = std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime::startOfDay(day), art);
        wisp::Wisp()
            .box<KlassenbuchEintrag>("klassenbuchbox")
            .put(klassenbuchKey(*e->datum, sid, art).toStdString(), e);
    }
    static QString check(const QDate& day, qint64 sid = 1) { return checkNote(RecordDateTime::startOfDay(day), sid); }
};

// Wednesday 5 March 2025 and the days round it.
const QDate kMi(2025, 3, 5);

TEST_F(CheckNoteTest, TheFirstRuleThatAppliesDecides)
{
    struct Fall {
        const char* was;
        std::function<void()> setup;
        QDate tag;
        const char* antwort;
    };
    // A grade wins over an absence on the same day, as "absent and graded" shows. Looking back
    // from Monday 10 March skips the weekend: Friday's absence gives "vorstunde", Sunday's does
    // not.
    const std::vector<Fall> faelle = {
        {"nothing", [] {}, kMi, "ok"},
        {"a grade that day", [] { muendlich(1, tag(2025, 3, 5), 2, 2); }, kMi, "datum"},
        {"a grade at another time that day", [] { muendlich(1, tag(2025, 3, 5, 10, 30), 2, 2); }, kMi, "datum"},
        {"another pupil's grade", [] { muendlich(2, tag(2025, 3, 5), 2, 2); }, kMi, "ok"},
        {"an impression", [] { muendlich(1, tag(2025, 3, 5), 2, 2, 2); }, kMi, "ok"},
        {"a deleted grade",
         [] {
             auto e = muendlich(1, tag(2025, 3, 5), 2, 2);
             e->geloescht = true;
             notenbox().put(e->notenID->toStdString(), e);
         },
         kMi, "ok"},
        {"a grade without a deleted flag",
         [] {
             // A missing flag has the same effect as a set one: the grade does not block the day.
             auto e = muendlich(1, tag(2025, 3, 5), 2, 2);
             e->geloescht = std::nullopt;
             notenbox().put(e->notenID->toStdString(), e);
         },
         kMi, "ok"},
        {"absent that day", [] { eintrag(1, kMi, 1); }, kMi, "krank"},
        {"late that day", [] { eintrag(1, kMi, 2); }, kMi, "ok"},
        {"absent and graded", [] { eintrag(1, kMi, 1), muendlich(1, tag(2025, 3, 5), 2, 2); }, kMi, "datum"},
        {"absent the day before", [] { eintrag(1, kMi.addDays(-1), 1); }, kMi, "vorstunde"},
        {"a Saturday", [] {}, QDate(2025, 3, 8), "keinUnterrichtstag"},
        {"absent on Friday, graded Monday", [] { eintrag(1, QDate(2025, 3, 7), 1); }, QDate(2025, 3, 10), "vorstunde"},
        {"absent on Sunday, graded Monday", [] { eintrag(1, QDate(2025, 3, 9), 1); }, QDate(2025, 3, 10), "ok"},
    };
    for (const Fall& f : faelle) {
        // Both boxes are emptied per row, so a grade or absence of an earlier row cannot decide
        // this one. The teaching days from SetUp stay.
        notenbox().clear();
        wisp::Wisp().box<KlassenbuchEintrag>("klassenbuchbox").clear();
        f.setup();
        EXPECT_EQ(check(f.tag), QString::fromLatin1(f.antwort)) << f.was;
    }
}

TEST_F(CheckNoteTest, MondaysOnlyLookBackAWeek)
{
    // With Monday as the sole teaching day, the one before Monday 10 March is Monday 3 March, so
    // the search has to reach back a full seven days.
    tage({true, false, false, false, false, false, false});
    eintrag(1, QDate(2025, 3, 3), 1);
    EXPECT_EQ(check(QDate(2025, 3, 10)), QStringLiteral("vorstunde"));
    EXPECT_EQ(check(QDate(2025, 3, 11)), QStringLiteral("keinUnterrichtstag"));
}

TEST_F(CheckNoteTest, ThePreviousTeachingDayAcrossTheChangeToSummerTime)
{
    // 30 March 2025 is 23 hours long in Berlin: Monday 00:00 minus 72 hours
    // is Thursday 23:00, which would miss Friday's absence.
    test::ScopedTimeZone zone("Europe/Berlin");
    // Written after the zone is set, so that the entry and the day checked are both taken as
    // Berlin days.
    eintrag(1, QDate(2025, 3, 28), 1);
    EXPECT_EQ(check(QDate(2025, 3, 31)), QStringLiteral("vorstunde"));
}

} // namespace
} // namespace kobrix
