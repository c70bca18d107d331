#pragma once

// Folder names and paths built from stored data. A class id holds the typed
// class name and subject ("5/6", "Deutsch/Geschichte", ".."), and a
// school-year key is read back from a box; neither may change which folder is
// used or lead out of the data root.

#include <QString>

#include <optional>

namespace kobrix {

// The folder name of a class id: percent-encodes (%XX of the UTF-8 bytes,
// upper-case hex) only what is unsafe on Windows or Linux: / \ : * ? " < > |,
// %, control characters, a trailing dot or blank, and a name that is exactly
// "." or "..". Everything else ("§", umlauts, blanks) stays, so existing
// class folders keep their names.
QString classFolderName(const QString& klassenID);

// Whether path lies strictly below root, after both are made absolute and
// cleaned ("." and ".." resolved).
bool isBelowFolder(const QString& root, const QString& path);

// parent + "/" + name when name is a single safe folder name (not empty, and
// classFolderName leaves it unchanged) and the result lies below parent;
// nothing otherwise.
std::optional<QString> childFolder(const QString& parent, const QString& name);

// The folder of a school year below root, named by its key, or nothing when
// the key is no safe folder name.
std::optional<QString> schuljahrFolder(const QString& root, const QString& schuljahrID);

// The folder of a class inside its school year's folder, or nothing when the
// school-year key is unsafe or the class id is empty.
std::optional<QString> klassenFolder(const QString& root, const QString& schuljahrID, const QString& klassenID);

} // namespace kobrix
