// The table, row and cell modifiers: lists as byte tables walked into the
// table records, and the modifiers written back.
#include <gtest/gtest.h>

#include "engine/formatting/UnitInfo.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/DocumentModel.h"
#include "engine/tables/TableFloatingPosition.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocCommandFactory.h"
#include "formats/doc/DocCommandHelper.h"
#include "formats/doc/DocTableCommands.h"
#include "platform/core/Construct.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

// Walk() turns a modifier list into a property container, and the tests look at the table, row,
// cell or frame info it made. In a list, each modifier is a two-byte opcode, low byte first,
// followed by its operand. The file version set on FFactory stays in force for later walks of the
// same test.
class DocTableCommandsTest : public ::testing::Test {
protected:
  std::unique_ptr<TdxDocPropertyContainer> Walk(const Bytes& AGrpprl) {
    return CreatePropertyContainerFromGrpprl(AGrpprl, FFactory, nullptr);
  }
  // The table info exists only if the list held a modifier that needs it, so call this only on
  // such containers. The reference points into the container and must not outlive it.
  static const TdxTableFloatingPosition& Position(const TdxDocPropertyContainer& AContainer) {
    return *AContainer.TableInfo->TableProperties->FloatingPosition();
  }
  // Expected values go through the model's own converter, so the tests do not depend on the unit
  // the model uses.
  int32_t Twips(int32_t AValue) { return FModel->UnitConverter()->TwipsToModelUnits(AValue); }
  template <class TCommand>
  static Bytes WrittenCommand(const TCommand& ACommand) {
    return Written([&](BinaryWriter& AWriter) { ACommand.Write(AWriter); });
  }
  // A shading list of ACount SHDs of the background colour blue.
  static Bytes ShadingList(uint16_t AOpcode, size_t ACount) {
    // The length is a single byte and an SHD takes 10, so ACount may be at most 25. The groups of
    // 22 used below give 220.
    Bytes result = {static_cast<uint8_t>(AOpcode), static_cast<uint8_t>(AOpcode >> 8),
                    static_cast<uint8_t>(ACount * 10)};
    for (size_t i = 0; i < ACount; ++i)
      result.insert(result.end(), {0, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0});
    return result;
  }

  std::unique_ptr<TdxDocumentModel> FModel = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxDocCommandFactory FFactory{FModel.get()};
};

TEST_F(DocTableCommandsTest, RowHeightReadsItsRuleFromTheSign) {
  using H = TdxHeightUnitType;
  // One signed word carries both rule and height: zero is automatic, a negative value exact and a
  // positive one a minimum. The height itself is kept without the sign.
  const std::pair<int16_t, H> cases[] = {{0, H::Auto}, {-400, H::Exact}, {400, H::Minimum}};
  for (const auto& [value, type] : cases) {
    auto container =
        Walk({0x07, 0x94, static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)});
    const TdxRowHeight& height = *container->TableRowInfo->TableRowProperties->Height();
    EXPECT_EQ(height.Type(), type) << value;
    EXPECT_EQ(height.Value(), Twips(std::abs(value))) << value;
  }
  TdxDocCommandTableRowHeight exact;
  exact.Type = H::Exact;
  exact.Value = 400;
  // An exact height of 400 is written as -400, which is 0xFE70, low byte first.
  EXPECT_EQ(WrittenCommand(exact), (Bytes{0x07, 0x94, 0x70, 0xFE}));
}

TEST_F(DocTableCommandsTest, PositionsAlignOrPlaceAndMakeTheTableFloat) {
  // 0xFFF8 is -8, a code for right alignment and not a distance, so the position stays 0. The
  // operand 0x05A0 below is a real position of 1440 twips.
  auto right = Walk({0x0E, 0x94, 0xF8, 0xFF});
  EXPECT_EQ(Position(*right).HorizontalAlign(), TdxHorizontalAlignMode::Right);
  EXPECT_EQ(Position(*right).TableHorizontalPosition(), 0);
  EXPECT_EQ(Position(*right).TextWrapping(), TdxTextWrapping::Around);
  auto placed = Walk({0x0E, 0x94, 0xA0, 0x05});
  EXPECT_EQ(Position(*placed).TableHorizontalPosition(), Twips(1440));
  // The style modifier 0x563A creates the table info without touching the position, so it supplies
  // the default alignment to compare with. Placing a table must not change that default.
  EXPECT_EQ(Position(*placed).HorizontalAlign(),
            Position(*Walk({0x3A, 0x56, 0, 0})).HorizontalAlign());
  EXPECT_EQ(Position(*placed).TextWrapping(), TdxTextWrapping::Around);
  // 0xFFEC is -20, again an alignment code in a field that otherwise holds a position; 0 is a code
  // too and means inline.
  EXPECT_EQ(Position(*Walk({0x0F, 0x94, 0xEC, 0xFF})).VerticalAlign(),
            TdxVerticalAlignMode::Outside);
  EXPECT_EQ(Position(*Walk({0x0F, 0x94, 0, 0})).VerticalAlign(), TdxVerticalAlignMode::Inline);
  // 0x00B4 is 180 for the left side and 0x0168 is 360 for the bottom, each from its own modifier.
  auto distances = Walk({0x10, 0x94, 0xB4, 0, 0x1F, 0x94, 0x68, 0x01});
  EXPECT_EQ(Position(*distances).LeftFromText(), Twips(180));
  EXPECT_EQ(Position(*distances).BottomFromText(), Twips(360));
}

