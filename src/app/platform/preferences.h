#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace kobrix {

// The preferences store: small typed values per user. A value reads back with
// the type it was written with: integers as qlonglong, bool, double, QString
// and QStringList. A key that was never written reads as std::nullopt; every
// reader supplies its own default.
class Preferences {
public:
    virtual ~Preferences() = default;

    virtual std::optional<QVariant> value(const QString& key) const = 0;
    // Writes durably before it returns; false when the store could not be
    // written (or the value has a type the store does not keep).
    virtual bool setValue(const QString& key, const QVariant& value) = 0;
    virtual bool remove(const QString& key) = 0;

    // Typed reads: std::nullopt when missing or stored with another type.
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    std::optional<QString> getString(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;

    bool setInt(const QString& key, qint64 v) { return setValue(key, QVariant::fromValue<qlonglong>(v)); }
    bool setBool(const QString& key, bool v) { return setValue(key, QVariant(v)); }
    bool setDouble(const QString& key, double v) { return setValue(key, QVariant(v)); }
    bool setString(const QString& key, const QString& v) { return setValue(key, QVariant(v)); }
    bool setStringList(const QString& key, const QStringList& v) { return setValue(key, QVariant(v)); }

    // Maps a value onto the kept types (every integer type becomes qlonglong);
    // std::nullopt for a type the store does not keep.
    static std::optional<QVariant> normalise(const QVariant& value);
};

} // namespace kobrix
