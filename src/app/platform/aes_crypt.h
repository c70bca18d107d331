#pragma once

#include "platform/message_error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

namespace kobrix {

// Failure of an AES Crypt operation. The message is German, names the file
// concerned and never contains the password.
class AesCryptError : public MessageError {
public:
    using MessageError::MessageError;
};

// Reads and writes files in the AES Crypt file format: writes version 2,
// reads versions 0, 1 and 2.
//
// Contract of every operation:
// - the password must have been set before (setPassword);
// - an existing destination is never overwritten: the destination is created
//   exclusively, and a destination that exists makes the operation fail;
// - on failure nothing is left at the destination;
// - decryption checks both authentication codes before the first plain byte
//   is written, so a wrong password, a damaged or a truncated file leave no
//   plain output behind.
// Errors are thrown as AesCryptError. One object is used by one thread at a
// time; separate objects may run in parallel.
class AesCrypt {
public:
    AesCrypt();
    ~AesCrypt();
    AesCrypt(const AesCrypt&) = delete;
    AesCrypt& operator=(const AesCrypt&) = delete;

    // Sets the password for the following operations. An empty password is
    // refused with an AesCryptError (and the previous password is cleared).
    void setPassword(const QString& password);
    bool hasPassword() const { return !m_password.isEmpty(); }

    // Whether each written file is made durable (fsync) before the operation
    // returns; on by default. A caller that writes many files and syncs them
    // afterwards (syncToDisk) turns it off.
    void setSyncEachFile(bool sync) { m_syncEachFile = sync; }

    // Gives the files encrypted from now on (until the password is set again)
    // one random salt, the format's first IV, chosen here: the password's key
    // derivation, 8192 rounds of SHA-256 that cost more than encrypting a
    // box-sized file, then runs once here instead of once per file. Each file
    // still seals a data key and IV of its own, so no two files share a
    // ciphertext key, and each stays a plain AES Crypt file that any reader
    // opens alone. A guess at the password costs an attacker one derivation
    // either way, for one file as for all. For a caller that writes many
    // files at once, a backup.
    void shareSalt();

    // Encrypts `plain` into a new file at `destination`.
    void encryptDataToFile(QByteArrayView plain, const QString& destination) const;
    // Encrypts the file at `source` into a new file at `destination`, in chunks.
    void encryptFileToFile(const QString& source, const QString& destination) const;
    // Decrypts the AES Crypt file at `source` into a new file at `destination`.
    void decryptFileToFile(const QString& source, const QString& destination) const;

private:
    struct SharedSalt;

    void requirePassword() const;
    void forgetSalt();

    QByteArray m_password; // UTF-16LE, as the format's key derivation takes it; wiped when replaced
    bool m_syncEachFile = true;
    std::unique_ptr<SharedSalt> m_salt; // the salt and its derived key; wiped when dropped
};

} // namespace kobrix
