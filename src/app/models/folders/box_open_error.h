#pragma once

// A box that could not be opened or read, told apart by what the user can do
// about it: another kobrix holds its lock, its content cannot be read, a
// value under a key is of a foreign type, or the file layer failed
// otherwise. Thrown by boxsets::openLevelBox in place of the store's own
// error, which it keeps for the log.

#include <QString>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace wisp {
class TypeRegistryImpl;
class WispImpl;
} // namespace wisp

namespace kobrix {

class BoxOpenError : public std::runtime_error {
public:
    enum class Art {
        Gesperrt,    // the lock is held by another process: kobrix is open twice
        Unlesbar,    // a frame whose content cannot be decoded, or a value of a foreign type
        Dateifehler, // any other failure of the file layer
        FremderWert, // the box opened, but a value read from it is not of its type
    };

    BoxOpenError(Art art, QString file, QString cause, std::optional<QString> key = std::nullopt);

    Art art() const noexcept { return m_art; }
    // The box file, folder + "/" + the lower-case box name + ".wisp".
    const QString& file() const noexcept { return m_file; }
    // The key of the entry that cannot be read, where it is known.
    const std::optional<QString>& key() const noexcept { return m_key; }
    // The store's own text of the failure (for the log).
    const QString& cause() const noexcept { return m_cause; }
    // What the user is told, in German, naming the file.
    QString userText() const;

private:
    Art m_art;
    QString m_file;
    QString m_cause;
    std::optional<QString> m_key;
};

// The BoxOpenError for `error`, a failure while opening box `name` in
// `folder`. With `registry` (the store's), content that cannot be read is
// looked up in the file once more for the key of its entry.
BoxOpenError boxOpenError(std::exception_ptr error, const std::string& folder, const std::string& name,
                          const wisp::TypeRegistryImpl* registry = nullptr);

// When `error` is a value of a foreign type that reading the store's open
// boxes ran into (wisp::TypeError): the FremderWert error naming the box
// file and the key of the first such value, in the order the boxes were
// opened. Nothing for any other error, or when no open box holds one.
std::optional<BoxOpenError> foreignValueError(std::exception_ptr error, const wisp::WispImpl& store);

// The message for a school year (`key`) or a class (`name`) that could not
// be opened, followed by `reason` (a BoxOpenError's userText).
QString schuljahrFailureText(const QString& key, const QString& reason);
QString klassenFailureText(const QString& name, const QString& reason);

// Writes the failure to the log at level severe (and so to the console):
// "Box could not be opened: " + file + ": " + cause, with ": key " + key
// before the cause where the key is known ("Box could not be read: " for a
// foreign value).
void logBoxOpenError(const BoxOpenError& error);

} // namespace kobrix
