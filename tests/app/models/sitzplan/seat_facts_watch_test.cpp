#include "app/support/class_boxes_fixture.h"
#include "app/support/klassenbuch_helpers.h"
#include "models/sitzplan/seat_facts.h"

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
    watch.clear();
    EXPECT_FALSE(watch.stale(klassenbuchBox(), noten));

    wisp::Wisp().box("settingsboxKlasse").put("kachelFaktorWidth", 1.3);
    EXPECT_FALSE(watch.stale(klassenbuchBox(), noten));

    speichereEintrag(3, 1, QDate(2024, 9, 2));
    EXPECT_TRUE(watch.stale(klassenbuchBox(), noten));
    watch.clear();

    auto note = std::make_shared<NotenEintrag>();
    note->sid = 3;
    noten.put("n", note);
    EXPECT_TRUE(watch.stale(klassenbuchBox(), noten));
    watch.clear();
    noten.deleteKey("n");
    EXPECT_TRUE(watch.stale(klassenbuchBox(), noten));
}
