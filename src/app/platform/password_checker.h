#pragma once

#include "platform/device_auth.h"

#include <QByteArray>
#include <QString>

namespace kobrix {

struct PasswordCheck {
    enum class Outcome { Accepted, Rejected, Error };
    Outcome outcome = Outcome::Error;
    QString error; // Error: what failed; Rejected: why, when more than a wrong password
};

// Checks a user's own login password. check() runs on a worker thread (a
// wrong password may take seconds to be refused) and must not touch widgets.
class PasswordChecker {
public:
    virtual ~PasswordChecker() = default;
    virtual DeviceSupport capability(const QString& user) = 0;
    virtual PasswordCheck check(const QString& user, const QByteArray& password) = 0;
};

} // namespace kobrix
