#!/usr/bin/python3
"""An independent implementation of package encryption for the tests.

  crypto_check.py decrypt FILE PASSWORD OUT
      decrypts a Standard-encrypted compound file (read with olefile) to OUT.
  crypto_check.py agile PACKAGE PASSWORD HASH CHAINING KEYBITS PREFIX OUTDIR
      encrypts PACKAGE the Agile way and writes the streams EncryptionInfo
      and EncryptedPackage to OUTDIR; PREFIX is the prefix of the key
      encryptor's namespace in the descriptor.
"""
import base64
import hashlib
import os
import struct
import sys

import olefile
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes


def spin(name, salt, password, count):
    h = hashlib.new(name, salt + password.encode("utf-16-le")).digest()
    for i in range(count):
        h = hashlib.new(name, struct.pack("<I", i) + h).digest()
    return h


def fit(data, size):
    return data[:size] + b"\x36" * (size - len(data[:size]))


def run(key, iv, chaining, data, encrypt):
    mode = modes.ECB() if chaining == "ECB" else modes.CBC(iv) if chaining == "CBC" else modes.CFB8(iv)
    cipher = Cipher(algorithms.AES(key), mode)
    op = cipher.encryptor() if encrypt else cipher.decryptor()
    return op.update(data) + op.finalize()


def decrypt(path, password, out):
    ole = olefile.OleFileIO(path)
    info = ole.openstream("EncryptionInfo").read()
    package = ole.openstream("EncryptedPackage").read()
    assert struct.unpack("<HH", info[:4]) == (4, 2), "not Standard encryption"
    header_size = struct.unpack("<I", info[8:12])[0]
    key_bits = struct.unpack("<I", info[12 + 16 : 12 + 20])[0]
    verifier = 12 + header_size
    salt = info[verifier + 4 : verifier + 20]
    h = spin("sha1", salt, password, 50000)
    final = hashlib.sha1(h + struct.pack("<I", 0)).digest()
    x1 = hashlib.sha1(bytes(b ^ 0x36 for b in final.ljust(64, b"\0")[:20]) + b"\x36" * 44).digest()
    x2 = hashlib.sha1(bytes(b ^ 0x5C for b in final.ljust(64, b"\0")[:20]) + b"\x5c" * 44).digest()
    key = (x1 + x2)[: key_bits // 8]
    encrypted_verifier = info[verifier + 20 : verifier + 36]
    encrypted_hash = info[verifier + 40 : verifier + 72]
    plain_verifier = run(key, None, "ECB", encrypted_verifier, False)
    plain_hash = run(key, None, "ECB", encrypted_hash, False)
    assert plain_hash[:20] == hashlib.sha1(plain_verifier).digest(), "wrong password"
    size = struct.unpack("<Q", package[:8])[0]
    body = package[8:]
    with open(out, "wb") as f:
        f.write(run(key, None, "ECB", body, False)[:size])


def agile(package_path, password, hash_name, chaining, key_bits, prefix, outdir):
    package = open(package_path, "rb").read()
    name = hash_name.lower()
    hash_size = hashlib.new(name).digest_size
    key_bytes = key_bits // 8
    key_salt = os.urandom(16)
    password_salt = os.urandom(16)
    package_key = os.urandom(key_bytes)
    spin_count = 1000
    mode = "CBC" if chaining == "ChainingModeCBC" else "CFB"
    h = spin(name, password_salt, password, spin_count)

    def block_encrypt(block_key, data):
        key = fit(hashlib.new(name, h + block_key).digest(), key_bytes)
        data = data + b"\0" * (-len(data) % 16)
        return run(key, fit(password_salt, 16), mode, data, True)

    verifier_input = os.urandom(16)
    encrypted_input = block_encrypt(bytes([0xFE, 0xA7, 0xD2, 0x76, 0x3B, 0x4B, 0x9E, 0x79]), verifier_input)
    encrypted_value = block_encrypt(bytes([0xD7, 0xAA, 0x0F, 0x6D, 0x30, 0x61, 0x34, 0x4E]),
                                    hashlib.new(name, verifier_input).digest())
    encrypted_key = block_encrypt(bytes([0x14, 0x6E, 0x0B, 0xE7, 0xAB, 0xAC, 0xD0, 0xD6]), package_key)
    body = b""
    for i in range(0, len(package), 4096):
        segment = package[i : i + 4096]
        segment += b"\0" * (-len(segment) % 16)
        iv = fit(hashlib.new(name, key_salt + struct.pack("<I", i // 4096)).digest(), 16)
        body += run(package_key, iv, mode, segment, True)
    b64 = lambda data: base64.b64encode(data).decode()
    common = 'blockSize="16" keyBits="%d" hashSize="%d" cipherAlgorithm="AES" cipherChaining="%s" hashAlgorithm="%s"' % (
        key_bits, hash_size, chaining, hash_name)
    xml = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n'
           '<encryption xmlns="http://schemas.microsoft.com/office/2006/encryption" '
           'xmlns:%s="http://schemas.microsoft.com/office/2006/keyEncryptor/password">'
           '<keyData saltSize="16" %s saltValue="%s"/>'
           '<keyEncryptors><keyEncryptor uri="http://schemas.microsoft.com/office/2006/keyEncryptor/password">'
           '<%s:encryptedKey spinCount="%d" saltSize="16" %s saltValue="%s" encryptedVerifierHashInput="%s" '
           'encryptedVerifierHashValue="%s" encryptedKeyValue="%s"/></keyEncryptor></keyEncryptors></encryption>') % (
        prefix, common, b64(key_salt), prefix, spin_count, common, b64(password_salt), b64(encrypted_input),
        b64(encrypted_value), b64(encrypted_key))
    with open(os.path.join(outdir, "EncryptionInfo"), "wb") as f:
        f.write(struct.pack("<HHI", 4, 4, 0x40) + xml.encode())
    with open(os.path.join(outdir, "EncryptedPackage"), "wb") as f:
        f.write(struct.pack("<Q", len(package)) + body)


if __name__ == "__main__":
    if sys.argv[1] == "decrypt":
        decrypt(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        agile(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5], int(sys.argv[6]), sys.argv[7], sys.argv[8])
