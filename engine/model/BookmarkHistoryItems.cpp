/*
 * Applies and reverses changes to the bookmarks and range permissions of a piece table. An
 * interval moves between the collection and the history item: whichever side holds it owns it,
 * while raw pointers in the item keep its address for recognising it later. Redo and undo
 * therefore have to alternate, and a state or position that does not match raises an internal
 * error. Inserting or removing a permission computes merged ranges on its first redo and from then
 * on swaps two sets of objects. Permission changes end in one report over the runs touched, and
 * the last class records and restores boundaries that lie in deleted runs.
 */
#include "engine/model/BookmarkHistoryItems.h"

#include <algorithm>
#include <functional>

#include "engine/base/Exceptions.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/DocumentModelChangeActions.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "engine/model/TextRun.h"
#include "platform/core/Construct.h"

namespace zendrel {

namespace {

// The upper bound is exclusive, so with a count of 0 every index raises.
void CheckIndex(int32_t AIndex, int32_t ACount) {
  if (AIndex < 0 || AIndex >= ACount)
    RaiseInternalError();
}

// Over the runs AFirstRun..ALastRun; nowhere is (-1, -1). A permission
// breaks no line: the main text's pages over it only draw its brackets and
// highlight again, where laying the text out again would free and remake
// every row after the change. The other texts' runs are not the main
// text's, so their pages are found as before.
void ReportPermissionChanges(TdxPieceTable* APieceTable, int32_t AFirstRun, int32_t ALastRun) {
  using A = TdxDocumentModelChangeAction;
  const TdxDocumentModelChangeActions actions{
      A::Redraw, APieceTable->IsMain() ? A::ResetFinalFormatting : A::ResetSecondaryLayout,
      A::RaiseContentChanged};
  APieceTable->ApplyChangesCore(actions, AFirstRun, ALastRun);
}

// Widens the runs AFirstRun..ALastRun ((-1, -1) for none yet) to those of
// APermission.
void WidenToRunsOf(const TdxCustomDocumentInterval* APermission, int32_t& AFirstRun,
                   int32_t& ALastRun) {
  // The first run needs the test for -1, since a plain minimum would stay at -1; the last run does
  // not, as any real index exceeds -1. From (-1, -1), runs 4..6 give (4, 6), and then runs 2..5
  // give (2, 6).
  const TdxRunInfo* interval = APermission->Interval();
  const int32_t start = interval->NormalizedStart().RunIndex();
  const int32_t end = interval->NormalizedEnd().RunIndex();
  AFirstRun = AFirstRun < 0 ? start : std::min(AFirstRun, start);
  ALastRun = std::max(ALastRun, end);
}

} // namespace

// ---- TdxBookmarkBaseHistoryItem ---------------------------------------------

TdxBookmarkBaseHistoryItem::TdxBookmarkBaseHistoryItem(TdxPieceTable* APieceTable)
    : TdxRichEditHistoryItem(APieceTable) {}

// The cast is unchecked; it holds because the constructor takes nothing but a TdxPieceTable.
TdxPieceTable* TdxBookmarkBaseHistoryItem::PieceTable() const {
  return static_cast<TdxPieceTable*>(TdxRichEditHistoryItem::PieceTable());
}

// ---- TdxInsertDocumentIntervalHistoryItem -----------------------------------

int32_t TdxInsertDocumentIntervalHistoryItem::ClampToDocumentEnd(const TdxPieceTable* APieceTable,
                                                                 int64_t APosition) {
  // Takes 64 bits so that a caller can pass position plus length unchecked. With the document end
  // at 100, position 90 and length 50 give 140, clamped to 100. Only the upper side is limited: a
  // negative position passes through.
  return static_cast<int32_t>(std::min<int64_t>(APosition, APieceTable->DocumentEndLogPosition()));
}

int32_t TdxInsertDocumentIntervalHistoryItem::ClampedStart() const {
  return ClampToDocumentEnd(PieceTable(), FPosition);
}

int32_t TdxInsertDocumentIntervalHistoryItem::ClampedEnd() const {
  // Widened before the addition; a 32-bit sum could overflow before the clamp sees it.
  return ClampToDocumentEnd(PieceTable(), int64_t{FPosition} + FLength);
}

// ---- TdxInsertBookmarkBaseHistoryItem ---------------------------------------

TdxInsertBookmarkBaseHistoryItem::~TdxInsertBookmarkBaseHistoryItem() = default;

void TdxInsertBookmarkBaseHistoryItem::Execute() {
  // The bookmark is made once, here, and before the base Execute, because RedoCore raises when the
  // item owns none. Later redos add this same object again, so its address stays the same through
  // undo and redo.
  FOwnedBookmark = CreateBookmark();
  FBookmark = FOwnedBookmark.get();
  TdxInsertDocumentIntervalHistoryItem::Execute();
}

void TdxInsertBookmarkBaseHistoryItem::RedoCore() {
  if (!FOwnedBookmark)
    RaiseInternalError();
  // Ownership goes to the collection, which chooses the place; the index it returns is what
  // UndoCore uses to find the bookmark again.
  SetIndexToInsert(Collection()->Add(std::move(FOwnedBookmark)));
}

void TdxInsertBookmarkBaseHistoryItem::UndoCore() {
  TdxBookmarkBaseCollection* collection = Collection();
  CheckIndex(IndexToInsert(), collection->Count());
  // The index alone is not enough: if another interval stands there, the collection is not in the
  // state the redo left, and taking that interval out would give this item the wrong object.
  if (collection->GetItem(IndexToInsert()) != FBookmark)
    RaiseInternalError();
  // Delete with false hands the interval over instead of freeing it. It comes back under its base
  // type, so it is released and owned again as a bookmark.
  std::unique_ptr<TdxDocumentInterval> taken = collection->Delete(IndexToInsert(), false);
  FOwnedBookmark.reset(static_cast<TdxBookmarkBase*>(taken.release()));
}

std::unique_ptr<TdxBookmark> TdxInsertBookmarkHistoryItem::NewBookmark(TdxPieceTable* APieceTable,
                                                                       int32_t APosition,
                                                                       int32_t ALength,
                                                                       String AName,
                                                                       bool AForceUpdateInterval) {
  // Both ends are clamped separately, so a bookmark reaching past the document end is shortened,
  // and one starting past it becomes empty at the end.
  auto bookmark = std::make_unique<TdxBookmark>(
      APieceTable, ClampToDocumentEnd(APieceTable, APosition),
      ClampToDocumentEnd(APieceTable, int64_t{APosition} + ALength), AForceUpdateInterval);
  bookmark->SetName(std::move(AName));
  // Tests the requested length, not the clamped one: a bookmark that became empty only through
  // clamping keeps its default for expanding.
  if (ALength == 0)
    bookmark->SetCanExpand(false);
  return bookmark;
}

std::unique_ptr<TdxBookmarkBase> TdxInsertBookmarkHistoryItem::CreateBookmark() {
  return NewBookmark(PieceTable(), Position(), Length(), FBookmarkName, FForceUpdateInterval);
}

TdxBookmarkBaseCollection* TdxInsertBookmarkHistoryItem::Collection() const {
  return PieceTable()->Bookmarks();
}

// ---- TdxDeleteBookmarkBaseHistoryItem ---------------------------------------

TdxDeleteBookmarkBaseHistoryItem::~TdxDeleteBookmarkBaseHistoryItem() = default;

void TdxDeleteBookmarkBaseHistoryItem::RedoCore() {
  TdxBookmarkBaseCollection* collection = Collection();
  CheckIndex(FDeletedBookmarkIndex, collection->Count());
  // Read before the deletion, while the index still refers to it. This typed pointer then becomes
  // the owner in place of the one Delete returns, which is released so that the object has a
  // single owner.
  TdxBookmarkBase* bookmark = collection->Item(FDeletedBookmarkIndex);
  (void)collection->Delete(FDeletedBookmarkIndex, false).release();
  FDeletedBookmark.reset(bookmark);
}

void TdxDeleteBookmarkBaseHistoryItem::UndoCore() {
  TdxBookmarkBaseCollection* collection = Collection();
  // Unlike the redo, an index equal to the count is accepted: the deleted bookmark may have been
  // the last one, and it then goes back at the end.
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

void TdxInsertRangePermissionHistoryItem::ChangeRanges(
    TdxRangePermissionMergedCollection& ARanges) {
  // For permissions, IndexToInsert() is the properties index that TakeRangesToChange compares
  // with, not a place in the collection as it is for bookmarks.
  ARanges.Add(PieceTable()->CreateRangePermission(ClampedStart(), ClampedEnd(), IndexToInsert()));
}

void TdxRemoveRangePermissionHistoryItem::ChangeRanges(
    TdxRangePermissionMergedCollection& ARanges) {
  ARanges.Remove(
      PieceTable()->CreateRangePermission(ClampedStart(), ClampedEnd(), IndexToInsert()));
}

void TdxInsertRangePermissionHistoryItem::RedoCore() {
  // The merge is computed only the first time. Later redos put the same objects back, so addresses
  // kept by other history items still match.
  if (FChanged) {
    SwapRanges();
    return;
  }
  FOtherRanges = TakeRangesToChange();
  // Merging and cutting free the ranges they replace: they work on copies,
  // and the item keeps the holder's own ranges for the undo. Ranges that
  // touch or overlap become one, in one sweep in document order.
  std::vector<const TdxRangePermission*> ordered;
  ordered.reserve(FOtherRanges.size());
  for (const std::unique_ptr<TdxRangePermission>& range : FOtherRanges)
    ordered.push_back(range.get());
  // With the starts ascending, each range has to be compared only with the one being built. The
  // order is that of the document, which the collection order need not be when ends are reversed.
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto* ALeft, const auto* ARight) {
    return ALeft->NormalizedStart() < ARight->NormalizedStart();
  });
  TdxPieceTable* table = PieceTable();
  std::unique_ptr<TdxRangePermissionMergedCollection> merged =
      Construct<TdxRangePermissionMergedCollection>(table);
  std::unique_ptr<TdxRangePermission> current;
  for (const TdxRangePermission* range : ordered) {
    // The comparison includes equality, so touching ranges join: [0, 5], [5, 9] and [12, 15]
    // become [0, 9] and [12, 15]. A range already inside the current one adds nothing and is
    // skipped.
    if (current && range->NormalizedStart() <= current->NormalizedEnd()) {
      if (!current->Contains(range))
        current = current->Union(range);
      continue;
    }
    if (current)
      merged->InnerList()->Add(std::move(current));
    current = range->Clone();
  }
  // The loop stores a range only when the next one leaves a gap, so the last one is still held
  // here. With no ranges taken there is none.
  if (current)
    merged->InnerList()->Add(std::move(current));
  ChangeRanges(*merged);
  // The addresses are noted while the merged list can still be walked, before its ranges go to the
  // table. TakeCurrentRanges looks for exactly these objects in the collection.
  FCurrentRanges.clear();
  for (int32_t i = 0; i < merged->Count(); ++i)
    FCurrentRanges.push_back(merged->Item(i));
  table->AppendMergedRanges(*merged);
  FChanged = true;
  ReportRanges();
}

