#include "engine/model/SelectedTableStructure.h"

#include "engine/base/Exceptions.h"

namespace zendrel {

void TdxSelectedCellsCollection::SetFirstSelectedCell(TdxTableCell*, int32_t) {
  RaiseNotImplemented(u"TdxSelectedCellsCollection.SetFirstSelectedCell");
}

} // namespace zendrel
