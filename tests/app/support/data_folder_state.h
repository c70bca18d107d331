#pragma once

// What a write, a lock or a new file in a data folder would change: every
// file below it (hidden ones and lock files too) by its path under the
// folder, with the SHA-1 of its bytes; folders as entries of their own.

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <map>
#include <string>

namespace kobrix::test {

inline std::map<std::string, std::string> dataFolderState(const QString& folder)
{
    std::map<std::string, std::string> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        std::string& hash = out[path.mid(folder.size()).toStdString()];
        if (it.fileInfo().isDir()) {
            hash = "folder";
            continue;
        }
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex().toStdString();
    }
    return out;
}

} // namespace kobrix::test
