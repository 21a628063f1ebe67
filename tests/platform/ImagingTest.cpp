#include "platform/drawing/Imaging.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "platform/core/VectorInstructions.h"

namespace zendrel {
namespace {

std::unique_ptr<Bitmap> Decode(const std::vector<uint8_t>& ABytes) {
  return Bitmap::Decode(ABytes.data(), ABytes.size());
}

struct TEncodingCase {
  ImageEncoding Encoding;
  bool KeepsResolution;
};

class ImagingRoundTrip : public ::testing::TestWithParam<TEncodingCase> {};

// Every encoder the engine writes with gives back the size, and the
// resolution where the format can state one; without one it is 96, never
// the screen's.
TEST_P(ImagingRoundTrip, SizeAndResolutionSurvive) {
  std::unique_ptr<Bitmap> source = Bitmap::Create(7, 5, 0xFF336699);
  ASSERT_TRUE(source);
  std::unique_ptr<Bitmap> plain = Decode(source->Encode(GetParam().Encoding));
  ASSERT_TRUE(plain);
  EXPECT_EQ(7, plain->Width());
  EXPECT_EQ(5, plain->Height());

  source->SetResolution(300, 150);
  std::vector<uint8_t> bytes = source->Encode(GetParam().Encoding);
  std::unique_ptr<Bitmap> decoded = Decode(bytes);
  ASSERT_TRUE(decoded);
  float expectedH = GetParam().KeepsResolution ? 300 : 96;
  float expectedV = GetParam().KeepsResolution ? 150 : 96;
  EXPECT_NEAR(expectedH, decoded->HorizontalResolution(), 0.05);
  EXPECT_NEAR(expectedV, decoded->VerticalResolution(), 0.05);
}

INSTANTIATE_TEST_SUITE_P(Encoders, ImagingRoundTrip,
                         ::testing::Values(TEncodingCase{ImageEncoding::Png, true},
                                           TEncodingCase{ImageEncoding::Jpeg, true},
                                           TEncodingCase{ImageEncoding::Bmp, true},
                                           TEncodingCase{ImageEncoding::Tiff, true},
                                           TEncodingCase{ImageEncoding::Icon, false}));

// The page pictures' own PNG writer: every pixel and the resolution come
// back, alpha dropped.
TEST(Imaging, FastOpaquePngKeepsThePixelsAndTheResolution) {
  std::unique_ptr<Bitmap> source = Bitmap::Create(9, 4, 0xFFFFFFFF);
  source->FillRect(2, 1, 3, 2, 0xFF102030);
  source->FillRect(8, 3, 1, 1, 0x80FF0000);
  source->SetResolution(144, 72);
  const std::vector<uint8_t> bytes = source->EncodeFastOpaquePng();
  std::unique_ptr<Bitmap> decoded = Decode(bytes);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->Width(), 9);
  ASSERT_EQ(decoded->Height(), 4);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 9; ++x)
      EXPECT_EQ(decoded->Pixel(x, y), source->Pixel(x, y) | 0xFF000000) << x << "," << y;
  EXPECT_NEAR(decoded->HorizontalResolution(), 144, 0.05);
  EXPECT_NEAR(decoded->VerticalResolution(), 72, 0.05);
}

// Stripes three pixels wide, the same in every row, under noise that moves
// on a pixel a row: runs like the left neighbour and like the row above,
// broken at other places in each row.
void PaintStripes(Bitmap& AImage) {
  uint32_t seed = 99;
  for (int32_t y = 0; y < AImage.Height(); ++y)
    for (int32_t x = 0; x < AImage.Width(); ++x) {
      seed = seed * 1103515245 + 12345;
      const uint32_t stripe = uint32_t(x / 3 % 5) * 0x402010;
      AImage.FillRect(x, y, 1, 1, 0xFF000000 | ((x + y) % 13 < 4 ? seed >> 8 : stripe));
    }
}

