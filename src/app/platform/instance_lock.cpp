/*
 * Opens or creates the lock file and asks for an exclusive lock on it without waiting. The object
 * starts as Failed with handle -1 and stores the handle only once the lock is taken. Paths that
 * end without the lock close what they opened, so the destructor has something to close only in
 * the Held state.
 */
#include "platform/instance_lock.h"

#include <QDir>
#include <QFile>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace kobrix {

QString instanceLockFile(const QString& folder)
{
    return folder + QStringLiteral("/kobrix.lock");
}

#ifdef _WIN32

InstanceLock::InstanceLock(const QString& folder) : m_folder(folder)
{
    const QString path = QDir::toNativeSeparators(instanceLockFile(folder));
    // Full sharing lets a second start open the file as well, so it is turned away at the lock and
    // reported as HeldElsewhere, not as a failed open.
    HANDLE file = CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        m_error = QStringLiteral("Windows error %1").arg(GetLastError());
        return;
    }
    // The zeroed offset and a length of 1 make every instance compete for the same first byte;
    // Windows allows this even when the file is empty.
    OVERLAPPED whole{};
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
        // Read before CloseHandle, which may replace the last error.
        const DWORD code = GetLastError();
        CloseHandle(file);
        if (code == ERROR_LOCK_VIOLATION) {
            m_state = State::HeldElsewhere;
            return;
        }
        m_error = QStringLiteral("Windows error %1").arg(code);
        return;
    }
    m_handle = reinterpret_cast<long long>(file);
    m_state = State::Held;
}

InstanceLock::~InstanceLock()
{
    if (m_handle != -1)
        CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

#else

InstanceLock::InstanceLock(const QString& folder) : m_folder(folder)
{
    const QByteArray path = QFile::encodeName(instanceLockFile(folder));
    // O_NOFOLLOW: a link planted under the name must not make us create or
    // lock a file elsewhere.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    // flock, not fcntl: its lock belongs to this open file, so no other
    // opening of the file in this process can drop it by closing.
    int result;
    do {
        // With LOCK_NB a lock held elsewhere fails at once; only a call interrupted by a signal is
        // repeated.
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK || code == EAGAIN) {
            m_state = State::HeldElsewhere;
            return;
        }
        m_error = QString::fromLocal8Bit(std::strerror(code));
        return;
    }
    m_handle = fd;
    m_state = State::Held;
}

InstanceLock::~InstanceLock()
{
    // Zero is a valid descriptor, so only the initial -1 means there is nothing to close.
    if (m_handle >= 0)
        ::close(int(m_handle)); // drops the lock
}

#endif

} // namespace kobrix
