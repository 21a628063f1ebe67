// The pictures of one document, each distinct picture once, found by the
// CRC-32 of its bytes. Pictures whose bytes differ but whose checksums
// collide are kept side by side under the same key.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace zendrel {

class TdxOfficeImage;

class TdxImageCache {
public:
  TdxImageCache();
  TdxImageCache(const TdxImageCache&) = delete;
  TdxImageCache& operator=(const TdxImageCache&) = delete;
  ~TdxImageCache();

  // The first picture stored under the checksum, or nil.
  TdxOfficeImage* GetImage(int32_t ACrc32) const;
  // The picture stored under the checksum with the same content as AImage,
  // or nil.
  TdxOfficeImage* FindImage(int32_t ACrc32, TdxOfficeImage& AImage) const;
  // Takes the picture, keeps ACrc32 as its checksum and returns it. A picture
  // with the same content under the same key raises EListError ("Duplicates
  // not allowed"); a nil picture raises EArgumentNilException.
  TdxOfficeImage* AddImage(std::unique_ptr<TdxOfficeImage> AImage, int32_t ACrc32);
  // The key under which the picture itself is stored; false when it is not.
  bool TryGetImageKey(const TdxOfficeImage* AImage, int32_t& ACrc32) const;
  // Frees every picture.
  void Clear();
  int32_t Count() const { return FCount; }

private:
  using TBucket = std::vector<std::unique_ptr<TdxOfficeImage>>;

  std::unordered_map<int32_t, TBucket> FImages;
  // The key of every stored picture, so a copy into another cache finds its
  // key without a scan.
  std::unordered_map<const TdxOfficeImage*, int32_t> FKeys;
  int32_t FCount = 0;
};

} // namespace zendrel
