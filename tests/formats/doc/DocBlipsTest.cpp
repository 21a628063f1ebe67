// Picture records: the bitmap and metafile records and the blip store
// entry, written from model pictures and read back through the image
// creator, and hostile records.
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/objects/OfficeImage.h"
#include "formats/doc/DocAllocationBudget.h"
#include "formats/doc/DocBlips.h"
#include "formats/doc/DocLoadDamage.h"
#include "platform/core/Construct.h"
#include "platform/core/Hash.h"
#include "platform/core/ReaderLimits.h"
#include "platform/io/Checksum.h"
#include "platform/io/Deflate.h"
#include "tests/engine/objects/TestPictures.h"
#include "tests/formats/doc/DocImageCreator.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

// A PNG of exactly ASize bytes: a small picture with a text chunk that
// fills it up.
Bytes PngOfSize(size_t ASize) {
  Bytes png = EncodedPicture(ImageEncoding::Png, 4, 3);
  // The text chunk costs 12 bytes beyond its data: length, type and checksum, four each. The
  // subtraction is unsigned and body[5] is written below, so ASize must be at least 14 more than
  // the small picture's size.
  const size_t filler = ASize - png.size() - 12;
  Bytes chunk(4);
  Put32(chunk, 0, 0);
  // PNG stores its numbers with the high byte first, so the length is laid down byte by byte.
  chunk[0] = static_cast<uint8_t>(filler >> 24);
  chunk[1] = static_cast<uint8_t>(filler >> 16);
  chunk[2] = static_cast<uint8_t>(filler >> 8);
  chunk[3] = static_cast<uint8_t>(filler);
  Bytes body = {'t', 'E', 'X', 't', 'a'};
  // The body is the four type letters and then the data: the keyword "a", a zero that ends it, and
  // x as the text.
  body.resize(4 + filler, 'x');
  body[5] = 0;
  // A chunk's checksum covers its type and data but not its length, which is why the length is
  // kept apart until here.
  const uint32_t crc = Crc32(body.data(), body.size());
  chunk.insert(chunk.end(), body.begin(), body.end());
  for (int shift = 24; shift >= 0; shift -= 8)
    chunk.push_back(static_cast<uint8_t>(crc >> shift));
  // Before IEND, the last 12 bytes.
  png.insert(png.end() - 12, chunk.begin(), chunk.end());
  return png;
}

Bytes EmfOfSize(size_t ASize) {
  Bytes emf = HandmadeEmf({2000, 1000}, {76, 38});
  // Zeros after the metafile bring it to the wanted size, and they also make it compress well. A
  // size below that of the handmade metafile would cut it.
  emf.resize(ASize, 0);
  return emf;
}

class DocBlipsTest : public ::testing::Test {
protected:
  std::unique_ptr<TdxOfficeImageReference> Image(TdxOfficeImageFormat AFormat, Bytes ABytes) {
    // Only EMF pictures need their own class here; the other formats, WMF among them, go through
    // the general one with the format given.
    std::unique_ptr<TdxOfficeImage> native =
        AFormat == TdxOfficeImageFormat::Emf
            ? std::make_unique<TdxOfficeEmfImage>(std::move(ABytes))
            : std::make_unique<TdxOfficeImage>(AFormat, std::move(ABytes));
    return Model->CreateImage(native);
  }
  Bytes WrittenBlip(TdxBlipBase& ABlip) {
    return Written([&](BinaryWriter& AWriter) { ABlip.Write(AWriter); });
  }
  // The blips of the records, read with the test's creator.
  ObjectList<TdxBlipBase> ReadAll(const Bytes& AData) {
    MemoryStream stream(AData);
    BinaryReader reader(stream);
    return ReadBlips(reader, stream.Size(), Context(reader));
  }
  TdxOfficeArtReadContext Context(BinaryReader& AReader) {
    // The reader of the records also serves as the reader of delayed pictures, so under ReadAll a
    // foDelay offset is looked up in the same bytes as the records themselves.
    return {&AReader, &Creator, &Budget, &Damage};
  }
  static TdxMd4Digest Md4(const Bytes& AData) {
    const Bytes hash = ComputeHash(HashKind::MD4, AData.data(), AData.size());
    TdxMd4Digest result;
    std::copy(hash.begin(), hash.end(), result.begin());
    return result;
  }
  static Bytes DigestAt(const Bytes& AData, size_t AOffset) {
    return Bytes(AData.begin() + AOffset, AData.begin() + AOffset + 16);
  }

  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  // The creator is built from the model, so it has to be declared after it.
  TestDocImageCreator Creator{*Model};
  // The budget and the damage record last for the whole test: several reads draw on one budget,
  // and a check that nothing is damaged has to come before the first bad record is read.
  TdxDocAllocationBudget Budget{ReaderLimits::DocInflatedBytes};
  TdxDocLoadDamage Damage;
};

