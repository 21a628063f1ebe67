/*
 * Keeps spelling intervals of a piece table in document order, so that they can be found by binary
 * search, and moves them along when runs and paragraphs change. An interval covers the positions
 * from its start up to, but not including, its end. Lookups return a found index, or the
 * complement of the place where an interval would be inserted, and the insertions rely on that.
 * Structure changes are passed to the intervals as listener calls. The unchecked collection also
 * cuts and joins its intervals, and the ignored list adds a list of words that are ignored
 * everywhere.
 */
#include "engine/spelling/SpellCheckerIntervals.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/SimplePieceTable.h"
#include "platform/core/BinarySearch.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

using TListener = IdxDocumentModelStructureChangedListener;

} // namespace

// The interval has no positions from here; set its start and end before adding it to a collection,
// which places it by its start.
TdxMisspelledInterval::TdxMisspelledInterval(TdxCustomPieceTable* APieceTable,
                                             TdxSpellingError AErrorType)
    : TdxSpellCheckerInterval(APieceTable), FErrorType(AErrorType) {}

// ---- TdxSpellCheckerIntervalCollection --------------------------------------------

template <class T>
TdxSpellCheckerIntervalCollection<T>::TdxSpellCheckerIntervalCollection(
    TdxSimplePieceTable* APieceTable)
    : FPieceTable(APieceTable) {
  if (!APieceTable)
    RaiseInternalError();
}

template <class T>
TdxSpellCheckerIntervalCollection<T>::~TdxSpellCheckerIntervalCollection() = default;

// An interval that shrinks to nothing stays in the list here; the unchecked collection has its own
// version that deletes it.
template <class T>
void TdxSpellCheckerIntervalCollection<T>::RunRemoved(int32_t AParagraphIndex, int32_t ARunIndex,
                                                      int32_t ALength,
                                                      int32_t AHistoryNotificationId) {
  ForEachInterval(ARunIndex, ListenerCall(&TListener::OnRunRemoved, FPieceTable, AParagraphIndex,
                                          ARunIndex, ALength, AHistoryNotificationId));
}

template <class T>
void TdxSpellCheckerIntervalCollection<T>::RunInserted(int32_t AParagraphIndex,
                                                       int32_t ANewRunIndex, int32_t ALength,
                                                       int32_t AHistoryNotificationId) {
  ForEachInterval(ANewRunIndex,
                  ListenerCall(&TListener::OnRunInserted, FPieceTable, AParagraphIndex,
                               ANewRunIndex, ALength, AHistoryNotificationId));
}

template <class T>
void TdxSpellCheckerIntervalCollection<T>::RunMerged(int32_t AParagraphIndex, int32_t ARunIndex,
                                                     int32_t ADeltaRunLength) {
  ForEachInterval(ARunIndex, ListenerCall(&TListener::OnRunMerged, FPieceTable, AParagraphIndex,
                                          ARunIndex, ADeltaRunLength));
}

template <class T>
void TdxSpellCheckerIntervalCollection<T>::ParagraphRemoved(int32_t ASectionIndex,
                                                            int32_t AParagraphIndex,
                                                            int32_t ARunIndex,
                                                            int32_t AHistoryNotificationId) {
  // Starting from run 0 passes over no interval, since no end lies in a run before it. A paragraph
  // change is thus reported to the whole list, unlike a run change.
  ForEachInterval(0, ListenerCall(&TListener::OnParagraphRemoved, FPieceTable, ASectionIndex,
                                  AParagraphIndex, ARunIndex, AHistoryNotificationId));
}

template <class T>
void TdxSpellCheckerIntervalCollection<T>::ParagraphMerged(int32_t ASectionIndex,
                                                           int32_t AParagraphIndex,
                                                           int32_t ARunIndex,
                                                           int32_t AHistoryNotificationId) {
  ForEachInterval(0, ListenerCall(&TListener::OnParagraphMerged, FPieceTable, ASectionIndex,
                                  AParagraphIndex, ARunIndex, AHistoryNotificationId));
}

template <class T>
void TdxSpellCheckerIntervalCollection<T>::ParagraphInserted(
    int32_t ASectionIndex, int32_t AParagraphIndex, int32_t ARunIndex, TdxTableCell* ACell,
    bool AIsParagraphMerged, int32_t AActualParagraphIndex, int32_t AHistoryNotificationId) {
  ForEachInterval(0, ListenerCall(&TListener::OnParagraphInserted, FPieceTable, ASectionIndex,
                                  AParagraphIndex, ARunIndex, ACell, AIsParagraphMerged,
                                  AActualParagraphIndex, AHistoryNotificationId));
}

