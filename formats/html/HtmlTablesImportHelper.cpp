#include "formats/html/HtmlTablesImportHelper.h"

#include "engine/model/PieceTable.h"
#include "engine/tables/Table.h"
#include "formats/html/HtmlImporter.h"
#include "platform/core/ReaderLimits.h"

namespace zendrel {

void TdxHtmlImportedTableInfo::SetCaptionColSpan(int32_t AValue) {
  if (AValue == FCaptionColSpan)
    return;
  const bool alreadySpanning = FCaptionColSpan == 0 && AValue == 1;
  FCaptionColSpan = AValue;
  if (alreadySpanning)
    return;
  for (TdxTableCell* cell : FTableCaption)
    cell->SetColumnSpan(std::min(AValue, ReaderLimits::TableSpan));
}

TdxHtmlTablesImportHelper::TdxHtmlTablesImportHelper(TdxPieceTable* APieceTable,
                                                     TdxHtmlImporter* AImporter)
    : TdxTablesImportHelper(APieceTable), FImporter(AImporter) {}

TdxHtmlImportedTableInfo* TdxHtmlTablesImportHelper::TableInfo() const {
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
  const int32_t end = pieceTable->DocumentEndLogPosition();
  const int32_t paragraphs = pieceTable->Paragraphs()->Count();
  TdxTablesImportHelper::FixBrokenCells(ATable);
  ATable->NormalizeRows();
  ATable->NormalizeCellColumnSpans();
  FImporter->TextRemovedBeforePosition(std::max(end - pieceTable->DocumentEndLogPosition(), 0),
                                       std::max(paragraphs - pieceTable->Paragraphs()->Count(), 0));
}

} // namespace zendrel
