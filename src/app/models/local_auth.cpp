#include "models/local_auth.h"

#include "models/error_hooks.h"
#include "platform/device_auth.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <exception>

namespace kobrix::localAuth {

namespace {

DeviceAuth* service()
{
    return currentPlatform().deviceAuth;
}

void printLine(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// Biometrics count only when some are enrolled and they can be checked.
bool biometricsUsable(DeviceAuth& auth)
{
    return !auth.availableBiometrics().isEmpty() && auth.canCheckBiometrics();
}

} // namespace

bool canAuthenticate()
{
    DeviceAuth* auth = service();
    if (!auth)
        return false;
    try {
        if (biometricsUsable(*auth))
            return true;
        const DeviceSupport support = auth->deviceSupport();
        if (support.state == DeviceSupport::State::Error) {
            printLine(QStringLiteral("Error checking authentication capability: ") + support.error);
            return false;
        }
        return support.supported();
    } catch (...) {
        printLine(QStringLiteral("Error checking authentication capability: ") +
                  exceptionText(std::current_exception()));
        return false;
    }
}

int getBiometricList()
{
    DeviceAuth* auth = service();
    if (!auth)
        return 0;
    try {
        return static_cast<int>(auth->availableBiometrics().size());
    } catch (...) {
        printLine(QStringLiteral("Error getting biometrics: ") + exceptionText(std::current_exception()));
        return 0;
    }
}

bool noSignInSetUp()
{
    DeviceAuth* auth = service();
    if (!auth)
        return true;
    try {
        if (biometricsUsable(*auth))
            return false;
        return auth->deviceSupport().state == DeviceSupport::State::NotSetUp;
    } catch (...) {
        return false;
    }
}

void authenticate(std::function<void(bool)> done)
{
    const auto answerLater = [done](bool result) { QTimer::singleShot(0, qApp, [done, result] { done(result); }); };
    if (!canAuthenticate()) {
        answerLater(false);
        return;
    }
    try {
        AuthOptions options;
        options.showSystemErrorDialogs = true;
        options.keepPromptAcrossAppSwitch = true;
        options.markSensitive = true;
        options.biometricsOnly = false;
        service()->authenticate(QStringLiteral("Bitte authentifiziere dich!"), options, [done](const AuthResult& r) {
            if (!r.error.isEmpty())
                printLine(QStringLiteral("Error during authentication: ") + r.error);
            done(r.authenticated && r.error.isEmpty());
        });
    } catch (...) {
        printLine(QStringLiteral("Error during authentication: ") + exceptionText(std::current_exception()));
        answerLater(false);
    }
}

} // namespace kobrix::localAuth
