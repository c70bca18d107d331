#pragma once

#include <QString>

namespace kobrix {

// Makes a file that was written and closed durable on disk (fsync), or the
// entries of a folder (where the system allows it; elsewhere a folder needs
// nothing). Returns "" on success, else the reason. Many files written first
// and synced afterwards cost about one flush instead of one each.
QString syncToDisk(const QString& path);

} // namespace kobrix
