/*
 * Checks that SeatFactsWatch notices writes to the register and the grades, and that SeatFacts can
 * be brought up to date after them. The calls keep an order: after a write, stale says whether the
 * facts are out of date, nachfuehren brings them up to date, and clear tells the watch so. The
 * second test runs a chain of writes and, after each step, compares the followed facts with ones
 * built from scratch.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/klassenbuch_helpers.h"
#include "models/klassenbuch/erinnerungen.h"
#include "models/records/record_keys.h"
#include "models/sitzplan/seat_facts.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::sitzplan;
using namespace kobrix::test;

namespace {

class SeatFactsWatchTest : public ClassBoxesFixture {};

} // namespace

// Facts are kept across a settings write and worked out again after any
// write to the register or the grades, told within the write itself.
TEST_F(SeatFactsWatchTest, StaleAfterRegisterAndGradeWritesOnly)
{
    const auto noten = wisp::Wisp().box<NotenEintrag>("notenbox");
    SeatFactsWatch watch;
    EXPECT_TRUE(watch.stale(klassenbuchBox(), noten)) << "nothing worked out yet";
    // Stands for facts just worked out; without it the checks below could not tell a new write
    // from the state at the start.
    watch.clear();
    EXPECT_FALSE(watch.stale(klassenbuchBox(), noten));

    wisp::Wisp().box("settingsboxKlasse").put("kachelFaktorWidth", 1.3);
    EXPECT_FALSE(watch.stale(klassenbuchBox(), noten));

    speichereEintrag(3, 1, QDate(2024, 9, 2));
    EXPECT_TRUE(watch.stale(klassenbuchBox(), noten));
    watch.clear();

    // The grade gets no art or date here: the write alone must make the facts stale.
    auto note = std::make_shared<NotenEintrag>();
    note->sid = 3;
    noten.put("n", note);
    EXPECT_TRUE(watch.stale(klassenbuchBox(), noten));
    watch.clear();
    noten.deleteKey("n");
    EXPECT_TRUE(watch.stale(klassenbuchBox(), noten));
}

// Facts kept by a page and brought up to date after each write must be the
// facts worked out from scratch: also for the pupil an overwritten key took
// an entry from, an entry marked done in place, and grades.
TEST_F(SeatFactsWatchTest, FollowedFactsEqualFactsWorkedOutAnew)
{
    const auto box = klassenbuchBox();
    const auto noten = wisp::Wisp().box<NotenEintrag>("notenbox");
    const QDate tag(2024, 9, 2);
    SeatFactsInput input;
    input.datum = RecordDateTime::startOfDay(tag);
    input.countSince = RecordDateTime::startOfDay(QDate(2024, 8, 1));
    const std::vector<qint64> sids{1, 2, 3};
    const auto eintrag = [](qint64 sid, qint64 art, const QDate& day) {
        return std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime::startOfDay(day), art);
    };
    const auto note = [&](qint64 sid, qint64 art) {
        auto n = std::make_shared<NotenEintrag>();
        n->sid = sid;
        n->art = art;
        n->datum = RecordDateTime::startOfDay(tag);
        return n;
    };
    speichereEintrag(1, 1, tag);
    speichereEintrag(2, KlassenbuchEintrag::kHausaufgabe, tag.addDays(-7));

    SeatFactsWatch watch;
    watch.stale(box, noten);
    SeatFacts facts(box, noten, sids, input);
    watch.clear();
    // The steps build on each other and must keep their order: the entry deleted later is the one
    // from the first tap, and grade n1 has to be stored before it is deleted.
    const struct {
        const char* schritt;
        std::function<void()> schreiben;
    } schritte[] = {
        {"a tap on the lesson date", [&] { speichereEintrag(3, 2, tag); }},
        {"pupil 1's key taken over by pupil 2",
         [&] { box.put(klassenbuchKey(*input.datum, 1, 1).toStdString(), eintrag(2, 1, tag)); }},
        {"an open homework marked done in place",
         [&] {
             EXPECT_TRUE(klassenbuch::abhaken(
                 box, klassenbuchKey(RecordDateTime::startOfDay(tag.addDays(-7)), 2, KlassenbuchEintrag::kHausaufgabe)
                          .toStdString()));
         }},
        {"an entry deleted", [&] { box.deleteKey(klassenbuchKey(*input.datum, 3, 2).toStdString()); }},
        {"a grade and an impression on the lesson date",
         [&] {
             noten.put("n1", note(1, 1));
             noten.put("n2", note(3, 2));
         }},
        {"a grade deleted", [&] { noten.deleteKey("n1"); }},
        {"the register cleared", [&] { box.clear(); }},
    };
    for (const auto& s : schritte) {
        s.schreiben();
        ASSERT_TRUE(watch.stale(box, noten)) << s.schritt;
        // notenStale must be read before clear, as it tells the update whether the grades were
        // written too.
        facts.nachfuehren(box, noten, watch.notenStale());
        // Cleared in each round, so the next stale answers for the next step alone.
        watch.clear();
        const SeatFacts anew(box, noten, sids, input);
        for (qint64 sid : sids)
            EXPECT_TRUE(facts.of(sid) == anew.of(sid)) << s.schritt << ", pupil " << sid;
    }
    // Grade n2, the impression of pupil 3, was never deleted, so it must outlast the clearing of
    // the register.
    EXPECT_TRUE(facts.of(3).einschaetzungHeute);
}
