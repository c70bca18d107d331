#include "ui/press_gesture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyleHints>

namespace kobrix {

PressGesture::PressGesture(QObject* parent) : QObject(parent)
{
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(kLongPressMs);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        if (!m_pressed || m_dragging)
            return;
        m_longPressed = true;
        dropPendingTap();
        if (auto action = onLongPress)
            action(m_last);
    });
    m_pendingTap.setSingleShot(true);
    // To the millisecond: a coarse timer may end the wait up to 5 % early,
    // and a second click just inside the interval then opens what the tap
    // opens instead of being the double tap; or up to 5 % late.
    m_pendingTap.setTimerType(Qt::PreciseTimer);
    connect(&m_pendingTap, &QTimer::timeout, this, [this] { fire(onTap); });
}

void PressGesture::fire(const std::function<void()>& action)
{
    // A copy: the action may delete the view and with it this object.
    if (auto copy = action)
        copy();
}

void PressGesture::press(QPointF globalPos, Handles handles)
{
    m_handles = handles;
    m_pressed = true;
    m_dragging = false;
    m_longPressed = false;
    m_inDoubleClick = false;
    m_start = m_last = globalPos;
    if (handles.longPress)
        m_longPress.start();
    else
        m_longPress.stop();
}

void PressGesture::doubleClick(QPointF globalPos)
{
    if (!m_handles.doubleTap || !m_pendingTap.isActive()) {
        // Without a double tap, or after a first click that was no tap, the
        // second click is a press of its own.
        if (!m_pressed)
            press(globalPos, m_handles);
        return;
    }
    m_pressed = true;
    m_inDoubleClick = true;
    m_longPress.stop();
    dropPendingTap();
    // From the event loop rather than inside the mouse event: the action may
    // open a dialog that deletes the view.
    QTimer::singleShot(0, this, [this] { fire(onDoubleTap); });
}

void PressGesture::move(QPointF globalPos)
{
    if (!m_pressed)
        return;
    if (m_longPressed) {
        m_last = globalPos;
        if (auto action = onLongPressMove)
            action(globalPos);
        return;
    }
    if (!m_dragging) {
        if ((globalPos - m_start).manhattanLength() < QApplication::startDragDistance())
            return;
        m_dragging = true;
        m_longPress.stop();
    }
    const QPointF delta = globalPos - m_last;
    m_last = globalPos;
    if (auto action = onDrag)
        action(delta);
}

void PressGesture::release(QPointF globalPos)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    m_longPress.stop();
    if (m_inDoubleClick) {
        m_inDoubleClick = false;
        return;
    }
    if (m_dragging) {
        m_dragging = false;
        fire(onDragEnd);
        return;
    }
    if (m_longPressed) {
        m_longPressed = false;
        const bool inPlace = (globalPos - m_start).manhattanLength() < QApplication::startDragDistance();
        if (auto action = onLongPressEnd)
            action(globalPos, inPlace);
        return;
    }
    // A second click the platform did not take for a double click: the
    // first tap is final now.
    if (m_pendingTap.isActive())
        flushPendingTap();
    if (m_handles.doubleTap) {
        m_pendingTap.start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        fire(onTapWaiting);
    } else {
        fire(onTap);
    }
}

void PressGesture::cancel()
{
    m_pressed = m_dragging = m_longPressed = m_inDoubleClick = false;
    m_longPress.stop();
}

void PressGesture::dropPendingTap()
{
    if (!m_pendingTap.isActive())
        return;
    m_pendingTap.stop();
    fire(onTapDropped);
}

void PressGesture::flushPendingTap()
{
    if (!m_pendingTap.isActive())
        return;
    m_pendingTap.stop();
    fire(onTap);
}

} // namespace kobrix
