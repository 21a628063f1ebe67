#include "engine/objects/MetafileHelper.h"

#include <gtest/gtest.h>

#include "platform/io/Stream.h"
#include "tests/engine/objects/TestPictures.h"

namespace zendrel::test {
namespace {

using F = TdxOfficeImageFormat;

std::unique_ptr<TdxOfficeImage> FromRows(int32_t AWidth, int32_t AHeight, int32_t ABitsPerPixel,
                                         int32_t ABytesPerLine, size_t ASourceSize) {
  MemoryStream rows(std::vector<uint8_t>(ASourceSize, 0x5A));
  return CreateOfficeImageFromBitmapBits(rows, AWidth, AHeight, 1, ABitsPerPixel, ABytesPerLine);
}

TEST(MetafileHelperTest, BareRowsGetTheDefaultPaletteOfTheirBitCount) {
  std::unique_ptr<TdxOfficeImage> mono = FromRows(8, 2, 1, 4, 8);
  ASSERT_NE(mono, nullptr);
  EXPECT_EQ(mono->PaletteLength(), 2);
  EXPECT_EQ(mono->SizeInPixels(), (TSize{8, 2}));
  std::unique_ptr<TdxOfficeImage> trueColour = FromRows(4, 2, 24, 12, 24);
  ASSERT_NE(trueColour, nullptr);
  EXPECT_EQ(trueColour->PaletteLength(), 0);
  EXPECT_EQ(GetDefaultPalette(4).size(), 16u);
  EXPECT_EQ(GetDefaultPalette(8).size(), 256u);
}

// Sizes come from the file: rows the stream does not hold, pixels above the
// decoder's cap and sizes that are not positive give nil, never a read past
// the data or a huge allocation.
TEST(MetafileHelperTest, RowsThatDoNotFitTheDataGiveNil) {
  struct TCase {
    int32_t Width, Height, Bits, BytesPerLine;
    size_t SourceSize;
  } cases[] = {
      {8, 3, 1, 4, 8},                // three rows of four bytes in eight
      {8, MaxInt, 1, MaxInt, 64},     // height × bytes per line beyond 32 bits
      {100000, 100000, 1, 4, 400000}, // 10^10 pixels
      {0, 2, 1, 4, 8},
      {8, -2, 1, 4, 8},
      {8, 2, 1, 0, 8},
      {8, 2, 64, 4, 8},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FromRows(c.Width, c.Height, c.Bits, c.BytesPerLine, c.SourceSize), nullptr)
        << c.Width << " " << c.Height;
}

TEST(MetafileHelperTest, ADibGetsAFileHeaderBeforeItsBits) {
  std::vector<uint8_t> bmp = EncodedPicture(ImageEncoding::Bmp, 5, 3, 96, 96);
  MemoryStream dib(std::vector<uint8_t>(bmp.begin() + 14, bmp.end()));
  std::unique_ptr<TdxOfficeImage> image = CreateOfficeImageFromDib(dib);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->RawFormat(), F::Bmp);
  EXPECT_EQ(image->SizeInPixels(), (TSize{5, 3}));
  const std::vector<uint8_t>& bytes = image->ImageBytes();
  // Bits offset: 14 + the 40-byte info header.
  EXPECT_EQ(bytes[10], 54);
  EXPECT_EQ(bytes.size(), bmp.size());

  // A header size beyond the data, or too short, gives nil.
  for (std::vector<uint8_t> broken :
       {std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0},
        std::vector<uint8_t>{40, 0, 0}}) {
    MemoryStream stream(broken);
    EXPECT_EQ(CreateOfficeImageFromDib(stream), nullptr);
  }
}

