/*
 * Inserts rows, columns and cells into a document table, and can open a gap by shifting a column
 * of cells down. The insertions share one sequence: paragraphs go into the text, the index ranges
 * of the neighbouring cells are corrected so that those cells do not keep them, and the row or
 * cell is then built over the new paragraphs. Base commands hold the sequence, while subclasses
 * choose the position, the neighbour to copy from and the merge state. The grid is put in order
 * after the last insertion, so lookups by grid column see the old layout until then. The
 * shift-down command builds on the others where the column lacks room.
 */
#include "engine/tables/TableInsertCommands.h"

#include <algorithm>
#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableCellVerticalBorderCalculator.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/tables/TableColumnWidthCalculator.h"
#include "engine/tables/TableGridNormalizer.h"
#include "engine/tables/TableHistoryItems.h"
#include "engine/tables/TableMergeCommands.h"
#include "engine/tables/TableRowProperties.h"
#include "platform/core/Types.h"

namespace zendrel {

namespace {

TdxSimpleParagraph* InsertionParagraphAt(TdxPieceTable* APieceTable, int32_t AIndex) {
  return APieceTable->Paragraphs()->GetItem(AIndex);
}

// Null stands for the edge of the table: index -1 and an index equal to the row count both give
// it.
TdxTableRow* RowAtOrNil(TdxTable* ATable, int32_t AIndex) {
  if (AIndex < 0 || AIndex >= ATable->Rows().Count())
    return nullptr;
  return ATable->Rows()[AIndex];
}

// The paragraph a new cell before ACell takes: it goes in front of ACell's
// first paragraph and out of ACell and the cells nested at its start (the
// enclosing cells keep it). Its index.
int32_t InsertParagraphBeforeCell(TdxPieceTable* APieceTable, TdxTableCell* ACell,
                                  bool AForceVisible) {
  // With ACell covering paragraphs 4 to 6, the new paragraph takes index 4 and ACell grows to 4 to
  // 7. The correction then moves its start to 5, and 4 is returned.
  const int32_t paragraph = ACell->StartParagraphIndex();
  // Taken first: the new paragraph belongs to none of these cells.
  const std::vector<TdxTableCell*> cells =
      APieceTable->TableCellsManager()->GetCellsByParagraphIndex(paragraph,
                                                                 ACell->Table()->NestedLevel());
  APieceTable->InsertParagraph(InsertionParagraphAt(APieceTable, paragraph)->LogPosition(),
                               AForceVisible);
  // A cell nested at the start of ACell begins at the same paragraph, so moving ACell alone would
  // leave the new paragraph inside the nested cell.
  for (TdxTableCell* cell : cells)
    APieceTable->ChangeCellStartParagraphIndex(cell, cell->StartParagraphIndex() + 1);
  return paragraph;
}

// The paragraph a new cell after ACell takes, split off at ACell's last mark.
int32_t InsertParagraphAfterCell(TdxPieceTable* APieceTable, TdxTableCell* ACell,
                                 bool AForceVisible) {
  // With ACell ending at paragraph 6, the insertion stretches it to 7. Its end is set back to 6,
  // and 7 is returned for the new cell.
  const int32_t paragraph = ACell->EndParagraphIndex();
  APieceTable->InsertParagraph(InsertionParagraphAt(APieceTable, paragraph)->EndLogPosition(),
                               AForceVisible);
  APieceTable->ChangeCellEndParagraphIndex(ACell, ACell->EndParagraphIndex() - 1);
  return paragraph + 1;
}

} // namespace

// ---- Empty objects ----

void TdxPieceTableCreateEmptyTableCommand::ExecuteCore() {
  // The table's index is asked of the item only after the item has run, since there is no table to
  // find before that.
  auto* item = static_cast<TdxCreateEmptyTableHistoryItem*>(
      AddAndExecute(DocumentModel()->History(),
                    std::make_unique<TdxCreateEmptyTableHistoryItem>(PieceTable(), FSourceCell)));
  FInsertedTable = PieceTable()->Tables()->GetTable(item->InsertedTableIndex());
}

void TdxPieceTableCreateRowEmptyCommand::ExecuteCore() {
  AddAndExecute(DocumentModel()->History(),
                std::make_unique<TdxInsertEmptyTableRowHistoryItem>(PieceTable(), FTable, FIndex));
  // FIndex is the place the new row takes, so the same index finds it once the item has run.
  FInsertedTableRow = FTable->Rows()[FIndex];
}

void TdxPieceTableCreateCellEmptyCommand::ExecuteCore() {
  auto* item = static_cast<TdxInsertEmptyTableCellHistoryItem*>(AddAndExecute(
      DocumentModel()->History(),
      std::make_unique<TdxInsertEmptyTableCellHistoryItem>(
          PieceTable(), FRow, FInsertedIndex, FStartParagraphIndex, FEndParagraphIndex)));
  FInsertedTableCell = item->InsertedCell();
}

// ---- Rows ----

void TdxPieceTableInsertTableRowCommand::ExecuteCore() {
  // FPositionToParagraphsInsert, FNewRowStartParagraphIndex and FNewRowIndex must already hold the
  // values from PrepareExecution, because the insertions below move the paragraphs they were
  // computed from.
  TdxPieceTable* pieceTable = PieceTable();
  TdxTable* table = FPatternRow->Table();
  const int32_t count = FPatternRow->Cells().Count();
  // One paragraph per cell, inserted at one position, gives a block of consecutive paragraphs that
  // starts at FNewRowStartParagraphIndex.
  for (int32_t i = 0; i < count; ++i)
    pieceTable->InsertParagraph(FPositionToParagraphsInsert, FForceVisible);
  // The insertion left the new paragraphs inside a cell of the pattern row. Without this step the
  // old and the new row would both claim them, and above the pattern row the first cell's start
  // would still name a new paragraph.
  CorrectCellParagraphIndexes();
  // The pattern cells' paragraphs have their final indexes only now.
  for (int32_t i = 0; i < count; ++i)
    InsertionParagraphAt(pieceTable, FNewRowStartParagraphIndex + i)
        ->InheritStyleAndFormattingFrom(
            InsertionParagraphAt(pieceTable, FPatternRow->Cells()[i]->StartParagraphIndex()));
  TdxTableRow* row = pieceTable->CreateTableRowCore(table, FNewRowIndex);
  row->Properties()->CopyFrom(*FPatternRow->Properties());
  // Makes one cell per paragraph, which is why the loop below can pair the cells of both rows by
  // index.
  pieceTable->ConvertParagraphsIntoTableRow(row, FNewRowStartParagraphIndex, count);
  // The order inside the loop matters: the copied cell properties bring a merge state with them,
  // and ApplyVerticalMerging adjusts that state. Run earlier, its result would be overwritten by
  // the copy.
  for (int32_t i = 0; i < count; ++i) {
    TdxTableCell* pattern = FPatternRow->Cells()[i];
    TdxTableCell* cell = row->Cells()[i];
    cell->SetStyleIndex(pattern->StyleIndex());
    CopyCellProperties(pattern, cell);
    CopyParagraphFormatting(pattern, cell);
    ApplyVerticalMerging(row, i, pattern, cell);
  }
}

void TdxPieceTableInsertTableRowCommand::CopyParagraphFormatting(TdxTableCell* APatternCell,
                                                                 TdxTableCell* ANewCell) {
  TdxPieceTable* pieceTable = PieceTable();
  TdxSimpleParagraph* source =
      InsertionParagraphAt(pieceTable, APatternCell->StartParagraphIndex());
  TdxSimpleParagraph* target = InsertionParagraphAt(pieceTable, ANewCell->StartParagraphIndex());
  int32_t sourceIndex = source->FirstRunIndex();
  // A separator run at the front is passed over so that the formatting comes from the run behind
  // it. If it is the paragraph's only run, it serves as the source itself.
  if (dynamic_cast<TdxSeparatorTextRun*>(pieceTable->Runs()->GetItem(sourceIndex)) &&
      sourceIndex < source->LastRunIndex())
    ++sourceIndex;
  TdxTextRunBase* sourceRun = pieceTable->Runs()->GetItem(sourceIndex);
  // Formatting is applied only if the new paragraph begins with its paragraph run; with another
  // kind of run there, the method leaves it alone.
  auto* targetRun =
      dynamic_cast<TdxParagraphRun*>(pieceTable->Runs()->GetItem(target->FirstRunIndex()));
  if (!targetRun)
    return;
  TdxDocumentCapabilitiesOptions* capabilities =
      pieceTable->DocumentModel()->DocumentCapabilities();
  // Direct character formatting and the character style are checked separately, as a document can
  // allow one without the other.
  if (capabilities->CharacterFormattingAllowed())
    targetRun->CharacterProperties()->CopyFrom(*sourceRun->CharacterProperties());
  if (capabilities->CharacterStyleAllowed())
    targetRun->SetCharacterStyleIndex(sourceRun->CharacterStyleIndex());
}

void TdxPieceTableInsertTableRowBelowCommand::PrepareExecution() {
  // Read before anything is inserted. If the pattern row ends at paragraph 9, the new row's
  // paragraphs start at 10, right behind it.
  const int32_t last = FPatternRow->LastCell()->EndParagraphIndex();
  FPositionToParagraphsInsert = InsertionParagraphAt(PieceTable(), last)->EndLogPosition();
  FNewRowStartParagraphIndex = last + 1;
  FNewRowIndex = FPatternRow->IndexInTable() + 1;
}

void TdxPieceTableInsertTableRowBelowCommand::CorrectCellParagraphIndexes() {
  // The last cell took in the whole block of new paragraphs. In a row of three cells with an old
  // end of 9 it reaches 12, and subtracting the cell count brings it back to 9.
  TdxTableCell* cell = FPatternRow->LastCell();
  PieceTable()->ChangeCellEndParagraphIndex(cell, cell->EndParagraphIndex() -
                                                      FPatternRow->Cells().Count());
}

void TdxPieceTableInsertTableRowBelowCommand::CopyCellProperties(TdxTableCell* APatternCell,
                                                                 TdxTableCell* ANewCell) {
  // A cell that continues a merge copies from the cell that starts it, so the new cell arrives
  // with that cell's Restart state. ApplyVerticalMerging relies on this when it leaves the state
  // untouched. If no first cell is found, the pattern cell is the source.
  TdxTableCell* source = APatternCell;
  if (APatternCell->VerticalMerging() == TdxMergingState::Continue)
    if (TdxTableCell* first =
            APatternCell->Table()->GetFirstCellInVerticalMergingGroup(APatternCell))
      source = first;
  ANewCell->Properties()->CopyFrom(*source->Properties());
}

void TdxPieceTableInsertTableRowBelowCommand::ApplyVerticalMerging(TdxTableRow* ARow, int32_t,
                                                                   TdxTableCell* APatternCell,
                                                                   TdxTableCell* ANewCell) {
  switch (APatternCell->VerticalMerging()) {
  case TdxMergingState::Continue: {
    // Inside a merge the new cell starts what is left of it below; at its
    // end it is outside.
    TdxTableRow* next = GetAdjacentRow(ARow);
    TdxTable* table = APatternCell->Table();
    bool continued = false;
    if (next) {
      // The cell below is looked up by grid column and not by its index in the row, since rows can
      // differ in cell count and spans. An index past the row's end counts as not continued.
      const int32_t index = table->GetAbsoluteCellIndexInRow(
          next, APatternCell->GetStartColumnIndexConsiderRowGrid(), false);
      continued = index < next->Cells().Count() &&
                  next->Cells()[index]->VerticalMerging() == TdxMergingState::Continue;
    }
    if (!continued)
      ANewCell->SetVerticalMerging(TdxMergingState::None);
    break;
  }
  case TdxMergingState::Restart:
    // The merge that the pattern cell starts is extended over the new row: Restart above Continue
    // becomes Restart, Continue, Continue.
    ANewCell->SetVerticalMerging(TdxMergingState::Continue);
    break;
  case TdxMergingState::None:
    break;
  }
}

// ARow is the new row, already in the table, so this is the row that followed the pattern row
// before the insertion. It is null if the pattern row was the last one.
TdxTableRow* TdxPieceTableInsertTableRowBelowCommand::GetAdjacentRow(TdxTableRow* ARow) {
  return RowAtOrNil(ARow->Table(), ARow->IndexInTable() + 1);
}

void TdxPieceTableInsertTableRowAboveCommand::PrepareExecution() {
  // The new row takes over both the pattern row's first paragraph index and its row index, and the
  // pattern row moves down by one.
  const int32_t first = FPatternRow->FirstCell()->StartParagraphIndex();
  FPositionToParagraphsInsert = InsertionParagraphAt(PieceTable(), first)->LogPosition();
  FNewRowStartParagraphIndex = first;
  FNewRowIndex = FPatternRow->IndexInTable();
}

void TdxPieceTableInsertTableRowAboveCommand::CorrectCellParagraphIndexes() {
  // The new paragraphs went into the first cell and into the cells of the
  // tables nested at its start; the enclosing cells keep them.
  TdxPieceTable* pieceTable = PieceTable();
  const int32_t first = FNewRowStartParagraphIndex;
  // With first paragraph 4 and three cells, the new row gets paragraphs 4 to 6 and the old first
  // cell starts at 7. The check in the loop leaves alone a cell that holds paragraph 4 but starts
  // elsewhere.
  const int32_t start = first + FPatternRow->Cells().Count();
  for (TdxTableCell* cell : pieceTable->TableCellsManager()->GetCellsByParagraphIndex(
           first, FPatternRow->Table()->NestedLevel()))
    if (cell->StartParagraphIndex() == first)
      pieceTable->ChangeCellStartParagraphIndex(cell, start);
}

void TdxPieceTableInsertTableRowAboveCommand::CopyCellProperties(TdxTableCell* APatternCell,
                                                                 TdxTableCell* ANewCell) {
  ANewCell->Properties()->CopyFrom(*APatternCell->Properties());
}

void TdxPieceTableInsertTableRowAboveCommand::ApplyVerticalMerging(TdxTableRow*, int32_t,
                                                                   TdxTableCell*,
                                                                   TdxTableCell* ANewCell) {
  // Above a cell that starts a merge the new cell lies outside it, so the copied Restart is
  // dropped. A copied Continue stays, because the new row then falls between the start of the
  // merge and the pattern cell.
  if (ANewCell->VerticalMerging() == TdxMergingState::Restart)
    ANewCell->SetVerticalMerging(TdxMergingState::None);
}

TdxTableRow* TdxPieceTableInsertTableRowAboveCommand::GetAdjacentRow(TdxTableRow* ARow) {
  return RowAtOrNil(ARow->Table(), ARow->IndexInTable() - 1);
}

// ---- Columns ----

void TdxPieceTablePieceTableInsertColumnBase::ExecuteCore() {
  TdxTable* table = FPatternCell->Table();
  // Computed once, before the first insertion: a cell inserted to the left moves the pattern cell,
  // while the remaining rows must still be searched at the old column.
  const int32_t column = GetColumnIndex();
  TdxPreferredWidth* patternWidth = FPatternCell->Properties()->PreferredWidth();
  const TdxWidthUnitType widthType = patternWidth->Type();
  const int32_t widthValue = patternWidth->Value();
  for (int32_t r = 0; r < table->Rows().Count(); ++r) {
    TdxTableRow* row = table->Rows()[r];
    TdxTableCell* cell = InsertCell(row, FindCell(column, row));
    // The cell arrives with a neighbour's properties. Width, span and merge state are replaced, so
    // that it has the pattern's width, covers one column and joins no merge.
    TdxPreferredWidth* width = cell->Properties()->PreferredWidth();
    width->SetType(widthType);
    width->SetValue(widthValue);
    cell->SetColumnSpan(1);
    cell->SetVerticalMerging(TdxMergingState::None);
  }
  // Left until the rows are done, since the column number used in the loop refers to the grid as
  // it was at the start.
  table->NormalizeTableGrid();
  table->NormalizeCellColumnSpans();
  // A row of percentages over the whole width shrinks back to it.
  for (int32_t r = 0; r < table->Rows().Count(); ++r) {
    TdxTableCellCollection& cells = table->Rows()[r]->Cells();
    int64_t sum = 0;
    // One cell in another unit ends the scan and leaves the row's widths as they are, because the
    // sum would then mix units.
    bool percent = true;
    for (int32_t i = 0; i < cells.Count() && percent; ++i) {
      TdxPreferredWidth* width = cells[i]->Properties()->PreferredWidth();
      percent = width->Type() == TdxWidthUnitType::FiftiethsOfPercent;
      sum += width->Value();
    }
    if (!percent || sum <= 5000)
      continue;
    // Four cells of 1250 plus a new one sum to 6250, and 1250 * 5000 / 6250 makes each 1000. The
    // division rounds down, so a row can end slightly below 5000; the product is taken in 64 bits
    // so that a large width cannot overflow.
    for (int32_t i = 0; i < cells.Count(); ++i) {
      TdxPreferredWidth* width = cells[i]->Properties()->PreferredWidth();
      width->SetValue(static_cast<int32_t>(int64_t{width->Value()} * 5000 / sum));
    }
  }
}

TdxTableCell* TdxPieceTablePieceTableInsertColumnBase::InsertCellBefore(TdxTableRow* ARow,
                                                                        TdxTableCell* ACell) {
  const int32_t paragraph = InsertParagraphBeforeCell(PieceTable(), ACell, FForceVisible);
  // The new cell takes ACell's index and so pushes ACell one place to the right.
  TdxTableCell* result = CreateCell(ARow, ACell->IndexInRow(), paragraph, paragraph);
  result->Properties()->CopyFrom(*ACell->Properties());
  result->SetStyleIndex(ACell->StyleIndex());
  return result;
}

TdxTableCell* TdxPieceTablePieceTableInsertColumnBase::InsertCellAfter(TdxTableRow* ARow,
                                                                       TdxTableCell* ACell) {
  const int32_t paragraph = InsertParagraphAfterCell(PieceTable(), ACell, FForceVisible);
  // Read before the new cell exists; afterwards the next cell in the row would be the new one.
  TdxTableCell* next = ACell->NextCellInRow();
  TdxTableCell* result = CreateCell(ARow, ACell->IndexInRow() + 1, paragraph, paragraph);
  result->SetStyleIndex(ACell->StyleIndex());
  // The properties come from the right-hand neighbour if there is one, otherwise from ACell. The
  // style is taken from ACell in both cases.
  result->Properties()->CopyFrom(*(next ? next : ACell)->Properties());
  return result;
}

TdxTableCell* TdxPieceTablePieceTableInsertColumnBase::CreateCell(TdxTableRow* ARow,
                                                                  int32_t AInsertedIndex,
                                                                  int32_t AStart, int32_t AEnd) {
  return PieceTable()->CreateTableCellCore(ARow, AInsertedIndex, AStart, AEnd);
}

int32_t TdxPieceTableInsertColumnToTheLeft::GetColumnIndex() {
  return FPatternCell->GetStartColumnIndexConsiderRowGrid();
}

TdxTableCell* TdxPieceTableInsertColumnToTheLeft::FindCell(int32_t AColumnIndex,
                                                           TdxTableRow* ARow) {
  return TdxTableCellVerticalBorderCalculator::GetCellByColumnIndex(ARow, AColumnIndex);
}

TdxTableCell* TdxPieceTableInsertColumnToTheLeft::InsertCell(TdxTableRow* ARow,
                                                             TdxTableCell* AFoundCell) {
  // If the row has no cell at the column, the new cell goes in front of its last cell.
  return InsertCellBefore(ARow, AFoundCell ? AFoundCell : ARow->LastCell());
}

int32_t TdxPieceTableInsertColumnToTheRight::GetColumnIndex() {
  // The last grid column the pattern cell covers: a start of 2 and a span of 3 give 4.
  return FPatternCell->GetStartColumnIndexConsiderRowGrid() + FPatternCell->ColumnSpan() - 1;
}

TdxTableCell* TdxPieceTableInsertColumnToTheRight::FindCell(int32_t AColumnIndex,
                                                            TdxTableRow* ARow) {
  if (TdxTableCell* cell =
          TdxTableCellVerticalBorderCalculator::GetCellByEndColumnIndex(ARow, AColumnIndex))
    return cell;
  // The column lies inside a cell of this row but the end lookup gave none. Null makes InsertCell
  // put the new cell at the front of the row.
  if (TdxTableCellVerticalBorderCalculator::GetCellByColumnIndex(ARow, AColumnIndex))
    return nullptr;
  // A row that ends before the column: the new cell follows its last cell
  // that ends before it, and the row's cells stay under their columns.
  TdxTableCell* result = nullptr;
  // The last match wins: with cells ending at columns 0 and 2 and a wanted column of 5, the one
  // ending at 2 is kept. Without a match the result stays null, and the new cell goes to the
  // front.
  ARow->Cells().ForEach([&](TdxTableCell* ACell) {
    if (ACell->GetStartColumnIndexConsiderRowGrid() + ACell->ColumnSpan() - 1 < AColumnIndex)
      result = ACell;
  });
  return result;
}

TdxTableCell* TdxPieceTableInsertColumnToTheRight::InsertCell(TdxTableRow* ARow,
                                                              TdxTableCell* AFoundCell) {
  return AFoundCell ? InsertCellAfter(ARow, AFoundCell) : InsertCellBefore(ARow, ARow->FirstCell());
}

// ---- Cells ----

void TdxPieceTableInsertTableCellsBase::ExecuteCore() {
  TdxTable* table = FPatternCell->Table();
  // The work covers the whole merge even if the pattern cell lies in its middle, so the search
  // starts from the merge's first cell. Without one, the pattern cell stands for itself.
  TdxTableCell* first = table->GetFirstCellInVerticalMergingGroup(FPatternCell);
  if (!first)
    first = FPatternCell;
  const std::vector<TdxTableCell*> patternCells =
      TdxTableCellVerticalBorderCalculator::GetVerticalSpanCells(
          first, first->GetStartColumnIndexConsiderRowGrid(), false);
  std::unique_ptr<TdxTableColumnWidthCalculator> calculator;
  std::unique_ptr<TdxNormalizeTableGridAfterInsertCellHelper> normalizer;
  // Both helpers are built before the first insertion, because the normalizer is given the grid
  // columns of the table as it was.
  if (FCanNormalizeTable) {
    calculator = std::make_unique<TdxTableColumnWidthCalculator>(table, Server());
    normalizer = std::make_unique<TdxNormalizeTableGridAfterInsertCellHelper>(
        table, patternCells, calculator->GetTableGridColumns(), true);
  }
  for (auto it = patternCells.rbegin(); it != patternCells.rend(); ++it) {
    TdxTableCell* pattern = *it;
    // The merges that follow are broken before this row gets its new cell, and only if the table
    // is being normalized at all.
    if (normalizer && FCanNormalizeVerticalMerging)
      normalizer->BreakFollowingVerticalMerges(pattern);
    TdxTableCell* cell = InsertCell(pattern);
    if (FCanCopyProperties) {
      cell->Properties()->CopyFrom(*pattern->Properties());
      cell->SetStyleIndex(pattern->StyleIndex());
    }
  }
  if (normalizer) {
    // Spans are normalized after the row ends have been aligned, as AlignRowEnds changes the grid
    // after of the rows. The width after the rows is settled last.
    normalizer->Normalize();
    AlignRowEnds(table);
    table->NormalizeCellColumnSpans();
    normalizer->NormalizeWidthAfter(table);
  }
}

void TdxPieceTableInsertTableCellsBase::AlignRowEnds(TdxTable* ATable) {
  TdxTableRowCollection& rows = ATable->Rows();
  // The common end is the smallest of the row ends, counting the grid after. For rows with last
  // cells ending at 4, 4 and 3 and a grid after of 1, 0 and 2 it is 4, and the new values are 0, 0
  // and 1. The sums are 64-bit so that adding cannot overflow.
  int64_t end = MaxInt;
  for (int32_t r = 0; r < rows.Count(); ++r)
    end = std::min<int64_t>(end, int64_t{rows[r]->LastCell()->GetEndColumnIndexConsiderRowGrid()} +
                                     rows[r]->Properties()->GridAfter());
  // A row that now reaches past the others has no grid after.
  for (int32_t r = 0; r < rows.Count(); ++r)
    rows[r]->Properties()->SetGridAfter(ClampToInt32(
        std::max<int64_t>(0, end - rows[r]->LastCell()->GetEndColumnIndexConsiderRowGrid())));
}

TdxTableCell* TdxPieceTableInsertTableCellToTheLeft::InsertCell(TdxTableCell* ACell) {
  const int32_t paragraph = InsertParagraphBeforeCell(PieceTable(), ACell, ForceVisible());
  return PieceTable()->CreateTableCellCore(ACell->Row(), ACell->IndexInRow(), paragraph, paragraph);
}

TdxTableCell* TdxPieceTableInsertTableCellToTheRight::InsertCell(TdxTableCell* ACell) {
  const int32_t paragraph = InsertParagraphAfterCell(PieceTable(), ACell, ForceVisible());
  return PieceTable()->CreateTableCellCore(ACell->Row(), ACell->IndexInRow() + 1, paragraph,
                                           paragraph);
}

// ---- Cell with shift down ----

void TdxPieceTableInsertTableCellWithShiftToTheDownCommand::ExecuteCore() {
  TdxPieceTable* pieceTable = PieceTable();
  TdxTable* table = FPatternCell->Table();
  // The shift follows the cell's index in its row, not its grid column, so rows are matched by
  // cell position.
  const int32_t column = FPatternCell->IndexInRow();
  const int32_t patternRow = FPatternCell->RowIndex();
  // The last row's cell would lose its content to the cell above: it moves
  // into a new row instead. A row above it without a cell there stops the
  // shift before it, and its content stays where it is.
  TdxTableRow* last = table->LastRow();
  const int32_t lastIndex = last->IndexInTable();
  if (column < last->Cells().Count() &&
      (lastIndex == patternRow || column < table->Rows()[lastIndex - 1]->Cells().Count())) {
    TdxTableCell* cell = last->Cells()[column];
    // A cell counts as empty if it has a single paragraph of length 1, which leaves room for the
    // paragraph mark only.
    const bool empty = cell->StartParagraphIndex() == cell->EndParagraphIndex() &&
                       InsertionParagraphAt(pieceTable, cell->StartParagraphIndex())->Length() == 1;
    if (!empty)
      pieceTable->InsertTableRowBelow(last, FForceVisible);
  }
  // Runs from the bottom up so that a cell has handed on its content before it receives the one
  // from above. With the pattern cell in row 1 of rows 0 to 3, row 3 takes from row 2 and then row
  // 2 from row 1. The count is read here because a row may just have been added.
  for (int32_t i = table->Rows().Count() - 1; i > patternRow; --i) {
    TdxTableRow* above = table->Rows()[i - 1];
    if (column >= above->Cells().Count())
      continue;
    TdxTableRow* row = table->Rows()[i];
    // For column 3 in a row of two cells, 3 - 2 + 1 = 2 cells are appended, at indexes 2 and 3, so
    // that the column exists below.
    if (column >= row->Cells().Count())
      AppendCells(row->LastCell(), column - row->Cells().Count() + 1,
                  above->LastCell()->Properties()->PreferredWidth()->Value());
    TdxPieceTableInsertTableCellWithShiftToTheDownCoreCommand(pieceTable, row->Cells()[column])
        .Execute();
  }
  // Comes after the loop, since the row below has to receive this content first.
  ClearPatternCell();
  table->NormalizeTableGrid();
  table->NormalizeCellColumnSpans();
}

void TdxPieceTableInsertTableCellWithShiftToTheDownCommand::AppendCells(TdxTableCell* ALastCell,
                                                                        int32_t ACount,
                                                                        int32_t AWidth) {
  TdxTableRow* row = ALastCell->Row();
  for (int32_t i = 0; i < ACount; ++i) {
    // The last cell is fetched anew on each turn, so the next cell goes behind the one just
    // appended. ALastCell serves only to find the row.
    TdxPieceTableInsertTableCellToTheRight insert(PieceTable(), row->LastCell(), FForceVisible,
                                                  Server());
    // The grid is normalized once by ExecuteCore after the shift; doing it here would rework the
    // table in the middle of the loop.
    insert.SetCanNormalizeTable(false);
    insert.SetCanCopyProperties(false);
    insert.Execute();
    row->LastCell()->Properties()->PreferredWidth()->SetValue(AWidth);
  }
}

void TdxPieceTableInsertTableCellWithShiftToTheDownCommand::ClearPatternCell() {
  TdxPieceTable* pieceTable = PieceTable();
  const int32_t start =
      InsertionParagraphAt(pieceTable, FPatternCell->StartParagraphIndex())->LogPosition();
  const int32_t end =
      InsertionParagraphAt(pieceTable, FPatternCell->EndParagraphIndex())->EndLogPosition();
  // The end position is included, hence the + 1: positions 20 to 27 are 8 characters.
  pieceTable->DeleteContent(start, end - start + 1, false);
}

} // namespace zendrel
