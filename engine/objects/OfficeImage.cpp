/*
 * Recognises a picture from its leading bytes, keeps those bytes, and derives size, resolution,
 * pixels and other encodings from them when asked. Loading runs from DetectFormat through
 * CreateImage, which picks a raster picture or one of the metafile classes. A raster picture's
 * state lies in TData: encoded bytes, decoded Pixels and the cached Raster and Crc32 feed one
 * another, and BytesStale marks bytes that must be written again from the pixels. Metafiles
 * replace the measuring methods with header readings in hundredths of a millimetre. References
 * hold no picture data and forward to a picture of an image cache, so cache and picture must
 * outlive them.
 */
#include "engine/objects/OfficeImage.h"

#include <algorithm>

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/objects/ImageCache.h"
#include "engine/objects/MetafileHelper.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/Types.h"
#include "platform/drawing/Imaging.h"
#include "platform/drawing/Metafile.h"
#include "platform/io/Checksum.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// The length test comes first, so input shorter than the prefix gives false instead of a read past
// its end.
bool StartsWith(const std::vector<uint8_t>& ABytes, std::initializer_list<uint8_t> APrefix,
                size_t AOffset = 0) {
  if (ABytes.size() < AOffset + APrefix.size())
    return false;
  return std::equal(APrefix.begin(), APrefix.end(), ABytes.begin() + AOffset);
}

// Reads without a bounds check: the caller must have made sure that AOffset + 4 bytes exist.
uint32_t ReadUInt32LE(const std::vector<uint8_t>& ABytes, size_t AOffset) {
  return uint32_t(ABytes[AOffset]) | uint32_t(ABytes[AOffset + 1]) << 8 |
         uint32_t(ABytes[AOffset + 2]) << 16 | uint32_t(ABytes[AOffset + 3]) << 24;
}

// Needs AOffset + 2 bytes, checked by the caller. Bytes 09 00 give 9.
uint16_t ReadUInt16LE(const std::vector<uint8_t>& ABytes, size_t AOffset) {
  return static_cast<uint16_t>(ABytes[AOffset] | ABytes[AOffset + 1] << 8);
}

// An enhanced metafile opens with its header record (type 1) that carries
// the signature " EMF" at offset 40.
bool IsEmf(const std::vector<uint8_t>& ABytes) {
  // The 44 bytes cover the last field read, four bytes at offset 40. Read little-endian, the bytes
  // 20 45 4D 46 (" EMF") give 0x464D4520.
  return ABytes.size() >= 44 && ReadUInt32LE(ABytes, 0) == 1 &&
         ReadUInt32LE(ABytes, 40) == 0x464D4520;
}

// A WMF metafile either starts with the placeable header's key or with
// the plain header: type 1 (memory) or 2 (disk), header size 9 words and
// version 1 or 3.
bool IsWmf(const std::vector<uint8_t>& ABytes) {
  if (StartsWith(ABytes, {0xD7, 0xCD, 0xC6, 0x9A}))
    return true;
  // 18 bytes are the nine 16-bit words of the plain header, which keeps the reads at offsets 0, 2
  // and 4 within the data.
  if (ABytes.size() < 18)
    return false;
  uint16_t type = ReadUInt16LE(ABytes, 0);
  uint16_t version = ReadUInt16LE(ABytes, 4);
  return (type == 1 || type == 2) && ReadUInt16LE(ABytes, 2) == 9 &&
         (version == 0x0100 || version == 0x0300);
}

