#include "engine/tables/Table.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/formatting/Borders.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/Paragraph.h"
#include "engine/model/TextRun.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "tests/engine/TestErrors.h"
#include "tests/engine/tables/TableStyleTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;

struct TRowTypeCase {
  const char* Name;
  TdxRichEditTableLookTypes Look;
  std::vector<TArea> Areas;
  int32_t BandSize; // 0: left to the style (1 after a banding area)
  std::vector<TRow> Expected;
};

class RowTypeTest : public ::testing::TestWithParam<TRowTypeCase> {};

TEST_P(RowTypeTest, RowsTakeTheirPlaceInTheStyle) {
  const TRowTypeCase& c = GetParam();
  const int32_t rows = static_cast<int32_t>(c.Expected.size());
  TTableStyleDocument doc(rows + 1);
  TdxTable* table = doc.Cells()->CreateTableCore(0, rows, 2);
  TdxTableStyle* style = doc.TableStyle(doc.AddTableStyle(u"Areas"));
  for (TArea area : c.Areas)
    doc.Area(style, area);
  if (c.BandSize != 0)
    table->TableProperties()->SetTableStyleRowBandSize(c.BandSize);
  table->TableProperties()->SetTableLook(c.Look);
  table->SetStyleIndex(doc.TableStyles()->IndexOf(style));
  for (int32_t r = 0; r < rows; ++r)
    EXPECT_EQ(table->GetRowTypeByIndex(r), c.Expected[static_cast<size_t>(r)]) << "row " << r;
}

const TRowTypeCase RowTypeCases[] = {
    {"FirstRowArea",
     {TLook::ApplyFirstRow},
     {TArea::FirstRow, TArea::OddRowBanding},
     0,
     {TRow::FirstRow, TRow::OddRowBand, TRow::EvenRowBand, TRow::OddRowBand}},
    {"NoFirstRowArea",
     {TLook::ApplyFirstRow},
     {TArea::OddRowBanding},
     0,
     {TRow::OddRowBand, TRow::EvenRowBand, TRow::OddRowBand, TRow::EvenRowBand}},
    {"BandsOfTwoBelowAHeader",
     {TLook::ApplyFirstRow},
     {TArea::FirstRow},
     2,
     {TRow::FirstRow, TRow::OddRowBand, TRow::OddRowBand, TRow::EvenRowBand, TRow::EvenRowBand}},
    // A corner area counts for the row.
    {"LoneBottomRightCorner",
     {TLook::ApplyLastRow},
     {TArea::BottomRightCell},
     0,
     {TRow::OddRowBand, TRow::EvenRowBand, TRow::LastRow}},
    {"NoBanding",
     {TLook::ApplyFirstRow, TLook::ApplyLastRow, TLook::DoNotApplyRowBanding},
     {TArea::FirstRow, TArea::LastRow},
     0,
     {TRow::FirstRow, TRow::Normal, TRow::Normal, TRow::LastRow}},
};

INSTANTIATE_TEST_SUITE_P(Looks, RowTypeTest, ::testing::ValuesIn(RowTypeCases),
                         [](const auto& AInfo) { return AInfo.param.Name; });

TEST(TablePropertyResolutionTest, BandSizesBelowOneCountAsOne) {
  TTableStyleDocument doc(4);
  TdxTable* table = doc.Cells()->CreateTableCore(0, 3, 3);
  // The setters refuse negative sizes; a reader can still store 0.
  table->TableProperties()->SetTableStyleRowBandSize(0);
  table->TableProperties()->SetTableStyleColBandSize(0);
  EXPECT_EQ(table->GetRowTypeByIndex(1), TRow::EvenRowBand);
  EXPECT_EQ(table->GetRowTypeByIndex(2), TRow::OddRowBand);
  EXPECT_EQ(table->GetColumnTypeByIndex(0, 1), TColumn::EvenColumnBand);
}

