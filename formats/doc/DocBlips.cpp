/*
 * Reads and writes the OfficeArt picture records of .doc files. On reading, ReadBlips walks a span
 * of records and CreateBlip picks a class by type code; a store entry then finds its picture
 * inside its own record or in the delay stream. Bitmap data goes to the image creator nearly as it
 * stands, while metafile data passes through TdxDocMetafileReader, which inflates it if needed. On
 * writing, CreateBlipForWriting picks the class, and the bytes are prepared once and kept, so that
 * GetSize and Write agree. Malformed content raises EdxRichEditArgumentException, which ReadBlips
 * turns into an empty place for a single picture.
 */
#include "formats/doc/DocBlips.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Exceptions.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/UriOfficeImage.h"
#include "formats/doc/DocAllocationBudget.h"
#include "formats/doc/DocLoadDamage.h"
#include "formats/zip/ZipUtils.h"
#include "platform/core/Hash.h"
#include "platform/core/ResourceStrings.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Deflate.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

const ResourceString sdxRichEditExceptionInvalidOfficeArtContent{
    "sdxRichEditExceptionInvalidOfficeArtContent", u"Invalid OfficeArt content!"};

// An inch has 914400 EMUs; at 96 pixels to the inch that makes 914400 / 96 = 9525.
constexpr int32_t EmusPerPixel = 9525;
// The anisotropic mapping mode compressed metafiles are played in.
constexpr uint8_t AnisotropicMapMode = 8;
// Metafile bytes are written in pieces of at most this size.
constexpr size_t WriteChunkSize = 16384;
// A zlib stream's header and checksum trailer around the deflate data.
constexpr int32_t ZlibHeaderSize = 2;
// The two header bytes plus the four bytes of the Adler-32 checksum.
constexpr int32_t ZlibFrameSize = 6;

// ACount more bytes lie inside the stream, else the content is invalid.
void Need(BinaryReader& AReader, int64_t ACount) {
  Stream& stream = AReader.BaseStream();
  // Comparing with what is left, instead of adding ACount to the position, cannot overflow for a
  // huge count.
  if (ACount < 0 || ACount > stream.Size() - stream.Position())
    ThrowInvalidOfficeArtContent();
}

// The check comes before the read, so a count taken from the file cannot ask for a buffer larger
// than the rest of the stream.
std::vector<uint8_t> ReadChecked(BinaryReader& AReader, int64_t ACount) {
  Need(AReader, ACount);
  return AReader.ReadBytes(ACount);
}

TdxMd4Digest Md4Of(const std::vector<uint8_t>& AData) {
  const std::vector<uint8_t> hash = ComputeHash(HashKind::MD4, AData.data(), AData.size());
  TdxMd4Digest result{};
  std::copy_n(hash.begin(), std::min(hash.size(), result.size()), result.begin());
  return result;
}

void WriteDigest(BinaryWriter& AWriter, const TdxMd4Digest& ADigest) {
  AWriter.WriteBytes(ADigest.data(), static_cast<int64_t>(ADigest.size()));
}

// AContext.ImageCreator must be set. The stream lives only for the duration of this call.
std::unique_ptr<TdxOfficeImageReference> CreateImageOf(std::vector<uint8_t> AData,
                                                       const TdxOfficeArtReadContext& AContext) {
  MemoryStream stream(std::move(AData));
  return AContext.ImageCreator->CreateImage(stream);
}

// The range is wider than the set of known types: 0xF020, for one, lies inside it, yet
// CreatePictureBlip returns null for it.
bool IsPictureRecord(int32_t ATypeCode) {
  return ATypeCode >= 0xF01A && ATypeCode <= 0xF02A;
}

std::unique_ptr<TdxBlipBase> CreatePictureBlip(int32_t ATypeCode) {
  switch (ATypeCode) {
  case 0xF01A:
    return std::make_unique<TdxBlipEmf>();
  case 0xF01B:
    return std::make_unique<TdxBlipWmf>();
  case 0xF01C:
    return std::make_unique<TdxBlipPict>();
  case 0xF01D:
  case 0xF02A:
    return std::make_unique<TdxBlipJpeg>();
  case 0xF01E:
    return std::make_unique<TdxBlipPng>();
  case 0xF01F:
    return std::make_unique<TdxBlipDib>();
  case 0xF029:
    return std::make_unique<TdxBlipTiff>();
  default:
    return nullptr;
  }
}

// The record's body lies inside the stream; the blip reads it.
std::unique_ptr<TdxBlipBase> ReadBlip(std::unique_ptr<TdxBlipBase> ABlip, BinaryReader& AReader,
                                      const TdxOfficeArtRecordHeader& AHeader,
                                      const TdxOfficeArtReadContext& AContext) {
  // The length is checked even when ABlip is null. In that case the body stays unread, and the
  // caller has to move past it.
  Need(AReader, AHeader.Length);
  if (ABlip)
    ABlip->Read(AReader, AHeader, AContext);
  return ABlip;
}

