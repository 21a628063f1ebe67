/*
 * Carries out the edits on a table's selected cells: inserting, deleting and splitting them, and
 * deleting whole columns. Most of the edits first copy the selection into lists of row and cell
 * pointers, because the selection's own intervals go by index and the edit moves those indexes.
 * The piece table then makes the changes, mostly from the last row up and from right to left.
 * Commands that move the caret work out a log position during the edit, and MoveFrom hands it back
 * afterwards. The dispatchers at the end store a dialog's choice, then build and execute the one
 * command that matches it.
 */
#include "engine/commands/TableCellsCommands.h"

#include <algorithm>
#include <vector>

#include "engine/commands/InsertTableRowCommands.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableColumnWidthCalculator.h"
#include "engine/tables/TableMergeCommands.h"

namespace zendrel {

namespace {

// A row interval as it stood before the command changed the table: the
// structure's own intervals hold cell indexes, which shift as cells come
// and go.
struct TRowCells {
  // Row and Cells are borrowed from the table. A pointer goes stale once its row or cell is
  // deleted, so the loops must be done with an entry before that happens.
  TdxTableRow* Row;
  std::vector<TdxTableCell*> Cells; // from the interval's start to its end
  bool WholeRow;
};

// Must run before the first change to the table, while the intervals' indexes still match the
// cells. The result keeps the order of the selection's intervals, so entry i belongs to
// GetItem(i).
std::vector<TRowCells> TakeRowCells(TdxSelectedCellsCollection* ASelectedCells) {
  std::vector<TRowCells> result;
  for (int32_t i = 0; i < ASelectedCells->RowsCount(); ++i) {
    const TdxSelectedCellsIntervalInRow* interval = ASelectedCells->GetItem(i);
    TdxTableRow* row = interval->Row();
    TRowCells item{row,
                   {},
                   interval->NormalizedStartCell() == row->FirstCell() &&
                       interval->NormalizedEndCell() == row->LastCell()};
    // Both ends are included: a start index of 1 and an end index of 3 give three cells. Callers
    // use Cells.front() without a check, so they count on each interval having at least one cell.
    for (int32_t c = interval->NormalizedStartCellIndex(); c <= interval->NormalizedEndCellIndex();
         ++c)
      item.Cells.push_back(row->Cells()[c]);
    result.push_back(std::move(item));
  }
  return result;
}

// False for a cell that starts a merge as well as for one that stands alone, so loops that skip
// continuing cells still handle the starting cell, once for the whole merge.
bool ContinuesVerticalMerge(const TdxTableCell* ACell) {
  return ACell->VerticalMerging() == TdxMergingState::Continue;
}

// A cell knows its paragraphs by index, so the position is looked up in the piece table. It holds
// only until content before it is inserted or deleted.
int32_t FirstParagraphLogPosition(TdxPieceTable* APieceTable, const TdxTableCell* ACell) {
  return APieceTable->Paragraphs()->GetItem(ACell->StartParagraphIndex())->LogPosition();
}

} // namespace

// ---- Inserting cells ------------------------------------------------------------------

void TdxInsertTableCellsWithShiftToTheHorizontallyCommand::PerformModifyModel() {
  TdxSelectedCellsCollection* cells = SelectedCellsInOneTable();
  if (!cells || !cells->IsNotEmpty())
    return;
  std::vector<TRowCells> rows = TakeRowCells(cells);
  TdxPieceTable* pieceTable = ActivePieceTable();
  // The anchor is the same leftmost selected cell each time, so the new cells line up directly
  // before it. With C and D selected in A B C D, the row becomes A B, two new cells, C D.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row)
    for (size_t i = 0; i < row->Cells.size(); ++i)
      pieceTable->InsertTableCellToTheLeft(row->Cells.front(), GetForceVisible(),
                                           DocumentServerOwner());
}

void TdxInsertTableCellsWithShiftToTheVerticallyCommand::PerformModifyModel() {
  auto* cells =
      dynamic_cast<TdxSelectedCellsCollection*>(DocumentModel()->Selection()->SelectedCells());
  if (!cells || !cells->IsNotEmpty())
    return;
  TdxPieceTable* pieceTable = ActivePieceTable();
  for (const TRowCells& interval : TakeRowCells(cells)) {
    // The smallest span among the selected cells sets the shift: spans of 3 and 2 give 2, so two
    // rows are appended and the cells are pushed down twice.
    size_t shift = interval.Cells.front()->GetVerticalSpanCells().size();
    for (const TdxTableCell* cell : interval.Cells)
      shift = std::min(shift, cell->GetVerticalSpanCells().size());
    TdxTable* table = interval.Row->Table();
    // New rows are added below the last one, so this index still finds the interval's row after
    // the table has grown.
    const int32_t firstIndex = interval.Row->IndexInTable();
    const int32_t startIndex = interval.Cells.front()->IndexInRow();
    const int32_t endIndex = startIndex + static_cast<int32_t>(interval.Cells.size()) - 1;
    bool reachedEnd = false;
    TdxTableRow* row = interval.Row;
    for (size_t k = 0; k < shift && !reachedEnd; ++k) {
      pieceTable->InsertTableRowBelow(table->Rows().Last(), GetForceVisible());
      // Rows may differ in length, so the start is capped at the row's last cell. With selected
      // indexes 1 to 3 and a row of three cells, only 2 and 1 are handled; a row with no cell at
      // startIndex is left alone.
      for (int32_t c = std::min(endIndex, row->Cells().Count() - 1); c >= startIndex; --c)
        pieceTable->InsertTableCellWithShiftToTheDown(row->Cells()[c], GetForceVisible(),
                                                      DocumentServerOwner());
      row = row->Next();
      reachedEnd = !row;
    }
    if (reachedEnd)
      continue;
    // Cells the shift made continue a merge keep no content of their own.
    for (size_t k = 1; k <= shift; ++k) {
      // Visits the rows just below the interval's row: with firstIndex 2 and a shift of 2, rows 3
      // and 4. All cells of those rows are checked, not just those in the selected columns.
      const int32_t index = firstIndex + static_cast<int32_t>(k);
      if (index >= table->Rows().Count())
        break;
      TdxTableRow* merged = table->Rows()[index];
      for (int32_t c = merged->Cells().Count() - 1; c >= 0; --c) {
        TdxTableCell* cell = merged->Cells()[c];
        if (!ContinuesVerticalMerge(cell))
          continue;
        const int32_t start = FirstParagraphLogPosition(pieceTable, cell);
        const int32_t end =
            pieceTable->Paragraphs()->GetItem(cell->EndParagraphIndex())->EndLogPosition();
        // The length leaves out the position end itself, and a cell whose start and end coincide
        // has nothing to delete.
        if (end > start)
          pieceTable->DeleteContent(start, end - start, false);
      }
    }
  }
}

// ---- Deleting columns -----------------------------------------------------------------

bool TdxDeleteTableColumnsCommand::HasSelectedCells() {
  // The cast gives null when the selection holds another kind of cell structure, which counts as
  // no selected cells. The static_casts in this command and its menu version rely on this check
  // having passed.
  auto* cells =
      dynamic_cast<TdxSelectedCellsCollection*>(DocumentModel()->Selection()->SelectedCells());
  return cells && cells->IsNotEmpty();
}

void TdxDeleteTableColumnsCommand::PerformModifyModel() {
  FIsNotEmptySelectedCells = HasSelectedCells();
  if (FIsNotEmptySelectedCells)
    DeleteColumns(
        static_cast<TdxSelectedCellsCollection*>(DocumentModel()->Selection()->SelectedCells()));
}

void TdxDeleteTableColumnsCommand::DeleteColumns(TdxSelectedCellsCollection* ASelectedCells) {
  // The position has to be found first, since the cells it is read from may be gone after the
  // deletion.
  FNewLogPosition = CalculateNewLogPosition(ASelectedCells);
  ActivePieceTable()->DeleteTableColumns(ASelectedCells, DocumentServerOwner());
}

int32_t
TdxDeleteTableColumnsCommand::CalculateNewLogPosition(TdxSelectedCellsCollection* ASelectedCells) {
  // MaxInt is only the starting value for the minimum: intervals that begin at grid columns 2, 1
  // and 3 give 1. Grid columns are compared rather than indexes in the row, because the same index
  // can lie at different columns in different rows.
  int32_t column = MaxInt;
  for (int32_t i = 0; i < ASelectedCells->RowsCount(); ++i)
    column = std::min(
        column,
        ASelectedCells->GetItem(i)->NormalizedStartCell()->GetStartColumnIndexConsiderRowGrid());
  TdxTable* table = ASelectedCells->FirstSelectedCell()->Table();
  TdxTableRow* firstRow = table->Rows().First();
  TdxTableCell* target = table->GetCell(firstRow, column);
  return FirstParagraphLogPosition(ActivePieceTable(), target ? target : firstRow->FirstCell());
}

int32_t TdxDeleteTableColumnsCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  // Meaningful only after PerformModifyModel, which sets both fields. If no cells were selected,
  // the caret keeps the position passed in.
  return FIsNotEmptySelectedCells ? FNewLogPosition : APosition.LogPosition();
}

void TdxDeleteTableColumnsCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxTableEditingSelectionCommandBase::UpdateUIStateCore(AState);
  // This replaces the enabled state the base has set, so the table restrictions are applied after
  // it; applied earlier, their result would be overwritten.
  AState->SetEnabled(HasSelectedCells());
  ApplyTableRestrictions(AState);
}

void TdxDeleteTableColumnsMenuCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxDeleteTableColumnsCommand::UpdateUIStateCore(AState);
  // Leaving here keeps the cast below from being reached without selected cells, as the inherited
  // state is enabled only when HasSelectedCells finds some.
  if (!AState->Enabled()) {
    AState->SetVisible(false);
    return;
  }
  auto* cells =
      static_cast<TdxSelectedCellsCollection*>(DocumentModel()->Selection()->SelectedCells());
  AState->SetEnabled(cells->IsSelectedEntireTableColumns());
  AState->SetVisible(AState->Enabled());
}

// ---- Deleting cells -------------------------------------------------------------------

bool TdxDeleteTableCellsWithShiftToTheHorizontallyCommand::IsWholeRowSelected(
    const TdxSelectedCellsIntervalInRow* AInterval) {
  return AInterval->NormalizedStartCell() == AInterval->Row()->FirstCell() &&
         AInterval->NormalizedEndCell() == AInterval->Row()->LastCell();
}