// Pictures of repeats and noise: a pixel that repeats its left neighbour
// (alpha aside), a row that repeats the row above, long runs, very long
// rows, and no repeat at all, of few colours and of many.
TEST(Imaging, FastOpaquePngKeepsThePixelsOfRepeatsAndNoise) {
  struct TCase {
    const char* Name;
    int32_t Width, Height;
    std::function<void(Bitmap&)> Paint;
  };
  const TCase cases[] = {
      {"a dot per row moving right: runs of 85 to 96 pixels", 200, 12,
       [](Bitmap& AImage) {
         for (int32_t y = 0; y < 12; ++y)
           AImage.FillRect(85 + y, y, 1, 1, 0xFF000000);
       }},
      {"repeated rows of 259 bytes", 86, 5,
       [](Bitmap& AImage) { AImage.FillRect(3, 0, 1, 5, 0xFF00FF00); }},
      {"repeated rows of 517 bytes", 172, 5,
       [](Bitmap& AImage) { AImage.FillRect(100, 0, 7, 5, 0xFF0000FF); }},
      {"one pixel wide", 1, 6, [](Bitmap& AImage) { AImage.FillRect(0, 2, 1, 2, 0xFF123456); }},
      {"rows too long to copy", 11000, 3,
       [](Bitmap& AImage) { AImage.FillRect(10990, 0, 1, 3, 0xFF000000); }},
      {"a run longer than the short form", 5000, 2,
       [](Bitmap& AImage) { AImage.FillRect(0, 0, 1, 1, 0xFF808080); }},
      {"rows longer than the checksum's pieces, a run across a piece's end", 70000, 2,
       [](Bitmap& AImage) {
         uint32_t seed = 777;
         for (int32_t x = 0; x < 70000; x += 1 + int32_t(seed % 5)) {
           seed = seed * 1103515245 + 12345;
           AImage.FillRect(x, 0, 1, 2, 0xFF000000 | seed >> 8);
         }
         AImage.FillRect(65530, 1, 12, 1, 0xFF00FF00);
       }},
      {"same colour, other alpha", 6, 2,
       [](Bitmap& AImage) {
         AImage.FillRect(1, 0, 2, 2, 0x80FF0000);
         AImage.FillRect(3, 0, 2, 2, 0xFFFF0000);
       }},
      {"noise whose columns repeat the row above in runs of one to four", 67, 9,
       [](Bitmap& AImage) {
         uint32_t seed = 4321;
         for (int32_t y = 0; y < 9; ++y)
           for (int32_t x = 0; x < 67; ++x) {
             seed = seed * 1103515245 + 12345;
             if (y == 0 || (x + y) % (2 + y % 4) == 0)
               AImage.FillRect(x, y, 1, 1, 0xFF000000 | seed >> 8);
             else
               AImage.FillRect(x, y, 1, 1, AImage.Pixel(x, y - 1));
           }
       }},
      {"a run like the row above that starts inside a run like its left neighbour", 12, 2,
       [](Bitmap& AImage) {
         AImage.FillRect(0, 0, 12, 1, 0xFF0000FF);
         AImage.FillRect(4, 0, 1, 1, 0xFF00FF00);
         AImage.FillRect(5, 0, 1, 1, 0xFFFF0000);
         AImage.FillRect(0, 1, 12, 1, 0xFF0000FF);
         AImage.FillRect(5, 1, 1, 1, 0xFFFF0000);
         AImage.FillRect(9, 1, 3, 1, 0xFF808080);
       }},
      {"rows too long to copy the row above from", 11001, 3,
       [](Bitmap& AImage) {
         for (int32_t x = 0; x < 11001; x += 3)
           AImage.FillRect(x, 0, 1, 3, 0xFF000000 | uint32_t(x) * 2654435761u >> 8);
         AImage.FillRect(5000, 2, 7, 1, 0xFF00FF00);
       }},
      {"widths round the checksum's blocks and the marks' words: 63", 63, 4,
       [](Bitmap& AImage) { PaintStripes(AImage); }},
      {"65", 65, 4, [](Bitmap& AImage) { PaintStripes(AImage); }},
      {"130", 130, 4, [](Bitmap& AImage) { PaintStripes(AImage); }},
      {"noise of more colours than a palette holds, each row given twice, under white rows", 40, 30,
       [](Bitmap& AImage) {
         uint32_t seed = 99;
         for (int32_t y = 3; y < 30; y += 2)
           for (int32_t x = 0; x < 40; ++x) {
             seed = seed * 1103515245 + 12345;
             AImage.FillRect(x, y, 1, 2, 0xFF000000 | seed >> 8);
           }
       }},
      {"colours alike in their low 12 bits, in turn and in steps of eight of one of them", 70, 3,
       [](Bitmap& AImage) {
         for (int32_t y = 0; y < 3; ++y)
           for (int32_t x = 0; x < 70; ++x) {
             const uint32_t high = y == 1 ? uint32_t(x / 8 % 3) : uint32_t((x * 7 + y) % 5);
             AImage.FillRect(x, y, 1, 1, 0xFF003456 | high << 20);
           }
       }},
      {"noise with repeated rows", 37, 23,
       [](Bitmap& AImage) {
         uint32_t seed = 12345;
         for (int32_t y = 0; y < 23; ++y)
           for (int32_t x = 0; x < 37 && y % 4 != 3; ++x) {
             seed = seed * 1103515245 + 12345;
             AImage.FillRect(x, y, 1, 1, 0xFF000000 | seed >> 8);
           }
       }},
  };
  // With the processor's wide instructions where it has them, and without.
  for (bool wide : {true, false}) {
    AllowWideVectors(wide);
    for (const TCase& test : cases) {
      SCOPED_TRACE(test.Name);
      SCOPED_TRACE(wide ? "wide" : "portable");
      std::unique_ptr<Bitmap> source = Bitmap::Create(test.Width, test.Height, 0xFFFFFFFF);
      test.Paint(*source);
      const std::vector<uint8_t> bytes = source->EncodeFastOpaquePng();
      std::unique_ptr<Bitmap> decoded = Decode(bytes);
      ASSERT_TRUE(decoded);
      ASSERT_EQ(decoded->Width(), test.Width);
      ASSERT_EQ(decoded->Height(), test.Height);
      int32_t wrong = 0;
      for (int32_t y = 0; y < test.Height; ++y)
        for (int32_t x = 0; x < test.Width; ++x)
          if (decoded->Pixel(x, y) != (source->Pixel(x, y) | 0xFF000000) && ++wrong < 5)
            ADD_FAILURE() << "pixel " << x << "," << y;
      EXPECT_EQ(wrong, 0);
    }
  }
  AllowWideVectors(true);
}

