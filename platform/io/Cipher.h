// Symmetric ciphers for encrypted documents: AES with 128-, 192- or 256-bit
// keys in ECB, CBC or CFB8 mode, without padding (whole blocks in, whole
// blocks out; the caller pads), and RC4 as a stream cipher.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zendrel {

enum class CipherMode : uint8_t { ECB, CBC, CFB8 };

class BlockCipher {
public:
  // AKey of 16, 24 or 32 bytes; AIV of 16 bytes for CBC and CFB8 (ignored
  // for ECB). A wrong size or a refusal of the crypto library raises
  // EInvalidOperation.
  BlockCipher(const std::vector<uint8_t>& AKey, CipherMode AMode, const std::vector<uint8_t>& AIV,
              bool AEncrypt);
  ~BlockCipher();
  BlockCipher(const BlockCipher&) = delete;
  BlockCipher& operator=(const BlockCipher&) = delete;

  static constexpr size_t BlockSize = 16;
  // ALength bytes (a multiple of the block size for ECB and CBC) from AIn
  // to AOut, which may be the same; the chain goes on from call to call.
  void Transform(const uint8_t* AIn, size_t ALength, uint8_t* AOut);

private:
  struct TContext;
  std::unique_ptr<TContext> FContext;
};

// RC4 with a key of 1 to 256 bytes; encrypting and decrypting are the same.
class Rc4Cipher {
public:
  explicit Rc4Cipher(const std::vector<uint8_t>& AKey);
  void Transform(const uint8_t* AIn, size_t ALength, uint8_t* AOut);

private:
  uint8_t FState[256];
  uint8_t FI = 0;
  uint8_t FJ = 0;
};

} // namespace zendrel
