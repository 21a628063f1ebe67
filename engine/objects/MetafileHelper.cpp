/*
 * Recognises WMF and EMF bytes, measures them, and puts the missing headers around bare bitmap
 * data so that the picture loader can take it. The metafile functions share a bounds-checked
 * little-endian reader and two record walks over one byte vector held in memory. CreateMetafile
 * tries WMF, then EMF, then the general loader; on the WMF path it also runs the dimension
 * calculator, whose two fields carry what the records set into the final conversion. The bitmap
 * functions work the other way, building a WMF or BMP byte by byte. CalculateImageDisplayBounds
 * stands apart: it touches no bytes and only computes a rectangle.
 */
#include "engine/objects/MetafileHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Exceptions.h"
#include "platform/core/ReaderLimits.h"
#include "platform/drawing/Imaging.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

constexpr uint32_t WmfPlaceableKey = 0x9AC6CDD7;
// These sizes are in bytes, while WMF size fields count 16-bit words: the 18 bytes of the metafile
// header are the 9 words that the header states about itself.
constexpr size_t WmfPlaceableSize = 22;
constexpr size_t WmfHeaderSize = 18;
constexpr uint16_t META_SETMAPMODE = 0x0103;
constexpr uint16_t META_SETWINDOWEXT = 0x020C;
constexpr uint16_t META_STRETCHDIB = 0x0F43;
constexpr uint32_t EMR_HEADER = 1;
constexpr uint32_t EMR_SETWINDOWEXTEX = 9;
constexpr uint32_t EMR_EOF = 14;

// Little-endian reads that give 0 past the end; callers check Has first
// where the answer matters.
class TReader {
public:
  // Keeps a reference, not a copy: the vector must outlive the reader and must not be moved from
  // while the reader is in use.
  explicit TReader(const std::vector<uint8_t>& ABytes) : FBytes(ABytes) {}
  bool Has(uint64_t AOffset, uint64_t ACount) const {
    // Subtracting from the size instead of adding offset and count keeps a huge offset or count
    // from wrapping round; the first test keeps the subtraction from going below zero.
    return AOffset <= FBytes.size() && ACount <= FBytes.size() - AOffset;
  }
  uint32_t U16(uint64_t AOffset) const { return Read(AOffset, 2); }
  uint32_t U32(uint64_t AOffset) const { return Read(AOffset, 4); }
  // The cast through int16_t restores the sign: bytes FF FF read as 65535 in U16 and as -1 here.
  int32_t I16(uint64_t AOffset) const { return static_cast<int16_t>(U16(AOffset)); }
  int32_t I32(uint64_t AOffset) const { return static_cast<int32_t>(U32(AOffset)); }
  size_t Size() const { return FBytes.size(); }

private:
  uint32_t Read(uint64_t AOffset, int ACount) const {
    if (!Has(AOffset, static_cast<uint64_t>(ACount)))
      return 0;
    uint32_t result = 0;
    // Goes from the last byte to the first, so the first byte ends up lowest: CD AB gives 0xABCD.
    for (int i = ACount - 1; i >= 0; --i)
      result = result << 8 | FBytes[AOffset + static_cast<uint64_t>(i)];
    return result;
  }
  const std::vector<uint8_t>& FBytes;
};

// Where the records of a WMF metafile begin: after the placeable header
// (when there is one) and the metafile header; 0 when the bytes are no WMF.
uint64_t WmfRecordsStart(const TReader& AReader) {
  // A result of 0 can mean failure because a real start is never that low: it is 18 without the
  // placeable header and 40 with it.
  uint64_t header = AReader.U32(0) == WmfPlaceableKey ? WmfPlaceableSize : 0;
  if (!AReader.Has(header, WmfHeaderSize))
    return 0;
  uint32_t type = AReader.U16(header);
  uint32_t words = AReader.U16(header + 2);
  // Type 1 is a metafile in memory, 2 one on disk. WMF has no signature of its own, so the type
  // and the header size of 9 words are what tell it from other data.
  if ((type != 1 && type != 2) || words != 9)
    return 0;
  return header + WmfHeaderSize;
}

