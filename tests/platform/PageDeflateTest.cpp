#include "platform/drawing/PageDeflate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/core/VectorInstructions.h"
#include "platform/io/Deflate.h"

namespace zendrel {
namespace {

struct TCollect : RawInflater::Sink {
  std::vector<uint8_t> Out;
  void Put(const uint8_t* AData, size_t ACount) override {
    Out.insert(Out.end(), AData, AData + ACount);
  }
};

// The Adler-32 of the bytes, summed one at a time.
uint32_t PlainAdler(const std::vector<uint8_t>& AData) {
  uint32_t a = 1, b = 0;
  for (uint8_t byte : AData) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

// The stream inflated by the general inflater, its header and checksum
// checked; fails the test where the stream is no valid zlib stream.
std::vector<uint8_t> Inflated(const std::vector<uint8_t>& AStream) {
  EXPECT_GE(AStream.size(), 6u);
  if (AStream.size() < 6)
    return {};
  EXPECT_EQ((AStream[0] << 8 | AStream[1]) % 31, 0) << "the header's check bits";
  EXPECT_EQ(AStream[0] & 0x0F, 8) << "deflate";
  RawInflater inflater;
  TCollect sink;
  EXPECT_TRUE(inflater.Inflate(AStream.data() + 2, AStream.size() - 6, sink))
      << "the data ends just before the checksum";
  const size_t end = AStream.size() - 4;
  const uint32_t stated = uint32_t(AStream[end]) << 24 | uint32_t(AStream[end + 1]) << 16 |
                          uint32_t(AStream[end + 2]) << 8 | AStream[end + 3];
  EXPECT_EQ(stated, PlainAdler(sink.Out)) << "the checksum";
  return sink.Out;
}

// The rows, of AStride bytes each, through the deflater; where ARepeats, a
// row equal to the one above is given as the row above itself, as the
// page encoder does.
std::vector<uint8_t> Deflated(PageDeflater& ADeflater, const std::vector<uint8_t>& ARows,
                              size_t AStride, size_t APixelBytes, bool ARepeats,
                              uint8_t ARareLow = PageDeflater::DefaultRareLow,
                              uint8_t ARareHigh = PageDeflater::DefaultRareHigh) {
  ADeflater.Start(AStride, APixelBytes, ARareLow, ARareHigh);
  for (size_t at = 0; AStride > 0 && at < ARows.size(); at += AStride) {
    const uint8_t* row = ARows.data() + at;
    const uint8_t* above = at > 0 ? row - AStride : nullptr;
    ADeflater.PutRow(ARepeats && above && std::equal(row, row + AStride, above) ? above : row,
                     above);
  }
  ADeflater.Finish();
  return std::vector<uint8_t>(ADeflater.Data(), ADeflater.Data() + ADeflater.Size());
}

// Rows of every shape a page gives the deflater, and some it never does:
// each comes back byte for byte through a general inflater, with its
// checksum. The shapes are where a copy starts and ends: copies longer
// than the longest the format writes (and one or two bytes longer, which
// must not leave a piece shorter than the shortest), rows like the row
// above, runs like the pixel before, both at once, noise with no copy at
// all, every byte value, strides beyond the format's window, and data too
// short for a copy. The deflater looks at 64 bytes at a time, so runs
// cross those spans, rows are shorter than one or just around one, and
// runs end at the filter byte, at the last bytes of a row and of the data;
// runs of the row above just too short to be copied are written as
// literals.
TEST(PageDeflate, EveryShapeOfRowsInflatesToTheSameBytes) {
  struct TCase {
    const char* Name;
    size_t Stride, PixelBytes, Rows;
    std::function<uint8_t(size_t AX, size_t AY)> Byte;
  };
  const auto noise = [](size_t AX, size_t AY) {
    return uint8_t((AX * 2654435761u + AY * 40503u) >> 13);
  };
  const TCase cases[] = {
      {"nothing", 0, 3, 0, noise},
      {"one byte", 1, 1, 1, noise},
      {"two bytes", 2, 1, 1, noise},
      {"four bytes, one pixel and its filter byte", 4, 3, 1, noise},
      {"white rows of RGB", 2449, 3, 40, [](size_t AX, size_t) { return uint8_t(AX ? 255 : 0); }},
      {"a run of 259 bytes, one past the longest copy", 262, 1, 3,
       [](size_t AX, size_t AY) { return uint8_t(AX < 3 ? AY + AX : 7); }},
      {"a run of 260 bytes", 263, 1, 3,
       [](size_t AX, size_t AY) { return uint8_t(AX < 3 ? AY + AX : 7); }},
      {"a run of 261 bytes", 264, 1, 3,
       [](size_t AX, size_t AY) { return uint8_t(AX < 3 ? AY + AX : 7); }},
      {"every byte value, no copy", 256 * 3 + 1, 3, 3,
       [](size_t AX, size_t AY) { return uint8_t(AX * 7 + AY * 101); }},
      {"noise", 1000, 3, 20, noise},
      {"noise under rows like the row above in every other row", 301, 3, 12,
       [noise](size_t AX, size_t AY) { return noise(AX, AY / 2); }},
      {"text-like: dots of colour on white, each repeated below", 3 * 150 + 1, 3, 30,
       [](size_t AX, size_t AY) {
         if (AX == 0)
           return uint8_t(0);
         const size_t x = (AX - 1) / 3;
         return x % 17 < 3 && AY % 9 < 5 ? uint8_t(x * 31 + (AX - 1) % 3 * 60) : uint8_t(255);
       }},
      {"indices of one byte, runs and repeats", 801, 1, 25,
       [](size_t AX, size_t AY) { return uint8_t(AX == 0 ? 0 : (AX / 40 + AY / 3) % 5); }},
      {"pixels of four bytes", 4 * 60 + 1, 4, 8,
       [](size_t AX, size_t AY) { return uint8_t(AX % 4 == 1 ? AY : AX / 50); }},
      {"a stride beyond the window: no copy from the row above", 40001, 3, 3,
       [](size_t AX, size_t AY) { return uint8_t(AX % 97 == 0 ? AY : 200); }},
      {"a stride of exactly the window", 32768, 1, 3,
       [](size_t AX, size_t AY) { return uint8_t(AX % 1000 == 0 ? AY : AX / 3000); }},
      {"runs across the spans of 64 bytes, like the row above in part", 3 * 100 + 1, 3, 12,
       [](size_t AX, size_t AY) { return uint8_t((AX + 7 * (AY / 3)) / 61 % 3 * 80); }},
      {"rows shorter than a span", 3 * 13 + 1, 3, 9,
       [](size_t AX, size_t AY) { return uint8_t(AX == 0 ? 0 : (AX + AY / 2) / 5 % 2); }},
      {"rows of a span less one", 63, 1, 4,
       [](size_t AX, size_t AY) { return uint8_t(AX < 60 ? 4 : AX + AY); }},
      {"rows of one span", 64, 1, 4,
       [](size_t AX, size_t AY) { return uint8_t(AX < 61 ? 4 : AX + AY); }},
      {"rows of one span and one byte", 65, 1, 4,
       [](size_t AX, size_t AY) { return uint8_t(AX < 62 ? 4 : AX + AY); }},
      {"rows alike but for their filter byte", 3 * 70 + 1, 3, 6,
       [](size_t AX, size_t AY) { return uint8_t(AX == 0 ? AY % 2 : 200); }},
      {"a run up to the last byte but one, then two other bytes", 150, 3, 3,
       [](size_t AX, size_t AY) { return uint8_t(AY == 2 && AX >= 148 ? AX : 255); }},
      {"a row of a pixel and a half", 5, 3, 4,
       [](size_t AX, size_t AY) { return uint8_t(AX < 2 ? 1 : AY); }},
      {"runs like the row above ending just before a span does", 400, 1, 6,
       [](size_t AX, size_t AY) { return uint8_t(AY % 2 && AX % 63 == 62 ? AX + AY : 7); }},
      {"runs like the pixel before ending just before a span does", 3 * 133 + 1, 3, 4,
       [](size_t AX, size_t AY) { return uint8_t(AX % 62 == 61 ? AX + AY : 9); }},
      {"runs of the row above of five bytes and of six", 3 * 90 + 1, 3, 8,
       [](size_t AX, size_t AY) {
         return uint8_t(AY % 2 && AX % (AY % 4 == 1 ? 7 : 8) == 0 ? AX + AY : AX / 3);
       }},
  };
  PageDeflater deflater;
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    std::vector<uint8_t> rows(test.Stride * test.Rows);
    for (size_t y = 0; y < test.Rows; ++y)
      for (size_t x = 0; x < test.Stride; ++x)
        rows[y * test.Stride + x] = test.Byte(x, y);
    for (bool repeats : {false, true}) {
      SCOPED_TRACE(repeats ? "repeated rows given as the row above" : "every row given");
      EXPECT_EQ(Inflated(Deflated(deflater, rows, test.Stride, test.PixelBytes, repeats)), rows);
    }
  }
}

// Rows of 32-bit pixels, each written as the filter byte 0 and its red,
// green and blue bytes, come back byte for byte, alpha left out, with the
// wide instructions and without, every row given or a row like the one
// above given as that row; each row says whether it is of one colour. The
// shapes are those of the byte rows taken a pixel at a time: runs like the
// pixel before and like the pixel above of one pixel (written as literals),
// two and more, copies past the longest the format writes, runs across
// the words of 64 pixels and the steps of 8 and 16, rows shorter than one
// step, rows too long to copy the row above, alpha that differs where the
// colours do not, and literal runs of every length holding the rare bytes
// at every place, whichever two they are.
TEST(PageDeflate, RowsOfPixelsInflateToTheirColourBytes) {
  struct TCase {
    const char* Name;
    size_t Width, Rows;
    std::function<uint32_t(size_t AX, size_t AY)> Pixel;
    uint8_t RareLow = PageDeflater::DefaultRareLow, RareHigh = PageDeflater::DefaultRareHigh;
  };
  const auto noise = [](size_t AX, size_t AY) {
    return 0xFF000000u | uint32_t((AX * 2654435761u + AY * 40503u) >> 7);
  };
  const auto text = [](size_t AX, size_t AY) {
    return AX % 17 < 3 && AY % 9 < 5 ? 0xFF000000u | uint32_t(AX * 0x10305 + AY * 0x20000)
                                     : 0xFFFFFFFFu;
  };
  const auto rareRuns = [](size_t AX, size_t AY) {
    // Literal runs of 1 to 40 pixels between runs of white, the rare
    // bytes at every place within them.
    const size_t length = AY % 40 + 1, at = AX % (length + 3);
    if (at >= length)
      return 0xFFFFFFFFu;
    const uint32_t bytes[] = {66, 94, 254, 255, 0, 1, 7, 200};
    return 0xFF000000u | bytes[(AX + AY) % 8] << (8 * ((AX / 3 + AY) % 3)) |
           uint32_t((AX * 37 + AY) % 251 + 2) << (8 * ((AX / 3 + AY + 1) % 3));
  };
  const TCase cases[] = {
      {"nothing", 0, 0, noise},
      {"rows of no pixel", 0, 3, noise},
      {"one pixel", 1, 4, noise},
      {"two white pixels", 2, 3, [](size_t, size_t) { return 0xFFFFFFFFu; }},
      {"noise", 300, 12, noise},
      {"noise under rows like the row above in every other row", 150, 12,
       [noise](size_t AX, size_t AY) { return noise(AX, AY / 2); }},
      {"white rows of a page", 816, 20, [](size_t, size_t) { return 0xFFFFFFFFu; }},
      {"a page's text-like dots", 816, 30, text},
      {"runs of one, two and three pixels like the one before", 200, 6,
       [](size_t AX, size_t AY) { return 0xFF000000u | uint32_t(AX / (AY % 3 + 1) * 0x030507); }},
      {"runs of one, two and three pixels like the one above", 200, 9,
       [noise](size_t AX, size_t AY) { return noise(AX, AX % (AY % 3 + 2) == 0 ? 0 : AY); }},
      {"a run of 86 pixels, one byte past the longest copy, and longer", 400, 4,
       [](size_t AX, size_t AY) { return AX % (86 + AY) == 0 ? 0xFF123456u : 0xFF000000u; }},
      {"runs across the words of 64 pixels", 3 * 64 + 5, 8,
       [](size_t AX, size_t AY) {
         return 0xFF000000u | uint32_t((AX + 5 * AY) / 61 % 3 * 0x404040);
       }},
      {"rows shorter than a step", 7, 6,
       [](size_t AX, size_t AY) { return AX < AY ? 0xFFu : 0xFF00u; }},
      {"rows of one step of sixteen and one pixel", 17, 5, text},
      {"rows of a word and one pixel", 65, 5, text},
      {"rows of two words less one", 127, 5, text},
      {"rows of two words", 128, 5, text},
      {"rows too long to copy the row above", 11000, 3,
       [](size_t AX, size_t AY) {
         return AX % 97 == 0 ? 0xFF000000u | uint32_t(AY) : 0xFFC8C8C8u;
       }},
      {"alpha that differs where the colours do not", 100, 4,
       [](size_t AX, size_t AY) { return uint32_t((AX * 7 + AY) % 256) << 24 | 0x00336699u; }},
      {"rare bytes in literal runs of every length", 300, 80, rareRuns},
      {"rare bytes at the top of the byte values", 300, 40, rareRuns, 254, 255},
      {"rare bytes at the bottom of the byte values", 300, 40, rareRuns, 0, 1},
  };
  PageDeflater deflater;
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    std::vector<uint32_t> pixels(test.Width * test.Rows);
    std::vector<uint8_t> bytes;
    std::vector<bool> oneColour;
    for (size_t y = 0; y < test.Rows; ++y) {
      bytes.push_back(0);
      for (size_t x = 0; x < test.Width; ++x) {
        const uint32_t pixel = pixels[y * test.Width + x] = test.Pixel(x, y);
        bytes.insert(bytes.end(), {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)});
      }
      bool one = test.Width > 0;
      for (size_t x = 1; x < test.Width; ++x)
        one &= ((pixels[y * test.Width + x] ^ pixels[y * test.Width]) & 0xFFFFFF) == 0;
      oneColour.push_back(one);
    }
    for (bool wide : {false, true}) {
      AllowWideVectors(wide);
      for (bool repeats : {false, true}) {
        SCOPED_TRACE(std::string(wide ? "wide" : "portable") +
                     (repeats ? ", repeated rows given as the row above" : ", every row given"));
        deflater.Start(3 * test.Width + 1, 3, test.RareLow, test.RareHigh);
        for (size_t y = 0; y < test.Rows; ++y) {
          const uint32_t* row = pixels.data() + y * test.Width;
          const uint32_t* above = y > 0 ? row - test.Width : nullptr;
          const bool same = above && std::equal(row, row + test.Width, above);
          EXPECT_EQ(deflater.PutRgbRow(repeats && same ? above : row, above, test.Width),
                    oneColour[y])
              << "row " << y;
        }
        deflater.Finish();
        EXPECT_EQ(
            Inflated(std::vector<uint8_t>(deflater.Data(), deflater.Data() + deflater.Size())),
            bytes);
      }
    }
    AllowWideVectors(true);
  }
}

