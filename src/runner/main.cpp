#include "app_entry.h"
#include "kobrix_application.h"
#include "platform/app_info.h"
#include "platform/desktop_platform.h"

int main(int argc, char** argv)
{
    kobrix::KobrixApplication app(argc, argv);
    kobrix::appinfo::applyAppInfo();
    const kobrix::DesktopPlatform platform;
    return kobrix::runApp(argc, argv, platform.platform()) == 0 ? 0 : 1;
}
