#include "app_entry.h"

#include "german_locale.h"
#include "models/error_hooks.h"
#include "platform/app_logger.h"
#include "platform/platform.h"
#include "platform/window_manager.h"
#include "start_up.h"
#include "styles/fonts.h"
#include "styles/light_theme.h"
#include "ui/shell/app_shortcuts.h"

#include <QApplication>
#include <QMainWindow>
#include <QStringList>

namespace kobrix {

int runApp(const QStringList& arguments, const Platform& platform, QMainWindow& window)
{
    Q_UNUSED(arguments);
    installPlatform(&platform);
    // Before the theme sets its font, so it and the headings find their families.
    loadAppFonts();

    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app) {
        installGermanLocale(*app);
        LightTheme::apply(*app);
        installAppShortcuts(*app);
    }
    window.setWindowTitle(QStringLiteral("kobrix - digitale Unterrichtsverwaltung."));

    startUp(window);

    const int code = runGuarded([] { return QApplication::exec(); });
    if (platform.windowManager)
        platform.windowManager->setMainWindow(nullptr);
    installPlatform(nullptr);
    return code;
}

} // namespace kobrix
