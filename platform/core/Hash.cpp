/*
 * Turns byte streams into message digests and fills buffers with random bytes. CreateHashAlgorithm
 * picks the implementation: MD2 and MD4 are computed here block by block, while the other kinds
 * hand their bytes to an OpenSSL context. All follow one cycle: Reset starts a message, Add takes
 * it in pieces of whatever length, and HashInto pads, writes HashSize() bytes and resets, so one
 * object can hash message after message. ComputeHash runs that cycle once over a single buffer. A
 * failure reported by OpenSSL surfaces as EInvalidOperation.
 */
#include "platform/core/Hash.h"

#include <openssl/md5.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#include "platform/core/CoreExceptions.h"
#include "platform/core/NoCoverageHooks.h"

namespace zendrel {

namespace {

// ---- MD2 ----------------------------------------------------------------
// The crypto library no longer offers MD2 and MD4, which older documents
// still name, so both are ours.

// The substitution built from the digits of pi.
constexpr uint8_t Md2PiSubst[256] = {
    41,  46,  67,  201, 162, 216, 124, 1,   61,  54,  84,  161, 236, 240, 6,   19,  98,  167, 5,
    243, 192, 199, 115, 140, 152, 147, 43,  217, 188, 76,  130, 202, 30,  155, 87,  60,  253, 212,
    224, 22,  103, 66,  111, 24,  138, 23,  229, 18,  190, 78,  196, 214, 218, 158, 222, 73,  160,
    251, 245, 142, 187, 47,  238, 122, 169, 104, 121, 145, 21,  178, 7,   63,  148, 194, 16,  137,
    11,  34,  95,  33,  128, 127, 93,  154, 90,  144, 50,  39,  53,  62,  204, 231, 191, 247, 151,
    3,   255, 25,  48,  179, 72,  165, 181, 209, 215, 94,  146, 42,  172, 86,  170, 198, 79,  184,
    56,  210, 150, 164, 125, 182, 118, 252, 107, 226, 156, 116, 4,   241, 69,  157, 112, 89,  100,
    113, 135, 32,  134, 91,  207, 101, 230, 45,  168, 2,   27,  96,  37,  173, 174, 176, 185, 246,
    28,  70,  97,  105, 52,  64,  126, 15,  85,  71,  163, 35,  221, 81,  175, 58,  195, 92,  249,
    206, 186, 197, 234, 38,  44,  83,  13,  110, 133, 40,  132, 9,   211, 223, 205, 244, 65,  129,
    77,  82,  106, 220, 55,  200, 108, 193, 171, 250, 36,  225, 123, 8,   12,  189, 177, 74,  120,
    136, 149, 139, 227, 99,  232, 109, 233, 203, 213, 254, 59,  0,   29,  57,  242, 239, 183, 14,
    102, 88,  208, 228, 166, 119, 114, 248, 235, 117, 75,  10,  49,  68,  80,  180, 143, 237, 31,
    26,  219, 153, 141, 51,  159, 17,  131, 20};

// Collects input in FBuffer and runs Block on every full 16 bytes, so FBufferLength is 0 to 15
// between calls. The first 16 bytes of FState carry the hash from block to block, the other 32 are
// work space. FChecksum runs alongside and is mixed in at the end.
class Md2Hash final : public HashAlgorithm {
public:
  Md2Hash() { Reset(); }

