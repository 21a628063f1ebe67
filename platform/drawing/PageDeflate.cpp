#include "platform/drawing/PageDeflate.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/core/VectorInstructions.h"

namespace zendrel {
namespace {

using TCode = PageDeflater::TCode;

uint32_t Reversed(uint32_t AValue, uint32_t ABits) {
  uint32_t result = 0;
  for (uint32_t i = 0; i < ABits; ++i, AValue >>= 1)
    result = result << 1 | (AValue & 1);
  return result;
}

constexpr uint32_t MinCopy = 3;
constexpr uint32_t MaxCopy = 258;
constexpr size_t Window = 32768;
// The literals, the end of the block and the 29 lengths; the distances.
constexpr uint32_t LiteralSymbols = 286;
constexpr uint32_t DistanceSymbols = 30;
constexpr uint32_t EndOfBlock = 256;

// The codes of a canonical prefix code of the lengths (0: not used), bits
// reversed as they are sent.
void CanonicalCodes(const uint8_t* ALengths, uint32_t ACount, TCode* ACodes) {
  uint32_t counts[16] = {};
  for (uint32_t i = 0; i < ACount; ++i)
    ++counts[ALengths[i]];
  counts[0] = 0;
  uint32_t next[16] = {};
  uint32_t code = 0;
  for (uint32_t bits = 1; bits < 16; ++bits) {
    code = (code + counts[bits - 1]) << 1;
    next[bits] = code;
  }
  for (uint32_t i = 0; i < ACount; ++i)
    ACodes[i] =
        ALengths[i] ? TCode{Reversed(next[ALengths[i]]++, ALengths[i]), ALengths[i]} : TCode{};
}

// The code lengths of the literals and lengths: 8 bits for every byte but
// the two rare ones, 12 for those, the end and the lengths, which fills
// the code exactly (254 / 256 + 32 / 4096).
void LiteralLengths(uint8_t ARareLow, uint8_t ARareHigh, uint8_t* ALengths) {
  for (uint32_t symbol = 0; symbol < LiteralSymbols; ++symbol)
    ALengths[symbol] = symbol < 256 && symbol != ARareLow && symbol != ARareHigh ? 8 : 12;
}

// The symbol of a distance (1 to 32768), its extra bits and their count.
void DistanceParts(uint32_t ADistance, uint32_t& ASymbol, uint32_t& AExtra, uint32_t& ACount) {
  static constexpr uint16_t Base[30] = {
      1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
      193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
  uint32_t code = 29;
  while (Base[code] > ADistance)
    --code;
  ASymbol = code;
  ACount = code < 4 ? 0 : code / 2 - 1;
  AExtra = ADistance - Base[code];
}

// Every copy length's code with its extra bits: the lengths' codes do not
// depend on which bytes are rare, as both rare bytes come before them.
struct TLengthCodes {
  TCode Length[MaxCopy + 1];

  TLengthCodes() {
    static constexpr uint16_t Base[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                          15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                          67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr uint8_t Extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    uint8_t lengths[LiteralSymbols];
    LiteralLengths(0, 1, lengths);
    TCode codes[LiteralSymbols];
    CanonicalCodes(lengths, LiteralSymbols, codes);
    for (uint32_t length = MinCopy; length <= MaxCopy; ++length) {
      uint32_t code = 28;
      while (Base[code] > length)
        --code;
      const TCode symbol = codes[257 + code];
      Length[length] = {symbol.Bits | (length - Base[code]) << symbol.Length,
                        symbol.Length + Extra[code]};
    }
  }
};

// How many bytes from AFrom on equal those from AEarlier on, at most ALimit;
// sixteen compared at once where the processor has the instructions, else
// eight.
size_t CopyLength(const uint8_t* AFrom, const uint8_t* AEarlier, size_t ALimit) {
  size_t length = 0;
#if defined(__SSE2__)
  for (; length + 16 <= ALimit; length += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(AFrom + length));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(AEarlier + length));
    const uint32_t equal = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)));
    if (equal != 0xFFFF)
      return length + size_t(__builtin_ctz(~equal));
  }
#endif
  for (; length + 8 <= ALimit; length += 8) {
    uint64_t a, b;
    std::memcpy(&a, AFrom + length, 8);
    std::memcpy(&b, AEarlier + length, 8);
    if (a != b) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
      return length + size_t(__builtin_ctzll(a ^ b) >> 3);
#else
      break;
#endif
    }
  }
  while (length < ALimit && AFrom[length] == AEarlier[length])
    ++length;
  return length;
}

constexpr size_t Span = 64;

// Bit i set where AHere[i] equals AThere[i], for the ACount (at most Span)
// bytes from there on; the bits from ACount on are clear.
uint64_t EqualBits(const uint8_t* AHere, const uint8_t* AThere, size_t ACount) {
  uint64_t bits = 0;
#if defined(__SSE2__)
  if (ACount == Span) {
    for (size_t i = 0; i < Span; i += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(AHere + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(AThere + i));
      bits |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)))) << i;
    }
    return bits;
  }
#endif
  for (size_t i = 0; i < ACount; ++i)
    bits |= uint64_t(AHere[i] == AThere[i]) << i;
  return bits;
}

// Bit i set where bits i to i + ARun - 1 of ABits are.
uint64_t RunStarts(uint64_t ABits, size_t ARun) {
  uint64_t starts = ABits;
  for (size_t i = 1; i < ARun; ++i)
    starts &= ABits >> i;
  return starts;
}

// How many of the lowest bits are set.
size_t LowOnes(uint64_t ABits) {
  return ABits == ~uint64_t(0) ? Span : size_t(__builtin_ctzll(~ABits));
}

// The shortest runs taken as copies. A copy of the row above costs as many
// bits as about three literals, so a short one saves little, and every
// turn from literals to a copy and back costs more time than a few more
// literals; a run of the pixel before is cheap, and three bytes pay.
constexpr size_t ShortestAbove = 6;
constexpr size_t ShortestLeft = MinCopy;
// The bytes at the end of a full span whose runs the span cannot tell.
constexpr size_t Unknown = std::max(ShortestAbove, ShortestLeft) - 1;

// The bits not yet written, lowest first, fewer than eight after every
// Put, which stores all eight bytes of the buffer and keeps the last
// partial one: no branch, and up to 56 bits a Put. Local to a row, so that
// the compiler keeps it in registers.
struct TBitWriter {
  uint8_t* Out;
  uint64_t Bits;
  uint32_t Count;

