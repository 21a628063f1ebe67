/*
 * Turns the tables of a document model into binary modifiers of the doc format, for cell
 * paragraphs, row end marks and table styles. The three writers share one pattern: a public Create
 * method runs private actions in a fixed order, and an action reads the model, converts lengths
 * where it has any, and writes commands through FWriter, often only when the property is set. The
 * row writer measures cells on a finished column grid passed to it, while the table writer works
 * from properties already merged with the style. The widths calculator supplies cell widths for
 * such a grid without laying out text.
 */
#include "formats/doc/DocTablePropertiesActions.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/Borders.h"
#include "engine/formatting/UnitInfo.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/tables/MergedTableProperties.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/TableStyle.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocTableCommands.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

using TTableOptions = TdxTablePropertiesOptions;
using TCellOptions = TdxTableCellPropertiesOptions;
using TRowOptions = TdxTableRowPropertiesOptions;

// The caller names the command type and the value type is deduced, so any narrowing to the type of
// the command's Value happens in the assignment below, not at the call.
template <class TCommand, class TValue>
void WriteTableValue(BinaryWriter& AWriter, TValue AValue) {
  TCommand command;
  command.Value = AValue;
  command.Write(AWriter);
}

// A cell side with its code in cell-range operands.
struct TCellSide {
  TdxDocTableCellBorder Side;
  // Bit tested in the cell's own options; CellBordersAction skips this side of a cell when it is
  // clear.
  int32_t BorderMask;
  // The same kind of bit for the margin of this side, tested by CellMarginsAction.
  int32_t MarginMask;
};
// Bottom, left, right, top: the order borders and margins are written in.
constexpr TCellSide CellSides[] = {
    {TdxDocTableCellBorder::Bottom, TCellOptions::MaskUseBottomBorder,
     TCellOptions::MaskUseBottomMargin},
    {TdxDocTableCellBorder::Left, TCellOptions::MaskUseLeftBorder, TCellOptions::MaskUseLeftMargin},
    {TdxDocTableCellBorder::Right, TCellOptions::MaskUseRightBorder,
     TCellOptions::MaskUseRightMargin},
    {TdxDocTableCellBorder::Top, TCellOptions::MaskUseTopBorder, TCellOptions::MaskUseTopMargin}};

// Top is the default branch, so a side added to CellSides without a case here would be written
// under its own code but with the top border's data.
TdxBorderBase* CellBorder(const TdxTableCellBorders& ABorders, TdxDocTableCellBorder ASide) {
  switch (ASide) {
  case TdxDocTableCellBorder::Bottom:
    return ABorders.BottomBorder();
  case TdxDocTableCellBorder::Left:
    return ABorders.LeftBorder();
  case TdxDocTableCellBorder::Right:
    return ABorders.RightBorder();
  default:
    return ABorders.TopBorder();
  }
}

// Falls back to the top as CellBorder does; the two switches and CellSides have to change
// together.
TdxMarginUnitBase* CellMargin(const TdxCellMargins& AMargins, TdxDocTableCellBorder ASide) {
  switch (ASide) {
  case TdxDocTableCellBorder::Bottom:
    return AMargins.Bottom();
  case TdxDocTableCellBorder::Left:
    return AMargins.Left();
  case TdxDocTableCellBorder::Right:
    return AMargins.Right();
  default:
    return AMargins.Top();
  }
}

// Cell-range operands hold their indexes in one byte. In a row within the format's 63 cells the
// index runs from 0 to 62 and passes unchanged.
uint8_t CellIndex(int32_t AIndex) {
  return static_cast<uint8_t>(AIndex);
}

// The cells of a row shaded by one modifier: from AFirst on, at most ACount.
template <class TCommand>
void WriteCellShadings(BinaryWriter& AWriter, const TdxTableCellCollection& ACells, int32_t AFirst,
                       int32_t ACount) {
  // A row that ends before this modifier's first cell writes nothing. With 30 cells the call
  // starting at 44 returns here.
  if (ACells.Count() < AFirst)
    return;
  // No modifier holds more than 22 cells.
  std::array<TdxAlphaColor, 22> colors{};
  // Bounded both by the row and by the array: with 30 cells, AFirst 22 and ACount 22, last is
  // min(30, 44) = 30 and eight colors are collected. The inner limit of 22 keeps count inside
  // colors whatever ACount is.
  const int32_t last = std::min(ACells.Count(), AFirst + std::min<int32_t>(ACount, 22));
  size_t count = 0;
  for (int32_t i = AFirst; i < last; ++i) {
    const TdxTableCellProperties& own = *ACells[i]->Properties();
    // Colors are matched to cells by position, so a cell without its own background still takes a
    // slot, filled with 0. Skipping it would move the colors of the cells after it one cell to the
    // left.
    colors[count++] = own.UseBackgroundColor() ? own.BackgroundColor() : 0;
  }
  TCommand().WriteColors(AWriter, std::span<const TdxAlphaColor>(colors.data(), count));
}

} // namespace

