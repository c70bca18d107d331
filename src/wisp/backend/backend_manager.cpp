/*
 * Turns a box name and a folder into file paths and builds the backend on them. open may change
 * the disk: it creates the folder, settles leftovers through findWispFileAndCleanUp and then opens
 * the backend. hold only looks, and passes on whether the box file exists.
 */
#include "wisp/backend/backend_manager.h"

#include "wisp/util/wisp_error.h"

#include <iostream>

namespace wisp {

// Cuts one trailing separator, so that joining a file name does not double it; a folder that is
// just "/" stays the root.
std::string BackendManager::folderPath(const std::string& folder) const
{
    // "a/b/" and "a/b" name the same files.
    if (folder.size() > 1 && folder.back() == m_separator)
        return folder.substr(0, folder.size() - 1);
    return folder;
}

std::unique_ptr<StorageBackendFile> BackendManager::open(const std::string& name,
                                                         const std::optional<std::string>& folder)
{
    if (!folder)
        throw WispError("Wisp has no folder: call init or give the box a path.");
    const std::string dir = folderPath(*folder);
    if (!m_fs.exists(dir))
        m_fs.createFolders(dir);
    // Has to come before backend->open(), which first opens the box file for reading and so needs
    // it to exist.
    const std::string boxPath = findWispFileAndCleanUp(name, dir);
    auto backend = std::make_unique<StorageBackendFile>(m_fs, boxPath, dir + m_separator + name + ".lock");
    backend->open();
    return backend;
}

std::unique_ptr<StorageBackendFile> BackendManager::hold(const std::string& name, const std::string& folder)
{
    const std::string dir = folderPath(folder);
    const std::string boxPath = dir + m_separator + name + ".wisp";
    // Settling it would mean a delete or a rename, which a held box must not cause.
    if (m_fs.exists(dir + m_separator + name + ".wispc"))
        throw WispError("The box " + name + " has a compaction to settle first.");
    auto backend = std::make_unique<StorageBackendFile>(m_fs, boxPath, dir + m_separator + name + ".lock");
    backend->openHeld(m_fs.exists(boxPath));
    return backend;
}

std::string BackendManager::findWispFileAndCleanUp(const std::string& name, const std::string& folder)
{
    const std::string dir = folderPath(folder);
    const std::string boxPath = dir + m_separator + name + ".wisp";
    const std::string compactionPath = dir + m_separator + name + ".wispc";
    if (m_fs.exists(boxPath)) {
        // The box file is whole: a compaction did not get to its rename.
        if (m_fs.exists(compactionPath))
            m_fs.remove(compactionPath);
    } else if (m_fs.exists(compactionPath)) {
        std::cerr << "Finishing an interrupted compaction." << std::endl;
        // The compaction file now holds the box's only data, so it is moved into place, never
        // deleted.
        m_fs.rename(compactionPath, boxPath);
    } else {
        m_fs.open(boxPath, FileSystem::OpenMode::ReadWrite);
    }
    return boxPath;
}

} // namespace wisp
