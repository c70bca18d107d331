/*
 * Gives a widget its own tool-tip delay by means of an event filter. Entering the widget starts a
 * single-shot timer, and leaving, pressing or hiding stops it. When the timer runs out, show()
 * looks at what lies under the pointer and either shows the widget's tip or leaves the matter to a
 * child.
 */
#include "ui/timed_tool_tip.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace kobrix {

namespace {

class TimedToolTip : public QObject {
public:
    TimedToolTip(QWidget* widget, int delayMs) : QObject(widget), m_widget(widget)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(delayMs);
        connect(&m_timer, &QTimer::timeout, this, &TimedToolTip::show);
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ToolTip:
            // The platform's own, later tip is not wanted.
            return true;
        case QEvent::Enter:
            // The entry point is kept; later moves inside the widget neither shift the tip nor
            // restart the delay.
            m_at = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
            m_timer.start();
            break;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::Hide:
            // Stopping covers a tip still pending, hiding covers one already on screen.
            m_timer.stop();
            if (QToolTip::isVisible())
                QToolTip::hideText();
            break;
        default:
            break;
        }
        // The widget still gets these events itself.
        return false;
    }

private:
    void show()
    {
        // The innermost widget under the pointer that has a tip of its own
        // decides whose tip shows.
        QWidget* under = QApplication::widgetAt(m_at);
        // Climbs past children without a tip, ending at the watched widget, at one with its own
        // tip, or at nothing.
        while (under && under != m_widget && under->toolTip().isEmpty())
            under = under->parentWidget();
        if (under && under != m_widget && m_widget->isAncestorOf(under))
            return;
        if (!m_widget->toolTip().isEmpty())
            QToolTip::showText(m_at, m_widget->toolTip(), m_widget);
    }

    QWidget* m_widget;
    QTimer m_timer;
    QPoint m_at;
};

} // namespace

void showToolTipAfter(QWidget* widget, int delayMs)
{
    // The widget is the filter's parent and deletes it.
    if (widget)
        new TimedToolTip(widget, delayMs);
}

} // namespace kobrix
