#pragma once

// The device sign-in as the lock screen uses it, over the platform's
// DeviceAuth. Service errors never escape: they are printed on the console
// and count as "no".

#include <functional>

namespace kobrix::localAuth {

// True when biometrics are enrolled and can be verified; otherwise whether
// the device supports a sign-in at all (PIN, password).
bool canAuthenticate();

// The number of enrolled biometric kinds (0 on error).
int getBiometricList();

// True only when the device answers definitely that it has no sign-in set up
// (nor usable biometrics), or when there is no sign-in service at all. An
// error while asking is not such an answer.
bool noSignInSetUp();

// Asks the user to sign in with the reason "Bitte authentifiziere dich!"
// (PIN or biometrics) and calls done once with the answer, on the UI thread.
// Without a way to sign in, done(false) comes without a prompt.
void authenticate(std::function<void(bool)> done);

} // namespace kobrix::localAuth
