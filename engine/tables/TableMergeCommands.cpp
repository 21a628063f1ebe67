/*
 * Edits the structure of tables held in a piece table: it merges cells, splits tables and cells,
 * and deletes cells and columns. Where content has to move, a range of log positions is copied
 * into an intermediate document model, the old content is deleted and the copy is inserted, so a
 * range must be read before anything shifts it. The two-cell merges share one fixed sequence whose
 * steps subclasses replace, and the range commands repeat it cell by cell. Loops that remove or
 * merge run from the far end so that indexes still to be visited stay valid. Normalising spans,
 * merges and grid comes after the structural changes.
 */
#include "engine/tables/TableMergeCommands.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/DeleteParagraphOperation.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/InsertContentCommand.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableCellVerticalBorderCalculator.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/tables/TableColumnWidthCalculator.h"
#include "engine/tables/TableGrid.h"
#include "engine/tables/TableGridMerger.h"
#include "engine/tables/TableGridNormalizer.h"
#include "engine/tables/TableInsertCommands.h"
#include "engine/tables/TableRowProperties.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

namespace {

using TMergeBorderCalculator = TdxTableCellVerticalBorderCalculator;

TdxSimpleParagraph* MergeParagraphAt(TdxPieceTable* APieceTable, int32_t AIndex) {
  return APieceTable->Paragraphs()->GetItem(AIndex);
}

// End is used as the last position inside the range, not one past it: InsertCopiedRows goes to end
// + 1 for the first position behind a table.
TdxCellContentRange ParagraphsRange(TdxPieceTable* APieceTable, int32_t AFirst, int32_t ALast) {
  return {MergeParagraphAt(APieceTable, AFirst)->LogPosition(),
          MergeParagraphAt(APieceTable, ALast)->EndLogPosition()};
}

TdxCellContentRange CellRange(TdxPieceTable* APieceTable, const TdxTableCell* ACell) {
  return ParagraphsRange(APieceTable, ACell->StartParagraphIndex(), ACell->EndParagraphIndex());
}

// The cell of the row that starts at the grid column; nil when the row is
// too short or a wider cell covers the column.
TdxTableCell* CellStartingAt(const TdxTableRow* ARow, int32_t AColumn) {
  TdxTableCell* cell = TMergeBorderCalculator::GetCellByStartColumnIndex(ARow, AColumn, false);
  // The lookup may return a cell that merely covers the column. For a cell over columns 2 and 3,
  // asking for column 3 finds a start of 2, so the answer is nil.
  if (!cell || TMergeBorderCalculator::GetStartColumnIndex(cell, false) != AColumn)
    return nullptr;
  return cell;
}

// A copy of the range in a new intermediate model of the same kind; tables
// nested deeper than ATableCopyLevel - 1 travel as tables.
std::unique_ptr<TdxDocumentModel> CopyToIntermediateModel(TdxPieceTable* APieceTable,
                                                          const TdxCellContentRange& ARange,
                                                          int32_t ATableCopyLevel) {
  TdxDocumentModel* source = APieceTable->DocumentModel();
  std::unique_ptr<TdxDocumentModel> result = source->CreateNew();
  result->SetIntermediateModel(true);
  result->BeginUpdate();
  ScopeClose endUpdate([&result] { result->EndUpdate(); });
  TdxDocumentModelCopyOptions options(ARange.Start, ARange.Length());
  std::unique_ptr<TdxDocumentModelCopyCommand> command =
      source->CreateDocumentModelCopyCommand(APieceTable, result.get(), &options);
  // The level decides whether the source table itself survives the copy: a merge passes the
  // table's level plus one and gets bare cell content, a table split passes the level itself and
  // gets rows.
  command->SetTableCopyFromNestedLevel(ATableCopyLevel);
  command->Execute();
  return result;
}

// The intermediate model's content inserted at the position.
void InsertIntermediateModel(TdxPieceTable* APieceTable, TdxDocumentModel* AModel,
                             int32_t ALogPosition, bool AForceVisible, bool AIsMergingTableCell) {
  TdxPieceTableInsertContentConvertedToDocumentModelCommand command(APieceTable, AModel,
                                                                    ALogPosition, AForceVisible);
  command.SetIsMergingTableCell(AIsMergingTableCell);
  command.SetCopyBetweenInternalModels(true);
  command.Execute();
}

// An empty range is ignored. The third argument of DeleteContent turns true when the range reaches
// the document end: with an end position of 50, a range ending at 49 gives true and one ending at
// 48 gives false.
void DeleteRange(TdxPieceTable* APieceTable, const TdxCellContentRange& ARange,
                 bool AAllowPartiallyDeletingField = false) {
  if (ARange.Length() <= 0)
    return;
  APieceTable->DeleteContent(ARange.Start, ARange.Length(),
                             ARange.End + 1 >= APieceTable->DocumentEndLogPosition(),
                             AAllowPartiallyDeletingField);
}

void RaiseInvalidCount(StringView AName, int32_t AValue) {
  RaiseInvalidArgumentInt(AName, AValue);
}

} // namespace

// ---- Merging two cells ----

TdxPieceTableMergeTableCellsCommandBase::TdxPieceTableMergeTableCellsCommandBase(
    TdxPieceTable* APieceTable, TdxTableCell* ACell)
    : TdxPieceTableTableBaseCommand(APieceTable), FCell(ACell) {}

// Defined here, where DocumentModel.h is included, because destroying the copy held in
// FCopyDocumentModel needs the complete type.
TdxPieceTableMergeTableCellsCommandBase::~TdxPieceTableMergeTableCellsCommandBase() = default;

