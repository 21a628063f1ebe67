/*
 * Does interval arithmetic on the free horizontal stretches of a row, and keeps a running x
 * position for the row being filled. The collection keeps its areas in insertion order: both
 * adding and cutting append their results at the end, so a caller that needs left-to-right order
 * has to sort first. The controller stores just the position; row, column, indents and the
 * overfull flag are read from its owner at each call, so answers follow the owner's current row.
 * Querying whether a box fits does not move the position.
 */
#include "engine/layout/HorizontalPositionController.h"

#include <algorithm>

#include "engine/layout/BoxInfo.h"
#include "engine/layout/Page.h"
#include "engine/layout/Row.h"
#include "platform/core/ObjectList.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// No box is ever wider: the row takes whatever comes.
constexpr int32_t UnlimitedBoxWidth = 0x3FFFFFFF;

} // namespace

// ---- Text areas --------------------------------------------------------------------

String TdxTextArea::ToString() const {
  return Format(u"[%d - %d]", {Start, End});
}

TdxTextArea TdxTextArea::Union(const TdxTextArea& AOther) const {
  return Create(std::min(Start, AOther.Start), std::max(End, AOther.End));
}

// The tests run from the special case to the general one: no real overlap, fully covered, hole
// inside, then one end cut. For example [0 - 100] minus [30 - 50] gives [0 - 30] and [50 - 100].
std::vector<TdxTextArea> TdxTextArea::Subtract(const TdxTextArea& AOther) const {
  std::vector<TdxTextArea> result;
  // Drops empty pieces, so a cut that starts exactly at Start leaves just the right-hand piece.
  auto add = [&result](int32_t AStart, int32_t AEnd) {
    if (AEnd > AStart)
      result.push_back(Create(AStart, AEnd));
  };
  if (!IntersectsWithExcludingBounds(AOther)) {
    result.push_back(*this);
  } else if (AOther.Contains(*this)) {
    // Nothing is left.
  } else if (Contains(AOther)) {
    add(Start, AOther.Start);
    add(AOther.End, End);
  } else if (AOther.Start <= Start) {
    add(AOther.End, End);
  } else {
    add(Start, AOther.Start);
  }
  return result;
}

int32_t TdxTextAreaStartComparer::Compare(const TdxTextArea& ALeft,
                                          const TdxTextArea& ARight) const {
  // Comparing instead of subtracting cannot overflow for distant starts.
  return ALeft.Start < ARight.Start ? -1 : (ALeft.Start > ARight.Start ? 1 : 0);
}

const TdxTextArea& TdxTextAreaCollectionEx::operator[](int32_t AIndex) const {
  // Checked while still signed, because a negative index cast to size_t would become a huge one.
  if (AIndex < 0 || AIndex >= Count())
    RaiseListIndexError(AIndex);
  return FInnerList[static_cast<size_t>(AIndex)];
}

int32_t TdxTextAreaCollectionEx::Add(const TdxTextArea& AInterval) {
  if (Contains(AInterval))
    return 0;
  TdxTextArea merged = AInterval;
  std::vector<TdxTextArea> kept;
  kept.reserve(FInnerList.size());
  // One pass against AInterval, not against the growing union, is enough as long as the stored
  // areas do not touch each other. Adding [10 - 20] to [0 - 10] and [20 - 30] touches both and
  // leaves the single area [0 - 30].
  for (const TdxTextArea& area : FInnerList) {
    if (area.IntersectsWith(AInterval))
      merged = merged.Union(area);
    else
      kept.push_back(area);
  }
  FInnerList = std::move(kept);
  // An interval without width is not stored; on an empty list the answer is then -1.
  if (merged.GetWidth() > 0)
    FInnerList.push_back(merged);
  return Count() - 1;
}

bool TdxTextAreaCollectionEx::Remove(const TdxTextArea& AInterval) {
  // An exact match ends the work here; the other areas are not examined.
  auto equal = std::find(FInnerList.begin(), FInnerList.end(), AInterval);
  if (equal != FInnerList.end()) {
    FInnerList.erase(equal);
    return true;
  }
  std::vector<TdxTextArea> kept;
  std::vector<TdxTextArea> pieces;
  for (const TdxTextArea& area : FInnerList) {
    // Areas that merely touch AInterval stay whole. The answer is true even if nothing overlapped.
    if (area.IntersectsWithExcludingBounds(AInterval)) {
      std::vector<TdxTextArea> rest = area.Subtract(AInterval);
      pieces.insert(pieces.end(), rest.begin(), rest.end());
    } else {
      kept.push_back(area);
    }
  }
  kept.insert(kept.end(), pieces.begin(), pieces.end());
  FInnerList = std::move(kept);
  return true;
}

