// The table property writers: the marks of cell paragraphs, the row end
// mark's modifiers in their order, the table's own modifiers, and that the
// lists read back.
#include <gtest/gtest.h>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/Borders.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/tables/TableGridCalculator.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/TableStyle.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocColorRecords.h"
#include "formats/doc/DocCommandFactory.h"
#include "formats/doc/DocCommandHelper.h"
#include "formats/doc/DocOperands.h"
#include "formats/doc/DocTableCommands.h"
#include "formats/doc/DocTablePropertiesActions.h"
#include "platform/core/Construct.h"
#include "platform/io/Stream.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

using TOpcodes = std::vector<uint16_t>;

class DocTablePropertiesActionsTest : public ::testing::Test {
protected:
  // A table of ARows rows at paragraph 0, each cell one paragraph with a
  // preferred width in twips.
  TdxTable* AddTable(int32_t ARows, const std::vector<int32_t>& AWidths) {
    TdxPieceTable* main = FModel->MainPieceTable();
    const auto cells = static_cast<int32_t>(AWidths.size());
    for (int32_t i = 0; i < ARows * cells; ++i) {
      main->InsertText(0, u"a", false);
      main->InsertParagraph(1, false);
    }
    TdxTable* table = main->TableCellsManager()->CreateTableCore(0, ARows, cells);
    for (int32_t r = 0; r < ARows; ++r)
      for (int32_t c = 0; c < cells; ++c)
        SetWidth(table->Rows()[r]->Cells()[c]->Properties()->PreferredWidth(), AWidths[c]);
    return table;
  }
  void SetWidth(TdxWidthUnit* AUnit, int32_t ATwips) {
    AUnit->SetType(TdxWidthUnitType::ModelUnits);
    AUnit->SetValue(Converter().TwipsToModelUnits(ATwips));
  }
  TdxDocumentModelUnitConverter& Converter() { return *FModel->UnitConverter(); }

  // The writer's grid of the row's table, in twips.
  const TdxTableGrid& Grid(TdxTable* ATable) {
    FGridCalculator = std::make_unique<TdxTableGridCalculator>(&FWidths, INT_MAX, false, false);
    return *FGridCalculator->CalculateTableGrid(ATable, FLayoutConverter.ToLayoutUnits(7200));
  }
  Bytes RowModifiers(TdxTableRow* ARow, int32_t ADepth = 1) {
    MemoryStream output;
    TdxDocTableRowActions(output, ARow, Grid(ARow->Table()))
        .CreateTableRowPropertyModifiers(ADepth, 3);
    return output.Data();
  }
  Bytes TableModifiers(TdxTableRow* ARow) {
    MemoryStream output;
    TdxDocTableActions(output, ARow).CreateTablePropertyModifiers();
    return output.Data();
  }
  // The modifiers of a list by their operand sizes (spra in the top three
  // bits; 6 has a length byte).
  static std::vector<std::pair<uint16_t, Bytes>> Modifiers(const Bytes& AList) {
    std::vector<std::pair<uint16_t, Bytes>> result;
    size_t at = 0;
    while (at + 2 <= AList.size()) {
      const uint16_t sprm = U16(AList, at);
      at += 2;
      static constexpr size_t Sizes[] = {1, 1, 2, 4, 2, 2, 0, 3};
      size_t size = Sizes[sprm >> 13];
      if (size == 0)
        size = AList.at(at++);
      result.emplace_back(sprm, Bytes(AList.begin() + static_cast<ptrdiff_t>(at),
                                      AList.begin() + static_cast<ptrdiff_t>(at + size)));
      at += size;
    }
    EXPECT_EQ(at, AList.size());
    return result;
  }
  static TOpcodes Opcodes(const Bytes& AList) {
    TOpcodes result;
    for (const auto& modifier : Modifiers(AList))
      result.push_back(modifier.first);
    return result;
  }
  // The colours each shading modifier of the list holds.
  static std::vector<std::pair<uint16_t, size_t>> Shadings(const Bytes& AList) {
    std::vector<std::pair<uint16_t, size_t>> result;
    for (const auto& [sprm, operand] : Modifiers(AList))
      if (sprm >= 0xD670 && sprm <= 0xD672)
        result.emplace_back(sprm, operand.size() / TdxDocShadingDescriptor::Size);
    return result;
  }

  std::unique_ptr<TdxDocumentModel> FModel = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxDocCommandFactory FFactory{FModel.get()};
  TdxDocumentModelTwipsToLayoutTwipsConverter FLayoutConverter;
  TdxDocTableWidthsCalculator FWidths{&FLayoutConverter};
  std::unique_ptr<TdxTableGridCalculator> FGridCalculator;
};

