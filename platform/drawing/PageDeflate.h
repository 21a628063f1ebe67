// A deflate stream made for the rows of a page picture, where a general
// compressor spends most of its time: a page is mostly paper, so nearly
// every byte repeats the row above it or the pixel before it, and the rest
// is the few edges of the text. The stream holds only those two kinds of
// copy and literal bytes, under codes chosen once for every page (a
// literal takes 8 bits, a distance 1): no search, no tables to build per
// page, a few operations a run of bytes. It is larger than a general
// compressor's (about 1.7 times on coloured text) and many times faster.
// Rows of colours are taken as the picture's own 32-bit pixels and
// compared a pixel at a time, a third of the steps of their bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zendrel {

// Takes the rows one at a time, so that the caller can make each in a
// small buffer just before it is compressed instead of making the whole
// picture first; the storage of the stream is kept from one picture to
// the next.
class PageDeflater {
public:
  // A code as it goes into the stream: its bits in the order they are
  // written (Huffman codes reversed, extra bits above them) and their count.
  struct TCode {
    uint32_t Bits = 0;
    uint32_t Length = 0;
  };

  // Starts a zlib stream (header, deflate data, Adler-32) of rows of
  // ARowBytes bytes each whose pixels take APixelBytes bytes (1 to 4), as
  // PNG rows are after their filter byte; any bytes compress correctly,
  // the rows only decide which copies are looked for. Rows longer than the
  // format's 32 KB window take no copies from the row above. The stream's
  // codes give every byte value 8 bits but ARareLow and ARareHigh, which
  // take 12: runs of literals go out whole bytes at a time, and those two
  // one at a time, so they are best values the rows hardly have.
  void Start(size_t ARowBytes, size_t APixelBytes, uint8_t ARareLow = DefaultRareLow,
             uint8_t ARareHigh = DefaultRareHigh);
  // The next row; AAbove is the row before it, nil for the first. The two
  // may be the same bytes, for a row that repeats the row above.
  void PutRow(const uint8_t* ARow, const uint8_t* AAbove);
  // The next row as the filter byte 0 and the red, green and blue bytes of
  // the AWidth pixels at APixels (blue, green, red and alpha in memory; the
  // alpha is not written), for a stream started with rows of 3 AWidth + 1
  // bytes and pixels of 3. AAbove: the pixels of the row before, nil for
  // the first, APixels itself for a row that repeats it. Copies are taken
  // for runs of two pixels or more. True when the row's pixels all have one
  // colour, alpha aside.
  bool PutRgbRow(const uint32_t* APixels, const uint32_t* AAbove, size_t AWidth);
  // Ends the stream. Its bytes stay there until the next Start.
  void Finish();
  const uint8_t* Data() const { return FStream.data(); }
  size_t Size() const { return FSize; }

  // The two byte values antialiased text on white shows least.
  static constexpr uint8_t DefaultRareLow = 66;
  static constexpr uint8_t DefaultRareHigh = 94;

private:
  std::vector<uint8_t> FStream;
  // The bytes written whole, and the bits of the last one not yet whole
  // (fewer than eight), lowest first.
  size_t FSize = 0;
  uint64_t FBits = 0;
  uint32_t FBitCount = 0;
  size_t FRowBytes = 0;
  size_t FPixelBytes = 1;
  bool FCopiesRows = false;
  // The codes of the two distances, with their extra bits.
  uint32_t FAboveBits = 0, FAboveLength = 0;
  uint32_t FLeftBits = 0, FLeftLength = 0;
  uint32_t FAdler = 1;
  // What the last row written byte by byte added to the checksum: its
  // bytes' sum and their sum weighted by the bytes from each to the row's
  // end, for a row that repeats it.
  uint32_t FRowSum = 0, FRowWeighted = 0;
  bool FRowOneColour = false;
  // The rows of pixels' marks, 64 pixels a word with a clear word to spare:
  // pixels like their left neighbour, like the pixel above, either, and
  // with a byte of a 12-bit code; and the 8-bit codes of their bytes.
  std::vector<uint64_t> FLeftMarks, FAboveMarks, FCopyMarks, FRareMarks;
  std::vector<uint8_t> FCodeBytes;
  uint8_t FRareLow = DefaultRareLow, FRareHigh = DefaultRareHigh;
  TCode FLiterals[256];
  // The 8-bit codes of the bytes as they are sent; the rare bytes' are not used.
  uint8_t FByteCodes[256] = {};
  TCode FEndOfBlock;
};

} // namespace zendrel
