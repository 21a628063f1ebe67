// Shape and drawing containers and the drawing content: what the writer
// makes of floating pictures, text boxes and the page colour, the index the
// reader builds, and hostile drawings.
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/OfficeImage.h"
#include "formats/doc/DocAllocationBudget.h"
#include "formats/doc/DocBlips.h"
#include "formats/doc/OfficeArtContent.h"
#include "platform/core/Construct.h"
#include "platform/core/ReaderLimits.h"
#include "tests/formats/doc/DocImageCreator.h"
#include "tests/formats/doc/DocModelObjects.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

// The records of a body: type, instance and where the body starts.
struct TRecord {
  int32_t Type;
  int32_t Instance;
  // Absolute offset in the scanned bytes, just past the 8-byte header, so a field is read at Body
  // plus its own offset.
  size_t Body;
  // As stated in the header: it leaves out the header's 8 bytes and is not checked against the
  // data.
  uint32_t Length;
};

// Lists sibling records between two absolute offsets without descending; to go a level down, call
// it again with a record's Body and Body + Length. A tail shorter than a header is ignored, and a
// length reaching past AEnd ends the walk after that record is listed.
std::vector<TRecord> Children(const Bytes& AData, size_t AStart, size_t AEnd) {
  std::vector<TRecord> result;
  for (size_t at = AStart; at + 8 <= AEnd;) {
    const uint32_t length = U32(AData, at + 4);
    // The header is a 16-bit word with the instance in its upper 12 bits, a 16-bit type and a
    // 32-bit length. The bytes 0F 00 03 F0 give type 0xF003 and instance 0.
    result.push_back({U16(AData, at + 2), U16(AData, at) >> 4, at + 8, length});
    at += 8 + length;
  }
  return result;
}

std::vector<int32_t> Types(const std::vector<TRecord>& ARecords) {
  std::vector<int32_t> result;
  for (const TRecord& record : ARecords)
    result.push_back(record.Type);
  return result;
}

// Shares one model between the objects a test inserts and the image creator used on reading.
// Content is written to two streams, the drawing table and the embedded data, and both are needed
// to read it back.
class OfficeArtContentTest : public ::testing::Test {
protected:
  OfficeArtContentTest() { Model->MainPieceTable()->InsertText(0, u"abcdef", false); }

  std::unique_ptr<TdxOfficeImageReference> Picture() {
    return ModelPicture(*Model, ImageEncoding::Png, 2, 2);
  }
  TdxFloatingObjectAnchorRun* FloatingPicture(TdxOfficeImageReference* AImage) {
    // The test:: qualifier is needed: inside the class the member of the same name hides the free
    // function.
    return test::FloatingPicture(*Model, AImage);
  }
  TdxFloatingObjectAnchorRun* FloatingTextBox() { return test::FloatingTextBox(*Model); }
  // AEmbedded may be null when the caller has no use for the second stream.
  Bytes WrittenContent(TdxOfficeArtContent& AContent, Bytes* AEmbedded = nullptr) {
    MemoryStream embedded;
    BinaryWriter embeddedWriter(embedded);
    const Bytes result =
        Written([&](BinaryWriter& AWriter) { AContent.Write(AWriter, embeddedWriter); });
    if (AEmbedded)
      *AEmbedded = embedded.Data();
    return result;
  }
  // The streams and readers are local, so the returned content must not need them later. Creator
  // and Budget belong to the fixture, so repeated reads in one test share one budget.
  std::unique_ptr<TdxOfficeArtContent> ReadContent(const Bytes& AData, const Bytes& AEmbedded) {
    MemoryStream stream(AData);
    BinaryReader reader(stream);
    MemoryStream embedded(AEmbedded);
    BinaryReader embeddedReader(embedded);
    return TdxOfficeArtContent::FromStream(reader, 0, stream.Size(),
                                           {&embeddedReader, &Creator, &Budget});
  }
  TdxDocumentModelUnitConverter& Converter() { return *Model->UnitConverter(); }

