#include "engine/layout/FloatingObjectsHorizontalPositionController.h"

#include <algorithm>
#include <memory>

#include "engine/layout/Box.h"
#include "engine/layout/BoxInfo.h"
#include "engine/layout/FloatingObjectsLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphFramesLayout.h"
#include "engine/layout/Row.h"
#include "engine/layout/RowsController.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentModel.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

namespace {

// Twips in layout units.
int32_t TwipsToLayout(TdxRowsController* ARows, int32_t ATwips) {
  TdxDocumentModel* model = ARows->GetDocumentModel();
  return model->ToDocumentLayoutUnitConverter()->ToLayoutUnits(
      model->UnitConverter()->TwipsToModelUnits(ATwips));
}

bool SameAreas(const std::vector<TdxTextArea>& A, const std::vector<TdxTextArea>& B) {
  return A == B;
}

} // namespace

TdxFloatingObjectsCurrentHorizontalPositionController::
    TdxFloatingObjectsCurrentHorizontalPositionController(TdxRowsController* ARowsController,
                                                          int32_t APosition)
    : TdxCurrentHorizontalPositionController(ARowsController, APosition),
      FMinLeftArea(TwipsToLayout(ARowsController, 180)),
      FMinArea(TwipsToLayout(ARowsController, 144)) {}

TdxRowsController* TdxFloatingObjectsCurrentHorizontalPositionController::Rows() const {
  return static_cast<TdxRowsController*>(FRowsController);
}

// ---- Text areas ----

std::vector<TdxTextArea> TdxFloatingObjectsCurrentHorizontalPositionController::CalculateTextAreas(
    const TdxParagraphFrameBoxList& AParagraphFrameItems,
    const TdxFloatingObjectBoxList& AFloatingObjectItems, const TRect& ABounds) const {
  const int32_t a = std::min(ABounds.Left, ABounds.Right);
  const int32_t b = std::max(a + 1, ABounds.Right);
  TdxTextAreaCollectionEx result;
  result.Add(TdxTextArea::Create(a, b));
  const TRect initial{a, ABounds.Top, b, ABounds.Bottom};
  if (TdxParagraphFramesLayout* frames = Rows()->ParagraphFramesLayout()) {
    TdxParagraphFrameBoxList processed;
    for (int32_t i = 0; i < AParagraphFrameItems.Count(); ++i)
      frames->ProcessParagraphFrame(AParagraphFrameItems.GetItem(i), processed, result, initial);
  }
  if (TdxFloatingObjectsLayout* objects = Rows()->FloatingObjectsLayout()) {
    TdxFloatingObjectBoxList processed;
    for (int32_t i = 0; i < AFloatingObjectItems.Count(); ++i)
      objects->ProcessFloatingObject(AFloatingObjectItems.GetItem(i), processed, result, initial);
  }
  result.Sort();
  std::vector<TdxTextArea> areas = result.InnerList();
  if (!(areas.size() == 1 && areas[0] == TdxTextArea::Create(a, b)))
    RemoveNarrowTextAreas(areas, a, b - a);
  return areas;
}

void TdxFloatingObjectsCurrentHorizontalPositionController::RemoveNarrowTextAreas(
    std::vector<TdxTextArea>& AAreas, int32_t ALeft, int32_t AWidth) const {
  if (std::min(FMinArea, FMinLeftArea) >= AWidth)
    return;
  for (int32_t i = int32_t(AAreas.size()) - 1; i >= 0; --i) {
    const TdxTextArea& area = AAreas[i];
    const int32_t minimum = area.Start == ALeft ? FMinLeftArea : FMinArea;
    if (area.Width() < minimum)
      AAreas.erase(AAreas.begin() + i);
  }
}