  void Put(uint64_t ABits, uint32_t ALength) {
    Bits |= ABits << Count;
    Count += ALength;
    std::memcpy(Out, &Bits, 8);
    Out += Count / 8;
    Bits >>= Count & ~7u;
    Count &= 7;
  }
  // 64 bits at once, eight whole bytes: the bits waiting go first, and as
  // many of AWord's top bits wait after it.
  void PutWord(uint64_t AWord) {
    const uint64_t low = Bits | AWord << Count;
    std::memcpy(Out, &low, 8);
    Out += 8;
    // Two steps: a shift by 64 would be undefined.
    Bits = AWord >> 1 >> (63 - Count);
  }
  // The lowest ABytes (0 to 8) bytes of AWord.
  void PutBytes(uint64_t AWord, size_t ABytes) {
    if (ABytes == 8)
      return PutWord(AWord);
    Put(AWord & ~(~uint64_t(0) << 8 * ABytes), uint32_t(8 * ABytes));
  }
};

const TLengthCodes& Codes() {
  static const TLengthCodes codes;
  return codes;
}

// A copy longer than the longest the format writes, in pieces; out of
// line, so that the walk, where the one-piece copies are written, stays
// small.
__attribute__((noinline)) void PutLongCopy(TBitWriter& AWriter, size_t ALength, TCode ADistance) {
  const TLengthCodes& codes = Codes();
  for (;;) {
    // The last piece may not be shorter than the shortest copy.
    const size_t piece = ALength <= MaxCopy            ? ALength
                         : ALength - MaxCopy < MinCopy ? ALength - MinCopy
                                                       : MaxCopy;
    const TCode& length = codes.Length[piece];
    AWriter.Put(length.Bits | uint64_t(ADistance.Bits) << length.Length,
                length.Length + ADistance.Length);
    if ((ALength -= piece) == 0)
      return;
  }
}

// A copy, most often of one piece: that one is written here.
void PutCopy(TBitWriter& AWriter, const TLengthCodes& ACodes, size_t ALength, TCode ADistance) {
  if (ALength > MaxCopy)
    return PutLongCopy(AWriter, ALength, ADistance);
  const TCode& length = ACodes.Length[ALength];
  AWriter.Put(length.Bits | uint64_t(ADistance.Bits) << length.Length,
              length.Length + ADistance.Length);
}

// The literals of a stream: every byte but the two rare ones has a code
// of 8 bits, the bits of its rank among those bytes reversed, so a run of
// literals is its bytes turned into their codes, a few operations for
// sixteen, and written whole.
struct TLiterals {
  const TCode* Codes;
  uint8_t RareLow, RareHigh;
};

// The bytes one at a time, each its own code: where a rare byte is among
// them. Up to four codes of 12 bits a Put.
__attribute__((noinline)) void PutEachLiteral(TBitWriter& AWriter, const TCode* ACodes,
                                              const uint8_t* AData, size_t ACount) {
  for (size_t at = 0; at < ACount; at += 4) {
    uint64_t bits = 0;
    uint32_t length = 0;
    for (size_t i = at; i < std::min(ACount, at + 4); ++i) {
      bits |= uint64_t(ACodes[AData[i]].Bits) << length;
      length += ACodes[AData[i]].Length;
    }
    AWriter.Put(bits, length);
  }
}

// The ACount bytes at AData as literals; the bytes up to AEnd may be read.
void PutLiterals(TBitWriter& AWriter, const TLiterals& ALiterals, const uint8_t* AData,
                 size_t ACount, const uint8_t* AEnd) {
#if defined(__SSE2__)
  // The rank of a byte is the byte less one for each rare byte below it;
  // none is above 255.
  const __m128i rareLow = _mm_set1_epi8(char(ALiterals.RareLow));
  const __m128i rareHigh = _mm_set1_epi8(char(ALiterals.RareHigh));
  const __m128i aboveLow = _mm_set1_epi8(char(ALiterals.RareLow + 1));
  const __m128i aboveHigh = _mm_set1_epi8(char(ALiterals.RareHigh + 1));
  const __m128i highBelowTop = _mm_set1_epi8(ALiterals.RareHigh == 255 ? 0 : char(0xFF));
  const __m128i nibbles = _mm_set1_epi8(0x0F), pairs = _mm_set1_epi8(0x33),
                singles = _mm_set1_epi8(0x55);
  while (ACount > 0) {
    const size_t count = std::min<size_t>(ACount, 16);
    __m128i bytes;
    if (AEnd - AData >= 16)
      bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(AData));
    else {
      alignas(16) uint8_t last[16] = {};
      std::memcpy(last, AData, count);
      bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(last));
    }
    const uint32_t rare = uint32_t(_mm_movemask_epi8(_mm_or_si128(
                              _mm_cmpeq_epi8(bytes, rareLow), _mm_cmpeq_epi8(bytes, rareHigh)))) &
                          ((1u << count) - 1);
    if (rare) {
      PutEachLiteral(AWriter, ALiterals.Codes, AData, count);
    } else {
      __m128i rank = _mm_add_epi8(bytes, _mm_cmpeq_epi8(_mm_max_epu8(bytes, aboveLow), bytes));
      rank = _mm_add_epi8(
          rank, _mm_and_si128(highBelowTop, _mm_cmpeq_epi8(_mm_max_epu8(bytes, aboveHigh), bytes)));
      // The eight bits reversed: nibbles swapped, then pairs, then bits.
      rank = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(rank, nibbles), 4),
                          _mm_and_si128(_mm_srli_epi16(rank, 4), nibbles));
      rank = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(rank, pairs), 2),
                          _mm_and_si128(_mm_srli_epi16(rank, 2), pairs));
      rank = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(rank, singles), 1),
                          _mm_and_si128(_mm_srli_epi16(rank, 1), singles));
      const uint64_t low = uint64_t(_mm_cvtsi128_si64(rank));
      if (count <= 8)
        AWriter.PutBytes(low, count);
      else {
        AWriter.PutWord(low);
        AWriter.PutBytes(uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(rank, rank))), count - 8);
      }
    }
    AData += count;
    ACount -= count;
  }
#else
  (void)AEnd;
  PutEachLiteral(AWriter, ALiterals.Codes, AData, ACount);
#endif
}

// The Adler-32 of the stream: its two sums, kept in 64 bits while a row is
// summed and reduced after it.
constexpr uint32_t AdlerBase = 65521;

