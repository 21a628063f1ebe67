// The starts and ends of a piece table's bookmarks and range permissions in
// document order, as the writers meet them: the walk over a document asks
// every boundary it reaches to export itself.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/DocumentModelPosition.h"
#include "engine/model/TextRun.h"

namespace zendrel {

class TdxDocumentInterval;
class TdxPieceTable;

// A writer as runs and interval boundaries see it.
class IdxDocumentModelExporter : public virtual IdxSimpleDocumentModelExporter {
public:
  static constexpr Guid IID = Guid::Parse("{3EAE4BF5-24CB-4771-BB29-403A1BDAF0A8}");

  virtual void ExportBookmarkEnd(TdxDocumentInterval* ABookmark) = 0;
  virtual void ExportBookmarkStart(TdxDocumentInterval* ABookmark) = 0;
  virtual void ExportRangePermissionStart(TdxDocumentInterval* APermission) = 0;
  virtual void ExportRangePermissionEnd(TdxDocumentInterval* APermission) = 0;
};

enum class TdxBookmarkBoundaryOrder : uint8_t { Start, End };

// One end of a bookmark or a range permission.
class TdxVisitableDocumentIntervalBoundary {
public:
  enum class TKind : uint8_t { Bookmark, RangePermission };

  TdxVisitableDocumentIntervalBoundary(TdxDocumentInterval* AInterval, TKind AKind,
                                       TdxBookmarkBoundaryOrder AOrder)
      : FInterval(AInterval), FKind(AKind), FOrder(AOrder) {}

  TdxDocumentInterval* Interval() const { return FInterval; }
  TKind Kind() const { return FKind; }
  TdxBookmarkBoundaryOrder Order() const { return FOrder; }
  // -1 until set: the interval's index in the list it was collected from.
  int32_t IntervalIndex() const { return FIntervalIndex; }
  void SetIntervalIndex(int32_t AValue) { FIntervalIndex = AValue; }
  const TdxDocumentModelPosition& Position() const;
  // Calls the exporter's start or end operation of the interval's kind.
  void Export(IdxDocumentModelExporter* AExporter) const;

private:
  TdxDocumentInterval* FInterval;
  TKind FKind;
  TdxBookmarkBoundaryOrder FOrder;
  int32_t FIntervalIndex = -1;
};

// The boundaries of a piece table's bookmarks, sorted by log position, then
// by interval index, a start before an end. Created with Construct<T>().
class TdxVisitableDocumentIntervalBoundaryIterator {
public:
  TdxVisitableDocumentIntervalBoundaryIterator(ConstructKey AKey, TdxPieceTable* APieceTable,
                                               bool AIncludeHiddenIntervals);
  virtual ~TdxVisitableDocumentIntervalBoundaryIterator();
  // Collects and sorts the boundaries.
  virtual void AfterConstruction();

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  bool IncludeHiddenIntervals() const { return FIncludeHiddenIntervals; }
  const std::vector<TdxVisitableDocumentIntervalBoundary>& Boundaries() const {
    return FBoundaries;
  }
  const TdxVisitableDocumentIntervalBoundary& Current() const { return FBoundaries[FCurrentIndex]; }
  bool IsDone() const { return FCurrentIndex >= static_cast<int32_t>(FBoundaries.size()); }
  void MoveNext() { ++FCurrentIndex; }
  void Reset() { FCurrentIndex = 0; }

protected:
  virtual void CollectBoundaries();
  void AddIntervalBoundaries(const std::vector<TdxDocumentInterval*>& AIntervals,
                             TdxVisitableDocumentIntervalBoundary::TKind AKind);
  virtual bool IsVisibleInterval(TdxDocumentInterval*) const { return true; }

private:
  TdxPieceTable* FPieceTable;
  bool FIncludeHiddenIntervals;
  std::vector<TdxVisitableDocumentIntervalBoundary> FBoundaries;
  int32_t FCurrentIndex = 0;
};

// Bookmarks and range permissions.
class TdxVisitableDocumentIntervalBasedObjectBoundaryIterator
    : public TdxVisitableDocumentIntervalBoundaryIterator {
public:
  using TdxVisitableDocumentIntervalBoundaryIterator::TdxVisitableDocumentIntervalBoundaryIterator;

protected:
  void CollectBoundaries() override;
};

} // namespace zendrel
