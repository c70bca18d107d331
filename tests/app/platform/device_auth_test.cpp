/*
 * Drives PamDeviceAuth through its real password prompt: a test calls authenticate, finds the open
 * dialog by object name, types and clicks, then runs the event loop until the callback arrives.
 * Most of these tests use a fake password checker that can be slow or report an error; the last
 * two run PAM itself. Outcome counts the callbacks, because a sign-in must answer once and stay
 * silent while the prompt is still open.
 */
#include "platform/fake_device_auth.h"
#include "platform/pam_device_auth.h"
#include "platform/pam_password_checker.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kobrix;

namespace {
QDialog* openPrompt()
{
    // Visibility is checked too, since a closed prompt can remain among the top-level widgets
    // until it is deleted. A null result means that no prompt is open.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("passwordPrompt") && w->isVisible())
            return qobject_cast<QDialog*>(w);
    return nullptr;
}

void typeAndSubmit(QDialog* prompt, const QString& password)
{
    // Needs an open prompt; its children are found by object name, so renaming them in the dialog
    // breaks these tests.
    prompt->findChild<QLineEdit*>(QStringLiteral("passwordEdit"))->setText(password);
    QTest::mouseClick(prompt->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
}

struct Outcome {
    // Counted rather than kept as a flag, so that a second callback for the same sign-in shows.
    int calls = 0;
    AuthResult result;
};

// Signs in with `password`, which the prompt refuses with `status` while it
// stays open and the caller hears nothing; then cancels it.
Outcome refusedUntilCancel(PamDeviceAuth& auth, const QString& password, const QString& status)
{
    Outcome outcome;
    // The callback writes to a local by reference, which is why the function waits for it before
    // it returns.
    auth.authenticate(QStringLiteral("Grund"), {}, [&](const AuthResult& r) {
        ++outcome.calls;
        outcome.result = r;
    });
    QDialog* prompt = openPrompt();
    if (!prompt) {
        // ASSERT macros work only in functions that return void, so the failure is recorded and
        // the function left by hand.
        ADD_FAILURE() << "no prompt";
        return outcome;
    }
    typeAndSubmit(prompt, password);
    auto* label = prompt->findChild<QLabel*>(QStringLiteral("statusLabel"));
    // Waiting runs the event loop, which the checker's answer needs to reach the label. Only then
    // do the checks below mean anything: no callback yet, and the refused password gone from the
    // field.
    EXPECT_TRUE(QTest::qWaitFor([&] { return label->text() == status; }, 3000)) << label->text().toStdString();
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_TRUE(prompt->findChild<QLineEdit*>(QStringLiteral("passwordEdit"))->text().isEmpty());
    QTest::mouseClick(prompt->findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.calls > 0; }, 1000));
    return outcome;
}
} // namespace

TEST(DeviceAuth, PasswordIsCheckedOnAWorkerWhileTheWindowGoesOn)
{
    // The delay keeps the check running long enough to see whether the window is blocked
    // meanwhile. The test shares ownership of the checker to read afterwards what it recorded.
    auto checker = std::make_shared<FakePasswordChecker>("geheim", std::chrono::milliseconds(300));
    PamDeviceAuth auth(checker, QStringLiteral("lehrer"));
    Outcome outcome;
    auth.authenticate(QStringLiteral("Bitte authentifiziere dich!"), {}, [&](const AuthResult& r) {
        ++outcome.calls;
        outcome.result = r;
    });

    QDialog* prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->findChild<QLabel*>(QStringLiteral("reasonLabel"))->text(),
              QStringLiteral("Bitte authentifiziere dich!"));

    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    // In 300 ms a 20 ms timer could fire about 15 times. The test asks for 5, which leaves room
    // for a slow machine, while a blocked window would give almost none.
    ticker.start(20);
    typeAndSubmit(prompt, QStringLiteral("geheim"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.calls > 0; }, 3000));

    EXPECT_TRUE(outcome.result.authenticated);
    EXPECT_TRUE(outcome.result.error.isEmpty());
    EXPECT_NE(checker->lastThread.load(), QThread::currentThread());
    EXPECT_EQ(checker->lastUser, QStringLiteral("lehrer"));
    EXPECT_GE(ticks, 5); // the UI thread kept running during the 300 ms check
    // Gives a second, wrong callback time to arrive before the count is checked.
    QTest::qWait(10);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(openPrompt(), nullptr);
}