TEST_F(DocBlipsTest, APngRecordCarriesTheDigestOfItsBytes) {
  const Bytes png = PngOfSize(1000);
  ASSERT_EQ(png.size(), 1000u);
  auto image = Image(TdxOfficeImageFormat::Png, png);
  auto blip = CreateBlipForWriting(*image);
  const Bytes record = WrittenBlip(*blip);
  // The record is an 8-byte header, a 16-byte digest, a tag byte and the 1000 bytes of the
  // picture. Its length field leaves out the header and so says 1017.
  ASSERT_EQ(record.size(), 8u + 1017);
  // The low four bits of the first word are the version, here 0, and the twelve above them the
  // instance.
  EXPECT_EQ(U16(record, 0), 0x6E0 << 4);
  EXPECT_EQ(U16(record, 2), 0xF01E);
  EXPECT_EQ(U32(record, 4), 1017u);
  const TdxMd4Digest digest = Md4(png);
  EXPECT_EQ(DigestAt(record, 8), Bytes(digest.begin(), digest.end()));
  EXPECT_EQ(record[24], 0xFF) << "tag";
  EXPECT_EQ(blip->GetSize(), 1025);

  // The store entry with its picture after it: the same digest, foDelay 68.
  TdxFileBlipStoreEntry entry(Image(TdxOfficeImageFormat::Png, png), false);
  const Bytes stored = Written([&](BinaryWriter& AWriter) { entry.Write(AWriter); });
  ASSERT_EQ(static_cast<int64_t>(stored.size()), entry.GetSize());
  EXPECT_EQ(U16(stored, 0), 0x0062) << "version 2, instance 6";
  EXPECT_EQ(U16(stored, 2), 0xF007);
  // The length of the entry takes in the picture record of 1025 bytes after its own body of 36.
  EXPECT_EQ(U32(stored, 4), 1025u + 36);
  // The digest starts at 10, after the 8-byte header and the two bytes that hold the store types.
  EXPECT_EQ(DigestAt(stored, 10), Bytes(digest.begin(), digest.end()));
  EXPECT_EQ(U32(stored, 8 + 24), 1u) << "cRef";
  // The embedded record starts at 44, not at 68, so the reading below also shows that a picture
  // inside its entry is not looked for at foDelay.
  EXPECT_EQ(U32(stored, 8 + 28), 68u) << "foDelay";
  EXPECT_EQ(Bytes(stored.begin() + 44, stored.end()), record);

  // Read back: the entry shows the picture.
  auto read = ReadAll(stored);
  ASSERT_EQ(read.Count(), 1);
  ASSERT_NE(read[0]->Image(), nullptr);
  EXPECT_EQ(read[0]->Image()->ImageBytes(), png);
}

