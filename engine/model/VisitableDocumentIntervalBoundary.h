// Interval boundaries: the starts and ends of bookmarks and range
// permissions in document order, through which the writers (and later the
// layout) meet them.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/model/Bookmark.h"
#include "platform/core/Construct.h"
#include "platform/core/Interface.h"

namespace zendrel {

class IdxDocumentModelExporter;
class TdxPieceTable;

enum class TdxBookmarkBoundaryOrder { Start, End };

class TdxVisitableDocumentIntervalBoundary {
public:
  explicit TdxVisitableDocumentIntervalBoundary(TdxVisitableDocumentInterval* AInterval)
      : FInterval(AInterval) {}
  TdxVisitableDocumentIntervalBoundary(const TdxVisitableDocumentIntervalBoundary&) = delete;
  TdxVisitableDocumentIntervalBoundary&
  operator=(const TdxVisitableDocumentIntervalBoundary&) = delete;
  virtual ~TdxVisitableDocumentIntervalBoundary() = default;

  TdxVisitableDocumentInterval* VisitableInterval() const { return FInterval; }
  // The interval's index in the list it was collected from; -1 until set.
  int32_t IntervalIndex() const { return FIntervalIndex; }
  void SetIntervalIndex(int32_t AValue) { FIntervalIndex = AValue; }
  TdxBookmarkBoundaryOrder Order() const { return GetOrder(); }
  TdxDocumentModelPosition Position() const { return GetPosition(); }

  virtual TdxBookmarkBoundaryOrder GetOrder() const = 0;
  virtual TdxDocumentModelPosition GetPosition() const = 0;
  virtual void Export(IdxDocumentModelExporter* AExporter) = 0;

private:
  TdxVisitableDocumentInterval* FInterval;
  int32_t FIntervalIndex = -1;
};

class TdxBookmarkStartBoundary : public TdxVisitableDocumentIntervalBoundary {
public:
  explicit TdxBookmarkStartBoundary(TdxBookmark* ABookmark);

  TdxBookmarkBoundaryOrder GetOrder() const override { return TdxBookmarkBoundaryOrder::Start; }
  TdxDocumentModelPosition GetPosition() const override;
  void Export(IdxDocumentModelExporter* AExporter) override;
};

class TdxBookmarkEndBoundary : public TdxVisitableDocumentIntervalBoundary {
public:
  explicit TdxBookmarkEndBoundary(TdxBookmark* ABookmark);

  TdxBookmarkBoundaryOrder GetOrder() const override { return TdxBookmarkBoundaryOrder::End; }
  TdxDocumentModelPosition GetPosition() const override;
  void Export(IdxDocumentModelExporter* AExporter) override;
};

// Visiting a bookmark or a range permission creates its start (end)
// boundary; other intervals give none.
class TdxVisitableDocumentIntervalStartBoundaryFactory : public NonCountedObject,
                                                         public IdxDocumentIntervalVisitor {
public:
  void Visit(TdxVisitableDocumentInterval* AInterval) override;
  std::unique_ptr<TdxVisitableDocumentIntervalBoundary>& Boundary() { return FBoundary; }

private:
  std::unique_ptr<TdxVisitableDocumentIntervalBoundary> FBoundary;
};

class TdxVisitableDocumentIntervalEndBoundaryFactory : public NonCountedObject,
                                                       public IdxDocumentIntervalVisitor {
public:
  void Visit(TdxVisitableDocumentInterval* AInterval) override;
  std::unique_ptr<TdxVisitableDocumentIntervalBoundary>& Boundary() { return FBoundary; }

private:
  std::unique_ptr<TdxVisitableDocumentIntervalBoundary> FBoundary;
};

// Owns its boundaries. Those of bookmarks it makes itself, in blocks of
// many: a save walks the boundaries of every bookmark, and one allocation
// for each made the walk's memory and time grow faster than the document.
class TdxVisitableDocumentIntervalBoundaryCollection {
public:
  using TBoundary = TdxVisitableDocumentIntervalBoundary;
  // Negative, 0 or positive.
  using TComparer = std::function<int32_t(const TBoundary*, const TBoundary*)>;

