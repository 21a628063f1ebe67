// The password hashes document protection stores and checks: the legacy
// 32-bit key of the older binary format, the unsalted SHA-1 form, and the
// salted, spun strong hash; also the spin hash from which the encryption of
// password-protected packages derives its keys.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/formatting/DocumentProtection.h"
#include "platform/core/Types.h"

namespace zendrel {

class HashAlgorithm;

// Static operations only.
class TdxPasswordHashCodeCalculator {
public:
  using TBytes = std::vector<uint8_t>;

  TdxPasswordHashCodeCalculator() = delete;

  // The legacy key's 4 bytes, most significant first; empty for an empty
  // password. Only the first 15 characters count.
  static TBytes CalculateLegacyPasswordHash(StringView APassword);
  // SHA-1 of the password as UTF-16LE (20 bytes).
  static TBytes CalculateOpenOfficePasswordHash(StringView APassword);
  // The strong hash: the spin hash, iterator after, of the legacy key
  // written as 8 hexadecimal digits; for None the 4 legacy bytes. An
  // unsupported algorithm raises (see GetHashAlgorithm).
  static TBytes CalculateRichEditPasswordHash(StringView APassword, const TBytes& ASalt,
                                              int32_t ASpinCount,
                                              TdxHashAlgorithmType AHashAlgorithmType);
  // The spin hash of the password as UTF-16LE with that algorithm. None and
  // unsupported algorithms raise as GetHashAlgorithm does.
  static TBytes CalculatePasswordHash(StringView APassword, const TBytes& ASalt, int32_t ASpinCount,
                                      TdxHashAlgorithmType AHashAlgorithmType, bool AIteratorFirst);
  // The same with the given digest, which is reset first and is ready for a
  // new message afterwards.
  static TBytes CalculatePasswordHash(StringView APassword, const TBytes& ASalt, int32_t ASpinCount,
                                      HashAlgorithm& AHashAlgorithm, bool AIteratorFirst);
  // The same over raw password bytes: H = hash(salt + password), then for
  // i = 0 .. spin count - 1 H = hash(i + H) with the iterator first, or
  // hash(H + i), i as 32-bit little-endian.
  static TBytes CalculatePasswordHash(const TBytes& APasswordBytes, const TBytes& ASalt,
                                      int32_t ASpinCount, HashAlgorithm& AHashAlgorithm,
                                      bool AIteratorFirst);
  // A new digest of the algorithm; null for None. Any algorithm without a
  // digest raises "Unsupported hash algorithm (Code: %d).".
  static std::unique_ptr<HashAlgorithm> GetHashAlgorithm(TdxHashAlgorithmType AHashAlgorithmType);

  // The legacy key's input: one byte for each of the first 15 characters,
  // its low byte, or its high byte when the low byte is 0.
  static TBytes CalculatePasswordBytes(StringView APassword);
  static uint16_t CalculateKeyHighWord(const TBytes& APasswordBytes);
  static uint16_t CalculateKeyLowWord(const TBytes& APasswordBytes);
};

} // namespace zendrel
