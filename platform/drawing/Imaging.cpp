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
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "platform/core/ReaderLimits.h"
#include "platform/core/Types.h"
#include "platform/core/VectorInstructions.h"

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

// The 8 bytes of AValue at AOut, lowest first.
void StoreLittleEndian(uint8_t* AOut, uint64_t AValue) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // One store where the bytes are in memory order already.
  std::memcpy(AOut, &AValue, 8);
#else
  for (int i = 0; i < 8; ++i)
    AOut[i] = uint8_t(AValue >> (8 * i));
#endif
}

// The CRC-32 of the bytes after ACrc. libdeflate's folds with carry-less
// multiplication where the processor has it: on a page picture's pixels a
// third to a quarter of the time of zlib's tables.
uint32_t Crc32(uint32_t ACrc, const uint8_t* AData, size_t ASize) {
  return libdeflate_crc32(ACrc, AData, ASize);
}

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
  AppendBigEndian(AOut, Crc32(0, AOut.data() + start, AOut.size() - start));
}

// The page writer's literal bytes of the pixels from AFrom to ATo (in one
// word of 64): red, green and blue at AOut + 3 x, each its code from
// ACodes; answers the bits, x % 64, of the pixels with one of the two
// longer-coded bytes.
uint64_t PutScalarLiteralBytes(uint8_t* AOut, const uint32_t* APixels, size_t AFrom, size_t ATo,
                               uint8_t AEscapeLow, uint8_t AEscapeHigh, const uint8_t* ACodes) {
  uint64_t escapes = 0;
  for (size_t x = AFrom; x < ATo; ++x) {
    const uint32_t pixel = APixels[x];
    bool escaped = false;
    for (int shift = 16, i = 0; shift >= 0; shift -= 8, ++i) {
      const uint8_t byte = uint8_t(pixel >> shift);
      escaped |= byte == AEscapeLow || byte == AEscapeHigh;
      AOut[3 * x + size_t(i)] = ACodes[byte];
    }
    escapes |= uint64_t(escaped) << (x % 64);
  }
  return escapes;
}

#if defined(__x86_64__) && defined(__GNUC__)
// The Adler-32 sums over the red, green and blue bytes of the pixels of
// whole blocks of eight (24 bytes) from the first, at most AMaxBlocks of
// them; answers the pixels taken. Each block adds its sum to A, and to B
// 24 times the A before it plus each byte weighted by its distance from the
// block's end: the weights ride on one multiply-add of bytes.
__attribute__((target("avx2"))) size_t AdlerPixelBlocks(const uint32_t* APixels, size_t ACount,
                                                        size_t AMaxBlocks, uint64_t& AA,
                                                        uint64_t& AB) {
  const size_t blocks = std::min(AMaxBlocks, ACount / 8);
  if (blocks == 0)
    return 0;
  // Memory holds blue, green, red, alpha; the stream red, green, blue.
  const __m256i weights = _mm256_setr_epi8(22, 23, 24, 0, 19, 20, 21, 0, 16, 17, 18, 0, 13, 14, 15,
                                           0, 10, 11, 12, 0, 7, 8, 9, 0, 4, 5, 6, 0, 1, 2, 3, 0);
  const __m256i colours = _mm256_set1_epi32(0x00FFFFFF);
  const __m256i ones = _mm256_set1_epi16(1);
  const __m256i zero = _mm256_setzero_si256();
  __m256i sums = zero, before = zero, weighted = zero;
  // Written out rather than through helpers, which would not share the
  // instructions this function may use. Per block at most 255 * 69 goes
  // into each 32-bit lane of the weighted sums.
  size_t i = 0;
  // Two blocks a step: the sums before the second include the first's.
  for (; i + 2 <= blocks; i += 2) {
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(APixels + i * 8));
    const __m256i second =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(APixels + i * 8 + 8));
    const __m256i firstSum = _mm256_sad_epu8(_mm256_and_si256(first, colours), zero);
    const __m256i secondSum = _mm256_sad_epu8(_mm256_and_si256(second, colours), zero);
    before = _mm256_add_epi64(before, _mm256_add_epi64(_mm256_add_epi64(sums, sums), firstSum));
    sums = _mm256_add_epi64(sums, _mm256_add_epi64(firstSum, secondSum));
    weighted = _mm256_add_epi32(
        weighted, _mm256_madd_epi16(_mm256_add_epi16(_mm256_maddubs_epi16(first, weights),
                                                     _mm256_maddubs_epi16(second, weights)),
                                    ones));
  }
  if (i < blocks) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(APixels + i * 8));
    before = _mm256_add_epi64(before, sums);
    sums = _mm256_add_epi64(sums, _mm256_sad_epu8(_mm256_and_si256(bytes, colours), zero));
    weighted =
        _mm256_add_epi32(weighted, _mm256_madd_epi16(_mm256_maddubs_epi16(bytes, weights), ones));
  }
  alignas(32) uint64_t s[4], p[4];
  alignas(32) uint32_t w[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(s), sums);
  _mm256_store_si256(reinterpret_cast<__m256i*>(p), before);
  _mm256_store_si256(reinterpret_cast<__m256i*>(w), weighted);
  uint64_t weightedTotal = 0;
  for (uint32_t lane : w)
    weightedTotal += lane;
  AB += 24 * blocks * AA + weightedTotal + 24 * (p[0] + p[1] + p[2] + p[3]);
  AA += s[0] + s[1] + s[2] + s[3];
  return blocks * 8;
}

