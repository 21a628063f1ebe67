// The bookmarks and the range permissions of one piece table: interval
// collections that follow its edits. The piece table creates, notifies,
// clears and frees them.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/model/Bookmark.h"
#include "engine/model/DocumentInterval.h"

namespace zendrel {

struct TdxBoundaryShift;
class TdxRangePermission;
class TdxVisitableDocumentIntervalBoundaryCollection;

// Bookmark-like intervals kept in (start, end) order. Created with
// Construct<T>(piece table), like every interval collection.
class TdxBookmarkBaseCollection : public TdxDocumentIntervalCollection {
public:
  using TdxDocumentIntervalCollection::TdxDocumentIntervalCollection;

  TdxBookmarkBase* Item(int32_t AIndex) const;
  // Frees every interval.
  virtual void Clear();
  // Every interval recomputes its runs (after a content load).
  virtual void UpdateIntervals();
  // The intervals lying entirely in [AStart, AStart + ALength), a start at
  // the end excluded; in collection order.
  TdxBookmarkBaseList GetEntireBookmarksCore(int32_t AStart, int32_t ALength) const;
  // The intervals with a boundary in the runs [AFirstRun, ALastRun], each
  // once; in collection order here.
  virtual TdxBookmarkBaseList IntervalsInRuns(int32_t AFirstRun, int64_t ALastRun);
};

// The bookmarks follow the edits lazily: the collection keeps their
// boundaries in run order, moves the few boundaries at an edit at once and
// records one move for all the boundaries after it, which each boundary
// takes when it is next read (see TdxIntervalShiftSource). Adding or
// removing a bookmark, or placing a boundary otherwise, writes every
// recorded move first.
class TdxBookmarkCollection : public TdxBookmarkBaseCollection, private TdxIntervalShiftSource {
public:
  TdxBookmarkCollection(ConstructKey AKey, TdxCustomPieceTable* APieceTable);
  ~TdxBookmarkCollection() override;

  TdxBookmark* Item(int32_t AIndex) const;
  // The first bookmark so named (letter case counts), or nil; found through
  // an index of the names made on the first search.
  TdxBookmark* FindByName(StringView AName) const;
  // The index of names goes first, at once: while the bookmarks go, none is
  // found by its name.
  void Clear() override;
  // Found through the run order of the boundaries, in that order.
  TdxBookmarkBaseList IntervalsInRuns(int32_t AFirstRun, int64_t ALastRun) override;

#define ZENDREL_TEXT_MOVING_REPORT(Name, Params, Args)                                             \
  void On##Name ZENDREL_REPORT_PARAMS(Params) override;
#include "engine/model/StructureReports.def"

protected:
  void InsertCore(int32_t AIndex, std::unique_ptr<TdxDocumentInterval> AValue) override;
  std::unique_ptr<TdxDocumentInterval> DeleteCore(int32_t AIndex, bool AOwns) override;

private:
  friend class TdxBookmark;

  // One boundary in the run order.
  struct TPlace {
    TdxBookmarkBase* Bookmark;
    bool End;
  };

