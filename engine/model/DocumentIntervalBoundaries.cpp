/*
 * Builds a list of interval ends that a writer can walk in document order. Construction only
 * stores the piece table and flag; AfterConstruction then collects two boundaries per visible
 * interval and sorts them. Boundaries borrow their intervals and read positions live, so the
 * intervals must outlive the iterator, and an edit does not re-sort the list.
 */
#include "engine/model/DocumentIntervalBoundaries.h"

#include <algorithm>

#include "engine/model/BookmarkCollection.h"
#include "engine/model/DocumentInterval.h"
#include "engine/model/PieceTable.h"

namespace zendrel {

namespace {

// A null collection gives an empty list, so callers need no check of their own.
std::vector<TdxDocumentInterval*> ItemsOf(const TdxDocumentIntervalCollection* ACollection) {
  std::vector<TdxDocumentInterval*> result;
  if (ACollection)
    for (int32_t i = 0; i < ACollection->Count(); ++i)
      result.push_back(ACollection->GetItem(i));
  return result;
}

} // namespace

// Goes through Interval(), which first writes in any recorded moves, so the position is current
// even after lazily tracked edits.
const TdxDocumentModelPosition& TdxVisitableDocumentIntervalBoundary::Position() const {
  return FOrder == TdxBookmarkBoundaryOrder::Start ? FInterval->Interval()->Start()
                                                   : FInterval->Interval()->End();
}

void TdxVisitableDocumentIntervalBoundary::Export(IdxDocumentModelExporter* AExporter) const {
  const bool start = FOrder == TdxBookmarkBoundaryOrder::Start;
  if (FKind == TKind::Bookmark) {
    if (start)
      AExporter->ExportBookmarkStart(FInterval);
    else
      AExporter->ExportBookmarkEnd(FInterval);
  } else if (start) {
    AExporter->ExportRangePermissionStart(FInterval);
  } else {
    AExporter->ExportRangePermissionEnd(FInterval);
  }
}

TdxVisitableDocumentIntervalBoundaryIterator::TdxVisitableDocumentIntervalBoundaryIterator(
    ConstructKey, TdxPieceTable* APieceTable, bool AIncludeHiddenIntervals)
    : FPieceTable(APieceTable), FIncludeHiddenIntervals(AIncludeHiddenIntervals) {}

TdxVisitableDocumentIntervalBoundaryIterator::~TdxVisitableDocumentIntervalBoundaryIterator() =
    default;

// Collecting happens here because a virtual call from the base constructor would not reach a
// derived CollectBoundaries.
void TdxVisitableDocumentIntervalBoundaryIterator::AfterConstruction() {
  FBoundaries.clear();
  CollectBoundaries();
  std::stable_sort(FBoundaries.begin(), FBoundaries.end(),
                   [](const TdxVisitableDocumentIntervalBoundary& A,
                      const TdxVisitableDocumentIntervalBoundary& B) {
                     const int32_t a = A.Position().LogPosition();
                     const int32_t b = B.Position().LogPosition();
                     if (a != b)
                       return a < b;
                     // Indexes count per source list, so bookmark 0 and permission 0 starting at 5
                     // compare equal; the stable sort then keeps the bookmark first, as collected.
                     // Bookmarks 0 (3 to 5) and 1 (5 to 8) give end 0 before start 1.
                     if (A.IntervalIndex() != B.IntervalIndex())
                       return A.IntervalIndex() < B.IntervalIndex();
                     return A.Order() < B.Order();
                   });
  FCurrentIndex = 0;
}

void TdxVisitableDocumentIntervalBoundaryIterator::CollectBoundaries() {
  AddIntervalBoundaries(ItemsOf(FPieceTable->Bookmarks()),
                        TdxVisitableDocumentIntervalBoundary::TKind::Bookmark);
}

void TdxVisitableDocumentIntervalBoundaryIterator::AddIntervalBoundaries(
    const std::vector<TdxDocumentInterval*>& AIntervals,
    TdxVisitableDocumentIntervalBoundary::TKind AKind) {
  for (size_t i = 0; i < AIntervals.size(); ++i) {
    TdxDocumentInterval* interval = AIntervals[i];
    if (!IsVisibleInterval(interval))
      continue;
    for (auto order : {TdxBookmarkBoundaryOrder::Start, TdxBookmarkBoundaryOrder::End}) {
      FBoundaries.emplace_back(interval, AKind, order);
      // The index is the place in the source list, so skipped intervals leave gaps.
      FBoundaries.back().SetIntervalIndex(static_cast<int32_t>(i));
    }
  }
}

void TdxVisitableDocumentIntervalBasedObjectBoundaryIterator::CollectBoundaries() {
  // Bookmarks must be added first, since full ties keep this order.
  TdxVisitableDocumentIntervalBoundaryIterator::CollectBoundaries();
  AddIntervalBoundaries(ItemsOf(PieceTable()->RangePermissions()),
                        TdxVisitableDocumentIntervalBoundary::TKind::RangePermission);
}

} // namespace zendrel