// Runs the merge as a fixed sequence; subclasses choose the other cell, what is passed between the
// cells' properties, what is deleted and which paragraph is dropped at the end. FCell is the cell
// that receives the content.
void TdxPieceTableMergeTableCellsCommandBase::ExecuteCore() {
  TdxTable* table = FCell->Table();
  TdxTableCell* merged = GetMergedCell();
  // A subclass reports "no neighbour" with nil, which ends here, before anything has been changed.
  if (!merged || merged == FCell)
    RaiseInternalError();
  UpdateMergedCellProperties(merged);
  // The range and both emptiness flags are taken now, since the later steps delete and insert text
  // and would give different answers.
  const TdxCellContentRange range = GetCellContentRange(merged);
  const bool firstEmpty = IsCellEmpty(FCell);
  const bool secondEmpty = IsCellEmpty(merged);
  CopyContent(range);
  DeleteMergedCellContent(merged, range);
  InsertCopiedContent();
  DeleteEmptyParagraph(firstEmpty, secondEmpty);
  table->NormalizeCellColumnSpans();
  // Range merges suppress this call because they still address rows by index between two merges;
  // the vertical one makes the call itself, once, after its loop.
  if (!FSuppressNormalizeTableRows)
    table->NormalizeRows();
}

TdxCellContentRange
TdxPieceTableMergeTableCellsCommandBase::GetCellContentRange(TdxTableCell* ACell) {
  return CellRange(PieceTable(), ACell);
}

// Empty means a single paragraph of length 1, that is, nothing but the paragraph's own mark. A
// cell with two blank paragraphs is not empty by this test.
bool TdxPieceTableMergeTableCellsCommandBase::IsCellEmpty(TdxTableCell* ACell) {
  return ACell->StartParagraphIndex() == ACell->EndParagraphIndex() &&
         MergeParagraphAt(PieceTable(), ACell->StartParagraphIndex())->Length() == 1;
}

// One level above the table's own: the cell's content arrives without the surrounding table, while
// tables nested inside the cell stay tables.
void TdxPieceTableMergeTableCellsCommandBase::CopyContent(const TdxCellContentRange& ARange) {
  FCopyDocumentModel =
      CopyToIntermediateModel(PieceTable(), ARange, FCell->Table()->NestedLevel() + 1);
}

void TdxPieceTableMergeTableCellsCommandBase::DeleteMergedCellContent(
    TdxTableCell* ACell, const TdxCellContentRange& ARange) {
  // The cell leaves the row before its text is deleted. ARange was computed earlier, so the text
  // can still be found once the cell is gone.
  if (FNeedDeleteNextTableCell)
    PieceTable()->DeleteTableCellWithNestedTables(ACell->Table()->Index(), ACell->RowIndex(),
                                                  ACell->IndexInRow());
  DeleteRange(PieceTable(), ARange);
}

// The insert position is read only after the deletion, because the shift-down command deletes
// FCell's own content in that step and so moves its end.
void TdxPieceTableMergeTableCellsCommandBase::InsertCopiedContent() {
  InsertIntermediateModel(
      PieceTable(), FCopyDocumentModel.get(),
      MergeParagraphAt(PieceTable(), FCell->EndParagraphIndex())->EndLogPosition(), false, true);
}

// Removes the paragraph an empty cell contributed, so that merging with an empty cell adds no
// blank line. If FCell was empty its first paragraph goes, also when both were empty; if only the
// other cell was, the last one goes.
void TdxPieceTableMergeTableCellsCommandBase::DeleteEmptyParagraph(bool AFirstEmpty,
                                                                   bool ASecondEmpty) {
  if (!AFirstEmpty && !ASecondEmpty)
    return;
  const int32_t paragraph = AFirstEmpty ? FCell->StartParagraphIndex() : FCell->EndParagraphIndex();
  TdxDeleteParagraphOperation operation(PieceTable());
  // The paragraph to be removed can be the last one in its cell, so the operation has to be told
  // that this is allowed.
  operation.SetAllowedDeleteLastParagraphInTableCell(true);
  operation.Execute(MergeParagraphAt(PieceTable(), paragraph)->LogPosition(), 1, false);
}

TdxTableCell* TdxPieceTableMergeTwoTableCellsHorizontallyCommand::GetMergedCell() {
  return FCell->NextCellInRow();
}

void TdxPieceTableMergeTwoTableCellsHorizontallyCommand::UpdateMergedCellProperties(
    TdxTableCell* ACell) {
  // The span grows by the neighbour's: 2 and 1 give 3, so the row still covers the same grid
  // columns once the neighbour is removed. This must happen while the neighbour still exists.
  FCell->SetColumnSpan(FCell->ColumnSpan() + ACell->ColumnSpan());
  TdxPreferredWidth* width = FCell->Properties()->PreferredWidth();
  // The sum is formed in 64 bits and clamped, so two very large widths cannot overflow.
  width->SetValue(
      ClampToInt32(int64_t{width->Value()} + ACell->Properties()->PreferredWidth()->Value()));
}

void TdxPieceTableMergeTwoTableCellsHorizontallyCommand::DeleteMergedCellContent(
    TdxTableCell* ACell, const TdxCellContentRange& ARange) {
  // A horizontal merge takes the neighbour out of the row. A vertical merge leaves the flag alone:
  // there the lower cell stays in its row and only its content is deleted.
  FNeedDeleteNextTableCell = true;
  TdxPieceTableMergeTableCellsCommandBase::DeleteMergedCellContent(ACell, ARange);
}

TdxTableCell* TdxPieceTableMergeTwoTableCellsVerticallyCommand::GetMergedCell() {
  // The lower cell is matched by grid column, not by index, since the rows may hold different
  // numbers of cells. In the last row, or where no cell starts at that column, the result is nil
  // and the base command raises.
  TdxTableRow* next = FCell->Row()->Next();
  if (!next)
    return nullptr;
  return CellStartingAt(next, FCell->GetStartColumnIndexConsiderRowGrid());
}

