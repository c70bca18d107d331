#pragma once

// Loading a backup of a school year, from the start screen's menu entry
// "Backup laden".

#include "models/backup/daten_laden.h"
#include "ui/backdrop_dialog.h"

#include <optional>

class QPushButton;

namespace kobrix {

// "Sicherung eines Schuljahres laden": how the folder to pick is named, and
// "OK" ("ok"), which starts windowsLadenEinzelschuljahr and stays open (with
// its buttons off) until that has finished, and "Abbrechen" ("abbrechen").
class BackupLadenDialog : public BackdropDialog {
    Q_OBJECT
public:
    explicit BackupLadenDialog(QWidget* parent = nullptr);

    QPushButton* okButton() const { return m_ok; }
    // Ignored while a restore runs, whose outcome closes the dialog.
    void reject() override;

private:
    void start();

    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_running = false;
};

// Shows the restore dialog over the window of `context` and returns when it
// is closed.
void backupLaden(QWidget* context);

// What follows a restore: nothing after a cancelled folder choice; the
// dialog "Backup nicht gefunden" when no copy was made (its "OK" closes the
// restore dialog too); otherwise the restore dialog closes, a complete
// restore is registered in schuljahrbox (restoredSchuljahr) and reported on
// green, a failed one is reported on red and not registered. Messages go to
// the start screen's message bar.
void backupLadenAbschliessen(const std::optional<LadenErgebnis>& ergebnis, QDialog* restoreDialog);

} // namespace kobrix