template <class T>
void TdxSpellCheckerIntervalCollection<T>::RunSplit(int32_t AParagraphIndex, int32_t ARunIndex,
                                                    int32_t ASplitOffset) {
  ForEachInterval(ARunIndex, ListenerCall(&TListener::OnRunSplit, FPieceTable, AParagraphIndex,
                                          ARunIndex, ASplitOffset));
}

template <class T>
void TdxSpellCheckerIntervalCollection<T>::RunJoined(int32_t AParagraphIndex,
                                                     int32_t AJoinedRunIndex, int32_t ASplitOffset,
                                                     int32_t ATailRunLength) {
  // The joined run's index is the starting point, so intervals that end in an earlier run are not
  // notified.
  ForEachInterval(AJoinedRunIndex,
                  ListenerCall(&TListener::OnRunJoined, FPieceTable, AParagraphIndex,
                               AJoinedRunIndex, ASplitOffset, ATailRunLength));
}

template <class T>
void TdxSpellCheckerIntervalCollection<T>::RunUnmerged(int32_t AParagraphIndex, int32_t ARunIndex,
                                                       int32_t ADeltaRunLength) {
  ForEachInterval(ARunIndex, ListenerCall(&TListener::OnRunUnmerged, FPieceTable, AParagraphIndex,
                                          ARunIndex, ADeltaRunLength));
}

// An edit of run R moves only positions in run R or after it, so the
// intervals ending in an earlier run are passed over: with the ends in
// document order, typing costs the intervals after the caret, not all of
// them.
template <class T>
void TdxSpellCheckerIntervalCollection<T>::ForEachInterval(
    int32_t AFirstRunIndex, const TdxStructureChangedListenerCall& ANotify) {
  // The starting index is found once, before the first notification, while the ends still carry
  // the run indexes from before the change. A notification must not add or remove intervals.
  for (int32_t i = FirstEndingInOrAfterRun(AFirstRunIndex); i < FInnerList.Count(); ++i)
    ANotify(*FInnerList[i]);
}

