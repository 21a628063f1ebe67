// The piece table's table operations: making tables from paragraphs, the
// entries of the table structure commands, merging a selection, joining,
// applying a table style and the repairs after a load.
#include "engine/model/PieceTable.h"

#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/base/ReferencedObject.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableCellVerticalBorderCalculator.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/tables/TableGrid.h"
#include "engine/tables/TableHistoryItems.h"
#include "engine/tables/TableInsertCommands.h"
#include "engine/tables/TableMergeCommands.h"
#include "engine/tables/TableProperties.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/Types.h"

namespace zendrel {

namespace {

// Runs AEdit inside one batch update and one history transaction.
template <class TEdit>
void InOneTableStep(TdxDocumentModel* AModel, TEdit AEdit) {
  // The order of these locals matters: they are destroyed in reverse, so the transaction closes
  // while the batch update is still open. Both also close when AEdit throws.
  AModel->BeginUpdate();
  ScopeClose endUpdate([AModel] { AModel->EndUpdate(); });
  TdxHistoryTransaction transaction(AModel->History());
  AEdit();
}

// Builds the command from the given arguments, runs it and drops it. Anything the command could
// report afterwards is lost, so methods that return a created object, or that set an option before
// running, build their command by hand instead.
template <class TCommand, class... TArgs>
void RunCommand(TArgs&&... AArgs) {
  TCommand command(std::forward<TArgs>(AArgs)...);
  command.Execute();
}

} // namespace

// ---- Inserting a table ----

TdxTable* TdxPieceTable::InsertTable(int32_t ALogPosition, int32_t ARowCount, int32_t ACellCount) {
  // No width is given in this form, so both width arguments go on as MinInt.
  return InsertTable(ALogPosition, ARowCount, ACellCount,
                     TdxTableAutoFitBehaviorType::AutoFitToContents, MinInt, MinInt, false);
}

TdxTable* TdxPieceTable::InsertTable(int32_t ALogPosition, int32_t ARowCount, int32_t ACellCount,
                                     int32_t AFixedColumnWidths) {
  return InsertTable(ALogPosition, ARowCount, ACellCount,
                     TdxTableAutoFitBehaviorType::FixedColumnWidth, AFixedColumnWidths, MinInt,
                     false);
}

TdxTable* TdxPieceTable::InsertTable(int32_t ALogPosition, int32_t ARowCount, int32_t ACellCount,
                                     TdxTableAutoFitBehaviorType AAutoFitBehavior,
                                     int32_t AFixedColumnWidths) {
  return InsertTable(ALogPosition, ARowCount, ACellCount, AAutoFitBehavior, AFixedColumnWidths,
                     MinInt, false);
}

// Makes the paragraphs first and then turns them into cells, one paragraph per cell. A table of 3
// rows by 4 cells adds 12 paragraphs, and one more if ALogPosition lies inside a paragraph. The
// other overloads all end up here.
TdxTable* TdxPieceTable::InsertTable(int32_t ALogPosition, int32_t ARowCount, int32_t ACellCount,
                                     TdxTableAutoFitBehaviorType AAutoFitBehavior,
                                     int32_t AFixedColumnWidths, int32_t AOuterColumnWidth,
                                     bool AForceVisible,
                                     bool AMatchHorizontalTableIndentsToTextEdge) {
  // The counts are checked before the update and the transaction open, so a refused call leaves
  // the document unchanged.
  if (ARowCount <= 0)
    RaiseArgumentNil(u"ARowCount");
  if (ACellCount <= 0)
    RaiseArgumentNil(u"ACellCount");
  // Multiplied in 64 bits, because 65536 rows of 65536 cells would wrap to 0 in 32 bits and pass
  // the check. The limit below also makes the later cast to int32_t lossless.
  const int64_t paragraphCount = int64_t{ARowCount} * ACellCount;
  if (paragraphCount > MaxInt - Paragraphs()->Count())
    RaiseInvalidArgumentInt(u"ARowCount", ARowCount);
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose endUpdate([model] { model->EndUpdate(); });
  TdxTable* table = nullptr;
  {
    // The inner block closes this transaction before the layout is invalidated and the table look
    // is set. The batch update around it lasts until the method returns.
    TdxHistoryTransaction transaction(model->History());
    int32_t paragraphIndex = FindParagraphIndex(ALogPosition, true);
    int32_t position = ALogPosition;
    if (Paragraphs()->GetItem(paragraphIndex)->LogPosition() != position) {
      // A table always starts at a paragraph start.
      InsertParagraph(position, AForceVisible);
      // Index and position move on together to the paragraph just split off. If paragraph 4 starts
      // at 20 and the table goes in at 25, the new paragraph mark takes position 25, and the table
      // starts with paragraph 5 at 26.
      ++paragraphIndex;
      ++position;
    }
    // These paragraphs must exist before the conversion, which only wraps paragraphs that are
    // already there.
    InsertParagraphs(position, static_cast<int32_t>(paragraphCount), AForceVisible);
    ConvertParagraphsToTable(paragraphIndex, ARowCount, ACellCount);
    // The conversion returns nothing, so the new table is found through the cell that now holds
    // its first paragraph.
    table = TableCellsManager()->GetCellByParagraphIndex(paragraphIndex)->Table();
    table->InitializeColumnWidths(AAutoFitBehavior, AFixedColumnWidths, AOuterColumnWidth,
                                  AMatchHorizontalTableIndentsToTextEdge);
    // Done inside the transaction, so that moving a paragraph indent onto the table belongs to the
    // same step as the insertion.
    ValidateTableIndent(table);
  }
  model->InvalidateDocumentLayout();
  TdxRichEditTableLookTypes look;
  look.Include(TdxRichEditTableLookType::ApplyFirstRow);
  look.Include(TdxRichEditTableLookType::ApplyFirstColumn);
  look.Include(TdxRichEditTableLookType::DoNotApplyColumnBanding);
  table->SetTableLook(look);
  return table;
}

// ---- Table parts ----

TdxTable* TdxPieceTable::CreateTableCore(TdxTableCell* ASourceCell) {
  // The command stays in a local variable because the new table is read from it, and that is only
  // meaningful after Execute. The row and cell versions below work the same way.
  TdxPieceTableCreateEmptyTableCommand command(this, ASourceCell);
  command.Execute();
  return command.InsertedTable();
}

TdxTableRow* TdxPieceTable::CreateTableRowCore(TdxTable* ATable) {
  // The row count is the index just past the last row, so this form appends: a table with 3 rows
  // gets the new one at index 3.
  return CreateTableRowCore(ATable, ATable->Rows().Count());
}

TdxTableRow* TdxPieceTable::CreateTableRowCore(TdxTable* ATable, int32_t ARowIndex) {
  TdxPieceTableCreateRowEmptyCommand command(this, ATable, ARowIndex);
  command.Execute();
  return command.InsertedTableRow();
}

TdxTableCell* TdxPieceTable::CreateTableCellCore(TdxTableRow* ARow, int32_t AStart, int32_t AEnd) {
  // Appends likewise, after the last cell of the row; AStart and AEnd go on unchanged.
  return CreateTableCellCore(ARow, ARow->Cells().Count(), AStart, AEnd);
}

TdxTableCell* TdxPieceTable::CreateTableCellCore(TdxTableRow* ARow, int32_t AInsertedIndex,
                                                 int32_t AStart, int32_t AEnd) {
  TdxPieceTableCreateCellEmptyCommand command(this, ARow, AInsertedIndex, AStart, AEnd);
  command.Execute();
  return command.InsertedTableCell();
}

// Nothing is checked here: ARowCount times ACellCount paragraphs must already follow from
// AFirstParagraphIndex, as InsertTable sees to before it calls. The work is done by a history
// item, which the history both keeps and executes.
void TdxPieceTable::ConvertParagraphsToTable(int32_t AFirstParagraphIndex, int32_t ARowCount,
                                             int32_t ACellCount) {
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose endUpdate([model] { model->EndUpdate(); });
  AddAndExecute(model->History(), std::make_unique<TdxCreateTableHistoryItem>(
                                      this, AFirstParagraphIndex, ARowCount, ACellCount));
}

void TdxPieceTable::ConvertParagraphsIntoTableRow(TdxTableRow* ARow, int32_t AIndex,
                                                  int32_t AParagraphCount) {
  // The transaction opens before the item is added and closes on return, so the conversion is
  // recorded within it.
  TdxHistoryTransaction transaction(DocumentModel()->History());
  AddAndExecute(DocumentModel()->History(),
                std::make_unique<TdxConvertParagraphsIntoTableRowHistoryItem>(this, ARow, AIndex,
                                                                              AParagraphCount));
}

// The cell is not changed directly. Its new start goes through a history item, since a direct
// change would leave the history with no record of the old boundary. Only the start moves; the end
// has its own method, and callers must keep the two in order.
void TdxPieceTable::ChangeCellStartParagraphIndex(TdxTableCell* ATableCell, int32_t AIndex) {
  TdxHistoryTransaction transaction(DocumentModel()->History());
  AddAndExecute(
      DocumentModel()->History(),
      std::make_unique<TdxChangeCellStartParagraphIndexHistoryItem>(this, ATableCell, AIndex));
}

void TdxPieceTable::ChangeCellEndParagraphIndex(TdxTableCell* ATableCell, int32_t AIndex) {
  TdxHistoryTransaction transaction(DocumentModel()->History());
  AddAndExecute(
      DocumentModel()->History(),
      std::make_unique<TdxChangeCellEndParagraphIndexHistoryItem>(this, ATableCell, AIndex));
}

// ---- Structure commands ----

void TdxPieceTable::InsertTableRowAbove(TdxTableRow* APatternRow, bool AForceVisible) {
  // The pattern row is handed to the command together with this piece table; the command does the
  // whole edit and the new row is not returned.
  RunCommand<TdxPieceTableInsertTableRowAboveCommand>(this, APatternRow, AForceVisible);
}

void TdxPieceTable::InsertTableRowBelow(TdxTableRow* APatternRow, bool AForceVisible) {
  RunCommand<TdxPieceTableInsertTableRowBelowCommand>(this, APatternRow, AForceVisible);
}

void TdxPieceTable::InsertColumnToTheLeft(TdxTableCell* APatternCell, bool AForceVisible) {
  RunCommand<TdxPieceTableInsertColumnToTheLeft>(this, APatternCell, AForceVisible);
}

void TdxPieceTable::InsertColumnToTheRight(TdxTableCell* APatternCell, bool AForceVisible) {
  RunCommand<TdxPieceTableInsertColumnToTheRight>(this, APatternCell, AForceVisible);
}

void TdxPieceTable::InsertTableCellToTheLeft(TdxTableCell* APatternCell, bool AForceVisible,
                                             IdxInnerRichEditDocumentServerOwner* AServer) {
  // AServer is only passed through to the command here, as in the other methods of this section
  // that take it.
  RunCommand<TdxPieceTableInsertTableCellToTheLeft>(this, APatternCell, AForceVisible, AServer);
}

void TdxPieceTable::InsertTableCellToTheRight(TdxTableCell* APatternCell, bool AForceVisible,
                                              IdxInnerRichEditDocumentServerOwner* AServer) {
  RunCommand<TdxPieceTableInsertTableCellToTheRight>(this, APatternCell, AForceVisible, AServer);
}

void TdxPieceTable::InsertTableCellWithShiftToTheDown(
    TdxTableCell* APatternCell, bool AForceVisible, IdxInnerRichEditDocumentServerOwner* AServer) {
  RunCommand<TdxPieceTableInsertTableCellWithShiftToTheDownCommand>(this, APatternCell,
                                                                    AForceVisible, AServer);
}

void TdxPieceTable::DeleteTableCellWithContent(TdxTableCell* ADeletedCell,
                                               IdxInnerRichEditDocumentServerOwner* AServer) {
  // The short form lets the command normalize vertical merging; callers that do not want this use
  // the overload with the flag.
  DeleteTableCellWithContent(ADeletedCell, true, AServer);
}

void TdxPieceTable::DeleteTableCellWithContent(TdxTableCell* ADeletedCell,
                                               bool ACanNormalizeCellVerticalMerging,
                                               IdxInnerRichEditDocumentServerOwner* AServer) {
  // RunCommand does not fit here, because the flag has to be set between building the command and
  // executing it.
  TdxPieceTableDeleteTableCellWithContentCommand command(this, ADeletedCell, AServer);
  command.SetCanNormalizeCellVerticalMerging(ACanNormalizeCellVerticalMerging);
  command.Execute();
}

void TdxPieceTable::DeleteTableCellsWithShiftToTheUp(TdxSelectedCellsCollection* ASelectedCells) {
  RunCommand<TdxPieceTableDeleteTableCellsWithShiftToTheUpCommand>(this, ASelectedCells);
}

void TdxPieceTable::DeleteTableColumns(TdxSelectedCellsCollection* ASelectedCells,
                                       IdxInnerRichEditDocumentServerOwner* AServer) {
  RunCommand<TdxPieceTableDeleteTableColumnsCommand>(this, ASelectedCells, AServer);
}

void TdxPieceTable::SplitTable(int32_t ATableIndex, int32_t ARowIndex, bool AForceVisible) {
  RunCommand<TdxPieceTableSplitTableCommand>(this, ATableIndex, ARowIndex, AForceVisible);
}

void TdxPieceTable::SplitTableCellsHorizontally(TdxTableCell* ACell, int32_t APartsCount,
                                                IdxInnerRichEditDocumentServerOwner* AServer) {
  // Without a flag from the caller, the split runs with AForceVisible false.
  SplitTableCellsHorizontally(ACell, APartsCount, false, AServer);
}

void TdxPieceTable::SplitTableCellsHorizontally(TdxTableCell* ACell, int32_t APartsCount,
                                                bool AForceVisible,
                                                IdxInnerRichEditDocumentServerOwner* AServer) {
  RunCommand<TdxPieceTableSplitTableCellsHorizontally>(this, ACell, APartsCount, AForceVisible,
                                                       AServer);
}

void TdxPieceTable::SplitTableCellsVertically(TdxTableCell* APatternCell, int32_t APartsCount,
                                              int32_t AColumnsCount, bool AForceVisible) {
  RunCommand<TdxPieceTableSplitTableCellsVertically>(this, APatternCell, APartsCount, AColumnsCount,
                                                     AForceVisible);
}

void TdxPieceTable::MergeTableCellsHorizontally(TdxTableCell* ACell, int32_t ACount) {
  RunCommand<TdxPieceTableMergeTableCellsHorizontallyCommand>(this, ACell, ACount);
}

void TdxPieceTable::MergeTableCellsVertically(TdxTableCell* ACell, int32_t ACount) {
  RunCommand<TdxPieceTableMergeTableCellsVerticallyCommand>(this, ACell, ACount);
}

// ---- Selections and joining ----

void TdxPieceTable::MergeCells(TdxSelectedTableStructureBase* ASelectedCellsCollectionInstance) {
  // The selection may let the structure go while the cells merge.
  TdxReferencedObject::AddReference(ASelectedCellsCollectionInstance);
  // Releases the reference on every way out, including the internal error below. The lambda is
  // mutable so that Release gets a pointer it may change, which is the lambda's own copy and not
  // the parameter.
  ScopeClose release([ASelectedCellsCollectionInstance]() mutable {
    TdxReferencedObject::Release(ASelectedCellsCollectionInstance);
  });
  // The cast turns any other kind of selection structure into null, so a structure that is not a
  // cell collection ends in the same internal error as an empty one.
  auto* cells = dynamic_cast<TdxSelectedCellsCollection*>(ASelectedCellsCollectionInstance);
  if (!cells || !cells->IsNotEmpty())
    RaiseInternalError();
  // One undo step for the whole merge.
  InOneTableStep(DocumentModel(), [&] {
    // Rows first, then the column: in a selection of 3 rows by 2 cells, each row is first merged
    // into one cell, and then the first of these is merged with the 2 below it. The vertical merge
    // takes a single start cell and a row count, so it relies on the rows being merged already.
    MergeCellsHorizontally(cells);
    MergeTableCellsVertically(cells->NormalizedFirst()->NormalizedStartCell(), cells->RowsCount());
  });
}

void TdxPieceTable::MergeCellsHorizontally(TdxSelectedCellsCollection* ASelectedCellsInstance) {
  const int32_t top = ASelectedCellsInstance->GetNormalizedTopRowIndex();
  const int32_t bottom = ASelectedCellsInstance->GetNormalizedBottomRowIndex();
  // The rows may be stored in either direction. From 2 to 5 the loop visits 2, 3, 4, 5, and from 5
  // to 2 it visits them in reverse. With equal indexes the count is 0, so one row is visited and
  // the step has no effect.
  const int32_t step = bottom > top ? 1 : -1;
  const int32_t count = bottom > top ? bottom - top : top - bottom;
  for (int32_t i = 0; i <= count; ++i) {
    TdxSelectedCellsIntervalInRow* interval = ASelectedCellsInstance->GetItem(top + step * i);
    // The start cell and the span are read once per visited row and also serve the rows of a
    // vertical merge that begins there.
    TdxTableCell* start = interval->NormalizedStartCell();
    const int32_t span = interval->GetNormalizedColumnSpan();
    // The rows below that belong to the same vertical merge are merged here
    // and skipped by the loop.
    if (start->VerticalMerging() == TdxMergingState::Restart)
      i += MergeCellsHorizontallyCore(start, span);
    MergeTableCellsHorizontally(start, span);
  }
}

// Merges the continuation cells under AStartCell and returns how many rows that covered beyond the
// first. For a vertical merge of 3 rows it returns 2, so the caller's index goes from 0 to 2 and
// the loop's own increment takes it to 3, the first row after the merge.
int32_t TdxPieceTable::MergeCellsHorizontallyCore(TdxTableCell* AStartCell,
                                                  int32_t AMergedCellsColumnSpan) {
  const std::vector<TdxTableCell*> cells =
      TdxTableCellVerticalBorderCalculator::GetVerticalSpanCells(
          AStartCell, AStartCell->GetStartColumnIndexConsiderRowGrid(), false);
  // Starts at 1 because the caller merges the start cell's own row itself. The list is complete
  // before the first merge, so the merges do not disturb the search for cells.
  for (size_t i = 1; i < cells.size(); ++i)
    MergeTableCellsHorizontally(cells[i], AMergedCellsColumnSpan);
  return static_cast<int32_t>(cells.size()) - 1;
}

// Callers must go on with the returned table: after a join it is the earlier one, which takes in
// ATable, and otherwise it is ATable itself.
TdxTable* TdxPieceTable::JoinTableWithPrevious(TdxTable* ATable) {
  const int32_t first = ATable->StartParagraphIndex();
  // A table that starts at paragraph 0 has nothing before it to join.
  if (first <= 0)
    return ATable;
  TdxTableCell* cell = TableCellsManager()->GetCellByParagraphIndex(first - 1);
  // An ordinary paragraph directly before the table belongs to no cell and keeps the tables apart.
  if (!cell)
    return ATable;
  // The paragraph before may lie in a cell of another depth. For a nested table that follows text
  // in its outer cell, the lookup finds the outer table, which must not be joined with its own
  // content.
  if (cell->Table()->NestedLevel() != ATable->NestedLevel())
    return ATable;
  TdxTable* top = cell->Table();
  JoinTables(top, ATable);
  return top;
}

// ---- Formatting and repair ----

void TdxPieceTable::ApplyTableStyleCore(const std::vector<TdxTable*>& ATables,
                                        int32_t AStyleIndex) {
  TdxHistoryTransaction transaction(DocumentModel()->History());
  for (TdxTable* table : ATables) {
    // The table's own settings are cleared before the style is set, since they would otherwise
    // still win over what the style gives. One transaction covers all the tables, and an empty
    // list changes nothing.
    ResetTableAllUse(table);
    table->SetStyleIndex(AStyleIndex);
  }
}

void TdxPieceTable::ResetTableAllUse(TdxTable* ATable) {
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose endUpdate([model] { model->EndUpdate(); });
  // The inverted mask names what to clear: everything except the table look and the preferred
  // width, which therefore survive a change of style.
  ATable->TableProperties()->ResetUse(~(TdxTablePropertiesOptions::MaskUseTableLook |
                                        TdxTablePropertiesOptions::MaskUsePreferredWidth));
  // Cells keep only their preferred width, so the column layout does not depend on the new style.
  ATable->ForEachCell([](TdxTableCell* ACell) {
    ACell->Properties()->ResetUse(~TdxTableCellPropertiesOptions::MaskUsePreferredWidth);
  });
  // Cached conditional formatting rests on the options just cleared, so it is dropped before the
  // change is announced.
  TdxTableConditionalFormattingController(ATable).ResetCachedProperties(0);
  // The range runs from the first run of the table's first paragraph to the last run of its last
  // one, so every cell's text is covered by the change.
  const int32_t start = Paragraphs()->GetItem(ATable->StartParagraphIndex())->FirstRunIndex();
  const int32_t end = Paragraphs()->GetItem(ATable->EndParagraphIndex())->LastRunIndex();
  ApplyChangesCore(TdxTable::GetTableChangeActions(1), start, end);
}

// Visits the tables by index and repairs each one completely before the next. The grid is
// normalized before the cell spans, which are counted in grid columns.
void TdxPieceTable::FixTables() {
  for (int32_t i = 0; i < Tables()->Count(); ++i) {
    TdxTable* table = Tables()->GetTable(i);
    table->Normalize();
    table->NormalizeRows();
    table->NormalizeTableGrid();
    table->NormalizeCellColumnSpans();
  }
}

void TdxPieceTable::FixParagraphFramesInTables() {
  FixParagraphFramesInTablesCore();
}

void TdxPieceTable::FixParagraphFramesInTablesCore() {
  for (int32_t i = 0; i < Tables()->Count(); ++i) {
    TdxTable* table = Tables()->GetTable(i);
    // A table with a single paragraph has nothing its frame could differ from, so it is skipped.
    if (table->StartParagraphIndex() < table->EndParagraphIndex())
      table->EnsureTableHasSameFrameProperties();
  }
}

// Moves the left indent of the table's first paragraph onto the table and clears the indents of
// all its paragraphs. Otherwise the indent would show twice, once on the table and again inside
// each cell. With a left indent of 720, the table is indented by 720 model units and the
// paragraphs go to 0.
void TdxPieceTable::ValidateTableIndent(TdxTable* ATable) {
  TdxSimpleParagraph* first = Paragraphs()->GetItem(ATable->StartParagraphIndex());
  const int32_t left = first->LeftIndent();
  // Only the first paragraph decides: if it has no indent at all, the others are left as they are
  // without being looked at.
  if (left == 0 && first->FirstLineIndent() == 0 &&
      first->FirstLineIndentType() == TdxRichEditParagraphFirstLineIndent::None)
    return;
  // With only a first-line indent there is nothing to move, so the table keeps its own indent and
  // just the paragraphs are cleared.
  if (left != 0) {
    TdxTableIndent* indent = ATable->TableProperties()->TableIndent();
    indent->SetType(TdxWidthUnitType::ModelUnits);
    indent->SetValue(left);
  }
  // The end index is included. The left indent was read before this loop, whose first pass sets it
  // to zero.
  for (int32_t i = ATable->StartParagraphIndex(); i <= ATable->EndParagraphIndex(); ++i) {
    TdxSimpleParagraph* paragraph = Paragraphs()->GetItem(i);
    paragraph->SetLeftIndent(0);
    paragraph->SetFirstLineIndent(0);
    paragraph->SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::None);
  }
}

} // namespace zendrel
