/*
 * Undo and redo both end in the virtual SetStyleIndex, called with the old or the new index. The
 * table item writes it to the table GetTable looks up at that moment; the cell item overrides this
 * step and goes on through row and column to one cell.
 */
#include "engine/tables/TableStyleIndexHistoryItems.h"

#include "engine/base/Exceptions.h"
#include "engine/model/PieceTable.h"
#include "engine/tables/Table.h"

namespace zendrel {

TdxTable* TdxChangeTableStyleIndexHistoryItem::GetTable() const {
  auto pieceTable = static_cast<TdxPieceTable*>(PieceTable());
  TdxTableCollection* tables = pieceTable->Tables();
  if (FTableIndex < 0 || FTableIndex >= tables->Count())
    RaiseInternalError();
  return tables->GetTable(FTableIndex);
}

void TdxChangeTableStyleIndexHistoryItem::UndoCore() {
  SetStyleIndex(FOldIndex);
}

void TdxChangeTableStyleIndexHistoryItem::RedoCore() {
  SetStyleIndex(FNewIndex);
}

void TdxChangeTableStyleIndexHistoryItem::SetStyleIndex(int32_t AIndex) {
  GetTable()->SetTableStyleIndexCore(AIndex);
}

void TdxChangeTableCellStyleIndexHistoryItem::SetStyleIndex(int32_t AIndex) {
  TdxTable* table = GetTable();
  // The row is checked before its cells are read, as the valid column range depends on that row.
  if (FRowIndex < 0 || FRowIndex >= table->Rows().Count())
    RaiseInternalError();
  const TdxTableCellCollection& cells = table->Rows()[FRowIndex]->Cells();
  if (FColumnIndex < 0 || FColumnIndex >= cells.Count())
    RaiseInternalError();
  cells[FColumnIndex]->SetTableCellStyleIndexCore(AIndex);
}

} // namespace zendrel
