/*
 * Gives a widget keyboard focus and activation from outside, through an event filter and an
 * overlay, without subclassing it. The filter and the overlay are both children of the target and
 * go with it. Focus events show or hide the overlay, resizes keep it fitted, and Return or Enter
 * runs the stored callback. The button overload supplies a callback and goes through the general
 * one.
 */
#include "ui/keyboard_activation.h"

#include "models/error_hooks.h"
#include "styles/light_theme.h"
#include "styles/palette.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>

namespace kobrix {

bool isActivateKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

namespace {

// Lies over its target and paints the frame; mouse events pass through it.
class FocusFrame : public QWidget {
public:
    FocusFrame(QWidget* target, double radius) : QWidget(target), m_radius(radius)
    {
        setObjectName(QStringLiteral("focusFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        // Without this the frame would appear together with its target, before there is any focus.
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        // A light rim keeps the frame visible on the primary colour as well.
        QColor focus = LightTheme::theme().focusColor;
        // The theme colour may be translucent; the frame is drawn opaque.
        focus.setAlpha(255);
        p.setPen(QPen(palette::white(230), 4));
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), m_radius, m_radius);
        p.setPen(QPen(focus, 2));
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), m_radius, m_radius);
    }

private:
    double m_radius;
};

// Watches one target and lives as its child, so the plain pointers to target and frame hold as
// long as the filter does.
class KeyboardActivation : public QObject {
public:
    KeyboardActivation(QWidget* target, std::function<void()> activate, double radius)
        : QObject(target), m_target(target), m_activate(std::move(activate)), m_frame(new FocusFrame(target, radius))
    {
        target->setFocusPolicy(Qt::TabFocus);
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_target)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // The reason decides: focus from a click, a popup or a window activation hides the
            // frame. The event still goes on to the target, since the switch ends in `return
            // false`.
            showFrame(reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                      reason == Qt::ShortcutFocusReason);
            break;
        }
        case QEvent::FocusOut:
            showFrame(false);
            break;
        case QEvent::Resize:
            m_frame->setGeometry(m_target->rect());
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!isActivateKey(*key))
                break;
            // A held key activates once. Repeats and presses on a disabled target are swallowed
            // too, so they don't travel on to a parent, such as a dialog with a default button.
            if (!key->isAutoRepeat() && m_activate && m_target->isEnabled()) {
                // Exceptions must not pass through Qt's event loop, so they are reported here.
                try {
                    m_activate();
                } catch (...) {
                    reportUnhandledError(std::current_exception());
                }
            }
            return true;
        }
        // The release is consumed like its press, so the target doesn't see half a keystroke.
        case QEvent::KeyRelease:
            return isActivateKey(*static_cast<QKeyEvent*>(event));
        default:
            break;
        }
        return false;
    }

private:
    void showFrame(bool show)
    {
        m_frame->setGeometry(m_target->rect());
        m_frame->setVisible(show);
        // Children added to the target later would otherwise lie over the frame.
        if (show)
            m_frame->raise();
    }

    QWidget* m_target;
    std::function<void()> m_activate;
    FocusFrame* m_frame;
};

} // namespace

// The target owns the new object, so no handle is returned. It must not be null, and each call
// adds a further filter and frame, so one call per widget is enough.
void enableKeyboardActivation(QWidget* target, std::function<void()> activate, double radius)
{
    new KeyboardActivation(target, std::move(activate), radius);
}

void enableKeyboardActivation(QAbstractButton* button, double radius)
{
    QPointer<QAbstractButton> b = button;
    enableKeyboardActivation(
        button,
        [b] {
            if (!b)
                return;
            auto* tool = qobject_cast<QToolButton*>(b.data());
            // showMenu() blocks until the menu closes, whereas click() returns once the button's
            // handlers have run.
            if (tool && tool->menu())
                tool->showMenu();
            else
                b->click();
        },
        radius);
}

} // namespace kobrix
