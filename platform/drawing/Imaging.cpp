#include "platform/drawing/Imaging.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include <libdeflate.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/core/ReaderLimits.h"
#include "platform/core/Types.h"
#include "platform/drawing/PageDeflate.h"

namespace zendrel {

struct Bitmap::TData {
  QImage Image;
};

QImage& BitmapImage(Bitmap& ABitmap) {
  return ABitmap.FData->Image;
}

const QImage& BitmapImage(const Bitmap& ABitmap) {
  return ABitmap.FData->Image;
}

namespace {

constexpr double MetresPerInch = 0.0254;

// A bounds-checked view of the header bytes; a read past the end gives 0
// and marks the view failed, so walks stop at the end.
class TByteView {
public:
  TByteView(const uint8_t* AData, size_t ASize, bool ABigEndian)
      : FData(AData), FSize(ASize), FBigEndian(ABigEndian) {}

  bool Has(uint64_t AOffset, uint64_t ACount) const {
    return AOffset <= FSize && ACount <= FSize - AOffset;
  }
  uint32_t U16(uint64_t AOffset) const { return Read(AOffset, 2); }
  uint32_t U32(uint64_t AOffset) const { return Read(AOffset, 4); }
  size_t Size() const { return FSize; }

private:
  uint32_t Read(uint64_t AOffset, int ACount) const {
    if (!Has(AOffset, static_cast<uint64_t>(ACount)))
      return 0;
    uint32_t result = 0;
    for (int i = 0; i < ACount; ++i) {
      uint32_t byte = FData[AOffset + static_cast<uint64_t>(FBigEndian ? i : ACount - 1 - i)];
      result = result << 8 | byte;
    }
    return result;
  }

