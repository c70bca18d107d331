/*
 * Turns a school-year folder into an encrypted backup that appears under its real name only once
 * every file has been copied. windowsSichern collects folder and password and passes them to
 * startSicherung, which prepares the folders, enters the target in a set of running copies and
 * starts the copy into a folder with a marked name. The completion callback takes the target out
 * of the set again, then either renames the copy or removes what was created. That set is static
 * and has no lock, so starting, querying and completing all belong on the UI thread.
 */
#include "models/backup/daten_sichern.h"

#include "models/box_keys.h"
#include "models/error_hooks.h"
#include "models/folders/folder_paths.h"
#include "models/folders/pfade.h"
#include "models/user_hooks.h"
#include "platform/app_clock.h"
#include "platform/app_logger.h"
#include "platform/file_sync.h"
#include "platform/pickers.h"
#include "platform/platform.h"
#include "platform/private_files.h"
#include "platform/secret_text.h"
#include "styles/palette.h"
#include "wisp/wisp_impl.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSet>

namespace kobrix {

QString datumsStempel(const QDate& day)
{
    // The separators keep unpadded dates apart: 1 December 2026 gives 1_12_26 and 11 February 2026
    // gives 11_2_26, which would both read 11226 without them.
    return QStringLiteral("%1_%2_%3").arg(day.day()).arg(day.month()).arg(day.year() % 1000);
}

QString backupZiel(const QString& folder, const QString& prefix, const QDate& day, const QString& schuljahrID)
{
    return folder + u'/' + prefix + datumsStempel(day) + u'/' + schuljahrID;
}

QString aktSchuljahrKey()
{
    return read(wisp::Wisp().openBox(boxnames::kPfadbox), pfadkeys::kAktSchuljahr);
}

QString aktSchuljahrFolder()
{
    return schuljahrPath(pfade::getRootPfad(), aktSchuljahrKey());
}

namespace {
const QLatin1StringView kUnvollstaendig(".unvollstaendig");
} // namespace

QString unvollstaendigPath(const QString& target)
{
    // cleanPath drops a trailing slash first; otherwise "/b/SJ24_25/" would yield a hidden child
    // "/b/SJ24_25/.unvollstaendig" instead of the sibling "/b/SJ24_25.unvollstaendig".
    return QDir::cleanPath(target) + kUnvollstaendig;
}

bool isUnvollstaendig(const QString& folderName)
{
    return folderName.endsWith(kUnvollstaendig);
}

namespace {

// The targets whose copies run now (UI thread only).
QSet<QString>& laufendeSicherungen()
{
    // Entries are paths normalised by cleanPath, so insert, remove and lookup must all use that
    // form to match.
    static QSet<QString> running;
    return running;
}

void showFailure(const QString& errorText)
{
    appLogger().warning(QStringLiteral("Backup failed: ") + errorText);
    showFailureMessage(messageScreen(MessageScreen::Mounted), copyFailureMessage(errorText), palette::red);
}

// Creates `path` with its missing parents; returns the outermost folder it
// created (empty when all existed), or nothing when it could not.
std::optional<QString> createPath(const QString& path)
{
    // Climbs until an existing folder is met, remembering the last missing one. With only /a
    // present, /a/b/c passes through /a/b/c and /a/b, so outermost ends as /a/b. This has to run
    // before makePrivatePath, after which nothing would be missing any more.
    QString outermost;
    for (QString p = QDir::cleanPath(path); !QFileInfo::exists(p); p = QFileInfo(p).absolutePath()) {
        outermost = p;
        // The root is its own parent, so without this stop a path on a drive that does not exist
        // would loop forever.
        if (QFileInfo(p).absolutePath() == p)
            break;
    }
    if (!makePrivatePath(path))
        return std::nullopt;
    return outermost;
}

// Removes the folders between `folder` and `outermost` (both included) that
// are empty, from the inside out: only what the backup created.
void removeEmptyUpTo(const QString& folder, const QString& outermost)
{
    // An empty outermost means that every parent was there before, so none may be removed.
    if (outermost.isEmpty())
        return;
    for (QString p = QDir::cleanPath(folder);; p = QFileInfo(p).absolutePath()) {
        // rmdir refuses a folder that still holds something, so the climb ends at the first parent
        // shared with other backups. The comparison comes after the removal so that outermost
        // itself goes too.
        if (!QDir().rmdir(p) || p == outermost)
            return;
    }
}

} // namespace

bool sicherungLaeuft(const QString& target)
{
    return laufendeSicherungen().contains(QDir::cleanPath(target));
}

std::optional<QFuture<CopyDirectoryResult>> startSicherung(const QString& source, const QString& target,
                                                           const QString& password, std::function<void()> onComplete)
{
    const QString finalTarget = QDir::cleanPath(target);
    // A second start for the same target would otherwise delete the partial folder the first copy
    // is still writing into.
    if (sicherungLaeuft(finalTarget))
        return std::nullopt;
    // The partial folder lies beside the target under the same parent, so the final rename only
    // changes a name and moves no data.
    const QString partial = unvollstaendigPath(finalTarget);
    const QString parent = QFileInfo(finalTarget).absolutePath();
    const std::optional<QString> created = createPath(parent);
    if (!created) {
        showFailure(QStringLiteral("Der Sicherungsordner kann nicht angelegt werden: ") +
                    QDir::toNativeSeparators(parent));
        return std::nullopt;
    }
    // A folder of this name is only ever an interrupted copy of ours.
    if (QFileInfo::exists(partial) && !QDir(partial).removeRecursively()) {
        showFailure(QStringLiteral("Die unvollständige Sicherung %1 kann nicht entfernt werden.")
                        .arg(QDir::toNativeSeparators(partial)));
        return std::nullopt;
    }
    // mkdir also fails when the name already exists, so the copy starts in a folder made just now,
    // with its permissions set at creation.
    if (!QDir(parent).mkdir(QFileInfo(partial).fileName(), kPrivateDir)) {
        showFailure(QStringLiteral("Der Sicherungsordner kann nicht angelegt werden: ") +
                    QDir::toNativeSeparators(partial));
        removeEmptyUpTo(parent, *created);
        return std::nullopt;
    }
    // Entered only after the last early return, because only the completion callback takes it out.
    // A return after this point would leave the target marked as running until the program ends.
    laufendeSicherungen().insert(finalTarget);

    // What a failure leaves: nothing this backup made.
    const auto discard = [partial, parent, outermost = *created] {
        // The partial folder must go first: while it exists, its parent is not empty and rmdir
        // would keep it.
        QDir(partial).removeRecursively();
        removeEmptyUpTo(parent, outermost);
    };
    // The messages go to whichever screen shows when they come, so they are
    // not lost when the teacher moves on while the copy runs.
    const auto fileFailed = [](const QString& message) {
        showFailureMessage(messageScreen(MessageScreen::Mounted), message, palette::red);
    };
    // The callback captures its paths by value, since startSicherung's locals are gone when the
    // copy finishes.
    return copyDirectoryAsync(
        nullptr, source, partial, password, 1,
        [finalTarget, partial, parent, discard, onComplete = std::move(onComplete)](const CopyDirectoryResult& result) {
            // Released before the outcome is looked at, so a new attempt is possible after a
            // failure as well.
            laufendeSicherungen().remove(finalTarget);
            if (result.error) {
                discard();
                showFailure(*result.error);
                return;
            }
            // A non-empty text means that files failed; each has shown its message.
            if (!result.text.isEmpty()) {
                discard();
                return;
            }
            // Every file is written and synced: now the folder may carry the year's name.
            if (!QDir().rename(partial, finalTarget)) {
                discard();
                showFailure(QStringLiteral("Die Sicherung kann nicht unter %1 abgelegt werden.")
                                .arg(QDir::toNativeSeparators(finalTarget)));
                return;
            }
            // The new name is an entry in the parent folder, so that folder is synced before
            // onComplete reports success.
            syncToDisk(parent);
            if (onComplete)
                onComplete();
        },
        fileFailed);
}

std::optional<QFuture<CopyDirectoryResult>> windowsSichern()
{
    // Day and key are fixed before the dialogs open, so a dialog left open past midnight does not
    // change the backup's folder name.
    const QDate today = appNow().date();
    const QString key = aktSchuljahrKey();
    const QString source = schuljahrPath(pfade::getRootPfad(), key);

    QWidget* screen = messageScreen(MessageScreen::Home);
    const std::optional<QString> folder = currentPlatform().folderPicker->pickFolder(screen);
    if (!folder)
        return std::nullopt;
    const QString chosen = QDir::cleanPath(*folder);

    std::optional<QString> password = promptBackupPasswort(
        screen, {QStringLiteral("Passwort für Verschlüsselung festlegen"),
                 QStringLiteral("Bitte gib ein Passwort ein, mit dem das Backup verschlüsselt wird.\nMerke oder "
                                "notiere dir das Passwort gut, du brauchst es im Falle des Falls zum "
                                "Wiederherstellen des Backups!\n"),
                 QStringLiteral("Speicherort des Backups:"), QDir::toNativeSeparators(chosen),
                 QStringLiteral("Backup durchführen")});
    if (!password)
        return std::nullopt;

    const QString target = backupZiel(chosen, QStringLiteral("Backup_"), today, key);
    // Only a finished copy carries this name; a leftover has the suffix and does not block a new
    // attempt.
    if (QFileInfo::exists(target)) {
        showUserMessage(messageScreen(MessageScreen::Home),
                        QStringLiteral("Heute wurde bereits eine Sicherung in diesem Ordner durchgeführt."),
                        std::nullopt, 4000);
        return std::nullopt;
    }
    // startSicherung would return nothing without a word in this case, so the message has to come
    // from here.
    if (sicherungLaeuft(target)) {
        showUserMessage(messageScreen(MessageScreen::Home),
                        QStringLiteral("Die Sicherung in diesen Ordner läuft noch."), std::nullopt, 4000);
        return std::nullopt;
    }
    const QString done = QStringLiteral("Sicherung in ") +
                         QDir::toNativeSeparators(chosen + QStringLiteral("/Backup_") + datumsStempel(today)) +
                         QStringLiteral(" erfolgreich durchgeführt.");
    auto copy = startSicherung(source, target, *password, [done] {
        showUserMessage(messageScreen(MessageScreen::Home), done, std::nullopt, 5000);
    });
    // Must follow the call, which receives the password by reference.
    wipeSecret(password);
    return copy;
}

} // namespace kobrix
