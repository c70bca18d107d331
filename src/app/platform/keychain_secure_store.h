#pragma once

#include "platform/secure_store.h"

#include <chrono>
#include <memory>

class QObject;
class QThread;

namespace kobrix {

// The secure store on qtkeychain (Secret Service or KWallet on Linux, the
// Credential Manager on Windows). The keychain calls run on a thread of their
// own, because reaching a session bus that does not answer blocks inside the
// bus library, not in an event loop. A waiting call (read, write, remove,
// isAvailable) waits for the answer in a local event loop that ignores user
// input, at most the timeout; readLater and removeLater wait for nothing and
// get their answer back on the thread that asked, through its event loop. The
// first waiting call probes whether a keyring answers at all (a readLater
// takes its own answer for that); when none does (no session bus, no keyring
// daemon, or a timeout), the store remembers "unavailable", reports it once in
// the log and stops asking. Made and used on one thread.
class KeychainSecureStore : public SecureStore {
public:
    explicit KeychainSecureStore(QString service, std::chrono::milliseconds timeout = std::chrono::seconds(2));
    ~KeychainSecureStore() override;
    KeychainSecureStore(const KeychainSecureStore&) = delete;
    KeychainSecureStore& operator=(const KeychainSecureStore&) = delete;

    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& secret) override;
    void remove(const QString& key) override;
    bool isAvailable() override;
    void readLater(const QString& key, QObject* context, std::function<void(const SecretAnswer&)> done) override;
    void removeLater(const QString& key) override;

private:
    enum class State { Unknown, Available, Unavailable };
    struct Answer;
    struct Mailbox;

    // Starts the call on the keychain thread; `answered` runs on the thread
    // that made this store, on a later turn, with the answer or, after the
    // timeout, with an unanswered one; never once this store is gone.
    void start(int kind, const QString& key, const QString& secret, std::function<void(const Answer&)> answered);
    Answer run(int kind, const QString& key, const QString& secret);
    void markUnavailable(const QString& reason);
    // The state an answer to a read or removal leaves: a keyring that says
    // "found" or "not found" is there, any other answer means none is.
    bool takeAnswer(const Answer& answer);

    QString m_service;
    std::chrono::milliseconds m_timeout;
    State m_state = State::Unknown;
    QThread* m_thread = nullptr;
    QObject* m_worker = nullptr; // lives in m_thread
    // Where answers of calls nobody waits for arrive; shared with the calls
    // still running, which find it empty once this store is gone.
    std::shared_ptr<Mailbox> m_mailbox;
};

} // namespace kobrix
