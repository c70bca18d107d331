#include "models/folders/trash_password.h"

#include "platform/platform.h"
#include "platform/preferences.h"

namespace kobrix {

namespace {

// Every copy written so far uses this value; an installation that never set
// the setting keeps it, so older trash copies stay readable with it.
const QString kDefaultTrashPassword = QStringLiteral("KiwiTrellis2Ox9");

} // namespace

QString trashPassword()
{
    const Preferences* preferences = currentPlatform().preferences;
    if (preferences) {
        const auto stored = preferences->getString(QString::fromLatin1(kTrashPasswordKey));
        if (stored && !stored->isEmpty())
            return *stored;
    }
    return kDefaultTrashPassword;
}

} // namespace kobrix