TEST_F(DocTablePropertiesActionsTest, CellParagraphsCarryTheirDepthAndTheAnchors) {
  TdxTable* table = AddTable(1, {1000});
  TdxTableCell* cell = table->Rows()[0]->Cells()[0];
  struct TCase {
    int32_t Depth;
    bool Final;
    Bytes Expected;
  };
  const TCase cases[] = {{1, true, {0x16, 0x24, 1, 0x49, 0x66, 1, 0, 0, 0}},
                         {2, false, {0x16, 0x24, 1, 0x49, 0x66, 2, 0, 0, 0}},
                         {2, true, {0x16, 0x24, 1, 0x49, 0x66, 2, 0, 0, 0, 0x4B, 0x24, 1}}};
  for (const TCase& c : cases) {
    MemoryStream output;
    TdxDocTableCellActions(output, cell).CreateTableCellPropertyModifiers(c.Depth, c.Final);
    EXPECT_EQ(output.Data(), c.Expected) << c.Depth << c.Final;
  }
  // A floating table placed by alignment writes its anchors; one placed at
  // absolute positions on both axes does not.
  TdxTableFloatingPosition& position = *table->TableProperties()->FloatingPosition();
  position.SetHorizontalAnchor(TdxHorizontalAnchorTypes::Margin);
  position.SetTableHorizontalPosition(720);
  MemoryStream absolute;
  TdxDocTableCellActions(absolute, cell).CreateTableCellPropertyModifiers(1, true);
  EXPECT_EQ(Opcodes(absolute.Data()), (TOpcodes{0x2416, 0x6649}));
  position.SetHorizontalAlign(TdxHorizontalAlignMode::Center);
  MemoryStream aligned;
  TdxDocTableCellActions(aligned, cell).CreateTableCellPropertyModifiers(1, true);
  EXPECT_EQ(Opcodes(aligned.Data()), (TOpcodes{0x2416, 0x6649, 0x360D}));
}

// A table without a position of its own floats where its style places it;
// its own position, once set, wins over the style's.
TEST_F(DocTablePropertiesActionsTest, CellParagraphsTakeTheAnchorsOfTheTableStyle) {
  TdxTable* table = AddTable(1, {1000});
  TdxTableCell* cell = table->Rows()[0]->Cells()[0];
  TdxTableStyleCollection& styles = *FModel->TableStyles();
  TdxTableStyle* style = styles.GetItem(
      styles.Add(std::make_unique<TdxTableStyle>(FModel.get(), styles.GetItem(0), u"Floating")));
  TdxTableFloatingPosition& styled = *style->TableProperties()->FloatingPosition();
  styled.SetHorizontalAnchor(TdxHorizontalAnchorTypes::Margin);
  styled.SetHorizontalAlign(TdxHorizontalAlignMode::Center);
  table->SetStyleIndex(styles.IndexOf(style));
  ASSERT_FALSE(table->TableProperties()->UseFloatingPosition());
  const auto anchors = [&] {
    MemoryStream output;
    TdxDocTableCellActions(output, cell).CreateTableCellPropertyModifiers(1, true);
    return Opcodes(output.Data());
  };
  EXPECT_EQ(anchors(), (TOpcodes{0x2416, 0x6649, 0x360D}));
  // The table's own absolute position on both axes writes no anchors.
  TdxTableFloatingPosition& own = *table->TableProperties()->FloatingPosition();
  own.SetHorizontalAnchor(TdxHorizontalAnchorTypes::Margin);
  own.SetTableHorizontalPosition(720);
  EXPECT_EQ(anchors(), (TOpcodes{0x2416, 0x6649}));
}

