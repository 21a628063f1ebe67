#include "engine/layout/PlainPageControllers.h"

#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/model/DocumentModel.h"
#include "engine/tables/PageBoundsCalculator.h"

namespace zendrel {

std::unique_ptr<TdxPageBoundsCalculator> TdxPlainPageController::CreatePageBoundsCalculator() {
  return std::make_unique<TdxPageBoundsCalculator>(
      DocumentModel()->ToDocumentLayoutUnitConverter());
}

std::unique_ptr<IdxBoxHitTestCustomCalculator> TdxPlainPageController::CreateHitTestCalculator() {
  return nullptr;
}

TRect TdxPlainColumnController::CalculateColumnBoundsCore(int32_t AColumnIndex) {
  return ColumnsBounds()[static_cast<size_t>(AColumnIndex)];
}

} // namespace zendrel