  // Must stay declared before Creator, which is initialized from it.
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TestDocImageCreator Creator{*Model};
  TdxDocAllocationBudget Budget{ReaderLimits::DocInflatedBytes};
};

TEST_F(OfficeArtContentTest, ANewMainDrawingWritesItsRecordSequence) {
  TdxOfficeArtWordDrawing drawing(0, 1, 1025);
  const Bytes bytes = Written([&](BinaryWriter& AWriter) { drawing.Write(AWriter); });
  EXPECT_EQ(bytes[0], 0) << "location";
  // Records start at offset 1, because the location byte in front has no record header.
  const std::vector<TRecord> top = Children(bytes, 1, bytes.size());
  ASSERT_EQ(Types(top), (std::vector<int32_t>{0xF002}));
  const std::vector<TRecord> inside = Children(bytes, top[0].Body, bytes.size());
  ASSERT_EQ(Types(inside), (std::vector<int32_t>{0xF008, 0xF003, 0xF004}));
  // The instance of this record carries the drawing identifier, the second constructor argument.
  // Its two body fields, the shape count and the last shape identifier, stay 0 until a shape is
  // inserted.
  EXPECT_EQ(inside[0].Instance, 1);
  EXPECT_EQ(U32(bytes, inside[0].Body), 0u);
  EXPECT_EQ(U32(bytes, inside[0].Body + 4), 0u);
  const std::vector<TRecord> group =
      Children(bytes, inside[1].Body, inside[1].Body + inside[1].Length);
  ASSERT_EQ(Types(group), (std::vector<int32_t>{0xF004}));
  // Two records fill the 40 bytes: 8 + 16 for 0xF009 and 8 + 8 for 0xF00A.
  EXPECT_EQ(group[0].Length, 40u);
  const std::vector<TRecord> topmost = Children(bytes, group[0].Body, group[0].Body + 40);
  ASSERT_EQ(Types(topmost), (std::vector<int32_t>{0xF009, 0xF00A}));
  EXPECT_EQ(topmost[1].Instance, 0);
  // In the main drawing the constructor's 1025 goes to the background shape, and the group's own
  // shape gets 1024.
  EXPECT_EQ(U32(bytes, topmost[1].Body), 1024u);
  EXPECT_EQ(U32(bytes, topmost[1].Body + 4), 5u);
  const std::vector<TRecord> background =
      Children(bytes, inside[2].Body, inside[2].Body + inside[2].Length);
  ASSERT_EQ(Types(background), (std::vector<int32_t>{0xF00A, 0xF00B, 0xF011}));
  EXPECT_EQ(background[0].Instance, 1);
  EXPECT_EQ(U32(bytes, background[0].Body), 1025u);
  EXPECT_EQ(U32(bytes, background[0].Body + 4), 0x0E00u);

  // With location 1 there is no background shape, so the third argument names the group's own
  // shape instead.
  TdxOfficeArtWordDrawing header(1, 2, 2048);
  const Bytes headerBytes = Written([&](BinaryWriter& AWriter) { header.Write(AWriter); });
  const std::vector<TRecord> headerTop = Children(headerBytes, 1, headerBytes.size());
  const std::vector<TRecord> headerInside =
      Children(headerBytes, headerTop[0].Body, headerBytes.size());
  ASSERT_EQ(Types(headerInside), (std::vector<int32_t>{0xF008, 0xF003}));
  // Steps from the group's body to the shape identifier: the shape container's header (8), the
  // 0xF009 header and body (8 + 16), then the 0xF00A header (8).
  EXPECT_EQ(U32(headerBytes, headerInside[1].Body + 8 + 8 + 16 + 8), 2048u);
  // Asking for background properties on a drawing without a background is a caller's error and
  // throws.
  EXPECT_THROW(header.DrawingObjectsContainer()->SetBackgroundShapeProperties(),
               TdxInternalException);
}

