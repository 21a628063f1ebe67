#include "engine/model/BookmarkHistoryItems.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/DocumentModelChangeActions.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "engine/model/TextRun.h"

namespace zendrel {

namespace {

void CheckIndex(int32_t AIndex, int32_t ACount) {
  if (AIndex < 0 || AIndex >= ACount)
    RaiseInternalError();
}

// Over the runs AFirstRun..ALastRun; nowhere is (-1, -1).
void ReportPermissionChanges(TdxPieceTable* APieceTable, int32_t AFirstRun, int32_t ALastRun) {
  using A = TdxDocumentModelChangeAction;
  const TdxDocumentModelChangeActions actions{A::Redraw, A::ResetSecondaryLayout,
                                              A::RaiseContentChanged};
  APieceTable->ApplyChangesCore(actions, AFirstRun, ALastRun);
}

// Over the runs of the interval, or nowhere without one.
void ReportPermissionChanges(TdxPieceTable* APieceTable, const TdxRunInfo* AInterval) {
  if (AInterval)
    ReportPermissionChanges(APieceTable, AInterval->NormalizedStart().RunIndex(),
                            AInterval->NormalizedEnd().RunIndex());
  else
    ReportPermissionChanges(APieceTable, -1, -1);
}

} // namespace

// ---- TdxBookmarkBaseHistoryItem ---------------------------------------------

TdxBookmarkBaseHistoryItem::TdxBookmarkBaseHistoryItem(TdxPieceTable* APieceTable)
    : TdxRichEditHistoryItem(APieceTable) {}

TdxPieceTable* TdxBookmarkBaseHistoryItem::PieceTable() const {
  return static_cast<TdxPieceTable*>(TdxRichEditHistoryItem::PieceTable());
}

// ---- TdxInsertDocumentIntervalHistoryItem -----------------------------------

int32_t TdxInsertDocumentIntervalHistoryItem::ClampedStart() const {
  return std::min(FPosition, PieceTable()->DocumentEndLogPosition());
}

int32_t TdxInsertDocumentIntervalHistoryItem::ClampedEnd() const {
  const int64_t end = int64_t{FPosition} + FLength;
  return static_cast<int32_t>(std::min<int64_t>(end, PieceTable()->DocumentEndLogPosition()));
}

// ---- TdxInsertBookmarkBaseHistoryItem ---------------------------------------

TdxInsertBookmarkBaseHistoryItem::~TdxInsertBookmarkBaseHistoryItem() = default;

void TdxInsertBookmarkBaseHistoryItem::Execute() {
  FOwnedBookmark = CreateBookmark();
  FBookmark = FOwnedBookmark.get();
  if (Length() == 0)
    FBookmark->SetCanExpand(false);
  TdxInsertDocumentIntervalHistoryItem::Execute();
}

void TdxInsertBookmarkBaseHistoryItem::RedoCore() {
  if (!FOwnedBookmark)
    RaiseInternalError();
  SetIndexToInsert(Collection()->Add(std::move(FOwnedBookmark)));
}

void TdxInsertBookmarkBaseHistoryItem::UndoCore() {
  TdxBookmarkBaseCollection* collection = Collection();
  CheckIndex(IndexToInsert(), collection->Count());
  if (collection->GetItem(IndexToInsert()) != FBookmark)
    RaiseInternalError();
  std::unique_ptr<TdxDocumentInterval> taken = collection->Delete(IndexToInsert(), false);
  FOwnedBookmark.reset(static_cast<TdxBookmarkBase*>(taken.release()));
}

std::unique_ptr<TdxBookmarkBase> TdxInsertBookmarkHistoryItem::CreateBookmark() {
  auto bookmark = std::make_unique<TdxBookmark>(PieceTable(), ClampedStart(), ClampedEnd(),
                                                FForceUpdateInterval);
  bookmark->SetName(FBookmarkName);
  return bookmark;
}

TdxBookmarkBaseCollection* TdxInsertBookmarkHistoryItem::Collection() const {
  return PieceTable()->Bookmarks();
}

// ---- TdxDeleteBookmarkBaseHistoryItem ---------------------------------------

TdxDeleteBookmarkBaseHistoryItem::~TdxDeleteBookmarkBaseHistoryItem() = default;

void TdxDeleteBookmarkBaseHistoryItem::RedoCore() {
  TdxBookmarkBaseCollection* collection = Collection();
  CheckIndex(FDeletedBookmarkIndex, collection->Count());
  TdxBookmarkBase* bookmark = collection->Item(FDeletedBookmarkIndex);
  (void)collection->Delete(FDeletedBookmarkIndex, false).release();
  FDeletedBookmark.reset(bookmark);
}

void TdxDeleteBookmarkBaseHistoryItem::UndoCore() {
  TdxBookmarkBaseCollection* collection = Collection();
  if (!FDeletedBookmark || FDeletedBookmarkIndex < 0 || FDeletedBookmarkIndex > collection->Count())
    RaiseInternalError();
  collection->Insert(FDeletedBookmarkIndex, std::move(FDeletedBookmark));
}

TdxBookmarkBaseCollection* TdxDeleteBookmarkHistoryItem::Collection() const {
  return PieceTable()->Bookmarks();
}

// ---- Range permissions ------------------------------------------------------

TdxInsertRangePermissionHistoryItem::TdxInsertRangePermissionHistoryItem(TdxPieceTable* APieceTable)
    : TdxInsertDocumentIntervalHistoryItem(APieceTable) {}

TdxInsertRangePermissionHistoryItem::~TdxInsertRangePermissionHistoryItem() = default;

void TdxInsertRangePermissionHistoryItem::Apply() {
  std::unique_ptr<TdxRunInfo> interval =
      PieceTable()->ApplyDocumentPermissionCore(ClampedStart(), ClampedEnd(), IndexToInsert());
  ReportChanges(interval.get());
}

void TdxInsertRangePermissionHistoryItem::Remove() {
  std::unique_ptr<TdxRunInfo> interval =
      PieceTable()->RemoveDocumentPermissionCore(ClampedStart(), ClampedEnd(), IndexToInsert());
  ReportChanges(interval.get());
}

void TdxInsertRangePermissionHistoryItem::ChangeRanges() {
  Apply();
}

void TdxInsertRangePermissionHistoryItem::RedoCore() {
  if (FChanged) {
    SwapRanges(FOtherRanges);
    return;
  }
  // Merging and cutting free the ranges they replace: they work on copies,
  // and the item keeps the holder's own ranges for the undo.
  FOtherRanges = TakeRanges();
  TdxRangePermissionCollection* permissions = PieceTable()->RangePermissions();
  for (const std::unique_ptr<TdxRangePermission>& range : FOtherRanges)
    permissions->Add(range->Clone());
  FChanged = true;
  ChangeRanges();
}

void TdxInsertRangePermissionHistoryItem::UndoCore() {
  if (!FChanged)
    RaiseInternalError();
  SwapRanges(FOtherRanges);
}

TdxInsertRangePermissionHistoryItem::TdxRangePermissionOwnedList
TdxInsertRangePermissionHistoryItem::TakeRanges() {
  TdxRangePermissionCollection* permissions = PieceTable()->RangePermissions();
  TdxRangePermissionOwnedList result;
  for (int32_t i = permissions->Count() - 1; i >= 0; --i)
    if (permissions->Item(i)->PropertiesIndex() == IndexToInsert())
      result.emplace_back(
          static_cast<TdxRangePermission*>(permissions->Delete(i, false).release()));
  // Taken from the back (nothing shifts), handed over in collection order:
  // added again in turn, no range goes in front of the ones just added.
  std::reverse(result.begin(), result.end());
  return result;
}

void TdxInsertRangePermissionHistoryItem::SwapRanges(TdxRangePermissionOwnedList& ARanges) {
  TdxRangePermissionOwnedList current = TakeRanges();
  ReportRanges(current, ARanges);
  TdxRangePermissionCollection* permissions = PieceTable()->RangePermissions();
  for (std::unique_ptr<TdxRangePermission>& range : ARanges)
    permissions->Add(std::move(range));
  ARanges = std::move(current);
}

// Over the runs from the first start to the last end of both states.
void TdxInsertRangePermissionHistoryItem::ReportRanges(const TdxRangePermissionOwnedList& AFirst,
                                                       const TdxRangePermissionOwnedList& ASecond) {
  int32_t firstRun = -1;
  int32_t lastRun = -1;
  for (const TdxRangePermissionOwnedList* ranges : {&AFirst, &ASecond})
    for (const std::unique_ptr<TdxRangePermission>& range : *ranges) {
      const TdxRunInfo* interval = range->Interval();
      const int32_t start = interval->NormalizedStart().RunIndex();
      const int32_t end = interval->NormalizedEnd().RunIndex();
      firstRun = firstRun < 0 ? start : std::min(firstRun, start);
      lastRun = std::max(lastRun, end);
    }
  ReportPermissionChanges(PieceTable(), firstRun, lastRun);
}

void TdxInsertRangePermissionHistoryItem::ReportChanges(const TdxRunInfo* AInterval) {
  ReportPermissionChanges(PieceTable(), AInterval);
}

TdxDeleteRangePermissionHistoryItem::TdxDeleteRangePermissionHistoryItem(
    TdxPieceTable* APieceTable, std::unique_ptr<TdxRangePermission> ADeletedRangePermission)
    : TdxBookmarkBaseHistoryItem(APieceTable),
      FDeletedRangePermission(std::move(ADeletedRangePermission)) {
  if (!FDeletedRangePermission)
    RaiseInvalidArgumentObject(u"ADeletedRangePermission", nullptr);
}

TdxDeleteRangePermissionHistoryItem::~TdxDeleteRangePermissionHistoryItem() = default;

void TdxDeleteRangePermissionHistoryItem::RedoCore() {
  TdxRangePermissionCollection* permissions = PieceTable()->RangePermissions();
  const TdxRangePermission* stored = FDeletedRangePermission.get();
  for (int32_t i = 0; i < permissions->Count(); ++i) {
    TdxRangePermission* permission = permissions->Item(i);
    if (permission->PropertiesIndex() == stored->PropertiesIndex() &&
        permission->NormalizedStart() == stored->NormalizedStart() &&
        permission->NormalizedEnd() == stored->NormalizedEnd()) {
      permissions->Delete(i, true);
      break;
    }
  }
  ReportChanges();
}

void TdxDeleteRangePermissionHistoryItem::UndoCore() {
  PieceTable()->RangePermissions()->Add(FDeletedRangePermission->Clone());
  ReportChanges();
}

void TdxDeleteRangePermissionHistoryItem::ReportChanges() {
  ReportPermissionChanges(PieceTable(), FDeletedRangePermission->Interval());
}

// ---- TdxTextRunsDeletedHistoryItem ------------------------------------------

TdxTextRunsDeletedHistoryItem::TdxTextRunsDeletedHistoryItem(TdxPieceTable* APieceTable)
    : TdxSimpleTextRunsDeletedHistoryItem(APieceTable) {}

TdxTextRunsDeletedHistoryItem::~TdxTextRunsDeletedHistoryItem() = default;

std::unique_ptr<TdxBookmarkInfoList> TdxTextRunsDeletedHistoryItem::StoreAffectedIntervalsOf(
    TdxBookmarkBaseCollection& AIntervals) const {
  auto result = std::make_unique<TdxBookmarkInfoList>();
  const int32_t first = RunIndex();
  const int64_t last = int64_t{RunIndex()} + DeletedRunCount() - 1;
  auto deleted = [&](int32_t ARunIndex) { return ARunIndex >= first && ARunIndex <= last; };
  for (TdxBookmarkBase* interval : AIntervals.IntervalsInRuns(first, last)) {
    const TdxRunInfo* runInfo = interval->Interval();
    const bool start = deleted(runInfo->Start().RunIndex());
    const bool end = deleted(runInfo->End().RunIndex());
    if (!start && !end)
      continue;
    auto info = std::make_unique<TdxBookmarkInfo>(interval);
    if (start)
      info->SetStartPosition(runInfo->Start());
    if (end)
      info->SetEndPosition(runInfo->End());
    result->Add(std::move(info));
  }
  return result;
}

void TdxTextRunsDeletedHistoryItem::StoreAffectedIntervals() {
  TdxPieceTable* table = static_cast<TdxPieceTable*>(PieceTable());
  FAffectedBookmarks = StoreAffectedIntervalsOf(*table->Bookmarks());
  FAffectedRangePermissions = StoreAffectedIntervalsOf(*table->RangePermissions());
}

void TdxTextRunsDeletedHistoryItem::RestoreAffectedIntervalsOf(
    const TdxBookmarkBaseCollection& AIntervals, const TdxBookmarkInfoList* AInfos) {
  if (!AInfos)
    return;
  for (TdxBookmarkInfo* info : *AInfos) {
    // Merging permissions replaces their objects: a range that is gone has
    // no boundary to put back.
    if (AIntervals.IndexOf(info->Bookmark()) < 0)
      continue;
    if (info->StartPosition().IsValid())
      info->Bookmark()->SetStartCore(info->StartPosition());
    if (info->EndPosition().IsValid())
      info->Bookmark()->SetEndCore(info->EndPosition());
  }
}

void TdxTextRunsDeletedHistoryItem::RestoreAffectedIntervals() {
  TdxPieceTable* table = static_cast<TdxPieceTable*>(PieceTable());
  RestoreAffectedIntervalsOf(*table->Bookmarks(), FAffectedBookmarks.get());
  RestoreAffectedIntervalsOf(*table->RangePermissions(), FAffectedRangePermissions.get());
}

} // namespace zendrel
