#pragma once

// One running kobrix per data folder. A second start on the same folder
// would otherwise work on boxes and folders the first one has open, and a
// year deleted there would be written into by the first copy afterwards.

#include <QString>

namespace kobrix {

// The file of the lock, folder + "/kobrix.lock".
QString instanceLockFile(const QString& folder);

// An advisory lock on instanceLockFile(folder), taken at construction and
// held while the object lives. The system drops it when the process ends,
// however it ends, so a crash leaves nothing that blocks the next start. The
// file itself is made once (0600) and left in place.
class InstanceLock {
public:
    enum class State {
        Held,          // this process owns the folder
        HeldElsewhere, // another process holds the lock
        Failed,        // the lock file could not be made or locked (see error())
    };

    explicit InstanceLock(const QString& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const noexcept { return m_state; }
    const QString& folder() const noexcept { return m_folder; }
    // The system's reason when state() is Failed.
    const QString& error() const noexcept { return m_error; }

private:
    QString m_folder;
    State m_state = State::Failed;
    QString m_error;
    long long m_handle = -1; // a file descriptor, or a HANDLE on Windows
};

} // namespace kobrix
