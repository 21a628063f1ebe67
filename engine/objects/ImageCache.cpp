#include "engine/objects/ImageCache.h"

#include "engine/objects/OfficeImage.h"
#include "platform/core/CoreExceptions.h"

namespace zendrel {

TdxImageCache::TdxImageCache() = default;

TdxImageCache::~TdxImageCache() {
  Clear();
}

TdxOfficeImage* TdxImageCache::GetImage(int32_t ACrc32) const {
  auto found = FImages.find(ACrc32);
  if (found == FImages.end() || found->second.empty())
    return nullptr;
  return found->second.front().get();
}

TdxOfficeImage* TdxImageCache::FindImage(int32_t ACrc32, TdxOfficeImage& AImage) const {
  auto found = FImages.find(ACrc32);
  if (found == FImages.end())
    return nullptr;
  for (const std::unique_ptr<TdxOfficeImage>& image : found->second)
    if (image.get() == &AImage || image->HasSameContent(AImage))
      return image.get();
  return nullptr;
}

TdxOfficeImage* TdxImageCache::AddImage(std::unique_ptr<TdxOfficeImage> AImage, int32_t ACrc32) {
  if (!AImage)
    RaiseArgumentNil(u"AImage");
  if (FindImage(ACrc32, *AImage))
    throw EListError(u"Duplicates not allowed");
  AImage->Data().Crc32 = ACrc32;
  TdxOfficeImage* result = AImage.get();
  FKeys.emplace(result, ACrc32);
  FImages[ACrc32].push_back(std::move(AImage));
  ++FCount;
  return result;
}

bool TdxImageCache::TryGetImageKey(const TdxOfficeImage* AImage, int32_t& ACrc32) const {
  auto found = FKeys.find(AImage);
  if (found == FKeys.end())
    return false;
  ACrc32 = found->second;
  return true;
}

void TdxImageCache::Clear() {
  FImages.clear();
  FKeys.clear();
  FCount = 0;
}

} // namespace zendrel