TEST_F(DocTableCommandsTest, TableValuesReadIntoTheTableProperties) {
  using A = TdxRichEditTableRowAlignment;
  // Code 3 has no alignment of its own here and reads as left.
  const std::pair<uint8_t, A> alignments[] = {
      {0, A::Left}, {1, A::Center}, {2, A::Right}, {3, A::Left}};
  for (const auto& [code, alignment] : alignments)
    EXPECT_EQ(Walk({0x8A, 0x54, code, 0})->TableInfo->TableProperties->TableAlignment(), alignment);
  TdxDocCommandTableAlignment distribute;
  distribute.SetTableAlignment(A::Distribute);
  // Distribute has no code in this modifier and is written as 0, so it would read back as left.
  EXPECT_EQ(WrittenCommand(distribute), (Bytes{0x8A, 0x54, 0, 0}));

  // The overlap operand is inverted: 1 forbids overlapping. The spacing operand is 6 bytes: first
  // cell 0, limit 4, sides 0x0F, unit 3 and the value 0x0064, which is 100. Keep the container in
  // a variable, as the properties below refer into it.
  auto table = Walk({0x15, 0x36, 1,                              // autofit
                     0x65, 0x34, 1,                              // no overlap
                     0x33, 0xD6, 6, 0,    4,   0x0F, 3, 0x64, 0, // spacing, whatever its range
                     0x14, 0xF6, 3, 0xA0, 0x05});                // preferred width 1440 twips
  const TdxTableProperties& properties = *table->TableInfo->TableProperties;
  EXPECT_EQ(properties.TableLayout(), TdxRichEditTableLayoutType::Autofit);
  EXPECT_FALSE(properties.IsTableOverlap());
  EXPECT_EQ(properties.CellSpacing()->Type(), TdxWidthUnitType::ModelUnits);
  EXPECT_EQ(properties.CellSpacing()->Value(), 100);
  EXPECT_EQ(properties.PreferredWidth()->Value(), Twips(1440));
}

TEST_F(DocTableCommandsTest, RowValuesAndRangeOperandsGoToTheRowInfo) {
  const Bytes brc = {0, 0, 0, 0, 4, 1, 0, 0};
  // Plain words and cell ranges side by side. Merge and split go into one list told apart by a
  // flag, so their order in the file survives.
  Bytes list = {0x01, 0x96, 0xA0, 0x05,     // row left 1440
                0x02, 0x96, 0xFF, 0xFF,     // a negative gap is ignored
                0x24, 0x56, 1,    3,        // merge
                0x25, 0x56, 0,    2,        // split
                0x2B, 0xD6, 2,    2,    1}; // vertical merge of cell 2
  for (uint8_t first : {0, 1}) {
    // The length 11 covers the first cell, the limit, the sides and the 8 bytes of the border. The
    // two ranges overlap, so their order decides which border a shared cell gets and has to be
    // kept.
    list.insert(list.end(), {0x2F, 0xD6, 11, first, 2, 0x0F});
    list.insert(list.end(), brc.begin(), brc.end());
  }
  auto container = Walk(list);
  const TdxTableRowInfo& row = *container->TableRowInfo;
  EXPECT_TRUE(row.RowLeftAssigned);
  EXPECT_EQ(row.RowLeft, Twips(1440));
  // The gap of -1 leaves the flag unset, so a later stage can tell "not given" from an offset of
  // 0.
  EXPECT_FALSE(row.RowLeftOffsetAssigned);
  ASSERT_EQ(row.HorizontalMerging.size(), 2u);
  EXPECT_EQ(row.HorizontalMerging[0].LastCellIndex, 3);
  EXPECT_FALSE(row.HorizontalMerging[0].Split);
  EXPECT_TRUE(row.HorizontalMerging[1].Split);
  ASSERT_EQ(row.VerticalMerging.size(), 1u);
  EXPECT_EQ(row.VerticalMerging[0].CellIndex, 2);
  ASSERT_EQ(row.OverrideCellBordersActions.Count(), 2);
  EXPECT_EQ(row.OverrideCellBordersActions[0]->StartIndex, 0) << "in list order";
  EXPECT_EQ(row.OverrideCellBordersActions[1]->StartIndex, 1);
  auto gap = Walk({0x02, 0x96, 108, 0});
  EXPECT_TRUE(gap->TableRowInfo->RowLeftOffsetAssigned);
  EXPECT_EQ(gap->TableRowInfo->RowLeftOffset, Twips(108));
}