void TdxPieceTableMergeTwoTableCellsVerticallyCommand::UpdateMergedCellProperties(
    TdxTableCell* ACell) {
  // Both cells stay in the table and are tied together by their merging states. The lower cell
  // becomes Continue even if it was the head of a group, which lets a bottom-up series of merges
  // build one long group.
  FCell->SetVerticalMerging(TdxMergingState::Restart);
  ACell->SetVerticalMerging(TdxMergingState::Continue);
}

// The cell's content range is recorded at construction, before text from below is added. The
// deletion that ends the command works on these positions, not on those of the grown cell.
TdxPieceTableDeleteOneTableCellWithShiftToTheUpCommand::
    TdxPieceTableDeleteOneTableCellWithShiftToTheUpCommand(TdxPieceTable* APieceTable,
                                                           TdxTableCell* ACell)
    : TdxPieceTableMergeTwoTableCellsVerticallyCommand(APieceTable, ACell),
      FRunInfo(CellRange(APieceTable, ACell)) {}

void TdxPieceTableDeleteOneTableCellWithShiftToTheUpCommand::ExecuteCore() {
  // Nothing to take from below, in the last row or above a row too short
  // to have a cell there: the cell is emptied.
  if (FCell->Row()->IsLastRowInTable() || !GetMergedCell())
    DeleteOwnContent();
  else
    TdxPieceTableMergeTwoTableCellsVerticallyCommand::ExecuteCore();
}

// Replacing this last step turns the merge into a shift: the content from below is in by now, and
// the cell's former content is deleted whatever the two flags say.
void TdxPieceTableDeleteOneTableCellWithShiftToTheUpCommand::DeleteEmptyParagraph(bool, bool) {
  DeleteOwnContent();
}

void TdxPieceTableDeleteOneTableCellWithShiftToTheUpCommand::DeleteOwnContent() {
  DeleteRange(PieceTable(), FRunInfo);
}

TdxTableCell* TdxPieceTableInsertTableCellWithShiftToTheDownCoreCommand::GetMergedCell() {
  // The source is the cell with the same index in the row above, not the one at the same grid
  // column. In the first row, or below a row with too few cells, the result is nil and the base
  // command raises.
  TdxTableRow* previous = FCell->Row()->Previous();
  if (!previous || FCell->IndexInRow() >= previous->Cells().Count())
    return nullptr;
  return previous->Cells()[FCell->IndexInRow()];
}

void TdxPieceTableInsertTableCellWithShiftToTheDownCoreCommand::UpdateMergedCellProperties(
    TdxTableCell* ACell) {
  // Only the look is taken over from the cell above: borders, background and vertical alignment.
  // Column span, width and merging state of FCell are not touched here.
  TdxTableCellProperties* properties = FCell->Properties();
  properties->Borders()->CopyFrom(*ACell->Properties()->Borders());
  FCell->SetBackgroundColor(ACell->BackgroundColor());
  FCell->SetVerticalAlignment(ACell->VerticalAlignment());
}

void TdxPieceTableInsertTableCellWithShiftToTheDownCoreCommand::DeleteMergedCellContent(
    TdxTableCell*, const TdxCellContentRange&) {
  // FCell's own content is deleted and the source cell keeps its text, so content is copied down
  // rather than moved.
  DeleteRange(PieceTable(), CellRange(PieceTable(), FCell));
}

void TdxPieceTableInsertTableCellWithShiftToTheDownCoreCommand::DeleteEmptyParagraph(bool, bool) {
  // FCell was emptied before the insert, so its first paragraph is the superfluous one, whatever
  // the flags measured at the start say.
  TdxPieceTableMergeTableCellsCommandBase::DeleteEmptyParagraph(true, false);
}

// ---- Merging ranges ----

void TdxPieceTableMergeTableCellsHorizontallyCommand::ExecuteCore() {
  // FCount counts grid columns, not cells. The command first finds the last cell that the count
  // reaches, then merges everything up to it into FCell.
  TdxTableRow* row = FCell->Row();
  const int32_t first = FCell->IndexInRow();
  const int32_t last = row->Cells().Count() - 1;
  int32_t stop = first;
  int64_t remaining = FCount;
  // With spans 1, 2, 1 and a count of 3, the remainder goes 2, then 0, and the second cell is the
  // last one taken. A cell reached only in part is taken whole, and a count past the end of the
  // row stops at the last cell.
  while (true) {
    remaining -= row->Cells()[stop]->ColumnSpan();
    if (remaining <= 0 || stop == last)
      break;
    ++stop;
  }
  // Working from right to left, each cell swallows a neighbour that already holds everything
  // further right, and the indexes to the left stay valid. If only FCell is covered, the loop does
  // nothing.
  for (int32_t k = stop - 1; k >= first; --k) {
    TdxPieceTableMergeTwoTableCellsHorizontallyCommand command(PieceTable(), row->Cells()[k]);
    command.SetSuppressNormalizeTableRows(true);
    command.Execute();
  }
}

