/*
 * Selects whole table rows, a span of columns or a single cell, and sets a minimum row height.
 * Each selection command first derives its target from the current selection, unless the target
 * was supplied beforehand, and ChangeSelection then replaces the selection with it. A target can
 * be derived only when the whole selection lies in one table; with no target, ChangeSelection
 * leaves the selection alone. The row and column commands are also registered as factories on
 * their base classes.
 */
#include "engine/commands/TableSelectionCommands.h"

#include <algorithm>

#include "engine/base/ReferencedObject.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/layout/Box.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellVerticalBorderCalculator.h"
#include "engine/tables/TableRowProperties.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

namespace {

int32_t TableSelectionCellStart(TdxPieceTable* APieceTable, const TdxTableCell* ACell) {
  return APieceTable->Paragraphs()->GetItem(ACell->StartParagraphIndex())->LogPosition();
}

// The position after the cell's last paragraph mark.
int32_t TableSelectionCellEnd(TdxPieceTable* APieceTable, const TdxTableCell* ACell) {
  return APieceTable->Paragraphs()->GetItem(ACell->EndParagraphIndex())->EndLogPosition() + 1;
}

TdxSelectedCellsCollection* TableSelectionCells(TdxSelection* ASelection) {
  if (!ASelection->IsWholeSelectionInOneTable())
    return nullptr;
  // The cast is unchecked and relies on the one-table test above.
  return static_cast<TdxSelectedCellsCollection*>(ASelection->SelectedCells());
}

// The collection becomes the selection's cells, which hold their own
// reference.
void TableSelectionSetCells(TdxSelection* ASelection, TdxSelectedCellsCollection* ACells) {
  // The local reference keeps the collection alive during the call, and the scope guard drops it
  // even if the call throws. From then on the selection's reference is what keeps it.
  TdxReferencedObject::AddReference(ACells);
  ScopeClose release([&ACells] { TdxReferencedObject::Release(ACells); });
  ASelection->SetSelectedCells(ACells);
}

} // namespace

TdxDocumentLayoutDetailsLevel TdxSelectTableElementCommandBase::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::None;
}

// Returning the same position keeps the caret still; the visible effect comes from
// ChangeSelection.
int32_t TdxSelectTableElementCommandBase::MoveFrom(const TdxDocumentModelPosition& APosition) {
  return APosition.LogPosition();
}

// ---- Rows ---------------------------------------------------------------------------

bool TdxSelectTableRowCommand::ApplySelectionChange() {
  // With the flag off, the rows and indexes set by the caller are used as they stand.
  if (FCanCalculateExecutionParameters)
    CalculateExecutionParameters();
  return TdxSelectTableElementCommandBase::ApplySelectionChange();
}

void TdxSelectTableRowCommand::CalculateExecutionParameters() {
  TdxSelectedCellsCollection* cells = TableSelectionCells(DocumentModel()->Selection());
  if (!cells)
    return;
  // The normalized ends give the rows in table order, whichever way the user dragged. A start row
  // below the end row therefore has to come from the caller.
  TdxSelectedCellsIntervalInRow* first = cells->NormalizedFirst();
  SetRows(&first->Table()->Rows());
  SetStartRowIndex(first->Row()->IndexInTable());
  SetEndRowIndex(cells->NormalizedLast()->Row()->IndexInTable());
}

void TdxSelectTableRowCommand::AddRowCells(TdxSelectedCellsCollection* ACollection,
                                           int32_t ARowIndex) {
  TdxTableRow* row = Rows()->GetItem(ARowIndex);
  // The last cell index is inclusive, so a row of four cells passes 0 and 3.
  ACollection->AddSelectedCells(row, 0, row->Cells().Count() - 1);
}

TdxSelectedCellsCollection* TdxSelectTableRowCommand::CreateSelectedCells() {
  auto* result = new TdxSelectedCellsCollection();
  // Rows are added in the direction of the selection: start 4 and end 2 add rows 4, 3 and 2. The
  // exit test follows the add, so the end row is included and equal indexes add one row.
  const int32_t step = EndRowIndex() < StartRowIndex() ? -1 : 1;
  for (int32_t i = StartRowIndex();; i += step) {
    AddRowCells(result, i);
    if (i == EndRowIndex())
      break;
  }
  return result;
}

