/*
 * Computes, stores and hit-tests the rectangles that a selection covers on a page. An item that
 * spans text keeps cloned positions; Update follows them to the characters or the row and stores
 * the result with SetBounds. HitTest reads only that stored rectangle, so Update has to run again
 * after the layout changes.
 */
#include "engine/layout/SelectionLayoutItems.h"

#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/Row.h"

namespace zendrel {

void TdxSelectionLayoutItemList::AddRange(const TdxSelectionLayoutItemList& ARange) {
  for (const IntfPtr<IdxSelectionLayoutItem>& item : ARange.FItems)
    FItems.push_back(item);
}

bool TdxRowSelectionLayoutBase::HitTest(int32_t, const TPoint& ALogicalPoint) {
  return FBounds.Left <= ALogicalPoint.X && ALogicalPoint.X < FBounds.Right &&
         FBounds.Top <= ALogicalPoint.Y && ALogicalPoint.Y < FBounds.Bottom;
}

TdxRowSelectionLayoutWithPositions::TdxRowSelectionLayoutWithPositions(
    const TdxDocumentLayoutPosition* AStart, const TdxDocumentLayoutPosition* AEnd, TdxPage* APage)
    : TdxRowSelectionLayoutBase(APage), FEnd(AEnd->ClonePosition()),
      FStart(AStart->ClonePosition()) {}

// Defined here because the header only forward-declares the position type that the two unique_ptr
// members delete.
TdxRowSelectionLayoutWithPositions::~TdxRowSelectionLayoutWithPositions() = default;

bool TdxRowSelectionLayout::Update() {
  const TRect& start = Start()->Character()->Bounds();
  const TRect& end = End()->Character()->Bounds();
  SetBounds(TRect{start.Left, start.Top, end.Right, end.Bottom});
  return true;
}

bool TdxEntireRowSelectionLayout::Update() {
  TdxRow* row = Start()->Row();
  const TdxBoxCollection* boxes = row->Boxes();
  // A row without boxes gets its left edge twice: at Left 100 the item spans 100 to 100, and
  // HitTest matches no X.
  const int32_t left = boxes->Empty() ? row->Bounds().Left : boxes->First()->Bounds().Left;
  const int32_t right = boxes->Empty() ? row->Bounds().Left : boxes->Last()->Bounds().Right;
  SetBounds(TRect{left, row->Bounds().Top, right, row->Bounds().Bottom});
  return true;
}

} // namespace zendrel
