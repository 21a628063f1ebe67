// The operands of property modifiers: byte tables from their layouts, the
// counts bounded by the operand, and what they apply to the model.
#include <gtest/gtest.h>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/Borders.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/UnitInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocOperands.h"
#include "platform/core/Construct.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

TEST(DocOperandsTest, WidthsReadTheirUnitAndWriteAutoWithoutAValue) {
  // The first byte is the unit and the next two the value. 0x13 is read as model units, and 7,
  // which names no unit here, as Nil.
  EXPECT_EQ(TdxWidthUnitOperand::FromByteArray(Bytes{0x13, 0x10, 0x00}, 0).Type,
            TdxWidthUnitType::ModelUnits);
  EXPECT_EQ(TdxWidthUnitOperand::FromByteArray(Bytes{7, 0x10, 0x00}, 0).Type,
            TdxWidthUnitType::Nil);
  TdxWidthUnitOperand width;
  width.Type = TdxWidthUnitType::Auto;
  width.Value = 1234;
  // The value 1234 is still set, but for Auto zeros are written in its place.
  EXPECT_EQ(width.GetBytes(), (std::array<uint8_t, 3>{0x01, 0x00, 0x00}));
  // The last two bytes, FF FF, are -1 as a signed number.
  EXPECT_EQ(TdxTableCellWidthOperand::FromByteArray(Bytes{0, 2, 3, 0xFF, 0xFF})->WidthUnit.Value, 0)
      << "a negative cell width reads as 0";
  TdxDocumentModelUnitTwipsConverter twips(96, 96);
  TdxWidthUnitInfo info;
  info.SetType(TdxWidthUnitType::ModelUnits);
  info.SetValue(40000);
  width.ConvertFromWidthUnitInfo(info, twips);
  // 40000 is cut to 31680 twips, which is 22 inches.
  EXPECT_EQ(width.Value, 31680);
}

TEST(DocOperandsTest, CellRangesKeepTheirLastCellAndWriteTheLimitBack) {
  // The second byte is the limit, one past the last cell. A limit of 0 wraps to the last cell 255,
  // and writing adds the 1 back, so 0 returns. The width is 0x0320, 800 twips.
  auto range = TdxColumnWidthOperand::FromByteArray(Bytes{1, 0, 0x20, 0x03});
  EXPECT_EQ(range->EndIndex, 255);
  EXPECT_EQ(range->WidthInTwips, 800);
  EXPECT_EQ(range->GetBytes(), (std::array<uint8_t, 4>{1, 0, 0x20, 0x03}));
  auto hide = TdxCellHideMarkOperand::FromByteArray(Bytes{0, 3, 1});
  // A limit of 3 makes cell 2 the last one.
  EXPECT_EQ(hide->EndIndex, 2);
  EXPECT_TRUE(hide->HideCellMark);
  EXPECT_EQ(Written([&](BinaryWriter& AWriter) { hide->Write(AWriter); }), (Bytes{0, 3, 1}));
  auto spacing = TdxCellSpacingOperand::FromByteArray(Bytes{0, 1, 0x0F, 3, 0x40, 0x01});
  EXPECT_TRUE(spacing->CellBorders.Contains(TdxDocTableCellBorder::Right));
  EXPECT_EQ(Written([&](BinaryWriter& AWriter) { spacing->Write(AWriter); }),
            (Bytes{0, 1, 0x0F, 3, 0x40, 0x01}));
}

