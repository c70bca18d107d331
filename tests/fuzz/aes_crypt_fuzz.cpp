// AES Crypt decryption of any file (versions 0 to 2) with the one-round key
// derivation of this harness's build and both authentication codes made to
// fit. A file that decrypts must encrypt and decrypt back to the same plain
// bytes; a file that does not must leave no output behind.

#include "aes_one_round.h"
#include "fuzz_support.h"
#include "platform/aes_crypt.h"

#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <string>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fuzz::fail("cannot read " + path.toStdString());
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    fuzz::fixAesMacs(file);
    const QString folder = QString::fromStdString(fuzz::scratchFolder());
    const QString source = folder + QStringLiteral("/input.aes");
    const QString plain = folder + QStringLiteral("/plain");
    const QString again = folder + QStringLiteral("/again.aes");
    const QString plainAgain = folder + QStringLiteral("/plain-again");
    for (const QString& path : {source, plain, again, plainAgain})
        QFile::remove(path);
    fuzz::writeFile(source.toStdString(), reinterpret_cast<const std::uint8_t*>(file.constData()),
                    std::size_t(file.size()));

    kobrix::AesCrypt crypt;
    crypt.setPassword(fuzz::aesPassword());
    crypt.setSyncEachFile(false);
    try {
        crypt.decryptFileToFile(source, plain);
    } catch (const kobrix::AesCryptError&) {
        if (QFile::exists(plain))
            fuzz::fail("a failed decryption left its output behind");
        return 0;
    }
    const QByteArray decrypted = readAll(plain);
    try {
        crypt.encryptFileToFile(plain, again);
        crypt.decryptFileToFile(again, plainAgain);
    } catch (const kobrix::AesCryptError& e) {
        fuzz::fail("a decrypted file does not encrypt and decrypt again: " + e.message().toStdString());
    }
    if (readAll(plainAgain) != decrypted)
        fuzz::fail("a decrypted file changed through encryption and decryption");
    return 0;
}
