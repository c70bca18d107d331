#include "platform/keychain_secure_store.h"

#include "models/app_logger.h"

#include <QEventLoop>
#include <QTimer>
#include <memory>

#ifdef KOBRIX_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace kobrix {

namespace {
enum Kind { Read, Write, Delete };
} // namespace

struct KeychainSecureStore::Answer {
    bool answered = false; // false: no answer within the timeout
    bool ok = false;
    bool notFound = false;
    bool noBackend = false;
    QString secret;
    QString error;
};

KeychainSecureStore::KeychainSecureStore(QString service, std::chrono::milliseconds timeout)
    : m_service(std::move(service)), m_timeout(timeout)
{
}

void KeychainSecureStore::markUnavailable(const QString& reason)
{
    if (m_state == State::Unavailable)
        return;
    m_state = State::Unavailable;
    appLogger().warning(QStringLiteral("Secure store unavailable, secrets are treated as missing: ") + reason);
}

#ifdef KOBRIX_HAVE_KEYCHAIN

KeychainSecureStore::Answer KeychainSecureStore::run(int kind, const QString& key, const QString& secret)
{
    // The job deletes itself once it has finished. When it does not finish in
    // time it is left to finish (or not) on its own: deleting a job with a
    // call in flight is not safe. The shared answer outlives this frame.
    QKeychain::Job* job = nullptr;
    switch (kind) {
    case Read:
        job = new QKeychain::ReadPasswordJob(m_service);
        break;
    case Write: {
        auto* w = new QKeychain::WritePasswordJob(m_service);
        w->setTextData(secret);
        job = w;
        break;
    }
    default:
        job = new QKeychain::DeletePasswordJob(m_service);
        break;
    }
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);

    auto answer = std::make_shared<Answer>();
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [answer, &loop](QKeychain::Job* j) {
        answer->answered = true;
        answer->ok = j->error() == QKeychain::NoError;
        answer->notFound = j->error() == QKeychain::EntryNotFound;
        answer->noBackend = j->error() == QKeychain::NoBackendAvailable;
        answer->error = j->errorString();
        if (answer->ok) {
            if (auto* r = qobject_cast<QKeychain::ReadPasswordJob*>(j))
                answer->secret = r->textData();
        }
        loop.quit();
    });
    QTimer::singleShot(m_timeout, &loop, &QEventLoop::quit);
    job->start();
    if (!answer->answered)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return *answer;
}

#else

KeychainSecureStore::Answer KeychainSecureStore::run(int, const QString&, const QString&)
{
    Answer a;
    a.answered = true;
    a.noBackend = true;
    a.error = QStringLiteral("built without qtkeychain");
    return a;
}

#endif

bool KeychainSecureStore::isAvailable()
{
    if (m_state == State::Unknown) {
        // Probe with a read of a key nobody writes: any answer but "no
        // backend" means a keyring is there.
        const Answer a = run(Read, QStringLiteral("kobrix-probe"), {});
        if (!a.answered)
            markUnavailable(QStringLiteral("no answer from the keyring"));
        else if (a.noBackend)
            markUnavailable(a.error);
        else
            m_state = State::Available;
    }
    return m_state == State::Available;
}

std::optional<QString> KeychainSecureStore::read(const QString& key)
{
    if (!isAvailable())
        return std::nullopt;
    const Answer a = run(Read, key, {});
    if (!a.answered) {
        markUnavailable(QStringLiteral("no answer from the keyring"));
        return std::nullopt;
    }
    if (a.ok)
        return a.secret;
    if (!a.notFound)
        appLogger().warning(QStringLiteral("Secure store: could not read ") + key + QStringLiteral(": ") + a.error);
    return std::nullopt;
}

bool KeychainSecureStore::write(const QString& key, const QString& secret)
{
    if (secret.isEmpty()) {
        remove(key);
        return true;
    }
    if (!isAvailable())
        return false;
    const Answer a = run(Write, key, secret);
    if (!a.answered) {
        markUnavailable(QStringLiteral("no answer from the keyring"));
        return false;
    }
    if (!a.ok)
        appLogger().warning(QStringLiteral("Secure store: could not write ") + key + QStringLiteral(": ") +
                            a.error);
    return a.ok;
}

void KeychainSecureStore::remove(const QString& key)
{
    if (!isAvailable())
        return;
    const Answer a = run(Delete, key, {});
    if (!a.answered)
        markUnavailable(QStringLiteral("no answer from the keyring"));
    else if (!a.ok && !a.notFound)
        appLogger().warning(QStringLiteral("Secure store: could not remove ") + key + QStringLiteral(": ") +
                            a.error);
}

} // namespace kobrix