TEST_F(OfficeArtContentTest, ThePageColourDecidesTheBackgroundTable) {
  for (TdxAlphaColor colour : {TdxAlphaColor{0xFF00FF00}, TdxAlphaColor{0}}) {
    TdxOfficeArtWordDrawing drawing(0, 1, 1025);
    auto* container = drawing.DrawingObjectsContainer();
    // The colour has to be in place before SetBackgroundShapeProperties, because it decides how
    // many properties that call puts in the table.
    container->BackgroundShape()->ArtProperties()->FillColor = colour;
    container->SetBackgroundShapeProperties();
    TdxOfficeArtProperties& table = *container->BackgroundShape()->ArtProperties();
    const Bytes bytes = Written([&](BinaryWriter& AWriter) { table.Write(AWriter); });
    // The instance of a property table is its number of properties, and each takes 6 bytes: 7 * 6
    // = 42 with a colour, 5 * 6 = 30 without. A colour of 0 counts as none.
    EXPECT_EQ(U16(bytes, 0) >> 4, colour ? 7 : 5);
    EXPECT_EQ(U32(bytes, 4), colour ? 42u : 30u);
    // The first property identifier follows the 8-byte header; with a colour it is the fill
    // colour's.
    if (colour)
      EXPECT_EQ(U16(bytes, 8), 0x0181);
  }
}

TEST_F(OfficeArtContentTest, FloatingObjectsBecomeShapesOfTheirDrawings) {
  std::unique_ptr<TdxOfficeImageReference> png = Picture();
  TdxFloatingObjectAnchorRun* picture = FloatingPicture(png.get());
  TdxFloatingObjectAnchorRun* box = FloatingTextBox();
  TdxOfficeArtContent content;
  content.SetPageBackColor(0xFF112233);
  // The identifiers passed here, 1026 and 2049 below, are the keys under which the shapes are
  // found after reading.
  content.InsertPictureFloatingObject(*png, TdxDocContentState::MainDocument, 1026, *picture,
                                      Converter());
  content.InsertTextBoxFloatingObject(TdxDocContentState::HeadersFootersStory, 2049, 1, *box,
                                      Converter());
  // These stories have no drawing of their own, so the inserts are ignored without an error: the
  // checks below still find two drawings, and 3000 is the last identifier of neither.
  for (TdxDocContentState state : {TdxDocContentState::Footnotes, TdxDocContentState::TextBoxes,
                                   TdxDocContentState::HeaderTextBoxes})
    content.InsertTextBoxFloatingObject(state, 3000, 1, *box, Converter());
  content.DrawingContainer()->FileDrawingBlock()->MainDocumentFloatingObjectsCount = 1;
  content.DrawingContainer()->FileDrawingBlock()->HeaderFloatingObjectsCount = 1;
  content.MainDocumentDrawing()->DrawingObjectsContainer()->SetBackgroundShapeProperties();
  ASSERT_EQ(content.Drawings().Count(), 2);
  const TdxOfficeArtFileDrawingRecord& main =
      *content.Drawings()[0]->DrawingObjectsContainer()->DrawingData();
  EXPECT_EQ(main.DrawingId, 1);
  // A single inserted shape brings the count from 0 to 2, in this drawing and in the header's.
  EXPECT_EQ(main.NumberOfShapes, 2);
  EXPECT_EQ(main.LastShapeIdentifier, 1026);
  const TdxOfficeArtFileDrawingRecord& header =
      *content.Drawings()[1]->DrawingObjectsContainer()->DrawingData();
  EXPECT_EQ(header.DrawingId, 2);
  EXPECT_EQ(header.NumberOfShapes, 2);
  EXPECT_EQ(header.LastShapeIdentifier, 2049);
  EXPECT_EQ(content.DrawingContainer()->BlipContainer()->Blips.Count(), 1);

  // Written and read back: every shape by its identifier.
  Bytes embedded;
  const Bytes bytes = WrittenContent(content, &embedded);
  auto read = ReadContent(bytes, embedded);
  ASSERT_EQ(read->Drawings().Count(), 2);
  const TdxBlipsWithProperties& mainShapes = read->MainDocumentBlips();
  ASSERT_EQ(mainShapes.ShapeArtProperties.count(1026), 1u);
  // Blip indexes count from 1, so the only blip in the container has index 1.
  EXPECT_EQ(mainShapes.ShapeArtProperties.at(1026)->BlipIndex, 1);
  EXPECT_EQ(mainShapes.ShapeArtProperties.at(1026)->Name, u"Picture 1");
  ASSERT_EQ(mainShapes.Blips.count(1026), 1u);
  EXPECT_EQ(mainShapes.Blips.at(1026)->Image()->ImageBytes(), png->ImageBytes());
  EXPECT_EQ(mainShapes.ShapeRecords.count(1024), 1u) << "the group's own shape";
  EXPECT_EQ(mainShapes.ShapeRecords.count(1025), 0u) << "the background is apart";
  const TdxOfficeArtShapeContainer& background =
      *read->Drawings()[0]->DrawingObjectsContainer()->BackgroundShape();
  EXPECT_EQ(background.ShapeRecord()->ShapeIdentifier, 1025);
  EXPECT_EQ(background.ArtProperties()->FillColor, 0xFF112233u);
  const TdxBlipsWithProperties& headerShapes = read->HeadersBlips();
  ASSERT_EQ(headerShapes.ShapeArtProperties.count(2049), 1u);
  // The text index passed to the insert comes back as a shape property. A text box has no image,
  // so it has no entry among the blips.
  EXPECT_EQ(headerShapes.ShapeArtProperties.at(2049)->TextIndex, 1);
  EXPECT_EQ(headerShapes.Blips.count(2049), 0u);
  // Looking up a drawing for a story without one throws, unlike the ignored inserts above.
  EXPECT_THROW(content.GetDrawingByState(TdxDocContentState::Comments), TdxInternalException);
}

