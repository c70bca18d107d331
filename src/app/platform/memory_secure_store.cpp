/*
 * Keeps secrets in a map, with a switch that makes it act as if no keyring were there.
 */
#include "platform/memory_secure_store.h"

namespace kobrix {

std::optional<QString> MemorySecureStore::read(const QString& key)
{
    if (!m_available)
        return std::nullopt;
    const auto it = m_secrets.constFind(key);
    if (it == m_secrets.cend())
        return std::nullopt;
    return *it;
}

bool MemorySecureStore::write(const QString& key, const QString& secret)
{
    // Comes before the availability test, so an empty secret removes the entry and succeeds even
    // while unavailable.
    if (secret.isEmpty()) {
        remove(key);
        return true;
    }
    if (!m_available)
        return false;
    m_secrets.insert(key, secret);
    return true;
}

void MemorySecureStore::remove(const QString& key)
{
    m_secrets.remove(key);
}

} // namespace kobrix