void TdxPieceTableMergeTableCellsVerticallyCommand::ExecuteCore() {
  TdxTable* table = FCell->Table();
  // The column is fixed once from the first cell and used to find the partner in each lower row,
  // where the index may differ.
  const int32_t column = FCell->GetStartColumnIndexConsiderRowGrid();
  const int32_t first = FCell->RowIndex();
  // Every row must hold its own cell at the column: a short row would merge
  // a cell above with itself.
  if (FCount < 1 || int64_t{first} + FCount > table->Rows().Count())
    RaiseInvalidCount(u"ACount", FCount);
  // All rows are checked before the first merge, so an unsuitable count raises with the table
  // still unchanged.
  for (int32_t k = first; k < first + FCount; ++k)
    if (!CellStartingAt(table->Rows()[k], column))
      RaiseInvalidCount(u"ACount", FCount);
  // From the bottom pair upwards: for three rows starting at row 1, row 2 takes in row 3, then row
  // 1 takes in row 2. The states end as Restart, Continue, Continue. A count of 1 merges nothing.
  for (int32_t k = first + FCount - 2; k >= first; --k) {
    TdxPieceTableMergeTwoTableCellsVerticallyCommand command(
        PieceTable(), CellStartingAt(table->Rows()[k], column));
    command.SetSuppressNormalizeTableRows(true);
    command.Execute();
  }
  // Held back until here, because the loop above finds its cells by row index.
  table->NormalizeRows();
}

// ---- Splitting a table ----

TdxPieceTableSplitTableCommand::TdxPieceTableSplitTableCommand(TdxPieceTable* APieceTable,
                                                               int32_t ATableIndex,
                                                               int32_t ARowIndex,
                                                               bool AForceVisible)
    : TdxPieceTableTableBaseCommand(APieceTable), FTableIndex(ATableIndex), FRowIndex(ARowIndex),
      FForceVisible(AForceVisible) {}

TdxPieceTableSplitTableCommand::~TdxPieceTableSplitTableCommand() = default;

// The table is looked up by index on each call, so ExecuteCore must check FTableIndex before the
// first use.
TdxTable* TdxPieceTableSplitTableCommand::Table() const {
  return PieceTable()->Tables()->GetTable(FTableIndex);
}

void TdxPieceTableSplitTableCommand::ExecuteCore() {
  if (FTableIndex < 0 || FTableIndex >= PieceTable()->Tables()->Count())
    RaiseInvalidCount(u"ATableIndex", FTableIndex);
  if (FRowIndex < 0 || FRowIndex >= Table()->Rows().Count())
    RaiseInvalidCount(u"ARowIndex", FRowIndex);
  // Nothing lies above row 0 that could form a first table, so splitting there puts an empty
  // paragraph in front of the table instead.
  if (FRowIndex == 0) {
    InsertParagraphBeforeTable();
  } else {
    // The range is taken while the moved rows still exist; DeleteMovedRows needs it after it has
    // removed them.
    const TdxCellContentRange range = GetMovedRowsRange();
    CopyContent(range);
    DeleteMovedRows(range);
    InsertCopiedRows();
  }
  TdxTable* table = Table();
  table->NormalizeCellColumnSpans();
  table->NormalizeTableCellVerticalMerging();
}

void TdxPieceTableSplitTableCommand::InsertParagraphBeforeTable() {
  TdxPieceTable* pieceTable = PieceTable();
  // The new paragraph is inserted at the very position where the first cell begins, so the cell
  // starts must then be moved past it to leave it outside the table.
  TdxTableCell* first = Table()->FirstRow()->FirstCell();
  const int32_t paragraph = first->StartParagraphIndex();
  // The cells of the tables nested at the start take their starts along.
  const std::vector<TdxTableCell*> cells =
      pieceTable->TableCellsManager()->GetCellsByParagraphIndex(paragraph, Table()->NestedLevel());
  // With the table starting at paragraph 4, the empty paragraph becomes number 4 and each
  // collected cell's start goes from 4 to 5. Without that step the paragraph would belong to the
  // first cell.
  InsertEmptyParagraph(MergeParagraphAt(pieceTable, paragraph)->LogPosition());
  for (auto it = cells.rbegin(); it != cells.rend(); ++it)
    pieceTable->ChangeCellStartParagraphIndex(*it, (*it)->StartParagraphIndex() + 1);
}

TdxCellContentRange TdxPieceTableSplitTableCommand::GetMovedRowsRange() {
  // Covers everything from the first paragraph of row FRowIndex to the end of the table's last
  // cell.
  TdxTable* table = Table();
  return ParagraphsRange(PieceTable(), table->Rows()[FRowIndex]->FirstCell()->StartParagraphIndex(),
                         table->LastRow()->LastCell()->EndParagraphIndex());
}

void TdxPieceTableSplitTableCommand::CopyContent(const TdxCellContentRange& ARange) {
  // The table's own level, without the plus one of a cell merge, so the moved rows arrive as a
  // table and not as loose paragraphs.
  FCopyDocumentModel = CopyToIntermediateModel(PieceTable(), ARange, Table()->NestedLevel());
}

void TdxPieceTableSplitTableCommand::DeleteMovedRows(const TdxCellContentRange& ARange) {
  // The rows go first, from the bottom so that the lower indexes stay valid, and their text
  // follows in one deletion. FRowIndex is at least 1 here, so the table keeps a row and its
  // content end can still be read afterwards.
  for (int32_t r = Table()->Rows().Count() - 1; r >= FRowIndex; --r)
    PieceTable()->DeleteEmptyTableRowCore(FTableIndex, r);
  DeleteRange(PieceTable(), ARange);
}

void TdxPieceTableSplitTableCommand::InsertCopiedRows() {
  const int32_t end =
      MergeParagraphAt(PieceTable(), Table()->LastRow()->LastCell()->EndParagraphIndex())
          ->EndLogPosition();
  // If the remaining table ends at position 40, the empty paragraph goes in at 41 and the moved
  // rows follow at 42. The paragraph keeps the two tables apart.
  InsertEmptyParagraph(end + 1);
  InsertIntermediateModel(PieceTable(), FCopyDocumentModel.get(), end + 2, FForceVisible, false);
}

