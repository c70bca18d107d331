/*
 * Turns keyring requests into jobs on a separate thread and brings their answers back to the
 * store's own thread. start() arms a timeout and queues the job; whichever arrives first runs the
 * callback, through the receiver in the shared mailbox. run() builds the waiting calls on start()
 * with a local event loop, while readLater and removeLater pass their own callbacks. m_state
 * begins as Unknown, is settled by the first answer and, once Unavailable, stays so, which makes
 * later calls return without asking.
 */
#include "platform/keychain_secure_store.h"

#include "platform/app_logger.h"
#include "platform/secret_text.h"

#include <QEventLoop>
#include <QPointer>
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

// Default-built, it means no answer came. Answered with ok or notFound, it shows a working
// keyring; answered with neither, it is a failure described by error.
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

struct KeychainSecureStore::Mailbox {
    std::mutex mutex;
    // Lives on the store's thread; null once the store is gone. Deleting it
    // drops the answers still queued for it.
    QObject* receiver = nullptr;
};

KeychainSecureStore::KeychainSecureStore(QString service, std::chrono::milliseconds timeout)
    : m_service(std::move(service)), m_timeout(timeout), m_mailbox(std::make_shared<Mailbox>())
{
    m_mailbox->receiver = new QObject;
}

KeychainSecureStore::~KeychainSecureStore()
{
    {
        // Under the lock, a finishing job either posts before the receiver goes, and its post is
        // dropped with it, or finds null afterwards and posts nothing.
        std::lock_guard lock(m_mailbox->mutex);
        delete m_mailbox->receiver;
        m_mailbox->receiver = nullptr;
    }
    if (!m_thread)
        return;
    // quit() takes effect only once the call in progress returns, so the wait is limited to half a
    // second. Worker and thread are deleted only after the thread has ended, because destroying a
    // running QThread aborts the process.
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

bool KeychainSecureStore::takeAnswer(const Answer& answer)
{
    if (!answer.answered) {
        markUnavailable(QStringLiteral("no answer from the keyring"));
        return false;
    }
    if (!answer.ok && !answer.notFound) {
        markUnavailable(answer.error);
        return false;
    }
    // Only Unknown moves to Available: a good answer that comes after another request timed out is
    // still handed on, but does not revive an Unavailable store.
    if (m_state == State::Unknown)
        m_state = State::Available;
    return true;
}

void KeychainSecureStore::start(int kind, const QString& key, const QString& secret,
                                std::function<void(const Answer&)> answered)
{
    // The first of the answer and the timeout is delivered, the other one
    // finds it done. Both arrive on this thread, through the mailbox.
    auto delivered = std::make_shared<bool>(false);
    // The timer and the job hold copies of this that share one flag. With a timeout of 2 seconds,
    // an answer after 2.5 seconds finds the flag already set by the timer and is dropped. A plain
    // bool is enough, as only the store's thread touches it.
    auto deliver = [delivered, answered = std::move(answered)](const Answer& answer) {
        if (std::exchange(*delivered, true))
            return;
        answered(answer);
    };
    QObject* receiver = m_mailbox->receiver;
    // Armed before the job is queued, so time spent waiting behind an earlier stuck call counts
    // towards the timeout as well.
    QTimer::singleShot(m_timeout, receiver, [deliver] { deliver(Answer{}); });

#ifdef KOBRIX_HAVE_KEYCHAIN
    if (!m_thread) {
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("keychain"));
        m_worker = new QObject;
        m_worker->moveToThread(m_thread);
        m_thread->start();
    }
    const QString service = m_service;
    QMetaObject::invokeMethod(
        m_worker,
        [mailbox = m_mailbox, deliver, kind, key, secret, service] {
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
            // Without a keyring the job fails instead of falling back to plain-text storage.
            job->setInsecureFallback(false);
            job->setKey(key);
            QObject::connect(job, &QKeychain::Job::finished, job, [mailbox, deliver](QKeychain::Job* j) {
                auto answer = std::make_shared<Answer>();
                answer->answered = true;
                answer->ok = j->error() == QKeychain::NoError;
                answer->notFound = j->error() == QKeychain::EntryNotFound;
                answer->error = j->errorString();
                if (answer->ok) {
                    if (auto* r = qobject_cast<QKeychain::ReadPasswordJob*>(j))
                        answer->secret = r->textData();
                }
                // Stays locked across the test and the post, so the destructor cannot delete the
                // receiver between the two.
                std::lock_guard lock(mailbox->mutex);
                if (mailbox->receiver)
                    QMetaObject::invokeMethod(
                        mailbox->receiver, [deliver, answer] { deliver(*answer); }, Qt::QueuedConnection);
            });
            job->start();
        },
        Qt::QueuedConnection);
#else
    Q_UNUSED(kind);
    Q_UNUSED(key);
    Q_UNUSED(secret);
    QTimer::singleShot(0, receiver, [deliver] {
        Answer answer;
        answer.answered = true;
        answer.error = QStringLiteral("built without qtkeychain");
        deliver(answer);
    });
#endif
}

