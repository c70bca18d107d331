/*
 * Decides whether the automatic backup is switched on, able to run and due, and starts it.
 * regelBackup first has regelVorab gather everything that can be known without the password, then
 * requests the password asynchronously and passes it to datenSicherung, which works out the target
 * and copies through startSicherung. After a successful copy the start time is written to
 * settingsbox, and the next due check measures from it. regelBackupHindernis tests for the same
 * obstacles, but waits for its answers.
 */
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

// 24 x 60 x 60 x 1,000,000 microseconds, too large for 32 bits, hence qint64.
constexpr qint64 kMicrosPerDay = 86'400'000'000;

// Whether settingsbox is open and lies in `folder`: the teacher may have
// changed the school year while the copy ran, and the time of this backup
// must not land in another year's settings.
bool settingsboxIn(const QString& folder)
{
    auto& store = wisp::Wisp();
    // Checked first so that box() is only asked for a box that is open.
    if (!store.isBoxOpen(boxnames::kSettingsbox))
        return false;
    const QString path = QString::fromStdString(store.box(boxnames::kSettingsbox).path());
    // Both sides are made absolute and normalised, so a trailing slash or a ".." does not make the
    // same folder look different.
    return QDir::cleanPath(QFileInfo(path).absolutePath()) == QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

} // namespace

