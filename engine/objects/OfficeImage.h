// The pictures of a document. A picture keeps the encoded bytes it was read
// from and their format, and learns its pixel size and resolution from the
// platform's decoder (raster pictures) or from its own header (metafiles).
// Runs and floating objects never hold a picture directly: they hold a
// TdxOfficeImageReference to a picture that the model's image cache owns.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Types.h"

namespace zendrel {

class Bitmap;
class MemoryStream;
class Stream;
class TdxDocumentModelUnitConverter;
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

// How a picture fills its box.
enum class TdxImageSizeMode : uint8_t {
  Normal,
  StretchImage,
  AutoSize,
  CenterImage,
  ZoomImage,
  Squeeze,
  Tile
};

// How long EnsureLoadComplete waits when told to wait without limit.
constexpr uint32_t InfiniteTimeout = 0xFFFFFFFF;

class TdxOfficeImage {
public:
  // An empty picture of no format.
  TdxOfficeImage();
  // The bytes as they are; their pixels are decoded when first asked for.
  TdxOfficeImage(TdxOfficeImageFormat ARawFormat, std::vector<uint8_t> AImageBytes);
  // Pixels made in memory, stored in AFormat (a raster format).
  TdxOfficeImage(std::unique_ptr<Bitmap> ABitmap, TdxOfficeImageFormat AFormat);
  TdxOfficeImage(const TdxOfficeImage&) = delete;
  TdxOfficeImage& operator=(const TdxOfficeImage&) = delete;
  virtual ~TdxOfficeImage();

  // The picture in the stream from its position to its end, of the class
  // that fits its format, or nil when the bytes are no picture we can read
  // (the position is then restored). A failing read raises the stream's
  // error.
  static std::unique_ptr<TdxOfficeImage> CreateImage(Stream& AStream);
  // A raster picture CreateImage refuses (more pixels than a picture may
  // hold, data that does not decode) whose header still states its format
  // and size: its bytes as they are, so that a save writes them back,
  // measuring what the header states, without pixels (drawn as a
  // placeholder, given out in no other format). Nil, with the position
  // restored, when the header states neither.
  static std::unique_ptr<TdxOfficeImage> CreateRefusedImage(Stream& AStream);
  // Whether CreateImage would give a picture; the position stays. Never
  // raises.
  static bool IsLoadableImageStream(Stream& AStream);
  // CreateImage on a copy of the stream's remaining bytes.
  static std::unique_ptr<TdxOfficeImage> LoadOfficeImageFromStream(Stream& AStream);
  // The picture format the bytes start with; None when unknown.
  static TdxOfficeImageFormat DetectFormat(const std::vector<uint8_t>& AImageBytes);
  // MIME type and file extension (without dot) of a format; empty for None
  // and Exif.
  static String GetContentType(TdxOfficeImageFormat AFormat);
  static String GetExtension(TdxOfficeImageFormat AFormat);

  virtual String Uri() const { return Data().Uri; }
  virtual void SetUri(const String& AValue) { Data().Uri = AValue; }
  // True only on a picture a URI picture downloaded and put in place.
  virtual bool IsLoaded() const { return Data().IsLoaded; }
  void SetIsLoaded(bool AValue) { Data().IsLoaded = AValue; }
  virtual TdxOfficeImageFormat RawFormat() const { return Data().RawFormat; }

  virtual TSize SizeInPixels();
  // Each side at least 1.
  virtual TSize SizeInTwips();
  virtual TSize SizeInOriginalUnits();
  virtual TSize SizeInHundredthsOfMillimeter();
  // Pixels for raster pictures, hundredths of a millimetre for metafiles;
  // what the header states for a picture CreateRefusedImage made, (0, 0)
  // for another that cannot be read.
  virtual TSizeF PhysicalDimension();
  // Dots per inch; 96 when the file states none or cannot be read.
  virtual float HorizontalResolution();
  virtual float VerticalResolution();
  // Colours of the palette; 0 without one.
  virtual int32_t PaletteLength();
  virtual TSize CalculateImageSizeInModelUnits(TdxDocumentModelUnitConverter& AUnitConverter);
  virtual TSize ConvertSizeToTwips(TSize ASize);
  virtual TSize ConvertSizeToHundredthsOfMillimeter(TSize ASize);
  // Changes the pixels' resolution; nothing when both are the current ones.
  virtual void SetResolution(float AHorizontal, float AVertical);

