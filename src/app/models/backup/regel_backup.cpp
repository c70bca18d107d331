#include "models/backup/regel_backup.h"

#include "models/backup/backup_password.h"
#include "models/backup/daten_sichern.h"
#include "models/box_keys.h"
#include "models/error_hooks.h"
#include "models/folders/folder_paths.h"
#include "models/folders/pfade.h"
#include "models/preference_keys.h"
#include "models/records/record_date_time.h"
#include "models/user_hooks.h"
#include "platform/app_clock.h"
#include "platform/platform.h"
#include "platform/preferences.h"
#include "platform/private_files.h"
#include "platform/secret_text.h"
#include "platform/secure_store.h"
#include "styles/palette.h"
#include "wisp/wisp_impl.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace kobrix {

namespace {

constexpr qint64 kMicrosPerDay = 86'400'000'000;

// Whether settingsbox is open and lies in `folder`: the teacher may have
// changed the school year while the copy ran, and the time of this backup
// must not land in another year's settings.
bool settingsboxIn(const QString& folder)
{
    auto& store = wisp::Wisp();
    if (!store.isBoxOpen(boxnames::kSettingsbox))
        return false;
    const QString path = QString::fromStdString(store.box(boxnames::kSettingsbox).path());
    return QDir::cleanPath(QFileInfo(path).absolutePath()) == QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

} // namespace

namespace {

std::optional<QFuture<CopyDirectoryResult>> checkRegelBackup(QWidget* homeScreen, const std::function<void()>& rebuild)
{
    Preferences& prefs = *currentPlatform().preferences;
    const auto setDefault = [&prefs](const QString& key, const QVariant& value) {
        if (!prefs.value(key))
            prefs.setValue(key, value);
    };
    setDefault(prefkeys::authenticateInactivity(), QVariant::fromValue<qlonglong>(prefkeys::kNoInactivityLock));
    setDefault(prefkeys::authenticateStart(), prefkeys::kAuthenticateStartDefault);
    setDefault(prefkeys::backupZeitraum(), QVariant::fromValue<qlonglong>(prefkeys::kBackupOff));
    setDefault(prefkeys::backupVerzeichnis(), QString());
    // A missing password needs no default: the secure store treats writing
    // the empty text as removing it, and a missing one reads as the empty text.
    if (rebuild)
        rebuild();

    const qint64 weeks = prefs.getInt(prefkeys::backupZeitraum()).value_or(prefkeys::kBackupOff);
    if (weeks < 0)
        return std::nullopt;
    const wisp::Value last = wisp::Wisp().openBox(boxnames::kSettingsbox).get(settingskeys::kLastSicherung.name);
    if (!last.isDateTime())
        return std::nullopt;
    const qint64 elapsed = appNow().toMSecsSinceEpoch() * 1000 - last.asDateTime().micros();
    const qint64 days = elapsed / kMicrosPerDay; // toward zero: a clock set back gives no backup
    if (days <= 7 * weeks)
        return std::nullopt;
    const std::optional<QString> password = readBackupPassword();
    if (!password || password->isEmpty())
        return std::nullopt;
    return datenSicherung(homeScreen);
}

} // namespace

std::optional<QFuture<CopyDirectoryResult>> regelBackup(QWidget* homeScreen, const std::function<void()>& rebuild)
{
    // Nobody waits for the rule: what goes wrong is logged here.
    try {
        return checkRegelBackup(homeScreen, rebuild);
    } catch (...) {
        reportUnhandledError(std::current_exception());
        return std::nullopt;
    }
}

std::optional<QString> regelBackupHindernis()
{
    const Platform& p = currentPlatform();
    if (p.preferences->getInt(prefkeys::backupZeitraum()).value_or(prefkeys::kBackupOff) < 0)
        return std::nullopt;
    QString grund;
    if (p.preferences->getString(prefkeys::backupVerzeichnis()).value_or(QString()).isEmpty())
        grund = QStringLiteral("Es ist kein Sicherungsordner gewählt. Bitte wähle ihn in den Einstellungen.");
    else if (!p.secureStore->isAvailable())
        grund = QStringLiteral("Der Schlüsselbund des Systems, in dem das Passwort liegt, ist nicht erreichbar.");
    else if (!isBackupPasswordSet())
        grund = QStringLiteral("Es ist kein Passwort gesetzt. Bitte setze es in den Einstellungen.");
    else
        return std::nullopt;
    return QStringLiteral("Die automatische Sicherung ist eingeschaltet, kann aber nicht laufen: ") + grund;
}

std::optional<QFuture<CopyDirectoryResult>> datenSicherung(QWidget* homeScreen)
{
    const QString key = aktSchuljahrKey();
    Preferences& prefs = *currentPlatform().preferences;
    const QString source = schuljahrPath(pfade::getRootPfad(), key);
    const QDateTime started = appNow();

    const QString folder = prefs.getString(prefkeys::backupVerzeichnis()).value_or(QString());
    if (folder.isEmpty())
        return std::nullopt;
    QPointer<QWidget> screen = homeScreen;
    QString password = readBackupPassword().value_or(QString());
    if (password.isEmpty()) {
        showFailureMessage(screen ? screen.data() : messageScreen(MessageScreen::Mounted),
                           QStringLiteral("Wöchentliche Sicherung konnte nicht durchgeführt werden. Bitte Passwort in "
                                          "den Einstellungen setzen."),
                           std::nullopt, 5000);
        return std::nullopt;
    }
    const QString target = backupZiel(QDir::cleanPath(folder), QStringLiteral("Backup_kobrix_"), started.date(), key);
    // The copy of this day is running already.
    if (sicherungLaeuft(target)) {
        wipeSecret(password);
        return std::nullopt;
    }
    // A complete backup of this day is never written into or replaced.
    if (QFileInfo::exists(target)) {
        wipeSecret(password);
        showFailureMessage(
            messageScreen(MessageScreen::Mounted),
            copyFailureMessage(
                QStringLiteral("Die Sicherung %1 gibt es bereits.").arg(QDir::toNativeSeparators(target))),
            palette::red);
        return std::nullopt;
    }
    auto copy = startSicherung(source, target, password, [screen, source, target, started] {
        try {
            if (settingsboxIn(source))
                write(wisp::Wisp().box(boxnames::kSettingsbox), settingskeys::kLastSicherung, RecordDateTime(started));
        } catch (...) {
            reportUnhandledError(std::current_exception());
        }
        showUserMessage(screen ? screen.data() : messageScreen(MessageScreen::Mounted),
                        QStringLiteral("Die wöchentliche automatische Sicherung wurde durchgeführt in dieses "
                                       "Verzeichnis: \n") +
                            QDir::toNativeSeparators(target),
                        std::nullopt, 5000);
    });
    wipeSecret(password);
    return copy;
}

} // namespace kobrix
