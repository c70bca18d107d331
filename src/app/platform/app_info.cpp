#include "platform/app_info.h"

#include <QCoreApplication>

namespace kobrix::appinfo {

void applyAppInfo()
{
    QCoreApplication::setOrganizationName(organisationName());
    QCoreApplication::setApplicationName(applicationName());
    QCoreApplication::setApplicationVersion(version());
    // No application display name: Qt would append it to every window
    // title ("kobrix. — kobrix").
}

} // namespace kobrix::appinfo
