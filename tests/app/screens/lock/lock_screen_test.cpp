/*
 * Tests the lock screen from outside: the app is started on fake platform services, the lock is
 * brought up by the start or by inactivity, and its button is clicked. A successful sign-in must
 * remove the lock and lead to the right page, while a failed or impossible one must leave it
 * standing. Time for the inactivity timer comes from a fake clock that the tests advance, whereas
 * sign-in answers and window changes are waited for in real time. Other tests check that the
 * windows beneath take no input and show no data while locked.
 */
#include "app/support/start_up_fixture.h"
#include "models/preference_keys.h"
#include "platform/app_clock.h"
#include "screens/home/home_screen.h"
#include "screens/lock/lock_screen.h"
#include "screens/start/start_screen.h"
#include "ui/shell/my_globals.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace kobrix::test {
namespace {

// Gives null when no lock screen is up, because qobject_cast passes a null widget through. Tests
// assert the result before they use it.
LockScreen* lockScreen()
{
    return qobject_cast<LockScreen*>(myGlobals().lockScreenKey.currentWidget());
}

QPushButton* lockButton()
{
    LockScreen* lock = lockScreen();
    return lock ? lock->findChild<QPushButton*>(QStringLiteral("authenticateButton")) : nullptr;
}

// Runs the event loop until the lock is gone and returns false after two seconds, so a lock that
// stays fails the test instead of hanging it.
bool waitGone()
{
    return QTest::qWaitFor([] { return !myGlobals().lockScreenShowing(); }, 2000);
}

// The parameter says whether a school year was opened before, which decides between home screen
// and start screen.
class LockAtStart : public StartUpFixture, public ::testing::WithParamInterface<bool> {};

// With sign-in at start the lock comes first, over an empty navigator; the
// sign-in opens the home screen when a school year was opened before, the
// start screen otherwise.
TEST_P(LockAtStart, ComesFirstAndOpensTheChosenScreenAfterSignIn)
{
    const bool yearStored = GetParam();
    seedSchoolYear(QStringLiteral("SJ1"), yearStored ? QStringLiteral("SJ1") : QString(), true);
    preferences.setBool(prefkeys::authenticateStart(), true);

    ASSERT_TRUE(start().root);
    // No page may be on the navigator before the sign-in, so there is nothing beneath the lock
    // that could show data.
    EXPECT_EQ(result.root->navigator()->depth(), 0);
    // The first condition guards the second: without a lock, lockScreen() is null and must not be
    // asked for its visibility.
    EXPECT_FALSE(myGlobals().lockScreenShowing() && lockScreen()->isVisible()); // waits for the window
    window->show();
    ASSERT_TRUE(lockScreen());
    EXPECT_TRUE(lockScreen()->isVisible());
    EXPECT_TRUE(lockScreen()->atStart());
    EXPECT_EQ(lockScreen()->thenHome(), yearStored);
    EXPECT_TRUE(lockScreen()->message().contains(QStringLiteral("beim Starten der App")));
    // Forgets the window calls made during the start, so the list compared below holds just those
    // of the sign-in.
    fake.windowManager.calls.clear();

    QTest::mouseClick(lockButton(), Qt::LeftButton);
    ASSERT_TRUE(waitGone());
    ASSERT_EQ(fake.deviceAuth.prompts.size(), 1);
    EXPECT_EQ(fake.deviceAuth.prompts[0].reason, QStringLiteral("Bitte authentifiziere dich!"));
    EXPECT_FALSE(fake.deviceAuth.prompts[0].options.biometricsOnly);
    // The window is minimised for the prompt and restored afterwards, in this order.
    EXPECT_EQ(fake.windowManager.calls, (QStringList{QStringLiteral("minimize"), QStringLiteral("restore")}));
    if (yearStored) {
        EXPECT_TRUE(qobject_cast<HomeScreen*>(topPage()));
    } else {
        EXPECT_TRUE(qobject_cast<StartScreen*>(topPage()));
    }
}

INSTANTIATE_TEST_SUITE_P(YearStored, LockAtStart, ::testing::Bool());

// Starts the app on the home screen with a five-minute inactivity limit and opens a modal dialog
// over it, so that each test can let the limit run out with a dialog in the way.
class InactivityLock : public StartUpFixture {
protected:
    void SetUp() override
    {
        seedSchoolYear(QStringLiteral("SJ1"), QStringLiteral("SJ1"), true);
        preferences.setInt(prefkeys::authenticateInactivity(), 5);
        ASSERT_TRUE(start().root);
        window->resize(1000, 700);
        window->show();
        home = topPage();
        ASSERT_TRUE(qobject_cast<HomeScreen*>(home));

        dialog = new QDialog(window);
        dialogButton = new QPushButton(QStringLiteral("OK"), dialog);
        (new QVBoxLayout(dialog))->addWidget(dialogButton);
        // An application modal dialog blocks the other windows of the app. The lock has to take
        // over that role from it, or it could not receive the sign-in click itself.
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        // The clicks go to the dialog's native window, which has to exist and be exposed first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    }

    // Advances the fake timers by exactly the limit from SetUp: 5 minutes are 300000 ms.
    void expire() { timers.advance(5 * 60 * 1000); }
    // A click as the window system delivers it, so window modality applies.
    void clickDialogButton()
    {
        // The native window belongs to the dialog, so the button's centre is converted into the
        // dialog's coordinates.
        QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {},
                          dialogButton->mapTo(dialog, dialogButton->rect().center()));
    }