  HashKind Kind() const override { return HashKind::MD2; }
  int32_t HashSize() const override { return 16; }
  void Reset() override {
    FState.fill(0);
    FChecksum.fill(0);
    // FBuffer keeps its old bytes: Add or the padding overwrites all 16 before Block reads them.
    FBufferLength = 0;
  }
  void Add(const uint8_t* AData, size_t ALength) override {
    for (size_t i = 0; i < ALength; ++i) {
      FBuffer[FBufferLength++] = AData[i];
      if (FBufferLength == 16) {
        Block(FBuffer.data(), true);
        FBufferLength = 0;
      }
    }
  }
  void HashInto(uint8_t* AResult) override {
    // Pad to a whole block with bytes of the pad length (1 to 16).
    const uint8_t pad = static_cast<uint8_t>(16 - FBufferLength);
    // A 3-byte message leaves 13 free bytes, each set to 13. A message whose length is a multiple
    // of 16 gets a whole extra block of 16s, so there is always padding.
    std::memset(FBuffer.data() + FBufferLength, pad, pad);
    Block(FBuffer.data(), true);
    // The checksum is the last block and is not checksummed itself.
    const std::array<uint8_t, 16> checksum = FChecksum;
    Block(checksum.data(), false);
    std::copy_n(FState.begin(), 16, AResult);
    Reset();
  }

private:
  void Block(const uint8_t* ABlock, bool AUpdateChecksum) {
    if (AUpdateChecksum) {
      // The chain resumes from the checksum byte written last for the previous block (0 at the
      // first), and each new byte feeds the next lookup, so the bytes must be taken in order.
      uint8_t last = FChecksum[15];
      for (int j = 0; j < 16; ++j)
        last = FChecksum[j] ^= Md2PiSubst[ABlock[j] ^ last];
    }
    for (int j = 0; j < 16; ++j) {
      FState[16 + j] = ABlock[j];
      // The last third needs the hash as the previous block left it, so it is filled before the
      // rounds below change the first third.
      FState[32 + j] = static_cast<uint8_t>(FState[16 + j] ^ FState[j]);
    }
    uint8_t t = 0;
    // t is carried through all 48 bytes and on into the next round. Adding the round number,
    // modulo 256, makes otherwise equal rounds differ.
    for (int round = 0; round < 18; ++round) {
      for (uint8_t& x : FState)
        t = x ^= Md2PiSubst[t];
      t = static_cast<uint8_t>(t + round);
    }
  }

  std::array<uint8_t, 48> FState;
  std::array<uint8_t, 16> FChecksum;
  std::array<uint8_t, 16> FBuffer;
  size_t FBufferLength = 0;
};

// ---- MD4 ----------------------------------------------------------------

class Md4Hash final : public HashAlgorithm {
public:
  Md4Hash() { Reset(); }

  HashKind Kind() const override { return HashKind::MD4; }
  int32_t HashSize() const override { return 16; }
  void Reset() override {
    FState = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};
    FBufferLength = 0;
    FTotalLength = 0;
  }
  void Add(const uint8_t* AData, size_t ALength) override {
    FTotalLength += ALength;
    for (size_t i = 0; i < ALength; ++i) {
      FBuffer[FBufferLength++] = AData[i];
      if (FBufferLength == 64) {
        Block();
        FBufferLength = 0;
      }
    }
  }
  void HashInto(uint8_t* AResult) override {
    // The message length in bits, modulo 2^64, closes the padded message.
    const uint64_t bits = FTotalLength * 8u;
    // bits is taken before this point because Add counts the padding bytes in FTotalLength too.
    const uint8_t one = 0x80;
    Add(&one, 1);
    const uint8_t zero = 0;
    // Zeros run up to the last 8 bytes of a block. A 3-byte message needs 52 of them; a 60-byte
    // one stands at 61 after the 0x80, so Add completes and hashes that block and the zeros go on
    // to 56 in the next.
    while (FBufferLength != 56)
      Add(&zero, 1);
    // Low byte first: a 3-byte message has 24 bits, so FBuffer[56] is 24 and the other seven are
    // 0. Writing past Add leaves FBufferLength at 56, hence the explicit Block call.
    for (int i = 0; i < 8; ++i)
      FBuffer[56 + i] = static_cast<uint8_t>(bits >> (8 * i));
    Block();
    // The state words go out low byte first: byte 6 is FState[1] shifted right by 16.
    for (int i = 0; i < 16; ++i)
      AResult[i] = static_cast<uint8_t>(FState[i / 4] >> (8 * (i % 4)));
    Reset();
  }

private:
  // AShift must be 1 to 31, since shifting a 32-bit value by 32 is undefined. The tables in Block
  // use 3 to 19.
  static uint32_t Rotl(uint32_t AValue, int AShift) {
    return (AValue << AShift) | (AValue >> (32 - AShift));
  }

