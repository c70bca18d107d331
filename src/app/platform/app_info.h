#pragma once

#include <QString>

namespace kobrix::appinfo {

// The one place for the names that fix where kobrix keeps its data: the
// application-support folder is built from the organisation and the
// application name, so changing them moves every user's data. The runner's
// version data uses the same constants.
inline QString organisationName()
{
    return QStringLiteral("kobrix");
}
inline QString applicationName()
{
    return QStringLiteral("kobrix");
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
