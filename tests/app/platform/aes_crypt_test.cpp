/*
 * Checks AesCrypt by writing encrypted files, reading them back and damaging them. The fixture
 * gives its tests a temporary folder and an AesCrypt with its password set, since encrypting
 * without one throws. headerLength finds where the ciphertext starts, and the layout and damage
 * checks count back from there: IV1 at -96, the sealed IV2 and key at -80, the header MAC at -32.
 * runReference passes files to a Python program, so a mistake made alike in writing and reading
 * still shows. Damaged files go through expectRefused, which also demands that no output remains.
 */
#include "app/test_files.h"
#include "platform/aes_crypt.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kobrix::AesCrypt;
using kobrix::AesCryptError;
using namespace kobrix::test;

namespace {

// Characters outside ASCII matter here: AesCrypt and the reference must turn the password into the
// same bytes, or neither could read the other's files.
const QString kPassword = QStringLiteral("Größe€ und 42");

class AesCryptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test writes to paths in
        // a folder that was never created.
        ASSERT_TRUE(m_dir.isValid());
        m_crypt.setPassword(kPassword);
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Decrypting `source` must fail with nothing written to a fresh destination.
    void expectRefused(const QString& source, const char* what)
    {
        // The name is the same on every call, so the removal at the end matters: a leftover from
        // one case would make the next fail with "existiert bereits" and pass as a refusal for the
        // wrong reason. An exception of another type is not caught and fails the test.
        const QString out = path(QStringLiteral("refused.out"));
        try {
            m_crypt.decryptFileToFile(source, out);
            ADD_FAILURE() << what << ": accepted";
        } catch (const AesCryptError& e) {
            // The message may reach a log or a dialog, so it has to say something but must not
            // repeat the password.
            EXPECT_FALSE(e.message().contains(kPassword)) << what;
            EXPECT_FALSE(e.message().isEmpty()) << what;
        }
        EXPECT_FALSE(QFileInfo::exists(out)) << what << ": plain output left behind";
        QFile::remove(out);
    }

    // Deletes the folder with all files in it when the fixture ends, so each test starts with an
    // empty one.
    QTemporaryDir m_dir;
    AesCrypt m_crypt;
};

// Runs the independent reader/writer; returns its exit code.
int runReference(const QStringList& args, const QString& password = kPassword)
{
    QProcess process;
    // Starts from the full system environment and adds one variable, because python3 is still
    // looked up through PATH. The password travels in that variable and not in the arguments.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("AESCRYPT_REF_PASSWORD"), password);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral("python3"),
                  QStringList{QStringLiteral(KOBRIX_TESTS_DIR "/app/platform/aescrypt_ref.py")} + args);
    // -1 covers a program that did not start, ran longer than two minutes or crashed. It differs
    // from the exit codes 0 and 2 that the tests expect, so such a run is never taken for an
    // answer of the reference.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// Length of everything before the ciphertext of a version 2 file that we
// wrote: signature, the creator extension, the empty 128-byte extension, the
// terminator, IV1, the sealed IV2 and key, and the header MAC. -1 if the
// extensions are not laid out that way.
qsizetype headerLength(const QByteArray& b)
{
    // Bytes 5 and 6 are read directly below, so they must exist. Later reads use mid(), which
    // returns a shorter array past the end; a cut file then fails a comparison and gives -1.
    if (b.size() < 7)
        return -1;
    // The length is big-endian. The casts are needed because char can be signed, and a byte from
    // 0x80 up would otherwise count as negative. Bytes 0x00 0x1B give 27, so pos is 34 and the
    // header ends at 34 + 132 + 96 = 262.
    const qsizetype creator = (quint8(b[5]) << 8) | quint8(b[6]);
    const qsizetype pos = 7 + creator;
    if (!b.mid(7, 11).startsWith(QByteArray("CREATED_BY\0", 11)) || b.mid(pos, 2) != QByteArray("\0\x80", 2) ||
        b.mid(pos + 2, 128) != QByteArray(128, '\0') || b.mid(pos + 130, 2) != QByteArray(2, '\0'))
        return -1;
    // The 132 bytes are the 2-byte length 0x0080, the 128 zero bytes it announces and the 2-byte
    // terminator.
    return pos + 132 + 16 + 48 + 32;
}

} // namespace