void TdxSelectTableRowCommand::ChangeSelection(TdxSelection* ASelection) {
  // Outside one table there are no rows to select.
  if (!Rows() || Rows()->Count() == 0)
    return;
  // The old cell selection is dropped before the new limits are set.
  ASelection->ClearSelectionInTable();
  TdxPieceTable* pieceTable = ActivePieceTable();
  // The text range is measured from the upper row to the lower one, whatever the direction; the
  // direction matters only when the two ends are assigned below.
  const int32_t low = std::min(StartRowIndex(), EndRowIndex());
  const int32_t high = std::max(StartRowIndex(), EndRowIndex());
  const int32_t start = TableSelectionCellStart(pieceTable, Rows()->GetItem(low)->FirstCell());
  const int32_t end = TableSelectionCellEnd(pieceTable, Rows()->GetItem(high)->LastCell());
  if (EndRowIndex() < StartRowIndex()) {
    // An upward selection keeps its anchor at the bottom. For start row 3 and end row 1, Start
    // lies after row 3's last cell and End at the beginning of row 1.
    ASelection->SetStart(end);
    ASelection->SetEnd(start);
  } else {
    ASelection->SetStart(start);
    ASelection->SetEnd(end);
  }
  TableSelectionSetCells(ASelection, CreateSelectedCells());
  ASelection->RemoveIntersectedSelectionItems(1);
  ValidateFieldSelection(ASelection, true);
}

// ---- Columns ------------------------------------------------------------------------

bool TdxSelectTableColumnsCommand::ApplySelectionChange() {
  if (FCanCalculateExecutionParameters)
    CalculateExecutionParameters();
  return TdxSelectTableElementCommandBase::ApplySelectionChange();
}

void TdxSelectTableColumnsCommand::CalculateExecutionParameters() {
  TdxSelectedCellsCollection* cells = TableSelectionCells(DocumentModel()->Selection());
  if (!cells)
    return;
  SetRows(&cells->NormalizedFirst()->Table()->Rows());
  // The extremes are replaced by the first cell found, and later rows widen the span: rows
  // covering grid columns 1 to 2 and 2 to 4 give 1 to 4.
  int32_t start = MaxInt;
  int32_t end = MinInt;
  for (int32_t i = 0; i < cells->RowsCount(); ++i) {
    const TdxSelectedCellsIntervalInRow* interval = cells->GetItem(i);
    if (TdxTableCell* cell = interval->NormalizedStartCell())
      start = std::min(start, cell->GetStartColumnIndexConsiderRowGrid());
    if (TdxTableCell* cell = interval->NormalizedEndCell())
      end = std::max(end, cell->GetEndColumnIndexConsiderRowGrid());
  }
  // Holds when no start cell or no end cell was found, since an extreme value is then still in
  // place. The column indexes are left untouched.
  if (start > end)
    return;
  SetStartColumnIndex(start);
  SetEndColumnIndex(end);
}

TdxTableCell* TdxSelectTableColumnsCommand::FindStartCell() {
  // Rows need not cover the same grid columns, so the first row with a cell at the start column
  // supplies it.
  for (int32_t i = 0; i < Rows()->Count(); ++i)
    if (TdxTableCell* cell = TdxTableCellVerticalBorderCalculator::GetCellByColumnIndex(
            Rows()->GetItem(i), StartColumnIndex()))
      return cell;
  return nullptr;
}

TdxTableCell* TdxSelectTableColumnsCommand::FindEndCell(TdxTableRow* ARow, int32_t AColumnIndex) {
  // Climbs until a row offers a cell. A row that ends before the column is passed over in favour
  // of the one above.
  for (TdxTableRow* row = ARow; row; row = row->Previous()) {
    if (TdxTableCell* cell =
            TdxTableCellVerticalBorderCalculator::GetCellByColumnIndex(row, AColumnIndex))
      return row->Table()->GetFirstCellInVerticalMergingGroup(cell);
    TdxTableCell* first = row->FirstCell();
    // The column lies left of this row's first cell, so that cell is the nearest choice: asked for
    // column 1, a row starting at column 2 returns its first cell.
    if (first && AColumnIndex < first->GetStartColumnIndexConsiderRowGrid())
      return first;
  }
  return nullptr;
}