// The picture record at the reader; nil for a record of another type.
// Only a picture may stand there: an entry holding an entry could point at
// itself.
std::unique_ptr<TdxBlipBase> ReadPictureRecord(BinaryReader& AReader,
                                               const TdxOfficeArtReadContext& AContext) {
  const TdxOfficeArtRecordHeader header = TdxOfficeArtRecordHeader::FromStream(AReader);
  if (!IsPictureRecord(header.TypeCode))
    return nullptr;
  return ReadBlip(CreatePictureBlip(header.TypeCode), AReader, header, AContext);
}

} // namespace

void ThrowInvalidOfficeArtContent() {
  throw EdxRichEditArgumentException(GetResString(sdxRichEditExceptionInvalidOfficeArtContent));
}

// ---- Record header ----------------------------------------------------------

TdxOfficeArtRecordHeader TdxOfficeArtRecordHeader::FromStream(BinaryReader& AReader) {
  Need(AReader, Size);
  TdxOfficeArtRecordHeader result;
  // The low 4 bits hold the version and the high 12 the instance: 0x6E20 splits into version 0 and
  // instance 0x6E2.
  const uint16_t info = AReader.ReadUInt16();
  result.Version = info & 0x0F;
  result.InstanceInfo = info >> 4;
  result.TypeCode = AReader.ReadUInt16();
  result.Length = AReader.ReadUInt32();
  return result;
}

void TdxOfficeArtRecordHeader::Write(BinaryWriter& AWriter) const {
  AWriter.WriteUInt16(static_cast<uint16_t>((Version & 0x0F) | (InstanceInfo << 4)));
  AWriter.WriteUInt16(static_cast<uint16_t>(TypeCode));
  AWriter.WriteUInt32(Length);
}

// ---- Metafile and bitmap headers -------------------------------------------

std::unique_ptr<TdxDocMetafileHeader> TdxDocMetafileHeader::FromStream(BinaryReader& AReader) {
  // The record is 34 bytes: eight 32-bit numbers and two single bytes. The writing side counts on
  // that figure in its length of 50, which adds a 16-byte digest.
  Need(AReader, Size);
  auto result = std::make_unique<TdxDocMetafileHeader>();
  result->UncompressedSize = AReader.ReadInt32();
  result->Left = AReader.ReadInt32();
  result->Top = AReader.ReadInt32();
  result->Right = AReader.ReadInt32();
  result->Bottom = AReader.ReadInt32();
  result->WidthInEmus = AReader.ReadInt32();
  result->HeightInEmus = AReader.ReadInt32();
  result->CompressedSize = AReader.ReadInt32();
  // Zero stands for deflated data; any other value is taken as uncompressed.
  result->Compressed = AReader.ReadByte() == 0;
  result->Filter = AReader.ReadByte();
  return result;
}

void TdxDocMetafileHeader::Write(BinaryWriter& AWriter) const {
  for (int32_t value :
       {UncompressedSize, Left, Top, Right, Bottom, WidthInEmus, HeightInEmus, CompressedSize})
    AWriter.WriteInt32(value);
  AWriter.WriteByte(Compressed ? 0 : NoCompression);
  AWriter.WriteByte(Filter);
}

std::unique_ptr<TdxDocMetafileHeader> TdxDocMetafileHeader::Clone() const {
  return std::make_unique<TdxDocMetafileHeader>(*this);
}

TdxDibHeader TdxDibHeader::FromStream(BinaryReader& AReader) {
  Need(AReader, Size);
  TdxDibHeader result;
  result.HeaderSize = AReader.ReadInt32();
  result.Width = AReader.ReadInt32();
  result.Height = AReader.ReadInt32();
  // Read unsigned and then narrowed, so a bit count above 32767 turns negative, which
  // TdxBlipDib::CreateImage refuses.
  result.Planes = static_cast<int16_t>(AReader.ReadUInt16());
  result.BitCount = static_cast<int16_t>(AReader.ReadUInt16());
  result.Compression = AReader.ReadInt32();
  result.ImageSize = AReader.ReadInt32();
  result.HorizontalPixelsPerMeter = AReader.ReadInt32();
  result.VerticalPixelsPerMeter = AReader.ReadInt32();
  result.UsedColors = AReader.ReadInt32();
  result.ImportantColors = AReader.ReadInt32();
  return result;
}

void TdxDibHeader::Write(BinaryWriter& AWriter) const {
  AWriter.WriteInt32(HeaderSize);
  AWriter.WriteInt32(Width);
  AWriter.WriteInt32(Height);
  AWriter.WriteUInt16(static_cast<uint16_t>(Planes));
  AWriter.WriteUInt16(static_cast<uint16_t>(BitCount));
  for (int32_t value : {Compression, ImageSize, HorizontalPixelsPerMeter, VerticalPixelsPerMeter,
                        UsedColors, ImportantColors})
    AWriter.WriteInt32(value);
}