// Produces a plain separator: paragraph properties are reset, the default paragraph style is set,
// and the first run loses its character properties, so that no formatting of the neighbouring text
// shows on it.
void TdxPieceTableSplitTableCommand::InsertEmptyParagraph(int32_t ALogPosition) {
  TdxPieceTable* pieceTable = PieceTable();
  pieceTable->InsertParagraph(ALogPosition, false);
  TdxSimpleParagraph* paragraph =
      MergeParagraphAt(pieceTable, pieceTable->FindParagraphIndex(ALogPosition, true));
  paragraph->ParagraphProperties()->Reset();
  paragraph->SetParagraphStyleIndex(
      pieceTable->DocumentModel()->ParagraphStyles()->DefaultItemIndex());
  pieceTable->Runs()->GetItem(paragraph->FirstRunIndex())->ResetCharacterProperties();
}

// ---- Deleting columns ----

namespace {

// Every row's grid before, cell spans and grid after from the widths its
// cells had before the command, over the grid of all rows' cell edges: one
// pass, where normalising the grid after each deleted cell touched every
// row once a cell.
void SetColumnSpansFromKnownWidths(TdxTable* ATable, const TdxTableWidthsContainer& AContainer) {
  // The result is used as ascending edge positions, not as single widths.
  const std::vector<int32_t> edges =
      TdxTableColumnKnownWidthCalculator(ATable, AContainer).CalculateWidths();
  // Without edges or recorded widths there is nothing to derive spans from, and the rows are left
  // as they are.
  if (edges.empty() || !AContainer.CellWidths || !AContainer.GridBeforeWidths)
    return;
  // Gives the index of the first edge at or beyond the position. With edges 0, 100, 250, 400,
  // position 250 gives 2.
  auto edgeIndex = [&](int64_t AX) {
    return static_cast<int32_t>(std::lower_bound(edges.begin(), edges.end(), ClampToInt32(AX)) -
                                edges.begin());
  };
  const auto lastEdge = static_cast<int32_t>(edges.size()) - 1;
  // With edges 0, 100, 250, 400, a row with no indent and cells of 100 and 300 has its edges at 0,
  // 100 and 400, which gives spans 1 and 2 and a grid after of 0. A row ending at 250 gets a grid
  // after of 1.
  for (int32_t r = 0; r < ATable->Rows().Count(); ++r) {
    TdxTableRow* row = ATable->Rows()[r];
    int64_t x = AContainer.GridBeforeWidths->at(row);
    int32_t start = edgeIndex(x);
    if (row->GridBefore() != start)
      row->Properties()->SetGridBefore(start);
    for (int32_t c = 0; c < row->Cells().Count(); ++c) {
      TdxTableCell* cell = row->Cells()[c];
      x += AContainer.CellWidths->at(cell);
      const int32_t end = edgeIndex(x);
      // A cell whose two sides fall on the same edge still gets a span of 1, since a span must not
      // be zero.
      const int32_t span = std::max(end - start, 1);
      if (cell->ColumnSpan() != span)
        cell->SetColumnSpan(span);
      start = end;
    }
    const int32_t after = std::max(lastEdge - start, 0);
    if (row->GridAfter() != after)
      row->Properties()->SetGridAfter(after);
  }
}

} // namespace

void TdxPieceTableDeleteTableColumnsCommand::PrepareExecution() {
  // Narrows the selection to the grid columns that all selected rows have in common, both ends
  // included. Rows covering columns 1 to 3 and 2 to 4 give 2 to 3.
  if (!FSelectedCells || !FSelectedCells->IsNotEmpty())
    RaiseInternalError();
  FStartColumnIndex = 0;
  FEndColumnIndex = MaxInt;
  for (int32_t i = 0; i < FSelectedCells->RowsCount(); ++i) {
    TdxSelectedCellsIntervalInRow* interval = FSelectedCells->GetItem(i);
    TdxTableCell* start = interval->NormalizedStartCell();
    TdxTableCell* end = interval->NormalizedEndCell();
    if (!start || !end)
      RaiseInternalError();
    FStartColumnIndex = std::max(FStartColumnIndex, start->GetStartColumnIndexConsiderRowGrid());
    FEndColumnIndex = std::min(FEndColumnIndex,
                               end->GetStartColumnIndexConsiderRowGrid() + end->ColumnSpan() - 1);
  }
}

