// The bookmarks and the range permissions of one piece table: interval
// collections that follow its edits. The piece table creates, notifies,
// clears and frees them.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/model/Bookmark.h"
#include "engine/model/DocumentInterval.h"

namespace zendrel {

class TdxRangePermission;
class TdxVisitableDocumentIntervalBoundaryCollection;

// Bookmark-like intervals kept in (start, end) order. Created with
// Construct<T>(piece table), like every interval collection.
class TdxBookmarkBaseCollection : public TdxDocumentIntervalCollection {
public:
  using TdxDocumentIntervalCollection::TdxDocumentIntervalCollection;

  TdxBookmarkBase* Item(int32_t AIndex) const;
  // Frees every interval.
  void Clear();
  // Every interval recomputes its runs (after a content load).
  virtual void UpdateIntervals();
  // The intervals lying entirely in [AStart, AStart + ALength), a start at
  // the end excluded; in collection order.
  TdxBookmarkBaseList GetEntireBookmarksCore(int32_t AStart, int32_t ALength) const;
};

class TdxBookmarkCollection : public TdxBookmarkBaseCollection {
public:
  using TdxBookmarkBaseCollection::TdxBookmarkBaseCollection;

  TdxBookmark* Item(int32_t AIndex) const;
  // The first bookmark so named (letter case counts), or nil.
  TdxBookmark* FindByName(StringView AName) const;
  // Every name with the first bookmark of that name, made in one walk: for
  // callers that look up many names while the collection stays as it is
  // (searching once per name is quadratic).
  std::unordered_map<String, TdxBookmark*> NameIndex() const;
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
