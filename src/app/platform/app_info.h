#pragma once

#include "kobrix_identity.h"

#include <QString>

namespace kobrix::appinfo {

// The names that fix where kobrix keeps its data: the application-support
// folder is built from the organisation and the application name, so
// changing them moves every user's data. They come from the generated
// identity header, which the Windows version block reads as well.
inline QString organisationName()
{
    return QStringLiteral(KOBRIX_ORGANISATION);
}
inline QString applicationName()
{
    return QStringLiteral(KOBRIX_PRODUCT);
}
inline QString displayName()
{
    return QStringLiteral("kobrix");
}
inline QString version()
{
    return QStringLiteral(KOBRIX_VERSION);
}

// Sets the names above on the running QCoreApplication (QSettings and
// QStandardPaths read them from there).
void applyAppInfo();

} // namespace kobrix::appinfo