// ---- Metafile reader --------------------------------------------------------

TdxDocMetafileReader::TdxDocMetafileReader() = default;
TdxDocMetafileReader::~TdxDocMetafileReader() = default;

// Checks the two zlib header bytes: the low half of the first must be 8, for deflate, and bit 0x20
// of the second must be clear, since a preset dictionary would put its id before the deflate data.
// The pair 78 9C (hex) passes. The size is tested first so that both bytes exist.
void TdxDocMetafileReader::CheckCompressedData(const std::vector<uint8_t>& AData) {
  if (AData.size() < static_cast<size_t>(ZlibFrameSize) || (AData[0] & 0x0F) != 8 ||
      (AData[1] & 0x20) != 0)
    ThrowInvalidOfficeArtContent();
}

void TdxDocMetafileReader::Read(BinaryReader& AReader, int64_t ARecordEnd,
                                const TdxOfficeArtReadContext& AContext) {
  MetafileHeader = TdxDocMetafileHeader::FromStream(AReader);
  const TdxDocMetafileHeader& header = *MetafileHeader;
  if (header.Filter != TdxDocMetafileHeader::NoCompression)
    ThrowInvalidOfficeArtContent();
  // Taken after the header has been read, so it is what the record still holds for the picture
  // data; both branches below are bounded by it.
  const int64_t left = ARecordEnd - AReader.BaseStream().Position();
  if (!header.Compressed) {
    // This branch goes by UncompressedSize alone; CompressedSize is not looked at, and nothing is
    // charged to the inflate budget.
    if (header.UncompressedSize < 0 || header.UncompressedSize > left)
      ThrowInvalidOfficeArtContent();
    Image = CreateImageOf(ReadChecked(AReader, header.UncompressedSize), AContext);
    // The bits carry no placeable header: the size the record states is
    // the picture's, as for compressed bits.
    if (header.WidthInEmus > 0 && header.HeightInEmus > 0)
      SetMetafileSize(Image.get(), {header.WidthInHundredthsOfMillimeter(),
                                    header.HeightInHundredthsOfMillimeter()});
    return;
  }
  // The deflate data sits between the zlib header and its checksum; what
  // it inflates to may not pass the size the header states, nor what the
  // load may still inflate.
  if (header.CompressedSize < ZlibFrameSize || header.CompressedSize > left ||
      header.UncompressedSize <= 0)
    ThrowInvalidOfficeArtContent();
  const std::vector<uint8_t> packed = ReadChecked(AReader, header.CompressedSize);
  CheckCompressedData(packed);
  if (AContext.InflateBudget) {
    // Spend would report a shortage through ThrowInvalidDocFile. Testing first raises the
    // OfficeArt error instead, which ReadBlips catches, so that one oversized metafile costs only
    // its own picture.
    if (AContext.InflateBudget->Remaining() < header.UncompressedSize)
      ThrowInvalidOfficeArtContent();
    // Charged by the stated size before inflating, and not given back if inflating fails.
    AContext.InflateBudget->Spend(header.UncompressedSize);
  }
  MemoryStream source(packed);
  // Starts at the deflate data. With a CompressedSize of 106, the inflater gets the 100 bytes
  // between the 2-byte header and the 4-byte checksum.
  source.SetPosition(ZlibHeaderSize);
  MemoryStream inflated;
  // Errors of the inflater become the OfficeArt error, the one kind ReadBlips treats as a damaged
  // picture.
  try {
    InflatePackedData(source, header.CompressedSize - ZlibFrameSize, inflated,
                      header.UncompressedSize);
  } catch (const Exception&) {
    ThrowInvalidOfficeArtContent();
  }
  // Back to the first inflated byte, where the image creator has to start reading.
  inflated.SetPosition(0);
  // One non-zero EMU dimension is enough to take the size from the EMU fields; the bounds
  // rectangle serves only when both are zero.
  const bool hasPointSize = header.WidthInEmus != 0 || header.HeightInEmus != 0;
  const TSize size = hasPointSize ? TSize{header.WidthInHundredthsOfMillimeter(),
                                          header.HeightInHundredthsOfMillimeter()}
                                  : TSize{header.Right - header.Left, header.Bottom - header.Top};
  Image =
      AContext.ImageCreator->CreateMetafileImage(inflated, AnisotropicMapMode, size.cx, size.cy);
  SetMetafileSize(Image.get(), size);
}

// ---- Blip base --------------------------------------------------------------

TdxBlipBase::TdxBlipBase() = default;

TdxBlipBase::TdxBlipBase(std::unique_ptr<TdxOfficeImageReference> AImage)
    : FImage(std::move(AImage)) {}

TdxBlipBase::~TdxBlipBase() = default;

void TdxBlipBase::SetImage(std::unique_ptr<TdxOfficeImageReference> AImage) {
  FImage = std::move(AImage);
}