template <class T>
int32_t TdxSpellCheckerIntervalCollection<T>::FirstEndingInOrAfterRun(int32_t ARunIndex) const {
  // Halves the range until low is the first interval whose end is not in an earlier run. With ends
  // in runs 2, 4, 4, 7 and ARunIndex 4, high drops to 2 and then 1, low rises to 1, and 1 is
  // returned. If all the ends lie earlier, the result is Count() and the caller's loop does
  // nothing.
  int32_t low = 0;
  int32_t high = FInnerList.Count();
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (FInnerList[middle]->Interval()->End().RunIndex() < ARunIndex)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

template <class T>
void TdxSpellCheckerIntervalCollection<T>::Clear() {
  FInnerList.Clear();
}

template <class T>
void TdxSpellCheckerIntervalCollection<T>::Add(std::unique_ptr<T> ANewInterval) {
  if (!ANewInterval)
    RaiseInternalError();
  // Only the start is tested against the list. The caller must see to it that the end does not
  // reach into the next interval, as the searches depend on intervals that do not overlap.
  const int32_t index = BinarySearch(ANewInterval->Start());
  if (index >= 0)
    RaiseInternalError();
  // With [0, 5) and [10, 15) listed, a start of 7 gives index -2, whose complement 1 is the place
  // between them.
  FInnerList.Insert(~index, std::move(ANewInterval));
}

// Returns the intervals that overlap the range, as borrowed pointers in document order. With [0,
// 5), [10, 15) and [20, 25) listed, the range 5 to 20 gives first 1 and last 1, so just [10, 15).
template <class T>
std::vector<T*> TdxSpellCheckerIntervalCollection<T>::GetIntervals(int32_t AStart,
                                                                   int32_t AEnd) const {
  int32_t first = BinarySearch(AStart);
  if (first < 0)
    first = ~first;
  // AEnd is exclusive, so the search is for the position before it; the maximum keeps that
  // position from falling below 0.
  int32_t last = BinarySearch(std::max(AEnd, 1) - 1);
  // A miss gives the insertion place, and the last interval before the position is one less. If
  // that is below first, the result is empty.
  if (last < 0)
    last = ~last - 1;
  std::vector<T*> result;
  for (int32_t i = first; i <= last; ++i)
    result.push_back(FInnerList[i]);
  return result;
}

template <class T>
T* TdxSpellCheckerIntervalCollection<T>::FindInterval(int32_t APosition) const {
  const int32_t index = BinarySearch(APosition);
  if (index >= 0)
    return FInnerList[index];
  // A position just behind an interval counts as a hit, for example 5 for [0, 5). An interval that
  // starts at 5 takes precedence, because the search above finds it first.
  const int32_t before = ~index - 1;
  if (before >= 0 && FInnerList[before]->End() == APosition)
    return FInnerList[before];
  return nullptr;
}

template <class T>
T* TdxSpellCheckerIntervalCollection<T>::FindInterval(int32_t AStart, int32_t AEnd) const {
  // Any overlap is enough, the bounds need not be equal. If several intervals overlap the range,
  // the result is the one the search meets first, not necessarily the leftmost.
  const int32_t index = BinarySearch(AStart, AEnd);
  return index >= 0 ? FInnerList[index] : nullptr;
}

// The intervals are destroyed, so the pointers in ARange are dead afterwards. None may occur
// twice: Remove reads the interval's start before looking it up.
template <class T>
void TdxSpellCheckerIntervalCollection<T>::RemoveRange(const std::vector<T*>& ARange) {
  for (T* interval : ARange)
    Remove(interval);
}

template <class T>
void TdxSpellCheckerIntervalCollection<T>::RemoveRange(int32_t AStart, int32_t AEnd) {
  // Whole intervals go, even where they reach outside the range: removing 4 to 6 deletes all of
  // [0, 5).
  RemoveRange(GetIntervals(AStart, AEnd));
}

template <class T>
void TdxSpellCheckerIntervalCollection<T>::Remove(T* AInterval) {
  const int32_t index = IndexOf(AInterval);
  // An interval that is not listed is ignored without an error.
  if (index >= 0)
    FInnerList.Delete(index);
}

template <class T>
void TdxSpellCheckerIntervalCollection<T>::Remove(int32_t APosition) {
  // Uses the lookup that also accepts a position equal to an interval's end, so such an interval
  // is removed as well.
  if (T* interval = FindInterval(APosition))
    Remove(interval);
}

template <class T>
std::vector<std::unique_ptr<T>>
TdxSpellCheckerIntervalCollection<T>::ExtractRange(const std::vector<T*>& ARange) {
  std::vector<std::unique_ptr<T>> result;
  // Takes the intervals out without destroying them and hands their ownership to the caller.
  // Pointers that are not listed are skipped, so the result may be shorter than ARange.
  for (T* interval : ARange)
    if (std::unique_ptr<T> extracted = Extract(interval))
      result.push_back(std::move(extracted));
  return result;
}

template <class T>
std::vector<std::unique_ptr<T>> TdxSpellCheckerIntervalCollection<T>::ExtractRange(int32_t AStart,
                                                                                   int32_t AEnd) {
  return ExtractRange(GetIntervals(AStart, AEnd));
}

template <class T>
std::unique_ptr<T> TdxSpellCheckerIntervalCollection<T>::Extract(T* AInterval) {
  const int32_t index = IndexOf(AInterval);
  return index < 0 ? nullptr : FInnerList.Extract(index);
}

// A listed interval is found by its start; an empty one holds no position,
// so it, and any interval not kept in order, is looked for one by one.
template <class T>
int32_t TdxSpellCheckerIntervalCollection<T>::IndexOf(const T* AInterval) const {
  if (!AInterval)
    return -1;
  const int32_t index = BinarySearch(AInterval->Start());
  // The search may hit a different interval that covers the same start, so the object itself is
  // compared before the index is trusted.
  if (index >= 0 && FInnerList[index] == AInterval)
    return index;
  return FInnerList.IndexOf(AInterval);
}

template <class T>
std::unique_ptr<T> TdxSpellCheckerIntervalCollection<T>::Extract(int32_t APosition) {
  T* interval = FindInterval(APosition);
  return interval ? Extract(interval) : nullptr;
}

template <class T>
int32_t TdxSpellCheckerIntervalCollection<T>::BinarySearch(int32_t APosition) const {
  // The callback returns 1 for an interval behind the position and -1 for one before it. For [10,
  // 15), position 9 gives 1, positions 10 to 14 give 0, and 15 gives -1.
  return BinarySearchIndex(FInnerList.Count(), [&](int32_t AIndex) {
    const T* interval = FInnerList[AIndex];
    if (interval->Start() > APosition)
      return 1;
    return interval->End() <= APosition ? -1 : 0;
  });
}

template <class T>
int32_t TdxSpellCheckerIntervalCollection<T>::BinarySearch(int32_t AStart, int32_t AEnd) const {
  return BinarySearchIndex(FInnerList.Count(), [&](int32_t AIndex) {
    const T* interval = FInnerList[AIndex];
    // Intervals that merely touch the range do not match: [10, 15) matches 14 to 30 but not 15 to
    // 20.
    if (interval->Start() >= AEnd)
      return 1;
    return interval->End() <= AStart ? -1 : 0;
  });
}

// The member bodies are in this source file, so other units can link only to the types
// instantiated here. A collection of a new interval type needs its own line.
template class TdxSpellCheckerIntervalCollection<TdxMisspelledInterval>;
template class TdxSpellCheckerIntervalCollection<TdxUncheckedInterval>;

// ---- TdxMisspelledIntervalCollection ----------------------------------------------

void TdxMisspelledIntervalCollection::AddIfNotExists(
    std::unique_ptr<TdxMisspelledInterval> ANewInterval) {
  if (!ANewInterval)
    RaiseInternalError();
  // Unlike the base Add, an occupied start is not an error by itself; the bounds decide below.
  const int32_t index = BinarySearch(ANewInterval->Start());
  if (index < 0) {
    InnerList().Insert(~index, std::move(ANewInterval));
    return;
  }
  // An interval with the same bounds is accepted and the new one is destroyed on return. The error
  // types are not compared, so the existing one stays. Different bounds raise an error.
  const TdxMisspelledInterval* existing = InnerList()[index];
  if (existing->Start() != ANewInterval->Start() || existing->End() != ANewInterval->End())
    RaiseInternalError();
}

// ---- TdxIgnoredList -----------------------------------------------------------------

void TdxIgnoredList::Clear() {
  // The qualified call empties the interval list; the words are kept separately and need their own
  // clearing.
  TdxSpellCheckerIntervalCollection::Clear();
  FIgnoreAllList.clear();
}

void TdxIgnoredList::Add(std::unique_ptr<TdxMisspelledInterval> ANewInterval) {
  // Ownership moves on to the base, whose rules on null and occupied starts apply here too.
  TdxSpellCheckerIntervalCollection::Add(std::move(ANewInterval));
}

bool TdxIgnoredList::Contains(int32_t AStart, int32_t AEnd, const String& AWord) const {
  // The word list is asked first. An ignored interval then counts even if it only overlaps the
  // range: with [10, 15) ignored, 12 to 20 is contained as well.
  return Contains(AWord) || FindInterval(AStart, AEnd);
}

bool TdxIgnoredList::Contains(const String& AWord) const {
  return std::any_of(FIgnoreAllList.begin(), FIgnoreAllList.end(),
                     [&](const String& AItem) { return SameText(AItem, AWord); });
}

void TdxIgnoredList::Add(const String& AWord) {
  // No check for duplicates is made, so a word added twice is stored twice.
  FIgnoreAllList.push_back(AWord);
}

bool TdxIgnoredList::Remove(const String& AWord) {
  // Uses the same comparison as Contains, so any spelling that is found there can be removed here.
  // Only the first match is erased; a word stored twice stays ignored until a second call.
  auto found = std::find_if(FIgnoreAllList.begin(), FIgnoreAllList.end(),
                            [&](const String& AItem) { return SameText(AItem, AWord); });
  if (found == FIgnoreAllList.end())
    return false;
  FIgnoreAllList.erase(found);
  return true;
}

void TdxIgnoredList::Add(const TdxDocumentModelPosition& AStart,
                         const TdxDocumentModelPosition& AEnd) {
  auto interval =
      std::make_unique<TdxMisspelledInterval>(PieceTable(), TdxSpellingError::seUnknown);
  // Both positions are set before Add, since the base looks up the place by the interval's start.
  interval->SetStartCore(AStart);
  interval->SetEndCore(AEnd);
  Add(std::move(interval));
}

// ---- TdxUncheckedIntervalCollection -----------------------------------------------

void TdxUncheckedIntervalCollection::RunRemoved(int32_t AParagraphIndex, int32_t ARunIndex,
                                                int32_t ALength, int32_t AHistoryNotificationId) {
  // Runs backwards because it deletes: a removal at i shifts only the intervals already visited,
  // and the indexes still to come stay right.
  for (int32_t i = Count() - 1; i >= 0; --i) {
    TdxUncheckedInterval* interval = InnerList()[i];
    interval->OnRunRemoved(PieceTable(), AParagraphIndex, ARunIndex, ALength,
                           AHistoryNotificationId);
    if (interval->Length() == 0)
      InnerList().Delete(i);
  }
}

void TdxUncheckedIntervalCollection::Add(std::unique_ptr<TdxUncheckedInterval> ANewInterval) {
  if (!ANewInterval)
    RaiseInternalError();
  const TdxDocumentModelPosition start = ANewInterval->Interval()->Start();
  const TdxDocumentModelPosition end = ANewInterval->Interval()->End();
  // Clears the new interval's range first, cutting older intervals at its bounds. Adding [5, 10)
  // to [0, 20) leaves [0, 5) and [10, 20), inserts the new one between them and then joins the
  // three back into [0, 20).
  RemoveRange(ObtainIntervals(start, end));
  const int32_t index = BinarySearch(ANewInterval->Start());
  if (index >= 0)
    RaiseInternalError();
  InnerList().Insert(~index, std::move(ANewInterval));
  // The new interval may be merged away here and destroyed, so a pointer to it must not be used
  // after Add.
  MergeWithNeighbours(~index);
}

bool TdxUncheckedIntervalCollection::SplitIntervalAt(int32_t AIndex,
                                                     const TdxDocumentModelPosition& APos) {
  TdxUncheckedInterval* interval = InnerList()[AIndex];
  // Both comparisons are strict, so a cut at a bound does nothing and no empty piece is created.
  if (!(interval->Start() < APos.LogPosition() && APos.LogPosition() < interval->End()))
    return false;
  auto tail = std::make_unique<TdxUncheckedInterval>(PieceTable());
  tail->SetStartCore(APos);
  // The tail copies the old end, so this must happen before the original interval is shortened to
  // APos below.
  tail->SetEndCore(interval->Interval()->End());
  InnerList().Insert(AIndex + 1, std::move(tail));
  interval->SetEndCore(APos);
  return true;
}

void TdxUncheckedIntervalCollection::MergeWithNeighbours(int32_t AIndex) {
  ObjectList<TdxUncheckedInterval>& list = InnerList();
  int32_t index = AIndex;
  // The left neighbour takes over the end and the interval at index is deleted. Stepping index
  // back makes the check for the right neighbour start from the joined interval.
  if (index > 0 && list[index - 1]->End() == list[index]->Start()) {
    list[index - 1]->SetEndCore(list[index]->Interval()->End());
    list.Delete(index);
    --index;
  }
  if (index < list.Count() - 1 && list[index]->End() == list[index + 1]->Start()) {
    list[index]->SetEndCore(list[index + 1]->Interval()->End());
    list.Delete(index + 1);
  }
}

std::vector<TdxUncheckedInterval*>
TdxUncheckedIntervalCollection::ObtainIntervals(const TdxDocumentModelPosition& AStart,
                                                const TdxDocumentModelPosition& AEnd) {
  // Returns the intervals lying within the two positions, cutting those that cross a bound, so the
  // call may change the list even if the caller uses nothing of the result.
  int32_t first = BinarySearch(AStart.LogPosition());
  if (first >= 0) {
    // After a cut the part before AStart keeps its index and the part inside the range follows it,
    // hence the step forward.
    if (SplitIntervalAt(first, AStart))
      ++first;
  } else
    first = ~first;
  // Searched after the first cut, so the index already counts the added piece. For [0, 20) and the
  // range 5 to 10, the first cut gives [0, 5) and [5, 20), and position 9 is then found at index
  // 1.
  int32_t last = BinarySearch(std::max(AEnd.LogPosition(), 1) - 1);
  // No step is needed after this cut: the part inside the range keeps the index last, and the tail
  // lands behind it.
  if (last >= 0)
    SplitIntervalAt(last, AEnd);
  else
    last = ~last - 1;
  std::vector<TdxUncheckedInterval*> result;
  for (int32_t i = first; i <= last; ++i)
    result.push_back(InnerList()[i]);
  return result;
}

} // namespace zendrel