bool TdxFloatingObjectsCurrentHorizontalPositionController::RecalculateTextAreas(
    int32_t AHeight, const TRect& ARowBounds, bool AKeepTextAreas, bool AIgnoreObjects) {
  TRect bounds = ARowBounds;
  bounds.Bottom = bounds.Top + AHeight;
  std::vector<TdxTextArea> areas;
  if (AKeepTextAreas && !FTextAreas.empty())
    areas = FTextAreas;
  else {
    std::unique_ptr<TdxFloatingObjectBoxList> objects;
    std::unique_ptr<TdxParagraphFrameBoxList> frames;
    if (!AIgnoreObjects && Rows()->FloatingObjectsLayout())
      objects = Rows()->FloatingObjectsLayout()->GetObjectsInRectangle(bounds);
    else
      objects = std::make_unique<TdxFloatingObjectBoxList>();
    if (!AIgnoreObjects && Rows()->ParagraphFramesLayout())
      frames = Rows()->ParagraphFramesLayout()->GetObjectsInRectangle(bounds);
    else
      frames = std::make_unique<TdxParagraphFrameBoxList>();
    areas = CalculateTextAreas(*frames, *objects, bounds);
  }
  const bool changed = FTextAreas.empty() || !SameAreas(areas, FTextAreas);
  FTextAreas = std::move(areas);
  if (!FTextAreas.empty()) {
    int32_t start = 0;
    FCurrentTextAreaIndex =
        std::min<int32_t>(FCurrentTextAreaIndex, int32_t(FTextAreas.size()) - 1);
    FindFirstTextArea(0, start);
    FCurrentHorizontalPosition = std::max(FCurrentHorizontalPosition, start);
    UpdateCurrentTextAreaIndex();
  }
  if (changed) {
    // The height holds for rows at this top only: a row that starts
    // elsewhere (a new row, a row after a restart) is tested afresh.
    if (ARowBounds.Top != FMaxRowHeightTop)
      FMaxRowHeight = -1;
    FMaxRowHeightTop = ARowBounds.Top;
    FMaxRowHeight = std::max(FMaxRowHeight, AHeight);
  }
  return changed;
}

int32_t
TdxFloatingObjectsCurrentHorizontalPositionController::GetTextAreaIndent(int32_t AIndex) const {
  TdxRow* row = Rows()->CurrentRow();
  if (!row || !row->Boxes()->Empty() || FTextAreas[AIndex].Start == row->Bounds().Left)
    return 0;
  return Rows()->CurrentRowIndentAfterFloatingObject();
}

int32_t
TdxFloatingObjectsCurrentHorizontalPositionController::FindFirstTextArea(int32_t AIndex,
                                                                         int32_t& AStart) const {
  const int32_t count = int32_t(FTextAreas.size());
  for (int32_t i = AIndex; i < count; ++i)
    if (FTextAreas[i].Width() > GetTextAreaIndent(i)) {
      AStart = GetTextAreaStart(i);
      return i;
    }
  AStart = GetTextAreaStart(count - 1);
  return count - 1;
}

int32_t
TdxFloatingObjectsCurrentHorizontalPositionController::FindTextAreaIndex(int32_t APosition) const {
  // The area holding the position, or the first one right of it.
  auto it =
      std::lower_bound(FTextAreas.begin(), FTextAreas.end(), APosition,
                       [](const TdxTextArea& AArea, int32_t AValue) { return AArea.End < AValue; });
  return int32_t(it - FTextAreas.begin());
}

bool TdxFloatingObjectsCurrentHorizontalPositionController::UpdateCurrentTextAreaIndex() {
  const int32_t index = FindTextAreaIndex(FCurrentHorizontalPosition);
  if (index >= int32_t(FTextAreas.size()) || index == FCurrentTextAreaIndex)
    return false;
  FCurrentTextAreaIndex = index;
  return true;
}

bool TdxFloatingObjectsCurrentHorizontalPositionController::
    AdvanceHorizontalPositionToNextTextArea() {
  if (FCurrentTextAreaIndex + 1 >= int32_t(FTextAreas.size()))
    return false;
  ++FCurrentTextAreaIndex;
  FCurrentHorizontalPosition = FTextAreas[FCurrentTextAreaIndex].Start;
  return true;
}

// ---- Positions ----

void TdxFloatingObjectsCurrentHorizontalPositionController::IncrementCurrentHorizontalPosition(
    int32_t ADelta) {
  TdxCurrentHorizontalPositionController::IncrementCurrentHorizontalPosition(ADelta);
  if (UpdateCurrentTextAreaIndex())
    FCurrentHorizontalPosition = FTextAreas[FCurrentTextAreaIndex].Start;
}

void TdxFloatingObjectsCurrentHorizontalPositionController::RollbackCurrentHorizontalPositionTo(
    int32_t AValue) {
  FCurrentHorizontalPosition = AValue;
  UpdateCurrentTextAreaIndex();
}

void TdxFloatingObjectsCurrentHorizontalPositionController::SetCurrentHorizontalPosition(
    int32_t AValue) {
  FCurrentHorizontalPosition = AValue;
  UpdateCurrentTextAreaIndex();
}

