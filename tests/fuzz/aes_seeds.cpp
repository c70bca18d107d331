// Writes the seed corpus of the AES Crypt target with the harness's own
// one-round build of the AES Crypt code: version 2 files as it writes them,
// of several plain lengths, and the same contents in the older version 1 and
// version 0 layouts (their codes are refitted by the target).
//
// Usage: fuzz_aes_seeds <corpus folder>

#include "aes_one_round.h"
#include "platform/aes_crypt.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_aes_seeds <corpus folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/aes_crypt");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    kobrix::AesCrypt crypt;
    crypt.setPassword(fuzz::aesPassword());
    crypt.setSyncEachFile(false);
    for (int length : {0, 1, 15, 16, 17, 100}) {
        QByteArray plain;
        for (int i = 0; i < length; ++i)
            plain.append(char('a' + i % 26));
        const QString v2 = folder + QStringLiteral("/v2-%1").arg(length);
        crypt.encryptDataToFile(plain, v2);
        const QByteArray file = readAll(v2);
        // Version 1: the same file without the extensions block.
        qsizetype pos = 5;
        while (pos + 2 <= file.size()) {
            const int n = (uchar(file[pos]) << 8) | uchar(file[pos + 1]);
            pos += 2;
            if (n == 0)
                break;
            pos += n;
        }
        QByteArray v1 = file.left(5) + file.mid(pos);
        v1[3] = 1;
        writeAll(folder + QStringLiteral("/v1-%1").arg(length), v1);
        // Version 0: the length byte in the reserved place, IV, the ciphertext
        // blocks, the code (refitted by the target).
        QByteArray v0 = QByteArrayLiteral("AES");
        v0.append(char(0));
        v0.append(char(length % 16));
        v0.append(file.mid(pos, 16));
        v0.append(QByteArray(((length + 15) / 16) * 16, 'x'));
        v0.append(QByteArray(32, '\0'));
        writeAll(folder + QStringLiteral("/v0-%1").arg(length), v0);
    }
    std::printf("fuzz_aes_seeds: %d files\n", int(QDir(folder).entryList(QDir::Files).size()));
    return 0;
}
