/*
 * Loads pictures built in memory and checks what TdxOfficeImage reports about them: format,
 * resolution, sizes in several units, checksum, bytes in other formats and clones. Bytes from
 * TestPictures.h go through Load, or through a stream of the test's own where its position
 * matters, and the answers are compared with figures that can be worked out by hand. A raster
 * picture gets its physical size from pixels and resolution, a metafile from what its own records
 * state. No picture file is read, and no state passes from one test to the next.
 */
#include "engine/objects/OfficeImage.h"

#include <gtest/gtest.h>

#include "engine/units/UnitConverter.h"
#include "platform/core/CoreExceptions.h"
#include "platform/drawing/Imaging.h"
#include "platform/io/Checksum.h"
#include "platform/io/Stream.h"
#include "tests/engine/objects/TestPictures.h"

namespace zendrel::test {
namespace {

using F = TdxOfficeImageFormat;

// The stream ends with this call, so the image has to hold all it needs by itself. Data that
// cannot be read gives null, which is why tests over several pictures assert the result before
// using it.
std::unique_ptr<TdxOfficeImage> Load(const std::vector<uint8_t>& ABytes) {
  MemoryStream stream(ABytes);
  return TdxOfficeImage::CreateImage(stream);
}

TEST(OfficeImageTest, EveryFormatGivesItsFormatSizeResolutionAndNames) {
  struct TCase {
    std::vector<uint8_t> Bytes;
    F Format;
    TSize Pixels;
    float Dpi;
    const char16_t* ContentType;
    const char16_t* Extension;
  } cases[] = {
      {EncodedPicture(ImageEncoding::Png, 7, 5, 300, 300),
       F::Png,
       {7, 5},
       300,
       u"image/png",
       u"png"},
      {EncodedPicture(ImageEncoding::Jpeg, 8, 4, 72, 72),
       F::Jpeg,
       {8, 4},
       72,
       u"image/jpeg",
       u"jpg"},
      // GIF and icon files state no resolution.
      {HandmadeGif(), F::Gif, {2, 1}, 96, u"image/gif", u"gif"},
      {EncodedPicture(ImageEncoding::Icon, 16, 16, 300, 300),
       F::Icon,
       {16, 16},
       96,
       u"image/x-icon",
       u"ico"},
      {EncodedPicture(ImageEncoding::Bmp, 3, 3, 200, 200),
       F::Bmp,
       {3, 3},
       200,
       u"image/bitmap",
       u"bmp"},
      {EncodedPicture(ImageEncoding::Tiff, 5, 6, 120, 120),
       F::Tiff,
       {5, 6},
       120,
       u"image/tiff",
       u"tif"},
      {HandmadeEmf({2540, 2540}, {96, 96}),
       F::Emf,
       {96, 96},
       96,
       u"application/x-msmetafile",
       u"emf"},
  };
  for (const TCase& c : cases) {
    std::unique_ptr<TdxOfficeImage> image = Load(c.Bytes);
    ASSERT_NE(image, nullptr) << int(c.Format);
    EXPECT_EQ(image->RawFormat(), c.Format);
    EXPECT_EQ(image->SizeInPixels(), c.Pixels) << int(c.Format);
    // PNG and BMP store whole dots per metre, so a resolution rarely comes back exact: 300 per
    // inch is 11811.02 per metre, kept as 11811 and read as 299.9994.
    EXPECT_NEAR(image->HorizontalResolution(), c.Dpi, 0.05) << int(c.Format);
    EXPECT_NEAR(image->VerticalResolution(), c.Dpi, 0.05) << int(c.Format);
    EXPECT_EQ(TdxOfficeImage::GetContentType(image->RawFormat()), c.ContentType);
    EXPECT_EQ(TdxOfficeImage::GetExtension(image->RawFormat()), c.Extension);
    // Loading keeps the source bytes as they were; encoding them again could change them without
    // changing a pixel.
    EXPECT_EQ(image->ImageBytes(), c.Bytes);
  }
}

// Each raster row is pixels / resolution * 1440 or * 2540: 127 pixels at 254 per inch are half an
// inch, 720 twips or 1270 hundredths. The second row has a different resolution on each axis, so a
// mix-up of the two would show. A metafile's frame is in hundredths already and its twips are cut,
// not rounded: 100 * 1440 / 2540 = 56.69 gives 56.
TEST(OfficeImageTest, SizesInTwipsAndHundredthsOfAMillimetre) {
  struct TCase {
    std::vector<uint8_t> Bytes;
    TSize Twips;
    TSize HundredthsOfMillimeter;
  } cases[] = {
      // 254 and 127 dots per inch are whole dots per metre, as PNG stores them.
      {EncodedPicture(ImageEncoding::Png, 254, 127, 254, 254), {1440, 720}, {2540, 1270}},
      {EncodedPicture(ImageEncoding::Png, 127, 127, 127, 254), {1440, 720}, {2540, 1270}},
      // A side that converts to 0 is 1.
      {EncodedPicture(ImageEncoding::Png, 1, 1, 6000, 6000), {1, 1}, {1, 1}},
      {HandmadeEmf({2540, 2540}, {96, 96}), {1440, 1440}, {2540, 2540}},
      {HandmadeEmf({1, 1}, {1, 1}), {1, 1}, {1, 1}},
      // A frame the header states as nearly 2^31: no overflow.
      {HandmadeEmf({MaxInt, 100}, {1, 1}), {1217471043, 56}, {MaxInt, 100}},
  };
  for (const TCase& c : cases) {
    std::unique_ptr<TdxOfficeImage> image = Load(c.Bytes);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->SizeInTwips(), c.Twips);
    EXPECT_EQ(image->SizeInHundredthsOfMillimeter(), c.HundredthsOfMillimeter);
  }
}

// A resolution of 0 used to divide by zero in the hundredths of a
// millimetre; it now counts as 1440 dots per inch, as for twips.
TEST(OfficeImageTest, ResolutionZeroFallsBackInsteadOfDividingByZero) {
  std::unique_ptr<TdxOfficeImage> image = Load(EncodedPicture(ImageEncoding::Png, 10, 10, 96, 96));
  ASSERT_NE(image, nullptr);
  image->SetResolution(0, 0);
  EXPECT_EQ(image->SizeInTwips(), (TSize{10, 10}));
  // At 1440 dots per inch 10 pixels are 10 * 2540 / 1440 = 17.64 hundredths, rounded to 18.
  EXPECT_EQ(image->SizeInHundredthsOfMillimeter(), (TSize{18, 18}));
  TdxDocumentModelUnitTwipsConverter twips(96, 96);
  EXPECT_EQ(image->CalculateImageSizeInModelUnits(twips), (TSize{10, 10}));
}

// The picture's own resolution counts, not the 96 given to the converter, which would make 254
// pixels 254 * 1440 / 96 = 3810 twips instead of 1440. For the metafile the frame of 2540
// hundredths, one inch, gives the same 1440.
TEST(OfficeImageTest, ModelUnitsFollowTheResolutionOrTheMetafileSize) {
  TdxDocumentModelUnitTwipsConverter twips(96, 96);
  EXPECT_EQ(Load(EncodedPicture(ImageEncoding::Png, 254, 127, 254, 254))
                ->CalculateImageSizeInModelUnits(twips),
            (TSize{1440, 720}));
  EXPECT_EQ(Load(HandmadeEmf({2540, 1270}, {96, 48}))->CalculateImageSizeInModelUnits(twips),
            (TSize{1440, 720}));
}

TEST(OfficeImageTest, TheChecksumIsKeptUntilThePixelsChange) {
  std::unique_ptr<TdxOfficeImage> image = Load(EncodedPicture(ImageEncoding::Png, 4, 4, 96, 96));
  int changes = 0;
  image->OnChanged().Add([&](void*, TdxEventArgs&) { ++changes; });
  const int32_t before = image->CalculateCrc32();
  // A copy, not a reference, because the image's bytes are replaced further down and the old ones
  // are still needed for comparison.
  const std::vector<uint8_t> original = image->ImageBytes();
  EXPECT_EQ(before, int32_t(Crc32(original.data(), original.size())));

  // The values read back are passed rather than 96: stored as 3780 dots per metre, 96 returns as
  // about 96.012, and a plain 96 could count as a change.
  image->SetResolution(image->HorizontalResolution(),
                       image->VerticalResolution()); // unchanged: nothing happens
  EXPECT_EQ(changes, 0);
  image->SetResolution(300, 300);
  EXPECT_EQ(changes, 1);
  // The resolution is part of the PNG data, so a new one means new bytes, and a checksum kept from
  // before would no longer match them.
  EXPECT_NE(image->ImageBytes(), original);
  const std::vector<uint8_t>& now = image->ImageBytes();
  EXPECT_EQ(image->CalculateCrc32(), int32_t(Crc32(now.data(), now.size())));
  // Loading the new bytes again shows that the resolution was written into them and not just set
  // on the object.
  EXPECT_NEAR(Load(now)->HorizontalResolution(), 300, 0.05);
}

TEST(OfficeImageTest, UnreadableDataGivesNilAndKeepsThePosition) {
  std::vector<uint8_t> brokenPng = EncodedPicture(ImageEncoding::Png, 4, 4);
  // Twenty bytes are the 8-byte signature, the header chunk's length and type and the width. The
  // data is still recognisable as PNG but ends before the height.
  brokenPng.resize(20);
  for (const std::vector<uint8_t>& bytes :
       {std::vector<uint8_t>{}, std::vector<uint8_t>{'n', 'o', 'p', 'e'}, brokenPng}) {
    MemoryStream stream(bytes);
    EXPECT_EQ(TdxOfficeImage::CreateImage(stream), nullptr);
    // The failed load has to put the position back, or the check on the next line would start in
    // the middle of the data.
    EXPECT_EQ(stream.Position(), 0);
    EXPECT_FALSE(TdxOfficeImage::IsLoadableImageStream(stream));
  }
  MemoryStream good(HandmadeGif());
  EXPECT_TRUE(TdxOfficeImage::IsLoadableImageStream(good));
  EXPECT_EQ(good.Position(), 0);
  // The picture starts at the stream's position.
  std::vector<uint8_t> prefixed = {'x', 'y'};
  std::vector<uint8_t> gif = HandmadeGif();
  prefixed.insert(prefixed.end(), gif.begin(), gif.end());
  MemoryStream stream(prefixed);
  // Skips the two foreign bytes. The image must then hold the GIF alone, without the prefix and
  // without starting again from the stream's beginning.
  stream.SetPosition(2);
  EXPECT_EQ(TdxOfficeImage::LoadOfficeImageFromStream(stream)->ImageBytes(), gif);
}

TEST(OfficeImageTest, BytesInAnotherFormat) {
  std::unique_ptr<TdxOfficeImage> image = Load(EncodedPicture(ImageEncoding::Png, 96, 48, 96, 96));
  std::unique_ptr<TdxOfficeImage> bmp = Load(image->GetImageBytes(F::Bmp));
  ASSERT_NE(bmp, nullptr);
  EXPECT_EQ(bmp->RawFormat(), F::Bmp);
  EXPECT_EQ(bmp->SizeInPixels(), (TSize{96, 48}));
  // No encoder writes GIF or EMF: the safe forms give PNG.
  EXPECT_THROW(image->GetImageBytes(F::Gif), Exception);
  EXPECT_THROW(image->GetImageBytes(F::Emf), Exception);
  EXPECT_EQ(Load(image->GetImageBytesSafe(F::Emf))->RawFormat(), F::Png);
  // A raster picture's metafile draws it with one stretch-DIB record, over
  // its own size.
  std::unique_ptr<TdxOfficeImage> wmf = Load(image->GetImageBytes(F::Wmf));
  ASSERT_NE(wmf, nullptr);
  EXPECT_EQ(wmf->RawFormat(), F::Wmf);
  // 96 pixels at 96 per inch are one inch, 2540 hundredths, and 48 pixels are half of that, 1270.
  EXPECT_EQ(wmf->SizeInHundredthsOfMillimeter(), (TSize{2540, 1270}));
  std::unique_ptr<MemoryStream> stream = image->GetImageBytesStream(F::Png);
  EXPECT_EQ(stream->Position(), 0);
  // Asking for the format the picture already has hands back its stored bytes unchanged.
  EXPECT_EQ(stream->Data(), image->ImageBytes());
}

// Guards against a raster picture or a WMF that said it could give EMF
// bytes, which GetImageBytes then refused.
TEST(OfficeImageTest, OnlyAnEnhancedMetafileSaysItGivesEnhancedMetafileBytes) {
  const struct {
    const char* Name;
    std::vector<uint8_t> Bytes;
    bool Emf;
  } cases[] = {
      {"png", EncodedPicture(ImageEncoding::Png, 8, 4, 96, 96), false},
      {"wmf", HandmadeWmf(8, TSize{100, 50}), false},
      {"emf", HandmadeEmf(TSize{2540, 1270}, TSize{96, 48}), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TdxOfficeImage> image = Load(c.Bytes);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->CanGetImageBytes(F::Emf), c.Emf);
    EXPECT_TRUE(image->CanGetImageBytes(image->RawFormat()));
    // The answer of CanGetImageBytes is tested against the real call in both directions, so a
    // caller may rely on it instead of catching the exception.
    if (c.Emf)
      EXPECT_FALSE(image->GetImageBytes(F::Emf).empty());
    else
      EXPECT_THROW(image->GetImageBytes(F::Emf), Exception);
  }
}

TEST(OfficeImageTest, CloneKeepsBytesClassAndOfficeFields) {
  std::unique_ptr<TdxOfficeImage> image = Load(HandmadeWmf(8, {-1000, 2000}));
  image->SetUri(u"file:///a.wmf");
  image->SetIsLoaded(true);
  image->SetSuppressStore(true);
  image->SetDesiredSizeAfterLoad({10, 20});
  std::unique_ptr<TdxOfficeImage> copy = image->Clone();
  // The copy must be of the derived class, not a plain TdxOfficeImage holding the same bytes.
  EXPECT_NE(dynamic_cast<TdxOfficeWmfImage*>(copy.get()), nullptr);
  EXPECT_EQ(copy->ImageBytes(), image->ImageBytes());
  EXPECT_EQ(copy->Uri(), u"file:///a.wmf");
  EXPECT_TRUE(copy->IsLoaded());
  EXPECT_TRUE(copy->SuppressStore());
  EXPECT_EQ(copy->DesiredSizeAfterLoad(), (TSize{10, 20}));
  // The window extent counts as 96 units per inch and loses its sign: 1000 * 2540 / 96 = 26458.3
  // and 2000 * 2540 / 96 = 52916.7, each rounded.
  EXPECT_EQ(copy->SizeInHundredthsOfMillimeter(), (TSize{26458, 52917}));
}

// The placeholder's flag suppresses storing only while the image is not loaded. The flag set
// through SetSuppressStore is different: in the clone test it holds although the image is loaded.
TEST(OfficeImageTest, SuppressStoreOfAPlaceholderLastsUntilLoaded) {
  TdxOfficeImage image;
  image.SetSuppressStorePlaceholder(true);
  EXPECT_TRUE(image.SuppressStore());
  image.SetIsLoaded(true);
  EXPECT_FALSE(image.SuppressStore());
}

} // namespace
} // namespace zendrel::test
