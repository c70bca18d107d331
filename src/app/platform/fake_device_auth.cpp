/*
 * Gives prepared sign-in answers: a prompt is recorded at once and answered through the event
 * loop, while a password check blocks its calling thread for the set delay.
 */
#include "platform/fake_device_auth.h"

#include <QCoreApplication>
#include <QTimer>

namespace kobrix {

void FakeDeviceAuth::authenticate(const QString& reason, const AuthOptions& options, Done done)
{
    prompts.append({reason, options});
    // Copied now, so changing answer before the timer fires does not affect this prompt.
    const AuthResult result = answer;
    QTimer::singleShot(0, qApp, [done, result] { done(result); });
}

PasswordCheck FakePasswordChecker::check(const QString& user, const QByteArray& password)
{
    lastThread = QThread::currentThread();
    lastUser = user;
    QThread::msleep(static_cast<unsigned long>(m_delay.count()));
    ++calls;
    if (!error.isEmpty())
        return {PasswordCheck::Outcome::Error, error};
    return {password == m_password ? PasswordCheck::Outcome::Accepted : PasswordCheck::Outcome::Rejected, {}};
}

} // namespace kobrix
