#pragma once

// The weekly automatic backup of the open school year.

#include "models/folders/copy_directory.h"

#include <QFuture>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace kobrix {

// What the weekly rule did: the copy it started, if any, and the hint of
// regelBackupHindernis when the backup is on but cannot run.
struct RegelBackupErgebnis {
    std::optional<QFuture<CopyDirectoryResult>> kopie;
    std::optional<QString> hindernis;
};

// Runs each time the home screen starts, after its first paint. Writes the
// missing application defaults (authenticate_inactivity 100000010,
// authenticate_start false, backup_zeitraum -1, backup_verzeichnis ""), calls
// `rebuild`, and starts datenSicherung when the automatic backup is on
// (backup_zeitraum >= 0 weeks), more than 7 x weeks whole days have passed
// since lastSicherung in settingsbox (a missing one: never due) and a backup
// password is set. The password is asked for without waiting, only while the
// backup is on and has a folder; `done` gets the result: at once when no
// password is needed, else on a later turn, and not at all when `homeScreen`
// is gone by then. Never fails to its caller: an error (no open school year,
// a store failure) is logged.
void regelBackup(QWidget* homeScreen, const std::function<void()>& rebuild,
                 std::function<void(RegelBackupErgebnis)> done);

// While the weekly backup is switched on (backup_zeitraum >= 0) but cannot
// run, the hint "Die automatische Sicherung ist eingeschaltet, kann aber nicht
// laufen: " with the reason: no backup folder, no keyring that answers, no
// password. Nothing when it is off or can run. Waits for the secure store, so
// not for the start-up path (regelBackup gives the same hint there).
std::optional<QString> regelBackupHindernis();

// Saves the open school year encrypted with `password` into
// backup_verzeichnis/Backup_kobrix_<d>_<m>_<yy>/<key> through startSicherung
// (an existing folder of the day is used again; a complete backup of the
// year of that day is not replaced: a red failure message). No folder set:
// nothing, no message. An empty password: a message, and nothing is created. Once the whole copy has finished without
// failure, lastSicherung becomes the time the copy started and the target is reported on `homeScreen` (or the screen
// showing, when it is gone); after a failure lastSicherung stays, so the next start of the home screen tries again.
// Needs pfadbox and settingsbox open.
std::optional<QFuture<CopyDirectoryResult>> datenSicherung(QWidget* homeScreen, QString password);

} // namespace kobrix
