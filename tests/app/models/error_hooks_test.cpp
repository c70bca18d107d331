/*
 * Provokes errors in the places where they would otherwise escape, such as slots, a guarded
 * function, box subscribers and a thread, and checks the line each leaves in the captured log.
 * Apart from the terminate case, the tests also check that work goes on afterwards: events are
 * delivered, the guard returns an exit code, the write is kept. Handlers that apply to the whole
 * process are put back within the test that installed them, except in the death test, whose child
 * process ends anyway.
 */
#include "app/support/log_capture.h"
#include "models/error_hooks.h"
#include "wisp/wisp_impl.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
// Defined only where the compiler offers __has_feature and reports AddressSanitizer. Elsewhere the
// guard below does nothing.
#define KOBRIX_TEST_LSAN 1
#endif
#endif

using namespace kobrix;

namespace {

// Qt's event code is built without exceptions: an exception that a slot lets
// escape passes its frames without freeing the event they hold. What is
// allocated while such slots run is not counted as leaked.
struct ThrowingSlotsLeakQtEvents {
    ThrowingSlotsLeakQtEvents()
    {
#ifdef KOBRIX_TEST_LSAN
        // Has to be matched by one __lsan_enable on the same thread, which the destructor supplies
        // even when an ASSERT leaves the block early.
        __lsan_disable();
#endif
    }
    ~ThrowingSlotsLeakQtEvents()
    {
#ifdef KOBRIX_TEST_LSAN
        __lsan_enable();
#endif
    }
    // A copy would call __lsan_enable a second time with no __lsan_disable to match it.
    ThrowingSlotsLeakQtEvents(const ThrowingSlotsLeakQtEvents&) = delete;
    ThrowingSlotsLeakQtEvents& operator=(const ThrowingSlotsLeakQtEvents&) = delete;
};

} // namespace

TEST(ErrorHooks, ExceptionFromSlotIsLoggedOnceAndAppGoesOn)
{
    LogCapture log;
    QObject context;
    bool later = false;
    QTimer::singleShot(0, &context, [] { throw std::runtime_error("Slot kaputt"); });
    // Queued after the throwing timer, so the flag turning true shows that the event loop went on
    // past the exception.
    QTimer::singleShot(0, &context, [&] { later = true; });

    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked, [] { throw std::logic_error("Klick kaputt"); });
    button.show();

    {
        // Lives only for this block, so leaks are counted again for the rest of the test.
        const ThrowingSlotsLeakQtEvents unavoidable;
        ASSERT_TRUE(QTest::qWaitFor([&] { return later; }, 2000));
        QTest::mouseClick(&button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    const QStringList slotLines = log.linesWith(QStringLiteral("Slot kaputt"));
    ASSERT_EQ(slotLines.size(), 1);
    EXPECT_TRUE(slotLines[0].startsWith(QStringLiteral("SEVERE: ")));
    EXPECT_TRUE(slotLines[0].endsWith(QStringLiteral(": AppLogger: : Plume Error: Slot kaputt")));
    EXPECT_EQ(log.linesWith(QStringLiteral("Plume Error: Klick kaputt")).size(), 1);

    // Still running: events are delivered after both failures.
    bool after = false;
    QTimer::singleShot(0, &context, [&] { after = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return after; }, 2000));
}

TEST(ErrorHooks, GuardLogsEscapedErrorAndGivesExitCodeOne)
{
    LogCapture log;
    // The return type is spelled out because a body that only throws would be deduced as void,
    // giving the guard no exit code to return.
    EXPECT_EQ(runGuarded([]() -> int { throw std::runtime_error("Zone kaputt"); }), 1);
    EXPECT_EQ(runGuarded([] { return 0; }), 0);
    const QStringList lines = log.linesWith(QStringLiteral("Zone kaputt"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("SEVERE: ")));
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(": AppLogger: : Unhandled Async Error: Zone kaputt")));
}

TEST(ErrorHooks, FailingBoxSubscriberIsLoggedAndTheWriteStands)
{
    LogCapture log;
    QTemporaryDir dir;
    wisp::WispImpl store;
    store.init(dir.path().toStdString());
    installStoreErrorHandler();
    auto box = store.openBox("settingsbox");
    box.watch([](const wisp::BoxEvent&) { throw std::runtime_error("Zuhörer kaputt"); });
    box.put("a", 1);
    // Takes the handler off again before the assertions, since it is static and an ASSERT that
    // fails returns from the test at once.
    wisp::ChangeNotifier::setListenerErrorHandler({});
    // The subscriber threw while put was notifying it, yet the value is stored and put returned
    // normally.
    EXPECT_EQ(box.get("a"), wisp::Value(1));
    const QStringList lines = log.linesWith(QStringLiteral("Zuhörer kaputt"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(": AppLogger: : Unhandled Async Error: Zuhörer kaputt")));
}

TEST(ErrorHooks, QtMessagesKeepTheirLevelWithoutPrefix)
{
    LogCapture log;
    const QtMessageHandler previous = installQtMessageHandler();
    qWarning("Warnung von Qt");
    qCritical("Kritisch von Qt");
    // Restores the earlier handler before the first ASSERT, so a failing check cannot leave the
    // hook installed for later tests.
    qInstallMessageHandler(previous);

    const QStringList warning = log.linesWith(QStringLiteral("Warnung von Qt"));
    ASSERT_EQ(warning.size(), 1);
    EXPECT_TRUE(warning[0].startsWith(QStringLiteral("WARNING: ")));
    EXPECT_TRUE(warning[0].endsWith(QStringLiteral(": Warnung von Qt")));
    EXPECT_FALSE(warning[0].contains(QStringLiteral("Error: ")));
    const QStringList critical = log.linesWith(QStringLiteral("Kritisch von Qt"));
    ASSERT_EQ(critical.size(), 1);
    EXPECT_TRUE(critical[0].startsWith(QStringLiteral("SEVERE: ")));
}

TEST(ErrorHooksDeathTest, TerminateLogsTheEscapedErrorBeforeAborting)
{
    // In this style the child process runs the test binary anew instead of continuing from a bare
    // fork, which matters because the statement starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An exception that leaves a thread's function calls std::terminate, which reaches the
    // installed handler. The pattern is matched against the child's stderr, hence the console
    // output being switched on first.
    EXPECT_DEATH(
        {
            logsink::setConsoleEnabled(true);
            installTerminateHandler();
            std::thread([] { throw std::runtime_error("Faden kaputt"); }).join();
        },
        "SEVERE: .*: AppLogger: : Unhandled Async Error: Faden kaputt");
}