void TdxInsertRangePermissionHistoryItem::UndoCore() {
  if (!FChanged)
    RaiseInternalError();
  SwapRanges();
}

TdxInsertRangePermissionHistoryItem::TdxRangePermissionOwnedList
TdxInsertRangePermissionHistoryItem::TakeRangesToChange() {
  // Takes out the ranges with this item's properties index that the change can affect. They are
  // grouped into chains that touch or overlap, and a chain is taken whole or left whole.
  TdxRangePermissionCollection* permissions = PieceTable()->RangePermissions();
  struct THeld {
    int32_t Index, Start, End;
  };
  std::vector<THeld> held;
  for (int32_t i = 0; i < permissions->Count(); ++i)
    if (const TdxRangePermission* range = permissions->Item(i);
        range->PropertiesIndex() == IndexToInsert())
      held.push_back({i, range->NormalizedStart(), range->NormalizedEnd()});
  std::stable_sort(held.begin(), held.end(), [](const THeld& ALeft, const THeld& ARight) {
    return ALeft.Start < ARight.Start;
  });
  const int32_t start = ClampedStart();
  const int32_t end = ClampedEnd();
  std::vector<int32_t> indexes;
  for (size_t first = 0; first < held.size();) {
    size_t last = first + 1;
    // The furthest end so far, not the end of the last member: after [0, 20] and [5, 8], a range
    // starting at 15 still belongs to the chain.
    int32_t runEnd = held[first].End;
    for (; last < held.size() && held[last].Start <= runEnd; ++last)
      runEnd = std::max(runEnd, held[last].End);
    // A chain of several ranges is taken even far from the change, so that it gets merged; a
    // single range only if it touches the change. For a change over [3, 5], held ranges [0, 3],
    // [10, 12], [12, 20] and [30, 40] lose the first three, and [30, 40] stays.
    if (last - first > 1 || (held[first].Start <= end && start <= runEnd))
      for (size_t i = first; i < last; ++i)
        indexes.push_back(held[i].Index);
    first = last;
  }
  // Taken from the back (nothing before shifts), handed over in collection
  // order: added again in turn, no range goes in front of the ones just
  // added.
  std::sort(indexes.begin(), indexes.end(), std::greater<>());
  TdxRangePermissionOwnedList result;
  for (const int32_t index : indexes)
    result.emplace_back(
        static_cast<TdxRangePermission*>(permissions->Delete(index, false).release()));
  std::reverse(result.begin(), result.end());
  return result;
}