bool TdxDeleteTableCellsWithShiftToTheHorizontallyCommand::IsWholeTableSelected(
    TdxSelectedCellsCollection* ASelectedCells) {
  return ASelectedCells->IsSelectedEntireTable();
}

void TdxDeleteTableCellsWithShiftToTheHorizontallyCommand::DeleteWholeTable() {
  TdxDeleteTableCommand command(Control());
  // Runs only the other command's model step, not its Execute, so the table goes as part of the
  // edit already under way.
  command.PerformModifyModel();
}

void TdxDeleteTableCellsWithShiftToTheHorizontallyCommand::DeleteTableRowCore(TdxTableRow* ARow) {
  // The table is fetched before the deletion, because ARow can't be relied on afterwards and the
  // column spans still have to be normalized.
  TdxTable* table = ARow->Table();
  ActivePieceTable()->DeleteTableRowWithContent(ARow);
  table->NormalizeCellColumnSpans();
}

void TdxDeleteTableCellsWithShiftToTheHorizontallyCommand::PerformModifyModel() {
  TdxSelectedCellsCollection* cells = SelectedCellsInOneTable();
  if (!cells || !cells->IsNotEmpty())
    return;
  // Handled before anything else because the code below goes on using the table after its loop, so
  // the table must outlive the deletions.
  if (IsWholeTableSelected(cells)) {
    DeleteWholeTable();
    return;
  }
  TdxTable* table = cells->FirstSelectedCell()->Table();
  // Every cell keeps the width it has now, whatever goes beside it.
  TdxTableWidthsContainer widths =
      TdxTableColumnWidthCalculator(table, DocumentServerOwner()).CalculateWidths();
  std::vector<TRowCells> rows = TakeRowCells(cells);
  // Going upwards means that row i's interval is read before that row is edited; its indexes would
  // no longer fit once cells had gone from it.
  for (int32_t i = static_cast<int32_t>(rows.size()) - 1; i >= 0; --i) {
    if (IsWholeRowSelected(cells->GetItem(i))) {
      DeleteTableRowCore(rows[i].Row);
      continue;
    }
    for (auto cell = rows[i].Cells.rbegin(); cell != rows[i].Cells.rend(); ++cell) {
      // The cell that starts the merge stands in a higher row, which this upward loop reaches
      // later.
      if (ContinuesVerticalMerge(*cell))
        continue;
      TdxPieceTableDeleteTableCellWithContentKnownWidthsCommand command(
          ActivePieceTable(), *cell, DocumentServerOwner(), widths);
      // Merges are not normalized after each cell. The table is normalized once the loop is over,
      // when the pointers in rows are no longer needed.
      command.SetCanNormalizeCellVerticalMerging(false);
      command.SetUseDeltaBetweenColumnsUpdate(true);
      command.Execute();
    }
  }
  table->Normalize(true);
  table->NormalizeRows();
}

