#pragma once

// Makes the file backend of a box: builds the paths of its files in the
// folder, creates the folder and the box file when missing and settles a
// compaction file left by an interrupted compaction.

#include "wisp/backend/storage_backend_file.h"
#include "wisp/io/file_system.h"

#include <memory>
#include <optional>
#include <string>

namespace wisp {

class BackendManager {
public:
#ifdef _WIN32
    static constexpr char nativeSeparator = '\\';
#else
    static constexpr char nativeSeparator = '/';
#endif

    explicit BackendManager(FileSystem& fs = posixFileSystem(), char separator = nativeSeparator)
        : m_fs(fs), m_separator(separator)
    {}
    static BackendManager select()
    {
        return BackendManager();
    }

    char separator() const
    {
        return m_separator;
    }
    FileSystem& fileSystem() const
    {
        return m_fs;
    }

    // The opened (not yet initialised) backend of box `name` (lower-case) in
    // `folder`. Without a folder: WispError "Wisp has no folder: ...".
    std::unique_ptr<StorageBackendFile> open(const std::string& name, const std::optional<std::string>& folder);

    // The held backend of box `name` in `folder` (see
    // StorageBackendFile::openHeld), not yet initialised: creates, removes and
    // renames nothing. WispError when a compaction file lies beside it.
    std::unique_ptr<StorageBackendFile> hold(const std::string& name, const std::string& folder);

    // The box file's path, after deleting a compaction file beside it, or
    // renaming one that stands alone into its place, or creating it empty.
    std::string findWispFileAndCleanUp(const std::string& name, const std::string& folder);

private:
    std::string folderPath(const std::string& folder) const;

    FileSystem& m_fs;
    char m_separator;
};

} // namespace wisp
