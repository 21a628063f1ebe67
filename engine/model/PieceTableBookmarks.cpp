// The bookmark and range-permission operations of the full piece table.
#include "engine/model/PieceTable.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/BookmarkHistoryItems.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelChangeActions.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/RangePermission.h"
#include "engine/model/RangePermissionEdits.h"
#include "engine/model/Selection.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/DisplayOptions.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Finds a permission, or a permission equal to it (the same holder and
// range), in APermissions. The collection is kept in (Start, End) order, so
// the place is found by halving: a dialog that deletes thousands of
// permissions must not look through all of them for each. Positions that
// edits move are not re-sorted, so a miss there is looked for in every
// permission.
//
// A dialog deletes the copies of thousands of permissions of one range one
// after the other (every user holding the selection): the finder keeps the
// bounds of that range while the collection is in order and the caller
// reports each deletion, instead of halving the permissions again for each.
//
// TList is the piece table's collection, or a list that stands for it while
// the deletions are only marked (TPermissionList).
template <class TList>
class TRangePermissionFinder {
public:
  // AKeepBounds for deletions one after the other: the order is looked at
  // once, before the first.
  TRangePermissionFinder(const TList& APermissions, bool AKeepBounds)
      : FPermissions(APermissions), FInOrder(AKeepBounds && InOrder()) {}

  // The index of the permission or of an equal one; -1 when there is none.
  int32_t Find(const TdxRangePermission& APermission) {
    const auto same = [&APermission](const TdxRangePermission* ACandidate) {
      return ACandidate == &APermission ||
             (ACandidate->PropertiesIndex() == APermission.PropertiesIndex() &&
              ACandidate->NormalizedStart() == APermission.NormalizedStart() &&
              ACandidate->NormalizedEnd() == APermission.NormalizedEnd());
    };
    const int32_t start = APermission.Start();
    const int32_t end = APermission.End();
    // Bounds kept from the search before hold only over a collection in
    // order (deleting keeps it so); out of order, each search halves it as
    // the first did.
    if (!FInOrder || !FHasBounds || start != FStart || end != FEnd) {
      FStart = start;
      FEnd = end;
      FLow = Bound(false);
      FHigh = Bound(true);
      FHasBounds = true;
    }
    // The permissions of the same range, low to high: thousands when every
    // user holds it. They are looked at from both ends, so that deleting
    // them first to last or last to first finds each at once.
    for (int32_t low = FLow, high = FHigh - 1; low <= high; ++low, --high) {
      if (same(FPermissions.Item(low)))
        return low;
      if (same(FPermissions.Item(high)))
        return high;
    }
    for (int32_t i = 0; i < FPermissions.Count(); ++i)
      if (same(FPermissions.Item(i)))
        return i;
    return -1;
  }

  // The permission at AIndex has left the collection.
  void Deleted(int32_t AIndex) {
    if (!FHasBounds)
      return;
    if (AIndex < FLow)
      --FLow;
    if (AIndex < FHigh)
      --FHigh;
  }

private:
  // Where the permission lies against the sought range.
  int32_t Compare(const TdxCustomDocumentInterval* ACandidate) const {
    if (ACandidate->Start() != FStart)
      return ACandidate->Start() < FStart ? -1 : 1;
    if (ACandidate->End() != FEnd)
      return ACandidate->End() < FEnd ? -1 : 1;
    return 0;
  }

  // The first permission of the range, or (AUpper) the first after it. On
  // the base class: the halving reads a dozen permissions per search, and
  // each cast to a permission costs more than the comparison.
  int32_t Bound(bool AUpper) const {
    int32_t low = 0;
    for (int32_t high = FPermissions.Count(); low < high;) {
      const int32_t middle = low + (high - low) / 2;
      const int32_t comparison = Compare(FPermissions.GetItem(middle));
      if (comparison < 0 || (AUpper && comparison == 0))
        low = middle + 1;
      else
        high = middle;
    }
    return low;
  }

  // Whether the collection is in (Start, End) order.
  bool InOrder() const {
    for (int32_t i = 1; i < FPermissions.Count(); ++i) {
      const TdxCustomDocumentInterval* previous = FPermissions.GetItem(i - 1);
      const TdxCustomDocumentInterval* next = FPermissions.GetItem(i);
      if (previous->Start() > next->Start() ||
          (previous->Start() == next->Start() && previous->End() > next->End()))
        return false;
    }
    return true;
  }