bool TdxTextAreaCollectionEx::Contains(const TdxTextArea& AInterval) const {
  return std::any_of(FInnerList.begin(), FInnerList.end(),
                     [&AInterval](const TdxTextArea& AArea) { return AArea.Contains(AInterval); });
}

void TdxTextAreaCollectionEx::Sort() {
  TdxTextAreaStartComparer comparer;
  // Areas with the same start keep their relative order.
  std::stable_sort(FInnerList.begin(), FInnerList.end(),
                   [&comparer](const TdxTextArea& ALeft, const TdxTextArea& ARight) {
                     return comparer.Compare(ALeft, ARight) < 0;
                   });
}

// ---- Horizontal position -----------------------------------------------------------

void TdxCurrentHorizontalPositionController::IncrementCurrentHorizontalPosition(int32_t ADelta) {
  // The sum is formed in 64 bits, since a very wide box could overflow 32-bit addition.
  FCurrentHorizontalPosition =
      ClampToInt32(static_cast<int64_t>(FCurrentHorizontalPosition) + ADelta);
}

void TdxCurrentHorizontalPositionController::RollbackCurrentHorizontalPositionTo(int32_t AValue) {
  FCurrentHorizontalPosition = AValue;
}

void TdxCurrentHorizontalPositionController::SetCurrentRowInitialHorizontalPosition() {
  FCurrentHorizontalPosition = ClampToInt32(static_cast<int64_t>(FRowsController->ParagraphLeft()) +
                                            FRowsController->CurrentRowIndent());
}

TRect TdxCurrentHorizontalPositionController::CalculateBoxBounds(const TdxBoxInfo& ABoxInfo) {
  const TSize& size = ABoxInfo.Size();
  return TRect{FCurrentHorizontalPosition, 0,
               ClampToInt32(static_cast<int64_t>(FCurrentHorizontalPosition) + size.cx), size.cy};
}

TdxCanFitCurrentRowToColumnResult
TdxCurrentHorizontalPositionController::CanFitCurrentRowToColumn(int32_t ANewRowHeight) {
  // The height is a proposal: the bottom is the row's top plus it (top 1000, height 240: 1240),
  // and the row itself is not changed.
  int32_t bottom = ClampToInt32(static_cast<int64_t>(ANewRowHeight) +
                                FRowsController->CurrentRow()->Bounds().Top);
  return FRowsController->CanFitRowToColumn(bottom, FRowsController->CurrentColumn());
}

bool TdxCurrentHorizontalPositionController::CanFitBoxToCurrentRow(const TSize& ABoxSize) {
  // An exact fit counts: with the right edge at 5000 and the position at 4800, a width of 200 fits
  // and 201 does not.
  return FRowsController->SuppressHorizontalOverfull() ||
         static_cast<int64_t>(FRowsController->CurrentRow()->Bounds().Right) >=
             static_cast<int64_t>(FCurrentHorizontalPosition) + ABoxSize.cx;
}

int32_t TdxCurrentHorizontalPositionController::GetMaxBoxWidth() {
  if (FRowsController->SuppressHorizontalOverfull())
    return UnlimitedBoxWidth;
  // Once the position has passed the right edge the room is negative and 1 is answered, although
  // CanFitBoxToCurrentRow would still refuse a box of width 1.
  int64_t room = static_cast<int64_t>(FRowsController->CurrentRow()->Bounds().Right) -
                 FCurrentHorizontalPosition;
  return ClampToInt32(std::max<int64_t>(1, room));
}

void TdxCurrentHorizontalPositionController::SetCurrentHorizontalPosition(int32_t AValue) {
  FCurrentHorizontalPosition = AValue;
}

TRect TdxCurrentHorizontalPositionController::GetColumnBoundsForFloatingObjects(
    TdxColumn* AColumn) {
  return AColumn->Bounds();
}

TdxTextArea TdxCurrentHorizontalPositionController::GetTextAreaForTable() {
  // Spans the full column; the paragraph's indents and the current position play no part.
  const TRect& bounds = FRowsController->CurrentColumn()->Bounds();
  return TdxTextArea::Create(bounds.Left, bounds.Right);
}

} // namespace zendrel
