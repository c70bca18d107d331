#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace kobrix {

// An error that carries a German message meant for the user (shown after
// "Fehler: " and the like). Subclasses name where it comes from.
class MessageError : public std::exception {
public:
    explicit MessageError(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8()) {}
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

} // namespace kobrix
