// The undo items of bookmarks and range permissions, and of deleted runs
// with the bookmarks and permissions they touch. Each item holds exactly
// what is out of the document in its current state; a stored index that no
// longer fits raises the internal error instead of reaching outside a list.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/model/Bookmark.h"
#include "engine/model/StructuralHistoryItems.h"

namespace zendrel {

class TdxBookmarkBaseCollection;
class TdxPieceTable;
class TdxRangePermission;
class TdxRangePermissionMergedCollection;
class TdxRunInfo;

class TdxBookmarkBaseHistoryItem : public TdxRichEditHistoryItem {
public:
  explicit TdxBookmarkBaseHistoryItem(TdxPieceTable* APieceTable);

  TdxPieceTable* PieceTable() const;
};

class TdxInsertDocumentIntervalHistoryItem : public TdxBookmarkBaseHistoryItem {
public:
  using TdxBookmarkBaseHistoryItem::TdxBookmarkBaseHistoryItem;

  int32_t Position() const { return FPosition; }
  void SetPosition(int32_t AValue) { FPosition = AValue; }
  int32_t Length() const { return FLength; }
  void SetLength(int32_t AValue) { FLength = AValue; }
  int32_t IndexToInsert() const { return FIndexToInsert; }
  void SetIndexToInsert(int32_t AValue) { FIndexToInsert = AValue; }

  // A log position clamped to the piece table's document end.
  static int32_t ClampToDocumentEnd(const TdxPieceTable* APieceTable, int64_t APosition);

protected:
  // Position and Position + Length, each clamped to the document end.
  int32_t ClampedStart() const;
  int32_t ClampedEnd() const;

private:
  int32_t FLength = 0;
  int32_t FPosition = 0;
  int32_t FIndexToInsert = -1;
};

// Creates its interval at the first execution and owns it while it is out of
// the collection.
class TdxInsertBookmarkBaseHistoryItem : public TdxInsertDocumentIntervalHistoryItem {
public:
  using TdxInsertDocumentIntervalHistoryItem::TdxInsertDocumentIntervalHistoryItem;
  ~TdxInsertBookmarkBaseHistoryItem() override;

  TdxBookmarkBase* Bookmark() const { return FBookmark; }
  void Execute() override;

protected:
  void RedoCore() override;
  void UndoCore() override;
  virtual std::unique_ptr<TdxBookmarkBase> CreateBookmark() = 0;
  virtual TdxBookmarkBaseCollection* Collection() const = 0;

private:
  TdxBookmarkBase* FBookmark = nullptr;
  std::unique_ptr<TdxBookmarkBase> FOwnedBookmark;
};

class TdxInsertBookmarkHistoryItem : public TdxInsertBookmarkBaseHistoryItem {
public:
  using TdxInsertBookmarkBaseHistoryItem::TdxInsertBookmarkBaseHistoryItem;

  const String& BookmarkName() const { return FBookmarkName; }
  void SetBookmarkName(String AValue) { FBookmarkName = std::move(AValue); }
  bool ForceUpdateInterval() const { return FForceUpdateInterval; }
  void SetForceUpdateInterval(bool AValue) { FForceUpdateInterval = AValue; }

  // The bookmark the item inserts: over [APosition, APosition + ALength]
  // clamped to the document end, named, and one that does not grow when it
  // is empty. Also for an insertion that needs no item.
  static std::unique_ptr<TdxBookmark> NewBookmark(TdxPieceTable* APieceTable, int32_t APosition,
                                                  int32_t ALength, String AName,
                                                  bool AForceUpdateInterval);

protected:
  std::unique_ptr<TdxBookmarkBase> CreateBookmark() override;
  TdxBookmarkBaseCollection* Collection() const override;

private:
  String FBookmarkName;
  bool FForceUpdateInterval = false;
};

// Takes the interval at its index out of the collection and keeps it until
// the undo puts it back there.
class TdxDeleteBookmarkBaseHistoryItem : public TdxBookmarkBaseHistoryItem {
public:
  using TdxBookmarkBaseHistoryItem::TdxBookmarkBaseHistoryItem;
  ~TdxDeleteBookmarkBaseHistoryItem() override;

  int32_t DeletedBookmarkIndex() const { return FDeletedBookmarkIndex; }
  void SetDeletedBookmarkIndex(int32_t AValue) { FDeletedBookmarkIndex = AValue; }
  TdxBookmarkBase* DeletedBookmark() const { return FDeletedBookmark.get(); }

protected:
  void RedoCore() override;
  void UndoCore() override;
  virtual TdxBookmarkBaseCollection* Collection() const = 0;

private:
  std::unique_ptr<TdxBookmarkBase> FDeletedBookmark;
  int32_t FDeletedBookmarkIndex = -1;
};

class TdxDeleteBookmarkHistoryItem : public TdxDeleteBookmarkBaseHistoryItem {
public:
  using TdxDeleteBookmarkBaseHistoryItem::TdxDeleteBookmarkBaseHistoryItem;

protected:
  TdxBookmarkBaseCollection* Collection() const override;
};

// ---- Range permissions ----------------------------------------------------

// IndexToInsert holds the cache index of the permission's user and group.
// The first execution takes out of the collection only the holder's ranges
// that the merge (cut) frees or changes, and puts what copies of them
// become in their place; the holder's other ranges keep their place. From
// then on undo and redo swap those two sets, so that each restores exactly
// what the holder held (and the very objects that other undo items
// remember) at a cost that does not grow with the holder's other ranges.
class TdxInsertRangePermissionHistoryItem : public TdxInsertDocumentIntervalHistoryItem {
public:
  explicit TdxInsertRangePermissionHistoryItem(TdxPieceTable* APieceTable);
  ~TdxInsertRangePermissionHistoryItem() override;

protected:
  void RedoCore() override;
  void UndoCore() override;
  // The change of the first execution, over ARanges merged.
  virtual void ChangeRanges(TdxRangePermissionMergedCollection& ARanges);

private:
  using TdxRangePermissionOwnedList = std::vector<std::unique_ptr<TdxRangePermission>>;