    // The home screen's clock shows the app's time; standing still, it draws
    // the same picture before and after the lock, however long the test takes.
    ScopedAppClock clock{QDateTime(QDate(2026, 3, 3), QTime(9, 41, 7))};
    // The page shown before the lock; a test compares the pointer to see that the very same page
    // comes back.
    QWidget* home = nullptr;
    QDialog* dialog = nullptr;
    QPushButton* dialogButton = nullptr;
};

TEST_F(InactivityLock, ExpiryLocksOverAnOpenDialogAndBlocksEverythingElse)
{
    QSignalSpy dialogClicks(dialogButton, &QPushButton::clicked);
    expire();
    LockScreen* lock = lockScreen();
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->isVisible());
    // The lock is a window of its own rather than a child drawn inside the main window, which lets
    // it lie above the dialog as the active modal widget.
    EXPECT_TRUE(lock->isWindow());
    EXPECT_TRUE(lock->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(lock->atStart());
    EXPECT_TRUE(lock->message().contains(QStringLiteral("aus Sicherheitsgründen gesperrt")));
    EXPECT_EQ(lock->geometry(), window->geometry());
    EXPECT_EQ(QApplication::activeModalWidget(), lock);

    // The dialog beneath neither closes nor takes clicks; Escape and the
    // close request leave the lock where it is.
    clickDialogButton();
    QTest::keyClick(lock, Qt::Key_Escape);
    EXPECT_FALSE(lock->close());
    // Lets pending events run before the counts are read, so a click that was merely delayed would
    // still be noticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogClicks.count(), 0);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(lock->isVisible());

    // A second expiry while locked brings no second lock.
    timers.advance(10 * 60 * 1000);
    ASSERT_EQ(window->findChildren<LockScreen*>().size(), 1);
}

// One lock goes through two attempts, first refused and then accepted.
TEST_F(InactivityLock, FailedSignInKeepsTheLockSuccessfulOneReturnsToThePageBeneath)
{
    QSignalSpy dialogClicks(dialogButton, &QPushButton::clicked);
    expire();
    ASSERT_TRUE(lockScreen());
    EXPECT_FALSE(store.homePath()->empty());

    fake.deviceAuth.answer = {false, {}};
    QTest::mouseClick(lockButton(), Qt::LeftButton);
    // After a refused sign-in the lock does not vanish, so there is no disappearance to wait for.
    // The last recorded window call, "restore", tells that the attempt is over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fake.windowManager.calls.endsWith(QStringLiteral("restore")); }, 2000));
    EXPECT_TRUE(myGlobals().lockScreenShowing());
    EXPECT_TRUE(lockScreen()->isVisible());
    // The inactivity timer rests while the lock is up and is armed again by the successful
    // sign-in.
    EXPECT_FALSE(result.root->timer()->isArmed());

    fake.deviceAuth.answer = {true, {}};
    const qint64 signedInAt = timers.nowMs();
    QTest::mouseClick(lockButton(), Qt::LeftButton);
    ASSERT_TRUE(waitGone());
    EXPECT_EQ(fake.deviceAuth.prompts.size(), 2);
    EXPECT_EQ(topPage(), home);
    EXPECT_EQ(result.root->navigator()->depth(), 1);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(result.root->timer()->isArmed());
    // The fake time does not move by itself, so the new deadline is the moment of the click plus
    // the full 300000 ms, not what was left of the earlier limit.
    EXPECT_EQ(result.root->timer()->deadlineMs(), signedInAt + 5 * 60 * 1000);
    // The dialog takes input again.
    clickDialogButton();
    // Exactly one click proves that the dialog takes input and that none from the locked time is
    // left over.
    EXPECT_EQ(dialogClicks.count(), 1);
}

// Every window beneath the lock shows only a blank page of one colour.
bool blank(QWidget* w)
{
    // grab() paints the widget with its children but not separate windows. The lock above is
    // therefore not in the picture, and a blank result comes from what covers the window itself.
    const QImage image = w->grab().toImage();
    const QRgb first = image.pixel(0, 0);
    // Compares every third pixel in both directions with the top left one and stops at the first
    // that differs.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

TEST_F(InactivityLock, HidesTheDataBeneathAndComesBackWhenMovedAside)
{
    // Shows that the check can fail: the unlocked window has content. Otherwise the blank results
    // below would prove nothing.
    ASSERT_FALSE(blank(window));
    const QImage before = window->grab().toImage();
    expire();
    LockScreen* lock = lockScreen();
    ASSERT_TRUE(lock);
    EXPECT_TRUE(blank(window));
    EXPECT_TRUE(blank(dialog));

    // Moved or minimised, the lock returns over the window.
    lock->move(lock->pos() + QPoint(400, 300));
    EXPECT_TRUE(QTest::qWaitFor([&] { return lock->geometry() == window->geometry(); }, 1000));
    lock->showMinimized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return lock->windowState() == Qt::WindowNoState && lock->isVisible(); }, 1000));
    EXPECT_EQ(lock->geometry(), window->geometry());
    // A page shown meanwhile stays hidden as well.
    auto* late = new QLabel(QStringLiteral("Noten"), window);
    // A child shown later is placed above its older siblings, so it would lie over a cover that
    // was put there once and not raised again.
    late->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(blank(window));
    // The label has to go before the unlock, or the final picture could not equal the one taken at
    // the beginning.
    delete late;

    QTest::mouseClick(lockButton(), Qt::LeftButton);
    ASSERT_TRUE(waitGone());
    EXPECT_TRUE(window->findChildren<QWidget*>(QStringLiteral("lockCurtain")).isEmpty());
    EXPECT_TRUE(dialog->findChildren<QWidget*>(QStringLiteral("lockCurtain")).isEmpty());
    EXPECT_EQ(window->grab().toImage(), before);
}

