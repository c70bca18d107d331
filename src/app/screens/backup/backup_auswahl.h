#pragma once

// The choice between saving the open school year and restoring one, opened
// from the home screen's toolbar button "Sicherung".

#include "ui/backdrop_dialog.h"

#include <QWidget>

class QToolButton;

namespace kobrix {

// The body (content class) of the choice dialog: "Was möchtest du tun?" over the tiles
// "Daten \nsichern" (objectName "sichern") and "Daten \nwiederherstellen"
// ("wiederherstellen").
class BackupAuswahlContent : public QWidget {
    Q_OBJECT
public:
    enum Wahl { Sichern = 1, Wiederherstellen = 2 };

    explicit BackupAuswahlContent(QWidget* parent = nullptr);

signals:
    void chosen(int wahl);
};

// The dialog around BackupAuswahlContent: a title bar in the primary colour with
// only a close button ("schliessen"), the body 355 wide and
// min(0.85 x window height, 199) high. Its result is the tile chosen
// (BackupAuswahlContent::Wahl) or QDialog::Rejected.
class BackupAuswahlDialog : public BackdropDialog {
    Q_OBJECT
public:
    explicit BackupAuswahlDialog(QWidget* parent = nullptr);
};

// Shows the choice dialog over the window of `context`. Saving leads to the
// folder dialog (sicherungsverzeichnisFestlegen), restoring to the hint
// where the restore is found.
void backupAuswahl(QWidget* context);

// The dialog "Sicherungsverzeichnis festlegen" naming today's backup folder;
// "Weiter ..." closes it and then starts windowsSichern.
void sicherungsverzeichnisFestlegen(QWidget* context);

} // namespace kobrix
