#include "platform/drawing/PageDeflate.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  FEndOfBlock = literals[EndOfBlock];
  FAboveBits = distances[aboveSymbol].Bits | aboveExtra << 1;
  FAboveLength = 1 + aboveCount;
  FLeftBits = distances[leftSymbol].Bits | leftExtra << 1;
  FLeftLength = 1 + leftCount;
  FAdler = 1;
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
  FAdler = libdeflate_adler32(FAdler, ARow, size);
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
