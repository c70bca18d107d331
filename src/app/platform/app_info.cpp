#include "platform/app_info.h"

#include <QGuiApplication>

namespace kobrix::appinfo {

void applyAppInfo()
{
    QCoreApplication::setOrganizationName(organisationName());
    QCoreApplication::setApplicationName(applicationName());
    QCoreApplication::setApplicationVersion(version());
    QGuiApplication::setApplicationDisplayName(displayName());
}

} // namespace kobrix::appinfo