// Every value in every channel, in runs of every length from one pixel to
// a whole row between runs of white, and at the ends of the rows, comes
// back.
TEST(Imaging, FastOpaquePngKeepsEveryByteValueInLiteralRunsOfEveryLength) {
  struct TCase {
    const char* Name;
    int32_t Width, Height;
    std::function<uint32_t(int32_t AX, int32_t AY)> Colour;
  };
  // The values round the two longer-coded ones, whichever they are, and
  // some far from them.
  static constexpr uint8_t Edges[] = {0, 1, 65, 66, 67, 93, 94, 95, 127, 128, 254, 255};
  const auto edge = [](int32_t AIndex) { return uint32_t(Edges[uint32_t(AIndex) % 12]); };
  // Run k holds 1 + k % AMaxRun pixels, then three white ones; the second
  // row's runs take other values than the first's. Each copy moves the
  // next run's start to another bit of its byte.
  const auto runs = [](int32_t AMaxRun) {
    return [AMaxRun](int32_t AX, int32_t AY) {
      int32_t start = 0, run = 0;
      while (AX >= start + 1 + run % AMaxRun + 3) {
        start += 1 + run % AMaxRun + 3;
        ++run;
      }
      if (AX >= start + 1 + run % AMaxRun)
        return 0xFFFFFFu;
      const uint32_t value = uint32_t(run + 37 * AY) & 0xFF;
      const uint32_t next = uint32_t(run + 37 * AY + 1 + AX - start) & 0xFF;
      return value << 16 | next << 8 | (value ^ 0x80);
    };
  };
  const TCase cases[] = {
      {"every value in every channel, a whole row of literals", 300, 4,
       [](int32_t AX, int32_t AY) {
         const uint32_t value = uint32_t(AX + 7 * AY) & 0xFF;
         return value << 16 | ((value + 85) & 0xFF) << 8 | ((value + 170) & 0xFF);
       }},
      {"a run of one to nine pixels for each value, between copies of three white pixels", 2200, 2,
       runs(9)},
      {"runs of one to 27 pixels round the 16 written without a loop, at every bit of a byte", 4000,
       2, runs(27)},
      {"the longer-coded values at the words' and the row's ends", 129, 3,
       [edge](int32_t AX, int32_t AY) {
         if (AX == 62 || AX == 63 || AX == 64 || AX == 127 || AX == 128)
           return edge(AX + AY) << 16 | edge(AX + AY + 1) << 8 | edge(AX + AY + 2);
         return AX % 4 == 0 ? 0x000000u : 0xFFFFFFu;
       }},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    std::unique_ptr<Bitmap> source = Bitmap::CreateOpaque(test.Width, test.Height, 0xFFFFFF);
    for (int32_t y = 0; y < test.Height; ++y)
      for (int32_t x = 0; x < test.Width; ++x)
        source->FillRect(x, y, 1, 1, 0xFF000000 | test.Colour(x, y));
    const std::vector<uint8_t> bytes = source->EncodeFastOpaquePng();
    std::unique_ptr<Bitmap> decoded = Decode(bytes);
    ASSERT_TRUE(decoded);
    int32_t wrong = 0;
    for (int32_t y = 0; y < test.Height; ++y)
      for (int32_t x = 0; x < test.Width; ++x)
        if (decoded->Pixel(x, y) != source->Pixel(x, y) && ++wrong < 5)
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << decoded->Pixel(x, y)
                        << " for " << source->Pixel(x, y);
    EXPECT_EQ(wrong, 0);
  }
}

