#!/usr/bin/env python3
"""Independent AES Crypt reader and writer for interoperability tests.

The cipher and the MACs come from the openssl command line; only the
8192-round key derivation runs here (hashlib), so the result does not share
code with the application.

  aescrypt_ref.py encrypt [--version 0|1|2] IN OUT
  aescrypt_ref.py decrypt IN OUT

The password is taken from the environment variable AESCRYPT_REF_PASSWORD.
Exit status: 0 on success, 2 when the file is refused (bad format or MAC).
"""
import hashlib
import os
import subprocess
import sys


def kdf(iv, password):
    digest = iv + b"\0" * 16
    for _ in range(8192):
        digest = hashlib.sha256(digest + password).digest()
    return digest


def aes_cbc(decrypt, key, iv, data):
    if not data:
        return b""
    args = ["openssl", "enc", "-aes-256-cbc", "-nopad", "-K", key.hex(), "-iv", iv.hex()]
    args.append("-d" if decrypt else "-e")
    return subprocess.run(args, input=data, stdout=subprocess.PIPE, check=True).stdout


def hmac(key, data):
    args = ["openssl", "dgst", "-sha256", "-mac", "HMAC", "-macopt", "hexkey:" + key.hex(), "-binary"]
    return subprocess.run(args, input=data, stdout=subprocess.PIPE, check=True).stdout


def refuse(reason):
    print("refused: " + reason, file=sys.stderr)
    sys.exit(2)


def pad(plain):
    # Random padding: a reader must not depend on the padding bytes.
    rest = len(plain) % 16
    return plain if rest == 0 else plain + os.urandom(16 - rest)


def encrypt(version, password, plain):
    iv1 = os.urandom(16)
    derived = kdf(iv1, password)
    if version == 0:
        body = aes_cbc(False, derived, iv1, pad(plain))
        return b"AES\x00" + bytes([len(plain) % 16]) + iv1 + body + hmac(derived, body)
    iv2, key2 = os.urandom(16), os.urandom(32)
    head = b"AES" + bytes([version, 0])
    if version == 2:
        for ext in (b"CREATED_BY\0aescrypt_ref.py", b"\0" * 128):
            head += len(ext).to_bytes(2, "big") + ext
        head += b"\0\0"
    sealed = aes_cbc(False, derived, iv1, iv2 + key2)
    body = aes_cbc(False, key2, iv2, pad(plain))
    return (head + iv1 + sealed + hmac(derived, sealed) + body + bytes([len(plain) % 16])
            + hmac(key2, body))


def decrypt(password, data):
    if len(data) < 5 or data[:3] != b"AES":
        refuse("not an AES Crypt file")
    version = data[3]
    if version == 0:
        if len(data) < 5 + 16 + 32:
            refuse("truncated")
        iv, body, mac = data[5:21], data[21:-32], data[-32:]
        derived = kdf(iv, password)
        if len(body) % 16 or hmac(derived, body) != mac:
            refuse("mac")
        last = data[4] & 0x0F
        plain = aes_cbc(True, derived, iv, body)
        return plain if last == 0 else plain[: len(plain) - 16 + last]
    if version > 2:
        refuse("version")
    pos = 5
    if version == 2:
        while True:
            if pos + 2 > len(data):
                refuse("truncated")
            n = int.from_bytes(data[pos:pos + 2], "big")
            pos += 2
            if n == 0:
                break
            pos += n
    if len(data) < pos + 16 + 48 + 32 + 1 + 32:
        refuse("truncated")
    iv1, sealed, mac1 = data[pos:pos + 16], data[pos + 16:pos + 64], data[pos + 64:pos + 96]
    derived = kdf(iv1, password)
    if hmac(derived, sealed) != mac1:
        refuse("wrong password")
    inner = aes_cbc(True, derived, iv1, sealed)
    iv2, key2 = inner[:16], inner[16:]
    body, last, mac2 = data[pos + 96:-33], data[-33] & 0x0F, data[-32:]
    if len(body) % 16 or (not body and last) or hmac(key2, body) != mac2:
        refuse("mac")
    plain = aes_cbc(True, key2, iv2, body)
    return plain if last == 0 else plain[: len(plain) - 16 + last]


def main(argv):
    password = os.environ.get("AESCRYPT_REF_PASSWORD", "").encode("utf-16-le")
    if not password:
        refuse("no password")
    version = 2
    if len(argv) > 1 and argv[1] == "--version":
        version = int(argv[2])
        argv = argv[:1] + argv[3:]
    if len(argv) != 3 or argv[0] not in ("encrypt", "decrypt"):
        print(__doc__, file=sys.stderr)
        sys.exit(1)
    with open(argv[1], "rb") as f:
        data = f.read()
    result = encrypt(version, password, data) if argv[0] == "encrypt" else decrypt(password, data)
    with open(argv[2], "xb") as f:
        f.write(result)


if __name__ == "__main__":
    main(sys.argv[1:])
