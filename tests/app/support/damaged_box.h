#pragma once

// Box files damaged on purpose, and a box held open by "another kobrix".

#include "wisp/io/file_system.h"
#include "wisp/util/crc32.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace kobrix::test {

// A sound frame (length and checksum right) under integer key `key` whose
// value is `value` (type byte and payload) as given.
inline std::vector<std::uint8_t> soundFrame(std::uint32_t key, const std::vector<std::uint8_t>& value)
{
    const auto length = static_cast<std::uint32_t>(4 + 5 + value.size() + 4);
    std::vector<std::uint8_t> frame;
    for (int i = 0; i < 4; ++i)
        frame.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    frame.push_back(0x00);
    for (int i = 0; i < 4; ++i)
        frame.push_back(static_cast<std::uint8_t>(key >> (8 * i)));
    frame.insert(frame.end(), value.begin(), value.end());
    const std::uint32_t crc = wisp::Crc32::compute(frame.data(), 0, frame.size());
    for (int i = 0; i < 4; ++i)
        frame.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return frame;
}

// Appends a sound frame whose value has the unused type byte 13: the box
// cannot be opened, and nothing may be cut.
inline void appendUndecodableFrame(const QString& boxFile)
{
    const std::vector<std::uint8_t> frame = soundFrame(7, {0x0D, 0x01});
    QFile file(boxFile);
    if (file.open(QIODevice::Append))
        file.write(reinterpret_cast<const char*>(frame.data()), qint64(frame.size()));
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Holds the lock of the box file `boxFile` (".wisp" replaced by ".lock") as
// a second kobrix would while the box is open there.
inline std::unique_ptr<wisp::FileLock> holdBoxLock(const QString& boxFile)
{
    QString lock = boxFile;
    lock.chop(5);
    lock += QStringLiteral(".lock");
    return wisp::posixFileSystem().lock(lock.toStdString());
}

} // namespace kobrix::test
