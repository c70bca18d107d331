/*
 * Answers a sign-in request by opening a password prompt that checks through the shared
 * PasswordChecker, and passes the prompt's single result on to the caller.
 */
#include "platform/pam_device_auth.h"

#include "platform/pam_password_checker.h"
#include "platform/password_prompt.h"

#include <QApplication>
#include <QTimer>

namespace kobrix {

PamDeviceAuth::PamDeviceAuth()
    : PamDeviceAuth(std::make_shared<PamPasswordChecker>(), PamPasswordChecker::currentUser())
{}

PamDeviceAuth::PamDeviceAuth(std::shared_ptr<PasswordChecker> checker, QString user)
    : m_checker(std::move(checker)), m_user(std::move(user))
{}

DeviceSupport PamDeviceAuth::deviceSupport()
{
    return m_checker->capability(m_user);
}

void PamDeviceAuth::authenticate(const QString& reason, const AuthOptions& options, Done done)
{
    if (options.biometricsOnly || m_user.isEmpty()) {
        // No biometrics here, and no one to ask for a password.
        const AuthResult result{false, m_user.isEmpty() ? QStringLiteral("the current user is unknown") : QString()};
        // Deferred to the event loop so that done is not called from inside authenticate(), just
        // as with the prompt. A biometrics-only request for a known user fails with an empty error
        // text.
        QTimer::singleShot(0, qApp, [done, result] { done(result); });
        return;
    }
    auto* prompt = new PasswordPrompt(reason, m_user, m_checker, QApplication::activeWindow());
    QObject::connect(prompt, &PasswordPrompt::finishedWith, qApp, [done](const AuthResult& result) { done(result); });
    prompt->open();
}

} // namespace kobrix