// Calls AVisit(function, offset of the parameters, parameter bytes) for
// every record; a record must hold its own size and function and lie inside
// the bytes, so the walk always advances and stops at the end.
template <class F>
void WalkWmfRecords(const TReader& AReader, uint64_t AStart, F&& AVisit) {
  uint64_t offset = AStart;
  while (AReader.Has(offset, 6)) {
    // The size field counts words and includes the record's own 6 bytes. Widening before doubling
    // keeps a large file value from wrapping to a small one. A window extent record states 5
    // words, so it takes 10 bytes and leaves 4 for parameters.
    uint64_t size = uint64_t(AReader.U32(offset)) * 2;
    uint32_t function = AReader.U16(offset + 4);
    // Function 0 is the end record. A size below 6 would stall the walk or make the parameter
    // length wrap. Records visited before a bad one keep their effect.
    if (size < 6 || !AReader.Has(offset, size) || function == 0)
      return;
    AVisit(function, offset + 6, size - 6);
    offset += size;
  }
}

// EMF counterpart of the WMF walk: type comes before size, and the size is already in bytes,
// including these 8. The walk starts at offset 0, so the header record is visited too.
template <class F>
void WalkEmfRecords(const TReader& AReader, F&& AVisit) {
  uint64_t offset = 0;
  while (AReader.Has(offset, 8)) {
    uint32_t type = AReader.U32(offset);
    uint64_t size = AReader.U32(offset + 4);
    if (size < 8 || !AReader.Has(offset, size) || type == EMR_EOF)
      return;
    AVisit(type, offset + 8, size - 8);
    offset += size;
  }
}

// Rounded and held in 32 bits: sizes come from files.
int32_t RoundToInt(double AValue) {
  const double rounded = std::nearbyint(AValue);
  // Written as a negated comparison so that NaN, which fails every comparison, also lands here
  // instead of reaching the cast, where it would be undefined behaviour. With the default rounding
  // mode halves go to the even neighbour: 2.5 gives 2.
  if (!(rounded > double(MinInt)))
    return MinInt;
  return rounded < double(MaxInt) ? static_cast<int32_t>(rounded) : MaxInt;
}

// Appends the low 16 bits, low byte first, and drops the rest; negative values cast to unsigned
// keep their two's complement form.
void WriteU16(std::vector<uint8_t>& AOut, uint32_t AValue) {
  AOut.push_back(static_cast<uint8_t>(AValue));
  AOut.push_back(static_cast<uint8_t>(AValue >> 8));
}

void WriteU32(std::vector<uint8_t>& AOut, uint32_t AValue) {
  WriteU16(AOut, AValue & 0xFFFF);
  WriteU16(AOut, AValue >> 16);
}

// Takes the bytes by value so that callers can move them into the stream without a copy.
std::unique_ptr<TdxOfficeImage> LoadFromBytes(std::vector<uint8_t> ABytes) {
  MemoryStream stream(std::move(ABytes));
  return TdxOfficeImage::LoadOfficeImageFromStream(stream);
}

} // namespace

// ---- Headers ------------------------------------------------------------------

TdxMetafileHeaderInfo ReadWmfHeader(const std::vector<uint8_t>& ABytes) {
  // A WMF without a placeable header is still valid but leaves both sizes at zero, so Valid must
  // not be read as "size known".
  TReader reader(ABytes);
  TdxMetafileHeaderInfo result;
  if (WmfRecordsStart(reader) == 0)
    return result;
  result.Valid = true;
  if (reader.U32(0) == WmfPlaceableKey) {
    // The bounds are left, top, right and bottom at 6, 8, 10 and 12; the absolute value accepts
    // flipped bounds. Differences of 16-bit values fit easily in an int32_t.
    int32_t width = std::abs(reader.I16(10) - reader.I16(6));
    int32_t height = std::abs(reader.I16(12) - reader.I16(8));
    int32_t inch = static_cast<int32_t>(reader.U16(14));
    // The units per inch divide below, so a zero leaves the sizes unset. A width of 2880 at 1440
    // units per inch gives 5080 hundredths of a millimetre and 192 pixels.
    if (inch > 0) {
      result.SizeInHundredthsOfMillimeter = {RoundToInt(width * 2540.0 / inch),
                                             RoundToInt(height * 2540.0 / inch)};
      result.SizeInPixels = {RoundToInt(width * 96.0 / inch), RoundToInt(height * 96.0 / inch)};
    }
  }
  return result;
}

