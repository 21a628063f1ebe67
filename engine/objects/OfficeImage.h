// The pictures of a document. A picture keeps the encoded bytes it was read
// from and their format; decoding and drawing belong to the painting layer.
// Runs and floating objects never hold a picture directly: they hold a
// TdxOfficeImageReference to a picture that the model's image cache owns.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Types.h"

namespace zendrel {

class Stream;
class TdxImageCache;
class TdxOfficeImageReference;

enum class TdxOfficeImageFormat : uint8_t {
  None,
  Bmp,
  Emf,
  Exif,
  Gif,
  Icon,
  Jpeg,
  MemoryBmp,
  Png,
  Tiff,
  Wmf
};

class TdxOfficeImage {
public:
  // An empty picture of no format.
  TdxOfficeImage();
  TdxOfficeImage(TdxOfficeImageFormat ARawFormat, std::vector<uint8_t> AImageBytes);
  TdxOfficeImage(const TdxOfficeImage&) = delete;
  TdxOfficeImage& operator=(const TdxOfficeImage&) = delete;
  virtual ~TdxOfficeImage();

  // The picture in the stream from its position to its end, or nil when the
  // bytes are no picture format we know (the position is then restored).
  // A failing read raises the stream's error.
  static std::unique_ptr<TdxOfficeImage> CreateImage(Stream& AStream);
  // The picture format the bytes start with; None when unknown.
  static TdxOfficeImageFormat DetectFormat(const std::vector<uint8_t>& AImageBytes);
  // MIME type and file extension (without dot) of a format; empty for None
  // and Exif.
  static String GetContentType(TdxOfficeImageFormat AFormat);
  static String GetExtension(TdxOfficeImageFormat AFormat);

  virtual TdxOfficeImageFormat RawFormat() const { return FRawFormat; }
  // The encoded bytes of the picture in its own format.
  virtual const std::vector<uint8_t>& ImageBytes() const { return FImageBytes; }
  // The CRC-32 of the encoded bytes as a signed value, computed once and kept.
  virtual int32_t CalculateCrc32();
  // A new picture with the same bytes, format and kept checksum.
  virtual std::unique_ptr<TdxOfficeImage> Clone() const;

  // Same format and same bytes: a checksum alone cannot tell two pictures
  // apart, since different bytes may share one.
  bool HasSameContent(const TdxOfficeImage& AOther) const;

private:
  friend class TdxImageCache;

  TdxOfficeImageFormat FRawFormat = TdxOfficeImageFormat::None;
  std::vector<uint8_t> FImageBytes;
  std::optional<int32_t> FCrc32;
};

// A light stand-in for a picture of an image cache: it answers for the
// shared picture and owns neither the picture nor the cache.
class TdxOfficeImageReference : public TdxOfficeImage {
public:
  // Nil for either argument raises EArgumentNilException.
  TdxOfficeImageReference(TdxImageCache* AOwner, TdxOfficeImage* AImage);

  TdxImageCache* Owner() const { return FOwner; }
  TdxOfficeImage* Image() const { return FImage; }

  TdxOfficeImageFormat RawFormat() const override { return FImage->RawFormat(); }
  const std::vector<uint8_t>& ImageBytes() const override { return FImage->ImageBytes(); }
  int32_t CalculateCrc32() override { return FImage->CalculateCrc32(); }
  // A new reference to the same picture of the same cache.
  std::unique_ptr<TdxOfficeImage> Clone() const override;
  // A new reference bound to AOwner: to the same picture when AOwner is this
  // reference's cache; otherwise to AOwner's picture with the same content,
  // which is first added there as a copy when AOwner lacks it. The caller
  // owns the new reference.
  std::unique_ptr<TdxOfficeImageReference> Clone(TdxImageCache* AOwner) const;

protected:
  // A new reference of this reference's own kind.
  virtual std::unique_ptr<TdxOfficeImageReference> CreateReference(TdxImageCache* AOwner,
                                                                   TdxOfficeImage* AImage) const;

private:
  TdxImageCache* FOwner;
  TdxOfficeImage* FImage;
};

} // namespace zendrel
