#include "engine/layout/PageAreaController.h"

#include <algorithm>

#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageController.h"
#include "engine/layout/Row.h"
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
  // Placed: the area after it starts a new page unless a continuous section
  // starts below it first.
  FNextAreaIndex = 0;
  return area;
}

void TdxDefaultPageAreaControllerState::RestartFormattingFromTheStartOfSection(
    TdxSection* ASection, int32_t ACurrentAreaIndex) {
  // The current area lies below the areas before it; the one after it
  // starts a new page.
  FNextAreaIndex = ACurrentAreaIndex;
  TdxPageAreaControllerState::RestartFormattingFromTheStartOfSection(ASection, ACurrentAreaIndex);
  FNextAreaIndex = 0;
}

void TdxDefaultPageAreaControllerState::RestartFormattingFromTheMiddleOfSection(
    TdxSection* ASection, int32_t ACurrentAreaIndex) {
  FNextAreaIndex = ACurrentAreaIndex;
  TdxPageAreaControllerState::RestartFormattingFromTheMiddleOfSection(ASection, ACurrentAreaIndex);
  FNextAreaIndex = 0;
}

TRect TdxDefaultPageAreaControllerState::CreateCurrentAreaBoundsCore() {
  TRect bounds = PageController()->CurrentPageClientBounds();
  if (FNextAreaIndex == 0)
    return bounds;
  TdxPageAreaCollection* areas = Areas();
  if (areas && FNextAreaIndex <= areas->Count()) {
    bounds.Top = areas->GetItem(FNextAreaIndex - 1)->Bounds().Bottom;
    // The page's own client bounds hold the room its header and footer
    // took; the section's bounds do not.
    if (TdxPage* page = PageController()->Pages()->Last())
      bounds.Bottom = std::min(bounds.Bottom, page->ClientBounds().Bottom);
  }
  return bounds;
}

void TdxDefaultPageAreaControllerState::ApplyContinuousSectionStart(TdxSection*) {
  FNextAreaIndex = 0;
  TdxPageAreaCollection* areas = Areas();
  if (!areas || areas->Empty())
    return;
  // A page has one size: a section whose page is of another size (another
  // paper size or orientation, as the view sizes its pages) starts a page
  // of its own, or its text would run off this one.
  const TRect& next = PageController()->PageBounds();
  if (TdxPage* page = PageController()->Pages()->Last();
      page && (page->Bounds().Width() != next.Width() || page->Bounds().Height() != next.Height()))
    return;
  TdxPageArea* area = areas->Last();
  // The section goes on below the text of the last area: that area ends
  // where its lowest column's text ends.
  int32_t bottom = MinInt;
  TdxColumnCollection* columns = area->Columns();
  for (int32_t i = 0; i < columns->Count(); ++i)
    if (TdxRowCollection* rows = columns->GetItem(i)->Rows(); !rows->Empty())
      bottom = std::max(bottom, rows->Last()->Bounds().Bottom);
  if (bottom == MinInt)
    return;
  TRect bounds = area->Bounds();
  bounds.Bottom = std::max(bounds.Top, std::min(bounds.Bottom, bottom));
  area->SetBounds(bounds);
  for (int32_t i = 0; i < columns->Count(); ++i) {
    TdxColumn* column = columns->GetItem(i);
    TRect columnBounds = column->Bounds();
    columnBounds.Bottom = std::max(columnBounds.Top, std::min(columnBounds.Bottom, bottom));
    column->SetBounds(columnBounds);
  }
  FNextAreaIndex = areas->Count();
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