TdxMetafileHeaderInfo ReadEmfHeader(const std::vector<uint8_t>& ABytes) {
  TReader reader(ABytes);
  TdxMetafileHeaderInfo result;
  // The 44 bytes reach just past the signature at offset 40, which spells " EMF" in file order.
  // All the reads below lie inside that range, so none of them falls back to 0.
  if (!reader.Has(0, 44) || reader.U32(0) != EMR_HEADER || reader.U32(40) != 0x464D4520)
    return result;
  result.Valid = true;
  // The bounds are in device pixels, the frame in hundredths of a
  // millimetre, both inclusive.
  int64_t boundsWidth = int64_t(reader.I32(16)) - reader.I32(8) + 1;
  // The subtraction is done in 64 bits because two 32-bit file values can differ by more than 32
  // bits hold. Top 0 and bottom 99 give 100 pixels.
  int64_t boundsHeight = int64_t(reader.I32(20)) - reader.I32(12) + 1;
  int64_t frameWidth = int64_t(reader.I32(32)) - reader.I32(24);
  int64_t frameHeight = int64_t(reader.I32(36)) - reader.I32(28);
  auto clamp = [](int64_t AValue) {
    // Reversed bounds come out negative and become 0 here, unlike in the WMF header, where they
    // are mirrored.
    return static_cast<int32_t>(std::clamp<int64_t>(AValue, 0, MaxInt));
  };
  result.SizeInPixels = {clamp(boundsWidth), clamp(boundsHeight)};
  result.SizeInHundredthsOfMillimeter = {clamp(frameWidth), clamp(frameHeight)};
  return result;
}

// ---- TdxMetafilePhysicalDimensionCalculator -----------------------------------

int32_t TdxMetafilePhysicalDimensionCalculator::ConvertLogicalUnitsToHundredthsOfMillimeter(
    int32_t AValue) {
  // Takes one logical unit as 1/96 inch and ignores the sign, since extents may be negative to
  // flip an axis: -192 gives 5080. Going to double first also covers MinInt, whose absolute value
  // no int32_t holds.
  return RoundToInt(std::fabs(double(AValue)) * 2540.0 / 96.0);
}

// Returns whether the bytes are a WMF, not whether an extent was found; the fields keep their
// earlier values when no record sets them. If several records set the same field, the last one
// wins.
bool TdxMetafilePhysicalDimensionCalculator::CalculateWmfPhysicalDimension(
    const std::vector<uint8_t>& ABytes) {
  TReader reader(ABytes);
  uint64_t start = WmfRecordsStart(reader);
  if (start == 0)
    return false;
  WalkWmfRecords(reader, start, [&](uint32_t AFunction, uint64_t AParams, uint64_t ALength) {
    // WMF stores the parameters in reverse, height before width, hence the swapped offsets. The
    // length checks keep a short record from being filled up from the record after it.
    if (AFunction == META_SETWINDOWEXT && ALength >= 4)
      FWindowExtent = {reader.I16(AParams + 2), reader.I16(AParams)};
    else if (AFunction == META_SETMAPMODE && ALength >= 2)
      FMapMode = static_cast<uint8_t>(reader.U16(AParams));
  });
  return true;
}