// The bit depth and the colour type the PNG header of ABytes states.
std::pair<int, int> DepthAndColourType(const std::vector<uint8_t>& ABytes) {
  if (ABytes.size() < 26)
    return {-1, -1};
  return {ABytes[24], ABytes[25]};
}

// A page picture is written with the fewest bytes its colours allow: an
// indexed picture of 1, 2, 4 or 8 bits where it has at most 256 colours,
// RGB where it has more, also when the colour past 256 comes only in the
// last pixel; rows whose last byte is part filled keep their pixels. What
// is written decodes to the picture's pixels.
TEST(Imaging, FastOpaquePngTakesTheFewestBitsItsColoursAllow) {
  struct TCase {
    int32_t Colours;
    int32_t Width;
    int Depth, ColourType;
  };
  constexpr int Indexed = 3, Rgb = 2;
  const TCase cases[] = {
      {1, 13, 1, Indexed},   {2, 13, 1, Indexed},   {3, 7, 2, Indexed},    {4, 5, 2, Indexed},
      {5, 3, 4, Indexed},    {15, 16, 4, Indexed},  {16, 17, 4, Indexed},  {17, 9, 8, Indexed},
      {254, 40, 8, Indexed}, {255, 40, 8, Indexed}, {256, 40, 8, Indexed}, {257, 40, 8, Rgb},
      {600, 31, 8, Rgb},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Colours);
    const int32_t height = (test.Colours + test.Width - 1) / test.Width + 1;
    std::unique_ptr<Bitmap> source = Bitmap::CreateOpaque(test.Width, height, 0xFFFFFF);
    // Colour i at the i-th pixel in row order, the first colour white: the
    // last new colour comes in the last row but one, the last row repeats
    // the first colours.
    for (int32_t i = 1; i < test.Colours; ++i)
      source->FillRect(i % test.Width, i / test.Width, 1, 1,
                       0xFF000000 | uint32_t(i) * 0x010203u % 0xFFFFFF);
    for (int32_t x = 0; x < test.Width; ++x)
      source->FillRect(x, height - 1, 1, 1, source->Pixel(x % 3, 0));
    const std::vector<uint8_t> bytes = source->EncodeFastOpaquePng();
    EXPECT_EQ(DepthAndColourType(bytes), std::make_pair(test.Depth, test.ColourType));
    std::unique_ptr<Bitmap> decoded = Decode(bytes);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->Width(), test.Width);
    ASSERT_EQ(decoded->Height(), height);
    int32_t wrong = 0;
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < test.Width; ++x)
        if (decoded->Pixel(x, y) != source->Pixel(x, y) && ++wrong < 5)
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << decoded->Pixel(x, y)
                        << " for " << source->Pixel(x, y);
    EXPECT_EQ(wrong, 0);
  }
}

