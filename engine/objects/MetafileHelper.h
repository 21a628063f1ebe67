// Pictures from the raw forms the RTF and binary readers meet: metafile
// bits with a separate mapping mode and extent, device-independent bitmaps
// without a file header and bare bitmap rows, and the placing of a picture
// in a box. Every size and count read from such data is checked against the
// data's length before it is used.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/objects/OfficeImage.h"
#include "platform/core/Types.h"

namespace zendrel {

class Stream;

// Mapping modes of metafile bits.
constexpr uint8_t MM_TEXT = 1;
constexpr uint8_t MM_HIMETRIC = 3;
constexpr uint8_t MM_ISOTROPIC = 7;
constexpr uint8_t MM_ANISOTROPIC = 8;

class TdxMetafileHelper {
public:
  // A WMF or EMF picture of the bytes from position 0, or, when they are no
  // metafile, whatever LoadOfficeImageFromStream makes of them (may be nil).
  // The mapping mode and extent of the bits are measured from their records.
  static std::unique_ptr<TdxOfficeImage> CreateMetafile(Stream& AStream, uint8_t AMapMode,
                                                        int32_t AWidth, int32_t AHeight);
};

// The physical size of metafile bytes in hundredths of a millimetre, from
// the window extent and mapping mode their records set.
class TdxMetafilePhysicalDimensionCalculator {
public:
  TSize Calculate(TdxOfficeImage& AImage, const std::vector<uint8_t>& ABytes);

  static int32_t ConvertLogicalUnitsToHundredthsOfMillimeter(int32_t AValue);

private:
  bool CalculateWmfPhysicalDimension(const std::vector<uint8_t>& ABytes);
  bool CalculateEmfPhysicalDimension(const std::vector<uint8_t>& ABytes);

  uint8_t FMapMode = MM_HIMETRIC;
  TSize FWindowExtent;
};

// What the header of a metafile says about its size; Valid false when the
// bytes are no metafile of that kind.
struct TdxMetafileHeaderInfo {
  bool Valid = false;
  // Hundredths of a millimetre; (0, 0) when the header states none.
  TSize SizeInHundredthsOfMillimeter;
  TSize SizeInPixels;
};
TdxMetafileHeaderInfo ReadWmfHeader(const std::vector<uint8_t>& ABytes);
TdxMetafileHeaderInfo ReadEmfHeader(const std::vector<uint8_t>& ABytes);

// A WMF metafile that draws ABitmapFile (a BMP file) stretched over
// AWidth × AHeight pixels with one stretch-DIB record. Sides above 32767
// raise "File format is not supported".
std::vector<uint8_t> CreateWmfFromBitmapFile(const std::vector<uint8_t>& ABitmapFile,
                                             int32_t AWidth, int32_t AHeight);

// A picture of a DIB (info header, colours, bits) given a file header; nil
// when the header's sizes do not fit the data or the result is no picture.
std::unique_ptr<TdxOfficeImage> CreateOfficeImageFromDib(Stream& AStream);
// A picture of bare rows: bytes per line × height bytes from the stream's
// position; nil when a size is not positive, the rows exceed the stream or
// the pixels exceed the decoder's cap.
std::unique_ptr<TdxOfficeImage> CreateOfficeImageFromBitmapBits(Stream& AStream, int32_t AWidth,
                                                                int32_t AHeight, int32_t APlanes,
                                                                int32_t ABitsPerPixel,
                                                                int32_t ABytesPerLine);
// The 14-byte file header of a BMP file.
void WriteBitmapFileHeader(Stream& AWriter, uint32_t AFileSize, uint32_t ABitsOffset);
// The palette a new indexed picture of the bit count gets (1, 4 or 8
// bits); empty for other counts.
const std::vector<TdxAlphaColor>& GetDefaultPalette(int32_t ABitsPerPixel);

// Where a picture of AImageSize pixels is drawn in ABounds.
TRectF CalculateImageDisplayBounds(const TRectF& ABounds, TSize AImageSize,
                                   TdxImageSizeMode ASizeMode);

} // namespace zendrel
