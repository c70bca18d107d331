#include "platform/aes_crypt.h"

#include "kobrix_identity.h"
#include "platform/private_files.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

// The key derivation hashes 8192 short messages per file; the one-shot SHA-256
// functions do that at less than half the cost of the EVP digest interface,
// which dominates the time for box-sized files. They are deprecated but kept
// in OpenSSL 3.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

// The AES Crypt format, as written here (version 2):
//   "AES", version 2, reserved 0,
//   extensions: { 2-byte big-endian length, identifier, 0, contents }...,
//               terminated by a length of 0,
//   IV1 (16), AES-256-CBC(derived key, IV1) of IV2 (16) + key2 (32),
//   HMAC-SHA256(derived key) of those 48 bytes,
//   AES-256-CBC(key2, IV2) of the plain bytes, the last block padded,
//   one byte: plain length modulo 16,
//   HMAC-SHA256(key2) of the ciphertext.
// The derived key is 8192 rounds of SHA-256 over (32-byte digest || password
// in UTF-16LE), starting from IV1 padded with zeros to 32 bytes.
// Version 1 is version 2 without extensions. Version 0 keeps the length byte
// in the reserved position, encrypts the data directly with the derived key
// and IV1, and ends with HMAC-SHA256(derived key) of the ciphertext.

namespace kobrix {

namespace {

// The format fixes 8192 rounds. Only the fuzzing harness compiles this file
// with one round (its own copy), so that an input costs one hash, not 8192.
#ifndef KOBRIX_AES_KDF_ROUNDS
#define KOBRIX_AES_KDF_ROUNDS 8192
#endif
constexpr int kKdfRounds = KOBRIX_AES_KDF_ROUNDS;
constexpr qint64 kChunk = 1 << 20;           // streaming unit, a multiple of the block size
constexpr qint64 kWholeFileLimit = 64 << 20; // ciphertexts up to this size are verified from memory
constexpr int kBlock = 16;
constexpr int kKeyLen = 32;
constexpr int kMacLen = 32;

using Key = std::array<unsigned char, kKeyLen>;
using Iv = std::array<unsigned char, kBlock>;
using Mac = std::array<unsigned char, kMacLen>;

// Key material on the stack is wiped when it goes out of scope.
template <typename T> struct Wiped {
    T value{};
    ~Wiped() { OPENSSL_cleanse(value.data(), value.size()); }
    unsigned char* data() { return value.data(); }
    const unsigned char* data() const { return value.data(); }
};

const EVP_CIPHER* aes256Cbc()
{
    static EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    return cipher;
}

EVP_MAC* hmacAlgorithm()
{
    static EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    return mac;
}

[[noreturn]] void cryptoFailure()
{
    throw AesCryptError(QStringLiteral("Fehler in der Verschlüsselungsbibliothek."));
}

void randomBytes(unsigned char* out, int n)
{
    if (RAND_bytes(out, n) != 1)
        throw AesCryptError(QStringLiteral("Der Zufallsgenerator des Systems liefert keine Daten."));
}

// 8192 rounds of SHA-256 over the running digest and the password.
void deriveKey(const Iv& iv, const QByteArray& password, Key& key)
{
    key.fill(0);
    std::memcpy(key.data(), iv.data(), iv.size());
    SHA256_CTX ctx;
    for (int i = 0; i < kKdfRounds; ++i) {
        if (SHA256_Init(&ctx) != 1 || SHA256_Update(&ctx, key.data(), key.size()) != 1 ||
            SHA256_Update(&ctx, password.constData(), size_t(password.size())) != 1 ||
            SHA256_Final(key.data(), &ctx) != 1)
            cryptoFailure();
    }
    OPENSSL_cleanse(&ctx, sizeof ctx);
}

class Hmac {
public:
    explicit Hmac(const unsigned char* key)
    {
        if (!hmacAlgorithm() || !(m_ctx = EVP_MAC_CTX_new(hmacAlgorithm())))
            cryptoFailure();
        char digest[] = "SHA256";
        const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                     OSSL_PARAM_construct_end()};
        if (EVP_MAC_init(m_ctx, key, kKeyLen, params) != 1)
            cryptoFailure();
    }
    ~Hmac() { EVP_MAC_CTX_free(m_ctx); }
    Hmac(const Hmac&) = delete;
    Hmac& operator=(const Hmac&) = delete;