bool TdxMetafilePhysicalDimensionCalculator::CalculateEmfPhysicalDimension(
    const std::vector<uint8_t>& ABytes) {
  if (!ReadEmfHeader(ABytes).Valid)
    return false;
  TReader reader(ABytes);
  WalkEmfRecords(reader, [&](uint32_t AType, uint64_t AParams, uint64_t ALength) {
    // Here width comes first and both are 32 bits. The mapping mode is not collected, as Calculate
    // looks at it for WMF only.
    if (AType == EMR_SETWINDOWEXTEX && ALength >= 8)
      FWindowExtent = {reader.I32(AParams), reader.I32(AParams + 4)};
  });
  return true;
}

TSize TdxMetafilePhysicalDimensionCalculator::Calculate(TdxOfficeImage& AImage,
                                                        const std::vector<uint8_t>& ABytes) {
  // Clears what an earlier call left, so one calculator can measure several pictures. MM_HIMETRIC
  // is thus the mode of a WMF that sets none.
  FWindowExtent = {};
  FMapMode = MM_HIMETRIC;
  bool isWmf = CalculateWmfPhysicalDimension(ABytes);
  // Bytes of neither kind have no records to measure, so the picture's own physical dimension is
  // used.
  if (!isWmf && !CalculateEmfPhysicalDimension(ABytes)) {
    TSizeF dimension = AImage.PhysicalDimension();
    return {RoundToInt(dimension.cx), RoundToInt(dimension.cy)};
  }
  if (FWindowExtent == TSize{})
    FWindowExtent = AImage.SizeInPixels();
  // In this mode a logical unit is already a hundredth of a millimetre, so the extent needs no
  // conversion; a window of 2540 units stays 2540. Other modes go through the 96 per inch
  // conversion below.
  if (isWmf && FMapMode == MM_HIMETRIC)
    return FWindowExtent;
  return {ConvertLogicalUnitsToHundredthsOfMillimeter(FWindowExtent.cx),
          ConvertLogicalUnitsToHundredthsOfMillimeter(FWindowExtent.cy)};
}

// ---- TdxMetafileHelper ---------------------------------------------------------

std::unique_ptr<TdxOfficeImage> TdxMetafileHelper::CreateMetafile(Stream& AStream, uint8_t AMapMode,
                                                                  int32_t AWidth, int32_t AHeight) {
  // The mapping mode and extent of the caller are those the records state;
  // the picture measures itself from them.
  (void)AMapMode;
  (void)AWidth;
  (void)AHeight;
  // Rewinds first, so the caller's position does not matter and the whole stream is read.
  AStream.SetPosition(0);
  int64_t size = AStream.Size();
  if (size <= 0 || size > MaxInt)
    return nullptr;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  AStream.ReadBuffer(bytes.data(), size);
  if (ReadWmfHeader(bytes).Valid) {
    auto result = std::make_unique<TdxOfficeWmfImage>(std::move(bytes));
    TdxMetafilePhysicalDimensionCalculator calculator;
    // The local vector was moved into the picture above, so the calculator has to read the bytes
    // back from there.
    result->SetMetafileSizeInHundredthsOfMillimeter(
        calculator.Calculate(*result, result->ImageBytes()));
    return result;
  }
  if (ReadEmfHeader(bytes).Valid)
    return std::make_unique<TdxOfficeEmfImage>(std::move(bytes));
  return LoadFromBytes(std::move(bytes));
}

// ---- Bitmaps -------------------------------------------------------------------