uint32_t AdlerSum(uint64_t AX, uint64_t AY) {
  return uint32_t((AX % AdlerBase + AY % AdlerBase) % AdlerBase);
}
uint32_t AdlerLess(uint64_t AX, uint64_t AY) {
  return uint32_t((AX % AdlerBase + AdlerBase - AY % AdlerBase) % AdlerBase);
}
uint32_t AdlerTimes(uint64_t AX, uint64_t AY) {
  return uint32_t(AX % AdlerBase * (AY % AdlerBase) % AdlerBase);
}

// The bytes of a row put after the checksum's sums A and B as the row
// before it, given by what that row added (PageDeflater's FRowSum and
// FRowWeighted), the sum and the weighted sum of its ACount bytes.
void RepeatRowSums(uint32_t& AAdler, uint32_t ASum, uint32_t AWeighted, size_t ACount) {
  const uint32_t a = AAdler & 0xFFFF, b = AAdler >> 16;
  AAdler = AdlerSum(b, uint64_t(AdlerTimes(ACount, a)) + AWeighted) << 16 | AdlerSum(a, ASum);
}

// What the ACount bytes of a row added to the checksum, from AStart to
// AEnd: their sum and their weighted sum, for RepeatRowSums.
void RowSums(uint32_t AStart, uint32_t AEnd, size_t ACount, uint32_t& ASum, uint32_t& AWeighted) {
  const uint32_t startA = AStart & 0xFFFF, startB = AStart >> 16;
  ASum = AdlerLess(AEnd & 0xFFFF, startA);
  AWeighted = AdlerLess(AEnd >> 16, AdlerSum(startB, AdlerTimes(ACount, startA)));
}

// The pixels' red, green and blue bytes added to the sums, which hold at
// most AdlerBase each before; at most MaxSummedPixels pixels at a time keep
// them far from overflowing.
constexpr size_t MaxSummedPixels = 32768;

void AddPixelSums(uint64_t& AA, uint64_t& AB, const uint32_t* APixels, size_t ACount) {
  for (size_t x = 0; x < ACount; ++x) {
    const uint64_t red = APixels[x] >> 16 & 0xFF, green = APixels[x] >> 8 & 0xFF,
                   blue = APixels[x] & 0xFF;
    AB += 3 * AA + 3 * red + 2 * green + blue;
    AA += red + green + blue;
  }
}

#if defined(__SSE2__)
// As AddPixelSums, four pixels (12 bytes) a block and two blocks a step: a
// block adds its sum to A, and to B 12 times the A before it plus each
// byte weighted by its distance from the block's end. Answers the pixels
// taken, whole blocks.
size_t AddPixelBlockSums(uint64_t& AA, uint64_t& AB, const uint32_t* APixels, size_t ACount) {
  const size_t blocks = ACount / 4;
  const __m128i colours = _mm_set1_epi32(0x00FFFFFF);
  const __m128i zero = _mm_setzero_si128();
  // Memory holds blue, green, red, alpha; the stream red, green, blue.
  const __m128i firstWeights = _mm_setr_epi16(10, 11, 12, 0, 7, 8, 9, 0);
  const __m128i secondWeights = _mm_setr_epi16(4, 5, 6, 0, 1, 2, 3, 0);
  const auto load = [&](size_t AX) {
    return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(APixels + AX)), colours);
  };
  const auto weigh = [&](__m128i ABytes) {
    return _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(ABytes, zero), firstWeights),
                         _mm_madd_epi16(_mm_unpackhi_epi8(ABytes, zero), secondWeights));
  };
  __m128i sums = zero, before = zero, weighted = zero;
  size_t i = 0;
  // The sums before the second block include the first's.
  for (; i + 2 <= blocks; i += 2) {
    const __m128i first = load(4 * i), second = load(4 * i + 4);
    const __m128i firstSum = _mm_sad_epu8(first, zero);
    before = _mm_add_epi64(before, _mm_add_epi64(_mm_add_epi64(sums, sums), firstSum));
    sums = _mm_add_epi64(sums, _mm_add_epi64(firstSum, _mm_sad_epu8(second, zero)));
    weighted = _mm_add_epi32(weighted, _mm_add_epi32(weigh(first), weigh(second)));
  }
  if (i < blocks) {
    const __m128i bytes = load(4 * i);
    before = _mm_add_epi64(before, sums);
    sums = _mm_add_epi64(sums, _mm_sad_epu8(bytes, zero));
    weighted = _mm_add_epi32(weighted, weigh(bytes));
  }
  alignas(16) uint64_t s[2], p[2];
  alignas(16) uint32_t w[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(s), sums);
  _mm_store_si128(reinterpret_cast<__m128i*>(p), before);
  _mm_store_si128(reinterpret_cast<__m128i*>(w), weighted);
  AB += 12 * blocks * AA + uint64_t(w[0]) + w[1] + w[2] + w[3] + 12 * (p[0] + p[1]);
  AA += s[0] + s[1];
  return 4 * blocks;
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
// As AddPixelBlockSums, eight pixels (24 bytes) a block: the weights ride
// on one multiply-add of bytes. Written out rather than through helpers,
// which would not share the instructions this function may use.
__attribute__((target("avx2"))) size_t
AddPixelBlockSumsWide(uint64_t& AA, uint64_t& AB, const uint32_t* APixels, size_t ACount) {
  const size_t blocks = ACount / 8;
  const __m256i weights = _mm256_setr_epi8(22, 23, 24, 0, 19, 20, 21, 0, 16, 17, 18, 0, 13, 14, 15,
                                           0, 10, 11, 12, 0, 7, 8, 9, 0, 4, 5, 6, 0, 1, 2, 3, 0);
  const __m256i colours = _mm256_set1_epi32(0x00FFFFFF);
  const __m256i ones = _mm256_set1_epi16(1);
  const __m256i zero = _mm256_setzero_si256();
  __m256i sums = zero, before = zero, weighted = zero;
  size_t i = 0;
  for (; i + 2 <= blocks; i += 2) {
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(APixels + 8 * i));
    const __m256i second =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(APixels + 8 * i + 8));
    const __m256i firstSum = _mm256_sad_epu8(_mm256_and_si256(first, colours), zero);
    const __m256i secondSum = _mm256_sad_epu8(_mm256_and_si256(second, colours), zero);
    before = _mm256_add_epi64(before, _mm256_add_epi64(_mm256_add_epi64(sums, sums), firstSum));
    sums = _mm256_add_epi64(sums, _mm256_add_epi64(firstSum, secondSum));
    weighted = _mm256_add_epi32(
        weighted, _mm256_madd_epi16(_mm256_add_epi16(_mm256_maddubs_epi16(first, weights),
                                                     _mm256_maddubs_epi16(second, weights)),
                                    ones));
  }
  if (i < blocks) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(APixels + 8 * i));
    before = _mm256_add_epi64(before, sums);
    sums = _mm256_add_epi64(sums, _mm256_sad_epu8(_mm256_and_si256(bytes, colours), zero));
    weighted =
        _mm256_add_epi32(weighted, _mm256_madd_epi16(_mm256_maddubs_epi16(bytes, weights), ones));
  }
  alignas(32) uint64_t s[4], p[4];
  alignas(32) uint32_t w[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(s), sums);
  _mm256_store_si256(reinterpret_cast<__m256i*>(p), before);
  _mm256_store_si256(reinterpret_cast<__m256i*>(w), weighted);
  uint64_t weightedTotal = 0;
  for (uint32_t lane : w)
    weightedTotal += lane;
  AB += 24 * blocks * AA + weightedTotal + 24 * (p[0] + p[1] + p[2] + p[3]);
  AA += s[0] + s[1] + s[2] + s[3];
  return 8 * blocks;
}
#endif

