/*
 * Keeps both boundaries of a bookmark-like interval in place while runs come and go, and ties a
 * bookmark's name to its collection. A run report passes through MoveBoundaries to MoveBoundary,
 * once for the start and once for the end, and that picks the shift rule; the other kinds of
 * report go to the rules of the base class. A removal that pulls a boundary back from just behind
 * the removed run leaves its id in a sorted list, and an insertion with the same id looks there to
 * carry the boundary forward again.
 */
#include "engine/model/Bookmark.h"

#include <algorithm>
#include <utility>

#include "engine/model/BookmarkCollection.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/PieceTable.h"
#include "platform/core/StringUtils.h"
#include "platform/core/Types.h"

namespace zendrel {

// ---- TdxBookmarkBase::TdxHistoryNotificationsAccessor --------------------

bool TdxBookmarkBase::TdxHistoryNotificationsAccessor::ShouldChange(
    int32_t AHistoryNotificationId) const {
  // The member pointer names a virtual getter, so an override in a derived class supplies the
  // list.
  const TIdList* ids = (FOwner->*FGetter)();
  return ids && AHistoryNotificationId != 0 &&
         std::binary_search(ids->begin(), ids->end(), AHistoryNotificationId);
}

void TdxBookmarkBase::TdxHistoryNotificationsAccessor::AddChangeNotificationId(
    int32_t AHistoryNotificationId) {
  // ShouldChange does not match 0, so an entry for it would be of no use.
  if (AHistoryNotificationId == 0)
    return;
  TIdList* ids = (FOwner->*FGetter)();
  if (!ids) {
    (FOwner->*FSetter)(std::make_unique<TIdList>(1, AHistoryNotificationId));
    return;
  }
  // The list stays sorted and without duplicates, as the binary search in ShouldChange needs.
  // Adding 5 to {3, 8} gives {3, 5, 8}; adding 8 changes nothing.
  auto it = std::lower_bound(ids->begin(), ids->end(), AHistoryNotificationId);
  if (it == ids->end() || *it != AHistoryNotificationId)
    ids->insert(it, AHistoryNotificationId);
}

// ---- TdxBookmarkBase --------------------------------------------------------

TdxBookmarkBase::TdxBookmarkBase(TdxPieceTable* APieceTable, int32_t AStart, int32_t AEnd,
                                 bool AForceUpdateInterval)
    : TdxVisitableDocumentInterval(APieceTable), FForceUpdateInterval(AForceUpdateInterval) {
  // The base placed both boundaries at 0; the updates here are this class's
  // own (no derived class exists yet), which is what they should be.
  SetStart(AStart);
  SetEnd(AEnd);
}

TdxBookmarkBase::~TdxBookmarkBase() = default;

TdxPieceTable* TdxBookmarkBase::PieceTable() const {
  // The constructor takes a TdxPieceTable, which is what the unchecked downcast rests on.
  return static_cast<TdxPieceTable*>(TdxVisitableDocumentInterval::PieceTable());
}

// A pointer the field already owns would end up with two owners, so in that case the argument lets
// go of it and the list lives on.
void TdxBookmarkBase::SetStartChangeNotificationIds(std::unique_ptr<TIdList> AValue) {
  if (AValue.get() != FStartChangeNotificationIds.get())
    FStartChangeNotificationIds = std::move(AValue);
  else
    (void)AValue.release();
}

void TdxBookmarkBase::SetEndChangeNotificationIds(std::unique_ptr<TIdList> AValue) {
  if (AValue.get() != FEndChangeNotificationIds.get())
    FEndChangeNotificationIds = std::move(AValue);
  else
    (void)AValue.release();
}

TdxBookmarkBase::TdxHistoryNotificationsAccessor TdxBookmarkBase::StartIds() {
  return {this, &TdxBookmarkBase::GetStartChangeNotificationIds,
          &TdxBookmarkBase::SetStartChangeNotificationIds};
}

TdxBookmarkBase::TdxHistoryNotificationsAccessor TdxBookmarkBase::EndIds() {
  return {this, &TdxBookmarkBase::GetEndChangeNotificationIds,
          &TdxBookmarkBase::SetEndChangeNotificationIds};
}

// Updates are held back only when the model is locked for update and its deferred changes are in
// set-content mode. Without a model or deferred changes they go ahead.
bool TdxBookmarkBase::CanUpdatePositions() const {
  if (FForceUpdateInterval)
    return true;
  TdxCustomDocumentModel* model = DocumentModel();
  TdxCustomDocumentModelDeferredChanges* changes = model ? model->DeferredChanges() : nullptr;
  return !(model && model->IsUpdateLocked() && changes && changes->IsSetContentMode());
}

void TdxBookmarkBase::UpdateStartPosition() {
  if (CanUpdatePositions())
    TdxVisitableDocumentInterval::UpdateStartPosition();
}

void TdxBookmarkBase::UpdateEndPosition() {
  if (CanUpdatePositions())
    TdxVisitableDocumentInterval::UpdateEndPosition();
}

// Names the base methods outright, which passes over the check in CanUpdatePositions.
void TdxBookmarkBase::UpdateInterval() {
  TdxVisitableDocumentInterval::UpdateStartPosition();
  TdxVisitableDocumentInterval::UpdateEndPosition();
}

void TdxBookmarkBase::SetUpdatedInterval(const TdxDocumentModelPosition& AStart,
                                         const TdxDocumentModelPosition& AEnd) {
  // Has to come before the stored boundaries are overwritten, or a move recorded for the old
  // positions could be added to the new ones.
  StopFollowingShifts();
  RawInterval()->Start().CopyFrom(AStart);
  RawInterval()->End().CopyFrom(AEnd);
}

bool TdxBookmarkBase::ShiftOnRunInserted(TdxDocumentModelPosition& APos,
                                         const TdxHistoryNotificationsAccessor& AIds,
                                         int32_t ANewRunIndex, int32_t ALength,
                                         int32_t AHistoryNotificationId) {
  const int32_t runIndex = APos.RunIndex();
  // A run inserted where a boundary sits at a run start lies after it,
  // unless the run is the one a removal took from before the boundary.
  const bool moves = ANewRunIndex < runIndex ||
                     (ANewRunIndex == runIndex &&
                      (APos.GetRunOffset() > 0 || AIds.ShouldChange(AHistoryNotificationId)));
  if (!moves)
    return false;
  // All three values move together, so the offset in the run is kept. With a run of length 4
  // inserted at index 2, a boundary in run 2 with run start 10 and position 13 goes to run 3,
  // start 14, position 17.
  APos.SetRunIndex(WrapAdd(runIndex, 1));
  APos.SetRunStartLogPosition(WrapAdd(APos.RunStartLogPosition(), ALength));
  APos.SetLogPosition(WrapAdd(APos.LogPosition(), ALength));
  return true;
}

bool TdxBookmarkBase::ShiftOnRunRemoved(TdxDocumentModelPosition& APos,
                                        TdxHistoryNotificationsAccessor& AIds, int32_t ARunIndex,
                                        int32_t ALength, int32_t AHistoryNotificationId) {
  const int32_t runIndex = APos.RunIndex();
  if (ARunIndex > runIndex)
    return false;
  if (ARunIndex == runIndex) {
    const int32_t offset = APos.GetRunOffset();
    // Already at the start of the removed run, so there is nothing to pull back and no id to
    // remember.
    if (offset == 0)
      return false;
    // From inside the removed run the boundary falls to its start: position 13 in a run that
    // starts at 10 becomes 10. Index and run start stay, since the next run takes them over.
    APos.SetLogPosition(WrapSub(APos.LogPosition(), offset));
    return true;
  }
  // A boundary right behind the removed run lands at the start of the run that inherits the index,
  // where an insertion would leave it. Removing run 2 takes it from run 3 to run 2, and the noted
  // id lets the undo bring it back to run 3. The sum is widened so that the largest index does not
  // overflow.
  if (int64_t{ARunIndex} + 1 == runIndex && APos.GetRunOffset() == 0)
    AIds.AddChangeNotificationId(AHistoryNotificationId);
  APos.SetRunIndex(runIndex - 1);
  APos.SetRunStartLogPosition(WrapSub(APos.RunStartLogPosition(), ALength));
  APos.SetLogPosition(WrapSub(APos.LogPosition(), ALength));
  return true;
}

bool TdxBookmarkBase::MoveBoundary(bool AEnd, const TdxBoundaryReport& AReport) {
  TdxDocumentModelPosition& pos = AEnd ? RawInterval()->End() : RawInterval()->Start();
  switch (AReport.Kind) {
  case TdxBoundaryReport::TKind::RunInserted:
    return ShiftOnRunInserted(pos, AEnd ? EndIds() : StartIds(), AReport.RunIndex, AReport.Length,
                              AReport.HistoryNotificationId);
  case TdxBoundaryReport::TKind::RunRemoved: {
    TdxHistoryNotificationsAccessor ids = AEnd ? EndIds() : StartIds();
    return ShiftOnRunRemoved(pos, ids, AReport.RunIndex, AReport.Length,
                             AReport.HistoryNotificationId);
  }
  // These kinds need Call to be set, as it is dereferenced here; the two run kinds above do
  // without it.
  default:
    return TdxVisitableDocumentInterval::MoveBoundary(AEnd, AReport.UsesNotChangedIds,
                                                      *AReport.Call);
  }
}

void TdxBookmarkBase::MoveBoundaries(const TdxBoundaryReport& AReport) {
  StopFollowingShifts();
  const bool startChanged = MoveBoundary(false, AReport);
  const bool endChanged = MoveBoundary(true, AReport);
  // Told once, after both boundaries have moved, so that the interval is not seen with only one
  // end changed.
  OnChanged(startChanged, endChanged);
}

void TdxBookmarkBase::RunInserted(int32_t, int32_t ANewRunIndex, int32_t ALength,
                                  int32_t AHistoryNotificationId) {
  MoveBoundaries(
      {TdxBoundaryReport::TKind::RunInserted, ANewRunIndex, ALength, AHistoryNotificationId});
}

void TdxBookmarkBase::RunRemoved(int32_t, int32_t ARunIndex, int32_t ALength,
                                 int32_t AHistoryNotificationId) {
  MoveBoundaries(
      {TdxBoundaryReport::TKind::RunRemoved, ARunIndex, ALength, AHistoryNotificationId});
}

// ---- TdxBookmark ------------------------------------------------------------

TdxBookmark::TdxBookmark(TdxPieceTable* APieceTable, int32_t AStart, int32_t AEnd,
                         bool AForceUpdateInterval)
    : TdxBookmarkBase(APieceTable, AStart, AEnd, AForceUpdateInterval) {}

void TdxBookmark::SetName(String AValue) {
  // The collection's index of names refers to the name itself.
  TdxBookmarkCollection* collection = FCollection;
  // RemoveName finds the entry by the old name and clears FCollection, so it has to run before the
  // assignment, and the collection is kept in a local for adding the bookmark back.
  if (collection)
    collection->RemoveName(this);
  FName = std::move(AValue);
  if (collection)
    collection->AddName(this);
}

bool TdxBookmark::IsHidden() const {
  return FName.empty() || FName[0] == u'_';
}

bool TdxBookmark::IsNameValid(StringView AName) {
  String name = Trim(AName);
  if (name.empty())
    return true;
  // The first character is held to a stricter rule: "a1_" passes, while "1a" and "_a" do not.
  // Names that are hidden because they begin with "_" are therefore not valid here.
  bool first = true;
  for (size_t i = 0; i < name.size(); ++i) {
    char32_t ch = name[i];
    // A pair of surrogates is one character.
    if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < name.size() && name[i + 1] >= 0xDC00 &&
        name[i + 1] <= 0xDFFF) {
      // The pair D835 DC00 gives 0x10000 + (0x35 << 10) + 0 = 0x1D400. Half a pair on its own is
      // judged as it stands.
      ch = 0x10000 + ((ch - 0xD800) << 10) + (name[i + 1] - 0xDC00);
      ++i;
    }
    const bool valid = first ? IsLetter(ch) : (IsLetterOrDigit(ch) || ch == u'_');
    if (!valid)
      return false;
    first = false;
  }
  return true;
}

void TdxBookmark::Visit(IdxDocumentIntervalVisitor* AVisitor) {
  AVisitor->Visit(this);
}

void TdxBookmark::Delete(int32_t AIndex) {
  PieceTable()->DeleteBookmarkCore(AIndex);
}

} // namespace zendrel
