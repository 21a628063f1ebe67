/*
 * Holds a picture as a QImage with its resolution beside it, and decodes, draws on and encodes it.
 * Decode lets Qt read the pixels, then walks the file's headers itself for the resolution. Encode
 * writes through Qt, while EncodeFastOpaquePng builds a PNG directly with zlib. Decode and Create
 * apply the same size cap, and the drawing methods first bring the image to 32-bit ARGB. Failure
 * is reported by a null pointer or an empty vector.
 */
#include "platform/Imaging.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include <zlib.h>

#include "platform/Types.h"

namespace zendrel {

struct Bitmap::TData {
  QImage Image;
};

// The reference is to the bitmap's own image and is good only while the bitmap lives.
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

  // Compares by subtraction, because AOffset + ACount could wrap around. The first test keeps the
  // subtraction from going below zero: with 10 bytes, 4 at offset 8 fail since only 2 remain.
  bool Has(uint64_t AOffset, uint64_t ACount) const {
    return AOffset <= FSize && ACount <= FSize - AOffset;
  }
  uint32_t U16(uint64_t AOffset) const { return Read(AOffset, 2); }
  uint32_t U32(uint64_t AOffset) const { return Read(AOffset, 4); }
  size_t Size() const { return FSize; }

private:
  // Builds the number from its highest byte down: the bytes 01 02 read as 0x0102 in big-endian
  // order and 0x0201 in little-endian order.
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

// NaN fails the comparisons and infinity fails isfinite, so a damaged header cannot pass either
// on.
bool Positive(double AHorizontal, double AVertical) {
  return AHorizontal > 0 && AVertical > 0 && std::isfinite(AHorizontal) && std::isfinite(AVertical);
}

// The outputs are written only on success, so a failed attempt leaves the caller's values as they
// were.
bool SetResult(double AHorizontal, double AVertical, float& AOutH, float& AOutV) {
  if (!Positive(AHorizontal, AVertical))
    return false;
  AOutH = static_cast<float>(AHorizontal);
  AOutV = static_cast<float>(AVertical);
  return true;
}

// Steps over the 8-byte signature and then from chunk to chunk. The search can end at the pixel
// data, because the format puts pHYs before IDAT.
bool ReadPngResolution(const uint8_t* AData, size_t ASize, float& AH, float& AV) {
  TByteView view(AData, ASize, true);
  uint64_t offset = 8;
  while (view.Has(offset, 8)) {
    // Held in 64 bits, so adding a length near the 32-bit limit cannot wrap the offset back to an
    // earlier chunk.
    uint64_t length = view.U32(offset);
    uint32_t type = view.U32(offset + 4);
    if (type == 0x70485973 /* pHYs */ && length >= 9 && view.Has(offset + 8, 9)) {
      if (AData[offset + 16] != 1) // the unit is not the metre: an aspect ratio only
        return false;
      // The chunk stores dots per metre: 2835 * 0.0254 gives about 72 dpi.
      return SetResult(view.U32(offset + 8) * MetresPerInch, view.U32(offset + 12) * MetresPerInch,
                       AH, AV);
    }
    if (type == 0x49444154 /* IDAT */ || type == 0x49454E44 /* IEND */)
      return false;
    offset += 12 + length; // length, type, data and CRC; always advances
  }
  return false;
}

// Reads the first directory of a TIFF file, or of the TIFF block inside a JPEG's Exif segment.
// Offsets in it count from AData, so AData must point at the "II" or "MM" mark that also sets the
// byte order.
bool ReadTiffResolution(const uint8_t* AData, size_t ASize, float& AH, float& AV) {
  if (ASize < 8 || !((AData[0] == 'I' && AData[1] == 'I') || (AData[0] == 'M' && AData[1] == 'M')))
    return false;
  TByteView view(AData, ASize, AData[0] == 'M');
  uint64_t ifd = view.U32(4);
  if (!view.Has(ifd, 2))
    return false;
  uint32_t count = view.U16(ifd);
  // An axis whose tag is absent or unusable stays 0, which SetResult rejects.
  double x = 0, y = 0;
  // Tag 296 can override this. Its 16-bit value fills the first two bytes of the value field in
  // either byte order, so U16 at entry + 8 reads it.
  uint32_t unit = 2; // inches unless stated otherwise
  for (uint32_t i = 0; i < count && view.Has(ifd + 2 + uint64_t(i) * 12, 12); ++i) {
    uint64_t entry = ifd + 2 + uint64_t(i) * 12;
    uint32_t tag = view.U16(entry);
    uint32_t type = view.U16(entry + 2);
    if ((tag == 282 || tag == 283) && type == 5) { // a RATIONAL at an offset
      uint64_t at = view.U32(entry + 8);
      // Skips a fraction that lies outside the data or has a zero denominator.
      if (!view.Has(at, 8) || view.U32(at + 4) == 0)
        continue;
      double value = double(view.U32(at)) / double(view.U32(at + 4));
      (tag == 282 ? x : y) = value;
    } else if (tag == 296 && type == 3)
      unit = view.U16(entry + 8);
  }
  // Unit 3 is the centimetre: 118 dots per centimetre are 299.72 per inch. Any value other than 2
  // or 3 gives no absolute resolution.
  if (unit == 3)
    return SetResult(x * 2.54, y * 2.54, AH, AV);
  if (unit != 2)
    return false;
  return SetResult(x, y, AH, AV);
}

// Walks the segments after the two-byte start mark. A segment's length counts its own two bytes
// but not the marker, so the next one begins at offset + 2 + length.
bool ReadJpegResolution(const uint8_t* AData, size_t ASize, float& AH, float& AV) {
  TByteView view(AData, ASize, true);
  uint64_t offset = 2;
  while (view.Has(offset, 4) && AData[offset] == 0xFF) {
    uint8_t marker = AData[offset + 1];
    uint64_t length = view.U16(offset + 2);
    // Scan data or the end of the image follows here, so no header segment is left. A length below
    // 2 cannot even cover its own field.
    if (marker == 0xDA || marker == 0xD9 || length < 2)
      return false;
    uint64_t body = offset + 4;
    // The least length, 14, is the length field plus the 12 body bytes read here. The five bytes
    // compared include the zero that ends "JFIF".
    if (marker == 0xE0 && length >= 14 && view.Has(body, 12) &&
        std::equal(AData + body, AData + body + 5, "JFIF")) {
      uint8_t units = AData[body + 7];
      double x = view.U16(body + 8), y = view.U16(body + 10);
      if (units == 1)
        return SetResult(x, y, AH, AV);
      if (units == 2)
        return SetResult(x * 2.54, y * 2.54, AH, AV);
      // Other unit values describe only the shape of a pixel.
      return false;
    }
    if (marker == 0xE1 && length >= 8 && view.Has(body, length - 2) &&
        std::equal(AData + body, AData + body + 6, "Exif\0")) {
      // The TIFF block starts after the six-byte Exif mark. Its size is the segment length less
      // those six and the two length bytes. If it holds no resolution, the walk goes on to the
      // next segment.
      if (ReadTiffResolution(AData + body + 6, length - 8, AH, AV))
        return true;
    }
    offset += 2 + length;
  }
  return false;
}

bool ReadBmpResolution(const uint8_t* AData, size_t ASize, float& AH, float& AV) {
  TByteView view(AData, ASize, false);
  // The info header starts at 14 with its own size. Shorter, older headers have no resolution
  // fields at 38 and 42.
  if (view.U32(14) < 40 || !view.Has(14, 40))
    return false;
  // The fields are signed; a negative value is turned down by SetResult.
  auto x = static_cast<int32_t>(view.U32(38));
  auto y = static_cast<int32_t>(view.U32(42));
  return SetResult(x * MetresPerInch, y * MetresPerInch, AH, AV);
}

// The names are the format names QImageWriter knows. A format it has no plug-in for makes
// canWrite() false in Encode.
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

// The cap is in bytes at four to a pixel. The sides are 64-bit because a product taken in int
// would overflow: 70000 by 70000 is 4.9 billion pixels.
bool WithinPixelCap(int64_t AWidth, int64_t AHeight) {
  return AWidth > 0 && AHeight > 0 && AWidth <= Bitmap::MaxPixelBytes / 4 &&
         AWidth * AHeight <= Bitmap::MaxPixelBytes / 4;
}

// 96 dpi is 3779.53 dots per metre and is stored as 3780.
int DotsPerMetre(float ADpi) {
  return static_cast<int>(std::lround(ADpi / MetresPerInch));
}

} // namespace