  // Mixes the 64 bytes in FBuffer into FState in three passes of 16 steps. The caller sets
  // FBufferLength back.
  void Block() {
    uint32_t x[16];
    // Assembling words from bytes gives the same result whatever the machine's byte order: bytes
    // 1, 2, 0, 0 make 0x201.
    for (int i = 0; i < 16; ++i)
      x[i] = static_cast<uint32_t>(FBuffer[4 * i]) |
             (static_cast<uint32_t>(FBuffer[4 * i + 1]) << 8) |
             (static_cast<uint32_t>(FBuffer[4 * i + 2]) << 16) |
             (static_cast<uint32_t>(FBuffer[4 * i + 3]) << 24);
    uint32_t s[4] = {FState[0], FState[1], FState[2], FState[3]};
    // Each step updates the word at position 4 - (step mod 4) of a, b, c, d.
    auto steps = [&](auto AF, uint32_t AConstant, const int(&AOrder)[16], const int(&AShift)[4]) {
      for (int i = 0; i < 16; ++i) {
        // Steps 0, 1, 2, 3 give 0, 3, 2, 1. At step 1 the target is s[3], and b, c and d are s[0],
        // s[1] and s[2], so the roles rotate without moving the words.
        const int a = (4 - i % 4) % 4;
        uint32_t& target = s[a];
        const uint32_t b = s[(a + 1) % 4], c = s[(a + 2) % 4], d = s[(a + 3) % 4];
        target = Rotl(target + AF(b, c, d) + x[AOrder[i]] + AConstant, AShift[i % 4]);
      }
    };
    // Each order table holds 0 to 15 once, so every pass uses each message word exactly once.
    static constexpr int order1[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    static constexpr int order2[16] = {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15};
    static constexpr int order3[16] = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};
    static constexpr int shift1[4] = {3, 7, 11, 19};
    static constexpr int shift2[4] = {3, 5, 9, 13};
    static constexpr int shift3[4] = {3, 9, 11, 15};
    // This pass takes the bit of c where b has a 1 and the bit of d elsewhere. The next takes the
    // majority of the three bits, the last their parity.
    steps([](uint32_t b, uint32_t c, uint32_t d) { return (b & c) | (~b & d); }, 0u, order1,
          shift1);
    steps([](uint32_t b, uint32_t c, uint32_t d) { return (b & c) | (b & d) | (c & d); },
          0x5A827999u, order2, shift2);
    steps([](uint32_t b, uint32_t c, uint32_t d) { return b ^ c ^ d; }, 0x6ED9EBA1u, order3,
          shift3);
    // FState still holds the values from before the block, and adding them chains the blocks
    // together.
    for (int i = 0; i < 4; ++i)
      FState[i] += s[i];
  }

  std::array<uint32_t, 4> FState;
  std::array<uint8_t, 64> FBuffer;
  size_t FBufferLength = 0;
  uint64_t FTotalLength = 0;
};

// ---- The crypto library's digests ------------------------------------------
// Through the library's low-level functions, whose context lives in the
// object: its general digest interface allocates a new context at every
// start, and a password spin of 100,000 rounds starts 100,000 messages.

[[noreturn]] void RaiseDigestFailure() {
  throw EInvalidOperation(u"The message digest failed");
}

// The low-level functions are deprecated in favour of the general interface,
// which allocates; each digest's three are wrapped here, where the warning is
// off.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#define ZENDREL_LOW_LEVEL_DIGEST(NAME, CONTEXT, PREFIX)                                            \
  struct NAME {                                                                                    \
    using Context = CONTEXT;                                                                       \
    static int Init(Context* AContext) { return PREFIX##_Init(AContext); }                         \
    static int Update(Context* AContext, const void* AData, size_t ALength) {                      \
      return PREFIX##_Update(AContext, AData, ALength);                                            \
    }                                                                                              \
    static int Final(unsigned char* AResult, Context* AContext) {                                  \
      return PREFIX##_Final(AResult, AContext);                                                    \
    }                                                                                              \
  };
// Each line makes a struct with the same three static functions, which LibraryHash takes as its
// template argument. SHA-384 works on the SHA-512 context type.
ZENDREL_LOW_LEVEL_DIGEST(Md5Functions, MD5_CTX, MD5)
ZENDREL_LOW_LEVEL_DIGEST(Sha1Functions, SHA_CTX, SHA1)
ZENDREL_LOW_LEVEL_DIGEST(Sha256Functions, SHA256_CTX, SHA256)
ZENDREL_LOW_LEVEL_DIGEST(Sha384Functions, SHA512_CTX, SHA384)
ZENDREL_LOW_LEVEL_DIGEST(Sha512Functions, SHA512_CTX, SHA512)
#undef ZENDREL_LOW_LEVEL_DIGEST
#pragma GCC diagnostic pop

template <class TFunctions>
class LibraryHash final : public HashAlgorithm {
public:
  // ASize must be the length that TFunctions::Final writes, because Hash() sizes its buffer by it;
  // CreateHashAlgorithm pairs the two.
  LibraryHash(HashKind AKind, int32_t ASize) : FKind(AKind), FSize(ASize) { Reset(); }

