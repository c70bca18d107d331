#pragma once

// Deleting a school year's data folder.

#include "models/folders/copy_directory.h"

#include <QString>

namespace kobrix {

// The trash copy could not be written whole: the school year was not
// deleted. The message is the error text of a file that failed.
class TrashCopyIncomplete : public MessageError {
public:
    using MessageError::MessageError;
};

// The trash copy of school year key below root: root/Papierkorb/xxx<key>
// while that is free, else the first free xxx<key>_1, xxx<key>_2, ...
QString trashFolderFor(const QString& root, const QString& schuljahrID);

// Removes the folder of the school year from the disk after writing an
// encrypted copy of it (trash password) into the trash folder, and leaves the
// store at the root with exactly stundentafelbox, pfadboxStart and
// schuljahrbox open. pfadboxStart aktSchuljahr is removed when it names this
// school year. A school year without a folder (never opened), or whose key
// is no safe folder name, changes nothing else. The trash copy is the only
// undo of a deletion: when any file of it fails (each failure also goes to
// onFileFailed), TrashCopyIncomplete is thrown before anything is closed or
// removed, so the folder, the open boxes and pfadboxStart stay as they were;
// the half-written trash folder of this call is removed (it also goes when
// the copy fails as a whole). A failing folder creation, copy as a whole,
// close or removal throws (CopyDirectoryError, WispError, FolderPathError).
void deleteSchuljahr(const QString& schuljahrID, const CopyFailureHandler& onFileFailed = {});

} // namespace kobrix