// Image and header are cloned, so the two blips own separate objects and either may be destroyed
// first. A missing image or header stays missing.
void TdxBlipBase::TakeOver(const TdxBlipBase& ABlip) {
  FImage = CopyOfImage(ABlip.FImage.get());
  FMetafileHeader = ABlip.FMetafileHeader ? ABlip.FMetafileHeader->Clone() : nullptr;
  TagValue = ABlip.TagValue;
}

// The instance tells how many 16-byte digests stand before the data. ASingleSize covers the first
// digest and whatever else precedes the data, so a bitmap blip gets 17 with one digest and 33 with
// two. An instance that is neither of the blip's two values is refused.
int32_t TdxBlipBase::DataOffset(int32_t AInstance, int32_t ASingleSize) const {
  if (AInstance == SingleMD4Message())
    return ASingleSize;
  if (AInstance == DoubleMD4Message())
    return ASingleSize + 16;
  ThrowInvalidOfficeArtContent();
}

// JPEG records have a second pair of instances, 0x6E2 with one digest and 0x6E3 with two; other
// values fall through to the base class.
int32_t TdxBlipJpeg::DataOffset(int32_t AInstance, int32_t ASingleSize) const {
  if (AInstance == 0x6E2)
    return ASingleSize;
  if (AInstance == 0x6E3)
    return ASingleSize + 16;
  return TdxBitmapBlip::DataOffset(AInstance, ASingleSize);
}

// ---- Bitmap blips -----------------------------------------------------------

void TdxBitmapBlip::Read(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader,
                         const TdxOfficeArtReadContext& AContext) {
  // 17 is one 16-byte digest and a tag byte. The offset must be compared with Length before it is
  // subtracted below, as Length is unsigned and the difference would wrap to a huge count.
  const int32_t offset = DataOffset(AHeader.InstanceInfo, 17);
  if (offset > static_cast<int64_t>(AHeader.Length))
    ThrowInvalidOfficeArtContent();
  AReader.Skip(offset);
  FImage = CreateImage(ReadChecked(AReader, AHeader.Length - offset), AContext);
}

std::unique_ptr<TdxOfficeImageReference>
TdxBitmapBlip::CreateImage(std::vector<uint8_t> AData, const TdxOfficeArtReadContext& AContext) {
  return CreateImageOf(std::move(AData), AContext);
}

// Keeps the picture's own format, so that Bytes can reuse its data without encoding it again.
TdxOfficeImageFormat TdxBitmapBlip::WrittenFormat() const {
  return FImage ? FImage->RawFormat() : TdxOfficeImageFormat::Png;
}

// Fixed to PNG, because CreateBlipForWriting also hands GIF pictures to this class; Bytes then
// converts them.
TdxOfficeImageFormat TdxBlipPng::WrittenFormat() const {
  return TdxOfficeImageFormat::Png;
}

// Filled on the first call and kept, so a conversion runs once and GetSize, Write and the digest
// all see the same bytes. Without an image the result is an empty buffer, not an error.
const std::vector<uint8_t>& TdxBitmapBlip::Bytes() {
  if (!FBytes) {
    const TdxOfficeImageFormat format = WrittenFormat();
    if (!FImage)
      FBytes = std::make_unique<std::vector<uint8_t>>();
    else if (FImage->RawFormat() == format)
      FBytes = std::make_unique<std::vector<uint8_t>>(FImage->ImageBytes());
    else
      FBytes = std::make_unique<std::vector<uint8_t>>(FImage->GetImageBytesSafe(format));
  }
  return *FBytes;
}

// The length counts the 16-byte digest, the tag byte and the picture; GetSize adds the 8-byte
// record header. A picture of 1000 bytes gives a Length of 1017 and a GetSize of 1025. The
// returned digest is what a store entry records about its picture.
TdxMd4Digest TdxBitmapBlip::Write(BinaryWriter& AWriter) {
  const std::vector<uint8_t>& bytes = Bytes();
  TdxOfficeArtRecordHeader header;
  header.InstanceInfo = WrittenInstance();
  header.TypeCode = WrittenTypeCode();
  header.Length = static_cast<uint32_t>(bytes.size() + 17);
  header.Write(AWriter);
  const TdxMd4Digest digest = Md4Of(bytes);
  WriteDigest(AWriter, digest);
  AWriter.WriteByte(0xFF);
  AWriter.WriteBytes(bytes);
  return digest;
}

int64_t TdxBitmapBlip::GetSize() {
  return static_cast<int64_t>(Bytes().size()) + 25;
}

