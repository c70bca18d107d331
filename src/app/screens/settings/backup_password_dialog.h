#pragma once

// The dialog "Passwort für Verschlüsselung festlegen" that sets the password
// the backups are encrypted with. It never shows the stored password: when
// one is set it says so, and a typed password replaces it.

#include "ui/backdrop_dialog.h"

class QLabel;
class QLineEdit;

namespace kobrix {

class BackupPasswordDialog : public BackdropDialog {
    Q_OBJECT
public:
    // `passwordSet`: whether a password is stored already.
    explicit BackupPasswordDialog(bool passwordSet, QWidget* parent = nullptr);
    // Overwrites the typed password.
    ~BackupPasswordDialog() override;

    // "Speichern": an empty field shows "Kein Passwort eingetragen" and the
    // dialog stays; otherwise the text is stored as the backup password and
    // the dialog closes (accepted). When the secure store cannot keep it the
    // dialog stays open and says so.
    void save();

private:
    QLineEdit* m_field;
    QLabel* m_counter;
    QLabel* m_error;
};

// Shows the dialog and returns when it has closed; true when a password was
// stored.
bool showBackupPasswordDialog(QWidget* parent, bool passwordSet);

} // namespace kobrix
