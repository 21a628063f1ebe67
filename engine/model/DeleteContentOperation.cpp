#include "engine/model/DeleteContentOperation.h"

#include "engine/model/PieceTableBase.h"

namespace zendrel {

TdxCustomDocumentModel* TdxCustomDeleteContentOperation::DocumentModel() const {
  return FPieceTable->DocumentModel();
}

} // namespace zendrel
