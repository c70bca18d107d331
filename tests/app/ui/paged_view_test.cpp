#include "ui/bottom_navigation_bar.h"
#include "ui/paged_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>
#include <optional>

using namespace kobrix;

namespace {

void send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons, std::optional<QPoint> global = {})
{
    QMouseEvent e(type, QPointF(pos), QPointF(global.value_or(w->mapToGlobal(pos))), Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Press at `from` in w, move in steps by dx, release. The screen positions
// stay those of the mouse while the widget moves with its page.
void drag(QWidget* w, QPoint from, int dx)
{
    const QPoint global = w->mapToGlobal(from);
    send(w, QEvent::MouseButtonPress, from, Qt::LeftButton, global);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        const QPoint d(dx * i / steps, 0);
        send(w, QEvent::MouseMove, from + d, Qt::LeftButton, global + d);
    }
    send(w, QEvent::MouseButtonRelease, from + QPoint(dx, 0), Qt::NoButton, global + QPoint(dx, 0));
}

struct Pages {
    Pages()
    {
        view.resize(800, 400);
        for (int i = 0; i < 4; ++i) {
            auto* page = new QWidget;
            auto* b = new QPushButton(QStringLiteral("x"), page);
            b->setGeometry(100, 100, 200, 100);
            buttons.push_back(b);
            view.addPage(page);
        }
        view.show();
    }
    PagedView view;
    std::vector<QPushButton*> buttons;
};

} // namespace

TEST(PagedView, HorizontalDragTurnsOnePageAndAClickStaysAClick)
{
    Pages p;
    QSignalSpy swiped(&p.view, &PagedView::pageSwiped);
    QSignalSpy clicked(p.buttons[0], &QPushButton::clicked);

    // A drag that starts on a button turns the page and does not click it.
    drag(p.buttons[0], QPoint(150, 50), -300);
    ASSERT_EQ(swiped.count(), 1);
    EXPECT_EQ(swiped.at(0).at(0).toInt(), 1);
    EXPECT_EQ(p.view.currentIndex(), 1);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(p.view.page(1)->geometry(), QRect(0, 0, 800, 400));

    // Too short a drag springs back; beyond the first page nothing turns.
    drag(p.buttons[1], QPoint(150, 50), 60);
    EXPECT_EQ(p.view.currentIndex(), 1);
    drag(p.buttons[1], QPoint(150, 50), 300);
    EXPECT_EQ(p.view.currentIndex(), 0);
    drag(p.buttons[0], QPoint(150, 50), 300);
    EXPECT_EQ(p.view.currentIndex(), 0);
    EXPECT_EQ(swiped.count(), 2);

    // A vertical move is no page turn; a plain click clicks.
    drag(p.buttons[0], QPoint(150, 50), 0);
    EXPECT_EQ(clicked.count(), 1);

    // Selecting text in a field by dragging does not turn the page.
    auto* field = new QLineEdit(QStringLiteral("Thema der Stunde"), p.view.page(0));
    field->setGeometry(100, 250, 300, 30);
    field->show();
    drag(field, QPoint(10, 10), -300);
    EXPECT_EQ(p.view.currentIndex(), 0);

    p.view.jumpToPage(3);
    EXPECT_EQ(p.view.currentIndex(), 3);
    EXPECT_EQ(swiped.count(), 2);
    EXPECT_TRUE(p.view.page(3)->isVisible());
    EXPECT_FALSE(p.view.page(0)->isVisible());
}

TEST(BottomNavigationBar, ReportsTheTappedItemAndLeavesTheSelectionToItsOwner)
{
    BottomNavigationBar bar({{QIcon(), QStringLiteral("A")}, {QIcon(), QStringLiteral("B")}});
    bar.resize(400, 60);
    bar.setMetrics({72, 16, 16, 14.4});
    EXPECT_EQ(bar.height(), 72);
    QSignalSpy tapped(&bar, &BottomNavigationBar::tapped);
    const QPoint second = bar.itemRect(1).center();
    send(&bar, QEvent::MouseButtonPress, second, Qt::LeftButton);
    send(&bar, QEvent::MouseButtonRelease, second, Qt::NoButton);
    ASSERT_EQ(tapped.count(), 1);
    EXPECT_EQ(tapped.at(0).at(0).toInt(), 1);
    EXPECT_EQ(bar.currentIndex(), 0);
    // Pressed on one item and released on another is no tap.
    send(&bar, QEvent::MouseButtonPress, bar.itemRect(0).center(), Qt::LeftButton);
    send(&bar, QEvent::MouseButtonRelease, second, Qt::NoButton);
    EXPECT_EQ(tapped.count(), 1);
}
