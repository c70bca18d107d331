#pragma once

#include "platform/secure_store.h"

#include <chrono>

class QObject;
class QThread;

namespace kobrix {

// The secure store on qtkeychain (Secret Service or KWallet on Linux, the
// Credential Manager on Windows). The keychain calls run on a thread of their
// own, because reaching a session bus that does not answer blocks inside the
// bus library, not in an event loop; the caller waits for the answer in a
// local event loop that ignores user input, at most the timeout. The first
// call probes whether a keyring answers at all; when none does (no session
// bus, no keyring daemon, or a timeout), the store remembers "unavailable",
// reports it once in the log and stops asking.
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

private:
    enum class State { Unknown, Available, Unavailable };
    struct Answer;

    Answer run(int kind, const QString& key, const QString& secret);
    void markUnavailable(const QString& reason);

    QString m_service;
    std::chrono::milliseconds m_timeout;
    State m_state = State::Unknown;
    QThread* m_thread = nullptr;
    QObject* m_worker = nullptr; // lives in m_thread
};

} // namespace kobrix