std::vector<uint8_t> CreateWmfFromBitmapFile(const std::vector<uint8_t>& ABitmapFile,
                                             int32_t AWidth, int32_t AHeight) {
  constexpr size_t FileHeaderSize = 14;
  // The sides are written as 16-bit fields that readers take as signed, which sets the 32767
  // limit. Refusing files of 14 bytes or fewer keeps the size subtraction below from wrapping.
  if (AWidth <= 0 || AHeight <= 0 || AWidth > 32767 || AHeight > 32767 ||
      ABitmapFile.size() <= FileHeaderSize)
    RaiseUnsupportedFormat();
  const uint64_t dibSize = ABitmapFile.size() - FileHeaderSize;
  const uint64_t mapModeWords = 4;
  const uint64_t windowExtWords = 5;
  // Counts 6 bytes of record head, 4 of raster operation, 2 of colour usage, 8 parameters of 2
  // bytes and the DIB, rounded up to whole words. A DIB of 44 bytes gives 36 words, and the
  // metafile 9 + 4 + 5 + 36 + 3 = 57 words, or 114 bytes. These counts must follow any change to
  // the writes below.
  const uint64_t stretchWords = (6 + 4 + 2 + 8 * 2 + dibSize + 1) / 2;
  const uint64_t eofWords = 3;
  const uint64_t totalWords =
      WmfHeaderSize / 2 + mapModeWords + windowExtWords + stretchWords + eofWords;
  if (totalWords > 0x7FFFFFFF)
    RaiseUnsupportedFormat();
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(totalWords * 2));
  // The metafile header: in memory, 9 words, version 3.
  WriteU16(out, 1);
  WriteU16(out, 9);
  WriteU16(out, 0x0300);
  WriteU32(out, static_cast<uint32_t>(totalWords));
  WriteU16(out, 0);
  // The header states its largest record here. The stretch record is that one even with a tiny
  // DIB: its fixed part alone takes 14 words, against 5 for the window extent.
  WriteU32(out, static_cast<uint32_t>(stretchWords));
  WriteU16(out, 0);
  // One logical unit a pixel, and a window over the picture, so readers
  // measure it.
  WriteU32(out, static_cast<uint32_t>(mapModeWords));
  WriteU16(out, META_SETMAPMODE);
  WriteU16(out, MM_ANISOTROPIC);
  WriteU32(out, static_cast<uint32_t>(windowExtWords));
  WriteU16(out, META_SETWINDOWEXT);
  WriteU16(out, static_cast<uint32_t>(AHeight));
  WriteU16(out, static_cast<uint32_t>(AWidth));
  // The stretch-DIB record: parameters in reverse order, then the DIB.
  const int32_t sourceWidth = AWidth, sourceHeight = AHeight;
  WriteU32(out, static_cast<uint32_t>(stretchWords));
  WriteU16(out, META_STRETCHDIB);
  WriteU32(out, 0x00CC0020); // SRCCOPY
  WriteU16(out, 0);          // DIB_RGB_COLORS
  for (int32_t value : {sourceHeight, sourceWidth, 0, 0, AHeight, AWidth, 0, 0})
    WriteU16(out, static_cast<uint32_t>(value));
  // Leaves out the BMP file header: the record holds the DIB alone, starting with its info header.
  out.insert(out.end(), ABitmapFile.begin() + FileHeaderSize, ABitmapFile.end());
  // Pads an odd DIB to a word, the byte that the rounding in stretchWords has already counted.
  if (dibSize % 2 != 0)
    out.push_back(0);
  WriteU32(out, eofWords);
  WriteU16(out, 0);
  return out;
}

// AFileSize counts these 14 bytes too, and ABitsOffset is measured from the start of the file. The
// zero between them covers two reserved 16-bit fields.
void WriteBitmapFileHeader(Stream& AWriter, uint32_t AFileSize, uint32_t ABitsOffset) {
  std::vector<uint8_t> header = {'B', 'M'};
  WriteU32(header, AFileSize);
  WriteU32(header, 0);
  WriteU32(header, ABitsOffset);
  AWriter.WriteBuffer(header.data(), static_cast<int64_t>(header.size()));
}