  // Takes out of the collection the holder's ranges that the change frees
  // or changes: every run of touching or overlapping ranges that holds more
  // than one range (merging makes them one) or touches the interval. In
  // collection order.
  TdxRangePermissionOwnedList TakeRangesToChange();
  // Takes the ranges of FCurrentRanges out of the collection, in its order.
  TdxRangePermissionOwnedList TakeCurrentRanges();
  // Puts the ranges of the other state in place of the current.
  void SwapRanges();
  void ReportRanges() const;

  // The holder's changed ranges of the state that is not in the document,
  // and of the state that is.
  TdxRangePermissionOwnedList FOtherRanges;
  std::vector<TdxRangePermission*> FCurrentRanges;
  bool FChanged = false;
};

class TdxRemoveRangePermissionHistoryItem : public TdxInsertRangePermissionHistoryItem {
public:
  using TdxInsertRangePermissionHistoryItem::TdxInsertRangePermissionHistoryItem;

protected:
  void ChangeRanges(TdxRangePermissionMergedCollection& ARanges) override;
};

// Permissions taken out by their indexes and new ones added, in one undo
// step: what deleting each at its index from the last to the first and then
// adding each new one in turn does, with one report over all their runs. A
// dialog's OK over thousands of permissions makes one of these instead of
// an undo item, a batch and a report per permission. The very permissions
// taken out are kept and put back at their indexes: the undo items of
// earlier edits remember the objects (see TdxTextRunsDeletedHistoryItem),
// and the writers keep the collection's order.
class TdxReplaceRangePermissionsHistoryItem : public TdxBookmarkBaseHistoryItem {
public:
  // AIndexes in the piece table's collection as it stands now, ascending,
  // each once; AAdded outside every collection.
  TdxReplaceRangePermissionsHistoryItem(TdxPieceTable* APieceTable, std::vector<int32_t> AIndexes,
                                        std::vector<std::unique_ptr<TdxRangePermission>> AAdded);
  ~TdxReplaceRangePermissionsHistoryItem() override;

protected:
  void RedoCore() override;
  void UndoCore() override;

private:
  void ReportChanges() const;

  std::vector<int32_t> FIndexes;
  // The permissions at FIndexes, and the added ones, in their order: the
  // taken ones as the collection holds them, so that making the item reads
  // none of thousands of permissions.
  std::vector<const TdxDocumentInterval*> FTaken;
  std::vector<TdxRangePermission*> FAdded;
  // What is out of the collection: the taken permissions after the redo,
  // the added ones before it.
  std::vector<std::unique_ptr<TdxRangePermission>> FOwnedTaken;
  std::vector<std::unique_ptr<TdxRangePermission>> FOwnedAdded;
};

// ---- Deleted runs -----------------------------------------------------------

// Remembers where the bookmarks and permissions with a boundary in the
// deleted runs stood, and puts those boundaries back after the undo.
class TdxTextRunsDeletedHistoryItem : public TdxSimpleTextRunsDeletedHistoryItem {
public:
  explicit TdxTextRunsDeletedHistoryItem(TdxPieceTable* APieceTable);
  ~TdxTextRunsDeletedHistoryItem() override;

  const TdxBookmarkInfoList* AffectedBookmarks() const { return FAffectedBookmarks.get(); }
  const TdxBookmarkInfoList* AffectedRangePermissions() const {
    return FAffectedRangePermissions.get();
  }

protected:
  void BeforeRunsDeleted() override { StoreAffectedIntervals(); }
  void AfterRunsRestored() override { RestoreAffectedIntervals(); }
  virtual void StoreAffectedIntervals();
  virtual void RestoreAffectedIntervals();

private:
  std::unique_ptr<TdxBookmarkInfoList>
  StoreAffectedIntervalsOf(TdxBookmarkBaseCollection& AIntervals) const;
  void RestoreAffectedIntervalsOf(const TdxBookmarkBaseCollection& AIntervals,
                                  const TdxBookmarkInfoList* AInfos);

  std::unique_ptr<TdxBookmarkInfoList> FAffectedBookmarks;
  std::unique_ptr<TdxBookmarkInfoList> FAffectedRangePermissions;
};

} // namespace zendrel