void TdxPieceTableDeleteTableColumnsCommand::ExecuteCore() {
  TdxPieceTable* pieceTable = PieceTable();
  TdxTable* table = FSelectedCells->First()->Table();
  if (FSelectedCells->IsSelectedEntireTable()) {
    pieceTable->DeleteTableWithContent(table);
    return;
  }
  TdxTableColumnWidthCalculator calculator(table, Server());
  // The widths must be recorded before the first deletion; the spans and the grid of the remaining
  // cells are rebuilt from them below.
  const TdxTableWidthsContainer container = calculator.CalculateWidths();
  // The cells of all rows are collected before any is deleted, because a deletion changes the
  // columns at which other cells are found. The bottom row comes first.
  std::vector<std::vector<TdxTableCell*>> lists;
  for (int32_t r = table->Rows().Count() - 1; r >= 0; --r)
    lists.push_back(TMergeBorderCalculator::GetCellsByIntervalColumnIndex(
        table->Rows()[r], FStartColumnIndex, FEndColumnIndex));
  for (const std::vector<TdxTableCell*>& cells : lists) {
    if (cells.empty())
      continue;
    TdxTableRow* row = cells.front()->Row();
    if (cells.front() == row->FirstCell() && cells.back() == row->LastCell()) {
      // The row count is read afresh each time, so when earlier passes have removed the other
      // rows, the last one takes the whole table with it and nothing is left to normalise.
      if (table->Rows().Count() == 1) {
        pieceTable->DeleteTableWithContent(table);
        return;
      }
      pieceTable->DeleteTableRowWithContent(row);
      continue;
    }
    // From right to left, so that a removal does not shift the cells of this row still to be
    // deleted.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
      TdxTableCell* cell = *it;
      // Skips a continuation cell that is no longer in its row's collection, as it would have no
      // valid index to delete by.
      if (cell->VerticalMerging() == TdxMergingState::Continue &&
          cell->Row()->Cells().IndexOf(cell) < 0)
        continue;
      // The cell and its content only: the grid is normalised once below,
      // not once a cell (each pass touches every row).
      const TdxCellContentRange range = CellRange(pieceTable, cell);
      // The range above is read before this call, while the cell is still part of the table. Its
      // text is deleted afterwards, with partial deletion of fields allowed.
      pieceTable->DeleteTableCellWithNestedTables(table->Index(), cell->RowIndex(),
                                                  cell->IndexInRow());
      DeleteRange(pieceTable, range, true);
    }
  }
  SetColumnSpansFromKnownWidths(table, container);
  // The helper gets no cells and no columns: it is used here just for its width-after step.
  TdxNormalizeTableGridAfterDeleteCellHelper(table, {}, nullptr, false).NormalizeWidthAfter(table);
  // The grid again from the widths the cells had.
  TdxTableColumnKnownWidthCalculator known(table, container);
  std::unique_ptr<TdxTableGridColumnList> columns = known.CreateTableGridColumns();
  // Each rebuilt grid column becomes one interval with a span of 1, and the resulting grid is
  // applied to all the rows that are left.
  TdxTableGridIntervalList intervals;
  for (int32_t i = 0; i < columns->Count(); ++i)
    intervals.push_back(TdxTableGridInterval::Create((*columns)[i]->Width(), 1,
                                                     TdxTableGridIntervalType::ModelUnit));
  const TdxTableGrid grid(intervals);
  TdxTableGridMerger({table}).MergeGrids({&grid}, {table->Rows().Count()});
  // Comes after the spans are settled, because cells of neighbouring rows are matched by their
  // start columns.
  NormalizeVerticalMerging(table);
  table->NormalizeCellColumnSpans();
}

// Repairs merging states whose partners were deleted. It goes from the bottom row up, so removing
// a row does not disturb the rows still to be visited.
void TdxPieceTableDeleteTableColumnsCommand::NormalizeVerticalMerging(TdxTable* ATable) {
  for (int32_t r = ATable->Rows().Count() - 1; r >= 0; --r) {
    TdxTableRow* row = ATable->Rows()[r];
    if (DeleteRowIfAllContinue(row))
      continue;
    // Read again for each row, since rows further down may have been removed in the meantime.
    const int32_t rowCount = ATable->Rows().Count();
    for (int32_t i = 0; i < row->Cells().Count(); ++i) {
      TdxTableCell* cell = row->Cells()[i];
      const TdxMergingState state = cell->VerticalMerging();
      if (state == TdxMergingState::None)
        continue;
      const int32_t column = cell->GetStartColumnIndexConsiderRowGrid();
      TdxTableCell* above = r > 0 ? TMergeBorderCalculator::GetCellByStartColumnIndex(
                                        ATable->Rows()[r - 1], column, false)
                                  : nullptr;
      TdxTableCell* below = r + 1 < rowCount ? TMergeBorderCalculator::GetCellByStartColumnIndex(
                                                   ATable->Rows()[r + 1], column, false)
                                             : nullptr;
      const bool aboveMerged = above && above->VerticalMerging() != TdxMergingState::None;
      const bool belowContinues = below && below->VerticalMerging() == TdxMergingState::Continue;
      // A continuation with a merged cell above stays as it is. Without one it becomes the new
      // head if a continuation follows below, or else an ordinary cell. If the head in row 0 is
      // gone and rows 1 and 2 are Continue, row 2 stays and row 1 becomes Restart.
      if (state == TdxMergingState::Continue) {
        if (!aboveMerged && !belowContinues)
          cell->SetVerticalMerging(TdxMergingState::None);
        else if (!aboveMerged && belowContinues)
          cell->SetVerticalMerging(TdxMergingState::Restart);
      } else if (r == rowCount - 1 || !belowContinues) {
        // A head with no continuation below it spans just one row, so it becomes an ordinary cell.
        cell->SetVerticalMerging(TdxMergingState::None);
      }
    }
  }
}

// A row made up of continuations alone has no cell of its own to show, so it is removed. After a
// result of true the caller must not touch the row again.
bool TdxPieceTableDeleteTableColumnsCommand::DeleteRowIfAllContinue(TdxTableRow* ARow) {
  for (int32_t i = 0; i < ARow->Cells().Count(); ++i)
    if (ARow->Cells()[i]->VerticalMerging() != TdxMergingState::Continue)
      return false;
  PieceTable()->DeleteTableRowWithContent(ARow);
  return true;
}

// ---- Deleting cells with shift up ----

void TdxPieceTableDeleteTableCellsWithShiftToTheUpCommand::ExecuteCore() {
  // The lowest selected row goes first. With A, B, C, D in a column and B and C selected, deleting
  // C gives A, B, D and an empty cell, and deleting B then gives A, D and two empty ones. Starting
  // with B would pull C up to where it is no longer deleted.
  for (int32_t i = FSelectedCells->RowsCount() - 1; i >= 0; --i) {
    TdxSelectedCellsIntervalInRow* interval = FSelectedCells->GetItem(i);
    for (int32_t k = interval->NormalizedEndCellIndex(); k >= interval->NormalizedStartCellIndex();
         --k)
      TdxPieceTableDeleteTableCellWithShiftToTheUpCoreCommand(PieceTable(),
                                                              interval->Row()->Cells()[k])
          .Execute();
  }
}