TdxInsertRangePermissionHistoryItem::TdxRangePermissionOwnedList
TdxInsertRangePermissionHistoryItem::TakeCurrentRanges() {
  // Sorted by address for the binary search; std::less gives pointers to unrelated objects a total
  // order, which the built-in comparison does not promise.
  std::vector<const TdxRangePermission*> wanted(FCurrentRanges.begin(), FCurrentRanges.end());
  std::sort(wanted.begin(), wanted.end(), std::less<>());
  TdxRangePermissionCollection* permissions = PieceTable()->RangePermissions();
  TdxRangePermissionOwnedList result;
  // Walks from the back so that a deletion does not shift the places still to visit, and stops
  // once all are found. The reversal below restores collection order.
  for (int32_t i = permissions->Count() - 1; i >= 0 && result.size() < wanted.size(); --i)
    if (std::binary_search(wanted.begin(), wanted.end(), permissions->Item(i), std::less<>()))
      result.emplace_back(
          static_cast<TdxRangePermission*>(permissions->Delete(i, false).release()));
  // A range that is no longer in the collection means something else replaced it, and the swap
  // cannot go on.
  if (result.size() != wanted.size())
    RaiseInternalError();
  std::reverse(result.begin(), result.end());
  return result;
}

void TdxInsertRangePermissionHistoryItem::SwapRanges() {
  // Both sets are complete here: one is in the collection, the other is owned by the item. During
  // the exchange below the lists are partly emptied.
  ReportRanges();
  // Has to come before FCurrentRanges is cleared, since that list says which ranges to take.
  TdxRangePermissionOwnedList current = TakeCurrentRanges();
  TdxRangePermissionCollection* permissions = PieceTable()->RangePermissions();
  FCurrentRanges.clear();
  for (std::unique_ptr<TdxRangePermission>& range : FOtherRanges) {
    FCurrentRanges.push_back(range.get());
    permissions->Add(std::move(range));
  }
  // The loop left only null pointers in FOtherRanges; the ranges just taken out replace them and
  // wait for the next swap.
  FOtherRanges = std::move(current);
}