// ---- Cell paragraphs ----

TdxDocTableCellActions::TdxDocTableCellActions(MemoryStream& AOutput, TdxTableCell* ACell)
    : FWriter(AOutput), FCell(ACell) {}

TdxDocTableCellActions::~TdxDocTableCellActions() = default;

// ATableDepth is 1 for an outermost table and grows by one with each nesting. The test for more
// than 1 here and the one for less than 2 in the row writer draw the same line and must stay in
// step.
void TdxDocTableCellActions::CreateTableCellPropertyModifiers(int32_t ATableDepth,
                                                              bool AFinalParagraphInCell) {
  InTableAction();
  TableDepthAction(ATableDepth);
  InnerTableCellAction(ATableDepth, AFinalParagraphInCell);
  TableAnchorsAction();
}

void TdxDocTableCellActions::InTableAction() {
  WriteTableValue<TdxDocCommandInTable>(FWriter, true);
}

void TdxDocTableCellActions::TableDepthAction(int32_t ATableDepth) {
  WriteTableValue<TdxDocCommandTableDepth>(FWriter, ATableDepth);
}

// Only the last paragraph of a nested cell is marked as the cell's end. At depth 1 no such
// modifier is written, and at depth 2 or more the earlier paragraphs of the cell go without it
// too.
void TdxDocTableCellActions::InnerTableCellAction(int32_t ATableDepth, bool AFinalParagraphInCell) {
  if (AFinalParagraphInCell && ATableDepth > 1)
    WriteTableValue<TdxDocCommandInnerTableCell>(FWriter, true);
}

void TdxDocTableCellActions::TableAnchorsAction() {
  // The table's own position wins over its style's, as in the merged
  // properties; read straight from the one that holds it, since this runs
  // for every cell paragraph.
  const TdxTable& table = *FCell->Table();
  // The use flag, not the position's values, decides which source counts. A table without its own
  // position and without a style, or with a style that sets none, writes no anchors.
  const TdxTableProperties* source = table.TableProperties();
  if (!source->UseFloatingPosition()) {
    const TdxTableStyle* style = table.TableStyle();
    source = style ? style->TableProperties() : nullptr;
    if (!source || !source->UseFloatingPosition())
      return;
  }
  const TdxTableFloatingPositionInfo& position = *source->FloatingPosition()->Info();
  if (position.IsHorizontalAbsolutePositionUse() && position.IsVerticalAbsolutePositionUse())
    return;
  TdxDocCommandTablePosition(position).Write(FWriter);
}

// ---- Row end marks ----

TdxDocTableRowActions::TdxDocTableRowActions(MemoryStream& AOutput, TdxTableRow* ARow,
                                             const TdxTableGrid& AGrid)
    : FWriter(AOutput), FRow(ARow), FDocumentModel(ARow->DocumentModel()),
      FUnitConverter(*FDocumentModel->UnitConverter()), FGrid(AGrid) {}

// The table definition from InsertCellsAction goes out before the modifiers that name cells by
// index, so a reader applying them in order already has the cells they refer to. The style index
// also precedes the cells' own widths, borders and shadings. Keep both orders when adding an
// action.
void TdxDocTableRowActions::CreateTableRowPropertyModifiers(int32_t ATableDepth,
                                                            int32_t ATableStyleIndex) {
  TableDepthAction(ATableDepth);
  TableLeftAction();
  InsertCellsAction();
  TableStyleAction(ATableStyleIndex);
  PreferredCellWidthsAction();
  CellBordersAction();
  CellMarginsAction();
  CellShadingsAction();
  CellVerticalAlignmentAction();
  CellVerticalMergingAction();
  HideCellMarkAction();
  RowHeightAction();
  RowFlagsAction();
  WidthBeforeAndAfterAction();
  GapHalfAction();
}

// An outermost row ends with the plain trailer mark. A nested row ends with a paragraph that is
// marked both as the end of an inner cell and as an inner trailer, followed in either case by the
// depth.
void TdxDocTableRowActions::TableDepthAction(int32_t ATableDepth) {
  WriteTableValue<TdxDocCommandInTable>(FWriter, true);
  if (ATableDepth < 2) {
    WriteTableValue<TdxDocCommandTableTrailer>(FWriter, true);
  } else {
    WriteTableValue<TdxDocCommandInnerTableCell>(FWriter, true);
    WriteTableValue<TdxDocCommandInnerTableTrailer>(FWriter, true);
  }
  WriteTableValue<TdxDocCommandTableDepth>(FWriter, ATableDepth);
}

