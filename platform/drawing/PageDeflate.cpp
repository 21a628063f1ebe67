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

// The bits not yet written, lowest first; whole words of 32 go out as soon
// as they are there. Each Put adds at most 31 bits.
class TBitWriter {
public:
  explicit TBitWriter(uint8_t* AOut) : FOut(AOut) {}

  void Put(uint32_t ABits, uint32_t ALength) {
    FBuffer |= uint64_t(ABits) << FCount;
    FCount += ALength;
    if (FCount >= 32) {
      // Eight bytes stored, four kept: the output has room to spare.
      std::memcpy(FOut, &FBuffer, 8);
      FOut += 4;
      FBuffer >>= 32;
      FCount -= 32;
    }
  }
  // The last bits, padded to a byte; answers the end of the output.
  uint8_t* Finish() {
    for (; FCount > 0; FCount = FCount > 8 ? FCount - 8 : 0, FBuffer >>= 8)
      *FOut++ = uint8_t(FBuffer);
    return FOut;
  }

private:
  uint64_t FBuffer = 0;
  uint32_t FCount = 0;
  uint8_t* FOut;
};

void PutCopy(TBitWriter& AWriter, const TFixedCodes& ACodes, size_t ALength, TCode ADistance) {
  while (ALength > MaxCopy) {
    // The last piece may not be shorter than the shortest copy.
    const size_t piece = ALength - MaxCopy < MinCopy ? ALength - MinCopy : MaxCopy;
    const TCode& length = ACodes.Length[piece];
    AWriter.Put(length.Bits | ADistance.Bits << length.Length, length.Length + ADistance.Length);
    ALength -= piece;
  }
  const TCode& length = ACodes.Length[ALength];
  AWriter.Put(length.Bits, length.Length);
  AWriter.Put(ADistance.Bits, ADistance.Length);
}

// The three bytes at AData as a number, read in one load of four: the
// caller sees to it that a fourth byte is there.
uint32_t Load24(const uint8_t* AData) {
  uint32_t value;
  std::memcpy(&value, AData, 4);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  return value & 0xFFFFFF;
#else
  return value >> 8;
#endif
}

} // namespace

void DeflatePageRows(const uint8_t* AData, size_t ASize, size_t AStride, size_t APixelBytes,
                     std::vector<uint8_t>& AOut) {
  static const TFixedCodes codes;
  const size_t pixel = std::clamp<size_t>(APixelBytes, 1, 4);
  // Nine bits a literal at worst, the header, the block's end, eight bytes
  // the writer stores past its end and the checksum.
  AOut.resize(2 + ASize + ASize / 8 + 32);
  // The fastest compression level, a window of 32 KB.
  AOut[0] = 0x78;
  AOut[1] = 0x01;
  TBitWriter writer(AOut.data() + 2);
  // The one block, the last, of fixed codes.
  writer.Put(0b011, 3);
  const bool above = AStride > 0 && AStride <= Window;
  const TCode aboveDistance = above ? DistanceCode(uint32_t(AStride)) : TCode{};
  const TCode leftDistance = DistanceCode(uint32_t(pixel));
  const size_t earliest = above ? std::max(AStride, pixel) : pixel;
  size_t at = 0;
  // A copy needs three equal bytes: look for one where three bytes of the
  // row above or of the pixel before are equal, else write the pixel's
  // bytes as they are.
  while (at < ASize) {
    if (at < earliest || ASize - at <= MinCopy) {
      const TCode& literal = codes.Literal[AData[at++]];
      writer.Put(literal.Bits, literal.Length);
      continue;
    }
    const uint32_t bytes = Load24(AData + at);
    const bool likeAbove = above && bytes == Load24(AData + at - AStride);
    const bool likeLeft = bytes == Load24(AData + at - pixel);
    if (!likeAbove && !likeLeft) {
      // A pixel that is neither: its bytes go out in one write (three of
      // them where pixels are wider than a byte; four are left here).
      const TCode& first = codes.Literal[AData[at]];
      if (pixel == 1) {
        writer.Put(first.Bits, first.Length);
        ++at;
        continue;
      }
      const TCode& second = codes.Literal[AData[at + 1]];
      const TCode& third = codes.Literal[AData[at + 2]];
      writer.Put(first.Bits | second.Bits << first.Length |
                     third.Bits << (first.Length + second.Length),
                 first.Length + second.Length + third.Length);
      at += 3;
      continue;
    }
    const size_t limit = ASize - at - MinCopy;
    const size_t fromAbove = likeAbove ? MinCopy + CopyLength(AData + at + MinCopy,
                                                              AData + at + MinCopy - AStride, limit)
                                       : 0;
    // A long copy of the row above is as good as it gets: no second look.
    const size_t fromLeft =
        likeLeft && fromAbove < 64
            ? MinCopy + CopyLength(AData + at + MinCopy, AData + at + MinCopy - pixel, limit)
            : 0;
    if (fromAbove >= fromLeft) {
      PutCopy(writer, codes, fromAbove, aboveDistance);
      at += fromAbove;
    } else {
      PutCopy(writer, codes, fromLeft, leftDistance);
      at += fromLeft;
    }
  }
  // The end of the block.
  writer.Put(0, 7);
  uint8_t* end = writer.Finish();
  const uint32_t adler = libdeflate_adler32(1, AData, ASize);
  for (int shift = 24; shift >= 0; shift -= 8)
    *end++ = uint8_t(adler >> shift);
  AOut.resize(size_t(end - AOut.data()));
}

} // namespace zendrel
