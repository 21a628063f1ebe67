#include "engine/tables/Table.h"

#include "engine/model/PieceTable.h"

namespace zendrel {

TdxTable* TdxTableCell::Table() const {
  return FRow ? FRow->Table() : nullptr;
}

int32_t TdxTableCell::GetIndexCore() const {
  return FRow ? FRow->Cells().IndexOf(this) : -1;
}

TdxCustomTableRow* TdxTableCell::GetRowCore() const {
  return FRow;
}

TdxCustomTable* TdxTableCell::GetTableCore() const {
  return Table();
}

TdxTableCell* TdxTableRow::AddCell() {
  return FCells.Add(std::make_unique<TdxTableCell>(this));
}

int32_t TdxTableRow::GetIndexCore() const {
  return FTable ? FTable->Rows().IndexOf(this) : -1;
}

TdxTable::TdxTable(TdxPieceTable* APieceTable, TdxTableCell* AParentCell)
    : FPieceTable(APieceTable), FParentCell(AParentCell) {}

int32_t TdxTable::NestedLevel() const {
  TdxTable* parent = FParentCell ? FParentCell->Table() : nullptr;
  return parent ? parent->NestedLevel() + 1 : 0;
}

TdxTableRow* TdxTable::AddRow() {
  return FRows.Add(std::make_unique<TdxTableRow>(this));
}

TdxCustomTableCell* TdxTable::GetCellCore(int32_t ARowIndex, int32_t AColumnIndex) const {
  if (ARowIndex < 0 || AColumnIndex < 0 || ARowIndex >= FRows.Count())
    return nullptr;
  const ObjectList<TdxTableCell>& cells = FRows[ARowIndex]->Cells();
  return AColumnIndex < cells.Count() ? cells[AColumnIndex] : nullptr;
}

int32_t TdxTable::GetIndexCore() const {
  return FPieceTable ? FPieceTable->Tables()->IndexOf(this) : -1;
}

} // namespace zendrel
