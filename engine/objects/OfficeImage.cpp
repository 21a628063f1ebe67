#include "engine/objects/OfficeImage.h"

#include <algorithm>

#include "engine/objects/ImageCache.h"
#include "platform/Checksum.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"
#include "platform/Types.h"

namespace zendrel {

namespace {

bool StartsWith(const std::vector<uint8_t>& ABytes, std::initializer_list<uint8_t> APrefix,
                size_t AOffset = 0) {
  if (ABytes.size() < AOffset + APrefix.size())
    return false;
  return std::equal(APrefix.begin(), APrefix.end(), ABytes.begin() + AOffset);
}

uint32_t ReadUInt32LE(const std::vector<uint8_t>& ABytes, size_t AOffset) {
  return uint32_t(ABytes[AOffset]) | uint32_t(ABytes[AOffset + 1]) << 8 |
         uint32_t(ABytes[AOffset + 2]) << 16 | uint32_t(ABytes[AOffset + 3]) << 24;
}

uint16_t ReadUInt16LE(const std::vector<uint8_t>& ABytes, size_t AOffset) {
  return static_cast<uint16_t>(ABytes[AOffset] | ABytes[AOffset + 1] << 8);
}

// An enhanced metafile opens with its header record (type 1) that carries
// the signature " EMF" at offset 40.
bool IsEmf(const std::vector<uint8_t>& ABytes) {
  return ABytes.size() >= 44 && ReadUInt32LE(ABytes, 0) == 1 &&
         ReadUInt32LE(ABytes, 40) == 0x464D4520;
}

// A Windows metafile either starts with the placeable header's key or with
// the plain header: type 1 (memory) or 2 (disk), header size 9 words and
// version 1 or 3.
bool IsWmf(const std::vector<uint8_t>& ABytes) {
  if (StartsWith(ABytes, {0xD7, 0xCD, 0xC6, 0x9A}))
    return true;
  if (ABytes.size() < 18)
    return false;
  uint16_t type = ReadUInt16LE(ABytes, 0);
  uint16_t version = ReadUInt16LE(ABytes, 4);
  return (type == 1 || type == 2) && ReadUInt16LE(ABytes, 2) == 9 &&
         (version == 0x0100 || version == 0x0300);
}

} // namespace

TdxOfficeImage::TdxOfficeImage() = default;

TdxOfficeImage::TdxOfficeImage(TdxOfficeImageFormat ARawFormat, std::vector<uint8_t> AImageBytes)
    : FRawFormat(ARawFormat), FImageBytes(std::move(AImageBytes)) {}

TdxOfficeImage::~TdxOfficeImage() = default;

TdxOfficeImageFormat TdxOfficeImage::DetectFormat(const std::vector<uint8_t>& AImageBytes) {
  using F = TdxOfficeImageFormat;
  if (StartsWith(AImageBytes, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}))
    return F::Png;
  if (StartsWith(AImageBytes, {0xFF, 0xD8, 0xFF}))
    return F::Jpeg;
  if (StartsWith(AImageBytes, {'G', 'I', 'F', '8', '7', 'a'}) ||
      StartsWith(AImageBytes, {'G', 'I', 'F', '8', '9', 'a'}))
    return F::Gif;
  if (StartsWith(AImageBytes, {'I', 'I', '*', 0}) || StartsWith(AImageBytes, {'M', 'M', 0, '*'}))
    return F::Tiff;
  if (AImageBytes.size() >= 26 && StartsWith(AImageBytes, {'B', 'M'}))
    return F::Bmp;
  // An icon directory with at least one image.
  if (AImageBytes.size() >= 22 && StartsWith(AImageBytes, {0, 0, 1, 0}) &&
      ReadUInt16LE(AImageBytes, 4) > 0)
    return F::Icon;
  if (IsEmf(AImageBytes))
    return F::Emf;
  if (IsWmf(AImageBytes))
    return F::Wmf;
  return F::None;
}