// The checksum AAdler after the red, green and blue bytes of the pixels.
uint32_t AdlerOfPixels(uint32_t AAdler, const uint32_t* APixels, size_t ACount) {
  uint64_t a = AAdler & 0xFFFF, b = AAdler >> 16;
  for (size_t x = 0; x < ACount;) {
    const size_t count = std::min(MaxSummedPixels, ACount - x);
    size_t done = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    if (UseWideVectors())
      done = AddPixelBlockSumsWide(a, b, APixels + x, count);
#endif
#if defined(__SSE2__)
    done += AddPixelBlockSums(a, b, APixels + x + done, count - done);
#endif
    AddPixelSums(a, b, APixels + x + done, count - done);
    x += count;
    a %= AdlerBase;
    b %= AdlerBase;
  }
  return uint32_t(b << 16 | a);
}

#if defined(__x86_64__) && defined(__GNUC__)
// As MarkEqualPixels below, eight pixels a compare and a word of 64 at a time
// wherever the word's pixels and their left neighbours are all in the row:
// the first word, whose first pixel has none, and the last part word go as
// MarkEqualPixels takes them. Answers the pixels done, from 64 on.
__attribute__((target("avx2"))) size_t MarkEqualPixelsWide(uint64_t* ALeft, uint64_t* AAbove,
                                                           const uint32_t* APixels,
                                                           const uint32_t* AAboveRow,
                                                           size_t AWidth) {
  const __m256i colours = _mm256_set1_epi32(0x00FFFFFF);
  const __m256i zero = _mm256_setzero_si256();
  // Eight answers, all ones or zeros, as eight bits.
#define ZENDREL_EQUAL_BITS(AHere, AOther)                                                          \
  uint64_t(uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(                                        \
      _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_xor_si256(AHere, AOther), colours), zero)))))
  size_t x = 64;
  for (; x + 64 <= AWidth; x += 64) {
    uint64_t left = 0, above = 0;
    for (size_t part = 0; part < 64; part += 8) {
      const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(APixels + x + part));
      const __m256i before =
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(APixels + x + part - 1));
      left |= ZENDREL_EQUAL_BITS(here, before) << part;
      if (AAboveRow) {
        const __m256i up =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(AAboveRow + x + part));
        above |= ZENDREL_EQUAL_BITS(here, up) << part;
      }
    }
    ALeft[x / 64] = left;
    AAbove[x / 64] = above;
  }
#undef ZENDREL_EQUAL_BITS
  return x;
}
#endif

// Bit x % 64 of word x / 64 set where pixel x has the colour (alpha aside)
// of its left neighbour, in ALeft, and of the pixel above, in AAbove (all
// clear without AAboveRow); the words hold zeros past the row.
void MarkEqualPixels(uint64_t* ALeft, uint64_t* AAbove, const uint32_t* APixels,
                     const uint32_t* AAboveRow, size_t AWidth) {
  const size_t words = (AWidth + 63) / 64;
  std::fill(ALeft, ALeft + words, 0);
  std::fill(AAbove, AAbove + words, 0);
  const auto same = [](uint32_t AOne, uint32_t AOther) {
    return ((AOne ^ AOther) & 0xFFFFFF) == 0;
  };
  if (AWidth > 0 && AAboveRow && same(APixels[0], AAboveRow[0]))
    AAbove[0] = 1;
  size_t x = 1;
#if defined(__x86_64__) && defined(__GNUC__)
  // The first word here, the whole words after it there, the rest here.
  if (UseWideVectors() && AWidth >= 128) {
    MarkEqualPixels(ALeft, AAbove, APixels, AAboveRow, 64);
    x = MarkEqualPixelsWide(ALeft, AAbove, APixels, AAboveRow, AWidth);
  }
#endif
#if defined(__SSE2__)
  const __m128i colours = _mm_set1_epi32(0x00FFFFFF);
  const __m128i zero = _mm_setzero_si128();
  // Sixteen answers at a time, narrowed to a byte each.
  const auto marks = [&](const uint32_t* AOthers, size_t AX) {
    const auto four = [&](size_t AAt) {
      const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(APixels + AAt));
      const __m128i other = _mm_loadu_si128(reinterpret_cast<const __m128i*>(AOthers + AAt));
      return _mm_cmpeq_epi32(_mm_and_si128(_mm_xor_si128(here, other), colours), zero);
    };
    return uint64_t(uint32_t(_mm_movemask_epi8(_mm_packs_epi16(
        _mm_packs_epi32(four(AX), four(AX + 4)), _mm_packs_epi32(four(AX + 8), four(AX + 12))))));
  };
  const auto put = [](uint64_t* AMarks, size_t AX, uint64_t ABits) {
    AMarks[AX / 64] |= ABits << (AX % 64);
    if (AX % 64 > 48)
      AMarks[AX / 64 + 1] |= ABits >> (64 - AX % 64);
  };
  for (; x + 16 <= AWidth; x += 16) {
    // The left neighbours are the pixels one before.
    put(ALeft, x, marks(APixels - 1, x));
    if (AAboveRow)
      put(AAbove, x, marks(AAboveRow, x));
  }
