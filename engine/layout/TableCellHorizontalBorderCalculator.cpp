/*
 * Cuts the line between two table rows into segments and picks a border for each. The calculator
 * turns a row into a separator index, fetches the rows on both sides and hands them to a border
 * iterator. That iterator advances one row iterator per side in step and ends a segment wherever
 * the cell above or below changes. A merged segment gets a null border; elsewhere the cell above
 * and the cell below compete. Positions only move to the right, so a border iterator serves a
 * single pass.
 */
#include "engine/layout/TableCellHorizontalBorderCalculator.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/formatting/Borders.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorderCalculator.h"

namespace zendrel {

// ---- Row iterators ---------------------------------------------------------------------

TdxTableCell* TdxTableCellIterator::CurrentCell() const {
  const TdxTableCellCollection& cells = FRow->Cells();
  return FCurrentCellIndex >= 0 && FCurrentCellIndex < cells.Count() ? cells[FCurrentCellIndex]
                                                                     : nullptr;
}

bool TdxTableCellIterator::EndOfRow() const {
  return FCurrentCellIndex >= FRow->Cells().Count();
}

// The iterator starts before the first cell, so one call is needed before the columns mean
// anything. The step past the last cell still returns true. With GridBefore 1 and spans 2 and 3
// the cells cover 1..2 and 3..5, and the step past them leaves start and end at 6.
bool TdxTableCellIterator::MoveNextCell() {
  if (EndOfRow())
    return false;
  ++FCurrentCellIndex;
  // Counts on from the end, not the start: SetStartColumnIndex may have moved the start into the
  // middle of a cell, while the end stays on the cell's edge.
  FCurrentStartColumnIndex =
      FCurrentCellIndex == 0 ? FRow->LayoutProperties().GridBefore : FCurrentEndColumnIndex + 1;
  if (TdxTableCell* cell = CurrentCell())
    FCurrentEndColumnIndex = FCurrentStartColumnIndex + cell->LayoutProperties().ColumnSpan - 1;
  else
    FCurrentEndColumnIndex = FCurrentStartColumnIndex;
  return true;
}

// Skips the cells that end before the new start; the cell that holds it stays current and keeps
// its end. In a cell on 1..4, a new start of 3 leaves 3..4.
void TdxTableCellIterator::SetStartColumnIndex(int32_t ANewStartColumnIndex) {
  if (ANewStartColumnIndex < FCurrentStartColumnIndex)
    RaiseInternalError();
  while (FCurrentEndColumnIndex < ANewStartColumnIndex && !EndOfRow())
    MoveNextCell();
  FCurrentStartColumnIndex = ANewStartColumnIndex;
}

int32_t TdxTableCellEmptyIterator::CurrentStartColumnIndex() const {
  RaiseInternalError();
}

int32_t TdxTableCellEmptyIterator::CurrentEndColumnIndex() const {
  RaiseInternalError();
}

void TdxTableCellEmptyIterator::SetStartColumnIndex(int32_t) {
  RaiseInternalError();
}

// ---- Border iterator -------------------------------------------------------------------

namespace {

std::unique_ptr<TdxTableCellIteratorBase> IteratorFor(TdxTableRow* ARow) {
  if (ARow)
    return std::make_unique<TdxTableCellIterator>(ARow);
  return std::make_unique<TdxTableCellEmptyIterator>();
}

} // namespace

TdxTableCellBorderIterator::TdxTableCellBorderIterator(TdxTableRow* AAboveRow,
                                                       TdxTableRow* ABelowRow) {
  if (!AAboveRow && !ABelowRow)
    RaiseInternalError();
  // A null row becomes an empty iterator. Its column queries raise the internal error, so MoveNext
  // must test for the end of a row before it reads columns.
  FAboveRowIterator = IteratorFor(AAboveRow);
  FBelowRowIterator = IteratorFor(ABelowRow);
  FAboveRowIterator->MoveNextCell();
  FBelowRowIterator->MoveNextCell();
}

TdxTableCellBorderIterator::~TdxTableCellBorderIterator() = default;

bool TdxTableCellBorderIterator::MoveNext() {
  TdxTableCellIteratorBase& above = *FAboveRowIterator;
  TdxTableCellIteratorBase& below = *FBelowRowIterator;
  // A row whose cells are all passed has no cell at its current index.
  const bool aboveDone = above.EndOfRow() || !above.CurrentCell();
  const bool belowDone = below.EndOfRow() || !below.CurrentCell();
  if (aboveDone && belowDone)
    return false;
  // Emits a segment that one row covers alone and moves that row past it; the other iterator stays
  // put.
  auto takeOne = [&](TdxTableCellIteratorBase& AIterator, bool AIsAbove, int32_t AEnd) {
    FCurrentStartColumnIndex = AIterator.CurrentStartColumnIndex();
    FCurrentEndColumnIndex = AEnd;
    FCurrentCellAbove = AIsAbove ? AIterator.CurrentCell() : nullptr;
    FCurrentCellBelow = AIsAbove ? nullptr : AIterator.CurrentCell();
    AIterator.SetStartColumnIndex(FCurrentEndColumnIndex + 1);
  };
  if (aboveDone) {
    takeOne(below, false, below.CurrentEndColumnIndex());
  } else if (belowDone) {
    takeOne(above, true, above.CurrentEndColumnIndex());
  } else {
    const int32_t a = above.CurrentStartColumnIndex();
    const int32_t b = below.CurrentStartColumnIndex();
    // The row that starts further left gets a segment up to the column before the other begins.
    // With a cell above on 0..4 and the first one below at 2, that is 0..1; both rows then stand
    // at 2.
    if (a < b) {
      takeOne(above, true, std::min(b - 1, above.CurrentEndColumnIndex()));
    } else if (b < a) {
      takeOne(below, false, std::min(a - 1, below.CurrentEndColumnIndex()));
    } else {
      // From a shared start the segment runs to the nearer cell end. Cells on 0..1 and 2..3 above,
      // and 0..2 and 3..3 below, give 0..1, 2..2 and 3..3.
      FCurrentStartColumnIndex = a;
      FCurrentEndColumnIndex =
          std::min(above.CurrentEndColumnIndex(), below.CurrentEndColumnIndex());
      FCurrentCellAbove = above.CurrentCell();
      FCurrentCellBelow = below.CurrentCell();
      above.SetStartColumnIndex(FCurrentEndColumnIndex + 1);
      below.SetStartColumnIndex(FCurrentEndColumnIndex + 1);
    }
  }
  return true;
}

bool TdxTableCellBorderIterator::IsVerticallyMerged() const {
  return FCurrentCellAbove && FCurrentCellBelow &&
         FCurrentCellAbove->VerticalMerging() != TdxMergingState::None &&
         FCurrentCellBelow->VerticalMerging() == TdxMergingState::Continue;
}

std::optional<TdxHorizontalCellBordersInfo> TdxTableCellBorderIterator::CurrentAboveInfo() const {
  if (!FCurrentCellAbove)
    return std::nullopt;
  return TdxHorizontalCellBordersInfo(FCurrentCellAbove, FCurrentCellBelow,
                                      FCurrentCellAbove->GetActualBottomCellBorder(),
                                      FCurrentStartColumnIndex, FCurrentEndColumnIndex);
}

std::optional<TdxHorizontalCellBordersInfo> TdxTableCellBorderIterator::CurrentBelowInfo() const {
  if (!FCurrentCellBelow)
    return std::nullopt;
  return TdxHorizontalCellBordersInfo(FCurrentCellAbove, FCurrentCellBelow,
                                      FCurrentCellBelow->GetActualTopCellBorder(),
                                      FCurrentStartColumnIndex, FCurrentEndColumnIndex);
}

TdxHorizontalCellBordersInfo TdxTableCellBorderIterator::CurrentMergedInfo() const {
  // The null border marks the segment as undrawn, yet it stays in the list and keeps its columns.
  return TdxHorizontalCellBordersInfo(FCurrentCellAbove, FCurrentCellBelow, nullptr,
                                      FCurrentStartColumnIndex, FCurrentEndColumnIndex);
}

// ---- Calculator ------------------------------------------------------------------------

std::unique_ptr<TdxHorizontalCellBordersInfoList>
TdxTableCellHorizontalBorderCalculator::GetTopBorders(TdxTableRow* ARow) const {
  return GetHorizontalBorders(ARow->IndexInTable());
}

std::unique_ptr<TdxHorizontalCellBordersInfoList>
TdxTableCellHorizontalBorderCalculator::GetBottomBorders(TdxTableRow* ARow) const {
  return GetHorizontalBorders(ARow->IndexInTable() + 1);
}

std::unique_ptr<TdxHorizontalCellBordersInfoList>
TdxTableCellHorizontalBorderCalculator::GetHorizontalBorders(int32_t ARowSeparatorIndex) const {
  // In a table of n rows, n above zero, separators 0 to n have a row on at least one side. Other
  // indexes leave both null, and the iterator's constructor raises the internal error.
  TdxTableRowCollection& rows = FTable->Rows();
  TdxTableRow* above = ARowSeparatorIndex > 0 && ARowSeparatorIndex - 1 < rows.Count()
                           ? rows[ARowSeparatorIndex - 1]
                           : nullptr;
  TdxTableRow* below = ARowSeparatorIndex >= 0 && ARowSeparatorIndex < rows.Count()
                           ? rows[ARowSeparatorIndex]
                           : nullptr;
  TdxTableCellBorderIterator iterator(above, below);
  auto result = std::make_unique<TdxHorizontalCellBordersInfoList>();
  while (iterator.MoveNext())
    result->push_back(iterator.IsVerticallyMerged()
                          ? iterator.CurrentMergedInfo()
                          : ResolveHorizontalBorder(FTable, iterator.CurrentAboveInfo(),
                                                    iterator.CurrentBelowInfo()));
  return result;
}

TdxHorizontalCellBordersInfo TdxTableCellHorizontalBorderCalculator::ResolveHorizontalBorder(
    TdxTable* ATable, const std::optional<TdxHorizontalCellBordersInfo>& AAboveInfo,
    const std::optional<TdxHorizontalCellBordersInfo>& ABelowInfo) {
  // At least one side must hold a value; a successful MoveNext ensures it.
  if (!AAboveInfo)
    return *ABelowInfo;
  if (!ABelowInfo)
    return *AAboveInfo;
  const TdxBorderBase* aboveBorder = AAboveInfo->Border();
  const TdxBorderBase* belowBorder = ABelowInfo->Border();
  const TdxBorderInfo* aboveInfo = aboveBorder ? aboveBorder->Info() : nullptr;
  const TdxBorderInfo* belowInfo = belowBorder ? belowBorder->Info() : nullptr;
  const TdxBorderInfo* winner =
      TdxTableBorderCalculator::GetVerticalBorderSource(ATable, aboveInfo, belowInfo);
  // The winner is recognised by pointer, so two cells sharing one border info yield the segment
  // from above.
  return winner == aboveInfo ? *AAboveInfo : *ABelowInfo;
}

} // namespace zendrel