  const uint8_t* FData;
  size_t FSize;
  bool FBigEndian;
};

bool Positive(double AHorizontal, double AVertical) {
  return AHorizontal > 0 && AVertical > 0 && std::isfinite(AHorizontal) && std::isfinite(AVertical);
}

bool SetResult(double AHorizontal, double AVertical, float& AOutH, float& AOutV) {
  if (!Positive(AHorizontal, AVertical))
    return false;
  AOutH = static_cast<float>(AHorizontal);
  AOutV = static_cast<float>(AVertical);
  return true;
}

bool ReadPngResolution(const uint8_t* AData, size_t ASize, float& AH, float& AV) {
  TByteView view(AData, ASize, true);
  uint64_t offset = 8;
  while (view.Has(offset, 8)) {
    uint64_t length = view.U32(offset);
    uint32_t type = view.U32(offset + 4);
    if (type == 0x70485973 /* pHYs */ && length >= 9 && view.Has(offset + 8, 9)) {
      if (AData[offset + 16] != 1) // the unit is not the metre: an aspect ratio only
        return false;
      return SetResult(view.U32(offset + 8) * MetresPerInch, view.U32(offset + 12) * MetresPerInch,
                       AH, AV);
    }
    if (type == 0x49444154 /* IDAT */ || type == 0x49454E44 /* IEND */)
      return false;
    offset += 12 + length; // length, type, data and CRC; always advances
  }
  return false;
}

bool ReadTiffResolution(const uint8_t* AData, size_t ASize, float& AH, float& AV) {
  if (ASize < 8 || !((AData[0] == 'I' && AData[1] == 'I') || (AData[0] == 'M' && AData[1] == 'M')))
    return false;
  TByteView view(AData, ASize, AData[0] == 'M');
  uint64_t ifd = view.U32(4);
  if (!view.Has(ifd, 2))
    return false;
  uint32_t count = view.U16(ifd);
  double x = 0, y = 0;
  uint32_t unit = 2; // inches unless stated otherwise
  for (uint32_t i = 0; i < count && view.Has(ifd + 2 + uint64_t(i) * 12, 12); ++i) {
    uint64_t entry = ifd + 2 + uint64_t(i) * 12;
    uint32_t tag = view.U16(entry);
    uint32_t type = view.U16(entry + 2);
    if ((tag == 282 || tag == 283) && type == 5) { // a RATIONAL at an offset
      uint64_t at = view.U32(entry + 8);
      if (!view.Has(at, 8) || view.U32(at + 4) == 0)
        continue;
      double value = double(view.U32(at)) / double(view.U32(at + 4));
      (tag == 282 ? x : y) = value;
    } else if (tag == 296 && type == 3)
      unit = view.U16(entry + 8);
  }
  if (unit == 3)
    return SetResult(x * 2.54, y * 2.54, AH, AV);
  if (unit != 2)
    return false;
  return SetResult(x, y, AH, AV);
}

bool ReadJpegResolution(const uint8_t* AData, size_t ASize, float& AH, float& AV) {
  TByteView view(AData, ASize, true);
  uint64_t offset = 2;
  while (view.Has(offset, 4) && AData[offset] == 0xFF) {
    uint8_t marker = AData[offset + 1];
    uint64_t length = view.U16(offset + 2);
    if (marker == 0xDA || marker == 0xD9 || length < 2)
      return false;
    uint64_t body = offset + 4;
    if (marker == 0xE0 && length >= 14 && view.Has(body, 12) &&
        std::equal(AData + body, AData + body + 5, "JFIF")) {
      uint8_t units = AData[body + 7];
      double x = view.U16(body + 8), y = view.U16(body + 10);
      if (units == 1)
        return SetResult(x, y, AH, AV);
      if (units == 2)
        return SetResult(x * 2.54, y * 2.54, AH, AV);
      return false;
    }
    if (marker == 0xE1 && length >= 8 && view.Has(body, length - 2) &&
        std::equal(AData + body, AData + body + 6, "Exif\0")) {
      if (ReadTiffResolution(AData + body + 6, length - 8, AH, AV))
        return true;
    }
    offset += 2 + length;
  }
  return false;
}

bool ReadBmpResolution(const uint8_t* AData, size_t ASize, float& AH, float& AV) {
  TByteView view(AData, ASize, false);
  if (view.U32(14) < 40 || !view.Has(14, 40))
    return false;
  auto x = static_cast<int32_t>(view.U32(38));
  auto y = static_cast<int32_t>(view.U32(42));
  return SetResult(x * MetresPerInch, y * MetresPerInch, AH, AV);
}

// Whether a BMP file holds the pixels its header declares. An uncompressed
// one keeps every row in the file (the last may lack its padding), so a
// header of a few bytes declaring a huge image is damaged: decoding it
// allocated hundreds of megabytes and took seconds. Compressed pixels and
// headers of other kinds are left to the decoder and the pixel cap.
bool BmpPixelsFitTheData(const uint8_t* AData, size_t ASize) {
  TByteView view(AData, ASize, false);
  const uint32_t header = view.U32(14);
  int64_t width = 0, height = 0;
  uint32_t bitsPerPixel = 0, compression = 0;
  if (header == 12) {
    width = view.U16(18);
    height = view.U16(20);
    bitsPerPixel = view.U16(24);
  } else if (header == 40 || header == 52 || header == 56 || header == 64 || header == 108 ||
             header == 124) {
    width = static_cast<int32_t>(view.U32(18));
    height = static_cast<int32_t>(view.U32(22));
    bitsPerPixel = view.U16(28);
    compression = view.U32(30);
  } else
    return false;
  constexpr uint32_t Uncompressed = 0, BitFields = 3, AlphaBitFields = 6;
  if (compression != Uncompressed && compression != BitFields && compression != AlphaBitFields)
    return true;
  const int64_t stride = (std::abs(width) * bitsPerPixel + 31) / 32 * 4;
  const int64_t offset = view.U32(10);
  if (offset > static_cast<int64_t>(ASize))
    return false;
  // Divided, not multiplied: a wide row times a tall image passes 64 bits.
  return stride == 0 || std::abs(height) - 1 <= (static_cast<int64_t>(ASize) - offset) / stride;
}

const char* EncoderName(ImageEncoding AEncoding) {
  switch (AEncoding) {
  case ImageEncoding::Png:
    return "png";
  case ImageEncoding::Jpeg:
    return "jpeg";
  case ImageEncoding::Bmp:
    return "bmp";
  case ImageEncoding::Gif:
    return "gif";
  case ImageEncoding::Tiff:
    return "tiff";
  case ImageEncoding::Icon:
    return "ico";
  }
  return "";
}

bool WithinPixelCap(int64_t AWidth, int64_t AHeight) {
  return AWidth > 0 && AHeight > 0 && AWidth <= ReaderLimits::PicturePixelBytes / 4 &&
         AWidth * AHeight <= ReaderLimits::PicturePixelBytes / 4;
}

int DotsPerMetre(float ADpi) {
  return static_cast<int>(std::lround(ADpi / MetresPerInch));
}

} // namespace

bool ReadImageResolution(const uint8_t* AData, size_t ASize, float& AHorizontal, float& AVertical) {
  if (!AData || ASize < 4)
    return false;
  if (ASize >= 8 && AData[0] == 0x89 && AData[1] == 'P' && AData[2] == 'N' && AData[3] == 'G')
    return ReadPngResolution(AData, ASize, AHorizontal, AVertical);
  if (AData[0] == 0xFF && AData[1] == 0xD8)
    return ReadJpegResolution(AData, ASize, AHorizontal, AVertical);
  if (AData[0] == 'B' && AData[1] == 'M')
    return ReadBmpResolution(AData, ASize, AHorizontal, AVertical);
  return ReadTiffResolution(AData, ASize, AHorizontal, AVertical);
}

bool ReadImageSize(const uint8_t* AData, size_t ASize, int32_t& AWidth, int32_t& AHeight) {
  if (!AData || ASize == 0 || ASize > size_t(MaxInt))
    return false;
  // A PNG states its size in the header chunk that must come first: read
  // there, also when the chunks after it are missing (the codec reads on to
  // the pixels and fails).
  if (ASize >= 24 && std::memcmp(AData, "\x89PNG\r\n\x1A\n", 8) == 0 &&
      std::memcmp(AData + 12, "IHDR", 4) == 0) {
    const auto big = [&](size_t AAt) {
      return uint32_t(AData[AAt]) << 24 | uint32_t(AData[AAt + 1]) << 16 |
             uint32_t(AData[AAt + 2]) << 8 | uint32_t(AData[AAt + 3]);
    };
    const uint32_t width = big(16);
    const uint32_t height = big(20);
    if (width == 0 || height == 0 || width > uint32_t(MaxInt) || height > uint32_t(MaxInt))
      return false;
    AWidth = int32_t(width);
    AHeight = int32_t(height);
    return true;
  }
  QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(AData), static_cast<qsizetype>(ASize));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(false);
  const QSize size = reader.size();
  if (!size.isValid() || size.width() <= 0 || size.height() <= 0)
    return false;
  AWidth = size.width();
  AHeight = size.height();
  return true;
}

