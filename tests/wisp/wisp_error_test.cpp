/*
 * Checks that what() puts a prefix before the message, while message() gives it bare.
 */
#include "wisp/util/wisp_error.h"

#include <gtest/gtest.h>

TEST(WispError, TextCarriesPrefixAndMessage)
{
    const wisp::WispError e("Box is closed.");
    EXPECT_STREQ(e.what(), "WispError: Box is closed.");
    EXPECT_EQ(e.message(), "Box is closed.");
    EXPECT_STREQ(wisp::RangeError().what(), "Not enough bytes left to read.");
}