  const TList& FPermissions;
  const bool FInOrder;
  bool FHasBounds = false;
  int32_t FStart = 0;
  int32_t FEnd = 0;
  // [FLow, FHigh): the permissions of the range FStart-FEnd.
  int32_t FLow = 0;
  int32_t FHigh = 0;
};

// The permissions of a collection, with their indexes there, in a list
// that deletions taken one after the other shorten before the collection
// itself loses them all at once.
//
// It holds the indexes only: a permission is read when the finder asks for
// it, and thousands of them lie all over the memory.
class TPermissionList {
public:
  explicit TPermissionList(const TdxRangePermissionCollection& APermissions)
      : FPermissions(APermissions) {
    FIndexes.resize(static_cast<size_t>(APermissions.Count()));
    for (size_t i = 0; i < FIndexes.size(); ++i)
      FIndexes[i] = static_cast<int32_t>(i);
  }
  int32_t Count() const { return static_cast<int32_t>(FIndexes.size()); }
  TdxRangePermission* Item(int32_t AIndex) const {
    return FPermissions.Item(FIndexes[size_t(AIndex)]);
  }
  const TdxCustomDocumentInterval* GetItem(int32_t AIndex) const {
    return FPermissions.GetItem(FIndexes[size_t(AIndex)]);
  }
  // Takes the permission at AIndex out; returns its index in the collection.
  int32_t Delete(int32_t AIndex) {
    const int32_t index = FIndexes[size_t(AIndex)];
    FIndexes.erase(FIndexes.begin() + AIndex);
    return index;
  }

private:
  const TdxRangePermissionCollection& FPermissions;
  std::vector<int32_t> FIndexes;
};

// Opens a batch update of the model and closes it however the edit ends.
auto ModelBatch(TdxCustomDocumentModel* AModel) {
  AModel->BeginUpdate();
  return ScopeClose([AModel] { AModel->EndUpdate(); });
}

void ReportRedraw(TdxPieceTable* APieceTable, const TdxRunInfo* AInterval) {
  using A = TdxDocumentModelChangeAction;
  APieceTable->ApplyChangesCore(TdxDocumentModelChangeActions{A::Redraw, A::ResetSecondaryLayout},
                                AInterval->NormalizedStart().RunIndex(),
                                AInterval->NormalizedEnd().RunIndex());
}

} // namespace

// ---- Bookmarks --------------------------------------------------------------

TdxBookmark* TdxPieceTable::CreateBookmark(int32_t APosition, int32_t ALength,
                                           const String& AName) {
  auto batch = ModelBatch(DocumentModel());
  TdxBookmark* bookmark = CreateBookmarkCore(APosition, ALength, AName, false);
  ReportRedraw(this, bookmark->Interval());
  return bookmark;
}

TdxBookmark* TdxPieceTable::CreateBookmarkCore(int32_t APosition, int32_t ALength, String AName,
                                               bool AForceUpdateInterval) {
  // Checked before anything reaches the history; positions beyond the end
  // are clamped by the item.
  if (APosition < 0)
    RaiseInvalidArgumentInt(u"APosition", APosition);
  if (ALength < 0)
    RaiseInvalidArgumentInt(u"ALength", ALength);
  TdxDocumentHistory* history = DocumentModel()->History();
  if (history->ChangesIndexesWithoutItems()) {
    // A content being set is never undone: the bookmark goes in as the item
    // would put it, without the item, which a load of many bookmarks would
    // otherwise keep, with a copy of each name, until it ends.
    history->CountChangeWithoutItem();
    const int32_t index = FBookmarks->Add(TdxInsertBookmarkHistoryItem::NewBookmark(
        this, APosition, ALength, ValidateBookmarkName(std::move(AName)), AForceUpdateInterval));
    return FBookmarks->Item(index);
  }
  auto item = std::make_unique<TdxInsertBookmarkHistoryItem>(this);
  item->SetPosition(APosition);
  item->SetLength(ALength);
  item->SetBookmarkName(ValidateBookmarkName(std::move(AName)));
  item->SetForceUpdateInterval(AForceUpdateInterval);
  TdxInsertBookmarkHistoryItem* added = item.get();
  AddAndExecute(history, std::move(item));
  return FBookmarks->Item(added->IndexToInsert());
}

