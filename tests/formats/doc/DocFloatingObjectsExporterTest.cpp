// Floating objects of a .doc export: shape identifiers per story, the
// addresses, the text box tables and what goes into the FIB.
#include <gtest/gtest.h>

#include "engine/objects/FloatingObjectProperties.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocFloatingObjectsExporter.h"
#include "formats/doc/DocShapeAddresses.h"
#include "formats/doc/FileInformationBlock.h"
#include "formats/doc/OfficeArtContent.h"
#include "platform/core/Construct.h"
#include "tests/formats/doc/DocModelObjects.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

using S = TdxDocContentState;

// Exercises the floating object exporter from registration to the written streams. A test puts
// anchor runs into the shared model, registers them under the story chosen with SetState and reads
// the results from the exporter's address and text box tables. Where closing positions or written
// bytes matter, Finish comes first with the end of the text, and Export then fills a FIB and
// returns the table stream. The exporter works with the model's unit converter, so both live in
// the fixture and are made anew for each test.
class DocFloatingObjectsExporterTest : public ::testing::Test {
protected:
  DocFloatingObjectsExporterTest() { Model->MainPieceTable()->InsertText(0, u"abcdef", false); }
  std::unique_ptr<TdxOfficeImageReference> Picture() {
    return ModelPicture(*Model, ImageEncoding::Png, 2, 2);
  }
  // The text box tables, the address tables and the drawing as the export
  // writes them, with the FIB they fill.
  Bytes Export(TdxFileInformationBlock& AFib) {
    MemoryStream table;
    MemoryStream main;
    BinaryWriter tableWriter(table);
    BinaryWriter mainWriter(main);
    // Four filler bytes move the first real structure to offset 4. An offset of 0 in the FIB then
    // means that the field was left alone, not that the table happens to start the stream.
    tableWriter.WriteUInt32(0xAAAAAAAA); // the structures before them
    Exporter.ExportFloatingObjectsInfo(AFib, tableWriter, mainWriter);
    // The main stream is dropped here, so the tests see what lands in the table stream and in the
    // FIB.
    return table.Data();
  }

  // Must stay declared before Exporter, whose initializer dereferences this model for its unit
  // converter. Members are destroyed in reverse, so the model also outlives the exporter.
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxDocFloatingObjectsExporter Exporter{*Model->UnitConverter(), 0};
};

TEST_F(DocFloatingObjectsExporterTest, ShapesAreNumberedPerStory) {
  std::unique_ptr<TdxOfficeImageReference> png = Picture();
  TdxFloatingObjectAnchorRun* picture = FloatingPicture(*Model, png.get(), 1);
  TdxFloatingObjectAnchorRun* box = FloatingTextBox(*Model, 3);
  TdxFloatingObjectAnchorRun* inHeader = FloatingTextBox(*Model, 5);
  Exporter.SetState(S::MainDocument);
  Exporter.RegisterFloatingObject(*picture, 1);
  Exporter.RegisterFloatingObject(*box, 3);
  Exporter.SetState(S::HeadersFootersStory);
  Exporter.RegisterFloatingObject(*inHeader, 2);
  // Closes the tables of both stories with 20 as their last position, which is why two addresses
  // give three positions and one address gives two.
  Exporter.Finish(20);
  const TdxFileShapeAddressTable& main = Exporter.ShapeAddresses().MainDocumentAddresses();
  const TdxFileShapeAddressTable& header = Exporter.ShapeAddresses().HeaderAddresses();
  ASSERT_EQ(main.AddressesCount(), 2);
  // Identifiers run on within a story, whatever the kind of object: the picture takes 1026 and the
  // text box 1027. The header story does not go on with 1028 but has its own range, which begins
  // at 2049.
  EXPECT_EQ(main.ShapeAddresses()[0]->ShapeIdentifier, 1026);
  EXPECT_EQ(main.ShapeAddresses()[1]->ShapeIdentifier, 1027);
  EXPECT_EQ(main.CharacterPositions(), (std::vector<int32_t>{1, 3, 20}));
  ASSERT_EQ(header.AddressesCount(), 1);
  EXPECT_EQ(header.ShapeAddresses()[0]->ShapeIdentifier, 2049);
  EXPECT_EQ(header.CharacterPositions(), (std::vector<int32_t>{2, 20}));
  // The text box's text identifier: the first box of its story.
  const auto& boxes = Exporter.TextBoxes().MainDocument().TextBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  // The table is keyed by shape identifier, so the only text box of the main story stands under
  // 1027, the number left after the picture took 1026.
  EXPECT_EQ(boxes.begin()->first, 1027);
  EXPECT_EQ(Exporter.TextBoxes().HeaderDocument().TextBoxes().begin()->first, 2049);
}

