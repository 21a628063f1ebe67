#include "platform/drawing/PageDeflate.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zendrel {
namespace {

// A code as it goes into the stream: its bits in the order they are
// written (Huffman codes reversed, extra bits above them) and their count.
struct TCode {
  uint32_t Bits = 0;
  uint32_t Length = 0;
};

uint32_t Reversed(uint32_t AValue, uint32_t ABits) {
  uint32_t result = 0;
  for (uint32_t i = 0; i < ABits; ++i, AValue >>= 1)
    result = result << 1 | (AValue & 1);
  return result;
}

// The fixed code of a literal or length symbol (0 to 287).
TCode FixedSymbol(uint32_t ASymbol) {
  if (ASymbol < 144)
    return {Reversed(0x30 + ASymbol, 8), 8};
  if (ASymbol < 256)
    return {Reversed(0x190 + ASymbol - 144, 9), 9};
  if (ASymbol < 280)
    return {Reversed(ASymbol - 256, 7), 7};
  return {Reversed(0xC0 + ASymbol - 280, 8), 8};
}

constexpr uint32_t MinCopy = 3;
constexpr uint32_t MaxCopy = 258;
constexpr size_t Window = 32768;

// Every literal's code, and every copy length's symbol with its extra bits.
struct TFixedCodes {
  TCode Literal[256];
  TCode Length[MaxCopy + 1];

  TFixedCodes() {
    static constexpr uint16_t Base[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                          15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                          67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr uint8_t Extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    for (uint32_t i = 0; i < 256; ++i)
      Literal[i] = FixedSymbol(i);
    for (uint32_t length = MinCopy; length <= MaxCopy; ++length) {
      uint32_t code = 28;
      while (Base[code] > length)
        --code;
      const TCode symbol = FixedSymbol(257 + code);
      Length[length] = {symbol.Bits | (length - Base[code]) << symbol.Length,
                        symbol.Length + Extra[code]};
    }
  }
};

// The fixed code of a distance (1 to 32768) with its extra bits.
TCode DistanceCode(uint32_t ADistance) {
  static constexpr uint16_t Base[30] = {
      1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
      193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
  uint32_t code = 29;
  while (Base[code] > ADistance)
    --code;
  const uint32_t extra = code < 4 ? 0 : code / 2 - 1;
  return {Reversed(code, 5) | (ADistance - Base[code]) << 5, 5 + extra};
}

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
};

const TFixedCodes& Codes() {
  static const TFixedCodes codes;
  return codes;
}

// A copy longer than the longest the format writes, in pieces; out of
// line, so that the walk, where the one-piece copies are written, stays
// small.
__attribute__((noinline)) void PutLongCopy(TBitWriter& AWriter, size_t ALength, TCode ADistance) {
  const TFixedCodes& codes = Codes();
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
void PutCopy(TBitWriter& AWriter, const TFixedCodes& ACodes, size_t ALength, TCode ADistance) {
  if (ALength > MaxCopy)
    return PutLongCopy(AWriter, ALength, ADistance);
  const TCode& length = ACodes.Length[ALength];
  AWriter.Put(length.Bits | uint64_t(ADistance.Bits) << length.Length,
              length.Length + ADistance.Length);
}

// The ACount bytes at AData as literals, six of nine bits at most a Put.
void PutLiterals(TBitWriter& AWriter, const uint8_t* AData, size_t ACount) {
  const TFixedCodes& codes = Codes();
  for (; ACount > 0; AData += 6, ACount = ACount > 6 ? ACount - 6 : 0) {
    uint64_t bits = 0;
    uint32_t length = 0;
    for (size_t i = 0; i < std::min<size_t>(ACount, 6); ++i) {
      const TCode& literal = codes.Literal[AData[i]];
      bits |= uint64_t(literal.Bits) << length;
      length += literal.Length;
    }
    AWriter.Put(bits, length);
  }
}

} // namespace

void PageDeflater::Start(size_t ARowBytes, size_t APixelBytes) {
  FRowBytes = ARowBytes;
  FPixelBytes = std::clamp<size_t>(APixelBytes, 1, 4);
  FCopiesRows = ARowBytes > 0 && ARowBytes <= Window;
  const TCode above = FCopiesRows ? DistanceCode(uint32_t(ARowBytes)) : TCode{};
  const TCode left = DistanceCode(uint32_t(FPixelBytes));
  FAboveBits = above.Bits;
  FAboveLength = above.Length;
  FLeftBits = left.Bits;
  FLeftLength = left.Length;
  FAdler = 1;
  // The header, of the fastest compression level and a window of 32 KB,
  // then the one block, the last, of fixed codes.
  if (FStream.size() < 16)
    FStream.resize(16);
  FStream[0] = 0x78;
  FStream[1] = 0x01;
  FSize = 2;
  FBits = 0b011;
  FBitCount = 3;
}

void PageDeflater::PutRow(const uint8_t* ARow, const uint8_t* AAbove) {
  const size_t size = FRowBytes;
  FAdler = libdeflate_adler32(FAdler, ARow, size);
  // Nine bits a byte at worst, eight bytes the writer stores past its end,
  // and the block's end and the checksum after the last row. The storage
  // only grows: what it held need not be cleared.
  const size_t room = FSize + size + size / 8 + 32;
  if (FStream.size() < room)
    FStream.resize(std::max(room, FStream.size() * 2));
  TBitWriter writer{FStream.data() + FSize, FBits, FBitCount};
  const TCode aboveDistance{FAboveBits, FAboveLength};
  const TCode leftDistance{FLeftBits, FLeftLength};
  const uint8_t* above = FCopiesRows ? AAbove : nullptr;
  const size_t pixel = FPixelBytes;
  const TFixedCodes& codes = Codes();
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
        PutLiterals(writer, ARow + at, first);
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
  writer.Put(0, 7);
  uint8_t* end = writer.Out + (writer.Count > 0);
  for (int shift = 24; shift >= 0; shift -= 8)
    *end++ = uint8_t(FAdler >> shift);
  FSize = size_t(end - FStream.data());
}

} // namespace zendrel
