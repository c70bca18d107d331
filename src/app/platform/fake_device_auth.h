#pragma once

#include "platform/device_auth.h"
#include "platform/password_checker.h"

#include <QThread>

#include <atomic>
#include <chrono>

namespace kobrix {

// Device sign-in for tests: answers what it was told, one event-loop turn
// after authenticate(), and keeps the prompts it was asked for.
class FakeDeviceAuth : public DeviceAuth {
public:
    QList<BiometricKind> availableBiometrics() override { return biometrics; }
    bool canCheckBiometrics() override { return canCheck; }
    DeviceSupport deviceSupport() override { return support; }
    void authenticate(const QString& reason, const AuthOptions& options, Done done) override;

    QList<BiometricKind> biometrics;
    bool canCheck = false;
    DeviceSupport support{DeviceSupport::State::Supported, {}};
    AuthResult answer{true, {}};

    struct Prompt {
        QString reason;
        AuthOptions options;
    };
    QList<Prompt> prompts;
};

// A password checker for tests: accepts one password after a delay and
// notes the thread it ran on.
class FakePasswordChecker : public PasswordChecker {
public:
    explicit FakePasswordChecker(QByteArray password, std::chrono::milliseconds delay = {})
        : m_password(std::move(password)), m_delay(delay)
    {}

    DeviceSupport capability(const QString&) override { return support; }
    PasswordCheck check(const QString& user, const QByteArray& password) override;

    DeviceSupport support{DeviceSupport::State::Supported, {}};
    // Set to make the check fail as a service error.
    QString error;

    std::atomic<int> calls{0};
    std::atomic<QThread*> lastThread{nullptr};
    QString lastUser; // written on the worker; read after the answer arrived

private:
    QByteArray m_password;
    std::chrono::milliseconds m_delay;
};

} // namespace kobrix