TEST_F(DocFloatingObjectsExporterTest, AddressesTakeTheObjectsPlaceAndWrapping) {
  TdxFloatingObjectAnchorRun* box = FloatingTextBox(*Model, 2);
  TdxFloatingObjectProperties& properties = *box->FloatingObjectProperties();
  TdxDocumentModelUnitConverter& converter = *Model->UnitConverter();
  // The model is filled in model units made from twips, and the address is expected in twips
  // again, so the whole numbers below also check the conversion back.
  properties.SetHorizontalOffset(converter.TwipsToModelUnits(1440));
  properties.SetVerticalOffset(converter.TwipsToModelUnits(720));
  properties.SetActualWidth(converter.TwipsToModelUnits(2880));
  properties.SetActualHeight(converter.TwipsToModelUnits(1440));
  properties.SetTextWrapType(TdxDrawingObjectTextWrapType::None);
  // No SetState comes before this call, and the address still lands in the main document's table:
  // a new exporter starts in that story. The address can be read at once, without Finish.
  Exporter.RegisterFloatingObject(*box, 2);
  const TdxFileShapeAddress& address =
      *Exporter.ShapeAddresses().MainDocumentAddresses().ShapeAddresses()[0];
  EXPECT_EQ(address.TextWrapType, 255);
  EXPECT_EQ(address.Left, 1440);
  EXPECT_EQ(address.Top, 720);
  // The address holds edges, not sizes: the right edge is offset plus width, 4320 twips, and the
  // bottom edge is offset plus height, 2160.
  EXPECT_EQ(address.Right, 1440 + 2880);
  EXPECT_EQ(address.Bottom, 720 + 1440);
}

TEST_F(DocFloatingObjectsExporterTest, TwoTextBoxesMakeATableOfFourPositionsAndThreeRecords) {
  Exporter.RegisterFloatingObject(*FloatingTextBox(*Model, 1), 1);
  Exporter.RegisterFloatingObject(*FloatingTextBox(*Model, 3), 3);
  // The text box story: each box's start, the story's end, then the end of
  // the whole text.
  Exporter.SetState(S::TextBoxes);
  // Entries name the start of each box's text and its shape, 1026 and 1027 being the numbers the
  // two registrations above received. FinishCurrentState closes the story selected by SetState, so
  // it has to follow the entries and precede Finish.
  Exporter.TextBoxes().AddTextBoxTableEntry(0, 1026, false);
  Exporter.TextBoxes().AddTextBoxTableEntry(4, 1027, false);
  Exporter.TextBoxes().FinishCurrentState(9);
  Exporter.Finish(30);
  TdxFileInformationBlock fib;
  const Bytes table = Export(fib);
  EXPECT_EQ(fib.FMainDocumentTextBoxesTextOffset, 4 + fib.FMainDocumentFileShapeTableSize);
  // Two boxes need four positions of 4 bytes (0, 4, 9 and 30) and three records of 22 bytes, the
  // third being the closing one: 16 + 66 = 82 bytes.
  ASSERT_EQ(fib.FMainDocumentTextBoxesTextSize, 4 * 4 + 3 * 22);
  Bytes expected;
  for (uint32_t position : {0u, 4u, 9u, 30u})
    DocPutUInt32(expected, position);
  // Each pass appends one record of 4 + 4 + 2 + 4 + 4 + 4 = 22 bytes. The closing record differs
  // from the two real ones in its first number, -1 instead of 1, and in its shape identifier 0.
  for (auto [next, shape] : {std::pair<int32_t, int32_t>{1, 1026}, {1, 1027}, {-1, 0}}) {
    DocPutUInt32(expected, static_cast<uint32_t>(next));
    DocPutUInt32(expected, 0);
    DocPutUInt16(expected, 0);
    DocPutUInt32(expected, 0xFFFFFFFF);
    DocPutUInt32(expected, static_cast<uint32_t>(shape));
    DocPutUInt32(expected, 0);
  }
  const auto start = table.begin() + fib.FMainDocumentTextBoxesTextOffset;
  EXPECT_EQ(Bytes(start, start + fib.FMainDocumentTextBoxesTextSize), expected);
  // Break table: the same four positions, descriptors 0, 1 and the closing one.
  EXPECT_EQ(fib.FMainTextBoxBreakTableOffset,
            fib.FMainDocumentTextBoxesTextOffset + fib.FMainDocumentTextBoxesTextSize);
  EXPECT_EQ(fib.FMainTextBoxBreakTableSize, 4 * 4 + 3 * 6);
  EXPECT_EQ(fib.FHeaderTextBoxesTextSize, 0);
}

