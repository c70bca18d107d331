#pragma once

// Encrypted backups of the open school year: the folder names, the copy that
// both the manual and the weekly backup run, and the manual backup's flow.

#include "models/backup/copy_directory.h"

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

// Copies `source` encrypted into the existing folder `target` on a worker;
// the window stays usable meanwhile. Each file that fails, and a copy that
// fails as a whole, shows the red failure message (1 s) on the screen that is
// showing. When the whole copy finished without any failure, `onComplete`
// runs on the UI thread.
QFuture<CopyDirectoryResult> startSicherung(const QString& source, const QString& target, const QString& password,
                                            std::function<void()> onComplete);

// The manual backup, after its folder dialog: asks for the folder (a cancel
// ends it) and the password (over the home screen), refuses a second backup
// of the school year into the same folder on the same day, creates the target
// and starts the copy. Its messages go to the home screen's message bar; the
// success message comes once the copy has finished without failure. Returns
// the running copy, or nothing when none was started. Needs pfadbox open.
std::optional<QFuture<CopyDirectoryResult>> windowsSichern();

} // namespace kobrix