std::unique_ptr<TdxOfficeImage> CreateOfficeImageFromDib(Stream& AStream) {
  const int64_t start = AStream.Position();
  const int64_t dibSize = AStream.Size() - start;
  // A DIB starts with its header, whose smallest form takes 12 bytes. Adding 14 leaves room for
  // the file header within 32 bits.
  if (dibSize < 12 || dibSize + 14 > int64_t(MaxInt))
    return nullptr;
  std::vector<uint8_t> dib(static_cast<size_t>(dibSize));
  AStream.ReadBuffer(dib.data(), dibSize);
  // The first field of a DIB header is its own length in bytes; it comes from the data, so it is
  // checked before use.
  const uint32_t headerSize = TReader(dib).U32(0);
  // The header must lie inside the DIB.
  if (headerSize < 12 || headerSize > uint64_t(dibSize))
    return nullptr;
  MemoryStream file;
  WriteBitmapFileHeader(file, static_cast<uint32_t>(dibSize + 14), 14 + headerSize);
  file.WriteBuffer(dib.data(), dibSize);
  // Writing left the position at the end; the loader has to start at the file header.
  file.SetPosition(0);
  return TdxOfficeImage::LoadOfficeImageFromStream(file);
}

std::unique_ptr<TdxOfficeImage> CreateOfficeImageFromBitmapBits(Stream& AStream, int32_t AWidth,
                                                                int32_t AHeight, int32_t APlanes,
                                                                int32_t ABitsPerPixel,
                                                                int32_t ABytesPerLine) {
  if (AWidth <= 0 || AHeight <= 0 || ABytesPerLine <= 0 || APlanes <= 0 || ABitsPerPixel <= 0 ||
      ABitsPerPixel > 32)
    return nullptr;
  // Multiplied in 64 bits, as height and bytes per line can each be near the 32-bit limit.
  const int64_t imageSize = int64_t(AHeight) * ABytesPerLine;
  const int64_t sourceSize = AStream.Size() - AStream.Position();
  // Rows the stream does not hold, or pixels beyond the decoder's cap.
  if (imageSize > sourceSize || int64_t(AWidth) * AHeight > ReaderLimits::PicturePixelBytes / 4)
    return nullptr;
  const std::vector<TdxAlphaColor>& palette = GetDefaultPalette(ABitsPerPixel);
  const int64_t paletteBytes = 4 * int64_t(palette.size());
  // 54 is the 14-byte file header plus the 40-byte info header. Four bits per pixel add 16 colours
  // of 4 bytes, so the pixels start at 118; 24 bits have no palette and start at 54.
  const int64_t fileSize = paletteBytes + sourceSize + 54;
  if (fileSize > int64_t(MaxInt))
    return nullptr;
  MemoryStream file;
  WriteBitmapFileHeader(file, static_cast<uint32_t>(fileSize),
                        static_cast<uint32_t>(paletteBytes + 54));
  std::vector<uint8_t> info;
  // Starts the 40-byte info header, whose field order is fixed: size, width, height, planes, bits,
  // compression (0 for none), image size, two resolutions, colours used and important colours.
  WriteU32(info, 40);
  WriteU32(info, static_cast<uint32_t>(AWidth));
  WriteU32(info, static_cast<uint32_t>(AHeight));
  WriteU16(info, static_cast<uint32_t>(APlanes));
  WriteU16(info, static_cast<uint32_t>(ABitsPerPixel));
  WriteU32(info, 0);
  WriteU32(info, static_cast<uint32_t>(imageSize));
  WriteU32(info, 0);
  WriteU32(info, 0);
  WriteU32(info, static_cast<uint32_t>(palette.size()));
  WriteU32(info, 0);
  for (TdxAlphaColor color : palette) {
    // BMP palette entries run blue, green, red and a reserved zero, so the alpha byte of the
    // colour is dropped.
    info.push_back(static_cast<uint8_t>(color));       // blue
    info.push_back(static_cast<uint8_t>(color >> 8));  // green
    info.push_back(static_cast<uint8_t>(color >> 16)); // red
    info.push_back(0);
  }
  file.WriteBuffer(info.data(), static_cast<int64_t>(info.size()));
  uint8_t block[1024];
  // Copies all that is left of the stream, not just imageSize bytes, to match the file size
  // already written in the header.
  for (int64_t left = sourceSize; left > 0;) {
    const int64_t count = std::min<int64_t>(left, sizeof(block));
    AStream.ReadBuffer(block, count);
    file.WriteBuffer(block, count);
    left -= count;
  }
  file.SetPosition(0);
  return TdxOfficeImage::LoadOfficeImageFromStream(file);
}

