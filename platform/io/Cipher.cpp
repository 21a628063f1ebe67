/*
 * Encrypts and decrypts byte runs with AES, through OpenSSL's EVP interface, or with RC4, computed
 * here on a 256-byte permutation. Both constructors check the key size and set up a state that
 * Transform then advances, so a message may be split over several calls made in order.
 */
#include "platform/io/Cipher.h"

#include <openssl/evp.h>

#include <climits>
#include <utility>

#include "platform/core/CoreExceptions.h"

namespace zendrel {

struct BlockCipher::TContext {
  EVP_CIPHER_CTX* Context = nullptr;
  // Also runs when the BlockCipher constructor throws, because FContext is complete by then;
  // freeing a null context does nothing.
  ~TContext() { EVP_CIPHER_CTX_free(Context); }
};

namespace {

const EVP_CIPHER* CipherOf(size_t AKeySize, CipherMode AMode) {
  switch (AKeySize) {
  case 16:
    return AMode == CipherMode::ECB   ? EVP_aes_128_ecb()
           : AMode == CipherMode::CBC ? EVP_aes_128_cbc()
                                      : EVP_aes_128_cfb8();
  case 24:
    return AMode == CipherMode::ECB   ? EVP_aes_192_ecb()
           : AMode == CipherMode::CBC ? EVP_aes_192_cbc()
                                      : EVP_aes_192_cfb8();
  case 32:
    return AMode == CipherMode::ECB   ? EVP_aes_256_ecb()
           : AMode == CipherMode::CBC ? EVP_aes_256_cbc()
                                      : EVP_aes_256_cfb8();
  default:
    throw EInvalidOperation(u"Unsupported key size");
  }
}

} // namespace

BlockCipher::BlockCipher(const std::vector<uint8_t>& AKey, CipherMode AMode,
                         const std::vector<uint8_t>& AIV, bool AEncrypt)
    : FContext(std::make_unique<TContext>()) {
  const EVP_CIPHER* cipher = CipherOf(AKey.size(), AMode);
  // OpenSSL takes the vector as a bare pointer without a length, so a short one must be refused
  // before the setup call.
  if (AMode != CipherMode::ECB && AIV.size() != BlockSize)
    throw EInvalidOperation(u"Unsupported initialisation vector size");
  FContext->Context = EVP_CIPHER_CTX_new();
  if (!FContext->Context ||
      EVP_CipherInit_ex(FContext->Context, cipher, nullptr, AKey.data(),
                        AMode == CipherMode::ECB ? nullptr : AIV.data(), AEncrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(FContext->Context, 0) != 1)
    throw EInvalidOperation(u"The cipher cannot be set up");
}

BlockCipher::~BlockCipher() = default;

void BlockCipher::Transform(const uint8_t* AIn, size_t ALength, uint8_t* AOut) {
  while (ALength > 0) {
    // The EVP length is an int. INT_MAX / 2 is 1073741823, 15 over a multiple of 16, so long input
    // goes in chunks of 1073741808 bytes, which are whole blocks.
    const int chunk =
        ALength > (INT_MAX / 2) ? INT_MAX / 2 - (INT_MAX / 2) % 16 : static_cast<int>(ALength);
    int written = 0;
    // With padding off, whole blocks come out at once; ECB or CBC input ending inside a block
    // yields fewer bytes than chunk and raises.
    if (EVP_CipherUpdate(FContext->Context, AOut, &written, AIn, chunk) != 1 || written != chunk)
      throw EInvalidOperation(u"The cipher failed");
    AIn += chunk;
    AOut += chunk;
    ALength -= static_cast<size_t>(chunk);
  }
}

Rc4Cipher::Rc4Cipher(const std::vector<uint8_t>& AKey) {
  if (AKey.empty() || AKey.size() > 256)
    throw EInvalidOperation(u"Unsupported key size");
  for (int i = 0; i < 256; ++i)
    FState[i] = static_cast<uint8_t>(i);
  uint8_t j = 0;
  for (int i = 0; i < 256; ++i) {
    // The cast wraps the sum modulo 256, so j stays a valid index. A short key repeats: with 5
    // bytes, step 7 uses AKey[2].
    j = static_cast<uint8_t>(j + FState[i] + AKey[static_cast<size_t>(i) % AKey.size()]);
    std::swap(FState[i], FState[j]);
  }
}

void Rc4Cipher::Transform(const uint8_t* AIn, size_t ALength, uint8_t* AOut) {
  for (size_t k = 0; k < ALength; ++k) {
    FI = static_cast<uint8_t>(FI + 1);
    FJ = static_cast<uint8_t>(FJ + FState[FI]);
    std::swap(FState[FI], FState[FJ]);
    AOut[k] = AIn[k] ^ FState[static_cast<uint8_t>(FState[FI] + FState[FJ])];
  }
}

} // namespace zendrel
