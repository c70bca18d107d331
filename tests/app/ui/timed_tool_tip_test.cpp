#include "ui/timed_tool_tip.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

// How long after the pointer came onto `target` (at `local`) its tip showed,
// or -1 when none showed within two seconds.
qint64 shownAfter(QWidget* target, QPoint local)
{
    QToolTip::hideText();
    // A tip fades out over a short while.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    const QPoint global = target->mapToGlobal(local);
    QEnterEvent enter(local, local, global);
    QElapsedTimer clock;
    clock.start();
    QApplication::sendEvent(target, &enter);
    while (clock.elapsed() < 2000) {
        QTest::qWait(10);
        if (QToolTip::isVisible())
            return clock.elapsed();
    }
    return -1;
}

TEST(TimedToolTip, ShowsAfterItsOwnDelayAndTheInnermostTipWins)
{
    QWidget grid;
    grid.setToolTip(QStringLiteral("Schüler für Beobachtungszeitraum markieren"));
    auto* layout = new QVBoxLayout(&grid);
    auto* withTip = new QPushButton(QStringLiteral("Zufall"), &grid);
    withTip->setToolTip(QStringLiteral("Zufallsschüler"));
    auto* plain = new QPushButton(QStringLiteral("Details"), &grid);
    layout->addWidget(withTip);
    layout->addWidget(plain);
    grid.resize(200, 120);
    showToolTipAfter(&grid, 300);
    showToolTipAfter(withTip, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

    // A child with its own tip shows that one, not the grid's.
    const qint64 child = shownAfter(withTip, withTip->rect().center());
    ASSERT_GE(child, 280);
    EXPECT_LT(child, 1500);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Zufallsschüler"));

    // Over a child without one, the grid's tip shows.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(withTip, &leave);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    const QPoint overPlain = plain->mapTo(&grid, plain->rect().center());
    ASSERT_GE(shownAfter(&grid, overPlain), 280);
    EXPECT_EQ(QToolTip::text(), grid.toolTip());

    // The platform's own tip event is taken.
    QHelpEvent help(QEvent::ToolTip, overPlain, grid.mapToGlobal(overPlain));
    EXPECT_TRUE(QApplication::sendEvent(&grid, &help));
}

} // namespace