// Returns references to function statics, which stay valid after the call, so callers need not
// copy them.
const std::vector<TdxAlphaColor>& GetDefaultPalette(int32_t ABitsPerPixel) {
  // The sixteen colours of the classic display adapters.
  static const std::vector<TdxAlphaColor> sixteen = {
      0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
      0xFF008080, 0xFF808080, 0xFFC0C0C0, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
      0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
  static const std::vector<TdxAlphaColor> mono = {0xFF000000, 0xFFFFFFFF};
  // The sixteen colours, a 6 × 6 × 6 colour cube and black for the rest.
  static const std::vector<TdxAlphaColor> twoHundredFiftySix = [] {
    // Relies on sixteen being declared, and so initialised, before this one.
    std::vector<TdxAlphaColor> result = sixteen;
    for (uint32_t r = 0; r < 6; ++r)
      for (uint32_t g = 0; g < 6; ++g)
        for (uint32_t b = 0; b < 6; ++b)
          result.push_back(0xFF000000 | (r * 51) << 16 | (g * 51) << 8 | b * 51);
    // 16 + 216 makes 232 entries; the last 24 are filled up so that every 8-bit index has a
    // colour.
    result.resize(256, 0xFF000000);
    return result;
  }();
  static const std::vector<TdxAlphaColor> none;
  switch (ABitsPerPixel) {
  case 1:
    return mono;
  case 4:
    return sixteen;
  case 8:
    return twoHundredFiftySix;
  default:
    return none;
  }
}

TRectF CalculateImageDisplayBounds(const TRectF& ABounds, TSize AImageSize,
                                   TdxImageSizeMode ASizeMode) {
  const float width = float(AImageSize.cx), height = float(AImageSize.cy);
  TRectF image{0, 0, width, height};
  auto moveTo = [&](float ALeft, float ATop) {
    return TRectF{ALeft, ATop, ALeft + width, ATop + height};
  };
  auto zoom = [&]() {
    // Both heights divide below; without this test a flat box or picture would give infinite or
    // NaN ratios.
    if (height <= 0 || ABounds.Height() <= 0)
      return image;
    const float boxRatio = ABounds.Width() / ABounds.Height();
    const float imageRatio = width / height;
    // A box wider in proportion than the picture is filled in height and centred across: a 100 ×
    // 100 picture in a 200 × 100 box gets width 100 and left offset 50. Otherwise the width is
    // filled: 400 × 100 in the same box gets height 50 and top offset 25.
    if (boxRatio > imageRatio) {
      const float w = ABounds.Height() * imageRatio;
      const float left = ABounds.Left + (ABounds.Width() - w) / 2;
      return TRectF{left, ABounds.Top, left + w, ABounds.Bottom};
    }
    // A picture of zero width has ratio 0 and gets zero height instead of a division by zero.
    const float h = imageRatio > 0 ? ABounds.Width() / imageRatio : 0;
    const float top = ABounds.Top + (ABounds.Height() - h) / 2;
    return TRectF{ABounds.Left, top, ABounds.Right, top + h};
  };
  switch (ASizeMode) {
  case TdxImageSizeMode::Normal:
  case TdxImageSizeMode::AutoSize:
    return moveTo(ABounds.Left, ABounds.Top);
  case TdxImageSizeMode::StretchImage:
    return ABounds;
  case TdxImageSizeMode::CenterImage:
    return moveTo(ABounds.Left + (ABounds.Width() - width) / 2,
                  ABounds.Top + (ABounds.Height() - height) / 2);
  case TdxImageSizeMode::ZoomImage:
    return zoom();
  case TdxImageSizeMode::Squeeze:
    if (width > ABounds.Width() || height > ABounds.Height())
      return zoom();
    return image;
  case TdxImageSizeMode::Tile:
    return image;
  }
  // Reached only by a value outside the listed modes, as each case above returns.
  return image;
}

} // namespace zendrel
