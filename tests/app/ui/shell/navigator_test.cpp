/*
 * Checks the page stack and the global handles that point into it. The navigator tests name each
 * page and compare the whole stack from bottom to top after each kind of push or pop. The other
 * two check that the navigator key and the screen keys become empty by themselves when the object
 * they point to is destroyed.
 */
#include "ui/shell/my_globals.h"
#include "ui/shell/navigator.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

// The object name serves as the page's identity in names(). The page has no parent until it is
// pushed.
QWidget* page(const char* name)
{
    auto* w = new QLabel(QString::fromLatin1(name));
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QStringList names(const Navigator& nav)
{
    QStringList out;
    for (int i = 0; i < nav.count(); ++i)
        out << nav.widget(i)->objectName();
    return out;
}

} // namespace

TEST(Navigator, PushPopAndReplace)
{
    Navigator nav;
    nav.push(page("home"));
    EXPECT_FALSE(nav.pop()); // the last page stays
    QPointer<QWidget> klasse = page("klasse");
    nav.push(klasse);
    EXPECT_EQ(nav.top(), klasse.data());
    nav.push(page("noten"));
    EXPECT_EQ(names(nav), (QStringList{QStringLiteral("home"), QStringLiteral("klasse"), QStringLiteral("noten")}));

    EXPECT_TRUE(nav.pop());
    EXPECT_EQ(nav.top(), klasse.data());

    // Only the top page is replaced: home, klasse becomes home, sitzplan.
    nav.pushReplacement(page("sitzplan"));
    EXPECT_EQ(names(nav), (QStringList{QStringLiteral("home"), QStringLiteral("sitzplan")}));
    EXPECT_EQ(nav.top()->objectName(), QStringLiteral("sitzplan"));
    // Removed pages are deleted once control returns to the event loop.
    ASSERT_FALSE(klasse.isNull());
    // Delivers the deferred deletes directly, as no event loop runs in this test. The check before
    // it proves that the page was still alive until then.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(klasse.isNull());
}

TEST(Navigator, PushAndRemoveUntil)
{
    Navigator nav;
    for (const char* n : {"home", "klasse", "noten"})
        nav.push(page(n));
    // Pages are removed from the top until the condition holds: noten and klasse go, home matches
    // and stays.
    nav.pushAndRemoveUntil(page("lnw"), [](QWidget* w) { return w->objectName() == QStringLiteral("home"); });
    EXPECT_EQ(names(nav), (QStringList{QStringLiteral("home"), QStringLiteral("lnw")}));

    // A condition that never holds empties the stack, even of the last page, which pop() would
    // have kept.
    nav.pushAndRemoveUntil(page("start"), [](QWidget*) { return false; });
    EXPECT_EQ(names(nav), QStringList{QStringLiteral("start")});
    EXPECT_EQ(nav.currentWidget()->objectName(), QStringLiteral("start"));
}

TEST(NavigationService, KeyFollowsTheRootNavigator)
{
    {
        Navigator nav;
        NavigationService::setNavigator(&nav);
        EXPECT_EQ(NavigationService::navigatorKey(), &nav);
    }
    EXPECT_EQ(NavigationService::navigatorKey(), nullptr);
}

TEST(MyGlobals, KeysAttachWhileTheScreenLives)
{
    MyGlobals& g = myGlobals();
    EXPECT_FALSE(g.lockScreenShowing());
    QWidget window;
    auto* home = new QWidget(&window);
    g.homeScreenKey.attach(home);
    {
        QWidget lock;
        g.lockScreenKey.attach(&lock);
        EXPECT_TRUE(g.lockScreenShowing());
        // Detaching compares the widget, so an old screen that closes late cannot clear the key of
        // its successor.
        g.lockScreenKey.detach(home); // not the attached screen: no effect
        EXPECT_TRUE(g.lockScreenShowing());
    }
    EXPECT_FALSE(g.lockScreenShowing());

    // A visible screen is preferred for messages.
    auto* start = new QWidget(&window);
    g.startScreenKey.attach(start);
    // An explicit hide() outlasts the show() of the parent window, so only start becomes visible.
    home->hide();
    window.show();
    EXPECT_EQ(g.mountedScreen(), start);
    delete start;
    // With no visible screen left, the hidden but still attached home is used.
    EXPECT_EQ(g.mountedScreen(), home);
    delete home;
    EXPECT_EQ(g.mountedScreen(), nullptr);
}
