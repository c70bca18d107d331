#pragma once

// A box that could not be opened, told apart by what the user can do about
// it: another kobrix holds its lock, its content cannot be read, or the file
// layer failed otherwise. Thrown by boxsets::openLevelBox in place of the
// store's own error, which it keeps for the log.

#include <QString>

#include <exception>
#include <stdexcept>
#include <string>

namespace kobrix {

class BoxOpenError : public std::runtime_error {
public:
    enum class Art {
        Gesperrt,    // the lock is held by another process: kobrix is open twice
        Unlesbar,    // a frame whose content cannot be decoded, or a value of a foreign type
        Dateifehler, // any other failure of the file layer
    };

    BoxOpenError(Art art, QString file, QString cause);

    Art art() const noexcept { return m_art; }
    // The box file, folder + "/" + the lower-case box name + ".wisp".
    const QString& file() const noexcept { return m_file; }
    // The store's own text of the failure (for the log).
    const QString& cause() const noexcept { return m_cause; }
    // What the user is told, in German, naming the file.
    QString userText() const;

private:
    Art m_art;
    QString m_file;
    QString m_cause;
};

// The BoxOpenError for `error`, a failure while opening box `name` in
// `folder`.
BoxOpenError boxOpenError(std::exception_ptr error, const std::string& folder, const std::string& name);

// The message for a school year (`key`) or a class (`name`) that could not
// be opened, followed by `reason` (a BoxOpenError's userText).
QString schuljahrFailureText(const QString& key, const QString& reason);
QString klassenFailureText(const QString& name, const QString& reason);

// Writes the failure to the log at level severe (and so to the console):
// "Box could not be opened: " + file + ": " + cause.
void logBoxOpenError(const BoxOpenError& error);

} // namespace kobrix