// A DIB is a BMP file without its 14-byte file header.
std::unique_ptr<TdxOfficeImageReference>
TdxBlipDib::CreateImage(std::vector<uint8_t> AData, const TdxOfficeArtReadContext& AContext) {
  MemoryStream dibStream(AData);
  BinaryReader dibReader(dibStream);
  const TdxDibHeader dib = TdxDibHeader::FromStream(dibReader);
  // Only the 40-byte form of the header is accepted. Limiting BitCount and UsedColors here keeps
  // the palette size computed below from going negative.
  if (dib.HeaderSize != TdxDibHeader::Size || dib.BitCount < 0 || dib.BitCount > 32 ||
      dib.UsedColors < 0)
    ThrowInvalidOfficeArtContent();
  // The pixels follow the header, the colour masks of a bit-field bitmap
  // and the palette, whichever way up the rows run.
  const int64_t colors =
      dib.UsedColors != 0 ? dib.UsedColors : (dib.BitCount <= 8 ? int64_t{1} << dib.BitCount : 0);
  // Compression 3 means bit fields: three colour masks of 4 bytes each follow the header.
  const int64_t masks = dib.Compression == 3 ? 12 : 0;
  // An 8-bit bitmap with UsedColors 0 has 256 palette entries of 4 bytes, so its pixels start at
  // 14 + 40 + 0 + 1024 = 1078. The sum is 64-bit because a large UsedColors times 4 would overflow
  // 32 bits.
  const int64_t pixelOffset = 14 + int64_t{dib.HeaderSize} + masks + colors * 4;
  const int64_t fileSize = static_cast<int64_t>(AData.size()) + 14;
  if (pixelOffset > fileSize)
    ThrowInvalidOfficeArtContent();
  std::vector<uint8_t> file;
  file.reserve(static_cast<size_t>(fileSize));
  file.push_back('B');
  file.push_back('M');
  // File size, a reserved zero and the pixel offset, each as four little-endian bytes; with the
  // two letters before them they make up the 14 bytes.
  for (uint32_t value : {static_cast<uint32_t>(fileSize), 0u, static_cast<uint32_t>(pixelOffset)})
    for (int shift = 0; shift < 32; shift += 8)
      file.push_back(static_cast<uint8_t>(value >> shift));
  file.insert(file.end(), AData.begin(), AData.end());
  return CreateImageOf(std::move(file), AContext);
}

// ---- Metafile blips ---------------------------------------------------------

void TdxBlipMetaFile::Read(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader,
                           const TdxOfficeArtReadContext& AContext) {
  Stream& stream = AReader.BaseStream();
  // Must be computed before anything is read, while the position is still at the start of the
  // body.
  const int64_t recordEnd = stream.Position() + AHeader.Length;
  // 16 and not 17: metafile records have no tag byte after the digest.
  const int32_t offset = DataOffset(AHeader.InstanceInfo, 16);
  if (offset > static_cast<int64_t>(AHeader.Length))
    ThrowInvalidOfficeArtContent();
  AReader.Skip(offset);
  TdxDocMetafileReader reader;
  reader.Read(AReader, recordEnd, AContext);
  FImage = std::move(reader.Image);
  FMetafileHeader = std::move(reader.MetafileHeader);
  // Steps over bytes of the record that the metafile reader left unread, so that the caller
  // continues at the next record.
  if (stream.Position() != recordEnd && recordEnd <= stream.Size())
    stream.SetPosition(recordEnd);
}

// Keeps only the metafile header; the picture data is stepped over and the image stays null. A
// store entry that holds such a blip therefore shows the placeholder picture.
void TdxBlipPict::Read(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader,
                       const TdxOfficeArtReadContext&) {
  Stream& stream = AReader.BaseStream();
  const int64_t recordEnd = stream.Position() + AHeader.Length;
  const int32_t offset = DataOffset(AHeader.InstanceInfo, 16);
  if (offset + TdxDocMetafileHeader::Size > static_cast<int64_t>(AHeader.Length))
    ThrowInvalidOfficeArtContent();
  AReader.Skip(offset);
  FMetafileHeader = TdxDocMetafileHeader::FromStream(AReader);
  stream.SetPosition(recordEnd);
}

TdxOfficeImageFormat TdxBlipEmf::WrittenFormat() const {
  return TdxOfficeImageFormat::Emf;
}
TdxOfficeImageFormat TdxBlipWmf::WrittenFormat() const {
  return TdxOfficeImageFormat::Wmf;
}
TdxOfficeImageFormat TdxBlipPict::WrittenFormat() const {
  return TdxOfficeImageFormat::None;
}

// Write and GetSize both call this, in either order; the flag makes the work happen once. The size
// and digest describe the uncompressed bytes, so they must be taken before the last statement
// compresses them or moves them away. Data of exactly MaxUncompressedSize bytes is still stored
// uncompressed.
void TdxBlipMetaFile::PrepareBytes() {
  if (FPrepared)
    return;
  FPrepared = true;
  std::vector<uint8_t> bytes;
  if (FImage)
    bytes = FImage->RawFormat() == WrittenFormat() ? FImage->ImageBytes()
                                                   : FImage->GetImageBytes(WrittenFormat());
  FUncompressedSize = static_cast<int32_t>(bytes.size());
  FMd4Digest = Md4Of(bytes);
  FCompressed = bytes.size() > MaxUncompressedSize;
  FStoredBytes =
      FCompressed ? RawDeflater::Compress(bytes.data(), bytes.size(), 1, true) : std::move(bytes);
}

