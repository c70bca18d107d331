/*
 * Loads a backed-up school year into a new folder and builds the record for such a copy. The
 * picked folder's name plus the next version number gives the key, under which the folder is
 * created before the password is asked for and copying starts. The outcome reaches the caller
 * through done. The record is derived from key and name, then refined from the folder's settings
 * box, so that refinement needs a filled folder.
 */
#include "models/backup/daten_laden.h"

#include "models/backup/daten_sichern.h"
#include "models/box_keys.h"
#include "models/error_hooks.h"
#include "models/folders/box_sets.h"
#include "models/folders/copy_directory.h"
#include "models/folders/folder_names.h"
#include "models/folders/folder_paths.h"
#include "models/folders/pfade.h"
#include "models/records/record_adapters.h"
#include "models/records/record_date_time.h"
#include "models/records/schuljahr_data.h"
#include "models/user_hooks.h"
#include "platform/app_logger.h"
#include "platform/pickers.h"
#include "platform/platform.h"
#include "platform/private_files.h"
#include "platform/secret_text.h"
#include "styles/palette.h"
#include "wisp/wisp_impl.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace kobrix {

// Compares by value: SJ23_24_v2, SJ23_24_v10 and SJ23_24_vx in root give 11, and no numbered entry
// gives 1. Gaps are not filled.
int naechsteVersion(const QString& root, const QString& name)
{
    const QString prefix = name + QStringLiteral("_v");
    qint64 highest = 0;
    // Files and hidden entries count too, since they would also block the new folder's name.
    const QStringList entries = QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (!entry.startsWith(prefix) || entry.size() == prefix.size())
            continue;
        const QStringView digits = QStringView(entry).mid(prefix.size());
        // toLongLong alone would accept a sign as well, as in _v+3.
        if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            continue;
        bool ok = false;
        const qint64 n = digits.toLongLong(&ok);
        if (ok)
            highest = std::max(highest, n);
    }
    // The cap one below the int maximum keeps the addition from overflowing.
    return int(std::min<qint64>(highest, std::numeric_limits<int>::max() - 1)) + 1;
}

std::shared_ptr<SchuljahrData> restoredSchuljahr(const QString& key, const QString& name)
{
    auto sj = std::make_shared<SchuljahrData>();
    sj->schuljahrID = key;
    sj->bezeichnung = QStringLiteral("Bckp_") + key;
    sj->schule = QString();
    sj->bundesland = QStringLiteral("Bayern");
    bool ok = false;
    // SJ23_24 yields SJ23 and y = 23, hence 1 January 2023 and 1 February 2024. A part without a
    // number, such as SJx, keeps the 2022 dates.
    const int y = name.section(u'_', 0, 0).mid(2).toInt(&ok);
    QDate hj1(2022, 1, 1);
    QDate hj2(2022, 2, 1);
    // Both years within 1 and 9999, where every calendar day exists.
    if (ok && y >= -1999 && y <= 7998) {
        hj1 = QDate(2000 + y, 1, 1);
        hj2 = QDate(2001 + y, 2, 1);
    }
    sj->hj1 = RecordDateTime::startOfDay(hj1);
    sj->hj2 = RecordDateTime::startOfDay(hj2);
    return sj;
}

// A missing file and a failed read both give nullopt, so an unreadable box costs only the saved
// values and the caller goes on with the derived ones.
std::optional<GespeichertesSchuljahr> gespeichertesSchuljahr(const QString& folder)
{
    if (!QFileInfo::exists(folder + QStringLiteral("/settingsbox.wisp")))
        return std::nullopt;
    try {
        // A store of its own: the folder is no level of the program's store,
        // and opening it there would move nothing.
        wisp::WispImpl store;
        registerRecordAdapters(store);
        store.init(folder.toStdString());
        const auto settings = store.openBox(boxnames::kSettingsbox);
        GespeichertesSchuljahr saved;
        saved.record = settings.get(settingskeys::kSchuljahr).recordAs<SchuljahrData>();
        saved.hj1 = read(settings, settingskeys::kHj1);
        saved.hj2 = read(settings, settingskeys::kHj2);
        // The separate entries win; the record's dates only fill in for missing ones.
        if (!saved.hj1 && saved.record)
            saved.hj1 = saved.record->hj1;
        if (!saved.hj2 && saved.record)
            saved.hj2 = saved.record->hj2;
        store.close();
        return saved;
    } catch (...) {
        appLogger().warning(QStringLiteral("The settingsbox of a school-year folder could not be read: ") + folder +
                            QStringLiteral(": ") + exceptionText(std::current_exception()));
    }
    return std::nullopt;
}

