#include "engine/formatting/PasswordHashCodeCalculator.h"

#include <algorithm>

#include "platform/core/CoreExceptions.h"
#include "platform/core/Hash.h"
#include "platform/core/NoCoverageHooks.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

constexpr size_t MaxPasswordLength = 15;

// The legacy key's starting value for 1 to 15 input bytes.
constexpr uint16_t InitialCodeArray[MaxPasswordLength] = {0xE1F0, 0x1D0F, 0xCC9C, 0x84C0, 0x110C,
                                                          0x0E10, 0xF1CE, 0x313E, 0x1872, 0xE139,
                                                          0xD40F, 0x84F9, 0x280C, 0xA96A, 0x4EC3};

// The values XORed into the high word for each set bit 0..6 of an input
// byte; the row depends on the byte's distance from the end of the input.
constexpr uint16_t EncryptionMatrix[MaxPasswordLength][7] = {
    {0xAEFC, 0x4DD9, 0x9BB2, 0x2745, 0x4E8A, 0x9D14, 0x2A09},
    {0x7B61, 0xF6C2, 0xFDA5, 0xEB6B, 0xC6F7, 0x9DCF, 0x2BBF},
    {0x4563, 0x8AC6, 0x05AD, 0x0B5A, 0x16B4, 0x2D68, 0x5AD0},
    {0x0375, 0x06EA, 0x0DD4, 0x1BA8, 0x3750, 0x6EA0, 0xDD40},
    {0xD849, 0xA0B3, 0x5147, 0xA28E, 0x553D, 0xAA7A, 0x44D5},
    {0x6F45, 0xDE8A, 0xAD35, 0x4A4B, 0x9496, 0x390D, 0x721A},
    {0xEB23, 0xC667, 0x9CEF, 0x29FF, 0x53FE, 0xA7FC, 0x5FD9},
    {0x47D3, 0x8FA6, 0x0F6D, 0x1EDA, 0x3DB4, 0x7B68, 0xF6D0},
    {0xB861, 0x60E3, 0xC1C6, 0x93AD, 0x377B, 0x6EF6, 0xDDEC},
    {0x45A0, 0x8B40, 0x06A1, 0x0D42, 0x1A84, 0x3508, 0x6A10},
    {0xAA51, 0x4483, 0x8906, 0x022D, 0x045A, 0x08B4, 0x1168},
    {0x76B4, 0xED68, 0xCAF1, 0x85C3, 0x1BA7, 0x374E, 0x6E9C},
    {0x3730, 0x6E60, 0xDCC0, 0xA9A1, 0x4363, 0x86C6, 0x1DAD},
    {0x3331, 0x6662, 0xCCC4, 0x89A9, 0x0373, 0x06E6, 0x0DCC},
    {0x1021, 0x2042, 0x4084, 0x8108, 0x1231, 0x2462, 0x48C4}};

TdxPasswordHashCodeCalculator::TBytes Utf16LeBytes(StringView AText) {
  TdxPasswordHashCodeCalculator::TBytes result;
  result.reserve(AText.size() * 2);
  for (Char c : AText) {
    result.push_back(static_cast<uint8_t>(c & 0xFF));
    result.push_back(static_cast<uint8_t>(c >> 8));
  }
  return result;
}

// The legacy key K = high word * 65536 + low word; 0 for an empty password.
uint32_t CalculateLegacyKey(StringView APassword) {
  const TdxPasswordHashCodeCalculator::TBytes bytes =
      TdxPasswordHashCodeCalculator::CalculatePasswordBytes(APassword);
  if (bytes.empty())
    return 0;
  return (static_cast<uint32_t>(TdxPasswordHashCodeCalculator::CalculateKeyHighWord(bytes)) << 16) |
         TdxPasswordHashCodeCalculator::CalculateKeyLowWord(bytes);
}

[[noreturn]] void RaiseUnsupportedHashAlgorithm(TdxHashAlgorithmType AType) {
  throw Exception(Format(u"Unsupported hash algorithm (Code: %d).", {static_cast<int>(AType)}));
}

void PutLe32(uint8_t* AOut, uint32_t AValue) {
  for (int i = 0; i < 4; ++i)
    AOut[i] = static_cast<uint8_t>(AValue >> (8 * i));
}

} // namespace

TdxPasswordHashCodeCalculator::TBytes
TdxPasswordHashCodeCalculator::CalculatePasswordBytes(StringView APassword) {
  TBytes result;
  const size_t count = std::min(APassword.size(), MaxPasswordLength);
  result.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const Char c = APassword[i];
    const uint8_t low = static_cast<uint8_t>(c & 0xFF);
    result.push_back(low != 0 ? low : static_cast<uint8_t>(c >> 8));
  }
  return result;
}

uint16_t TdxPasswordHashCodeCalculator::CalculateKeyHighWord(const TBytes& APasswordBytes) {
  const size_t count = std::min(APasswordBytes.size(), MaxPasswordLength);
  if (count == 0)
    return 0;
  uint16_t result = InitialCodeArray[count - 1];
  for (size_t i = 0; i < count; ++i) {
    const uint8_t b = APasswordBytes[i];
    const uint16_t* row = EncryptionMatrix[MaxPasswordLength - count + i];
    for (int bit = 0; bit < 7; ++bit)
      if (b & (1u << bit))
        result ^= row[bit];
  }
  return result;
}

