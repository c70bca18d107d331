#pragma once

// Where the backup password lives: in the secure store under
// "BackupPassword". Older versions kept it in the preferences store under the
// same key; such a value is taken over into the secure store at its first
// read and removed from the preferences at once, so a secret never stays in
// the clear. The empty text means that no password is set.

#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace kobrix {

class Preferences;
class SecureStore;
struct SecretAnswer;

inline const QString kBackupPasswordKey = QStringLiteral("BackupPassword");

// The stored backup password, or nothing when none is stored. A value found
// in the preferences is removed there; when the secure store holds no
// password it is moved into it, and when the secure store cannot take it
// (no keyring) it is not written anywhere else: this read still returns it,
// later reads find none.
std::optional<QString> readBackupPassword(Preferences& preferences, SecureStore& secureStore);
// The same through the installed platform.
std::optional<QString> readBackupPassword();

// The same without waiting for the keyring: `done` gets the answer on a later
// turn of the event loop, unless `context` is gone by then. Only a value an
// older version left in the preferences is taken over as above, through the
// waiting read, once.
void readBackupPasswordLater(Preferences& preferences, SecureStore& secureStore, QObject* context,
                             std::function<void(const SecretAnswer&)> done);

// Whether a non-empty backup password is stored.
bool isBackupPasswordSet(Preferences& preferences, SecureStore& secureStore);
bool isBackupPasswordSet();

// Stores `password` in the secure store (the empty text removes it) and
// removes a value under that key from the preferences. False when the secure
// store could not keep it; then nothing was stored anywhere.
bool writeBackupPassword(Preferences& preferences, SecureStore& secureStore, const QString& password);
bool writeBackupPassword(const QString& password);
// Removes the password as writing the empty text does, without waiting for
// the keyring.
void removeBackupPasswordLater(Preferences& preferences, SecureStore& secureStore);

} // namespace kobrix
