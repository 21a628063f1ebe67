/*
 * Lays out the content of table cells as columns cut out of the parent's columns, so that a cell
 * can run on from one column or page to the next. The controller remembers the parent columns the
 * table has reached and an index to the current one; a new cell moves the index back, and
 * GetNextColumn reuses known columns before it asks the parent for another. For a nested table the
 * parent is itself such a controller, and the calls that move the index pass the step upwards to
 * keep the levels in line.
 */
#include "engine/layout/TableCellColumnController.h"

#include <algorithm>

#include "engine/layout/PageController.h"
#include "engine/layout/Row.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/tables/TableBorderAccessor.h"

namespace zendrel {

// ---- Cell column -------------------------------------------------------------------------

TdxTableCellColumn::TdxTableCellColumn(TdxColumn* AParent, TdxTableCell* ACell)
    : FParent(AParent), FCell(ACell) {}

TdxTableCellColumn::~TdxTableCellColumn() = default;

// Collects the cell's rows from the parent column again on each call and replaces the earlier
// collection, so do not keep the returned pointer across calls.
TdxRowCollection* TdxTableCellColumn::GetOwnRows() {
  FOwnRows = TdxTableCellViewInfo::GetRows(FParent->Rows(), FCell);
  return FOwnRows.get();
}

void TdxTableCellColumn::AddParagraphFrame(TdxSimpleParagraph* AParagraph) {
  TopLevelColumn()->AddParagraphFrame(AParagraph);
}

// ---- Cell column controller ----------------------------------------------------------------

TdxTableCellColumnController::TdxTableCellColumnController(
    TdxCustomColumnController* AParent, TdxColumn* ACurrentParentColumn, int32_t ALeft,
    int32_t ATop, int32_t AWidth, TdxTableViewInfo* ATableViewInfo, TdxTableCell* ACurrentCell)
    : FCurrentCell(ACurrentCell) {
  SetParent(AParent);
  // These three steps must come before StartNewCell, which looks the column up in
  // FGeneratedColumns. With the list still empty the index would become -1, and without
  // FCurrentParentColumn set the column would enter FColumns twice.
  FCurrentParentColumn = ACurrentParentColumn;
  FColumns.emplace_back(ACurrentParentColumn);
  FGeneratedColumns.emplace_back(ACurrentParentColumn);
  StartNewCell(ACurrentParentColumn, ALeft, ATop, AWidth, ACurrentCell);
  FGeneratedTableViewInfo.emplace_back(ATableViewInfo);
}

TdxTableCellColumnController::~TdxTableCellColumnController() {
  FCurrentParentColumn = nullptr;
}

void TdxTableCellColumnController::SetParent(TdxCustomColumnController* AValue) {
  // Leaving early for the same parent keeps this controller from being listed twice among its
  // children.
  if (FParent.Get() == AValue)
    return;
  if (FParent)
    FParent->Children()->Remove(this);
  FParent = AValue;
  if (FParent)
    FParent->Children()->Add(this);
}

// For content inside a cell the current parent column plays the part of the page, so the page
// argument is ignored. Without a current column the result is a default rectangle.
TRect TdxTableCellColumnController::GetCurrentPageBounds(TdxPage*) {
  TdxColumn* column = GetCurrentParentColumn();
  return column ? column->Bounds() : TRect{};
}

TRect TdxTableCellColumnController::GetCurrentPageClientBounds(TdxPage* APage) {
  return GetCurrentPageBounds(APage);
}

int32_t TdxTableCellColumnController::PageLastRunIndex() {
  return PageAreaController()->PageController()->PageLastRunIndex();
}

void TdxTableCellColumnController::AddInnerTable(TdxTableViewInfo* ATableViewInfo) {
  if (FCurrentCellViewInfo)
    FCurrentCellViewInfo->AddInnerTable(ATableViewInfo);
}

TdxCompleteFormattingResult
TdxTableCellColumnController::CompleteCurrentColumnFormatting(TdxColumn* AColumn) {
  // A column the table goes on using is not complete yet.
  if (FCurrentColumnIndex < GeneratedColumnCount() - 1)
    return TdxCompleteFormattingResult::Success;
  // Reached on the last generated column. With three columns, index 2 asks the parent, while 0 and
  // 1 return above.
  return FParent->CompleteCurrentColumnFormatting(AColumn);
}

TdxRow* TdxTableCellColumnController::CreateRow() {
  // Remembered because the cell view info may not be known yet; SetCurrentCellViewInfo fills it in
  // on this row later.
  FLastCreatedRow = new TdxTableCellRow(FCurrentCellViewInfo);
  return FLastCreatedRow.Get();
}

TdxColumn* TdxTableCellColumnController::NewCellColumn(TdxColumn* AParentColumn, int32_t ATop) {
  auto* column = new TdxTableCellColumn(AParentColumn, FCurrentCell);
  const TRect& bounds = AParentColumn->Bounds();
  const int32_t left = bounds.Left + FLeft;
  // With a parent from 100 to 500 across and a bottom of 900, FLeft 20, FWidth 150 and ATop 300
  // give left 120, right 270, bottom 900. If ATop is 950, the bottom becomes 950 too, so the
  // height is zero and not negative.
  column->SetBounds(TRect{left, ATop, left + FWidth, std::max(ATop, bounds.Bottom)});
  FCellColumns.emplace_back(column);
  return column;
}

TdxColumn* TdxTableCellColumnController::GetNextColumn(TdxColumn*, bool AKeepFloatingObjects) {
  // If one cell has already reached column 1, the next cell starting in column 0 gets that same
  // column here instead of a new one.
  ++FCurrentColumnIndex;
  if (FCurrentColumnIndex < GeneratedColumnCount()) {
    // A reused column needs no new one from the parent, but an outer cell controller must still
    // step along. In the other branch the parent advances through its own GetNextColumn.
    if (auto* parent = dynamic_cast<TdxTableCellColumnController*>(FParent.Get()))
      parent->MoveToNextColumn();
  } else {
    FGeneratedColumns.emplace_back(
        FParent->GetNextColumn(FCurrentParentColumn, AKeepFloatingObjects));
  }
  TdxColumn* column = FGeneratedColumns[static_cast<size_t>(FCurrentColumnIndex)].Get();
  if (column != FCurrentParentColumn)
    FColumns.emplace_back(column);
  FCurrentParentColumn = column;
  return NewCellColumn(column, column->Bounds().Top);
}

void TdxTableCellColumnController::StartNewCell(TdxColumn* ACurrentParentColumn, int32_t ALeft,
                                                int32_t ATop, int32_t AWidth,
                                                TdxTableCell* ACurrentCell) {
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FCurrentCell = ACurrentCell;
  SetCurrentParentColumn(ACurrentParentColumn);
}

void TdxTableCellColumnController::SetCurrentParentColumn(TdxColumn* AColumn, bool AUpToTheTop) {
  auto it =
      std::find(FGeneratedColumns.begin(), FGeneratedColumns.end(), RefPtr<TdxColumn>(AColumn));
  // An unknown column gives index -1, which makes GetCurrentParentColumn return null even though
  // FCurrentParentColumn is set just below.
  FCurrentColumnIndex =
      it == FGeneratedColumns.end() ? -1 : static_cast<int32_t>(it - FGeneratedColumns.begin());
  if (AColumn != FCurrentParentColumn) {
    FCurrentParentColumn = AColumn;
    FColumns.emplace_back(AColumn);
  }
  if (!AUpToTheTop)
    return;
  // Unwraps one level: the column set here is a cell column of the outer table, so its own parent
  // is the column the outer controller must go to.
  auto* parent = dynamic_cast<TdxTableCellColumnController*>(FParent.Get());
  auto* cellColumn = dynamic_cast<TdxTableCellColumn*>(AColumn);
  if (parent && cellColumn)
    parent->SetCurrentParentColumn(cellColumn->Parent());
}

TdxColumn* TdxTableCellColumnController::GetStartColumn() {
  TdxColumn* parent = GetCurrentParentColumn();
  // Falls back to FCurrentParentColumn when the index names no generated column. The first column
  // of a cell starts at FTop, later ones at the top of their parent column.
  return NewCellColumn(parent ? parent : FCurrentParentColumn, FTop);
}

// Steps on without creating a column or adding to FColumns. Past the last generated column,
// FCurrentParentColumn keeps its old value.
void TdxTableCellColumnController::MoveToNextColumn() {
  ++FCurrentColumnIndex;
  if (auto* parent = dynamic_cast<TdxTableCellColumnController*>(FParent.Get()))
    parent->MoveToNextColumn();
  if (TdxColumn* column = GetCurrentParentColumn())
    FCurrentParentColumn = column;
}

std::unique_ptr<TdxTableCellVerticalAnchor>
TdxTableCellColumnController::GetMaxAnchor(const TdxTableCellVerticalAnchor* AAnchor1,
                                           const TdxTableCellVerticalAnchor* AAnchor2) {
  // The larger position is lower on the page: 120 and 150 give 150, and a tie takes AAnchor2. The
  // borders come from AAnchor1 in either case, so the order of the arguments matters.
  const TdxTableCellVerticalAnchor* lower =
      AAnchor2->VerticalPosition() < AAnchor1->VerticalPosition() ? AAnchor1 : AAnchor2;
  auto result = std::make_unique<TdxTableCellVerticalAnchor>(
      lower->VerticalPosition(), lower->BottomTextIndent(),
      TdxHorizontalCellBordersInfoList::Clone(AAnchor1->CellBorders()));
  result->SetRemainders(lower->PositionRemainder(), lower->IndentRemainder());
  return result;
}

void TdxTableCellColumnController::SetCurrentCellViewInfo(TdxTableCellViewInfo* ACellViewInfo) {
  // Updates the row made before this cell view info was known; rows created later get it in
  // CreateRow.
  if (FLastCreatedRow)
    FLastCreatedRow->SetCellViewInfo(ACellViewInfo);
  FCurrentCellViewInfo = ACellViewInfo;
}

TdxColumn* TdxTableCellColumnController::GetCurrentParentColumn() const {
  return FCurrentColumnIndex >= 0 && FCurrentColumnIndex < GeneratedColumnCount()
             ? FGeneratedColumns[static_cast<size_t>(FCurrentColumnIndex)].Get()
             : nullptr;
}

TdxColumn* TdxTableCellColumnController::GetFirstParentColumn() const {
  // Safe on an empty check because the constructor adds one column and RemoveGeneratedColumn
  // refuses to drop the last.
  return FGeneratedColumns.front().Get();
}

TdxColumn* TdxTableCellColumnController::GetLastParentColumn() const {
  return FGeneratedColumns.back().Get();
}

TdxColumn* TdxTableCellColumnController::GetTopLevelParentColumn() const {
  if (auto* parent = dynamic_cast<TdxTableCellColumnController*>(FParent.Get()))
    return parent->GetTopLevelParentColumn();
  return GetCurrentParentColumn();
}

// Uses the column index, so table view infos must be added in the same order as the generated
// columns.
TdxTableViewInfo* TdxTableCellColumnController::GetCurrentGeneratedTableViewInfo() const {
  return FCurrentColumnIndex >= 0 &&
                 FCurrentColumnIndex < static_cast<int32_t>(FGeneratedTableViewInfo.size())
             ? FGeneratedTableViewInfo[static_cast<size_t>(FCurrentColumnIndex)].Get()
             : nullptr;
}

void TdxTableCellColumnController::AddGeneratedTableViewInfo(TdxTableViewInfo* ATableViewInfo) {
  FGeneratedTableViewInfo.emplace_back(ATableViewInfo);
}

void TdxTableCellColumnController::RemoveGeneratedTableViewInfo(TdxTableViewInfo* ATableViewInfo) {
  auto it = std::find(FGeneratedTableViewInfo.begin(), FGeneratedTableViewInfo.end(),
                      RefPtr<TdxTableViewInfo>(ATableViewInfo));
  if (it != FGeneratedTableViewInfo.end())
    FGeneratedTableViewInfo.erase(it);
}

void TdxTableCellColumnController::RemoveGeneratedColumn(TdxColumn* AColumn) {
  if (GeneratedColumnCount() < 2)
    return;
  // Drops the last column without comparing it with AColumn. If the index pointed there, it moves
  // back: from 2 to 1 when two columns remain.
  FGeneratedColumns.pop_back();
  if (FCurrentColumnIndex >= GeneratedColumnCount()) {
    FCurrentColumnIndex = GeneratedColumnCount() - 1;
    FCurrentParentColumn = FGeneratedColumns.back().Get();
  }
  if (auto* pages = dynamic_cast<TdxColumnController*>(FParent.Get()))
    pages->RemoveGeneratedColumn(AColumn);
}

} // namespace zendrel
