#pragma once

// The dialogs of saving and loading a backup: a dialog of a title, a text and
// a row of buttons, and the password dialog the manual backup and the restore
// both ask with (they differ only in their texts).

#include "models/user_hooks.h"
#include "ui/backdrop_dialog.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kobrix {

QPushButton* backupTextButton(const QString& text, const QString& objectName, const QColor& accent, QWidget* parent);
// Panel width: 460 where the window of `parent` allows it.
int backupPanelWidth(QWidget* parent);

struct BackupDialogButton {
    QString text;
    QString objectName;
    int result; // the dialog's result code when pressed
};

// The dialog title bar over `text` (plain text, wrapped) and a row of text
// buttons in `accent` at the right, each closing the dialog with its result.
// Escape and a click beside the panel close it with QDialog::Rejected.
class BackupMessageDialog : public BackdropDialog {
    Q_OBJECT
public:
    BackupMessageDialog(const QString& title, const QString& text, const std::vector<BackupDialogButton>& buttons,
                        const QColor& accent, QWidget* parent = nullptr);

    QLabel* textLabel() const { return m_text; }

private:
    QLabel* m_text;
};

// Shows a BackupMessageDialog over the window of `context` (through the
// DialogRunner) and returns the result code.
int showBackupMessage(QWidget* context, const QString& title, const QString& text,
                      const std::vector<BackupDialogButton>& buttons, const QColor& accent);

// A password field "Passwort" (at most 32 characters, hidden, with a counter)
// between the text and the path. The ok button checks the field: an empty one
// shows "Kein Passwort eingetragen" under it and the dialog stays; otherwise
// the dialog is accepted. "Abbrechen" rejects it.
class PasswortDialog : public BackdropDialog {
    Q_OBJECT
public:
    explicit PasswortDialog(const PasswortAbfrage& abfrage, QWidget* parent = nullptr);
    // Overwrites the typed password.
    ~PasswortDialog() override;

    QString password() const;
    QLineEdit* field() const { return m_field; }
    QPushButton* okButton() const { return m_ok; }
    QLabel* errorLabel() const { return m_error; }

    static constexpr int kMaxLength = 32;

private:
    void confirm();

    QLineEdit* m_field;
    QLabel* m_counter;
    QLabel* m_error;
    QPushButton* m_ok;
};

// Shows the password dialog over the window of `context`; the typed password
// when the ok button took it, nothing when the dialog was left otherwise.
std::optional<QString> askBackupPasswort(QWidget* context, const PasswortAbfrage& abfrage);

// Makes askBackupPasswort the backup password prompt of the models
// (models/user_hooks.h).
void installBackupPrompt();

} // namespace kobrix
