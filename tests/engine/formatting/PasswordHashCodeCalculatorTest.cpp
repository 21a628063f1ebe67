/*
 * Checks the password hashes used for document protection against values put together by hand from
 * plain digests. The legacy form is a four-byte key made of two checksum words; the spin hash
 * digests salt and password and then digests the result again once per round. The strong hash
 * joins the two: it writes the legacy key as hexadecimal text and spins that text in place of the
 * password. The last test covers which algorithm types are accepted.
 */
#include "engine/formatting/PasswordHashCodeCalculator.h"

#include <gtest/gtest.h>

#include "platform/core/CoreExceptions.h"
#include "platform/core/Hash.h"
#include "platform/core/StringUtils.h"

namespace zendrel {
namespace {

using Calc = TdxPasswordHashCodeCalculator;
using TBytes = Calc::TBytes;

// Low byte first, whatever the byte order of the machine: U+00E9 becomes E9 00.
TBytes Utf16Le(StringView AText) {
  TBytes result;
  for (Char c : AText) {
    result.push_back(static_cast<uint8_t>(c & 0xFF));
    result.push_back(static_cast<uint8_t>(c >> 8));
  }
  return result;
}

TBytes Hash(HashKind AKind, const TBytes& ABytes) {
  return ComputeHash(AKind, ABytes.data(), ABytes.size());
}

// The first argument is taken by value, so appending to it leaves the caller's bytes unchanged.
TBytes Concat(TBytes A, const TBytes& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

// The low word is the 15-bit rotating checksum other office formats store
// alone; "password" gives its well-known value. The key's input is one byte a
// character, only the first 15 count.
TEST(PasswordHashCodeCalculatorTest, LegacyKey) {
  const TBytes password = Calc::CalculatePasswordBytes(u"password");
  EXPECT_EQ(Calc::CalculateKeyLowWord(password), 0x83AF);
  const TBytes legacy = Calc::CalculateLegacyPasswordHash(u"password");
  ASSERT_EQ(legacy.size(), 4u);
  // The key is stored high byte first, with the high word in bytes 0 and 1 and the low word in
  // bytes 2 and 3.
  EXPECT_EQ(legacy[0] << 8 | legacy[1], Calc::CalculateKeyHighWord(password));
  EXPECT_EQ(legacy[2] << 8 | legacy[3], 0x83AF);

  // A character gives its low byte, or its high byte if the low one is zero: U+0100 becomes 01 and
  // U+00E9 becomes E9.
  EXPECT_EQ(Calc::CalculatePasswordBytes(u"\u0100\u00E9A"), (TBytes{0x01, 0xE9, 0x41}));
  EXPECT_EQ(Calc::CalculateLegacyPasswordHash(u"abcdefghijklmnopq"),
            Calc::CalculateLegacyPasswordHash(u"abcdefghijklmno"));
  // Fourteen characters against fifteen: the fifteenth still counts, so the cut comes after it and
  // not before.
  EXPECT_NE(Calc::CalculateLegacyPasswordHash(u"abcdefghijklmn"),
            Calc::CalculateLegacyPasswordHash(u"abcdefghijklmno"));
  EXPECT_TRUE(Calc::CalculateLegacyPasswordHash(u"").empty());
  // Each input byte moves the high word, also at the start of a long input.
  EXPECT_NE(Calc::CalculateKeyHighWord(Calc::CalculatePasswordBytes(u"Xbcdefghijklmno")),
            Calc::CalculateKeyHighWord(Calc::CalculatePasswordBytes(u"abcdefghijklmno")));
}

TEST(PasswordHashCodeCalculatorTest, OpenOfficeHashIsSha1OfUtf16Le) {
  EXPECT_EQ(Calc::CalculateOpenOfficePasswordHash(u"Secret\u00E9"),
            Hash(HashKind::SHA1, Utf16Le(u"Secret\u00E9")));
  EXPECT_EQ(Calc::CalculateOpenOfficePasswordHash(u"").size(), 20u);
}

// The spin hash against its definition written out: iterator before or after
// the running hash, as 32-bit little-endian, for digests of each length (the
// rounds share one buffer laid out by the hash size).
TEST(PasswordHashCodeCalculatorTest, SpinHash) {
  const TBytes salt = {1, 2, 3, 250};
  const TBytes password = Utf16Le(u"pw");
  // The digests are 16, 20, 32 and 64 bytes long.
  const std::pair<TdxHashAlgorithmType, HashKind> digests[] = {
      {TdxHashAlgorithmType::MD4, HashKind::MD4},
      {TdxHashAlgorithmType::SHA1, HashKind::SHA1},
      {TdxHashAlgorithmType::SHA256, HashKind::SHA256},
      {TdxHashAlgorithmType::SHA512, HashKind::SHA512}};
  for (auto [type, kind] : digests)
    for (bool iteratorFirst : {false, true}) {
      TBytes expected = Hash(kind, Concat(salt, password));
      for (uint32_t i = 0; i < 300; ++i) {
        // Two bytes are enough for a counter below 300. Going past 255 matters, because only then
        // is the second byte used: round 256 gives 00 01 00 00.
        const TBytes iterator = {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 0, 0};
        expected =
            Hash(kind, iteratorFirst ? Concat(iterator, expected) : Concat(expected, iterator));
      }
      EXPECT_EQ(Calc::CalculatePasswordHash(u"pw", salt, 300, type, iteratorFirst), expected)
          << static_cast<int>(kind) << ' ' << iteratorFirst;
    }
  // With no rounds, the digest of salt and password is the result.
  EXPECT_EQ(Calc::CalculatePasswordHash(u"pw", salt, 0, TdxHashAlgorithmType::MD4, false),
            Hash(HashKind::MD4, Concat(salt, password)));
}

TEST(PasswordHashCodeCalculatorTest, StrongHash) {
  const TBytes salt = {9, 8, 7};
  // With no algorithm chosen, the legacy key is returned directly; salt and round count play no
  // part.
  EXPECT_EQ(Calc::CalculateRichEditPasswordHash(u"pw", salt, 10, TdxHashAlgorithmType::None),
            Calc::CalculateLegacyPasswordHash(u"pw"));
  // The key's bytes little-endian, as 8 uppercase hexadecimal digits.
  const TBytes legacy = Calc::CalculateLegacyPasswordHash(u"pw");
  String digits;
  // Bytes run from last to first, but within a byte the high digit comes first. A key ending in 83
  // AF therefore starts the text with "AF83".
  for (int i = 3; i >= 0; --i)
    for (int shift : {4, 0})
      digits += u"0123456789ABCDEF"[(legacy[i] >> shift) & 15];
  EXPECT_EQ(Calc::CalculateRichEditPasswordHash(u"pw", salt, 10, TdxHashAlgorithmType::SHA1),
            Calc::CalculatePasswordHash(digits, salt, 10, TdxHashAlgorithmType::SHA1, false));
  EXPECT_EQ(Calc::CalculateRichEditPasswordHash(u"", salt, 2, TdxHashAlgorithmType::SHA512),
            Calc::CalculatePasswordHash(u"00000000", salt, 2, TdxHashAlgorithmType::SHA512, false));
}

TEST(PasswordHashCodeCalculatorTest, HashAlgorithms) {
  using T = TdxHashAlgorithmType;
  // None gives null and no error, so callers have to test for it.
  EXPECT_EQ(Calc::GetHashAlgorithm(T::None), nullptr);
  const std::pair<T, HashKind> supported[] = {
      {T::MD2, HashKind::MD2},      {T::MD4, HashKind::MD4},       {T::MD5, HashKind::MD5},
      {T::SHA1, HashKind::SHA1},    {T::SHA256, HashKind::SHA256}, {T::SHA384, HashKind::SHA384},
      {T::SHA512, HashKind::SHA512}};
  for (auto [type, kind] : supported)
    EXPECT_EQ(Calc::GetHashAlgorithm(type)->Kind(), kind) << static_cast<int>(type);
  for (T type :
       {T::MAC, T::Ripemd, T::Ripemd160, T::Reserved1, T::HMAC, T::Reserved2, T::Reserved3}) {
    try {
      Calc::CalculateRichEditPasswordHash(u"pw", {}, 1, type);
      // Reached only if the call above returned without raising.
      ADD_FAILURE() << static_cast<int>(type);
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(),
                u"Unsupported hash algorithm (Code: " + IntToStr(static_cast<int>(type)) + u").")
          << static_cast<int>(type);
    }
  }
}

} // namespace
} // namespace zendrel