void TdxPieceTableDeleteTableCellWithShiftToTheUpCoreCommand::ExecuteCore() {
  TdxTable* table = FCell->Table();
  const int32_t column = FCell->GetStartColumnIndexConsiderRowGrid();
  // Each pass fills one cell from the row below and leaves that one empty for the next pass: B, C,
  // D becomes C, empty, D and then C, D, empty. A row without a cell starting at the column ends
  // the shift.
  for (int32_t r = FCell->RowIndex(); r < table->Rows().Count(); ++r) {
    TdxTableCell* cell = CellStartingAt(table->Rows()[r], column);
    if (!cell)
      break;
    TdxPieceTableDeleteOneTableCellWithShiftToTheUpCommand(PieceTable(), cell).Execute();
  }
}

// ---- Deleting a cell with its content ----

TdxPieceTableDeleteTableCellWithContentCommand::~TdxPieceTableDeleteTableCellWithContentCommand() =
    default;

// Replaceable step that supplies the column widths; this version calculates them with the help of
// Server().
std::unique_ptr<TdxCustomTableColumnWidthCalculator>
TdxPieceTableDeleteTableCellWithContentCommand::CreateWidthCalculator(TdxTable* ATable) {
  return std::make_unique<TdxTableColumnWidthCalculator>(ATable, Server());
}

// Takes the widths from FContainer instead of calculating them through Server(); the rest of the
// deletion is the same.
std::unique_ptr<TdxCustomTableColumnWidthCalculator>
TdxPieceTableDeleteTableCellWithContentKnownWidthsCommand::CreateWidthCalculator(TdxTable* ATable) {
  return std::make_unique<TdxTableColumnKnownWidthCalculator>(ATable, FContainer);
}

void TdxPieceTableDeleteTableCellWithContentCommand::ExecuteCore() {
  TdxPieceTable* pieceTable = PieceTable();
  // Kept in a local because FDeletedCell is about to be taken out of the table, which is still
  // needed for the normalising at the end.
  TdxTable* table = FDeletedCell->Table();
  const std::vector<TdxTableCell*> cells =
      FCollectVerticalSpanCells
          ? TMergeBorderCalculator::GetVerticalSpanCells(
                FDeletedCell, FDeletedCell->GetStartColumnIndexConsiderRowGrid(), false)
          : std::vector<TdxTableCell*>{FDeletedCell};
  // The grid columns are captured before any cell goes, since the normaliser works from the table
  // as it was.
  std::unique_ptr<TdxCustomTableColumnWidthCalculator> calculator = CreateWidthCalculator(table);
  TdxNormalizeTableGridAfterDeleteCellHelper normalizer(
      table, cells, calculator->GetTableGridColumns(), FUseDeltaBetweenColumnsUpdate);
  for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
    TdxTableCell* cell = *it;
    // Done while the cell is still in its row; after the deletion its position could no longer be
    // used to find the merges that follow it.
    if (FCanNormalizeCellVerticalMerging)
      normalizer.BreakFollowingVerticalMerges(cell);
    const TdxCellContentRange range = CellRange(pieceTable, cell);
    pieceTable->DeleteTableCellWithNestedTables(table->Index(), cell->RowIndex(),
                                                cell->IndexInRow());
    DeleteRange(pieceTable, range, true);
  }
  // The grid is adjusted once, after all cells of the group are gone, then rows, grid and spans
  // are normalised, and the width after the rows comes last.
  normalizer.Normalize();
  if (FCanNormalizeCellVerticalMerging)
    table->NormalizeRows();
  table->NormalizeTableGrid();
  table->NormalizeCellColumnSpans(false);
  normalizer.NormalizeWidthAfter(table);
}

// ---- Splitting cells ----

void TdxPieceTableSplitTableCellsHorizontally::PrepareExecution() {
  if (FPartsCount < 1)
    RaiseInvalidCount(u"APartsCount", FPartsCount);
}

void TdxPieceTableSplitTableCellsHorizontally::ExecuteCore() {
  if (FPartsCount == 1)
    return;
  TdxTable* table = FPatternCell->Table();
  // The whole vertical group is split together, so that a merged cell is divided alike in each row
  // it spans.
  const std::vector<TdxTableCell*> cells = TMergeBorderCalculator::GetVerticalSpanCells(
      FPatternCell, FPatternCell->GetStartColumnIndexConsiderRowGrid(), false);
  TdxTableColumnWidthCalculator calculator(table, Server());
  TdxNormalizeTableGridAfterSplitCellHelper normalizer(table, cells, FPartsCount,
                                                       calculator.GetTableGridColumns(), true);
  // The full width is remembered before the division, to find out afterwards what rounding has
  // taken away.
  const int32_t value = FPatternCell->Properties()->PreferredWidth()->Value();
  for (TdxTableCell* cell : cells) {
    TdxPreferredWidth* width = cell->Properties()->PreferredWidth();
    width->SetValue(width->Value() / FPartsCount);
  }
  for (int32_t k = 0; k < FPartsCount - 1; ++k) {
    // The cells are inserted after the width was divided, with copying of properties switched on.
    // Normalising is switched off for each insert because the normaliser does it once at the end.
    TdxPieceTableInsertTableCellToTheRight insert(PieceTable(), FPatternCell, FForceVisible,
                                                  Server());
    insert.SetCanNormalizeTable(false);
    insert.SetCanNormalizeVerticalMerging(false);
    insert.SetCanCopyProperties(true);
    insert.ExecuteCore();
  }
  // What the division lost goes, one each, to the first of the parts.
  TdxTableCellCollection& rowCells = FPatternCell->Row()->Cells();
  const int32_t first = FPatternCell->IndexInRow();
  int64_t sum = 0;
  for (int32_t i = first; i < first + FPartsCount; ++i)
    sum += rowCells[i]->Properties()->PreferredWidth()->Value();
  // A width of 100 in three parts gives 33 each, 99 in all; the remainder of 1 makes the first
  // part 34. A remainder of zero or less changes nothing.
  const int64_t remainder = value - sum;
  for (int32_t i = first; i < first + remainder && i < first + FPartsCount; ++i) {
    TdxPreferredWidth* width = rowCells[i]->Properties()->PreferredWidth();
    width->SetValue(width->Value() + 1);
  }
  normalizer.Normalize();
}