TEST_F(DocBlipsTest, FormatsChooseTheirRecordsAndStoreTypes) {
  using F = TdxOfficeImageFormat;
  struct TCase {
    F Format;
    uint8_t StoreType;
  };
  // None, Exif and Icon pictures are written as PNG records: their store
  // type is that of a PNG.
  const TCase cases[] = {{F::Emf, 2},  {F::Wmf, 3},  {F::Jpeg, 5},      {F::Png, 6},
                         {F::Bmp, 6},  {F::Gif, 6},  {F::MemoryBmp, 6}, {F::Tiff, 0x11},
                         {F::None, 6}, {F::Exif, 6}, {F::Icon, 6}};
  for (const TCase& c : cases)
    EXPECT_EQ(TdxFileBlipStoreEntry::BlipTypeOf(c.Format), c.StoreType) << int(c.Format);

  const Bytes bmp = EncodedPicture(ImageEncoding::Bmp, 5, 4);
  TdxFileBlipStoreEntry entry(Image(TdxOfficeImageFormat::Bmp, bmp), false);
  const Bytes stored = Written([&](BinaryWriter& AWriter) { entry.Write(AWriter); });
  EXPECT_EQ(stored[8], 6) << "btWin32";
  EXPECT_EQ(U16(stored, 44 + 2), 0xF01E) << "a PNG record";
  EXPECT_EQ(U16(stored, 44), 0x6E0 << 4);
  auto read = ReadAll(stored);
  ASSERT_NE(read[0]->Image(), nullptr);
  // The bitmap was turned into a PNG when written, so format and width are compared instead of the
  // bytes.
  EXPECT_EQ(read[0]->Image()->RawFormat(), TdxOfficeImageFormat::Png);
  EXPECT_EQ(read[0]->Image()->SizeInPixels().cx, 5);
}

TEST_F(DocBlipsTest, LargeMetafilesAreCompressedAndInflateBack) {
  // The two sizes stand on either side of the limit: 32768 bytes are still stored as they are, one
  // byte more is compressed.
  for (size_t size : {size_t{32768}, size_t{32769}}) {
    const Bytes emf = EmfOfSize(size);
    // The image reference is gone after this statement, so the test relies on the blip keeping
    // hold of the picture by itself.
    auto blip = CreateBlipForWriting(*Image(TdxOfficeImageFormat::Emf, emf));
    const Bytes record = WrittenBlip(*blip);
    EXPECT_EQ(U16(record, 2), 0xF01A);
    EXPECT_EQ(U16(record, 0), 0x3D4 << 4);
    // A metafile record has no tag byte: its 34-byte metafile header follows the digest directly,
    // at 24.
    const size_t header = 8 + 16;
    EXPECT_EQ(U32(record, header), size) << "cbSize";
    const bool compressed = size > 32768;
    // Byte 32 of the metafile header tells how the data is stored: 0x00 for deflated, 0xFE for
    // plain.
    EXPECT_EQ(record[header + 32], compressed ? 0x00 : 0xFE) << size;
    EXPECT_EQ(record[header + 33], 0xFE);
    const uint32_t saved = U32(record, header + 28);
    EXPECT_EQ(compressed, saved < size);
    // For the plain picture this is 24 + 34 + 32768 = 32826 bytes.
    EXPECT_EQ(record.size(), header + 34 + saved);
    EXPECT_EQ(blip->GetSize(), static_cast<int64_t>(record.size()));
    auto read = ReadAll(record);
    ASSERT_EQ(read.Count(), 1);
    ASSERT_NE(read[0]->Image(), nullptr) << size;
    EXPECT_EQ(read[0]->Image()->ImageBytes(), emf) << size;
  }
}

// A compressed metafile record around ADeflated (zlib-framed) bytes.
Bytes CompressedMetafileRecord(const Bytes& AFramed, int32_t AUncompressed,
                               int32_t AWidthInEmus = 0, int32_t ASaved = -1) {
  // The digest stays zero. Records built here still give their picture, so reading does not depend
  // on a matching digest.
  Bytes body(16, 0);
  Bytes header(34, 0);
  // The stated size is passed in separately from the data, so that a test can make the two
  // disagree.
  Put32(header, 0, static_cast<uint32_t>(AUncompressed));
  // The bounds lie at 4 to 19 as left, top, right and bottom; left and top stay 0, so right and
  // bottom are the width and height.
  Put32(header, 12, 3000); // right
  Put32(header, 16, 1500); // bottom
  Put32(header, 20, static_cast<uint32_t>(AWidthInEmus));
  Put32(header, 24, static_cast<uint32_t>(AWidthInEmus / 2));
  // A negative ASaved writes the true length of the framed data; any other value is written as
  // given, even where it is wrong.
  Put32(header, 28, static_cast<uint32_t>(ASaved >= 0 ? ASaved : int32_t(AFramed.size())));
  header[32] = 0;
  header[33] = 0xFE;
  body.insert(body.end(), header.begin(), header.end());
  body.insert(body.end(), AFramed.begin(), AFramed.end());
  Bytes record(8);
  Put16(record, 0, 0x3D4 << 4);
  Put16(record, 2, 0xF01A);
  Put32(record, 4, static_cast<uint32_t>(body.size()));
  record.insert(record.end(), body.begin(), body.end());
  return record;
}