// Over the runs from the first start to the last end of both states; a
// change that frees and adds nothing has nothing to report.
void TdxInsertRangePermissionHistoryItem::ReportRanges() const {
  int32_t firstRun = -1;
  int32_t lastRun = -1;
  for (const TdxRangePermission* range : FCurrentRanges)
    WidenToRunsOf(range, firstRun, lastRun);
  for (const std::unique_ptr<TdxRangePermission>& range : FOtherRanges)
    WidenToRunsOf(range.get(), firstRun, lastRun);
  if (firstRun >= 0)
    ReportPermissionChanges(PieceTable(), firstRun, lastRun);
}

// ---- TdxReplaceRangePermissionsHistoryItem ----------------------------------

TdxReplaceRangePermissionsHistoryItem::TdxReplaceRangePermissionsHistoryItem(
    TdxPieceTable* APieceTable, std::vector<int32_t> AIndexes,
    std::vector<std::unique_ptr<TdxRangePermission>> AAdded)
    : TdxBookmarkBaseHistoryItem(APieceTable), FIndexes(std::move(AIndexes)),
      FOwnedAdded(std::move(AAdded)) {
  // The indexes refer to the collection as it stands at construction. Nothing is moved yet: the
  // item notes the addresses at those places and owns only the permissions to be added.
  TdxRangePermissionCollection* permissions = PieceTable()->RangePermissions();
  FTaken.reserve(FIndexes.size());
  for (size_t k = 0; k < FIndexes.size(); ++k) {
    CheckIndex(FIndexes[k], permissions->Count());
    // Strictly ascending, as ExtractMany and InsertMany require; a repeated index raises too.
    if (k > 0 && FIndexes[k] <= FIndexes[k - 1])
      RaiseInternalError();
    FTaken.push_back(permissions->GetItem(FIndexes[k]));
  }
  FAdded.reserve(FOwnedAdded.size());
  for (const std::unique_ptr<TdxRangePermission>& permission : FOwnedAdded) {
    if (!permission)
      RaiseInvalidArgumentObject(u"AAdded", nullptr);
    FAdded.push_back(permission.get());
  }
}

