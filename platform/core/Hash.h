// Message digests and cryptographically strong random bytes. Document
// protection stores password hashes made with one of these digests, and the
// salts it draws must be unpredictable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zendrel {

// The digests the document formats name.
enum class HashKind : uint8_t { MD2, MD4, MD5, SHA1, SHA256, SHA384, SHA512 };

// One running digest: reset, add bytes, take the hash.
class HashAlgorithm {
public:
  HashAlgorithm() = default;
  HashAlgorithm(const HashAlgorithm&) = delete;
  HashAlgorithm& operator=(const HashAlgorithm&) = delete;
  virtual ~HashAlgorithm() = default;

  virtual HashKind Kind() const = 0;
  // The length of the hash in bytes.
  virtual int32_t HashSize() const = 0;
  // Starts a new message.
  virtual void Reset() = 0;
  virtual void Add(const uint8_t* AData, size_t ALength) = 0;
  void Add(const std::vector<uint8_t>& AData) { Add(AData.data(), AData.size()); }
  // The hash of the bytes added since the last reset; the digest then starts
  // a new message, as after Reset.
  std::vector<uint8_t> Hash();
  // The same written to the HashSize() bytes at AResult, without allocating:
  // a spin of 100,000 rounds takes one hash a round.
  virtual void HashInto(uint8_t* AResult) = 0;
  // The longest hash of any digest (SHA-512's).
  static constexpr int32_t MaxHashSize = 64;
};

// A digest of the kind, ready for a first message.
std::unique_ptr<HashAlgorithm> CreateHashAlgorithm(HashKind AKind);
// The hash of ALength bytes at AData in one call.
std::vector<uint8_t> ComputeHash(HashKind AKind, const uint8_t* AData, size_t ALength);

// Fills ALength bytes from the system's cryptographic random source; raises
// EInvalidOperation when the source fails.
void RandomBytes(uint8_t* AData, size_t ALength);

} // namespace zendrel