TEST_F(DocBlipsTest, MetafileSizesComeFromPointSizeOrBounds) {
  const Bytes emf = EmfOfSize(2000);
  const Bytes framed = RawDeflater::Compress(emf.data(), emf.size(), 1, true);
  ASSERT_NE(ReadAll(CompressedMetafileRecord(framed, 2000))[0]->Image(), nullptr);
  EXPECT_EQ(Creator.LastMetafileSize, (TSize{3000, 1500})) << "ptSize 0: rcBounds";
  // The width is 252000 EMUs, and at 360 EMUs to a hundredth of a millimetre that makes 700. The
  // height field holds half of it, hence 350. A point size that is set wins over the bounds of
  // 3000 by 1500.
  ReadAll(CompressedMetafileRecord(framed, 2000, 360 * 700));
  EXPECT_EQ(Creator.LastMetafileSize, (TSize{700, 350}));
}

TEST_F(DocBlipsTest, InstancesChooseTheIdentifierCount) {
  const Bytes jpeg = EncodedPicture(ImageEncoding::Jpeg, 6, 2);
  auto record = [&](int32_t AInstance, int32_t AType) {
    Bytes result(8);
    Put16(result, 0, static_cast<uint16_t>(AInstance << 4));
    Put16(result, 2, static_cast<uint16_t>(AType));
    // An odd instance announces a second digest: two of 16 bytes and the tag make 33 bytes before
    // the picture, one digest and the tag make 17.
    const size_t skipped = (AInstance & 1) ? 33 : 17;
    Put32(result, 4, static_cast<uint32_t>(skipped + jpeg.size()));
    result.resize(8 + skipped, 0);
    result.insert(result.end(), jpeg.begin(), jpeg.end());
    return result;
  };
  for (int32_t instance : {0x46A, 0x46B, 0x6E2, 0x6E3}) {
    auto read = ReadAll(record(instance, 0xF01D));
    ASSERT_NE(read[0]->Image(), nullptr) << instance;
    // With the wrong number of digests the picture would start 16 bytes off, so comparing all its
    // bytes checks the count as well.
    EXPECT_EQ(read[0]->Image()->ImageBytes(), jpeg) << instance;
  }
  // JPEG records come under a second type code too, which must be read the same way.
  ASSERT_NE(ReadAll(record(0x46A, 0xF02A))[0]->Image(), nullptr);
  // No picture kind has the instance: the picture keeps its place, empty,
  // and the load hears of it.
  EXPECT_FALSE(Damage.Contains(TdxDocDamagedPart::Picture));
  const auto unknown = ReadAll(record(0x46C, 0xF01D));
  ASSERT_EQ(unknown.Count(), 1);
  EXPECT_EQ(unknown[0], nullptr);
  EXPECT_TRUE(Damage.Contains(TdxDocDamagedPart::Picture));
}