#endif
  for (; x < AWidth; ++x) {
    ALeft[x / 64] |= uint64_t(same(APixels[x], APixels[x - 1])) << (x % 64);
    if (AAboveRow)
      AAbove[x / 64] |= uint64_t(same(APixels[x], AAboveRow[x])) << (x % 64);
  }
}

// Clears the marks of runs of one pixel: a copy of one pixel and the turns
// from literals to it and back cost more time than its three literal bytes.
// The words have a clear one to spare past the row's.
void KeepRunsOfTwo(uint64_t* AMarks, size_t AWords) {
  uint64_t lower = 0;
  for (size_t word = 0; word < AWords; ++word) {
    const uint64_t bits = AMarks[word];
    const uint64_t before = bits << 1 | lower >> 63, after = bits >> 1 | AMarks[word + 1] << 63;
    AMarks[word] = bits & (before | after);
    lower = bits;
  }
}

// The 64 marks from AX on, across two words.
uint64_t MarksFrom(const uint64_t* AMarks, size_t AX) {
  const size_t word = AX / 64, shift = AX % 64;
  // Two steps: a shift by 64 would be undefined.
  return AMarks[word] >> shift | AMarks[word + 1] << 1 << (63 - shift);
}

// The first x from AFrom on whose mark, flipped by AFlip, is set; AWidth
// when there is none. Most runs end within 64 pixels: those are found
// without a loop.
inline __attribute__((always_inline)) size_t NextMark(const uint64_t* AMarks, size_t AFrom,
                                                      size_t AWidth, uint64_t AFlip) {
  if (AFrom >= AWidth)
    return AWidth;
  const uint64_t near = MarksFrom(AMarks, AFrom) ^ AFlip;
  if (near != 0)
    return std::min(AWidth, AFrom + size_t(__builtin_ctzll(near)));
  size_t word = AFrom / 64;
  uint64_t bits = (AMarks[word] ^ AFlip) >> (AFrom % 64) << (AFrom % 64);
  while (bits == 0) {
    if (++word * 64 >= AWidth)
      return AWidth;
    bits = AMarks[word] ^ AFlip;
  }
  return std::min(AWidth, word * 64 + size_t(__builtin_ctzll(bits)));
}

// Whether a pixel from AFrom to ATo (after AFrom) is marked.
bool AnyMarked(const uint64_t* AMarks, size_t AFrom, size_t ATo) {
  const size_t count = ATo - AFrom;
  if (count > 64)
    return NextMark(AMarks, AFrom, ATo, 0) < ATo;
  return (MarksFrom(AMarks, AFrom) & ~uint64_t(0) >> (64 - count)) != 0;
}

// The 8-bit codes of the pixels' red, green and blue bytes at AOut + 3 x
// for x from AFrom to ATo; answers the bits, x % 64, of the pixels with a
// rare byte.
uint64_t PutCodeBytes(uint8_t* AOut, const uint32_t* APixels, size_t AFrom, size_t ATo,
                      uint8_t ARareLow, uint8_t ARareHigh, const uint8_t* ACodes) {
  uint64_t rare = 0;
  for (size_t x = AFrom; x < ATo; ++x) {
    bool found = false;
    for (int shift = 16, i = 0; shift >= 0; shift -= 8, ++i) {
      const auto byte = uint8_t(APixels[x] >> shift);
      found |= byte == ARareLow || byte == ARareHigh;
      AOut[3 * x + size_t(i)] = ACodes[byte];
    }
    rare |= uint64_t(found) << (x % 64);
  }
  return rare;
}

#if defined(__x86_64__) && defined(__GNUC__)
// As PutCodeBytes, eight pixels a step, for the words of 64 pixels not all
// copied (ACopies): a byte's code is its rank among the 8-bit literals, one
// less above each rare byte, its bits reversed. Answers the rare bits of
// each word in ARare; stores up to 8 bytes past a word's codes.
__attribute__((target("avx2"))) void
PutCodeBytesWide(uint8_t* AOut, uint64_t* ARare, const uint32_t* APixels, const uint64_t* ACopies,
                 size_t AWidth, uint8_t ARareLow, uint8_t ARareHigh, const uint8_t* ACodes) {
  // Memory holds blue, green, red, alpha: red, green and blue of four
  // pixels to the front of each half.
  const __m256i order = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2,
                                         1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  // The four bits of each half reversed, for the low half and the high.
  const __m256i reversedLow = _mm256_broadcastsi128_si256(
      _mm_setr_epi8(0x00, char(0x80), 0x40, char(0xC0), 0x20, char(0xA0), 0x60, char(0xE0), 0x10,
                    char(0x90), 0x50, char(0xD0), 0x30, char(0xB0), 0x70, char(0xF0)));
  const __m256i reversedHigh = _mm256_broadcastsi128_si256(
      _mm_setr_epi8(0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15));
  const __m256i nibbles = _mm256_set1_epi8(0x0F);
  const __m256i colours = _mm256_set1_epi32(0x00FFFFFF);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i rareLow = _mm256_set1_epi8(char(ARareLow));
  const __m256i rareHigh = _mm256_set1_epi8(char(ARareHigh));
  const __m256i aboveLow = _mm256_set1_epi8(char(ARareLow + 1));
  const __m256i aboveHigh = _mm256_set1_epi8(char(ARareHigh + 1));
  // A rare byte of 255 has no byte above it.
  const __m256i highBelowTop = _mm256_set1_epi8(ARareHigh == 255 ? 0 : char(0xFF));
  for (size_t word = 0; word * 64 < AWidth; ++word) {
    const size_t end = std::min(AWidth, word * 64 + 64);
    ARare[word] = 0;
    if (ACopies[word] == ~uint64_t(0))
      continue;
    uint64_t rare = 0;
    size_t x = word * 64;
    for (; x + 8 <= end; x += 8) {
      const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(APixels + x));
      const __m256i found = _mm256_and_si256(
          _mm256_or_si256(_mm256_cmpeq_epi8(pixels, rareLow), _mm256_cmpeq_epi8(pixels, rareHigh)),
          colours);
      const auto clear =
          uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(found, zero))));
      rare |= uint64_t(~clear & 0xFF) << (x % 64);
      const __m256i values = _mm256_shuffle_epi8(pixels, order);
      const __m256i bytes = _mm256_add_epi8(
          _mm256_add_epi8(values, _mm256_cmpeq_epi8(_mm256_max_epu8(values, aboveLow), values)),
          _mm256_and_si256(highBelowTop,
                           _mm256_cmpeq_epi8(_mm256_max_epu8(values, aboveHigh), values)));
      const __m256i reversed = _mm256_or_si256(
          _mm256_shuffle_epi8(reversedLow, _mm256_and_si256(bytes, nibbles)),
          _mm256_shuffle_epi8(reversedHigh,
                              _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibbles)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(AOut + 3 * x), _mm256_castsi256_si128(reversed));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(AOut + 3 * x + 12),
                       _mm256_extracti128_si256(reversed, 1));
    }
    ARare[word] = rare | PutCodeBytes(AOut, APixels, x, end, ARareLow, ARareHigh, ACodes);
  }
}
#endif

