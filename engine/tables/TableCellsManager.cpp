#include "engine/tables/TableCellsManager.h"

#include "engine/model/PieceTable.h"

namespace zendrel {

bool TdxTableCellsManager::IsOwnPieceTable(const TdxCustomPieceTable* APieceTable) const {
  return APieceTable == FPieceTable;
}

} // namespace zendrel