  TdxVisitableDocumentIntervalBoundaryCollection() = default;
  TdxVisitableDocumentIntervalBoundaryCollection(
      const TdxVisitableDocumentIntervalBoundaryCollection&) = delete;
  TdxVisitableDocumentIntervalBoundaryCollection&
  operator=(const TdxVisitableDocumentIntervalBoundaryCollection&) = delete;
  ~TdxVisitableDocumentIntervalBoundaryCollection();

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // An index out of range raises the list index error.
  TBoundary* operator[](int32_t AIndex) const;
  void Add(std::unique_ptr<TBoundary> AItem);
  // The start and then the end boundary of the bookmark, both carrying
  // AIntervalIndex.
  void AddBookmark(TdxBookmark* ABookmark, int32_t AIntervalIndex);
  void Clear();
  // The slice [AIndex, AIndex + ALength), not owned.
  std::vector<TBoundary*> GetRange(int32_t AIndex, int32_t ALength) const;
  // A quicksort of [AIndex, AIndex + ACount) around middle pivots; a range
  // outside the list raises "Argument out of range".
  void Sort(int32_t AIndex, int32_t ACount, const TComparer& AComparer);
  void Sort(const TComparer& AComparer) { Sort(0, Count(), AComparer); }
  // The same, knowing the first AOrderedCount boundaries of the range to be
  // in order already: only the rest is checked before sorting.
  void Sort(int32_t AIndex, int32_t ACount, const TComparer& AComparer, int32_t AOrderedCount);

private:
  void QuickSort(int32_t ALeft, int32_t ARight, const TComparer& AComparer);

  // In order; each is held by one of the three below.
  std::vector<TBoundary*> FItems;
  std::vector<std::unique_ptr<TBoundary>> FOwned;
  std::deque<TdxBookmarkStartBoundary> FBookmarkStarts;
  std::deque<TdxBookmarkEndBoundary> FBookmarkEnds;
};

// Walks the boundaries of the bookmarks of a piece table in document order:
// by log position, then by the interval's index, a start before an end.
// Created with Construct<T>(piece table, include hidden).
class TdxVisitableDocumentIntervalBoundaryIterator : public NonCountedObject {
public:
  TdxVisitableDocumentIntervalBoundaryIterator(ConstructKey AKey, TdxPieceTable* APieceTable,
                                               bool AIncludeHiddenIntervals);
  ~TdxVisitableDocumentIntervalBoundaryIterator() override;
  // Collects and sorts the boundaries.
  virtual void AfterConstruction();

  // The order of a walk.
  static int32_t TComparer(const TdxVisitableDocumentIntervalBoundary* ALeft,
                           const TdxVisitableDocumentIntervalBoundary* ARight);

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  bool IncludeHiddenIntervals() const { return FIncludeHiddenIntervals; }
  TdxVisitableDocumentIntervalBoundaryCollection* Boundaries() const {
    return FVisitableDocumentIntervalBoundaries.get();
  }
  // Nil when done.
  TdxVisitableDocumentIntervalBoundary* Current() const;
  bool IsDone() const;
  void MoveNext() { ++FCurrentIndex; }
  // Asks the processor to fetch the interval of the boundary ADistance
  // steps ahead: a walk over many bookmarks finds each of them in the cache.
  void PrefetchAhead(int32_t ADistance) const;
  void Reset() { FCurrentIndex = 0; }
  // On to the first boundary at or after ALogPosition, back or forth.
  void MoveTo(int32_t ALogPosition);
  std::unique_ptr<TdxVisitableDocumentIntervalStartBoundaryFactory>
  CreateVisitableDocumentIntervalStartBoundaryFactory() const;
  std::unique_ptr<TdxVisitableDocumentIntervalEndBoundaryFactory>
  CreateVisitableDocumentIntervalEndBoundaryFactory() const;

protected:
  // The boundaries of the bookmarks (the hidden ones too if asked), in
  // collection order, each carrying the bookmark's index among those taken.
  virtual void AddBookmarkBoundaries();
  virtual void CollectBoundaries();
  // A start and an end boundary of every visible interval, in list order,
  // carrying the interval's index in AIntervals.
  virtual void AddIntervalBoundaries(const TdxBookmarkBaseList& AIntervals);
  virtual bool IsVisibleInterval(TdxBookmarkBase* AInterval) const;

private:
  int32_t FCurrentIndex = 0;
  TdxPieceTable* FPieceTable;
  std::unique_ptr<TdxVisitableDocumentIntervalBoundaryCollection>
      FVisitableDocumentIntervalBoundaries;
  bool FIncludeHiddenIntervals;
  // How many boundaries from the first are known to be in walk order.
  int32_t FOrderedCount = 0;
};

// The bookmarks' boundaries and then the range permissions'.
class TdxVisitableDocumentIntervalBasedObjectBoundaryIterator
    : public TdxVisitableDocumentIntervalBoundaryIterator {
public:
  using TdxVisitableDocumentIntervalBoundaryIterator::TdxVisitableDocumentIntervalBoundaryIterator;

protected:
  void CollectBoundaries() override;
};

} // namespace zendrel