// Writes the same left edge that InsertCellsAction uses as its first boundary; a change to one
// formula belongs in the other, or the row's stated left and its definition would disagree. The
// modifier is left out when neither a width before, an indent nor a spacing is set.
void TdxDocTableRowActions::TableLeftAction() {
  const TdxTableProperties& table = *FRow->Table()->TableProperties();
  if (!FRow->Properties()->UseWidthBefore() && !table.UseTableIndent() && !table.UseCellSpacing())
    return;
  WriteTableValue<TdxDocCommandTableDxaLeft>(FWriter, GetTableIndent() + GetWidthBefore() -
                                                          GetCellSpacing());
}

void TdxDocTableRowActions::InsertCellsAction() {
  // The cells as a table definition: their boundaries from the row's left
  // edge. Other readers build a row only from a definition.
  const TdxTableCellCollection& cells = FRow->Cells();
  // A row of the format holds at most 63 cells: their boundaries fit on the
  // stack, and only a longer row of another format's model takes the heap.
  const size_t count = static_cast<size_t>(cells.Count()) + 1;
  // Left uninitialized on purpose of use: the code below fills exactly the first count entries,
  // and only those are handed to the command.
  std::array<int16_t, 64> onStack;
  std::vector<int16_t> onHeap;
  int16_t* positions = onStack.data();
  // N cells have N + 1 boundaries, so 63 cells need 64 entries and still fit, while 64 cells need
  // 65 and go to the heap.
  if (count > onStack.size()) {
    onHeap.resize(count);
    positions = onHeap.data();
  }
  // Boundaries stay within the widest page the format knows, 22 inches.
  int32_t position = GetTableIndent() + GetWidthBefore() - GetCellSpacing();
  // The clamp comes before the cast: 22 inches are 31680 twips, within the range of int16_t. Only
  // the stored value is clamped; position keeps its full value, so a negative start does not
  // distort the boundaries that follow.
  positions[0] = static_cast<int16_t>(std::clamp(position, -MaxLengthInTwips, MaxLengthInTwips));
  for (int32_t i = 0; i < cells.Count(); ++i) {
    // Running sum of widths. With an indent of 100, a spacing of 15, no width before and cells of
    // 1000 and 2000 twips, the boundaries are 85, 1085 and 3085.
    position += GetCellWidth(i);
    positions[i + 1] =
        static_cast<int16_t>(std::clamp(position, -MaxLengthInTwips, MaxLengthInTwips));
  }
  // The count passed is that of cells, one less than the boundaries in the span: two cells go with
  // three positions.
  TdxDocCommandTableDefinition().WriteBoundaries(FWriter, static_cast<uint8_t>(count - 1),
                                                 std::span<const int16_t>(positions, count));
}

void TdxDocTableRowActions::TableStyleAction(int32_t ATableStyleIndex) {
  WriteTableValue<TdxDocCommandChangeTableStyle>(FWriter, ATableStyleIndex);
}

// Unlike borders and margins, a width is written for every cell, with no test of a use flag. Equal
// neighbours are not joined into one range, so five cells give five modifiers.
void TdxDocTableRowActions::PreferredCellWidthsAction() {
  const TdxTableCellCollection& cells = FRow->Cells();
  TdxDocCommandPreferredTableCellWidth command;
  for (int32_t i = 0; i < cells.Count(); ++i) {
    // The one command is reused across the loop, so each pass has to set all its operand fields.
    // Equal start and end indexes make a range of a single cell.
    command.Operand->StartIndex = CellIndex(i);
    command.Operand->EndIndex = CellIndex(i);
    command.Operand->WidthUnit.ConvertFromWidthUnitInfo(*cells[i]->PreferredWidth()->Info(),
                                                        FUnitConverter);
    command.Write(FWriter);
  }
}

// Writes one modifier per side that the cell itself sets, in the order of CellSides. A cell with
// its own left and top borders gives two, left first; borders that come from the table or a style
// are not repeated here.
void TdxDocTableRowActions::CellBordersAction() {
  const TdxTableCellCollection& cells = FRow->Cells();
  TdxDocCommandOverrideCellBorders command;
  for (int32_t i = 0; i < cells.Count(); ++i) {
    const TdxTableCellBorders& borders = *cells[i]->Properties()->Borders();
    for (const TCellSide& side : CellSides) {
      if (!cells[i]->Properties()->GetUse(side.BorderMask))
        continue;
      command.Operand->StartIndex = CellIndex(i);
      command.Operand->EndIndex = CellIndex(i);
      // Assigned afresh rather than added to, because the command is reused: the operand must name
      // this side alone, or the border would also land on sides written earlier.
      command.Operand->CellBorders = TdxDocTableCellBorders{side.Side};
      command.Operand->Border.ConvertFromBorderInfo(*CellBorder(borders, side.Side)->Info(),
                                                    FUnitConverter);
      command.Write(FWriter);
    }
  }
}

