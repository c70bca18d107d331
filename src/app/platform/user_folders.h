#pragma once

#include <QString>

namespace kobrix {

// The user's folders. applicationSupport is the per-user application data
// folder named by organisation and application (app_info.h): the root of all
// kobrix data.
class UserFolders {
public:
    virtual ~UserFolders() = default;
    virtual QString applicationSupport() const = 0;
    virtual QString documents() const = 0;
    virtual QString downloads() const = 0;
};

// QStandardPaths.
class StandardUserFolders : public UserFolders {
public:
    QString applicationSupport() const override;
    QString documents() const override;
    QString downloads() const override;
};

// Three folders below a base folder (a test's temporary folder).
class FakeUserFolders : public UserFolders {
public:
    explicit FakeUserFolders(QString base) : m_base(std::move(base)) {}
    QString applicationSupport() const override { return m_base + QStringLiteral("/appdata"); }
    QString documents() const override { return m_base + QStringLiteral("/documents"); }
    QString downloads() const override { return m_base + QStringLiteral("/downloads"); }

private:
    QString m_base;
};

} // namespace kobrix