String TdxPieceTable::ValidateBookmarkName(String AName) const {
  if (!DocumentModel()->BookmarkOptions()->AllowNameResolution())
    return AName;
  std::set<String> names;
  for (int32_t i = 0; i < FBookmarks->Count(); ++i)
    names.insert(FoldCase(FBookmarks->Item(i)->Name()));
  if (!names.contains(FoldCase(AName)))
    return AName;
  for (int32_t n = 1;; ++n) {
    String candidate = Format(u"%s_%d", {AName, n});
    if (!names.contains(FoldCase(candidate)))
      return candidate;
  }
}

void TdxPieceTable::DeleteBookmark(int32_t ABookmarkIndex) {
  if (ABookmarkIndex < 0 || ABookmarkIndex >= FBookmarks->Count())
    RaiseInvalidArgumentInt(u"ABookmarkIndex", ABookmarkIndex);
  auto batch = ModelBatch(DocumentModel());
  TdxBookmark* bookmark = FBookmarks->Item(ABookmarkIndex);
  DeleteBookmarkCore(ABookmarkIndex);
  // The undo item keeps the bookmark alive.
  ReportRedraw(this, bookmark->Interval());
}

void TdxPieceTable::DeleteBookmarkCore(int32_t ABookmarkIndex) {
  if (ABookmarkIndex < 0 || ABookmarkIndex >= FBookmarks->Count())
    RaiseInvalidArgumentInt(u"ABookmarkIndex", ABookmarkIndex);
  auto item = std::make_unique<TdxDeleteBookmarkHistoryItem>(this);
  item->SetDeletedBookmarkIndex(ABookmarkIndex);
  AddAndExecute(DocumentModel()->History(), std::move(item));
}

std::vector<TdxBookmark*> TdxPieceTable::GetBookmarks(bool AIncludeHiddenBookmarks) const {
  std::vector<TdxBookmark*> result;
  for (int32_t i = 0; i < FBookmarks->Count(); ++i)
    if (TdxBookmark* bookmark = FBookmarks->Item(i);
        AIncludeHiddenBookmarks || !bookmark->IsHidden())
      result.push_back(bookmark);
  return result;
}

std::vector<TdxBookmarkBase*> TdxPieceTable::GetEntireBookmarks(int32_t AStart,
                                                                int32_t ALength) const {
  return FBookmarks->GetEntireBookmarksCore(AStart, ALength);
}

// ---- Range permissions ------------------------------------------------------

namespace {

// One undo step that merges (cuts) [AStart, AEnd) into (out of) the ranges
// with AInfo's user and group; nothing when AEnd < AStart.
template <class THistoryItem>
void ExecutePermissionItem(TdxPieceTable* APieceTable, int32_t AStart, int32_t AEnd,
                           const TdxRangePermissionInfo* AInfo) {
  if (AEnd < AStart)
    return;
  if (AStart < 0)
    RaiseInvalidArgumentInt(u"AStart", AStart);
  if (!AInfo)
    RaiseInvalidArgumentObject(u"AInfo", nullptr);
  TdxDocumentModel* model = APieceTable->DocumentModel();
  auto batch = ModelBatch(model);
  auto item = std::make_unique<THistoryItem>(APieceTable);
  item->SetPosition(AStart);
  item->SetLength(AEnd - AStart);
  item->SetIndexToInsert(model->Cache()->RangePermissionInfoCache()->GetItemIndex(AInfo));
  AddAndExecute(model->History(), std::move(item));
}

} // namespace

void TdxPieceTable::ApplyDocumentPermission(int32_t AStart, int32_t AEnd,
                                            const TdxRangePermissionInfo* AInfo) {
  ExecutePermissionItem<TdxInsertRangePermissionHistoryItem>(this, AStart, AEnd, AInfo);
}

void TdxPieceTable::RemoveDocumentPermission(int32_t AStart, int32_t AEnd,
                                             const TdxRangePermissionInfo* AInfo) {
  ExecutePermissionItem<TdxRemoveRangePermissionHistoryItem>(this, AStart, AEnd, AInfo);
}

void TdxPieceTable::AppendMergedRanges(TdxRangePermissionCollectionEx& AMergedRanges) {
  // Taken from the back, so that thousands of ranges move without
  // shifting the rest each time; added in their order.
  std::vector<std::unique_ptr<TdxRangePermission>> ranges;
  while (AMergedRanges.Count() > 0)
    ranges.push_back(AMergedRanges.Extract(AMergedRanges.Count() - 1));
  for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
    FRangePermissions->Add(std::move(*it));
}

std::unique_ptr<TdxRangePermission>
TdxPieceTable::CreateRangePermission(int32_t AStart, int32_t AEnd,
                                     int32_t ARangePermissionInfoIndex) {
  return std::make_unique<TdxRangePermission>(this, AStart, AEnd, ARangePermissionInfoIndex);
}