// The result means something only when AFound comes back true. The Png returned with false is a
// filler, so callers must test the flag before they use the encoding. The switch has no default
// and names every format, which lets a compiler warn when a new one is added.
ImageEncoding EncodingOf(TdxOfficeImageFormat AFormat, bool& AFound) {
  using F = TdxOfficeImageFormat;
  AFound = true;
  switch (AFormat) {
  case F::Png:
    return ImageEncoding::Png;
  case F::Jpeg:
    return ImageEncoding::Jpeg;
  case F::Bmp:
  case F::MemoryBmp:
    return ImageEncoding::Bmp;
  case F::Gif:
    return ImageEncoding::Gif;
  case F::Tiff:
    return ImageEncoding::Tiff;
  case F::Icon:
    return ImageEncoding::Icon;
  case F::None:
  case F::Exif:
  case F::Emf:
  case F::Wmf:
    break;
  }
  AFound = false;
  return ImageEncoding::Png;
}

bool IsMetafileFormat(TdxOfficeImageFormat AFormat) {
  return AFormat == TdxOfficeImageFormat::Wmf || AFormat == TdxOfficeImageFormat::Emf;
}

// A resolution that cannot be divided by counts as 1440 dots per inch, so a
// pixel is a twip.
double UsableResolution(float AResolution) {
  // NaN fails the first comparison and infinity the second, so both take the fallback along with
  // zero and negative values.
  return AResolution > 0 && std::isfinite(AResolution) ? double(AResolution) : 1440.0;
}

// Truncates towards zero and clamps to 1..MaxInt. 0.4 gives 1 and 3e9 gives MaxInt.
int32_t AtLeastOne(double AValue) {
  // Written as a negated comparison so that NaN, for which every ordering test is false, also ends
  // up as 1.
  if (!(AValue >= 1))
    return 1;
  // The upper bound must be tested before the cast, since converting a double outside the int32_t
  // range is undefined behaviour.
  return AValue >= double(MaxInt) ? MaxInt : static_cast<int32_t>(AValue);
}

TSize AtLeastOne(TSize ASize) {
  return {std::max(1, ASize.cx), std::max(1, ASize.cy)};
}

} // namespace

TdxOfficeImage::TdxOfficeImage() : FData(std::make_unique<TData>()) {}

TdxOfficeImage::TdxOfficeImage(TdxOfficeImageFormat ARawFormat, std::vector<uint8_t> AImageBytes)
    : FData(std::make_unique<TData>()) {
  FData->RawFormat = ARawFormat;
  FData->ImageBytes = std::move(AImageBytes);
}

// Takes ownership of the pixels. No bytes exist yet: BytesStale makes the first ImageBytes call
// encode them, while the raster info is taken at once so that measuring needs no encoding or
// decoding.
TdxOfficeImage::TdxOfficeImage(std::unique_ptr<Bitmap> ABitmap, TdxOfficeImageFormat AFormat)
    : FData(std::make_unique<TData>()) {
  if (!ABitmap)
    RaiseArgumentNil(u"ABitmap");
  FData->RawFormat = AFormat;
  FData->Pixels = std::move(ABitmap);
  FData->BytesStale = true;
  TakeBitmapInfo(*FData->Pixels);
}

// Leaves FData null. Const reads then fall back to EmptyData, and the first non-const Data() call
// allocates.
TdxOfficeImage::TdxOfficeImage(TNoData) {}

TdxOfficeImage::~TdxOfficeImage() = default;

// Creates the data on first use, so even a plain read through this overload allocates for a
// reference. The const overload does not.
TdxOfficeImage::TData& TdxOfficeImage::Data() {
  if (!FData)
    FData = std::make_unique<TData>();
  return *FData;
}

// One shared instance serves every object without data. It is const because a change to it would
// show up in all of them.
const TdxOfficeImage::TData& TdxOfficeImage::EmptyData() {
  static const TData empty;
  return empty;
}

// Looks at signatures and a few header fields, so a match does not prove that the picture decodes.
// Exif and MemoryBmp are never returned; in-memory bitmaps have to be given that format by their
// creator.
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
  // Two letters are a weak signature, so a minimum length is demanded as well.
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

