/*
 * Checks the dialog that chooses and renames the four seating plans, its hook for the hub, and the
 * two-column help text. Scripted answers stand in for the user, and a rename needs a second answer
 * queued from within the first, because its form opens on top of the rooms dialog. Taps, double
 * clicks and long presses are told apart by time, so the tests really wait between events. Results
 * are read from the settings, where the chosen plan and the plan names are kept.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "models/sitzplan/plan_rooms.h"
#include "screens/klasse/hub_hooks.h"
#include "screens/sitzplan/teilungsgruppen.h"
#include "ui/form_text_field.h"
#include "ui/shell/dialog_runner.h"
#include "ui/tap_detector.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::sitzplan;

namespace {

class RoomsTest : public test::ClassBoxesFixture {
protected:
    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        DialogRunner::clearAnswers();
        // Plan 1 is the known start; the tests compare with it to see whether a plan was chosen.
        settings().put("raumSitzplan", 1);
    }
    void TearDown() override
    {
        DialogRunner::clearAnswers();
        ClassBoxesFixture::TearDown();
    }

    // Runs the rooms dialog with `act`; returns its result code.
    int rooms(std::function<void(TeilungsgruppenDialog&)> act)
    {
        // -1 is no QDialog result code, so it shows when the answer did not run.
        int result = -1;
        // Capturing result by reference works because teilungsgruppen runs the answer before it
        // returns.
        DialogRunner::setNextAnswer([act, &result](QDialog& dialog) {
            auto* rooms = dynamic_cast<TeilungsgruppenDialog*>(&dialog);
            EXPECT_NE(rooms, nullptr);
            if (rooms)
                act(*rooms);
            // Read after `act`, so it reflects how the gestures closed the dialog.
            result = dialog.result();
            return result;
        });
        teilungsgruppen(nullptr);
        return result;
    }
};

} // namespace

TEST_F(RoomsTest, ATapChoosesThePlanAfterTheDoubleClickInterval)
{
    EXPECT_EQ(rooms([](TeilungsgruppenDialog& d) {
                  QStringList names;
                  for (int n = 1; n <= 4; ++n)
                      names << d.kachel(n)->nameLabel()->text();
                  EXPECT_EQ(names, (QStringList{QStringLiteral("Hauptsitzplan"), QStringLiteral("Sitzplan 2"),
                                                QStringLiteral("Sitzplan 3"), QStringLiteral("Sitzplan 4")}));
                  test::click(d.kachel(4));
                  EXPECT_EQ(settings().get("raumSitzplan").asInt(), 1) << "waits for a second click";
                  EXPECT_TRUE(d.kachel(4)->tapDetector()->tapPending());
                  // The tap takes effect once no second click can follow. The wait has to happen
                  // inside the answer, while the dialog is still there to accept.
                  test::waitPastDoubleClickInterval();
              }),
              QDialog::Accepted);
    EXPECT_EQ(settings().get("raumSitzplan").asInt(), 4);
}

TEST_F(RoomsTest, ADoubleClickRenamesAndOkStoresTheTextAsTyped)
{
    struct Row {
        QString typed;
        bool ok;
    };
    // Covers a name, an empty name and a cancelled form. An empty name confirmed with OK is stored
    // as empty and does not bring the default back.
    const Row rows[] = {{QStringLiteral("Physiksaal"), true}, {QString(), true}, {QStringLiteral("Aula"), false}};
    for (const Row& row : rows) {
        // Each round starts without a stored name, so the tile shows "Sitzplan 2" at first.
        settings().deleteKey("nameSitzplan2");
        const int result = rooms([&row](TeilungsgruppenDialog& d) {
            // Stays "unset" if the form does not open, and the comparison with an empty text then
            // fails.
            QString startText = QStringLiteral("unset");
            // The outer answer is already in use at this point, so the next one queued goes to the
            // rename form.
            DialogRunner::setNextAnswer([&](QDialog& form) {
                auto* field = form.findChild<FormTextField*>(QStringLiteral("bezeichnung"));
                EXPECT_NE(field, nullptr);
                if (!field)
                    return int(QDialog::Rejected);
                startText = field->text();
                field->setText(row.typed);
                return int(row.ok ? QDialog::Accepted : QDialog::Rejected);
            });
            test::doubleClick(d.kachel(2));
            // Gives a tap wrongly left pending by the double click time to fire. The result code
            // could not show it, because reject() below overrides it; the unchanged raumSitzplan
            // does.
            test::waitPastDoubleClickInterval();
            EXPECT_EQ(startText, QString()) << "the default name is not filled in";
            EXPECT_EQ(d.kachel(2)->nameLabel()->text(), row.ok ? row.typed : QStringLiteral("Sitzplan 2"));
            d.reject();
        });
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_EQ(settings().get("raumSitzplan").asInt(), 1) << "no plan was chosen";
        // The empty text alone could not tell stored from absent, so the presence of the key is
        // checked as well.
        EXPECT_EQ(holds(settings(), TextKey{"nameSitzplan2"}), row.ok) << row.typed.toStdString();
        EXPECT_EQ(getRaumText(settings(), 2), row.ok ? row.typed : QStringLiteral("Sitzplan 2"));
    }
}

TEST_F(RoomsTest, ALongPressRenamesTooAndTheHubGetsTheDialog)
{
    // With a stored name the form starts from it, unlike the default name, which leaves the field
    // empty.
    settings().put("nameSitzplan3", "Gruppe A");
    bool opened = false;
    rooms([&opened](TeilungsgruppenDialog& d) {
        DialogRunner::setNextAnswer([&opened](QDialog& form) {
            opened =
                form.findChild<FormTextField*>(QStringLiteral("bezeichnung"))->text() == QStringLiteral("Gruppe A");
            return int(QDialog::Rejected);
        });
        QTest::mousePress(d.kachel(3), Qt::LeftButton);
        // qWait keeps the event loop running, so a timer started by the press can fire while the
        // button is still down.
        QTest::qWait(560);
        QTest::mouseRelease(d.kachel(3), Qt::LeftButton);
        d.reject();
    });
    EXPECT_TRUE(opened);

    // Emptied first, so that a hook found afterwards was set by installSitzplanHooks.
    hubHooks().teilungsgruppen = {};
    installSitzplanHooks();
    ASSERT_TRUE(hubHooks().teilungsgruppen);
    DialogRunner::setNextAnswer([](QDialog& dialog) {
        EXPECT_NE(dynamic_cast<TeilungsgruppenDialog*>(&dialog), nullptr);
        return int(QDialog::Rejected);
    });
    hubHooks().teilungsgruppen(nullptr);
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
}

TEST(InfoSitzplanTest, TwoColumnsSizedByTheWindowHeight)
{
    // The pairs fit the height divided by 48, kept between 1 and 16: 480 gives 10, 1080 would give
    // 22 and is cut to 16, and 20 would give 0 and is raised to 1.
    for (const auto& [height, size] : std::vector<std::pair<int, int>>{{480, 10}, {768, 16}, {1080, 16}, {20, 1}})
        EXPECT_EQ(InfoSitzplan::fontSizeFor(height), size) << height;
    InfoSitzplan info;
    EXPECT_TRUE(info.left()->text().startsWith(QStringLiteral("<span")));
    EXPECT_TRUE(info.left()->text().contains(QStringLiteral("deinen Sitzplan (z.B.")));
    // The quotes appear as entities because the text is rich text.
    EXPECT_TRUE(info.right()->text().contains(QStringLiteral("&quot;mehrere...&quot;")));
}
