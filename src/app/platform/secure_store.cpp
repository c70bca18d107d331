/*
 * Gives stores a default deferred read, built from isAvailable and read on a zero timer.
 */
#include "platform/secure_store.h"

#include <QObject>
#include <QTimer>

namespace kobrix {

void SecureStore::readLater(const QString& key, QObject* context, std::function<void(const SecretAnswer&)> done)
{
    // The lambda holds a bare this, so the store must outlive the pending call.
    QTimer::singleShot(0, context, [this, key, done = std::move(done)] {
        SecretAnswer answer;
        answer.available = isAvailable();
        if (answer.available)
            answer.secret = read(key);
        done(answer);
    });
}

} // namespace kobrix