TEST_F(DocBlipsTest, EntriesWithoutPicturesAndPictRecords) {
  TdxFileBlipStoreEntry entry(Image(TdxOfficeImageFormat::Png, PngOfSize(200)), false);
  Bytes stored = Written([&](BinaryWriter& AWriter) { entry.Write(AWriter); });
  // A reference count of 0 or a foDelay of all ones each mark an entry as empty, even though a
  // whole picture record still follows its body.
  for (const auto& [offset, value] : {std::pair{8 + 24, 0u}, std::pair{8 + 28, 0xFFFFFFFFu}}) {
    Bytes changed = stored;
    Put32(changed, offset, value);
    auto read = ReadAll(changed);
    // The unused picture is stepped over with its entry and does not turn up as a second blip.
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read[0]->Image(), nullptr);
    EXPECT_EQ(static_cast<TdxFileBlipStoreEntry*>(read[0])->EmbeddedBlip(), nullptr);
  }
  // A PICT is passed over; the PNG after it reads.
  Bytes pict(8 + 16 + 34 + 10, 0);
  Put16(pict, 0, 0x542 << 4);
  Put16(pict, 2, 0xF01C);
  Put32(pict, 4, 16 + 34 + 10);
  pict[8 + 16 + 33] = 0xFE;
  pict.insert(pict.end(), stored.begin(), stored.end());
  auto read = ReadAll(pict);
  ASSERT_EQ(read.Count(), 2);
  // The PICT keeps a blip without an image, unlike a damaged record, whose place in the list holds
  // a null pointer.
  EXPECT_EQ(read[0]->Image(), nullptr);
  EXPECT_NE(read[1]->Image(), nullptr);
  // A picture that cannot be read shows the placeholder.
  Bytes broken = stored;
  // The embedded record starts at 44 and its picture 25 bytes later, after header, digest and tag.
  // Clearing from there leaves the framing whole, so only the decoding of the picture fails.
  std::fill(broken.begin() + 44 + 25, broken.end(), 0);
  auto placeholder = ReadAll(broken);
  ASSERT_NE(placeholder[0]->Image(), nullptr);
  EXPECT_EQ(placeholder[0]->Image()->SizeInPixels(), (TSize{28, 28}));
}

TEST_F(DocBlipsTest, DelayedPicturesGoToTheirOwnStream) {
  const Bytes png = PngOfSize(300);
  TdxFileBlipStoreEntry entry(Image(TdxOfficeImageFormat::Png, png), true);
  MemoryStream main;
  BinaryWriter mainWriter(main);
  MemoryStream delayed;
  BinaryWriter delayedWriter(delayed);
  // Four bytes in front make the picture start at 4, so a foDelay that was never filled in could
  // not pass for the right one.
  delayedWriter.WriteUInt32(0xDEADBEEF);
  entry.Write(mainWriter, delayedWriter);
  // Only the entry's header and body stay in the main stream, and the length of 36 says that no
  // picture follows.
  EXPECT_EQ(main.Size(), 44);
  EXPECT_EQ(U32(main.Data(), 4), 36u);
  EXPECT_EQ(U32(main.Data(), 8 + 28), 4u) << "foDelay: where the picture went";
  // Writing left both streams at their ends; they have to go back to the start before they are
  // read.
  delayed.SetPosition(0);
  BinaryReader delayedReader(delayed);
  main.SetPosition(0);
  BinaryReader reader(main);
  const TdxOfficeArtReadContext context{&delayedReader, &Creator, &Budget};
  auto read = ReadBlips(reader, main.Size(), context);
  ASSERT_NE(read[0]->Image(), nullptr);
  EXPECT_EQ(read[0]->Image()->ImageBytes(), png);
}

TEST_F(DocBlipsTest, AnEntryLongerThanItsBodyHoldsItsPictureWhereverItStands) {
  const Bytes png = PngOfSize(300);
  TdxFileBlipStoreEntry entry(Image(TdxOfficeImageFormat::Png, png), false);
  const Bytes stored = Written([&](BinaryWriter& AWriter) { entry.Write(AWriter); });
  // Read as the drawing group's store is, beside a delay stream whose
  // bytes at foDelay are no picture.
  MemoryStream main(stored);
  BinaryReader reader(main);
  // The 200 zeros reach past offset 68, so following foDelay would find bytes there, but no
  // picture.
  MemoryStream delayed(Bytes(200, 0));
  BinaryReader delayedReader(delayed);
  auto read = ReadBlips(reader, main.Size(), {&delayedReader, &Creator, &Budget});
  ASSERT_NE(read[0]->Image(), nullptr);
  EXPECT_EQ(read[0]->Image()->ImageBytes(), png);

  // A body-long entry in the stream of its picture: the picture is at
  // foDelay, not after the entry.
  Bytes shortEntry(stored.begin(), stored.begin() + 44);
  // With its length set back to 36 the entry no longer claims the picture, which leaves foDelay as
  // the only way to it.
  Put32(shortEntry, 4, 36);
  const Bytes other{0, 0, 0xFF, 0xF0, 0, 0, 0, 0}; // a record of no picture
  // The empty record stands between entry and picture, so a reader that simply took the next
  // record would find the wrong one.
  Bytes both = shortEntry;
  both.insert(both.end(), other.begin(), other.end());
  // This has to come before the picture is appended: the size at this moment, 44 + 8 = 52, is
  // where the picture will start.
  Put32(both, 8 + 28, static_cast<uint32_t>(both.size()));
  both.insert(both.end(), stored.begin() + 44, stored.end());
  auto found = ReadAll(both);
  ASSERT_NE(found[0]->Image(), nullptr);
  EXPECT_EQ(found[0]->Image()->ImageBytes(), png);
}

