/*
 * Starts the root view without preferences and checks that it stops at an error label, with no
 * navigator, timer or mounted screen.
 */
#include "app/support/start_up_fixture.h"
#include "ui/shell/my_globals.h"

#include <QLabel>

namespace kobrix::test {
namespace {

using RootView = StartUpFixture;

TEST_F(RootView, WithoutPreferencesShowsTheLoadErrorAndStartsNoScreenOrTimer)
{
    // Must come before the root is built, as the constructor already decides between the error and
    // a normal start.
    platform.preferences = nullptr;
    Unterricht root(false);
    auto* error = root.findChild<QLabel*>(QStringLiteral("loadError"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->text(), QStringLiteral("Fehler beim Laden der Daten"));
    EXPECT_FALSE(root.navigator());
    EXPECT_FALSE(root.timer());
    EXPECT_EQ(timers.pendingCount(), 0);
    EXPECT_FALSE(myGlobals().mountedScreen());
}

} // namespace
} // namespace kobrix::test