TEST(MetafileHelperTest, PhysicalDimensionFromTheMappingModeAndWindowExtent) {
  struct TCase {
    uint8_t MapMode;
    TSize Extent;
    TSize Expected;
  } cases[] = {
      {MM_ANISOTROPIC, {-1000, 2000}, {26458, 52917}},
      {MM_HIMETRIC, {300, 400}, {300, 400}},
      {1 /* MM_TEXT */, {96, 48}, {2540, 1270}},
  };
  for (const TCase& c : cases) {
    std::vector<uint8_t> bytes = HandmadeWmf(c.MapMode, c.Extent);
    MemoryStream stream(bytes);
    std::unique_ptr<TdxOfficeImage> image = TdxMetafileHelper::CreateMetafile(stream, 8, 0, 0);
    ASSERT_NE(dynamic_cast<TdxOfficeWmfImage*>(image.get()), nullptr);
    EXPECT_EQ(TdxMetafilePhysicalDimensionCalculator().Calculate(*image, bytes), c.Expected);
    EXPECT_EQ(image->SizeInHundredthsOfMillimeter(), c.Expected);
  }
  // Without a window extent the picture's pixel size stands in.
  std::vector<uint8_t> emf = HandmadeEmf({2540, 1270}, {50, 25});
  MemoryStream stream(emf);
  std::unique_ptr<TdxOfficeImage> image = TdxMetafileHelper::CreateMetafile(stream, 8, 0, 0);
  ASSERT_NE(dynamic_cast<TdxOfficeEmfImage*>(image.get()), nullptr);
  EXPECT_EQ(TdxMetafilePhysicalDimensionCalculator().Calculate(*image, emf), (TSize{1323, 661}));
}

// Record sizes come from the file: a record of size 0 or one that runs past
// the end stops the walk instead of looping or reading beyond the data.
TEST(MetafileHelperTest, MalformedRecordsStopTheWalk) {
  for (uint32_t badSize : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    std::vector<uint8_t> bytes = HandmadeWmf(MM_ANISOTROPIC, {960, 960});
    // The mapping-mode record (after the 18-byte header) gets the bad size.
    bytes[18] = uint8_t(badSize);
    bytes[19] = uint8_t(badSize >> 8);
    bytes[20] = uint8_t(badSize >> 16);
    bytes[21] = uint8_t(badSize >> 24);
    TdxOfficeWmfImage image(bytes);
    // Nothing read: the extent falls back to the (unknown) pixel size.
    EXPECT_EQ(TdxMetafilePhysicalDimensionCalculator().Calculate(image, bytes), (TSize{0, 0}));
    EXPECT_EQ(image.SizeInTwips(), (TSize{1, 1}));
  }
  std::vector<uint8_t> emf = HandmadeEmf({100, 100}, {4, 4});
  emf[92] = 0xFF, emf[93] = 0xFF, emf[94] = 0xFF, emf[95] = 0xFF; // the end record's size
  TdxOfficeEmfImage image(emf);
  EXPECT_EQ(image.SizeInHundredthsOfMillimeter(), (TSize{100, 100}));
}

TEST(MetafileHelperTest, DisplayBoundsByFillMode) {
  using M = TdxImageSizeMode;
  const TRectF box{0, 0, 300, 150};
  struct TCase {
    TRectF Box;
    TSize Image;
    M Mode;
    TRectF Expected;
  } cases[] = {
      {box, {100, 50}, M::StretchImage, box},
      {box, {100, 50}, M::CenterImage, {100, 50, 200, 100}},
      {{10, 20, 310, 170}, {100, 50}, M::Normal, {10, 20, 110, 70}},
      {{10, 20, 310, 170}, {100, 50}, M::AutoSize, {10, 20, 110, 70}},
      // Wider box than picture: full height, centred across.
      {box, {100, 100}, M::ZoomImage, {75, 0, 225, 150}},
      // Taller box: full width, centred down.
      {{0, 0, 100, 300}, {100, 100}, M::ZoomImage, {0, 100, 100, 200}},
      {box, {100, 0}, M::ZoomImage, {0, 0, 100, 0}},
      {box, {600, 150}, M::Squeeze, {0, 37.5f, 300, 112.5f}},
      {box, {100, 50}, M::Squeeze, {0, 0, 100, 50}},
      {{5, 5, 50, 50}, {100, 50}, M::Tile, {0, 0, 100, 50}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(CalculateImageDisplayBounds(c.Box, c.Image, c.Mode), c.Expected) << int(c.Mode);
}

} // namespace
} // namespace zendrel::test
