/*
 * Installs one event filter on the application, which sees events before their receivers do. It
 * swallows Space for widgets that would be activated by it and adjusts multi-line fields as they
 * are polished.
 */
#include "ui/shell/app_shortcuts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kobrix {

namespace {

class AppShortcutFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Press and release are both swallowed, since a button goes down on the one and clicks
            // on the other.
            if (key->key() == Qt::Key_Space && activatesOnSpace(watched))
                return true;
            break;
        }
        // Qt polishes a widget before it is first shown, so fields created later are reached too.
        case QEvent::Polish:
            // Multi-line fields would otherwise take Tab as a character.
            if (auto* edit = qobject_cast<QTextEdit*>(watched))
                edit->setTabChangesFocus(true);
            else if (auto* plain = qobject_cast<QPlainTextEdit*>(watched))
                plain->setTabChangesFocus(true);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool activatesOnSpace(QObject* target)
    {
        if (qobject_cast<QAbstractButton*>(target))
            return true;
        if (auto* combo = qobject_cast<QComboBox*>(target))
            return !combo->isEditable();
        return false;
    }
};

} // namespace

void installAppShortcuts(QApplication& app)
{
    // The mark on the application keeps a second call from adding another filter.
    static const char* const kInstalled = "kobrixAppShortcuts";
    if (app.property(kInstalled).toBool())
        return;
    app.setProperty(kInstalled, true);
    app.installEventFilter(new AppShortcutFilter(&app));
}

} // namespace kobrix