// Picks the reader by the first bytes of the data. TIFF comes last because its reader checks the
// mark itself, so data of any other kind ends in false there.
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
  // The bytes are wrapped without a copy, so AData must stay valid during the call; the decoded
  // image has pixels of its own.
  QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(AData), static_cast<qsizetype>(ASize));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // An orientation stored in the file is not applied: width and height are those of the stored
  // pixels.
  reader.setAutoTransform(false);
  reader.setAllocationLimit(static_cast<int>(MaxPixelBytes / (1024 * 1024)));
  QSize size = reader.size();
  // The header's size is checked before any pixel is allocated.
  if (size.isValid() && !WithinPixelCap(size.width(), size.height()))
    return nullptr;
  auto data = std::make_unique<TData>();
  // The cap is tested again on the result, since not every format reports a size before it is
  // read.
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
  // fromRgba keeps the alpha byte, so 0x80FF0000 fills with half-transparent red.
  data->Image.fill(QColor::fromRgba(AArgb));
  return std::unique_ptr<Bitmap>(new Bitmap(std::move(data)));
}

std::unique_ptr<Bitmap> Bitmap::Clone() const {
  auto data = std::make_unique<TData>();
  // A deep copy; the resolution is kept outside the image and has to be carried over separately.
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

// Empty when the image has no colour table, as with 32-bit pixels.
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
  // A separate QImage, so the resolution set below does not reach the bitmap's own image.
  QImage image = FData->Image;
  // Our resolution, never the toolkit's screen default.
  bool usable = FHorizontalResolution > 0 && FVerticalResolution > 0;
  // One unusable axis sends both to the default.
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
  // Taken after the length is written, because a PNG checksum covers the type and the data but not
  // the length.
  const size_t start = AOut.size();
  AOut.insert(AOut.end(), AType, AType + 4);
  AOut.insert(AOut.end(), AData, AData + ASize);
  AppendBigEndian(AOut, uint32_t(crc32(0, AOut.data() + start, uInt(AOut.size() - start))));
}

} // namespace

