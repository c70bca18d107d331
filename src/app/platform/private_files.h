#pragma once

// Files and folders that only the user running the program may read: the
// boxes hold grades and register entries of minors. What is created here is
// private from the start; makeTreePrivate tightens what was made before.

#include <QFileDevice>
#include <QString>
#include <QStringList>

namespace kobrix {

// Read and write for the owner only (0600).
constexpr QFileDevice::Permissions kPrivateFile =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

// Search and enter for the owner as well (0700).
constexpr QFileDevice::Permissions kPrivateDir = kPrivateFile | QFileDevice::ExeOwner | QFileDevice::ExeUser;

// Creates the folder `path` and every missing parent with access for the
// owner only (0700). True when `path` is a folder afterwards.
bool makePrivatePath(const QString& path);

// Creates the one folder `path` (its parent must exist) for the owner only.
// True when `path` is a folder afterwards, also when it was one before.
bool makePrivateDir(const QString& path);

// Creates the empty file `path` for the owner only when nothing is there, so
// that a later writer that keeps the mode of an existing file (QSaveFile,
// QSettings) keeps it private. True when the file was created.
bool createPrivateFileIfMissing(const QString& path);

// Takes the group and other bits from `top` and every folder and regular
// file below it that the user owns (0755 becomes 0700, 0644 becomes 0600).
// Links are neither followed nor changed, nor is anything of another owner.
// Returns the paths that kept bits for others: not the user's, or the change
// failed. Does nothing where the system has no such modes.
QStringList makeTreePrivate(const QString& top);

} // namespace kobrix
