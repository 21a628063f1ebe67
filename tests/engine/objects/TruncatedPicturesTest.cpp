#include <gtest/gtest.h>

#include "engine/objects/MetafileHelper.h"
#include "engine/objects/OfficeImage.h"
#include "platform/io/Stream.h"
#include "tests/engine/objects/TestPictures.h"

namespace zendrel::test {
namespace {

// Every header and record size comes from the file: a picture cut off
// anywhere gives nil or a picture whose sizes can be asked, never a read
// past the data.
TEST(TruncatedPicturesTest, EveryPrefixOfAPictureIsSafeToLoadAndMeasure) {
  const std::vector<std::vector<uint8_t>> pictures = {
      HandmadeWmf(MM_ANISOTROPIC, {-1000, 2000}),
      HandmadeEmf({2540, 2540}, {96, 96}),
      EncodedPicture(ImageEncoding::Png, 3, 2, 300, 300),
      EncodedPicture(ImageEncoding::Jpeg, 3, 2, 300, 300),
      EncodedPicture(ImageEncoding::Bmp, 3, 2, 300, 300),
      EncodedPicture(ImageEncoding::Tiff, 3, 2, 300, 300),
      HandmadeGif(),
  };
  for (const std::vector<uint8_t>& picture : pictures) {
    for (size_t length = 0; length <= picture.size(); length += length < 160 ? 1 : 23) {
      std::vector<uint8_t> prefix(picture.begin(), picture.begin() + long(length));
      MemoryStream stream(prefix);
      std::unique_ptr<TdxOfficeImage> image = TdxOfficeImage::CreateImage(stream);
      if (!image)
        continue;
      TSize twips = image->SizeInTwips();
      TSize hundredths = image->SizeInHundredthsOfMillimeter();
      EXPECT_GE(twips.cx, 1);
      EXPECT_GE(twips.cy, 1);
      EXPECT_NE(hundredths.cx, 0);
      TdxMetafilePhysicalDimensionCalculator().Calculate(*image, prefix);
    }
  }
}

} // namespace
} // namespace zendrel::test