// Transparency is not kept: the alpha byte of an ARGB pixel is left out, so half-transparent red
// is written as full red. Returns an empty vector if zlib fails.
std::vector<uint8_t> Bitmap::EncodeFastOpaquePng() const {
  // Written here rather than by the toolkit's writer, whose filter search
  // and compression took most of a page picture's time: every row is
  // filtered by its left neighbour, which turns the flat colours of a page
  // into runs of zeros, and compressed as runs at the fastest level. Rows
  // are converted, filtered and compressed one at a time, so no copy of the
  // picture is made.
  const QImage& source = FData->Image;
  QImage converted;
  // Both formats hold a pixel as a 32-bit value with red, green and blue in the same places, so
  // their rows can be read without conversion.
  const bool direct =
      source.format() == QImage::Format_ARGB32 || source.format() == QImage::Format_RGB32;
  if (!direct)
    converted = source.convertToFormat(QImage::Format_RGB32);
  const QImage& image = direct ? source : converted;
  const uint32_t width = uint32_t(image.width());
  const uint32_t height = uint32_t(image.height());
  const size_t rowBytes = size_t(width) * 3;

  z_stream stream{};
  // 15 window bits with a positive sign give the zlib wrapping that PNG requires.
  if (deflateInit2(&stream, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK)
    return {};
  std::vector<uint8_t> packed;
  std::vector<uint8_t> row(rowBytes + 1);
  uint8_t chunk[65536];
  bool failed = false;
  // Runs deflate until it leaves room in the chunk, since a full chunk may mean more output is
  // waiting. This also uses up the whole input, which matters because the next row overwrites the
  // same buffer. Only a stream error counts as failure; having nothing left to do does not.
  auto pump = [&](int AFlush) {
    do {
      stream.next_out = chunk;
      stream.avail_out = sizeof(chunk);
      const int status = deflate(&stream, AFlush);
      if (status == Z_STREAM_ERROR) {
        failed = true;
        return;
      }
      packed.insert(packed.end(), chunk, chunk + (sizeof(chunk) - stream.avail_out));
    } while (stream.avail_out == 0);
  };
  for (uint32_t y = 0; y < height && !failed; ++y) {
    const auto* pixels = reinterpret_cast<const uint32_t*>(image.constScanLine(int(y)));
    // Each row starts with its filter number, and 1 means the difference from the pixel to the
    // left.
    row[0] = 1;
    uint8_t previous[3] = {0, 0, 0};
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t rgb[3] = {uint8_t(pixels[x] >> 16), uint8_t(pixels[x] >> 8),
                              uint8_t(pixels[x])};
      for (int c = 0; c < 3; ++c) {
        // The difference wraps at 256, and a PNG reader adds it back the same way: 10 after 20 is
        // stored as 246. A row of equal pixels has its colour once and then zeros.
        row[1 + size_t(x) * 3 + size_t(c)] = uint8_t(rgb[c] - previous[c]);
        previous[c] = rgb[c];
      }
    }
    stream.next_in = row.data();
    stream.avail_in = uInt(row.size());
    pump(Z_NO_FLUSH);
  }
  if (!failed)
    pump(Z_FINISH);
  // Also runs after a failure, to release zlib's memory.
  deflateEnd(&stream);
  if (failed)
    return {};

  std::vector<uint8_t> result = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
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
  // Unit 1 is the metre, the one ReadPngResolution accepts.
  resolution.push_back(1);
  // Must come before IDAT, where ReadPngResolution stops looking.
  AppendChunk(result, "pHYs", resolution.data(), resolution.size());
  AppendChunk(result, "IDAT", packed.data(), packed.size());
  AppendChunk(result, "IEND", nullptr, 0);
  return result;
}

