/*
 * Finds boxes in lists ordered by position and passes hit-test outcomes, drawing and vertical
 * moves on to the boxes or the calculator. Each search wraps its key in a comparable, which sets
 * it against a box's bounds or positions; SearchIndex then folds hit and miss into one index, the
 * box found or the place where it would go. A caller must therefore test the index against Count
 * before it reads a box. The lists also take their growth steps from here, ahead of the base
 * list's insertion.
 */
#include "engine/layout/BoxCollections.h"

#include "engine/layout/BoxHitTestCalculator.h"
#include "platform/core/BinarySearch.h"

namespace zendrel {

namespace {

template <class TCompare>
int32_t SearchIndex(const TdxCustomBoxCollection& ABoxes, const TCompare& ACompare) {
  // A comparable's -1 (the box lies before the key) moves the search right,
  // as the platform search's negative answer does.
  const int32_t index =
      BinarySearchIndex(ABoxes.Count(), [&](int32_t AIndex) { return ACompare(ABoxes[AIndex]); });
  // A miss comes back as the complement of the insertion point: -4 becomes 3, which in a list of
  // three boxes equals Count.
  return index < 0 ? ~index : index;
}

} // namespace

// ---- Comparables --------------------------------------------------------------------

int32_t TdxBoxAndPointXComparable::CompareTo(const TdxBoxBase* ABox) const {
  // For bounds 10 to 20, X 9 gives 1, X 10 gives 0 and X 20 gives -1, so of two touching boxes
  // just one claims the shared edge.
  if (FX < ABox->Bounds().Left)
    return 1;
  return FX >= ABox->Bounds().Right ? -1 : 0;
}

int32_t TdxBoxAndPointYComparable::CompareTo(const TdxBoxBase* ABox) const {
  if (FY < ABox->Bounds().Top)
    return 1;
  return FY >= ABox->Bounds().Bottom ? -1 : 0;
}

int32_t TdxBoxLogPositionComparable::BoxAndLogPositionCompare(const TdxBoxBase* ABox) const {
  // Both ends belong to the box here, since the last position is that of its last character.
  if (FLogPosition < ABox->GetFirstPosition(FPieceTable).LogPosition())
    return 1;
  return FLogPosition > ABox->GetLastPosition(FPieceTable).LogPosition() ? -1 : 0;
}

int32_t TdxBoxLogPositionComparable::BoxStartAndLogPositionCompare(const TdxBoxBase* ABox) const {
  // Positive when the key lies before the box's start, the same sign the other comparables use:
  // start 12 and key 10 give 2.
  return WrapSub(ABox->GetFirstPosition(FPieceTable).LogPosition(), FLogPosition);
}

int32_t TdxBoxAndFormatterPositionComparable::CompareTo(const TdxBoxBase* ABox) const {
  if (FFormatterPosition < ABox->GetFirstFormatterPosition())
    return 1;
  return FFormatterPosition > ABox->GetLastFormatterPosition() ? -1 : 0;
}

// ---- TdxBoxList ---------------------------------------------------------------------

int32_t TdxBoxList::GrowCapacity(int32_t ACapacity) {
  // Capacity 0 becomes 2, 10 becomes 14, 100 becomes 108 and 400 becomes 500. The thresholds are
  // tested from the largest down, because a large capacity passes the smaller tests too.
  int32_t delta = 2;
  if (ACapacity > 256)
    delta = ACapacity / 4;
  else if (ACapacity > 64)
    delta = 8;
  else if (ACapacity > 8)
    delta = 4;
  return ACapacity + delta;
}

void TdxBoxList::EnsureRoom() {
  if (Count() == Capacity())
    SetCapacity(GrowCapacity(Capacity()));
}

TdxBoxBase* TdxBoxList::Add(TdxBoxBase* AItem) {
  EnsureRoom();
  return TdxBoxListBase::Add(AItem);
}

TdxBoxBase* TdxBoxList::Insert(int32_t AIndex, TdxBoxBase* AItem) {
  EnsureRoom();
  return TdxBoxListBase::Insert(AIndex, AItem);
}

// ---- TdxCustomBoxCollection ---------------------------------------------------------

int32_t TdxCustomBoxCollection::BinarySearchBoxIndex(const TdxFormatterPosition& APos) const {
  const TdxBoxAndFormatterPositionComparable comparable(APos);
  return SearchIndex(*this, [&](const TdxBoxBase* ABox) { return comparable.CompareTo(ABox); });
}

int32_t TdxCustomBoxCollection::BinarySearchBoxIndex(TdxSimplePieceTable* APieceTable,
                                                     int32_t ALogPosition) const {
  const TdxBoxLogPositionComparable comparable(APieceTable, ALogPosition);
  return SearchIndex(
      *this, [&](const TdxBoxBase* ABox) { return comparable.BoxAndLogPositionCompare(ABox); });
}

int32_t TdxCustomBoxCollection::BinarySearchBoxIndexByX(int32_t AX) const {
  const TdxBoxAndPointXComparable comparable(AX);
  return SearchIndex(*this, [&](const TdxBoxBase* ABox) { return comparable.CompareTo(ABox); });
}

void TdxCustomBoxCollection::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) const {
  for (TdxBoxBase* box : *this)
    static_cast<TdxBox*>(box)->ExportTo(AExporter);
}

void TdxCustomBoxCollection::MoveVertically(int32_t ADeltaY) const {
  for (TdxBoxBase* box : *this)
    box->MoveVertically(ADeltaY);
}

// ---- TdxBoxCollection, TdxCharacterBoxCollection ------------------------------------

TdxBox* TdxBoxCollection::BinarySearchBox(TdxSimplePieceTable* APieceTable,
                                          int32_t ALogPosition) const {
  const int32_t index = BinarySearchBoxIndex(APieceTable, ALogPosition);
  // The index equals Count for a key past the last box, and GetItem checks no range, so the test
  // must come first. A key before the first box gives box 0.
  return index >= 0 && index < Count() ? GetItem(index) : nullptr;
}

void TdxBoxCollection::RegisterSuccessfulItemHitTest(TdxBoxHitTestCustomCalculator* ACalculator,
                                                     TdxBoxBase* AItem) {
  ACalculator->RegisterBoxHitTest(static_cast<TdxBox*>(AItem));
}

void TdxBoxCollection::RegisterFailedItemHitTest(TdxBoxHitTestCustomCalculator* ACalculator) {
  ACalculator->RegisterBoxHitTest(nullptr);
}

void TdxCharacterBoxCollection::RegisterSuccessfulItemHitTest(
    TdxBoxHitTestCustomCalculator* ACalculator, TdxBoxBase* AItem) {
  ACalculator->RegisterCharacterHitTest(static_cast<TdxCharacterBox*>(AItem));
}

void TdxCharacterBoxCollection::RegisterFailedItemHitTest(
    TdxBoxHitTestCustomCalculator* ACalculator) {
  ACalculator->RegisterCharacterHitTest(nullptr);
}

} // namespace zendrel
