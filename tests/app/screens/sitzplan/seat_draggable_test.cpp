/*
 * Checks what taps, long presses and drags of a seat tile lead to. The fixture replaces the
 * saveEintrag hook to collect entries in calls, and plan() builds a shown scene whose tile reports
 * picked pupils into assigned. The mode stored under gedrueckt decides the outcome of a tap: the
 * recording modes tried here save an entry, while 16 selects the seat or opens the pupil picker,
 * depending on selectMode.
 */
#include "app/support/screen_test_helpers.h"
#include "app/support/seat_fixture.h"
#include "models/sitzplan/pupil_picker.h"
#include "models/sitzplan/seat_taps.h"
#include "screens/sitzplan/seat_draggable.h"
#include "screens/sitzplan/sitzplan_schueler_auswahl.h"
#include "ui/shell/dialog_runner.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::sitzplan;

namespace {

struct Call {
    qint64 sid;
    qint64 art;
    std::optional<RecordDateTime> datum;
};

class SeatTapTest : public test::SeatFixture {
protected:
    void SetUp() override
    {
        SeatFixture::SetUp();
        DialogRunner::clearAnswers();
        addPupil(5, QStringLiteral("Adler"), QStringLiteral("Ben"));
        addPupil(6, QStringLiteral("Berg"), QStringLiteral("Cleo"));
        // The hook outlives the test and holds this, so TearDown has to empty it before the
        // fixture is gone.
        seatTapHooks().saveEintrag = [this](QWidget*, qint64 sid, qint64 art, const std::optional<RecordDateTime>& d) {
            calls.push_back({sid, art, d});
        };
    }
    void TearDown() override
    {
        seatTapHooks().saveEintrag = {};
        DialogRunner::clearAnswers();
        SeatFixture::TearDown();
    }

    // A seat on a shown plan, tapped through the view like a mouse does.
    struct Plan {
        QGraphicsScene scene;
        QGraphicsView view{&scene};
        // Owned by the scene once addItem has run. The view is declared after the scene and is
        // therefore destroyed before it.
        PieceDraggable* seat = nullptr;
    };
    std::unique_ptr<Plan> plan(qint64 key, qint64 pupilId)
    {
        auto p = std::make_unique<Plan>();
        p->scene.setSceneRect(0, 0, 300, 200);
        p->view.resize(320, 220);
        PieceDraggableOptions options{key,     false, QSizeF(80, 50),
                                      pupilId, {},    [this](auto k, qint64 id) {
                                          assigned.emplace_back(k, id); }};
        p->seat = new PieceDraggable(options);
        p->seat->setPos(20, 20);
        p->scene.addItem(p->seat);
        p->view.show();
        return p;
    }
    // The middle of the tile: its position 20, 20 plus half of 80 by 50 gives 60, 45 in the scene.
    static QPoint seatPoint(const Plan& p) { return p.view.mapFromScene(QPointF(60, 45)); }
    static void tapSeat(const Plan& p) { QTest::mouseClick(p.view.viewport(), Qt::LeftButton, {}, seatPoint(p)); }
    static void longPressSeat(const Plan& p)
    {
        QTest::mousePress(p.view.viewport(), Qt::LeftButton, {}, seatPoint(p));
        // The wait has to outlast the tile's long-press time. qWait keeps the event loop running,
        // so timers can fire before the release.
        QTest::qWait(560);
        QTest::mouseRelease(p.view.viewport(), Qt::LeftButton, {}, seatPoint(p));
    }

    std::vector<Call> calls;
    std::vector<std::pair<std::optional<qint64>, qint64>> assigned;
};

} // namespace

TEST_F(SeatTapTest, TapsRecordLongPressesSelect)
{
    EXPECT_FALSE(holds(settings(), IntKey{"abwesendRueck", 0}));
    for (qint64 mode : {1, 4, 12, 15, 44}) {
        calls.clear();
        settings().put("gedrueckt", std::int64_t(mode));
        auto p = plan(3, 5);
        EXPECT_EQ(settings().get("abwesendRueck").asInt(), 10) << "written when the tile starts";
        tapSeat(*p);
        // Stops the test on a wrong count, since calls[0] is read next.
        ASSERT_EQ(calls.size(), 1u) << mode;
        EXPECT_EQ(calls[0].sid, 5);
        EXPECT_EQ(calls[0].art, mode);
        ASSERT_TRUE(calls[0].datum);
        EXPECT_EQ(calls[0].datum->date(), kHeute);
    }

    calls.clear();
    settings().put("gedrueckt", 4);
    // -1 means no pupil. Mode 4 did record for pupil 5 above, so the missing pupil is what keeps
    // calls empty.
    auto empty = plan(4, -1);
    tapSeat(*empty);
    EXPECT_TRUE(calls.empty()) << "an empty seat records nothing";

    settings().put("gedrueckt", 1);
    auto p = plan(3, 5);
    // Long presses toggle: 3 is added, then 4, and the second press on 3 removes it and leaves 4.
    // The empty seat can be selected although it records nothing.
    longPressSeat(*p);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(selectedItems(settings()), std::vector<qint64>{3});
    longPressSeat(*empty);
    EXPECT_EQ(selectedItems(settings()), (std::vector<qint64>{3, 4}));
    longPressSeat(*p);
    EXPECT_EQ(selectedItems(settings()), std::vector<qint64>{4});
}

