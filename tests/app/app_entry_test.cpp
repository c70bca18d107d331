/*
 * Checks that the test application runs on Qt's offscreen platform.
 */
#include <QApplication>

#include <gtest/gtest.h>

TEST(AppFrame, RunsWithOffscreenPlatform)
{
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
}