// Column types count cells of the row: a short row ends in its own last
// column.
TEST(TablePropertyResolutionTest, TheLastCellOfAShortRowIsTheLastColumn) {
  TTableStyleDocument doc(6);
  TdxTable* table = doc.Cells()->CreateTableCore(0, 2, 3);
  TdxTableStyle* style = doc.TableStyle(doc.AddTableStyle(u"Columns"));
  doc.Area(style, TArea::LastColumn);
  doc.Area(style, TArea::FirstColumn);
  table->TableProperties()->SetTableLook({TLook::ApplyFirstColumn, TLook::ApplyLastColumn});
  table->SetStyleIndex(doc.TableStyles()->IndexOf(style));
  // The second row loses its last cell.
  table->Rows()[1]->Cells().DeleteInternal(doc.Cell(table, 1, 2));
  TdxTableConditionalFormattingController(table).ResetCachedProperties(0);
  EXPECT_EQ(table->GetColumnTypeByIndex(0, 1), TColumn::OddColumnBand);
  EXPECT_EQ(table->GetColumnTypeByIndex(0, 2), TColumn::LastColumn);
  EXPECT_EQ(table->GetColumnTypeByIndex(1, 0), TColumn::FirstColumn);
  EXPECT_EQ(table->GetColumnTypeByIndex(1, 1), TColumn::LastColumn);
  EXPECT_EQ(MessageOf([&] { table->GetColumnTypeByIndex(1, 2); }), u"An internal error occurred");
}

// A row inserted above the last one resets the types from itself down: the
// former last row is no longer LastRow.
TEST(TablePropertyResolutionTest, AnInsertedRowResetsTheTypesBelowIt) {
  TTableStyleDocument doc(4);
  TdxTable* table = doc.Cells()->CreateTableCore(0, 3, 1);
  TdxTableStyle* style = doc.TableStyle(doc.AddTableStyle(u"Last"));
  doc.Area(style, TArea::LastRow);
  table->TableProperties()->SetTableLook({TLook::ApplyLastRow});
  table->SetStyleIndex(doc.TableStyles()->IndexOf(style));
  for (int32_t r = 0; r < 3; ++r)
    table->GetRowTypeByIndex(r);
  ASSERT_EQ(table->GetRowTypeByIndex(2), TRow::LastRow);

  table->Rows().AddRowCore(2, std::make_unique<TdxTableRow>(table, 1));
  TdxTableConditionalFormattingController(table).ResetCachedProperties(2);
  EXPECT_EQ(table->Rows()[3]->ConditionalType(), TRow::Unknown);
  EXPECT_EQ(table->Rows()[0]->ConditionalType(), TRow::OddRowBand);
  EXPECT_EQ(table->GetRowTypeByIndex(2), TRow::OddRowBand);
  EXPECT_EQ(table->GetRowTypeByIndex(3), TRow::LastRow);
}

// The table sets its outline and its inside lines: an inner cell draws the
// inside line, a first cell the table's left border, and with cell spacing
// every cell the inside line.
TEST(TablePropertyResolutionTest, CellBordersComeFromTheOutlineOrTheInsideLines) {
  TTableStyleDocument doc(10);
  TdxTable* table = doc.Cells()->CreateTableCore(0, 3, 3);
  TdxTableBorders* borders = table->TableProperties()->Borders();
  borders->LeftBorder()->SetStyle(TdxBorderLineStyle::Double);
  borders->TopBorder()->SetStyle(TdxBorderLineStyle::Double);
  borders->InsideVerticalBorder()->SetStyle(TdxBorderLineStyle::Dotted);
  borders->InsideHorizontalBorder()->SetStyle(TdxBorderLineStyle::Dashed);
  TdxTableCell* first = doc.Cell(table, 1, 0);
  TdxTableCell* inner = doc.Cell(table, 1, 1);

  EXPECT_EQ(first->GetActualLeftCellBorder(), borders->LeftBorder());
  EXPECT_EQ(inner->GetActualLeftCellBorder(), borders->InsideVerticalBorder());
  EXPECT_EQ(inner->GetActualTopCellBorder(), borders->InsideHorizontalBorder());
  EXPECT_EQ(doc.Cell(table, 0, 1)->GetActualTopCellBorder(), borders->TopBorder());
  // Unset sides fall to the document defaults.
  EXPECT_EQ(doc.Cell(table, 1, 2)->GetActualRightCellBorder()->Style(), TdxBorderLineStyle::Nil);

  // A cell's own border beats them all; a row exception beats the table.
  inner->Properties()->Borders()->LeftBorder()->SetStyle(TdxBorderLineStyle::Wave);
  EXPECT_EQ(inner->GetActualLeftCellBorder(), inner->Properties()->Borders()->LeftBorder());
  TdxTableProperties* exception = table->Rows()[1]->TablePropertiesException();
  exception->Borders()->LeftBorder()->SetStyle(TdxBorderLineStyle::Triple);
  EXPECT_EQ(first->GetActualLeftCellBorder(), exception->Borders()->LeftBorder());

  TdxTableCell* firstOfLastRow = doc.Cell(table, 2, 0);
  table->TableProperties()->CellSpacing()->SetType(TdxWidthUnitType::ModelUnits);
  table->TableProperties()->CellSpacing()->SetValue(20);
  EXPECT_EQ(firstOfLastRow->GetActualLeftCellBorder(), borders->InsideVerticalBorder());
}