// A point outside the image gives 0, which is also the value of a fully transparent black pixel.
uint32_t Bitmap::Pixel(int32_t AX, int32_t AY) const {
  if (!FData->Image.valid(AX, AY))
    return 0;
  return FData->Image.pixel(AX, AY);
}

void Bitmap::Draw(const Bitmap& ASource, int32_t AX, int32_t AY) {
  // The conversion is needed because QPainter cannot paint on an image with a colour table. It
  // stays in place, so later calls skip it.
  if (FData->Image.format() != QImage::Format_ARGB32)
    FData->Image = FData->Image.convertToFormat(QImage::Format_ARGB32);
  QPainter painter(&FData->Image);
  painter.drawImage(AX, AY, ASource.FData->Image);
}

void Bitmap::DrawFrame(uint32_t AArgb) {
  QImage& image = FData->Image;
  // In an image with a colour table setPixel would take AArgb as an index into the table. The
  // pixels are replaced, not blended, so a transparent colour clears the edge.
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
  if (image.format() != QImage::Format_ARGB32)
    image = image.convertToFormat(QImage::Format_ARGB32);
  // The far edges are added in 64 bits, so a large AX plus a large AWidth cannot overflow. They
  // are exclusive: AX of -5 with a width of 20 ends at 15 and fills columns 0 to 14. A width or
  // height of zero or less fills nothing.
  const int64_t right = std::min<int64_t>(int64_t(AX) + AWidth, image.width());
  const int64_t bottom = std::min<int64_t>(int64_t(AY) + AHeight, image.height());
  for (int64_t y = std::max(0, AY); y < bottom; ++y)
    for (int64_t x = std::max(0, AX); x < right; ++x)
      image.setPixel(static_cast<int>(x), static_cast<int>(y), AArgb);
}

} // namespace zendrel
