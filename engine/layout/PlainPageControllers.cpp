/*
 * Fills in the factory hooks of the layout's base controllers: the formatting controller makes the
 * page, column and rows controllers, and the page controller makes the calculators for page bounds
 * and hit tests. The classes add no state of their own; what they pass on comes from the base
 * classes' accessors and the arguments.
 */
#include "engine/layout/PlainPageControllers.h"

#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/RowsController.h"
#include "engine/model/DocumentModel.h"
#include "engine/tables/PageBoundsCalculator.h"

namespace zendrel {

std::unique_ptr<TdxPageBoundsCalculator> TdxPlainPageController::CreatePageBoundsCalculator() {
  return std::make_unique<TdxPageBoundsCalculator>(
      DocumentModel()->ToDocumentLayoutUnitConverter());
}

std::unique_ptr<TdxBoxHitTestCalculator>
TdxPlainPageController::CreateHitTestCalculator(const TdxRichEditHitTestRequest& ARequest,
                                                TdxRichEditHitTestResultCore* AResult) {
  return std::make_unique<TdxBoxHitTestCalculator>(ARequest, AResult);
}

TRect TdxPlainColumnController::CalculateColumnBoundsCore(int32_t AColumnIndex) {
  // The index must name an existing column: the cast would turn a negative one into a huge index.
  return ColumnsBounds()[static_cast<size_t>(AColumnIndex)];
}

std::unique_ptr<TdxPageController> TdxPlainFormattingController::CreatePageController() {
  return Construct<TdxPlainPageController>(DocumentLayout(), FloatingObjectsLayout(),
                                           ParagraphFramesLayout());
}

RefPtr<TdxColumnController> TdxPlainFormattingController::CreateColumnController() {
  return RefPtr<TdxColumnController>(new TdxPlainColumnController(PageAreaController()));
}

std::unique_ptr<TdxRowsController> TdxPlainFormattingController::CreateRowController() {
  return Construct<TdxRowsController>(PieceTable(), ColumnController(), false);
}

} // namespace zendrel