// Follows the same scheme as CellBordersAction, with the margin bits in place of the border bits.
// Margins the cell does not set itself are left to the table's defaults, which TdxDocTableActions
// writes.
void TdxDocTableRowActions::CellMarginsAction() {
  const TdxTableCellCollection& cells = FRow->Cells();
  TdxDocCommandCellMargin command;
  for (int32_t i = 0; i < cells.Count(); ++i) {
    const TdxTableCellProperties& own = *cells[i]->Properties();
    for (const TCellSide& side : CellSides) {
      if (!own.GetUse(side.MarginMask))
        continue;
      command.Operand->StartIndex = CellIndex(i);
      command.Operand->EndIndex = CellIndex(i);
      command.Operand->CellBorders = TdxDocTableCellBorders{side.Side};
      command.Operand->WidthUnit.ConvertFromWidthUnitInfo(
          *CellMargin(*own.CellMargins(), side.Side)->Info(), FUnitConverter);
      command.Write(FWriter);
    }
  }
}

void TdxDocTableRowActions::CellShadingsAction() {
  // Three modifiers of 22, 22 and 20 cells; cells past 63 get none.
  const TdxTableCellCollection& cells = FRow->Cells();
  // The three calls must follow one another without a gap or overlap: they cover indexes 0 to 21,
  // 22 to 43 and 44 to 63. A row of 50 cells is split into 22, 22 and 6 colors.
  WriteCellShadings<TdxDocCommandDefineTableShadings>(FWriter, cells, 0, 22);
  WriteCellShadings<TdxDocCommandDefineTableShadings2nd>(FWriter, cells, 22, 22);
  WriteCellShadings<TdxDocCommandDefineTableShadings3rd>(FWriter, cells, 44, 20);
}

// Tests the cell's own use flag, so an alignment set explicitly is written even if it equals the
// default.
void TdxDocTableRowActions::CellVerticalAlignmentAction() {
  const TdxTableCellCollection& cells = FRow->Cells();
  TdxDocCommandCellRangeVerticalAlignment command;
  for (int32_t i = 0; i < cells.Count(); ++i) {
    const TdxTableCellProperties& own = *cells[i]->Properties();
    if (!own.UseVerticalAlignment())
      continue;
    command.Operand->StartIndex = CellIndex(i);
    command.Operand->EndIndex = CellIndex(i);
    command.Operand->VerticalAlignment = own.VerticalAlignment();
    command.Write(FWriter);
  }
}

// Each cell in a merge writes its own state, not just the one that starts it; a cell in state None
// writes nothing. This command takes a single cell index instead of a range.
void TdxDocTableRowActions::CellVerticalMergingAction() {
  const TdxTableCellCollection& cells = FRow->Cells();
  for (int32_t i = 0; i < cells.Count(); ++i) {
    if (cells[i]->VerticalMerging() == TdxMergingState::None)
      continue;
    TdxDocCommandVerticalMergeTableCells command;
    command.CellIndex = CellIndex(i);
    command.VerticalMerging = cells[i]->VerticalMerging();
    command.Write(FWriter);
  }
}

// Written only for cells that hide their mark; a missing modifier stands for a visible one, so
// false is never written.
void TdxDocTableRowActions::HideCellMarkAction() {
  const TdxTableCellCollection& cells = FRow->Cells();
  TdxDocCommandHideCellMark command;
  for (int32_t i = 0; i < cells.Count(); ++i) {
    if (!cells[i]->HideCellMark())
      continue;
    command.Operand->StartIndex = CellIndex(i);
    command.Operand->EndIndex = CellIndex(i);
    command.Operand->HideCellMark = true;
    command.Write(FWriter);
  }
}

void TdxDocTableRowActions::RowHeightAction() {
  const TdxTableRowProperties& own = *FRow->Properties();
  if (!own.UseHeight())
    return;
  // The reader takes the height as twips.
  TdxDocCommandTableRowHeight command;
  command.Value = FUnitConverter.ModelUnitsToTwips(own.Height()->Value());
  // The height type travels with the value, so the number is not read alone; both are skipped when
  // the row sets no height.
  command.Type = own.Height()->Type();
  command.Write(FWriter);
}

void TdxDocTableRowActions::RowFlagsAction() {
  const TdxTableRowProperties& own = *FRow->Properties();
  // The use flag decides whether the modifiers are written, and the value is passed on as it is.
  // An explicit false is therefore written too, which differs from not setting the property.
  if (own.UseCantSplit()) {
    // Both forms: older readers know only the first.
    WriteTableValue<TdxDocCommandTableRowCantSplit90>(FWriter, own.CantSplit());
    WriteTableValue<TdxDocCommandTableRowCantSplit>(FWriter, own.CantSplit());
  }
  if (own.UseHeader())
    WriteTableValue<TdxDocCommandTableRowHeader>(FWriter, own.Header());
}

