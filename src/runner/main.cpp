#include "app_entry.h"
#include "kobrix_application.h"
#include "platform/app_info.h"
#include "platform/desktop_platform.h"
#include "platform/process_protection.h"

#include <QMainWindow>

int main(int argc, char** argv)
{
    kobrix::protectProcess();
    kobrix::KobrixApplication app(argc, argv);
    kobrix::appinfo::applyAppInfo();
    QMainWindow window;
    // Registers the platform services in their fixed order; one that fails
    // is reported and left out.
    const kobrix::DesktopPlatform platform;
    return kobrix::runApp(argc, argv, platform.platform(), window) == 0 ? 0 : 1;
}