std::shared_ptr<SchuljahrData> restoredSchuljahr(const QString& key, const QString& name, const QString& folder)
{
    auto sj = restoredSchuljahr(key, name);
    const std::optional<GespeichertesSchuljahr> saved = gespeichertesSchuljahr(folder);
    if (!saved)
        return sj;
    // A box that yields only hj1 leaves hj2 as derived from the name.
    if (saved->hj1)
        sj->hj1 = saved->hj1;
    if (saved->hj2)
        sj->hj2 = saved->hj2;
    if (saved->record && saved->record->schule && !saved->record->schule->isEmpty())
        sj->schule = saved->record->schule;
    // The label stays "Bckp_" + key: beside the original year, whose label
    // the backup carries, the restored copy must be told apart.
    return sj;
}

// Each early return calls done first. nullopt means that no folder was picked; the other ends pass
// a LadenErgebnis, whose key is not set until a version number is tried.
void windowsLadenEinzelschuljahr(std::function<void(std::optional<LadenErgebnis>)> done)
{
    boxsets::openLevelBox(wisp::Wisp(), boxnames::kSchuljahrbox);
    const QString root = pfade::getRootPfad();
    QWidget* screen = messageScreen(MessageScreen::Start);

    const std::optional<QString> picked = currentPlatform().folderPicker->pickFolder(screen);
    if (!picked) {
        done(std::nullopt);
        return;
    }
    // A trailing slash, as in /x/SJ23_24/, would otherwise make fileName empty.
    const QString source = QDir::cleanPath(*picked);
    LadenErgebnis ergebnis;
    ergebnis.name = QFileInfo(source).fileName();
    if (!ergebnis.name.startsWith(QStringLiteral("SJ"))) {
        ergebnis.ausgang = LadenErgebnis::Ausgang::KeinSchuljahr;
        done(ergebnis);
        return;
    }
    if (isUnvollstaendig(ergebnis.name)) {
        ergebnis.ausgang = LadenErgebnis::Ausgang::Unvollstaendig;
        done(ergebnis);
        return;
    }

    // The folder is made here and only here, so a folder that exists (say
    // one made meanwhile) is never written into and never removed.
    QString target;
    // QDir::mkdir creates only the last level, so root has to exist before the loop.
    makePrivatePath(root);
    // The number is only a first guess; mkdir decides. With _v1 and _v2 present the loop starts at
    // 3, and if _v3 appears meanwhile, mkdir fails, the folder exists and 4 is tried.
    for (int number = naechsteVersion(root, ergebnis.name);; ++number) {
        ergebnis.key = ergebnis.name + QStringLiteral("_v") + QString::number(number);
        const std::optional<QString> folder = schuljahrFolder(root, ergebnis.key);
        if (!folder) {
            reportUnhandledError(std::make_exception_ptr(
                FolderPathError(QStringLiteral("Ungültiger Name des Schuljahres: ") + ergebnis.key)));
            done(ergebnis);
            return;
        }
        if (QDir(root).mkdir(ergebnis.key, kPrivateDir)) {
            target = *folder;
            break;
        }
        // Nothing holds the name, yet mkdir failed, so counting on would not help and could go on
        // without end.
        if (!QFileInfo::exists(*folder)) {
            reportUnhandledError(std::make_exception_ptr(
                FolderPathError(QStringLiteral("Der Ordner kann nicht angelegt werden: ") + *folder)));
            done(ergebnis);
            return;
        }
    }

    std::optional<QString> password = promptBackupPasswort(
        screen,
        {QStringLiteral("Passwort für Entschlüsselung"),
         QStringLiteral("Bitte gib dein Entschlüsselungspasswort ein, um das Backup laden zu können.\n"
                        "Ohne Passwort ist keine Wiederherstellung möglich.\n"),
         QStringLiteral("Laden des Backups:"), QDir::toNativeSeparators(source), QStringLiteral("Backup laden")});
    if (!password) {
        // Without a password nothing can be decrypted; the empty folder stays.
        done(ergebnis);
        return;
    }
    // done moves into the callback, so nothing below may call it. ergebnis is captured by value
    // and carries name and key to the end of the copy.
    copyDirectoryAsync(
        nullptr, source, target, *password, -1,
        [done = std::move(done), ergebnis](const CopyDirectoryResult& result) mutable {
            // An error takes precedence over the text, which tells success (empty) from failure
            // only when there is none.
            if (result.error)
                ergebnis.ausgang = LadenErgebnis::Ausgang::Fehler;
            else if (result.text.isEmpty())
                ergebnis.ausgang = LadenErgebnis::Ausgang::Geladen;
            else
                ergebnis.ausgang = LadenErgebnis::Ausgang::Fehlgeschlagen;
            done(ergebnis);
        },
        [](const QString& message) {
            showFailureMessage(messageScreen(MessageScreen::Start), message, palette::red, 6000);
        });
    wipeSecret(password);
}

} // namespace kobrix
