#pragma once

#include "platform/preferences.h"

#include <QMap>

namespace kobrix {

// Preferences held in memory, for tests. Keeps the same types as the real
// store. failWrites makes every later write and remove report failure.
class MemoryPreferences : public Preferences {
public:
    std::optional<QVariant> value(const QString& key) const override;
    bool setValue(const QString& key, const QVariant& value) override;
    bool remove(const QString& key) override;

    void setFailWrites(bool fail) { m_failWrites = fail; }
    const QMap<QString, QVariant>& values() const { return m_values; }

private:
    QMap<QString, QVariant> m_values;
    bool m_failWrites = false;
};

} // namespace kobrix
