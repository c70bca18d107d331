#pragma once

#include "platform/device_auth.h"
#include "platform/password_checker.h"

#include <memory>

namespace kobrix {

// Device sign-in on Linux: the user's own login password, checked through a
// PasswordChecker (PAM in the application) in a PasswordPrompt. No
// biometrics.
class PamDeviceAuth : public DeviceAuth {
public:
    PamDeviceAuth(); // PAM, current user
    PamDeviceAuth(std::shared_ptr<PasswordChecker> checker, QString user);

    QList<BiometricKind> availableBiometrics() override { return {}; }
    bool canCheckBiometrics() override { return false; }
    DeviceSupport deviceSupport() override;
    void authenticate(const QString& reason, const AuthOptions& options, Done done) override;

private:
    std::shared_ptr<PasswordChecker> m_checker;
    QString m_user;
};

} // namespace kobrix