// The bits of AEqualRight (pixel x has the colour of x + 1) and AEqualAbove
// (pixel x has the colour of AAbove[x]; nil for none) for x below ACount,
// 64 pixels a word, alpha ignored; the words hold zeros past ACount.
__attribute__((target("avx2"))) void MarkEqualPixels(uint64_t* AEqualRight, uint64_t* AEqualAbove,
                                                     const uint32_t* APixels,
                                                     const uint32_t* AAbove, size_t ACount) {
  const __m256i colours = _mm256_set1_epi32(0x00FFFFFF);
  const __m256i zero = _mm256_setzero_si256();
  // Eight answers, all ones or zeros, as eight bits.
#define ZENDREL_EQUAL_BITS(AHere, AOther)                                                          \
  uint64_t(uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(                                        \
      _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_xor_si256(AHere, AOther), colours), zero)))))
  // Eight pixels a step wherever their right neighbours are all in the
  // row: the last word's too, whose few pixels left go one by one.
  size_t x = 0;
  for (; x + 9 <= ACount; x += 64) {
    uint64_t right = 0, above = 0;
    for (size_t part = 0; part < 64 && x + part + 9 <= ACount; part += 8) {
      const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(APixels + x + part));
      const __m256i next =
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(APixels + x + part + 1));
      right |= ZENDREL_EQUAL_BITS(here, next) << part;
      if (AAbove) {
        const __m256i up = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(AAbove + x + part));
        above |= ZENDREL_EQUAL_BITS(here, up) << part;
      }
    }
    AEqualRight[x / 64] = right;
    if (AAbove)
      AEqualAbove[x / 64] = above;
    if (x + 65 > ACount) {
      x += (ACount - x - 1) / 8 * 8;
      break;
    }
  }
#undef ZENDREL_EQUAL_BITS
  for (; x < ACount; ++x) {
    const uint64_t bit = uint64_t(1) << (x % 64);
    if (x + 1 < ACount && ((APixels[x] ^ APixels[x + 1]) & 0xFFFFFF) == 0)
      AEqualRight[x / 64] |= bit;
    if (AAbove && ((APixels[x] ^ AAbove[x]) & 0xFFFFFF) == 0)
      AEqualAbove[x / 64] |= bit;
  }
}

// The page writer's literal bytes of the pixels of each 64-pixel word of
// the row not all set in ACopies: red, green and blue at AOut + 3 x, each
// its 8-bit code as it is sent (the symbol's rank among the 8-bit
// literals, bits reversed), and the bit of every pixel with one of the two
// longer-coded bytes AEscapeLow < AEscapeHigh in AEscapes; answers whether
// any bit was set. AOut has room for 16 bytes past the row's; the pixels
// past ACount in the last eight are not read.
__attribute__((target("avx2"))) bool PutLiteralBytes(uint8_t* AOut, uint64_t* AEscapes,
                                                     const uint32_t* APixels,
                                                     const uint64_t* ACopies, size_t ACount,
                                                     uint8_t AEscapeLow, uint8_t AEscapeHigh,
                                                     const uint8_t* AScalarCodes) {
  // Memory holds blue, green, red, alpha: red, green, blue of four pixels
  // to the front of each half, the last four bytes left clear.
  const __m256i order = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2,
                                         1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  // The four bits of each half reversed, for the low half and the high.
  const __m256i reversedLow = _mm256_broadcastsi128_si256(
      _mm_setr_epi8(0x00, char(0x80), 0x40, char(0xC0), 0x20, char(0xA0), 0x60, char(0xE0), 0x10,
                    char(0x90), 0x50, char(0xD0), 0x30, char(0xB0), 0x70, char(0xF0)));
  const __m256i reversedHigh = _mm256_broadcastsi128_si256(
      _mm_setr_epi8(0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15));
  const __m256i nibbles = _mm256_set1_epi8(0x0F);
  const __m256i colours = _mm256_set1_epi32(0x00FFFFFF);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i escapeLow = _mm256_set1_epi8(char(AEscapeLow));
  const __m256i escapeHigh = _mm256_set1_epi8(char(AEscapeHigh));
  // A byte above an escape ranks one lower among the 8-bit literals.
  const __m256i aboveLow = _mm256_set1_epi8(char(AEscapeLow + 1));
  const __m256i aboveHigh = _mm256_set1_epi8(char(AEscapeHigh + 1));
  uint64_t any = 0;
  for (size_t word = 0; word * 64 < ACount; ++word) {
    if (ACopies[word] == ~uint64_t(0))
      continue;
    const size_t end = std::min(ACount, word * 64 + 64);
    uint64_t escapes = 0;
    size_t x = word * 64;
    for (; x + 8 <= end; x += 8) {
      const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(APixels + x));
      const __m256i found = _mm256_and_si256(_mm256_or_si256(_mm256_cmpeq_epi8(pixels, escapeLow),
                                                             _mm256_cmpeq_epi8(pixels, escapeHigh)),
                                             colours);
      const uint32_t clear =
          uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(found, zero))));
      escapes |= uint64_t(~clear & 0xFF) << (x % 64);
      const __m256i values = _mm256_shuffle_epi8(pixels, order);
      const __m256i bytes = _mm256_add_epi8(
          _mm256_add_epi8(values, _mm256_cmpeq_epi8(_mm256_max_epu8(values, aboveLow), values)),
          _mm256_cmpeq_epi8(_mm256_max_epu8(values, aboveHigh), values));
      const __m256i reversed = _mm256_or_si256(
          _mm256_shuffle_epi8(reversedLow, _mm256_and_si256(bytes, nibbles)),
          _mm256_shuffle_epi8(reversedHigh,
                              _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibbles)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(AOut + 3 * x), _mm256_castsi256_si128(reversed));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(AOut + 3 * x + 12),
                       _mm256_extracti128_si256(reversed, 1));
    }
    AEscapes[word] = escapes | PutScalarLiteralBytes(AOut, APixels, x, end, AEscapeLow, AEscapeHigh,
                                                     AScalarCodes);
    any |= AEscapes[word];
  }
  return any != 0;
}
#endif

