#include "models/backup/daten_sichern.h"

#include "models/box_keys.h"
#include "models/error_hooks.h"
#include "models/folders/folder_paths.h"
#include "models/folders/pfade.h"
#include "models/user_hooks.h"
#include "platform/app_clock.h"
#include "platform/pickers.h"
#include "platform/platform.h"
#include "platform/private_files.h"
#include "platform/secret_text.h"
#include "styles/palette.h"
#include "wisp/wisp_impl.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace kobrix {

QString datumsStempel(const QDate& day)
{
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

QFuture<CopyDirectoryResult> startSicherung(const QString& source, const QString& target, const QString& password,
                                            std::function<void()> onComplete)
{
    // The messages go to whichever screen shows when they come, so they are
    // not lost when the teacher moves on while the copy runs.
    const auto failed = [](const QString& message) {
        showUserMessage(messageScreen(MessageScreen::Mounted), message, palette::red, 1000);
    };
    return copyDirectoryAsync(
        nullptr, source, target, password, 1,
        [failed, onComplete = std::move(onComplete)](const CopyDirectoryResult& result) {
            if (result.error) {
                failed(copyFailureMessage(*result.error));
                return;
            }
            // A non-empty text means that files failed; each has shown its message.
            if (result.text.isEmpty() && onComplete)
                onComplete();
        },
        failed);
}

std::optional<QFuture<CopyDirectoryResult>> windowsSichern()
{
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
    if (QFileInfo::exists(target)) {
        showUserMessage(messageScreen(MessageScreen::Home),
                        QStringLiteral("Heute wurde bereits eine Sicherung in diesem Ordner durchgeführt."),
                        std::nullopt, 4000);
        return std::nullopt;
    }
    if (!makePrivatePath(target)) {
        reportUnhandledError(std::make_exception_ptr(
            FolderPathError(QStringLiteral("Der Sicherungsordner kann nicht angelegt werden: ") + target)));
        return std::nullopt;
    }
    const QString done = QStringLiteral("Sicherung in ") +
                         QDir::toNativeSeparators(chosen + QStringLiteral("/Backup_") + datumsStempel(today)) +
                         QStringLiteral(" erfolgreich durchgeführt.");
    auto copy = startSicherung(source, target, *password, [done] {
        showUserMessage(messageScreen(MessageScreen::Home), done, std::nullopt, 5000);
    });
    wipeSecret(password);
    return copy;
}

} // namespace kobrix
