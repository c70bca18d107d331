#include "platform/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace kobrix {

bool makePrivateDir(const QString& path)
{
    // The mode is given at creation, so there is no moment in which the
    // folder is open to others.
    return QDir().mkdir(path, kPrivateDir) || QFileInfo(path).isDir();
}

bool makePrivatePath(const QString& path)
{
    if (path.isEmpty())
        return false;
    QStringList missing;
    for (QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath()); !QFileInfo::exists(p);) {
        missing.prepend(p);
        const QString parent = QFileInfo(p).path();
        if (parent == p)
            break;
        p = parent;
    }
    for (const QString& p : missing) {
        if (!makePrivateDir(p))
            return false;
    }
    return QFileInfo(path).isDir();
}

bool createPrivateFileIfMissing(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kPrivateFile))
        return false;
    file.close();
    return true;
}

} // namespace kobrix