void TdxFloatingObjectsCurrentHorizontalPositionController::
    SetCurrentRowInitialHorizontalPosition() {
  if (FTextAreas.empty()) {
    TdxCurrentHorizontalPositionController::SetCurrentRowInitialHorizontalPosition();
    return;
  }
  int32_t start = 0;
  FCurrentTextAreaIndex = FindFirstTextArea(0, start);
  FCurrentHorizontalPosition = start;
}

void TdxFloatingObjectsCurrentHorizontalPositionController::OnCurrentRowHeightChanged(
    bool AKeepTextAreas) {
  TdxRow* row = Rows()->CurrentRow();
  RecalculateTextAreas(row->Height(), row->Bounds(), AKeepTextAreas, false);
}

// ---- Fitting ----

bool TdxFloatingObjectsCurrentHorizontalPositionController::ShouldMoveBoxToNextTextArea(
    const TdxBoxBase* ABox) const {
  if (!ABox || ABox->IsSpaceBox() || ABox->IsLineBreak())
    return false;
  if (auto* box = dynamic_cast<const TdxBox*>(ABox))
    return !box->IsSectionMarkBox() && !box->IsPageBreakBox() && !box->IsColumnBreakBox();
  return true;
}

TRect TdxFloatingObjectsCurrentHorizontalPositionController::CalculateBoxBounds(
    const TdxBoxInfo& ABoxInfo) {
  const TdxBoxBase* box = ABoxInfo.Box();
  if (FTextAreas.empty()) {
    CanFitCurrentRowToColumn(ABoxInfo.Size().cy);
    if (!box || !box->IsSpaceBox())
      Rows()->UpdateCurrentRowHeight(const_cast<TdxBoxInfo*>(&ABoxInfo));
    if (FTextAreas.empty())
      return TdxCurrentHorizontalPositionController::CalculateBoxBounds(ABoxInfo);
  }
  const int32_t width = ABoxInfo.Size().cx;
  if (int64_t(FCurrentHorizontalPosition) + width > FTextAreas[FCurrentTextAreaIndex].End &&
      ShouldMoveBoxToNextTextArea(box)) {
    const int32_t count = int32_t(FTextAreas.size());
    for (int32_t i = FCurrentTextAreaIndex + 1; i < count; ++i) {
      FCurrentTextAreaIndex = i;
      FCurrentHorizontalPosition = GetTextAreaStart(i);
      if (int64_t(FTextAreas[i].End) >= int64_t(FCurrentHorizontalPosition) + width)
        break;
    }
  }
  return TdxCurrentHorizontalPositionController::CalculateBoxBounds(ABoxInfo);
}

bool TdxFloatingObjectsCurrentHorizontalPositionController::CanFitBoxToCurrentRow(
    const TSize& ABoxSize) {
  if (FRowsController->SuppressHorizontalOverfull())
    return true;
  if (FTextAreas.empty())
    return false;
  if (int64_t(FCurrentHorizontalPosition) + ABoxSize.cx <= FTextAreas[FCurrentTextAreaIndex].End)
    return true;
  for (size_t i = size_t(FCurrentTextAreaIndex) + 1; i < FTextAreas.size(); ++i)
    if (FTextAreas[i].Width() - GetTextAreaIndent(int32_t(i)) >= ABoxSize.cx)
      return true;
  return false;
}

bool TdxFloatingObjectsCurrentHorizontalPositionController::CanFitNumberingListBoxToCurrentRow(
    const TSize& ABoxSize) {
  if (FRowsController->SuppressHorizontalOverfull())
    return true;
  return !FTextAreas.empty() &&
         int64_t(FCurrentHorizontalPosition) + ABoxSize.cx <= FTextAreas[FCurrentTextAreaIndex].End;
}

int32_t TdxFloatingObjectsCurrentHorizontalPositionController::GetMaxBoxWidth() {
  if (FRowsController->SuppressHorizontalOverfull())
    return 0x3FFFFFFF;
  if (FTextAreas.empty())
    return 0;
  int32_t result = FTextAreas[FCurrentTextAreaIndex].End - FCurrentHorizontalPosition;
  for (size_t i = size_t(FCurrentTextAreaIndex) + 1; i < FTextAreas.size(); ++i)
    result = std::max(result, FTextAreas[i].Width());
  return result;
}