void TdxPieceTable::DeleteRangePermission(const TdxRangePermission* APermission) {
  if (!APermission)
    RaiseInvalidArgumentObject(u"APermission", nullptr);
  // The permission itself, or an equal one for a copy (a dialog holds
  // copies); nothing to delete when neither is there.
  const int32_t index =
      TRangePermissionFinder<TdxRangePermissionCollection>(*FRangePermissions, false)
          .Find(*APermission);
  if (index >= 0)
    DeleteRangePermissionAt(index);
}

void TdxPieceTable::DeleteRangePermissionAt(int32_t AIndex) {
  // The item checks the index and reports its change, which needs a batch.
  auto batch = ModelBatch(DocumentModel());
  AddAndExecute(
      DocumentModel()->History(),
      std::make_unique<TdxReplaceRangePermissionsHistoryItem>(
          this, std::vector<int32_t>{AIndex}, std::vector<std::unique_ptr<TdxRangePermission>>()));
}

void TdxPieceTable::AddRangePermissionOfNewHolder(int32_t AStart, int32_t AEnd,
                                                  const TdxRangePermissionInfo* AInfo) {
  if (AEnd < AStart)
    return;
  if (AStart < 0)
    RaiseInvalidArgumentInt(u"AStart", AStart);
  if (!AInfo)
    RaiseInvalidArgumentObject(u"AInfo", nullptr);
  TdxNewHolderRangePermissions permissions(this, AStart, AEnd);
  permissions.Add(DocumentModel()->Cache()->RangePermissionInfoCache()->GetItemIndex(AInfo));
  permissions.Apply();
}

namespace {

// One undo item that takes the permissions at AIndexes (ascending, each
// once) out and adds AAdded; nothing when both are empty.
void ReplaceRangePermissions(TdxPieceTable* APieceTable, std::vector<int32_t> AIndexes,
                             std::vector<std::unique_ptr<TdxRangePermission>> AAdded) {
  if (AIndexes.empty() && AAdded.empty())
    return;
  // The item reports its change, which needs a batch.
  auto batch = ModelBatch(APieceTable->DocumentModel());
  AddAndExecute(APieceTable->DocumentModel()->History(),
                std::make_unique<TdxReplaceRangePermissionsHistoryItem>(
                    APieceTable, std::move(AIndexes), std::move(AAdded)));
}

} // namespace

void DeleteRangePermissions(TdxPieceTable* APieceTable,
                            const std::vector<TdxRangePermission*>& APermissions) {
  if (!APieceTable)
    RaiseInvalidArgumentObject(u"APieceTable", nullptr);
  for (const TdxRangePermission* permission : APermissions)
    if (!permission)
      RaiseInvalidArgumentObject(u"APermission", nullptr);
  if (APermissions.empty())
    return;
  // Each is found as deleting the ones before it would leave the
  // collection: in a list that stands for it. The order is worth looking
  // at for more than one deletion only.
  TPermissionList list(*APieceTable->RangePermissions());
  TRangePermissionFinder<TPermissionList> finder(list, APermissions.size() > 1);
  std::vector<int32_t> indexes;
  for (const TdxRangePermission* permission : APermissions) {
    const int32_t index = finder.Find(*permission);
    if (index < 0)
      continue;
    indexes.push_back(list.Delete(index));
    finder.Deleted(index);
  }
  std::sort(indexes.begin(), indexes.end());
  ReplaceRangePermissions(APieceTable, std::move(indexes), {});
}

void DeleteRangePermissionsAt(TdxPieceTable* APieceTable, std::vector<int32_t> AIndexes) {
  if (!APieceTable)
    RaiseInvalidArgumentObject(u"APieceTable", nullptr);
  std::sort(AIndexes.begin(), AIndexes.end());
  for (size_t k = 0; k < AIndexes.size(); ++k)
    if (AIndexes[k] < 0 || AIndexes[k] >= APieceTable->RangePermissions()->Count() ||
        (k > 0 && AIndexes[k] == AIndexes[k - 1]))
      RaiseInvalidArgumentInt(u"AIndexes", AIndexes[k]);
  ReplaceRangePermissions(APieceTable, std::move(AIndexes), {});
}

TdxNewHolderRangePermissions::TdxNewHolderRangePermissions(TdxPieceTable* APieceTable,
                                                           int32_t AStart, int32_t AEnd)
    : FPieceTable(APieceTable), FStart(AStart), FEnd(AEnd) {
  if (!APieceTable)
    RaiseInvalidArgumentObject(u"APieceTable", nullptr);
}

