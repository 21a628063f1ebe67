// Password-encrypted packages: a compound file with the "EncryptionInfo"
// and "EncryptedPackage" streams and the data-space streams that describe
// the transform. Packages encrypted the Standard way (AES with SHA-1 key
// derivation) and the Agile way (an XML descriptor naming AES or RC4 with a
// SHA digest) are read; the Standard way (AES-128, ECB) is written. Keys
// are derived here, ciphers come from platform/io/Cipher.h and digests and
// random bytes from platform/core/Hash.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "platform/core/ResourceStrings.h"
#include "platform/core/Types.h"

namespace zendrel {

class Stream;

extern const ResourceString sdxOleCryptoContainerInternalError;
extern const ResourceString sdxOleCryptoContainerInvalidPassword;
extern const ResourceString sdxOleCryptoContainerUnsupportedEncryptor;

// A container whose encryption information or encrypted package is cut
// short: a damaged file, not a wrong password. The message names the
// stream ("EncryptedPackage is cut short").
class EdxOLECryptoContainerDamaged : public EdxOLECryptoContainerError {
public:
  explicit EdxOLECryptoContainerDamaged(const String& AStreamName)
      : EdxOLECryptoContainerError(AStreamName + u" is cut short"), FStreamName(AStreamName) {}
  const String& StreamName() const { return FStreamName; }

private:
  String FStreamName;
};

// Receives the password tried last, may replace it, and answers true to
// try again or false to give up.
using TdxOLECryptoContainerGetPasswordFunc = std::function<bool(String& APassword)>;

class TdxOLECryptoContainerEncryptor {
public:
  virtual ~TdxOLECryptoContainerEncryptor() = default;

  // The stream from its position on, through the cipher, into ATarget.
  virtual void DecryptData(Stream& ASource, Stream& ATarget) = 0;
  virtual void EncryptData(Stream& ASource, Stream& ATarget) = 0;
  virtual bool CheckPassword(const String& APassword) = 0;
  // The stored size, then the cipher text: the package cut to that size.
  virtual void DecryptPackage(Stream& ASource, Stream& ATarget);
  // The rest of "EncryptionInfo" after the version.
  virtual void LoadEncryptionInfo(Stream& AStream) = 0;
  virtual void EncryptPackage(Stream& ASource, Stream& ATarget);
  virtual void InitializeForEncryption(const String& APassword) = 0;
  virtual void SaveEncryptionInfo(Stream& AStream) = 0;
  // The version of "EncryptionInfo": major in the low 16 bits.
  virtual uint32_t ID() const = 0;
};

// Versions 2.2, 3.2 and 4.2: AES with a key derived from SHA-1; written as
// 4.2 with AES-128 in ECB mode and 50 000 spins.
class TdxOLECryptoContainerEncryptorStandard : public TdxOLECryptoContainerEncryptor {
public:
  static constexpr uint32_t ClassID = 0x00020004;
  static constexpr int32_t SpinCount = 50000;

  TdxOLECryptoContainerEncryptorStandard();
  explicit TdxOLECryptoContainerEncryptorStandard(const String& APassword);

  void DecryptData(Stream& ASource, Stream& ATarget) override;
  void EncryptData(Stream& ASource, Stream& ATarget) override;
  bool CheckPassword(const String& APassword) override;
  void LoadEncryptionInfo(Stream& AStream) override;
  void InitializeForEncryption(const String& APassword) override;
  void SaveEncryptionInfo(Stream& AStream) override;
  uint32_t ID() const override { return ClassID; }

  // The key: the spin hash, the hash of it with block 0, then the
  // 0x36/0x5C expansion cut to the key size.
  std::vector<uint8_t> DeriveKey(const String& APassword) const;

private:
  uint32_t FFlags = 0x24;
  uint32_t FCipherAlgorithm = 0x660E;
  uint32_t FHashAlgorithm = 0x8004;
  uint32_t FKeySize = 128;
  uint32_t FProviderType = 0x18;
  String FCSPName;
  std::vector<uint8_t> FSalt;
  std::vector<uint8_t> FEncryptedVerifier;
  std::vector<uint8_t> FEncryptedVerifierHash;
  uint32_t FVerifierHashSize = 20;
  std::vector<uint8_t> FKey;
};

// Version 4.4, read only: the XML descriptor, a password key encryptor and
// the package encrypted in 4 096-byte segments.
class TdxOLECryptoContainerEncryptorAgile : public TdxOLECryptoContainerEncryptor {
public:
  static constexpr uint32_t ClassID = 0x00040004;

  void DecryptData(Stream& ASource, Stream& ATarget) override;
  void EncryptData(Stream& ASource, Stream& ATarget) override;
  bool CheckPassword(const String& APassword) override;
  void LoadEncryptionInfo(Stream& AStream) override;
  void InitializeForEncryption(const String& APassword) override;
  void SaveEncryptionInfo(Stream& AStream) override;
  uint32_t ID() const override { return ClassID; }

  struct TCipherParameters {
    std::vector<uint8_t> Salt;
    int32_t BlockSize = 16;
    int32_t KeyBits = 128;
    int32_t HashSize = 20;
    String CipherAlgorithm = u"AES";
    String HashAlgorithm = u"SHA1";
    bool Cfb = false;
  };

private:
  TCipherParameters FKeyData;
  TCipherParameters FKeyEncryptor;
  int32_t FSpinCount = 0;
  std::vector<uint8_t> FEncryptedVerifierHashInput;
  std::vector<uint8_t> FEncryptedVerifierHashValue;
  std::vector<uint8_t> FEncryptedKeyValue;
  std::vector<uint8_t> FPackageKey;
};

// Static operations only.
class TdxOLECryptoContainer {
public:
  TdxOLECryptoContainer() = delete;

  // A compound file of more than 1 024 bytes at the stream's position that
  // holds both streams; the position is kept.
  static bool IsOurStream(Stream& AStream);
  // False (ATarget untouched) for a stream that is no encrypted package.
  // Otherwise ATarget holds the package at position 0 and APassword the
  // password that opened it; the callback is asked at most
  // AGetPasswordAttemptCount times before "The password you supplied is
  // not correct."; a callback that gives up raises EAbort.
  static bool Decrypt(Stream& ASourceStream, std::unique_ptr<Stream>& ATargetStream,
                      String& APassword, const TdxOLECryptoContainerGetPasswordFunc& AGetPassword,
                      int32_t AGetPasswordAttemptCount);
  static bool Decrypt(Stream& ASourceStream, const String& APassword,
                      std::unique_ptr<Stream>& ATargetStream);
  // The package from position 0 of ASourceStream, encrypted the Standard
  // way with APassword, as a compound file into the empty ATargetStream.
  static void Encrypt(Stream& ASourceStream, Stream& ATargetStream, const String& APassword);
  static void Encrypt(Stream& ASourceStream, Stream& ATargetStream,
                      TdxOLECryptoContainerEncryptor& AEncryptor);
};

} // namespace zendrel
