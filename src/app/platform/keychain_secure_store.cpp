#include "platform/keychain_secure_store.h"

#include "platform/app_logger.h"
#include "platform/secret_text.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <memory>
#include <mutex>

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
    QString secret;
    QString error;

    Answer() = default;
    Answer(const Answer&) = default;
    Answer& operator=(const Answer&) = default;
    // The last holder of the secret's text overwrites it.
    ~Answer() { overwriteSecret(secret); }
};

KeychainSecureStore::KeychainSecureStore(QString service, std::chrono::milliseconds timeout)
    : m_service(std::move(service)), m_timeout(timeout)
{}

KeychainSecureStore::~KeychainSecureStore()
{
    if (!m_thread)
        return;
    m_thread->quit();
    if (!m_thread->wait(500)) {
        // Still stuck in a call to a bus that does not answer: leave the
        // thread to the end of the process rather than wait for it.
        return;
    }
    delete m_worker;
    delete m_thread;
}

void KeychainSecureStore::markUnavailable(const QString& reason)
{
    if (m_state == State::Unavailable)
        return;
    m_state = State::Unavailable;
    appLogger().warning(QStringLiteral("Secure store unavailable, secrets are treated as missing: ") + reason);
}

#ifdef KOBRIX_HAVE_KEYCHAIN

namespace {
// What the keychain thread hands back. The waiting side may have given up
// (timeout) long before; loop is only touched under the mutex and is null
// once the waiter has gone.
struct Call {
    std::mutex mutex;
    bool done = false;
    QEventLoop* loop = nullptr;
};
} // namespace

KeychainSecureStore::Answer KeychainSecureStore::run(int kind, const QString& key, const QString& secret)
{
    if (!m_thread) {
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("keychain"));
        m_worker = new QObject;
        m_worker->moveToThread(m_thread);
        m_thread->start();
    }

    auto call = std::make_shared<Call>();
    auto answer = std::make_shared<Answer>();
    QEventLoop loop;
    call->loop = &loop;

    const QString service = m_service;
    QMetaObject::invokeMethod(
        m_worker,
        [call, answer, kind, key, secret, service] {
            // On the keychain thread. The job deletes itself once finished.
            QKeychain::Job* job = nullptr;
            if (kind == Read) {
                job = new QKeychain::ReadPasswordJob(service);
            } else if (kind == Write) {
                auto* w = new QKeychain::WritePasswordJob(service);
                w->setTextData(secret);
                job = w;
            } else {
                job = new QKeychain::DeletePasswordJob(service);
            }
            job->setAutoDelete(true);
            job->setInsecureFallback(false);
            job->setKey(key);
            QObject::connect(job, &QKeychain::Job::finished, job, [call, answer](QKeychain::Job* j) {
                std::lock_guard lock(call->mutex);
                answer->answered = true;
                answer->ok = j->error() == QKeychain::NoError;
                answer->notFound = j->error() == QKeychain::EntryNotFound;
                answer->error = j->errorString();
                if (answer->ok) {
                    if (auto* r = qobject_cast<QKeychain::ReadPasswordJob*>(j))
                        answer->secret = r->textData();
                }
                call->done = true;
                if (call->loop)
                    QMetaObject::invokeMethod(call->loop, &QEventLoop::quit, Qt::QueuedConnection);
            });
            job->start();
        },
        Qt::QueuedConnection);

    QTimer::singleShot(m_timeout, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    std::lock_guard lock(call->mutex);
    call->loop = nullptr;
    if (!call->done)
        return Answer{};
    return *answer;
}

#else

KeychainSecureStore::Answer KeychainSecureStore::run(int, const QString&, const QString&)
{
    Answer a;
    a.answered = true;
    a.error = QStringLiteral("built without qtkeychain");
    return a;
}

#endif

bool KeychainSecureStore::isAvailable()
{
    if (m_state == State::Unknown) {
        // Probe with a read of a key nobody writes: a keyring that works
        // answers "not found". Any error (no session bus, no keyring daemon,
        // access refused) counts as no keyring for the rest of the run.
        const Answer a = run(Read, QStringLiteral("kobrix-probe"), {});
        if (!a.answered)
            markUnavailable(QStringLiteral("no answer from the keyring"));
        else if (!a.ok && !a.notFound)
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
        return unsharedCopy(a.secret);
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
        appLogger().warning(QStringLiteral("Secure store: could not write ") + key + QStringLiteral(": ") + a.error);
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
        appLogger().warning(QStringLiteral("Secure store: could not remove ") + key + QStringLiteral(": ") + a.error);
}

} // namespace kobrix