    void update(const unsigned char* data, qint64 n)
    {
        if (n > 0 && EVP_MAC_update(m_ctx, data, size_t(n)) != 1)
            cryptoFailure();
    }
    Mac final()
    {
        Mac out{};
        size_t len = 0;
        if (EVP_MAC_final(m_ctx, out.data(), &len, out.size()) != 1 || len != out.size())
            cryptoFailure();
        return out;
    }

private:
    EVP_MAC_CTX* m_ctx = nullptr;
};

// AES-256-CBC without padding; the callers pad and unpad themselves.
class Cbc {
public:
    Cbc(bool encrypt, const unsigned char* key, const unsigned char* iv)
    {
        if (!aes256Cbc() || !(m_ctx = EVP_CIPHER_CTX_new()) ||
            EVP_CipherInit_ex2(m_ctx, aes256Cbc(), key, iv, encrypt ? 1 : 0, nullptr) != 1 ||
            EVP_CIPHER_CTX_set_padding(m_ctx, 0) != 1)
            cryptoFailure();
    }
    ~Cbc() { EVP_CIPHER_CTX_free(m_ctx); }
    Cbc(const Cbc&) = delete;
    Cbc& operator=(const Cbc&) = delete;

    // `n` is a multiple of the block size; `out` may equal `in`.
    void update(const unsigned char* in, unsigned char* out, qint64 n)
    {
        while (n > 0) {
            const int step = int(std::min<qint64>(n, kChunk));
            int len = 0;
            if (EVP_CipherUpdate(m_ctx, out, &len, in, step) != 1 || len != step)
                cryptoFailure();
            in += step;
            out += step;
            n -= step;
        }
    }

private:
    EVP_CIPHER_CTX* m_ctx = nullptr;
};

bool sameMac(const Mac& a, const unsigned char* b)
{
    return CRYPTO_memcmp(a.data(), b, a.size()) == 0;
}

// A destination created exclusively, removed again unless committed.
class NewFile {
public:
    explicit NewFile(const QString& path) : m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, kPrivateFile)) {
            const QFileInfo info(path);
            if (info.exists() || info.isSymLink())
                throw AesCryptError(QStringLiteral("Die Zieldatei %1 existiert bereits.").arg(path));
            throw AesCryptError(
                QStringLiteral("Die Datei %1 kann nicht angelegt werden: %2").arg(path, m_file.errorString()));
        }
    }
    ~NewFile()
    {
        if (!m_committed) {
            m_file.close();
            QFile::remove(m_file.fileName());
        }
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    void write(const void* data, qint64 n)
    {
        const char* p = static_cast<const char*>(data);
        while (n > 0) {
            const qint64 written = m_file.write(p, n);
            if (written <= 0)
                fail();
            p += written;
            n -= written;
        }
    }

    // Finishes the file; with `sync` it is durable, so a finished copy
    // survives a power loss.
    void commit(bool sync)
    {
#ifdef _WIN32
        const bool synced = !sync || _commit(m_file.handle()) == 0;
#else
        const bool synced = !sync || ::fsync(m_file.handle()) == 0;
#endif
        if (!synced)
            fail();
        m_file.close();
        if (m_file.error() != QFileDevice::NoError)
            fail();
        m_committed = true;
    }

private:
    [[noreturn]] void fail()
    {
        throw AesCryptError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                                .arg(m_file.fileName(), m_file.errorString()));
    }

    QFile m_file;
    bool m_committed = false;
};

class SourceFile {
public:
    explicit SourceFile(const QString& path) : m_file(path)
    {
        if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            throw AesCryptError(
                QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(path, m_file.errorString()));
    }
    QString path() const { return m_file.fileName(); }
    qint64 size() const { return m_file.size(); }
    void seek(qint64 pos)
    {
        if (!m_file.seek(pos))
            throw damaged(m_file.fileName());
    }

    // Reads up to `n` bytes, fewer only at the end of the file.
    qint64 read(void* data, qint64 n)
    {
        char* p = static_cast<char*>(data);
        qint64 total = 0;
        while (total < n) {
            const qint64 got = m_file.read(p + total, n - total);
            if (got < 0)
                throw AesCryptError(QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2")
                                        .arg(m_file.fileName(), m_file.errorString()));
            if (got == 0)
                break;
            total += got;
        }
        return total;
    }
    // Reads exactly `n` bytes at `pos`; a shorter file is damaged.
    void readAt(qint64 pos, void* data, qint64 n)
    {
        if (!m_file.seek(pos) || read(data, n) != n)
            throw damaged(m_file.fileName());
    }

    static AesCryptError damaged(const QString& path)
    {
        return AesCryptError(QStringLiteral("Die Datei %1 ist beschädigt oder unvollständig.").arg(path));
    }

private:
    QFile m_file;
};