// The use flags say only whether a width is written. The numbers come from the grid, not from the
// widths stored in the row, so that they agree with the boundaries in the table definition.
void TdxDocTableRowActions::WidthBeforeAndAfterAction() {
  const TdxTableRowProperties& own = *FRow->Properties();
  if (own.UseWidthBefore()) {
    TdxDocCommandWidthBefore command;
    command.WidthUnit.Type = TdxWidthUnitType::ModelUnits;
    // GetWidthBefore already returns twips, so the value is stored directly instead of going
    // through ConvertFromWidthUnitInfo as the preferred widths do.
    command.WidthUnit.Value = static_cast<int16_t>(GetWidthBefore());
    command.Write(FWriter);
  }
  if (own.UseWidthAfter()) {
    TdxDocCommandWidthAfter command;
    command.WidthUnit.Type = TdxWidthUnitType::ModelUnits;
    command.WidthUnit.Value = static_cast<int16_t>(GetWidthAfter());
    command.Write(FWriter);
  }
}

// One margin set is enough to write the gap; the side that is not set counts as 0 in GetGapHalf.
void TdxDocTableRowActions::GapHalfAction() {
  const TdxTableProperties& table = *FRow->Table()->TableProperties();
  if (table.UseLeftMargin() || table.UseRightMargin())
    WriteTableValue<TdxDocCommandTableDxaGapHalf>(FWriter, GetGapHalf());
}

int32_t TdxDocTableRowActions::GridWidth(int32_t AFirst, int32_t ACount) const {
  // A reader finds the grid from the rows' boundaries alone: a column the
  // grid squeezed to nothing would share its boundary with its neighbour and
  // be lost, moving the spans, grid before and grid after of the rows around
  // it. Each column keeps at least one twip (the grid's unit).
  const int32_t count = FGrid.Columns().Count();
  // Summed in 64 bits and clamped at the end, so wide columns cannot overflow on the way. Columns
  // of 100, 0 and 50 add up to 151, since the empty one counts as 1.
  int64_t result = 0;
  // Both ends are cut to the grid, so a row that claims more columns than exist adds up only those
  // that do, and a count of 0 gives 0.
  for (int32_t i = std::max(AFirst, 0); i < std::min(AFirst + ACount, count); ++i)
    result += std::max(FGrid.GetColumn(i)->Width(), 1);
  return ClampToInt32(result);
}

int32_t TdxDocTableRowActions::GetWidthBefore() const {
  return ConvertLayoutUnitsToTwips(GridWidth(0, FRow->GridBefore()));
}

// Counts back from the end of the grid: with 5 columns and 2 after, it sums columns 3 and 4. If
// the row claims 7, the start is -2 and GridWidth raises it to 0, summing the whole grid.
int32_t TdxDocTableRowActions::GetWidthAfter() const {
  const int32_t after = FRow->GridAfter();
  return ConvertLayoutUnitsToTwips(GridWidth(FGrid.Columns().Count() - after, after));
}

// Finds the cell's first column by adding the grid before and the spans of the cells to its left.
// With one column before and spans of 2 and 1, the second cell starts at column 3. A span below 1
// counts as 1 both here and for the cell's own width, which keeps the cells from sharing a column.
int32_t TdxDocTableRowActions::GetCellWidth(int32_t ACellIndex) const {
  const TdxTableCellCollection& cells = FRow->Cells();
  int32_t column = FRow->GridBefore();
  for (int32_t i = 0; i < ACellIndex; ++i)
    column += std::max(cells[i]->ColumnSpan(), 1);
  const int32_t width =
      ConvertLayoutUnitsToTwips(GridWidth(column, std::max(cells[ACellIndex]->ColumnSpan(), 1)));
  return std::min(width, MaxLengthInTwips);
}

// Reads the table's own properties, not the merged ones, and only lengths. A value that is unset,
// or given in another unit such as a percentage, gives 0, so callers can add and subtract the
// result without testing it.
int32_t TdxDocTableRowActions::OwnTableWidthInTwips(int32_t AMask,
                                                    const TdxWidthUnit& AWidth) const {
  const TdxTableProperties& table = *FRow->Table()->TableProperties();
  if (!table.GetUse(AMask) || AWidth.Type() != TdxWidthUnitType::ModelUnits)
    return 0;
  return FUnitConverter.ModelUnitsToTwips(AWidth.Value());
}

int32_t TdxDocTableRowActions::GetTableIndent() const {
  return OwnTableWidthInTwips(TTableOptions::MaskUseTableIndent,
                              *FRow->Table()->TableProperties()->TableIndent());
}

int32_t TdxDocTableRowActions::GetCellSpacing() const {
  return OwnTableWidthInTwips(TTableOptions::MaskUseCellSpacing,
                              *FRow->Table()->TableProperties()->CellSpacing());
}

int32_t TdxDocTableRowActions::GetGapHalf() const {
  const TdxCellMargins& margins = *FRow->Table()->TableProperties()->CellMargins();
  const int32_t left = OwnTableWidthInTwips(TTableOptions::MaskUseLeftMargin, *margins.Left());
  const int32_t right = OwnTableWidthInTwips(TTableOptions::MaskUseRightMargin, *margins.Right());
  // Both margins at 108 give 108; a left margin of 100 with no right one gives 50. The division
  // drops an odd twip.
  return (left + right) / 2;
}