// Threads encode pictures at the same time, each with its own compressor
// and buffers: every picture comes back as it was.
TEST(Imaging, FastOpaquePngFromSeveralThreadsAtOnce) {
  constexpr int32_t Threads = 4, Rounds = 3;
  std::vector<std::unique_ptr<Bitmap>> pictures;
  for (int32_t i = 0; i < Threads; ++i) {
    // Few colours and many, by turns.
    pictures.push_back(Bitmap::CreateOpaque(300, 40, 0xFFFFFF));
    for (int32_t x = 0; x < 300; x += 2)
      pictures.back()->FillRect(x, x % 40, 2, 1, 0xFF000000 | uint32_t(x * (i % 2 ? 997 : 1) + i));
  }
  std::vector<int32_t> wrong(Threads, 0);
  std::vector<std::thread> threads;
  for (int32_t i = 0; i < Threads; ++i)
    threads.emplace_back([&, i] {
      for (int32_t round = 0; round < Rounds; ++round) {
        const std::vector<uint8_t> bytes = pictures[size_t(i)]->EncodeFastOpaquePng();
        std::unique_ptr<Bitmap> decoded = Decode(bytes);
        for (int32_t y = 0; y < 40; ++y)
          for (int32_t x = 0; x < 300; ++x)
            if (!decoded || decoded->Pixel(x, y) != pictures[size_t(i)]->Pixel(x, y))
              ++wrong[size_t(i)];
      }
    });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(wrong, std::vector<int32_t>(Threads, 0));
}

// The CRC-32 of the bytes one bit at a time, as PNG defines it.
uint32_t ReferenceCrc(const uint8_t* AData, size_t ASize) {
  uint32_t crc = 0xFFFFFFFF;
  for (size_t i = 0; i < ASize; ++i) {
    crc ^= AData[i];
    for (int bit = 0; bit < 8; ++bit)
      crc = crc & 1 ? crc >> 1 ^ 0xEDB88320 : crc >> 1;
  }
  return ~crc;
}