void TdxDeleteTableCellsWithShiftToTheVerticallyCommand::PerformModifyModel() {
  if (TdxSelectedCellsCollection* cells = SelectedCellsInOneTable())
    ActivePieceTable()->DeleteTableCellsWithShiftToTheUp(cells);
}

// ---- Splitting cells ------------------------------------------------------------------

void TdxSplitTableCellsCommand::ForceExecute(IdxCommandUIState* AState) {
  // A state of another kind carries no parameters, so the command does nothing. The parameters are
  // stored before the base call because PerformModifyModel reads them.
  auto* state = dynamic_cast<TCommandUIState*>(AState);
  if (!state)
    return;
  FCellsParameters = state->Value();
  TdxTableEditingSelectionCommandBase::ForceExecute(AState);
}

void TdxSplitTableCellsCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxTableEditingSelectionCommandBase::UpdateUIStateCore(AState);
  AState->SetEnabled(SelectedCellsInOneTable() &&
                     DocumentModel()->Selection()->IsSelectionWithinSelectedCells());
  ApplyTableRestrictions(AState);
}

void TdxSplitTableCellsCommand::PerformModifyModel() {
  TdxSelectedCellsCollection* cells = SelectedCellsInOneTable();
  if (!cells || !cells->IsNotEmpty())
    return;
  const TdxSplitTableCellsParameters& p = FCellsParameters;
  TdxSelectedCellsIntervalInRow* first = cells->NormalizedFirst();
  // The start cell and the length are taken before any merge or split changes the row. All later
  // steps work from start, so it has to be the cell that remains after the merge.
  TdxTableCell* start = first->NormalizedStartCell();
  const int32_t firstLength = first->NormalizedLength();
  std::vector<TRowCells> rows = TakeRowCells(cells);
  TdxPieceTable* pieceTable = ActivePieceTable();
  if (p.MergeCellsBeforeSplit) {
    TdxMergeTableCellsCommand merge(Control());
    merge.PerformModifyModel();
    pieceTable->SplitTableCellsHorizontally(start, p.ColumnsCount, GetForceVisible(),
                                            DocumentServerOwner());
  } else {
    // Only this branch uses the pointers in rows; after a merge, some of those cells may no longer
    // exist.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
      for (auto cell = row->Cells.rbegin(); cell != row->Cells.rend(); ++cell)
        if (!ContinuesVerticalMerge(*cell))
          pieceTable->SplitTableCellsHorizontally(*cell, p.ColumnsCount, GetForceVisible(),
                                                  DocumentServerOwner());
  }
  if (p.RowsCount != 1) {
    // The number of cells side by side that the vertical split must cover. Two selected cells have
    // a firstLength of 1, so splitting each into 3 columns gives (1 + 1) * 3 = 6; merged first,
    // they give just 3.
    const int32_t columns =
        p.MergeCellsBeforeSplit ? p.ColumnsCount : (firstLength + 1) * p.ColumnsCount;
    pieceTable->SplitTableCellsVertically(start, p.RowsCount, columns, GetForceVisible());
  }
  // Read after the splits, since they can move log positions. The caret goes to the end of the
  // first cell's last paragraph.
  FNewPosition = pieceTable->Paragraphs()->GetItem(start->EndParagraphIndex())->EndLogPosition();
}

