#include "engine/formatting/PropertiesContainer.h"

#include "engine/core/DocumentModelBase.h"
#include "engine/core/Exceptions.h"

namespace zendrel {

IdxBorderAndUnitInfoCaches& BorderAndUnitInfoCaches(TdxCustomDocumentModel* ADocumentModel) {
  auto caches =
      ADocumentModel ? dynamic_cast<IdxBorderAndUnitInfoCaches*>(ADocumentModel->Cache()) : nullptr;
  if (!caches)
    RaiseInternalError();
  return *caches;
}

} // namespace zendrel