KeychainSecureStore::Answer KeychainSecureStore::run(int kind, const QString& key, const QString& secret)
{
    Answer result;
    bool done = false;
    QEventLoop loop;
    start(kind, key, secret, [&](const Answer& answer) {
        result = answer;
        done = true;
        loop.quit();
    });
    // A quit() issued before exec() does not stop the loop, so entering it with done already set
    // would wait forever.
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return result;
}

bool KeychainSecureStore::isAvailable()
{
    if (m_state == State::Unknown) {
        // Probe with a read of a key nobody writes: a keyring that works
        // answers "not found". Any error (no session bus, no keyring daemon,
        // access refused) counts as no keyring for the rest of the run.
        takeAnswer(run(Read, QStringLiteral("kobrix-probe"), {}));
    }
    return m_state == State::Available;
}

std::optional<QString> KeychainSecureStore::read(const QString& key)
{
    if (!isAvailable())
        return std::nullopt;
    // Once the probe has passed, an error on one key is only logged and the store stays available;
    // a missing answer is what marks it unavailable.
    const Answer a = run(Read, key, {});
    if (!a.answered) {
        markUnavailable(QStringLiteral("no answer from the keyring"));
        return std::nullopt;
    }
    // The caller needs text of its own, because the Answer overwrites its text when it goes out of
    // scope.
    if (a.ok)
        return unsharedCopy(a.secret);
    if (!a.notFound)
        appLogger().warning(QStringLiteral("Secure store: could not read ") + key + QStringLiteral(": ") + a.error);
    return std::nullopt;
}

bool KeychainSecureStore::write(const QString& key, const QString& secret)
{
    // Storing an empty secret removes the entry and reports success, even with no keyring or after
    // a failed removal.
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

void KeychainSecureStore::readLater(const QString& key, QObject* context, std::function<void(const SecretAnswer&)> done)
{
    if (m_state == State::Unavailable) {
        QTimer::singleShot(0, context, [done = std::move(done)] { done(SecretAnswer{}); });
        return;
    }
    // No probe first: the read's own answer tells whether a keyring is there.
    start(Read, key, {}, [this, context = QPointer<QObject>(context), done = std::move(done)](const Answer& a) {
        SecretAnswer answer;
        // Done even when context is gone, because the answer also settles m_state. Using this is
        // possible here since destroying the store drops pending deliveries.
        answer.available = takeAnswer(a);
        if (answer.available && a.ok)
            answer.secret = unsharedCopy(a.secret);
        if (context)
            done(answer);
    });
}

void KeychainSecureStore::removeLater(const QString& key)
{
    if (m_state == State::Unavailable)
        return;
    // The caller learns nothing of the outcome. Unlike in remove(), an error here marks the whole
    // store unavailable.
    start(Delete, key, {}, [this](const Answer& a) { takeAnswer(a); });
}

} // namespace kobrix
