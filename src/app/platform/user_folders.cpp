#include "platform/user_folders.h"

#include <QStandardPaths>

namespace kobrix {

QString StandardUserFolders::applicationSupport() const
{
    // Roaming application data on Windows, ~/.local/share on Linux, each
    // followed by organisation and application name.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString StandardUserFolders::documents() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString StandardUserFolders::downloads() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

} // namespace kobrix
