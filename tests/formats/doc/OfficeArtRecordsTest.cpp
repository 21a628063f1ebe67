// The OfficeArt record layer: the drawing group with its picture store,
// shape and drawing records, colour records and hostile containers.
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/objects/OfficeImage.h"
#include "formats/doc/DocAllocationBudget.h"
#include "formats/doc/DocBlips.h"
#include "formats/doc/OfficeArtRecords.h"
#include "platform/core/Construct.h"
#include "platform/core/ReaderLimits.h"
#include "tests/engine/objects/TestPictures.h"
#include "tests/formats/doc/DocImageCreator.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

// Writes drawing groups, shapes and colours to bytes, compares them with the expected layout and
// reads them back, then damages a good group one field at a time and expects a content error.
// WrittenGroup and ReadGroup carry a group through two streams, the records in one and the picture
// bytes in the other, so a test with pictures has to pass on both. The fixture's model, image
// creator and allocation budget serve the reads of one test; the next test gets new ones.
class OfficeArtRecordsTest : public ::testing::Test {
protected:
  Bytes WrittenGroup(TdxOfficeArtDrawingContainer& AContainer, Bytes* AEmbedded = nullptr) {
    MemoryStream embedded;
    BinaryWriter embeddedWriter(embedded);
    const Bytes result =
        Written([&](BinaryWriter& AWriter) { AContainer.Write(AWriter, embeddedWriter); });
    if (AEmbedded)
      *AEmbedded = embedded.Data();
    return result;
  }
  // Both streams end with this call, so whatever a test asks of the returned group must have been
  // loaded by then. Without AEmbedded the picture stream is empty, which suits groups that have no
  // pictures.
  std::unique_ptr<TdxOfficeArtDrawingContainer> ReadGroup(const Bytes& AData,
                                                          const Bytes& AEmbedded = {}) {
    MemoryStream stream(AData);
    BinaryReader reader(stream);
    MemoryStream embedded(AEmbedded);
    BinaryReader embeddedReader(embedded);
    return TdxOfficeArtDrawingContainer::FromStream(reader, {&embeddedReader, &Creator, &Budget});
  }

  // Has to stay ahead of Creator, which is initialised from *Model: members are built in order of
  // declaration.
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TestDocImageCreator Creator{*Model};
  TdxDocAllocationBudget Budget{ReaderLimits::DocInflatedBytes};
};

TEST_F(OfficeArtRecordsTest, TheDrawingGroupCountsTheFloatingObjects) {
  struct TCase {
    int32_t Main;
    int32_t Headers;
    std::vector<uint32_t> Body;
  };
  // Three main objects give the cluster pair 1, 5; the numbers before it are the largest
  // identifier 1029 = 1024 + 5, one more than the clusters, 4 shapes and 1 drawing. Two header
  // objects add the pair 2, 3, and the start becomes 2051 = 2 * 1024 + 3, then 3, 7 shapes and 2
  // drawings.
  const TCase cases[] = {{3, 0, {1029, 2, 4, 1, 1, 5}}, {3, 2, {2051, 3, 7, 2, 1, 5, 2, 3}}};
  for (const TCase& c : cases) {
    TdxOfficeArtDrawingContainer group;
    group.FileDrawingBlock()->MainDocumentFloatingObjectsCount = c.Main;
    group.FileDrawingBlock()->HeaderFloatingObjectsCount = c.Headers;
    const Bytes bytes = WrittenGroup(group);
    // No picture store: the group record, then the split-menu colours.
    const size_t body = c.Body.size() * 4;
    // The group header, the block header and its body, then a header and four 4-byte colours. An
    // empty picture store leaves no record at all.
    ASSERT_EQ(bytes.size(), 8 + 8 + body + 8 + 16) << c.Headers;
    EXPECT_EQ(U16(bytes, 0), 0x000F);
    EXPECT_EQ(U16(bytes, 2), 0xF000);
    // The length reaches to the last byte, so the colours are a child of the group and not a
    // record after it.
    EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(U16(bytes, 10), 0xF006);
    EXPECT_EQ(U32(bytes, 12), body);
    for (size_t i = 0; i < c.Body.size(); ++i)
      EXPECT_EQ(U32(bytes, 16 + 4 * i), c.Body[i]) << c.Headers << " " << i;
    const size_t colours = 16 + body;
    // Version 0 with instance 4, the number of colours.
    EXPECT_EQ(U16(bytes, colours), 0x0040);
    EXPECT_EQ(U16(bytes, colours + 2), 0xF11E);
    for (size_t i = 0; i < 4; ++i)
      EXPECT_EQ(U32(bytes, colours + 8 + 4 * i), 0x08000000u);
    // It reads back.
    auto read = ReadGroup(bytes);
    EXPECT_EQ(read->BlipContainer()->Blips.Count(), 0);
    EXPECT_EQ(read->SplitMenuColorContainer()->FillColor.Data(), 0x08000000u);
  }
}