// A zlib stream of one deflate block, written for page pictures: a run of
// two or more pixels that repeat their left neighbour becomes one copy
// three bytes back, a run of pixels like those above them (and a row that
// repeats the row above) a copy of the row above, and any other byte a
// literal. A page is mostly such repeats, so the stream is written in a
// few operations a row where a general compressor searches every byte.
// The block's own codes give all but two byte values 8 bits, so a run of
// literals goes out as whole bytes, eight a store, worked out for the
// row in one pass; the two rarest in antialiased text take 12 bits, as do
// the lengths of copies, and each of the two distances 1 bit. The checksum
// of a repeated row is worked out from the sums of the row it repeats;
// that of any other row is summed four pixels at a time, apart from the
// writing.
class TPageDeflater {
public:
  // Writes at the end of AOut. ARowStride: the bytes of a row with its
  // filter byte.
  TPageDeflater(std::vector<uint8_t>& AOut, size_t ARowStride)
      : FRowStride(ARowStride), FOut(AOut) {
    // The code lengths of the literals, the end and the lengths of copies,
    // then of the distances: the two distances the copies use, the row's
    // replaced by another where rows are too long to copy.
    uint8_t lengths[LiteralSymbols + DistanceSymbols] = {};
    for (uint32_t symbol = 0; symbol < LiteralSymbols; ++symbol)
      lengths[symbol] = symbol < 256 && symbol != EscapeLow && symbol != EscapeHigh ? 8 : 12;
    uint32_t rowSymbol = 0, rowExtraCount = 0, rowExtra = 0;
    if (CanCopyRows())
      DistanceParts(uint32_t(ARowStride), rowSymbol, rowExtraCount, rowExtra);
    uint32_t pixelSymbol = 0, pixelExtraCount = 0, pixelExtra = 0;
    DistanceParts(3, pixelSymbol, pixelExtraCount, pixelExtra);
    lengths[LiteralSymbols + pixelSymbol] = 1;
    lengths[LiteralSymbols + rowSymbol] = 1;
    TBits codes[LiteralSymbols];
    TBits distances[DistanceSymbols];
    CanonicalCodes(lengths, LiteralSymbols, codes);
    CanonicalCodes(lengths + LiteralSymbols, DistanceSymbols, distances);
    for (uint32_t value = 0; value < 256; ++value) {
      FLiterals[value] = codes[value];
      FByteCodes[value] = uint8_t(codes[value].Bits);
    }
    FEndOfBlock = codes[256];
    // The length symbols 257...284 cover 3...257 with extra bits; 285 is 258.
    static constexpr uint16_t Bases[] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                         15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                         67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr uint8_t Extras[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    for (uint32_t symbol = 0; symbol < 29; ++symbol) {
      const uint32_t last = symbol == 28 ? 258 : Bases[symbol + 1] - 1u;
      for (uint32_t length = Bases[symbol]; length <= last; ++length) {
        const TBits code = codes[257 + symbol];
        FLengths[length] = {code.Bits | (length - Bases[symbol]) << code.Count,
                            uint8_t(code.Count + Extras[symbol])};
      }
    }
    FPixelDistance = {distances[pixelSymbol].Bits | pixelExtra << distances[pixelSymbol].Count,
                      uint8_t(distances[pixelSymbol].Count + pixelExtraCount)};
    FRowDistance = {distances[rowSymbol].Bits | rowExtra << distances[rowSymbol].Count,
                    uint8_t(distances[rowSymbol].Count + rowExtraCount)};
    FDistances[0] = FRowDistance;
    FDistances[1] = FPixelDistance;
    // The zlib header of a 32 KB window at the fastest level.
    FOut.insert(FOut.end(), {0x78, 0x01});
    FWriter.Size = FOut.size();
    Reserve(256);
    PutHeader(lengths);
  }

  bool CanCopyRows() const { return FRowStride <= 32768; }

  // One row of 32-bit pixels, written unfiltered; AAbove: the previous
  // row's, nil for the first; ASame: the pixels equal those of the previous
  // row. True when the row's pixels all have its first one's colour (alpha
  // aside), as the marks tell; false for a row of three pixels or fewer.
  bool AddRow(const uint32_t* APixels, const uint32_t* AAbove, size_t AWidth, bool ASame) {
    if (ASame && CanCopyRows()) {
      Reserve(FRowStride / 258 * 4 + 16);
      PutCopy(FWriter, FRowStride, FRowDistance);
      FAdler.Repeat(FRowSum, FRowWeighted, FRowStride);
      return FRowOneColour;
    }
    FAdler.Reduce();
    const uint32_t startA = uint32_t(FAdler.A), startB = uint32_t(FAdler.B);
    FAdler.Add(0);
    FAdler.AddPixels(APixels, AWidth);
    // What the row added to the checksum, for a row that repeats it.
    FRowSum = Sub(uint32_t(FAdler.A), startA);
    FRowWeighted = Sub(uint32_t(FAdler.B), Add(startB, Mul(FRowStride, startA)));

    // Room for every pixel as literals of 12 bits a byte; the copies of a
    // row take less than its literals would.
    Reserve(AWidth * 9 / 2 + 16 + LiteralSlack);
    TBitWriter writer = FWriter;
    writer.Put(FLiterals[0]);
    // Pixels like their left neighbour; pixels like the one above (the
    // same letters' stems and bowls, row after row), where the row above
    // is in reach of a copy.
    MarkRows(APixels, AAbove && CanCopyRows() ? AAbove : nullptr, AWidth);
    FCopies.resize(FLeft.size());
    for (size_t word = 0; word < FLeft.size(); ++word)
      FCopies[word] = FLeft[word] | FAbove[word];
    MakeLiteralBytes(APixels, AWidth);
    // The row alternates between pixels that go as literals and runs that
    // go as one copy each: of the left neighbour where the run starts with
    // one, else of the row above.
    // Each step reads the 64 marks of each kind from where it starts at
    // once, so where the next copy starts, its kind and where it ends
    // follow from them without waiting for another read; a copy reaching
    // past them reads on.
    size_t x = 0;
    while (x < AWidth) {
      const uint64_t lefts = MarksFrom(FLeft.data(), x);
      const uint64_t aboves = MarksFrom(FAbove.data(), x);
      const size_t copyFrom = NextMark(FCopies.data(), x, AWidth, 0);
      PutLiterals(writer, APixels, x, copyFrom);
      if (copyFrom == AWidth)
        break;
      const size_t ahead = copyFrom - x;
      size_t left;
      if (ahead < 64) {
        // Chosen without a branch: which copy comes next is as
        // unpredictable as the text.
        const uint64_t leftRun = lefts >> ahead, aboveRun = aboves >> ahead;
        left = size_t(leftRun & 1);
        const uint64_t run = aboveRun ^ ((aboveRun ^ leftRun) & (0 - uint64_t(left)));
        // The marks past the 64 read come in clear: an end found there is
        // no end.
        const uint64_t ends = ~run;
        const size_t length = ends == 0 ? 64 : size_t(__builtin_ctzll(ends));
        x = length < 64 - ahead
                ? std::min(AWidth, copyFrom + length)
                : NextMark(left ? FLeft.data() : FAbove.data(), copyFrom, AWidth, ~uint64_t(0));
      } else {
        left = IsMarked(FLeft, copyFrom);
        x = NextMark(left ? FLeft.data() : FAbove.data(), copyFrom, AWidth, ~uint64_t(0));
      }
      PutCopy(writer, (x - copyFrom) * 3, FDistances[left]);
    }
    FWriter = writer;
    FRowOneColour = OneColour(AWidth);
    return FRowOneColour;
  }

  // Ends the stream.
  void Finish() {
    Reserve(16);
    FWriter.Put(FEndOfBlock);
    // Less than a byte is left in the buffer.
    if (FWriter.Count > 0)
      FOut[FWriter.Size++] = uint8_t(FWriter.Buffer);
    FAdler.Reduce();
    const uint32_t adler = uint32_t(FAdler.B << 16 | FAdler.A);
    for (int shift = 24; shift >= 0; shift -= 8)
      FOut[FWriter.Size++] = uint8_t(adler >> shift);
    FOut.resize(FWriter.Size);
  }

private:
  static constexpr uint32_t AdlerBase = 65521;
  // The literals, the end of the block and the 29 lengths; the distances.
  static constexpr uint32_t LiteralSymbols = 286;
  static constexpr uint32_t DistanceSymbols = 30;
  // The two byte values of 12-bit codes: those antialiased text on white
  // shows least.
  static constexpr uint8_t EscapeLow = 66;
  static constexpr uint8_t EscapeHigh = 94;
  // The literal bytes written for every run of literals, whatever its
  // length: those of 18 pixels and more. The bytes past a run of literals
  // that its stores may write, and that its loads read.
  static constexpr size_t LiteralBytes = 56;
  static constexpr size_t LiteralSlack = 72;
  // The checksum's sums stay far from overflowing over this many pixels.
  static constexpr size_t SegmentPixels = 65536;

  struct TBits {
    uint32_t Bits = 0;
    uint8_t Count = 0;
  };

  // Codes of up to 32 bits into bytes. Whole bytes leave the buffer after
  // every code (the buffer is stored whole and the end moves on by its full
  // bytes), so there is no branch on how full it is; the output has room
  // for the store. A row is written through a copy held in registers.
  struct TBitWriter {
    uint8_t* Out;
    size_t Size;
    uint64_t Buffer;
    uint32_t Count;

    void Put(uint64_t ABits, uint32_t ACount) {
      Buffer |= ABits << Count;
      Count += ACount;
      StoreLittleEndian(Out + Size, Buffer);
      Size += Count >> 3;
      Buffer >>= Count & ~7u;
      Count &= 7;
    }
    void Put(TBits ACode) { Put(ACode.Bits, ACode.Count); }
    // ACount whole bytes, each its own 8-bit code: every 64 bits of the
    // stream are the 64 of the bytes at the same place moved up by the
    // bits the buffer holds, with the top bits of the 64 before them, so no
    // store waits for the one before. The first LiteralBytes bytes are
    // written whatever the count (most runs of literals fit them): a branch
    // on the count would be as hard to guess as the text. The stores write
    // up to LiteralSlack bytes past the count, which the next code
    // overwrites; ABytes is read as far.
    void PutBytes(const uint8_t* ABytes, size_t ACount) {
      uint8_t* out = Out + Size;
      const uint32_t shift = Count;
      auto load = [](const uint8_t* AAt) {
        uint64_t value;
        std::memcpy(&value, AAt, sizeof(value));
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        value = __builtin_bswap64(value);
#endif
        return value;
      };
      StoreLittleEndian(out, Buffer | load(ABytes) << shift);
#if defined(__SSE2__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
      // Sixteen bytes a store from the ninth on. A shift by 64 gives 0.
      const __m128i up = _mm_cvtsi32_si128(int(shift));
      const __m128i down = _mm_cvtsi32_si128(int(64 - shift));
      auto store = [&](size_t AAt) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ABytes + AAt));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ABytes + AAt - 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + AAt),
                         _mm_or_si128(_mm_sll_epi64(here, up), _mm_srl_epi64(before, down)));
      };
      constexpr size_t step = 16;
