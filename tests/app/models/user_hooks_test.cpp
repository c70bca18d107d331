#include "models/user_hooks.h"

#include <gtest/gtest.h>

namespace kobrix {
namespace {

TEST(FailureMessages, StayFourSecondsAndOneSecondForEveryTenWords)
{
    struct Case {
        const char* text;
        int askedMs;
        int ms;
    };
    const Case cases[] = {
        {"", 0, 4000},
        {"Fehler", 1000, 4100},
        {"eins zwei drei vier fünf sechs sieben acht neun zehn", 0, 5000},
        // Line breaks and runs of blanks part words as one blank does.
        {"eins  zwei\ndrei \n vier", 0, 4400},
        // A caller asking for longer keeps that.
        {"Diese Sicherung ist unvollständig.", 6000, 6000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failureDurationMs(QString::fromUtf8(c.text), c.askedMs), c.ms) << c.text;
}

} // namespace
} // namespace kobrix