TdxMd4Digest TdxBlipMetaFile::Write(BinaryWriter& AWriter) {
  PrepareBytes();
  TdxOfficeArtRecordHeader header;
  header.InstanceInfo = SingleMD4Message();
  header.TypeCode = WrittenTypeCode();
  // 16 bytes of digest and 34 of metafile header; GetSize adds the 8-byte record header to reach
  // 58.
  header.Length = static_cast<uint32_t>(FStoredBytes.size() + 50);
  header.Write(AWriter);
  WriteDigest(AWriter, FMd4Digest);
  const TSize pixels = FImage ? FImage->SizeInPixels() : TSize{0, 0};
  TdxDocMetafileHeader metafile;
  metafile.UncompressedSize = FUncompressedSize;
  metafile.Right = pixels.cx;
  metafile.Bottom = pixels.cy;
  // The size in pixels is stated again in EMUs: 100 pixels become 952500. Without an image both
  // are zero.
  metafile.WidthInEmus = pixels.cx * EmusPerPixel;
  metafile.HeightInEmus = pixels.cy * EmusPerPixel;
  metafile.CompressedSize = static_cast<int32_t>(FStoredBytes.size());
  metafile.Compressed = FCompressed;
  metafile.Write(AWriter);
  // 40000 bytes go out as 16384, 16384 and 7232.
  for (size_t at = 0; at < FStoredBytes.size(); at += WriteChunkSize)
    AWriter.WriteBytes(FStoredBytes.data() + at,
                       static_cast<int64_t>(std::min(WriteChunkSize, FStoredBytes.size() - at)));
  return FMd4Digest;
}

int64_t TdxBlipMetaFile::GetSize() {
  PrepareBytes();
  return static_cast<int64_t>(FStoredBytes.size()) + 58;
}

// ---- Blip store entry -------------------------------------------------------

TdxFileBlipStoreEntry::TdxFileBlipStoreEntry() = default;

// AImage must not be null. The embedded blip has to exist first: the entry copies its image from
// it, and asking for its size already converts or compresses the picture, so the size stored here
// matches what Write puts out later.
TdxFileBlipStoreEntry::TdxFileBlipStoreEntry(std::unique_ptr<TdxOfficeImageReference> AImage,
                                             bool AHasDelayedStream)
    : ReferenceCount(1), HasDelayedStream(AHasDelayedStream) {
  FEmbeddedBlip = CreateBlipForWriting(*AImage);
  TakeOver(*FEmbeddedBlip);
  BlipType = BlipTypeOf(AImage->RawFormat());
  EmbeddedBlipSize = static_cast<int32_t>(FEmbeddedBlip->GetSize());
}

TdxFileBlipStoreEntry::~TdxFileBlipStoreEntry() = default;

// An entry has no instance values of its own: it answers with those of its picture, or 0 when it
// holds none.
int32_t TdxFileBlipStoreEntry::SingleMD4Message() const {
  return FEmbeddedBlip ? FEmbeddedBlip->SingleMD4Message() : 0;
}

int32_t TdxFileBlipStoreEntry::DoubleMD4Message() const {
  return FEmbeddedBlip ? FEmbeddedBlip->DoubleMD4Message() : 0;
}

uint8_t TdxFileBlipStoreEntry::BlipTypeOf(TdxOfficeImageFormat AFormat) {
  switch (AFormat) {
  case TdxOfficeImageFormat::Emf:
    return 2;
  case TdxOfficeImageFormat::Wmf:
    return 3;
  case TdxOfficeImageFormat::Jpeg:
    return 5;
  case TdxOfficeImageFormat::Tiff:
    return 0x11;
  default:
    // Every other picture is written as a PNG record.
    return 6;
  }
}

