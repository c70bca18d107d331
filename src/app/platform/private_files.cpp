#include "platform/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#ifndef _WIN32
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

#ifndef _WIN32

namespace {

constexpr mode_t kOthersBits = S_IRWXG | S_IRWXO;

// Works on open descriptors, each entry opened with O_NOFOLLOW below its
// folder's descriptor: a link put in place of an entry during the walk is
// never followed, and no path is looked up twice.
class TreeTightener {
public:
    QStringList left;

    void tighten(int fd, const QString& path)
    {
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            left << path;
            return;
        }
        if ((st.st_mode & kOthersBits) != 0) {
            if (st.st_uid != ::geteuid() || ::fchmod(fd, st.st_mode & ~kOthersBits & 07777) != 0)
                left << path;
        }
        if (S_ISDIR(st.st_mode))
            walk(fd, path);
    }

private:
    void walk(int dirFd, const QString& path)
    {
        // fdopendir takes the descriptor over: give it a copy.
        const int listFd = ::dup(dirFd);
        if (listFd < 0) {
            left << path;
            return;
        }
        DIR* dir = ::fdopendir(listFd);
        if (!dir) {
            ::close(listFd);
            left << path;
            return;
        }
        while (const dirent* entry = ::readdir(dir)) {
            const char* name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                continue;
            const QString child = path + QLatin1Char('/') + QFile::decodeName(name);
            struct stat st {};
            if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno != ENOENT) // gone meanwhile: open to nobody
                    left << child;
                continue;
            }
            if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode))
                continue; // links, pipes, sockets: not ours to change
            // O_NONBLOCK: should the entry have become a pipe meanwhile, the
            // open does not wait for a writer.
            const int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (S_ISDIR(st.st_mode) ? O_DIRECTORY : 0);
            const int fd = ::openat(dirFd, name, flags);
            if (fd < 0) {
                if (errno != ENOENT && (st.st_mode & kOthersBits) != 0)
                    left << child;
                continue;
            }
            tighten(fd, child);
            ::close(fd);
        }
        ::closedir(dir);
    }
};

} // namespace

QStringList makeTreePrivate(const QString& top)
{
    TreeTightener tightener;
    const int fd = ::open(QFile::encodeName(top).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            tightener.left << top;
        return tightener.left;
    }
    tightener.tighten(fd, top);
    ::close(fd);
    return tightener.left;
}

#else

QStringList makeTreePrivate(const QString&)
{
    return {};
}

#endif

} // namespace kobrix
