/*
 * Runs the program's entry function inside the test process, with a callback in place of the real
 * application. runWith passes an argv through runKobrix, and the callback copies what it receives
 * into a Seen that the tests compare afterwards. The argument reader is also tested on its own,
 * without a window.
 */
#include "command_line.h"
#include "platform/platform.h"
#include "runner.h"

#include <QMainWindow>

#include <gtest/gtest.h>
#include <vector>

using namespace kobrix;

namespace {

QStringList texts(std::initializer_list<const char*> utf8)
{
    QStringList list;
    for (const char* text : utf8)
        list.append(QString::fromUtf8(text));
    return list;
}

// What the runner handed to the application.
struct Seen {
    QStringList arguments;
    QString title;
    QPoint position;
    QSize size;
    // Starts as the opposite of what the test expects, as do the two flags below, so a callback
    // that is not run cannot pass.
    bool visible = true;
    bool printing = false;
    bool preferences = false;
};

int runWith(std::vector<const char*> argv, int result, Seen& seen)
{
    std::vector<char*> args;
    for (const char* a : argv)
        args.push_back(const_cast<char*>(a));
    // Closes the list with a null pointer as main's argv does; argc comes from the original vector
    // and does not count it.
    args.push_back(nullptr);
    return runKobrix(static_cast<int>(argv.size()), args.data(),
                     [&](const QStringList& arguments, const Platform& platform, QMainWindow& window) {
                         seen.arguments = arguments;
                         seen.title = window.windowTitle();
                         seen.position = window.pos();
                         seen.size = window.size();
                         seen.visible = window.isVisible();
                         seen.printing = platform.printService != nullptr;
                         seen.preferences = platform.preferences != nullptr;
                         return result;
                     });
}

} // namespace

TEST(CommandLine, ArgumentsAfterTheProgramNameAsUtf8)
{
    struct Case {
        std::vector<const char*> argv;
        QStringList expected;
    };
    const Case cases[] = {
        {{"kobrix"}, {}},
        {{"kobrix", "zwei W\xC3\xB6rter", "\xC3\xA4"}, texts({"zwei W\xC3\xB6rter", "\xC3\xA4"})},
        {{"kobrix", "", "-style", "x"}, texts({"", "-style", "x"})},
    };
    // These lists have no closing null pointer, so the function has to stop by the count it is
    // given.
    for (const Case& c : cases)
        EXPECT_EQ(commandLineArgumentsUtf8(static_cast<int>(c.argv.size()), c.argv.data()), c.expected);
}

TEST(Runner, HandsArgumentsAndTheNewMainWindowToTheApplication)
{
    Seen seen;
    EXPECT_EQ(runWith({"kobrix", "zwei W\xC3\xB6rter", "\xC3\xA4"}, 0, seen), 0);
    EXPECT_EQ(seen.arguments, texts({"zwei W\xC3\xB6rter", "\xC3\xA4"}));
    EXPECT_EQ(seen.title, QStringLiteral("kobrix."));
    EXPECT_EQ(seen.position, QPoint(10, 10));
    EXPECT_EQ(seen.size, QSize(1280, 720));
    EXPECT_FALSE(seen.visible);
    EXPECT_TRUE(seen.printing);
    EXPECT_TRUE(seen.preferences);
}

TEST(Runner, QtOptionsStillReachTheApplication)
{
    // The application object takes "-style" out of argv; the arguments were
    // read before.
    Seen seen;
    EXPECT_EQ(runWith({"kobrix", "-style", "fusion"}, 0, seen), 0);
    EXPECT_EQ(seen.arguments, texts({"-style", "fusion"}));
}

// Zero stays zero, while any other result tried here, 3 as well as -1, comes out as 1.
TEST(Runner, ExitCodeIsOneWhenTheApplicationFails)
{
    Seen none;
    EXPECT_EQ(runWith({"kobrix"}, 0, none), 0);
    EXPECT_TRUE(none.arguments.isEmpty());
    Seen failed;
    EXPECT_EQ(runWith({"kobrix"}, 3, failed), 1);
    Seen negative;
    EXPECT_EQ(runWith({"kobrix"}, -1, negative), 1);
}
