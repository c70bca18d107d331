#pragma once

// The device sign-in as the lock screen uses it, over the platform's
// DeviceAuth. Service errors never escape: they are printed on the console
// and count as "no". Only a definite "no sign-in set up" lets anyone in
// without signing in.

#include <QString>

#include <functional>

namespace kobrix::localAuth {

// True when biometrics are enrolled and can be verified; otherwise whether
// the device supports a sign-in at all (PIN, password).
bool canAuthenticate();

// The number of enrolled biometric kinds (0 on error).
int getBiometricList();

// What the device offers for a sign-in right now.
struct SignInState {
    enum class Kind {
        Available,   // a sign-in can be asked for
        NotSetUp,    // the device answers definitely that it has none
        Unavailable, // no sign-in service, or it failed: see error
    };
    Kind kind = Kind::Unavailable;
    QString error;
};
SignInState signInState();

// True only when the device answers definitely that it has no sign-in set up
// (nor usable biometrics). A missing service or an error while asking is not
// such an answer.
bool noSignInSetUp();

// Asks the user to sign in with the reason "Bitte authentifiziere dich!"
// (PIN or biometrics) and calls done once with the answer, on the UI thread;
// `error` is set when the service failed rather than the user. Without a way
// to sign in, done(false, why) comes without a prompt.
void authenticate(std::function<void(bool authenticated, const QString& error)> done);

} // namespace kobrix::localAuth