Bitmap::Bitmap(std::unique_ptr<TData> AData) : FData(std::move(AData)) {}

Bitmap::~Bitmap() = default;

std::unique_ptr<Bitmap> Bitmap::Decode(const uint8_t* AData, size_t ASize) {
  if (!AData || ASize == 0 || ASize > size_t(MaxInt))
    return nullptr;
  if (ASize >= 2 && AData[0] == 'B' && AData[1] == 'M' && !BmpPixelsFitTheData(AData, ASize))
    return nullptr;
  QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(AData), static_cast<qsizetype>(ASize));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(false);
  reader.setAllocationLimit(static_cast<int>(ReaderLimits::PicturePixelBytes / (1024 * 1024)));
  QSize size = reader.size();
  // The header's size is checked before any pixel is allocated.
  if (size.isValid() && !WithinPixelCap(size.width(), size.height()))
    return nullptr;
  auto data = std::make_unique<TData>();
  if (!reader.read(&data->Image) || data->Image.isNull() ||
      !WithinPixelCap(data->Image.width(), data->Image.height()))
    return nullptr;
  std::unique_ptr<Bitmap> result(new Bitmap(std::move(data)));
  float h = DefaultResolution, v = DefaultResolution;
  if (ReadImageResolution(AData, ASize, h, v))
    result->SetResolution(h, v);
  return result;
}

