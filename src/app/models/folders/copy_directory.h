#pragma once

#include "platform/message_error.h"

#include <QFuture>
#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace kobrix {

// The copy failed as a whole: empty password, a source folder that cannot be
// listed, or a target subfolder that cannot be created.
class CopyDirectoryError : public MessageError {
public:
    using MessageError::MessageError;
};

// Receives the message to show for a file that could not be encrypted.
using CopyFailureHandler = std::function<void(const QString& message)>;

// The message shown for a file that failed in encrypt mode.
QString copyFailureMessage(const QString& errorText);
// The message shown for a file left out in decrypt mode for its name.
QString skippedFileMessage(const QString& path);

// Copies the folder tree `source` into the existing folder `target`.
// `encrypt` = 1: every regular file (except lock files, names ending in
//   ".lock", and empty files; the parts of damaged boxes kept aside,
//   "<box>.wisp.damaged-<stamp>", included) becomes an AES Crypt file named
//   like it plus ".aes"; a file that fails does not stop the copy. Every failure is passed
//   to `onFileFailed` on the calling thread, in tree order, once the files are
//   done. Result: the error text of the last file that failed anywhere in the
//   tree, or "".
// `encrypt` = -1: every file becomes a plain file named up to its first
//   ".aes". A file whose plain name would be "", "." or ".." is left out,
//   and `onFileFailed` receives skippedFileMessage for it; the rest goes on.
//   At the first failing file of a folder that folder's target is deleted
//   and its subfolders are skipped; the other folders go on. Result: the
//   error text of the first failure in the tree, or "".
// Any other value copies nothing and returns "".
// Subfolders are mirrored to any depth; links and special files are ignored;
// a destination that exists is never overwritten; the written files are
// durable on disk when the call returns. Blocking and file-only: meant for a
// worker thread (it uses a few helper threads of its own). Throws
// CopyDirectoryError.
QString copyDirectory(const QString& source, const QString& target, const QString& password, int encrypt = 0,
                      const CopyFailureHandler& onFileFailed = {});

struct CopyDirectoryResult {
    QString text;                 // the result text of copyDirectory
    std::optional<QString> error; // set when copyDirectory threw
};

// Runs copyDirectory on a worker thread. `onFileFailed` (with the message to
// show) and then `done` run on the UI thread, as long as `context` (an object
// of the UI thread; null means the application) lives. The returned future
// finishes with the worker.
QFuture<CopyDirectoryResult> copyDirectoryAsync(QObject* context, const QString& source, const QString& target,
                                                const QString& password, int encrypt,
                                                std::function<void(const CopyDirectoryResult&)> done = {},
                                                CopyFailureHandler onFileFailed = {});

} // namespace kobrix
