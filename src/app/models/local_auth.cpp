/*
 * Asks the platform's DeviceAuth what sign-in the device offers and runs the prompt. The service
 * is looked up anew by each function, so no answer is cached between calls. The queries catch
 * exceptions and turn them into a negative answer, while signInState keeps a failure apart from a
 * device without a sign-in. authenticate relies on canAuthenticate for the decision and on
 * signInState for the reason of a refusal.
 */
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
    // With nothing enrolled, canCheckBiometrics is not called. Exceptions pass through to the try
    // block of the caller.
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

SignInState signInState()
{
    DeviceAuth* auth = service();
    if (!auth)
        return {SignInState::Kind::Unavailable, QStringLiteral("Es gibt keinen Anmeldedienst.")};
    try {
        if (biometricsUsable(*auth))
            return {SignInState::Kind::Available, {}};
        const DeviceSupport support = auth->deviceSupport();
        switch (support.state) {
        case DeviceSupport::State::Supported:
            return {SignInState::Kind::Available, {}};
        case DeviceSupport::State::NotSetUp:
            return {SignInState::Kind::NotSetUp, {}};
        case DeviceSupport::State::Error:
            // Leads to the common return below, so an error keeps its text and cannot be mistaken
            // for NotSetUp.
            break;
        }
        return {SignInState::Kind::Unavailable, support.error};
    } catch (...) {
        return {SignInState::Kind::Unavailable, exceptionText(std::current_exception())};
    }
}

bool noSignInSetUp()
{
    return signInState().kind == SignInState::Kind::NotSetUp;
}

void authenticate(std::function<void(bool, const QString&)> done)
{
    // done is copied because the timer fires after authenticate has returned. The zero timeout
    // defers the answer to the event loop, so on these paths the caller is not called back while
    // still inside its own call.
    const auto answerLater = [done](bool result, const QString& error) {
        QTimer::singleShot(0, qApp, [done, result, error] { done(result, error); });
    };
    if (!canAuthenticate()) {
        // The device is asked a second time to learn the reason. The error text stays empty when
        // the device merely has no sign-in set up.
        const SignInState state = signInState();
        answerLater(false, state.kind == SignInState::Kind::Unavailable ? state.error : QString());
        return;
    }
    // The catch handles what the call itself throws; a failure reported through the callback
    // arrives in r.error instead.
    try {
        AuthOptions options;
        options.showSystemErrorDialogs = true;
        options.keepPromptAcrossAppSwitch = true;
        options.markSensitive = true;
        options.biometricsOnly = false;
        service()->authenticate(QStringLiteral("Bitte authentifiziere dich!"), options, [done](const AuthResult& r) {
            if (!r.error.isEmpty())
                printLine(QStringLiteral("Error during authentication: ") + r.error);
            // An error outweighs authenticated, so a result that carries both counts as a refusal.
            done(r.authenticated && r.error.isEmpty(), r.error);
        });
    } catch (...) {
        const QString why = exceptionText(std::current_exception());
        printLine(QStringLiteral("Error during authentication: ") + why);
        answerLater(false, why);
    }
}

} // namespace kobrix::localAuth