TEST_F(SeatTapTest, EditModeSelectsOrOpensThePicker)
{
    settings().put("gedrueckt", 16);
    settings().put("selectMode", true);
    // This answer is meant to stay queued. A dialog would run it and fail the test, and the
    // pending count of 1 below shows that none opened.
    DialogRunner::setNextAnswer([](QDialog&) {
        ADD_FAILURE() << "no picker while selecting";
        return int(QDialog::Rejected);
    });
    auto p = plan(7, 5);
    tapSeat(*p);
    EXPECT_EQ(selectedItems(settings()), std::vector<qint64>{7});
    EXPECT_EQ(DialogRunner::pendingAnswers(), 1);
    EXPECT_TRUE(calls.empty());
    DialogRunner::clearAnswers();

    settings().put("selectMode", false);
    // Pupil 5 now counts as seated on the main plan, which leaves pupil 6 as the one row of the
    // picker.
    setPlatziert(pupils(), 5, kHauptplan, true);
    DialogRunner::setNextAnswer([](QDialog& dialog) {
        auto* picker = dynamic_cast<SitzplanAuswahlDialog*>(&dialog);
        EXPECT_NE(picker, nullptr);
        // Returns before front() is called on an empty list; the check of assigned after the tap
        // then fails.
        if (!picker || picker->list()->rows().size() != 1u)
            return int(QDialog::Rejected);
        picker->list()->rows().front()->click();
        return picker->result();
    });
    // This is the tile built while selectMode was true, so the changed setting takes effect
    // without a rebuild.
    tapSeat(*p);
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
    ASSERT_EQ(assigned.size(), 1u);
    EXPECT_EQ(assigned[0].first, std::optional<qint64>(7));
    EXPECT_EQ(assigned[0].second, 6) << "the one pupil without a seat";
    EXPECT_TRUE(calls.empty());
    // Giving the seat of 5 to 6 swaps their flags. The value_or defaults are the wrong results, so
    // a missing flag fails too.
    EXPECT_FALSE(pupils().get(5)->sitzplan.value_or(true));
    EXPECT_TRUE(pupils().get(6)->sitzplan.value_or(false));
}

TEST_F(SeatTapTest, TheSideColumnsSourceDoesNothingInAClassWithPupils)
{
    settings().put("gedrueckt", 16);
    InventoryPiece source;
    source.resize(80, 50);
    source.show();
    DialogRunner::setNextAnswer([](QDialog&) {
        ADD_FAILURE() << "no dialog";
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(&source, Qt::LeftButton);
    EXPECT_EQ(DialogRunner::pendingAnswers(), 1);
    // The fixture's class has pupils, so the case without them is asked of the decision function
    // directly.
    EXPECT_EQ(tapAktion(true, false, 16, false), TapAktion::Zuweisen) << "without pupils it shows the hint";
    EXPECT_EQ(tapAktion(true, false, 1, false), TapAktion::Eintrag);
}

TEST(PupilIdMimeTest, CarriesTheIdUnderItsOwnType)
{
    for (qint64 id : {qint64(12), qint64(-1), qint64(-777)}) {
        std::unique_ptr<QMimeData> mime(pupilIdMime(id));
        EXPECT_EQ(pupilIdOf(mime.get()), std::optional<qint64>(id));
    }
    // Text that merely looks like an id must not be taken for a pupil: without the own type the
    // result is nullopt, not 12.
    QMimeData text;
    text.setText(QStringLiteral("12"));
    EXPECT_EQ(pupilIdOf(&text), std::nullopt);
}

TEST_F(SeatTapTest, TheDragImageTakesTheSizeOfANewTile)
{
    EXPECT_EQ(SeatTaps::dragSize(QSizeF(80, 50)), QSizeF(80, 50));
    // Each stored measure replaces its own side alone. With just the width stored, the height
    // still comes from the argument, giving 70.5 by 50.
    settings().put("pieceWidth", 70.5);
    EXPECT_EQ(SeatTaps::dragSize(QSizeF(80, 50)), QSizeF(70.5, 50));
    settings().put("pieceHeight", 44);
    EXPECT_EQ(SeatTaps::dragSize(QSizeF(80, 50)), QSizeF(70.5, 44));
}
