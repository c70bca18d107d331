#pragma once

// Mouse events as the platform delivers them, sent straight to a widget at a
// point of it, and waiting that serves the event loop.

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

namespace kobrix::test::mouse {

inline void send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons held)
{
    const QPointF local(pos);
    QMouseEvent event(type, local, w->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, {});
    QApplication::sendEvent(w, &event);
}

inline void press(QWidget* w, QPoint pos)
{
    send(w, QEvent::MouseButtonPress, pos, Qt::LeftButton);
}
inline void move(QWidget* w, QPoint pos)
{
    send(w, QEvent::MouseMove, pos, Qt::LeftButton);
}
inline void release(QWidget* w, QPoint pos)
{
    send(w, QEvent::MouseButtonRelease, pos, {});
}
inline void click(QWidget* w, QPoint pos)
{
    press(w, pos);
    release(w, pos);
}
// Press, release, press, double click, release.
inline void doubleClick(QWidget* w, QPoint pos)
{
    click(w, pos);
    press(w, pos);
    send(w, QEvent::MouseButtonDblClick, pos, Qt::LeftButton);
    release(w, pos);
}
// Pressed at `from`, moved in steps to `to`, released there.
inline void drag(QWidget* w, QPoint from, QPoint to, int steps = 8)
{
    press(w, from);
    for (int i = 1; i <= steps; ++i)
        move(w, from + (to - from) * i / steps);
    release(w, to);
}

inline int doubleClickInterval()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

} // namespace kobrix::test::mouse