// The bytes written for every run of literal pixels whatever its length,
// those of 18 pixels and more, and the bytes past a run that its stores
// may write and its loads read.
constexpr size_t LiteralBytes = 56;
constexpr size_t LiteralSlack = 72;

// ACount (1 or more) whole bytes of 8-bit codes at ABytes into the stream:
// every 64 bits of it are the 64 of the bytes at the same place moved up by
// the bits waiting, with the top bits of the 64 before them, so no store
// waits for the one before. The first LiteralBytes are written whatever
// the count (a branch on it would be as hard to guess as the text); the
// stores write up to LiteralSlack bytes past the count, which the next
// codes overwrite, and ABytes is read as far.
inline __attribute__((always_inline)) void PutCodeRun(TBitWriter& AWriter, const uint8_t* ABytes,
                                                      size_t ACount) {
  uint8_t* out = AWriter.Out;
  const uint32_t shift = AWriter.Count;
  const auto load = [](const uint8_t* AAt) {
    uint64_t value;
    std::memcpy(&value, AAt, sizeof(value));
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    value = __builtin_bswap64(value);
#endif
    return value;
  };
  const auto storeWord = [](uint8_t* AAt, uint64_t AValue) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    AValue = __builtin_bswap64(AValue);
#endif
    std::memcpy(AAt, &AValue, sizeof(AValue));
  };
  storeWord(out, AWriter.Bits | load(ABytes) << shift);
#if defined(__SSE2__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // Sixteen bytes a store from the ninth on; a shift by 64 gives 0.
  const __m128i up = _mm_cvtsi32_si128(int(shift));
  const __m128i down = _mm_cvtsi32_si128(int(64 - shift));
  const auto store = [&](size_t AAt) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ABytes + AAt));
    const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ABytes + AAt - 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + AAt),
                     _mm_or_si128(_mm_sll_epi64(here, up), _mm_srl_epi64(before, down)));
  };
  constexpr size_t Step = 16;
#else
  const auto store = [&](size_t AAt) {
    // Two steps: a shift by 64 would be undefined.
    storeWord(out + AAt, load(ABytes + AAt) << shift | load(ABytes + AAt - 8) >> 1 >> (63 - shift));
  };
  constexpr size_t Step = 8;
#endif
  for (size_t at = 8; at < LiteralBytes; at += Step)
    store(at);
  for (size_t at = LiteralBytes; at < ACount; at += Step)
    store(at);
  AWriter.Out += ACount;
  // The last byte's bits that did not fill a byte of the stream.
  AWriter.Bits = uint64_t(ABytes[ACount - 1]) >> (8 - shift);
}

} // namespace

void PageDeflater::Start(size_t ARowBytes, size_t APixelBytes, uint8_t ARareLow,
                         uint8_t ARareHigh) {
  FRowBytes = ARowBytes;
  FPixelBytes = std::clamp<size_t>(APixelBytes, 1, 4);
  FCopiesRows = ARowBytes > 0 && ARowBytes <= Window;
  if (ARareLow == ARareHigh)
    ARareHigh = ARareLow == 255 ? 254 : uint8_t(ARareLow + 1);
  FRareLow = std::min(ARareLow, ARareHigh);
  FRareHigh = std::max(ARareLow, ARareHigh);
  // The two distances the copies use have a code of one bit each; where
  // rows are too long to copy, or both distances have one symbol, another
  // symbol takes the second bit.
  uint32_t leftSymbol, leftExtra, leftCount;
  DistanceParts(uint32_t(FPixelBytes), leftSymbol, leftExtra, leftCount);
  uint32_t aboveSymbol = leftSymbol == 0 ? 1 : 0, aboveExtra = 0, aboveCount = 0;
  if (FCopiesRows)
    DistanceParts(uint32_t(ARowBytes), aboveSymbol, aboveExtra, aboveCount);
  const uint32_t secondSymbol = aboveSymbol != leftSymbol ? aboveSymbol : leftSymbol == 0 ? 1 : 0;
  uint8_t lengths[LiteralSymbols + DistanceSymbols] = {};
  LiteralLengths(FRareLow, FRareHigh, lengths);
  lengths[LiteralSymbols + leftSymbol] = 1;
  lengths[LiteralSymbols + secondSymbol] = 1;
  TCode literals[LiteralSymbols];
  TCode distances[DistanceSymbols];
  CanonicalCodes(lengths, LiteralSymbols, literals);
  CanonicalCodes(lengths + LiteralSymbols, DistanceSymbols, distances);
  std::copy(literals, literals + 256, FLiterals);
  for (uint32_t value = 0; value < 256; ++value)
    FByteCodes[value] = uint8_t(literals[value].Bits);
  FEndOfBlock = literals[EndOfBlock];
  FAboveBits = distances[aboveSymbol].Bits | aboveExtra << 1;
  FAboveLength = 1 + aboveCount;
  FLeftBits = distances[leftSymbol].Bits | leftExtra << 1;
  FLeftLength = 1 + leftCount;
  FAdler = 1;
  FRowSum = FRowWeighted = 0;
  FRowOneColour = false;
  // The header, of the fastest compression level and a window of 32 KB,
  // then the one block, the last, of its own codes, whose code lengths go
  // through a code of the four lengths they take.
  if (FStream.size() < 256)
    FStream.resize(256);
  FStream[0] = 0x78;
  FStream[1] = 0x01;
  TBitWriter writer{FStream.data() + 2, 0, 0};
  writer.Put(0b101, 3);
  writer.Put(LiteralSymbols - 257, 5);
  writer.Put(DistanceSymbols - 1, 5);
  static constexpr uint8_t Order[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                        11, 4,  12, 3, 13, 2, 14, 1, 15};
  uint8_t lengthLengths[19] = {};
  lengthLengths[8] = 1;
  lengthLengths[0] = 2;
  lengthLengths[12] = 3;
  lengthLengths[1] = 3;
  // The last length with a code, that of 1, is the eighteenth in order.
  constexpr uint32_t Sent = 18;
  writer.Put(Sent - 4, 4);
  for (uint32_t i = 0; i < Sent; ++i)
    writer.Put(lengthLengths[Order[i]], 3);
  TCode lengthCodes[19];
  CanonicalCodes(lengthLengths, 19, lengthCodes);
  for (uint8_t length : lengths)
    writer.Put(lengthCodes[length].Bits, lengthCodes[length].Length);
  FSize = size_t(writer.Out - FStream.data());
  FBits = writer.Bits;
  FBitCount = writer.Count;
}

