#include "app_entry.h"

#include "models/app_logger.h"
#include "models/error_hooks.h"
#include "models/pfade.h"
#include "platform/app_info.h"
#include "platform/platform.h"
#include "platform/window_manager.h"
#include "styles/fonts.h"

#include <QApplication>
#include <QMainWindow>

namespace kobrix {

int runApp(int argc, char** argv, const Platform& platform)
{
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    installPlatform(&platform);
    // Before any widget exists, so the theme font and the headings find their families.
    loadAppFonts();

    QMainWindow window;
    window.setWindowTitle(appinfo::displayName());
    window.resize(1280, 800);
    if (platform.windowManager) {
        platform.windowManager->setMainWindow(&window);
        platform.windowManager->maximize();
    } else {
        window.showMaximized();
    }

    setupLogging(pfade::getRootPfad());
    installQtMessageHandler();
    installTerminateHandler();
    installStoreErrorHandler();

    const int code = runGuarded([] { return QApplication::exec(); });
    if (platform.windowManager)
        platform.windowManager->setMainWindow(nullptr);
    installPlatform(nullptr);
    return code;
}

} // namespace kobrix
