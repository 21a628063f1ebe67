/*
 * Keeps positions and ranges of a document in step with edits to its paragraphs and runs, and
 * holds such ranges in collections. A collection passes a run notification on to its intervals; an
 * interval wraps its start and then its end in a short-lived anchor, which rewrites the paragraph
 * index, run index and log positions in place. A boundary that has to stay put when an undo brings
 * content back remembers the edit's id in a sorted list, which the interval keeps between
 * notifications. Setters that write the boundaries directly first call StopFollowingShifts, while
 * the getters read through Interval(). A small separate record notes which slots are held in which
 * lists.
 */
#include "engine/model/DocumentInterval.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTableBase.h"
#include "engine/model/RunBase.h"
#include "platform/core/BinarySearch.h"
#include "platform/core/Types.h"

namespace zendrel {

namespace {

using TListener = IdxDocumentModelStructureChangedListener;

// A null list stays null, so "no ids yet" survives the copy; otherwise the result is a separate
// list that shares nothing with the source.
std::unique_ptr<std::vector<int32_t>> CopyOf(const std::vector<int32_t>* AList) {
  return AList ? std::make_unique<std::vector<int32_t>>(*AList) : nullptr;
}

} // namespace

// ---- TdxAnchorListSlots -------------------------------------------------------

namespace {

// The upper 32 bits name the list and the lower 32 the key. 0x500000001 and 0x500000002 are the
// same list under another key, so true; two identical values give false, and so do 0x500000001 and
// 0x600000001.
bool SameListOtherKey(uint64_t AKey, uint64_t AList) {
  return AKey != AList && (AKey >> 32) == (AList >> 32);
}

} // namespace

// Frees FFirst by moving the oldest later slot into it, so that later slots exist only while
// FFirst is taken and the order of adding is kept. With nothing to move up, FFirst goes back to
// its default value.
void TdxAnchorListSlots::DropFirst() {
  if (FLater && !FLater->empty()) {
    FFirst = FLater->front();
    FLater->erase(FLater->begin());
  } else {
    FFirst = TSlot();
  }
  // An emptied list is released at once, so holding a single slot costs no heap memory.
  if (FLater && FLater->empty())
    FLater.reset();
}

// Records a slot of a list. The first one sits in FFirst and further ones go behind it in FLater,
// so from FFirst to the end of FLater the slots stand in the order they were added. List 0 marks
// FFirst as free.
void TdxAnchorListSlots::Add(uint64_t AList, size_t ASlot) {
  // Slots recorded for this list under another key no longer count and are dropped before the new
  // one goes in.
  if (FLater)
    std::erase_if(*FLater,
                  [&](const TSlot& AOther) { return SameListOtherKey(AOther.List, AList); });
  // One DropFirst is enough: whatever moves up from FLater has just passed the sweep above. With
  // FFirst outdated and one other list's slot in FLater, that slot moves up and the new one is
  // appended behind it.
  if (FFirst.List == 0 || SameListOtherKey(FFirst.List, AList))
    DropFirst();
  if (FFirst.List == 0) {
    FFirst = {AList, ASlot};
    return;
  }
  if (!FLater)
    FLater = std::make_unique<std::vector<TSlot>>();
  FLater->push_back({AList, ASlot});
}

// Removes the slot added last for the list and hands it out, so repeated calls return a list's
// slots in reverse order of adding. FLater is searched from its end and FFirst, the oldest, comes
// last. When the list has no slot the result is false and ASlot is left as it was.
bool TdxAnchorListSlots::TakeLast(uint64_t AList, size_t& ASlot) {
  if (FLater)
    for (auto it = FLater->end(); it != FLater->begin();)
      if ((--it)->List == AList) {
        ASlot = it->Slot;
        // The erase invalidates the iterator, which is why the loop is left right after it.
        FLater->erase(it);
        if (FLater->empty())
          FLater.reset();
        return true;
      }
  if (FFirst.List != AList)
    return false;
  ASlot = FFirst.Slot;
  DropFirst();
  return true;
}

// Renumbers the one record that matches both list and old slot, for when an entry changes its
// place in the list. Its position in the order TakeLast goes by stays the same, and without a
// match nothing happens.
void TdxAnchorListSlots::Move(uint64_t AList, size_t AFrom, size_t ATo) {
  if (FFirst.List == AList && FFirst.Slot == AFrom) {
    FFirst.Slot = ATo;
    return;
  }
  if (FLater)
    for (TSlot& slot : *FLater)
      if (slot.List == AList && slot.Slot == AFrom) {
        slot.Slot = ATo;
        return;
      }
}

// ---- TdxDocumentModelPositionAnchor -----------------------------------------

TdxDocumentModelPositionAnchor::TdxDocumentModelPositionAnchor(
    TdxDocumentModelPosition* APos, std::vector<int32_t>* ANotChangeNotificationIds)
    : FPos(APos), FNotChangeNotificationIds(ANotChangeNotificationIds) {
  // The other methods use FPos without a check, so null is refused here. The anchor doesn't copy
  // the position but moves the caller's own, which must outlive it.
  if (!APos)
    RaiseInvalidArgumentObject(u"APos", nullptr);
}

// Starts without an id list; AddNotChangeNotificationId makes one of the anchor's own at the first
// id.
TdxDocumentModelPositionAnchor::TdxDocumentModelPositionAnchor(TdxDocumentModelPosition* APos)
    : TdxDocumentModelPositionAnchor(APos, nullptr) {}

TdxDocumentModelPositionAnchor::~TdxDocumentModelPositionAnchor() = default;

TdxDocumentModelPosition TdxDocumentModelPositionAnchor::Position() const {
  return *FPos;
}

// Remembers an edit whose reversal must not push this position along. The list is kept sorted and
// free of duplicates, which the binary search in CanChangePosition relies on: adding 5 to {3, 9}
// gives {3, 5, 9}, adding 9 changes nothing. Id 0 stands for no id and is ignored.
void TdxDocumentModelPositionAnchor::AddNotChangeNotificationId(int32_t AId) {
  if (AId == 0)
    return;
  if (!FNotChangeNotificationIds) {
    // This list dies with the anchor, so whoever needs the ids later has to copy them first, as
    // MoveBoundary does.
    FOwnedNotChangeNotificationIds = std::make_unique<std::vector<int32_t>>(1, AId);
    FNotChangeNotificationIds = FOwnedNotChangeNotificationIds.get();
    return;
  }
  // Here the ids go straight into the list the anchor was given, or into its own from an earlier
  // call.
  std::vector<int32_t>& ids = *FNotChangeNotificationIds;
  auto it = std::lower_bound(ids.begin(), ids.end(), AId);
  if (it == ids.end() || *it != AId)
    ids.insert(it, AId);
}

// False only for a remembered id. It settles the tie when something is inserted exactly at the
// position's run: normally the position moves behind it, but for a remembered id it stays in
// front.
bool TdxDocumentModelPositionAnchor::CanChangePosition(int32_t AId) const {
  if (!FNotChangeNotificationIds || AId == 0)
    return true;
  return !std::binary_search(FNotChangeNotificationIds->begin(), FNotChangeNotificationIds->end(),
                             AId);
}

bool TdxDocumentModelPositionAnchor::IsOwnPieceTable(const TdxCustomPieceTable* APieceTable) const {
  // A position without a piece table follows nothing.
  return APieceTable && APieceTable == FPos->PieceTable();
}

// Reads the length the run has now. RunSplit and RunJoined count on the notification coming after
// the edit, when this run has already been shortened or lengthened.
int32_t TdxDocumentModelPositionAnchor::RunLength(int32_t ARunIndex) const {
  return FPos->PieceTable()->Runs()->GetItem(ARunIndex)->Length();
}

bool TdxDocumentModelPositionAnchor::ParagraphInserted(int32_t AParagraphIndex, int32_t ARunIndex,
                                                       int32_t AHistoryNotificationId) {
  // With the position in paragraph 2, run 5, an insertion at paragraph 2, run 5 moves it to
  // paragraph 3, unless the id is remembered; one at paragraph 2, run 6 leaves it alone.
  int32_t paragraphIndex = FPos->ParagraphIndex();
  int32_t runIndex = FPos->RunIndex();
  // Only the paragraph index moves: the new paragraph mark arrives as a run
  // insertion of its own.
  if (AParagraphIndex < paragraphIndex || ARunIndex < runIndex ||
      (ARunIndex == runIndex && CanChangePosition(AHistoryNotificationId))) {
    FPos->SetParagraphIndex(WrapAdd(paragraphIndex, 1));
    return true;
  }
  return false;
}

// Removing paragraph 2 takes a position in paragraph 4 to paragraph 3. Removing the position's own
// paragraph keeps the index, which then names the paragraph that follows, and remembers the id so
// that ParagraphInserted can leave the position in place when the paragraph returns.
bool TdxDocumentModelPositionAnchor::ParagraphRemoved(int32_t AParagraphIndex,
                                                      int32_t AHistoryNotificationId) {
  int32_t paragraphIndex = FPos->ParagraphIndex();
  if (AParagraphIndex < paragraphIndex && paragraphIndex > 0) {
    FPos->SetParagraphIndex(paragraphIndex - 1);
    return true;
  }
  if (AParagraphIndex == paragraphIndex)
    AddNotChangeNotificationId(AHistoryNotificationId);
  // The result is false even when an id was just remembered; MoveBoundary stores the ids whatever
  // the result.
  return false;
}

bool TdxDocumentModelPositionAnchor::ParagraphMerged(int32_t AParagraphIndex, int32_t ARunIndex,
                                                     int32_t AHistoryNotificationId) {
  // For a position in paragraph 3, run 7, a merge reported at paragraph 3, run 7 moves it to
  // paragraph 2. One at paragraph 4, run 7 leaves it there but remembers the id.
  int32_t paragraphIndex = FPos->ParagraphIndex();
  int32_t runIndex = FPos->RunIndex();
  if (AParagraphIndex < paragraphIndex ||
      (AParagraphIndex == paragraphIndex && ARunIndex <= runIndex)) {
    // The index never drops below 0: a position in the first paragraph stays there and reports no
    // change.
    if (paragraphIndex <= 0)
      return false;
    FPos->SetParagraphIndex(paragraphIndex - 1);
    return true;
  }
  // Widened to 64 bits so that adding 1 cannot overflow for the largest paragraph index.
  if (int64_t{AParagraphIndex} == int64_t{paragraphIndex} + 1 && ARunIndex == runIndex)
    AddNotChangeNotificationId(AHistoryNotificationId);
  return false;
}

bool TdxDocumentModelPositionAnchor::RunInserted(int32_t ANewRunIndex, int32_t ALength,
                                                 int32_t AHistoryNotificationId) {
  // Run index, run start and log position move together, which keeps the offset within the run.
  // Run 4 starting at 10 with the position at 12 becomes, after 3 characters are inserted at run
  // 4, run 5 starting at 13 with the position at 15. Were the id remembered, the position would
  // stay at run 4, now the inserted run.
  int32_t runIndex = FPos->RunIndex();
  if (ANewRunIndex < runIndex ||
      (ANewRunIndex == runIndex && CanChangePosition(AHistoryNotificationId))) {
    FPos->SetRunIndex(WrapAdd(runIndex, 1));
    FPos->SetRunStartLogPosition(WrapAdd(FPos->RunStartLogPosition(), ALength));
    FPos->SetLogPosition(WrapAdd(FPos->LogPosition(), ALength));
    return true;
  }
  return false;
}

bool TdxDocumentModelPositionAnchor::RunRemoved(int32_t ARunIndex, int32_t ALength,
                                                int32_t AHistoryNotificationId) {
  int32_t runIndex = FPos->RunIndex();
  if (ARunIndex == runIndex) {
    // A position at the start of the removed run stays there and remembers
    // the edit, so that the undo re-inserting the run leaves it in front of
    // the run again; any other goes back to where the run started.
    if (FPos->GetRunOffset() == 0)
      AddNotChangeNotificationId(AHistoryNotificationId);
    else
      FPos->SetLogPosition(FPos->RunStartLogPosition());
    // True even if the numbers are unchanged, because the same run index now names the run that
    // followed the removed one.
    return true;
  }
  // A run before the position takes its length away from both log positions: removing run 2 of
  // length 5 turns run 4, start 10, position 12 into run 3, start 5, position 7.
  if (ARunIndex < runIndex) {
    FPos->SetRunIndex(runIndex - 1);
    FPos->SetRunStartLogPosition(WrapSub(FPos->RunStartLogPosition(), ALength));
    FPos->SetLogPosition(WrapSub(FPos->LogPosition(), ALength));
    return true;
  }
  return false;
}

// A split changes no text, so the log position never moves here; only the run it is counted from
// does.
bool TdxDocumentModelPositionAnchor::RunSplit(int32_t ARunIndex, int32_t ASplitOffset) {
  int32_t runIndex = FPos->RunIndex();
  if (ARunIndex < runIndex) {
    FPos->SetRunIndex(WrapAdd(runIndex, 1));
    return true;
  }
  // A position exactly at the split point goes to the second half.
  if (ARunIndex == runIndex && ASplitOffset <= FPos->GetRunOffset()) {
    // ARunIndex is by now the first half, so its length is the distance to the second. Run 4
    // starting at 10, split at offset 6, with the position at 16: the length reads 6, and the
    // position ends up in run 5 starting at 16, offset 0.
    FPos->SetRunStartLogPosition(WrapAdd(FPos->RunStartLogPosition(), RunLength(ARunIndex)));
    FPos->SetRunIndex(WrapAdd(runIndex, 1));
    return true;
  }
  return false;
}

// The reverse of RunSplit: the run after the joined one vanishes into it. Positions in the joined
// run itself keep their index and start, since its beginning has not moved.
bool TdxDocumentModelPositionAnchor::RunJoined(int32_t AJoinedRunIndex, int32_t ATailRunLength) {
  int32_t runIndex = FPos->RunIndex();
  // In 64 bits, so the index of the tail cannot overflow.
  int64_t tailRunIndex = int64_t{AJoinedRunIndex} + 1;
  if (tailRunIndex == runIndex) {
    // The tail now sits behind the head's own characters.
    int32_t headLength = WrapSub(RunLength(AJoinedRunIndex), ATailRunLength);
    // Say the joined run 4 now has 9 characters, 3 of them from the tail, which makes the head 6.
    // A position at 17 in run 5, start 16, becomes run 4, start 10, with its offset growing from 1
    // to 7.
    FPos->SetRunIndex(runIndex - 1);
    FPos->SetRunStartLogPosition(WrapSub(FPos->RunStartLogPosition(), headLength));
    return true;
  }
  if (tailRunIndex < runIndex) {
    FPos->SetRunIndex(runIndex - 1);
    return true;
  }
  return false;
}

// Serves merging and unmerging alike, so the sign of the delta gives the direction: 4 moves later
// positions forward by 4, -4 back again. A position inside the changed run is not moved, whatever
// its offset.
bool TdxDocumentModelPositionAnchor::RunShifted(int32_t ARunIndex, int32_t ADeltaRunLength) {
  if (ARunIndex < FPos->RunIndex()) {
    FPos->SetLogPosition(WrapAdd(FPos->LogPosition(), ADeltaRunLength));
    FPos->SetRunStartLogPosition(WrapAdd(FPos->RunStartLogPosition(), ADeltaRunLength));
    return true;
  }
  return false;
}

void TdxDocumentModelPositionAnchor::OnParagraphInserted(TdxCustomPieceTable* APieceTable, int32_t,
                                                         int32_t AParagraphIndex, int32_t ARunIndex,
                                                         TdxTableCell*, bool, int32_t,
                                                         int32_t AHistoryNotificationId) {
  // A notification for another piece table leaves the position and the flag untouched. One for the
  // own table replaces the flag instead of adding to it, so it speaks for the last such
  // notification only.
  if (IsOwnPieceTable(APieceTable))
    FPositionChanged = ParagraphInserted(AParagraphIndex, ARunIndex, AHistoryNotificationId);
}

void TdxDocumentModelPositionAnchor::OnParagraphRemoved(TdxCustomPieceTable* APieceTable, int32_t,
                                                        int32_t AParagraphIndex, int32_t,
                                                        int32_t AHistoryNotificationId) {
  if (IsOwnPieceTable(APieceTable))
    FPositionChanged = ParagraphRemoved(AParagraphIndex, AHistoryNotificationId);
}

void TdxDocumentModelPositionAnchor::OnParagraphMerged(TdxCustomPieceTable* APieceTable, int32_t,
                                                       int32_t AParagraphIndex, int32_t ARunIndex,
                                                       int32_t AHistoryNotificationId) {
  if (IsOwnPieceTable(APieceTable))
    FPositionChanged = ParagraphMerged(AParagraphIndex, ARunIndex, AHistoryNotificationId);
}

void TdxDocumentModelPositionAnchor::OnRunInserted(TdxCustomPieceTable* APieceTable, int32_t,
                                                   int32_t ANewRunIndex, int32_t ALength,
                                                   int32_t AHistoryNotificationId) {
  if (IsOwnPieceTable(APieceTable))
    FPositionChanged = RunInserted(ANewRunIndex, ALength, AHistoryNotificationId);
}

void TdxDocumentModelPositionAnchor::OnRunRemoved(TdxCustomPieceTable* APieceTable, int32_t,
                                                  int32_t ARunIndex, int32_t ALength,
                                                  int32_t AHistoryNotificationId) {
  if (IsOwnPieceTable(APieceTable))
    FPositionChanged = RunRemoved(ARunIndex, ALength, AHistoryNotificationId);
}

void TdxDocumentModelPositionAnchor::OnRunSplit(TdxCustomPieceTable* APieceTable, int32_t,
                                                int32_t ARunIndex, int32_t ASplitOffset) {
  if (IsOwnPieceTable(APieceTable))
    FPositionChanged = RunSplit(ARunIndex, ASplitOffset);
}

void TdxDocumentModelPositionAnchor::OnRunJoined(TdxCustomPieceTable* APieceTable, int32_t,
                                                 int32_t AJoinedRunIndex, int32_t,
                                                 int32_t ATailRunLength) {
  if (IsOwnPieceTable(APieceTable))
    FPositionChanged = RunJoined(AJoinedRunIndex, ATailRunLength);
}

void TdxDocumentModelPositionAnchor::OnRunMerged(TdxCustomPieceTable* APieceTable, int32_t,
                                                 int32_t ARunIndex, int32_t ADeltaRunLength) {
  if (IsOwnPieceTable(APieceTable))
    FPositionChanged = RunShifted(ARunIndex, ADeltaRunLength);
}

void TdxDocumentModelPositionAnchor::OnRunUnmerged(TdxCustomPieceTable* APieceTable, int32_t,
                                                   int32_t ARunIndex, int32_t ADeltaRunLength) {
  if (IsOwnPieceTable(APieceTable))
    FPositionChanged = RunShifted(ARunIndex, ADeltaRunLength);
}

// These four move nothing: an anchor follows paragraph and run notifications only.
void TdxDocumentModelPositionAnchor::OnFieldRemoved(TdxCustomPieceTable*, int32_t) {}
void TdxDocumentModelPositionAnchor::OnFieldInserted(TdxCustomPieceTable*, int32_t) {}
void TdxDocumentModelPositionAnchor::OnBeginMultipleRunSplit(TdxCustomPieceTable*) {}
void TdxDocumentModelPositionAnchor::OnEndMultipleRunSplit(TdxCustomPieceTable*) {}

// ---- TdxCustomDocumentInterval ----------------------------------------------

TdxCustomDocumentInterval::TdxCustomDocumentInterval(TdxCustomPieceTable* APieceTable)
    : FPieceTable(APieceTable), FInterval(APieceTable) {
  // The piece table is used without a check from here on, for the document model and for placing
  // boundaries.
  if (!APieceTable)
    RaiseInvalidArgumentObject(u"APieceTable", nullptr);
}

TdxCustomDocumentInterval::~TdxCustomDocumentInterval() = default;

TdxCustomDocumentModel* TdxCustomDocumentInterval::DocumentModel() const {
  return FPieceTable->DocumentModel();
}

// Start may lie behind End, as both are stored as they were set. Code that needs them in order
// asks NormalizedStart and NormalizedEnd.
int32_t TdxCustomDocumentInterval::Start() const {
  return Interval()->Start().LogPosition();
}

int32_t TdxCustomDocumentInterval::End() const {
  return Interval()->End().LogPosition();
}

int32_t TdxCustomDocumentInterval::Length() const {
  // Subtracted in 64 bits, since the difference of two 32-bit positions may not fit in 32. The
  // order of the boundaries doesn't matter: start 12 and end 5 give 7.
  int64_t difference = int64_t{End()} - Start();
  return static_cast<int32_t>(difference < 0 ? -difference : difference);
}

int32_t TdxCustomDocumentInterval::NormalizedStart() const {
  return Interval()->NormalizedStart().LogPosition();
}

int32_t TdxCustomDocumentInterval::NormalizedEnd() const {
  return Interval()->NormalizedEnd().LogPosition();
}

// Moves the start to a log position and has the piece table find the paragraph and run for it.
// Setting the current value again does nothing and raises no change.
void TdxCustomDocumentInterval::SetStart(int32_t AValue) {
  if (AValue == Start())
    return;
  StopFollowingShifts();
  TdxDocumentModelPosition& start = FInterval.Start();
  // A log position the piece table cannot place raises and leaves the
  // boundary as it was.
  TdxDocumentModelPosition previous = start;
  // Has to come before UpdateStartPosition, which takes the log position to look up from the
  // boundary itself.
  start.SetLogPosition(AValue);
  try {
    UpdateStartPosition();
  } catch (...) {
    // The whole position is put back, not just the log position, because the lookup may already
    // have changed the indexes. The error then passes on, and OnChanged is not reached.
    start.CopyFrom(previous);
    throw;
  }
  OnChanged(true, false);
}

void TdxCustomDocumentInterval::SetEnd(int32_t AValue) {
  if (AValue == End())
    return;
  StopFollowingShifts();
  TdxDocumentModelPosition& end = FInterval.End();
  // Kept for the same rollback as in SetStart.
  TdxDocumentModelPosition previous = end;
  end.SetLogPosition(AValue);
  try {
    UpdateEndPosition();
  } catch (...) {
    end.CopyFrom(previous);
    throw;
  }
  OnChanged(false, true);
}

// Takes over a position that is already complete, without a lookup or rollback. Its paragraph
// index, run index and run start must therefore fit its log position.
void TdxCustomDocumentInterval::SetStartCore(const TdxDocumentModelPosition& APos) {
  if (APos == Interval()->Start())
    return;
  StopFollowingShifts();
  FInterval.Start().CopyFrom(APos);
  OnChanged(true, false);
}

void TdxCustomDocumentInterval::SetEndCore(const TdxDocumentModelPosition& APos) {
  if (APos == Interval()->End())
    return;
  StopFollowingShifts();
  FInterval.End().CopyFrom(APos);
  OnChanged(false, true);
}

// Derives the start's paragraph and run again from its log position. It raises no change itself;
// SetStart does that once the lookup has succeeded.
void TdxCustomDocumentInterval::UpdateStartPosition() {
  StopFollowingShifts();
  FPieceTable->CalculateRunInfoStart(FInterval.Start().LogPosition(), FInterval);
}

void TdxCustomDocumentInterval::UpdateEndPosition() {
  StopFollowingShifts();
  FPieceTable->CalculateRunInfoEnd(FInterval.End().LogPosition(), FInterval);
}

// One OnChangedCore for an edit, even when both boundaries moved, and none when neither did.
void TdxCustomDocumentInterval::OnChanged(bool AStartChanged, bool AEndChanged) {
  if (AStartChanged || AEndChanged)
    OnChangedCore();
}

// Bounds are included: 5..10 contains 5..10 and 10..10, but not 4..6. AStart and AEnd are not put
// in order first, so the caller must pass them ascending.
bool TdxCustomDocumentInterval::Contains(int32_t AStart, int32_t AEnd) const {
  return AStart >= NormalizedStart() && AEnd <= NormalizedEnd();
}

bool TdxCustomDocumentInterval::Contains(const TdxCustomDocumentInterval* AInterval) const {
  return AInterval && AInterval->NormalizedStart() >= NormalizedStart() &&
         AInterval->NormalizedEnd() <= NormalizedEnd();
}

// Touching is enough: 5..10 intersects 10..12. As in Contains, the arguments must be ascending.
bool TdxCustomDocumentInterval::IntersectsWith(int32_t AStart, int32_t AEnd) const {
  return !(AEnd < NormalizedStart() || NormalizedEnd() < AStart);
}

bool TdxCustomDocumentInterval::IntersectsWith(const TdxCustomDocumentInterval* AInterval) const {
  return AInterval && AInterval->NormalizedEnd() >= NormalizedStart() &&
         NormalizedEnd() >= AInterval->NormalizedStart();
}

// Here touching is not enough: 5..10 and 10..12 don't intersect, while an empty interval at 7 does
// meet 5..10 and one at 5 does not.
bool TdxCustomDocumentInterval::IntersectsWithExcludingBounds(
    const TdxCustomDocumentInterval* AInterval) const {
  if (!AInterval)
    return false;
  // Two empty intervals at the same place count as intersecting. The strict comparisons below
  // would say no, as 5 < 5 is false.
  if (Length() == 0 && AInterval->Length() == 0 &&
      NormalizedStart() == AInterval->NormalizedStart())
    return true;
  return NormalizedStart() < AInterval->NormalizedEnd() &&
         AInterval->NormalizedStart() < NormalizedEnd();
}

// ---- TdxDocumentInterval ----------------------------------------------------

bool TdxDocumentInterval::MoveBoundary(bool AEnd, bool AUseNotChangedIds,
                                       const TListenerCall& ANotify) {
  // Start and end have an id list each, since one edit may have to pin one boundary and push the
  // other.
  std::unique_ptr<std::vector<int32_t>>& ids = AEnd ? NotChangedEndIds() : NotChangedStartIds();
  // The anchor works on the raw boundary itself, so there is no result to write back. The caller
  // must have called StopFollowingShifts before.
  TdxDocumentModelPositionAnchor anchor(AEnd ? &RawInterval()->End() : &RawInterval()->Start(),
                                        AUseNotChangedIds ? ids.get() : nullptr);
  ANotify(anchor);
  // Rescues a list the anchor made for itself, which would die with it. The copy is complete
  // before the old list is freed; that matters because the anchor may be pointing at that very
  // list. Afterwards only the anchor's flag is read.
  if (AUseNotChangedIds)
    ids = CopyOf(anchor.NotChangeNotificationIds());
  return anchor.PositionChanged();
}

void TdxDocumentInterval::NotifyBoundaries(bool AUseNotChangedIds, const TListenerCall& ANotify) {
  // Moved here one by one, the boundaries leave the order the recorded moves
  // rely on.
  StopFollowingShifts();
  // ANotify runs twice, once for each boundary, so it must be repeatable. Both boundaries are in
  // place before OnChanged, which keeps whoever reacts to it from seeing a half-moved interval.
  const bool startChanged = MoveBoundary(false, AUseNotChangedIds, ANotify);
  const bool endChanged = MoveBoundary(true, AUseNotChangedIds, ANotify);
  OnChanged(startChanged, endChanged);
}

void TdxDocumentInterval::ParagraphInserted(int32_t ASectionIndex, int32_t AParagraphIndex,
                                            int32_t ARunIndex, TdxTableCell* ACell,
                                            bool AIsParagraphMerged, int32_t AActualParagraphIndex,
                                            int32_t AHistoryNotificationId) {
  // The interval passes its own piece table, so the anchors accept the notification. True lends
  // them the id lists, which the paragraph changes as well as inserting and removing runs need.
  NotifyBoundaries(true, ListenerCall(&TListener::OnParagraphInserted, PieceTable(), ASectionIndex,
                                      AParagraphIndex, ARunIndex, ACell, AIsParagraphMerged,
                                      AActualParagraphIndex, AHistoryNotificationId));
}

void TdxDocumentInterval::ParagraphRemoved(int32_t ASectionIndex, int32_t AParagraphIndex,
                                           int32_t ARunIndex, int32_t AHistoryNotificationId) {
  NotifyBoundaries(true, ListenerCall(&TListener::OnParagraphRemoved, PieceTable(), ASectionIndex,
                                      AParagraphIndex, ARunIndex, AHistoryNotificationId));
}

void TdxDocumentInterval::ParagraphMerged(int32_t ASectionIndex, int32_t AParagraphIndex,
                                          int32_t ARunIndex, int32_t AHistoryNotificationId) {
  NotifyBoundaries(true, ListenerCall(&TListener::OnParagraphMerged, PieceTable(), ASectionIndex,
                                      AParagraphIndex, ARunIndex, AHistoryNotificationId));
}

void TdxDocumentInterval::RunInserted(int32_t AParagraphIndex, int32_t ANewRunIndex,
                                      int32_t ALength, int32_t AHistoryNotificationId) {
  NotifyBoundaries(true, ListenerCall(&TListener::OnRunInserted, PieceTable(), AParagraphIndex,
                                      ANewRunIndex, ALength, AHistoryNotificationId));
}

void TdxDocumentInterval::RunJoined(int32_t AParagraphIndex, int32_t AJoinedRunIndex,
                                    int32_t ASplitOffset, int32_t ATailRunLength) {
  // No id lists here, nor for splitting, merging and unmerging: these notifications carry no
  // history id, and the anchor neither consults nor adds to a list for them.
  NotifyBoundaries(false, ListenerCall(&TListener::OnRunJoined, PieceTable(), AParagraphIndex,
                                       AJoinedRunIndex, ASplitOffset, ATailRunLength));
}

void TdxDocumentInterval::RunRemoved(int32_t AParagraphIndex, int32_t ARunIndex, int32_t ALength,
                                     int32_t AHistoryNotificationId) {
  NotifyBoundaries(true, ListenerCall(&TListener::OnRunRemoved, PieceTable(), AParagraphIndex,
                                      ARunIndex, ALength, AHistoryNotificationId));
}

void TdxDocumentInterval::RunSplit(int32_t AParagraphIndex, int32_t ARunIndex,
                                   int32_t ASplitOffset) {
  NotifyBoundaries(false, ListenerCall(&TListener::OnRunSplit, PieceTable(), AParagraphIndex,
                                       ARunIndex, ASplitOffset));
}

void TdxDocumentInterval::RunMerged(int32_t AParagraphIndex, int32_t ARunIndex,
                                    int32_t ADeltaRunLength) {
  NotifyBoundaries(false, ListenerCall(&TListener::OnRunMerged, PieceTable(), AParagraphIndex,
                                       ARunIndex, ADeltaRunLength));
}

void TdxDocumentInterval::RunUnmerged(int32_t AParagraphIndex, int32_t ARunIndex,
                                      int32_t ADeltaRunLength) {
  NotifyBoundaries(false, ListenerCall(&TListener::OnRunUnmerged, PieceTable(), AParagraphIndex,
                                       ARunIndex, ADeltaRunLength));
}

// ---- TdxChangeableDocumentInterval ------------------------------------------

void TdxChangeableDocumentInterval::SetEnd(int32_t AValue) {
  // Adds nothing to the base setter; the rollback and the change notification are the same.
  TdxCustomDocumentInterval::SetEnd(AValue);
}

void TdxChangeableDocumentInterval::SetStart(int32_t AValue) {
  TdxCustomDocumentInterval::SetStart(AValue);
}

// ---- TdxDocumentIntervalComparer --------------------------------------------

int32_t TdxDocumentIntervalComparer::Compare(const TdxDocumentInterval* ALeft,
                                             const TdxDocumentInterval* ARight) const {
  // Orders by start, then by end: 3..8, 3..9, 4..4. The boundaries are taken as stored, not
  // normalized, so an interval from 10 back to 5 sorts by 10.
  if (!ALeft)
    RaiseInvalidArgumentObject(u"ALeft", nullptr);
  if (!ARight)
    RaiseInvalidArgumentObject(u"ARight", nullptr);
  if (ALeft->Start() != ARight->Start())
    return ALeft->Start() < ARight->Start() ? -1 : 1;
  if (ALeft->End() != ARight->End())
    return ALeft->End() < ARight->End() ? -1 : 1;
  return 0;
}

// ---- TdxDocumentIntervalCollection ------------------------------------------

TdxDocumentIntervalCollection::TdxDocumentIntervalCollection(ConstructKey,
                                                             TdxCustomPieceTable* APieceTable)
    : FPieceTable(APieceTable) {
  if (!APieceTable)
    RaiseInvalidArgumentObject(u"APieceTable", nullptr);
}

TdxDocumentIntervalCollection::~TdxDocumentIntervalCollection() = default;

// Must run before the collection is used, as the methods below read FInnerList unchecked. The list
// isn't made in the constructor because a derived class's CreateInnerList could not be reached
// from there.
void TdxDocumentIntervalCollection::AfterConstruction() {
  FInnerList = CreateInnerList();
  if (!FInnerList)
    RaiseInternalError();
}

std::unique_ptr<TdxDocumentIntervalList> TdxDocumentIntervalCollection::CreateInnerList() {
  return std::make_unique<TdxDocumentIntervalList>();
}

std::unique_ptr<TdxDocumentIntervalComparer> TdxDocumentIntervalCollection::CreateComparer() {
  return std::make_unique<TdxDocumentIntervalComparer>();
}

int32_t TdxDocumentIntervalCollection::Count() const {
  return FInnerList->Count();
}

TdxDocumentInterval* TdxDocumentIntervalCollection::GetItem(int32_t AIndex) const {
  return (*FInnerList)[AIndex];
}

// Takes ownership and returns the index the interval was given by its order.
int32_t TdxDocumentIntervalCollection::Add(std::unique_ptr<TdxDocumentInterval> AValue) {
  if (!AValue)
    RaiseInvalidArgumentObject(u"AValue", nullptr);
  return AddCore(std::move(AValue));
}

int32_t TdxDocumentIntervalCollection::AddCore(std::unique_ptr<TdxDocumentInterval> AValue) {
  std::unique_ptr<TdxDocumentIntervalComparer> comparer = CreateComparer();
  // A plain pointer for the comparisons, as AValue itself is moved away into Insert.
  const TdxDocumentInterval* value = AValue.get();
  // After every interval equal to the new one, found by halving too: a
  // collection may hold thousands of equal ranges (one per user). One that
  // sorts after the last goes at the end at once: intervals are mostly added
  // in document order, and the halving reads a dozen scattered intervals.
  const int32_t count = Count();
  if (count > 0 && comparer->Compare(GetItem(count - 1), value) <= 0) {
    Insert(count, std::move(AValue));
    return count;
  }
  int32_t index = 0;
  // Everything before index sorts no later than the new interval, everything from high on sorts
  // after it. With starts 1, 3, 3, 7 and equal ends for the 3s, another 3 looks at index 2, then
  // at 3, and is inserted at 3. This works only while the list is in the comparer's order.
  for (int32_t high = count; index < high;) {
    const int32_t middle = index + (high - index) / 2;
    if (comparer->Compare(GetItem(middle), value) <= 0)
      index = middle + 1;
    else
      high = middle;
  }
  Insert(index, std::move(AValue));
  return index;
}

// Puts the interval exactly at AIndex without checking the order, so a caller choosing the index
// itself is responsible for keeping the list sorted for AddCore.
void TdxDocumentIntervalCollection::Insert(int32_t AIndex,
                                           std::unique_ptr<TdxDocumentInterval> AValue) {
  if (!AValue)
    RaiseInvalidArgumentObject(u"AValue", nullptr);
  InsertCore(AIndex, std::move(AValue));
  // Raised last, so a handler already finds the new interval at AIndex.
  RaiseInserted(AIndex);
}

void TdxDocumentIntervalCollection::InsertCore(int32_t AIndex,
                                               std::unique_ptr<TdxDocumentInterval> AValue) {
  FInnerList->Insert(AIndex, std::move(AValue));
}

// With AOwns the interval is destroyed and the result is null; without it the interval leaves the
// list alive and belongs to the caller.
std::unique_ptr<TdxDocumentInterval> TdxDocumentIntervalCollection::Delete(int32_t AIndex,
                                                                           bool AOwns) {
  std::unique_ptr<TdxDocumentInterval> result = DeleteCore(AIndex, AOwns);
  // By now the interval is gone: AIndex names the one that followed it, or equals Count if it was
  // the last.
  RaiseRemoved(AIndex);
  return result;
}

std::unique_ptr<TdxDocumentInterval> TdxDocumentIntervalCollection::DeleteCore(int32_t AIndex,
                                                                               bool AOwns) {
  if (AOwns) {
    FInnerList->Delete(AIndex);
    return nullptr;
  }
  return FInnerList->Extract(AIndex);
}

void TdxDocumentIntervalCollection::Raise(TdxDocumentIntervalEvent& AEvent, int32_t AIndex) {
  if (AEvent.Empty())
    return;
  TdxDocumentIntervalEventArgs args(AIndex);
  AEvent.Invoke(this, args);
}

void TdxDocumentIntervalCollection::RaiseInserted(int32_t AIndex) {
  Raise(FOnInserted, AIndex);
}

void TdxDocumentIntervalCollection::RaiseRemoved(int32_t AIndex) {
  Raise(FOnRemoved, AIndex);
}

void TdxDocumentIntervalCollection::ForEach(const TAction& AAction) {
  ForEachCore(AAction);
}

void TdxDocumentIntervalCollection::ForEachCore(const TAction& AAction) {
  // Count is read anew in each round, so an action may remove intervals without running past the
  // end. If it removes the current one, though, the next moves into its index and is skipped.
  for (int32_t i = 0; i < Count(); ++i)
    AAction(GetItem(i));
}

int32_t TdxDocumentIntervalCollection::IndexOf(const TdxDocumentInterval* AItem) const {
  return IndexOfCore(AItem);
}

int32_t TdxDocumentIntervalCollection::IndexOfCore(const TdxDocumentInterval* AItem) const {
  return FInnerList->IndexOf(AItem);
}

int32_t TdxDocumentIntervalCollection::BinarySearch(const TComparison& APredicate) const {
  return BinarySearchCore(APredicate);
}

int32_t TdxDocumentIntervalCollection::BinarySearchCore(const TComparison& APredicate) const {
  // The predicate is given an interval for each index probed. The intervals must stand in the
  // order it judges by, or the search goes astray.
  return BinarySearchIndex(Count(), [&](int32_t AIndex) { return APredicate(GetItem(AIndex)); });
}

void TdxDocumentIntervalCollection::PassOn(const TdxStructureChangedListenerCall& AAction) {
  // A listener that removes intervals makes the later indexes raise the list
  // index error instead of reading past the end.
  int32_t count = Count();
  // The count is fixed before the first call, so intervals appended by a listener don't get this
  // notification.
  for (int32_t i = 0; i < count; ++i)
    AAction(*GetItem(i));
}

void TdxDocumentIntervalCollection::OnRunInserted(TdxCustomPieceTable* APieceTable,
                                                  int32_t AParagraphIndex, int32_t ANewRunIndex,
                                                  int32_t ALength, int32_t AHistoryNotificationId) {
  // Reports on piece tables the collection doesn't accept end here; the Core method passes the
  // rest on to every interval without asking again.
  if (AcceptsReportsOf(APieceTable))
    OnRunInsertedCore(APieceTable, AParagraphIndex, ANewRunIndex, ALength, AHistoryNotificationId);
}

void TdxDocumentIntervalCollection::OnRunInsertedCore(TdxCustomPieceTable* APieceTable,
                                                      int32_t AParagraphIndex, int32_t ANewRunIndex,
                                                      int32_t ALength,
                                                      int32_t AHistoryNotificationId) {
  PassOn(ListenerCall(&TListener::OnRunInserted, APieceTable, AParagraphIndex, ANewRunIndex,
                      ALength, AHistoryNotificationId));
}

void TdxDocumentIntervalCollection::OnRunMerged(TdxCustomPieceTable* APieceTable,
                                                int32_t AParagraphIndex, int32_t ARunIndex,
                                                int32_t ADeltaRunLength) {
  if (AcceptsReportsOf(APieceTable))
    OnRunMergedCore(APieceTable, AParagraphIndex, ARunIndex, ADeltaRunLength);
}

void TdxDocumentIntervalCollection::OnRunMergedCore(TdxCustomPieceTable* APieceTable,
                                                    int32_t AParagraphIndex, int32_t ARunIndex,
                                                    int32_t ADeltaRunLength) {
  // Each interval gets the same arguments, in list order, and adjusts its own boundaries.
  PassOn(ListenerCall(&TListener::OnRunMerged, APieceTable, AParagraphIndex, ARunIndex,
                      ADeltaRunLength));
}

} // namespace zendrel
