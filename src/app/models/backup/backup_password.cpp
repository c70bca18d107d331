/*
 * Reads, writes and removes one secret that may sit in two stores, with the secure store taking
 * precedence. Each of these paths also clears the preferences entry, so even a mere query can
 * change both stores. The overloads without stores fetch them from the current platform and pass
 * them on.
 */
#include "models/backup/backup_password.h"

#include "platform/app_logger.h"
#include "platform/platform.h"
#include "platform/preferences.h"
#include "platform/secure_store.h"

#include <QTimer>

namespace kobrix {

namespace {

// Removes a clear-text password from the preferences; reports (without the
// secret) when the preferences refused.
void removeFromPreferences(Preferences& preferences)
{
    if (!preferences.value(kBackupPasswordKey))
        return;
    if (!preferences.remove(kBackupPasswordKey))
        appLogger().warning(QStringLiteral("The old backup password could not be removed from the preferences."));
}

} // namespace

std::optional<QString> readBackupPassword(Preferences& preferences, SecureStore& secureStore)
{
    std::optional<QString> secret = secureStore.read(kBackupPasswordKey);
    if (!preferences.value(kBackupPasswordKey))
        return secret;

    // A value left in the clear by an older version.
    const std::optional<QString> plain = preferences.getString(kBackupPasswordKey);
    // With "a" in the secure store and "b" in the preferences, "a" is returned and "b" is dropped.
    // An empty old value is not moved, only removed below.
    if (!secret && plain && !plain->isEmpty()) {
        if (!secureStore.write(kBackupPasswordKey, *plain))
            appLogger().warning(QStringLiteral(
                "The backup password could not be moved into the secure store; it has to be set again."));
        secret = plain;
    }
    removeFromPreferences(preferences);
    return secret;
}

// Both store pointers are dereferenced unchecked, so the platform must be installed with them
// before this is called.
std::optional<QString> readBackupPassword()
{
    const Platform& p = currentPlatform();
    return readBackupPassword(*p.preferences, *p.secureStore);
}

void readBackupPasswordLater(Preferences& preferences, SecureStore& secureStore, QObject* context,
                             std::function<void(const SecretAnswer&)> done)
{
    if (!preferences.value(kBackupPasswordKey)) {
        secureStore.readLater(kBackupPasswordKey, context, std::move(done));
        return;
    }
    // The value left in the clear is moved now, so it stays there no longer
    // than this one read; the answer still comes on a later turn.
    SecretAnswer answer;
    // The read comes first because it may move the old value; the answer then holds the result of
    // that move.
    answer.secret = readBackupPassword(preferences, secureStore);
    answer.available = secureStore.isAvailable();
    QTimer::singleShot(0, context, [answer, done = std::move(done)] { done(answer); });
}

bool isBackupPasswordSet(Preferences& preferences, SecureStore& secureStore)
{
    // This is the full read, including the takeover of an old value.
    const std::optional<QString> password = readBackupPassword(preferences, secureStore);
    return password && !password->isEmpty();
}

bool isBackupPasswordSet()
{
    const Platform& p = currentPlatform();
    return isBackupPasswordSet(*p.preferences, *p.secureStore);
}

bool writeBackupPassword(Preferences& preferences, SecureStore& secureStore, const QString& password)
{
    const bool stored = secureStore.write(kBackupPasswordKey, password);
    // Done even when the write failed, so a replaced password does not remain in the clear.
    removeFromPreferences(preferences);
    return stored;
}

bool writeBackupPassword(const QString& password)
{
    const Platform& p = currentPlatform();
    return writeBackupPassword(*p.preferences, *p.secureStore, password);
}

void removeBackupPasswordLater(Preferences& preferences, SecureStore& secureStore)
{
    secureStore.removeLater(kBackupPasswordKey);
    // The preferences are cleared on this turn, without waiting for the removal started above.
    removeFromPreferences(preferences);
}

} // namespace kobrix
