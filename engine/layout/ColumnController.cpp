/*
 * Deals out columns by cycling FNextColumnIndex through the column rectangles of the current
 * section. When the index is 0, GetNextColumn first asks the page area controller for a new area,
 * then builds the column and adds it to that area. The columns themselves belong to the last page
 * area and are looked up there on each call. Starting or restarting a section recalculates the
 * rectangles and decides at which index the cycle goes on.
 */
#include "engine/layout/ColumnController.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageController.h"
#include "engine/layout/Row.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"

namespace zendrel {

TdxCustomColumnController::TdxCustomColumnController()
    : FChildren(std::make_unique<TdxReferencedObjectList<TdxCustomColumnController>>()) {}

TdxCustomColumnController::~TdxCustomColumnController() = default;

void TdxCustomColumnController::Reset(TdxSection*) {
  ResetToFirstColumn();
  FChildren->Clear();
}

TdxColumnController::TdxColumnController(TdxPageAreaController* APageAreaController)
    : FPageAreaController(APageAreaController) {}

TdxColumnController::~TdxColumnController() = default;

// Null until the page area controller has an area, so callers check for it.
TdxColumnCollection* TdxColumnController::Columns() const {
  TdxPageAreaCollection* areas = FPageAreaController->Areas();
  return areas && !areas->Empty() ? areas->Last()->Columns() : nullptr;
}

TRect TdxColumnController::GetCurrentPageBounds(TdxPage* APage) {
  return APage->Bounds();
}

TRect TdxColumnController::GetCurrentPageClientBounds(TdxPage* APage) {
  return APage->ClientBounds();
}

TdxBoxMeasurer* TdxColumnController::Measurer() {
  return FPageAreaController->PageController()->DocumentLayout()->MeasurerProvider()->Measurer();
}

int32_t TdxColumnController::PageLastRunIndex() {
  return FPageAreaController->PageController()->PageLastRunIndex();
}

// A next index above 0 means the area still has columns to fill, so there is nothing to complete
// yet. Once the index is back at 0 the column was the area's last, and the area decides the
// result.
TdxCompleteFormattingResult
TdxColumnController::CompleteCurrentColumnFormatting(TdxColumn* AColumn) {
  if (FNextColumnIndex > 0 || !AColumn)
    return TdxCompleteFormattingResult::Success;
  return FPageAreaController->CompleteCurrentAreaFormatting();
}

TdxRow* TdxColumnController::CreateRow() {
  return new TdxRow();
}

// The area has to come first, because the column's top and bottom and the collection it joins are
// taken from it. The event is raised last, when listeners can already find the column in Columns.
// With three columns, indexes 0, 1 and 2 share one area and the fourth call opens the next.
TdxColumn* TdxColumnController::GetNextColumn(TdxColumn* AColumn, bool AKeepFloatingObjects) {
  if (FNextColumnIndex == 0)
    FPageAreaController->GetNextPageArea(AKeepFloatingObjects);
  if (FColumnsBounds.empty())
    CreateColumnBounds();
  TdxColumn* column = GetNextColumnCore(AColumn);
  AddColumn(column);
  RaiseGenerateNewColumn();
  return column;
}

// Looks only within the current area: its first column, or a column not found there, gives null.
TdxColumn* TdxColumnController::GetPreviousColumn(TdxColumn* AColumn) {
  TdxColumnCollection* columns = Columns();
  const int32_t index = columns ? columns->IndexOf(AColumn) : -1;
  return index > 0 ? columns->GetItem(index - 1) : nullptr;
}

void TdxColumnController::Reset(TdxSection* ASection) {
  TdxCustomColumnController::Reset(ASection);
  FColumnsBounds.clear();
  BeginSectionFormatting(ASection);
}

void TdxColumnController::RaiseGenerateNewColumn() {
  FOnGenerateNewColumn.Invoke(this);
}

void TdxColumnController::ClearInvalidatedContent(const TdxFormatterPosition& APos) {
  ClearInvalidatedContentCore(APos, Columns());
}

// The order matters: ApplySectionStart compares the new section's column count with the rectangles
// of the section before, which CreateColumnBounds then replaces.
void TdxColumnController::BeginSectionFormatting(TdxSection* ASection) {
  ApplySectionStart(ASection);
  CreateColumnBounds();
}

// The index after the current column is set first, so that ApplySectionStart can still put it back
// to 0; the other way round that 0 would be overwritten.
void TdxColumnController::RestartFormattingFromTheStartOfSection(TdxSection* ASection,
                                                                 int32_t ACurrentColumnIndex) {
  RestartFormattingFromTheMiddleOfSection(ASection, ACurrentColumnIndex);
  ApplySectionStart(ASection);
}

void TdxColumnController::RestartFormattingFromTheMiddleOfSection(TdxSection*,
                                                                  int32_t ACurrentColumnIndex) {
  CreateColumnBounds();
  FNextColumnIndex = NextIndexAfter(ACurrentColumnIndex);
}

void TdxColumnController::AddColumn(TdxColumn* AColumn) {
  TdxColumnCollection* columns = Columns();
  if (!columns)
    RaiseInternalError();
  columns->Add(AColumn);
}

// The rectangle is taken before the index moves on. Each call uses up one column of the cycle,
// even if the caller does not add it.
TdxColumn* TdxColumnController::GetNextColumnCore(TdxColumn*) {
  TdxColumn* column = new TdxColumn();
  column->SetBounds(CalculateColumnBounds(FNextColumnIndex));
  FNextColumnIndex = NextIndexAfter(FNextColumnIndex);
  return column;
}

// The index after AIndex, back to 0 after the last column; a section
// without columns has one.
int32_t TdxColumnController::NextIndexAfter(int32_t AIndex) const {
  // Counted in 64 bits, so that adding 1 to the largest index does not overflow.
  const int64_t count = std::max<int64_t>(1, static_cast<int64_t>(FColumnsBounds.size()));
  const int64_t next = (static_cast<int64_t>(AIndex) + 1) % count;
  // A remainder keeps the sign of its dividend: with 3 columns, index -3 gives -2, which becomes
  // 1.
  return static_cast<int32_t>(next < 0 ? next + count : next);
}

// Only a section that starts in a column and has as many columns as the current rectangles goes on
// in the same area. Any other start sets the index to 0, so the next column opens a new area.
void TdxColumnController::ApplySectionStart(TdxSection* ASection) {
  if (ASection->GeneralSettings()->StartType() != TdxRichEditSectionStartType::Column ||
      std::max(1, ASection->GetActualColumnsCount()) != TopLevelColumnsCount())
    FNextColumnIndex = 0;
}

// The section comes from the page controller, not from the callers' argument, so the page
// controller must already be at the new section.
void TdxColumnController::CreateColumnBounds() {
  std::unique_ptr<TdxColumnsBoundsCalculator> calculator = CreateColumnBoundsCalculator();
  FColumnsBounds = calculator->Calculate(FPageAreaController->PageController()->CurrentSection(),
                                         FPageAreaController->CurrentAreaBounds());
}

std::unique_ptr<TdxColumnsBoundsCalculator> TdxColumnController::CreateColumnBoundsCalculator() {
  TdxCustomDocumentModel* model =
      FPageAreaController->PageController()->DocumentLayout()->DocumentModel();
  return std::make_unique<TdxColumnsBoundsCalculator>(model->ToDocumentLayoutUnitConverter());
}

TRect TdxColumnController::CalculateColumnBounds(int32_t AColumnIndex) {
  TRect bounds = CalculateColumnBoundsCore(AColumnIndex);
  const TRect& area = FPageAreaController->CurrentAreaBounds();
  bounds.Top = area.Top;
  bounds.Bottom = area.Bottom;
  return bounds;
}

// Takes away the last column, whichever is passed. An area left without columns goes too.
void TdxColumnController::RemoveGeneratedColumn(TdxColumn*) {
  TdxColumnCollection* columns = Columns();
  if (!columns)
    return;
  if (!columns->Empty())
    columns->Delete(columns->Count() - 1);
  if (columns->Empty())
    FPageAreaController->RemoveLastPageArea();
}

// Deletes from the end, so the indexes of the columns kept do not change: a search result of 1
// keeps columns 0 and 1, and -1 keeps none.
void TdxColumnController::ClearInvalidatedContentCore(const TdxFormatterPosition& APos,
                                                      TdxColumnCollection* AColumns) {
  if (!AColumns)
    return;
  const int32_t index = AColumns->BinarySearchBoxIndex(APos);
  while (AColumns->Count() > index + 1)
    AColumns->Delete(AColumns->Count() - 1);
}

} // namespace zendrel