TEST_F(DocTableCommandsTest, OlderShadingsReadOnlyInOlderFiles) {
  // The same list of two shadings is read for version 0x00C1 and skipped for 0x010C.
  for (const auto& [version, count] : {std::pair{0x00C1, 2u}, std::pair{0x010C, 0u}}) {
    FFactory.SetVersion(version);
    auto container = Walk(ShadingList(0xD612, 2));
    EXPECT_EQ(container->TableRowInfo->CellShading1.size(), count) << version;
  }
  FFactory.SetVersion(0x00C1);
  // Pattern 0 gives the background colour (index 2), pattern 1 the
  // foreground colour (index 1).
  auto defaults = Walk({0x09, 0xD6, 4, 0x40, 0x00, 0x41, 0x04});
  const auto& shading = defaults->TableRowInfo->DefaultCellsShading;
  ASSERT_EQ(shading.size(), 2u);
  EXPECT_EQ(shading[0], IcoToColor(2));
  EXPECT_EQ(shading[1], IcoToColor(1));
}

TEST_F(DocTableCommandsTest, CellShadingPercentagesMixTheirColours) {
  FFactory.SetVersion(0x00C1);
  // The same table of words serves other shading tests; here the column with the expected cell
  // colour is used.
  for (const TShd80Case& c : Shd80Cases) {
    auto container =
        Walk({0x09, 0xD6, 2, static_cast<uint8_t>(c.Word), static_cast<uint8_t>(c.Word >> 8)});
    ASSERT_EQ(container->TableRowInfo->DefaultCellsShading.size(), 1u);
    EXPECT_EQ(container->TableRowInfo->DefaultCellsShading[0], c.Cell) << c.Word;
  }
  // The SHDs of the current cell shadings and the table's: 20 per cent
  // black over white.
  const Bytes shd = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 4, 0};
  Bytes cells = {0x70, 0xD6, 10};
  cells.insert(cells.end(), shd.begin(), shd.end());
  // Pattern 4 is 20 per cent: 0.2 * 0 + 0.8 * 255 = 204, which is 0xCC in each channel.
  EXPECT_EQ(Walk(cells)->TableCellInfo->CellColors.at(0), 0xFFCCCCCCu);
  Bytes table = {0x60, 0xD6, 10};
  table.insert(table.end(), shd.begin(), shd.end());
  EXPECT_EQ(Walk(table)->TableInfo->TableProperties->BackgroundColor(), 0xFFCCCCCCu);
}

TEST_F(DocTableCommandsTest, OlderCellRangeShadingsSetTheirCells) {
  // Operands: the first cell, the cell after the last, an SHD80.
  const uint16_t red = Shd80(0, 6, 0), blue = Shd80(0, 2, 0);
  const auto range = [](uint16_t AOpcode, uint8_t AFirst, uint8_t ALast, uint16_t AShd) {
    return Bytes{static_cast<uint8_t>(AOpcode), static_cast<uint8_t>(AOpcode >> 8), AFirst, ALast,
                 static_cast<uint8_t>(AShd),    static_cast<uint8_t>(AShd >> 8)};
  };
  const TdxAlphaColor r = IcoToColor(6), b = IcoToColor(2);
  // The limit is exclusive: 1 to 3 colours cells 1 and 2, and cell 0 is padded with 0. Opcode
  // 0x7628 colours every second cell, so 0 to 5 gives cells 1 and 3 of five. A range from 3 to 3
  // adds nothing, not even padding.
  const struct {
    Bytes List;
    std::vector<TdxAlphaColor> Expected;
  } cases[] = {
      {range(0x7627, 1, 3, red), {0, r, r}},
      {range(0x7628, 0, 5, red), {0, r, 0, r, 0}},
      // Over the row's defaults: cells outside the range keep theirs.
      {[&] {
         // Four blue defaults first, then red for cell 1 only. The defaults must come first, since
         // the range changes colours already in the list.
         Bytes list = {0x09, 0xD6, 8};
         for (int32_t i = 0; i < 4; ++i)
           list.insert(list.end(), {static_cast<uint8_t>(blue), static_cast<uint8_t>(blue >> 8)});
         const Bytes set = range(0x7627, 1, 2, red);
         list.insert(list.end(), set.begin(), set.end());
         return list;
       }(),
       {b, r, b, b}},
      {range(0x7627, 3, 3, red), {}}, // an empty range
  };
  FFactory.SetVersion(0x00C1);
  for (const auto& c : cases)
    EXPECT_EQ(Walk(c.List)->TableRowInfo->DefaultCellsShading, c.Expected) << c.List.size();
  // Later files carry the current forms, which the older ones must not
  // override.
  FFactory.SetVersion(0x010C);
  EXPECT_TRUE(Walk(range(0x7627, 0, 2, red))->TableRowInfo->DefaultCellsShading.empty());
}

