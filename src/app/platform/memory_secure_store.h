#pragma once

#include "platform/secure_store.h"

#include <QMap>

namespace kobrix {

// A secure store in memory, for tests. setAvailable(false) behaves like a
// machine without a keyring: reads are missing, non-empty writes fail.
class MemorySecureStore : public SecureStore {
public:
    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& secret) override;
    void remove(const QString& key) override;
    bool isAvailable() override { return m_available; }

    void setAvailable(bool available) { m_available = available; }
    const QMap<QString, QString>& secrets() const { return m_secrets; }

private:
    QMap<QString, QString> m_secrets;
    bool m_available = true;
};

} // namespace kobrix
