#include "runner.h"

#include "command_line.h"
#include "kobrix_application.h"
#include "main_window.h"
#include "platform/app_info.h"
#include "platform/desktop_platform.h"

namespace kobrix {

int runKobrix(int argc, char** argv, const AppEntry& entry)
{
    // Before the application object, which takes the options it knows
    // (-style, -platform, ...) out of argv.
    const QStringList arguments = commandLineArgumentsUtf8(argc, argv);
    KobrixApplication app(argc, argv);
    appinfo::applyAppInfo();
    const std::unique_ptr<QMainWindow> window = makeMainWindow();
    const DesktopPlatform platform;
    return entry(arguments, platform.platform(), *window) == 0 ? 0 : 1;
}

} // namespace kobrix
