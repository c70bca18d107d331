/*
 * Checks what schuelerLoeschen removes, what it keeps and what is left after an error. The helpers
 * fill the boxes for grades, written work, register entries and the four seating plans with data
 * of the deleted pupil and of pupil 11, so the first test sees both what must go and what must
 * stay. Seats are not removed but get sid -1. Boxes are fetched by name through wisp::Wisp(), so
 * the helpers and the checks work on the same stored data.
 */
#include "app/support/class_boxes_fixture.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/noten_eintrag.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/plan_tile_data.h"
#include "models/records/record_keys.h"
#include "models/schueler/schueler_loeschen.h"
#include "wisp/io/faulty_file_system.h"

using namespace kobrix;
using namespace kobrix::test;

namespace {

// Box names in plan order: index 0 is plan 1, index 3 is plan 4. plan and seat take this index,
// not the plan number.
const char* const kPlans[] = {"piecebox", "piecebox2", "pieceboxA", "pieceboxB"};

class SchuelerLoeschen : public ClassBoxesFixture {
protected:
    static wisp::Box<PieceData> plan(int i) { return wisp::Wisp().box<PieceData>(kPlans[i]); }

    // Three seats on each plan: desk, another pupil, and (on the given plans)
    // the pupil at key 2.
    static void seat(int planIndex, qint64 sidOnSeat2)
    {
        // Indexed by key, so the seat at key 2 gets x 0.1 * 2 = 0.2, which the first test checks
        // again after the deletion.
        const qint64 sids[] = {PieceData::kDeskSid, 11, sidOnSeat2};
        for (int key = 0; key < 3; ++key) {
            auto s = std::make_shared<PieceData>();
            s->pieceID = key;
            s->sid = sids[key];
            s->x = 0.1 * key;
            s->y = 0.5;
            plan(planIndex).put(key, s);
        }
    }

    // Stores a register entry under the key built from date, sid and art. With withID false the
    // eintragID is not set here, so such an entry can't be found through that field.
    static void kb(const QDate& day, qint64 sid, qint64 art, qint64 anzahl, bool withID)
    {
        auto e = std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime::startOfDay(day), art);
        e->anzahl = anzahl;
        const QString key = klassenbuchKey(*e->datum, sid, art);
        if (withID)
            e->eintragID = key;
        wisp::Wisp().box<KlassenbuchEintrag>("klassenbuchbox").put(key.toStdString(), e);
    }

    static void note(const QDate& day, qint64 sid, qint64 art)
    {
        auto n = std::make_shared<NotenEintrag>();
        n->sid = sid;
        n->art = art;
        n->datum = RecordDateTime::startOfDay(day);
        const QString key = notenKey(day, sid, art);
        n->notenID = key;
        wisp::Wisp().box<NotenEintrag>("notenbox").put(key.toStdString(), n);
    }

    static void schriftlich(const QString& lnwID, qint64 sid)
    {
        auto e = std::make_shared<NotenSchriftlichEintrag>(lnwID, std::nullopt, sid, 1, 2);
        wisp::Wisp().box<NotenSchriftlichEintrag>("schriftlichbox").put(schriftlichKey(lnwID, sid).toStdString(), e);
    }
};

TEST_F(SchuelerLoeschen, EverythingOfThePupilGoesSeatsStayEmpty)
{
    const qint64 lena = 7;
    addPupil(lena, QStringLiteral("Öztürk"), QStringLiteral("Lena"));
    addPupil(11, QStringLiteral("Adler"), QStringLiteral("Mia"));
    const QDate day(2024, 10, 3);
    note(day, lena, 1);
    note(day, lena, 2);
    note(day, 11, 1);
    schriftlich(QStringLiteral("L1"), lena);
    schriftlich(QStringLiteral("L1"), 11);
    kb(day, lena, KlassenbuchEintrag::kAbwesend, 1, true);
    kb(day.addDays(1), lena, KlassenbuchEintrag::kHausaufgabe, 1, true);
    kb(QDate(2024, 10, 6), lena, KlassenbuchEintrag::kHausaufgabe, -1, false); // reset carry: no eintragID
    kb(day, 11, KlassenbuchEintrag::kAbwesend, 1, true);
    seat(0, 11);
    seat(1, lena);
    seat(2, 11);
    seat(3, lena);

    schuelerLoeschen(lena);

    EXPECT_FALSE(pupils().containsKey(static_cast<std::int64_t>(lena)));
    EXPECT_TRUE(pupils().containsKey(11));
    for (const auto& n : wisp::Wisp().box<NotenEintrag>("notenbox").values())
        EXPECT_NE(n->sid, lena);
    EXPECT_EQ(wisp::Wisp().box<NotenEintrag>("notenbox").length(), 1u);
    EXPECT_EQ(wisp::Wisp().box<NotenSchriftlichEintrag>("schriftlichbox").length(), 1u);
    const auto klassenbuch = wisp::Wisp().box<KlassenbuchEintrag>("klassenbuchbox");
    ASSERT_EQ(klassenbuch.length(), 1u);
    EXPECT_EQ(klassenbuch.getAt(0)->sid, 11);

    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kPlans[i]);
        ASSERT_EQ(plan(i).length(), 3u);
        EXPECT_EQ(plan(i).get(0)->sid, PieceData::kDeskSid);
        EXPECT_EQ(plan(i).get(1)->sid, 11);
        const auto third = plan(i).get(2);
        EXPECT_EQ(third->sid, i % 2 == 1 ? -1 : 11); // plans 2 and 4 held the pupil
        // pieceID and x must outlast the emptying, since the seat stays on the plan without its
        // pupil.
        EXPECT_EQ(third->pieceID, 2);
        EXPECT_DOUBLE_EQ(*third->x, 0.2);
    }
}

TEST_F(SchuelerLoeschen, OnlyTheFirstSeatOfAPlanIsEmptied)
{
    addPupil(3, QStringLiteral("Berg"), QStringLiteral("Ida"));
    seat(0, 3);
    auto second = std::make_shared<PieceData>();
    second->pieceID = 5;
    second->sid = 3;
    // The pupil now sits at key 2 and at key 5 of one plan. The deletion empties key 2, the first
    // of them, and leaves sid 3 at key 5.
    plan(0).put(5, second);
    schuelerLoeschen(3);
    EXPECT_EQ(plan(0).get(2)->sid, -1);
    EXPECT_EQ(plan(0).get(5)->sid, 3);
}

TEST_F(SchuelerLoeschen, AFailedWriteKeepsThePupilForAnotherTry)
{
    addPupil(4, QStringLiteral("Berg"), QStringLiteral("Ida"));
    kb(QDate(2024, 10, 3), 4, KlassenbuchEintrag::kJoker, 1, true);
    // Reopen the boxes on a file system whose next write fails.
    reopenOn(faulty);
    // The first write from here on throws, so the deletion breaks off. The pupil's record must
    // outlast the error so that the deletion can be repeated; after heal the same call removes the
    // pupil and the register entry.
    faulty.failCall(1, wisp::FaultyFileSystem::Op::Write);
    EXPECT_ANY_THROW(schuelerLoeschen(4));
    EXPECT_TRUE(pupils().containsKey(4));
    faulty.heal();
    schuelerLoeschen(4);
    EXPECT_FALSE(pupils().containsKey(4));
    EXPECT_TRUE(wisp::Wisp().box<KlassenbuchEintrag>("klassenbuchbox").isEmpty());
}

} // namespace