TEST_F(AesCryptTest, RoundTripsAllSizesFromMemoryAndFromFiles)
{
    // The sizes lie below, on and above the 16-byte block and 1 MiB, where rounding and reading in
    // pieces go wrong first. Size 0 gives a file of header and trailer with no ciphertext.
    const qsizetype sizes[] = {0, 1, 15, 16, 17, 4095, (1 << 20) - 1, 1 << 20, (1 << 20) + 1, 5 * (1 << 20) + 7};
    for (qsizetype size : sizes) {
        const QByteArray plain = randomBytes(size, quint32(size));
        const QString tag = QString::number(size);
        const QString fromMemory = path(tag + QStringLiteral(".mem.aes"));
        const QString plainFile = path(tag + QStringLiteral(".plain"));
        const QString fromFile = path(tag + QStringLiteral(".file.aes"));
        writeFile(plainFile, plain);
        m_crypt.encryptDataToFile(plain, fromMemory);
        m_crypt.encryptFileToFile(plainFile, fromFile);

        for (const QString& encrypted : {fromMemory, fromFile}) {
            const QByteArray bytes = readFile(encrypted);
            // The explicit length is needed because the last byte is zero; without it the literal
            // would end one byte early.
            EXPECT_TRUE(bytes.startsWith(QByteArray("\x41\x45\x53\x02\x00", 5))) << size;
            // Ciphertext is the plain length rounded up to whole blocks.
            EXPECT_EQ(headerLength(bytes), bytes.size() - ((size + 15) / 16) * 16 - 1 - 32) << size;
            // The trailer is one byte with the plain length modulo 16, then the 32-byte MAC, so
            // that byte is 33 from the end. For 17 plain bytes the ciphertext is 32 bytes and the
            // byte is 1; for 16 it is 16 bytes and the byte is 0, which means a full last block
            // and not an empty one.
            EXPECT_EQ(quint8(bytes[bytes.size() - 33]), size % 16) << size;
            const QString out = encrypted + QStringLiteral(".out");
            m_crypt.decryptFileToFile(encrypted, out);
            EXPECT_EQ(readFile(out), plain) << size;
        }
        // Fresh random keys for every file: two encryptions never look alike.
        const QByteArray a = readFile(fromMemory), b = readFile(fromFile);
        // Compares the 96 bytes before the ciphertext and not the ciphertext itself, which is
        // empty for size 0 and would then be equal.
        EXPECT_NE(a.mid(headerLength(a) - 96, 96), b.mid(headerLength(b) - 96, 96)) << size;
    }
}

TEST_F(AesCryptTest, LargeFileIsVerifiedBeforeItIsDecrypted)
{
    // Beyond the in-memory limit the reader makes a verifying pass first.
    const QByteArray plain = randomBytes((65 << 20) + 5, 7);
    const QString encrypted = path(QStringLiteral("large.aes"));
    m_crypt.encryptDataToFile(plain, encrypted);
    m_crypt.decryptFileToFile(encrypted, path(QStringLiteral("large.out")));
    // Compared inside EXPECT_TRUE so that a failure does not print two arrays of 65 MiB.
    EXPECT_TRUE(readFile(path(QStringLiteral("large.out"))) == plain);

    QByteArray damaged = readFile(encrypted);
    // The trailer takes the last 33 bytes, so 40 from the end is inside the last ciphertext block.
    // A reader that wrote while it was still checking would have put out nearly the whole file
    // before noticing this.
    damaged[damaged.size() - 40] = char(damaged[damaged.size() - 40] ^ 1);
    writeFile(path(QStringLiteral("large-damaged.aes")), damaged);
    expectRefused(path(QStringLiteral("large-damaged.aes")), "large damaged");
}

