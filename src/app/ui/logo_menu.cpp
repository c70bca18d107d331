#include "ui/logo_menu.h"

#include "models/error_hooks.h"
#include "ui/bar_icon_button.h"
#include "ui/bundled_image.h"
#include "ui/keyboard_activation.h"

#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace kobrix {

void runLater(QObject* context, std::function<void()> f)
{
    QTimer::singleShot(0, context, [f = std::move(f)] {
        try {
            f();
        } catch (...) {
            reportUnhandledError(std::current_exception());
        }
    });
}

QToolButton* logoMenuButton(QObject* context, const std::vector<LogoMenuEntry>& entries)
{
    // Lit up translucently on the bar, without the arrow of a menu button.
    auto* button = new BarIconButton;
    button->setObjectName(QStringLiteral("logoMenu"));
    button->setFixedSize(66, 55);
    button->setAutoRaise(true);
    button->setIcon(bundledIcon(QStringLiteral(":/images/testlogo.png")));
    button->setIconSize(QSize(62, 51));
    button->setToolTip(QStringLiteral("Menü"));
    button->setPopupMode(QToolButton::InstantPopup);

    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("logoMenuEntries"));
    // A style sheet costs a style of its own: it is set when the menu first
    // opens, not while the screen starts.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        if (menu->styleSheet().isEmpty())
            menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: 48px; padding: 0px 16px 0px 8px; }"
                                               "QMenu::icon { padding-left: 8px; }"));
    });
    for (const LogoMenuEntry& entry : entries) {
        QAction* action = menu->addAction(lineIcon(entry.icon, entry.iconColor, 24), entry.label);
        action->setData(entry.value);
        if (entry.action)
            QObject::connect(action, &QAction::triggered, context,
                             [context, f = entry.action] { runLater(context, f); });
    }
    button->setMenu(menu);
    // Return opens the menu; the frame goes when the menu closes.
    enableKeyboardActivation(button, 6);
    return button;
}

} // namespace kobrix