std::unique_ptr<Bitmap> Bitmap::Create(int32_t AWidth, int32_t AHeight, uint32_t AArgb) {
  if (!WithinPixelCap(AWidth, AHeight))
    return nullptr;
  auto data = std::make_unique<TData>();
  data->Image = QImage(AWidth, AHeight, QImage::Format_ARGB32);
  if (data->Image.isNull())
    return nullptr;
  data->Image.fill(QColor::fromRgba(AArgb));
  return std::unique_ptr<Bitmap>(new Bitmap(std::move(data)));
}

std::unique_ptr<Bitmap> Bitmap::CreateOpaque(int32_t AWidth, int32_t AHeight, uint32_t ARgb) {
  if (!WithinPixelCap(AWidth, AHeight))
    return nullptr;
  auto data = std::make_unique<TData>();
  data->Image = QImage(AWidth, AHeight, QImage::Format_RGB32);
  if (data->Image.isNull())
    return nullptr;
  data->Image.fill(QColor::fromRgb(ARgb | 0xFF000000));
  return std::unique_ptr<Bitmap>(new Bitmap(std::move(data)));
}

std::unique_ptr<Bitmap> Bitmap::Clone() const {
  auto data = std::make_unique<TData>();
  data->Image = FData->Image.copy();
  std::unique_ptr<Bitmap> result(new Bitmap(std::move(data)));
  result->SetResolution(FHorizontalResolution, FVerticalResolution);
  return result;
}

int32_t Bitmap::Width() const {
  return FData->Image.width();
}

int32_t Bitmap::Height() const {
  return FData->Image.height();
}

void Bitmap::SetResolution(float AHorizontal, float AVertical) {
  FHorizontalResolution = AHorizontal;
  FVerticalResolution = AVertical;
}

std::vector<uint32_t> Bitmap::Palette() const {
  QList<QRgb> table = FData->Image.colorTable();
  return std::vector<uint32_t>(table.begin(), table.end());
}

std::vector<uint8_t> Bitmap::Encode(ImageEncoding AEncoding) const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, EncoderName(AEncoding));
  if (!writer.canWrite())
    return {};
  QImage image = FData->Image;
  // Our resolution, never the toolkit's screen default.
  bool usable = FHorizontalResolution > 0 && FVerticalResolution > 0;
  image.setDotsPerMeterX(DotsPerMetre(usable ? FHorizontalResolution : DefaultResolution));
  image.setDotsPerMeterY(DotsPerMetre(usable ? FVerticalResolution : DefaultResolution));
  if (!writer.write(image))
    return {};
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

namespace {

void AppendBigEndian(std::vector<uint8_t>& AOut, uint32_t AValue) {
  for (int shift = 24; shift >= 0; shift -= 8)
    AOut.push_back(uint8_t(AValue >> shift));
}

void AppendChunk(std::vector<uint8_t>& AOut, const char* AType, const uint8_t* AData,
                 size_t ASize) {
  AppendBigEndian(AOut, uint32_t(ASize));
  const size_t start = AOut.size();
  AOut.insert(AOut.end(), AType, AType + 4);
  AOut.insert(AOut.end(), AData, AData + ASize);
  AppendBigEndian(AOut, libdeflate_crc32(0, AOut.data() + start, AOut.size() - start));
}

// What a thread keeps from one page picture to the next: the storage of the
// indexed rows, of the two rows of pixels made again from them and of the
// compressed stream, which only grow.
struct TPageEncoderState {
  std::vector<uint8_t> Rows;
  std::vector<uint32_t> PixelRows;
  PageDeflater Deflater;

  uint8_t* RowsOfSize(size_t ASize) {
    if (Rows.size() < ASize)
      Rows.resize(ASize);
    return Rows.data();
  }
};

TPageEncoderState& PageEncoderState() {
  thread_local TPageEncoderState state;
  return state;
}

// The colours of a picture of at most 256, in the order they first appear,
// found through an open-addressed table of four times as many slots.
class TPalette {
public:
  static constexpr uint32_t MaxColours = 256;

