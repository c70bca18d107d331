/*
 * Checks the lesson timer, the text for its remaining time and the plate colours. The time is
 * passed in as an argument, so the tests jump ahead from a fixed start with at() and never wait.
 * The timer keeps its state in the settings box: a second LessonTimer on the same settings carries
 * on with the running time. timerZeit holds whole seconds, while restText takes milliseconds.
 */
#include "app/support/class_boxes_fixture.h"
#include "models/sitzplan/lesson_timer.h"
#include "platform/app_clock.h"

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::sitzplan;

namespace {

using LessonTimerTest = test::ClassBoxesFixture;

const QDateTime kStart(QDate(2025, 2, 3), QTime(8, 0));

QDateTime at(double seconds)
{
    return kStart.addMSecs(qint64(seconds * 1000));
}

} // namespace

TEST(RestTextTest, WholeMinutesAndTwoDigitSeconds)
{
    // Milliseconds are cut, not rounded: 725400 is 725 whole seconds, 12 * 60 + 5. A negative rest
    // shows as zero.
    const std::pair<qint64, const char*> rows[] = {{600000, "10 : 00"}, {599999, "9 : 59"}, {725400, "12 : 05"},
                                                   {9999, "0 : 09"},    {999, "0 : 00"},    {-5000, "0 : 00"}};
    for (const auto& [ms, text] : rows)
        EXPECT_EQ(restText(ms), QString::fromUtf8(text)) << ms;
}

TEST_F(LessonTimerTest, StartPauseResetAndTheClock)
{
    settings().put("timerZeit", 600);
    LessonTimer timer(settings());
    EXPECT_EQ(timer.anzeige(kStart), QStringLiteral("10 : 00")) << "never started";
    timer.start(kStart);
    EXPECT_TRUE(timer.laeuft(at(0.001)));
    EXPECT_EQ(timer.anzeige(at(0.001)), QStringLiteral("9 : 59"));
    EXPECT_EQ(settings().get("timerActive"), wisp::Value(true)) << "written at the start";

    // 474.3 s after the start 125.7 s are left.
    timer.pause(at(474.3));
    EXPECT_FALSE(timer.laeuft(at(475)));
    EXPECT_EQ(timer.anzeige(at(900)), QStringLiteral("2 : 05"));
    // The 125.7 s are stored as 125 whole seconds, the same 2 * 60 + 5 that the display shows.
    EXPECT_EQ(settings().get("timerZeit").asInt(), 125);
    EXPECT_EQ(settings().get("timerActive"), wisp::Value(false));

    timer.reset(90, at(1000));
    EXPECT_EQ(timer.anzeige(at(1000.001)), QStringLiteral("1 : 30"));
    EXPECT_EQ(settings().get("timerZeit").asInt(), 90);
    EXPECT_FALSE(timer.laeuft(at(1000.001)));

    // Running while the page is left: a desk made 30 s later shows 30 s less.
    timer.start(at(2000));
    EXPECT_EQ(LessonTimer(settings()).anzeige(at(2030)), QStringLiteral("1 : 00"));
    // After the end: the text from before the start, never a negative time.
    EXPECT_FALSE(LessonTimer(settings()).laeuft(at(2091)));
    // Started at 2000 with 90 s, the timer ended at 2090, so at 2091 it falls back to the stored
    // 90.
    EXPECT_EQ(LessonTimer(settings()).anzeige(at(2091)), QStringLiteral("1 : 30"));
    EXPECT_EQ(settings().get("timerZeit").asInt(), 90) << "start runs it again";
}

TEST(PlateColorTest, SixOrEightDigitsAndTheTextColour)
{
    // Six digits get full alpha FF; with eight, the first two are the alpha. A doubled # does no
    // harm, and text that is no colour gives the grey 9E9E9E.
    EXPECT_EQ(plateColor(QStringLiteral("#8bc34a")).rgba(), 0xFF8BC34Au);
    EXPECT_EQ(plateColor(QStringLiteral("#FF8BC34A")).rgba(), 0xFF8BC34Au);
    EXPECT_EQ(plateColor(QStringLiteral("##ff1a237e")).rgba(), 0xFF1A237Eu);
    EXPECT_EQ(plateColor(QStringLiteral("Blau")).rgba(), 0xFF9E9E9Eu) << "unreadable";
    EXPECT_EQ(plateColor(QString()).rgba(), 0xFF9E9E9Eu);
    EXPECT_EQ(plateTextColor(QColor::fromRgba(0xFF8BC34A)), QColor(Qt::black));
    EXPECT_EQ(plateTextColor(QColor::fromRgba(0xFF1A237E)), QColor(Qt::white));
}
