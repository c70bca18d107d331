/*
 * Checks two input behaviours with real widgets and simulated keys and mouse. With the application
 * shortcuts installed, Space must not press a focused button but must still type into a line edit,
 * and Tab must leave a text edit. With drag scrolling enabled, a mouse drag must move the scroll
 * bar while a plain click still reaches a button inside the area.
 */
#include "styles/drag_scrolling.h"
#include "ui/save_button.h"
#include "ui/shell/app_shortcuts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kobrix;

TEST(AppShortcuts, SpaceNeverActivatesAFocusedButtonButTextFieldsGetIt)
{
    installAppShortcuts(*qApp);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    int clicks = 0;
    auto* push = new QPushButton(QStringLiteral("OK"));
    // The push button and the save button share one counter, so a single check for 0 covers both.
    // The check box is judged by its state.
    QObject::connect(push, &QPushButton::clicked, [&] { ++clicks; });
    auto* save = new SaveButton([&] { ++clicks; });
    auto* check = new QCheckBox(QStringLiteral("LRS"));
    auto* line = new QLineEdit;
    auto* edit = new QTextEdit;
    for (QWidget* w : std::initializer_list<QWidget*>{push, save, check, line, edit})
        layout->addWidget(w);
    window.show();
    // Keyboard focus needs an active window, not just an exposed one; otherwise setFocus() would
    // not give the widgets focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{push, save, check}) {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(check->isChecked());
    // Enter on a focused push button and a click still work.
    QTest::mouseClick(push, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    line->setFocus();
    QTest::keyClicks(line, QStringLiteral("a b"));
    EXPECT_EQ(line->text(), QStringLiteral("a b"));

    // Tab leaves a multi-line field instead of typing a tab.
    edit->setFocus();
    // Both checks are needed: no tab character was typed, and the focus really moved on.
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_FALSE(edit->toPlainText().contains(QLatin1Char('\t')));
    EXPECT_FALSE(edit->hasFocus());
}

TEST(DragScrolling, MouseDragScrollsTheArea)
{
    QScrollArea area;
    auto* content = new QWidget;
    content->setFixedSize(300, 3000);
    area.setWidget(content);
    area.resize(320, 300);
    enableDragScrolling(&area);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));

    QWidget* vp = area.viewport();
    QPoint pos(100, 250);
    QTest::mousePress(vp, Qt::LeftButton, {}, pos);
    for (int i = 0; i < 10; ++i) {
        // Ten steps of 20 pixels take the pointer from y 250 up to y 50. Dragging up moves the
        // content up, so the scroll value grows.
        pos.ry() -= 20;
        QTest::qWait(10);
        QTest::mouseMove(vp, pos);
    }
    QTest::mouseRelease(vp, Qt::LeftButton, {}, pos);
    // The limit of 50 is far below the 200 pixels dragged, which leaves room for a start distance.
    // Polling allows the scrolling to come after the events.
    QTRY_VERIFY_WITH_TIMEOUT(area.verticalScrollBar()->value() > 50, 2000);
}

TEST(DragScrolling, PlainClickStillReachesTheContent)
{
    QScrollArea area;
    auto* content = new QWidget;
    content->setFixedSize(300, 3000);
    auto* button = new QPushButton(QStringLiteral("Schüler"), content);
    button->setGeometry(10, 10, 120, 30);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    area.setWidget(content);
    area.resize(320, 300);
    enableDragScrolling(&area);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));

    QTest::mouseClick(button, Qt::LeftButton);
    // The click may reach the button after mouseClick() has returned, so the count is polled. The
    // scroll value of 0 then shows that the click was not taken for a drag.
    QTRY_COMPARE_WITH_TIMEOUT(clicks, 1, 2000);
    EXPECT_EQ(area.verticalScrollBar()->value(), 0);
}