TdxReplaceRangePermissionsHistoryItem::~TdxReplaceRangePermissionsHistoryItem() = default;

void TdxReplaceRangePermissionsHistoryItem::RedoCore() {
  TdxRangePermissionCollection* permissions = PieceTable()->RangePermissions();
  // Before a redo the item must own every permission to add and none of the taken ones; UndoCore
  // requires the reverse.
  if (!FOwnedTaken.empty() || FOwnedAdded.size() != FAdded.size())
    RaiseInternalError();
  // By address: the permissions themselves are not read again.
  for (size_t k = 0; k < FIndexes.size(); ++k) {
    // Every place is checked before the first permission is moved, so a mismatch raises with the
    // collection unchanged.
    CheckIndex(FIndexes[k], permissions->Count());
    if (permissions->GetItem(FIndexes[k]) != FTaken[k])
      RaiseInternalError();
  }
  FOwnedTaken = permissions->ExtractMany(FIndexes);
  permissions->AddMany(std::move(FOwnedAdded));
  // A moved-from vector has no guaranteed content, and UndoCore tests that this one is empty.
  FOwnedAdded.clear();
  ReportChanges();
}

void TdxReplaceRangePermissionsHistoryItem::UndoCore() {
  TdxRangePermissionCollection* permissions = PieceTable()->RangePermissions();
  if (FOwnedTaken.size() != FTaken.size() || !FOwnedAdded.empty())
    RaiseInternalError();
  // The added permissions, wherever the adding put them.
  std::vector<const TdxDocumentInterval*> added(FAdded.begin(), FAdded.end());
  std::sort(added.begin(), added.end());
  // Gathered by walking the collection forward, so the places are ascending as ExtractMany needs.
  std::vector<int32_t> places;
  places.reserve(added.size());
  for (int32_t i = 0; i < permissions->Count(); ++i)
    if (std::binary_search(added.begin(), added.end(), permissions->GetItem(i),
                           std::less<const TdxDocumentInterval*>()))
      places.push_back(i);
  if (places.size() != added.size())
    RaiseInternalError();
  // Handed back in collection order; owned again in the order they came.
  for (std::unique_ptr<TdxRangePermission>& permission : permissions->ExtractMany(places))
    (void)permission.release();
  // The objects released above get their owners back here, in the order of FAdded, so a second
  // redo adds them in the same sequence as the first.
  for (TdxRangePermission* permission : FAdded)
    FOwnedAdded.emplace_back(permission);
  // Each permission is paired with its original index. From A B C D with indexes 1 and 3 and X
  // added, the redo leaves A, C and X; the undo takes X out and puts B at 1 and D at 3, giving A B
  // C D.
  std::vector<std::pair<int32_t, std::unique_ptr<TdxRangePermission>>> back;
  back.reserve(FIndexes.size());
  for (size_t k = 0; k < FIndexes.size(); ++k)
    back.emplace_back(FIndexes[k], std::move(FOwnedTaken[k]));
  FOwnedTaken.clear();
  permissions->InsertMany(std::move(back));
  ReportChanges();
}