TEST_F(DocFloatingObjectsExporterTest, WithoutFloatingObjectsOnlyTheDrawingIsWritten) {
  Exporter.Finish(7);
  TdxFileInformationBlock fib;
  const Bytes table = Export(fib);
  // An empty address table leaves both its offset and its size at 0, while the empty text box
  // tables below still record the stream position, 4, with size 0.
  EXPECT_EQ(fib.FMainDocumentFileShapeTableOffset, 0);
  EXPECT_EQ(fib.FMainDocumentFileShapeTableSize, 0);
  EXPECT_EQ(fib.FHeadersFootersFileShapeTableOffset, 0);
  EXPECT_EQ(fib.FMainDocumentTextBoxesTextOffset, 4) << "offsets hold the position";
  EXPECT_EQ(fib.FMainDocumentTextBoxesTextSize, 0);
  EXPECT_EQ(fib.FMainTextBoxBreakTableSize, 0);
  EXPECT_EQ(fib.FHeaderTextBoxesTextSize, 0);
  EXPECT_EQ(fib.FDrawingObjectTableOffset, 4);
  EXPECT_GT(fib.FDrawingObjectTableSize, 0);
  // With nothing else to write, the drawing starts right after the filler and reaches to the end
  // of the table stream.
  EXPECT_EQ(static_cast<int32_t>(table.size()), 4 + fib.FDrawingObjectTableSize);
}

TEST_F(DocFloatingObjectsExporterTest, ATextBoxInANoteOrATextBoxIsLeftOutAndTheRestSaves) {
  // Regression: such a text box raised an internal error and failed the
  // whole save.
  for (S state : {S::Footnotes, S::Endnotes, S::TextBoxes, S::HeaderTextBoxes}) {
    // A new exporter for each state keeps the counts below independent of the previous pass; the
    // fixture's own exporter is not used here.
    TdxDocFloatingObjectsExporter exporter(*Model->UnitConverter(), 0);
    exporter.SetState(state);
    EXPECT_NO_THROW(exporter.RegisterFloatingObject(*FloatingTextBox(*Model, 1), 0));
    exporter.SetState(S::MainDocument);
    exporter.RegisterFloatingObject(*FloatingTextBox(*Model, 2), 2);
    // One address and one text box, not two: the box from the other story leaves no entry behind,
    // and the one registered after it in the main text is still taken.
    EXPECT_EQ(exporter.ShapeAddresses().MainDocumentAddresses().AddressesCount(), 1);
    EXPECT_EQ(exporter.ShapeAddresses().HeaderAddresses().AddressesCount(), 0);
    EXPECT_EQ(exporter.TextBoxes().MainDocument().TextBoxes().size(), 1u);
    EXPECT_TRUE(exporter.TextBoxes().HeaderDocument().TextBoxes().empty());
  }
}

} // namespace
} // namespace zendrel::test