// Runs of literals go out sixteen bytes a step, their last bytes read from
// a copy where the row ends within sixteen: runs of every length round 8,
// 16 and 64 (the spans), between copies and at the row's end, of every
// byte value, with the two rare values (whichever they are, also given
// twice or the wrong way round) at every place of a step, come back.
TEST(PageDeflate, LiteralRunsOfEveryLengthAndValueInflate) {
  const std::pair<uint8_t, uint8_t> rares[] = {
      {PageDeflater::DefaultRareLow, PageDeflater::DefaultRareHigh},
      {254, 255},
      {0, 1},
      {0, 255},
      {7, 7},
      {255, 255},
      {200, 3}};
  std::vector<size_t> lengths;
  for (size_t length = 1; length <= 34; ++length)
    lengths.push_back(length);
  for (size_t length = 56; length <= 72; ++length)
    lengths.push_back(length);
  for (size_t length = 120; length <= 136; ++length)
    lengths.push_back(length);
  PageDeflater deflater;
  for (const auto& [low, high] : rares) {
    SCOPED_TRACE(std::to_string(low) + " and " + std::to_string(high) + " rare");
    for (size_t length : lengths) {
      SCOPED_TRACE(std::to_string(length) + " literals");
      for (bool atTheEnd : {false, true}) {
        SCOPED_TRACE(atTheEnd ? "at the row's end" : "between copies");
        // Bytes 7 apart, so no two neighbours alike, each row its own: 256
        // rows start at every value; a run of nine of one byte before the
        // literals (and after them, between copies).
        const size_t stride = 1 + 9 + length + (atTheEnd ? 0 : 9);
        std::vector<uint8_t> rows;
        for (size_t y = 0; y < 256; y += length % 5 + 1) {
          rows.push_back(0);
          rows.insert(rows.end(), 9, uint8_t(y + 128));
          for (size_t x = 0; x < length; ++x)
            rows.push_back(uint8_t(y + 7 * x));
          if (!atTheEnd)
            rows.insert(rows.end(), 9, uint8_t(y + 128));
        }
        EXPECT_EQ(Inflated(Deflated(deflater, rows, stride, 1, false, low, high)), rows);
      }
    }
  }
}