namespace {

const QString kHindernisPrefix =
    QStringLiteral("Die automatische Sicherung ist eingeschaltet, kann aber nicht laufen: ");
const QString kKeinOrdner =
    QStringLiteral("Es ist kein Sicherungsordner gewählt. Bitte wähle ihn in den Einstellungen.");
const QString kKeinSchluesselbund =
    QStringLiteral("Der Schlüsselbund des Systems, in dem das Passwort liegt, ist nicht erreichbar.");
const QString kKeinPasswort = QStringLiteral("Es ist kein Passwort gesetzt. Bitte setze es in den Einstellungen.");

// What the rule knows before it asks for the password.
struct Vorab {
    // All three start false, so each early return of regelVorab leaves the later answers at "no".
    bool an = false;      // the automatic backup is switched on
    bool ordner = false;  // a backup folder is chosen
    bool faellig = false; // more than the interval has passed
};

// Fills in missing preferences, calls rebuild, then evaluates the rule. rebuild comes after the
// defaults so that it finds them in place, and before the store is read, so it has run even if
// opening settingsbox throws.
Vorab regelVorab(const std::function<void()>& rebuild)
{
    Preferences& prefs = *currentPlatform().preferences;
    const auto setDefault = [&prefs](const QString& key, const QVariant& value) {
        // Writes only where no value exists, so a setting already made is kept.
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

    Vorab vorab;
    const qint64 weeks = prefs.getInt(prefkeys::backupZeitraum()).value_or(prefkeys::kBackupOff);
    // Negative means off. Zero counts as on and makes the backup due after one whole day.
    if (weeks < 0)
        return vorab;
    vorab.an = true;
    vorab.ordner = !prefs.getString(prefkeys::backupVerzeichnis()).value_or(QString()).isEmpty();
    // Without a stored time faellig stays false, while an and ordner are already set, so an
    // obstacle can still be reported.
    const wisp::Value last = wisp::Wisp().openBox(boxnames::kSettingsbox).get(settingskeys::kLastSicherung.name);
    if (!last.isDateTime())
        return vorab;
    // The clock gives milliseconds and the record microseconds, so the clock's value is scaled
    // before subtracting.
    const qint64 elapsed = appNow().toMSecsSinceEpoch() * 1000 - last.asDateTime().micros();
    const qint64 days = elapsed / kMicrosPerDay; // toward zero: a clock set back gives no backup
    // Strictly more than the interval: with 1 week, 7 days and 23 hours give days = 7 and 7 > 7 is
    // false, so the backup becomes due at 8 full days.
    vorab.faellig = days > 7 * weeks;
    return vorab;
}

std::optional<QString> hindernis(const QString& grund)
{
    return kHindernisPrefix + grund;
}

} // namespace

void regelBackup(QWidget* homeScreen, const std::function<void()>& rebuild,
                 std::function<void(RegelBackupErgebnis)> done)
{
    // Nobody waits for the rule: what goes wrong is logged here.
    const auto report = [](const std::function<void()>& step) {
        // Turns an exception into a log entry and false, so that the code after the step still
        // runs and done is still called.
        try {
            step();
            return true;
        } catch (...) {
            reportUnhandledError(std::current_exception());
            return false;
        }
    };
    Vorab vorab;
    // If regelVorab throws, vorab keeps its defaults and done gets an empty result, the same as
    // when the backup is off.
    if (!report([&] { vorab = regelVorab(rebuild); }) || !vorab.an) {
        done({});
        return;
    }
    if (!vorab.ordner) {
        done({std::nullopt, hindernis(kKeinOrdner)});
        return;
    }
    const Platform& p = currentPlatform();
    // The password arrives later and the screen may be destroyed by then; QPointer turns null
    // instead of dangling.
    QPointer<QWidget> screen = homeScreen;
    readBackupPasswordLater(
        *p.preferences, *p.secureStore, homeScreen,
        [screen, faellig = vorab.faellig, done = std::move(done), report](const SecretAnswer& answer) {
            RegelBackupErgebnis ergebnis;
            QString password = answer.secret.value_or(QString());
            // Obstacles are tested before faellig, so a missing password is reported even when no
            // backup is due. The keyring comes first, as an unreachable one would otherwise be
            // reported as a missing password.
            if (!answer.available)
                ergebnis.hindernis = hindernis(kKeinSchluesselbund);
            else if (password.isEmpty())
                ergebnis.hindernis = hindernis(kKeinPasswort);
            else if (faellig)
                report([&] { ergebnis.kopie = datenSicherung(screen, password); });
            // Reached even when datenSicherung throws, because report catches the exception; the
            // result is handed on only after the wipe.
            wipeSecret(password);
            done(std::move(ergebnis));
        });
}

// The first obstacle found is the one named: with neither folder nor password, the hint speaks of
// the folder. The preferences are tested before the secure store, so it is not touched when the
// backup is off or has no folder.
std::optional<QString> regelBackupHindernis()
{
    const Platform& p = currentPlatform();
    if (p.preferences->getInt(prefkeys::backupZeitraum()).value_or(prefkeys::kBackupOff) < 0)
        return std::nullopt;
    if (p.preferences->getString(prefkeys::backupVerzeichnis()).value_or(QString()).isEmpty())
        return hindernis(kKeinOrdner);
    if (!p.secureStore->isAvailable())
        return hindernis(kKeinSchluesselbund);
    if (!isBackupPasswordSet())
        return hindernis(kKeinPasswort);
    return std::nullopt;
}

std::optional<QFuture<CopyDirectoryResult>> datenSicherung(QWidget* homeScreen, QString password)
{
    const QString key = aktSchuljahrKey();
    Preferences& prefs = *currentPlatform().preferences;
    const QString source = schuljahrPath(pfade::getRootPfad(), key);
    // One moment serves both the folder's date and lastSicherung, so a copy that runs past
    // midnight still records the day its folder is named after.
    const QDateTime started = appNow();

    const QString folder = prefs.getString(prefkeys::backupVerzeichnis()).value_or(QString());
    if (folder.isEmpty())
        return std::nullopt;
    QPointer<QWidget> screen = homeScreen;
    if (password.isEmpty()) {
        showFailureMessage(screen ? screen.data() : messageScreen(MessageScreen::Mounted),
                           QStringLiteral("Wöchentliche Sicherung konnte nicht durchgeführt werden. Bitte Passwort in "
                                          "den Einstellungen setzen."),
                           std::nullopt, 5000);
        return std::nullopt;
    }
    // The prefix differs from the manual backup's, so a manual backup into the same folder on the
    // same day does not count as this one.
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
        // An error while storing the time is logged, yet the success message still follows, since
        // the backup itself is complete on disk.
        try {
            // If another year has been opened meanwhile the time is not stored, and this year's
            // lastSicherung stays as it was.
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
    // Wiped whether or not a copy was started, but only after the call that takes it by reference.
    wipeSecret(password);
    return copy;
}

} // namespace kobrix
