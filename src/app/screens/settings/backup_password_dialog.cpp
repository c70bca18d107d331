/*
 * Builds the modal form for the backup password and hands the typed text to the secure store. The
 * constructor lays out the field, a live length counter and an error line; "Speichern" and Enter
 * both lead to save(), which either writes an error and leaves the form open or stores the text
 * and accepts. showBackupPasswordDialog() wraps one run of it and turns the dialog result into a
 * bool.
 */
#include "screens/settings/backup_password_dialog.h"

#include "models/backup/backup_password.h"
#include "platform/secret_text.h"
#include "styles/palette.h"
#include "ui/plain_label.h"
#include "ui/save_button.h"
#include "ui/shell/dialog_runner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kobrix {

namespace {

// Shared by the field's input limit and the counter's total, so the two cannot drift apart.
constexpr int kMaxLength = 32;

} // namespace

// The base class comes first in the initialiser list because panel() is already needed to parent
// the field. m_counter and m_error start as null and are created further down, before the signal
// that uses the counter is connected.
BackupPasswordDialog::BackupPasswordDialog(bool passwordSet, QWidget* parent)
    : BackdropDialog(parent), m_field(new QLineEdit(panel())), m_counter(nullptr), m_error(nullptr)
{
    setObjectName(QStringLiteral("BackupPasswordDialog"));
    setBarrierDismissible(false);
    setPanelRadius(8);
    panel()->setFixedWidth(460);
    QVBoxLayout* layout = panelLayout();
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);

    auto* title = plainLabel(QStringLiteral("Passwort für Verschlüsselung festlegen"), panel());
    title->setObjectName(QStringLiteral("title"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(20);
    titleFont.setWeight(QFont::Medium);
    title->setFont(titleFont);
    title->setWordWrap(true);
    layout->addWidget(title);

    auto* text = plainLabel(QStringLiteral("Bitte gib ein Passwort ein, mit dem das Backup verschlüsselt wird.\n"
                                           "Merke oder notiere dir das Passwort gut, du brauchst es im Falle des "
                                           "Falls zum Wiederherstellen des Backups!\n"),
                            panel());
    text->setObjectName(QStringLiteral("text"));
    text->setWordWrap(true);
    layout->addWidget(text);

    if (passwordSet) {
        auto* set = plainLabel(QStringLiteral("Ein Passwort ist bereits festgelegt. Ein neu eingegebenes Passwort "
                                              "ersetzt es."),
                               panel());
        set->setObjectName(QStringLiteral("passwordSetNote"));
        set->setWordWrap(true);
        QFont f = set->font();
        f.setItalic(true);
        set->setFont(f);
        layout->addWidget(set);
    }

    layout->addWidget(plainLabel(QStringLiteral("Passwort"), panel()));
    m_field->setObjectName(QStringLiteral("passwordField"));
    m_field->setEchoMode(QLineEdit::Password);
    m_field->setMaxLength(kMaxLength);
    layout->addWidget(m_field);

    auto* below = new QHBoxLayout;
    m_error = plainLabel(QString(), panel());
    m_error->setObjectName(QStringLiteral("error"));
    m_error->setWordWrap(true);
    setTextColor(m_error, palette::errorRed);
    m_counter = plainLabel(QStringLiteral("0/%1").arg(kMaxLength), panel());
    m_counter->setObjectName(QStringLiteral("counter"));
    below->addWidget(m_error, 1);
    below->addWidget(m_counter, 0, Qt::AlignTop | Qt::AlignRight);
    layout->addLayout(below);
    // Counts the way setMaxLength does, in QChar units, so typing "geheim" shows "6/32".
    connect(m_field, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_counter->setText(QStringLiteral("%1/%2").arg(t.size()).arg(kMaxLength)); });

    auto* buttons = new QHBoxLayout;
    auto* back = new QPushButton(QStringLiteral("Zurück"), panel());
    back->setObjectName(QStringLiteral("backButton"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    auto* saveButton = new SaveButton([this] { save(); }, {}, panel());
    saveButton->setObjectName(QStringLiteral("saveButton"));
    buttons->addWidget(back);
    buttons->addStretch();
    buttons->addWidget(saveButton);
    layout->addLayout(buttons);
    connect(m_field, &QLineEdit::returnPressed, this, [this] { save(); });
    m_field->setFocus();
}

// The field is a child widget that the base destructor deletes later, so it still exists here and
// can be cleared. This covers each way of closing, accepted or not.
BackupPasswordDialog::~BackupPasswordDialog()
{
    clearSecretField(*m_field);
}

// Only a successful write reaches accept(); both failure paths return early, keep the typed text
// and leave the dialog open for another try.
void BackupPasswordDialog::save()
{
    const QString password = m_field->text();
    if (password.isEmpty()) {
        m_error->setText(QStringLiteral("Kein Passwort eingetragen"));
        return;
    }
    if (!writeBackupPassword(password)) {
        m_error->setText(QStringLiteral("Das Passwort konnte nicht sicher gespeichert werden: Auf diesem Gerät ist "
                                        "kein Schlüsselbund erreichbar."));
        return;
    }
    accept();
}

// The dialog lives on the stack for the length of exec(), so its destructor, and with it the
// clearing of the field, runs before the caller gets the result.
bool showBackupPasswordDialog(QWidget* parent, bool passwordSet)
{
    BackupPasswordDialog dialog(passwordSet, parent);
    return DialogRunner::exec(dialog) == QDialog::Accepted;
}

} // namespace kobrix