void TdxPieceTableSplitTableCellsVertically::PrepareExecution() {
  if (FPartsCount < 1)
    RaiseInvalidCount(u"APartsCount", FPartsCount);
  TdxTableRow* row = FPatternCell->Row();
  const int32_t first = FPatternCell->IndexInRow();
  // The sum is formed in 64 bits so that a huge column count cannot wrap round and pass the check.
  if (FColumnsCount < 1 || int64_t{first} + FColumnsCount > row->Cells().Count())
    RaiseInvalidCount(u"AColumnsCount", FColumnsCount);
  // Only merged cells limit the number of parts, as they are divided along the rows they already
  // span. Otherwise new rows are added.
  if (FPatternCell->VerticalMerging() != TdxMergingState::Restart)
    return;
  // Each merged cell must span at least as many rows as there are parts.
  for (int32_t i = first; i <= GetLastColumnCellIndex(); ++i) {
    TdxTableCell* cell = row->Cells()[i];
    if (static_cast<int64_t>(TMergeBorderCalculator::GetVerticalSpanCells(
                                 cell, cell->GetStartColumnIndexConsiderRowGrid(), false)
                                 .size()) < FPartsCount)
      RaiseInvalidCount(u"APartsCount", FPartsCount);
  }
}

void TdxPieceTableSplitTableCellsVertically::ExecuteCore() {
  if (FPartsCount == 1)
    return;
  TdxTableRow* row = FPatternCell->Row();
  // A merged pattern cell is divided by regrouping its existing rows. The rest of the method
  // applies to a cell that does not head a merge, where the row itself is multiplied.
  if (FPatternCell->VerticalMerging() == TdxMergingState::Restart) {
    SplitMergedCells(row);
    return;
  }
  const int32_t first = FPatternCell->IndexInRow();
  const int32_t last = GetLastColumnCellIndex();
  SplitRow(row);
  TdxTable* table = row->Table();
  // The other cells of the row keep spanning all of its parts.
  std::vector<TdxTableCell*> others;
  for (int32_t i = 0; i < row->Cells().Count(); ++i)
    if (i < first || i > last)
      others.push_back(row->Cells()[i]);
  for (TdxTableCell* cell : others) {
    // A cell may already continue a merge from above; the merge must then begin at the head of
    // that group, not in this row.
    TdxTableCell* start = table->GetFirstCellInVerticalMergingGroup(cell);
    if (!start)
      start = cell;
    // Counts the rows from the head to the last new part. For row 4 split in 3 with the head in
    // row 2, that is 3 + 4 - 2 = 5, so rows 2 to 6 are joined.
    PieceTable()->MergeTableCellsVertically(start,
                                            FPartsCount + row->IndexInTable() - start->RowIndex());
  }
}

void TdxPieceTableSplitTableCellsVertically::SplitRow(TdxTableRow* ARow) {
  // The height is divided before the rows are inserted below. The division is whole, so 100 in
  // three parts leaves 33.
  TdxRowHeight* height = ARow->Properties()->Height();
  height->SetValue(height->Value() / FPartsCount);
  for (int32_t k = 0; k < FPartsCount - 1; ++k)
    PieceTable()->InsertTableRowBelow(ARow, FForceVisible);
}

void TdxPieceTableSplitTableCellsVertically::SplitMergedCells(TdxTableRow* ARow) {
  // The cells are collected before the first one is split, and no rows are added here: only
  // merging states change.
  std::vector<TdxTableCell*> cells;
  for (int32_t i = FPatternCell->IndexInRow(); i <= GetLastColumnCellIndex(); ++i)
    cells.push_back(ARow->Cells()[i]);
  for (TdxTableCell* cell : cells)
    SplitMergedCell(cell);
}

int32_t TdxPieceTableSplitTableCellsVertically::GetLastColumnCellIndex() {
  return FPatternCell->IndexInRow() + FColumnsCount - 1;
}

// Relies on PrepareExecution having checked that the group has at least FPartsCount rows, so that
// no part is left without one.
void TdxPieceTableSplitTableCellsVertically::SplitMergedCell(TdxTableCell* ACell) {
  const std::vector<TdxTableCell*> group = TMergeBorderCalculator::GetVerticalSpanCells(
      ACell, ACell->GetStartColumnIndexConsiderRowGrid(), false);
  const int32_t size = static_cast<int32_t>(group.size());
  // Exactly FPartsCount merges, the first ones a row longer when the rows
  // do not divide evenly.
  const int32_t base = size / FPartsCount;
  // Seven rows in three parts give a base of 2 with 1 left over, so the parts are 3, 2 and 2 rows
  // long.
  const int32_t longer = size % FPartsCount;
  int32_t position = 0;
  for (int32_t part = 0; part < FPartsCount; ++part) {
    const int32_t length = base + (part < longer ? 1 : 0);
    // A part of one row is an ordinary cell; a longer one starts with Restart and goes on with
    // Continue, replacing the states of the former group.
    for (int32_t k = 0; k < length; ++k)
      group[static_cast<size_t>(position + k)]->SetVerticalMerging(
          length == 1 ? TdxMergingState::None
                      : (k == 0 ? TdxMergingState::Restart : TdxMergingState::Continue));
    position += length;
  }
}

} // namespace zendrel
