/*
 * Builds a tool button that opens a menu made from a list of entries. A chosen entry does not run
 * its action at once but goes through runLater, which waits for the event loop and catches what
 * the action throws. The context object bounds both steps: once it is destroyed, neither the
 * connection nor a waiting call fires.
 */
#include "widgets/logo_menu.h"

#include "models/error_hooks.h"

#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace kobrix {

void runLater(QObject* context, std::function<void()> f)
{
    QTimer::singleShot(0, context, [f = std::move(f)] {
        // Exceptions must not travel through Qt's event loop, so they are reported here.
        try {
            f();
        } catch (...) {
            reportUnhandledError(std::current_exception());
        }
    });
}

QToolButton* logoMenuButton(QObject* context, const std::vector<LogoMenuEntry>& entries)
{
    // Has no parent yet, so the caller must place or delete it; the menu goes with it.
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("logoMenu"));
    button->setFixedSize(66, 55);
    button->setAutoRaise(true);
    button->setIcon(QIcon(QStringLiteral(":/images/testlogo.png")));
    button->setIconSize(QSize(62, 51));
    button->setToolTip(QStringLiteral("Menü"));
    button->setPopupMode(QToolButton::InstantPopup);
    button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));

    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("logoMenuEntries"));
    menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: 48px; padding: 0px 16px 0px 8px; }"
                                       "QMenu::icon { padding-left: 8px; }"));
    for (const LogoMenuEntry& entry : entries) {
        QAction* action = menu->addAction(lineIcon(entry.icon, entry.iconColor, 24), entry.label);
        // An entry without an action still appears and carries its value.
        action->setData(entry.value);
        // The action is copied, so the entries need not outlive this call.
        if (entry.action)
            QObject::connect(action, &QAction::triggered, context,
                             [context, f = entry.action] { runLater(context, f); });
    }
    button->setMenu(menu);
    return button;
}

} // namespace kobrix