// On success the stream is left behind the bytes read. The count test returns before anything is
// read, so it has no position to restore.
std::unique_ptr<TdxOfficeImage> TdxOfficeImage::CreateImage(Stream& AStream) {
  int64_t position = AStream.Position();
  int64_t count = AStream.Size() - position;
  // Byte counts of pictures are 32-bit throughout the formats.
  if (count <= 0 || count > MaxInt)
    return nullptr;
  std::vector<uint8_t> bytes(static_cast<size_t>(count));
  AStream.ReadBuffer(bytes.data(), count);
  TdxOfficeImageFormat format = DetectFormat(bytes);
  switch (format) {
  case TdxOfficeImageFormat::None:
    break;
  case TdxOfficeImageFormat::Emf:
    return std::make_unique<TdxOfficeEmfImage>(std::move(bytes));
  case TdxOfficeImageFormat::Wmf:
    return std::make_unique<TdxOfficeWmfImage>(std::move(bytes));
  default: {
    // A raster picture is decoded once to prove it readable; its pixels
    // are not kept, only its size, resolution and palette.
    std::unique_ptr<Bitmap> bitmap = Bitmap::Decode(bytes.data(), bytes.size());
    // Leaves the switch for the shared exit below, which rewinds the stream as it does for an
    // unknown format.
    if (!bitmap)
      break;
    // The bytes can be moved only now, because the decoding above still reads them.
    auto result = std::make_unique<TdxOfficeImage>(format, std::move(bytes));
    result->TakeBitmapInfo(*bitmap);
    return result;
  }
  }
  AStream.SetPosition(position);
  return nullptr;
}

// Meant for data that CreateImage turned down. Metafiles are excluded because CreateImage accepts
// them without decoding, and their size does not come from a raster header.
std::unique_ptr<TdxOfficeImage> TdxOfficeImage::CreateRefusedImage(Stream& AStream) {
  const int64_t position = AStream.Position();
  const int64_t count = AStream.Size() - position;
  if (count <= 0 || count > MaxInt)
    return nullptr;
  std::vector<uint8_t> bytes(static_cast<size_t>(count));
  AStream.ReadBuffer(bytes.data(), count);
  const TdxOfficeImageFormat format = DetectFormat(bytes);
  int32_t width = 0;
  int32_t height = 0;
  if (format == TdxOfficeImageFormat::None || IsMetafileFormat(format) ||
      !ReadImageSize(bytes.data(), bytes.size(), width, height)) {
    AStream.SetPosition(position);
    return nullptr;
  }
  float horizontal = Bitmap::DefaultResolution;
  float vertical = Bitmap::DefaultResolution;
  // On failure both values are set again, so a value written for one axis before the failure
  // cannot survive.
  if (!ReadImageResolution(bytes.data(), bytes.size(), horizontal, vertical))
    horizontal = vertical = Bitmap::DefaultResolution;
  auto result = std::make_unique<TdxOfficeImage>(format, std::move(bytes));
  // Marked as not decoding: nothing tries the pixels again.
  result->Data().Raster = TRasterInfo{{width, height}, horizontal, vertical, 0, false};
  return result;
}

// Costs as much as a real load: the bytes are read, and a raster picture is decoded, before the
// result is thrown away.
bool TdxOfficeImage::IsLoadableImageStream(Stream& AStream) {
  try {
    int64_t position = AStream.Position();
    bool result = CreateImage(AStream) != nullptr;
    // A successful CreateImage leaves the stream at the end of the picture, so the position has to
    // be put back here.
    AStream.SetPosition(position);
    return result;
  } catch (const Exception&) {
    return false;
  }
}

