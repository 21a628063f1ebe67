/*
 * Implements live positions and ranges over one sub-document's text. A new position registers its
 * anchor with the sub-document and its destructor takes the anchor out again while the content
 * generation is unchanged. A range stores two positions in the order given, and containment and
 * ordering work on the pair sorted by log position. NativePosition and NativeRange turn an
 * interface into the native object behind it, or raise.
 */
#include "engine/api/Positions.h"

#include <cstdlib>

#include "engine/api/ApiObject.h"
#include "engine/api/SubDocument.h"
#include "engine/model/DocumentInterval.h"
#include "platform/core/SlotPool.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

void RaiseDocumentRangeError(StringView AMessage) {
  throw EdxDocumentRangeException(String(AMessage));
}

TdxNativeDocumentPosition* NativePosition(IdxRichEditDocumentPosition* APosition) {
  auto* result = NativeObjectOf<TdxNativeDocumentPosition>(APosition);
  if (!result)
    RaiseDocumentRangeError(u"Error: the document position is not a position of this document");
  return result;
}

TdxNativeDocumentRange* NativeRange(IdxRichEditDocumentRange* ARange) {
  auto* result = NativeObjectOf<TdxNativeDocumentRange>(ARange);
  if (!result)
    RaiseDocumentRangeError(u"Error: the document range is not a range of this document");
  return result;
}

// ---- TdxNativeDocumentPosition ------------------------------------------------------

namespace {

// One pool for all positions, created on the first call and with slots as large as
// TdxNativeDocumentPosition.
SlotPool& PositionSlots() {
  // Never destroyed: a position may be released after the statics at exit.
  static auto* slots = new SlotPool(sizeof(TdxNativeDocumentPosition));
  return *slots;
}

} // namespace

// A larger object, such as one of a derived class with more fields, does not fit a slot and comes
// from the global heap. operator delete repeats the same size test, so memory returns to where it
// came from; the two conditions must stay alike.
void* TdxNativeDocumentPosition::operator new(size_t ASize) {
  SlotPool& slots = PositionSlots();
  return ASize <= slots.SlotSize() ? slots.Allocate() : ::operator new(ASize);
}

void TdxNativeDocumentPosition::operator delete(void* AObject, size_t ASize) noexcept {
  if (ASize <= PositionSlots().SlotSize())
    SlotPool::Free(AObject);
  else
    ::operator delete(AObject);
}

// FAnchor keeps the address of this object's FPosition, and the sub-document that of FAnchor, so a
// position has to stay at its address for life.
TdxNativeDocumentPosition::TdxNativeDocumentPosition(TdxNativeSubDocument* ADocument,
                                                     const TdxDocumentModelPosition& APos)
    : FDocument(ADocument), FPosition(APos), FAnchor(&FPosition),
      FGeneration(ADocument->Generation()) {
  ADocument->RegisterAnchor(&FAnchor);
}

TdxNativeDocumentPosition::~TdxNativeDocumentPosition() {
  // A position of an earlier content was forgotten with its anchors.
  if (FGeneration == FDocument->Generation())
    FDocument->UnregisterAnchor(&FAnchor);
}

// Two objects are equal when their log positions are, which agrees with GetHashCode returning that
// same number.
bool TdxNativeDocumentPosition::Equals(IInterface* AObj) {
  if (AObj == static_cast<IdxRichEditDocumentPosition*>(this))
    return true;
  auto* other = dynamic_cast<IdxRichEditDocumentPosition*>(AObj);
  return other && other->LogPosition() == LogPosition();
}

int32_t TdxNativeDocumentPosition::CompareTo(IdxRichEditDocumentPosition* APosition) {
  // Widened to 64 bits because the difference of two 32-bit values may not fit in 32. Positions 5
  // and 8 give -3, returned as -1.
  const int64_t delta = static_cast<int64_t>(LogPosition()) - APosition->LogPosition();
  return delta < 0 ? -1 : (delta > 0 ? 1 : 0);
}

String TdxNativeDocumentPosition::ToString() {
  return IntToStr(LogPosition());
}

// ---- TdxNativeDocumentRange ---------------------------------------------------------

TdxNativeDocumentRange::TdxNativeDocumentRange(const IntfPtr<IdxRichEditDocumentPosition>& AStart,
                                               const IntfPtr<IdxRichEditDocumentPosition>& AEnd)
    : FStart(AStart), FEnd(AEnd) {
  // Called for the check alone: a foreign or null position raises here. The static casts in
  // StoredStart and StoredEnd depend on it.
  NativePosition(FStart.Get());
  NativePosition(FEnd.Get());
}

TdxNativeDocumentRange::TdxNativeDocumentRange(TdxNativeSubDocument* ADocument,
                                               const TdxDocumentModelPosition& AStart,
                                               const TdxDocumentModelPosition& AEnd)
    : FStart(new TdxNativeDocumentPosition(ADocument, AStart)),
      FEnd(new TdxNativeDocumentPosition(ADocument, AEnd)) {}

// The end may lie before the start, hence the absolute value: start 9 and end 4 give 5.
int32_t TdxNativeDocumentRange::Length() {
  return std::abs(FEnd->LogPosition() - FStart->LogPosition());
}

// The end is excluded: a range from 4 to 9 contains 4 and 8 but not 9, and an empty range contains
// nothing.
bool TdxNativeDocumentRange::Contains(IdxRichEditDocumentPosition* APos) {
  const int32_t pos = APos->LogPosition();
  return NormalizedStart()->LogPosition() <= pos && pos < NormalizedEnd()->LogPosition();
}

TdxNativeDocumentPosition* TdxNativeDocumentRange::StoredStart() const {
  return static_cast<TdxNativeDocumentPosition*>(FStart.Get());
}

TdxNativeDocumentPosition* TdxNativeDocumentRange::StoredEnd() const {
  return static_cast<TdxNativeDocumentPosition*>(FEnd.Get());
}

TdxNativeDocumentPosition* TdxNativeDocumentRange::NormalizedStart() const {
  return StoredEnd()->LogPosition() < StoredStart()->LogPosition() ? StoredEnd() : StoredStart();
}

// Uses the same strict test as NormalizedStart with the results swapped, so on a tie the two still
// return one stored position each.
TdxNativeDocumentPosition* TdxNativeDocumentRange::NormalizedEnd() const {
  return StoredEnd()->LogPosition() < StoredStart()->LogPosition() ? StoredStart() : StoredEnd();
}

int32_t TdxRangeComparer::Compare(IdxRichEditDocumentRange* ALeft,
                                  IdxRichEditDocumentRange* ARight) const {
  return NativeRange(ALeft)->NormalizedStart()->CompareTo(NativeRange(ARight)->NormalizedStart());
}

} // namespace zendrel