TEST_F(OfficeArtContentTest, ATextBoxShapeNamesItsStoryForOtherReaders) {
  // Regression: a text box was written as a picture frame with its story
  // named only in its properties, and other readers showed it empty.
  std::unique_ptr<TdxOfficeImageReference> png = Picture();
  TdxOfficeArtContent content;
  content.InsertPictureFloatingObject(*png, TdxDocContentState::MainDocument, 1026,
                                      *FloatingPicture(png.get()), Converter());
  content.InsertTextBoxFloatingObject(TdxDocContentState::MainDocument, 1027, 2, *FloatingTextBox(),
                                      Converter());
  const Bytes bytes =
      Written([&](BinaryWriter& AWriter) { content.MainDocumentDrawing()->Write(AWriter); });
  const std::vector<TRecord> top = Children(bytes, 1, bytes.size());
  const std::vector<TRecord> inside = Children(bytes, top[0].Body, top[0].Body + top[0].Length);
  ASSERT_EQ(Types(inside), (std::vector<int32_t>{0xF008, 0xF003, 0xF004}));
  // The group's own shape comes first and inserted shapes follow in insertion order, so the
  // picture is at 1 and the text box at 2.
  const std::vector<TRecord> shapes =
      Children(bytes, inside[1].Body, inside[1].Body + inside[1].Length);
  ASSERT_EQ(shapes.size(), 3u) << "the group's own shape, the picture, the text box";
  const auto childrenOf = [&](const TRecord& AShape) {
    return Children(bytes, AShape.Body, AShape.Body + AShape.Length);
  };
  const std::vector<TRecord> picture = childrenOf(shapes[1]);
  // The instance of the first child is the shape type: 75 is a picture frame and 202 a text box.
  EXPECT_EQ(picture.front().Instance, 75);
  EXPECT_EQ(Types(picture).back(), 0xF011) << "no story for a picture";
  const std::vector<TRecord> box = childrenOf(shapes[2]);
  EXPECT_EQ(box.front().Instance, 202);
  ASSERT_EQ(Types(box).back(), 0xF00D);
  EXPECT_EQ(box.back().Length, 4u);
  // The story number sits in the upper 16 bits, so text index 2 is written as 0x00020000.
  EXPECT_EQ(U32(bytes, box.back().Body), 2u << 16) << "the same identifier as its text property";
}

