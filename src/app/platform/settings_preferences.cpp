/*
 * Stores preferences in QSettings as tagged text, because an INI file does not keep the type of a
 * value. setValue normalises, encodes and commits at once; value decodes the text again, and the
 * typed getters of the base class then check the type. The constructors prepare a private file
 * before anything is written through m_settings.
 */
#include "platform/settings_preferences.h"

#include "platform/app_info.h"
#include "platform/private_files.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace kobrix {

namespace {
// The tags are part of the stored format: changing one makes values already written read back as
// plain text, tag included.
const QString kInt = QStringLiteral("int:");
const QString kBool = QStringLiteral("bool:");
const QString kDouble = QStringLiteral("double:");
const QString kString = QStringLiteral("string:");
const QString kList = QStringLiteral("list:");
} // namespace

namespace {
// QSettings writes through a file that keeps the mode of the one it
// replaces, so a settings file made here first stays private.
void makePrivateWhenNew(const QSettings& settings)
{
    const QFileInfo file(settings.fileName());
    // An existing file keeps the mode it has.
    if (file.exists())
        return;
    if (makePrivatePath(file.absolutePath()))
        createPrivateFileIfMissing(file.absoluteFilePath());
}
} // namespace

SettingsPreferences::SettingsPreferences()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, appinfo::organisationName(),
                                             appinfo::applicationName()))
{
    makePrivateWhenNew(*m_settings);
}

SettingsPreferences::SettingsPreferences(const QString& iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
    makePrivateWhenNew(*m_settings);
}

QString SettingsPreferences::encode(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
        return kInt + QString::number(v.toLongLong());
    case QMetaType::Bool:
        return kBool + (v.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
    case QMetaType::Double:
        // 17 significant digits read back as the same double.
        return kDouble + QString::number(v.toDouble(), 'g', 17);
    // JSON keeps the borders between items whatever characters they hold: the items "a,b" and "c"
    // become list:["a,b","c"].
    case QMetaType::QStringList:
        return kList + QString::fromUtf8(
                           QJsonDocument(QJsonArray::fromStringList(v.toStringList())).toJson(QJsonDocument::Compact));
    // setValue passes only normalised values, so from there just QString arrives here.
    default:
        return kString + v.toString();
    }
}

QVariant SettingsPreferences::decode(const QString& s)
{
    // Only the first tag is taken off, so a text that looks like a number survives: "int:5" is
    // stored as "string:int:5" and comes back as the text "int:5".
    if (s.startsWith(kString))
        return s.mid(kString.size());
    if (s.startsWith(kInt)) {
        bool ok = false;
        const qlonglong n = s.mid(kInt.size()).toLongLong(&ok);
        if (ok)
            return QVariant::fromValue<qlonglong>(n);
    } else if (s.startsWith(kBool)) {
        const QString b = s.mid(kBool.size());
        if (b == QStringLiteral("true") || b == QStringLiteral("false"))
            return QVariant(b == QStringLiteral("true"));
    } else if (s.startsWith(kDouble)) {
        bool ok = false;
        const double d = s.mid(kDouble.size()).toDouble(&ok);
        if (ok)
            return QVariant(d);
    } else if (s.startsWith(kList)) {
        const QJsonDocument doc = QJsonDocument::fromJson(s.mid(kList.size()).toUtf8());
        if (doc.isArray()) {
            QStringList list;
            // An item that is not a JSON string becomes an empty text, so the list keeps its
            // length.
            for (const auto& item : doc.array())
                list.append(item.toString());
            return list;
        }
    }
    // Text without a known tag, or with a rest that does not parse, comes back whole. "int:abc" is
    // then a QString, which getInt reports as std::nullopt.
    return s;
}

std::optional<QVariant> SettingsPreferences::value(const QString& key) const
{
    const QVariant stored = m_settings->value(key);
    if (!stored.isValid())
        return std::nullopt;
    if (stored.typeId() == QMetaType::QString)
        return decode(stored.toString());
    // A value put there by another program in a type of its own.
    return Preferences::normalise(stored);
}

bool SettingsPreferences::setValue(const QString& key, const QVariant& value)
{
    const auto v = Preferences::normalise(value);
    if (!v)
        return false;
    const QString encoded = encode(*v);
    // Start-up writes some preferences at every start, mostly with the value
    // they hold: a value stored as it stands needs no write of the file.
    if (!m_unsaved && m_settings->contains(key) && m_settings->value(key).toString() == encoded)
        return true;
    // After a failed write QSettings may already hold the new value in memory only. The check
    // above therefore counts only while m_unsaved is false; otherwise the same value is written
    // again.
    m_settings->setValue(key, encoded);
    return commit();
}

bool SettingsPreferences::remove(const QString& key)
{
    // QSettings also drops the keys below this one: removing "a" removes "a/b" as well.
    m_settings->remove(key);
    return commit();
}

bool SettingsPreferences::commit()
{
    // Without sync() QSettings would write at some later time, and the result could not be
    // returned to the caller.
    m_settings->sync();
    m_unsaved = m_settings->status() != QSettings::NoError;
    return !m_unsaved;
}

} // namespace kobrix
