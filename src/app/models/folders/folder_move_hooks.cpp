/*
 * Keeps one set of hooks, created empty on the first call.
 */
#include "models/folders/folder_move_hooks.h"

namespace kobrix {

FolderMoveHooks& folderMoveHooks()
{
    static FolderMoveHooks hooks;
    return hooks;
}

} // namespace kobrix
