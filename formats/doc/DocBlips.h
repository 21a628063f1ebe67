// The pictures of a .doc file: OfficeArt picture records (blips) of EMF,
// WMF, PICT, JPEG, PNG, DIB and TIFF pictures, each usually announced by a
// blip store entry of the drawing group. Reading hands the picture bytes to
// an image creator the DOC reader supplies; writing takes the bytes of an
// image reference. Every drawing record starts with the 8-byte record
// header declared here.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ObjectList.h"
#include "platform/core/Types.h"

namespace zendrel {

class BinaryReader;
class BinaryWriter;
class Stream;
class TdxDocAllocationBudget;
class TdxDocLoadDamage;
class TdxOfficeImage;
class TdxOfficeImageReference;
enum class TdxOfficeImageFormat : uint8_t;

using TdxMd4Digest = std::array<uint8_t, 16>;

// EdxRichEditArgumentException "Invalid OfficeArt content!".
[[noreturn]] void ThrowInvalidOfficeArtContent();

// A copy of AImage sharing its cached picture; nil for nil.
std::unique_ptr<TdxOfficeImageReference> CopyOfImage(const TdxOfficeImageReference* AImage);
// Gives a metafile picture its size in hundredths of a millimetre; other
// pictures, and nil, are left alone.
void SetMetafileSize(TdxOfficeImageReference* AImage, TSize ASize);

// Makes model pictures of the bytes a .doc file holds; the DOC reader
// implements it over the model's image cache. Nil: the bytes are no
// picture.
class IdxDocOfficeImageCreator {
public:
  virtual std::unique_ptr<TdxOfficeImageReference> CreateImage(Stream& AStream) = 0;
  virtual std::unique_ptr<TdxOfficeImageReference>
  CreateImageFromOfficeImage(TdxOfficeImage& AImage) = 0;
  // A metafile whose size is AWidth × AHeight hundredths of a millimetre.
  virtual std::unique_ptr<TdxOfficeImageReference>
  CreateMetafileImage(Stream& AStream, uint8_t AMapMode, int32_t AWidth, int32_t AHeight) = 0;

protected:
  ~IdxDocOfficeImageCreator() = default;
};

// What reading drawing records needs beside the reader of their own
// stream: the stream of the pictures stored apart from their entries, the
// image creator and what the load may still inflate.
struct TdxOfficeArtReadContext {
  BinaryReader* EmbeddedReader = nullptr;
  IdxDocOfficeImageCreator* ImageCreator = nullptr;
  TdxDocAllocationBudget* InflateBudget = nullptr;
  // Where a picture left out for damage is noted; without it such a
  // picture is left out all the same.
  TdxDocLoadDamage* Damage = nullptr;
};

class TdxOfficeArtRecordHeader {
public:
  static constexpr int32_t Size = 8;

  // Fewer than 8 bytes left is "Invalid OfficeArt content!".
  static TdxOfficeArtRecordHeader FromStream(BinaryReader& AReader);
  void Write(BinaryWriter& AWriter) const;

  int32_t Version = 0;
  int32_t InstanceInfo = 0;
  int32_t TypeCode = 0;
  uint32_t Length = 0;
};

// OfficeArtMetafileHeader, 34 bytes.
class TdxDocMetafileHeader {
public:
  static constexpr int32_t Size = 34;
  static constexpr uint8_t NoCompression = 0xFE;

  static std::unique_ptr<TdxDocMetafileHeader> FromStream(BinaryReader& AReader);
  void Write(BinaryWriter& AWriter) const;
  std::unique_ptr<TdxDocMetafileHeader> Clone() const;

  int32_t WidthInHundredthsOfMillimeter() const { return WidthInEmus / 360; }
  int32_t HeightInHundredthsOfMillimeter() const { return HeightInEmus / 360; }

  int32_t UncompressedSize = 0;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int32_t WidthInEmus = 0;
  int32_t HeightInEmus = 0;
  int32_t CompressedSize = 0;
  bool Compressed = false;
  uint8_t Filter = 0xFE;
};

// BITMAPINFOHEADER, 40 bytes.
class TdxDibHeader {
public:
  static constexpr int32_t Size = 40;

  static TdxDibHeader FromStream(BinaryReader& AReader);
  void Write(BinaryWriter& AWriter) const;

  int32_t HeaderSize = Size;
  int32_t Width = 0;
  int32_t Height = 0;
  int16_t Planes = 1;
  int16_t BitCount = 0;
  int32_t Compression = 0;
  int32_t ImageSize = 0;
  int32_t HorizontalPixelsPerMeter = 0;
  int32_t VerticalPixelsPerMeter = 0;
  int32_t UsedColors = 0;
  int32_t ImportantColors = 0;
};

// One read of a metafile header and its picture bytes.
class TdxDocMetafileReader {
public:
  TdxDocMetafileReader();
  ~TdxDocMetafileReader();

