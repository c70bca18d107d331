#pragma once

// Passwords in memory: every copy the program holds is overwritten before
// its memory is given back, so it cannot turn up later in freed memory, a
// swap file or a crash report.

#include <QByteArray>
#include <QString>

#include <optional>

class QLineEdit;

namespace kobrix {

// Overwrites the characters of `text` (its whole allocation) with zeros when
// this is its only holder; a copy shared with other holders is left alone,
// for the last of them to overwrite. The length stays.
void overwriteSecret(QString& text);
void overwriteSecret(QByteArray& bytes);

// overwriteSecret, then empties the text.
void wipeSecret(QString& text);
void wipeSecret(QByteArray& bytes);
void wipeSecret(std::optional<QString>& text);

// Empties a password field and overwrites the text it held (the field's
// own undo steps are Qt's and go with the field).
void clearSecretField(QLineEdit& field);

// A copy that shares no memory with `text`: a secret handed to another
// thread is copied this way, so each side can wipe its own.
QString unsharedCopy(const QString& text);

} // namespace kobrix