void TdxSelectTableColumnsCommand::ChangeSelection(TdxSelection* ASelection) {
  if (!Rows() || Rows()->Count() == 0)
    return;
  TdxTableCell* start = FindStartCell();
  // From the last row up: a first row without a cell at the column would
  // leave no row to step back to.
  TdxTableCell* end = FindEndCell(Rows()->Last(), EndColumnIndex());
  // Tested before anything is cleared, so a failed lookup leaves the existing selection intact.
  if (!start || !end)
    return;
  ASelection->ClearSelectionInTable();
  ASelection->ManuallySetTableSelectionStructureAndChangeSelection(start, end, true);
  ValidateFieldSelection(ASelection, true);
}

// ---- One cell -----------------------------------------------------------------------

bool TdxSelectTableCellCommand::ApplySelectionChange() {
  // A cell supplied earlier is kept, and so is one found by a previous run of the same command
  // object.
  if (!FCell)
    CalculateExecutionParameters();
  return TdxSelectTableElementCommandBase::ApplySelectionChange();
}

void TdxSelectTableCellCommand::CalculateExecutionParameters() {
  TdxSelectedCellsCollection* cells = TableSelectionCells(DocumentModel()->Selection());
  // Each early return leaves FCell null, which turns ChangeSelection into a no-op. Only a
  // selection confined to one cell of one row gets through.
  if (!cells || !cells->IsNotEmpty() || cells->RowsCount() != 1)
    return;
  const TdxSelectedCellsIntervalInRow* interval = cells->First();
  if (interval->NormalizedLength() > 0 && cells->IsSquare())
    return;
  if (!interval->IsContainsOnlyOneCell())
    return;
  FCell = cells->TopLeftCell();
}

void TdxSelectTableCellCommand::ChangeSelection(TdxSelection* ASelection) {
  if (!FCell)
    return;
  ASelection->ClearSelectionInTable();
  TdxPieceTable* pieceTable = ActivePieceTable();
  ASelection->SetStart(TableSelectionCellStart(pieceTable, FCell));
  ASelection->SetEnd(TableSelectionCellEnd(pieceTable, FCell));
  ASelection->TryMergeByActiveSelection();
  // Start is read back after the merge step, so a change the merge makes to it is taken into
  // account.
  ASelection->SetStartCell(ASelection->Start());
  ValidateFieldSelection(ASelection, true);
}

// ---- Row height ---------------------------------------------------------------------

TdxDocumentLayoutDetailsLevel TdxChangeTableRowHeightCommand::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::None;
}

int32_t TdxChangeTableRowHeightCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  return APosition.LogPosition();
}

void TdxChangeTableRowHeightCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  ApplyCommandRestrictionOnEditableControl(AState, Options()->DocumentCapabilities()->Tables());
  ApplyDocumentProtectionToSelectedParagraphs(AState);
  // FRow must be set before the state is queried, because its table decides the protection check.
  ApplyDocumentProtectionToTable(AState, FRow->Table());
}

void TdxChangeTableRowHeightCommand::PerformModifyModel() {
  // The type and the value undo as one step.
  TdxHistoryTransaction transaction(DocumentModel()->History());
  TdxRowHeight* height = FRow->Properties()->Height();
  // With the minimum type, the value is a lower limit and taller content can still stretch the
  // row.
  height->SetType(TdxHeightUnitType::Minimum);
  height->SetValue(FValue);
}

// Must run before a row or column command is requested through its base class. The cell and row
// height commands are not registered here.
void RegisterTableSelectionCommandFactories() {
  TdxSelectTableRowCommandBase::RegisterFactory([](IdxRichEditControl* AControl) {
    return std::make_unique<TdxSelectTableRowCommand>(AControl);
  });
  TdxSelectTableColumnsCommandBase::RegisterFactory([](IdxRichEditControl* AControl) {
    return std::make_unique<TdxSelectTableColumnsCommand>(AControl);
  });
}

} // namespace zendrel