// A literal takes one byte, a rare one a byte and a half: noise without
// the rare values is hardly larger than itself, noise of nothing else half
// as large again.
TEST(PageDeflate, LiteralsTakeAByteEach) {
  const size_t stride = 4001;
  std::vector<uint8_t> plain(stride * 3), rare(stride * 3);
  for (size_t at = 0; at < plain.size(); ++at) {
    plain[at] = uint8_t(at * 7 % 254);
    rare[at] = uint8_t(at % 3 == 0 ? 254 : 255);
  }
  PageDeflater deflater;
  const std::vector<uint8_t> small = Deflated(deflater, plain, stride, 1, false, 254, 255);
  EXPECT_LT(small.size(), plain.size() + 200);
  EXPECT_EQ(Inflated(small), plain);
  // Runs of 255 two bytes long: none is copied.
  const std::vector<uint8_t> large = Deflated(deflater, rare, stride, 1, false, 254, 255);
  EXPECT_GT(large.size(), rare.size() * 3 / 2 - 10);
  EXPECT_EQ(Inflated(large), rare);
}

// What the deflater is for: a page of white rows with a few lines of
// coloured dots is a small fraction of its bytes, and a stream reused for
// the next page holds only that page.
TEST(PageDeflate, APageOfPaperIsSmallAndTheStreamIsReused) {
  const size_t stride = 816 * 3 + 1;
  std::vector<uint8_t> page(stride * 1056, 255);
  for (size_t y = 0; y < 1056; ++y) {
    page[y * stride] = 0;
    if (y % 20 < 10)
      for (size_t x = 1; x < stride; x += 37)
        page[y * stride + x] = uint8_t(x + y / 20);
  }
  PageDeflater deflater;
  const std::vector<uint8_t> stream = Deflated(deflater, page, stride, 3, false);
  EXPECT_LT(stream.size(), page.size() / 50);
  EXPECT_EQ(Inflated(stream), page);

  const std::vector<uint8_t> small(stride * 2, 0);
  EXPECT_EQ(Inflated(Deflated(deflater, small, stride, 3, false)), small);
}

} // namespace
} // namespace zendrel