TEST(DocOperandsTest, TabChangesReadWithinTheirOperand) {
  // Two deleted positions come first, then a tolerance for each, then the count of added tabs with
  // their positions and one descriptor byte each.
  auto close =
      TdxTabsOperandClose::FromByteArray(Bytes{2, 0x10, 0, 0x20, 0, 5, 0, 6, 0, 1, 0x30, 0, 0x2C});
  EXPECT_EQ(close->DeletedTabsPositions, (std::vector<int32_t>{16, 32}));
  EXPECT_EQ(close->Tolerances(), (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(close->AddedTabsPositions, (std::vector<int32_t>{48}));
  EXPECT_EQ(close->AddedTabs[0].Alignment, TdxRichEditTabAlignmentType::Left);
  EXPECT_EQ(close->AddedTabs[0].Leader, TdxRichEditTabLeaderType::MiddleDots);
  // Counts larger than the operand are cut to what it holds.
  auto cut = TdxTabsOperand::FromByteArray(Bytes{200, 0x10, 0});
  // After the count byte only two bytes are left, room for one position, and nothing remains for a
  // count of added tabs.
  EXPECT_EQ(cut->DeletedTabsCount, 1);
  EXPECT_EQ(cut->AddedTabsCount, 0);
  auto noAdds = TdxTabsOperand::FromByteArray(Bytes{0, 50, 0x10, 0, 0x01});
  // An added tab needs three bytes, two for its position and one for its descriptor; the three
  // left here hold one of the claimed 50.
  EXPECT_EQ(noAdds->AddedTabsCount, 1);

  TdxDocumentModelUnitTwipsConverter twips(96, 96);
  TdxTabFormattingInfo tabs;
  close->AddTabs(tabs, twips);
  // Deleted tabs are kept in the list beside the added one: 16, 32 and 48.
  EXPECT_EQ(tabs.Count(), 3);
  TdxTabsOperand written;
  written.ConvertFromFormattingTabInfo(tabs, twips);
  // The first byte counts the bytes after it: two deleted positions of two bytes, three bytes for
  // the added tab and the two counts, 9 in all. This form has no tolerances. The descriptor read
  // as 0x2C comes back as 0x28, since its low three bits hold the alignment.
  EXPECT_EQ(Written([&](BinaryWriter& AWriter) { written.Write(AWriter); }),
            (Bytes{2 * 2 + 3 + 2, 2, 0x10, 0, 0x20, 0, 1, 0x30, 0, 0x28}))
      << "middle dots write leader 5; a left alignment 0";
  TdxTabDescriptor equal{TdxRichEditTabAlignmentType::Decimal, TdxRichEditTabLeaderType::EqualSign};
  // Only the alignment, 3, is left in the byte; an equal sign leader adds no bits.
  EXPECT_EQ(equal.ToByte(), 3);
}

TEST(DocOperandsTest, TableDefinitionsHoldTheCellsTheirOperandHolds) {
  struct TCase {
    size_t Length;
    size_t Positions;
    int32_t Cells;
  };
  // Two cells need a count byte, three positions of two bytes and two descriptors of 20, 47 bytes
  // in all. A length of 46 leaves 39 after the positions, so one whole descriptor; 4 leaves three
  // after the count, so one whole position.
  const TCase cases[] = {{49, 3, 2}, {46, 3, 1}, {7, 3, 0}, {4, 1, 0}, {0, 0, 0}};
  for (const TCase& c : cases) {
    Bytes operand(c.Length, 0);
    // An operand of length 0 has no count byte to set.
    if (!operand.empty())
      operand[0] = 2;
    auto definition = TdxTableDefinitionOperand::FromByteArray(operand);
    EXPECT_EQ(definition->Positions.size(), c.Positions) << c.Length;
    EXPECT_EQ(definition->Cells.Count(), c.Cells) << c.Length;
  }
  Bytes cell(20, 0);
  // The flags share one word: horizontal merging in the lowest bits, vertical merging from bit 5,
  // vertical alignment from bit 7, the width unit from bit 9 and fit text in bit 12.
  Put16(cell, 0, 0x01 | (2 << 5) | (1 << 7) | (3 << 9) | 0x1000);
  Put16(cell, 2, 1440);
  auto descriptor = TdxTableCellDescriptor::FromByteArray(cell, 0);
  EXPECT_EQ(descriptor->HorizontalMerging, TdxMergingState::Restart);
  EXPECT_EQ(descriptor->VerticalMerging, TdxMergingState::Restart);
  EXPECT_EQ(descriptor->VerticalAlignment, TdxVerticalAlignment::Center);
  EXPECT_EQ(descriptor->Type, TdxWidthUnitType::ModelUnits);
  EXPECT_TRUE(descriptor->FitText);
  EXPECT_EQ(descriptor->PreferredWidth, 1440);
  EXPECT_TRUE(descriptor->TopBorder->NotUseBorder);
}

TEST(DocOperandsTest, TableLooksNameBuiltInStylesAndCopyTheirBorders) {
  EXPECT_EQ(TLP::BuiltInStyleName(16), u"Table Grid 1");
  // An index outside the built-in styles, above or below, gives an empty name, not an exception.
  EXPECT_TRUE(TLP::BuiltInStyleName(40).empty());
  EXPECT_TRUE(TLP::BuiltInStyleName(-1).empty());
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  auto look = TLP::FromByteArray(Bytes{1, 0, 1, 0});
  EXPECT_EQ(Written([&](BinaryWriter& AWriter) { look->Write(AWriter); }), (Bytes{1, 0, 1, 0}));
  ASSERT_NE(look->GetTableStyle(*model), nullptr);
  TdxTableProperties properties(model->MainPieceTable());
  look->ApplyProperties(properties, *model);
  EXPECT_EQ(properties.Borders()->TopBorder()->Style(), TdxBorderLineStyle::Single);
  // A second properties object is needed, as the first already has borders. Index 40 has no style
  // to copy from, so the top border stays Nil.
  TdxTableProperties untouched(model->MainPieceTable());
  TLP::FromByteArray(Bytes{40, 0, 1, 0})->ApplyProperties(untouched, *model);
  EXPECT_EQ(untouched.Borders()->TopBorder()->Style(), TdxBorderLineStyle::Nil);
  EXPECT_EQ(TLP::Clone(nullptr), nullptr);
}

TEST(DocOperandsTest, BordersApplyToTheirSides) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxDocumentModelUnitConverter& converter = *model->UnitConverter();
  Bytes borders(48, 0);
  for (size_t i = 0; i < 6; ++i) {
    // Each side gets its own width, so borders applied to the wrong sides would show. Widths are
    // in eighths of a point: 8 is one point, 20 twips, and the sixth border's 48 is six points,
    // 120 twips.
    borders[8 * i + 4] = static_cast<uint8_t>(8 * (i + 1)); // width
    borders[8 * i + 5] = i == 0 ? 3 : 1;                    // style
  }
  auto operand = TdxTableBordersOperand::FromByteArray(borders);
  EXPECT_EQ(Written([&](BinaryWriter& AWriter) { operand->Write(AWriter); }), borders);
  TdxTableProperties properties(model->MainPieceTable());
  operand->ApplyProperties(*properties.Borders(), converter);
  EXPECT_EQ(properties.Borders()->TopBorder()->Style(), TdxBorderLineStyle::Double);
  EXPECT_EQ(properties.Borders()->TopBorder()->Width(), converter.TwipsToModelUnits(20));
  EXPECT_EQ(properties.Borders()->InsideVerticalBorder()->Width(),
            converter.TwipsToModelUnits(120));

  // The range is the first cell alone, from 0 to the limit 1. In the sides byte 0x05 bit 0 is the
  // top and bit 2 the bottom, and the eight bytes after it are the one border both receive.
  Bytes override = {0, 1, 0x05, 0, 0, 0, 0, 8, 1, 0, 0};
  auto cellBorders = TdxTableBordersOverrideOperand::FromByteArray(override);
  EXPECT_EQ(Written([&](BinaryWriter& AWriter) { cellBorders->Write(AWriter); }), override);
  TdxTableCellProperties cell(model->MainPieceTable(), model->CellPropertiesOwner());
  cellBorders->ApplyProperties(*cell.Borders(), converter);
  EXPECT_EQ(cell.Borders()->TopBorder()->Style(), TdxBorderLineStyle::Single);
  EXPECT_EQ(cell.Borders()->BottomBorder()->Style(), TdxBorderLineStyle::Single);
  // The left side is not among the chosen bits and must keep its Nil style.
  EXPECT_EQ(cell.Borders()->LeftBorder()->Style(), TdxBorderLineStyle::Nil);
}

} // namespace
} // namespace zendrel::test
