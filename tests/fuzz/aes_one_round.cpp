/*
 * Recomputes the authentication codes of an AES Crypt file in place so that they match its current
 * bytes under a fixed password. fixAesMacs() finds the fields by version, derives a key with one
 * hash round and writes one code for version 0 or two for versions 1 and 2. A file that is too
 * short or has another header or version is left as it is.
 */
#include "aes_one_round.h"

#include <QtEndian>

#include <array>
#include <cstring>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

namespace fuzz {

namespace {

constexpr int kBlock = 16;
constexpr int kKey = 32;
constexpr int kMac = 32;

using Key = std::array<unsigned char, kKey>;

QByteArray passwordBytes()
{
    const QString password = aesPassword();
    QByteArray bytes(password.size() * 2, '\0');
    // The byte order is fixed here whatever the machine's own, with two bytes per UTF-16 unit and
    // no terminator.
    qToLittleEndian<char16_t>(password.utf16(), password.size(), bytes.data());
    return bytes;
}

// One round of the format's derivation: SHA-256 over the IV padded to 32
// bytes and the password in UTF-16LE.
Key deriveOneRound(const unsigned char* iv)
{
    const QByteArray password = passwordBytes();
    QByteArray input(kKey, '\0');
    std::memcpy(input.data(), iv, kBlock);
    input += password;
    Key key{};
    SHA256(reinterpret_cast<const unsigned char*>(input.constData()), size_t(input.size()), key.data());
    return key;
}

void hmacInto(const unsigned char* key, const char* data, qsizetype length, char* out)
{
    unsigned int len = kMac;
    HMAC(EVP_sha256(), key, kKey, reinterpret_cast<const unsigned char*>(data), size_t(length),
         reinterpret_cast<unsigned char*>(out), &len);
}

// Padding is off because the input is whole blocks with nothing added, so the update call already
// yields all n bytes. n must be a multiple of 16.
bool decryptCbc(const unsigned char* key, const unsigned char* iv, const unsigned char* in, unsigned char* out, int n)
{
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    const bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv) == 1 &&
                    EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 && EVP_DecryptUpdate(ctx, out, &len, in, n) == 1;
    EVP_CIPHER_CTX_free(ctx);
    return ok && len == n;
}

} // namespace

QString aesPassword()
{
    return QStringLiteral("Prüfung-2025");
}

void fixAesMacs(QByteArray& file)
{
    auto* bytes = reinterpret_cast<unsigned char*>(file.data());
    const qsizetype size = file.size();
    if (size < 5 || std::memcmp(bytes, "AES", 3) != 0)
        return;
    const int version = bytes[3];
    // Three bytes of signature, the version and one more byte come first, so the body starts at 5.
    qsizetype pos = 5;
    if (version == 0) {
        if (size < pos + kBlock + kMac)
            return;
        const Key key = deriveOneRound(bytes + pos);
        const qsizetype dataStart = pos + kBlock;
        // The code covers what lies between the IV and the last 32 bytes, which receive the
        // result.
        hmacInto(key.data(), file.constData() + dataStart, size - kMac - dataStart, file.data() + size - kMac);
        return;
    }
    if (version > 2)
        return;
    if (version == 2) {
        // Each extension has a two-byte length, high byte first, so 01 02 means 258; a length of 0
        // ends the list. A length that runs past the end is caught by the size check of the next
        // round or the one after the loop.
        for (int count = 0; count <= 1024; ++count) {
            if (pos + 2 > size)
                return;
            const int n = (bytes[pos] << 8) | bytes[pos + 1];
            pos += 2;
            if (n == 0)
                break;
            pos += n;
        }
    }
    // The fixed parts add up to 129 bytes, so with the body at 5 a file needs at least 134. At
    // that size the encrypted data is empty and the length passed to the last code is 0.
    if (size < pos + kBlock + kBlock + kKey + kMac + 1 + kMac)
        return;
    const Key derived = deriveOneRound(bytes + pos);
    unsigned char* sealed = bytes + pos + kBlock;
    // This code is taken over the still encrypted 48 bytes, so it can be written before they are
    // decrypted.
    hmacInto(derived.data(), reinterpret_cast<const char*>(sealed), kBlock + kKey,
             reinterpret_cast<char*>(sealed + kBlock + kKey));
    std::array<unsigned char, kBlock + kKey> inner{};
    if (!decryptCbc(derived.data(), bytes + pos, sealed, inner.data(), kBlock + kKey))
        return;
    const qsizetype dataStart = pos + kBlock + kBlock + kKey + kMac;
    // The decrypted block holds 16 bytes of IV and then the key, hence the offset. The single byte
    // before the final code is not covered by it.
    hmacInto(inner.data() + kBlock, file.constData() + dataStart, size - kMac - 1 - dataStart,
             file.data() + size - kMac);
}

} // namespace fuzz