  // True when FSuppressStore is set, or FSuppressStorePlaceholder is set and
  // the picture is not loaded.
  virtual bool SuppressStore() const;
  virtual void SetSuppressStore(bool AValue) { Data().SuppressStore = AValue; }
  bool SuppressStorePlaceholder() const { return Data().SuppressStorePlaceholder; }
  void SetSuppressStorePlaceholder(bool AValue) { Data().SuppressStorePlaceholder = AValue; }
  // What a picture still loading should measure once loaded (twips).
  virtual TSize DesiredSizeAfterLoad() const { return Data().DesiredSizeAfterLoad; }
  virtual void SetDesiredSizeAfterLoad(TSize AValue) { Data().DesiredSizeAfterLoad = AValue; }
  virtual bool ShouldSetDesiredSizeAfterLoad() const {
    return Data().ShouldSetDesiredSizeAfterLoad;
  }
  virtual void SetShouldSetDesiredSizeAfterLoad(bool AValue) {
    Data().ShouldSetDesiredSizeAfterLoad = AValue;
  }

  // Waits at most ATimeout milliseconds for a picture still loading;
  // nothing to wait for here.
  virtual void EnsureLoadComplete(uint32_t ATimeout) { (void)ATimeout; }
  // Enhanced-metafile bytes come only from an enhanced metafile: nothing
  // here records one from another picture. A picture without pixels gives
  // only its own bytes.
  virtual bool CanGetImageBytes(TdxOfficeImageFormat AFormat) const {
    if (IsRefused())
      return AFormat == RawFormat();
    return AFormat != TdxOfficeImageFormat::Emf || RawFormat() == TdxOfficeImageFormat::Emf;
  }
  virtual bool IsExportSupported(TdxOfficeImageFormat AFormat) const {
    return !IsRefused() || AFormat == RawFormat();
  }
  // The encoded bytes of the picture in its own format.
  virtual const std::vector<uint8_t>& ImageBytes();
  // The picture encoded in AFormat. A format no encoder writes raises
  // "File format is not supported".
  virtual std::vector<uint8_t> GetImageBytes(TdxOfficeImageFormat AFormat);
  // As GetImageBytes, in a stream at position 0 that the caller owns.
  std::unique_ptr<MemoryStream> GetImageBytesStream(TdxOfficeImageFormat AFormat);
  // The bytes in AFormat, or the PNG bytes when AFormat cannot be written.
  std::vector<uint8_t> GetImageBytesSafe(TdxOfficeImageFormat AFormat);
  std::unique_ptr<MemoryStream> GetImageBytesStreamSafe(TdxOfficeImageFormat AFormat);

  // The CRC-32 of the encoded bytes as a signed value, computed once and
  // kept until the picture changes.
  virtual int32_t CalculateCrc32();
  // A new picture of the same class with the same bytes and office fields.
  virtual std::unique_ptr<TdxOfficeImage> Clone() const;

  // Same format and same bytes: a checksum alone cannot tell two pictures
  // apart, since different bytes may share one.
  bool HasSameContent(TdxOfficeImage& AOther);

  // The decoded pixels; nil for metafiles and pictures that cannot be read.
  virtual const Bitmap* NativeBitmap();

  // Raised after the pixels changed (the kept checksum is gone by then)
  // and before they change.
  TdxEvent& OnChanged() { return Data().OnChanged; }
  TdxEvent& OnChanging() { return Data().OnChanging; }

protected:
  // A reference's constructor: no data of its own until it is asked for.
  struct TNoData {};
  explicit TdxOfficeImage(TNoData);

  virtual std::vector<uint8_t> GetWmfImageBytes();
  virtual std::vector<uint8_t> GetEmfImageBytes();
  // Drops the kept checksum and raises OnChanged.
  void Changed();
  // The office fields a copy takes over (not the pixels).
  void CopyOfficeFieldsFrom(const TdxOfficeImage& ASource);

private:
  friend class TdxImageCache;

