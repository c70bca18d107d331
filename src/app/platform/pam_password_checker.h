#pragma once

#include "platform/password_checker.h"

struct pam_conv;
struct pam_handle;

namespace kobrix {

// The login password through PAM, with the PAM service "kobrix"
// (packaging/pam.d/kobrix: the system's common authentication). Where that
// service file is not installed, PAM applies the system's "other" policy.
//
// A password is accepted only when PAM authenticates it and then accepts the
// account as well (its "account" rules: an expired or locked account is
// refused with a German reason).
class PamPasswordChecker : public PasswordChecker {
public:
    // The system's PAM service "kobrix".
    PamPasswordChecker() = default;
    // The PAM service `service` read from the folder `configFolder` instead
    // of the system's (for a check against rules of one's own).
    PamPasswordChecker(QString service, QString configFolder);

    static QString serviceName() { return QStringLiteral("kobrix"); }
    // The name of the user running the process; empty if it cannot be found.
    static QString currentUser();

    DeviceSupport capability(const QString& user) override;
    PasswordCheck check(const QString& user, const QByteArray& password) override;

private:
    int start(const QByteArray& user, const pam_conv* conversation, pam_handle** handle) const;

    QString m_service = serviceName();
    QString m_configFolder;
};

} // namespace kobrix
