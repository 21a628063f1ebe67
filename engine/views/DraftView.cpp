#include "engine/views/DraftView.h"

#include <algorithm>

#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/model/DocumentModel.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

TRect TdxDraftPageBoundsCalculator::CalculatePageBounds(const TdxSection* ASection) const {
  TdxDocumentModelUnitToLayoutUnitConverter* converter = UnitConverter();
  const TdxSectionMargins* margins = ASection->Margins();
  const TdxSectionPage* page = ASection->Page();
  // Each value converted on its own, as the print layout converts them.
  const int32_t width = converter->ToLayoutUnits(page->Width()) -
                        converter->ToLayoutUnits(margins->Right()) -
                        converter->ToLayoutUnits(margins->Left());
  const int32_t height = converter->ToLayoutUnits(page->Height()) -
                         converter->ToLayoutUnits(margins->Bottom()) -
                         converter->ToLayoutUnits(margins->Top());
  return TRect{0, 0, width, height};
}

TRect TdxDraftPageBoundsCalculator::CalculatePageClientBounds(const TdxSection* ASection) const {
  return CalculatePageBounds(ASection);
}

std::unique_ptr<TdxPageBoundsCalculator> TdxDraftViewPageController::CreatePageBoundsCalculator() {
  return std::make_unique<TdxDraftPageBoundsCalculator>(
      DocumentModel()->ToDocumentLayoutUnitConverter());
}

std::unique_ptr<IdxBoxHitTestCustomCalculator>
TdxDraftViewPageController::CreateHitTestCalculator() {
  // The layout hit test supplies the draft view's calculator.
  return nullptr;
}

void TdxDraftViewPageController::FinalizePagePrimaryFormatting(TdxPage* APage,
                                                               bool ADocumentEnded) {
  if (TdxPageArea* area = APage->Areas()->Last()) {
    int32_t height = 0;
    for (int32_t i = 0; i < area->Columns()->Count(); ++i)
      height = std::max(height, CalculateColumnBottom(area->Columns()->GetItem(i)));
    TRect page = APage->Bounds();
    page.Bottom = page.Top + height;
    APage->SetBounds(page);
    TRect client = APage->ClientBounds();
    client.Bottom = client.Top + height;
    APage->SetClientBounds(client);
    TRect bounds = area->Bounds();
    bounds.Bottom = bounds.Top + std::max(bounds.Height(), height);
    area->SetBounds(bounds);
  }
  TdxNonPrintViewPageControllerBase::FinalizePagePrimaryFormatting(APage, ADocumentEnded);
}

TdxRectList TdxDraftViewColumnsBoundsCalculator::Calculate(const TdxSection* ASection,
                                                           const TRect& ABounds) const {
  TdxRectList all = TdxColumnsBoundsCalculator::Calculate(ASection, ABounds);
  return all.empty() ? TdxRectList{ABounds} : TdxRectList{all.front()};
}

TRect TdxDraftViewColumnController::CalculateColumnBoundsCore(int32_t) {
  return ColumnsBounds()[0];
}

std::unique_ptr<TdxColumnsBoundsCalculator>
TdxDraftViewColumnController::CreateColumnBoundsCalculator() {
  return std::make_unique<TdxDraftViewColumnsBoundsCalculator>(
      PageAreaController()
          ->PageController()
          ->DocumentLayout()
          ->DocumentModel()
          ->ToDocumentLayoutUnitConverter());
}

std::unique_ptr<TdxPageController>
TdxDraftViewDocumentFormattingController::CreatePageController() {
  return Construct<TdxDraftViewPageController>(DocumentLayout());
}

RefPtr<TdxColumnController> TdxDraftViewDocumentFormattingController::CreateColumnController() {
  return RefPtr<TdxColumnController>(new TdxDraftViewColumnController(PageAreaController()));
}

std::unique_ptr<TdxRowsController> TdxDraftViewDocumentFormattingController::CreateRowController() {
  return Construct<TdxDraftViewRowsController>(PieceTable(), ColumnController(), false);
}

} // namespace zendrel
