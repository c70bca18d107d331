#pragma once

// Small helpers of the screen tests: a data root with no dialog answers
// left over, event-loop turns and the clicks that a real mouse would send.

#include "app/support/folder_fixture.h"
#include "ui/shell/dialog_runner.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

namespace kobrix::test {

// FolderFixture whose dialog answers start and end empty.
class ScreenFixture : public FolderFixture {
protected:
    void SetUp() override
    {
        FolderFixture::SetUp();
        DialogRunner::clearAnswers();
    }
    void TearDown() override
    {
        DialogRunner::clearAnswers();
        FolderFixture::TearDown();
    }
};

inline void nextTurns(int n = 3)
{
    for (int i = 0; i < n; ++i)
        QCoreApplication::processEvents();
}

// A dialog answer that shows the dialog, lets it paint, saves its picture
// to `file` and closes it (the screen checks by eye under Xvfb).
inline DialogRunner::Answer pictureAnswer(const QString& file)
{
    return [file](QDialog& dialog) {
        dialog.show();
        nextTurns(5);
        dialog.grab().save(file);
        return int(QDialog::Rejected);
    };
}

// Press and release in the middle of the widget.
inline void click(QWidget* w)
{
    const QPointF pos = QRectF(w->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, w->mapToGlobal(pos), Qt::LeftButton, {}, {});
    QApplication::sendEvent(w, &release);
}

// What a platform delivers for a double click: press, release, double
// click, release.
inline void doubleClick(QWidget* w)
{
    click(w);
    const QPointF pos = QRectF(w->rect()).center();
    QMouseEvent dbl(QEvent::MouseButtonDblClick, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &dbl);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, w->mapToGlobal(pos), Qt::LeftButton, {}, {});
    QApplication::sendEvent(w, &release);
}

// Waits a little longer than the double-click interval, serving events.
inline void waitPastDoubleClickInterval()
{
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 60);
}

// Makes `window` the active window, so that it has a keyboard focus.
inline bool activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// Presses Tab (as the user does, on the widget with the focus) until the
// focus is on `target`; false when it is not reached within `steps`.
inline bool tabTo(QWidget* window, QWidget* target, int steps = 60)
{
    for (int i = 0; i < steps; ++i) {
        if (QApplication::focusWidget() == target)
            return true;
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : window, Qt::Key_Tab);
    }
    return QApplication::focusWidget() == target;
}

// Whether the keyboard's focus frame shows on `w`.
inline bool focusFrameShown(QWidget* w)
{
    auto* frame = w->findChild<QWidget*>(QStringLiteral("focusFrame"), Qt::FindDirectChildrenOnly);
    return frame && frame->isVisible();
}

} // namespace kobrix::test
