/*
 * Runs one password check at a time on a worker thread and turns the outcome into a single
 * finishedWith signal. submit() locks the input and starts the check, and checked() receives the
 * result back on the dialog's thread. A rejection unlocks the input again, while the other
 * outcomes close the dialog. The ways to close all lead to finish(), which lets only the first
 * result through.
 */
#include "platform/password_prompt.h"

#include "platform/secret_text.h"

#include <QDialogButtonBox>
#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace kobrix {

PasswordPrompt::PasswordPrompt(const QString& reason, QString user, std::shared_ptr<PasswordChecker> checker,
                               QWidget* parent)
    : QDialog(parent), m_user(std::move(user)), m_checker(std::move(checker))
{
    setObjectName(QStringLiteral("passwordPrompt"));
    setWindowTitle(QStringLiteral("Anmeldung"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);

    auto* layout = new QVBoxLayout(this);
    auto* reasonLabel = new QLabel(reason, this);
    reasonLabel->setObjectName(QStringLiteral("reasonLabel"));
    // Shows the text literally, so markup in the reason is not interpreted.
    reasonLabel->setTextFormat(Qt::PlainText);
    reasonLabel->setWordWrap(true);
    layout->addWidget(reasonLabel);

    auto* userLabel = new QLabel(QStringLiteral("Passwort von ") + m_user + QLatin1Char(':'), this);
    userLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(userLabel);

    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("passwordEdit"));
    m_password->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_password);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusLabel"));
    m_status->setTextFormat(Qt::PlainText);
    layout->addWidget(m_status);

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("Anmelden"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &PasswordPrompt::submit);
    connect(buttons, &QDialogButtonBox::rejected, this, &PasswordPrompt::reject);
}

PasswordPrompt::~PasswordPrompt()
{
    // Closed some other way (its parent went): the caller still gets its answer.
    finish({});
}

void PasswordPrompt::submit()
{
    // Ignores a second submit while a check is running; checked() clears the flag.
    if (m_busy)
        return;
    m_busy = true;
    m_ok->setEnabled(false);
    m_password->setEnabled(false);
    m_status->setText(QStringLiteral("Das Passwort wird geprüft …"));

    // The text is taken before the field is cleared, then converted for PAM and wiped, which
    // leaves the byte array to the worker.
    QString typed = m_password->text();
    clearSecretField(*m_password);
    QByteArray password = typed.toUtf8();
    wipeSecret(typed);
    // The worker owns what it uses: the prompt may be closed before it ends.
    auto checker = m_checker;
    const QString user = m_user;
    // As a child of the prompt, the watcher goes with it: after a cancel the worker still
    // finishes, but its result reaches no one.
    auto* watcher = new QFutureWatcher<PasswordCheck>(this);
    connect(watcher, &QFutureWatcher<PasswordCheck>::finished, this, [this, watcher] {
        watcher->deleteLater();
        checked(watcher->result());
    });
    // The worker is the password's only holder and wipes it.
    watcher->setFuture(QtConcurrent::run([checker, user, password = std::move(password)]() mutable {
        PasswordCheck result = checker->check(user, password);
        wipeSecret(password);
        return result;
    }));
}

void PasswordPrompt::checked(const PasswordCheck& check)
{
    m_busy = false;
    switch (check.outcome) {
    case PasswordCheck::Outcome::Accepted:
        // Closing deletes the dialog through the event loop, not at once, so finish() can still
        // use it afterwards.
        accept();
        finish({true, {}});
        return;
    case PasswordCheck::Outcome::Rejected:
        m_status->setText(check.error.isEmpty() ? QStringLiteral("Das Passwort ist falsch.") : check.error);
        m_ok->setEnabled(true);
        m_password->setEnabled(true);
        m_password->setFocus();
        return;
    case PasswordCheck::Outcome::Error:
        // Calls the base class because the override would first finish with an empty result, and
        // the error text would then be lost.
        QDialog::reject();
        finish({false, check.error});
        return;
    }
}

// Reached by the cancel button, by Escape and by closing the window; the empty result tells the
// caller there was no sign-in and no error.
void PasswordPrompt::reject()
{
    QDialog::reject();
    finish({});
}

void PasswordPrompt::finish(const AuthResult& result)
{
    if (m_finished)
        return;
    // Set before the signal, so a slot that closes or deletes the dialog cannot cause a second
    // one.
    m_finished = true;
    emit finishedWith(result);
}

} // namespace kobrix