  // Size, resolution and palette as read once from the bytes.
  struct TRasterInfo {
    TSize Size;
    float HorizontalResolution;
    float VerticalResolution;
    int32_t PaletteLength;
    bool Valid;
  };
  // What a picture of its own holds. A reference answers for its cache's
  // picture and is made without it (a document may show one picture
  // thousands of times); it gets one only when something sets a field of
  // the reference itself.
  struct TData {
    TdxOfficeImageFormat RawFormat = TdxOfficeImageFormat::None;
    std::vector<uint8_t> ImageBytes;
    // Kept only when the pixels were made or changed in memory; the bytes
    // are then written from them on demand.
    std::unique_ptr<Bitmap> Pixels;
    bool BytesStale = false;
    std::optional<TRasterInfo> Raster;
    std::optional<int32_t> Crc32;
    TSize DesiredSizeAfterLoad;
    bool ShouldSetDesiredSizeAfterLoad = false;
    bool IsLoaded = false;
    bool SuppressStore = false;
    bool SuppressStorePlaceholder = false;
    String Uri;
    TdxEvent OnChanged;
    TdxEvent OnChanging;
  };
  TData& Data();
  const TData& Data() const { return FData ? *FData : EmptyData(); }
  static const TData& EmptyData();
  const TRasterInfo& RasterInfo();
  // The pixels were found not to decode (or never tried, for a picture
  // CreateRefusedImage made).
  bool IsRefused() const { return Data().Raster && !Data().Raster->Valid; }
  void TakeBitmapInfo(const Bitmap& ABitmap);

  std::unique_ptr<TData> FData;
};

// A metafile: its size comes from its header and records, in hundredths of
// a millimetre, at 96 dots per inch.
class TdxOfficeMetafile : public TdxOfficeImage {
public:
  using TdxOfficeImage::TdxOfficeImage;

  // (-1, -1) until known.
  TSize MetafileSizeInHundredthsOfMillimeter() const { return FMetafileSize; }
  void SetMetafileSizeInHundredthsOfMillimeter(TSize AValue) { FMetafileSize = AValue; }

  TSize SizeInPixels() override;
  TSize SizeInOriginalUnits() override;
  TSize SizeInHundredthsOfMillimeter() override { return SizeInOriginalUnits(); }
  TSizeF PhysicalDimension() override;
  float HorizontalResolution() override { return 96; }
  float VerticalResolution() override { return 96; }
  int32_t PaletteLength() override { return 0; }
  TSize CalculateImageSizeInModelUnits(TdxDocumentModelUnitConverter& AUnitConverter) override;
  TSize ConvertSizeToTwips(TSize ASize) override;
  TSize ConvertSizeToHundredthsOfMillimeter(TSize ASize) override { return ASize; }
  // A metafile's resolution is fixed.
  void SetResolution(float, float) override {}
  const Bitmap* NativeBitmap() override { return nullptr; }
  std::unique_ptr<TdxOfficeImage> Clone() const override;

protected:
  std::vector<uint8_t> GetWmfImageBytes() override;
  std::vector<uint8_t> GetEmfImageBytes() override;

private:
  TSize FMetafileSize{-1, -1};
};

class TdxOfficeWmfImage : public TdxOfficeMetafile {
public:
  explicit TdxOfficeWmfImage(std::vector<uint8_t> AImageBytes)
      : TdxOfficeMetafile(TdxOfficeImageFormat::Wmf, std::move(AImageBytes)) {}
};

class TdxOfficeEmfImage : public TdxOfficeMetafile {
public:
  explicit TdxOfficeEmfImage(std::vector<uint8_t> AImageBytes)
      : TdxOfficeMetafile(TdxOfficeImageFormat::Emf, std::move(AImageBytes)) {}
};

// The one object that shows a reference's picture (a picture content, which
// owns the reference) hears of a change of the picture the reference points
// at, before and after it.
class IdxOfficeImageReferenceListener {
public:
  virtual void NativeImageChanging(TdxOfficeImageReference& AReference) = 0;
  // ADesiredImageSizeInTwips: the size the document wants the new picture
  // to take ((0, 0): its own).
  virtual void NativeImageChanged(TdxOfficeImageReference& AReference,
                                  TSize ADesiredImageSizeInTwips) = 0;

protected:
  ~IdxOfficeImageReferenceListener() = default;
};

// A light stand-in for a picture of an image cache: it answers for the
// shared picture and owns neither the picture nor the cache.
class TdxOfficeImageReference : public TdxOfficeImage {
public:
  // Nil for either argument raises EArgumentNilException.
  TdxOfficeImageReference(TdxImageCache* AOwner, TdxOfficeImage* AImage);

  TdxImageCache* Owner() const { return FOwner; }
  TdxOfficeImage* Image() const { return FImage; }
  TSize Size() { return FImage->SizeInPixels(); }

