/*
 * Turns bookmarks and range permissions into start and end boundaries and lets a caller walk them
 * in sorted order. AfterConstruction drives the work: CollectBoundaries fills the collection,
 * bookmarks through AddBookmark and permissions through the two visitor factories, and Sort then
 * puts the list in the iterator's TComparer order. Current, MoveNext and MoveTo work on an index
 * into that finished list, so AfterConstruction has to run before them. The collection owns the
 * boundaries, but a boundary holds its interval by plain pointer, so the interval must outlive it.
 */
#include "engine/model/VisitableDocumentIntervalBoundary.h"

#include <algorithm>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/IntervalBoundaryExporter.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "platform/core/CoreExceptions.h"

namespace zendrel {

// ---- Bookmark boundaries ----------------------------------------------------

TdxBookmarkStartBoundary::TdxBookmarkStartBoundary(TdxBookmark* ABookmark)
    : TdxVisitableDocumentIntervalBoundary(ABookmark) {}

// The position is asked of the interval at each call and not kept here, so a sorted list stays
// sorted only while the positions of its intervals keep their order.
TdxDocumentModelPosition TdxBookmarkStartBoundary::GetPosition() const {
  return VisitableInterval()->Interval()->Start();
}

void TdxBookmarkStartBoundary::Export(IdxDocumentModelExporter* AExporter) {
  // The cast needs no check: the constructor takes nothing but a TdxBookmark, and the base class
  // has no setter for the interval.
  AExporter->ExportBookmarkStart(static_cast<TdxBookmark*>(VisitableInterval()));
}

TdxBookmarkEndBoundary::TdxBookmarkEndBoundary(TdxBookmark* ABookmark)
    : TdxVisitableDocumentIntervalBoundary(ABookmark) {}

TdxDocumentModelPosition TdxBookmarkEndBoundary::GetPosition() const {
  return VisitableInterval()->Interval()->End();
}

void TdxBookmarkEndBoundary::Export(IdxDocumentModelExporter* AExporter) {
  AExporter->ExportBookmarkEnd(static_cast<TdxBookmark*>(VisitableInterval()));
}

// ---- Factories --------------------------------------------------------------

void TdxVisitableDocumentIntervalStartBoundaryFactory::Visit(
    TdxVisitableDocumentInterval* AInterval) {
  // Dropped first, so that an interval of neither type leaves an empty result and not the boundary
  // of the interval visited before it.
  FBoundary.reset();
  if (auto bookmark = dynamic_cast<TdxBookmark*>(AInterval))
    FBoundary = std::make_unique<TdxBookmarkStartBoundary>(bookmark);
  else if (auto permission = dynamic_cast<TdxRangePermission*>(AInterval))
    FBoundary = std::make_unique<TdxRangePermissionStartBoundary>(permission);
}

void TdxVisitableDocumentIntervalEndBoundaryFactory::Visit(
    TdxVisitableDocumentInterval* AInterval) {
  FBoundary.reset();
  if (auto bookmark = dynamic_cast<TdxBookmark*>(AInterval))
    FBoundary = std::make_unique<TdxBookmarkEndBoundary>(bookmark);
  else if (auto permission = dynamic_cast<TdxRangePermission*>(AInterval))
    FBoundary = std::make_unique<TdxRangePermissionEndBoundary>(permission);
}

// ---- TdxVisitableDocumentIntervalBoundaryCollection -------------------------

TdxVisitableDocumentIntervalBoundaryCollection::~TdxVisitableDocumentIntervalBoundaryCollection() =
    default;

TdxVisitableDocumentIntervalBoundary*
TdxVisitableDocumentIntervalBoundaryCollection::operator[](int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    RaiseListIndexError(AIndex);
  return FItems[size_t(AIndex)];
}

void TdxVisitableDocumentIntervalBoundaryCollection::Add(std::unique_ptr<TBoundary> AItem) {
  if (!AItem)
    RaiseInvalidArgumentObject(u"AItem", nullptr);
  // AItem is empty after the move, so the plain pointer for FItems is read back from FOwned.
  FOwned.push_back(std::move(AItem));
  FItems.push_back(FOwned.back().get());
}

void TdxVisitableDocumentIntervalBoundaryCollection::AddBookmark(TdxBookmark* ABookmark,
                                                                 int32_t AIntervalIndex) {
  if (!ABookmark)
    RaiseInvalidArgumentObject(u"ABookmark", nullptr);
  // FItems keeps the addresses of these elements. A deque leaves its elements in place when it
  // grows at the end; a vector would move them and leave the pointers dangling.
  TBoundary& start = FBookmarkStarts.emplace_back(ABookmark);
  TBoundary& end = FBookmarkEnds.emplace_back(ABookmark);
  start.SetIntervalIndex(AIntervalIndex);
  end.SetIntervalIndex(AIntervalIndex);
  FItems.push_back(&start);
  FItems.push_back(&end);
}

void TdxVisitableDocumentIntervalBoundaryCollection::Clear() {
  // The plain pointers go before the objects they point to. Pointers handed out earlier by
  // operator[] or GetRange are dangling after this call.
  FItems.clear();
  FOwned.clear();
  FBookmarkStarts.clear();
  FBookmarkEnds.clear();
}

std::vector<TdxVisitableDocumentIntervalBoundary*>
TdxVisitableDocumentIntervalBoundaryCollection::GetRange(int32_t AIndex, int32_t ALength) const {
  // The sum is taken in 64 bits: AIndex 1 with ALength 2147483647 gives 2147483648 and is refused,
  // where 32 bits would overflow. A length of 0 at AIndex == Count() is valid and gives an empty
  // list.
  if (AIndex < 0 || ALength < 0 || int64_t{AIndex} + ALength > Count())
    throw EArgumentOutOfRangeException(u"Argument out of range");
  std::vector<TBoundary*> result;
  result.reserve(size_t(ALength));
  for (int32_t i = AIndex; i < AIndex + ALength; ++i)
    result.push_back(FItems[size_t(i)]);
  return result;
}

void TdxVisitableDocumentIntervalBoundaryCollection::Sort(int32_t AIndex, int32_t ACount,
                                                          const TComparer& AComparer) {
  Sort(AIndex, ACount, AComparer, 0);
}

void TdxVisitableDocumentIntervalBoundaryCollection::Sort(int32_t AIndex, int32_t ACount,
                                                          const TComparer& AComparer,
                                                          int32_t AOrderedCount) {
  if (AIndex < 0 || ACount < 0 || int64_t{AIndex} + ACount > Count())
    throw EArgumentOutOfRangeException(u"Argument out of range");
  // Boundaries collected in order (bookmarks that neither nest nor overlap)
  // are only checked, in one pass: sorting them cost more than the rest of a
  // save of many bookmarks. The sort leaves such a range as it is too.
  const auto first = FItems.begin() + AIndex;
  const auto last = first + ACount;
  // The check starts at the last boundary known to be in order, so that the pair joining the known
  // part to the rest is compared too. With ACount 6 and AOrderedCount 4 it starts at offset 3 and
  // compares 3 with 4 and 4 with 5. The clamp turns an AOrderedCount of 0 into offset 0 and keeps
  // an empty range at its start.
  const auto checkFrom = first + std::clamp(AOrderedCount - 1, 0, std::max(ACount - 1, 0));
  const auto unordered =
      std::adjacent_find(checkFrom, last, [&](const auto& ALeft, const auto& ARight) {
        // Equal neighbours count as unordered as well, so only a strictly rising range skips the
        // sort.
        return AComparer(ALeft, ARight) >= 0;
      });
  if (unordered != last)
    QuickSort(AIndex, AIndex + ACount - 1, AComparer);
}

void TdxVisitableDocumentIntervalBoundaryCollection::QuickSort(int32_t ALeft, int32_t ARight,
                                                               const TComparer& AComparer) {
  // Recurse into the smaller part and loop over the larger: the depth stays
  // logarithmic whatever the input.
  while (ALeft < ARight) {
    // Sorts FItems alone; the owning containers keep their order. Positions 3, 1, 2 have the pivot
    // 1: 3 and 1 change places, i becomes 1 and j 0, and the loop goes on with 3, 2.
    int32_t i = ALeft;
    int32_t j = ARight;
    // The pivot is held as a boundary and not as an index, because the swaps below may move it to
    // another place in the list.
    const TBoundary* pivot = FItems[size_t(ALeft + (ARight - ALeft) / 2)];
    while (i <= j) {
      // The scans have no bounds check of their own. They stop at elements equal to the pivot or
      // at ones already swapped, which holds only if the comparer is a consistent order.
      while (AComparer(FItems[size_t(i)], pivot) < 0)
        ++i;
      while (AComparer(FItems[size_t(j)], pivot) > 0)
        --j;
      if (i <= j) {
        std::swap(FItems[size_t(i)], FItems[size_t(j)]);
        ++i;
        --j;
      }
    }
    if (j - ALeft < ARight - i) {
      QuickSort(ALeft, j, AComparer);
      ALeft = i;
    } else {
      QuickSort(i, ARight, AComparer);
      ARight = j;
    }
  }
}

// ---- TdxVisitableDocumentIntervalBoundaryIterator ---------------------------

TdxVisitableDocumentIntervalBoundaryIterator::TdxVisitableDocumentIntervalBoundaryIterator(
    ConstructKey, TdxPieceTable* APieceTable, bool AIncludeHiddenIntervals)
    : FPieceTable(APieceTable),
      FVisitableDocumentIntervalBoundaries(
          std::make_unique<TdxVisitableDocumentIntervalBoundaryCollection>()),
      FIncludeHiddenIntervals(AIncludeHiddenIntervals) {
  if (!APieceTable)
    RaiseInvalidArgumentObject(u"APieceTable", nullptr);
}

TdxVisitableDocumentIntervalBoundaryIterator::~TdxVisitableDocumentIntervalBoundaryIterator() =
    default;

// Collecting waits until here because CollectBoundaries is virtual: called from the base
// constructor, it would not reach the override of a derived class.
void TdxVisitableDocumentIntervalBoundaryIterator::AfterConstruction() {
  FVisitableDocumentIntervalBoundaries->Clear();
  FOrderedCount = 0;
  CollectBoundaries();
  TdxVisitableDocumentIntervalBoundaryCollection& boundaries =
      *FVisitableDocumentIntervalBoundaries;
  // TComparer is the iterator's static function here, converted to the std::function type that has
  // the same name in the collection.
  boundaries.Sort(0, boundaries.Count(), TComparer, FOrderedCount);
}

// With bookmarks 0 at [0, 4] and 1 at [4, 8], position 4 holds the end of 0 and then the start of
// 1, since the index decides before the order does. An empty bookmark still gets its start before
// its end. The result is 0 if all three keys are equal, as can happen between a bookmark and a
// permission, whose indexes are counted separately.
int32_t TdxVisitableDocumentIntervalBoundaryIterator::TComparer(
    const TdxVisitableDocumentIntervalBoundary* ALeft,
    const TdxVisitableDocumentIntervalBoundary* ARight) {
  auto compare = [](int32_t A, int32_t B) { return A < B ? -1 : (A > B ? 1 : 0); };
  if (int32_t c = compare(ALeft->Position().LogPosition(), ARight->Position().LogPosition()); c)
    return c;
  if (int32_t c = compare(ALeft->IntervalIndex(), ARight->IntervalIndex()); c)
    return c;
  return compare(int32_t(ALeft->Order()), int32_t(ARight->Order()));
}

TdxVisitableDocumentIntervalBoundary*
TdxVisitableDocumentIntervalBoundaryIterator::Current() const {
  return IsDone() ? nullptr : (*FVisitableDocumentIntervalBoundaries)[FCurrentIndex];
}

bool TdxVisitableDocumentIntervalBoundaryIterator::IsDone() const {
  // True at once for an empty list, and still true if MoveNext goes on past the end.
  return FCurrentIndex >= FVisitableDocumentIntervalBoundaries->Count();
}

void TdxVisitableDocumentIntervalBoundaryIterator::PrefetchAhead(int32_t ADistance) const {
  const TdxVisitableDocumentIntervalBoundaryCollection& boundaries =
      *FVisitableDocumentIntervalBoundaries;
  const int64_t index = int64_t{FCurrentIndex} + ADistance;
  if (ADistance < 0 || index >= boundaries.Count())
    return;
  // The positions a walk reads lie in the interval's first lines.
  const char* interval =
      reinterpret_cast<const char*>(boundaries[int32_t(index)]->VisitableInterval());
  // Only a hint to the processor: the interval's contents are not read, and the walk gives the
  // same results without it.
  __builtin_prefetch(interval);
  __builtin_prefetch(interval + 64);
  __builtin_prefetch(interval + 128);
}

void TdxVisitableDocumentIntervalBoundaryIterator::MoveTo(int32_t ALogPosition) {
  // The boundaries are in log position order first.
  const TdxVisitableDocumentIntervalBoundaryCollection& boundaries =
      *FVisitableDocumentIntervalBoundaries;
  // A binary search for the lower bound, which needs the sorted list. With positions 0, 4, 4, 9, a
  // move to 4 lands on index 1, the first of the two; a move to 10 lands on 4, the count, and the
  // walk is done.
  int32_t low = 0;
  for (int32_t high = boundaries.Count(); low < high;) {
    const int32_t middle = low + (high - low) / 2;
    if (boundaries[middle]->Position().LogPosition() < ALogPosition)
      low = middle + 1;
    else
      high = middle;
  }
  FCurrentIndex = low;
}

std::unique_ptr<TdxVisitableDocumentIntervalStartBoundaryFactory>
TdxVisitableDocumentIntervalBoundaryIterator::CreateVisitableDocumentIntervalStartBoundaryFactory()
    const {
  return std::make_unique<TdxVisitableDocumentIntervalStartBoundaryFactory>();
}

std::unique_ptr<TdxVisitableDocumentIntervalEndBoundaryFactory>
TdxVisitableDocumentIntervalBoundaryIterator::CreateVisitableDocumentIntervalEndBoundaryFactory()
    const {
  return std::make_unique<TdxVisitableDocumentIntervalEndBoundaryFactory>();
}

void TdxVisitableDocumentIntervalBoundaryIterator::AddBookmarkBoundaries() {
  // One pass over the bookmarks: the hidden check, the boundaries and the
  // check of their order each read the bookmark, and with many bookmarks a
  // pass of its own found each one out of the cache again.
  TdxVisitableDocumentIntervalBoundaryCollection& boundaries =
      *FVisitableDocumentIntervalBoundaries;
  TdxBookmarkCollection* bookmarks = FPieceTable->Bookmarks();
  int32_t index = 0;
  for (int32_t i = 0; i < bookmarks->Count(); ++i) {
    TdxBookmark* bookmark = bookmarks->Item(i);
    if (!FIncludeHiddenIntervals && bookmark->IsHidden())
      continue;
    // A hidden bookmark that is left out uses up no index, but one refused by IsVisibleInterval
    // below does.
    const int32_t intervalIndex = index++;
    if (!IsVisibleInterval(bookmark))
      continue;
    // Once a pair falls out of order FOrderedCount lags behind the count for good, and later
    // bookmarks are added without comparing.
    const bool orderedSoFar = FOrderedCount == boundaries.Count();
    boundaries.AddBookmark(bookmark, intervalIndex);
    if (!orderedSoFar)
      continue;
    // The new start is compared with the boundary before it, and the new end with the new start.
    // Bookmarks [0, 4], [5, 8], [6, 7] raise FOrderedCount to 2 and 4, where it stays: the third
    // starts at 6, before the 8 that precedes it.
    const int32_t start = boundaries.Count() - 2;
    if ((start == 0 || TComparer(boundaries[start - 1], boundaries[start]) < 0) &&
        TComparer(boundaries[start], boundaries[start + 1]) < 0)
      FOrderedCount = boundaries.Count();
  }
}

void TdxVisitableDocumentIntervalBoundaryIterator::CollectBoundaries() {
  AddBookmarkBoundaries();
}

void TdxVisitableDocumentIntervalBoundaryIterator::AddIntervalBoundaries(
    const TdxBookmarkBaseList& AIntervals) {
  std::unique_ptr<TdxVisitableDocumentIntervalStartBoundaryFactory> startFactory =
      CreateVisitableDocumentIntervalStartBoundaryFactory();
  std::unique_ptr<TdxVisitableDocumentIntervalEndBoundaryFactory> endFactory =
      CreateVisitableDocumentIntervalEndBoundaryFactory();
  for (size_t i = 0; i < AIntervals.size(); ++i) {
    TdxBookmarkBase* interval = AIntervals[i];
    if (!IsVisibleInterval(interval))
      continue;
    interval->Visit(startFactory.get());
    interval->Visit(endFactory.get());
    // Both or neither: an interval that lacks one of the two is left out, so that no start is
    // listed without its end.
    if (!startFactory->Boundary() || !endFactory->Boundary())
      continue;
    // The indexes must be set before the moves below, which leave the factories' pointers empty.
    startFactory->Boundary()->SetIntervalIndex(int32_t(i));
    endFactory->Boundary()->SetIntervalIndex(int32_t(i));
    FVisitableDocumentIntervalBoundaries->Add(std::move(startFactory->Boundary()));
    FVisitableDocumentIntervalBoundaries->Add(std::move(endFactory->Boundary()));
  }
}

// Accepts any interval; an override can narrow the choice for bookmarks and for the lists given to
// AddIntervalBoundaries.
bool TdxVisitableDocumentIntervalBoundaryIterator::IsVisibleInterval(TdxBookmarkBase*) const {
  return true;
}

// ---- TdxVisitableDocumentIntervalBasedObjectBoundaryIterator -----------------

void TdxVisitableDocumentIntervalBasedObjectBoundaryIterator::CollectBoundaries() {
  // The bookmarks go in first, so FOrderedCount describes the front of the list. It does not cover
  // the permissions added next; Sort checks those from the joint onwards.
  TdxVisitableDocumentIntervalBoundaryIterator::CollectBoundaries();
  TdxRangePermissionCollection* permissions = PieceTable()->RangePermissions();
  TdxBookmarkBaseList intervals;
  for (int32_t i = 0; i < permissions->Count(); ++i)
    intervals.push_back(permissions->Item(i));
  AddIntervalBoundaries(intervals);
}

} // namespace zendrel
