/*
 * Tracks which tables the layout is inside with a stack of states: a no-table state at the bottom
 * and one table state above it for each open nesting level. A new paragraph's cell goes to the top
 * state, which may open tables, while row and column events are passed to every state. Leaving a
 * table closes its state before popping it and lets the state below handle the next cell. The
 * table breaks are stored beside the stack and survive a Reset.
 */
#include "engine/layout/TablesController.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/layout/ColumnController.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageAreaController.h"
#include "engine/layout/PageController.h"
#include "engine/layout/RowsController.h"
#include "engine/layout/TableViewInfoManager.h"
#include "engine/layout/TablesControllerTableState.h"
#include "engine/model/Paragraph.h"
#include "engine/tables/Table.h"

namespace zendrel {

namespace {

// Null when the column controller has no page area controller; callers then skip the page
// notifications.
TdxPageController* PageControllerOf(TdxRowsController* ARowsController) {
  TdxPageAreaController* areas = ARowsController->ColumnController()->PageAreaController();
  return areas ? areas->PageController() : nullptr;
}

} // namespace

// A null cell means the paragraph lies outside tables. Table formatting is announced to the page
// controller here, before the outermost table opens; nested tables don't come through this state.
// LeaveCurrentTableCore announces the end.
void TdxTablesControllerNoTableState::EnsureCurrentCell(TdxTableCell* ACell) {
  if (!ACell)
    return;
  if (TdxPageController* pages = PageControllerOf(RowsController()))
    pages->BeginTableFormatting();
  TablesController()->StartNewTable(ACell);
}

TdxCanFitCurrentRowToColumnResult
TdxTablesControllerNoTableState::CanFitRowToColumn(int32_t ALastTextRowBottom, TdxColumn* AColumn) {
  // A row is refused only if the column already holds rows. In an empty column even a row that is
  // too tall is accepted, since the next column might not hold it either. With a column bottom of
  // 1000, a row ending at 1000 fits and one ending at 1001 doesn't.
  if (RowsController()->CurrentColumnHasRows() && AColumn->Bounds().Bottom < ALastTextRowBottom)
    return TdxCanFitCurrentRowToColumnResult::PlainRowNotFitted;
  return TdxCanFitCurrentRowToColumnResult::RowFitted;
}

// The stack must not be empty. The caller receives ownership, so ignoring the result destroys the
// state.
std::unique_ptr<TdxTablesControllerStateBase> TdxTablesControllerStateBaseStack::Pop() {
  std::unique_ptr<TdxTablesControllerStateBase> result = std::move(FItems.back());
  FItems.pop_back();
  return result;
}

TdxTablesController::TdxTablesController(TdxPageController* APageController,
                                         TdxRowsController* ARowsController)
    : FRowsController(ARowsController), FPageController(APageController) {
  FStates.Push(std::make_unique<TdxTablesControllerNoTableState>(this, ARowsController));
}

TdxTablesController::~TdxTablesController() {
  PopAllStates();
}

void TdxTablesController::PopAllStates() {
  // The innermost table goes first: its manager refers to the enclosing one.
  while (FStates.Count() > 0)
    FStates.Pop();
}

std::unique_ptr<TdxTableViewInfoManager> TdxTablesController::CreateTableViewInfoManager(
    TdxTableViewInfoManager* AParentTableViewInfoManager, TdxPageController* APageController,
    TdxRowsController* ARowsController) {
  return std::make_unique<TdxTableViewInfoManager>(AParentTableViewInfoManager, APageController,
                                                   ARowsController);
}

void TdxTablesController::BeginParagraph(TdxParagraph* AParagraph) {
  State()->EnsureCurrentCell(AParagraph->GetCell());
}

// Opens missing enclosing tables first, by recursion through the parent cells. The count less one
// is the number of tables open. With only the no-table state (0 open) and a cell at level 2, the
// calls descend to level 0, which opens the top-level table, then levels 1 and 2 are opened on the
// way back, leaving four states. A nested table without a parent cell raises.
void TdxTablesController::StartNewTable(TdxTableCell* ANewCell) {
  TdxTable* table = ANewCell->Table();
  if (FStates.Count() - 1 < table->NestedLevel()) {
    if (!table->ParentCell())
      RaiseInternalError();
    StartNewTable(table->ParentCell());
  }
  if (table->NestedLevel() <= 0)
    StartTopLevelTable(ANewCell);
  else
    StartInnerTable(ANewCell);
}

void TdxTablesController::StartTopLevelTable(TdxTableCell* ANewCell) {
  FRowsController->NewTableStarted();
  // Tells the new state whether the table is the first content of its column.
  const bool first = FRowsController->CurrentColumn()->Rows()->Empty();
  FStates.Push(
      std::make_unique<TdxTablesControllerTableState>(this, ANewCell, first, SimpleView()));
}

void TdxTablesController::StartInnerTable(TdxTableCell* ACell) {
  FRowsController->NewTableStarted();
  // Read before the push, while the enclosing table's state is still on top; the new table comes
  // first in its parent cell if that cell's view info is empty so far.
  auto* enclosing = dynamic_cast<TdxTablesControllerTableState*>(State());
  const bool first = enclosing && enclosing->CurrentCellViewInfoEmpty();
  FStates.Push(std::make_unique<TdxTablesControllerTableState>(this, ACell, first, SimpleView()));
}

// Runs from the innermost table outwards, whereas the row and column notifications below run from
// the bottom of the stack up.
void TdxTablesController::EndParagraph(TdxRow* ALastRow) {
  for (int32_t i = FStates.Count() - 1; i >= 0; --i)
    FStates.GetItem(i)->EndParagraph(ALastRow);
}

void TdxTablesController::OnCurrentRowFinished() {
  for (int32_t i = 0; i < FStates.Count(); ++i)
    FStates.GetItem(i)->OnCurrentRowFinished();
}

void TdxTablesController::UpdateCurrentCellBottom(int32_t ABottom) {
  for (int32_t i = 0; i < FStates.Count(); ++i)
    FStates.GetItem(i)->UpdateCurrentCellBottom(ABottom);
}

void TdxTablesController::UpdateCurrentCellHeight() {
  TdxRow* row = FRowsController->CurrentRow();
  for (int32_t i = 0; i < FStates.Count(); ++i)
    FStates.GetItem(i)->UpdateCurrentCellHeight(row);
}

void TdxTablesController::BeforeMoveRowToNextColumn() {
  for (int32_t i = 0; i < FStates.Count(); ++i)
    FStates.GetItem(i)->BeforeMoveRowToNextColumn();
}

void TdxTablesController::AfterMoveRowToNextColumn() {
  for (int32_t i = 0; i < FStates.Count(); ++i)
    FStates.GetItem(i)->AfterMoveRowToNextColumn();
}

// Asks the states from the innermost outwards until one answers with a non-negative value; a
// negative one passes the question to the enclosing state. If none answers, the result is 0.
int32_t TdxTablesController::RollbackToStartOfRowTableOnFirstCellRowColumnOverfull() {
  bool first = false;
  if (IsInsideTable())
    if (auto* top = dynamic_cast<TdxTablesControllerTableState*>(State()))
      first = top->IsFirstTableRowViewInfoInColumn();
  // A state that rolls back to its table's start leaves the stack.
  const int32_t top = FStates.Count() - 1;
  // Counting down keeps the index valid when the state just asked has been popped. Both the flag
  // and the top index are taken before the loop, so they describe the stack as it was at the
  // start.
  for (int32_t i = top; i >= 0; --i) {
    const int32_t result =
        FStates.GetItem(i)->RollbackToStartOfRowTableOnFirstCellRowColumnOverfull(first, i == top);
    if (result >= 0)
      return result;
  }
  return 0;
}

// Does nothing unless a table state is on top. The state must finish its table before the pop
// destroys it, and the page controller hears of the end only when the outermost table has been
// left.
void TdxTablesController::LeaveCurrentTableCore() {
  auto* top = dynamic_cast<TdxTablesControllerTableState*>(State());
  if (!top)
    return;
  top->LeaveCurrentTable(false, false);
  ReturnToPrevState();
  if (!IsInsideTable())
    if (TdxPageController* pages = PageControllerOf(FRowsController))
      pages->EndTableFormatting();
}

// Closes a single level. The state then on top decides what the next cell means: a cell of its own
// table, another table to open, or no table at all.
void TdxTablesController::LeaveCurrentTable(TdxTableCell* ANextCell) {
  LeaveCurrentTableCore();
  State()->EnsureCurrentCell(ANextCell);
}

// The bottom state is never popped here, so there is still a state to receive the next call.
void TdxTablesController::ReturnToPrevState() {
  if (FStates.Count() > 1)
    FStates.Pop();
}

void TdxTablesController::Reset() {
  PopAllStates();
  FStates.Push(std::make_unique<TdxTablesControllerNoTableState>(this, FRowsController));
}

// Null outside tables.
TdxTableCell* TdxTablesController::GetCurrentCell() const {
  auto* top = dynamic_cast<TdxTablesControllerTableState*>(State());
  return top ? top->GetCurrentCell() : nullptr;
}

// Keeps each table's breaks in ascending order of part index, without duplicates, by dropping
// those at or after the new one. With breaks at parts 0, 1 and 2, adding one for part 1 removes 2
// and the old 1, leaving 0 and the new 1.
void TdxTablesController::AddTableBreak(TdxTable* ATable, int32_t ATableViewInfoIndex,
                                        int32_t ABottomBounds) {
  std::vector<std::pair<int32_t, int32_t>>& breaks = FTableBreaks[ATable];
  while (!breaks.empty() && breaks.back().first >= ATableViewInfoIndex)
    breaks.pop_back();
  breaks.emplace_back(ATableViewInfoIndex, ABottomBounds);
}

bool TdxTablesController::GetTableBreak(TdxTable* ATable, int32_t ATableViewInfoIndex,
                                        int32_t& ABottomBounds) const {
  // Callers get 0 when there is no break, whereas IsInfinityHeight leaves its output untouched on
  // failure.
  ABottomBounds = 0;
  auto it = FTableBreaks.find(ATable);
  if (it == FTableBreaks.end())
    return false;
  const std::vector<std::pair<int32_t, int32_t>>& breaks = it->second;
  // The binary search depends on the order AddTableBreak keeps. It may stop at a later part's
  // break, hence the check of the index afterwards.
  auto found = std::lower_bound(
      breaks.begin(), breaks.end(), std::make_pair(ATableViewInfoIndex, 0),
      [](const auto& AX, const auto& AY) { return TdxBreakPairComparer().Compare(AX, AY) < 0; });
  if (found == breaks.end() || found->first != ATableViewInfoIndex)
    return false;
  ABottomBounds = found->second;
  return true;
}

// Keyed by part index alone, not by table; a second call for the same index replaces the anchor.
void TdxTablesController::AddInfinityTableBreak(int32_t ATableViewInfoIndex,
                                                int32_t ABottomAnchorIndex) {
  FInfinityHeights[ATableViewInfoIndex] = ABottomAnchorIndex;
}

bool TdxTablesController::IsInfinityHeight(int32_t ATableViewInfoIndex,
                                           int32_t& ABottomAnchorIndex) const {
  auto it = FInfinityHeights.find(ATableViewInfoIndex);
  if (it == FInfinityHeights.end())
    return false;
  ABottomAnchorIndex = it->second;
  return true;
}

void TdxTablesController::RemoveAllTableBreaks() {
  FTableBreaks.clear();
  FInfinityHeights.clear();
}

} // namespace zendrel