TEST_F(OfficeArtRecordsTest, PicturesGoToTheStoreAndTheirBytesToTheEmbeddedStream) {
  TdxOfficeArtDrawingContainer group;
  const Bytes png = EncodedPicture(ImageEncoding::Png, 3, 2);
  std::unique_ptr<TdxOfficeImage> native =
      std::make_unique<TdxOfficeImage>(TdxOfficeImageFormat::Png, png);
  group.BlipContainer()->Blips.Add(
      std::make_unique<TdxFileBlipStoreEntry>(Model->CreateImage(native), true));
  Bytes embedded;
  const Bytes bytes = WrittenGroup(group, &embedded);
  // A picture is stored behind 25 bytes of its own: the 8-byte record header, a 16-byte identifier
  // and one tag byte.
  EXPECT_EQ(embedded.size(), png.size() + 25);
  // Behind the group header, the block header and the block's 24 bytes, which are there even with
  // no floating objects.
  const size_t store = 8 + 8 + 24;
  EXPECT_EQ(U16(bytes, store), 0x001F) << "version 15, one entry";
  EXPECT_EQ(U16(bytes, store + 2), 0xF001);
  // One entry of 8 header and 36 body bytes. The picture's own bytes are not counted, as they went
  // to the other stream.
  EXPECT_EQ(U32(bytes, store + 4), 44u);
  auto read = ReadGroup(bytes, embedded);
  // Stops the test here if the store is empty, because the next lines index its first entry.
  ASSERT_EQ(read->BlipContainer()->Blips.Count(), 1);
  ASSERT_NE(read->BlipContainer()->Blips[0]->Image(), nullptr);
  EXPECT_EQ(read->BlipContainer()->Blips[0]->Image()->ImageBytes(), png);
}

TEST_F(OfficeArtRecordsTest, ShapeRecordsAndColours) {
  TdxOfficeArtShapeRecord shape(75);
  shape.ShapeIdentifier = 1025;
  EXPECT_EQ(shape.Flags, 0x00000A00u);
  shape.SetFlag(TdxOfficeArtShapeRecord::IsBackgroundFlag, true);
  const Bytes bytes = Written([&](BinaryWriter& AWriter) { shape.Write(AWriter); });
  // The shape type sits in the header's instance: 75 << 4 | 2 is 0x04B2. Identifier 1025 is
  // 0x0401, and the flags are the initial 0x0A00 with the background bit 0x0400 added, 0x0E00; the
  // numbers are little-endian.
  EXPECT_EQ(bytes, (Bytes{0xB2, 0x04, 0x0A, 0xF0, 8, 0, 0, 0, 0x01, 0x04, 0, 0, 0, 0x0E, 0, 0}));
  MemoryStream stream(bytes);
  BinaryReader reader(stream);
  const TdxOfficeArtRecordHeader header = TdxOfficeArtRecordHeader::FromStream(reader);
  auto read = TdxOfficeArtShapeRecord::FromStream(reader, header);
  EXPECT_EQ(read->ShapeTypeCode, 75);
  EXPECT_EQ(read->ShapeIdentifier, 1025);
  EXPECT_TRUE(read->IsBackground());
  EXPECT_FALSE(read->IsOleShape());

  const TdxOfficeColorRecord colour = TdxOfficeColorRecord::FromColor(0xFF123456);
  // The bytes run red, green, blue, and the fourth holds no alpha. Color() gives the colour back
  // as opaque.
  EXPECT_EQ(colour.GetBytes(), (Bytes{0x12, 0x34, 0x56, 0x00}));
  EXPECT_EQ(colour.Color(), 0xFF123456u);
  EXPECT_TRUE(TdxOfficeColorRecord().IsDefault());
  EXPECT_TRUE(TdxOfficeColorRecord::FromColorIndex(3).ColorSchemeUsed());
  EXPECT_EQ(TdxOfficeColorRecord::FromColorIndex(3).ColorSchemeIndex(), 3);
  // Read from the bytes of a record, short ones padded with zeros.
  const TdxOfficeColorRecord readColour = TdxOfficeColorRecord::FromBytes(colour.GetBytes(), 0);
  EXPECT_EQ(readColour.Color(), 0xFF123456u);
  EXPECT_EQ(TdxOfficeColorRecord::FromBytes(Bytes{0x12, 0x34}, 0).Data(), 0x3412u);
  // Reading starts at offset 1, so the record is 05 00 00 10. The bit 0x10 in its last byte makes
  // the low bytes a system colour index.
  EXPECT_EQ(TdxOfficeColorRecord::FromBytes(Bytes{0, 0x05, 0x00, 0x00, 0x10}, 1).SystemColorIndex(),
            0x05);
  const TdxOfficeColorRecord system = TdxOfficeColorRecord::FromSystemColor(0xF0, 2, 0x40);
  EXPECT_TRUE(system.SystemColorUsed());
  EXPECT_EQ(system.TransformValue(), 0x40);
  // Zero is refused for the first argument and for the second, while the third may be zero without
  // being the cause here.
  EXPECT_THROW(TdxOfficeColorRecord::FromSystemColor(0, 2, 0), EArgumentException);
  EXPECT_THROW(TdxOfficeColorRecord::FromSystemColor(1, 0, 0), EArgumentException);
}