TEST_F(AesCryptTest, RefusesWrongPasswordDamageAndTruncationWithoutOutput)
{
    const QByteArray plain = randomBytes(100000, 3);
    const QString good = path(QStringLiteral("good.aes"));
    m_crypt.encryptDataToFile(plain, good);
    const QByteArray bytes = readFile(good);
    const qsizetype header = headerLength(bytes);
    // With -1 the offsets below would be negative and would not hit the parts that the case names
    // promise.
    ASSERT_GT(header, 0);

    AesCrypt other;
    // The password differs by one added character, and the file itself is intact, so the message
    // has to blame the password.
    other.setPassword(kPassword + QStringLiteral("x"));
    const QString wrongOut = path(QStringLiteral("wrong.out"));
    try {
        other.decryptFileToFile(good, wrongOut);
        ADD_FAILURE() << "wrong password accepted";
    } catch (const AesCryptError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Passwort")));
    }
    EXPECT_FALSE(QFileInfo::exists(wrongOut));

    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // Works on a fresh copy each time, so every case has exactly one changed bit. The offsets
    // count back from the header's end: -60 is 20 bytes into the sealed part, past the 16 bytes of
    // IV2 and so in the key.
    auto flipped = [&](qsizetype at) {
        QByteArray b = bytes;
        b[at] = char(b[at] ^ 0x20);
        return b;
    };
    QByteArray version3 = bytes;
    // Byte 3 holds the version; the rest stays a valid version 2 file.
    version3[3] = 3;
    // The plain text is exactly 6250 blocks, so 100033 bytes follow the header. Cutting 16 leaves
    // 100017, which is 6249 blocks and a 33-byte trailer again: the length still fits, and the
    // contents have to give the damage away. Cutting 1 or 33 bytes leaves a length that does not
    // fit. A cut at 100 is inside the header, which takes at least 7 + 132 + 96 = 235 bytes.
    const Case cases[] = {
        {"flipped ciphertext byte", flipped(header + 5000)},
        {"flipped first ciphertext byte", flipped(header)},
        {"flipped IV1", flipped(header - 96)},
        {"flipped sealed key", flipped(header - 60)},
        {"flipped header MAC", flipped(header - 10)},
        {"flipped extension length", flipped(6)},
        {"flipped final MAC", flipped(bytes.size() - 1)},
        {"truncated by one byte", bytes.left(bytes.size() - 1)},
        {"truncated by the trailer", bytes.left(bytes.size() - 33)},
        {"truncated by a block", bytes.left(bytes.size() - 16)},
        {"cut inside the header", bytes.left(100)},
        {"only the signature", bytes.left(5)},
        {"empty file", QByteArray()},
        {"not an AES Crypt file", QByteArray("plain text, not encrypted at all").repeated(10)},
        {"unknown version", version3},
    };
    for (const Case& c : cases) {
        const QString file = path(QStringLiteral("case.aes"));
        QFile::remove(file);
        writeFile(file, c.bytes);
        expectRefused(file, c.what);
    }
}

TEST_F(AesCryptTest, NeverOverwritesAnExistingDestination)
{
    const QString plainFile = path(QStringLiteral("p"));
    writeFile(plainFile, "some plain bytes");
    const QString encrypted = path(QStringLiteral("p.aes"));
    m_crypt.encryptFileToFile(plainFile, encrypted);
    // Kept to show that both refused writes below leave the existing file as it was, neither
    // truncated nor replaced.
    const QByteArray before = readFile(encrypted);

    EXPECT_THROW(m_crypt.encryptDataToFile("other", encrypted), AesCryptError);
    EXPECT_THROW(m_crypt.encryptFileToFile(plainFile, encrypted), AesCryptError);
    EXPECT_EQ(readFile(encrypted), before);

    const QString existing = path(QStringLiteral("existing"));
    writeFile(existing, "keep me");
    try {
        m_crypt.decryptFileToFile(encrypted, existing);
        ADD_FAILURE() << "overwrote";
    } catch (const AesCryptError& e) {
        // The file and password are good here, so the text proves that the destination was the
        // reason for the refusal.
        EXPECT_TRUE(e.message().contains(QStringLiteral("existiert bereits")));
    }
    EXPECT_EQ(readFile(existing), QByteArray("keep me"));

    // A missing source leaves no destination either.
    EXPECT_THROW(m_crypt.encryptFileToFile(path(QStringLiteral("missing")), path(QStringLiteral("m.aes"))),
                 AesCryptError);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("m.aes"))));
}

TEST(AesCrypt, RefusesAnEmptyPassword)
{
    QTemporaryDir dir;
    // Not the fixture's object, which already has a password: this one has to refuse while none
    // was ever set.
    AesCrypt crypt;
    EXPECT_THROW(crypt.setPassword(QString()), AesCryptError);
    EXPECT_THROW(crypt.encryptDataToFile("x", dir.filePath(QStringLiteral("x.aes"))), AesCryptError);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x.aes"))));
    // Setting an empty password after a good one clears the good one.
    crypt.setPassword(QStringLiteral("gut"));
    EXPECT_THROW(crypt.setPassword(QString()), AesCryptError);
    EXPECT_FALSE(crypt.hasPassword());
    // If the failed call had kept the old password, this would encrypt with one the caller
    // believes is gone.
    EXPECT_THROW(crypt.encryptDataToFile("x", dir.filePath(QStringLiteral("x.aes"))), AesCryptError);
}

