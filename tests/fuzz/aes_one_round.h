#pragma once

// The AES Crypt layout as the fuzz harness needs it: the key derivation cut
// to the one round that the harness's own copy of the AES Crypt code is
// built with, and the fix-up of both authentication codes, so that mutated
// files get past them into the parsing and decryption.

#include <QByteArray>
#include <QString>

namespace fuzz {

// The password every harness file is written and read with.
QString aesPassword();

// Rewrites the header code (versions 1 and 2) and the code of the ciphertext
// (all versions) of an AES Crypt file in place, as a writer with the
// password and the one-round derivation would have computed them. Bytes
// that have no such layout are left as they are.
void fixAesMacs(QByteArray& file);

} // namespace fuzz
