/*
 * Opens and creates password-protected documents stored as two streams of a compound file: the
 * encryption parameters and the encrypted package. To open one, Decrypt picks an encryptor from
 * the version and flags, lets it load its parameters, tries passwords, and then decrypts the
 * package into memory. To create one, Encrypt writes the parameters, the package and the data
 * space streams, and commits the compound file last. The encryptor carries the key between steps:
 * a successful CheckPassword or InitializeForEncryption sets it, and the data methods depend on
 * it. The standard method is both read and written, the agile method is only read.
 */
#include "formats/crypto/OLECryptoContainer.h"

#include <algorithm>
#include <cstring>

#include "engine/formatting/PasswordHashCodeCalculator.h"
#include "formats/compound/OLEDocument.h"
#include "formats/xml/XmlReader.h"
#include "platform/core/Hash.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/StringUtils.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Cipher.h"
#include "platform/io/Stream.h"
#include "platform/text/Base64.h"

namespace zendrel {

const ResourceString sdxOleCryptoContainerInternalError{
    "sdxOleCryptoContainerInternalError",
    u"Internal error occurred while processing a password protected document."};
const ResourceString sdxOleCryptoContainerInvalidPassword{
    "sdxOleCryptoContainerInvalidPassword", u"The password you supplied is not correct."};
const ResourceString sdxOleCryptoContainerUnsupportedEncryptor{
    "sdxOleCryptoContainerUnsupportedEncryptor",
    u"This document is encrypted with a method Zendrel cannot open."};

namespace {

using TBytes = std::vector<uint8_t>;

// Must stay a multiple of 16: full chunks go through the block cipher without padding, and the
// decrypting buffer has no room beyond one chunk.
constexpr int64_t ChunkSize = 64 * 1024;
// Part of the file format, not a tuning value: the segment's number goes into its initialization
// vector, so another size would decrypt everything after the first segment wrongly.
constexpr int64_t AgileSegmentSize = 4096;
const String EncryptionInfoName = u"EncryptionInfo";
const String EncryptedPackageName = u"EncryptedPackage";
const String StandardProviderName =
    u"Microsoft Enhanced RSA and AES Cryptographic Provider (Prototype)";

// For values that are present but unacceptable, such as a salt of the wrong length. Data that is
// cut short or missing raises EdxOLECryptoContainerDamaged with the stream's name instead.
[[noreturn]] void RaiseContainerError() {
  throw EdxOLECryptoContainerError(GetResString(sdxOleCryptoContainerInternalError));
}

// The version of a method we cannot open means nothing to a person: the
// message says only that the method is not ours.
[[noreturn]] void RaiseUnsupportedEncryptor() {
  throw EdxOLECryptoContainerError(GetResString(sdxOleCryptoContainerUnsupportedEncryptor));
}

// Low byte first and without a terminator, on any machine: "A" gives 41 00. Password hashes are
// computed over these bytes, so a change here would make existing files unopenable.
TBytes Utf16(StringView AText) {
  TBytes bytes;
  bytes.reserve(AText.size() * 2);
  for (Char ch : AText) {
    bytes.push_back(static_cast<uint8_t>(ch));
    bytes.push_back(static_cast<uint8_t>(ch >> 8));
  }
  return bytes;
}

TBytes Hash(HashKind AKind, const TBytes& AData) {
  return ComputeHash(AKind, AData.data(), AData.size());
}

TBytes Concat(TBytes A, const TBytes& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

// Lowest byte first whatever the machine's byte order: 1 gives 01 00 00 00. The result is hashed,
// so the order matters.
TBytes Le32(uint32_t AValue) {
  return {static_cast<uint8_t>(AValue), static_cast<uint8_t>(AValue >> 8),
          static_cast<uint8_t>(AValue >> 16), static_cast<uint8_t>(AValue >> 24)};
}

// Cut to ASize bytes or extended with 0x36.
TBytes FitTo(TBytes AData, size_t ASize) {
  // A 20-byte SHA-1 hash cut for a 128-bit key keeps its first 16 bytes; for a 256-bit key it
  // gains 12 bytes of 0x36.
  AData.resize(ASize, 0x36);
  return AData;
}

// The slow first step of both methods' key derivation. The digest is made anew for each call, so
// no state passes from one password to the next.
TBytes SpinHash(const String& APassword, const TBytes& ASalt, int32_t ASpinCount, HashKind AKind) {
  std::unique_ptr<HashAlgorithm> digest = CreateHashAlgorithm(AKind);
  return TdxPasswordHashCodeCalculator::CalculatePasswordHash(Utf16(APassword), ASalt, ASpinCount,
                                                              *digest, true);
}

// Room for ABytes more bytes at the target's position, when the target is
// in memory; other streams grow as they are written.
void ReserveTarget(Stream& ATarget, int64_t ABytes) {
  // Only capacity is reserved; the target's size and position stay as they are, so a wrong
  // estimate costs speed and not correctness.
  if (auto* memory = dynamic_cast<MemoryStream*>(&ATarget))
    memory->Data().reserve(
        static_cast<size_t>(std::max(ATarget.Position() + ABytes, ATarget.Size())));
}

} // namespace

// ---- The encryptor base ---------------------------------------------------------

void TdxOLECryptoContainerEncryptor::DecryptPackage(Stream& ASource, Stream& ATarget) {
  // The stored size never passes the cipher text that follows it: a package
  // cut short is damaged.
  if (ASource.Size() - ASource.Position() < 8)
    throw EdxOLECryptoContainerDamaged(EncryptedPackageName);
  // The 8-byte prefix is the plain length. The comparison below is unsigned, so a value beyond the
  // int64_t range is refused too and the later cast cannot turn negative.
  const uint64_t size = BinaryReader(ASource).ReadUInt64();
  if (size > static_cast<uint64_t>(ASource.Size() - ASource.Position()))
    throw EdxOLECryptoContainerDamaged(EncryptedPackageName);
  // The decrypted text comes in whole blocks and can be longer than the document. With a stored
  // size of 100, the standard method yields 112 bytes, and SetSize cuts the target back to 100
  // after its starting position.
  const int64_t start = ATarget.Position();
  DecryptData(ASource, ATarget);
  ATarget.SetSize(start + static_cast<int64_t>(size));
}

void TdxOLECryptoContainerEncryptor::EncryptPackage(Stream& ASource, Stream& ATarget) {
  // The length is counted from the source's current position, which is also where EncryptData
  // starts to read, so nothing may move the source between the two.
  BinaryWriter(ATarget).WriteUInt64(static_cast<uint64_t>(ASource.Size() - ASource.Position()));
  EncryptData(ASource, ATarget);
}

// ---- Standard -------------------------------------------------------------------

TdxOLECryptoContainerEncryptorStandard::TdxOLECryptoContainerEncryptorStandard()
    : FCSPName(StandardProviderName) {}

TdxOLECryptoContainerEncryptorStandard::TdxOLECryptoContainerEncryptorStandard(
    const String& APassword)
    : TdxOLECryptoContainerEncryptorStandard() {
  // After this the salt, verifier and key are set, so the object can go straight to
  // SaveEncryptionInfo and EncryptData.
  InitializeForEncryption(APassword);
}

// Uses FSalt and FKeySize, so both must be set first: by InitializeForEncryption for a new file,
// by LoadEncryptionInfo for an existing one.
TBytes TdxOLECryptoContainerEncryptorStandard::DeriveKey(const String& APassword) const {
  const TBytes h = SpinHash(APassword, FSalt, SpinCount, HashKind::SHA1);
  // The spun hash is hashed once more with a block number, which is zero here as only one key is
  // derived.
  const TBytes final = Hash(HashKind::SHA1, Concat(h, Le32(0)));
  TBytes inner(64, 0x36);
  TBytes outer(64, 0x5C);
  // The 20 hash bytes change the first 20 bytes of each 64-byte buffer; the other 44 keep their
  // fill value.
  for (size_t i = 0; i < final.size(); ++i) {
    inner[i] ^= final[i];
    outer[i] ^= final[i];
  }
  TBytes key = Concat(Hash(HashKind::SHA1, inner), Hash(HashKind::SHA1, outer));
  // The two SHA-1 hashes give 40 bytes, enough for the largest AES key: 128 bits keep 16 of them,
  // 256 bits keep 32.
  key.resize(FKeySize / 8);
  return key;
}

void TdxOLECryptoContainerEncryptorStandard::InitializeForEncryption(const String& APassword) {
  // The salt has to be filled before DeriveKey runs, since it is hashed into the key and then
  // saved for the reader to repeat the derivation.
  FSalt.assign(16, 0);
  RandomBytes(FSalt.data(), FSalt.size());
  FKey = DeriveKey(APassword);
  // A random value is stored encrypted next to its encrypted hash. A reader can then test a
  // password without touching the package: only the right key yields a pair that matches.
  TBytes verifier(16, 0);
  RandomBytes(verifier.data(), verifier.size());
  BlockCipher cipher(FKey, CipherMode::ECB, {}, true);
  FEncryptedVerifier.assign(16, 0);
  cipher.Transform(verifier.data(), 16, FEncryptedVerifier.data());
  TBytes hash = Hash(HashKind::SHA1, verifier);
  // Taken before the padding, so the file records the 20 bytes of the hash and not the 32 bytes of
  // the padded field.
  FVerifierHashSize = static_cast<uint32_t>(hash.size());
  // The cipher takes whole 16-byte blocks, so 20 bytes of SHA-1 are zero-filled to 32.
  hash.resize(32, 0);
  FEncryptedVerifierHash.assign(32, 0);
  cipher.Transform(hash.data(), 32, FEncryptedVerifierHash.data());
}

// The fields must stay in the order in which LoadEncryptionInfo reads them. The version in front
// of them is written by the caller.
void TdxOLECryptoContainerEncryptorStandard::SaveEncryptionInfo(Stream& AStream) {
  BinaryWriter writer(AStream);
  writer.WriteUInt32(FFlags);
  // The header's length counts from the second copy of the flags: eight 4-byte fields (32), the
  // name at two bytes a character, and its 2-byte terminator. A name of 10 characters gives 54.
  writer.WriteUInt32(static_cast<uint32_t>(2 * FCSPName.size() + 34));
  writer.WriteUInt32(FFlags);
  writer.WriteUInt32(0);
  writer.WriteUInt32(FCipherAlgorithm);
  writer.WriteUInt32(FHashAlgorithm);
  writer.WriteUInt32(FKeySize);
  writer.WriteUInt32(FProviderType);
  writer.WriteUInt32(0);
  writer.WriteUInt32(0);
  writer.WriteBytes(Utf16(FCSPName));
  writer.WriteUInt16(0);
  writer.WriteUInt32(static_cast<uint32_t>(FSalt.size()));
  writer.WriteBytes(FSalt);
  writer.WriteBytes(FEncryptedVerifier);
  writer.WriteUInt32(FVerifierHashSize);
  writer.WriteBytes(FEncryptedVerifierHash);
}

void TdxOLECryptoContainerEncryptorStandard::LoadEncryptionInfo(Stream& AStream) {
  BinaryReader reader(AStream);
  FFlags = reader.ReadUInt32();
  const uint32_t headerSize = reader.ReadUInt32();
  // The fixed fields alone take 32 bytes. A smaller value would make headerSize - 32 wrap around
  // to a huge length when the name is read.
  if (headerSize < 32)
    RaiseContainerError();
  // Checked before the name is read, so the length asked for never exceeds what the stream still
  // holds.
  if (headerSize > AStream.Size() - AStream.Position())
    throw EdxOLECryptoContainerDamaged(EncryptionInfoName);
  reader.ReadUInt32(); // header flags
  reader.ReadUInt32(); // size extra
  FCipherAlgorithm = reader.ReadUInt32();
  FHashAlgorithm = reader.ReadUInt32();
  FKeySize = reader.ReadUInt32();
  // None of the AES pairs below accepts 40 bits, so a file without a key size ends as an
  // unsupported method.
  if (FKeySize == 0)
    FKeySize = 40;
  FProviderType = reader.ReadUInt32();
  reader.ReadUInt32();
  reader.ReadUInt32();
  // Only AES with SHA-1 is read, whatever else the file claims to be.
  const bool aes = (FCipherAlgorithm == 0x660E && FKeySize == 128) ||
                   (FCipherAlgorithm == 0x660F && FKeySize == 192) ||
                   (FCipherAlgorithm == 0x6610 && FKeySize == 256);
  if (!aes || FHashAlgorithm != 0x8004)
    RaiseUnsupportedEncryptor();
  // The provider's name is kept as the file has it and never used.
  const TBytes name = reader.ReadBytes(headerSize - 32);
  FCSPName.clear();
  // Stops at the terminator or the end of the bytes; an odd last byte is ignored. All the name's
  // bytes have already been read, so the stream stands at the salt size either way.
  for (size_t i = 0; i + 1 < name.size(); i += 2) {
    const auto ch = static_cast<Char>(name[i] | (name[i + 1] << 8));
    if (ch == 0)
      break;
    FCSPName.push_back(ch);
  }
  const uint32_t saltSize = reader.ReadUInt32();
  if (saltSize != 16)
    RaiseContainerError();
  FSalt = reader.ReadBytes(saltSize);
  FEncryptedVerifier = reader.ReadBytes(16);
  FVerifierHashSize = reader.ReadUInt32();
  if (FVerifierHashSize > 32)
    RaiseContainerError();
  FEncryptedVerifierHash = reader.ReadBytes(FProviderType == 1 ? 20 : 32);
}

// Decrypts the stored verifier with the key of this password, hashes it, and compares that with
// the decrypted stored hash.
bool TdxOLECryptoContainerEncryptorStandard::CheckPassword(const String& APassword) {
  TBytes key = DeriveKey(APassword);
  BlockCipher cipher(key, CipherMode::ECB, {}, false);
  TBytes verifier(16, 0);
  cipher.Transform(FEncryptedVerifier.data(), 16, verifier.data());
  const TBytes expected = Hash(HashKind::SHA1, verifier);
  // Only whole blocks are decrypted. Of a 32-byte field the first 20 bytes are the SHA-1 hash; the
  // 12 after it are padding and are not compared.
  TBytes hash(FEncryptedVerifierHash.size() / 16 * 16, 0);
  cipher.Transform(FEncryptedVerifierHash.data(), hash.size(), hash.data());
  if (hash.size() < expected.size() || !std::equal(expected.begin(), expected.end(), hash.begin()))
    return false;
  // The key is kept only on a match, so a failed attempt leaves the previous key in place.
  FKey = std::move(key);
  return true;
}

void TdxOLECryptoContainerEncryptorStandard::EncryptData(Stream& ASource, Stream& ATarget) {
  BlockCipher cipher(FKey, CipherMode::ECB, {}, true);
  // The cipher text is the plain text padded to the next whole block: a
  // target in memory takes it in one allocation instead of growing and
  // copying itself chunk after chunk (the copies and the fresh pages of
  // each growth cost more than the cipher).
  const int64_t plain = std::max<int64_t>(ASource.Size() - ASource.Position(), 0);
  ReserveTarget(ATarget, plain / 16 * 16 + 16);
  // One block longer than a chunk, because the padding is appended in place after the last bytes
  // read.
  TBytes buffer(static_cast<size_t>(ChunkSize + BlockCipher::BlockSize));
  for (;;) {
    const int64_t read = ASource.Read(buffer.data(), ChunkSize);
    size_t length = static_cast<size_t>(read);
    // A read shorter than a chunk is taken as the end. A source of exactly 65536 bytes therefore
    // goes round twice: a full chunk, then a read of 0 that writes one block of padding alone.
    const bool last = read < ChunkSize;
    if (last) {
      // The final block carries its padding: 1 to 16 bytes of their count.
      const size_t pad = BlockCipher::BlockSize - length % BlockCipher::BlockSize;
      std::fill(buffer.begin() + static_cast<int64_t>(length),
                buffer.begin() + static_cast<int64_t>(length + pad), static_cast<uint8_t>(pad));
      // With 100 bytes left the padding is 12 bytes of value 12 and the length 112; with 96 left
      // it is a whole block of 16, so the output always ends in padding.
      length += pad;
    }
    cipher.Transform(buffer.data(), length, buffer.data());
    ATarget.WriteBuffer(buffer.data(), static_cast<int64_t>(length));
    if (last)
      break;
  }
}

// Needs the key from a successful CheckPassword. The padding is written out with the rest and not
// examined: DecryptPackage cuts it off by the stored size.
void TdxOLECryptoContainerEncryptorStandard::DecryptData(Stream& ASource, Stream& ATarget) {
  BlockCipher cipher(FKey, CipherMode::ECB, {}, false);
  ReserveTarget(ATarget,
                (std::max<int64_t>(ASource.Size() - ASource.Position(), 0) + 15) / 16 * 16);
  TBytes buffer(static_cast<size_t>(ChunkSize));
  for (;;) {
    const int64_t read = ASource.Read(buffer.data(), ChunkSize);
    if (read <= 0)
      break;
    // A cut last block is decrypted as zeros to its end.
    const size_t length = (static_cast<size_t>(read) + 15) / 16 * 16;
    std::fill(buffer.begin() + read, buffer.begin() + static_cast<int64_t>(length), 0);
    cipher.Transform(buffer.data(), length, buffer.data());
    ATarget.WriteBuffer(buffer.data(), static_cast<int64_t>(length));
  }
}

// ---- Agile ----------------------------------------------------------------------

namespace {

constexpr StringView EncryptionNamespace = u"http://schemas.microsoft.com/office/2006/encryption";
constexpr StringView PasswordNamespace =
    u"http://schemas.microsoft.com/office/2006/keyEncryptor/password";

// The names must match in letter case too. Parameters that passed ReadCipherParameters hold one of
// these four.
HashKind AgileHashKind(const String& AName) {
  if (AName == u"SHA1")
    return HashKind::SHA1;
  if (AName == u"SHA256")
    return HashKind::SHA256;
  if (AName == u"SHA384")
    return HashKind::SHA384;
  if (AName == u"SHA512")
    return HashKind::SHA512;
  RaiseContainerError();
}

// A missing attribute gives the default, but one that is present and not a number is an error and
// does not fall back to it.
int32_t AttributeInt(TdxXmlReader& AReader, StringView AName, int32_t ADefault) {
  String text;
  if (!AReader.TryGetAttribute(AName, text))
    return ADefault;
  int32_t value = 0;
  if (!TryStrToInt(text, value))
    RaiseContainerError();
  return value;
}

// There is no default here: a missing attribute and malformed Base64 both raise.
TBytes AttributeBytes(TdxXmlReader& AReader, StringView AName) {
  String text;
  TBytes bytes;
  if (!AReader.TryGetAttribute(AName, text) || !TryBase64Decode(text, bytes))
    RaiseContainerError();
  return bytes;
}

void ReadCipherParameters(TdxXmlReader& AReader,
                          TdxOLECryptoContainerEncryptorAgile::TCipherParameters& AParameters) {
  AParameters.Salt = AttributeBytes(AReader, u"saltValue");
  String chaining;
  if (AReader.TryGetAttribute(u"cipherChaining", chaining)) {
    if (chaining == u"ChainingModeCFB")
      AParameters.Cfb = true;
    else if (chaining != u"ChainingModeCBC")
      RaiseContainerError();
  }
  AParameters.BlockSize = AttributeInt(AReader, u"blockSize", 16);
  // The defaults of 0 for the key and hash sizes match no known algorithm below, so leaving out
  // either attribute is refused.
  AParameters.KeyBits = AttributeInt(AReader, u"keyBits", 0);
  AParameters.HashSize = AttributeInt(AReader, u"hashSize", 0);
  String text;
  if (AReader.TryGetAttribute(u"cipherAlgorithm", text))
    AParameters.CipherAlgorithm = text;
  if (AReader.TryGetAttribute(u"hashAlgorithm", text))
    AParameters.HashAlgorithm = text;
  const String& cipher = AParameters.CipherAlgorithm;
  const int32_t bits = AParameters.KeyBits;
  const bool cipherKnown = (cipher == u"RC4" && bits == 64) ||
                           (cipher == u"AES" && (bits == 128 || bits == 192 || bits == 256));
  // In 64 bits: a hostile size times 8 passes an int.
  const int64_t hashBits = static_cast<int64_t>(AParameters.HashSize) * 8;
  // The hash size is in bytes and must agree with the named algorithm: SHA1 needs 20 (160 bits),
  // SHA512 needs 64 (512 bits).
  const String& hash = AParameters.HashAlgorithm;
  const bool hashKnown =
      (hash == u"SHA1" && hashBits == 160) || (hash == u"SHA256" && hashBits == 256) ||
      (hash == u"SHA384" && hashBits == 384) || (hash == u"SHA512" && hashBits == 512);
  // Later code relies on this check: sizes are divided and cast to unsigned without another test,
  // and vectors are fitted to the cipher's 16-byte block.
  if (!cipherKnown || !hashKnown || AParameters.BlockSize != 16 || AParameters.Salt.empty())
    RaiseContainerError();
}

// AData (zero-extended to whole blocks) through the parameters' cipher.
TBytes AgileDecrypt(const TdxOLECryptoContainerEncryptorAgile::TCipherParameters& AParameters,
                    const TBytes& AKey, const TBytes& AIV, TBytes AData) {
  // RC4 works byte by byte: the length stays as it is and AIV is not used. A new cipher for each
  // call restarts the key stream.
  if (AParameters.CipherAlgorithm == u"RC4") {
    Rc4Cipher cipher(AKey);
    cipher.Transform(AData.data(), AData.size(), AData.data());
    return AData;
  }
  // 100 bytes become 112 and the result keeps that length, so callers have to cut it to the length
  // they expect.
  AData.resize((AData.size() + 15) / 16 * 16, 0);
  BlockCipher cipher(AKey, AParameters.Cfb ? CipherMode::CFB8 : CipherMode::CBC, AIV, false);
  cipher.Transform(AData.data(), AData.size(), AData.data());
  return AData;
}

} // namespace

void TdxOLECryptoContainerEncryptorAgile::LoadEncryptionInfo(Stream& AStream) {
  BinaryReader(AStream).ReadUInt32(); // reserved
  TdxXmlReaderSettings settings;
  settings.SetIgnoreComments(true);
  settings.SetIgnoreWhitespace(true);
  // The limit on characters follows the stream's size in bytes, with 1 as its lowest value.
  settings.SetMaxCharactersInDocument(std::max<int64_t>(AStream.Size(), 1));
  bool keyData = false;
  bool keyEncryptor = false;
  try {
    std::unique_ptr<TdxXmlReader> reader = settings.CreateReader(&AStream);
    // The elements open at the reader's position, as namespace and name.
    std::vector<std::pair<String, String>> path;
    while (reader->Read()) {
      if (reader->NodeType() == TdxXmlNodeType::EndElement) {
        if (!path.empty())
          path.pop_back();
        continue;
      }
      if (reader->NodeType() != TdxXmlNodeType::Element)
        continue;
      // Taken before any attributes are read, along with the empty flag, so the pushed path entry
      // describes the element itself.
      const std::pair<String, String> name{reader->NamespaceURI(), reader->LocalName()};
      const bool empty = reader->IsEmptyElement();
      // True only when the open elements are exactly these, from the root down and all in the
      // encryption namespace. An element of the right name at another depth is passed over.
      auto under = [&](std::initializer_list<StringView> ANames) {
        if (path.size() != ANames.size())
          return false;
        size_t i = 0;
        for (StringView local : ANames) {
          if (path[i].first != EncryptionNamespace || path[i].second != local)
            return false;
          ++i;
        }
        return true;
      };
      // The first match of each kind counts; later ones are skipped by the flags. Key encryptors
      // outside the password namespace are skipped as well, so a file may list others beside it.
      if (!keyData && name.first == EncryptionNamespace && name.second == u"keyData" &&
          under({u"encryption"})) {
        ReadCipherParameters(*reader, FKeyData);
        keyData = true;
      } else if (!keyEncryptor && name.first == PasswordNamespace &&
                 name.second == u"encryptedKey" &&
                 under({u"encryption", u"keyEncryptors", u"keyEncryptor"})) {
        ReadCipherParameters(*reader, FKeyEncryptor);
        // A missing count becomes -1, which the range check at the end refuses.
        FSpinCount = AttributeInt(*reader, u"spinCount", -1);
        FEncryptedVerifierHashInput = AttributeBytes(*reader, u"encryptedVerifierHashInput");
        FEncryptedVerifierHashValue = AttributeBytes(*reader, u"encryptedVerifierHashValue");
        FEncryptedKeyValue = AttributeBytes(*reader, u"encryptedKeyValue");
        keyEncryptor = true;
      }
      // An empty element has no end tag to pop it again, so pushing it would leave the path one
      // level too deep for everything after it.
      if (!empty)
        path.push_back(name);
    }
  } catch (const EdxOLECryptoContainerError&) {
    // Caught first so that errors about specific values keep their own message; the wider handler
    // below would report them as damage.
    throw;
  } catch (const Exception&) {
    // XML that breaks off (a file cut inside its last sector reads as
    // zeros there) is a damaged file, not a fault of ours.
    throw EdxOLECryptoContainerDamaged(EncryptionInfoName);
  }
  if (!keyData || !keyEncryptor)
    throw EdxOLECryptoContainerDamaged(EncryptionInfoName);
  // The count comes from the file and decides how long each password attempt takes, so it is
  // bounded before any hashing.
  if (FSpinCount < 0 || FSpinCount > ReaderLimits::PasswordHashIterations)
    RaiseContainerError();
}

// One slow hash of the password serves three decryptions, each with its own key made by adding a
// different constant. The first two values prove the password; the third is the key of the
// package.
bool TdxOLECryptoContainerEncryptorAgile::CheckPassword(const String& APassword) {
  const HashKind kind = AgileHashKind(FKeyEncryptor.HashAlgorithm);
  const TBytes h = SpinHash(APassword, FKeyEncryptor.Salt, FSpinCount, kind);
  const auto keyBytes = static_cast<size_t>(FKeyEncryptor.KeyBits / 8);
  // All three values share this vector: the key encryptor's salt fitted to the block size.
  const TBytes iv = FitTo(FKeyEncryptor.Salt, static_cast<size_t>(FKeyEncryptor.BlockSize));
  auto decrypt = [&](const TBytes& ABlockKey, const TBytes& AValue) {
    const TBytes key = FitTo(Hash(kind, Concat(h, ABlockKey)), keyBytes);
    return AgileDecrypt(FKeyEncryptor, key, iv, AValue);
  };
  const TBytes input =
      decrypt({0xFE, 0xA7, 0xD2, 0x76, 0x3B, 0x4B, 0x9E, 0x79}, FEncryptedVerifierHashInput);
  TBytes value =
      decrypt({0xD7, 0xAA, 0x0F, 0x6D, 0x30, 0x61, 0x34, 0x4E}, FEncryptedVerifierHashValue);
  TBytes verifierInput = input;
  // Decryption gives whole blocks, but only as many bytes as the salt has were hashed when the
  // verifier was made; the padding would change the hash.
  verifierInput.resize(std::min(verifierInput.size(), FKeyEncryptor.Salt.size()));
  const TBytes hash = Hash(kind, verifierInput);
  // Cut to the hash's own length for the comparison: a SHA1 value decrypted from 32 bytes keeps
  // 20.
  value.resize(std::min(value.size(), static_cast<size_t>(FKeyEncryptor.HashSize)));
  if (hash != value)
    return false;
  TBytes key = decrypt({0x14, 0x6E, 0x0B, 0xE7, 0xAB, 0xAC, 0xD0, 0xD6}, FEncryptedKeyValue);
  // The length follows the package's cipher and not the key encryptor's, as the two may differ: a
  // 128-bit package key keeps 16 bytes.
  key.resize(static_cast<size_t>(FKeyData.KeyBits / 8));
  FPackageKey = std::move(key);
  return true;
}

// Each segment is decrypted on its own, with a vector hashed from the package salt and the
// segment's number: bytes 0 to 4095 use 0, the next 4096 use 1. The number counts reads, so each
// read but the last must return a full segment.
void TdxOLECryptoContainerEncryptorAgile::DecryptData(Stream& ASource, Stream& ATarget) {
  const HashKind kind = AgileHashKind(FKeyData.HashAlgorithm);
  TBytes segment(static_cast<size_t>(AgileSegmentSize));
  for (uint32_t index = 0;; ++index) {
    const int64_t read = ASource.Read(segment.data(), AgileSegmentSize);
    if (read <= 0)
      break;
    const TBytes iv = FitTo(Hash(kind, Concat(FKeyData.Salt, Le32(index))),
                            static_cast<size_t>(FKeyData.BlockSize));
    const TBytes plain =
        AgileDecrypt(FKeyData, FPackageKey, iv, TBytes(segment.begin(), segment.begin() + read));
    // Only as many bytes as were read are written, which leaves out the zeros that AgileDecrypt
    // may have added to the last segment.
    ATarget.WriteBuffer(plain.data(), read);
  }
}

// This method is for reading only, so the three writing methods raise. Encrypt given such an
// encryptor stops at SaveEncryptionInfo, before Commit.
void TdxOLECryptoContainerEncryptorAgile::EncryptData(Stream&, Stream&) {
  RaiseContainerError();
}
void TdxOLECryptoContainerEncryptorAgile::InitializeForEncryption(const String&) {
  RaiseContainerError();
}
void TdxOLECryptoContainerEncryptorAgile::SaveEncryptionInfo(Stream&) {
  RaiseContainerError();
}

// ---- The container --------------------------------------------------------------

namespace {

// With these values, flags of 0x24 select the standard method, while 0x04 (no AES) and 0x34
// (external) are refused.
constexpr uint32_t FlagCryptoApi = 0x04;
constexpr uint32_t FlagExternal = 0x10;
constexpr uint32_t FlagAes = 0x20;

// The method of "EncryptionInfo" from its version and flags; the stream is
// left after the version. Standard encryption has minor version 2 over
// major 2, 3 or 4 (older word processors write 3.2, we write 4.2) and says
// CryptoAPI with AES in its flags; the same versions without AES are the
// RC4 of binary files, and minor 3 is an external method.
std::unique_ptr<TdxOLECryptoContainerEncryptor> CreateEncryptor(Stream& AInfo) {
  if (AInfo.Size() - AInfo.Position() < 8)
    throw EdxOLECryptoContainerDamaged(EncryptionInfoName);
  BinaryReader reader(AInfo);
  const uint32_t version = reader.ReadUInt32();
  const int64_t afterVersion = AInfo.Position();
  const uint32_t flags = reader.ReadUInt32();
  // Steps back over the flags, which were only peeked at: LoadEncryptionInfo of either method
  // reads these four bytes itself.
  AInfo.SetPosition(afterVersion);
  if (version == TdxOLECryptoContainerEncryptorAgile::ClassID)
    return std::make_unique<TdxOLECryptoContainerEncryptorAgile>();
  // The major version is in the low half: 0x00020004 is major 4, minor 2.
  const uint32_t major = version & 0xFFFF;
  const uint32_t minor = version >> 16;
  const bool standard = minor == 2 && major >= 2 && major <= 4 &&
                        (flags & (FlagCryptoApi | FlagAes)) == (FlagCryptoApi | FlagAes) &&
                        (flags & FlagExternal) == 0;
  if (standard)
    return std::make_unique<TdxOLECryptoContainerEncryptorStandard>();
  RaiseUnsupportedEncryptor();
}

// A cheap test before the compound file is parsed. It puts the position back, and a stream with
// 1024 bytes or fewer after that position is refused without being read.
bool HasSignature(Stream& AStream) {
  const int64_t start = AStream.Position();
  if (AStream.Size() - start <= 1024)
    return false;
  uint8_t bytes[8] = {};
  const int64_t read = AStream.Read(bytes, 8);
  AStream.SetPosition(start);
  constexpr uint8_t Signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  return read == 8 && std::memcmp(bytes, Signature, 8) == 0;
}

// A length-prefixed UTF-16 string, padded to 4 bytes.
void WriteUnicodeString(BinaryWriter& AWriter, StringView AText) {
  const TBytes bytes = Utf16(AText);
  AWriter.WriteUInt32(static_cast<uint32_t>(bytes.size()));
  AWriter.WriteBytes(bytes);
  // UTF-16 text has an even number of bytes, so the remainder is 0 or 2. A text of 25 characters
  // takes 50 bytes and 2 of padding, and the length prefix still says 50.
  if (bytes.size() % 4 == 2)
    AWriter.WriteUInt16(0);
}

// The entries refer to each other by name: the map ties EncryptedPackage to
// StrongEncryptionDataSpace, the stream of that name under DataSpaceInfo names
// StrongEncryptionTransform, and that is the storage under TransformInfo. A name changed in one
// place must be changed in the others. The root must already exist.
void WriteDataSpaces(TdxOLEDocument& ADocument) {
  const String prefix = String(1, Char(6));
  TdxOLEDocumentDirectoryEntry* root = ADocument.RootEntry();
  using T = TdxOLEDocumentDirectoryEntryType;
  TdxOLEDocumentDirectoryEntry* spaces =
      ADocument.CreateDirEntry(prefix + u"DataSpaces", T::ET_STORAGE, root, true);
  {
    BinaryWriter writer(*ADocument.CreateStream(spaces, u"Version"));
    WriteUnicodeString(writer, u"Microsoft.Container.DataSpaces");
    for (uint16_t value : {1, 0, 1, 0, 1, 0})
      writer.WriteUInt16(value);
  }
  {
    BinaryWriter writer(*ADocument.CreateStream(spaces, u"DataSpaceMap"));
    writer.WriteUInt32(8);
    writer.WriteUInt32(1);
    // Equals the bytes from this integer to the end of the stream: three integers (12), the first
    // string with its prefix (36) and the second with prefix and padding (56). It has to follow
    // any change to the names.
    writer.WriteUInt32(104);
    writer.WriteUInt32(1);
    writer.WriteUInt32(0);
    WriteUnicodeString(writer, u"EncryptedPackage");
    WriteUnicodeString(writer, u"StrongEncryptionDataSpace");
  }
  TdxOLEDocumentDirectoryEntry* info =
      ADocument.CreateDirEntry(u"DataSpaceInfo", T::ET_STORAGE, spaces, true);
  {
    BinaryWriter writer(*ADocument.CreateStream(info, u"StrongEncryptionDataSpace"));
    writer.WriteUInt32(8);
    writer.WriteUInt32(1);
    WriteUnicodeString(writer, u"StrongEncryptionTransform");
  }
  TdxOLEDocumentDirectoryEntry* transforms =
      ADocument.CreateDirEntry(u"TransformInfo", T::ET_STORAGE, spaces, true);
  TdxOLEDocumentDirectoryEntry* transform =
      ADocument.CreateDirEntry(u"StrongEncryptionTransform", T::ET_STORAGE, transforms, true);
  BinaryWriter writer(*ADocument.CreateStream(transform, prefix + u"Primary"));
  // Equals the bytes from this integer to the end of the braced identifier: two integers (8), the
  // string's prefix (4) and 38 characters (76).
  writer.WriteUInt32(88);
  writer.WriteUInt32(1);
  WriteUnicodeString(writer, u"{FF9A3F03-56EF-4613-BDD5-5A41C1D07246}");
  WriteUnicodeString(writer, u"Microsoft.Container.EncryptionTransform");
  for (uint16_t value : {1, 0, 1, 0, 1, 0})
    writer.WriteUInt16(value);
  writer.WriteUInt32(0);
  writer.WriteUInt32(0);
  writer.WriteUInt32(0);
  writer.WriteUInt32(4);
}

} // namespace

// Answers false rather than raising when the compound file cannot be parsed, and restores the
// position on either path, so callers can probe a stream and go on reading it.
bool TdxOLECryptoContainer::IsOurStream(Stream& AStream) {
  const int64_t start = AStream.Position();
  bool result = false;
  try {
    if (HasSignature(AStream)) {
      TdxOLEDocument document(AStream, TdxOLEDocumentMode::dmReading);
      result =
          document.StreamByName(EncryptionInfoName) && document.StreamByName(EncryptedPackageName);
    }
  } catch (const Exception&) {
    result = false;
  }
  AStream.SetPosition(start);
  return result;
}

bool TdxOLECryptoContainer::Decrypt(Stream& ASourceStream, std::unique_ptr<Stream>& ATargetStream,
                                    String& APassword,
                                    const TdxOLECryptoContainerGetPasswordFunc& AGetPassword,
                                    int32_t AGetPasswordAttemptCount) {
  // False means that this is not an encrypted package, and ATargetStream is untouched. Once both
  // streams are found, every failure is an exception.
  if (!HasSignature(ASourceStream))
    return false;
  // Has to live until the package is decrypted: it owns both entry streams, which read through its
  // sector chains.
  TdxOLEDocument document(ASourceStream, TdxOLEDocumentMode::dmReading);
  Stream* info = document.StreamByName(EncryptionInfoName);
  Stream* package = document.StreamByName(EncryptedPackageName);
  if (!info || !package)
    return false;
  info->SetPosition(0);
  std::unique_ptr<TdxOLECryptoContainerEncryptor> encryptor;
  // Reading past the end of the encryption information: it is cut short.
  try {
    encryptor = CreateEncryptor(*info);
    encryptor->LoadEncryptionInfo(*info);
  } catch (const EReadError&) {
    throw EdxOLECryptoContainerDamaged(EncryptionInfoName);
  }
  auto target = std::make_unique<MemoryStream>();
  int32_t attempts = AGetPasswordAttemptCount;
  // An empty password is never tested; it goes straight to the callback. A password passed in is
  // tried first and costs no attempt, so a count of 3 allows it and three more answers.
  while (APassword.empty() || !encryptor->CheckPassword(APassword)) {
    if (attempts <= 0)
      throw EdxOLECryptoContainerError(GetResString(sdxOleCryptoContainerInvalidPassword));
    // A missing callback or one that returns false aborts, which callers can tell apart from a
    // wrong password. The callback writes into APassword, so the caller ends up with the password
    // that worked.
    if (!AGetPassword || !AGetPassword(APassword))
      throw EAbort(u"Operation aborted");
    --attempts;
  }
  package->SetPosition(0);
  // CheckPassword has just succeeded, so the encryptor holds the key. The target is handed over
  // only after this, so a failure leaves the caller's pointer as it was.
  encryptor->DecryptPackage(*package, *target);
  target->SetPosition(0);
  ATargetStream = std::move(target);
  return true;
}

bool TdxOLECryptoContainer::Decrypt(Stream& ASourceStream, const String& APassword,
                                    std::unique_ptr<Stream>& ATargetStream) {
  String password = APassword;
  // With no callback and no attempts, an empty or wrong password raises the invalid password error
  // at once. The copy is needed because the other overload may change its password argument.
  return Decrypt(ASourceStream, ATargetStream, password, nullptr, 0);
}

void TdxOLECryptoContainer::Encrypt(Stream& ASourceStream, Stream& ATargetStream,
                                    const String& APassword) {
  TdxOLECryptoContainerEncryptorStandard encryptor(APassword);
  Encrypt(ASourceStream, ATargetStream, encryptor);
}

void TdxOLECryptoContainer::Encrypt(Stream& ASourceStream, Stream& ATargetStream,
                                    TdxOLECryptoContainerEncryptor& AEncryptor) {
  // The target must be empty, and AEncryptor must already have its key.
  TdxOLEDocument document(ATargetStream, TdxOLEDocumentMode::dmWriting);
  // Made before anything else, because the first entry becomes the root and WriteDataSpaces looks
  // it up there.
  TdxOLEDocumentDirectoryEntry* root = document.CreateDirEntry(
      u"Root Entry", TdxOLEDocumentDirectoryEntryType::ET_ROOT, nullptr, false);
  {
    Stream& info = *document.CreateStream(root, EncryptionInfoName);
    // The version goes in front of the encryptor's own fields, where CreateEncryptor reads it to
    // choose the method.
    BinaryWriter(info).WriteUInt32(AEncryptor.ID());
    AEncryptor.SaveEncryptionInfo(info);
  }
  // The whole source is encrypted, wherever the caller left its position.
  ASourceStream.SetPosition(0);
  AEncryptor.EncryptPackage(ASourceStream, *document.CreateStream(root, EncryptedPackageName));
  WriteDataSpaces(document);
  // Until here the streams exist only in memory; this lays them out, so it must come after the
  // last write to any of them.
  document.Commit();
}

} // namespace zendrel
