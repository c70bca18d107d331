#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace kobrix {

enum class BiometricKind { Face, Fingerprint, Iris, Strong, Weak };

// Options of a sign-in prompt. They are wishes: a platform that cannot honour
// one ignores it, except biometricsOnly, which refuses every other way in.
struct AuthOptions {
    bool showSystemErrorDialogs = true;
    bool keepPromptAcrossAppSwitch = true;
    bool markSensitive = true;
    bool biometricsOnly = false;
};

// Whether the device can sign the user in at all.
struct DeviceSupport {
    enum class State {
        Supported, // a sign-in is set up
        NotSetUp,  // definitely none: no password, PIN or biometrics to check
        Error,     // could not find out; see error
    };
    State state = State::Error;
    QString error;

    bool supported() const { return state == State::Supported; }
};

struct AuthResult {
    bool authenticated = false;
    QString error; // not empty when the service failed (rather than the user)
};

// The device's own sign-in (password or PIN, biometrics). One implementation
// per operating system; on Linux it checks the user's login password through
// PAM. A Windows Hello implementation would implement the same interface.
class DeviceAuth {
public:
    using Done = std::function<void(const AuthResult&)>;

    virtual ~DeviceAuth() = default;

    // The enrolled biometric kinds (none on a device without biometrics).
    virtual QList<BiometricKind> availableBiometrics() = 0;
    // Whether the device can verify biometrics.
    virtual bool canCheckBiometrics() = 0;
    virtual DeviceSupport deviceSupport() = 0;
    // Shows the platform's prompt with the reason text and calls done exactly
    // once on the UI thread, after the prompt has closed. Returns at once.
    virtual void authenticate(const QString& reason, const AuthOptions& options, Done done) = 0;
};

} // namespace kobrix