void TdxReplaceRangePermissionsHistoryItem::ReportChanges() const {
  // One report over the runs of every permission: the batch keeps the
  // first and last run of the reports it gets anyway.
  int32_t firstRun = -1;
  int32_t lastRun = -1;
  // Both lists can be read in either state, because each permission is owned by the collection or
  // by this item.
  for (const TdxDocumentInterval* permission : FTaken)
    WidenToRunsOf(permission, firstRun, lastRun);
  for (const TdxRangePermission* permission : FAdded)
    WidenToRunsOf(permission, firstRun, lastRun);
  if (firstRun >= 0)
    ReportPermissionChanges(PieceTable(), firstRun, lastRun);
}

// ---- TdxTextRunsDeletedHistoryItem ------------------------------------------

TdxTextRunsDeletedHistoryItem::TdxTextRunsDeletedHistoryItem(TdxPieceTable* APieceTable)
    : TdxSimpleTextRunsDeletedHistoryItem(APieceTable) {}

TdxTextRunsDeletedHistoryItem::~TdxTextRunsDeletedHistoryItem() = default;

std::unique_ptr<TdxBookmarkInfoList> TdxTextRunsDeletedHistoryItem::StoreAffectedIntervalsOf(
    TdxBookmarkBaseCollection& AIntervals) const {
  auto result = std::make_unique<TdxBookmarkInfoList>();
  const int32_t first = RunIndex();
  // Inclusive, and in 64 bits so the sum cannot overflow: run 5 with 3 deleted runs gives 5..7.
  const int64_t last = int64_t{RunIndex()} + DeletedRunCount() - 1;
  auto deleted = [&](int32_t ARunIndex) { return ARunIndex >= first && ARunIndex <= last; };
  for (TdxBookmarkBase* interval : AIntervals.IntervalsInRuns(first, last)) {
    const TdxRunInfo* runInfo = interval->Interval();
    // Each boundary is judged separately, and only one in a deleted run is recorded. With runs
    // 5..7 deleted, an interval from run 6 to run 9 stores its start alone.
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
  // No list means nothing was stored, so nothing is restored.
  if (!AInfos)
    return;
  for (TdxBookmarkInfo* info : *AInfos) {
    // Merging permissions replaces their objects: a range that is gone has
    // no boundary to put back.
    if (AIntervals.IndexOf(info->Bookmark()) < 0)
      continue;
    // A position left unset marks a boundary that was outside the deleted runs; it is not touched
    // here.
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
