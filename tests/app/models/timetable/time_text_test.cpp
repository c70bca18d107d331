/*
 * Checks that schedule times become minutes since midnight without being limited to a real day:
 * 12:60 gives 12 * 60 + 60 = 780. Text without exactly two readable parts gives no value.
 */
#include "models/timetable/time_text.h"

#include <gtest/gtest.h>

using namespace kobrix;

TEST(MinutesOfTime, ReadsHourAndMinuteAsTheScheduleStoresThem)
{
    struct Case {
        const char* text;
        std::optional<qint64> minutes;
    };
    // The hour may go up to the largest 32-bit integer, so the product needs 64 bits.
    const Case cases[] = {
        {"7:05", 425},
        {"07:05", 425},
        {"9:5", 545},
        {"0:00", 0},
        {"24:00", 1440},
        {"24:05", 1445},
        {"12:60", 780},
        {" 8 : 15 ", 495},
        {"2147483647:0", qint64(2147483647) * 60},
        {"", std::nullopt},
        {"ab:cd", std::nullopt},
        {"8", std::nullopt},
        {"8:", std::nullopt},
        {":30", std::nullopt},
        {"8:30:00", std::nullopt},
        {"8.30", std::nullopt},
        {"2147483648:00", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(minutesOfTime(QString::fromUtf8(c.text)), c.minutes) << c.text;
}
