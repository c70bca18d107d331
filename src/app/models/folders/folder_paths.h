#pragma once

// The folders of the three levels as the folder moves need them: built from
// the root folder of getRootPfad and from stored keys, and refused (with
// FolderPathError) when a stored school-year key would lead outside the data
// root. Class ids become folder names through classFolderName.

#include "platform/message_error.h"

#include <QString>

namespace kobrix {

class FolderPathError : public MessageError {
public:
    using MessageError::MessageError;
};

// root + "/" + key; throws FolderPathError when the key is no single safe
// folder name (empty, "..", a separator, ...).
QString schuljahrPath(const QString& root, const QString& schuljahrID);

// The class folder inside the school-year folder; throws FolderPathError as
// schuljahrPath does, or for an empty class id.
QString klassenPath(const QString& root, const QString& schuljahrID, const QString& klassenID);

} // namespace kobrix