// Where the plain bytes of an encryption come from: a memory block or a file.
class PlainSource {
public:
    virtual ~PlainSource() = default;
    // Points `data` at the next bytes, at most kChunk of them; fewer only at the end.
    virtual qint64 next(const unsigned char*& data) = 0;
};

class MemorySource final : public PlainSource {
public:
    explicit MemorySource(QByteArrayView bytes) : m_bytes(bytes) {}
    qint64 next(const unsigned char*& data) override
    {
        const qint64 n = std::min<qint64>(kChunk, m_bytes.size() - m_pos);
        data = reinterpret_cast<const unsigned char*>(m_bytes.data()) + m_pos;
        m_pos += n;
        return n;
    }

private:
    QByteArrayView m_bytes;
    qint64 m_pos = 0;
};

class FileSource final : public PlainSource {
public:
    explicit FileSource(const QString& path) : m_file(path), m_buffer(std::make_unique<unsigned char[]>(kChunk)) {}
    qint64 next(const unsigned char*& data) override
    {
        data = m_buffer.get();
        return m_file.read(m_buffer.get(), kChunk);
    }

private:
    SourceFile m_file;
    std::unique_ptr<unsigned char[]> m_buffer;
};

QByteArray creatorExtension()
{
    QByteArray ext("CREATED_BY");
    ext.append('\0');
    ext.append("kobrix " KOBRIX_VERSION);
    return ext;
}

void appendLength(QByteArray& out, int n)
{
    out.append(char((n >> 8) & 0xff));
    out.append(char(n & 0xff));
}

} // namespace

// A salt given to many files and the key the password derives from it.
struct AesCrypt::SharedSalt {
    Iv iv{};
    Wiped<Key> key;
};