TdxNewHolderRangePermissions::~TdxNewHolderRangePermissions() = default;

void TdxNewHolderRangePermissions::Add(int32_t AInfoIndex) {
  if (FEnd < FStart)
    return;
  if (FStart < 0)
    RaiseInvalidArgumentInt(u"AStart", FStart);
  TdxDocumentModel* model = FPieceTable->DocumentModel();
  if (AInfoIndex < 0 || AInfoIndex >= model->Cache()->RangePermissionInfoCache()->Count())
    RaiseInvalidArgumentInt(u"AInfoIndex", AInfoIndex);
  std::unique_ptr<TdxRangePermission> permission;
  if (!FPlaces) {
    permission = FPieceTable->CreateRangePermission(FStart, FEnd, AInfoIndex);
    FPlaces = permission->Interval()->Clone();
  } else {
    // Made at 0, where nothing is looked up, and given the first one's
    // boundaries as they were looked up: the search through the paragraphs
    // and runs is most of what a permission costs.
    permission = FPieceTable->CreateRangePermission(0, 0, AInfoIndex);
    permission->Interval()->CopyFrom(*FPlaces);
  }
  FPending.push_back(std::move(permission));
}

void TdxNewHolderRangePermissions::Apply() {
  ReplaceRangePermissions(FPieceTable, {}, std::move(FPending));
  FPending.clear();
}

std::vector<TdxBookmarkBase*> TdxPieceTable::GetEntireRangePermissions(int32_t AStart,
                                                                       int32_t ALength) const {
  return FRangePermissions->GetEntireBookmarksCore(AStart, ALength);
}

bool TdxPieceTable::IsPermissionGranted(const TdxRangePermission* ARangePermission) const {
  if (!ARangePermission)
    return false;
  const TdxAuthenticationOptions* options = DocumentModel()->AuthenticationOptions();
  const String& user = ARangePermission->UserName();
  if (!options->UserName().empty() && SameText(options->UserName(), user))
    return true;
  if (!options->EMail().empty() && SameText(options->EMail(), user))
    return true;
  if (SameText(ARangePermission->Group(), u"Everyone"))
    return true;
  return !options->Group().empty() && SameText(options->Group(), ARangePermission->Group());
}

namespace {

// Copies of the permissions that APredicate picks for a selection item.
template <class TPredicate>
std::unique_ptr<TdxRangePermissionCollection> ObtainRangePermissions(TdxPieceTable* APieceTable,
                                                                     TPredicate APredicate) {
  auto result = Construct<TdxOwnedRangePermissionMergedCollection>(APieceTable);
  TdxSelection* selection = APieceTable->DocumentModel()->Selection();
  if (!selection)
    return result;
  TdxRangePermissionCollection* permissions = APieceTable->RangePermissions();
  const TdxSelectionItems& items = *selection->Items();
  for (int32_t i = 0; i < items.Count(); ++i) {
    const TdxSelectionItem* item = items[i];
    for (int32_t k = 0; k < permissions->Count(); ++k) {
      TdxRangePermission* permission = permissions->Item(k);
      if (APredicate(permission, item->NormalizedStart(), item->NormalizedEnd()))
        result->InnerList()->Add(permission->Clone());
    }
  }
  return result;
}

} // namespace

std::unique_ptr<TdxRangePermissionCollection>
TdxPieceTable::ObtainRangePermissionsMatchSelection() {
  return ObtainRangePermissions(
      this, [](const TdxRangePermission* APermission, int32_t AStart, int32_t AEnd) {
        return APermission->NormalizedStart() == AStart && APermission->NormalizedEnd() == AEnd;
      });
}

std::unique_ptr<TdxRangePermissionCollection>
TdxPieceTable::ObtainRangePermissionsWithSelectionInside() {
  return ObtainRangePermissions(
      this, [](const TdxRangePermission* APermission, int32_t AStart, int32_t AEnd) {
        return APermission->NormalizedStart() <= AStart && APermission->NormalizedEnd() >= AEnd;
      });
}

// ---- Deleted runs -----------------------------------------------------------

std::unique_ptr<TdxSimpleTextRunsDeletedHistoryItem> TdxPieceTable::CreateRunsDeletedHistoryItem() {
  return std::make_unique<TdxTextRunsDeletedHistoryItem>(this);
}

} // namespace zendrel
