#include "engine/formatting/DocumentCacheContainers.h"

#include "engine/core/DocumentModelBase.h"
#include "engine/core/Exceptions.h"
#include "platform/Exceptions.h"

namespace zendrel {

TdxCustomDocumentCache& DocumentCacheOf(TdxCustomDocumentModel* ADocumentModel) {
  TdxCustomDocumentCache* cache = ADocumentModel ? ADocumentModel->Cache() : nullptr;
  if (!cache)
    RaiseInternalError();
  return *cache;
}

void RaiseMissingCacheContainer() {
  RaiseInternalError();
}

TdxCustomPieceTable* MainPieceTableOf(TdxCustomDocumentModel* ADocumentModel) {
  if (!ADocumentModel)
    RaiseArgumentNil(u"ADocumentModel");
  return ADocumentModel->MainPart();
}

} // namespace zendrel