TEST_F(DocBlipsTest, AnUncompressedMetafileTakesTheSizeItsRecordStates) {
  // A metafile without placeable header whose records would make it 20000
  // pixels wide; the record says 1 × 0.5 inches.
  const Bytes wmf = HandmadeWmf(8, {20000, 10000});
  Bytes header(34, 0);
  Put32(header, 0, static_cast<uint32_t>(wmf.size()));
  // An inch is 914400 EMUs or 1440 twips, so the stated size comes to 1440 by 720 twips. The
  // bounds stay zero and offer no other size.
  Put32(header, 20, 914400);
  Put32(header, 24, 457200);
  Put32(header, 28, static_cast<uint32_t>(wmf.size()));
  // The first of the two bytes marks the data as plain, so the stored length equals the full size.
  header[32] = header[33] = 0xFE;
  Bytes record(8 + 16, 0);
  Put16(record, 0, 0x216 << 4);
  Put16(record, 2, 0xF01B);
  Put32(record, 4, static_cast<uint32_t>(16 + header.size() + wmf.size()));
  record.insert(record.end(), header.begin(), header.end());
  record.insert(record.end(), wmf.begin(), wmf.end());
  auto read = ReadAll(record);
  ASSERT_NE(read[0]->Image(), nullptr);
  EXPECT_EQ(read[0]->Image()->RawFormat(), TdxOfficeImageFormat::Wmf);
  EXPECT_EQ(read[0]->Image()->SizeInTwips(), (TSize{1440, 720}));
}

TEST_F(DocBlipsTest, DibsGainAFileHeaderWhicheverWayUpTheirRowsRun) {
  const Bytes bmp = EncodedPicture(ImageEncoding::Bmp, 7, 3);
  // A negative height in the bitmap header, at its offset 8, means that the rows run from top to
  // bottom. Only the sign changes; the size read back must still be 7 by 3.
  for (bool topDown : {false, true}) {
    // A DIB is a bitmap file without its 14-byte file header, which reading has to put back.
    Bytes dib(bmp.begin() + 14, bmp.end());
    if (topDown)
      Put32(dib, 8, static_cast<uint32_t>(-3));
    Bytes record(8 + 17);
    Put16(record, 0, 0x7A8 << 4);
    Put16(record, 2, 0xF01F);
    Put32(record, 4, static_cast<uint32_t>(17 + dib.size()));
    record.insert(record.end(), dib.begin(), dib.end());
    auto read = ReadAll(record);
    ASSERT_NE(read[0]->Image(), nullptr) << topDown;
    EXPECT_EQ(read[0]->Image()->SizeInPixels(), (TSize{7, 3})) << topDown;
    // The pixels start after the header and the masks or palette.
    const Bytes& file = read[0]->Image()->ImageBytes();
    // Offset 10 of a bitmap file says where its pixels start; the rebuilt header must give the
    // same place as the original.
    EXPECT_EQ(U32(file, 10), U32(bmp, 10)) << topDown;
  }
}

