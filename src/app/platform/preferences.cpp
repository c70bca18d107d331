/*
 * Narrows values to a few kept types and reads them back strictly. normalise decides what may be
 * stored, and the typed getters pass what value() returned through typed, which compares types and
 * converts nothing. Integers must therefore have become qlonglong before getInt can see them.
 */
#include "platform/preferences.h"

#include <limits>

namespace kobrix {

std::optional<QVariant> Preferences::normalise(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
        return QVariant::fromValue<qlonglong>(value.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        // The largest qlonglong is 9223372036854775807; one more would turn negative in the
        // conversion below, so it is refused.
        if (value.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qlonglong>::max()))
            return std::nullopt;
        return QVariant::fromValue<qlonglong>(value.toLongLong());
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QStringList:
        return value;
    case QMetaType::Float:
        return QVariant(value.toDouble());
    // An invalid QVariant ends here too.
    default:
        return std::nullopt;
    }
}

namespace {
template <typename T> std::optional<T> typed(const std::optional<QVariant>& v, QMetaType::Type type)
{
    // No conversion is tried: a stored text "42" gives std::nullopt for getInt, although QVariant
    // could turn it into a number.
    if (!v || v->typeId() != type)
        return std::nullopt;
    return v->value<T>();
}
} // namespace

std::optional<qint64> Preferences::getInt(const QString& key) const
{
    return typed<qlonglong>(value(key), QMetaType::LongLong);
}

std::optional<bool> Preferences::getBool(const QString& key) const
{
    return typed<bool>(value(key), QMetaType::Bool);
}

std::optional<double> Preferences::getDouble(const QString& key) const
{
    return typed<double>(value(key), QMetaType::Double);
}

std::optional<QString> Preferences::getString(const QString& key) const
{
    return typed<QString>(value(key), QMetaType::QString);
}

std::optional<QStringList> Preferences::getStringList(const QString& key) const
{
    return typed<QStringList>(value(key), QMetaType::QStringList);
}

} // namespace kobrix
