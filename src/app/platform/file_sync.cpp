/*
 * Flushes one path to disk and returns an empty string on success or else a reason; on Windows a
 * folder counts as success without a flush.
 */
#include "platform/file_sync.h"

#include <QFile>
#include <QFileInfo>

#ifdef _WIN32
#include <io.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kobrix {

QString syncToDisk(const QString& path)
{
#ifdef _WIN32
    if (QFileInfo(path).isDir())
        return QString();
    // Flushing needs a handle with write access; ReadWrite keeps the contents.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return file.errorString();
    return _commit(file.handle()) == 0 ? QString() : QStringLiteral("Schreiben auf den Datenträger fehlgeschlagen");
#else
    // Read-only access is enough for fsync, and a folder cannot be opened for writing.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const bool ok = ::fsync(fd) == 0;
    // Saved at once, because close may change errno.
    const int error = errno;
    ::close(fd);
    return ok ? QString() : QString::fromLocal8Bit(std::strerror(error));
#endif
}

} // namespace kobrix