TEST_F(DocBlipsTest, HostileRecordsAreInvalidContent) {
  const Bytes emf = EmfOfSize(5000);
  const Bytes framed = RawDeflater::Compress(emf.data(), emf.size(), 1, true);
  Bytes badHeader = framed;
  // This bit of the second zlib byte asks for a dictionary that the record does not supply.
  badHeader[1] |= 0x20; // a preset dictionary
  Bytes bigDib(8 + 17 + 40, 0);
  Put16(bigDib, 0, 0x7A8 << 4);
  Put16(bigDib, 2, 0xF01F);
  Put32(bigDib, 4, 17 + 40);
  Put32(bigDib, 25, 40);
  // The bit count lies 14 bytes into the bitmap header, which starts at 25. Eight bits call for a
  // palette of 256 * 4 = 1024 bytes, but the record ends with the header.
  Put16(bigDib, 25 + 14, 8); // 256 colours that are not there
  Bytes entryPastStream(8 + 36, 0);
  Put16(entryPastStream, 0, 0x0062);
  Put16(entryPastStream, 2, 0xF007);
  Put32(entryPastStream, 4, 36);
  // A reference count of 1 keeps the entry from being passed over as empty, so that its foDelay is
  // followed.
  Put32(entryPastStream, 8 + 24, 1);
  Put32(entryPastStream, 8 + 28, 1000);
  Bytes selfEntry = entryPastStream;
  Put32(selfEntry, 8 + 28, 0); // foDelay: the entry itself
  Bytes longRecord(8 + 17, 0);
  Put16(longRecord, 0, 0x6E0 << 4);
  Put16(longRecord, 2, 0xF01E);
  // The record claims 100000 bytes, and only 17 are there.
  Put32(longRecord, 4, 100000);
  // Zlib framing alone takes six bytes, two in front and four behind, so savings of 3 and 5 bytes
  // leave no room for data. A stated size of 4999 is one byte less than what comes out.
  const std::pair<const char*, Bytes> cases[] = {
      {"cbSave 3", CompressedMetafileRecord(Bytes(framed.begin(), framed.begin() + 3), 5000)},
      {"cbSave 5", CompressedMetafileRecord(Bytes(framed.begin(), framed.begin() + 5), 5000)},
      {"cbSave past the record", CompressedMetafileRecord(framed, 5000, 0, 100000)},
      {"inflates past cbSize", CompressedMetafileRecord(framed, 4999)},
      {"preset dictionary", CompressedMetafileRecord(badHeader, 5000)},
      {"damaged deflate data",
       CompressedMetafileRecord(Bytes{0x78, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, 5000)},
      {"palette past the data", bigDib},
      {"picture past its stream", entryPastStream}};
  // Each picture is left out in its place; the records after it still
  // read.
  for (const auto& [name, data] : cases) {
    // Each record is read twice in a row: the second null shows that reading went on at the right
    // place after the first failure.
    Bytes twice = data;
    twice.insert(twice.end(), data.begin(), data.end());
    const auto read = ReadAll(twice);
    ASSERT_EQ(read.Count(), 2) << name;
    EXPECT_EQ(read[0], nullptr) << name;
    EXPECT_EQ(read[1], nullptr) << name;
  }
  EXPECT_TRUE(Damage.Contains(TdxDocDamagedPart::Picture));
  // A record past the records' end hides where the next one starts.
  EXPECT_THROW(ReadAll(longRecord), EdxRichEditArgumentException);
  // An entry whose delayed picture is an entry, itself again, ends at once.
  {
    MemoryStream main(selfEntry);
    // The delay stream holds the same bytes as the main one, so offset 0 leads from the entry to
    // an equal entry, and following it on would never end.
    MemoryStream delayed(selfEntry);
    BinaryReader mainReader(main);
    BinaryReader delayedReader(delayed);
    const TdxOfficeArtReadContext context{&delayedReader, &Creator, &Budget};
    auto self = ReadBlips(mainReader, main.Size(), context);
    EXPECT_EQ(static_cast<TdxFileBlipStoreEntry*>(self[0])->EmbeddedBlip(), nullptr);
  }
  // What a load inflates is bounded.
  TdxDocAllocationBudget small(6000);
  MemoryStream stream(CompressedMetafileRecord(framed, 5000));
  BinaryReader reader(stream);
  // The damage record is left out of this context; a picture that cannot be loaded still ends up
  // as a null in its place.
  const TdxOfficeArtReadContext context{&reader, &Creator, &small};
  ASSERT_NE(ReadBlips(reader, stream.Size(), context)[0], nullptr);
  // The same bytes are read again with the same budget: the first reading used 5000 of the 6000,
  // and the 1000 left do not cover another 5000.
  stream.SetPosition(0);
  EXPECT_EQ(ReadBlips(reader, stream.Size(), context)[0], nullptr) << "left out";
}

} // namespace
} // namespace zendrel::test
