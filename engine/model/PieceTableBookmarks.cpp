// The bookmark and range-permission operations of the full piece table.
#include "engine/model/PieceTable.h"

#include <algorithm>
#include <set>

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/BookmarkHistoryItems.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelChangeActions.h"
#include "engine/model/RangePermission.h"
#include "engine/model/Selection.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/DisplayOptions.h"
#include "platform/ScopeClose.h"
#include "platform/StringUtils.h"

namespace zendrel {

namespace {

// The index of APermission, or of a permission equal to it (the same
// holder and range), in APermissions; -1 when there is none. The collection
// is kept in (Start, End) order, so the place is found by halving: a dialog
// that deletes thousands of permissions must not look through all of them
// for each. Positions that edits move are not re-sorted, so a miss there is
// looked for in every permission.
int32_t FindRangePermission(const TdxRangePermissionCollection& APermissions,
                            const TdxRangePermission& APermission) {
  const auto same = [&APermission](const TdxRangePermission* ACandidate) {
    return ACandidate == &APermission ||
           (ACandidate->PropertiesIndex() == APermission.PropertiesIndex() &&
            ACandidate->NormalizedStart() == APermission.NormalizedStart() &&
            ACandidate->NormalizedEnd() == APermission.NormalizedEnd());
  };
  // The permissions of the same range, low to high: thousands when every
  // user holds it. They are looked at from both ends, so that deleting
  // them first to last or last to first finds each at once.
  // On the base class: the halving reads a dozen permissions per search,
  // and each cast to a permission costs more than the comparison.
  const auto compare = [&APermission](const TdxCustomDocumentInterval* ACandidate) {
    if (ACandidate->Start() != APermission.Start())
      return ACandidate->Start() < APermission.Start() ? -1 : 1;
    if (ACandidate->End() != APermission.End())
      return ACandidate->End() < APermission.End() ? -1 : 1;
    return 0;
  };
  const int32_t count = APermissions.Count();
  const auto bound = [&](bool AUpper) {
    int32_t low = 0;
    for (int32_t high = count; low < high;) {
      const int32_t middle = low + (high - low) / 2;
      const int32_t comparison = compare(APermissions.GetItem(middle));
      if (comparison < 0 || (AUpper && comparison == 0))
        low = middle + 1;
      else
        high = middle;
    }
    return low;
  };
  for (int32_t low = bound(false), high = bound(true) - 1; low <= high; ++low, --high) {
    if (same(APermissions.Item(low)))
      return low;
    if (same(APermissions.Item(high)))
      return high;
  }
  for (int32_t i = 0; i < count; ++i)
    if (same(APermissions.Item(i)))
      return i;
  return -1;
}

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

TdxBookmark* TdxPieceTable::CreateBookmarkCore(int32_t APosition, int32_t ALength,
                                               const String& AName, bool AForceUpdateInterval) {
  // Checked before anything reaches the history; positions beyond the end
  // are clamped by the item.
  if (APosition < 0)
    RaiseInvalidArgumentInt(u"APosition", APosition);
  if (ALength < 0)
    RaiseInvalidArgumentInt(u"ALength", ALength);
  auto item = std::make_unique<TdxInsertBookmarkHistoryItem>(this);
  item->SetPosition(APosition);
  item->SetLength(ALength);
  item->SetBookmarkName(ValidateBookmarkName(AName));
  item->SetForceUpdateInterval(AForceUpdateInterval);
  TdxInsertBookmarkHistoryItem* added = item.get();
  AddAndExecute(DocumentModel()->History(), std::move(item));
  return FBookmarks->Item(added->IndexToInsert());
}

String TdxPieceTable::ValidateBookmarkName(const String& AName) const {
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
  const int32_t index = FindRangePermission(*FRangePermissions, *APermission);
  if (index >= 0)
    DeleteRangePermissionAt(index);
}

void TdxPieceTable::DeleteRangePermissionAt(int32_t AIndex) {
  // The item checks the index and reports its change, which needs a batch.
  auto batch = ModelBatch(DocumentModel());
  AddAndExecute(DocumentModel()->History(),
                std::make_unique<TdxDeleteRangePermissionHistoryItem>(this, AIndex));
}

void TdxPieceTable::AddRangePermissionOfNewHolder(int32_t AStart, int32_t AEnd,
                                                  const TdxRangePermissionInfo* AInfo) {
  if (AEnd < AStart)
    return;
  if (AStart < 0)
    RaiseInvalidArgumentInt(u"AStart", AStart);
  if (!AInfo)
    RaiseInvalidArgumentObject(u"AInfo", nullptr);
  auto batch = ModelBatch(DocumentModel());
  const int32_t index = DocumentModel()->Cache()->RangePermissionInfoCache()->GetItemIndex(AInfo);
  AddAndExecute(DocumentModel()->History(), std::make_unique<TdxAddRangePermissionHistoryItem>(
                                                this, CreateRangePermission(AStart, AEnd, index)));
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