namespace {

// The salt (IV1) of a file and the key derived from it: a shared one, or a
// fresh one for this file alone.
struct FileSalt {
    FileSalt(const Iv* sharedIv, const Key* sharedKey, const QByteArray& password)
    {
        if (sharedIv && sharedKey) {
            iv = *sharedIv;
            derived.value = *sharedKey;
            return;
        }
        randomBytes(iv.data(), kBlock);
        deriveKey(iv, password, derived.value);
    }
    Iv iv{};
    Wiped<Key> derived;
};

void encryptToFile(PlainSource& source, const FileSalt& salt, const QString& destination, bool sync)
{
    const Iv& iv1 = salt.iv;
    const Wiped<Key>& derived = salt.derived;
    Wiped<std::array<unsigned char, kBlock + kKeyLen>> inner; // IV2 followed by key2
    randomBytes(inner.data(), int(inner.value.size()));
    const unsigned char* iv2 = inner.data();
    const unsigned char* key2 = inner.data() + kBlock;

    QByteArray header("AES\x02\x00", 5);
    const QByteArray creator = creatorExtension();
    appendLength(header, int(creator.size()));
    header.append(creator);
    appendLength(header, 128); // room that other tools may fill in later
    header.append(128, '\0');
    appendLength(header, 0);
    header.append(reinterpret_cast<const char*>(iv1.data()), kBlock);

    std::array<unsigned char, kBlock + kKeyLen> sealed{};
    Cbc(true, derived.data(), iv1.data()).update(inner.data(), sealed.data(), qint64(sealed.size()));
    Hmac headerMac(derived.data());
    headerMac.update(sealed.data(), qint64(sealed.size()));
    const Mac mac1 = headerMac.final();
    header.append(reinterpret_cast<const char*>(sealed.data()), qint64(sealed.size()));
    header.append(reinterpret_cast<const char*>(mac1.data()), kMacLen);

    NewFile out(destination);
    out.write(header.constData(), header.size());

    Cbc cipher(true, key2, iv2);
    Hmac dataMac(key2);
    // Room for one chunk, its padding block and the trailer, so a small file is one write.
    auto buffer = std::make_unique<unsigned char[]>(kChunk + kBlock + 1 + kMacLen);
    qint64 total = 0;
    for (;;) {
        const unsigned char* plain = nullptr;
        const qint64 n = source.next(plain);
        total += n;
        qint64 full = n - n % kBlock;
        cipher.update(plain, buffer.get(), full);
        if (n % kBlock) {
            // The last partial block is padded with the count of padding bytes.
            unsigned char last[kBlock];
            const int rest = int(n % kBlock);
            std::memcpy(last, plain + full, size_t(rest));
            std::memset(last + rest, kBlock - rest, size_t(kBlock - rest));
            cipher.update(last, buffer.get() + full, kBlock);
            full += kBlock;
        }
        dataMac.update(buffer.get(), full);
        if (n < kChunk) {
            buffer[full] = static_cast<unsigned char>(total % kBlock);
            const Mac mac2 = dataMac.final();
            std::memcpy(buffer.get() + full + 1, mac2.data(), kMacLen);
            out.write(buffer.get(), full + 1 + kMacLen);
            break;
        }
        out.write(buffer.get(), full);
    }
    out.commit(sync);
}

// Where the ciphertext sits in a file and how to open it.
struct Layout {
    qint64 dataStart = 0;
    qint64 dataLength = 0;
    int lastBlockLength = 0; // plain length modulo 16
    qint64 dataMacPos = 0;
    bool headerChecked = false; // whether the password was already confirmed by the header's code
    Wiped<Key> key;             // key of the ciphertext
    Iv iv{};
};

Layout readLayout(SourceFile& in, const QByteArray& password)
{
    const QString path = in.path();
    const qint64 size = in.size();
    unsigned char head[5];
    if (size < 5 || in.read(head, 5) != 5 || std::memcmp(head, "AES", 3) != 0)
        throw AesCryptError(QStringLiteral("Die Datei %1 ist keine AES-Crypt-Datei.").arg(path));
    const int version = head[3];
    if (version > 2)
        throw AesCryptError(
            QStringLiteral("Die AES-Crypt-Version %1 der Datei %2 wird nicht unterstützt.").arg(version).arg(path));

    Layout layout;
    qint64 pos = 5;
    if (version == 0) {
        // Length byte, IV, ciphertext, HMAC of the ciphertext under the derived key.
        if (size < pos + kBlock + kMacLen)
            throw SourceFile::damaged(path);
        in.readAt(pos, layout.iv.data(), kBlock);
        deriveKey(layout.iv, password, layout.key.value);
        layout.lastBlockLength = head[4] & 0x0f;
        layout.dataStart = pos + kBlock;
        layout.dataMacPos = size - kMacLen;
        layout.dataLength = layout.dataMacPos - layout.dataStart;
        return layout;
    }
    if (version == 2) {
        for (int count = 0;; ++count) {
            unsigned char len[2];
            in.readAt(pos, len, 2);
            pos += 2;
            const int n = (len[0] << 8) | len[1];
            if (n == 0)
                break;
            pos += n;
            if (pos > size || count > 1024)
                throw SourceFile::damaged(path);
        }
    }
    if (size < pos + kBlock + kBlock + kKeyLen + kMacLen + 1 + kMacLen)
        throw SourceFile::damaged(path);
    Iv iv1;
    std::array<unsigned char, kBlock + kKeyLen + kMacLen> sealed{};
    in.readAt(pos, iv1.data(), kBlock);
    in.readAt(pos + kBlock, sealed.data(), qint64(sealed.size()));
    Wiped<Key> derived;
    deriveKey(iv1, password, derived.value);
    Hmac headerMac(derived.data());
    headerMac.update(sealed.data(), kBlock + kKeyLen);
    if (!sameMac(headerMac.final(), sealed.data() + kBlock + kKeyLen))
        throw AesCryptError(QStringLiteral("Falsches Passwort oder beschädigte Datei: %1").arg(path));
    Wiped<std::array<unsigned char, kBlock + kKeyLen>> inner;
    Cbc(false, derived.data(), iv1.data()).update(sealed.data(), inner.data(), kBlock + kKeyLen);
    std::memcpy(layout.iv.data(), inner.data(), kBlock);
    std::memcpy(layout.key.data(), inner.data() + kBlock, kKeyLen);

    unsigned char last = 0;
    in.readAt(size - kMacLen - 1, &last, 1);
    layout.lastBlockLength = last & 0x0f;
    layout.headerChecked = true;
    layout.dataStart = pos + kBlock + qint64(sealed.size());
    layout.dataMacPos = size - kMacLen;
    layout.dataLength = layout.dataMacPos - 1 - layout.dataStart;
    return layout;
}

qint64 plainLength(const Layout& layout)
{
    return layout.lastBlockLength == 0 ? layout.dataLength : layout.dataLength - kBlock + layout.lastBlockLength;
}

void decryptToFile(SourceFile& in, const QByteArray& password, const QString& destination, bool sync)
{
    const Layout layout = readLayout(in, password);
    const QString path = in.path();
    if (layout.dataLength % kBlock != 0 || (layout.dataLength == 0 && layout.lastBlockLength != 0))
        throw SourceFile::damaged(path);
    Mac storedMac;
    in.readAt(layout.dataMacPos, storedMac.data(), kMacLen);
    const QString wrongMac = layout.headerChecked
                                 ? SourceFile::damaged(path).message()
                                 : QStringLiteral("Falsches Passwort oder beschädigte Datei: %1").arg(path);

    if (layout.dataLength <= kWholeFileLimit) {
        // Box-sized files: one read, verify, decrypt in place, one write.
        auto data = std::make_unique<unsigned char[]>(size_t(std::max<qint64>(layout.dataLength, 1)));
        in.readAt(layout.dataStart, data.get(), layout.dataLength);
        Hmac mac(layout.key.data());
        mac.update(data.get(), layout.dataLength);
        if (!sameMac(mac.final(), storedMac.data()))
            throw AesCryptError(wrongMac);
        Cbc(false, layout.key.data(), layout.iv.data()).update(data.get(), data.get(), layout.dataLength);
        NewFile out(destination);
        out.write(data.get(), plainLength(layout));
        OPENSSL_cleanse(data.get(), size_t(layout.dataLength));
        out.commit(sync);
        return;
    }

    // Large files: a verifying pass, then a decrypting pass that checks the
    // code again, in case the file changed in between.
    auto buffer = std::make_unique<unsigned char[]>(kChunk);
    auto pass = [&](NewFile* out) {
        Hmac mac(layout.key.data());
        std::unique_ptr<Cbc> cipher;
        if (out)
            cipher = std::make_unique<Cbc>(false, layout.key.data(), layout.iv.data());
        qint64 left = layout.dataLength;
        qint64 plainLeft = plainLength(layout);
        in.seek(layout.dataStart);
        while (left > 0) {
            const qint64 n = std::min(left, kChunk);
            if (in.read(buffer.get(), n) != n)
                throw SourceFile::damaged(path);
            mac.update(buffer.get(), n);
            if (out) {
                cipher->update(buffer.get(), buffer.get(), n);
                const qint64 keep = std::min(n, plainLeft);
                out->write(buffer.get(), keep);
                plainLeft -= keep;
            }
            left -= n;
        }
        if (!sameMac(mac.final(), storedMac.data()))
            throw AesCryptError(wrongMac);
    };
    pass(nullptr);
    NewFile out(destination);
    pass(&out);
    OPENSSL_cleanse(buffer.get(), size_t(kChunk));
    out.commit(sync);
}

} // namespace