  String Uri() const override { return FImage->Uri(); }
  void SetUri(const String& AValue) override { FImage->SetUri(AValue); }
  bool IsLoaded() const override { return FImage->IsLoaded(); }
  TdxOfficeImageFormat RawFormat() const override { return FImage->RawFormat(); }
  TSize SizeInPixels() override { return FImage->SizeInPixels(); }
  TSize SizeInTwips() override { return FImage->SizeInTwips(); }
  TSize SizeInOriginalUnits() override { return FImage->SizeInOriginalUnits(); }
  TSize SizeInHundredthsOfMillimeter() override { return FImage->SizeInHundredthsOfMillimeter(); }
  TSizeF PhysicalDimension() override { return FImage->PhysicalDimension(); }
  float HorizontalResolution() override { return FImage->HorizontalResolution(); }
  float VerticalResolution() override { return FImage->VerticalResolution(); }
  int32_t PaletteLength() override { return FImage->PaletteLength(); }
  TSize CalculateImageSizeInModelUnits(TdxDocumentModelUnitConverter& AUnitConverter) override {
    return FImage->CalculateImageSizeInModelUnits(AUnitConverter);
  }
  TSize ConvertSizeToTwips(TSize ASize) override { return FImage->ConvertSizeToTwips(ASize); }
  TSize ConvertSizeToHundredthsOfMillimeter(TSize ASize) override {
    return FImage->ConvertSizeToHundredthsOfMillimeter(ASize);
  }
  void SetResolution(float AHorizontal, float AVertical) override {
    FImage->SetResolution(AHorizontal, AVertical);
  }
  bool SuppressStore() const override { return FImage->SuppressStore(); }
  void SetSuppressStore(bool AValue) override { FImage->SetSuppressStore(AValue); }
  TSize DesiredSizeAfterLoad() const override { return FImage->DesiredSizeAfterLoad(); }
  void SetDesiredSizeAfterLoad(TSize AValue) override { FImage->SetDesiredSizeAfterLoad(AValue); }
  bool ShouldSetDesiredSizeAfterLoad() const override {
    return FImage->ShouldSetDesiredSizeAfterLoad();
  }
  void SetShouldSetDesiredSizeAfterLoad(bool AValue) override {
    FImage->SetShouldSetDesiredSizeAfterLoad(AValue);
  }
  void EnsureLoadComplete(uint32_t ATimeout) override { FImage->EnsureLoadComplete(ATimeout); }
  bool CanGetImageBytes(TdxOfficeImageFormat AFormat) const override {
    return FImage->CanGetImageBytes(AFormat);
  }
  bool IsExportSupported(TdxOfficeImageFormat AFormat) const override {
    return FImage->IsExportSupported(AFormat);
  }
  const std::vector<uint8_t>& ImageBytes() override { return FImage->ImageBytes(); }
  std::vector<uint8_t> GetImageBytes(TdxOfficeImageFormat AFormat) override {
    return FImage->GetImageBytes(AFormat);
  }
  int32_t CalculateCrc32() override { return FImage->CalculateCrc32(); }
  const Bitmap* NativeBitmap() override { return FImage->NativeBitmap(); }
  // A new reference to the same picture of the same cache.
  std::unique_ptr<TdxOfficeImage> Clone() const override;
  // A new reference bound to AOwner: to the same picture when AOwner is this
  // reference's cache; otherwise to AOwner's picture with the same content,
  // which is first added there as a copy when AOwner lacks it. The caller
  // owns the new reference.
  std::unique_ptr<TdxOfficeImageReference> Clone(TdxImageCache* AOwner) const;

  // Told around a change of the picture the reference points at; nil for
  // no one. A listener, not an event: every run that shows a picture holds
  // a reference of its own, and only that run listens.
  IdxOfficeImageReferenceListener* Listener() const { return FListener; }
  void SetListener(IdxOfficeImageReferenceListener* AValue) { FListener = AValue; }

protected:
  // A new reference of this reference's own kind.
  virtual std::unique_ptr<TdxOfficeImageReference> CreateReference(TdxImageCache* AOwner,
                                                                   TdxOfficeImage* AImage) const;
  // Points the reference at another picture of its cache.
  virtual void SetImage(TdxOfficeImage* AImage);
  void RaiseNativeImageChanging();
  void RaiseNativeImageChanged(TSize ADesiredImageSizeInTwips);

private:
  TdxImageCache* FOwner;
  TdxOfficeImage* FImage;
  IdxOfficeImageReferenceListener* FListener = nullptr;
};

} // namespace zendrel