TEST(DeviceAuth, WrongPasswordKeepsThePromptUntilCancel)
{
    auto checker = std::make_shared<FakePasswordChecker>("geheim");
    PamDeviceAuth auth(checker, QStringLiteral("lehrer"));
    const Outcome outcome =
        refusedUntilCancel(auth, QStringLiteral("falsch"), QStringLiteral("Das Passwort ist falsch."));
    // The only callback comes from the cancel button. It carries no error text, which tells giving
    // up apart from a service failure.
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.result.authenticated);
    EXPECT_TRUE(outcome.result.error.isEmpty());
    // Cancelling must not start another check.
    EXPECT_EQ(checker->calls.load(), 1);
}

TEST(DeviceAuth, ServiceErrorAndBiometricsOnlyGiveFalse)
{
    auto checker = std::make_shared<FakePasswordChecker>("geheim");
    // The password typed below is the right one, so the false answer comes from this error alone.
    // Unlike a wrong password, it ends the sign-in instead of keeping the prompt open.
    checker->error = QStringLiteral("Authentication service cannot retrieve authentication info");
    PamDeviceAuth auth(checker, QStringLiteral("lehrer"));
    Outcome outcome;
    const auto done = [&](const AuthResult& r) {
        ++outcome.calls;
        outcome.result = r;
    };

    auth.authenticate(QStringLiteral("Grund"), {}, done);
    QDialog* prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    typeAndSubmit(prompt, QStringLiteral("geheim"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.calls == 1; }, 3000));
    EXPECT_FALSE(outcome.result.authenticated);
    EXPECT_EQ(outcome.result.error, checker->error);

    AuthOptions biometricsOnly;
    biometricsOnly.biometricsOnly = true;
    auth.authenticate(QStringLiteral("Grund"), biometricsOnly, done);
    // Also shows that the first prompt has closed. A password cannot satisfy a request for
    // biometrics only, so none is asked for and the answer is simply false.
    EXPECT_EQ(openPrompt(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.calls == 2; }, 1000));
    EXPECT_FALSE(outcome.result.authenticated);
    EXPECT_TRUE(auth.availableBiometrics().isEmpty());
}

TEST(DeviceAuth, PamCapabilityTellsErrorsFromAnswers)
{
    PamPasswordChecker pam;
    EXPECT_EQ(pam.capability(QString()).state, DeviceSupport::State::Error);
    // The running user is known and PAM starts for them: a definite answer,
    // whether or not that account has a password.
    const QString user = PamPasswordChecker::currentUser();
    // An empty name would give the error state checked above and say nothing about PAM.
    ASSERT_FALSE(user.isEmpty());
    const DeviceSupport support = pam.capability(user);
    EXPECT_NE(support.state, DeviceSupport::State::Error) << support.error.toStdString();
}

// The right password is not enough when the account rules refuse the
// account: PAM is run for real with a service of the test's own.
TEST(DeviceAuth, PamRefusesAnAccountItsAccountRulesRefuse)
{
    QTemporaryDir dir;
    const auto service = [&](const char* name, const char* rules) {
        // The file closes at the end of the lambda, so its rules are on disk before PAM reads
        // them.
        QFile file(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(rules);
    };
    // pam_permit accepts any password, so both services pass the first step. They differ only in
    // the account line, where pam_deny always fails.
    service("offen", "auth required pam_permit.so\naccount required pam_permit.so\n");
    service("gesperrt", "auth required pam_permit.so\naccount required pam_deny.so\n");
    const QString user = PamPasswordChecker::currentUser();

    PamPasswordChecker open(QStringLiteral("offen"), dir.path());
    EXPECT_EQ(open.check(user, "egal").outcome, PasswordCheck::Outcome::Accepted);
    auto locked = std::make_shared<PamPasswordChecker>(QStringLiteral("gesperrt"), dir.path());
    const PasswordCheck refused = locked->check(user, "egal");
    // Rejected and not a service error, which is why the prompt below stays open and shows the
    // text.
    EXPECT_EQ(refused.outcome, PasswordCheck::Outcome::Rejected);
    EXPECT_EQ(refused.error,
              QStringLiteral("Das Benutzerkonto ist gesperrt oder für diese Anmeldung nicht zugelassen."));

    // The prompt says why and does not let in.
    PamDeviceAuth auth(locked, user);
    const Outcome outcome = refusedUntilCancel(auth, QStringLiteral("egal"), refused.error);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.result.authenticated);
}