TEST_F(DocTableCommandsTest, CellShadingsFillTheirPositions) {
  Bytes list = ShadingList(0xD670, 22);
  const Bytes second = ShadingList(0xD671, 1);
  list.insert(list.end(), second.begin(), second.end());
  auto container = Walk(list);
  // The first opcode covers cells 0 to 21 and the second starts at 22, so 22 + 1 colours are
  // present.
  EXPECT_EQ(container->TableCellInfo->CellColors.size(), 23u);
  // A later group before the first pads the colours it skips.
  auto padded = Walk(ShadingList(0xD672, 1));
  // The third group starts at cell 44, so a single colour there needs 44 empty ones before it to
  // stay at its own cell.
  ASSERT_EQ(padded->TableCellInfo->CellColors.size(), 45u);
  EXPECT_EQ(padded->TableCellInfo->CellColors[0], 0u);
  EXPECT_NE(padded->TableCellInfo->CellColors[44], 0u);
  // The same group repeated (a damaged list) keeps no more colours than a
  // row has cells, the latest first.
  Bytes repeated;
  for (int32_t i = 0; i < 50; ++i) {
    const Bytes group = ShadingList(0xD670, 22);
    repeated.insert(repeated.end(), group.begin(), group.end());
  }
  auto many = Walk(repeated);
  // 50 groups of 22 make 1100 colours, cut to 256. Without the limit a damaged list could grow the
  // row as far as the file allows.
  EXPECT_EQ(many->TableCellInfo->CellColors.size(), 256u);
  EXPECT_NE(many->TableCellInfo->CellColors[0], 0u);
}

TEST_F(DocTableCommandsTest, StyleAndGridMakeTableAndFrameInfosOnly) {
  auto container = Walk({0x3A, 0x56, 5, 0, 0x08, 0xD6, 0x04, 0x00, 0x01, 0, 0, 0});
  EXPECT_EQ(container->TableInfo->TableStyleIndex, 5);
  EXPECT_NE(container->FrameInfo, nullptr);
  // The infos are made on demand, so a null row info means that no modifier of the list concerned
  // the row.
  EXPECT_EQ(container->TableRowInfo, nullptr);
}

TEST_F(DocTableCommandsTest, CommandsWriteWholeModifiersThatReadBack) {
  Bytes override = {0x2F, 0xD6, 11, 1, 2, 0x0F, 0, 0, 0, 0, 4, 1, 0, 0};
  // The opcodes ending in 0xD6 carry a length byte that counts only the bytes after it; the others
  // have operands of a fixed size. Both sorts must come out whole, since a wrong length would
  // shift each modifier behind it.
  const Bytes lists[] = {{0x24, 0x56, 1, 3},
                         {0x2B, 0xD6, 2, 2, 1},
                         {0x21, 0x76, 1, 2, 0xA0, 0x05},
                         {0x35, 0xD6, 5, 0, 2, 3, 0xA0, 0x05},
                         {0x2C, 0xD6, 3, 0, 2, 1},
                         {0x32, 0xD6, 6, 0, 4, 0x0F, 3, 0x64, 0},
                         {0x17, 0xF6, 3, 0xA0, 0x05},
                         {0x0A, 0x74, 2, 0, 0x20, 0},
                         {0x0E, 0x94, 0xF8, 0xFF},
                         {0x0D, 0x36, 0x20},
                         ShadingList(0xD670, 3),
                         override};
  for (const Bytes& list : lists) {
    TdxDocCommandList commands;
    ParseGrpprl(list, FFactory, commands);
    // A single command means the parser took the whole list as one modifier and left no bytes to
    // be read as another.
    ASSERT_EQ(commands.Count(), 1u);
    // Compares the complete bytes, opcode and length included. The opcode in hex names the list
    // that failed.
    EXPECT_EQ(WrittenCommand(commands[0]), list) << std::hex << U16(list, 0);
  }
}

} // namespace
} // namespace zendrel::test