  HashKind Kind() const override { return FKind; }
  int32_t HashSize() const override { return FSize; }
  // A password spin calls these three in every round.
  ZENDREL_NO_COVERAGE_HOOKS void Reset() override {
    // The library's functions return 1 on success.
    if (TFunctions::Init(&FContext) != 1)
      RaiseDigestFailure();
  }
  ZENDREL_NO_COVERAGE_HOOKS void Add(const uint8_t* AData, size_t ALength) override {
    // An empty piece does not change the hash, so the library is not called and AData may be null,
    // as data() of an empty vector can be.
    if (ALength > 0 && TFunctions::Update(&FContext, AData, ALength) != 1)
      RaiseDigestFailure();
  }
  ZENDREL_NO_COVERAGE_HOOKS void HashInto(uint8_t* AResult) override {
    if (TFunctions::Final(AResult, &FContext) != 1)
      RaiseDigestFailure();
    // Final ends the message in the context, which needs a new Init before it can take more bytes.
    Reset();
  }

private:
  HashKind FKind;
  int32_t FSize;
  typename TFunctions::Context FContext;
};

} // namespace

std::unique_ptr<HashAlgorithm> CreateHashAlgorithm(HashKind AKind) {
  switch (AKind) {
  case HashKind::MD2:
    return std::make_unique<Md2Hash>();
  case HashKind::MD4:
    return std::make_unique<Md4Hash>();
  case HashKind::MD5:
    return std::make_unique<LibraryHash<Md5Functions>>(AKind, 16);
  case HashKind::SHA1:
    return std::make_unique<LibraryHash<Sha1Functions>>(AKind, 20);
  case HashKind::SHA256:
    return std::make_unique<LibraryHash<Sha256Functions>>(AKind, 32);
  case HashKind::SHA384:
    return std::make_unique<LibraryHash<Sha384Functions>>(AKind, 48);
  case HashKind::SHA512:
    return std::make_unique<LibraryHash<Sha512Functions>>(AKind, 64);
  }
  // Reached only by a value cast to HashKind that is none of its enumerators, as every case above
  // returns.
  throw EArgumentOutOfRangeException(u"AKind");
}

// Allocates the result on each call; a loop over many messages can reuse one buffer with HashInto.
std::vector<uint8_t> HashAlgorithm::Hash() {
  std::vector<uint8_t> result(static_cast<size_t>(HashSize()));
  HashInto(result.data());
  return result;
}

std::vector<uint8_t> ComputeHash(HashKind AKind, const uint8_t* AData, size_t ALength) {
  std::unique_ptr<HashAlgorithm> hash = CreateHashAlgorithm(AKind);
  hash->Add(AData, ALength);
  return hash->Hash();
}

// A length of 0 writes nothing. When a later slice fails, the earlier ones have already been
// written.
void RandomBytes(uint8_t* AData, size_t ALength) {
  while (ALength > 0) {
    // RAND_bytes takes its length as an int, so 3,000,000,000 bytes are drawn as 2,147,483,647 and
    // then 852,516,353.
    const int slice = static_cast<int>(std::min<size_t>(ALength, INT_MAX));
    if (RAND_bytes(AData, slice) != 1)
      throw EInvalidOperation(u"The system's random source failed");
    AData += slice;
    ALength -= static_cast<size_t>(slice);
  }
}

} // namespace zendrel