std::unique_ptr<TdxOfficeImage> TdxOfficeImage::CreateImage(Stream& AStream) {
  int64_t position = AStream.Position();
  int64_t count = AStream.Size() - position;
  // Byte counts of pictures are 32-bit throughout the formats.
  if (count <= 0 || count > MaxInt)
    return nullptr;
  std::vector<uint8_t> bytes(static_cast<size_t>(count));
  AStream.ReadBuffer(bytes.data(), count);
  TdxOfficeImageFormat format = DetectFormat(bytes);
  if (format == TdxOfficeImageFormat::None) {
    AStream.SetPosition(position);
    return nullptr;
  }
  return std::make_unique<TdxOfficeImage>(format, std::move(bytes));
}

String TdxOfficeImage::GetContentType(TdxOfficeImageFormat AFormat) {
  using F = TdxOfficeImageFormat;
  switch (AFormat) {
  case F::Bmp:
  case F::MemoryBmp:
    return u"image/bitmap";
  case F::Emf:
  case F::Wmf:
    return u"application/x-msmetafile";
  case F::Gif:
    return u"image/gif";
  case F::Icon:
    return u"image/x-icon";
  case F::Jpeg:
    return u"image/jpeg";
  case F::Png:
    return u"image/png";
  case F::Tiff:
    return u"image/tiff";
  case F::None:
  case F::Exif:
    break;
  }
  return String();
}

String TdxOfficeImage::GetExtension(TdxOfficeImageFormat AFormat) {
  using F = TdxOfficeImageFormat;
  switch (AFormat) {
  case F::Bmp:
  case F::MemoryBmp:
    return u"bmp";
  case F::Emf:
    return u"emf";
  case F::Gif:
    return u"gif";
  case F::Icon:
    return u"ico";
  case F::Jpeg:
    return u"jpg";
  case F::Png:
    return u"png";
  case F::Tiff:
    return u"tif";
  case F::Wmf:
    return u"wmf";
  case F::None:
  case F::Exif:
    break;
  }
  return String();
}

int32_t TdxOfficeImage::CalculateCrc32() {
  if (!FCrc32) {
    FCrc32 = static_cast<int32_t>(Crc32(FImageBytes.data(), FImageBytes.size()));
  }
  return *FCrc32;
}

std::unique_ptr<TdxOfficeImage> TdxOfficeImage::Clone() const {
  auto result = std::make_unique<TdxOfficeImage>(RawFormat(), ImageBytes());
  result->FCrc32 = FCrc32;
  return result;
}

bool TdxOfficeImage::HasSameContent(const TdxOfficeImage& AOther) const {
  return RawFormat() == AOther.RawFormat() && ImageBytes() == AOther.ImageBytes();
}

// ---- TdxOfficeImageReference ------------------------------------------------

TdxOfficeImageReference::TdxOfficeImageReference(TdxImageCache* AOwner, TdxOfficeImage* AImage)
    : FOwner(AOwner), FImage(AImage) {
  if (!AOwner)
    RaiseArgumentNil(u"AOwner");
  if (!AImage)
    RaiseArgumentNil(u"AImage");
}

std::unique_ptr<TdxOfficeImageReference>
TdxOfficeImageReference::CreateReference(TdxImageCache* AOwner, TdxOfficeImage* AImage) const {
  return std::make_unique<TdxOfficeImageReference>(AOwner, AImage);
}

std::unique_ptr<TdxOfficeImage> TdxOfficeImageReference::Clone() const {
  return CreateReference(FOwner, FImage);
}

std::unique_ptr<TdxOfficeImageReference>
TdxOfficeImageReference::Clone(TdxImageCache* AOwner) const {
  if (!AOwner)
    RaiseArgumentNil(u"AOwner");
  if (AOwner == FOwner)
    return CreateReference(AOwner, FImage);
  int32_t key = 0;
  if (!FOwner->TryGetImageKey(FImage, key))
    key = FImage->CalculateCrc32();
  TdxOfficeImage* target = AOwner->FindImage(key, *FImage);
  if (!target)
    target = AOwner->AddImage(FImage->Clone(), key);
  return CreateReference(AOwner, target);
}

} // namespace zendrel