TEST_F(OfficeArtRecordsTest, HostileContainersAreInvalidContent) {
  TdxOfficeArtDrawingContainer group;
  const Bytes good = WrittenGroup(group);
  // Changes a copy, so each case has one damaged field. The narrow form is for the 16-bit header
  // fields at offsets 0 and 2, where a wide write would also overwrite the field behind.
  auto changed = [&](size_t AOffset, uint32_t AValue, bool AWide = true) {
    Bytes result = good;
    if (AWide)
      Put32(result, AOffset, AValue);
    else
      Put16(result, AOffset, static_cast<uint16_t>(AValue));
    return result;
  };
  // Both lengths grow by the 8 bytes inserted at the block's end, offset 40. The records still
  // nest properly, which leaves the mismatch with cidcl as the one thing to refuse.
  Bytes longerGroup = good;
  Put32(longerGroup, 12, 32); // cidcl 2 wants 24 bytes
  Put32(longerGroup, 4, U32(good, 4) + 8);
  longerGroup.insert(longerGroup.begin() + 16 + 24, 8, 0);
  // Offsets in the good group: 0 to 7 the group header, 8 to 15 the block header, 16 spidMax, 20
  // cidcl, and from 40 the split-menu record with its length at 44.
  const std::pair<const char*, Bytes> cases[] = {
      {"instance 1", changed(0, 0x001F, false)},
      {"version 0", changed(0, 0x0000, false)},
      {"another type", changed(2, 0xF004, false)},
      {"spidMax too large", changed(16, 0x03FFD7FF)},
      {"cidcl 0", changed(20, 0)},
      {"cidcl 3 in 24 bytes", changed(20, 3)},
      {"body length 32 for cidcl 2", longerGroup},
      {"a child past its parent", changed(12, 1000)},
      {"a container past its stream", changed(4, 1000)},
      {"split menu of 12 bytes", changed(16 + 24 + 4, 12)}};
  for (const auto& [name, data] : cases) {
    try {
      ReadGroup(data);
      ADD_FAILURE() << name;
    } catch (const EdxRichEditArgumentException& e) {
      EXPECT_EQ(e.Message(), u"Invalid OfficeArt content!") << name;
    }
  }
  // Unknown children are skipped by their lengths.
  Bytes withDefaults = good;
  const Bytes unknown = {0x33, 0x00, 0x0B, 0xF0, 4, 0, 0, 0, 1, 2, 3, 4};
  withDefaults.insert(withDefaults.begin() + 8, unknown.begin(), unknown.end());
  // Without the extra 12 bytes the group would end inside its last child, and the read would fail
  // for that instead.
  Put32(withDefaults, 4, U32(good, 4) + static_cast<uint32_t>(unknown.size()));
  EXPECT_NO_THROW(ReadGroup(withDefaults));
}

} // namespace
} // namespace zendrel::test