void PageDeflater::PutRow(const uint8_t* ARow, const uint8_t* AAbove) {
  const size_t size = FRowBytes;
  if (ARow == AAbove && size > 0) {
    RepeatRowSums(FAdler, FRowSum, FRowWeighted, size);
  } else {
    const uint32_t start = FAdler;
    FAdler = libdeflate_adler32(FAdler, ARow, size);
    RowSums(start, FAdler, size, FRowSum, FRowWeighted);
  }
  // Twelve bits a byte at worst, eight bytes the writer stores past its end,
  // and the block's end and the checksum after the last row. The storage
  // only grows: what it held need not be cleared.
  const size_t room = FSize + size + size / 2 + 32;
  if (FStream.size() < room)
    FStream.resize(std::max(room, FStream.size() * 2));
  TBitWriter writer{FStream.data() + FSize, FBits, FBitCount};
  const TCode aboveDistance{FAboveBits, FAboveLength};
  const TCode leftDistance{FLeftBits, FLeftLength};
  const uint8_t* above = FCopiesRows ? AAbove : nullptr;
  const size_t pixel = FPixelBytes;
  const TLengthCodes& codes = Codes();
  const TLiterals literals{FLiterals, FRareLow, FRareHigh};
  if (above == ARow && size >= MinCopy) {
    // A row that repeats the row above, known to the caller: one copy.
    PutCopy(writer, codes, size, aboveDistance);
  } else {
    // A span of up to 64 bytes is compared at once with the row above and
    // with the pixel before, a bit a byte, and then walked by its runs:
    // the long copies of a page and the literals of its edges cost a few
    // operations each rather than a few a byte.
    size_t at = 0;
    while (at < size) {
      const size_t count = std::min(Span, size - at);
      const uint64_t likeAbove = above ? EqualBits(ARow + at, above + at, count) : 0;
      // The first pixel has none before it in the row.
      const size_t before = at >= pixel ? 0 : pixel - at;
      const uint64_t likeLeft =
          count > before
              ? EqualBits(ARow + at + before, ARow + at + before - pixel, count - before) << before
              : 0;
      // Where a run long enough to copy starts; the last bytes of a full
      // span cannot tell, the run going on in the next span.
      const uint64_t starts =
          RunStarts(likeAbove, ShortestAbove) | RunStarts(likeLeft, ShortestLeft);
      size_t first = 0;
      if (!(starts & 1)) {
        const size_t known = count == Span && at + Span < size ? Span - Unknown : count;
        first = starts ? size_t(__builtin_ctzll(starts)) : known;
        PutLiterals(writer, literals, ARow + at, first, ARow + size);
        if (!starts) {
          at += first;
          continue;
        }
      }
      // The runs of both kinds from the start on; one that reaches the end
      // of a full span goes on past it.
      size_t fromAbove = LowOnes(likeAbove >> first);
      size_t fromLeft = LowOnes(likeLeft >> first);
      const size_t next = at + Span;
      if (count == Span && next < size) {
        if (first + fromAbove == Span)
          fromAbove += CopyLength(ARow + next, above + next, size - next);
        else if (first + fromLeft == Span)
          fromLeft += CopyLength(ARow + next, ARow + next - pixel, size - next);
      }
      at += first;
      if (fromAbove >= fromLeft) {
        PutCopy(writer, codes, fromAbove, aboveDistance);
        at += fromAbove;
      } else {
        PutCopy(writer, codes, fromLeft, leftDistance);
        at += fromLeft;
      }
    }
  }
  FSize = size_t(writer.Out - FStream.data());
  FBits = writer.Bits;
  FBitCount = writer.Count;
}

