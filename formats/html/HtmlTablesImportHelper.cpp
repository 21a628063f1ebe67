/*
 * Completes tables built from HTML: caption cells are widened, covered cells get a paragraph of
 * their own, and a table's rows and spans are repaired at the end. Heights asked by row-spanning
 * cells wait in the table info, keyed by cell, until FixBrokenCells has settled the grid. Only
 * then are they shared out, because finding the rows a cell covers depends on the final column
 * spans.
 */
#include "formats/html/HtmlTablesImportHelper.h"

#include "engine/model/PieceTable.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "formats/css/CssProperties.h"
#include "formats/html/HtmlImporter.h"
#include "platform/core/ReaderLimits.h"

namespace zendrel {

void TdxHtmlImportedTableInfo::SetCaptionColSpan(int32_t AValue) {
  if (AValue == FCaptionColSpan)
    return;
  // Going from the initial 0 to 1 only records the value, while going from 3 to 1 does rewrite the
  // cells.
  const bool alreadySpanning = FCaptionColSpan == 0 && AValue == 1;
  FCaptionColSpan = AValue;
  if (alreadySpanning)
    return;
  // The cells get at most ReaderLimits::TableSpan, but the field keeps AValue unclamped.
  for (TdxTableCell* cell : FTableCaption)
    cell->SetColumnSpan(std::min(AValue, ReaderLimits::TableSpan));
}

TdxHtmlTablesImportHelper::TdxHtmlTablesImportHelper(TdxPieceTable* APieceTable,
                                                     TdxHtmlImporter* AImporter)
    : TdxTablesImportHelper(APieceTable), FImporter(AImporter) {}

TdxHtmlImportedTableInfo* TdxHtmlTablesImportHelper::TableInfo() const {
  // The downcast relies on CreateTableInfo below making the infos.
  return static_cast<TdxHtmlImportedTableInfo*>(TdxTablesImportHelper::TableInfo());
}

std::unique_ptr<TdxImportedTableInfo> TdxHtmlTablesImportHelper::CreateTableInfo(TdxTable* ATable) {
  return std::make_unique<TdxHtmlImportedTableInfo>(ATable);
}

TdxTableCell* TdxHtmlTablesImportHelper::CreateCell(TdxTableRow* ARow) {
  TdxTableCell* cell = ARow->AddCell();
  const int32_t paragraph = FImporter->StartCellParagraph();
  InitializeTableCell(cell, paragraph, FImporter->EndCellParagraph(paragraph));
  return cell;
}

void TdxHtmlTablesImportHelper::FixBrokenCells(TdxTable* ATable) {
  TdxPieceTable* pieceTable = PieceTable();
  // Measured before the repair, so that the importer learns the difference: an end that moves from
  // 120 to 115 is reported as 5 positions removed. A repair that adds text is reported as 0.
  const int32_t end = pieceTable->DocumentEndLogPosition();
  const int32_t paragraphs = pieceTable->Paragraphs()->Count();
  TdxTablesImportHelper::FixBrokenCells(ATable);
  ATable->NormalizeRows();
  ATable->NormalizeCellColumnSpans();
  FImporter->TextRemovedBeforePosition(std::max(end - pieceTable->DocumentEndLogPosition(), 0),
                                       std::max(paragraphs - pieceTable->Paragraphs()->Count(), 0));
  ShareSpanningCellHeights(ATable);
}

namespace {

// With two grid columns skipped before the row and spans of 2 and 1 to its left, a cell starts at
// column 5.
int32_t StartColumn(const TdxTableCell* ACell) {
  const TdxTableRow* row = ACell->Row();
  int32_t column = row->GridBefore();
  for (int32_t i = 0; i < row->Cells().Count() && row->Cells()[i] != ACell; ++i)
    column += row->Cells()[i]->ColumnSpan();
  return column;
}

// Only a cell that starts exactly at AColumn counts. One that straddles it pushes the sum past
// AColumn, and the answer is false.
bool ContinuesAt(const TdxTableRow* ARow, int32_t AColumn) {
  int32_t column = ARow->GridBefore();
  for (int32_t i = 0; i < ARow->Cells().Count() && column <= AColumn; ++i) {
    const TdxTableCell* cell = ARow->Cells()[i];
    if (column == AColumn)
      return cell->VerticalMerging() == TdxMergingState::Continue;
    column += cell->ColumnSpan();
  }
  return false;
}

} // namespace

// A cell's height is a least height of the rows it spans together, as a
// browser shows it: what their own least heights lack goes to each of them
// in equal parts, not all to the first.
void TdxHtmlTablesImportHelper::ShareSpanningCellHeights(TdxTable* ATable) {
  std::unordered_map<const TdxTableCell*, int32_t>& heights = TableInfo()->SpanningCellHeights();
  if (heights.empty())
    return;
  const TdxTableRowCollection& rows = ATable->Rows();
  for (int32_t r = 0; r < rows.Count(); ++r)
    for (int32_t c = 0; c < rows[r]->Cells().Count(); ++c) {
      const TdxTableCell* cell = rows[r]->Cells()[c];
      // Walking the table and looking each cell up means the stored pointers are only compared, so
      // an entry whose cell is no longer in the table is passed over.
      const auto asked = heights.find(cell);
      if (asked == heights.end())
        continue;
      const int32_t column = StartColumn(cell);
      int32_t last = r;
      if (cell->VerticalMerging() == TdxMergingState::Restart)
        while (last + 1 < rows.Count() && ContinuesAt(rows[last + 1], column))
          ++last;
      int64_t held = 0;
      for (int32_t k = r; k <= last; ++k)
        held += rows[k]->Properties()->Height()->Value();
      const int64_t lacking = asked->second - held;
      if (lacking <= 0)
        continue;
      const int32_t count = last - r + 1;
      // Rounded up so that equal parts are enough: 50 lacking over 3 rows gives 17 each, 51 in
      // all.
      const auto share = static_cast<int32_t>((lacking + count - 1) / count);
      for (int32_t k = r; k <= last; ++k) {
        const TdxRowHeight* height = rows[k]->Properties()->Height();
        // An exact height stays as it is, though the row was counted in held and count.
        if (height->Type() == TdxHeightUnitType::Exact)
          continue;
        TdxHtmlTableRowProperties raised;
        raised.SetHeight({height->Value() + share, TdxHeightUnitType::Minimum});
        raised.ApplyPropertiesToRow(rows[k]->Properties());
      }
    }
  heights.clear();
}

} // namespace zendrel