#else
      auto store = [&](size_t AAt) {
        // Two steps: a shift by 64 would be undefined.
        StoreLittleEndian(out + AAt, load(ABytes + AAt) << shift |
                                         load(ABytes + AAt - 8) >> 1 >> (63 - shift));
      };
      constexpr size_t step = 8;
#endif
      for (size_t at = 8; at < LiteralBytes; at += step)
        store(at);
      for (size_t at = LiteralBytes; at < ACount; at += step)
        store(at);
      Size += ACount;
      // The last byte's bits that did not fill a whole byte of the stream.
      Buffer = uint64_t(ABytes[ACount - 1]) >> (8 - shift);
    }
  };

  static uint32_t Add(uint32_t AX, uint32_t AY) {
    return uint32_t((uint64_t(AX) + AY) % AdlerBase);
  }
  static uint32_t Sub(uint32_t AX, uint32_t AY) {
    return uint32_t((uint64_t(AX) + AdlerBase - AY % AdlerBase) % AdlerBase);
  }
  static uint32_t Mul(uint64_t AX, uint64_t AY) {
    return uint32_t((AX % AdlerBase) * (AY % AdlerBase) % AdlerBase);
  }

  // The running Adler-32 of the bytes written so far. A and B are kept in
  // 64 bits and reduced only now and then: after a filter byte and at most
  // SegmentPixels pixels neither can overflow.
  struct TAdler {
    uint64_t A = 1;
    uint64_t B = 0;

    void Add(uint8_t AByte) {
      A += AByte;
      B += A;
    }
    void Reduce() {
      A %= AdlerBase;
      B %= AdlerBase;
    }
    // ACount bytes whose own sum is ASum and whose sum weighted by the
    // bytes from each to the end (the last counting once) is AWeighted.
    void Repeat(uint32_t ASum, uint32_t AWeighted, uint64_t ACount) {
      Reduce();
      B = (B + Mul(ACount, A) + AWeighted) % AdlerBase;
      A = (A + ASum) % AdlerBase;
    }
    void AddPixel(uint32_t APixel) {
      const uint64_t r = APixel >> 16 & 0xFF, g = APixel >> 8 & 0xFF, b = APixel & 0xFF;
      B += 3 * A + 3 * r + 2 * g + b;
      A += r + g + b;
    }
    // The red, green and blue bytes of ACount pixels, in blocks of four
    // pixels (12 bytes): a block adds its sum to A, and to B 12 times the A
    // before it plus each byte weighted by its distance from the block's end.
    void AddPixels(const uint32_t* APixels, size_t ACount) {
      size_t x = 0;
#if defined(__x86_64__) && defined(__GNUC__)
      // 4096 blocks of eight stay far from overflowing the 32-bit lanes.
      if (UseWideVectors()) {
        for (;;) {
          Reduce();
          const size_t taken = AdlerPixelBlocks(APixels + x, ACount - x, 4096, A, B);
          if (taken == 0)
            break;
          x += taken;
        }
      }
#endif
#if defined(__SSE2__)
      // Per block at most 12 * 255 * 2 in each 32-bit weighted lane: 4096
      // blocks stay far from overflowing, and the A and B they add fit in
      // 64 bits.
      constexpr size_t MaxBlocks = 4096;
      const __m128i colours = _mm_set1_epi32(0x00FFFFFF);
      const __m128i zero = _mm_setzero_si128();
      // Memory holds blue, green, red, alpha; the stream red, green, blue.
      const __m128i firstWeights = _mm_setr_epi16(10, 11, 12, 0, 7, 8, 9, 0);
      const __m128i secondWeights = _mm_setr_epi16(4, 5, 6, 0, 1, 2, 3, 0);
      while (ACount - x >= 4) {
        Reduce();
        const size_t blocks = std::min(MaxBlocks, (ACount - x) / 4);
        __m128i sums = zero, before = zero, weighted = zero;
        auto load = [&](size_t AX) {
          return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(APixels + AX)),
                               colours);
        };
        auto weigh = [&](__m128i ABytes) {
          return _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(ABytes, zero), firstWeights),
                               _mm_madd_epi16(_mm_unpackhi_epi8(ABytes, zero), secondWeights));
        };
        // Two blocks a step: the sums before the second include the first's.
        size_t i = 0;
        for (; i + 2 <= blocks; i += 2, x += 8) {
          const __m128i first = load(x), second = load(x + 4);
          const __m128i firstSum = _mm_sad_epu8(first, zero);
          before = _mm_add_epi64(before, _mm_add_epi64(_mm_add_epi64(sums, sums), firstSum));
          sums = _mm_add_epi64(sums, _mm_add_epi64(firstSum, _mm_sad_epu8(second, zero)));
          weighted = _mm_add_epi32(weighted, _mm_add_epi32(weigh(first), weigh(second)));
        }
        if (i < blocks) {
          const __m128i bytes = load(x);
          before = _mm_add_epi64(before, sums);
          sums = _mm_add_epi64(sums, _mm_sad_epu8(bytes, zero));
          weighted = _mm_add_epi32(weighted, weigh(bytes));
          x += 4;
        }
        alignas(16) uint64_t s[2], p[2];
        alignas(16) uint32_t w[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(s), sums);
        _mm_store_si128(reinterpret_cast<__m128i*>(p), before);
        _mm_store_si128(reinterpret_cast<__m128i*>(w), weighted);
        B += 12 * blocks * A + uint64_t(w[0]) + w[1] + w[2] + w[3] + 12 * (p[0] + p[1]);
        A += s[0] + s[1];
      }
      Reduce();