  // The index of the opaque colour AColour, added when it is new; -1 when
  // it is new and the palette is full.
  int32_t IndexOf(uint32_t AColour) {
    uint32_t slot = (AColour * 2654435761u) >> (32 - SlotBits);
    while (FKeys[slot] != 0) {
      if (FKeys[slot] == AColour)
        return Remember(AColour, FIndexes[slot]);
      slot = (slot + 1) & (Slots - 1);
    }
    if (FCount == MaxColours)
      return -1;
    FKeys[slot] = AColour;
    FIndexes[slot] = uint8_t(FCount);
    FColours[FCount] = AColour;
    return Remember(AColour, uint8_t(FCount++));
  }
  // The colours looked up last, one for each value of a colour's low 12
  // bits (the blue and half the green: every grey its own): a colour
  // found there needs no search, and a step of pixels looks them all up
  // without a branch. AIndex is the index of AColour when the answer is
  // true.
  static constexpr uint32_t CacheSlots = 4096;
  bool Cached(uint32_t AColour, uint8_t& AIndex) const {
    const uint32_t slot = AColour & (CacheSlots - 1);
    AIndex = FCachedIndexes[slot];
    return FCachedKeys[slot] == AColour;
  }
  uint32_t Count() const { return FCount; }
  uint32_t Colour(uint32_t AIndex) const { return FColours[AIndex]; }

private:
  int32_t Remember(uint32_t AColour, uint8_t AIndex) {
    FCachedKeys[AColour & (CacheSlots - 1)] = AColour;
    FCachedIndexes[AColour & (CacheSlots - 1)] = AIndex;
    return AIndex;
  }

  static constexpr uint32_t SlotBits = 10;
  static constexpr uint32_t Slots = 1u << SlotBits;
  // 0 marks a free slot: every key is opaque.
  uint32_t FKeys[Slots] = {};
  uint8_t FIndexes[Slots] = {};
  uint32_t FColours[MaxColours] = {};
  uint32_t FCount = 0;
  uint32_t FCachedKeys[CacheSlots] = {};
  uint8_t FCachedIndexes[CacheSlots] = {};
};

// The bits of a palette index: the fewest of the depths PNG allows.
uint8_t IndexBits(uint32_t AColours) {
  return AColours <= 2 ? 1 : AColours <= 4 ? 2 : AColours <= 16 ? 4 : 8;
}

// A row's pixels as indices into APalette, a byte each, after the filter
// byte (0, none); false as soon as a colour does not fit in.
bool PutIndexRow(uint8_t* AOut, const uint32_t* APixels, size_t AWidth, TPalette& APalette) {
  *AOut++ = 0;
  uint32_t last = 0; // no opaque colour: the first pixel is looked up
  uint8_t index = 0;
  const auto put = [&](size_t AX) {
    const uint32_t colour = APixels[AX] | 0xFF000000;
    if (colour != last) {
      const int32_t found = APalette.IndexOf(colour);
      if (found < 0)
        return false;
      last = colour;
      index = uint8_t(found);
    }
    AOut[AX] = index;
    return true;
  };
  // Most of a page is runs of its paper: eight pixels of the last colour
  // are compared at once.
  constexpr size_t Step = 8;
  size_t x = 0;
  for (; x + Step <= AWidth; x += Step) {
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000));
    const __m128i lastColour = _mm_set1_epi32(int(last));
    const __m128i first =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(APixels + x)), alpha);
    const __m128i second =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(APixels + x + 4)), alpha);
    const uint32_t other =
        uint32_t(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi32(first, lastColour),
                                                 _mm_cmpeq_epi32(second, lastColour)))) ^
        0xFFFF;
#else
    uint32_t other = 0;
    for (size_t i = 0; i < Step; ++i)
      other |= (APixels[x + i] | 0xFF000000) ^ last;
