// The document ciphers against published vectors.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/CoreExceptions.h"
#include "platform/io/Cipher.h"

namespace zendrel::test {
namespace {

// Takes two digits per byte, so "2b7e" gives 0x2B and 0x7E. The bound i + 1 drops an odd last
// digit.
std::vector<uint8_t> Hex(const std::string& AText) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < AText.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoi(AText.substr(i, 2), nullptr, 16)));
  return bytes;
}

// The output has exactly the input's size, so this only suits data that the mode neither pads nor
// shortens.
std::vector<uint8_t> Apply(BlockCipher& ACipher, const std::vector<uint8_t>& AData) {
  std::vector<uint8_t> out(AData.size());
  ACipher.Transform(AData.data(), AData.size(), out.data());
  return out;
}

// FIPS-197 and SP 800-38A vectors.
TEST(CipherTest, AesModesMatchThePublishedVectors) {
  const std::vector<uint8_t> key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
  const std::vector<uint8_t> iv = Hex("000102030405060708090a0b0c0d0e0f");
  const std::vector<uint8_t> plain = Hex("6bc1bee22e409f96e93d7e117393172a");
  const struct {
    CipherMode Mode;
    std::string Expected;
  } cases[] = {{CipherMode::ECB, "3ad77bb40d7a3660a89ecaf32466ef97"},
               {CipherMode::CBC, "7649abac8119b246cee98e9b12e9197d"},
               {CipherMode::CFB8, "3b79424c9c0dd436bace9e0ed4586a4f"}};
  for (const auto& c : cases) {
    // Each direction gets its own cipher built from the same key and vector, so decryption starts
    // its chaining where encryption did. ECB is handed the vector too, though the mode has no use
    // for one.
    BlockCipher encrypt(key, c.Mode, iv, true);
    const std::vector<uint8_t> cipher = Apply(encrypt, plain);
    EXPECT_EQ(cipher, Hex(c.Expected)) << static_cast<int>(c.Mode);
    BlockCipher decrypt(key, c.Mode, iv, false);
    EXPECT_EQ(Apply(decrypt, cipher), plain);
  }
  // The key length picks the variant: 32 bytes here, 16 above. One byte is no AES key length, and
  // the constructor itself has to raise.
  BlockCipher aes256(Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"),
                     CipherMode::ECB, {}, true);
  EXPECT_EQ(Apply(aes256, plain), Hex("f3eed1bdb5d2a03c064b5a7e3db181f8"));
  EXPECT_THROW(BlockCipher(Hex("00"), CipherMode::ECB, {}, true), EInvalidOperation);
}

// RFC 6229: the key 0102030405 and the first key-stream bytes.
TEST(CipherTest, Rc4MatchesRfc6229) {
  Rc4Cipher cipher(Hex("0102030405"));
  // RC4 combines its key stream with the data by XOR, so zero bytes come out as the key stream
  // itself. Input and output are the same buffer, so Transform must also work in place.
  std::vector<uint8_t> stream(16, 0);
  cipher.Transform(stream.data(), stream.size(), stream.data());
  EXPECT_EQ(stream, Hex("b2396305f03dc027ccc3524a0a1118a8"));
}

} // namespace
} // namespace zendrel::test
