// Tables read from RTF: rows and cells collected beside the text, the grid
// and spans of the converted model tables, merges, nesting, the property
// keywords, and files whose table structure makes no sense.
#include <gtest/gtest.h>

#include "engine/formatting/Borders.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/TextRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/units/UnitConverter.h"
#include "formats/ReaderWarnings.h"
#include "formats/rtf/RtfExporter.h"
#include "formats/rtf/RtfTableReader.h"
#include "platform/core/Construct.h"
#include "platform/core/ReaderLimits.h"
#include "tests/formats/rtf/RtfTestSupport.h"

namespace zendrel::test {
namespace {

// "{cells / cells}" per table: a cell is its paragraph range, "xN" for a
// span above 1, "v" when it starts a vertical merge and "^" when it
// continues one; a nested table names its parent cell's first paragraph.
std::string DescribeTables(const TRtfDocument& ADocument) {
  std::string result;
  TdxTableCollection& tables = *ADocument.Main().Tables();
  for (int32_t t = 0; t < tables.Count(); ++t) {
    TdxTable* table = tables[t];
    result += "{";
    if (TdxTableCell* parent = table->ParentCell())
      result += "in " + std::to_string(parent->StartParagraphIndex()) + ": ";
    for (int32_t r = 0; r < table->Rows().Count(); ++r) {
      TdxTableRow* row = table->Rows()[r];
      result += r > 0 ? " / " : "";
      for (int32_t c = 0; c < row->Cells().Count(); ++c) {
        TdxTableCell* cell = row->Cells()[c];
        result += c > 0 ? " " : "";
        result += std::to_string(cell->StartParagraphIndex()) + "-" +
                  std::to_string(cell->EndParagraphIndex());
        if (cell->ColumnSpan() > 1)
          result += "x" + std::to_string(cell->ColumnSpan());
        if (cell->VerticalMerging() != TdxMergingState::None)
          result += cell->VerticalMerging() == TdxMergingState::Restart ? "v" : "^";
      }
    }
    result += "}";
  }
  return result;
}

TRtfDocument ReadTable(const std::string& ABody,
                       void (*AConfigure)(TdxRtfDocumentImporterOptions&) = nullptr) {
  return ReadRtf("{\\rtf1 " + ABody + "}", AConfigure);
}

struct TTableCase {
  const char* Name;
  const char* Body;
  const char* Tables;
  const char* Text;
};

class RtfTableStructureTest : public ::testing::TestWithParam<TTableCase> {};

TEST_P(RtfTableStructureTest, GivesTheTables) {
  const TRtfDocument document = ReadTable(GetParam().Body);
  ASSERT_EQ(ToUtf8(document.Error), "");
  EXPECT_EQ(DescribeTables(document), GetParam().Tables);
  EXPECT_EQ(ToUtf8(document.Text()), GetParam().Text);
}

constexpr const char* NestedTable =
    "\\pard\\intbl\\itap1 A\\par\\pard\\intbl\\itap2 B\\nestcell C\\nestcell"
    "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}{\\nonesttables\\par}"
    "\\pard\\intbl\\itap1 \\cell\\trowd\\cellx3000\\row\\pard D";

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfTableStructureTest,
    ::testing::Values(
        TTableCase{"SurplusCellsJoinTheNextOne",
                   "\\trowd\\cellx1000\\cellx2000\\intbl A\\cell B\\cell C\\cell\\row\\pard D",
                   "{0-1 2-2}", "A\r\nB\r\nC\r\nD"},
        TTableCase{"AParagraphBeforeTheRowEndsJoinsTheNextCell",
                   "\\trowd\\cellx1000\\cellx2000\\intbl A\\cell\\pard B\\par C\\cell\\row\\pard D",
                   "{0-0 1-2}", "A\r\nB\r\nC\r\nD"},
        TTableCase{"AParagraphAfterTheLastCellIsACellOfTheRow",
                   "\\trowd\\cellx1000\\cellx2000\\intbl A\\cell B\\par C\\row"
                   "\\trowd\\cellx1000\\cellx2000\\intbl D\\cell E\\cell\\row\\pard F",
                   "{0-0 1-1 / 2-2 3-3}", "A\r\nB\r\nCD\r\nE\r\nF"},
        TTableCase{"RowsShareOneGrid",
                   "\\trowd\\cellx1440\\cellx2880\\intbl A\\cell B\\cell\\row"
                   "\\trowd\\cellx2160\\cellx2880\\intbl C\\cell D\\cell\\row\\pard E",
                   "{0-0 1-1x2 / 2-2x2 3-3}", "A\r\nB\r\nC\r\nD\r\nE"},
        // A merge keeps the text of the cells it joins in the merging cell;
        // joined cells of one empty paragraph go.
        TTableCase{"AHorizontalMergeKeepsTheMergedText",
                   "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\clmrg\\cellx3000"
                   "\\intbl A\\cell B\\cell C\\cell\\row"
                   "\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl D\\cell E\\cell F\\cell\\row"
                   "\\pard G",
                   "{0-2x3 / 3-3 4-4 5-5}", "A\r\nB\r\nC\r\nD\r\nE\r\nF\r\nG"},
        TTableCase{"AHorizontalMergeDropsEmptyMergedCells",
                   "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\clmrg\\cellx3000\\cellx4000"
                   "\\intbl A\\cell\\cell C\\cell D\\cell\\row\\pard G",
                   "{0-1 2-2}", "A\r\nC\r\nD\r\nG"},
        TTableCase{"ATableNestedInAMergedCellMovesToTheMergingCell",
                   "\\trowd\\clmgf\\cellx2000\\clmrg\\cellx4000\\pard\\intbl A\\cell"
                   "\\pard\\intbl\\itap2 N\\nestcell{\\*\\nesttableprops\\trowd\\cellx500\\nestrow}"
                   "{\\nonesttables\\par}\\pard\\intbl\\itap1 B\\cell\\row\\pard C",
                   "{0-2}{in 0: 1-1}", "A\r\nN\r\nB\r\nC"},
        // A merge in a row that holds deeper nesting than it defines.
        TTableCase{
            "AMergedCellHoldingNestedCells",
            "\\clmgf\\cellx2000\\clmrg\\cellx4000\\itap2 A\\nestcell{\\itap3 B\\nestcell C\\cell "
            "D\\cell\\row}",
            "{0-3}{in 0: 0-0 1-1}", "A\r\nB\r\nC\r\nD\r\n"},
        TTableCase{"AMergeContinuationWithoutAStartStaysACell",
                   "\\trowd\\cellx1000\\clmrg\\cellx2000\\intbl A\\cell B\\cell\\row\\pard C",
                   "{0-0 1-1}", "A\r\nB\r\nC"},
        TTableCase{"ANestedTableHasTheEnclosingCellAsParent", NestedTable, "{0-3}{in 0: 1-1 2-2}",
                   "A\r\nB\r\nC\r\n\r\nD"},
        TTableCase{"ATopLevelRowDefinitionClosesANestedTable",
                   "\\pard\\intbl\\itap2 B\\nestcell{\\*\\nesttableprops\\trowd\\cellx500\\nestrow}"
                   "\\trowd\\cellx3000\\pard\\intbl X\\cell\\row\\pard D",
                   "{0-1}{in 0: 0-0}", "B\r\nX\r\nD"},
        TTableCase{"ARowWithoutCellsInsideATableIsDropped",
                   "\\trowd\\cellx1000\\intbl A\\cell\\row\\row\\intbl B\\cell\\row\\pard C",
                   "{0-0 / 1-1}", "A\r\nB\r\nC"},
        TTableCase{"ANestedTableInAJoinedCellMovesToTheCellThatTookItsText",
                   "\\pard\\intbl A\\par\\pard\\intbl\\itap2 N\\nestcell"
                   "{\\*\\nesttableprops\\trowd\\cellx500\\nestrow}"
                   "\\pard\\intbl\\itap1 \\cell B\\cell\\trowd\\cellx3000\\row\\pard C",
                   "{0-3}{in 0: 1-1}", "A\r\nN\r\n\r\nB\r\nC"},
        TTableCase{"ARowThatNeverEndsMakesNoTable", "\\trowd\\cellx1000\\intbl A\\cell\\pard B", "",
                   "A\r\nB"},
        // Table keywords out of place never refuse the file.
        TTableCase{"ARowBeforeAnyTable", "before\\par\\row after\\par", "", "before\r\nafter"},
        TTableCase{"ANestedRowBeforeAnyTable", "A\\nestrow B", "", "AB"},
        TTableCase{"NestedTablePropertiesBeforeAnyTable", "{\\*\\nesttableprops}A", "", "A"},
        TTableCase{"ACellBeforeAnyTable", "A\\cell B\\par", "", "A\r\nB"},
        TTableCase{"ANestedCellBeforeAnyTable", "A\\nestcell B\\par", "", "A\r\nB"},
        TTableCase{"CellDefinitionsBeforeAnyTable", "\\cellx1000 A\\par\\trowd B", "", "A\r\nB"},
        TTableCase{"AParagraphInATableWithoutARow", "\\pard\\intbl A\\par\\pard B", "", "A\r\nB"},
        TTableCase{"ARowWithoutCellDefinitions", "\\trowd\\intbl A\\cell B\\cell\\row\\pard C",
                   "{0-0 1-1}", "A\r\nB\r\nC"},
        TTableCase{"ADamagedCellDefinition", "\\trowd\\cellz1000\\intbl A\\cell\\row\\pard C",
                   "{0-0}", "A\r\nC"},
        TTableCase{"ANestedRowInATopLevelTable",
                   "\\trowd\\cellx100\\intbl A\\cell\\nestrow\\pard B", "{0-0}", "A\r\nB"},
        TTableCase{"ATopLevelRowInANestedTable",
                   "\\pard\\intbl\\itap2 B\\nestcell{\\*\\nesttableprops\\trowd\\cellx500\\row}"
                   "\\pard\\intbl\\itap1 \\cell\\trowd\\cellx3000\\row\\pard D",
                   "{0-1}{in 0: 0-0}", "B\r\n\r\nD"},
        TTableCase{
            "ARowDefinitionInsideACell",
            "\\trowd\\cellx1000\\cellx2000\\intbl A\\trowd\\cellx500\\cell B\\cell\\row\\pard C",
            "{0-1}", "A\r\nB\r\nC"},
        TTableCase{"TwoRowEnds", "\\trowd\\cellx1000\\intbl A\\cell\\row\\row\\row\\pard B",
                   "{0-0}", "A\r\nB"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// Tables that cannot be made sound: the file opens, the table is left out
// (its text kept as paragraphs) or mended, the load says what was left
// out (no warning: nothing was), and the document saves to a file that
// reads back the same.
struct TTableErrorCase {
  const char* Name;
  const char* Body;
  const char* Tables;
  const char* Text;
  // Null for none.
  String (*Warning)();
};

String TableLeftOut() {
  return GetResString(sdxRichEditRtfTableLeftOut);
}

class RtfTableErrorTest : public ::testing::TestWithParam<TTableErrorCase> {};

TEST_P(RtfTableErrorTest, KeepsTheTextAndSaysWhatWasLeftOut) {
  const TRtfDocument document = ReadTable(GetParam().Body);
  ASSERT_EQ(ToUtf8(document.Error), "");
  EXPECT_EQ(DescribeTables(document), GetParam().Tables);
  EXPECT_EQ(ToUtf8(document.Text()), GetParam().Text);
  EXPECT_EQ(ToUtf8(document.Model->InternalAPI()->LoadWarning()),
            GetParam().Warning ? ToUtf8(GetParam().Warning()) : "");
  std::unique_ptr<TdxRtfDocumentExporterOptions> options =
      Construct<TdxRtfDocumentExporterOptions>();
  const TRtfDocument again =
      ReadRtf(ToUtf8(TdxRtfExporter(document.Model.get(), options.get()).Export()));
  ASSERT_EQ(ToUtf8(again.Error), "");
  EXPECT_EQ(DescribeTables(again), GetParam().Tables);
  EXPECT_EQ(ToUtf8(again.Text()), GetParam().Text);
  EXPECT_EQ(ToUtf8(again.Model->InternalAPI()->LoadWarning()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfTableErrorTest,
    ::testing::Values(
        // A continuing cell under two cells has nothing to continue: it
        // becomes an ordinary cell.
        TTableErrorCase{"AContinuingCellUnderTwoCells",
                        "\\trowd\\cellx1000\\cellx2000\\intbl A\\cell B\\cell\\row"
                        "\\trowd\\clvmrg\\cellx2000\\cellx3000\\intbl C\\cell E\\cell\\row\\pard D",
                        "{0-0 1-1 / 2-2x2 3-3}", "A\r\nB\r\nC\r\nE\r\nD", &CellMergeLeftOutWarning},
        // Nor has one under a cell that takes part in no merge: its text
        // was kept but never drawn. It too becomes an ordinary cell, while
        // a sound merge beside it stays.
        TTableErrorCase{"AContinuingCellUnderAnUnmergedCell",
                        "\\trowd\\cellx1000\\clvmgf\\cellx2000\\intbl A\\cell B\\cell\\row"
                        "\\trowd\\clvmrg\\cellx1000\\clvmrg\\cellx2000\\intbl C\\cell\\cell\\row"
                        "\\trowd\\clvmrg\\cellx1000\\cellx2000\\intbl E\\cell F\\cell\\row\\pard D",
                        "{0-0 1-1v / 2-2 3-3^ / 4-4 5-5}", "A\r\nB\r\nC\r\n\r\nE\r\nF\r\nD",
                        &CellMergeLeftOutWarning},
        // A row whose cells all continue merges from above is dropped: its
        // cells that hold text stop continuing and keep it.
        TTableErrorCase{
            "ARowOfContinuingCellsWithText",
            "\\trowd\\clvmgf\\cellx1000\\clvmgf\\cellx2000\\intbl A\\cell X\\cell\\row"
            "\\trowd\\clvmrg\\cellx1000\\clvmrg\\cellx2000\\intbl\\cell Y\\cell\\row"
            "\\trowd\\clvmrg\\cellx1000\\clvmrg\\cellx2000\\intbl B\\cell Z\\cell\\row\\pard C",
            "{0-0v 1-1 / 2-2^ 3-3 / 4-4 5-5}", "A\r\nX\r\n\r\nY\r\nB\r\nZ\r\nC",
            &CellMergeLeftOutWarning},
        // Damaged merges and nesting: tables built of them went round for
        // ever in the layout and the writers; now the merge keeps every
        // paragraph and nothing is left out.
        TTableErrorCase{"AMergeOfCellsBeforeNestedOnes",
                        "\\cell\\clmgf\\cellx\\clmrg\\cellx\\par\\itap4\\nestcell\\cell\\row",
                        "{0-3}{in 0: 2-2}{in 2: 2-2}", "\r\n\r\n\r\n\r\n", nullptr},
        // A field whose result runs on into another cell: a document that
        // came back another each time it was written and read. The result,
        // over paragraph marks, keeps its text at load.
        TTableErrorCase{"AFieldFromOneCellIntoAnother",
                        "\\trowd\\cellx1000\\pard\\intbl A{\\field{\\*\\fldinst PAGE}{\\fldrslt "
                        "1\\cell\\row\\pard\\sect\\trowd\\cellx1000\\pard\\intbl B}}\\cell\\row",
                        "",
                        "A\x13PAGE\x15"
                        "1\r\n\r\nB",
                        &TableLeftOut},
        // Or from a cell on past the table, or from before a table into a
        // cell: written out, its end fell in the next cell, and the saved
        // file did not open again.
        TTableErrorCase{"AFieldFromACellOnPastTheTable",
                        "\\trowd\\cellx1000\\pard\\intbl A{\\field{\\*\\fldinst PAGE}{\\fldrslt "
                        "1\\cell\\row\\pard B}}\\par",
                        "",
                        "A\x13PAGE\x15"
                        "1\r\nB",
                        &TableLeftOut},
        TTableErrorCase{"AFieldFromBeforeATableIntoACell",
                        "\\pard A{\\field{\\*\\fldinst PAGE}{\\fldrslt "
                        "1\\par\\trowd\\cellx1000\\pard\\intbl B}}\\cell\\row",
                        "",
                        "A\x13PAGE\x15"
                        "1\r\nB",
                        &TableLeftOut},
        // A field whose result stays as it was read keeps every cell's text.
        TTableErrorCase{"ALinkFromOneCellIntoAnother",
                        "\\trowd\\cellx1000\\cellx2000\\pard\\intbl A{\\field{\\*\\fldinst "
                        "HYPERLINK \"x\"}{\\fldrslt 1\\cell B}}\\cell\\row\\pard C",
                        "",
                        "A\x13HYPERLINK \"x\"\x15"
                        "1\r\nB\r\nC",
                        &TableLeftOut},
        // A sound table nested in a table left out takes its place.
        TTableErrorCase{"ATableNestedInATableLeftOut",
                        "\\pard\\intbl\\itap2 N\\nestcell{\\*\\nesttableprops\\trowd\\cellx500"
                        "\\nestrow}\\pard\\intbl\\itap1 X\\cell A{\\field{\\*\\fldinst HYPERLINK "
                        "\"x\"}{\\fldrslt 1\\cell B}}\\cell\\trowd\\cellx1000\\cellx2000\\cellx3000"
                        "\\row\\pard C",
                        "{0-0}",
                        "N\r\nX\r\nA\x13HYPERLINK \"x\"\x15"
                        "1\r\nB\r\nC",
                        &TableLeftOut}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// Regression: a frame on one paragraph of a table stayed there, the
// completion never comparing the frames of the table's paragraphs.
TEST(RtfTableTest, ATableWhoseParagraphsDifferInFrameLosesTheFrames) {
  const TRtfDocument doc = ReadRtf("{\\rtf1\\trowd\\cellx2000\\cellx4000\\cellx6000"
                                   "\\pard\\intbl\\posx1440 A\\cell\\pard\\intbl B\\cell"
                                   "\\pard\\intbl C\\cell\\row\\pard D\\par}");
  ASSERT_EQ(doc.Error, u"");
  ASSERT_EQ(doc.Main().Tables()->Count(), 1);
  EXPECT_FALSE(doc.Paragraph(0)->HasMergedFrameProperties());
}

// It was as wide as its own first cell: a table of one row, whose grid has
// no other row to keep the joined columns, drew the merged text a third as
// wide.
TEST(RtfTableTest, AMergedCellIsAsWideAsTheCellsItJoins) {
  const TRtfDocument document =
      ReadTable("\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\clmrg\\cellx3000"
                "\\intbl A\\cell B\\cell C\\cell\\row\\pard G");
  ASSERT_EQ(ToUtf8(document.Error), "");
  ASSERT_EQ(document.Main().Tables()->Count(), 1);
  TdxTableCell* cell = document.Main().Tables()->GetTable(0)->Rows()[0]->Cells()[0];
  EXPECT_EQ(cell->PreferredWidth()->Type(), TdxWidthUnitType::ModelUnits);
  EXPECT_EQ(cell->PreferredWidth()->Value(),
            document.Model->UnitConverter()->TwipsToModelUnits(3000));
}

TEST(RtfTableTest, NestingDeeperThanTheLimitReadsAsTheLimit) {
  const TRtfDocument document =
      ReadTable("\\pard\\intbl\\itap2147483647 A\\nestcell"
                "{\\*\\nesttableprops\\trowd\\cellx500\\nestrow}\\pard B");
  ASSERT_EQ(ToUtf8(document.Error), "");
  EXPECT_EQ(document.Main().Tables()->Count(), ReaderLimits::TableDepth);
  EXPECT_EQ(document.Main().Tables()->Last()->NestedLevel(), ReaderLimits::TableDepth - 1);
  // Not silently: the load says so.
  EXPECT_EQ(document.Model->InternalAPI()->LoadWarning(), TablesFlattenedWarning());
}

TEST(RtfTableTest, OptionsAndCapabilitiesCanKeepTheTextPlain) {
  const auto singleCellAsText = [](TdxRtfDocumentImporterOptions& AOptions) {
    AOptions.SetCopySingleCellAsText(true);
  };
  EXPECT_EQ(DescribeTables(ReadTable("\\trowd\\cellx1000\\intbl A\\par B\\cell\\row\\pard C",
                                     singleCellAsText)),
            "");
  // Not when the cell leaves out a paragraph other than the last.
  EXPECT_EQ(DescribeTables(ReadTable("\\pard X\\par\\trowd\\cellx1000\\intbl A\\cell\\row\\pard C",
                                     singleCellAsText)),
            "{1-1}");

  TRtfDocument document;
  document.Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  document.Model->DocumentCapabilities()->SetTables(TdxDocumentCapability::Disabled);
  std::unique_ptr<TdxRtfDocumentImporterOptions> options =
      Construct<TdxRtfDocumentImporterOptions>();
  const std::string rtf = "{\\rtf1 \\trowd\\cellx1000\\intbl A\\cell\\row\\pard C}";
  MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
  TdxRtfImporter(document.Model.get(), options.get()).Import(&stream);
  EXPECT_EQ(DescribeTables(document), "");
  EXPECT_EQ(ToUtf8(document.Text()), "A\r\nC");
}

TEST(RtfTableTest, BoundariesSnapToTheNearestMultipleOf120HalvesToEven) {
  const TRtfDocument document = ReadTable("");
  TdxRtfImporter importer(document.Model.get(), nullptr);
  TdxRtfTableReader reader(importer, &document.Main());
  TdxRtfTable* table =
      reader.AddTableObject(std::make_unique<TdxRtfTable>(&document.Main(), nullptr));
  TdxRtfTableRow* row = reader.AddTableObject(std::make_unique<TdxRtfTableRow>(table, reader));
  for (const auto& [value, snapped] :
       std::initializer_list<std::pair<int32_t, int32_t>>{{1000, 960},
                                                          {1020, 960},
                                                          {1140, 1200},
                                                          {60, 0},
                                                          {180, 240},
                                                          {-180, -240},
                                                          {MaxInt, 2147483640},
                                                          {MinInt, -2147483640}}) {
    row->SetLeft(value);
    EXPECT_EQ(row->ActualLeft(), snapped) << value;
    EXPECT_EQ(TdxRtfTableCell(row, value, reader).ActualRight(), snapped) << value;
  }
}

TEST(RtfTableTest, PropertyKeywordsReachTheModelTable) {
  const TRtfDocument document =
      ReadTable("\\trowd\\trgaph108\\trrh-300\\trleft-180\\clpadl108\\clpadfl3\\clvertalc"
                "\\clbrdrt\\brdrtnthsg\\brdrw300\\cellx1000\\clbrdrb\\brdrthtnsg\\brdrart90"
                "\\cellx2000\\intbl A\\cell B\\cell\\row\\pard C");
  ASSERT_EQ(ToUtf8(document.Error), "");
  ASSERT_EQ(document.Main().Tables()->Count(), 1);
  TdxTable* table = document.Main().Tables()->First();
  TdxTableProperties* tableProperties = table->TableProperties();
  EXPECT_EQ(tableProperties->CellMargins()->Left()->Value(), 108);
  EXPECT_EQ(tableProperties->CellMargins()->Right()->Value(), 108);
  EXPECT_EQ(tableProperties->CellMargins()->Left()->Type(), TdxWidthUnitType::ModelUnits);
  TdxTableRow* row = table->Rows()[0];
  EXPECT_EQ(row->Properties()->Height()->Value(), 300);
  EXPECT_EQ(row->Properties()->Height()->Type(), TdxHeightUnitType::Exact);
  TdxTableCell* first = row->Cells()[0];
  EXPECT_EQ(first->Properties()->CellMargins()->Top()->Value(), 108);
  EXPECT_EQ(first->Properties()->CellMargins()->Top()->Type(), TdxWidthUnitType::ModelUnits);
  EXPECT_EQ(first->Properties()->VerticalAlignment(), TdxVerticalAlignment::Center);
  EXPECT_EQ(first->Properties()->Borders()->TopBorder()->Style(),
            TdxBorderLineStyle::ThickThinSmallGap);
  EXPECT_EQ(first->Properties()->Borders()->TopBorder()->Width(), 255);
  TdxTableCell* second = row->Cells()[1];
  EXPECT_EQ(second->Properties()->Borders()->BottomBorder()->Style(), TdxBorderLineStyle::MapPins);
  // The row's left edge of -180 snaps to -240; the first cell reaches 960.
  EXPECT_EQ(first->Properties()->PreferredWidth()->Value(), 1180);

  // The most negative height still has a magnitude.
  const TRtfDocument lowest =
      ReadTable("\\trowd\\trrh-2147483648\\cellx1000\\intbl A\\cell\\row\\pard B");
  ASSERT_EQ(lowest.Main().Tables()->Count(), 1);
  TdxRowHeight* height = lowest.Main().Tables()->First()->Rows()[0]->Properties()->Height();
  EXPECT_EQ(height->Value(), MaxInt);
  EXPECT_EQ(height->Type(), TdxHeightUnitType::Exact);
}

// Every row states its cells' default margins (\trpadd...), while the
// table takes its properties from the first row only. Regression: a later
// row's margins were dropped, and its cells were laid out with the first
// row's (none here), so their text ran to the cell edges.
TEST(RtfTableTest, ALaterRowKeepsTheCellMarginsItGivesItsCells) {
  struct TCase {
    const char* FirstRow;
    const char* SecondRow;
    int32_t FirstLeft; // the first row's cells' left margin, in twips
    int32_t Left;      // the second row's
    int32_t Right;     // the second row's right margin; -1: as the first row's
    bool OwnMargins;   // whether the second row keeps margins of its own
  };
  const char* padded = "\\trowd\\trleft2\\trpaddl20\\trpaddfl3";
  for (const TCase& c : {
           TCase{padded, "\\trowd\\trleft2\\trpaddl108\\trpaddr72\\trpaddfl3\\trpaddfr3", 20, 108,
                 72, true},
           TCase{padded, "\\trowd\\trleft2\\trpaddl20\\trpaddfl3", 20, 20, -1, false},
           TCase{padded, "\\trowd\\trleft2\\trpaddl0\\trpaddfl3", 20, 0, -1, true},
           TCase{padded, "\\trowd\\trleft2", 20, 20, -1, false},
           // The half space stands for both side margins when a row gives neither.
           TCase{"\\trowd\\trgaph108", "\\trowd\\trgaph200", 108, 200, 200, true},
           TCase{"\\trowd\\trgaph108", "\\trowd\\trgaph108", 108, 108, 108, false},
           TCase{"\\trowd\\trgaph108", "\\trowd\\trgaph200\\trpaddl50\\trpaddfl3", 108, 50, 108,
                 true},
       }) {
    const std::string body = std::string(c.FirstRow) + "\\cellx1000\\intbl A\\cell\\row" +
                             c.SecondRow + "\\cellx1000\\intbl B\\cell\\row\\pard C";
    const TRtfDocument read = ReadTable(body);
    ASSERT_EQ(ToUtf8(read.Error), "") << body;
    // Saved and read again, the row keeps them.
    std::unique_ptr<TdxRtfDocumentExporterOptions> options =
        Construct<TdxRtfDocumentExporterOptions>();
    const TRtfDocument again =
        ReadRtf(ToUtf8(TdxRtfExporter(read.Model.get(), options.get()).Export()));
    for (const TRtfDocument* document : {&read, &again}) {
      ASSERT_EQ(document->Main().Tables()->Count(), 1) << body;
      TdxTable* table = document->Main().Tables()->First();
      ASSERT_EQ(table->Rows().Count(), 2) << body;
      TdxTableCell* above = table->Rows()[0]->Cells()[0];
      EXPECT_EQ(above->GetActualLeftMargin()->Value(), c.FirstLeft) << body;
      TdxTableRow* row = table->Rows()[1];
      TdxTableCell* cell = row->Cells()[0];
      EXPECT_EQ(cell->GetActualLeftMargin()->Value(), c.Left) << body;
      EXPECT_EQ(cell->GetActualRightMargin()->Value(),
                c.Right >= 0 ? c.Right : above->GetActualRightMargin()->Value())
          << body;
      EXPECT_EQ(row->TablePropertiesException()->CellMargins()->UseLeftMargin(), c.OwnMargins)
          << body;
    }
  }
}

TEST(RtfTableTest, CellsKeepOnlyTheValuesTheirTableStyleDoesNotGive) {
  struct TCase {
    const char* CellKeyword;
    bool OwnValue;
    TdxVerticalAlignment Resolved;
  };
  for (const TCase& c : {TCase{"\\clvertalc", false, TdxVerticalAlignment::Center},
                         TCase{"\\clvertalb", true, TdxVerticalAlignment::Bottom}}) {
    const TRtfDocument document =
        ReadTable(std::string("{\\stylesheet{\\*\\ts11\\tsrowd\\tsvertalc Centred;}}"
                              "\\trowd\\ts11") +
                  c.CellKeyword + "\\cellx1000\\intbl A\\cell\\row\\pard B");
    ASSERT_EQ(ToUtf8(document.Error), "") << c.CellKeyword;
    ASSERT_EQ(document.Main().Tables()->Count(), 1) << c.CellKeyword;
    TdxTableCell* cell = document.Main().Tables()->First()->Rows()[0]->Cells()[0];
    EXPECT_EQ(cell->Properties()->GetUse(TdxTableCellPropertiesOptions::MaskUseVerticalAlignment),
              c.OwnValue)
        << c.CellKeyword;
    EXPECT_EQ(cell->VerticalAlignment(), c.Resolved) << c.CellKeyword;
  }
}

// Cell text keeps the values the style of the table it is in does not
// give. Regressions: a nested table's paragraph took the result of the
// alike paragraph before it in the outer table, whose style gave the bold
// and the centring; a later table's paragraphs, which the \\yts of an
// earlier one stays with, lost them the same way.
TEST(RtfTableTest, CellTextKeepsWhatItsOwnTablesStyleDoesNotGive) {
  const char* styles = "{\\stylesheet{\\*\\ts11\\tsrowd\\b\\qc Styled;}{\\*\\ts12\\tsrowd Plain;}}";
  struct TCase {
    const char* Body;
    bool OwnValues[2];
  };
  const TCase cases[] = {
      {"\\pard\\intbl\\itap1\\yts11\\qc\\b A\\par\\pard\\intbl\\itap2\\qc\\b B\\nestcell"
       "{\\*\\nesttableprops\\trowd\\ts12\\cellx1000\\nestrow}{\\nonesttables\\par}"
       "\\pard\\intbl\\itap1 \\cell\\trowd\\ts11\\cellx3000\\row\\pard D",
       {false, true}},
      {"\\trowd\\ts11\\cellx1000\\pard\\intbl\\yts11\\qc\\b A\\cell\\row\\pard\\qc\\b X\\par"
       "\\trowd\\ts12\\cellx1000\\pard\\intbl\\qc\\b B\\cell\\row\\pard D",
       {false, true}},
  };
  for (const TCase& c : cases) {
    const TRtfDocument document = ReadTable(std::string(styles) + c.Body);
    ASSERT_EQ(ToUtf8(document.Error), "") << c.Body;
    ASSERT_EQ(document.Main().Tables()->Count(), 2) << c.Body;
    for (int32_t i = 0; i < 2; ++i) {
      const char16_t* text = i == 0 ? u"A" : u"B";
      TdxSimpleParagraph* paragraph = document.RunWith(text)->SimpleParagraph();
      EXPECT_TRUE(document.Character(text).FontBold()) << c.Body << " " << i;
      EXPECT_EQ(document.RunWith(text)->CharacterProperties()->UseFontBold(), c.OwnValues[i])
          << c.Body << " " << i;
      EXPECT_EQ(paragraph->GetMergedParagraphProperties()->Info()->Alignment(),
                TdxRichEditParagraphAlignment::Center)
          << c.Body << " " << i;
      EXPECT_EQ(paragraph->ParagraphProperties()->UseAlignment(), c.OwnValues[i])
          << c.Body << " " << i;
    }
  }
}

} // namespace
} // namespace zendrel::test