  // The reader stands at the header; the picture's bytes must end by
  // ARecordEnd.
  void Read(BinaryReader& AReader, int64_t ARecordEnd, const TdxOfficeArtReadContext& AContext);
  // A zlib stream without a preset dictionary, at least header and
  // checksum long; else "Invalid OfficeArt content!".
  static void CheckCompressedData(const std::vector<uint8_t>& AData);

  std::unique_ptr<TdxDocMetafileHeader> MetafileHeader;
  std::unique_ptr<TdxOfficeImageReference> Image;
};

class TdxBlipBase {
public:
  TdxBlipBase();
  // For writing; the blip keeps the reference.
  explicit TdxBlipBase(std::unique_ptr<TdxOfficeImageReference> AImage);
  virtual ~TdxBlipBase();
  TdxBlipBase(const TdxBlipBase&) = delete;
  TdxBlipBase& operator=(const TdxBlipBase&) = delete;

  TdxOfficeImageReference* Image() const { return FImage.get(); }
  void SetImage(std::unique_ptr<TdxOfficeImageReference> AImage);
  TdxDocMetafileHeader* MetafileHeader() const { return FMetafileHeader.get(); }
  uint8_t TagValue = 0xFF;

  // The record instances with one and with two identifiers.
  virtual int32_t SingleMD4Message() const = 0;
  virtual int32_t DoubleMD4Message() const = 0;

  // The record body; the reader stands after the header and ends at the
  // record's end.
  virtual void Read(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader,
                    const TdxOfficeArtReadContext& AContext) = 0;
  // Writes the record; the digest of the picture bytes.
  virtual TdxMd4Digest Write(BinaryWriter& AWriter) = 0;
  // The record's size with its header.
  virtual int64_t GetSize() = 0;

  // Takes over a copy of another blip's image and metafile header, and
  // its tag.
  void TakeOver(const TdxBlipBase& ABlip);

protected:
  // The bytes before the picture data for an instance (ASingleSize with one
  // identifier, 16 more with two), or "Invalid OfficeArt content!" for an
  // instance of another class.
  virtual int32_t DataOffset(int32_t AInstance, int32_t ASingleSize) const;

  std::unique_ptr<TdxOfficeImageReference> FImage;
  std::unique_ptr<TdxDocMetafileHeader> FMetafileHeader;
};

// PNG, JPEG, DIB and TIFF: the identifier, a tag byte and the picture.
class TdxBitmapBlip : public TdxBlipBase {
public:
  using TdxBlipBase::TdxBlipBase;

  void Read(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader,
            const TdxOfficeArtReadContext& AContext) override;
  TdxMd4Digest Write(BinaryWriter& AWriter) override;
  int64_t GetSize() override;

protected:
  virtual int32_t WrittenTypeCode() const = 0;
  virtual int32_t WrittenInstance() const { return SingleMD4Message(); }
  // The format the picture is written in; the image's own by default.
  virtual TdxOfficeImageFormat WrittenFormat() const;
  // The picture's bytes as the file stores them, handed to the creator.
  virtual std::unique_ptr<TdxOfficeImageReference>
  CreateImage(std::vector<uint8_t> AData, const TdxOfficeArtReadContext& AContext);

private:
  const std::vector<uint8_t>& Bytes();
  std::unique_ptr<std::vector<uint8_t>> FBytes;
};

class TdxBlipPng : public TdxBitmapBlip {
public:
  using TdxBitmapBlip::TdxBitmapBlip;
  int32_t SingleMD4Message() const override { return 0x6E0; }
  int32_t DoubleMD4Message() const override { return 0x6E1; }

protected:
  int32_t WrittenTypeCode() const override { return 0xF01E; }
  TdxOfficeImageFormat WrittenFormat() const override;
};

// Read as a DIB; written as a PNG record.
class TdxBlipDib : public TdxBlipPng {
public:
  using TdxBlipPng::TdxBlipPng;
  int32_t SingleMD4Message() const override { return 0x7A8; }
  int32_t DoubleMD4Message() const override { return 0x7A9; }

protected:
  int32_t WrittenInstance() const override { return 0x6E0; }
  // The bitmap gains the file header a BMP file starts with.
  std::unique_ptr<TdxOfficeImageReference>
  CreateImage(std::vector<uint8_t> AData, const TdxOfficeArtReadContext& AContext) override;
};

class TdxBlipJpeg : public TdxBitmapBlip {
public:
  using TdxBitmapBlip::TdxBitmapBlip;
  int32_t SingleMD4Message() const override { return 0x46A; }
  int32_t DoubleMD4Message() const override { return 0x46B; }

protected:
  int32_t WrittenTypeCode() const override { return 0xF01D; }
  // Also the CMYK instances 0x6E2 and 0x6E3.
  int32_t DataOffset(int32_t AInstance, int32_t ASingleSize) const override;
};

class TdxBlipTiff : public TdxBitmapBlip {
public:
  using TdxBitmapBlip::TdxBitmapBlip;
  int32_t SingleMD4Message() const override { return 0x6E4; }
  int32_t DoubleMD4Message() const override { return 0x6E5; }

protected:
  int32_t WrittenTypeCode() const override { return 0xF029; }
};

// EMF, WMF and PICT: the identifier, a metafile header and the picture,
// deflated when it is large.
class TdxBlipMetaFile : public TdxBlipBase {
public:
  // Pictures above this size are stored compressed.
  static constexpr size_t MaxUncompressedSize = 32768;