// A table style's header row draws its line under every header cell, inner
// ones too: kept to the outline, the line under a styled header never showed.
TEST(TablePropertyResolutionTest, AStylesHeaderRowDrawsItsLineUnderEveryHeaderCell) {
  TTableStyleDocument doc(9);
  TdxTable* table = doc.Cells()->CreateTableCore(0, 3, 3);
  TdxTableStyle* style = doc.TableStyle(doc.AddTableStyle(u"Plain"));
  TdxBorderBase* line =
      doc.Area(style, TArea::FirstRow)->TableCellProperties()->Borders()->BottomBorder();
  line->SetStyle(TdxBorderLineStyle::Single);
  table->TableProperties()->SetTableLook({TLook::ApplyFirstRow});
  table->SetStyleIndex(doc.TableStyles()->IndexOf(style));
  TdxTableConditionalFormattingController(table).ResetCachedProperties(0);
  for (int32_t column = 0; column < 3; ++column) {
    EXPECT_EQ(doc.Cell(table, 0, column)->GetActualBottomCellBorder()->Style(),
              TdxBorderLineStyle::Single)
        << column;
    EXPECT_NE(doc.Cell(table, 1, column)->GetActualBottomCellBorder()->Style(),
              TdxBorderLineStyle::Single)
        << column;
  }
  // The cell's own border still wins.
  TdxTableCell* middle = doc.Cell(table, 0, 1);
  middle->Properties()->Borders()->BottomBorder()->SetStyle(TdxBorderLineStyle::Double);
  EXPECT_EQ(middle->GetActualBottomCellBorder(), middle->Properties()->Borders()->BottomBorder());
}

// A nested table that starts at its parent cell's first paragraph draws no
// top line in its first row when it avoids double borders.
TEST(TablePropertyResolutionTest, NestedTablesAvoidDoubleBordersAtTheirParentCellsTop) {
  TTableStyleDocument doc(5);
  TdxTable* outer = doc.Cells()->CreateTableCore(0, 1, 2);
  TdxTableCell* outerCell = doc.Cell(outer, 0, 0);
  for (int32_t i = 0; i < 3; ++i)
    doc.Cells()->OnParagraphInserted(doc.Main(), 0, 1, 0, outerCell, false, 1, 0);
  TdxTable* inner = doc.Cells()->CreateTableCore(0, 2, 1);
  ASSERT_EQ(inner->ParentCell(), outerCell);
  inner->TableProperties()->Borders()->TopBorder()->SetStyle(TdxBorderLineStyle::Single);
  TdxTableCell* top = doc.Cell(inner, 0, 0);
  ASSERT_TRUE(top->IsFirstRowStartingParentCell());
  EXPECT_EQ(top->GetActualTopCellBorder(), inner->TableProperties()->Borders()->TopBorder());

  inner->TableProperties()->SetAvoidDoubleBorders(true);
  EXPECT_EQ(top->GetActualTopCellBorder(), doc.Model->EmptyTopBorder());
  EXPECT_EQ(doc.Model->EmptyTopBorder()->Style(), TdxBorderLineStyle::Nil);
  EXPECT_FALSE(doc.Cell(inner, 1, 0)->IsFirstRowStartingParentCell());
  EXPECT_FALSE(doc.Cell(outer, 0, 0)->IsFirstRowStartingParentCell());
}

// The bottom line is dropped only when nothing visible follows the nested
// table in its parent cell: here the cell's last paragraph is empty.
TEST(TablePropertyResolutionTest, NestedTablesAvoidDoubleBordersAtTheirParentCellsBottom) {
  TTableStyleDocument doc(0);
  for (int32_t i = 0; i < 5; ++i)
    if (i == 3)
      test::AppendTestParagraph(*doc.Main(), {});
    else
      test::AppendTestParagraph(*doc.Main(), {u"a"});
  TdxTable* outer = doc.Cells()->CreateTableCore(0, 1, 2);
  TdxTableCell* outerCell = doc.Cell(outer, 0, 0);
  for (int32_t i = 0; i < 3; ++i)
    doc.Cells()->OnParagraphInserted(doc.Main(), 0, 1, 0, outerCell, false, 1, 0);
  TdxTable* inner = doc.Cells()->CreateTableCore(0, 3, 1);
  inner->TableProperties()->SetAvoidDoubleBorders(true);
  TdxTableCell* bottom = doc.Cell(inner, 2, 0);
  EXPECT_TRUE(bottom->IsLastRowEndingParentCell());
  EXPECT_EQ(bottom->GetActualBottomCellBorder(), doc.Model->EmptyBottomBorder());
  EXPECT_FALSE(doc.Cell(inner, 1, 0)->IsLastRowEndingParentCell());
}