// Grid widths are in layout units, so they pass through model units first: the unit converter
// turns only those into twips.
int32_t TdxDocTableRowActions::ConvertLayoutUnitsToTwips(int32_t AValue) const {
  return FUnitConverter.ModelUnitsToTwips(FLayoutConverter.ToModelUnits(AValue));
}

// ---- Tables ----

TdxDocTableActions::TdxDocTableActions(MemoryStream& AOutput, TdxTableRow* ARow,
                                       const TdxMergedTableProperties* ATableProperties)
    : FWriter(AOutput), FDocumentModel(ARow->DocumentModel()),
      FUnitConverter(*FDocumentModel->UnitConverter()) {
  TdxTable& table = *ARow->Table();
  const TdxTableProperties* exception = ARow->TablePropertiesException();
  // An exception object with no option set counts as no exception. When one does set something,
  // ATableProperties is not used, because the merge has to start from the exception's values.
  if (exception && exception->UseValue() != 0) {
    // Over the table's own: a row is read as a table of its own where its
    // placement or style differs.
    auto merged = std::make_unique<TdxMergedTableProperties>(*exception);
    // Merged into a copy of the exception, so neither the row's exception nor the table's merged
    // properties are changed.
    merged->Merge(*table.GetMergedWithStyleTableProperties());
    FProperties = Own(std::move(merged));
    FTableLayout = exception->UseTableLayout() ? exception->TableLayout() : table.TableLayout();
    // The spacing is kept as a bare pointer into the exception or the table, so the model must
    // stay unchanged in this respect until the modifiers are written.
    FCellSpacing = exception->UseCellSpacing() ? exception->CellSpacing()->Info()
                                               : table.TableProperties()->CellSpacing()->Info();
  } else {
    // Properties given by the caller are borrowed, not copied, and must outlive this writer; only
    // the set merged here is owned.
    FProperties =
        ATableProperties ? ATableProperties : Own(table.GetMergedWithStyleTableProperties());
    FTableLayout = table.TableLayout();
    FCellSpacing = table.TableProperties()->CellSpacing()->Info();
  }
}

// Own assigns FOwnProperties while FProperties is being initialized. This works because the class
// declares FOwnProperties before FProperties; with the two swapped, the owner would be constructed
// only after the assignment. FCellSpacing keeps its null default here, so CellSpacingAction writes
// nothing for a style.
TdxDocTableActions::TdxDocTableActions(MemoryStream& AOutput, const TdxTableStyle* ATableStyle)
    : FWriter(AOutput), FProperties(Own(ATableStyle->GetMergedTableProperties())),
      FDocumentModel(ATableStyle->DocumentModel()),
      FUnitConverter(*FDocumentModel->UnitConverter()),
      FTableLayout(TdxRichEditTableLayoutType::Autofit) {}

// Holds an empty merged set rather than a null pointer, so the actions can read FProperties
// without a check.
TdxDocTableActions::TdxDocTableActions(MemoryStream& AOutput,
                                       TdxCustomDocumentModel* ADocumentModel)
    : FWriter(AOutput), FProperties(Own(std::make_unique<TdxMergedTableProperties>())),
      FDocumentModel(ADocumentModel), FUnitConverter(*ADocumentModel->UnitConverter()),
      FTableLayout(TdxRichEditTableLayoutType::Autofit) {}

// Takes ownership and returns the bare pointer for FProperties, so both owned and borrowed
// properties are read the same way. A second call would free the set that FProperties still points
// to.
const TdxMergedTableProperties*
TdxDocTableActions::Own(std::unique_ptr<TdxMergedTableProperties> AProperties) {
  FOwnProperties = std::move(AProperties);
  return FOwnProperties.get();
}

// Defined here because the header only declares TdxMergedTableProperties, and deleting it through
// the unique_ptr needs the full type.
TdxDocTableActions::~TdxDocTableActions() = default;

// Asks the merged options, so a property set only in the style counts as used. The row writer's
// tests, by contrast, look at the table's own options.
bool TdxDocTableActions::Uses(int32_t AMask) const {
  return FProperties->Options()->GetValue(AMask);
}

void TdxDocTableActions::CreateTablePropertyModifiers() {
  PreferredWidthAction();
  AutofitAction();
  BordersAction();
  CellMarginsAction();
  AlignmentAction();
  IndentAction();
  CellSpacingAction();
  BackgroundColorAction();
  OverlapAction();
  FloatingPositionAction();
}

void TdxDocTableActions::PreferredWidthAction() {
  if (!Uses(TTableOptions::MaskUsePreferredWidth))
    return;
  TdxDocCommandPreferredTableWidth command;
  command.WidthUnit.ConvertFromWidthUnitInfo(FProperties->Info()->PreferredWidth(), FUnitConverter);
  command.Write(FWriter);
}