  using TdxBlipBase::TdxBlipBase;

  void Read(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader,
            const TdxOfficeArtReadContext& AContext) override;
  TdxMd4Digest Write(BinaryWriter& AWriter) override;
  int64_t GetSize() override;

protected:
  virtual int32_t WrittenTypeCode() const = 0;
  virtual TdxOfficeImageFormat WrittenFormat() const = 0;

private:
  void PrepareBytes();
  bool FPrepared = false;
  bool FCompressed = false;
  int32_t FUncompressedSize = 0;
  TdxMd4Digest FMd4Digest{};
  std::vector<uint8_t> FStoredBytes;
};

class TdxBlipEmf : public TdxBlipMetaFile {
public:
  using TdxBlipMetaFile::TdxBlipMetaFile;
  int32_t SingleMD4Message() const override { return 0x3D4; }
  int32_t DoubleMD4Message() const override { return 0x3D5; }

protected:
  int32_t WrittenTypeCode() const override { return 0xF01A; }
  TdxOfficeImageFormat WrittenFormat() const override;
};

class TdxBlipWmf : public TdxBlipMetaFile {
public:
  using TdxBlipMetaFile::TdxBlipMetaFile;
  int32_t SingleMD4Message() const override { return 0x216; }
  int32_t DoubleMD4Message() const override { return 0x217; }

protected:
  int32_t WrittenTypeCode() const override { return 0xF01B; }
  TdxOfficeImageFormat WrittenFormat() const override;
};

// Read past without a picture; never written.
class TdxBlipPict : public TdxBlipMetaFile {
public:
  using TdxBlipMetaFile::TdxBlipMetaFile;
  int32_t SingleMD4Message() const override { return 0x542; }
  int32_t DoubleMD4Message() const override { return 0x543; }
  void Read(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader,
            const TdxOfficeArtReadContext& AContext) override;

protected:
  int32_t WrittenTypeCode() const override { return 0xF01C; }
  TdxOfficeImageFormat WrittenFormat() const override;
};

// OfficeArtFBSE: a picture of the blip store, with its picture inline or
// in the delayed stream.
class TdxFileBlipStoreEntry : public TdxBlipBase {
public:
  static constexpr int32_t TypeCode = 0xF007;
  static constexpr int32_t BodySize = 36;
  static constexpr uint32_t NoEmbeddedBlip = 0xFFFFFFFF;
  // foDelay of a picture written right after its entry.
  static constexpr uint32_t InlineBlipOffset = 68;

  TdxFileBlipStoreEntry();
  // For writing.
  TdxFileBlipStoreEntry(std::unique_ptr<TdxOfficeImageReference> AImage, bool AHasDelayedStream);
  ~TdxFileBlipStoreEntry() override;

  int32_t SingleMD4Message() const override;
  int32_t DoubleMD4Message() const override;

  void Read(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader,
            const TdxOfficeArtReadContext& AContext) override;
  // The picture right after the entry.
  TdxMd4Digest Write(BinaryWriter& AWriter) override;
  // The picture in the delayed stream.
  TdxMd4Digest Write(BinaryWriter& AWriter, BinaryWriter& ADelayedWriter);
  int64_t GetSize() override;
  TdxOfficeArtRecordHeader CreateRecordHeader() const;

  // The store type of a picture format.
  static uint8_t BlipTypeOf(TdxOfficeImageFormat AFormat);

  int32_t ReferenceCount = 0;
  uint32_t EmbeddedBlipOffset = 0;
  uint8_t BlipType = 0;
  String Name;
  int32_t EmbeddedBlipSize = 0;
  bool HasDelayedStream = false;
  TdxBlipBase* EmbeddedBlip() const { return FEmbeddedBlip.get(); }

private:
  void WriteCore(BinaryWriter& AWriter, uint32_t AOffset, const TdxMd4Digest& ADigest);

  std::unique_ptr<TdxBlipBase> FEmbeddedBlip;
};

// The blip a record header announces: a store entry for 0xF007, a picture
// record of a known type, else nil (the caller skips the record). The
// record is read.
std::unique_ptr<TdxBlipBase> CreateBlip(BinaryReader& AReader,
                                        const TdxOfficeArtRecordHeader& AHeader,
                                        const TdxOfficeArtReadContext& AContext);
// The blips of the records up to AEnd; other records are skipped. A picture
// that cannot be read is null in its place, noted in the context's damage.
ObjectList<TdxBlipBase> ReadBlips(BinaryReader& AReader, int64_t AEnd,
                                  const TdxOfficeArtReadContext& AContext);
// The blip that writes a picture of the image's format; it holds a copy of
// the reference.
std::unique_ptr<TdxBlipBase> CreateBlipForWriting(const TdxOfficeImageReference& AImage);

} // namespace zendrel
