/*
 * Builds and runs the two modal dialogs of the backup screens: a message with a row of result
 * buttons, and a password prompt. Both constructors first set up their panel through preparePanel
 * and then add title bar, content and button row from top to bottom, so the order of the calls is
 * the order on screen. The show functions create the dialog on the stack, run it through
 * DialogRunner and read the answer before it is destroyed. For the password this means taking a
 * separate copy, because the destructor wipes the field.
 */
#include "screens/backup/backup_dialogs.h"

#include "platform/secret_text.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/dialog_title_bar.h"
#include "ui/plain_label.h"
#include "ui/shell/dialog_runner.h"
#include "ui/window_size.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix {

namespace {

// The panel has no side margins, so the title bar can reach both edges; content and buttons bring
// their own insets through padded and buttonRow.
void preparePanel(BackdropDialog& dialog, QWidget* parent)
{
    dialog.setPanelRadius(4);
    dialog.panel()->setFixedWidth(backupPanelWidth(parent));
    dialog.panelLayout()->setContentsMargins(0, 0, 0, 12);
    dialog.panelLayout()->setSpacing(10);
}

// The leading stretch takes up the free width, so buttons added to the returned row later line up
// at the right in the order they are added. The row belongs to the given layout.
QHBoxLayout* buttonRow(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(12, 0, 12, 0);
    row->addStretch(1);
    layout->addLayout(row);
    return row;
}

QVBoxLayout* padded(QVBoxLayout* layout)
{
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(16, 0, 16, 0);
    inner->setSpacing(6);
    layout->addLayout(inner);
    return inner;
}

} // namespace

int backupPanelWidth(QWidget* parent)
{
    // The lower bound is applied last and therefore wins: a window 1000 wide gives 460, one of 400
    // gives 380, and one of 150 still gives 200, which is wider than the window.
    return std::max(200, std::min(460, windowSizeOf(parent).width() - 20));
}

QPushButton* backupTextButton(const QString& text, const QString& objectName, const QColor& accent, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // QColor::name() yields #rrggbb, so any transparency of the accent is dropped.
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; padding: 6px 10px; }").arg(accent.name()));
    return button;
}

BackupMessageDialog::BackupMessageDialog(const QString& title, const QString& text,
                                         const std::vector<BackupDialogButton>& buttons, const QColor& accent,
                                         QWidget* parent)
    : BackdropDialog(parent), m_text(nullptr)
{
    setObjectName(QStringLiteral("BackupMessageDialog"));
    preparePanel(*this, parent);
    panelLayout()->addWidget(dialogTitleBar(title, Qt::AlignCenter));
    m_text = styledLabel(text, {.size = 14, .wrap = true}, panel());
    m_text->setObjectName(QStringLiteral("text"));
    padded(panelLayout())->addWidget(m_text);
    QHBoxLayout* row = buttonRow(panelLayout());
    for (const BackupDialogButton& b : buttons) {
        QPushButton* button = backupTextButton(b.text, b.objectName, accent, panel());
        // The result is copied because the lambda outlives the loop variable, which refers into
        // the caller's vector. A button whose result is QDialog::Rejected cannot be told apart
        // from Escape.
        const int result = b.result;
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        row->addWidget(button);
    }
}

int showBackupMessage(QWidget* context, const QString& title, const QString& text,
                      const std::vector<BackupDialogButton>& buttons, const QColor& accent)
{
    BackupMessageDialog dialog(title, text, buttons, accent, context);
    return DialogRunner::exec(dialog);
}