// Has no use test: a fixed layout is written as false, so the layout is stated for every table.
void TdxDocTableActions::AutofitAction() {
  WriteTableValue<TdxDocCommandTableAutoFit>(FWriter,
                                             FTableLayout == TdxRichEditTableLayoutType::Autofit);
}

void TdxDocTableActions::BordersAction() {
  if (!Uses(TTableOptions::MaskUseBorders))
    return;
  const TdxCombinedTableBordersInfo& borders = FProperties->Info()->Borders();
  // The operand's order: top, left, bottom, right, inside horizontal,
  // inside vertical.
  const TdxBorderInfo* sides[6] = {&borders.TopBorder(),
                                   &borders.LeftBorder(),
                                   &borders.BottomBorder(),
                                   &borders.RightBorder(),
                                   &borders.InsideHorizontalBorder(),
                                   &borders.InsideVerticalBorder()};
  TdxDocCommandTableBorders command;
  for (size_t i = 0; i < 6; ++i)
    command.Borders.Borders[i].ConvertFromBorderInfo(*sides[i], FUnitConverter);
  command.Write(FWriter);
}

// A default margin is written per side, each under its own test, because a table may set only
// some. The order matches CellSides, but the masks are those of the table options.
void TdxDocTableActions::CellMarginsAction() {
  const TdxCombinedCellMarginsInfo& margins = FProperties->Info()->CellMargins();
  const std::pair<int32_t, std::pair<TdxDocTableCellBorder, const TdxWidthUnitInfo*>> sides[] = {
      {TTableOptions::MaskUseBottomMargin, {TdxDocTableCellBorder::Bottom, &margins.Bottom()}},
      {TTableOptions::MaskUseLeftMargin, {TdxDocTableCellBorder::Left, &margins.Left()}},
      {TTableOptions::MaskUseRightMargin, {TdxDocTableCellBorder::Right, &margins.Right()}},
      {TTableOptions::MaskUseTopMargin, {TdxDocTableCellBorder::Top, &margins.Top()}}};
  for (const auto& [mask, side] : sides) {
    if (!Uses(mask))
      continue;
    TdxDocCommandCellMarginDefault command;
    command.CellSpacing.CellBorders = TdxDocTableCellBorders{side.first};
    command.CellSpacing.WidthUnit.ConvertFromWidthUnitInfo(*side.second, FUnitConverter);
    command.Write(FWriter);
  }
}

void TdxDocTableActions::AlignmentAction() {
  if (!Uses(TTableOptions::MaskUseTableAlignment))
    return;
  TdxDocCommandTableAlignment command;
  command.SetTableAlignment(FProperties->Info()->GeneralSettings().TableAlignment());
  command.Write(FWriter);
}

// Writes the merged indent in whatever unit it has, whereas GetTableIndent yields only the table's
// own indent and only in model units.
void TdxDocTableActions::IndentAction() {
  if (!Uses(TTableOptions::MaskUseTableIndent))
    return;
  TdxDocCommandWidthIndent command;
  command.WidthUnit.ConvertFromWidthUnitInfo(FProperties->Info()->Indent(), FUnitConverter);
  command.Write(FWriter);
}

void TdxDocTableActions::CellSpacingAction() {
  // The null test is needed as well as the option: the constructor for a style leaves FCellSpacing
  // null even when the style's merged options have the spacing set.
  if (!Uses(TTableOptions::MaskUseCellSpacing) || !FCellSpacing)
    return;
  TdxDocCommandCellSpacing command;
  // One width serves all four sides, so they are named together in one operand instead of in four
  // modifiers.
  command.CellSpacing.CellBorders =
      TdxDocTableCellBorders{TdxDocTableCellBorder::Top, TdxDocTableCellBorder::Left,
                             TdxDocTableCellBorder::Bottom, TdxDocTableCellBorder::Right};
  command.CellSpacing.WidthUnit.ConvertFromWidthUnitInfo(*FCellSpacing, FUnitConverter);
  command.Write(FWriter);
}

void TdxDocTableActions::BackgroundColorAction() {
  if (!Uses(TTableOptions::MaskUseBackgroundColor))
    return;
  TdxDocCommandTableBackgroundColor command;
  command.ShadingDescriptor.SetBackgroundColor(
      FProperties->Info()->GeneralSettings().BackgroundColor());
  command.Write(FWriter);
}

void TdxDocTableActions::OverlapAction() {
  // The modifier says that overlapping is not allowed.
  if (Uses(TTableOptions::MaskUseIsTableOverlap))
    WriteTableValue<TdxDocCommandTableOverlap>(
        FWriter, !FProperties->Info()->GeneralSettings().IsTableOverlap());
}

