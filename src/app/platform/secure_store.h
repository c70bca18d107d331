#pragma once

#include <QString>

#include <optional>

namespace kobrix {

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
};

} // namespace kobrix
