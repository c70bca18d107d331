/*
 * Asks the current platform's user folders on every call and stores nothing.
 */
#include "models/folders/pfade.h"

#include "platform/platform.h"
#include "platform/user_folders.h"

namespace kobrix::pfade {

QString getRootPfad()
{
    return currentPlatform().userFolders->applicationSupport();
}

} // namespace kobrix::pfade
