/*
 * Checks the encoded picture class, the cache that owns such pictures under integer keys, and the
 * references that point into a cache. Pictures are built from a PNG signature plus a short text,
 * so their content and checksum are easy to control. The cache tests hand a picture over with a
 * key and keep the raw pointer that comes back to compare identity. The last two tests put
 * references on top and clone them within one cache and into another.
 */
#include "engine/objects/ImageCache.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/objects/OfficeImage.h"
#include "platform/core/CoreExceptions.h"
#include "platform/io/Stream.h"

namespace zendrel::test {
namespace {

using F = TdxOfficeImageFormat;

std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> APrefix, const std::string& ATail) {
  std::vector<uint8_t> result(APrefix);
  result.insert(result.end(), ATail.begin(), ATail.end());
  return result;
}

// The list's backing array lives as long as this namespace-scope constant, so passing the list by
// value to Bytes is valid.
const std::initializer_list<uint8_t> PngSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

std::unique_ptr<TdxOfficeImage> Png(const std::string& ATail) {
  return std::make_unique<TdxOfficeImage>(F::Png, Bytes(PngSignature, ATail));
}

TEST(OfficeImageTest, ContentTypesAndExtensions) {
  struct TCase {
    F Format;
    const char16_t* ContentType;
    const char16_t* Extension;
  } cases[] = {
      {F::None, u"", u""},
      {F::Bmp, u"image/bitmap", u"bmp"},
      {F::Emf, u"application/x-msmetafile", u"emf"},
      {F::Exif, u"", u""},
      {F::Gif, u"image/gif", u"gif"},
      {F::Icon, u"image/x-icon", u"ico"},
      {F::Jpeg, u"image/jpeg", u"jpg"},
      {F::MemoryBmp, u"image/bitmap", u"bmp"},
      {F::Png, u"image/png", u"png"},
      {F::Tiff, u"image/tiff", u"tif"},
      {F::Wmf, u"application/x-msmetafile", u"wmf"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(TdxOfficeImage::GetContentType(c.Format), c.ContentType);
    EXPECT_EQ(TdxOfficeImage::GetExtension(c.Format), c.Extension);
  }
}

TEST(OfficeImageTest, Crc32IsTheChecksumOfTheBytes) {
  // The CRC-32 of "123456789" is 0xCBF43926.
  TdxOfficeImage image(F::Png, Bytes({}, "123456789"));
  // The checksum is returned signed, and 0xCBF43926 is above the largest int32_t, so the expected
  // value is negative.
  EXPECT_EQ(image.CalculateCrc32(), static_cast<int32_t>(0xCBF43926u));
  EXPECT_EQ(TdxOfficeImage().CalculateCrc32(), 0);
}

// "plumless" and "buckeroo" share a CRC-32; the same prefix keeps them
// colliding.
struct ImageCacheTest : ::testing::Test {
  TdxImageCache Cache;
};

TEST_F(ImageCacheTest, CollidingChecksumsOfDifferentPicturesStaySeparate) {
  std::unique_ptr<TdxOfficeImage> first = Png("plumless");
  std::unique_ptr<TdxOfficeImage> second = Png("buckeroo");
  int32_t crc = first->CalculateCrc32();
  // Guards the premise: without a real collision the checks below would pass for the wrong reason.
  ASSERT_EQ(second->CalculateCrc32(), crc);

  TdxOfficeImage* cachedFirst = Cache.AddImage(std::move(first), crc);
  // The key is present, but the bytes differ, so a lookup by key and content must not return the
  // first picture.
  EXPECT_EQ(Cache.FindImage(crc, *second), nullptr);
  TdxOfficeImage* cachedSecond = Cache.AddImage(std::move(second), crc);
  EXPECT_NE(cachedFirst, cachedSecond);
  EXPECT_EQ(Cache.Count(), 2);
  // A lookup by key alone cannot tell colliding pictures apart and gives the one added first.
  EXPECT_EQ(Cache.GetImage(crc), cachedFirst);
  EXPECT_EQ(Cache.FindImage(crc, *Png("buckeroo")), cachedSecond);
  EXPECT_EQ(Cache.FindImage(crc, *Png("plumless")), cachedFirst);
}

TEST_F(ImageCacheTest, AddGetKeyAndClear) {
  std::unique_ptr<TdxOfficeImage> owned = Png("a");
  int32_t crc = owned->CalculateCrc32();
  // 77 is deliberately not the checksum of the bytes, which shows that lookups go by the key
  // handed in.
  TdxOfficeImage* image = Cache.AddImage(std::move(owned), 77);
  EXPECT_EQ(Cache.GetImage(77), image);
  EXPECT_EQ(Cache.GetImage(crc), nullptr);
  // The cache's key becomes the picture's kept checksum.
  EXPECT_EQ(image->CalculateCrc32(), 77);
  int32_t key = 0;
  EXPECT_TRUE(Cache.TryGetImageKey(image, key));
  EXPECT_EQ(key, 77);
  // Equal bytes are not enough: this picture was never added, so it gets no key.
  std::unique_ptr<TdxOfficeImage> stranger = Png("a");
  EXPECT_FALSE(Cache.TryGetImageKey(stranger.get(), key));

  // The same key with equal content is refused, whereas the same key with different content is
  // accepted above. Callers therefore look with FindImage before they add.
  EXPECT_THROW(Cache.AddImage(Png("a"), 77), EListError);
  EXPECT_THROW(Cache.AddImage(nullptr, 1), EArgumentNilException);

  // The cache took ownership of the picture, so the raw pointer must not be used from here on.
  Cache.Clear();
  EXPECT_EQ(Cache.Count(), 0);
  EXPECT_EQ(Cache.GetImage(77), nullptr);
}

TEST_F(ImageCacheTest, ReferencesForwardToTheSharedPicture) {
  std::unique_ptr<TdxOfficeImage> owned = Png("shared");
  int32_t crc = owned->CalculateCrc32();
  TdxOfficeImage* image = Cache.AddImage(std::move(owned), crc);
  TdxOfficeImageReference reference(&Cache, image);
  EXPECT_EQ(reference.RawFormat(), F::Png);
  EXPECT_EQ(reference.ImageBytes(), image->ImageBytes());
  EXPECT_EQ(reference.CalculateCrc32(), crc);
  std::unique_ptr<TdxOfficeImage> copy = reference.Clone();
  // The cast shows that the clone is still a reference to the shared picture and not a separate
  // copy of its bytes.
  auto* copiedReference = dynamic_cast<TdxOfficeImageReference*>(copy.get());
  ASSERT_NE(copiedReference, nullptr);
  EXPECT_EQ(copiedReference->Image(), image);
  EXPECT_THROW(TdxOfficeImageReference(nullptr, image), EArgumentNilException);
  EXPECT_THROW(TdxOfficeImageReference(&Cache, nullptr), EArgumentNilException);
}

TEST_F(ImageCacheTest, CloningAReferenceIntoAnotherCacheCopiesThePictureOnce) {
  std::unique_ptr<TdxOfficeImage> owned = Png("picture");
  int32_t crc = owned->CalculateCrc32();
  TdxOfficeImage* image = Cache.AddImage(std::move(owned), crc);
  TdxOfficeImageReference reference(&Cache, image);

  EXPECT_EQ(reference.Clone(&Cache)->Image(), image);

  // Declared before the references into it, so it is destroyed after them.
  TdxImageCache target;
  // A different picture with the same checksum in the target is not taken.
  target.AddImage(Png("colliding"), crc);
  std::unique_ptr<TdxOfficeImageReference> first = reference.Clone(&target);
  std::unique_ptr<TdxOfficeImageReference> second = reference.Clone(&target);
  EXPECT_EQ(first->Owner(), &target);
  EXPECT_NE(first->Image(), image);
  EXPECT_TRUE(first->Image()->HasSameContent(*image));
  EXPECT_EQ(second->Image(), first->Image());
  // One entry is the colliding picture and the other the copy made by the first clone, which the
  // second clone found again.
  EXPECT_EQ(target.Count(), 2);
  EXPECT_THROW(reference.Clone(nullptr), EArgumentNilException);
}

} // namespace
} // namespace zendrel::test
