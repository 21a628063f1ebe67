/*
 * Keeps range permissions in step with edits of the text and does the arithmetic on their ranges.
 * A run insertion or merge enters through OnRunInsertedCore or OnRunMergedCore, which choose a
 * strategy for that edit and let an updater walk the sorted boundary list; the boundaries write
 * straight into the intervals of their permissions. That list is built on first use and dropped
 * when a permission is reported inserted or removed. The merging collections unite ranges in Add
 * and cut them in Remove, with Union and Subtract doing the work for a pair of ranges.
 */
#include "engine/model/RangePermission.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/IntervalBoundaryExporter.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/options/DisplayOptions.h"

namespace zendrel {

namespace {

TdxPieceTable* FullPieceTable(TdxCustomPieceTable* APieceTable) {
  auto result = dynamic_cast<TdxPieceTable*>(APieceTable);
  if (!result)
    RaiseInternalError();
  return result;
}

// A null interval ends like one of another type: dynamic_cast gives null and the internal error is
// raised, so callers use the result unchecked.
TdxRangePermission* AsRangePermission(TdxDocumentInterval* AInterval) {
  auto result = dynamic_cast<TdxRangePermission*>(AInterval);
  if (!result)
    RaiseInternalError();
  return result;
}

// Compares instead of subtracting, as a difference can overflow: for -2147483648 and 1 it would
// not fit in int32_t, while this gives -1.
int32_t CompareInt(int32_t ALeft, int32_t ARight) {
  return ALeft < ARight ? -1 : (ALeft > ARight ? 1 : 0);
}

} // namespace

// ---- TdxRangePermission -----------------------------------------------------

TdxRangePermission::TdxRangePermission(TdxPieceTable* APieceTable, int32_t AStart, int32_t AEnd)
    : TdxBookmarkBase(APieceTable, AStart, AEnd),
      FProperties(std::make_unique<TdxRangePermissionProperties>(APieceTable)) {}

TdxRangePermission::TdxRangePermission(TdxPieceTable* APieceTable, int32_t AStart, int32_t AEnd,
                                       int32_t APropertiesIndex)
    : TdxRangePermission(APieceTable, AStart, AEnd) {
  FProperties->SetIndexInitial(APropertiesIndex);
}

// Defined here because the header only forward-declares TdxRangePermissionProperties, and
// unique_ptr needs the full type to delete it.
TdxRangePermission::~TdxRangePermission() = default;

int32_t TdxRangePermission::PropertiesIndex() const {
  return FProperties->Index();
}

const String& TdxRangePermission::UserName() const {
  return FProperties->UserName();
}

void TdxRangePermission::SetUserName(const String& AValue) {
  FProperties->SetUserName(AValue);
}

const String& TdxRangePermission::Group() const {
  return FProperties->Group();
}

void TdxRangePermission::SetGroup(const String& AValue) {
  FProperties->SetGroup(AValue);
}

// Passes the raw bounds, so a permission whose start lies after its end is copied as it stands;
// Union and Subtract work on the normalized bounds.
std::unique_ptr<TdxRangePermission> TdxRangePermission::Clone() const {
  return std::make_unique<TdxRangePermission>(PieceTable(), Start(), End(), PropertiesIndex());
}

std::unique_ptr<TdxRangePermission>
TdxRangePermission::Union(const TdxRangePermission* AInterval2) const {
  if (!AInterval2)
    RaiseInvalidArgumentObject(u"AInterval2", nullptr);
  // Does not ask whether the two touch: 5..10 and 20..30 give 5..30, gap included. The merging Add
  // tests IntersectsWith first.
  return std::make_unique<TdxRangePermission>(
      PieceTable(), std::min(NormalizedStart(), AInterval2->NormalizedStart()),
      std::max(NormalizedEnd(), AInterval2->NormalizedEnd()), PropertiesIndex());
}

std::unique_ptr<TdxRangePermissionMergedCollection>
TdxRangePermission::Subtract(std::unique_ptr<TdxRangePermission> AInterval) const {
  auto result = Construct<TdxRangePermissionMergedCollection>(PieceTable());
  auto piece = [&](int32_t AStart, int32_t AEnd) {
    // Goes to the inner list and not through Add, which would try to merge the pieces with each
    // other.
    result->InnerList()->Add(
        std::make_unique<TdxRangePermission>(PieceTable(), AStart, AEnd, PropertiesIndex()));
  };
  const int32_t start = NormalizedStart();
  const int32_t end = NormalizedEnd();
  if (!AInterval || !IntersectsWithExcludingBounds(AInterval.get())) {
    // A copy: the collection owns what it holds, and this permission has an
    // owner already.
    piece(start, end);
    return result;
  }
  const int32_t cutStart = AInterval->NormalizedStart();
  const int32_t cutEnd = AInterval->NormalizedEnd();
  // Covered whole: the collection comes back empty, not null, so a caller can append it without a
  // test.
  if (AInterval->Contains(this))
    return result;
  // The cut lies inside: 10..30 without 15..20 leaves 10..15 and 20..30. The strict comparisons
  // drop an empty piece at a shared bound, so 10..30 without 10..20 leaves just 20..30.
  if (Contains(AInterval.get())) {
    if (start < cutStart)
      piece(start, cutStart);
    if (cutEnd < end)
      piece(cutEnd, end);
    return result;
  }
  // Containment either way has returned by now, so the cut overlaps one side only: 10..30 without
  // 20..40 leaves 10..20, and without 5..20 leaves 20..30.
  if (start < cutStart)
    piece(start, cutStart);
  else
    piece(cutEnd, end);
  return result;
}

void TdxRangePermission::Visit(IdxDocumentIntervalVisitor* AVisitor) {
  AVisitor->Visit(this);
}

void TdxRangePermission::Delete(int32_t) {
  PieceTable()->DeleteRangePermission(this);
}

// ---- Boundaries -------------------------------------------------------------

TdxDocumentModelPosition& TdxRangePermissionBoundary::PositionRef() const {
  // A reference into the permission's own interval, so whoever writes through it moves the
  // permission; GetPosition gives a copy instead.
  TdxRunInfo* interval = Permission()->Interval();
  return GetOrder() == TdxBookmarkBoundaryOrder::Start ? interval->Start() : interval->End();
}

void TdxRangePermissionBoundary::OnRunInserted(int32_t AParagraphIndex, int32_t ANewRunIndex,
                                               int32_t ALength, int32_t AHistoryNotificationId) {
  // The anchor works on the position in place and remembers whether it moved, so the permission is
  // told only of a real change.
  TdxDocumentModelPositionAnchor anchor(&PositionRef());
  anchor.OnRunInserted(Permission()->PieceTable(), AParagraphIndex, ANewRunIndex, ALength,
                       AHistoryNotificationId);
  if (anchor.PositionChanged())
    ReportChanged();
}

void TdxRangePermissionBoundary::OnRunMerged(int32_t AParagraphIndex, int32_t ARunIndex,
                                             int32_t ADeltaRunLength, int32_t) {
  TdxDocumentModelPositionAnchor anchor(&PositionRef());
  anchor.OnRunMerged(Permission()->PieceTable(), AParagraphIndex, ARunIndex, ADeltaRunLength);
  if (anchor.PositionChanged())
    ReportChanged();
}

TdxDocumentModelPosition TdxRangePermissionStartBoundary::GetPosition() const {
  return Permission()->Interval()->Start();
}

void TdxRangePermissionStartBoundary::Export(IdxDocumentModelExporter* AExporter) {
  AExporter->ExportRangePermissionStart(Permission());
}

void TdxRangePermissionStartBoundary::ReportChanged() {
  Permission()->OnChanged(true, false);
}

TdxDocumentModelPosition TdxRangePermissionEndBoundary::GetPosition() const {
  return Permission()->Interval()->End();
}

void TdxRangePermissionEndBoundary::Export(IdxDocumentModelExporter* AExporter) {
  AExporter->ExportRangePermissionEnd(Permission());
}

void TdxRangePermissionEndBoundary::ReportChanged() {
  Permission()->OnChanged(false, true);
}

// Boundaries at one position compare equal here; their order among themselves is settled later, by
// TBoundaryOrderComparer, when an edit falls on them.
int32_t TdxRangePermission::TBoundaryComparer(const TdxVisitableDocumentIntervalBoundary* ALeft,
                                              const TdxVisitableDocumentIntervalBoundary* ARight) {
  return CompareInt(ALeft->Position().LogPosition(), ARight->Position().LogPosition());
}

// Compares the bounds of the whole permissions before the kind of boundary. At position 10 the end
// of 5..10 comes first, then the start and the end of an empty 10..10, then the start of 10..20.
int32_t
TdxRangePermission::TBoundaryOrderComparer(const TdxVisitableDocumentIntervalBoundary* ALeft,
                                           const TdxVisitableDocumentIntervalBoundary* ARight) {
  const TdxVisitableDocumentInterval* left = ALeft->VisitableInterval();
  const TdxVisitableDocumentInterval* right = ARight->VisitableInterval();
  if (int32_t c = CompareInt(left->NormalizedStart(), right->NormalizedStart()); c != 0)
    return c;
  if (int32_t c = CompareInt(left->NormalizedEnd(), right->NormalizedEnd()); c != 0)
    return c;
  return CompareInt(int32_t(ALeft->Order()), int32_t(ARight->Order()));
}

// ---- Update strategies ------------------------------------------------------

TdxRunInsertedUpdateStrategy::TdxRunInsertedUpdateStrategy(int32_t AParagraphIndex,
                                                           int32_t ANewRunIndex, int32_t ALength,
                                                           int32_t AHistoryNotificationId)
    : FParagraphIndex(AParagraphIndex), FNewRunIndex(ANewRunIndex), FLength(ALength),
      FHistoryNotificationId(AHistoryNotificationId) {}

bool TdxRunInsertedUpdateStrategy::IsBoundaryAffected(
    const TdxRangePermissionBoundary* ABoundary) const {
  // Offset 0 of the run whose index the new run takes is the insertion point itself; any other
  // boundary is left to the anchor.
  const TdxDocumentModelPosition& pos = ABoundary->PositionRef();
  if (pos.RunIndex() != FNewRunIndex || pos.GetRunOffset() != 0)
    return false;
  // The undo of a run removal that pulled this boundary back: the run goes
  // in front of it again, as for bookmarks, whoever may edit.
  const TdxRangePermission* permission = ABoundary->Permission();
  const TdxBookmarkBase::TIdList* ids = ABoundary->Order() == TdxBookmarkBoundaryOrder::Start
                                            ? permission->GetStartChangeNotificationIds()
                                            : permission->GetEndChangeNotificationIds();
  // False sends the boundary to ShiftBoundary without a look at who may edit. The id lists must be
  // ascending for the binary search, and an id of 0 matches nothing.
  return !(ids && FHistoryNotificationId != 0 &&
           std::binary_search(ids->begin(), ids->end(), FHistoryNotificationId));
}

void TdxRunInsertedUpdateStrategy::ShiftBoundary(TdxRangePermissionBoundary* ABoundary) {
  ABoundary->OnRunInserted(FParagraphIndex, FNewRunIndex, FLength, FHistoryNotificationId);
}

TdxRunMergedUpdateStrategy::TdxRunMergedUpdateStrategy(TdxPieceTable* APieceTable,
                                                       int32_t AParagraphIndex, int32_t ARunIndex,
                                                       int32_t ADeltaRunLength)
    : FPieceTable(APieceTable), FParagraphIndex(AParagraphIndex), FRunIndex(ARunIndex),
      FDeltaRunLength(ADeltaRunLength) {}

bool TdxRunMergedUpdateStrategy::IsBoundaryAffected(
    const TdxRangePermissionBoundary* ABoundary) const {
  const TdxDocumentModelPosition& pos = ABoundary->PositionRef();
  // A merge adds its text at the end of run FRunIndex, which is offset 0 of the run after it. The
  // sum is taken in 64 bits so that the largest run index cannot overflow.
  return int64_t{pos.RunIndex()} == int64_t{FRunIndex} + 1 && pos.GetRunOffset() == 0;
}

void TdxRunMergedUpdateStrategy::ShiftBoundary(TdxRangePermissionBoundary* ABoundary) {
  ABoundary->OnRunMerged(FParagraphIndex, FRunIndex, FDeltaRunLength, 0);
}

void TdxRunMergedUpdateStrategy::RemainBoundary(TdxRangePermissionBoundary* ABoundary) {
  TdxDocumentModelPosition& pos = ABoundary->PositionRef();
  const TdxTextRunBase* run = FPieceTable->Runs()->GetItem(FRunIndex);
  pos.SetRunIndex(FRunIndex);
  // The run's length already counts the added text. A run starting at 100 that grew by 3 from 5 to
  // 8, with the boundary at 105, gives 105 + 3 - 8 = 100, the start of the run. The log position
  // itself is not written.
  pos.SetRunStartLogPosition(WrapSub(WrapAdd(pos.LogPosition(), FDeltaRunLength), run->Length()));
  // Taken from the merged run, since the run the boundary stood in before may belong to another
  // paragraph.
  pos.SetParagraphIndex(run->Paragraph()->Index());
}

// ---- TdxRangePermissionBoundaryUpdater --------------------------------------

TdxRangePermissionBoundaryUpdater::TdxRangePermissionBoundaryUpdater(
    TdxPieceTable* APieceTable,
    std::unique_ptr<TdxRangePermissionBoundaryUpdateStrategy> AUpdateStrategy)
    : FPieceTable(APieceTable), FUpdateStrategy(std::move(AUpdateStrategy)) {}

TdxRangePermissionBoundaryUpdater::~TdxRangePermissionBoundaryUpdater() = default;

// Needs the list sorted by log position, because a group is found by scanning forward from its
// first member. Boundaries away from the edit also go to ShiftBoundary, where the anchor decides
// whether they move at all.
void TdxRangePermissionBoundaryUpdater::Update(
    TdxVisitableDocumentIntervalBoundaryCollection& ABoundaries) {
  auto boundary = [&](int32_t AIndex) {
    return static_cast<TdxRangePermissionBoundary*>(ABoundaries[AIndex]);
  };
  const int32_t count = ABoundaries.Count();
  int32_t i = 0;
  while (i < count) {
    TdxRangePermissionBoundary* current = boundary(i);
    if (!FUpdateStrategy->IsBoundaryAffected(current)) {
      FUpdateStrategy->ShiftBoundary(current);
      ++i;
      continue;
    }
    // Read before anything in the group moves, so that every member is compared with the old
    // position.
    const int32_t logPosition = current->PositionRef().LogPosition();
    int32_t groupEnd = i + 1;
    while (groupEnd < count && boundary(groupEnd)->PositionRef().LogPosition() == logPosition)
      ++groupEnd;
    // Ordered in place, the kept boundaries come before the shifted ones and
    // the list stays sorted by position.
    ABoundaries.Sort(i, groupEnd - i, TdxRangePermission::TBoundaryOrderComparer);
    // Filled after the sort, since UpdateGroup decides by that order. The pointers are borrowed;
    // the boundary list stays their owner.
    std::vector<TdxRangePermissionBoundary*> group;
    for (int32_t k = i; k < groupEnd; ++k)
      group.push_back(boundary(k));
    UpdateGroup(group);
    i = groupEnd;
  }
}

// A start boundary never sets off a shift by itself. Text typed at the end of a permission
// therefore extends it, but under protection only when the current user holds that permission.
bool TdxRangePermissionBoundaryUpdater::ShouldMove(
    const TdxRangePermissionBoundary* ABoundary) const {
  if (ABoundary->Order() != TdxBookmarkBoundaryOrder::End)
    return false;
  return !FPieceTable->DocumentModel()->IsDocumentProtectionEnabled() ||
         FPieceTable->IsPermissionGranted(ABoundary->Permission());
}

// Example under protection, with 3 characters typed at 10, an empty permission 10..10 granted and
// 5..10 and 10..20 not: the group is end of 5..10, start and end of 10..10, start of 10..20. The
// first end to move is the third, so the first two stay and the last two shift. The empty
// permission becomes 10..13, 5..10 keeps its range and the last one starts at 13.
void TdxRangePermissionBoundaryUpdater::UpdateGroup(
    const std::vector<TdxRangePermissionBoundary*>& AGroup) {
  const size_t count = AGroup.size();
  size_t runStart = 0;
  size_t firstShifted = count;
  for (size_t k = 0; k < count; ++k) {
    // Ends that follow each other with no start between them move together, so runStart marks
    // where the present stretch of equal order began.
    if (k > 0 && AGroup[k]->Order() != AGroup[k - 1]->Order())
      runStart = k;
    if (ShouldMove(AGroup[k])) {
      firstShifted = runStart;
      break;
    }
  }
  // With none to move, every boundary is kept: a merge must still express
  // the kept positions in the merged run.
  for (size_t k = 0; k < count; ++k)
    if (k < firstShifted)
      FUpdateStrategy->RemainBoundary(AGroup[k]);
    else
      FUpdateStrategy->ShiftBoundary(AGroup[k]);
}

// ---- TdxRangePermissionCollection -------------------------------------------

TdxRangePermissionCollection::TdxRangePermissionCollection(ConstructKey AKey,
                                                           TdxCustomPieceTable* APieceTable)
    : TdxBookmarkBaseCollection(AKey, APieceTable) {}

TdxRangePermissionCollection::~TdxRangePermissionCollection() = default;

TdxRangePermission* TdxRangePermissionCollection::Item(int32_t AIndex) const {
  return AsRangePermission(GetItem(AIndex));
}

// The list is put in FBoundaries only once it is complete and sorted, so a failure while building
// leaves nothing half made. The collection owns it, and the pointer holds until the next insertion
// or removal.
TdxVisitableDocumentIntervalBoundaryCollection* TdxRangePermissionCollection::Boundaries() {
  if (!FBoundaries) {
    auto boundaries = std::make_unique<TdxVisitableDocumentIntervalBoundaryCollection>();
    for (int32_t i = 0; i < Count(); ++i) {
      TdxRangePermission* permission = Item(i);
      boundaries->Add(std::make_unique<TdxRangePermissionStartBoundary>(permission));
      boundaries->Add(std::make_unique<TdxRangePermissionEndBoundary>(permission));
    }
    boundaries->Sort(TdxRangePermission::TBoundaryComparer);
    FBoundaries = std::move(boundaries);
  }
  return FBoundaries.get();
}

void TdxRangePermissionCollection::RaiseInserted(int32_t AIndex) {
  FBoundaries.reset();
  TdxBookmarkBaseCollection::RaiseInserted(AIndex);
}

// The cached boundaries point at the removed permission, so they go before the base class passes
// the removal on.
void TdxRangePermissionCollection::RaiseRemoved(int32_t AIndex) {
  FBoundaries.reset();
  TdxBookmarkBaseCollection::RaiseRemoved(AIndex);
}

namespace {

// Every interval of AList taken out, in their order: from the end, where
// taking one out moves nothing.
std::vector<std::unique_ptr<TdxDocumentInterval>> TakeAll(TdxDocumentIntervalList& AList) {
  std::vector<std::unique_ptr<TdxDocumentInterval>> result;
  result.reserve(static_cast<size_t>(AList.Count()));
  while (AList.Count() > 0)
    result.push_back(AList.Extract(AList.Count() - 1));
  std::reverse(result.begin(), result.end());
  return result;
}

// Ascending, each once, each below ALimit.
void CheckIndexes(const std::vector<int32_t>& AIndexes, int32_t ALimit) {
  for (size_t k = 0; k < AIndexes.size(); ++k)
    if (AIndexes[k] < 0 || AIndexes[k] >= ALimit || (k > 0 && AIndexes[k] <= AIndexes[k - 1]))
      RaiseListIndexError(AIndexes[k]);
}

} // namespace

// Empties the list and refills it in one pass, so that the cost does not grow with the number of
// indexes times the length. The indexes are checked first: a bad one raises while the collection
// is still untouched.
std::vector<std::unique_ptr<TdxRangePermission>>
TdxRangePermissionCollection::ExtractMany(const std::vector<int32_t>& AIndexes) {
  CheckIndexes(AIndexes, Count());
  TdxDocumentIntervalList& list = *InnerList();
  std::vector<std::unique_ptr<TdxDocumentInterval>> all = TakeAll(list);
  std::vector<std::unique_ptr<TdxRangePermission>> result;
  result.reserve(AIndexes.size());
  size_t next = 0;
  for (size_t i = 0; i < all.size(); ++i)
    if (next < AIndexes.size() && size_t(AIndexes[next]) == i) {
      result.emplace_back(static_cast<TdxRangePermission*>(all[i].release()));
      ++next;
    } else {
      list.Add(std::move(all[i]));
    }
  // Highest first, so that each index is right for a listener that removes one item at a time: for
  // 2 and 5 it hears 5, then 2. The other way round, 5 would name what stood at 6.
  for (auto it = AIndexes.rbegin(); it != AIndexes.rend(); ++it)
    RaiseRemoved(*it);
  return result;
}

// Each index is a place in the finished list, not in the present one: X at 0 and Y at 2 put into
// a, b give X, a, Y, b.
void TdxRangePermissionCollection::InsertMany(
    std::vector<std::pair<int32_t, std::unique_ptr<TdxRangePermission>>> AItems) {
  std::vector<int32_t> indexes;
  indexes.reserve(AItems.size());
  for (const auto& [index, permission] : AItems) {
    if (!permission)
      RaiseInvalidArgumentObject(u"AValue", nullptr);
    indexes.push_back(index);
  }
  CheckIndexes(indexes, Count() + int32_t(AItems.size()));
  TdxDocumentIntervalList& list = *InnerList();
  std::vector<std::unique_ptr<TdxDocumentInterval>> all = TakeAll(list);
  size_t next = 0;
  size_t old = 0;
  const size_t total = all.size() + AItems.size();
  // The checked indexes are distinct and below total, so every new item finds its place and the
  // remaining places are exactly as many as the old items.
  for (size_t i = 0; i < total; ++i)
    if (next < AItems.size() && size_t(AItems[next].first) == i)
      list.Add(std::move(AItems[next++].second));
    else
      list.Add(std::move(all[old++]));
  // Ascending, the reverse of ExtractMany, so that a listener inserting one item at a time arrives
  // at the same list.
  for (int32_t index : indexes)
    RaiseInserted(index);
}

// Gives the order that adding one by one would give, with a single merge of two sorted sequences.
// Nulls are refused before anything is moved.
void TdxRangePermissionCollection::AddMany(
    std::vector<std::unique_ptr<TdxRangePermission>> APermissions) {
  for (const std::unique_ptr<TdxRangePermission>& permission : APermissions)
    if (!permission)
      RaiseInvalidArgumentObject(u"AValue", nullptr);
  // The order Add keeps (that of TdxDocumentIntervalComparer: by the raw
  // start, then the raw end), each permission's bounds read once.
  struct TKey {
    int32_t Start;
    int32_t End;
  };
  const auto before = [](const TKey& ALeft, const TKey& ARight) {
    return ALeft.Start != ARight.Start ? ALeft.Start < ARight.Start : ALeft.End < ARight.End;
  };
  std::vector<TKey> held;
  held.reserve(static_cast<size_t>(Count()));
  for (int32_t i = 0; i < Count(); ++i) {
    held.push_back({GetItem(i)->Start(), GetItem(i)->End()});
    if (i > 0 && before(held.back(), held[held.size() - 2])) {
      // Where positions moved out of order, each goes where halving the
      // list as it stands puts it.
      for (std::unique_ptr<TdxRangePermission>& permission : APermissions)
        Add(std::move(permission));
      return;
    }
  }
  // Added in turn, each goes after every permission not after it, those
  // added before it among them: in the order of a stable sort, each after
  // the permissions of the list equal to it.
  std::vector<std::pair<TKey, size_t>> added;
  added.reserve(APermissions.size());
  for (size_t k = 0; k < APermissions.size(); ++k)
    added.push_back({{APermissions[k]->Start(), APermissions[k]->End()}, k});
  const auto addedBefore = [&before](const std::pair<TKey, size_t>& ALeft,
                                     const std::pair<TKey, size_t>& ARight) {
    return before(ALeft.first, ARight.first);
  };
  if (!std::is_sorted(added.begin(), added.end(), addedBefore))
    std::stable_sort(added.begin(), added.end(), addedBefore);
  std::vector<std::pair<int32_t, std::unique_ptr<TdxRangePermission>>> placed;
  placed.reserve(added.size());
  size_t kept = 0;
  // As the added keys ascend, kept never goes back. With 10 and 20 held and 20 and 5 added (equal
  // ends), 5 gets index 0 + 0 = 0 and the new 20 gets 2 + 1 = 3, after the held 20. The sum is the
  // place in the finished list that InsertMany expects.
  for (size_t rank = 0; rank < added.size(); ++rank) {
    while (kept < held.size() && !before(added[rank].first, held[kept]))
      ++kept;
    placed.emplace_back(int32_t(kept + rank), std::move(APermissions[added[rank].second]));
  }
  InsertMany(std::move(placed));
}

void TdxRangePermissionCollection::OnRunInsertedCore(TdxCustomPieceTable* APieceTable,
                                                     int32_t AParagraphIndex, int32_t ANewRunIndex,
                                                     int32_t ALength,
                                                     int32_t AHistoryNotificationId) {
  // An empty collection returns before the piece table is cast and before a boundary list is
  // built.
  if (Count() == 0)
    return;
  TdxRangePermissionBoundaryUpdater updater(
      FullPieceTable(APieceTable),
      std::make_unique<TdxRunInsertedUpdateStrategy>(AParagraphIndex, ANewRunIndex, ALength,
                                                     AHistoryNotificationId));
  updater.Update(*Boundaries());
}

void TdxRangePermissionCollection::OnRunMergedCore(TdxCustomPieceTable* APieceTable,
                                                   int32_t AParagraphIndex, int32_t ARunIndex,
                                                   int32_t ADeltaRunLength) {
  if (Count() == 0)
    return;
  // The run must have its new length by the time this is called, because RemainBoundary works the
  // run's start out from it.
  TdxPieceTable* pieceTable = FullPieceTable(APieceTable);
  TdxRangePermissionBoundaryUpdater updater(
      pieceTable, std::make_unique<TdxRunMergedUpdateStrategy>(pieceTable, AParagraphIndex,
                                                               ARunIndex, ADeltaRunLength));
  updater.Update(*Boundaries());
}

// ---- TdxRangePermissionCollectionEx -----------------------------------------

int32_t TdxRangePermissionCollectionEx::Add(std::unique_ptr<TdxDocumentInterval> AValue) {
  if (!AValue)
    RaiseInvalidArgumentObject(u"AValue", nullptr);
  TdxDocumentIntervalList& items = *InnerList();
  // Must come before the containment loop: a held object contains itself, and would there be freed
  // while the list still points to it.
  if (items.IndexOf(AValue.get()) >= 0) {
    // The collection is its one owner: it keeps its place and is not freed.
    (void)AValue.release();
    return 0;
  }
  // The cast comes before the release, so if it raises, AValue still owns the object.
  std::unique_ptr<TdxRangePermission> current(AsRangePermission(AValue.get()));
  (void)AValue.release();
  for (int32_t i = 0; i < items.Count(); ++i)
    if (items[i]->Contains(current.get()))
      return 0;
  // Until nothing more touches the union: a union can reach a range that
  // the smaller permission before it did not.
  bool merged = true;
  // Example: with 8..12 and 12..20 held, adding 5..9 passes over 12..20, then unites with 8..12 to
  // 5..12. The second round finds 12..20 touching and ends with 5..20.
  while (merged) {
    merged = false;
    // Backwards, so that deleting at i does not move the items still to be visited.
    for (int32_t i = items.Count() - 1; i >= 0; --i) {
      TdxRangePermission* item = AsRangePermission(items[i]);
      if (!item->IntersectsWith(current.get()))
        continue;
      // Called on the held item, so the union carries the held range's value. It is built before
      // Delete frees the item.
      current = item->Union(current.get());
      items.Delete(i);
      merged = true;
    }
  }
  items.Add(std::move(current));
  return items.Count() - 1;
}

bool TdxRangePermissionCollectionEx::Remove(std::unique_ptr<TdxRangePermission> APermission) {
  if (!APermission)
    return false;
  TdxDocumentIntervalList& items = *InnerList();
  if (int32_t index = items.IndexOf(APermission.get()); index >= 0) {
    // Freed once, by the list.
    (void)APermission.release();
    RemoveCore(index);
    return true;
  }
  // The remains are gathered apart, so the loop does not meet its own pieces. Removing 5..25 from
  // 0..10 and 20..30 leaves 0..5 and 25..30. The result is true even when nothing overlapped.
  auto pieces = Construct<TdxRangePermissionMergedCollection>(PieceTable());
  // The index advances only past a range that stays, since RemoveCore brings the next one to the
  // same place.
  for (int32_t i = 0; i < items.Count();) {
    TdxRangePermission* item = AsRangePermission(items[i]);
    if (!item->IntersectsWithExcludingBounds(APermission.get())) {
      ++i;
      continue;
    }
    // Subtract takes its argument over and frees it, so each range gets a clone and APermission
    // remains for the next.
    std::unique_ptr<TdxRangePermissionMergedCollection> rest = item->Subtract(APermission->Clone());
    pieces->AddRange(*rest);
    RemoveCore(i);
  }
  AddRange(*pieces);
  return true;
}

bool TdxRangePermissionCollectionEx::Contains(const TdxRangePermission* APermission) const {
  return InnerList()->IndexOf(APermission) >= 0;
}

void TdxRangePermissionCollectionEx::RemoveCore(int32_t AIndex) {
  InnerList()->Delete(AIndex);
}

// Takes from the end and inserts at one fixed place, which keeps the order: appending A, B to X
// gives X, B and then X, A, B. ARanges must be another collection, or the loop would never empty
// it.
void TdxRangePermissionCollectionEx::AddRange(TdxRangePermissionCollectionEx& ARanges) {
  const int32_t first = Count();
  while (ARanges.Count() > 0)
    InnerList()->Insert(first, ARanges.InnerList()->Extract(ARanges.Count() - 1));
}

std::unique_ptr<TdxRangePermission> TdxRangePermissionCollectionEx::Extract(int32_t AIndex) {
  std::unique_ptr<TdxDocumentInterval> item = InnerList()->Extract(AIndex);
  // Cast while item still owns the object, so that a raise frees it; only then does ownership pass
  // to the result.
  TdxRangePermission* permission = AsRangePermission(item.get());
  (void)item.release();
  return std::unique_ptr<TdxRangePermission>(permission);
}

// ---- TdxRangePermissionBoundaryIterator -------------------------------------

void TdxRangePermissionBoundaryIterator::CollectBoundaries() {
  TdxRangePermissionCollection* permissions = PieceTable()->RangePermissions();
  TdxBookmarkBaseList intervals;
  intervals.reserve(size_t(permissions->Count()));
  for (int32_t i = 0; i < permissions->Count(); ++i)
    intervals.push_back(permissions->Item(i));
  AddIntervalBoundaries(intervals);
}

bool TdxRangePermissionBoundaryIterator::IsVisibleInterval(TdxBookmarkBase* AInterval) const {
  auto permission = dynamic_cast<TdxRangePermission*>(AInterval);
  if (!permission)
    return false;
  // Without enforcement every range permission is visible and no grant is asked for; a null
  // interval or one of another kind has been turned away above.
  if (!PieceTable()->DocumentModel()->ProtectionProperties()->EnforceProtection())
    return true;
  return PieceTable()->IsPermissionGranted(permission);
}

// ---- TdxRangePermissionColorer ----------------------------------------------

TdxAlphaColor TdxRangePermissionColorer::GetColor(const TdxRangePermission* ARangePermission) {
  if (!ARangePermission)
    RaiseInvalidArgumentObject(u"ARangePermission", nullptr);
  // User u1 with group g1 gives the key u1:g1, and without a group just u1, so the same user gets
  // separate colours for separate groups.
  String key = ARangePermission->UserName();
  if (!ARangePermission->Group().empty())
    key += u":" + ARangePermission->Group();
  // The 0 only holds the place: a colour is drawn from the rotation when the key is new, so
  // repeated calls do not advance it. Reset empties the map but does not wind the rotation back.
  auto [it, added] = FRangeColors.try_emplace(key, 0);
  if (added)
    it->second = TdxRangePermissionOptions::GetColor();
  return it->second;
}

} // namespace zendrel
