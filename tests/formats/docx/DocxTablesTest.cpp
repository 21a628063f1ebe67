// Tables: structure, nesting, fixed-layout widths and the table, row and
// cell properties; hostile tables load without breaking the model.
#include <gtest/gtest.h>

#include "engine/formatting/Borders.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/InternalAPI.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableFloatingPosition.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/TableStyle.h"
#include "formats/ReaderWarnings.h"
#include "formats/TablesImportHelper.h"
#include "platform/core/ReaderLimits.h"
#include "tests/formats/docx/DocxTestSupport.h"

namespace zendrel::test {
namespace {

// Builds small WordprocessingML tables as strings, loads them through the DOCX importer and checks
// the resulting document model. The helpers form a chain: one makes a cell, the next reads a body
// around the table and expects no load error, and the rest find a table or cell in the loaded
// model or convert twips to its units. Tests that need an importer setting, a whole package or an
// expected error call the support header's readers directly. The model is reached through the
// returned document, so the tests keep that in a local variable while they use references taken
// from it.
std::string DocxCell(const std::string& AText, const std::string& AProperties = "") {
  // Without properties the w:tcPr element is left out altogether, not written empty. Text and
  // properties go in unescaped, so callers must pass well-formed XML.
  return "<w:tc>" + (AProperties.empty() ? "" : "<w:tcPr>" + AProperties + "</w:tcPr>") +
         "<w:p><w:r><w:t>" + AText + "</w:t></w:r></w:p></w:tc>";
}

// The default AAfter puts an empty paragraph behind the table. It is why the expected texts below
// end with a paragraph break after the last cell.
TDocxDocument ReadTable(const std::string& ATable, const std::string& AAfter = "<w:p/>") {
  TDocxDocument doc = ReadDocxBody(ATable + AAfter);
  // An ASSERT macro can't be used here, since it returns nothing and this function returns a
  // value. After a failed load the test therefore goes on with the document it gets.
  EXPECT_EQ(doc.Error, u"");
  return doc;
}

// The index runs over the main text's one table list, which holds nested tables too: in the
// nesting test the outer table is 0 and the inner one 1.
TdxTable& TableAt(const TDocxDocument& ADoc, int32_t AIndex = 0) {
  return *(*ADoc.Main().Tables())[AIndex];
}

// ACell counts the cells of the row, not grid columns, so a cell with a gridSpan still takes one
// index.
TdxTableCell& CellAt(const TDocxDocument& ADoc, int32_t ARow, int32_t ACell, int32_t ATable = 0) {
  return *TableAt(ADoc, ATable).Rows()[ARow]->Cells()[ACell];
}

// Converts with the document's own converter, so the expected values hold whatever unit the model
// keeps its sizes in.
int32_t TablesTwips(const TDocxDocument& ADoc, int32_t AValue) {
  return ADoc.Model->UnitConverter()->TwipsToModelUnits(AValue);
}

TEST(DocxTablesTest, StructureNestingAndWrappers) {
  const TDocxDocument doc = ReadTable(
      "<w:tbl><w:tr>" + DocxCell("a") + "<w:tc><w:p><w:r><w:t>b</w:t></w:r></w:p><w:tbl><w:tr>" +
      DocxCell("inner") + "</w:tr></w:tbl><w:p/></w:tc></w:tr><w:sdt><w:sdtContent><w:tr>" +
      DocxCell("c") + DocxCell("d") + "</w:tr></w:sdtContent></w:sdt></w:tbl>");
  // Has to stop the test on a mismatch, because table 1 is dereferenced below.
  ASSERT_EQ(doc.Main().Tables()->Count(), 2);
  TdxTable& outer = TableAt(doc);
  // The second row stands inside a content control (w:sdt) and counts like a row directly in the
  // table.
  EXPECT_EQ(outer.Rows().Count(), 2);
  TdxTable& inner = TableAt(doc, 1);
  EXPECT_EQ(inner.ParentCell(), &CellAt(doc, 0, 1));
  EXPECT_EQ(inner.NestedLevel(), outer.NestedLevel() + 1);
  // The empty paragraph before "c" is the w:p that follows the nested table in its cell; the one
  // at the end comes from ReadTable.
  EXPECT_EQ(doc.Text(), u"a\r\nb\r\ninner\r\n\r\nc\r\nd\r\n");
  // The outer cell spans the nested table's paragraphs.
  EXPECT_EQ(CellAt(doc, 0, 1).StartParagraphIndex(), 1);
  // Paragraphs count from 0 through the whole text: "a" is 0, "b" 1, "inner" 2 and the empty one
  // behind the nested table 3.
  EXPECT_EQ(CellAt(doc, 0, 1).EndParagraphIndex(), 3);
}

TEST(DocxTablesTest, ForbiddenTablesLeaveTheirParagraphs) {
  const TDocxDocument doc =
      ReadDocxBody("<w:tbl><w:tr>" + DocxCell("a") + DocxCell("b") + "</w:tr><w:tr>" +
                       DocxCell("c") + "</w:tr></w:tbl><w:p/>",
                   [](TdxDocumentModel& AModel, TdxOpenXmlDocumentImporterOptions&) {
                     // ReadDocxBody takes a plain function pointer, so this lambda can't capture
                     // anything.
                     AModel.DocumentCapabilities()->SetTables(TdxDocumentCapability::Disabled);
                   });
  EXPECT_EQ(doc.Main().Tables()->Count(), 0);
  // Each cell's paragraph stays in document order, followed by the empty one behind the table.
  EXPECT_EQ(doc.Text(), u"a\r\nb\r\nc\r\n");
}

TEST(DocxTablesTest, FixedLayoutWidthsFollowTheGrid) {
  // The two w:tblGrid elements add up to one grid of four columns: 2000, 3000, 4000 and one
  // without a width. The first row's cells take columns 1 and 2, then 3. The second row asks for 4
  // + 1 columns, one more than there are.
  const TDocxDocument doc =
      ReadTable("<w:tbl><w:tblPr><w:tblLayout w:type='fixed'/></w:tblPr><w:tblGrid>"
                "<w:gridCol w:w='2000'/><w:gridCol w:w='3000'/></w:tblGrid><w:tblGrid>"
                "<w:gridCol w:w='4000'/><w:gridCol/></w:tblGrid><w:tr>" +
                DocxCell("a", "<w:gridSpan w:val='2'/>") + DocxCell("b") + "</w:tr><w:tr>" +
                DocxCell("c", "<w:gridSpan w:val='4'/>") + DocxCell("d") + "</w:tr></w:tbl>");
  const auto width = [&](int32_t ARow, int32_t ACell) {
    return CellAt(doc, ARow, ACell).Properties()->PreferredWidth();
  };
  EXPECT_EQ(width(0, 0)->Type(), TdxWidthUnitType::ModelUnits);
  // A spanning cell gets the sum of its columns: 2000 + 3000.
  EXPECT_EQ(width(0, 0)->Value(), TablesTwips(doc, 5000));
  EXPECT_EQ(width(0, 1)->Value(), TablesTwips(doc, 4000));
  // Cut to leave the second cell a column; the column without a width
  // counts 0.
  EXPECT_EQ(width(1, 0)->Value(), TablesTwips(doc, 9000));
  EXPECT_EQ(width(1, 1)->Value(), 0);
  // The counterpart without w:tblLayout: the grid width must not turn into a fixed cell width.
  const TDocxDocument autofit = ReadTable("<w:tbl><w:tblGrid><w:gridCol w:w='2000'/></w:tblGrid>"
                                          "<w:tr>" +
                                          DocxCell("a") + "</w:tr></w:tbl>");
  EXPECT_NE(CellAt(autofit, 0, 0).Properties()->PreferredWidth()->Type(),
            TdxWidthUnitType::ModelUnits);
}

// A row covering fewer grid columns than the grid, as a program that
// deleted or merged cells but kept the grid writes it: where its widths end
// on column boundaries and reach the grid's end, its cells end where the
// full row's cells do; any other row keeps the spans it gives.
TEST(DocxTablesTest, ShortRowsSpanTheColumnsTheirWidthsCover) {
  // Makes a cell with a stated width and writes w:gridSpan only for spans above 1, so a default
  // cell claims one column whatever its width.
  const auto cell = [](int32_t AWidth, const std::string& AType = "dxa", int32_t ASpan = 1) {
    return DocxCell("x",
                    "<w:tcW w:w='" + std::to_string(AWidth) + "' w:type='" + AType + "'/>" +
                        (ASpan > 1 ? "<w:gridSpan w:val='" + std::to_string(ASpan) + "'/>" : ""));
  };
  // One row of the shared table with its expectation. Row opens with w:tr but doesn't close it;
  // the loop that joins the rows adds the end tag.
  struct Case {
    const char* What;
    std::string Row;
    // The full row's cells the row's cells end with; none: the spans below.
    std::vector<int32_t> EndsWithCells;
    // Compared only when EndsWithCells is empty.
    std::vector<int32_t> Spans;
  };
  // The first case must stay first, as its row is the measure for the others. The grid's columns
  // end at 3005, 5296, 6010, 7156 and 9016. Widths 3005, 3005 and 3006 end at 3005, 6010 and 9016,
  // all boundaries. The rounded ones end at 3000, 6015 and 9016, near enough to count. With 2000
  // in the middle the second cell ends at 5005, between two boundaries, and two cells of 3005 stop
  // at 6010, short of 9016.
  const std::vector<Case> cases = {
      {"covers the grid",
       "<w:tr>" + cell(3005) + cell(3005, "dxa", 2) + cell(3006, "dxa", 2),
       {0, 1, 2},
       {}},
      {"widths on boundaries", "<w:tr>" + cell(3005) + cell(3005) + cell(3006), {0, 1, 2}, {}},
      {"rounded widths", "<w:tr>" + cell(3000) + cell(3015) + cell(3001), {0, 1, 2}, {}},
      {"after a column left free",
       "<w:tr><w:trPr><w:gridBefore w:val='1'/></w:trPr>" + cell(3005) + cell(3006),
       {1, 2},
       {}},
      {"a width between boundaries",
       "<w:tr>" + cell(3005) + cell(2000) + cell(4011),
       {},
       {1, 1, 1}},
      {"short of the grid's end", "<w:tr>" + cell(3005) + cell(3005), {}, {1, 1}},
      {"widths in percent",
       "<w:tr>" + cell(1666, "pct") + cell(1667, "pct") + cell(1667, "pct"),
       {},
       {1, 1, 1}},
  };
  std::string table = "<w:tbl><w:tblGrid><w:gridCol w:w='3005'/><w:gridCol w:w='2291'/>"
                      "<w:gridCol w:w='714'/><w:gridCol w:w='1146'/><w:gridCol w:w='1860'/>"
                      "</w:tblGrid>";
  // All rows go into one table so that they are measured against the same grid.
  for (const Case& c : cases)
    table += c.Row + "</w:tr>";
  const TDocxDocument doc = ReadTable(table + "</w:tbl>");
  // A dropped row would shift the indices, and later cases would be checked against the wrong row.
  ASSERT_EQ(TableAt(doc).Rows().Count(), static_cast<int32_t>(cases.size()));
  const auto row = [&](size_t ARow) { return TableAt(doc).Rows()[static_cast<int32_t>(ARow)]; };
  // Gives the grid column just past the cell, counting columns the row leaves free before its
  // first cell. The full row's cells end at 1, 3 and 5. After gridBefore 1 the first cell starts
  // at column 1, so with a span of 2 it ends at 3.
  const auto cellEnd = [&](size_t ARow, int32_t ACell) {
    const TdxTableCell* c = row(ARow)->Cells()[ACell];
    return c->GetStartColumnIndexConsiderRowGrid() + c->ColumnSpan();
  };
  for (size_t r = 0; r < cases.size(); ++r) {
    SCOPED_TRACE(cases[r].What);
    std::vector<int32_t> ends;
    std::vector<int32_t> spans;
    for (int32_t i = 0; i < row(r)->Cells().Count(); ++i) {
      ends.push_back(cellEnd(r, i));
      spans.push_back(row(r)->Cells()[i]->ColumnSpan());
    }
    if (cases[r].EndsWithCells.empty()) {
      EXPECT_EQ(spans, cases[r].Spans);
      continue;
    }
    std::vector<int32_t> fullRowEnds;
    for (int32_t i : cases[r].EndsWithCells)
      fullRowEnds.push_back(cellEnd(0, i));
    // Comparing whole vectors also catches a wrong number of cells.
    EXPECT_EQ(ends, fullRowEnds);
  }
}

TEST(DocxTablesTest, TableProperties) {
  const TDocxDocument doc = ReadTable(
      "<w:tbl><w:tblPr><w:tblW w:w='5000' w:type='pct'/><w:tblInd w:w='-720' w:type='dxa'/>"
      "<w:tblLook w:val='04A0'/><w:tblOverlap/><w:adb/><w:tblpPr w:horzAnchor='page'/>"
      "<w:tblBorders><w:top w:sz='4' w:space='0' w:color='FF0000'/></w:tblBorders>"
      "</w:tblPr><w:tr>" +
      DocxCell("a") +
      "</w:tr></w:tbl><w:tbl><w:tblPr><w:tblpPr w:tblpX='0' w:tblpY='0'/>"
      "</w:tblPr><w:tr>" +
      DocxCell("b") + "</w:tr></w:tbl>");
  TdxTableProperties& properties = *TableAt(doc).TableProperties();
  EXPECT_EQ(properties.PreferredWidth()->Type(), TdxWidthUnitType::FiftiethsOfPercent);
  // In fiftieths of a percent 5000 is the full width, 5000 / 50 = 100.
  EXPECT_EQ(properties.PreferredWidth()->Value(), 5000);
  EXPECT_EQ(properties.TableIndent()->Value(), TablesTwips(doc, -720));
  using L = TdxRichEditTableLookType;
  // The hexadecimal 04A0 is 0400 + 0080 + 0020: no column banding, first column, first row.
  EXPECT_EQ(properties.TableLook(),
            (TdxRichEditTableLookTypes{L::ApplyFirstRow, L::ApplyFirstColumn,
                                       L::DoNotApplyColumnBanding}));
  // w:tblOverlap and w:adb both stand in the file without a value, yet the first reads as true and
  // the second as false.
  EXPECT_TRUE(properties.IsTableOverlap());
  EXPECT_FALSE(properties.AvoidDoubleBorders());
  EXPECT_EQ(properties.FloatingPosition()->HorizontalAnchor(), TdxHorizontalAnchorTypes::Page);
  // Naming an anchor is enough to make the table float, even with no position given.
  EXPECT_EQ(properties.FloatingPosition()->TextWrapping(), TdxTextWrapping::Around);
  EXPECT_EQ(properties.Borders()->TopBorder()->Color(), 0xFFFF0000u);
  // A w:tblpPr that gives nothing but two zero positions doesn't make the table float.
  EXPECT_EQ(TableAt(doc, 1).TableProperties()->FloatingPosition()->TextWrapping(),
            TdxTextWrapping::Never);
}

// Regression: the sides the Strict form names "start" and "end" were
// dropped: cell margins, borders and the alignment read as left.
TEST(DocxTablesTest, TheStrictFormsStartAndEndAreLeftAndRight) {
  const TDocxDocument doc = ReadTable(
      "<w:tbl><w:tblPr><w:jc w:val='end'/><w:tblBorders><w:start w:val='single' w:sz='4'/>"
      "<w:end w:val='double' w:sz='4'/></w:tblBorders><w:tblCellMar>"
      "<w:start w:w='5.40pt' w:type='dxa'/><w:end w:w='200' w:type='dxa'/></w:tblCellMar>"
      "</w:tblPr><w:tr>" +
      DocxCell("a") + "</w:tr></w:tbl>");
  TdxTableProperties& properties = *TableAt(doc).TableProperties();
  EXPECT_EQ(TableAt(doc).TableAlignment(), TdxRichEditTableRowAlignment::Right);
  // The two sides have different styles, so swapped sides would fail here as well as dropped ones.
  EXPECT_EQ(properties.Borders()->LeftBorder()->Style(), TdxBorderLineStyle::Single);
  EXPECT_EQ(properties.Borders()->RightBorder()->Style(), TdxBorderLineStyle::Double);
  // The unit written in the value wins over the type 'dxa': 5.40 points at 20 twips each are 108
  // twips.
  EXPECT_EQ(properties.CellMargins()->Left()->Value(), TablesTwips(doc, 108));
  EXPECT_EQ(properties.CellMargins()->Right()->Value(), TablesTwips(doc, 200));
}

// Regression: the Strict form writes a share of the width as a percentage,
// which failed the load ("Invalid OpenXml file", naming no part).
TEST(DocxTablesTest, WidthsAsPercentagesAreShares) {
  // A percentage becomes fiftieths by multiplying by 50, so 12.5% gives 625. The percent sign
  // settles the type even where w:type is missing, and blanks around the value don't matter. A
  // number without the sign is in fiftieths already.
  const struct {
    const char* Width;
    TdxWidthUnitType Type;
    int32_t Value;
  } cases[] = {
      {"w:w='100%' w:type='pct'", TdxWidthUnitType::FiftiethsOfPercent, 5000},
      {"w:w='12.5%' w:type='pct'", TdxWidthUnitType::FiftiethsOfPercent, 625},
      {"w:w=' 50% '", TdxWidthUnitType::FiftiethsOfPercent, 2500},
      {"w:w='2500' w:type='pct'", TdxWidthUnitType::FiftiethsOfPercent, 2500},
  };
  for (const auto& c : cases) {
    const TDocxDocument doc =
        ReadTable(std::string("<w:tbl><w:tblPr><w:tblW ") + c.Width + "/></w:tblPr><w:tr>" +
                  DocxCell("a", std::string("<w:tcW ") + c.Width + "/>") + "</w:tr></w:tbl>");
    ASSERT_EQ(doc.Error, u"") << c.Width;
    // The same attributes stand on the table and on its cell, and both must read alike.
    for (const TdxPreferredWidth* width : {TableAt(doc).TableProperties()->PreferredWidth(),
                                           CellAt(doc, 0, 0).Properties()->PreferredWidth()}) {
      EXPECT_EQ(width->Type(), c.Type) << c.Width;
      EXPECT_EQ(width->Value(), c.Value) << c.Width;
    }
  }
}

TEST(DocxTablesTest, RowAndCellProperties) {
  const TDocxDocument doc = ReadTable(
      "<w:tbl><w:tr><w:trPr><w:gridBefore w:val='-3'/><w:cantSplit/><w:tblHeader/></w:trPr>" +
      DocxCell("a", "<w:tcW w:w='-1' w:type='dxa'/><w:vMerge w:val='restart'/>"
                    "<w:tcBorders><w:top w:val='none'/><w:left w:val='nil'/></w:tcBorders>"
                    "<w:cnfStyle w:val='10x'/><w:shd w:val='clear' w:fill='00FF00'/>"
                    "<w:shd w:val='clear' w:fill='0000FF'/>") +
      DocxCell("b", "<w:cnfStyle w:val='100000000000'/>") + "</w:tr><w:tr>" +
      DocxCell("c", "<w:vMerge/>") + DocxCell("d") + "</w:tr></w:tbl>");
  TdxTableRow& row = *TableAt(doc).Rows()[0];
  // The negative count of -3 becomes 0.
  EXPECT_EQ(row.Properties()->GridBefore(), 0);
  EXPECT_TRUE(row.Properties()->CantSplit());
  EXPECT_TRUE(row.Properties()->Header());
  TdxTableCellProperties& first = *CellAt(doc, 0, 0).Properties();
  // A negative width is not kept as a size; the cell falls back to automatic width.
  EXPECT_EQ(first.PreferredWidth()->Type(), TdxWidthUnitType::Auto);
  EXPECT_EQ(first.VerticalMerging(), TdxMergingState::Restart);
  // A w:vMerge without a value continues the merge above. It can do so here because "d" in the
  // same row doesn't continue one; a row made up only of continuing cells is treated differently,
  // as a later test shows.
  EXPECT_EQ(CellAt(doc, 1, 0).Properties()->VerticalMerging(), TdxMergingState::Continue);
  EXPECT_FALSE(first.Borders()->UseTopBorder());
  // The two ways to write no border differ: 'none' leaves the side unused, while 'nil' marks it as
  // used with the style None.
  EXPECT_TRUE(first.Borders()->UseLeftBorder());
  EXPECT_EQ(first.Borders()->LeftBorder()->Style(), TdxBorderLineStyle::None);
  // Of the two w:shd elements the first one counts, green and not blue.
  EXPECT_EQ(first.BackgroundColor(), 0xFF00FF00u);
  // Regression: a cnfStyle not made of 0 and 1 failed the whole load.
  EXPECT_EQ(first.CellConditionalFormatting(),
            CellAt(doc, 1, 1).Properties()->CellConditionalFormatting());
  // The first of the twelve digits stands for the first row.
  EXPECT_TRUE(CellAt(doc, 0, 1).Properties()->CellConditionalFormatting().Contains(
      TdxRichEditConditionalTableStyleFormattingType::FirstRow));
}

TEST(DocxTablesTest, PercentageShadingMixesItsColoursInCellsAndParagraphs) {
  // The percentage is the share of w:color, the rest comes from w:fill, and fractions are cut off.
  // For pct20 black on white, 255 * 0.8 = 204 gives CC; for pct50 red on white, green and blue are
  // 127.5 and give 7F. An 'auto' colour counts as black and an 'auto' fill as white. 'solid' shows
  // the colour alone, so the red fill vanishes.
  const struct {
    const char* Shading;
    TdxAlphaColor Expected;
  } cases[] = {
      {"w:val='pct20' w:color='000000' w:fill='FFFFFF'", 0xFFCCCCCC},
      {"w:val='pct50' w:color='FF0000' w:fill='FFFFFF'", 0xFFFF7F7F},
      {"w:val='pct25' w:color='auto' w:fill='FF0000'", 0xFFBF0000},
      {"w:val='pct10' w:color='000000' w:fill='auto'", 0xFFE5E5E5},
      {"w:val='solid' w:color='auto' w:fill='FF0000'", 0xFF000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Shading);
    const std::string shading = std::string("<w:shd ") + c.Shading + "/>";
    const TDocxDocument doc =
        ReadTable("<w:tbl><w:tr>" + DocxCell("a", shading) + "</w:tr></w:tbl>",
                  "<w:p><w:pPr>" + shading + "</w:pPr><w:r><w:t>p</w:t></w:r></w:p>");
    EXPECT_EQ(CellAt(doc, 0, 0).Properties()->BackgroundColor(), c.Expected);
    // Paragraph 0 is the one in the cell; paragraph 1 is the shaded one passed in place of
    // ReadTable's empty one.
    EXPECT_EQ(doc.ParagraphValues(1)->Info()->BackColor(), c.Expected);
  }
}

// A row whose cells all continue merges from above was deleted with the
// text its cells held; they stop continuing and keep it, and the load says
// a merge was left out.
TEST(DocxTablesTest, ARowOfContinuingCellsKeepsItsText) {
  const TDocxDocument doc =
      ReadTable("<w:tbl><w:tr>" + DocxCell("a", "<w:vMerge w:val='restart'/>") + "</w:tr><w:tr>" +
                DocxCell("b", "<w:vMerge/>") + "</w:tr></w:tbl>");
  // The row has to survive before its cell can be looked up below.
  ASSERT_EQ(TableAt(doc).Rows().Count(), 2);
  EXPECT_NE(doc.Text().find(u"b"), String::npos);
  EXPECT_EQ(CellAt(doc, 1, 0).Properties()->VerticalMerging(), TdxMergingState::None);
  EXPECT_EQ(doc.Model->InternalAPI()->LoadWarning(), CellMergeLeftOutWarning());
}

// Regressions: each of these broke the model's tables or failed the load.
TEST(DocxTablesTest, HostileTablesLoad) {
  // Both spans are the largest 32-bit signed value, so adding anything to one unbounded would
  // overflow. The input also has a cell without a paragraph, a row without cells and a table
  // without rows.
  const TDocxDocument spans =
      ReadTable("<w:tbl><w:tr><w:trPr><w:gridAfter w:val='2147483647'/></w:trPr>" +
                DocxCell("a", "<w:gridSpan w:val='2147483647'/>") +
                "<w:tc/></w:tr><w:tr/></w:tbl>" + "<w:tbl/>");
  // The table without rows leaves nothing in the model, and neither does the row without cells.
  ASSERT_EQ(spans.Main().Tables()->Count(), 1);
  EXPECT_EQ(TableAt(spans).Rows().Count(), 1);
  EXPECT_LE(CellAt(spans, 0, 0).Properties()->ColumnSpan(), ReaderLimits::TableSpan);
  // The cell without a paragraph gets one of its own.
  EXPECT_EQ(CellAt(spans, 0, 1).StartParagraphIndex(), 1);
  EXPECT_EQ(CellAt(spans, 0, 1).EndParagraphIndex(), 1);
  std::string deep;
  for (int i = 0; i < 70; ++i)
    deep += "<w:tbl><w:tr><w:tc>";
  deep += "<w:p><w:r><w:t>deep</w:t></w:r></w:p>";
  // The paragraph written before each end tag gives every cell one after its nested table.
  for (int i = 0; i < 70; ++i)
    deep += "<w:p/></w:tc></w:tr></w:tbl>";
  const TDocxDocument nested = ReadTable(deep);
  // Of the 70 levels 64 stay tables. The text of the innermost cell must still arrive, though its
  // own level lies beyond that.
  EXPECT_EQ(nested.Main().Tables()->Count(), 64);
  EXPECT_NE(nested.Text().find(u"deep"), String::npos);
  // Not silently: the load says so, and only of tables nested that deep.
  EXPECT_EQ(nested.Model->InternalAPI()->LoadWarning(), TablesFlattenedWarning());
  // Cutting a span and dropping an empty row or table gives no warning.
  EXPECT_EQ(spans.Model->InternalAPI()->LoadWarning(), u"");
}

// Regression: a part nested deeper than the XML reader allows dropped the
// open tables and all the text in them, without an error; it now fails as a
// damaged part.
TEST(DocxTablesTest, APartNestedTooDeepFailsTheLoad) {
  // Each round opens three elements, so the body nests 36000 deep.
  std::string tooDeep;
  for (int i = 0; i < 12000; ++i)
    tooDeep += "<w:tbl><w:tr><w:tc>";
  const std::string xml = std::string("<w:document ") + DocxWordNamespaces +
                          "><w:body><w:p><w:r><w:t>before</w:t></w:r></w:p>" + tooDeep +
                          "<w:p><w:r><w:t>lost";
  // Goes through ReadDocx because an error is expected, which ReadTable would report as a failure.
  const TDocxDocument doc = ReadDocx(DocxPackageBuilder().Document(xml).Build());
  // Searching backwards from position 0 can match only at the start, so this checks the beginning
  // of the message and leaves its ending open.
  EXPECT_EQ(doc.Error.rfind(u"Invalid OpenXml file: word/document.xml is damaged", 0), 0u)
      << ToUtf8(doc.Error);
}

TEST(DocxTablesTest, SectionBreakInsideATableMakesNone) {
  const TDocxDocument doc = ReadTable(
      "<w:tbl><w:tr><w:tc><w:p><w:pPr><w:sectPr><w:pgMar w:left='500'/></w:sectPr></w:pPr>"
      "</w:p></w:tc></w:tr></w:tbl>");
  EXPECT_EQ(doc.Model->Sections()->Count(), 1);
  // The break inside the cell starts no section, but its page margins aren't lost: they go to the
  // document's only section.
  EXPECT_EQ(doc.Model->Sections()->First()->Margins()->Left(), TablesTwips(doc, 500));
}

TEST(DocxTablesTest, TableStylesAndAFooterTable) {
  // The relation id 'f' must match the body's w:footerReference, or the footer part isn't tied to
  // the section. The style 'Grid' is based on 'TN', the default table style, which has an indent
  // but no cell margins.
  const std::vector<uint8_t> package =
      DocxPackageBuilder()
          .Body("<w:tbl><w:tblPr><w:tblStyle w:val='Grid'/></w:tblPr><w:tr>" + DocxCell("a") +
                "</w:tr></w:tbl><w:p/><w:sectPr><w:footerReference r:id='f'/></w:sectPr>")
          .Relation("f",
                    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer",
                    "footer1.xml")
          .Part("word/footer1.xml", std::string("<w:ftr ") + DocxWordNamespaces + "><w:tbl><w:tr>" +
                                        DocxCell("foot") + "</w:tr></w:tbl><w:p/></w:ftr>")
          .Part("word/styles.xml",
                std::string("<w:styles ") + DocxWordNamespaces +
                    "><w:style w:type='table' w:default='1' w:styleId='TN'><w:name "
                    "w:val='Normal Table'/><w:tblPr><w:tblInd w:w='99' w:type='dxa'/></w:tblPr>"
                    "</w:style><w:style w:type='table' w:styleId='Grid'><w:name w:val='Grid'/>"
                    "<w:basedOn w:val='TN'/><w:tblPr><w:tblCellMar><w:left w:w='50' "
                    "w:type='dxa'/></w:tblCellMar></w:tblPr><w:tblStylePr><w:rPr><w:b/></w:rPr>"
                    "</w:tblStylePr><w:tblStylePr w:type='firstRow'><w:tcPr><w:shd "
                    "w:val='clear' w:fill='FF0000'/></w:tcPr></w:tblStylePr></w:style>"
                    "</w:styles>")
          .Build();
  const TDocxDocument doc = ReadDocx(package);
  ASSERT_EQ(doc.Error, u"");
  TdxTableStyleCollection& styles = *doc.Model->TableStyles();
  // "Normal Table" without cell margins keeps the model's table properties.
  EXPECT_NE(static_cast<TdxTableStyle*>(styles[0])->TableProperties()->TableIndent()->Value(),
            TablesTwips(doc, 99));
  auto* grid = static_cast<TdxTableStyle*>(styles[TableAt(doc).StyleIndex()]);
  EXPECT_EQ(grid->StyleName(), u"Grid");
  // The file's default table style has become the model's style 0 instead of a further entry, so
  // that is the parent of "Grid".
  EXPECT_EQ(grid->Parent(), styles[0]);
  EXPECT_EQ(grid->TableProperties()->CellMargins()->Left()->Value(), TablesTwips(doc, 50));
  EXPECT_TRUE(grid->HasConditionalStyleProperties());
  // The reference names no footer type, and the table is looked for in the footer of odd pages.
  auto* footer = static_cast<TdxPieceTable*>(
      doc.Model->Sections()->First()->InnerOddPageFooter()->PieceTable());
  EXPECT_EQ(footer->Tables()->Count(), 1);
  // The footer text keeps its own table list, so its table doesn't add to the main text's count.
  EXPECT_EQ(doc.Main().Tables()->Count(), 1);
}

} // namespace
} // namespace zendrel::test
