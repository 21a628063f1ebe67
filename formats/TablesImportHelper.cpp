/*
 * Builds tables while a reader walks through them, turning row and column spans into cells that
 * start or continue vertical merges. A stack holds the open tables, innermost last, and the
 * methods without a table argument work on its top, so CreateTable or PushTable comes first and
 * FinalizeTableCreation last. Between them, the span collection and column index of the top entry
 * carry merges from row to row: CreateNewRow and UpdateFirstRowSpanCollection read them to add the
 * covered cells. The free functions at the end adjust a piece table's paragraphs and merges after
 * its tables are built.
 */
#include "formats/TablesImportHelper.h"

#include <algorithm>

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableCellsManager.h"
#include "platform/core/ReaderLimits.h"

namespace zendrel {

namespace {

// Spans come from the reader and size the span collection, so they are bounded here: zero and
// negative values become 1, larger ones stop at the limit.
int32_t CapSpan(int32_t ASpan) {
  return std::clamp(ASpan, 1, ReaderLimits::TableSpan);
}

// The cell of the row that covers the grid column, or null.
TdxTableCell* CellAtColumn(TdxTableRow* ARow, int32_t AColumnIndex) {
  int32_t column = 0;
  const auto& cells = ARow->Cells();
  for (int32_t i = 0; i < cells.Count(); ++i) {
    const int32_t span = std::max(1, cells[i]->ColumnSpan());
    // With column spans 2 and 1, column 1 gives the first cell, column 2 the second, and column 3
    // runs off the row and gives null.
    if (AColumnIndex < column + span)
      return AColumnIndex >= column ? cells[i] : nullptr;
    column += span;
  }
  return nullptr;
}

} // namespace

// ---- TdxImportedTableInfo -----------------------------------------------------

void TdxImportedTableInfo::AddCellToSpanCollectionCore(int32_t, int32_t ARowSpan,
                                                       int32_t AColumnSpan) {
  // The collection has one entry per grid column. A cell puts its row span in its first column and
  // 0 in the others it covers: 3 rows by 2 columns adds 3, 0.
  FCellsRowSpanCollection.push_back(CapSpan(ARowSpan));
  FCellsRowSpanCollection.insert(FCellsRowSpanCollection.end(), CapSpan(AColumnSpan) - 1, 0);
}

void TdxImportedTableInfo::AddCellToSpanCollection(int32_t ARowSpan, int32_t AColumnSpan) {
  AddCellToSpanCollectionCore(FColumnIndex, ARowSpan, AColumnSpan);
}

void TdxImportedTableInfo::ExpandSpanCollection(int32_t ARowSpan, int32_t AColumnSpan) {
  auto& spans = FCellsRowSpanCollection;
  // Entries that already exist keep their values; only missing columns are added. At column 2 of a
  // collection of 2, a cell of 1 row by 3 columns appends 1, 0, 0.
  if (FColumnIndex >= static_cast<int32_t>(spans.size()))
    spans.push_back(CapSpan(ARowSpan));
  const size_t target =
      static_cast<size_t>(FColumnIndex) + static_cast<size_t>(CapSpan(AColumnSpan));
  if (spans.size() < target)
    spans.resize(target, 0);
}

// ---- TdxTablesImportHelper ----------------------------------------------------

TdxTablesImportHelper::TdxTablesImportHelper(TdxPieceTable* APieceTable)
    : FPieceTable(APieceTable) {}

TdxTablesImportHelper::~TdxTablesImportHelper() = default;

TdxTable* TdxTablesImportHelper::Table() const {
  return FTableStack.empty() ? nullptr : FTableStack.back()->Table();
}

TdxImportedTableInfo* TdxTablesImportHelper::TableInfo() const {
  return FTableStack.empty() ? nullptr : FTableStack.back().get();
}

TdxImportedTableInfo* TdxTablesImportHelper::GetTopLevelTableInfo() const {
  return FTableStack.empty() ? nullptr : FTableStack.front().get();
}

bool TdxTablesImportHelper::TablesAllowed() const {
  auto model = static_cast<TdxDocumentModel*>(FPieceTable->DocumentModel());
  TdxDocumentCapabilitiesOptions* capabilities = model->DocumentCapabilities();
  // A model without capability options allows tables. Otherwise paragraphs must be allowed too,
  // since the content of a cell is paragraphs.
  return !capabilities || (capabilities->TablesAllowed() && capabilities->ParagraphsAllowed());
}

TdxTable* TdxTablesImportHelper::CreateTable(TdxTableCell* AParentCell) {
  auto table = new TdxTable(FPieceTable, AParentCell);
  FPieceTable->Tables()->Add(table);
  PushTable(table);
  return table;
}

void TdxTablesImportHelper::PushTable(TdxTable* ATable) {
  FTableStack.push_back(CreateTableInfo(ATable));
}

void TdxTablesImportHelper::PopTable() {
  if (!FTableStack.empty())
    FTableStack.pop_back();
}

void TdxTablesImportHelper::MoveNextRow() {
  TableInfo()->MoveNextRow();
}

TdxTableRow* TdxTablesImportHelper::CreateNewRow() {
  TdxTableRow* row = Table()->AddRow();
  // The row must be in the table by now: the covered cells are added to the table's last row, and
  // the first row is recognised by the row count.
  MoveNextRow();
  InsertCoveredByVerticalMergingCellsInRow();
  return row;
}

TdxTableRow* TdxTablesImportHelper::CreateNewRowOrGetLastEmpty() {
  TdxTable* table = Table();
  // Reusing the empty row keeps the column state from being advanced twice for one row.
  if (table->Rows().Count() > 0 && table->LastRow()->Cells().Count() == 0)
    return table->LastRow();
  return CreateNewRow();
}

void TdxTablesImportHelper::RemoveEmptyRow() {
  TdxTable* table = Table();
  if (table->Rows().Count() > 0 && table->LastRow()->Cells().Count() == 0) {
    table->Rows().DeleteRowCore(table->Rows().Count() - 1);
    TableInfo()->SetColumnIndex(0);
  }
}

void TdxTablesImportHelper::AddCellToSpanCollection(int32_t ARowSpan, int32_t AColumnSpan) {
  TableInfo()->AddCellToSpanCollection(ARowSpan, AColumnSpan);
}

void TdxTablesImportHelper::ExpandSpanCollection(int32_t ARowSpan, int32_t AColumnSpan) {
  TableInfo()->ExpandSpanCollection(ARowSpan, AColumnSpan);
}

TdxTableCell*
TdxTablesImportHelper::FindPatternCellWithMergeRestartInPreviousRows(TdxTableRow* ARow,
                                                                     int32_t AColumnIndex) {
  // Walks up row by row: a merge of thousands of rows must not recurse once
  // per row.
  TdxTable* table = Table();
  // The search passes over cells that do not restart a merge and ends with null at the first row
  // that has no cell over the column.
  for (int32_t r = table->Rows().IndexOf(ARow); r >= 0; --r) {
    TdxTableCell* cell = CellAtColumn(table->Rows()[r], AColumnIndex);
    if (!cell || cell->VerticalMerging() == TdxMergingState::Restart)
      return cell;
  }
  return nullptr;
}

// Adds the cell that continues a merge from above at this column, takes one row off the merge's
// count and returns the next column that starts a cell.
int32_t TdxTablesImportHelper::CreateCoveredCell(int32_t AColumnIndex) {
  TdxTable* table = Table();
  TdxTableRow* last = table->LastRow();
  TdxTableCell* cell = CreateCell(last);
  if (table->Rows().Count() >= 2)
    if (TdxTableCell* pattern = FindPatternCellWithMergeRestartInPreviousRows(
            table->Rows()[table->Rows().Count() - 2], AColumnIndex))
      cell->Properties()->CopyFrom(*pattern->Properties());
  // Set after the copy, because the pattern cell's properties bring its Restart state with them.
  cell->SetVerticalMerging(TdxMergingState::Continue);
  auto& spans = TableInfo()->CellsRowSpanCollection();
  const int32_t count = static_cast<int32_t>(spans.size());
  if (AColumnIndex >= count)
    return AColumnIndex;
  // The entry counts the rows left, the current one included. A row span of 3 is covered in the
  // second row (3 becomes 2) and in the third (2 becomes 1), and the fourth row finds the column
  // free.
  --spans[AColumnIndex];
  int32_t next = AColumnIndex + 1;
  while (next < count && spans[next] == 0)
    ++next;
  const int32_t span = std::max(1, cell->ColumnSpan());
  // A cell narrower than the columns it has to cover gets a neighbour for the rest. With entries
  // 3, 0, 0, 1 and a cell of span 1 at column 0, next is 3 and the filler spans 2. No filler is
  // made when the zeros run to the end.
  if (next < count && AColumnIndex + span < next) {
    TdxTableCell* filler = CreateCell(last);
    filler->SetColumnSpan(next - AColumnIndex - span);
  }
  return next;
}

void TdxTablesImportHelper::InsertCoveredByVerticalMergingCellsInRow() {
  TdxImportedTableInfo* info = TableInfo();
  // The first row has nothing above it that could cover its columns.
  if (Table()->Rows().Count() == 1 || info->CellsRowSpanCollection().empty())
    return;
  const int32_t column = CreateCoveredInVerticalMergeCells(info->ColumnIndex());
  info->SetColumnIndex(
      std::min(column, static_cast<int32_t>(info->CellsRowSpanCollection().size())));
}

int32_t TdxTablesImportHelper::CreateCoveredInVerticalMergeCells(int32_t ANextColumnIndex) {
  const auto& spans = TableInfo()->CellsRowSpanCollection();
  int32_t column = ANextColumnIndex;
  // Merges standing side by side are all continued in one go: entries 2, 2, 1 from column 0 give
  // two cells, leave 1, 1, 1 and return column 2. Each pass moves at least one column on, so the
  // loop ends.
  while (column >= 0 && column < static_cast<int32_t>(spans.size()) && spans[column] >= 2)
    column = CreateCoveredCell(column);
  return column;
}

// Records the cell just read in a row after the first, then moves the column index past it and
// past the merged columns that follow.
void TdxTablesImportHelper::UpdateFirstRowSpanCollection(int32_t ARowSpan, int32_t AColumnSpan) {
  if (Table()->Rows().Count() <= 1)
    return;
  ARowSpan = CapSpan(ARowSpan);
  AColumnSpan = CapSpan(AColumnSpan);
  TdxImportedTableInfo* info = TableInfo();
  auto& spans = info->CellsRowSpanCollection();
  const int32_t i = info->ColumnIndex();
  if (spans.empty()) {
    info->SetColumnIndex(0);
    return;
  }
  // Columns beyond those known so far start as 1, which means no merge runs through them.
  if (i >= static_cast<int32_t>(spans.size()))
    spans.resize(static_cast<size_t>(i) + 1, 1);
  // An entry of 2 or more belongs to a merge still running and is kept.
  if (spans[i] < 2)
    spans[i] = ARowSpan;
  if (i + 1 != static_cast<int32_t>(spans.size())) {
    if (spans[i + 1] < 2) {
      // With entries 1, 1, 1, 2 and a cell of 1 row by 3 columns at column 0, columns 1 and 2
      // become 0 and the index goes to 3. The merge there is then continued, which leaves the
      // index at 4.
      info->SetColumnIndex(ProcessUnCoveredCell(ARowSpan, AColumnSpan, i));
      info->SetColumnIndex(CreateCoveredInVerticalMergeCells(info->ColumnIndex()));
    } else {
      // The next column belongs to a merge from above, so a last cell that reaches it is cut back
      // to one column; otherwise it would lie over the covered cell added next.
      TdxTableCell* last = Table()->LastRow()->Cells().Last();
      if (last) {
        int32_t start = 0;
        const auto& cells = Table()->LastRow()->Cells();
        for (int32_t k = 0; k + 1 < cells.Count(); ++k)
          start += std::max(1, cells[k]->ColumnSpan());
        if (start + std::max(1, last->ColumnSpan()) >= i + 1)
          last->SetColumnSpan(1);
      }
      info->SetColumnIndex(CreateCoveredInVerticalMergeCells(i + 1));
    }
    return;
  }
  info->SetColumnIndex(AColumnSpan < 2 ? i + 1 : ProcessLastCellInRow(ARowSpan, AColumnSpan, i));
}

int32_t TdxTablesImportHelper::ProcessUnCoveredCell(int32_t, int32_t AColumnSpan,
                                                    int32_t AColumnIndex) {
  auto& spans = TableInfo()->CellsRowSpanCollection();
  // The cell's own column keeps its entry and only the following ones are cleared. A span wider
  // than the known columns stops at the last of them.
  while (AColumnSpan > 1 && AColumnIndex < static_cast<int32_t>(spans.size()) - 1) {
    ++AColumnIndex;
    spans[AColumnIndex] = 0;
    --AColumnSpan;
  }
  return AColumnIndex + 1;
}

int32_t TdxTablesImportHelper::ProcessLastCellInRow(int32_t, int32_t AColumnSpan, int32_t AIndex) {
  auto& spans = TableInfo()->CellsRowSpanCollection();
  while (AColumnSpan > 1 && AIndex < static_cast<int32_t>(spans.size())) {
    spans[AIndex] = 0;
    ++AIndex;
    --AColumnSpan;
  }
  return AIndex;
}

// Expects the new cell to be in the last row already. It starts right after the cell before it,
// which for the first cell of a row is the last cell of the row above; the table's first cell
// starts at the input position. If the previous cell ends at paragraph 7 and input stands at 10,
// the answer is 8.
int32_t
TdxTablesImportHelper::FindStartParagraphIndexForCell(int32_t AInputPositionParagraphIndex) {
  TdxTable* table = Table();
  TdxTableRow* last = table->LastRow();
  int32_t end;
  if (last->Cells().Count() == 1) {
    if (table->Rows().Count() < 2)
      return AInputPositionParagraphIndex;
    end = table->Rows()[table->Rows().Count() - 2]->Cells().Last()->EndParagraphIndex();
  } else {
    end = last->Cells()[last->Cells().Count() - 2]->EndParagraphIndex();
  }
  return std::min(end + 1, AInputPositionParagraphIndex);
}

void TdxTablesImportHelper::InitializeTableCell(TdxTableCell* ACell, int32_t AStartParagraphIndex,
                                                int32_t AEndParagraphIndex) {
  // An index of -1 stands for a paragraph not known yet; such a cell is left as it is.
  if (!ACell || AStartParagraphIndex == -1 || AEndParagraphIndex == -1)
    return;
  ACell->SetStartParagraphIndex(AStartParagraphIndex);
  ACell->SetEndParagraphIndex(AEndParagraphIndex);
  // A cell the manager cannot place is left out of it; the table repairs of
  // the reader drop it.
  (void)FPieceTable->TableCellsManager()->InitializeTableCell(ACell, AStartParagraphIndex,
                                                              AEndParagraphIndex);
}

// Closes the last cell of the lowest row that has cells, if its end is still open. The search
// stops at that cell even when there is nothing to close.
void TdxTablesImportHelper::FinalizeLastCell(TdxTable* ATable, int32_t AEndParagraphIndex) {
  for (int32_t r = ATable->Rows().Count() - 1; r >= 0; --r) {
    TdxTableCell* cell = ATable->Rows()[r]->Cells().Last();
    if (!cell)
      continue;
    if (cell->EndParagraphIndex() == -1 && AEndParagraphIndex > 0) {
      cell->SetEndParagraphIndex(AEndParagraphIndex);
      InitializeTableCell(cell, cell->StartParagraphIndex(), AEndParagraphIndex);
    }
    return;
  }
}

void TdxTablesImportHelper::PostProcessTableCells() {
  TdxTable* table = Table();
  for (int32_t r = 0; r + 1 < table->Rows().Count(); ++r) {
    auto& cells = table->Rows()[r]->Cells();
    // Going from right to left keeps the remaining indexes valid while cells are deleted. The
    // table's last row is not looked at.
    for (int32_t c = cells.Count() - 1; c >= 0; --c)
      if (cells[c]->StartParagraphIndex() == -1 || cells[c]->EndParagraphIndex() == -1)
        cells.DeleteInternal(cells[c]);
  }
}

void TdxTablesImportHelper::RemoveEmptyRows(TdxTable* ATable) {
  for (int32_t r = ATable->Rows().Count() - 1; r >= 0; --r)
    if (ATable->Rows()[r]->Cells().Count() == 0)
      ATable->Rows().DeleteRowCore(r);
}

void TdxTablesImportHelper::FixBrokenCells(TdxTable* ATable) {
  if (ATable->Rows().Count() == 0)
    return;
  const std::vector<int32_t> positions = ATable->GetExistingValidColumnsPositions();
  if (positions.empty())
    return;
  const int32_t widest = positions.back();
  for (int32_t r = 0; r < ATable->Rows().Count(); ++r) {
    TdxTableRow* row = ATable->Rows()[r];
    // A row that ends short of the widest one is stretched to the next column edge, and the rest
    // becomes grid after. With edges 2, 4, 6, a row of 3 columns whose last cell spans 1 aims at
    // 4: that cell gets span 2 and the grid after grows by 2.
    const int32_t total = TdxTable::GetTotalCellsInRowConsiderGrid(row);
    if (total >= widest || row->Cells().Count() == 0)
      continue;
    // The total is below the last position here, so the search finds an entry and the result can
    // be read.
    const int32_t target = *std::lower_bound(positions.begin(), positions.end(), total);
    if (total != target) {
      TdxTableCell* last = row->LastCell();
      last->SetColumnSpan(target + last->ColumnSpan() - total);
    }
    if (widest != target)
      row->SetGridAfter(widest + row->GridAfter() - target);
  }
  ATable->Normalize();
}

void TdxTablesImportHelper::FinalizeTableCreation() {
  TdxTable* table = Table();
  if (table->Rows().Count() > 0 && table->FirstRow()->Cells().Count() > 0) {
    // The order matters: the last cell gets its end before cells without one are deleted, the
    // deletions can empty rows, and the widths are compared on the rows that remain. The last
    // paragraph, at Count - 1, stays outside the table, hence the 2.
    FinalizeLastCell(table, FPieceTable->Paragraphs()->Count() - 2);
    PostProcessTableCells();
    RemoveEmptyRows(table);
    FixBrokenCells(table);
  } else {
    // A table whose first row is missing or empty is dropped. It leaves the collection and the
    // stack before it is deleted, so neither keeps a pointer to it.
    const int32_t index = table->Index();
    FPieceTable->Tables()->Remove(index);
    PopTable();
    // Nothing refers to a table dropped while it was read.
    delete table;
    return;
  }
  PopTable();
}

void HideAddedParagraph(TdxPieceTable& APieceTable, int32_t AParagraphIndex) {
  TdxSimpleParagraph* paragraph = APieceTable.Paragraphs()->GetItem(AParagraphIndex);
  TdxParagraphProperties* spacing = paragraph->ParagraphProperties();
  spacing->BeginUpdate();
  spacing->SetLineSpacingType(TdxRichEditParagraphLineSpacing::Single);
  spacing->SetSpacingBefore(0);
  spacing->SetSpacingAfter(0);
  spacing->EndUpdate();
  // Only the last run, the paragraph mark, is hidden and shrunk. The size is given doubled, so 2
  // means a font size of 1.
  TdxCharacterProperties* mark =
      APieceTable.Runs()->GetItem(paragraph->LastRunIndex())->CharacterProperties();
  mark->BeginUpdate();
  mark->SetDoubleFontSize(2);
  mark->SetHidden(true);
  mark->EndUpdate();
}

void HideStoryEndAfterTable(TdxPieceTable& APieceTable) {
  TdxSimpleParagraphCollection* paragraphs = APieceTable.Paragraphs();
  const int32_t count = paragraphs->Count();
  // The count is tested before the paragraph at count - 2 is fetched. The main story is left
  // alone, and so is a last paragraph that holds text.
  if (!APieceTable.IsMain() && count >= 2 && paragraphs->GetItem(count - 1)->IsEmpty() &&
      APieceTable.IsParagraphInCell(paragraphs->GetItem(count - 2)))
    HideAddedParagraph(APieceTable, count - 1);
}

bool EndMergesOverText(TdxPieceTable& APieceTable) {
  bool ended = false;
  TdxTableCollection* tables = APieceTable.Tables();
  TdxSimpleParagraphCollection* paragraphs = APieceTable.Paragraphs();
  for (int32_t t = 0; t < tables->Count(); ++t) {
    TdxTable* table = tables->GetTable(t);
    // The merges that make no sense end first, as normalising ends them.
    table->Normalize();
    for (int32_t r = 0; r < table->Rows().Count(); ++r) {
      const TdxTableCellCollection& cells = table->Rows()[r]->Cells();
      // A row without cells starts as false and is skipped.
      bool allContinue = cells.Count() > 0;
      cells.ForEach([&](TdxTableCell* ACell) {
        allContinue = allContinue && ACell->VerticalMerging() == TdxMergingState::Continue;
      });
      if (!allContinue)
        continue;
      cells.ForEach([&](TdxTableCell* ACell) {
        const int32_t start = ACell->StartParagraphIndex();
        // A cell counts as having text when it spans several paragraphs, such as 4 to 5, or when
        // its only paragraph is not empty. Cells without text keep their merge.
        if (start < ACell->EndParagraphIndex() || !paragraphs->GetItem(start)->IsEmpty()) {
          ACell->SetVerticalMerging(TdxMergingState::None);
          ended = true;
        }
      });
    }
    if (ended)
      table->Normalize();
  }
  return ended;
}

} // namespace zendrel