TEST_F(OfficeArtContentTest, RelativeSizesAndPercentOffsetsGoToTheTertiaryTable) {
  std::unique_ptr<TdxOfficeImageReference> png = Picture();
  TdxFloatingObjectAnchorRun* picture = FloatingPicture(png.get());
  Model->BeginUpdate();
  TdxFloatingObjectProperties& properties = *picture->FloatingObjectProperties();
  // The model holds thousandths of a percent and the table holds tenths, so values are divided by
  // 100: 50000 becomes 500. The division truncates, which is why 1999 gives 19 and not 20.
  properties.SetRelativeWidth(TdxDrawingObjectRelativeHorizontalSize::Create(
      TdxDrawingObjectRelativeFromHorizontal::Page, 50000));
  properties.SetRelativeHeight(TdxDrawingObjectRelativeVerticalSize::Create(
      TdxDrawingObjectRelativeFromVertical::Margin, 1999));
  // Both axes get a percent offset but only the horizontal one gets an alignment. The alignment
  // wins there and PctHorizPos stays 0, while the vertical 30000 is written as 300.
  properties.SetPercentOffset(TPoint{25000, 30000});
  properties.SetHorizontalPositionAlignment(TdxRichEditShapeHorizontalAlignment::Center);
  properties.SetHorizontalPositionType(TdxRichEditShapeRelativeHorizontalPosition::Page);
  properties.SetVerticalPositionType(TdxRichEditShapeRelativeVerticalPosition::Line);
  Model->EndUpdate();
  TdxOfficeArtContent content;
  content.InsertPictureFloatingObject(*png, TdxDocContentState::MainDocument, 1026, *picture,
                                      Converter());
  // Inserts the same image and run again, under another identifier.
  content.InsertPictureFloatingObject(*png, TdxDocContentState::MainDocument, 1027, *picture,
                                      Converter());
  const auto& group = *content.MainDocumentDrawing()->DrawingObjectsContainer()->ShapeGroup();
  // Item 0 is the group's own shape, so the inserted pictures are items 1 and 2. The cast is
  // unchecked and relies on both being shape containers.
  const auto& first = *static_cast<TdxOfficeArtShapeContainer*>(group.Items[1]);
  const TdxOfficeArtTertiaryProperties& tertiary = *first.ArtTertiaryProperties();
  EXPECT_EQ(tertiary.PctHoriz, 500);
  EXPECT_EQ(tertiary.SizeRelH, TdxOfficeArtRelativeFrom::Page);
  EXPECT_EQ(tertiary.PctVert, 19);
  EXPECT_EQ(tertiary.PosH, 2) << "the alignment, not the percent offset";
  EXPECT_EQ(tertiary.PctHorizPos, 0);
  EXPECT_EQ(tertiary.PctVertPos, 300) << "no vertical alignment";
  EXPECT_EQ(tertiary.PosV, 0);
  EXPECT_EQ(tertiary.PosRelV, 3) << "line";
  const auto& second = *static_cast<TdxOfficeArtShapeContainer*>(group.Items[2]);
  // An image inserted twice is not shared: the second shape refers to a second blip.
  EXPECT_EQ(second.ArtProperties()->BlipIndex, 2);
  // The second picture's name.
  const auto& properties2 = second.ArtProperties()->Properties;
  // The name is expected next to last in the property list; a property of another type there gives
  // null and stops the test at the assertion.
  const auto* name =
      dynamic_cast<const TdxDrawingShapeName*>(properties2[properties2.size() - 2].get());
  ASSERT_NE(name, nullptr);
  // The explicit count of 10 keeps the closing zero, nine characters and the terminator; without
  // it the string would end before the zero.
  EXPECT_EQ(name->Data(), String(u"Picture 2\0", 10));
}