#endif
      for (; x < ACount; ++x) {
        if (x % SegmentPixels == 0)
          Reduce();
        AddPixel(APixels[x]);
      }
      Reduce();
    }
  };

  // Whether every pixel after the first is marked like its left neighbour.
  // From four pixels on such marks make a run long enough to be kept.
  bool OneColour(size_t AWidth) const {
    if (AWidth < 4)
      return false;
    for (size_t word = 0; word * 64 < AWidth; ++word) {
      const size_t count = std::min<size_t>(64, AWidth - word * 64);
      uint64_t expected = count == 64 ? ~uint64_t(0) : (uint64_t(1) << count) - 1;
      if (word == 0)
        expected &= ~uint64_t(1);
      if ((FLeft[word] & expected) != expected)
        return false;
    }
    return true;
  }

  // AMarks: bit x set where APixels[x] has the colour of AOthers[x - AShift]
  // (alpha ignored) within a run of three such pixels (KeepRuns). AShift is
  // 1 for the left neighbours, whose first pixel has none, 0 for the row
  // above.
  static void MarkRuns(std::vector<uint64_t>& AMarks, const uint32_t* APixels,
                       const uint32_t* AOthers, size_t AShift, size_t ACount) {
    AMarks.assign(ACount / 64 + 2, 0);
    size_t x = AShift;
#if defined(__SSE2__)
    const __m128i colours = _mm_set1_epi32(0x00FFFFFF);
    const __m128i zero = _mm_setzero_si128();
    auto same = [&](size_t AX) {
      const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(APixels + AX));
      const __m128i other =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(AOthers + (AX - AShift)));
      return _mm_cmpeq_epi32(_mm_and_si128(_mm_xor_si128(here, other), colours), zero);
    };
    for (; x + 16 <= ACount; x += 16) {
      // The 16 answers, all ones or zeros, narrowed to a byte each.
      const __m128i answers = _mm_packs_epi16(_mm_packs_epi32(same(x), same(x + 4)),
                                              _mm_packs_epi32(same(x + 8), same(x + 12)));
      const auto bits = uint64_t(uint32_t(_mm_movemask_epi8(answers)));
      const size_t word = x / 64, shift = x % 64;
      AMarks[word] |= bits << shift;
      if (shift > 48)
        AMarks[word + 1] |= bits >> (64 - shift);
    }
