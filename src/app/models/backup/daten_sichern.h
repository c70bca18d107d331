#pragma once

// Encrypted backups of the open school year: the folder names, the copy that
// both the manual and the weekly backup run, and the manual backup's flow.

#include "models/folders/copy_directory.h"

#include <QDate>
#include <QFuture>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace kobrix {

// Day, month and year modulo 1000, without leading zeros, joined by "_":
// 20 December 2026 gives "20_12_26", 1 January 2027 "1_1_27".
QString datumsStempel(const QDate& day);

// folder/<prefix><stamp of day>/<schuljahrID>; prefix is "Backup_" for the
// manual and "Backup_kobrix_" for the weekly backup.
QString backupZiel(const QString& folder, const QString& prefix, const QDate& day, const QString& schuljahrID);

// The key of the open school year (pfadbox aktSchuljahr; empty when missing)
// and its folder below the root data folder. Throws FolderPathError for a key
// that is no safe folder name, and the store's errors when pfadbox is not open.
QString aktSchuljahrKey();
QString aktSchuljahrFolder();

// The name a backup's folder carries while it is written: the restore does
// not accept it, so nothing incomplete ever carries a year's name.
QString unvollstaendigPath(const QString& target);
// Whether a folder of that name is such an incomplete backup.
bool isUnvollstaendig(const QString& folderName);

// Copies `source` encrypted into `target` + ".unvollstaendig" on a worker and
// renames that folder to `target` once every file was written and synced; the
// window stays usable meanwhile. A leftover of an interrupted copy under that
// name is removed first. Missing parent folders are created. Any failure
// (a folder that cannot be created, a file, the copy as a whole, the rename)
// shows the red failure message (1 s) on the screen that is showing and
// removes the folders this call created, so neither `target` nor the
// incomplete folder stays. `onComplete` runs on the UI thread after the
// rename. Nothing, with the failure shown, when no copy could be started;
// nothing and no message while a copy into `target` still runs.
std::optional<QFuture<CopyDirectoryResult>> startSicherung(const QString& source, const QString& target,
                                                           const QString& password, std::function<void()> onComplete);

// Whether a copy into `target` (started by startSicherung) is still running.
bool sicherungLaeuft(const QString& target);

// The manual backup, after its folder dialog: asks for the folder (a cancel
// ends it) and the password (over the home screen), refuses a second backup
// of the school year into the same folder on the same day (a complete one:
// an incomplete folder of an interrupted copy does not count) and starts the
// copy. Its messages go to the home screen's message bar; the
// success message comes once the copy has finished without failure. Returns
// the running copy, or nothing when none was started. Needs pfadbox open.
std::optional<QFuture<CopyDirectoryResult>> windowsSichern();

} // namespace kobrix