// The parts of the prompt that change while it is open are kept as members: the field, the
// counter, the complaint and the ok button. All of them are children of the panel and go with the
// dialog.
PasswortDialog::PasswortDialog(const PasswortAbfrage& abfrage, QWidget* parent)
    : BackdropDialog(parent), m_field(nullptr), m_counter(nullptr), m_error(nullptr), m_ok(nullptr)
{
    setObjectName(QStringLiteral("PasswortDialog"));
    // A click beside the panel must not throw away a typed password.
    setBarrierDismissible(false);
    const QColor accent = LightTheme::theme().primaryColor;
    preparePanel(*this, parent);
    panelLayout()->addWidget(dialogTitleBar(abfrage.title, Qt::AlignCenter));
    QVBoxLayout* inner = padded(panelLayout());
    inner->addWidget(styledLabel(abfrage.text, {.size = 14, .wrap = true}, panel()));

    m_field = new QLineEdit(panel());
    m_field->setObjectName(QStringLiteral("passwort"));
    m_field->setPlaceholderText(QStringLiteral("Passwort"));
    m_field->setToolTip(QStringLiteral("Passwort"));
    m_field->setEchoMode(QLineEdit::Password);
    // The field itself cuts off longer input, pasted text included, so the counter cannot pass
    // 32/32.
    m_field->setMaxLength(kMaxLength);
    inner->addWidget(m_field);

    auto* below = new QHBoxLayout;
    m_error = new QLabel(QStringLiteral("Kein Passwort eingetragen"), panel());
    m_error->setObjectName(QStringLiteral("passwortFehler"));
    setTextColor(m_error, palette::errorRed);
    // The label exists from the start but stays hidden until confirm finds the field empty.
    m_error->setVisible(false);
    m_counter = new QLabel(QStringLiteral("0/%1").arg(kMaxLength), panel());
    m_counter->setObjectName(QStringLiteral("zaehler"));
    below->addWidget(m_error);
    below->addStretch(1);
    below->addWidget(m_counter);
    inner->addLayout(below);
    // textChanged also fires for changes made by code, so the counter follows those too; three
    // characters show as 3/32.
    connect(m_field, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_counter->setText(QStringLiteral("%1/%2").arg(t.size()).arg(kMaxLength)); });
    // The complaint goes as soon as a password is being typed.
    connect(m_field, &QLineEdit::textEdited, m_error, [this] { m_error->setVisible(false); });

    inner->addWidget(styledLabel(abfrage.ortLabel, {.size = 14, .weight = QFont::Bold, .wrap = true}, panel()));
    auto* pfad = styledLabel(abfrage.pfad, {.size = 14, .italic = true, .wrap = true}, panel());
    pfad->setObjectName(QStringLiteral("pfad"));
    inner->addWidget(pfad);

    QHBoxLayout* row = buttonRow(panelLayout());
    QPushButton* cancel = backupTextButton(QStringLiteral("Abbrechen"), QStringLiteral("abbrechen"), accent, panel());
    m_ok = backupTextButton(abfrage.okText, QStringLiteral("ok"), accent, panel());
    // As the default button, ok is also triggered by Enter in the field, which leads through
    // confirm like a click.
    m_ok->setDefault(true);
    row->addWidget(cancel);
    row->addWidget(m_ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, &PasswortDialog::confirm);
    m_field->setFocus();
}

PasswortDialog::~PasswortDialog()
{
    // Child widgets are deleted only by the base class destructor, after this body, so the field
    // still exists here.
    clearSecretField(*m_field);
}

QString PasswortDialog::password() const
{
    // QString shares its buffer between copies, so a caller that keeps the password beyond the
    // dialog needs a detached copy, as askBackupPasswort makes.
    return m_field->text();
}

void PasswortDialog::confirm()
{
    // Only a field without any character is refused; a password made of spaces is accepted.
    if (m_field->text().isEmpty()) {
        m_error->setVisible(true);
        return;
    }
    accept();
}

std::optional<QString> askBackupPasswort(QWidget* context, const PasswortAbfrage& abfrage)
{
    PasswortDialog dialog(abfrage, context);
    // The result code alone does not decide: an empty password counts as no answer even if the
    // dialog was accepted.
    if (DialogRunner::exec(dialog) != QDialog::Accepted || dialog.password().isEmpty())
        return std::nullopt;
    // A copy of its own: the field's text goes with the dialog, this one is
    // wiped by the caller.
    return unsharedCopy(dialog.password());
}

void installBackupPrompt()
{
    userHooks().askBackupPasswort = askBackupPasswort;
}

} // namespace kobrix