#endif
    for (; x < ACount; ++x)
      if (((APixels[x] ^ AOthers[x - AShift]) & 0xFFFFFF) == 0)
        AMarks[x / 64] |= uint64_t(1) << (x % 64);
    KeepRuns(AMarks);
  }

  // FLeft and FAbove of a row, FAbove all clear without AAbove.
  void MarkRows(const uint32_t* APixels, const uint32_t* AAbove, size_t AWidth) {
#if defined(__x86_64__) && defined(__GNUC__)
    if (UseWideVectors()) {
      // Both in one pass, eight pixels a step; a pixel like its right
      // neighbour is, one bit on, a pixel like its left.
      FLeft.assign(AWidth / 64 + 2, 0);
      FAbove.assign(FLeft.size(), 0);
      MarkEqualPixels(FLeft.data(), AAbove ? FAbove.data() : nullptr, APixels, AAbove, AWidth);
      uint64_t carry = 0;
      for (uint64_t& word : FLeft) {
        const uint64_t bits = word;
        word = bits << 1 | carry;
        carry = bits >> 63;
      }
      KeepRuns(FLeft);
      if (AAbove)
        KeepRuns(FAbove);
      return;
    }
#endif
    MarkRuns(FLeft, APixels, APixels, 1, AWidth);
    if (AAbove)
      MarkRuns(FAbove, APixels, AAbove, 0, AWidth);
    else
      FAbove.assign(FLeft.size(), 0);
  }

  // Clears the marks of runs shorter than three pixels. Each turn from
  // literals to a copy and back costs the writer a mispredicted branch or
  // two, more than six more literal bytes cost it: copies of one or two
  // pixels would take most of a page's time for a few per cent of its size.
  static void KeepRuns(std::vector<uint64_t>& AMarks) {
    uint64_t lower = 0;
    // The last word is spare, past the row's pixels: always clear, it stays
    // so, and the words before it read it as they read any other.
    for (size_t word = 0; word + 1 < AMarks.size(); ++word) {
      const uint64_t bits = AMarks[word];
      const uint64_t higher = AMarks[word + 1];
      const uint64_t before = bits << 1 | lower >> 63, twoBefore = bits << 2 | lower >> 62;
      const uint64_t after = bits >> 1 | higher << 63, twoAfter = bits >> 2 | higher << 62;
      AMarks[word] = bits & ((before & twoBefore) | (before & after) | (after & twoAfter));
      lower = bits;
    }
  }

  // The 64 marks from AX on, across two words; the marks have a word to
  // spare past the row's.
  static uint64_t MarksFrom(const uint64_t* AMarks, size_t AX) {
    const size_t word = AX / 64, shift = AX % 64;
    return AMarks[word] >> shift | AMarks[word + 1] << 1 << (63 - shift);
  }

  // Whether a pixel from AFrom to ATo (after AFrom) is marked.
  static bool AnyMarked(const uint64_t* AMarks, size_t AFrom, size_t ATo) {
    const size_t count = ATo - AFrom;
    if (count > 64)
      return NextMark(AMarks, AFrom, ATo, 0) < ATo;
    return (MarksFrom(AMarks, AFrom) & ~uint64_t(0) >> (64 - count)) != 0;
  }

  static bool IsMarked(const std::vector<uint64_t>& AMarks, size_t AX) {
    return AMarks[AX / 64] >> (AX % 64) & 1;
  }

  // The first x from AFrom on whose bit in AMarks, flipped by AFlip, is
  // set; AWidth when there is none.
  // Most runs end within 64 pixels: those are found without a loop.
  static size_t NextMark(const uint64_t* AMarks, size_t AFrom, size_t AWidth, uint64_t AFlip) {
    if (AFrom >= AWidth)
      return AWidth;
    const uint64_t near = MarksFrom(AMarks, AFrom) ^ AFlip;
    if (near != 0)
      return std::min(AWidth, AFrom + size_t(__builtin_ctzll(near)));
    size_t word = AFrom / 64;
    uint64_t bits = (AMarks[word] ^ AFlip) >> (AFrom % 64) << (AFrom % 64);
    while (bits == 0) {
      if (++word * 64 >= AWidth)
        return AWidth;
      bits = AMarks[word] ^ AFlip;
    }
    return std::min(AWidth, word * 64 + size_t(__builtin_ctzll(bits)));
  }

  // The literal bytes of the row's pixels in FBytes and the pixels with
  // one of the escapes marked in FEscapes, for the words of 64 pixels that
  // are not all copied.
  void MakeLiteralBytes(const uint32_t* APixels, size_t AWidth) {
    FBytes.resize(AWidth * 3 + LiteralSlack);
    FEscapes.resize(FCopies.size());
    // Most rows have no escape at all (nine in ten of a page's): their runs
    // of literals need not look.
#if defined(__x86_64__) && defined(__GNUC__)
    if (UseWideVectors()) {
      FRowEscapes = PutLiteralBytes(FBytes.data(), FEscapes.data(), APixels, FCopies.data(), AWidth,
                                    EscapeLow, EscapeHigh, FByteCodes);
      return;
    }
#endif
    uint64_t escapes = 0;
    for (size_t word = 0; word * 64 < AWidth; ++word)
      if (FCopies[word] != ~uint64_t(0)) {
        FEscapes[word] = PutScalarLiteralBytes(FBytes.data(), APixels, word * 64,
                                               std::min(AWidth, word * 64 + 64), EscapeLow,
                                               EscapeHigh, FByteCodes);
        escapes |= FEscapes[word];
      }
    FRowEscapes = escapes != 0;
  }

  // The pixels from AFrom to ATo as literals: their bytes of 8-bit codes
  // as they are, or each byte with its own code where an escape is among
  // them.
  void PutLiterals(TBitWriter& AWriter, const uint32_t* APixels, size_t AFrom, size_t ATo) const {
    if (AFrom == ATo)
      return;
    if (FRowEscapes && AnyMarked(FEscapes.data(), AFrom, ATo)) {
      for (size_t x = AFrom; x < ATo; ++x)
        for (int shift = 16; shift >= 0; shift -= 8)
          AWriter.Put(FLiterals[APixels[x] >> shift & 0xFF]);
      return;
    }
    AWriter.PutBytes(FBytes.data() + 3 * AFrom, 3 * (ATo - AFrom));
  }

  // The codes of a canonical prefix code of the lengths (0: not used), bits
  // reversed as they are sent.
  static void CanonicalCodes(const uint8_t* ALengths, uint32_t ACount, TBits* ACodes) {
    uint32_t counts[16] = {};
    for (uint32_t i = 0; i < ACount; ++i)
      ++counts[ALengths[i]];
    counts[0] = 0;
    uint32_t next[16] = {};
    uint32_t code = 0;
    for (uint32_t bits = 1; bits < 16; ++bits) {
      code = (code + counts[bits - 1]) << 1;
      next[bits] = code;
    }
    for (uint32_t i = 0; i < ACount; ++i) {
      const uint8_t count = ALengths[i];
      ACodes[i] = {};
      if (count == 0)
        continue;
      const uint32_t value = next[count]++;
      uint32_t reversed = 0;
      for (uint8_t bit = 0; bit < count; ++bit)
        reversed |= (value >> bit & 1u) << (count - 1 - bit);
      ACodes[i] = {reversed, count};
    }
  }

  // The block's header: last block, own codes, and the code lengths of
  // its literals, lengths and distances through a code of the four
  // lengths they use.
  void PutHeader(const uint8_t* ALengths) {
    FWriter.Put(0b101, 3);
    FWriter.Put(LiteralSymbols - 257, 5);
    FWriter.Put(DistanceSymbols - 1, 5);
    static constexpr uint8_t Order[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                          11, 4,  12, 3, 13, 2, 14, 1, 15};
    uint8_t lengthLengths[19] = {};
    lengthLengths[8] = 1;
    lengthLengths[0] = 2;
    lengthLengths[12] = 3;
    lengthLengths[1] = 3;
    // The last length that has a code is that of 1, eighteenth in order.
    constexpr uint32_t sent = 18;
    FWriter.Put(sent - 4, 4);
    for (uint32_t i = 0; i < sent; ++i)
      FWriter.Put(lengthLengths[Order[i]], 3);
    TBits lengthCodes[19];
    CanonicalCodes(lengthLengths, 19, lengthCodes);
    for (uint32_t i = 0; i < LiteralSymbols + DistanceSymbols; ++i)
      FWriter.Put(lengthCodes[ALengths[i]]);
  }

  // Distance ADistance as its symbol and the value of its extra bits.
  static void DistanceParts(uint32_t ADistance, uint32_t& ASymbol, uint32_t& AExtraCount,
                            uint32_t& AExtra) {
    // Distance symbol s covers a range of 2^extra values from its base.
    uint32_t base = 1;
    for (uint32_t symbol = 0;; ++symbol) {
      const uint32_t extra = symbol < 4 ? 0 : symbol / 2 - 1;
      if (ADistance < base + (1u << extra) || symbol == 29) {
        ASymbol = symbol;
        AExtraCount = extra;
        AExtra = ADistance - base;
        return;
      }
      base += 1u << extra;
    }
  }

  void Reserve(size_t ABytes) {
    if (FOut.size() < FWriter.Size + ABytes)
      FOut.resize(std::max(FWriter.Size + ABytes, FOut.size() * 2));
    FWriter.Out = FOut.data();
  }
  // ALength (3 or more) bytes copied from ADistance back.
  void PutCopy(TBitWriter& AWriter, size_t ALength, TBits ADistance) const {
    if (ALength <= 258) {
      const TBits code = FLengths[ALength];
      AWriter.Put(code.Bits | uint64_t(ADistance.Bits) << code.Count,
                  uint32_t(code.Count) + ADistance.Count);
      return;
    }
    while (ALength > 0) {
      size_t length = std::min<size_t>(ALength, 258);
      // A remainder of 1 or 2 bytes has no copy of its own.
      if (ALength - length > 0 && ALength - length < 3)
        length = ALength - 3;
      const TBits code = FLengths[length];
      AWriter.Put(
          {code.Bits | ADistance.Bits << code.Count, uint8_t(code.Count + ADistance.Count)});
      ALength -= length;
    }
  }

  size_t FRowStride;
  TBits FLiterals[256];
  // The 8-bit codes of the bytes as they are sent; those of the escapes
  // are not used.
  uint8_t FByteCodes[256];
  TBits FEndOfBlock;
  TBits FLengths[259];
  TBits FPixelDistance;
  TBits FRowDistance;
  // The row's distance, then the pixel's.
  TBits FDistances[2];
  TAdler FAdler;
  uint32_t FRowSum = 0;
  uint32_t FRowWeighted = 0;
  // Whether the last row written was of one colour.
  bool FRowOneColour = false;
  std::vector<uint8_t>& FOut;
  // The marks of the row being written, 64 pixels a word.
  std::vector<uint64_t> FLeft;
  std::vector<uint64_t> FAbove;
  std::vector<uint64_t> FCopies;
  std::vector<uint64_t> FEscapes;
  // Whether any pixel of the row's literals has one of the escapes.
  bool FRowEscapes = false;
  // The literal bytes of the row, with room past them for a full load.
  std::vector<uint8_t> FBytes;
  TBitWriter FWriter{nullptr, 0, 0, 0};
};

} // namespace

