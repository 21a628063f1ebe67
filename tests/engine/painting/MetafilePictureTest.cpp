// Metafile pictures drawn by the painter: played at the size they take on
// the device; bytes the player cannot read show the placeholder, and so
// does a raster picture kept without its pixels.
#include <gtest/gtest.h>

#include "engine/objects/OfficeImage.h"
#include "engine/painting/Painter.h"
#include "platform/drawing/Imaging.h"
#include "platform/io/Stream.h"
#include "tests/engine/objects/TestPictures.h"

namespace zendrel {
namespace {

// A WMF drawing a 2 x 2 blue bitmap over its whole window, as the pictures
// code writes for a raster picture.
std::unique_ptr<TdxOfficeImage> BlueWmf() {
  auto blue = Bitmap::Create(2, 2, 0xFF0000FF);
  TdxOfficeImage raster(std::move(blue), TdxOfficeImageFormat::Png);
  return std::make_unique<TdxOfficeWmfImage>(raster.GetImageBytes(TdxOfficeImageFormat::Wmf));
}

TEST(MetafilePictureTest, APainterPlaysAMetafileIntoItsBounds) {
  struct TProbe {
    int32_t X;
    int32_t Y;
    TdxAlphaColor Color;
  };
  struct TCase {
    std::unique_ptr<TdxOfficeImage> Image;
    std::vector<TProbe> Probes;
  };
  TCase cases[2];
  cases[0] = {BlueWmf(), {{10, 10, 0xFF0000FF}, {30, 15, 0xFF0000FF}, {5, 5, 0xFFFFFFFF}}};
  // Not a metafile the player reads: the grey frame, white inside.
  cases[1] = {std::make_unique<TdxOfficeEmfImage>(std::vector<uint8_t>{1, 0, 0, 0, 9, 9}),
              {{10, 10, 0xFFA0A0A0}, {30, 15, 0xFFFFFFFF}, {5, 5, 0xFFFFFFFF}}};
  for (TCase& c : cases) {
    auto target = Bitmap::Create(60, 60, 0xFFFFFFFF);
    TdxGraphics graphics(target.get());
    TdxGdiPlusPainter painter(&graphics);
    painter.DrawImage(c.Image.get(), TRect{10, 10, 50, 50}, TdxImageSizeMode::StretchImage);
    for (const TProbe& probe : c.Probes)
      EXPECT_EQ(target->Pixel(probe.X, probe.Y), probe.Color) << probe.X << "," << probe.Y;
  }
}

// A picture kept without its pixels (more than a picture may hold) shows
// the missing-picture glyph in its corner and a frame round its place.
TEST(MetafilePictureTest, APictureWithoutPixelsShowsThePlaceholder) {
  MemoryStream bytes(test::PngHeader(100000, 100000));
  std::unique_ptr<TdxOfficeImage> image = TdxOfficeImage::CreateRefusedImage(bytes);
  ASSERT_NE(image, nullptr);
  auto target = Bitmap::Create(100, 100, 0xFFFFFFFF);
  TdxGraphics graphics(target.get());
  TdxGdiPlusPainter painter(&graphics);
  painter.DrawImage(image.get(), TRect{10, 10, 90, 90}, TdxImageSizeMode::StretchImage);
  // The glyph's sun, the empty inside, and the frame's right side.
  EXPECT_EQ(target->Pixel(29, 17), 0xFFFFCC00u);
  EXPECT_EQ(target->Pixel(60, 60), 0xFFFFFFFFu);
  EXPECT_NE(target->Pixel(88, 60) & target->Pixel(89, 60), 0xFFFFFFFFu);
  EXPECT_EQ(target->Pixel(95, 60), 0xFFFFFFFFu);
}

TEST(MetafilePictureTest, AnEnhancedMetafileGivesItsWmfForm) {
  // The EMF header alone: no record draws, but it converts.
  std::vector<uint8_t> emf(88, 0);
  const uint32_t fields[] = {1, 88, 0, 0, 9, 9, 0, 0, 254, 254, 0x464D4520, 0x10000, 108};
  for (size_t i = 0; i < std::size(fields); ++i)
    for (int b = 0; b < 4; ++b)
      emf[i * 4 + size_t(b)] = uint8_t(fields[i] >> (8 * b));
  for (uint32_t value : {14u, 20u, 0u, 16u, 20u})
    for (int b = 0; b < 4; ++b)
      emf.push_back(uint8_t(value >> (8 * b)));
  TdxOfficeEmfImage image(emf);
  std::unique_ptr<TdxOfficeImage> wmf = TdxOfficeImage::LoadOfficeImageFromStream(
      *image.GetImageBytesStream(TdxOfficeImageFormat::Wmf));
  ASSERT_NE(wmf, nullptr);
  EXPECT_EQ(wmf->RawFormat(), TdxOfficeImageFormat::Wmf);
  EXPECT_EQ(wmf->SizeInHundredthsOfMillimeter(), (TSize{254, 254}));
  TdxOfficeEmfImage bad(std::vector<uint8_t>{1, 2, 3});
  EXPECT_THROW(bad.GetImageBytes(TdxOfficeImageFormat::Wmf), Exception);
}

} // namespace
} // namespace zendrel
