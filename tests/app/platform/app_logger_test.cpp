#include "app/support/log_capture.h"
#include "platform/app_logger.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kobrix;

TEST(AppLogger, StackLocationsKeepFirstTwoLocatedFrames)
{
    struct Case {
        const char* trace;
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},
        // Line without "(" stays whole; ")" only goes with a "(".
        {"file.cpp:12", "file.cpp:12"},
        // The text after the first "(" up to the next "(", without ")".
        {"#0 main (src/main.cpp:10:5)", "src/main.cpp:10:5"},
        {"#0 f (a.cpp:1) (b.cpp:2)", "a.cpp:1 "},
        // Lines without ":" are skipped; only two contribute.
        {"no colon here\n#1 g (g.cpp:3)\n#2 h (h.cpp:4)\n#3 i (i.cpp:5)", "g.cpp:3\nh.cpp:4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stackLocations(QString::fromUtf8(c.trace)), QString::fromUtf8(c.expected)) << c.trace;
}

TEST(AppLogger, RecordBecomesOneLine)
{
    const QDateTime time(QDate(2024, 3, 5), QTime(14, 7, 9, 123));
    LogRecord record{LogLevel::Severe, time, QStringLiteral("AppLogger"), QStringLiteral("Plume Error: kaputt"), {}};
    // No stack trace: the separator stands twice in a row.
    EXPECT_EQ(formatLogLine(record),
              QStringLiteral("SEVERE: 2024-03-05 14:07:09.123: AppLogger: : Plume Error: kaputt\n"));

    record.level = LogLevel::Info;
    record.stackTrace = QStringLiteral("#0 f (a.cpp:1)\n#1 g (b.cpp:2)");
    EXPECT_EQ(formatLogLine(record),
              QStringLiteral("INFO: 2024-03-05 14:07:09.123: AppLogger: a.cpp:1\nb.cpp:2: Plume Error: kaputt\n"));
}

TEST(AppLogger, RecordsOfEveryLoggerAreAppendedToAppLog)
{
    LogCapture log;
    appLogger().warning(QStringLiteral("Schülerliste fehlt"));
    Logger(QStringLiteral("Other")).fine(QStringLiteral("zweite"));

    const QStringList lines = log.text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3); // two lines and the empty rest after the last line feed
    const QRegularExpression first(
        QStringLiteral(R"(^WARNING: \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}: AppLogger: : Schülerliste fehlt$)"));
    EXPECT_TRUE(first.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("FINE: "))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(": Other: : zweite")));
    EXPECT_TRUE(lines[2].isEmpty());
}