// Every chunk of the page writer's pictures ends with the CRC of its type
// and data, whatever the length of its data: short ones, ones round the
// 16 and 64 bytes the checksum takes a step, long ones; the palette comes
// where the picture has one.
TEST(Imaging, FastOpaquePngChunksCarryTheirChecksums) {
  uint32_t seed = 2024;
  for (int32_t width = 1; width <= 90; width += 1 + width / 8) {
    SCOPED_TRACE(width);
    std::unique_ptr<Bitmap> source = Bitmap::Create(width, 7, 0xFFFFFFFF);
    for (int32_t y = 0; y < 7; ++y)
      for (int32_t x = 0; x < width; ++x) {
        seed = seed * 1103515245 + 12345;
        source->FillRect(x, y, 1, 1, 0xFF000000 | seed >> 8);
      }
    const std::vector<uint8_t> bytes = source->EncodeFastOpaquePng();
    size_t at = 8;
    std::vector<std::string> chunks;
    while (at + 12 <= bytes.size()) {
      const size_t length = size_t(bytes[at]) << 24 | size_t(bytes[at + 1]) << 16 |
                            size_t(bytes[at + 2]) << 8 | bytes[at + 3];
      ASSERT_LE(at + 12 + length, bytes.size());
      const uint8_t* stored = bytes.data() + at + 8 + length;
      const uint32_t crc = uint32_t(stored[0]) << 24 | uint32_t(stored[1]) << 16 |
                           uint32_t(stored[2]) << 8 | stored[3];
      chunks.emplace_back(bytes.begin() + long(at) + 4, bytes.begin() + long(at) + 8);
      EXPECT_EQ(crc, ReferenceCrc(bytes.data() + at + 4, length + 4))
          << chunks.back() << " of " << length << " bytes";
      at += 12 + length;
    }
    EXPECT_EQ(at, bytes.size());
    // Seven rows of noise have at most 256 colours up to 36 pixels wide.
    std::vector<std::string> expected = {"IHDR", "pHYs", "PLTE", "IDAT", "IEND"};
    if (width > 36)
      expected.erase(expected.begin() + 2);
    EXPECT_EQ(chunks, expected);
  }
}

// Encoding a page and leaving its picture blank gives the bytes of the
// plain encoding, and every pixel ends as the paper colour, opaque: rows
// of the paper's colour already, which the fill may leave, beside rows of
// one other colour and rows that differ from the paper in one pixel only
// (the last, one round the marks' words, one next to the first).
TEST(Imaging, FastOpaquePngAndFillLeavesThePictureBlank) {
  struct TCase {
    const char* Name;
    bool Opaque;
    int32_t Width, Height;
    uint32_t Made, Paper;
    std::function<void(Bitmap&)> Paint;
  };
  const auto twoRows = [](Bitmap& AImage) {
    AImage.FillRect(1, 1, 3, 1, 0xFF00FF00);
    AImage.FillRect(0, 4, 7, 1, 0xFF0000FF);
  };
  const TCase cases[] = {
      {"opaque", true, 7, 5, 0x102030, 0xFFFFFF, twoRows},
      {"with alpha", false, 7, 5, 0x80102030, 0xFFFFFF, twoRows},
      {"with alpha, rows of the paper's colour but for the alpha of a pixel", false, 70, 4,
       0xFFFFFFFF, 0xFFFFFF,
       [](Bitmap& AImage) {
         AImage.FillRect(5, 1, 1, 1, 0x00FFFFFF);
         AImage.FillRect(69, 2, 1, 1, 0x40FFFFFF);
       }},
      {"white rows between rows off white in one pixel", true, 130, 9, 0xFFFFFF, 0xFFFFFF,
       [](Bitmap& AImage) {
         AImage.FillRect(129, 1, 1, 1, 0xFFFEFFFF);
         int32_t row = 2;
         for (const int32_t x : {63, 64, 65, 1, 0})
           AImage.FillRect(x, row++, 1, 1, 0xFF000000);
         AImage.FillRect(0, row, 130, 1, 0xFF000000);
       }},
      {"rows of another paper, repeated", true, 70, 6, 0xFFFFFF, 0x336699,
       [](Bitmap& AImage) {
         AImage.FillRect(0, 0, 70, 3, 0xFF336699);
         AImage.FillRect(69, 4, 1, 1, 0xFF336699);
       }},
      {"one pixel wide", true, 1, 3, 0x000000, 0xFFFFFF,
       [](Bitmap& AImage) { AImage.FillRect(0, 1, 1, 1, 0xFFFFFFFF); }},
      {"the 257th colour in the last row, read after the rows above were filled", true, 64, 6,
       0xFFFFFF, 0xFFFFFF,
       [](Bitmap& AImage) {
         for (int32_t i = 1; i < 256; ++i)
           AImage.FillRect(i % 64, i / 64, 1, 1, 0xFF000000 | uint32_t(i) * 0x030507u);
         AImage.FillRect(63, 5, 1, 1, 0xFF123456);
       }},
      {"two pixels wide", true, 2, 3, 0xFFFFFF, 0xFFFFFF,
       [](Bitmap& AImage) { AImage.FillRect(1, 1, 1, 1, 0xFF000000); }},
      {"three pixels wide", true, 3, 3, 0xFFFFFF, 0xFFFFFF,
       [](Bitmap& AImage) { AImage.FillRect(2, 1, 1, 1, 0xFF000000); }},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    std::unique_ptr<Bitmap> image = test.Opaque
                                        ? Bitmap::CreateOpaque(test.Width, test.Height, test.Made)
                                        : Bitmap::Create(test.Width, test.Height, test.Made);
    test.Paint(*image);
    const std::vector<uint8_t> plain = image->EncodeFastOpaquePng();
    EXPECT_EQ(image->EncodeFastOpaquePngAndFill(test.Paper), plain);
    for (int32_t y = 0; y < test.Height; ++y)
      for (int32_t x = 0; x < test.Width; ++x)
        EXPECT_EQ(image->Pixel(x, y), 0xFF000000u | test.Paper) << x << "," << y;
  }
}