TEST_F(DocTablePropertiesActionsTest, RowEndMarksWriteTheirModifiersInOrderAndReadBack) {
  TdxTable* table = AddTable(1, {1000, 2000, 1500});
  SetWidth(table->TableProperties()->CellMargins()->Left(), 108);
  SetWidth(table->TableProperties()->CellMargins()->Right(), 115);
  TdxTableRow* row = table->Rows()[0];
  TdxTableCell* first = row->Cells()[0];
  TdxTableCell* second = row->Cells()[1];
  TdxTableCell* third = row->Cells()[2];
  first->SetBackgroundColor(0xFF102030);
  TdxBorderBase& bottom = *second->Properties()->Borders()->BottomBorder();
  bottom.SetStyle(TdxBorderLineStyle::Single);
  bottom.SetWidth(Converter().TwipsToModelUnits(20));
  SetWidth(second->Properties()->CellMargins()->Left(), 72);
  third->SetVerticalAlignment(TdxVerticalAlignment::Center);
  second->SetVerticalMerging(TdxMergingState::Restart);
  third->SetHideCellMark(true);
  row->Properties()->Height()->SetType(TdxHeightUnitType::Exact);
  row->Properties()->Height()->SetValue(Converter().TwipsToModelUnits(400));

  const Bytes list = RowModifiers(row);
  EXPECT_EQ(Opcodes(list),
            (TOpcodes{0x2416, 0x2417, 0x6649, 0xD608, 0x563A, 0xD635, 0xD635, 0xD635, 0xD62F,
                      0xD632, 0xD670, 0xD62C, 0xD62B, 0xD642, 0x9407, 0x9602}));
  // Left 108 and right 115 twips: a half gap of 111.
  EXPECT_EQ(Bytes(list.end() - 4, list.end()), (Bytes{0x02, 0x96, 111, 0}));

  auto container = CreatePropertyContainerFromGrpprl(list, FFactory, nullptr);
  const TdxTableRowInfo& read = *container->TableRowInfo;
  // Each cell as wide as its grid column.
  const TdxTableGrid& grid = Grid(table);
  // The cells as a table definition, which other readers need to see a row.
  const TdxTableDefinitionOperand& definition = container->TableInfo->TableDefinition();
  EXPECT_EQ(definition.ColumnsCount, 3);
  ASSERT_EQ(definition.Positions.size(), 4u);
  ASSERT_EQ(grid.Columns().Count(), 3);
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_EQ(definition.Positions[i + 1] - definition.Positions[i],
              Converter().ModelUnitsToTwips(grid.GetColumn(i)->Width()));
  EXPECT_TRUE(read.InsertActions.Empty());
  EXPECT_EQ(container->TableInfo->TableStyleIndex, 3);
  EXPECT_EQ(read.RowLeftOffset, Converter().TwipsToModelUnits(111));
  ASSERT_EQ(read.OverrideCellBordersActions.Count(), 1);
  EXPECT_EQ(read.OverrideCellBordersActions[0]->StartIndex, 1);
  EXPECT_TRUE(
      read.OverrideCellBordersActions[0]->CellBorders.Contains(TdxDocTableCellBorder::Bottom));
  ASSERT_EQ(read.CellMarginsActions.Count(), 1);
  EXPECT_TRUE(read.CellMarginsActions[0]->CellBorders.Contains(TdxDocTableCellBorder::Left));
  EXPECT_EQ(read.CellMarginsActions[0]->WidthUnit.Value, 72);
  EXPECT_EQ(read.TableRowProperties->Height()->Type(), TdxHeightUnitType::Exact);
  EXPECT_EQ(read.TableRowProperties->Height()->Value(), Converter().TwipsToModelUnits(400));
  ASSERT_EQ(Shadings(list).size(), 1u);
  EXPECT_EQ(Shadings(list)[0].second, 3u) << "one colour per cell, empty where unset";
}

TEST_F(DocTablePropertiesActionsTest, RowEdgeCases) {
  // A nested row's end mark, and a cell wider than the format holds.
  TdxTable* table = AddTable(1, {40000});
  const Bytes nested = RowModifiers(table->Rows()[0], 2);
  EXPECT_EQ(Bytes(nested.begin(), nested.begin() + 9),
            (Bytes{0x16, 0x24, 1, 0x4B, 0x24, 1, 0x4C, 0x24, 1}));
  auto container = CreatePropertyContainerFromGrpprl(nested, FFactory, nullptr);
  const std::vector<int16_t>& positions = container->TableInfo->TableDefinition().Positions;
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_EQ(positions[1] - positions[0], 31680);

  // Shadings: 22 colours a modifier, then 22, then 20; an exact 22 cells
  // writes an empty second one, and cells past 63 get none.
  struct TCase {
    int32_t Cells;
    std::vector<std::pair<uint16_t, size_t>> Expected;
  };
  const TCase cases[] = {{21, {{0xD670, 21}}},
                         {22, {{0xD670, 22}, {0xD671, 0}}},
                         {66, {{0xD670, 22}, {0xD671, 22}, {0xD672, 20}}}};
  for (const TCase& c : cases) {
    TdxTable* wide = AddTable(1, std::vector<int32_t>(static_cast<size_t>(c.Cells), 100));
    EXPECT_EQ(Shadings(RowModifiers(wide->Rows()[0])), c.Expected) << c.Cells;
  }
}