bool PageDeflater::PutRgbRow(const uint32_t* APixels, const uint32_t* AAbove, size_t AWidth) {
  // The row's literals at 12 bits a byte at worst, with the stores' slack,
  // and the block's end and the checksum after the last row.
  const size_t room = FSize + AWidth * 9 / 2 + 16 + LiteralSlack + FRowBytes / MaxCopy * 4 + 32;
  if (FStream.size() < room)
    FStream.resize(std::max(room, FStream.size() * 2));
  TBitWriter writer{FStream.data() + FSize, FBits, FBitCount};
  const TLengthCodes& codes = Codes();
  const TCode aboveDistance{FAboveBits, FAboveLength};
  const TCode leftDistance{FLeftBits, FLeftLength};
  const auto keep = [&] {
    FSize = size_t(writer.Out - FStream.data());
    FBits = writer.Bits;
    FBitCount = writer.Count;
  };
  if (APixels == AAbove && FCopiesRows && FRowBytes >= MinCopy) {
    // A row that repeats the row above: one copy, and the checksum from
    // what that row added.
    PutCopy(writer, codes, FRowBytes, aboveDistance);
    RepeatRowSums(FAdler, FRowSum, FRowWeighted, FRowBytes);
    keep();
    return FRowOneColour;
  }
  const uint32_t start = FAdler;
  // The filter byte 0 adds nothing to the sum and the sum to the weighted.
  FAdler = AdlerSum(FAdler >> 16, FAdler & 0xFFFF) << 16 | (FAdler & 0xFFFF);
  FAdler = AdlerOfPixels(FAdler, APixels, AWidth);
  RowSums(start, FAdler, FRowBytes, FRowSum, FRowWeighted);

  const size_t words = (AWidth + 63) / 64;
  // A clear word to spare past the row's.
  if (FLeftMarks.size() < words + 1) {
    for (std::vector<uint64_t>* marks : {&FLeftMarks, &FAboveMarks, &FCopyMarks, &FRareMarks})
      marks->assign(words + 1, 0);
  }
  if (FCodeBytes.size() < 3 * AWidth + LiteralSlack)
    FCodeBytes.resize(3 * AWidth + LiteralSlack);
  uint64_t* left = FLeftMarks.data();
  uint64_t* above = FAboveMarks.data();
  uint64_t* copies = FCopyMarks.data();
  uint64_t* rare = FRareMarks.data();
  left[words] = above[words] = copies[words] = rare[words] = 0;
  // Pixels like their left neighbour; pixels like the one above (the same
  // letters' stems and bowls, row after row), where the row above is in
  // reach of a copy.
  MarkEqualPixels(left, above, APixels, FCopiesRows ? AAbove : nullptr, AWidth);
  // Every pixel but the first like the one before it.
  bool oneColour = AWidth > 0;
  for (size_t word = 0; word < words && oneColour; ++word) {
    const size_t count = std::min<size_t>(64, AWidth - 64 * word);
    uint64_t all = count == 64 ? ~uint64_t(0) : (uint64_t(1) << count) - 1;
    if (word == 0)
      all &= ~uint64_t(1);
    oneColour = (left[word] & all) == all;
  }
  FRowOneColour = oneColour;
  KeepRunsOfTwo(left, words);
  KeepRunsOfTwo(above, words);
  for (size_t word = 0; word < words; ++word)
    copies[word] = left[word] | above[word];
  // The literal bytes' codes of the words not all copied, and which of
  // their pixels have a rare byte; most rows have none at all.
  uint8_t* const codeBytes = FCodeBytes.data();
  bool rowRare = false;
#if defined(__x86_64__) && defined(__GNUC__)
  if (UseWideVectors()) {
    PutCodeBytesWide(codeBytes, rare, APixels, copies, AWidth, FRareLow, FRareHigh, FByteCodes);
    for (size_t word = 0; word < words; ++word)
      rowRare |= rare[word] != 0;
  } else
#endif
  {
    for (size_t word = 0; word < words; ++word) {
      rare[word] = copies[word] == ~uint64_t(0) ? 0
                                                : PutCodeBytes(codeBytes, APixels, 64 * word,
                                                               std::min(AWidth, 64 * word + 64),
                                                               FRareLow, FRareHigh, FByteCodes);
      rowRare |= rare[word] != 0;
    }
  }
  const auto putLiterals = [&](size_t AFrom, size_t ATo) {
    if (AFrom == ATo)
      return;
    if (rowRare && AnyMarked(rare, AFrom, ATo)) {
      for (size_t x = AFrom; x < ATo; ++x)
        for (int shift = 16; shift >= 0; shift -= 8) {
          const TCode& code = FLiterals[APixels[x] >> shift & 0xFF];
          writer.Put(code.Bits, code.Length);
        }
      return;
    }
    PutCodeRun(writer, codeBytes + 3 * AFrom, 3 * (ATo - AFrom));
  };
  // The filter byte, then literals and copies by turns. A copy starting
  // after literals is of the left neighbour where that pixel has its
  // colour, else of the row above, and a copy goes on while its own kind
  // holds; where it ends, one of the other kind may start. So a pixel
  // like both its neighbours takes the kind of the pixel before its run
  // of such pixels: the runs that follow a pixel like only the one above
  // are found for 64 pixels at once by an addition, whose carries run to
  // their ends (and on into the next word). Then the pieces start where a
  // pixel's kind differs from the one before's, and are written one after
  // another without a search: the kind of the next is as unpredictable as
  // the text, and finding it took a chain of reads at each step.
  writer.Put(FLiterals[0].Bits, FLiterals[0].Length);
  uint64_t aboveOnlyBefore = 0, carry = 0;
  for (size_t word = 0; word < words; ++word) {
    const uint64_t both = left[word] & above[word];
    const uint64_t aboveOnly = above[word] & ~left[word];
    const uint64_t seeds = (aboveOnly << 1 | aboveOnlyBefore) & both;
    aboveOnlyBefore = aboveOnly >> 63;
    const uint64_t partial = both + seeds;
    const uint64_t sum = partial + carry;
    carry = uint64_t(partial < both) | uint64_t(sum < partial);
    const uint64_t fromAbove = aboveOnly | ((sum ^ both) & both);
    left[word] = copies[word] & ~fromAbove;
    above[word] = fromAbove;
  }
  // The piece from APieceStart to AEnd: literals (0), a copy of the left
  // neighbour (1) or of the row above (2).
  const auto putPiece = [&](size_t APieceStart, size_t AEnd, uint32_t AKind) {
    if (AKind == 0)
      putLiterals(APieceStart, AEnd);
    else
      PutCopy(writer, codes, 3 * (AEnd - APieceStart), AKind == 1 ? leftDistance : aboveDistance);
  };
  size_t pieceStart = 0;
  uint32_t kind = 0;
  uint64_t leftBefore = 0, aboveBefore = 0;
  for (size_t word = 0; word < words; ++word) {
    const uint64_t fromLeft = left[word], fromAbove = above[word];
    uint64_t starts =
        (fromLeft ^ (fromLeft << 1 | leftBefore)) | (fromAbove ^ (fromAbove << 1 | aboveBefore));
    leftBefore = fromLeft >> 63;
    aboveBefore = fromAbove >> 63;
    // The row's end is no start.
    if (AWidth - 64 * word < 64)
      starts &= (uint64_t(1) << (AWidth - 64 * word)) - 1;
    while (starts) {
      const uint32_t bit = uint32_t(__builtin_ctzll(starts));
      starts &= starts - 1;
      const size_t at = 64 * word + bit;
      putPiece(pieceStart, at, kind);
      pieceStart = at;
      kind = uint32_t(fromLeft >> bit & 1) | uint32_t(fromAbove >> bit & 1) << 1;
    }
  }
  putPiece(pieceStart, AWidth, kind);
  keep();
  return oneColour;
}

void PageDeflater::Finish() {
  if (FStream.size() < FSize + 32)
    FStream.resize(FSize + 32);
  TBitWriter writer{FStream.data() + FSize, FBits, FBitCount};
  // The end of the block, then the last bits padded to a byte.
  writer.Put(FEndOfBlock.Bits, FEndOfBlock.Length);
  uint8_t* end = writer.Out + (writer.Count > 0);
  for (int shift = 24; shift >= 0; shift -= 8)
    *end++ = uint8_t(FAdler >> shift);
  FSize = size_t(end - FStream.data());
}

} // namespace zendrel