// An opaque picture reads as the colour it was made with, stays opaque
// when filled with an opaque colour and takes alpha from one that is not.
TEST(Imaging, OpaquePictureKeepsItsPixelsOpaque) {
  std::unique_ptr<Bitmap> image = Bitmap::CreateOpaque(4, 3, 0x00102030);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Pixel(3, 2), 0xFF102030u);
  image->FillRect(1, 1, 2, 1, 0xFFA0B0C0);
  EXPECT_EQ(image->Pixel(2, 1), 0xFFA0B0C0u);
  EXPECT_EQ(image->Pixel(3, 1), 0xFF102030u);
  std::unique_ptr<Bitmap> decoded = Decode(image->EncodeFastOpaquePng());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->Pixel(1, 1), 0xFFA0B0C0u);
  image->FillRect(0, 0, 1, 1, 0x40FFFFFF);
  EXPECT_EQ(image->Pixel(0, 0), 0x40FFFFFFu);
  EXPECT_EQ(image->Pixel(1, 1), 0xFFA0B0C0u);
}

TEST(Imaging, ResolutionDefaultsTo96WithoutAStatement) {
  // A PNG with no pHYs chunk.
  std::vector<uint8_t> png = Bitmap::Create(3, 3, 0xFF000000)->Encode(ImageEncoding::Png);
  float h = 0, v = 0;
  // Qt writes pHYs from the picture's resolution: drop that chunk.
  for (size_t i = 8; i + 12 <= png.size();) {
    size_t length =
        size_t(png[i]) << 24 | size_t(png[i + 1]) << 16 | size_t(png[i + 2]) << 8 | png[i + 3];
    if (std::string(png.begin() + long(i) + 4, png.begin() + long(i) + 8) == "pHYs") {
      png.erase(png.begin() + long(i), png.begin() + long(i + 12 + length));
      break;
    }
    i += 12 + length;
  }
  EXPECT_FALSE(ReadImageResolution(png.data(), png.size(), h, v));
  std::unique_ptr<Bitmap> decoded = Decode(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(96, decoded->HorizontalResolution());
  EXPECT_EQ(96, decoded->VerticalResolution());
}

// A PNG header announcing 100000 × 100000 pixels: refused before any pixel
// memory is taken.
TEST(Imaging, PictureAboveThePixelCapIsRefused) {
  std::vector<uint8_t> png = {0x89, 'P',  'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0,    0, 0,
                              13,   'I',  'H', 'D', 'R',  0,    1,    0x86, 0xA0, 0, 1,
                              0x86, 0xA0, 8,   6,   0,    0,    0,    0,    0,    0, 0};
  EXPECT_FALSE(Decode(png));
  EXPECT_FALSE(Bitmap::Create(100000, 100000, 0));
  EXPECT_FALSE(Bitmap::Create(0, 5, 0));
}

// An uncompressed BMP header of a few bytes declaring 8000 x 8000 pixels
// holds none of them, and a header of a kind no BMP has is damaged: both
// give nothing (the second, found by the fuzzer, took the decoder seconds
// and hundreds of megabytes before it gave up).
TEST(Imaging, ABmpWithoutThePixelsItDeclaresGivesNothing) {
  const std::vector<uint8_t> whole = Bitmap::Create(8, 4, 0xFF336699)->Encode(ImageEncoding::Bmp);
  ASSERT_TRUE(Decode(whole));
  std::vector<uint8_t> header(whole.begin(), whole.begin() + 54);
  const auto put32 = [&](size_t AAt, uint32_t AValue) {
    for (int i = 0; i < 4; ++i)
      header[AAt + i] = static_cast<uint8_t>(AValue >> (8 * i));
  };
  put32(18, 8000);
  put32(22, 8000);
  EXPECT_FALSE(Decode(header));
  // Rows of some 10 GB times nearly 2^31 of them passed 64 bits.
  put32(18, 0x6F7A2F04);
  put32(22, 0x6F666E69);
  header[28] = 47;
  EXPECT_FALSE(Decode(header));
  put32(14, 0x6E6F6974);
  EXPECT_FALSE(Decode(header));
}

TEST(Imaging, GarbageAndTruncatedHeadersGiveNothing) {
  std::vector<std::vector<uint8_t>> inputs = {
      {},
      {1, 2, 3},
      // PNG whose first chunk claims 4 GB.
      {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 'p', 'H', 'Y', 's'},
      // TIFF whose directory lies past the end and whose entry count is huge.
      {'I', 'I', 42, 0, 0xF0, 0xFF, 0xFF, 0x7F},
      {'I', 'I', 42, 0, 8, 0, 0, 0, 0xFF, 0xFF},
      // JPEG segment lengths of 0 and past the end.
      {0xFF, 0xD8, 0xFF, 0xE0, 0, 0},
      {0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF, 'E', 'x', 'i', 'f', 0, 0},
  };
  for (const std::vector<uint8_t>& input : inputs) {
    float h = 0, v = 0;
    EXPECT_FALSE(ReadImageResolution(input.data(), input.size(), h, v));
    EXPECT_FALSE(Decode(input));
  }
}

TEST(Imaging, DrawingPlacesTheSourceAndTheFrame) {
  std::unique_ptr<Bitmap> target = Bitmap::Create(10, 6, 0x00000000);
  std::unique_ptr<Bitmap> glyph = Bitmap::Create(3, 2, 0xFFFF0000);
  target->Draw(*glyph, 0, 0);
  target->DrawFrame(0xFF000000);
  EXPECT_EQ(0xFF000000u, target->Pixel(0, 0));
  EXPECT_EQ(0xFF000000u, target->Pixel(9, 5));
  EXPECT_EQ(0xFFFF0000u, target->Pixel(1, 1));
  EXPECT_EQ(0u, target->Pixel(5, 3));
  EXPECT_EQ(0u, target->Pixel(50, 50));
}

} // namespace
} // namespace zendrel
