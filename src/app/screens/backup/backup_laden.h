#pragma once

// Loading a backup of a school year, from the start screen's menu entry
// "Backup laden".

#include "models/backup/daten_laden.h"
#include "ui/backdrop_dialog.h"

#include <functional>
#include <optional>

class QPushButton;

namespace kobrix {

// "Sicherung eines Schuljahres laden": how the folder to pick is named, and
// "OK" ("ok"), which starts windowsLadenEinzelschuljahr and stays open (with
// its buttons off) until that has finished, and "Abbrechen" ("abbrechen").
// When schuljahrbox cannot be opened the dialog closes before the reason is
// shown.
class BackupLadenDialog : public BackdropDialog {
    Q_OBJECT
public:
    explicit BackupLadenDialog(QWidget* parent = nullptr);

    QPushButton* okButton() const { return m_ok; }
    // Ignored while a restore runs, whose outcome closes the dialog.
    void reject() override;
    // The outcome of the last restore that ran, if any.
    const std::optional<LadenErgebnis>& ergebnis() const { return m_ergebnis; }

private:
    void start();

    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_running = false;
    std::optional<LadenErgebnis> m_ergebnis;
};

// Shows the restore dialog over the window of `context` and returns when it
// is closed, with the outcome of the restore that ran, if any.
std::optional<LadenErgebnis> backupLaden(QWidget* context);

struct BackupLadenBericht {
    bool rootReadable = false; // the root boxes are open now
    QString text;              // for the page: what was repaired and loaded; "" for nothing
};

// "Backup laden" of the page shown when the data could not be opened: the
// root boxes are opened and those that cannot be read are made afresh
// (openOrRepairRootBoxes; a failure is named in "Backup laden nicht
// möglich", and nothing else happens); `onRepaired` gets the text about
// that before the restore dialog runs (backupLaden).
BackupLadenBericht backupLadenNachFehler(QWidget* context,
                                         const std::function<void(const QString& text)>& onRepaired = {});

// What follows a restore: nothing after a cancelled folder choice; the
// dialog "Backup nicht gefunden" when no copy was made (its "OK" closes the
// restore dialog too); otherwise the restore dialog closes, a complete
// restore is registered in schuljahrbox (restoredSchuljahr) and reported on
// green, a failed one is reported on red and not registered. Messages go to
// the start screen's message bar.
void backupLadenAbschliessen(const std::optional<LadenErgebnis>& ergebnis, QDialog* restoreDialog);

} // namespace kobrix