// Cell margins are asked in a fixed order of places; each case sets the
// margin at one place more and expects the new place to win or lose.
TEST(TablePropertyResolutionTest, CellMarginsFollowTheirOrderOfPlaces) {
  TTableStyleDocument doc(2);
  TdxTable* table = doc.Cells()->CreateTableCore(0, 1, 1);
  TdxTableCell* cell = doc.Cell(table, 0, 0);
  TdxTableStyle* style = doc.TableStyle(doc.AddTableStyle(u"Margins"));
  table->SetStyleIndex(doc.TableStyles()->IndexOf(style));
  // "Normal Table", the style's parent, sets 108 twips.
  EXPECT_EQ(cell->GetActualLeftMargin()->Value(), doc.TwipsToModel(108));

  struct TStep {
    TdxCellMargins* Margins;
    int32_t Value;
    int32_t Expected;
  };
  const TStep steps[] = {
      {style->TableProperties()->CellMargins(), 11, 11},
      {table->TableProperties()->CellMargins(), 22, 22},
      {table->Rows()[0]->TablePropertiesException()->CellMargins(), 33, 33},
      {style->TableCellProperties()->CellMargins(), 44, 44},
      {cell->Properties()->CellMargins(), 55, 55},
      // A later write to an earlier place no longer shows.
      {style->TableProperties()->CellMargins(), 66, 55},
  };
  for (const TStep& step : steps) {
    step.Margins->Left()->SetValue(step.Value);
    EXPECT_EQ(cell->GetActualLeftMargin()->Value(), step.Expected) << step.Value;
  }
  EXPECT_EQ(table->Rows()[0]->GetLeftCellMarginConsiderExceptions()->Value(), 33);
  EXPECT_EQ(table->LeftMargin()->Value(), 22);
}

TEST(TablePropertyResolutionTest, BackgroundsAndTableValuesResolveThroughTheStyle) {
  TTableStyleDocument doc(3);
  TdxTable* table = doc.Cells()->CreateTableCore(0, 1, 2);
  TdxTableStyle* style = doc.TableStyle(doc.AddTableStyle(u"Shaded"));
  table->SetStyleIndex(doc.TableStyles()->IndexOf(style));
  TdxTableCell* cell = doc.Cell(table, 0, 0);
  table->TableProperties()->SetBackgroundColor(0xFF0000AA);
  EXPECT_EQ(cell->GetActualBackgroundColor(), 0xFF0000AAu);

  style->TableCellProperties()->SetBackgroundColor(0xFF00BB00);
  style->TableCellProperties()->SetForegroundColor(0xFFCC0000);
  EXPECT_EQ(cell->GetActualBackgroundColor(), 0xFF00BB00u);
  cell->Properties()->SetShading(TdxShadingPattern::Solid);
  EXPECT_EQ(cell->GetActualBackgroundColor(), 0xFFCC0000u);

  style->TableProperties()->SetTableAlignment(TdxRichEditTableRowAlignment::Center);
  EXPECT_EQ(table->TableAlignment(), TdxRichEditTableRowAlignment::Center);
  EXPECT_EQ(table->Rows()[0]->TableRowAlignment(), TdxRichEditTableRowAlignment::Center);
  table->Rows()[0]->SetTableRowAlignment(TdxRichEditTableRowAlignment::Right);
  EXPECT_EQ(table->Rows()[0]->TableRowAlignment(), TdxRichEditTableRowAlignment::Right);
  // The setters write the object's own values, which beat the style's.
  table->SetTableAlignment(TdxRichEditTableRowAlignment::Left);
  EXPECT_EQ(table->TableAlignment(), TdxRichEditTableRowAlignment::Left);
  EXPECT_TRUE(table->TableProperties()->UseTableAlignment());
  style->TableCellProperties()->SetNoWrap(true);
  EXPECT_TRUE(cell->NoWrap());
  cell->SetNoWrap(false);
  EXPECT_FALSE(cell->NoWrap());
  EXPECT_TRUE(cell->Properties()->UseNoWrap());

  TdxWidthUnitType type = TdxWidthUnitType::Auto;
  int32_t value = -1;
  table->TableProperties()->PreferredWidth()->SetType(TdxWidthUnitType::ModelUnits);
  table->GetActualPreferredWidth(type, value);
  EXPECT_EQ(type, TdxWidthUnitType::Nil);
  EXPECT_EQ(value, 0);
}