AesCrypt::AesCrypt() = default;

AesCrypt::~AesCrypt()
{
    OPENSSL_cleanse(m_password.data(), size_t(m_password.size()));
}

void AesCrypt::forgetSalt()
{
    m_salt.reset();
}

void AesCrypt::shareSalt()
{
    requirePassword();
    auto salt = std::make_unique<SharedSalt>();
    randomBytes(salt->iv.data(), kBlock);
    deriveKey(salt->iv, m_password, salt->key.value);
    m_salt = std::move(salt);
}

void AesCrypt::setPassword(const QString& password)
{
    forgetSalt();
    OPENSSL_cleanse(m_password.data(), size_t(m_password.size()));
    m_password.clear();
    if (password.isEmpty())
        throw AesCryptError(QStringLiteral("Es wurde kein Passwort angegeben."));
    m_password.resize(password.size() * 2);
    qToLittleEndian<char16_t>(password.utf16(), password.size(), m_password.data());
}

void AesCrypt::requirePassword() const
{
    if (m_password.isEmpty())
        throw AesCryptError(QStringLiteral("Es wurde kein Passwort angegeben."));
}

void AesCrypt::encryptDataToFile(QByteArrayView plain, const QString& destination) const
{
    requirePassword();
    MemorySource source(plain);
    const FileSalt salt(m_salt ? &m_salt->iv : nullptr, m_salt ? &m_salt->key.value : nullptr, m_password);
    encryptToFile(source, salt, destination, m_syncEachFile);
}

void AesCrypt::encryptFileToFile(const QString& source, const QString& destination) const
{
    requirePassword();
    FileSource input(source);
    const FileSalt salt(m_salt ? &m_salt->iv : nullptr, m_salt ? &m_salt->key.value : nullptr, m_password);
    encryptToFile(input, salt, destination, m_syncEachFile);
}

void AesCrypt::decryptFileToFile(const QString& source, const QString& destination) const
{
    requirePassword();
    SourceFile input(source);
    decryptToFile(input, m_password, destination, m_syncEachFile);
}

} // namespace kobrix