// A device that answers definitely "no sign-in set up" says so and lets the
// user in without a prompt; a missing service or an error while asking keeps
// the lock and says why, and every tap asks again.
struct DeviceCase {
    // Used for the test name and for the printed parameter.
    const char* name;
    DeviceSupport::State state;
    bool letsIn;
    // Takes the whole service away, so the state in the same case then plays no part.
    bool noService = false;
};

// GoogleTest finds this overload through the namespace of the type and prints the name instead of
// the raw bytes of the struct.
void PrintTo(const DeviceCase& c, std::ostream* os)
{
    *os << c.name;
}

class LockOnDevice : public StartUpFixture, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(LockOnDevice, WithoutBiometrics)
{
    const DeviceCase& c = GetParam();
    // The error text is set in each case, but it may appear on the lock only when the state is
    // Error.
    fake.deviceAuth.support = {c.state, QStringLiteral("PAM antwortet nicht")};
    if (c.noService)
        platform.deviceAuth = nullptr;
    seedSchoolYear(QStringLiteral("SJ1"), QStringLiteral("SJ1"), true);
    preferences.setBool(prefkeys::authenticateStart(), true);
    ASSERT_TRUE(start().root);
    window->show();
    ASSERT_TRUE(lockScreen());
    EXPECT_EQ(lockScreen()->message().contains(QStringLiteral("keine Anmeldung")), c.letsIn);
    const QString unavailable =
        QStringLiteral("Die Anmeldung ist auf diesem Gerät gerade nicht möglich: ") +
        (c.noService ? QStringLiteral("Es gibt keinen Anmeldedienst.") : QStringLiteral("PAM antwortet nicht"));
    EXPECT_EQ(lockScreen()->message().contains(unavailable), !c.letsIn) << lockScreen()->message().toStdString();

    ::testing::internal::CaptureStderr();
    // Two taps show that a failure does not use the button up. Where the first tap lets the user
    // in, the loop ends early, because lockButton() would be null for the second.
    for (int tap = 0; tap < 2 && myGlobals().lockScreenShowing(); ++tap) {
        QTest::mouseClick(lockButton(), Qt::LeftButton);
        QTest::qWait(20);
    }
    const std::string console = ::testing::internal::GetCapturedStderr();
    // No case may reach a prompt: either there is nothing to sign in with or the question about it
    // already failed.
    EXPECT_TRUE(fake.deviceAuth.prompts.isEmpty());
    EXPECT_EQ(myGlobals().lockScreenShowing(), !c.letsIn);
    EXPECT_EQ(qobject_cast<HomeScreen*>(topPage()) != nullptr, c.letsIn);
    if (!c.letsIn && !c.noService) {
        EXPECT_NE(console.find("Error checking authentication capability: PAM antwortet nicht"), std::string::npos);
    }
    // The reason must still be there after the taps. Where the user was let in there is no lock
    // screen left to ask.
    if (!c.letsIn) {
        EXPECT_TRUE(lockScreen()->message().contains(unavailable));
    }
}

// The last argument turns the case name into the suffix of the test name, so it may contain only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LockOnDevice,
                         ::testing::Values(DeviceCase{"NotSetUp", DeviceSupport::State::NotSetUp, true},
                                           DeviceCase{"Error", DeviceSupport::State::Error, false},
                                           DeviceCase{"NoService", DeviceSupport::State::Supported, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kobrix::test