std::vector<uint8_t> Bitmap::EncodeFastOpaquePng() const {
  std::vector<uint8_t> result;
  EncodeFastOpaquePng(result, nullptr);
  return result;
}

std::vector<uint8_t> Bitmap::EncodeFastOpaquePngAndFill(uint32_t ARgb) {
  std::vector<uint8_t> result;
  EncodeFastOpaquePngAndFill(ARgb, result);
  return result;
}

void Bitmap::EncodeFastOpaquePngAndFill(uint32_t ARgb, std::vector<uint8_t>& AOut) {
  QImage& image = FData->Image;
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) {
    EncodeFastOpaquePng(AOut, nullptr);
    FillRect(0, 0, Width(), Height(), 0xFF000000 | ARgb);
    return;
  }
  const uint32_t paper = 0xFF000000 | ARgb;
  const int32_t width = image.width();
  // White paper is all bytes 0xFF: the library's byte fill is the fastest.
  const bool byteFill = paper == 0xFFFFFFFFu;
  // Rows of the paper's colour are left as they are (a page's margins and
  // the space between lines: a third of its rows); the opaque format's
  // pixels are opaque already.
  const bool opaque = image.format() == QImage::Format_RGB32;
  EncodeFastOpaquePng(AOut, [&](int32_t ARow, bool AOneColour) {
    auto* pixels = reinterpret_cast<uint32_t*>(image.scanLine(ARow));
    if (AOneColour && opaque && pixels[0] == paper)
      return;
    if (byteFill)
      std::memset(pixels, 0xFF, size_t(width) * 4);
    else
      std::fill(pixels, pixels + width, paper);
  });
}

