#pragma once

#include "platform/password_checker.h"

namespace kobrix {

// The login password through PAM, with the PAM service "kobrix"
// (packaging/pam.d/kobrix: the system's common authentication). Where that
// service file is not installed, PAM applies the system's "other" policy.
class PamPasswordChecker : public PasswordChecker {
public:
    static QString serviceName() { return QStringLiteral("kobrix"); }
    // The name of the user running the process; empty if it cannot be found.
    static QString currentUser();

    DeviceSupport capability(const QString& user) override;
    PasswordCheck check(const QString& user, const QByteArray& password) override;
};

} // namespace kobrix
