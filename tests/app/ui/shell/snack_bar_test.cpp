/*
 * Checks that snack bars show one at a time at the bottom edge of a screen, follow its resizing
 * and hide after their time. Two messages are requested at once; the second must wait until the
 * first is done. Both helpers look the bar up by object name, and barText() needs a bar to exist.
 */
#include "ui/shell/snack_bar.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

QWidget* bar(QWidget& screen)
{
    return screen.findChild<QWidget*>(QStringLiteral("SnackBar"));
}

QString barText(QWidget& screen)
{
    return bar(screen)->findChild<QLabel*>(QStringLiteral("SnackBarText"))->text();
}

} // namespace

TEST(SnackBar, ShowsAtTheBottomThenHidesAndQueues)
{
    QWidget screen;
    screen.resize(600, 400);
    screen.show();
    ASSERT_TRUE(showSnackBar(&screen, QStringLiteral("<b>Fehler</b>"), QColor(Qt::red), 150));
    // Returns true although the message is only queued. Without a colour it gets the default
    // ground checked further down.
    ASSERT_TRUE(showSnackBar(&screen, QStringLiteral("Zweite"), std::nullopt, 150));
    QWidget* b = bar(screen);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(barText(screen), QStringLiteral("<b>Fehler</b>"));
    EXPECT_EQ(b->findChild<QLabel*>()->textFormat(), Qt::PlainText);
    // QRect::bottom() is the last row inside the rectangle, so a height of 400 gives 399.
    EXPECT_EQ(b->geometry().bottom(), screen.height() - 1);
    EXPECT_EQ(b->width(), 600);
    // The pixel near the corner lies clear of the text and shows the ground colour.
    EXPECT_EQ(b->grab().toImage().pixelColor(2, 2), QColor(Qt::red));

    screen.resize(700, 500);
    EXPECT_EQ(b->geometry().bottom(), 499);
    EXPECT_EQ(b->width(), 700);

    QTRY_COMPARE_WITH_TIMEOUT(barText(screen), QStringLiteral("Zweite"), 2000);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->grab().toImage().pixelColor(2, 2), QColor::fromRgba(0xFF323232));
    QTRY_VERIFY_WITH_TIMEOUT(!b->isVisible(), 2000);
}

TEST(SnackBar, NoScreenShowsNothing)
{
    EXPECT_FALSE(showSnackBar(nullptr, QStringLiteral("x")));
}