TEST_F(DocTablePropertiesActionsTest, TheGridCountsPreferredWidthsOrAFixedWidthPerColumn) {
  TdxTable* table = AddTable(1, {1000, 0, 500});
  table->Rows()[0]->Cells()[2]->Properties()->PreferredWidth()->SetType(
      TdxWidthUnitType::FiftiethsOfPercent);
  TdxDocTableWidthsCalculator widths(&FLayoutConverter);
  EXPECT_FALSE(widths.CanUseCachedTableLayoutInfo(nullptr));
  const int32_t fallback = FLayoutConverter.ToLayoutUnits(168);
  const int32_t expected[] = {FLayoutConverter.ToLayoutUnits(Converter().TwipsToModelUnits(1000)),
                              fallback, fallback};
  for (int32_t i = 0; i < 3; ++i) {
    const TdxWidthsContentInfo info =
        widths.CalculateCellContentWidths(table->Rows()[0]->Cells()[i], 0, false);
    EXPECT_EQ(info.MinWidth, expected[i]) << i;
    EXPECT_EQ(info.MaxWidth, expected[i]) << i;
  }
  table->Rows()[0]->Cells()[1]->SetColumnSpan(3);
  EXPECT_EQ(widths.CalculateCellContentWidths(table->Rows()[0]->Cells()[1], 0, false).MinWidth,
            3 * fallback);
}

TEST_F(DocTablePropertiesActionsTest, TablesWriteTheirOwnModifiersInOrder) {
  TdxTable* table = AddTable(1, {1000});
  TdxTableProperties& own = *table->TableProperties();
  own.SetTableLayout(TdxRichEditTableLayoutType::Fixed);
  own.SetIsTableOverlap(false);
  own.SetTableStyleRowBandSize(2);
  own.SetTableAlignment(TdxRichEditTableRowAlignment::Center);
  SetWidth(own.TableIndent(), 360);
  TdxTableRow* row = table->Rows()[0];

  // Without the floating position the band sizes stay out. The new
  // table's default cell margins come bottom, left, right, top.
  const TOpcodes start = {0x3615, 0xD634, 0xD634, 0xD634, 0xD634, 0x548A, 0xF661, 0x3465};
  EXPECT_EQ(Opcodes(TableModifiers(row)), start);
  const Bytes list = TableModifiers(row);
  EXPECT_EQ(Bytes(list.begin(), list.begin() + 3), (Bytes{0x15, 0x36, 0})) << "fixed layout";
  EXPECT_EQ(Bytes(list.end() - 3, list.end()), (Bytes{0x65, 0x34, 1})) << "overlap not allowed";

  TdxTableFloatingPosition& position = *own.FloatingPosition();
  position.SetTextWrapping(TdxTextWrapping::Around);
  position.SetLeftFromText(Converter().TwipsToModelUnits(180));
  position.SetVerticalAlign(TdxVerticalAlignMode::Bottom);
  TOpcodes floating = start;
  floating.insert(floating.end(), {0x941F, 0x9410, 0x941E, 0x9411, 0x940E, 0x940F, 0x3488, 0x360D});
  EXPECT_EQ(Opcodes(TableModifiers(row)), floating);
  auto container = CreatePropertyContainerFromGrpprl(TableModifiers(row), FFactory, nullptr);
  const TdxTableProperties& read = *container->TableInfo->TableProperties;
  EXPECT_EQ(read.TableLayout(), TdxRichEditTableLayoutType::Fixed);
  EXPECT_EQ(read.TableAlignment(), TdxRichEditTableRowAlignment::Center);
  EXPECT_EQ(read.TableIndent()->Value(), Converter().TwipsToModelUnits(360));
  EXPECT_FALSE(read.IsTableOverlap());
  EXPECT_EQ(read.TableStyleRowBandSize(), 2);
  EXPECT_EQ(read.FloatingPosition()->LeftFromText(), Converter().TwipsToModelUnits(180));
  EXPECT_EQ(read.FloatingPosition()->VerticalAlign(), TdxVerticalAlignMode::Bottom);
}

TEST_F(DocTablePropertiesActionsTest, PositionCodes) {
  using H = TdxHorizontalAlignMode;
  using V = TdxVerticalAlignMode;
  const std::pair<H, int16_t> horizontal[] = {{H::Center, -4},   {H::Inside, -12}, {H::Left, 0},
                                              {H::Outside, -16}, {H::Right, -8},   {H::None, 1440}};
  for (const auto& [align, code] : horizontal)
    EXPECT_EQ(TdxDocTableActions::CalcTableHorizontalPositionTypeCode(align, 1440), code);
  const std::pair<V, int16_t> vertical[] = {{V::Bottom, -12}, {V::Center, -8},   {V::Inline, 0},
                                            {V::Inside, -16}, {V::Outside, -20}, {V::Top, -4},
                                            {V::None, 720}};
  for (const auto& [align, code] : vertical)
    EXPECT_EQ(TdxDocTableActions::CalcTableVerticalPositionTypeCode(align, 720), code);
}

TEST_F(DocTablePropertiesActionsTest, StylesAndEmptyTablesWriteTheirLayout) {
  MemoryStream output;
  TdxDocTableActions(output, FModel.get()).CreateTablePropertyModifiers();
  EXPECT_EQ(output.Data(), (Bytes{0x15, 0x36, 1}));
}

} // namespace
} // namespace zendrel::test