uint16_t TdxPasswordHashCodeCalculator::CalculateKeyLowWord(const TBytes& APasswordBytes) {
  const size_t count = std::min(APasswordBytes.size(), MaxPasswordLength);
  // A 15-bit rotation: bit 14 comes back as bit 0.
  auto rotate = [](uint16_t AValue) {
    return static_cast<uint16_t>(((AValue >> 14) & 1) | ((AValue << 1) & 0x7FFF));
  };
  uint16_t result = 0;
  for (size_t i = count; i-- > 0;)
    result = rotate(result) ^ APasswordBytes[i];
  result = rotate(result) ^ static_cast<uint16_t>(count);
  return result ^ 0xCE4B;
}

TdxPasswordHashCodeCalculator::TBytes
TdxPasswordHashCodeCalculator::CalculateLegacyPasswordHash(StringView APassword) {
  if (APassword.empty())
    return {};
  const uint32_t key = CalculateLegacyKey(APassword);
  return {static_cast<uint8_t>(key >> 24), static_cast<uint8_t>(key >> 16),
          static_cast<uint8_t>(key >> 8), static_cast<uint8_t>(key)};
}

TdxPasswordHashCodeCalculator::TBytes
TdxPasswordHashCodeCalculator::CalculateOpenOfficePasswordHash(StringView APassword) {
  const TBytes bytes = Utf16LeBytes(APassword);
  return ComputeHash(HashKind::SHA1, bytes.data(), bytes.size());
}

TdxPasswordHashCodeCalculator::TBytes TdxPasswordHashCodeCalculator::CalculateRichEditPasswordHash(
    StringView APassword, const TBytes& ASalt, int32_t ASpinCount,
    TdxHashAlgorithmType AHashAlgorithmType) {
  std::unique_ptr<HashAlgorithm> hash = GetHashAlgorithm(AHashAlgorithmType);
  if (!hash)
    return CalculateLegacyPasswordHash(APassword);
  // The key's bytes in little-endian order, printed as one number.
  const uint32_t key = CalculateLegacyKey(APassword);
  const uint32_t reversed =
      ((key & 0xFF) << 24) | ((key & 0xFF00) << 8) | ((key >> 8) & 0xFF00) | (key >> 24);
  const String text = IntToHex(reversed, 8); // uppercase digits
  return CalculatePasswordHash(Utf16LeBytes(text), ASalt, ASpinCount, *hash, false);
}

TdxPasswordHashCodeCalculator::TBytes TdxPasswordHashCodeCalculator::CalculatePasswordHash(
    StringView APassword, const TBytes& ASalt, int32_t ASpinCount,
    TdxHashAlgorithmType AHashAlgorithmType, bool AIteratorFirst) {
  std::unique_ptr<HashAlgorithm> hash = GetHashAlgorithm(AHashAlgorithmType);
  if (!hash)
    RaiseUnsupportedHashAlgorithm(AHashAlgorithmType);
  return CalculatePasswordHash(APassword, ASalt, ASpinCount, *hash, AIteratorFirst);
}

TdxPasswordHashCodeCalculator::TBytes TdxPasswordHashCodeCalculator::CalculatePasswordHash(
    StringView APassword, const TBytes& ASalt, int32_t ASpinCount, HashAlgorithm& AHashAlgorithm,
    bool AIteratorFirst) {
  return CalculatePasswordHash(Utf16LeBytes(APassword), ASalt, ASpinCount, AHashAlgorithm,
                               AIteratorFirst);
}

// A spin of up to millions of rounds; its branches say nothing of the input.
ZENDREL_NO_COVERAGE_HOOKS TdxPasswordHashCodeCalculator::TBytes
TdxPasswordHashCodeCalculator::CalculatePasswordHash(const TBytes& APasswordBytes,
                                                     const TBytes& ASalt, int32_t ASpinCount,
                                                     HashAlgorithm& AHashAlgorithm,
                                                     bool AIteratorFirst) {
  AHashAlgorithm.Reset();
  AHashAlgorithm.Add(ASalt);
  AHashAlgorithm.Add(APasswordBytes);
  // Each round hashes the iterator and the last hash, laid side by side in
  // one buffer, into the same buffer: one addition a round, no allocation.
  const size_t size = static_cast<size_t>(AHashAlgorithm.HashSize());
  uint8_t round[4 + HashAlgorithm::MaxHashSize];
  uint8_t* const hash = AIteratorFirst ? round + 4 : round;
  uint8_t* const iterator = AIteratorFirst ? round : round + size;
  AHashAlgorithm.HashInto(hash);
  for (int32_t i = 0; i < ASpinCount; ++i) {
    PutLe32(iterator, static_cast<uint32_t>(i));
    AHashAlgorithm.Add(round, size + 4);
    AHashAlgorithm.HashInto(hash);
  }
  return TBytes(hash, hash + size);
}

std::unique_ptr<HashAlgorithm>
TdxPasswordHashCodeCalculator::GetHashAlgorithm(TdxHashAlgorithmType AHashAlgorithmType) {
  using T = TdxHashAlgorithmType;
  switch (AHashAlgorithmType) {
  case T::None:
    return nullptr;
  case T::MD2:
    return CreateHashAlgorithm(HashKind::MD2);
  case T::MD4:
    return CreateHashAlgorithm(HashKind::MD4);
  case T::MD5:
    return CreateHashAlgorithm(HashKind::MD5);
  case T::SHA1:
    return CreateHashAlgorithm(HashKind::SHA1);
  case T::SHA256:
    return CreateHashAlgorithm(HashKind::SHA256);
  case T::SHA384:
    return CreateHashAlgorithm(HashKind::SHA384);
  case T::SHA512:
    return CreateHashAlgorithm(HashKind::SHA512);
  default:
    RaiseUnsupportedHashAlgorithm(AHashAlgorithmType);
  }
}

} // namespace zendrel
