/*
 * Checks the hash functions against fixed digests, then against each other. The known vectors pin
 * down the one-shot ComputeHash, and the later tests use its result, through HashOf, as the
 * expected value for HashAlgorithm objects fed by Add. Those objects carry state from call to
 * call, so the order of Add, Hash, HashInto and Reset is what these tests exercise. Digests are
 * compared as lower-case hex text, which keeps failure messages readable. RandomBytes is only
 * checked for giving two different results.
 */
#include "platform/core/Hash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace zendrel {
namespace {

// Writes two digits a byte, high half first, so 0xA5 becomes "a5" and a leading zero is kept: 0x05
// gives "05". The expected strings must therefore be lower case and without separators.
std::string Hex(const std::vector<uint8_t>& ABytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string result;
  for (uint8_t b : ABytes) {
    result += digits[b >> 4];
    result += digits[b & 15];
  }
  return result;
}

std::string HashOf(HashKind AKind, std::string_view AText) {
  return Hex(ComputeHash(AKind, reinterpret_cast<const uint8_t*>(AText.data()), AText.size()));
}

const std::string_view Alphanumeric =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// 80 bytes is more than one 64-byte block of MD4, MD5, SHA-1 and SHA-256, but less than the
// 128-byte block of SHA-384 and SHA-512.
const std::string_view Digits80 =
    "12345678901234567890123456789012345678901234567890123456789012345678901234567890";

// The published test suites of the two digests we compute ourselves, and one
// vector of each digest the crypto library computes.
TEST(HashTest, KnownVectors) {
  struct Case {
    HashKind Kind;
    std::string_view Text;
    std::string_view Expected;
  };
  const Case cases[] = {
      {HashKind::MD2, "", "8350e5a3e24c153df2275c9f80692773"},
      {HashKind::MD2, "a", "32ec01ec4a6dac72c0ab96fb34c0b5d1"},
      {HashKind::MD2, "abc", "da853b0d3f88d99b30283a69e6ded6bb"},
      {HashKind::MD2, "message digest", "ab4f496bfb2a530b219ff33031fe06b0"},
      {HashKind::MD2, "abcdefghijklmnopqrstuvwxyz", "4e8ddff3650292ab5a4108c3aa47940b"},
      {HashKind::MD2, Alphanumeric, "da33def2a42df13975352846c30338cd"},
      {HashKind::MD2, Digits80, "d5976f79d83d3a0dc9806c3c66f3efd8"},
      {HashKind::MD4, "", "31d6cfe0d16ae931b73c59d7e0c089c0"},
      {HashKind::MD4, "a", "bde52cb31de33e46245e05fbdbd6fb24"},
      {HashKind::MD4, "abc", "a448017aaf21d8525fc10ae87aa6729d"},
      {HashKind::MD4, "message digest", "d9130a8164549fe818874806e1c7014b"},
      {HashKind::MD4, "abcdefghijklmnopqrstuvwxyz", "d79e1c308aa5bbcdeea8ed63df412da9"},
      {HashKind::MD4, Alphanumeric, "043f8582f241db351ce627e153e7f0e4"},
      {HashKind::MD4, Digits80, "e33b4ddc9c38f2199c3e7b164fcc0536"},
      {HashKind::MD5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
      {HashKind::SHA1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {HashKind::SHA256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {HashKind::SHA384, "abc",
       "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca13"
       "4c825a7"},
      {HashKind::SHA512, "abc",
       "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a"
       "3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HashOf(c.Kind, c.Text), c.Expected)
        << static_cast<int>(c.Kind) << " \"" << c.Text << '"';
    // Two hex digits stand for one byte: the 32 characters of an MD5 digest require a HashSize()
    // of 16.
    EXPECT_EQ(CreateHashAlgorithm(c.Kind)->HashSize() * 2, static_cast<int32_t>(c.Expected.size()));
  }
}

// Bytes added in pieces that straddle block boundaries hash as one message,
// and taking the hash starts a new message.
TEST(HashTest, PiecesAndReuse) {
  for (HashKind kind : {HashKind::MD2, HashKind::MD4, HashKind::SHA1, HashKind::SHA512}) {
    std::unique_ptr<HashAlgorithm> hash = CreateHashAlgorithm(kind);
    EXPECT_EQ(hash->Kind(), kind);
    // The second round adds the same text without a Reset, so it matches only if Hash() left
    // nothing of the first message behind.
    for (int round = 0; round < 2; ++round) {
      // Seven divides neither 80 nor a block size: the piece at 14 crosses MD2's 16-byte boundary,
      // the one at 63 crosses the 64-byte one, and the last, at 77, has only 3 bytes.
      for (size_t at = 0; at < Digits80.size(); at += 7)
        hash->Add(reinterpret_cast<const uint8_t*>(Digits80.data()) + at,
                  std::min<size_t>(7, Digits80.size() - at));
      EXPECT_EQ(Hex(hash->Hash()), HashOf(kind, Digits80)) << static_cast<int>(kind);
    }
    // The pending "x" must be dropped by Reset, or the digest would not be that of the empty
    // message.
    hash->Add(reinterpret_cast<const uint8_t*>("x"), 1);
    hash->Reset();
    EXPECT_EQ(Hex(hash->Hash()), HashOf(kind, "")) << static_cast<int>(kind);
  }
}

// The hash written in place fills exactly HashSize() bytes, equals the one
// returned, and starts a new message as well.
TEST(HashTest, HashIntoWritesHashSizeBytes) {
  for (HashKind kind : {HashKind::MD2, HashKind::MD4, HashKind::MD5, HashKind::SHA1,
                        HashKind::SHA256, HashKind::SHA384, HashKind::SHA512}) {
    std::unique_ptr<HashAlgorithm> hash = CreateHashAlgorithm(kind);
    // The extra byte leaves at least one 0xA5 marker behind even a digest of MaxHashSize bytes, so
    // a write past the end shows up below.
    std::vector<uint8_t> result(HashAlgorithm::MaxHashSize + 1, 0xA5);
    hash->Add(reinterpret_cast<const uint8_t*>(Digits80.data()), Digits80.size());
    hash->HashInto(result.data());
    const size_t size = static_cast<size_t>(hash->HashSize());
    EXPECT_EQ(Hex(std::vector<uint8_t>(result.begin(), result.begin() + size)),
              HashOf(kind, Digits80))
        << static_cast<int>(kind);
    EXPECT_TRUE(std::all_of(result.begin() + size, result.end(), [](uint8_t b) {
      return b == 0xA5;
    })) << static_cast<int>(kind);
    // Nothing was added since the last call, so this must overwrite the first digest with that of
    // the empty message.
    hash->HashInto(result.data());
    EXPECT_EQ(Hex(std::vector<uint8_t>(result.begin(), result.begin() + size)), HashOf(kind, ""))
        << static_cast<int>(kind);
  }
}

// Both buffers start zeroed, so calls that wrote nothing would fail here too. Two random 32-byte
// values coincide with a chance of 1 in 2^256.
TEST(HashTest, RandomBytesDiffer) {
  std::vector<uint8_t> first(32), second(32);
  RandomBytes(first.data(), first.size());
  RandomBytes(second.data(), second.size());
  EXPECT_NE(first, second);
}

} // namespace
} // namespace zendrel