TdxCanFitCurrentRowToColumnResult
TdxFloatingObjectsCurrentHorizontalPositionController::CanFitCurrentRowToColumn(
    int32_t ANewRowHeight) {
  using R = TdxCanFitCurrentRowToColumnResult;
  const R result = TdxCurrentHorizontalPositionController::CanFitCurrentRowToColumn(ANewRowHeight);
  TdxRow* row = Rows()->CurrentRow();
  if (FMaxRowHeight >= ANewRowHeight && !FTextAreas.empty() &&
      row->Bounds().Top == FMaxRowHeightTop)
    return result;
  bool changed = RecalculateTextAreas(ANewRowHeight, row->Bounds(), false, false);
  TRect bounds = row->Bounds();
  const int32_t columnBottom = Rows()->CurrentColumn()->Bounds().Bottom;
  while (FTextAreas.empty()) {
    // The probe is as high as the row will be: a probe of the default
    // height (0 for single spacing) would find room above the object that
    // the grown row then overlaps.
    bounds.Top += 1;
    bounds.Bottom = bounds.Top + std::max(ANewRowHeight, Rows()->DefaultRowHeight());
    if (bounds.Bottom > columnBottom) {
      if (!Rows()->CurrentColumnHasRows()) {
        changed = RecalculateTextAreas(bounds.Height(), bounds, false, true);
        row->SetBounds(bounds);
        return changed ? R::TextAreasRecreated : result;
      }
      break;
    }
    if (RecalculateTextAreas(bounds.Height(), bounds, false, false))
      changed = true;
  }
  row->SetBounds(bounds);
  return changed ? R::TextAreasRecreated : result;
}

int32_t TdxFloatingObjectsCurrentHorizontalPositionController::MoveCurrentRowDownToFitTable(
    int32_t ATableWidth, int32_t ATableTop) {
  const TRect column = Rows()->CurrentColumn()->Bounds();
  TRect probe{column.Left, ATableTop, column.Right, ATableTop};
  bool first = true;
  for (; probe.Top <= column.Bottom; probe.Top += 1, probe.Bottom += 1) {
    const bool changed = RecalculateTextAreas(0, probe, false, false);
    if ((first || changed) && FTextAreas.size() == 1 && FTextAreas[0].Width() >= ATableWidth)
      return probe.Top;
    first = false;
  }
  RecalculateTextAreas(0, TRect{column.Left, ATableTop, column.Right, ATableTop}, false, true);
  return ATableTop;
}

TdxTextArea TdxFloatingObjectsCurrentHorizontalPositionController::GetTextAreaForTable() {
  if (FTextAreas.empty())
    return TdxCurrentHorizontalPositionController::GetTextAreaForTable();
  return FTextAreas.front();
}

// ---- Finishing a row ----

void TdxFloatingObjectsCurrentHorizontalPositionController::AddBoxRange(int32_t AFirstBox,
                                                                        int32_t ALastBox,
                                                                        int32_t AAreaIndex) {
  TdxRow* row = Rows()->CurrentRow();
  const TdxTextArea& area =
      FTextAreas[std::min<int32_t>(AAreaIndex, int32_t(FTextAreas.size()) - 1)];
  const int32_t left = std::max(area.Start, row->Boxes()->GetItem(AFirstBox)->Bounds().Left);
  const int32_t width = std::max(area.End - left, 0);
  row->BoxRanges()->Add(std::make_unique<TdxRowBoxRange>(
      AFirstBox, ALastBox, TRect{left, row->Bounds().Top, left + width, row->Bounds().Bottom}));
}

void TdxFloatingObjectsCurrentHorizontalPositionController::OnCurrentRowFinished() {
  FMaxRowHeight = -1;
  TdxRow* row = Rows()->CurrentRow();
  TdxBoxCollection* boxes = row->Boxes();
  if (FTextAreas.empty() || boxes->Empty())
    return;
  if (FTextAreas.size() == 1) {
    if (!(FTextAreas[0].Start == row->Bounds().Left && FTextAreas[0].End == row->Bounds().Right))
      AddBoxRange(0, boxes->Count() - 1, 0);
    return;
  }
  int32_t area = FindTextAreaIndex(boxes->GetItem(0)->Bounds().Left);
  int32_t first = 0;
  for (int32_t i = 1; i < boxes->Count(); ++i) {
    if (boxes->GetItem(i)->Bounds().Left != boxes->GetItem(i - 1)->Bounds().Right) {
      AddBoxRange(first, i - 1, area);
      first = i;
      area = FindTextAreaIndex(boxes->GetItem(i)->Bounds().Left);
    }
  }
  AddBoxRange(first, boxes->Count() - 1, area);
}

} // namespace zendrel
