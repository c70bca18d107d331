#pragma once

#include "platform/password_checker.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kobrix {

// The sign-in prompt of the password check: shows the reason text, asks for
// the user's own password and checks it on a worker, so the window keeps
// painting while PAM delays the answer to a wrong password. A wrong password
// keeps the prompt open for another try.
//
// finishedWith is emitted once: on an accepted password, on cancel, or on an
// error of the check. The dialog deletes itself after closing.
class PasswordPrompt : public QDialog {
    Q_OBJECT
public:
    PasswordPrompt(const QString& reason, QString user, std::shared_ptr<PasswordChecker> checker,
                   QWidget* parent = nullptr);
    ~PasswordPrompt() override;

signals:
    void finishedWith(const kobrix::AuthResult& result);

protected:
    void reject() override;

private:
    void submit();
    void checked(const PasswordCheck& check);
    void finish(const AuthResult& result);

    QString m_user;
    std::shared_ptr<PasswordChecker> m_checker;
    QLabel* m_status = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_ok = nullptr;
    bool m_busy = false;
    bool m_finished = false;
};

} // namespace kobrix