TEST_F(OfficeArtContentTest, HostileDrawingsAreInvalid) {
  TdxOfficeArtContent content;
  content.SetPageBackColor(0);
  Bytes embedded;
  const Bytes good = WrittenContent(content, &embedded);
  // The main drawing is the last thing written when there is no header drawing, so its start is
  // the total size less its own size.
  const size_t drawing = good.size() - Written([&](BinaryWriter& AWriter) {
                                         content.MainDocumentDrawing()->Write(AWriter);
                                       }).size();
  // The group container starts after the location byte, the drawing
  // container's header and the drawing record.
  const size_t group = drawing + 1 + 8 + 16;
  // Confirms the computed offset before bytes are patched relative to it.
  ASSERT_EQ(U16(good, group + 2), 0xF003);
  // Puts a child first in the group, ahead of the group's own shape, and enlarges both enclosing
  // lengths, the group's and the drawing container's. With the lengths consistent, a rejection
  // comes from the child itself.
  auto withChild = [&](const Bytes& AChild) {
    Bytes result = good;
    result.insert(result.begin() + static_cast<int64_t>(group + 8), AChild.begin(), AChild.end());
    const auto grow = static_cast<uint32_t>(AChild.size());
    Put32(result, group + 4, U32(good, group + 4) + grow);
    Put32(result, drawing + 1 + 4, U32(good, drawing + 1 + 4) + grow);
    return result;
  };
  const Bytes anchor = {0x00, 0x00, 0x10, 0xF0, 4, 0, 0, 0, 0, 0, 0, 0};
  // Groups nested 33 deep.
  Bytes nested;
  // Builds from the inside out: the first pass makes an empty group and each later one wraps the
  // previous result. Stated lengths run 0, 8, 16 up to 256, for 264 bytes in all.
  for (int32_t i = 0; i < 33; ++i) {
    Bytes outer = {0x0F, 0x00, 0x03, 0xF0, 0, 0, 0, 0};
    Put32(outer, 4, static_cast<uint32_t>(nested.size()));
    outer.insert(outer.end(), nested.begin(), nested.end());
    nested = outer;
  }
  // Two shapes with the identifier 1024.
  Bytes twin = {0x0F, 0x00, 0x04, 0xF0, 16,   0,    0, 0, 0x02, 0x00, 0x0A, 0xF0,
                8,    0,    0,    0,    0x00, 0x04, 0, 0, 5,    0,    0,    0};
  const std::pair<const char*, Bytes> cases[] = {
      {"a client anchor in a group", withChild(anchor)},
      {"groups 33 deep", withChild(nested)},
      {"a drawing past the table", Bytes(good.begin(), good.end() - 4)}};
  for (const auto& [name, data] : cases) {
    try {
      ReadContent(data, embedded);
      // Reached only if the read returned normally. An exception of another type is not caught
      // here and fails the test as well.
      ADD_FAILURE() << name;
    } catch (const EdxRichEditArgumentException& e) {
      EXPECT_EQ(e.Message(), u"Invalid OfficeArt content!") << name;
    }
  }
  // Kept apart from the loop because a duplicate identifier is reported with a different message.
  try {
    ReadContent(withChild(twin), embedded);
    ADD_FAILURE() << "a shape identifier twice";
  } catch (const EdxRichEditArgumentException& e) {
    EXPECT_EQ(e.Message(), u"Invalid Doc file");
  }
  // 32 deep, the drawing's own group included, still reads.
  Bytes deep(nested.begin() + 16, nested.end());
  EXPECT_NO_THROW(ReadContent(withChild(deep), embedded));
}

} // namespace
} // namespace zendrel::test