void TdxFileBlipStoreEntry::Read(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader,
                                 const TdxOfficeArtReadContext& AContext) {
  if (AHeader.Length < static_cast<uint32_t>(BodySize))
    ThrowInvalidOfficeArtContent();
  Need(AReader, BodySize);
  BlipType = AReader.ReadByte();
  // The second type byte, the 16-byte digest, the 2-byte tag and the 4-byte picture size, in the
  // order WriteCore puts them: 1 + 16 + 2 + 4 = 23.
  AReader.Skip(23);
  ReferenceCount = AReader.ReadInt32();
  EmbeddedBlipOffset = AReader.ReadUInt32();
  AReader.Skip(1);
  const uint8_t nameSize = AReader.ReadByte();
  AReader.Skip(2);
  if (nameSize != 0) {
    // The size is in bytes and includes a 2-byte terminator, so 1 is impossible; a size of 10
    // means four characters and the terminator. The subtraction cannot wrap, since Length was
    // checked against BodySize above.
    if (nameSize < 2 || nameSize > AHeader.Length - BodySize)
      ThrowInvalidOfficeArtContent();
    const std::vector<uint8_t> name = ReadChecked(AReader, nameSize - 2);
    Name.clear();
    for (size_t i = 0; i + 1 < name.size(); i += 2)
      Name.push_back(static_cast<Char>(name[i] | (name[i + 1] << 8)));
    AReader.Skip(2);
  }
  // An unused entry stays without an image and gets no placeholder either.
  if (EmbeddedBlipOffset == NoEmbeddedBlip || ReferenceCount == 0)
    return;
  // A record longer than its body and name holds its picture; a shorter
  // one's picture lies at foDelay in the delay stream, wherever the entry
  // itself is.
  const int64_t inRecord = int64_t{AHeader.Length} - BodySize - nameSize;
  // With a 36-byte body and no name, a Length of 36 leaves 0 bytes and sends the search to the
  // delay stream, while 136 leaves 100, room for a picture record.
  if (inRecord >= TdxOfficeArtRecordHeader::Size)
    FEmbeddedBlip = ReadPictureRecord(AReader, AContext);
  else if (BinaryReader* delayed = AContext.EmbeddedReader) {
    Stream& stream = delayed->BaseStream();
    if (EmbeddedBlipOffset >= static_cast<uint64_t>(stream.Size()))
      ThrowInvalidOfficeArtContent();
    // The delay stream's position is put back after the read, so whoever else uses that reader
    // finds it where it was.
    const int64_t position = stream.Position();
    stream.SetPosition(EmbeddedBlipOffset);
    FEmbeddedBlip = ReadPictureRecord(*delayed, AContext);
    stream.SetPosition(position);
  }
  // The entry gets its own copies, separate from the embedded blip. If there is no readable
  // picture, because the type is unknown, no delay stream was given or the blip has no image, a
  // placeholder stands in.
  if (FEmbeddedBlip && FEmbeddedBlip->Image()) {
    FImage = CopyOfImage(FEmbeddedBlip->Image());
    FMetafileHeader =
        FEmbeddedBlip->MetafileHeader() ? FEmbeddedBlip->MetafileHeader()->Clone() : nullptr;
    TagValue = FEmbeddedBlip->TagValue;
  } else {
    FImage = AContext.ImageCreator->CreateImageFromOfficeImage(
        *TdxUriOfficeImage::GetPlaceholderOfficeImage());
  }
}

TdxOfficeArtRecordHeader TdxFileBlipStoreEntry::CreateRecordHeader() const {
  TdxOfficeArtRecordHeader header;
  header.Version = 2;
  header.InstanceInfo = BlipType;
  header.TypeCode = TypeCode;
  // The picture is counted only when it follows the entry in the same stream; with a delay stream
  // the record ends after its body. GetSize makes the same choice and adds the 8 bytes of the
  // header.
  header.Length = static_cast<uint32_t>(HasDelayedStream ? BodySize : EmbeddedBlipSize + BodySize);
  return header;
}

int64_t TdxFileBlipStoreEntry::GetSize() {
  return HasDelayedStream ? BodySize + 8 : EmbeddedBlipSize + BodySize + 8;
}

// Writes the header and the 36-byte body in the layout Read expects, so the two must be changed
// together.
void TdxFileBlipStoreEntry::WriteCore(BinaryWriter& AWriter, uint32_t AOffset,
                                      const TdxMd4Digest& ADigest) {
  CreateRecordHeader().Write(AWriter);
  AWriter.WriteByte(BlipType);
  AWriter.WriteByte(BlipType);
  WriteDigest(AWriter, ADigest);
  AWriter.WriteUInt16(0x00FF);
  AWriter.WriteInt32(EmbeddedBlipSize);
  AWriter.WriteInt32(ReferenceCount);
  AWriter.WriteUInt32(AOffset);
  // The name: none.
  AWriter.WriteByte(0);
  AWriter.WriteByte(0);
  AWriter.WriteUInt16(0);
}

// The digest is known only once the picture has been written, so the body first goes out with a
// zero digest. The code then seeks back past the record header and the two type bytes, fills in
// the digest and returns to the end. This needs a seekable stream and an embedded blip.
TdxMd4Digest TdxFileBlipStoreEntry::Write(BinaryWriter& AWriter) {
  Stream& stream = AWriter.BaseStream();
  const int64_t start = stream.Position();
  WriteCore(AWriter, InlineBlipOffset, {});
  const TdxMd4Digest digest = FEmbeddedBlip->Write(AWriter);
  const int64_t end = stream.Position();
  stream.SetPosition(start + TdxOfficeArtRecordHeader::Size + 2);
  WriteDigest(AWriter, digest);
  stream.SetPosition(end);
  return digest;
}

