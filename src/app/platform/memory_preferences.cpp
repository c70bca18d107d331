/*
 * Keeps preferences in a map, passing each value through the shared normalisation before it is
 * stored.
 */
#include "platform/memory_preferences.h"

namespace kobrix {

std::optional<QVariant> MemoryPreferences::value(const QString& key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.cend())
        return std::nullopt;
    return *it;
}

bool MemoryPreferences::setValue(const QString& key, const QVariant& value)
{
    // A value that cannot be normalised is refused like a failed write, and the key keeps its
    // earlier value.
    const auto v = Preferences::normalise(value);
    if (!v || m_failWrites)
        return false;
    m_values.insert(key, *v);
    return true;
}

bool MemoryPreferences::remove(const QString& key)
{
    if (m_failWrites)
        return false;
    m_values.remove(key);
    return true;
}

} // namespace kobrix
