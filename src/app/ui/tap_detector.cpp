/*
 * Watches a widget's mouse events through an event filter and hands them to a PressGesture, which
 * calls the actions back. The setters store the actions in the gesture and note whether double tap
 * and long press are wanted; those two flags go along with each press. Changing an action
 * therefore needs no new filter.
 */
#include "ui/tap_detector.h"

#include "ui/press_gesture.h"

#include <QMouseEvent>
#include <QWidget>

namespace kobrix {

// The target owns the detector and the detector the gesture, so both end with the widget.
TapDetector::TapDetector(QWidget* target, std::function<void()> onTap, std::function<void()> onDoubleTap)
    : QObject(target), m_gesture(new PressGesture(this))
{
    setOnTap(std::move(onTap));
    setOnDoubleTap(std::move(onDoubleTap));
    target->installEventFilter(this);
}

void TapDetector::setOnTap(std::function<void()> onTap)
{
    m_gesture->onTap = std::move(onTap);
}

void TapDetector::setOnDoubleTap(std::function<void()> onDoubleTap)
{
    // Must be read before the move, which leaves the function in an unspecified state.
    m_hasDoubleTap = bool(onDoubleTap);
    m_gesture->onDoubleTap = std::move(onDoubleTap);
}

void TapDetector::setOnLongPress(std::function<void()> onLongPress)
{
    m_hasLongPress = bool(onLongPress);
    // The gesture gets a wrapper even for an empty action, hence the test inside it;
    // m_hasLongPress tells press() whether an action exists.
    m_gesture->onLongPress = [action = std::move(onLongPress)](QPointF) {
        if (action)
            action();
    };
}

void TapDetector::setOnLongPressUp(std::function<void()> onLongPressUp)
{
    m_gesture->onLongPressEnd = [action = std::move(onLongPressUp)](QPointF, bool inPlace) {
        if (inPlace && action)
            action();
    };
}

bool TapDetector::tapPending() const
{
    return m_gesture->tapPending();
}

bool TapDetector::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends the second press of a double click as this event in place of a press, so it needs
    // its own way in.
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        if (event->type() == QEvent::MouseButtonPress)
            m_gesture->press(mouse->globalPosition(), {m_hasDoubleTap, m_hasLongPress});
        else
            m_gesture->doubleClick(mouse->globalPosition());
        // Left presses are consumed and do not reach the widget, while moves pass through to it.
        return true;
    }
    case QEvent::MouseMove:
        if (m_gesture->pressed())
            m_gesture->move(static_cast<QMouseEvent*>(event)->globalPosition());
        break;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !m_gesture->pressed())
            break;
        // A press that was dragged off the widget is no tap.
        if (!m_gesture->longPressed() && !widget->rect().contains(mouse->position().toPoint())) {
            // After a long press this is skipped, so that release() can still end it and report
            // whether it was in place.
            m_gesture->cancel();
            return true;
        }
        m_gesture->release(mouse->globalPosition());
        return true;
    }
    default:
        break;
    }
    return false;
}

} // namespace kobrix