TdxMd4Digest TdxFileBlipStoreEntry::Write(BinaryWriter& AWriter, BinaryWriter& ADelayedWriter) {
  // Taken before the picture is written, because the entry must point at the start of its record.
  // Here the digest is ready before the body, so nothing has to be filled in afterwards.
  const uint32_t offset =
      HasDelayedStream ? static_cast<uint32_t>(ADelayedWriter.BaseStream().Position()) : 0;
  const TdxMd4Digest digest = FEmbeddedBlip->Write(ADelayedWriter);
  WriteCore(AWriter, offset, digest);
  return digest;
}

// ---- Construction -----------------------------------------------------------

std::unique_ptr<TdxBlipBase> CreateBlip(BinaryReader& AReader,
                                        const TdxOfficeArtRecordHeader& AHeader,
                                        const TdxOfficeArtReadContext& AContext) {
  // The only place that creates a store entry from a record. A type without a class gives null.
  if (AHeader.TypeCode == TdxFileBlipStoreEntry::TypeCode)
    return ReadBlip(std::make_unique<TdxFileBlipStoreEntry>(), AReader, AHeader, AContext);
  return ReadBlip(CreatePictureBlip(AHeader.TypeCode), AReader, AHeader, AContext);
}

ObjectList<TdxBlipBase> ReadBlips(BinaryReader& AReader, int64_t AEnd,
                                  const TdxOfficeArtReadContext& AContext) {
  ObjectList<TdxBlipBase> result;
  Stream& stream = AReader.BaseStream();
  while (stream.Position() < AEnd) {
    // This check and the next stand outside the try block: once record boundaries are wrong, no
    // later record can be located, so the whole read fails.
    if (AEnd - stream.Position() < TdxOfficeArtRecordHeader::Size)
      ThrowInvalidOfficeArtContent();
    const TdxOfficeArtRecordHeader header = TdxOfficeArtRecordHeader::FromStream(AReader);
    const int64_t bodyEnd = stream.Position() + header.Length;
    if (bodyEnd > AEnd)
      ThrowInvalidOfficeArtContent();
    // A picture that cannot be read keeps its place, empty, so that the
    // shapes naming the pictures after it by their index still find them;
    // the shapes naming it go without.
    try {
      // A record of unknown type adds nothing and takes up no index, unlike an unreadable picture,
      // which adds a null.
      if (std::unique_ptr<TdxBlipBase> blip = CreateBlip(AReader, header, AContext))
        result.Add(std::move(blip));
    } catch (const EdxRichEditArgumentException&) {
      result.Add(nullptr);
      if (AContext.Damage)
        AContext.Damage->Note(TdxDocDamagedPart::Picture);
    }
    // Moves to the next record even if the blip stopped early or threw. The maximum keeps the
    // position from going back when a read ran past bodyEnd, so the loop advances by at least one
    // header each time.
    stream.SetPosition(std::max(bodyEnd, stream.Position()));
  }
  return result;
}

// Works on a copy, so the caller keeps its image. GIF shares the PNG class, and formats not named
// here go to the DIB class.
std::unique_ptr<TdxBlipBase> CreateBlipForWriting(const TdxOfficeImageReference& AImage) {
  std::unique_ptr<TdxOfficeImageReference> image = CopyOfImage(&AImage);
  switch (AImage.RawFormat()) {
  case TdxOfficeImageFormat::Emf:
    return std::make_unique<TdxBlipEmf>(std::move(image));
  case TdxOfficeImageFormat::Wmf:
    return std::make_unique<TdxBlipWmf>(std::move(image));
  case TdxOfficeImageFormat::Jpeg:
    return std::make_unique<TdxBlipJpeg>(std::move(image));
  case TdxOfficeImageFormat::Png:
  case TdxOfficeImageFormat::Gif:
    return std::make_unique<TdxBlipPng>(std::move(image));
  case TdxOfficeImageFormat::Tiff:
    return std::make_unique<TdxBlipTiff>(std::move(image));
  default:
    return std::make_unique<TdxBlipDib>(std::move(image));
  }
}

// Does nothing for a null reference or for an image that is not a metafile, so callers need not
// check first.
void SetMetafileSize(TdxOfficeImageReference* AImage, TSize ASize) {
  if (AImage)
    if (auto* metafile = dynamic_cast<TdxOfficeMetafile*>(AImage->Image()))
      metafile->SetMetafileSizeInHundredthsOfMillimeter(ASize);
}

std::unique_ptr<TdxOfficeImageReference> CopyOfImage(const TdxOfficeImageReference* AImage) {
  if (!AImage)
    return nullptr;
  // Clone returns a smart pointer of another type; release hands its object over to the new
  // pointer, and the cast relies on a clone having the same class as its source.
  return std::unique_ptr<TdxOfficeImageReference>(
      static_cast<TdxOfficeImageReference*>(AImage->Clone().release()));
}

} // namespace zendrel
