/*
 * Drives the seating template dialog through popupSitzplanVorlage with answers queued in
 * DialogRunner, first closed without creating, then through anlegen(). Both runs work on room 2,
 * whose pieces live in piecebox2. The second run builds on the first having written nothing.
 */
#include "app/support/class_boxes_fixture.h"
#include "models/records/plan_tile_data.h"
#include "screens/sitzplan/pop_up_sitzplanvorlage.h"
#include "ui/shell/dialog_runner.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::sitzplan;

namespace {

class VorlageDialogTest : public test::ClassBoxesFixture {
protected:
    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        DialogRunner::clearAnswers();
        settings().put("raumSitzplan", 2);
        settings().put("pieceWidth", 80.0);
        settings().put("pieceHeight", 50.0);
        // One empty seat stands for the plan that exists already, so a length still at 1 after
        // closing shows that nothing was added.
        auto old = std::make_shared<PieceData>();
        old->sid = -1;
        wisp::Wisp().box<PieceData>("piecebox2").put(0, old);
    }
    void TearDown() override
    {
        DialogRunner::clearAnswers();
        ClassBoxesFixture::TearDown();
    }
};

} // namespace

TEST_F(VorlageDialogTest, ChoicesFollowThePreviewAndOnlyAnlegenWrites)
{
    DialogRunner::setNextAnswer([](QDialog& d) {
        auto& dialog = static_cast<SitzplanVorlageDialog&>(d);
        dialog.artWahl()->setCurrentIndex(1);
        // setCurrentIndex does not send activated, the signal of a choice made by the user, so it
        // is emitted by hand.
        emit dialog.artWahl()->activated(1);
        dialog.blockWahl(0)->setCurrentIndex(3);
        emit dialog.blockWahl(0)->activated(3);
        dialog.reihenWahl()->setCurrentIndex(2);
        emit dialog.reihenWahl()->activated(2);
        EXPECT_EQ(dialog.vorschau()->text(), QStringLiteral(" o  o  o \n o      o \n"));
        EXPECT_FALSE(dialog.blockWahl(1)->isVisibleTo(&dialog));
        return int(QDialog::Rejected);
    });
    popupSitzplanVorlage(nullptr);
    auto box = wisp::Wisp().box<PieceData>("piecebox2");
    EXPECT_EQ(box.length(), 1u) << "closing writes nothing";
    EXPECT_TRUE(settings().get("kachelFaktorWidth2").isNull());

    DialogRunner::setNextAnswer([](QDialog& d) {
        static_cast<SitzplanVorlageDialog&>(d).anlegen();
        return d.result();
    });
    popupSitzplanVorlage(nullptr);
    // The defaults: rows of 4 and 4 in 4 rows, and the desk.
    EXPECT_EQ(box.length(), 33u);
    EXPECT_EQ(box.get(32)->sid, PieceData::kDeskSid);
    EXPECT_EQ(settings().get("kachelFaktorWidth2"), wisp::Value(1.0));
    // The key without a number belongs to the main plan and must stay unset.
    EXPECT_TRUE(settings().get("kachelFaktorWidth").isNull());
}
