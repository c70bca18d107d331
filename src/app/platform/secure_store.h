#pragma once

#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace kobrix {

// A secure store's answer to a read that nobody waits for.
struct SecretAnswer {
    // Whether a keyring answered at all.
    bool available = false;
    // The secret, when one is stored.
    std::optional<QString> secret;
};

// The secure store for secrets (the operating system's keyring). Never keeps
// a secret in the clear: when no keyring is there, secrets read as missing
// and writing one fails.
class SecureStore {
public:
    virtual ~SecureStore() = default;

    // The secret under key; std::nullopt when there is none or no keyring
    // answers.
    virtual std::optional<QString> read(const QString& key) = 0;
    // Stores the secret; false when it could not be stored. Writing the empty
    // text removes the secret and always succeeds.
    virtual bool write(const QString& key, const QString& secret) = 0;
    // Removes the secret; never fails (nothing stored is nothing to remove).
    virtual void remove(const QString& key) = 0;
    // Whether a keyring answers (probes on first use).
    virtual bool isAvailable() = 0;

    // The read without waiting: `done` gets the answer on a later turn of
    // the calling thread's event loop (never within this call), and not at
    // all once `context` is gone. The caller's event loop goes on meanwhile;
    // no local loop runs. This one asks read() on the next turn, which suits
    // a store that answers at once.
    virtual void readLater(const QString& key, QObject* context, std::function<void(const SecretAnswer&)> done);
    // The removal without waiting for it. This one removes at once.
    virtual void removeLater(const QString& key) { remove(key); }
};

} // namespace kobrix