// Text in a cell takes, below its paragraph's own values and style, the
// cell's style and the table style's values for the cell's place; text
// outside the table takes neither.
TEST(TablePropertyResolutionTest, ParagraphsInACellTakeTheCellAndTableStyles) {
  TTableStyleDocument doc(3);
  TdxTable* table = doc.Cells()->CreateTableCore(0, 2, 1);
  TdxTableStyle* style = doc.TableStyle(doc.AddTableStyle(u"Header"));
  doc.Area(style, TArea::FirstRow)->CharacterProperties()->SetFontBold(true);
  style->ParagraphProperties()->SetLeftIndent(300);
  table->TableProperties()->SetTableLook({TLook::ApplyFirstRow});
  table->SetStyleIndex(doc.TableStyles()->IndexOf(style));
  auto paragraph = [&](int32_t AIndex) {
    return static_cast<TdxParagraph*>(doc.Main()->Paragraphs()->GetItem(AIndex));
  };

  struct TCase {
    int32_t Paragraph;
    bool Bold;
    int32_t LeftIndent;
  };
  for (const TCase& c : {TCase{0, true, 300}, TCase{1, false, 300}, TCase{2, false, 0}}) {
    TdxParagraph* p = paragraph(c.Paragraph);
    EXPECT_EQ(p->GetMergedCharacterProperties()->Info()->FontBold(), c.Bold) << c.Paragraph;
    EXPECT_EQ(p->GetMergedParagraphProperties()->Info()->LeftIndent(), c.LeftIndent) << c.Paragraph;
    // The runs inherit it through their paragraph.
    const int32_t run = p->FirstRunIndex();
    EXPECT_EQ(doc.Main()->Runs()->GetItem(run)->GetMergedCharacterProperties()->Info()->FontBold(),
              c.Bold)
        << c.Paragraph;
  }
  EXPECT_EQ(paragraph(0)->GetTableStyleIndex(), doc.TableStyles()->IndexOf(style));
  EXPECT_EQ(paragraph(2)->GetTableStyleIndex(), -1);
  EXPECT_EQ(paragraph(2)->GetTableStyleCharacterPropertiesIndex(), -1);

  // The paragraph's own value wins over the table style.
  paragraph(0)->ParagraphProperties()->SetLeftIndent(50);
  EXPECT_EQ(paragraph(0)->GetMergedParagraphProperties()->Info()->LeftIndent(), 50);
  // A special style stands in for the table's; none means no table style.
  EXPECT_EQ(paragraph(1)
                ->GetParentMergedWithTableStyleParagraphProperties(true, nullptr)
                ->Info()
                ->LeftIndent(),
            0);
  EXPECT_FALSE(paragraph(0)->GetMergedCharacterProperties(true, style)->Info()->FontBold())
      << "a special style is read for a normal place";
}

// Guards against a merged result cached for one paragraph serving a run in
// a table cell of the same paragraph style: the cell's table style must
// still reach it (and one cell's result must not serve another's).
TEST(TablePropertyResolutionTest, ACachedMergeServesOnlyItsOwnCell) {
  TTableStyleDocument doc(3);
  TdxTable* table = doc.Cells()->CreateTableCore(0, 2, 1);
  TdxTableStyle* style = doc.TableStyle(doc.AddTableStyle(u"Header"));
  doc.Area(style, TArea::FirstRow)->CharacterProperties()->SetFontBold(true);
  table->TableProperties()->SetTableLook({TLook::ApplyFirstRow});
  table->SetStyleIndex(doc.TableStyles()->IndexOf(style));
  TdxRunMergedCharacterPropertiesCachedResult cache;
  // Outside the table, the first row, the second row, the first row again.
  const std::pair<int32_t, bool> cases[] = {{2, false}, {0, true}, {1, false}, {0, true}};
  for (const auto& [paragraph, bold] : cases) {
    TdxTextRunBase* run =
        doc.Main()->Runs()->GetItem(doc.Main()->Paragraphs()->GetItem(paragraph)->FirstRunIndex());
    EXPECT_EQ(run->GetMergedCharacterProperties(cache)->Info()->FontBold(), bold) << paragraph;
  }
}

} // namespace
} // namespace zendrel
