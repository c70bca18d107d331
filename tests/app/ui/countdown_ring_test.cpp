#include "ui/countdown_ring.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace kobrix;

TEST(CountdownRing, StartsWithTheShareLeftAndDrains)
{
    CountdownRing ring;
    EXPECT_EQ(ring.remainingFraction(), 0);
    // A lesson of 45 minutes with 15 left.
    ring.start(2700, 1800);
    EXPECT_NEAR(ring.remainingFraction(), 1.0 / 3, 0.001);
    QTest::qWait(300);
    EXPECT_LT(ring.remainingFraction(), 1.0 / 3);
    ring.start(10, 20); // more elapsed than the length: empty
    EXPECT_EQ(ring.remainingFraction(), 0);

    // Painted: the fill starts at twelve o'clock and runs clockwise, or
    // the other way when mirrored.
    ring.resize(60, 60);
    ring.setColors(Qt::green, Qt::lightGray, Qt::white);
    ring.start(100, 75); // a quarter left
    const QImage plain = ring.grab().toImage();
    ring.setMirrored(true);
    const QImage mirrored = ring.grab().toImage();
    const QPoint rightOfTop(40, 4), leftOfTop(19, 4);
    EXPECT_EQ(plain.pixelColor(rightOfTop).green(), 255);
    EXPECT_NE(plain.pixelColor(leftOfTop).rgb(), QColor(Qt::green).rgb());
    EXPECT_EQ(mirrored.pixelColor(leftOfTop).green(), 255);
    EXPECT_NE(mirrored.pixelColor(rightOfTop).rgb(), QColor(Qt::green).rgb());
}