TEST_F(AesCryptTest, InteroperatesWithAnIndependentImplementation)
{
    // No data, less than a block, exactly one block, and many blocks with a remainder: 100001 is
    // 6250 blocks and 1 byte.
    const qsizetype sizes[] = {0, 5, 16, 100001};
    for (qsizetype size : sizes) {
        const QByteArray plain = randomBytes(size, quint32(size) + 11);
        const QString tag = QString::number(size);
        const QString plainFile = path(tag + QStringLiteral(".plain"));
        writeFile(plainFile, plain);

        // Files written by the reference, in every version we read.
        for (int version : {0, 1, 2}) {
            const QString theirs = path(tag + QStringLiteral(".v%1.aes").arg(version));
            // Fatal, because without the reference's file the decryption below would fail for a
            // reason that has nothing to do with AesCrypt.
            ASSERT_EQ(runReference({QStringLiteral("encrypt"), QStringLiteral("--version"), QString::number(version),
                                    plainFile, theirs}),
                      0);
            const QString out = theirs + QStringLiteral(".out");
            m_crypt.decryptFileToFile(theirs, out);
            EXPECT_EQ(readFile(out), plain) << size << " v" << version;
        }

        // Our file is accepted by the reference, which refuses it with another password.
        const QString ours = path(tag + QStringLiteral(".ours.aes"));
        m_crypt.encryptFileToFile(plainFile, ours);
        const QString decoded = ours + QStringLiteral(".out");
        ASSERT_EQ(runReference({QStringLiteral("decrypt"), ours, decoded}), 0) << size;
        EXPECT_EQ(readFile(decoded), plain) << size;
        // The run above returned 0 for the same file, so only the password can cause this refusal.
        // It gets an output name of its own, since the first one is already taken.
        EXPECT_EQ(
            runReference({QStringLiteral("decrypt"), ours, decoded + QStringLiteral("2")}, QStringLiteral("anders")),
            2);
    }
}

TEST_F(AesCryptTest, FilesOfOneSharedSaltAreReadAloneAndSealKeysOfTheirOwn)
{
    const QByteArray plain = randomBytes(4099, 7);
    const QString plainFile = path(QStringLiteral("shared.plain"));
    writeFile(plainFile, plain);
    AesCrypt crypt;
    crypt.setPassword(kPassword);
    // Called after setPassword, because a new password drops the shared salt, as the end of this
    // test shows.
    crypt.shareSalt();
    const QString first = path(QStringLiteral("first.aes"));
    const QString second = path(QStringLiteral("second.aes"));
    crypt.encryptFileToFile(plainFile, first);
    crypt.encryptDataToFile(plain, second);

    const QByteArray a = readFile(first), b = readFile(second);
    const qsizetype ha = headerLength(a), hb = headerLength(b);
    // A header above 96 bytes also rules out the -1 of headerLength, so the offsets below stay
    // positive.
    ASSERT_GT(ha, 96);
    ASSERT_EQ(ha, hb);
    // One salt (IV1), but each file's sealed IV and key, its header code and
    // its ciphertext are its own.
    EXPECT_EQ(a.mid(ha - 96, 16), b.mid(hb - 96, 16));
    // The 80 bytes are the sealed IV2 and key (48) and the header MAC (32). The plain text is the
    // same in both files, so the differences come from the keys.
    EXPECT_NE(a.mid(ha - 80, 80), b.mid(hb - 80, 80));
    EXPECT_NE(a.mid(ha), b.mid(hb));
    for (const QString& file : {first, second}) {
        const QString theirs = file + QStringLiteral(".ref");
        ASSERT_EQ(runReference({QStringLiteral("decrypt"), file, theirs}), 0) << file.toStdString();
        EXPECT_EQ(readFile(theirs), plain);
        const QString ours = file + QStringLiteral(".out");
        // Read by m_crypt, which never shared a salt: each file has to carry all that is needed
        // besides the password.
        m_crypt.decryptFileToFile(file, ours);
        EXPECT_EQ(readFile(ours), plain);
    }

    // A new password drops the salt and the key derived from the old one.
    const QString other = QStringLiteral("anderes Passwort");
    // Done on the same object, so a salt or key kept from before would show: IV1 would repeat, or
    // the reference could not open the file with the new password.
    crypt.setPassword(other);
    const QString third = path(QStringLiteral("third.aes"));
    crypt.encryptDataToFile(plain, third);
    const QByteArray c = readFile(third);
    EXPECT_NE(c.mid(headerLength(c) - 96, 16), a.mid(ha - 96, 16));
    EXPECT_EQ(runReference({QStringLiteral("decrypt"), third, third + QStringLiteral(".ref")}, other), 0);
    EXPECT_EQ(readFile(third + QStringLiteral(".ref")), plain);
}