#endif
    if (other == 0) {
      std::memset(AOut + x, index, Step);
      continue;
    }
    // The edges of text: each pixel's colour from the cache, all eight
    // checked at once; only a step with a colour not there searches.
    bool cached = true;
    for (size_t i = 0; i < Step; ++i)
      cached &= APalette.Cached(APixels[x + i] | 0xFF000000, AOut[x + i]);
    if (cached) {
      last = APixels[x + Step - 1] | 0xFF000000;
      index = AOut[x + Step - 1];
      continue;
    }
    for (size_t i = 0; i < Step; ++i)
      if (!put(x + i))
        return false;
  }
  for (; x < AWidth; ++x)
    if (!put(x))
      return false;
  return true;
}

// The rows of byte indices packed in place to ABits bits each, leftmost
// pixel in the highest bits: each packed row starts no later than its
// bytes did and is written no faster than they are read.
void PackIndexRows(uint8_t* ARows, size_t AWidth, size_t AHeight, uint8_t ABits) {
  const size_t perByte = 8 / ABits;
  const size_t packedStride = 1 + (AWidth + perByte - 1) / perByte;
  for (size_t y = 0; y < AHeight; ++y) {
    const uint8_t* from = ARows + y * (AWidth + 1) + 1;
    uint8_t* to = ARows + y * packedStride;
    *to++ = 0;
    for (size_t x = 0; x < AWidth; x += perByte) {
      uint32_t byte = 0;
      for (size_t i = 0; i < perByte; ++i)
        byte = byte << ABits | (x + i < AWidth ? from[x + i] : 0u);
      *to++ = uint8_t(byte);
    }
  }
}