  void ApplyPendingShifts(const TdxCustomDocumentInterval& AInterval) override;
  void StopShifting() override;
  // Builds the run order; false when an interval cannot follow edits lazily
  // (not a bookmark of this piece table), and the edit goes to each interval.
  bool StartShifting();
  // The stored boundary, without the moves recorded for it.
  static TdxDocumentModelPosition& StoredPosition(const TPlace& APlace);
  // Orders places by the run of their stored boundary.
  static bool RunOrder(const TPlace& ALeft, const TPlace& ARight);
  TdxDocumentModelPosition& PositionAt(int32_t APlace) const;
  void WritePending(int32_t APlace);
  int32_t RunAt(int32_t APlace) const;
  int32_t ParagraphAt(int32_t APlace) const;
  // The first place whose run (paragraph) index is greater than the value;
  // the paragraph indexes are searched as if they were in order too.
  int32_t FirstPlaceAfter(int64_t AValue, bool AParagraph) const;
  int32_t FirstPlaceAfterRun(int64_t ARunIndex) const;
  int32_t FirstPlaceAfterParagraph(int64_t AParagraphIndex) const;
  // Moves the boundaries at [AFrom, ATo) and those before AFrom (after ATo)
  // whose paragraph index lies in [ABeforeLow, ABeforeHigh] ([AAfterLow,
  // AAfterHigh]) one by one by the report's rules, and records AAfter for
  // the other boundaries after ATo.
  void Move(const TdxBoundaryReport& AReport, int32_t AFrom, int32_t ATo,
            const TdxBoundaryShift& AAfter, int64_t ABeforeLow, int64_t ABeforeHigh,
            int64_t AAfterLow, int64_t AAfterHigh);
  void MoveAt(int32_t APlace, const TdxBoundaryReport& AReport);
  // Puts [AFrom, ATo), all written, back in run order.
  void Reorder(int32_t AFrom, int32_t ATo);

  // Name index upkeep, once it is made: a bookmark is taken out while its
  // name changes.
  void MakeNames() const;
  void AddName(TdxBookmark* ABookmark);
  void RemoveName(TdxBookmark* ABookmark);

  // The recorded moves, and a lock for writing them into a bookmark read:
  // reads may come from the layout's worker thread too.
  struct TShifts;

  std::vector<TPlace> FPlaces;
  std::unique_ptr<TShifts> FShifts;
  bool FShifting = false;
  // Every bookmark by its name (a name is rarely held twice), keyed by the
  // bookmarks' own names. Made when a name is first searched for: keeping it
  // up while many bookmarks are read or freed cost more than the rest of that
  // work. The lock is for two searches at once from different threads.
  mutable std::unordered_multimap<StringView, TdxBookmark*> FNames;
  mutable std::atomic<bool> FNamesMade = false;
  mutable std::mutex FNamesLock;
};

// The piece table's permissions. Text typed exactly at permission
// boundaries is placed by the boundary rules (see RangePermission.h), so
// run insertions and merges reach the collection as a whole.
class TdxRangePermissionCollection : public TdxBookmarkBaseCollection {
public:
  TdxRangePermissionCollection(ConstructKey AKey, TdxCustomPieceTable* APieceTable);
  ~TdxRangePermissionCollection() override;

  TdxRangePermission* Item(int32_t AIndex) const;
  // The start and end boundaries of every permission, sorted by log
  // position; built on first use and dropped when a permission comes or
  // goes.
  TdxVisitableDocumentIntervalBoundaryCollection* Boundaries();

  // Edits of thousands of permissions at once (a dialog's OK), each in one
  // pass instead of moving the rest of the list once per permission; every
  // permission that comes or goes is reported as Insert and Delete report
  // it.
  //
  // The permissions at AIndexes (ascending, each once) taken out, as
  // deleting each from the last to the first takes them; in that order.
  std::vector<std::unique_ptr<TdxRangePermission>>
  ExtractMany(const std::vector<int32_t>& AIndexes);
  // Each permission put in so that it stands at its index once all are in
  // (ascending, each once): the undo of ExtractMany.
  void InsertMany(std::vector<std::pair<int32_t, std::unique_ptr<TdxRangePermission>>> AItems);
  // Each permission added in turn at its ordered place, as Add adds it.
  void AddMany(std::vector<std::unique_ptr<TdxRangePermission>> APermissions);

protected:
  void RaiseInserted(int32_t AIndex) override;
  void RaiseRemoved(int32_t AIndex) override;
  void OnRunInsertedCore(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                         int32_t ANewRunIndex, int32_t ALength,
                         int32_t AHistoryNotificationId) override;
  void OnRunMergedCore(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex, int32_t ARunIndex,
                       int32_t ADeltaRunLength) override;

private:
  std::unique_ptr<TdxVisitableDocumentIntervalBoundaryCollection> FBoundaries;
};

} // namespace zendrel