int32_t TdxSplitTableCellsCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  // The field starts at -1, meaning that no split has set a position yet. The test is >= 0 because
  // 0 is a valid log position.
  return FNewPosition >= 0 ? FNewPosition : APosition.LogPosition();
}

// ---- Shifting cells ---------------------------------------------------------------------

void TdxShiftTableCellsCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxTableEditingSelectionCommandBase::UpdateUIStateCore(AState);
  AState->SetEnabled(SelectedCellsInOneTable() != nullptr);
  ApplyTableRestrictions(AState);
}

// ---- Dispatchers ----------------------------------------------------------------------

void TdxInsertDeleteTableCellsDispatcherCommandBase::ForceExecute(IdxCommandUIState* AState) {
  auto* value = ValueBasedState<TdxTableCellsParameters>(AState);
  if (!value)
    return;
  // Stored before the base call, which leads to ExecuteCore, where the choice is read.
  FCellsParameters = value->Value();
  TdxRichEditMenuItemSimpleCommand::ForceExecute(AState);
}

void TdxInsertDeleteTableCellsDispatcherCommandBase::ExecuteCore() {
  switch (FCellsParameters.CellOperation) {
  case TdxTableCellOperation::ShiftToTheVertically:
    PerformShiftToTheVertically();
    break;
  case TdxTableCellOperation::RowOperation:
    PerformRowOperation();
    break;
  case TdxTableCellOperation::ColumnOperation:
    PerformColumnOperation();
    break;
  // Takes the horizontal shift and also any value not listed above, so a new operation needs its
  // own case or it will shift cells sideways.
  default:
    PerformShiftToTheHorizontally();
    break;
  }
}

// Defined in this source file, so only code here can instantiate it. T needs a constructor that
// takes the control, and the source type is passed on before Execute so that the new command runs
// with the dispatcher's own.
template <class T>
void TdxInsertDeleteTableCellsDispatcherCommandBase::Perform() {
  T command(Control());
  command.SetCommandSourceType(CommandSourceType());
  // Through the command's own state, so that a read-only control and a
  // protected table refuse the edit as they do for the command itself.
  command.Execute();
}

void TdxInsertTableCellsDispatcherCommand::PerformShiftToTheHorizontally() {
  Perform<TdxInsertTableCellsWithShiftToTheHorizontallyCommand>();
}

void TdxInsertTableCellsDispatcherCommand::PerformShiftToTheVertically() {
  Perform<TdxInsertTableCellsWithShiftToTheVerticallyCommand>();
}

void TdxInsertTableCellsDispatcherCommand::PerformRowOperation() {
  Perform<TdxInsertTableRowAboveCommand>();
}

void TdxInsertTableCellsDispatcherCommand::PerformColumnOperation() {
  Perform<TdxInsertTableColumnToTheLeftCommand>();
}

void TdxDeleteTableCellsDispatcherCommand::PerformShiftToTheHorizontally() {
  Perform<TdxDeleteTableCellsWithShiftToTheHorizontallyCommand>();
}

void TdxDeleteTableCellsDispatcherCommand::PerformShiftToTheVertically() {
  Perform<TdxDeleteTableCellsWithShiftToTheVerticallyCommand>();
}

void TdxDeleteTableCellsDispatcherCommand::PerformRowOperation() {
  // Every row of the table selected: the rows go as the table, which the
  // delete-rows command leaves to the delete-table command.
  TdxSelection* selection = DocumentModel()->Selection();
  const std::vector<TdxTableRow*> rows = selection->GetSelectedTableRows();
  // The empty test comes first because rows.front() needs an element. With three rows selected in
  // a table of three the table is deleted; with two of three, only those rows.
  if (!rows.empty() && static_cast<int32_t>(rows.size()) == rows.front()->Table()->Rows().Count())
    Perform<TdxDeleteTableCommand>();
  else
    Perform<TdxDeleteTableRowsCommand>();
}

void TdxDeleteTableCellsDispatcherCommand::PerformColumnOperation() {
  Perform<TdxDeleteTableColumnsCommand>();
}

} // namespace zendrel
