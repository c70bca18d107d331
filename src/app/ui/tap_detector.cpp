#include "ui/tap_detector.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

namespace kobrix {

TapDetector::TapDetector(QWidget* target, std::function<void()> onTap, std::function<void()> onDoubleTap)
    : QObject(target), m_onTap(std::move(onTap)), m_onDoubleTap(std::move(onDoubleTap))
{
    m_pending.setSingleShot(true);
    connect(&m_pending, &QTimer::timeout, this, [this] {
        // A copy: the action may delete the widget and with it this detector.
        if (auto action = m_onTap)
            action();
    });
    target->installEventFilter(this);
}

bool TapDetector::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_pressed = true;
            // A dialog opened by a double tap may have taken its release.
            m_inDoubleClick = false;
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_pressed = true;
            if (m_onDoubleTap) {
                m_inDoubleClick = true;
                m_pending.stop();
                // Run from the event loop rather than inside the mouse event:
                // the action may open a dialog that deletes this widget.
                QTimer::singleShot(0, this, [action = m_onDoubleTap] { action(); });
            }
            return true;
        }
        break;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !m_pressed)
            break;
        m_pressed = false;
        if (m_inDoubleClick) {
            m_inDoubleClick = false;
            return true;
        }
        // A press that was dragged off the widget is no tap.
        if (!widget->rect().contains(mouse->position().toPoint()))
            return true;
        if (m_onDoubleTap)
            m_pending.start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        else if (auto action = m_onTap)
            action();
        return true;
    }
    default:
        break;
    }
    return false;
}

} // namespace kobrix