// CreateImage works on the private copy, so its rewinding after a failure moves the copy's
// position and not AStream's.
std::unique_ptr<TdxOfficeImage> TdxOfficeImage::LoadOfficeImageFromStream(Stream& AStream) {
  int64_t count = AStream.Size() - AStream.Position();
  if (count <= 0 || count > MaxInt)
    return nullptr;
  MemoryStream copy;
  copy.CopyFrom(AStream, count);
  copy.SetPosition(0);
  return CreateImage(copy);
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

// Marks the info as valid, which also means that IsRefused answers false from here on.
void TdxOfficeImage::TakeBitmapInfo(const Bitmap& ABitmap) {
  Data().Raster = TRasterInfo{{ABitmap.Width(), ABitmap.Height()},
                              ABitmap.HorizontalResolution(),
                              ABitmap.VerticalResolution(),
                              static_cast<int32_t>(ABitmap.Palette().size()),
                              true};
}

// Decodes at most once for measuring and drops the pixels again. A failure is cached too, as size
// (0, 0) with Valid false, and from then on IsRefused is true. Metafile formats and empty bytes
// take the failure path without a decoding attempt.
const TdxOfficeImage::TRasterInfo& TdxOfficeImage::RasterInfo() {
  TData& data = Data();
  if (!data.Raster) {
    std::unique_ptr<Bitmap> bitmap =
        IsMetafileFormat(data.RawFormat) || data.ImageBytes.empty()
            ? nullptr
            : Bitmap::Decode(data.ImageBytes.data(), data.ImageBytes.size());
    if (bitmap)
      TakeBitmapInfo(*bitmap);
    else
      data.Raster =
          TRasterInfo{{0, 0}, Bitmap::DefaultResolution, Bitmap::DefaultResolution, 0, false};
  }
  return *data.Raster;
}

// Decodes on first use and keeps the pixels, unlike RasterInfo. The picture owns the returned
// bitmap, so callers must not delete it.
const Bitmap* TdxOfficeImage::NativeBitmap() {
  TData& data = Data();
  // Pixels that did not decode once never will: a picture drawn on every
  // paint is not decoded (and refused) on every paint.
  if (!data.Pixels && !IsMetafileFormat(data.RawFormat) && !data.ImageBytes.empty() &&
      !IsRefused()) {
    data.Pixels = Bitmap::Decode(data.ImageBytes.data(), data.ImageBytes.size());
    // The cached resolution wins over the one in the bytes. Take a GIF set to 300 dots per inch
    // and then cloned: its bytes do not state the 300, but the copied Raster does, and this passes
    // it to the clone's pixels.
    if (data.Pixels && data.Raster)
      data.Pixels->SetResolution(data.Raster->HorizontalResolution,
                                 data.Raster->VerticalResolution);
  }
  return data.Pixels.get();
}

TSize TdxOfficeImage::SizeInPixels() {
  return RasterInfo().Size;
}

TSizeF TdxOfficeImage::PhysicalDimension() {
  TSize size = RasterInfo().Size;
  return {float(size.cx), float(size.cy)};
}

TSize TdxOfficeImage::SizeInOriginalUnits() {
  TSizeF dimension = PhysicalDimension();
  return {static_cast<int32_t>(dimension.cx), static_cast<int32_t>(dimension.cy)};
}

float TdxOfficeImage::HorizontalResolution() {
  return RasterInfo().HorizontalResolution;
}

float TdxOfficeImage::VerticalResolution() {
  return RasterInfo().VerticalResolution;
}

int32_t TdxOfficeImage::PaletteLength() {
  return RasterInfo().PaletteLength;
}

// Both calls are virtual, so a metafile converts from hundredths of a millimetre here and a raster
// picture from pixels.
TSize TdxOfficeImage::SizeInTwips() {
  return ConvertSizeToTwips(SizeInOriginalUnits());
}

TSize TdxOfficeImage::SizeInHundredthsOfMillimeter() {
  return ConvertSizeToHundredthsOfMillimeter(SizeInOriginalUnits());
}

// Raster rule, with 1440 twips to the inch: 100 pixels at 96 dots per inch give 100 * 1440 / 96 =
// 1500. Fractions are cut off, and each axis uses its own resolution.
TSize TdxOfficeImage::ConvertSizeToTwips(TSize ASize) {
  return {AtLeastOne(std::trunc(ASize.cx * 1440.0 / UsableResolution(HorizontalResolution()))),
          AtLeastOne(std::trunc(ASize.cy * 1440.0 / UsableResolution(VerticalResolution())))};
}

// Rounds to nearest where the twips rule truncates: 100 pixels at 96 dots per inch are 2645.83 and
// give 2646.
TSize TdxOfficeImage::ConvertSizeToHundredthsOfMillimeter(TSize ASize) {
  // A resolution of 0 takes the twips rule's stand-in instead of dividing
  // by zero.
  return {AtLeastOne(std::nearbyint(ASize.cx / UsableResolution(HorizontalResolution()) * 2540.0)),
          AtLeastOne(std::nearbyint(ASize.cy / UsableResolution(VerticalResolution()) * 2540.0))};
}

TSize TdxOfficeImage::CalculateImageSizeInModelUnits(
    TdxDocumentModelUnitConverter& AUnitConverter) {
  return AtLeastOne(AUnitConverter.PixelsToModelUnits(
      SizeInOriginalUnits(), static_cast<float>(UsableResolution(HorizontalResolution())),
      static_cast<float>(UsableResolution(VerticalResolution()))));
}

void TdxOfficeImage::SetResolution(float AHorizontal, float AVertical) {
  if (AHorizontal == HorizontalResolution() && AVertical == VerticalResolution())
    return;
  // Besides refusing pictures without pixels, this loads data.Pixels, which is dereferenced below.
  // It runs before OnChanging, so a refusal raises no event.
  if (!NativeBitmap())
    RaiseUnsupportedFormat();
  TData& data = Data();
  if (!data.OnChanging.Empty()) {
    TdxEventArgs args;
    data.OnChanging.Invoke(this, args);
  }
  data.Pixels->SetResolution(AHorizontal, AVertical);
  // Refreshes the cached info, from which the resolution getters and the equality test at the top
  // of this method answer.
  TakeBitmapInfo(*data.Pixels);
  // A GIF states no resolution: its bytes stay as they are.
  bool writable = false;
  EncodingOf(data.RawFormat, writable);
  data.BytesStale = writable && data.RawFormat != TdxOfficeImageFormat::Gif;
  Changed();
}

void TdxOfficeImage::Changed() {
  TData& data = Data();
  // Must come before the event, otherwise a handler asking for the checksum would get the one of
  // the old content.
  data.Crc32.reset();
  if (!data.OnChanged.Empty()) {
    TdxEventArgs args;
    data.OnChanged.Invoke(this, args);
  }
}

// The placeholder flag counts only until the picture is loaded, while the plain flag counts
// regardless.
bool TdxOfficeImage::SuppressStore() const {
  const TData& data = Data();
  return data.SuppressStore || (data.SuppressStorePlaceholder && !IsLoaded());
}

// Encodes pending pixels once and then serves the stored bytes. The result refers to the picture's
// own vector, whose content is replaced by the next encoding after a resolution change, so copy it
// if it must last longer.
const std::vector<uint8_t>& TdxOfficeImage::ImageBytes() {
  TData& data = Data();
  if (data.BytesStale && data.Pixels) {
    bool found = false;
    ImageEncoding encoding = EncodingOf(data.RawFormat, found);
    // PNG steps in twice: for a format without an encoder and, below, when the chosen encoder
    // produced nothing.
    std::vector<uint8_t> bytes = data.Pixels->Encode(found ? encoding : ImageEncoding::Png);
    if (bytes.empty())
      bytes = data.Pixels->Encode(ImageEncoding::Png);
    data.ImageBytes = std::move(bytes);
    data.BytesStale = false;
  }
  return data.ImageBytes;
}

std::vector<uint8_t> TdxOfficeImage::GetImageBytes(TdxOfficeImageFormat AFormat) {
  // A picture's own format is its own bytes; a metafile is converted only
  // when another format's picture is asked for as one.
  if (AFormat == RawFormat())
    return ImageBytes();
  if (AFormat == TdxOfficeImageFormat::Wmf)
    return GetWmfImageBytes();
  if (AFormat == TdxOfficeImageFormat::Emf)
    return GetEmfImageBytes();
  bool found = false;
  ImageEncoding encoding = EncodingOf(AFormat, found);
  const Bitmap* bitmap = found ? NativeBitmap() : nullptr;
  std::vector<uint8_t> result = bitmap ? bitmap->Encode(encoding) : std::vector<uint8_t>();
  // An empty result covers three cases: no encoder for AFormat, no pixels, or an encoder that gave
  // nothing. Callers therefore get bytes or an exception, not an empty vector.
  if (result.empty())
    RaiseUnsupportedFormat();
  return result;
}

// Goes through a BMP encoding of the pixels, which is then wrapped as a metafile with the bitmap's
// pixel size.
std::vector<uint8_t> TdxOfficeImage::GetWmfImageBytes() {
  const Bitmap* bitmap = NativeBitmap();
  if (!bitmap)
    RaiseUnsupportedFormat();
  return CreateWmfFromBitmapFile(bitmap->Encode(ImageEncoding::Bmp), bitmap->Width(),
                                 bitmap->Height());
}

std::vector<uint8_t> TdxOfficeImage::GetEmfImageBytes() {
  // Recording enhanced metafiles comes with painting.
  RaiseUnsupportedFormat();
}

std::unique_ptr<MemoryStream> TdxOfficeImage::GetImageBytesStream(TdxOfficeImageFormat AFormat) {
  return std::make_unique<MemoryStream>(GetImageBytes(AFormat));
}

// Recursion ends after one step, because a failed PNG request returns empty bytes. Asking a PNG
// picture for Emf raises inside, retries as Png and returns the picture's own bytes. The caller is
// not told which format came back.
std::vector<uint8_t> TdxOfficeImage::GetImageBytesSafe(TdxOfficeImageFormat AFormat) {
  try {
    return GetImageBytes(AFormat);
  } catch (const Exception&) {
    return AFormat == TdxOfficeImageFormat::Png ? std::vector<uint8_t>()
                                                : GetImageBytesSafe(TdxOfficeImageFormat::Png);
  }
}

std::unique_ptr<MemoryStream>
TdxOfficeImage::GetImageBytesStreamSafe(TdxOfficeImageFormat AFormat) {
  return std::make_unique<MemoryStream>(GetImageBytesSafe(AFormat));
}

int32_t TdxOfficeImage::CalculateCrc32() {
  TData& data = Data();
  // An optional, not a zero marker, since 0 is a possible checksum.
  if (!data.Crc32) {
    const std::vector<uint8_t>& bytes = ImageBytes();
    // The unsigned checksum is reinterpreted as signed: 0xFFFFFFFF becomes -1.
    data.Crc32 = static_cast<int32_t>(Crc32(bytes.data(), bytes.size()));
  }
  return *data.Crc32;
}

// The target must already hold the same bytes as the source, because the checksum and raster info
// are taken over unchecked. A refused source passes on its Valid false, so the copy does not try
// to decode either. Event handlers stay with the source.
void TdxOfficeImage::CopyOfficeFieldsFrom(const TdxOfficeImage& ASource) {
  const TData& source = ASource.Data();
  TData& data = Data();
  data.Crc32 = source.Crc32;
  data.Raster = source.Raster;
  data.DesiredSizeAfterLoad = source.DesiredSizeAfterLoad;
  data.IsLoaded = source.IsLoaded;
  data.ShouldSetDesiredSizeAfterLoad = source.ShouldSetDesiredSizeAfterLoad;
  data.SuppressStore = source.SuppressStore;
  data.SuppressStorePlaceholder = source.SuppressStorePlaceholder;
  data.Uri = source.Uri;
}

std::unique_ptr<TdxOfficeImage> TdxOfficeImage::Clone() const {
  // ImageBytes is not const, as it may have to encode pending pixels first. That fills in the
  // stored bytes without changing the picture itself.
  auto& self = const_cast<TdxOfficeImage&>(*this);
  // The constructor receives its own copy of the bytes. Pixels are not copied; the clone decodes
  // them again when needed.
  auto result = std::make_unique<TdxOfficeImage>(RawFormat(), self.ImageBytes());
  result->CopyOfficeFieldsFrom(*this);
  return result;
}

bool TdxOfficeImage::HasSameContent(TdxOfficeImage& AOther) {
  // Formats are compared first, so a mismatch avoids any pending encoding. Both sides use virtual
  // calls, so a reference is compared by the picture it points at.
  return RawFormat() == AOther.RawFormat() && ImageBytes() == AOther.ImageBytes();
}

// ---- TdxOfficeMetafile --------------------------------------------------------

TSize TdxOfficeMetafile::SizeInOriginalUnits() {
  // (-1, -1) means not measured yet. A size set from outside or copied by Clone skips the header
  // reading.
  if (FMetafileSize == TSize{-1, -1}) {
    const std::vector<uint8_t>& bytes = ImageBytes();
    TdxMetafileHeaderInfo info =
        RawFormat() == TdxOfficeImageFormat::Emf ? ReadEmfHeader(bytes) : ReadWmfHeader(bytes);
    TSize size = info.SizeInHundredthsOfMillimeter;
    // A readable header may still lack a usable size; the size is then calculated from the
    // metafile's contents.
    if (info.Valid && (size.cx <= 0 || size.cy <= 0))
      size = TdxMetafilePhysicalDimensionCalculator().Calculate(*this, bytes);
    // Failure is not stored, so FMetafileSize stays unset and the next call tries again.
    if (!info.Valid || size.cx <= 0 || size.cy <= 0)
      return {-1, -1};
    FMetafileSize = AtLeastOne(size);
  }
  return FMetafileSize;
}

// The header's own pixel size comes first. Failing that, a size already kept in FMetafileSize is
// converted at 96 dots per inch: 2540 x 1270 gives 96 x 48. With neither, the result is (0, 0).
TSize TdxOfficeMetafile::SizeInPixels() {
  const std::vector<uint8_t>& bytes = ImageBytes();
  TdxMetafileHeaderInfo info =
      RawFormat() == TdxOfficeImageFormat::Emf ? ReadEmfHeader(bytes) : ReadWmfHeader(bytes);
  if (info.SizeInPixels.cx > 0 && info.SizeInPixels.cy > 0)
    return info.SizeInPixels;
  if (FMetafileSize.cx > 0 && FMetafileSize.cy > 0)
    return {static_cast<int32_t>(std::nearbyint(FMetafileSize.cx * 96.0 / 2540.0)),
            static_cast<int32_t>(std::nearbyint(FMetafileSize.cy * 96.0 / 2540.0))};
  return {};
}

TSizeF TdxOfficeMetafile::PhysicalDimension() {
  TSize size = SizeInOriginalUnits();
  // Turns the "unknown" marker (-1, -1) into (0, 0), so that callers do not see negative
  // dimensions.
  if (size.cx < 0)
    return {};
  return {float(size.cx), float(size.cy)};
}

// 72/127 is 1440/2540 reduced, so 2540 gives 1440. The integer division drops fractions: 1 becomes
// 0 and is raised to 1, and the unknown size (-1, -1) also ends up as (1, 1).
TSize TdxOfficeMetafile::ConvertSizeToTwips(TSize ASize) {
  // In 64 bits: a header may state any 32-bit size.
  return {AtLeastOne(double(int64_t(ASize.cx) * 72 / 127)),
          AtLeastOne(double(int64_t(ASize.cy) * 72 / 127))};
}

TSize TdxOfficeMetafile::CalculateImageSizeInModelUnits(
    TdxDocumentModelUnitConverter& AUnitConverter) {
  return AtLeastOne(AUnitConverter.HundredthsOfMillimeterToModelUnits(SizeInOriginalUnits()));
}

// Overrides the raster route, which needs pixels that a metafile does not have.
std::vector<uint8_t> TdxOfficeMetafile::GetWmfImageBytes() {
  if (RawFormat() == TdxOfficeImageFormat::Wmf)
    return ImageBytes();
  // A conversion error is turned into the unsupported-format error that the raster version raises
  // too; other exceptions pass through unchanged.
  try {
    return ConvertEmfToWmf(ImageBytes());
  } catch (const EConvertError&) {
    RaiseUnsupportedFormat();
  }
}

std::vector<uint8_t> TdxOfficeMetafile::GetEmfImageBytes() {
  if (RawFormat() == TdxOfficeImageFormat::Emf)
    return ImageBytes();
  RaiseUnsupportedFormat();
}

// Picks the concrete class from the raw format, since the base Clone would create a plain raster
// picture and lose the metafile measuring.
std::unique_ptr<TdxOfficeImage> TdxOfficeMetafile::Clone() const {
  auto& self = const_cast<TdxOfficeMetafile&>(*this);
  std::unique_ptr<TdxOfficeMetafile> result;
  if (RawFormat() == TdxOfficeImageFormat::Emf)
    result = std::make_unique<TdxOfficeEmfImage>(self.ImageBytes());
  else
    result = std::make_unique<TdxOfficeWmfImage>(self.ImageBytes());
  result->CopyOfficeFieldsFrom(*this);
  // The measured size is not among the office fields, so it is carried over separately and the
  // copy need not measure again.
  result->FMetafileSize = FMetafileSize;
  return result;
}

// ---- TdxOfficeImageReference ------------------------------------------------

TdxOfficeImageReference::TdxOfficeImageReference(TdxImageCache* AOwner, TdxOfficeImage* AImage)
    : TdxOfficeImage(TNoData{}), FOwner(AOwner), FImage(AImage) {
  // The pointers are stored unowned. Rejecting nil here is what allows the forwarding methods to
  // use FImage without a test.
  if (!AOwner)
    RaiseArgumentNil(u"AOwner");
  if (!AImage)
    RaiseArgumentNil(u"AImage");
}

// Both Clone methods create their result through this virtual method, so a derived reference
// overrides it to get clones of its own kind.
std::unique_ptr<TdxOfficeImageReference>
TdxOfficeImageReference::CreateReference(TdxImageCache* AOwner, TdxOfficeImage* AImage) const {
  return std::make_unique<TdxOfficeImageReference>(AOwner, AImage);
}

// The copy starts without a listener; whoever takes it must set one.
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
  // The key in the old cache is used again when there is one, which saves computing the checksum;
  // otherwise the checksum serves as the key.
  if (!FOwner->TryGetImageKey(FImage, key))
    key = FImage->CalculateCrc32();
  // The picture is passed along with the key because different contents may share a checksum.
  TdxOfficeImage* target = AOwner->FindImage(key, *FImage);
  // The target cache receives a clone, as each cache owns its pictures and this one still belongs
  // to FOwner.
  if (!target)
    target = AOwner->AddImage(FImage->Clone(), key);
  return CreateReference(AOwner, target);
}

// Swaps the pointer without telling the listener. Code that replaces the picture has to call
// RaiseNativeImageChanging before and RaiseNativeImageChanged after it.
void TdxOfficeImageReference::SetImage(TdxOfficeImage* AImage) {
  if (!AImage)
    RaiseArgumentNil(u"AImage");
  FImage = AImage;
}

void TdxOfficeImageReference::RaiseNativeImageChanging() {
  if (FListener)
    FListener->NativeImageChanging(*this);
}

// Call this after SetImage, so that a listener reading the reference meets the new picture.
void TdxOfficeImageReference::RaiseNativeImageChanged(TSize ADesiredImageSizeInTwips) {
  if (FListener)
    FListener->NativeImageChanged(*this, ADesiredImageSizeInTwips);
}

} // namespace zendrel