void TdxDocTableActions::FloatingPositionAction() {
  const TdxTableFloatingPositionInfo& position = FProperties->Info()->FloatingPosition();
  // A position counts only when text wraps around the table; the wrapping is tested along with the
  // option.
  if (!Uses(TTableOptions::MaskUseFloatingPosition) ||
      position.TextWrapping() != TdxTextWrapping::Around)
    return;
  const auto twips = [this](int32_t AValue) { return FUnitConverter.ModelUnitsToTwips(AValue); };
  WriteTableValue<TdxDocCommandBottomFromText>(FWriter, twips(position.BottomFromText()));
  WriteTableValue<TdxDocCommandLeftFromText>(FWriter, twips(position.LeftFromText()));
  WriteTableValue<TdxDocCommandRightFromText>(FWriter, twips(position.RightFromText()));
  WriteTableValue<TdxDocCommandTopFromText>(FWriter, twips(position.TopFromText()));
  // Alignment and distance share one value: the helper returns a code when the table is aligned
  // and the distance in twips otherwise.
  WriteTableValue<TdxDocCommandTableHorizontalPosition>(
      FWriter, CalcTableHorizontalPositionTypeCode(position.HorizontalAlign(),
                                                   twips(position.TableHorizontalPosition())));
  WriteTableValue<TdxDocCommandTableVerticalPosition>(
      FWriter, CalcTableVerticalPositionTypeCode(position.VerticalAlign(),
                                                 twips(position.TableVerticalPosition())));
  const TdxTableGeneralSettingsInfo& settings = FProperties->Info()->GeneralSettings();
  if (Uses(TTableOptions::MaskUseTableStyleRowBandSize))
    WriteTableValue<TdxDocCommandTableStyleRowBandSize>(FWriter, settings.TableStyleRowBandSize());
  if (Uses(TTableOptions::MaskUseTableStyleColBandSize))
    WriteTableValue<TdxDocCommandTableStyleColBandSize>(FWriter, settings.TableStyleColBandSize());
  TdxDocCommandTablePosition(position).Write(FWriter);
}

// An alignment wins over the distance: Center with a position of 500 gives -4, and None with 500
// gives 500. Left gives 0 whatever the position is.
int16_t TdxDocTableActions::CalcTableHorizontalPositionTypeCode(TdxHorizontalAlignMode AAlign,
                                                                int32_t APositionInTwips) {
  using H = TdxHorizontalAlignMode;
  switch (AAlign) {
  case H::Center:
    return -4;
  case H::Inside:
    return -12;
  case H::Left:
    return 0;
  case H::Outside:
    return -16;
  case H::Right:
    return -8;
  case H::None:
    break;
  }
  return static_cast<int16_t>(APositionInTwips);
}

// The vertical codes are a separate set and must not be shared with the horizontal ones: -4 is Top
// here but Center there, and Center here is -8.
int16_t TdxDocTableActions::CalcTableVerticalPositionTypeCode(TdxVerticalAlignMode AAlign,
                                                              int32_t APositionInTwips) {
  using V = TdxVerticalAlignMode;
  switch (AAlign) {
  case V::Bottom:
    return -12;
  case V::Center:
    return -8;
  case V::Inline:
    return 0;
  case V::Inside:
    return -16;
  case V::Outside:
    return -20;
  case V::Top:
    return -4;
  case V::None:
    break;
  }
  return static_cast<int16_t>(APositionInTwips);
}

// ---- The writer's grid ----

TdxDocTableWidthsCalculator::TdxDocTableWidthsCalculator(
    TdxDocumentModelUnitToLayoutUnitConverter* AConverter)
    : TdxTableWidthsCalculatorBase(AConverter, AConverter->ToLayoutUnits(7200)) {}

// Only a nonzero preferred width in model units is taken as it stands. A percentage, an automatic
// width or 0 falls back to the fixed width times the span, so a cell over three columns counts
// three times that width. The product is formed in 64 bits before the clamp.
TdxWidthsContentInfo TdxDocTableWidthsCalculator::CalculateCellContentWidths(TdxTableCell* ACell,
                                                                             int32_t, bool) {
  const TdxPreferredWidth& preferred = *ACell->PreferredWidth();
  int32_t width = 0;
  if (preferred.Type() == TdxWidthUnitType::ModelUnits && preferred.Value() != 0)
    width = ToLayoutUnits(preferred.Value());
  else
    width =
        ClampToInt32(static_cast<int64_t>(ToLayoutUnits(168)) * std::max(ACell->ColumnSpan(), 1));
  // The two widths are equal because no text is measured, which leaves no range between a
  // narrowest and a widest fit.
  return {width, width};
}

// No layout is kept for reuse, in line with CanUseCachedTableLayoutInfo, which always answers
// false. The grid passed by reference is not moved from and stays with the caller.
std::unique_ptr<TdxTableLayoutInfo>
TdxDocTableWidthsCalculator::CreateTableLayoutInfo(std::unique_ptr<TdxTableGrid>&, int32_t, bool,
                                                   bool, int32_t) const {
  return nullptr;
}

} // namespace zendrel