void Bitmap::EncodeFastOpaquePng(
    std::vector<uint8_t>& AOut,
    const std::function<void(int32_t ARow, bool AOneColour)>& AOnRowDone) const {
  // Written here rather than by the toolkit's writer, whose filter search
  // and general compression took most of a page picture's time. Rows are
  // left unfiltered and compressed as they are read, so no copy of the
  // picture is made.
  const QImage& source = FData->Image;
  QImage converted;
  const bool direct =
      source.format() == QImage::Format_ARGB32 || source.format() == QImage::Format_RGB32;
  if (!direct)
    converted = source.convertToFormat(QImage::Format_RGB32);
  const QImage& image = direct ? source : converted;
  const uint32_t width = uint32_t(image.width());
  const uint32_t height = uint32_t(image.height());
  const size_t rowBytes = size_t(width) * 4;

  std::vector<uint8_t>& result = AOut;
  result.assign({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
  std::vector<uint8_t> header;
  AppendBigEndian(header, width);
  AppendBigEndian(header, height);
  // 8 bits a sample, true colour, deflate, adaptive filtering, no interlace.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  AppendChunk(result, "IHDR", header.data(), header.size());
  // Our resolution, in dots per metre.
  const bool usable = FHorizontalResolution > 0 && FVerticalResolution > 0;
  std::vector<uint8_t> resolution;
  AppendBigEndian(resolution,
                  uint32_t(DotsPerMetre(usable ? FHorizontalResolution : DefaultResolution)));
  AppendBigEndian(resolution,
                  uint32_t(DotsPerMetre(usable ? FVerticalResolution : DefaultResolution)));
  resolution.push_back(1);
  AppendChunk(result, "pHYs", resolution.data(), resolution.size());

  // The pixels are compressed straight into their chunk, whose length is
  // filled in at the end.
  const size_t lengthAt = result.size();
  AppendBigEndian(result, 0);
  result.insert(result.end(), {'I', 'D', 'A', 'T'});
  // Room for a page of dense text, whose literals take most of 3 bytes a
  // pixel: growing on the way would copy what was written.
  result.reserve(result.size() + size_t(height) * width);
  TPageDeflater deflater(result, size_t(width) * 3 + 1);
  const uint32_t* previous = nullptr;
  bool previousOneColour = false;
  for (uint32_t y = 0; y < height; ++y) {
    const auto* pixels = reinterpret_cast<const uint32_t*>(image.constScanLine(int(y)));
    const bool same = previous && std::memcmp(previous, pixels, rowBytes) == 0;
    const bool oneColour = deflater.AddRow(pixels, previous, width, same);
    // A row is done once the next one was compared with it.
    if (previous && AOnRowDone)
      AOnRowDone(int32_t(y) - 1, previousOneColour);
    previous = pixels;
    previousOneColour = oneColour;
  }
  if (previous && AOnRowDone)
    AOnRowDone(int32_t(height) - 1, previousOneColour);
  deflater.Finish();
  const size_t length = result.size() - lengthAt - 8;
  for (int i = 0; i < 4; ++i)
    result[lengthAt + size_t(i)] = uint8_t(length >> (24 - 8 * i));
  AppendBigEndian(result, Crc32(0, result.data() + lengthAt + 4, result.size() - lengthAt - 4));
  AppendChunk(result, "IEND", nullptr, 0);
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
