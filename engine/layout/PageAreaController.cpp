#include "engine/layout/PageAreaController.h"

#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageController.h"
#include "engine/model/PieceTable.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"

namespace zendrel {

// ---- States ------------------------------------------------------------------------

TdxPageController* TdxPageAreaControllerState::PageController() const {
  return FOwner->PageController();
}

TdxPageAreaCollection* TdxPageAreaControllerState::Areas() const {
  return FOwner->Areas();
}

void TdxPageAreaControllerState::BeginSectionFormatting(TdxSection* ASection,
                                                        int32_t ACurrentColumnsCount) {
  ApplySectionStart(ASection, ACurrentColumnsCount);
  CreateCurrentAreaBounds();
}

void TdxPageAreaControllerState::RestartFormattingFromTheStartOfSection(TdxSection*, int32_t) {
  CreateCurrentAreaBounds();
}

void TdxPageAreaControllerState::RestartFormattingFromTheMiddleOfSection(TdxSection*, int32_t) {
  CreateCurrentAreaBounds();
}

void TdxPageAreaControllerState::CreateCurrentAreaBounds() {
  FCurrentAreaBounds = CreateCurrentAreaBoundsCore();
}

void TdxPageAreaControllerState::ClearInvalidatedContent(const TdxFormatterPosition& APos) {
  TdxPageAreaCollection* areas = Areas();
  if (!areas)
    return;
  const int32_t index = areas->BinarySearchBoxIndex(APos);
  while (areas->Count() > index + 1)
    areas->Delete(areas->Count() - 1);
}

TdxPageArea* TdxPageAreaControllerState::GetNextPageAreaCore() {
  TdxPageController* pageController = PageController();
  TdxPageArea* area = new TdxPageArea(pageController->PieceTable()->ContentType(),
                                      pageController->CurrentSection());
  area->SetBounds(FCurrentAreaBounds);
  return area;
}

TdxCompleteFormattingResult TdxDefaultPageAreaControllerState::CompleteCurrentAreaFormatting() {
  if (FNextAreaIndex != 0) {
    const TRect current = CurrentAreaBounds();
    CreateCurrentAreaBounds();
    const int32_t height = CurrentAreaBounds().Height();
    SetCurrentAreaBounds(current);
    if (height > 0)
      return TdxCompleteFormattingResult::Success;
  }
  return PageController()->CompleteCurrentPageFormatting()
             ? TdxCompleteFormattingResult::OrphanedFloatingObjects
             : TdxCompleteFormattingResult::Success;
}

TdxPageArea* TdxDefaultPageAreaControllerState::GetNextPageArea(bool AKeepFloatingObjects) {
  if (FNextAreaIndex == 0) {
    PageController()->GetNextPage(AKeepFloatingObjects);
    CreateCurrentAreaBounds();
  } else {
    CreateCurrentAreaBounds();
    if (CurrentAreaBounds().Height() <= 0) {
      FNextAreaIndex = 0;
      PageController()->GetNextPage(AKeepFloatingObjects);
      CreateCurrentAreaBounds();
    }
  }
  TdxPageArea* area = GetNextPageAreaCore();
  Areas()->Add(area);
  return area;
}

void TdxDefaultPageAreaControllerState::RestartFormattingFromTheStartOfSection(
    TdxSection* ASection, int32_t ACurrentAreaIndex) {
  FNextAreaIndex = ACurrentAreaIndex;
  TdxPageAreaControllerState::RestartFormattingFromTheStartOfSection(ASection, ACurrentAreaIndex);
}

void TdxDefaultPageAreaControllerState::RestartFormattingFromTheMiddleOfSection(
    TdxSection* ASection, int32_t ACurrentAreaIndex) {
  FNextAreaIndex = ACurrentAreaIndex;
  TdxPageAreaControllerState::RestartFormattingFromTheMiddleOfSection(ASection, ACurrentAreaIndex);
}

TRect TdxDefaultPageAreaControllerState::CreateCurrentAreaBoundsCore() {
  TRect bounds = PageController()->CurrentPageClientBounds();
  if (FNextAreaIndex == 0)
    return bounds;
  TdxPageAreaCollection* areas = Areas();
  if (areas && FNextAreaIndex < areas->Count())
    bounds.Top = areas->GetItem(FNextAreaIndex)->Bounds().Bottom;
  return bounds;
}

void TdxDefaultPageAreaControllerState::ApplySectionStart(TdxSection* ASection,
                                                          int32_t ACurrentColumnsCount) {
  switch (ASection->GeneralSettings()->StartType()) {
  case TdxRichEditSectionStartType::Continuous:
    ApplyContinuousSectionStart(ASection);
    break;
  case TdxRichEditSectionStartType::Column:
    // A damaged section without columns lays out as one column.
    if (std::max(1, ASection->GetActualColumnsCount()) != ACurrentColumnsCount)
      FNextAreaIndex = 0;
    break;
  default:
    FNextAreaIndex = 0;
    break;
  }
}

// ---- Controller --------------------------------------------------------------------

TdxPageAreaController::TdxPageAreaController(ConstructKey, TdxPageController* APageController)
    : FPageController(APageController) {}

TdxPageAreaController::~TdxPageAreaController() = default;

void TdxPageAreaController::AfterConstruction() {
  SwitchToState(CreateDefaultState(0));
}

TdxPageAreaCollection* TdxPageAreaController::Areas() const {
  TdxPageCollection* pages = FPageController->Pages();
  return pages->Empty() ? nullptr : pages->Last()->Areas();
}

const TRect& TdxPageAreaController::CurrentAreaBounds() const {
  return FState->CurrentAreaBounds();
}

std::unique_ptr<TdxPageAreaControllerState>
TdxPageAreaController::CreateDefaultState(int32_t ACurrentAreaIndex) {
  return std::make_unique<TdxDefaultPageAreaControllerState>(this, ACurrentAreaIndex);
}

TdxPageArea* TdxPageAreaController::GetNextPageArea(bool AKeepFloatingObjects) {
  return FState->GetNextPageArea(AKeepFloatingObjects);
}

void TdxPageAreaController::Reset(TdxSection* ASection) {
  FState->Reset(ASection);
}

void TdxPageAreaController::BeginSectionFormatting(TdxSection* ASection,
                                                   int32_t ACurrentColumnsCount) {
  FState->BeginSectionFormatting(ASection, ACurrentColumnsCount);
}

void TdxPageAreaController::RestartFormattingFromTheStartOfSection(TdxSection* ASection,
                                                                   int32_t ACurrentAreaIndex) {
  FState->RestartFormattingFromTheStartOfSection(ASection, ACurrentAreaIndex);
}

void TdxPageAreaController::RestartFormattingFromTheMiddleOfSection(TdxSection* ASection,
                                                                    int32_t ACurrentAreaIndex) {
  FState->RestartFormattingFromTheMiddleOfSection(ASection, ACurrentAreaIndex);
}

void TdxPageAreaController::RestartFormattingFromTheStartOfRowAtCurrentPage() {
  FState->RestartFormattingFromTheStartOfRowAtCurrentPage();
}

void TdxPageAreaController::ClearInvalidatedContent(const TdxFormatterPosition& APos) {
  FState->ClearInvalidatedContent(APos);
}

TdxCompleteFormattingResult TdxPageAreaController::CompleteCurrentAreaFormatting() {
  return FState->CompleteCurrentAreaFormatting();
}

void TdxPageAreaController::SwitchToState(std::unique_ptr<TdxPageAreaControllerState> AState) {
  FState = std::move(AState);
}

void TdxPageAreaController::RemoveLastPageArea() {
  TdxPageAreaCollection* areas = Areas();
  if (!areas)
    return;
  if (!areas->Empty())
    areas->Delete(areas->Count() - 1);
  if (areas->Empty())
    FPageController->RemoveLastPage();
}

} // namespace zendrel
