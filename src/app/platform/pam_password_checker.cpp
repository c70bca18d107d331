/*
 * Checks a login password in a PAM transaction and maps PAM's many result codes to accepted,
 * rejected or error. start() opens the transaction for both capability() and check(), and whoever
 * called it must close it with pam_end. During authentication PAM calls back into
 * answerWithPassword, which reads the password through the pointer in pam_conv, so that password
 * has to outlive the transaction. capability() stops after opening one and asks for no password.
 */
#include "platform/pam_password_checker.h"

#include <QFile>

#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <security/pam_appl.h>
#include <shadow.h>
#include <unistd.h>
#include <vector>

namespace kobrix {

namespace {

// Answers PAM's password questions with the one password it was given.
// Questions that want a visible answer (a user name, a one-time code) are
// refused: the user name was given to pam_start already.
int answerWithPassword(int count, const pam_message** messages, pam_response** responses, void* data)
{
    if (count <= 0 || count > PAM_MAX_NUM_MSG)
        return PAM_CONV_ERR;
    auto* password = static_cast<const QByteArray*>(data);
    // Zeroed, so messages that only inform keep a null reply, and the error paths below can free
    // the earlier entries without checking them.
    auto* replies = static_cast<pam_response*>(std::calloc(static_cast<size_t>(count), sizeof(pam_response)));
    if (!replies)
        return PAM_BUF_ERR;
    for (int i = 0; i < count; ++i) {
        switch (messages[i]->msg_style) {
        case PAM_PROMPT_ECHO_OFF:
            replies[i].resp = strndup(password->constData(), static_cast<size_t>(password->size()));
            if (!replies[i].resp) {
                for (int j = 0; j < i; ++j)
                    std::free(replies[j].resp);
                std::free(replies);
                return PAM_BUF_ERR;
            }
            break;
        case PAM_ERROR_MSG:
        case PAM_TEXT_INFO:
            break;
        // PAM takes no replies from a failed conversation, so they are freed here. For the
        // messages info, hidden prompt, visible prompt, the third one fails at i = 2, and entries
        // 0 (null) and 1 (the password copy) are freed before the array.
        default:
            for (int j = 0; j < i; ++j)
                std::free(replies[j].resp);
            std::free(replies);
            return PAM_CONV_ERR;
        }
    }
    *responses = replies;
    // From here on PAM owns the array and the strings in it and frees them, which is why they come
    // from calloc and strndup.
    return PAM_SUCCESS;
}

QString pamError(pam_handle_t* handle, int code)
{
    return QString::fromLocal8Bit(pam_strerror(handle, code));
}

// Why the account rules refused a user whose password was right.
QString accountRefusal(int code)
{
    switch (code) {
    case PAM_ACCT_EXPIRED:
        return QStringLiteral("Das Benutzerkonto ist abgelaufen.");
    case PAM_NEW_AUTHTOK_REQD:
        return QStringLiteral("Das Passwort ist abgelaufen und muss zuerst geändert werden.");
    case PAM_USER_UNKNOWN:
        return QStringLiteral("Das Benutzerkonto ist unbekannt.");
    default:
        return QStringLiteral("Das Benutzerkonto ist gesperrt oder für diese Anmeldung nicht zugelassen.");
    }
}

} // namespace

PamPasswordChecker::PamPasswordChecker(QString service, QString configFolder)
    : m_service(std::move(service)), m_configFolder(std::move(configFolder))
{}

int PamPasswordChecker::start(const QByteArray& user, const pam_conv* conversation, pam_handle_t** handle) const
{
    const QByteArray service = m_service.toLocal8Bit();
    if (m_configFolder.isEmpty())
        return pam_start(service.constData(), user.constData(), conversation, handle);
    const QByteArray folder = QFile::encodeName(m_configFolder);
    return pam_start_confdir(service.constData(), user.constData(), conversation, folder.constData(), handle);
}

QString PamPasswordChecker::currentUser()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system sets no limit; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is reported as 0 with found left null, so both must be tested. The
    // name points into buffer and is copied before that goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return QString::fromLocal8Bit(found->pw_name);
}

DeviceSupport PamPasswordChecker::capability(const QString& user)
{
    if (user.isEmpty())
        return {DeviceSupport::State::Error, QStringLiteral("the current user is unknown")};
    const QByteArray name = user.toLocal8Bit();
    QByteArray none;
    // pam_start demands a conversation, but nothing is authenticated here, so the empty password
    // is not used as an answer.
    const pam_conv conversation{answerWithPassword, &none};
    pam_handle_t* handle = nullptr;
    const int rc = start(name, &conversation, &handle);
    if (rc != PAM_SUCCESS) {
        const QString why = pamError(handle, rc);
        if (handle)
            pam_end(handle, rc);
        return {DeviceSupport::State::Error, why};
    }
    pam_end(handle, PAM_SUCCESS);

    // A locked account or one without a password can never pass. Only root
    // may read the shadow entry; for everyone else it stays unknown here and
    // a password is assumed.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    spwd entry{};
    spwd* found = nullptr;
    // Password hashes do not begin with these characters, so an entry such as "!$6$..." matches no
    // password and gives NotSetUp. When the entry cannot be read, the result is Supported.
    if (getspnam_r(name.constData(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->sp_pwdp &&
        (found->sp_pwdp[0] == '!' || found->sp_pwdp[0] == '*')) {
        std::memset(buffer.data(), 0, buffer.size());
        return {DeviceSupport::State::NotSetUp, {}};
    }
    std::memset(buffer.data(), 0, buffer.size());
    return {DeviceSupport::State::Supported, {}};
}

PasswordCheck PamPasswordChecker::check(const QString& user, const QByteArray& password)
{
    const QByteArray name = user.toLocal8Bit();
    // The cast is only needed because PAM's data pointer is not const; answerWithPassword reads
    // the password without changing it.
    const pam_conv conversation{answerWithPassword, const_cast<QByteArray*>(&password)};
    pam_handle_t* handle = nullptr;
    int rc = start(name, &conversation, &handle);
    if (rc != PAM_SUCCESS) {
        const QString why = pamError(handle, rc);
        if (handle)
            pam_end(handle, rc);
        return {PasswordCheck::Outcome::Error, why};
    }
    rc = pam_authenticate(handle, 0);
    PasswordCheck result;
    switch (rc) {
    case PAM_SUCCESS:
        // The right password is not enough: the account must still be valid.
        rc = pam_acct_mgmt(handle, 0);
        if (rc == PAM_SUCCESS)
            result.outcome = PasswordCheck::Outcome::Accepted;
        else
            result = {PasswordCheck::Outcome::Rejected, accountRefusal(rc)};
        break;
    // These refusals carry no text, so the prompt shows its general wrong-password message and
    // allows another try, even when the user is unknown.
    case PAM_AUTH_ERR:
    case PAM_USER_UNKNOWN:
    case PAM_MAXTRIES:
    case PAM_PERM_DENIED:
    case PAM_CRED_INSUFFICIENT:
        result.outcome = PasswordCheck::Outcome::Rejected;
        break;
    // Other codes mean the check itself did not work; the prompt closes on them instead of asking
    // again.
    default:
        result = {PasswordCheck::Outcome::Error, pamError(handle, rc)};
        break;
    }
    // rc is the status of the last PAM call, that of pam_acct_mgmt if the password was right, as
    // pam_end hands it to the modules' cleanup.
    pam_end(handle, rc);
    return result;
}

} // namespace kobrix