// The picture as a PNG of its colours without alpha: an indexed one of the
// fewest bits where it has at most 256 colours (a page of black text on
// white has a few dozen), 8-bit RGB otherwise. Rows are left unfiltered:
// the page deflater copies runs of one colour and rows like the row above
// as they are, and indices are no numbers a filter could predict. AFill,
// when given, is the same picture, each of whose rows becomes APaper once
// it was read.
void EncodePagePng(const QImage& AImage, QImage* AFill, uint32_t APaper, uint32_t ADotsPerMetreX,
                   uint32_t ADotsPerMetreY, std::vector<uint8_t>& AOut) {
  TPageEncoderState& state = PageEncoderState();
  const size_t width = size_t(AImage.width());
  const size_t height = size_t(AImage.height());
  const auto row = [&](size_t AY) {
    return reinterpret_cast<const uint32_t*>(AImage.constScanLine(int(AY)));
  };
  // A row of one colour that is the paper's already is left as it is: a
  // page's margins and the space between lines. The colours are compared
  // alpha aside, which only the opaque format's pixels have alike.
  const bool opaque = AImage.format() == QImage::Format_RGB32;
  const bool paperBytesAlike = APaper == (APaper & 0xFF) * 0x01010101u;
  const auto fill = [&](size_t AY, bool AOneColour) {
    if (!AFill)
      return;
    auto* pixels = reinterpret_cast<uint32_t*>(AFill->scanLine(int(AY)));
    if (AOneColour && opaque && pixels[0] == APaper)
      return;
    // White paper is all bytes 0xFF: the library's byte fill is the fastest.
    if (paperBytesAlike)
      std::memset(pixels, int(APaper & 0xFF), width * 4);
    else
      std::fill(pixels, pixels + width, APaper);
  };
  TPalette palette;
  uint8_t* rows = state.RowsOfSize(height * (width + 1));
  // Each row of pixels is filled one behind, so that it is there for the
  // next to be compared with.
  size_t y = 0;
  bool lastOneColour = false;
  for (; y < height; ++y) {
    uint8_t* indices = rows + y * (width + 1) + 1;
    if (!PutIndexRow(indices - 1, row(y), width, palette))
      break;
    if (y > 0)
      fill(y - 1, lastOneColour);
    // Every index like the one after it.
    lastOneColour = width > 0 && std::memcmp(indices, indices + 1, width - 1) == 0;
  }
  const bool indexed = y == height;
  const uint8_t bits = indexed ? IndexBits(palette.Count()) : 8;
  const size_t stride = indexed ? 1 + (width * bits + 7) / 8 : 1 + width * 3;
  PageDeflater& deflater = state.Deflater;
  // Indices that do not fill their bits leave the bytes 254 and 255
  // unused (each has the highest index in its first pixel), the least
  // likely bytes for the deflater's longer codes.
  const bool topBytesUnused =
      indexed && (bits == 8 ? palette.Count() <= 254 : palette.Count() < 1u << bits);
  if (topBytesUnused)
    deflater.Start(stride, 1, 254, 255);
  else
    deflater.Start(stride, indexed ? 1 : 3);
  if (indexed) {
    if (bits < 8)
      PackIndexRows(rows, width, height, bits);
    for (size_t at = 0; at < height; ++at) {
      const uint8_t* indices = rows + at * stride;
      const uint8_t* above = at > 0 ? indices - stride : nullptr;
      // A row like the one above is given as that row: its checksum follows
      // from the row's.
      deflater.PutRow(above && std::memcmp(indices, above, stride) == 0 ? above : indices, above);
    }
  } else {
    // Too many colours: the rows read so far, filled already, become their
    // pixels again from their indices, in one of two rows that stay in the
    // cache; the rest are compressed from the picture's own pixels. A row
    // like the one before is given as that row: the deflater copies it whole.
    if (state.PixelRows.size() < 2 * width)
      state.PixelRows.resize(2 * width);
    uint32_t* const buffers[2] = {state.PixelRows.data(), state.PixelRows.data() + width};
    const uint32_t* above = nullptr;
    for (size_t at = 0; at < height; ++at) {
      const uint32_t* pixels = nullptr;
      if (at < y) {
        const uint8_t* indices = rows + at * (width + 1) + 1;
        if (at > 0 && std::memcmp(indices, indices - (width + 1), width) == 0) {
          pixels = above;
        } else {
          uint32_t* made = above == buffers[0] ? buffers[1] : buffers[0];
          for (size_t x = 0; x < width; ++x)
            made[x] = palette.Colour(indices[x]);
          pixels = made;
        }
      } else {
        pixels = row(at);
        if (above && std::memcmp(pixels, above, width * 4) == 0)
          pixels = above;
      }
      const bool oneColour = deflater.PutRgbRow(pixels, above, width);
      // The row before the first read here was read by the indexing.
      if (at >= y && at > 0)
        fill(at - 1, lastOneColour);
      // The row is the next one's above: from the picture, its own row,
      // which is there until it is filled after the next.
      above = at < y ? pixels : row(at);
      lastOneColour = oneColour;
    }
  }
  if (height > 0)
    fill(height - 1, lastOneColour);
  deflater.Finish();
  const size_t compressed = deflater.Size();

  // The signature, the chunks' 12 bytes each, and the data of the header,
  // the resolution and the palette.
  AOut.clear();
  AOut.reserve(8 + 5 * 12 + 13 + 9 + 3 * palette.Count() + compressed);
  AOut.assign({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
  std::vector<uint8_t> header;
  AppendBigEndian(header, uint32_t(width));
  AppendBigEndian(header, uint32_t(height));
  // Indexed (3) or true colour (2); deflate, adaptive filtering, no interlace.
  header.insert(header.end(), {bits, uint8_t(indexed ? 3 : 2), 0, 0, 0});
  AppendChunk(AOut, "IHDR", header.data(), header.size());
  std::vector<uint8_t> resolution;
  AppendBigEndian(resolution, ADotsPerMetreX);
  AppendBigEndian(resolution, ADotsPerMetreY);
  resolution.push_back(1); // the unit is the metre
  AppendChunk(AOut, "pHYs", resolution.data(), resolution.size());
  if (indexed) {
    std::vector<uint8_t> colours;
    for (uint32_t i = 0; i < palette.Count(); ++i)
      for (int shift = 16; shift >= 0; shift -= 8)
        colours.push_back(uint8_t(palette.Colour(i) >> shift));
    AppendChunk(AOut, "PLTE", colours.data(), colours.size());
  }
  AppendChunk(AOut, "IDAT", deflater.Data(), compressed);
  AppendChunk(AOut, "IEND", nullptr, 0);
}

} // namespace

std::vector<uint8_t> Bitmap::EncodeFastOpaquePng() const {
  std::vector<uint8_t> result;
  EncodeFastOpaquePng(result, nullptr, 0);
  return result;
}

std::vector<uint8_t> Bitmap::EncodeFastOpaquePngAndFill(uint32_t ARgb) {
  std::vector<uint8_t> result;
  EncodeFastOpaquePngAndFill(ARgb, result);
  return result;
}

void Bitmap::EncodeFastOpaquePngAndFill(uint32_t ARgb, std::vector<uint8_t>& AOut) {
  EncodeFastOpaquePng(AOut, &FData->Image, 0xFF000000 | ARgb);
  // A picture of another format was read from a copy.
  if (FData->Image.format() != QImage::Format_RGB32 &&
      FData->Image.format() != QImage::Format_ARGB32)
    FillRect(0, 0, Width(), Height(), 0xFF000000 | ARgb);
}

void Bitmap::EncodeFastOpaquePng(std::vector<uint8_t>& AOut, QImage* AFill, uint32_t APaper) const {
  const QImage& source = FData->Image;
  const bool direct =
      source.format() == QImage::Format_ARGB32 || source.format() == QImage::Format_RGB32;
  const QImage converted = direct ? QImage() : source.convertToFormat(QImage::Format_RGB32);
  const bool usable = FHorizontalResolution > 0 && FVerticalResolution > 0;
  EncodePagePng(direct ? source : converted, direct ? AFill : nullptr, APaper,
                uint32_t(DotsPerMetre(usable ? FHorizontalResolution : DefaultResolution)),
                uint32_t(DotsPerMetre(usable ? FVerticalResolution : DefaultResolution)), AOut);
}

uint32_t Bitmap::Pixel(int32_t AX, int32_t AY) const {
  if (!FData->Image.valid(AX, AY))
    return 0;
  return FData->Image.pixel(AX, AY);
}

void Bitmap::Draw(const Bitmap& ASource, int32_t AX, int32_t AY) {
  if (FData->Image.format() != QImage::Format_ARGB32)
    FData->Image = FData->Image.convertToFormat(QImage::Format_ARGB32);
  QPainter painter(&FData->Image);
  painter.drawImage(AX, AY, ASource.FData->Image);
}

void Bitmap::DrawFrame(uint32_t AArgb) {
  QImage& image = FData->Image;
  if (image.format() != QImage::Format_ARGB32)
    image = image.convertToFormat(QImage::Format_ARGB32);
  const int32_t right = image.width() - 1, bottom = image.height() - 1;
  for (int32_t x = 0; x <= right; ++x) {
    image.setPixel(x, 0, AArgb);
    image.setPixel(x, bottom, AArgb);
  }
  for (int32_t y = 0; y <= bottom; ++y) {
    image.setPixel(0, y, AArgb);
    image.setPixel(right, y, AArgb);
  }
}

void Bitmap::FillRect(int32_t AX, int32_t AY, int32_t AWidth, int32_t AHeight, uint32_t AArgb) {
  QImage& image = FData->Image;
  // An opaque picture stays opaque under an opaque colour.
  const bool opaque = image.format() == QImage::Format_RGB32 && AArgb >> 24 == 0xFF;
  if (image.format() != QImage::Format_ARGB32 && !opaque)
    image = image.convertToFormat(QImage::Format_ARGB32);
  const int64_t right = std::min<int64_t>(int64_t(AX) + AWidth, image.width());
  const int64_t bottom = std::min<int64_t>(int64_t(AY) + AHeight, image.height());
  const int64_t left = std::max(0, AX);
  if (left >= right)
    return;
  for (int64_t y = std::max(0, AY); y < bottom; ++y) {
    auto* pixels = reinterpret_cast<uint32_t*>(image.scanLine(static_cast<int>(y)));
    std::fill(pixels + left, pixels + right, AArgb);
  }
}

} // namespace zendrel
