/*
 * Keeps a piece table's fields in order and defers the run-index moves that edits cause.
 * ShiftRunIndexesFrom records a move in a Fenwick tree over field positions, without touching the
 * fields. ApplyPendingShifts then brings one field up to date, while ApplyAllPendingShifts writes
 * every field that may lag and empties the tree. Because the tree is keyed by position, operations
 * that add, take out or replace a field first call ApplyAllPendingShifts, then change the list,
 * then resize the tree. TdxFieldCollection adds the forwarding of counter resets to its manager.
 */
#include "engine/fields/FieldCollection.h"

#include <algorithm>

namespace zendrel {

TdxFieldCollectionBase::~TdxFieldCollectionBase() = default;

// ---- Run-index shifts -------------------------------------------------------

void TdxFieldCollectionBase::ShiftRunIndexesFrom(int32_t AIndex, int32_t ADelta) {
  // A start at or past the end moves no field, so nothing becomes pending; a negative start is
  // treated as 0.
  if (ADelta == 0 || AIndex >= Count())
    return;
  AIndex = std::max(AIndex, 0);
  FPendingFrom = FHasPendingShifts ? std::min(FPendingFrom, AIndex) : AIndex;
  FHasPendingShifts = true;
  // A new generation makes every field's stamp stale, so the next read of a field compares its
  // applied shift with the tree again.
  ++FShiftGeneration;
  const size_t size = FShiftTree.size();
  // The expression i & (~i + 1) isolates the lowest set bit. With five fields, a shift of +3 from
  // position 2 adds 3 to entries 3 and 4 and stops at 8, past the end.
  for (size_t i = size_t(AIndex) + 1; i < size; i += i & (~i + 1))
    FShiftTree[i] += ADelta;
}

// Sums the entries on the way down to 0. After +3 from position 2, position 4 reads entries 5 and
// 4 and gets 3, while position 1 reads only entry 2 and gets 0.
int64_t TdxFieldCollectionBase::RecordedShiftAt(int32_t AIndex) const {
  int64_t result = 0;
  for (size_t i = size_t(AIndex) + 1; i > 0; i -= i & (~i + 1))
    result += FShiftTree[i];
  return result;
}

void TdxFieldCollectionBase::ApplyPendingShifts(TdxField& AField) {
  if (!FHasPendingShifts)
    return;
  const int32_t index = AField.Index();
  if (index < 0 || index >= Count() || FInnerList[index] != &AField) {
    // Indexes are being renumbered, which only an edit does: the positions
    // still hold.
    ApplyAllPendingShifts();
    return;
  }
  if (index < FPendingFrom || AField.ShiftGeneration() == FShiftGeneration)
    return;
  std::lock_guard<std::mutex> lock(FFoldLock);
  // Another reader may have folded it while this one waited.
  if (AField.ShiftGeneration() == FShiftGeneration)
    return;
  // The sum covers all shifts since the tree was last emptied, so only the part not yet applied is
  // added. If a field was read after +3 and +2 follows, the total is 5 and the field moves by 2.
  const auto total = static_cast<int32_t>(RecordedShiftAt(index));
  AField.ShiftStoredRunIndexes(total - AField.AppliedShift());
  AField.SetAppliedShift(total);
  AField.SetShiftGeneration(FShiftGeneration);
}

void TdxFieldCollectionBase::ApplyAllPendingShifts() {
  if (!FHasPendingShifts)
    return;
  // The flag goes first: the fields are written directly, not read.
  FHasPendingShifts = false;
  for (int32_t i = FPendingFrom; i < Count(); ++i) {
    TdxField* field = FInnerList[i];
    field->ShiftStoredRunIndexes(static_cast<int32_t>(RecordedShiftAt(i)) - field->AppliedShift());
    // The tree is zeroed below, so the applied amount must restart at 0 too; a leftover value
    // would be subtracted from the next shift.
    field->SetAppliedShift(0);
  }
  // Updates from a position touch only the entries from it on.
  std::fill(FShiftTree.begin() + FPendingFrom + 1, FShiftTree.end(), 0);
  FPendingFrom = 0;
}

TdxField* TdxFieldCollectionBase::Adopt(TdxField* AField) {
  AField->SetShiftSource(this);
  AField->SetAppliedShift(0);
  ResizeShiftTree();
  return AField;
}

// A null field passes through, but the tree is still resized.
std::unique_ptr<TdxField> TdxFieldCollectionBase::Release(std::unique_ptr<TdxField> AField) {
  if (AField) {
    AField->SetShiftSource(nullptr);
    AField->SetAppliedShift(0);
  }
  ResizeShiftTree();
  return AField;
}

void TdxFieldCollectionBase::ResizeShiftTree() {
  FShiftTree.resize(size_t(Count()) + 1, 0);
}

void TdxFieldCollectionBase::CheckIndex(int32_t AIndex, bool AAllowCount) const {
  if (AIndex < 0 || AIndex > Count() || (AIndex == Count() && !AAllowCount))
    RaiseInvalidArgumentInt(u"index", AIndex);
}

void TdxFieldCollectionBase::ForEach(const std::function<void(TdxField*)>& AAction) const {
  for (int32_t i = 0; i < Count(); ++i)
    AAction(FInnerList[i]);
}

// Slots outside the copied range keep their content. With an array of 2, start 3 and four fields,
// the array grows to 7 and slot 2 is null.
void TdxFieldCollectionBase::CopyTo(std::vector<TdxField*>& AArray, int32_t AArrayIndex) const {
  if (AArrayIndex < 0)
    RaiseInvalidArgumentInt(u"arrayIndex", AArrayIndex);
  if (AArray.size() < size_t(AArrayIndex) + size_t(Count()))
    AArray.resize(size_t(AArrayIndex) + size_t(Count()));
  for (int32_t i = 0; i < Count(); ++i)
    AArray[size_t(AArrayIndex + i)] = FInnerList[i];
}

int32_t TdxFieldCollectionBase::LookupParentFieldIndex(int32_t AIndex) const {
  for (int32_t i = std::max(AIndex, 0); i < Count(); ++i)
    if (!FInnerList[i]->Parent())
      return i;
  return -1;
}

TdxField* TdxFieldCollectionBase::Add(std::unique_ptr<TdxField> AField) {
  ClearCounters();
  // Pending shifts must be written before the list grows. With +3 pending from position 2 of five
  // fields, a field appended at 5 would sum entries 6 and 4 and take a shift recorded before it
  // joined.
  ApplyAllPendingShifts();
  return Adopt(FInnerList.Add(std::move(AField)));
}

TdxField* TdxFieldCollectionBase::Insert(int32_t AIndex, std::unique_ptr<TdxField> AField) {
  CheckIndex(AIndex, true);
  ClearCounters();
  ApplyAllPendingShifts();
  return Adopt(FInnerList.Insert(AIndex, std::move(AField)));
}

void TdxFieldCollectionBase::RemoveAt(int32_t AIndex) {
  CheckIndex(AIndex);
  ClearCounters();
  ApplyAllPendingShifts();
  FInnerList.Delete(AIndex);
  ResizeShiftTree();
}

bool TdxFieldCollectionBase::Remove(const TdxField* AField) {
  ClearCounters();
  const int32_t index = IndexOf(AField);
  if (index < 0)
    return false;
  RemoveAt(index);
  return true;
}

std::unique_ptr<TdxField> TdxFieldCollectionBase::ExtractAt(int32_t AIndex) {
  CheckIndex(AIndex);
  ClearCounters();
  // Writing the shifts first also lets the field leave with its final run indexes, since it can no
  // longer reach the tree afterwards.
  ApplyAllPendingShifts();
  return Release(FInnerList.Extract(AIndex));
}

std::unique_ptr<TdxField> TdxFieldCollectionBase::Extract(const TdxField* AField) {
  ClearCounters();
  const int32_t index = IndexOf(AField);
  if (index < 0)
    return nullptr;
  return ExtractAt(index);
}

void TdxFieldCollectionBase::SetItem(int32_t AIndex, std::unique_ptr<TdxField> AField) {
  CheckIndex(AIndex);
  ClearCounters();
  ApplyAllPendingShifts();
  FInnerList.Delete(AIndex);
  Adopt(FInnerList.Insert(AIndex, std::move(AField)));
}

// Pending shifts are discarded, not written, because the fields they belong to go with the list.
// The tree returns to its single unused entry.
void TdxFieldCollectionBase::Clear() {
  ClearCounters();
  FInnerList.Clear();
  FHasPendingShifts = false;
  FPendingFrom = 0;
  FShiftTree.assign(1, 0);
}

// ---- TdxFieldCollection -----------------------------------------------------

TdxFieldCollection::TdxFieldCollection(TdxCustomPieceTable* APieceTable,
                                       std::unique_ptr<TdxSequentialFieldCustomManager> AManager)
    : TdxFieldCollectionBase(APieceTable), FSequentialFieldManager(std::move(AManager)) {}

TdxFieldCollection::~TdxFieldCollection() = default;

void TdxFieldCollection::ClearCounters() {
  if (FSequentialFieldManager)
    FSequentialFieldManager->ClearCounters();
}

void TdxFieldCollection::ClearCountersFrom(int32_t ARunIndex) {
  if (FSequentialFieldManager)
    FSequentialFieldManager->ClearCountersFrom(ARunIndex);
}

} // namespace zendrel
