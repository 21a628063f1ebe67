/*
 * Holds the bookmark-like intervals of a piece table and, for bookmarks, follows edits without
 * rewriting each boundary. The first report sorts the boundaries by run into numbered places; from
 * then on an edit moves one by one the boundaries its rules must decide and records a single shift
 * in a tree for those behind them. A recorded shift reaches the stored position when the boundary
 * is read or moved, and StopShifting writes out all that remain before bookmarks are added or
 * removed. Beside this, an index of names is built at the first lookup and kept up as bookmarks
 * come, go or change their name.
 */
#include "engine/model/BookmarkCollection.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <mutex>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/model/BoundaryShiftTree.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTableBase.h"
#include "platform/core/Types.h"

namespace zendrel {

// ---- TdxBookmarkBaseCollection ----------------------------------------------

TdxBookmarkBase* TdxBookmarkBaseCollection::Item(int32_t AIndex) const {
  // An interval of another type raises an error instead of giving null, so callers use the result
  // unchecked.
  auto result = dynamic_cast<TdxBookmarkBase*>(GetItem(AIndex));
  if (!result)
    RaiseInternalError();
  return result;
}

void TdxBookmarkBaseCollection::Clear() {
  // From the end: Delete raises Removed for each index, and no index moves.
  for (int32_t i = Count() - 1; i >= 0; --i)
    Delete(i, true);
}

namespace {

// Places log positions as the piece table does (paragraph, run and run
// start), for positions that mostly come in document order: a position is
// looked for in the paragraph of the one before and a few on either side,
// and searched for in the paragraph tree only when it lies farther away.
class TdxOrderedPositionFinder {
public:
  // The paragraph list must not be empty. It and the document end are taken once, so a finder
  // serves only as long as the text is not edited.
  TdxOrderedPositionFinder(const TdxCustomPieceTable& APieceTable,
                           std::vector<TdxCustomParagraph*> AParagraphs)
      : FPieceTable(APieceTable), FParagraphs(std::move(AParagraphs)),
        FDocumentEnd(APieceTable.DocumentEndLogPosition()) {}

  TdxDocumentModelPosition At(int32_t ALogPosition) {
    TdxDocumentModelPosition result;
    // The position is kept as asked for, and only the lookup is limited to the document end: with
    // the end at 50, a request for 60 keeps 60 but gets the paragraph and run of 50.
    result.SetLogPosition(ALogPosition);
    const int32_t logPosition = std::min(ALogPosition, FDocumentEnd);
    const int32_t paragraph = ParagraphIndex(logPosition);
    result.SetParagraphIndex(paragraph);
    int32_t run = -1;
    result.SetRunStartLogPosition(
        FPieceTable.FindRunStartLogPosition(FParagraphs[size_t(paragraph)], logPosition, run));
    result.SetRunIndex(run);
    return result;
  }

private:
  // The piece table's answer: past the last paragraph the last one, before
  // the first its error.
  int32_t ParagraphIndex(int32_t ALogPosition) {
    const auto last = static_cast<int32_t>(FParagraphs.size()) - 1;
    // Four paragraphs at most are looked at, the last answer's own and up to three beyond it.
    // Starting from 10 and going forward these are 10 to 13; a position in 14 is left to the tree
    // search.
    for (int32_t step = 0; step < 4; ++step) {
      const TdxCustomParagraph* paragraph = FParagraphs[size_t(FLast)];
      if (ALogPosition < paragraph->LogPosition()) {
        if (FLast == 0)
          break;
        --FLast;
      } else if (ALogPosition > paragraph->EndLogPosition()) {
        if (FLast == last)
          return FLast;
        ++FLast;
      } else {
        return FLast;
      }
    }
    // The paragraph found becomes the starting point for the next position.
    FLast = FPieceTable.FindParagraphIndex(ALogPosition);
    return FLast;
  }

  const TdxCustomPieceTable& FPieceTable;
  const std::vector<TdxCustomParagraph*> FParagraphs;
  const int32_t FDocumentEnd;
  // The paragraph of the latest answer, which must stay a valid index into the list.
  int32_t FLast = 0;
};

} // namespace

void TdxBookmarkBaseCollection::UpdateIntervals() {
  const int32_t count = Count();
  const TdxCustomPieceTable& pieceTable = *PieceTable();
  const auto* paragraphs = dynamic_cast<const TdxIndexedTree*>(pieceTable.Paragraphs());
  // Many intervals are placed in one walk along the paragraphs: two searches
  // of the paragraph tree for each cost more once the document outgrows the
  // caches. A few in a long document are searched for.
  if (!paragraphs || paragraphs->Count() == 0 || count < 2 || paragraphs->Count() / 16 > count) {
    // With 3200 paragraphs and 100 intervals this way is taken, since 3200 / 16 = 200 is more than
    // 100; from 200 intervals on, the walk is used.
    for (int32_t i = 0; i < count; ++i)
      Item(i)->UpdateInterval();
    return;
  }
  TdxOrderedPositionFinder finder(pieceTable, paragraphs->GetRange(0, paragraphs->Count()));
  for (int32_t i = 0; i < count; ++i) {
    TdxBookmarkBase* item = Item(i);
    const TdxRunInfo* interval = item->Interval();
    // Both ends are worked out before either is replaced, going through the intervals in
    // collection order. An order far from that of the text gives the same result, only with more
    // tree searches.
    const TdxDocumentModelPosition start = finder.At(interval->Start().LogPosition());
    const TdxDocumentModelPosition end = finder.At(interval->End().LogPosition());
    item->SetUpdatedInterval(start, end);
  }
}

TdxBookmarkBaseList TdxBookmarkBaseCollection::GetEntireBookmarksCore(int32_t AStart,
                                                                      int32_t ALength) const {
  TdxBookmarkBaseList result;
  // Widened, as a start near the largest int32_t plus the length would overflow.
  const int64_t end = int64_t{AStart} + ALength;
  for (int32_t i = 0; i < Count(); ++i) {
    TdxBookmarkBase* item = Item(i);
    // An interval may end exactly at the end of the range but not start there. For start 10 and
    // length 10, the intervals 10 to 20 and 15 to 15 are taken, and the empty one at 20 is not.
    if (item->Start() >= AStart && item->Start() < end && item->End() <= end)
      result.push_back(item);
  }
  return result;
}

TdxBookmarkBaseList TdxBookmarkBaseCollection::IntervalsInRuns(int32_t AFirstRun,
                                                               int64_t ALastRun) {
  TdxBookmarkBaseList result;
  // One boundary in the runs is enough. An interval that starts before them and ends after them
  // has neither inside and is left out.
  auto inside = [&](const TdxDocumentModelPosition& APos) {
    return APos.RunIndex() >= AFirstRun && APos.RunIndex() <= ALastRun;
  };
  for (int32_t i = 0; i < Count(); ++i) {
    TdxBookmarkBase* item = Item(i);
    const TdxRunInfo* interval = item->Interval();
    if (inside(interval->Start()) || inside(interval->End()))
      result.push_back(item);
  }
  return result;
}

// ---- TdxBookmarkCollection --------------------------------------------------

struct TdxBookmarkCollection::TShifts {
  // Holds, for each place, the move not yet in its stored position. The lock is for threads that
  // write such moves out while reading.
  TdxBoundaryShiftTree Tree;
  std::mutex Lock;
};

namespace {

using TBoundaryKind = TdxBoundaryReport::TKind;
using TListener = IdxDocumentModelStructureChangedListener;

// Bounds of a paragraph range that holds every index.
constexpr int64_t LowestParagraph = std::numeric_limits<int64_t>::min() / 8;
// Far beyond any int32_t index, yet far enough from the limits of int64_t that small sums with it
// do not overflow.
constexpr int64_t HighestParagraph = std::numeric_limits<int64_t>::max() / 8;
// An empty paragraph range.
constexpr int64_t NoneLow = 1;
constexpr int64_t NoneHigh = 0;

// Wraps as the additions do, so a shift and its negation cancel out even at the lowest int32_t.
TdxBoundaryShift Negated(const TdxBoundaryShift& AShift) {
  return {WrapSub(0, AShift.Paragraph), WrapSub(0, AShift.Run), WrapSub(0, AShift.Log)};
}

// The run start and the position take the same amount, so a recorded shift leaves the offset
// within the run as it was.
void Apply(TdxDocumentModelPosition& APosition, const TdxBoundaryShift& AShift) {
  APosition.SetParagraphIndex(WrapAdd(APosition.ParagraphIndex(), AShift.Paragraph));
  APosition.SetRunIndex(WrapAdd(APosition.RunIndex(), AShift.Run));
  APosition.SetRunStartLogPosition(WrapAdd(APosition.RunStartLogPosition(), AShift.Log));
  APosition.SetLogPosition(WrapAdd(APosition.LogPosition(), AShift.Log));
}

} // namespace

TdxBookmarkCollection::TdxBookmarkCollection(ConstructKey AKey, TdxCustomPieceTable* APieceTable)
    : TdxBookmarkBaseCollection(AKey, APieceTable), FShifts(std::make_unique<TShifts>()) {}

TdxBookmarkCollection::~TdxBookmarkCollection() {
  // The bookmarks outlive this part of the collection by a moment: they must
  // not ask it for their moves then.
  for (const TPlace& place : FPlaces)
    place.Bookmark->FShiftSource = nullptr;
  // A bookmark renamed after this point no longer reaches for the index of names.
  for (int32_t i = 0; i < Count(); ++i)
    if (auto bookmark = dynamic_cast<TdxBookmark*>(GetItem(i)))
      bookmark->FCollection = nullptr;
}

TdxBookmark* TdxBookmarkCollection::Item(int32_t AIndex) const {
  auto result = dynamic_cast<TdxBookmark*>(GetItem(AIndex));
  if (!result)
    RaiseInternalError();
  return result;
}

TdxBookmark* TdxBookmarkCollection::FindByName(StringView AName) const {
  if (Count() == 0)
    return nullptr;
  // Built on demand, so a collection that is not searched by name does without the index.
  MakeNames();
  const auto [first, last] = FNames.equal_range(AName);
  if (first == last)
    return nullptr;
  if (std::next(first) == last)
    return first->second;
  // Several of that name: the first in the collection's order.
  for (int32_t i = 0; i < Count(); ++i)
    if (TdxBookmark* bookmark = Item(i); bookmark->Name() == AName)
      return bookmark;
  return nullptr;
}

void TdxBookmarkCollection::Clear() {
  // Dropped before the bookmarks go: the keys are views of their names, and with the flag off
  // RemoveName returns early instead of searching for each bookmark in turn.
  FNames.clear();
  FNamesMade = false;
  TdxBookmarkBaseCollection::Clear();
}

void TdxBookmarkCollection::MakeNames() const {
  // A quick check without the lock. It pairs with the release store at the end, so a thread that
  // reads true here also sees the filled index.
  if (FNamesMade.load(std::memory_order_acquire))
    return;
  std::lock_guard<std::mutex> lock(FNamesLock);
  // Another thread may have built the index while this one waited for the lock; a second pass
  // would enter the names twice.
  if (FNamesMade.load(std::memory_order_relaxed))
    return;
  FNames.reserve(size_t(Count()));
  for (int32_t i = 0; i < Count(); ++i)
    if (auto bookmark = dynamic_cast<TdxBookmark*>(GetItem(i)))
      FNames.emplace(StringView(bookmark->Name()), bookmark);
  // Set last, since readers go past the lock as soon as they see it.
  FNamesMade.store(true, std::memory_order_release);
}

void TdxBookmarkCollection::AddName(TdxBookmark* ABookmark) {
  // Set even while there is no index, so that a later SetName still finds its way to the
  // collection.
  ABookmark->FCollection = this;
  // Without an index there is nothing to add to; MakeNames will pick the bookmark up from the
  // collection.
  if (FNamesMade)
    FNames.emplace(StringView(ABookmark->Name()), ABookmark);
}

void TdxBookmarkCollection::RemoveName(TdxBookmark* ABookmark) {
  ABookmark->FCollection = nullptr;
  if (!FNamesMade)
    return;
  // Several bookmarks may share a name, so the entry is told apart by its pointer and the others
  // stay.
  const auto [first, last] = FNames.equal_range(StringView(ABookmark->Name()));
  for (auto it = first; it != last; ++it)
    if (it->second == ABookmark) {
      FNames.erase(it);
      return;
    }
}

void TdxBookmarkCollection::InsertCore(int32_t AIndex,
                                       std::unique_ptr<TdxDocumentInterval> AValue) {
  // The places cover a fixed set of bookmarks, so the recorded moves are written out before the
  // set changes. The next report sorts afresh.
  StopShifting();
  // Taken before the move below, which leaves AValue empty.
  auto bookmark = dynamic_cast<TdxBookmark*>(AValue.get());
  TdxBookmarkBaseCollection::InsertCore(AIndex, std::move(AValue));
  if (bookmark)
    AddName(bookmark);
}

std::unique_ptr<TdxDocumentInterval> TdxBookmarkCollection::DeleteCore(int32_t AIndex, bool AOwns) {
  StopShifting();
  // Done while the bookmark is still there: the index views its name, and the base call may free
  // it.
  if (auto bookmark = dynamic_cast<TdxBookmark*>(GetItem(AIndex)))
    RemoveName(bookmark);
  return TdxBookmarkBaseCollection::DeleteCore(AIndex, AOwns);
}

TdxBookmarkBaseList TdxBookmarkCollection::IntervalsInRuns(int32_t AFirstRun, int64_t ALastRun) {
  if (Count() == 0 || !StartShifting())
    return TdxBookmarkBaseCollection::IntervalsInRuns(AFirstRun, ALastRun);
  TdxBookmarkBaseList result;
  // The places from here up to the next bound are the boundaries in runs AFirstRun to ALastRun,
  // both included. With boundaries in runs 2, 2, 4, 5, 7 and runs 4 to 5 asked for, the bounds are
  // 2 and 4. The results come in the order of boundaries, not of the collection.
  const int32_t from = FirstPlaceAfterRun(int64_t{AFirstRun} - 1);
  const int32_t to = FirstPlaceAfterRun(ALastRun);
  for (int32_t place = from; place < to; ++place) {
    TdxBookmarkBase* bookmark = FPlaces[size_t(place)].Bookmark;
    // Both boundaries inside: the bookmark is taken at the first.
    const int32_t other = FPlaces[size_t(place)].End ? bookmark->FStartPlace : bookmark->FEndPlace;
    // With a bookmark's boundaries at places 3 and 5, both in range, place 3 adds it because 5 is
    // greater, and place 5 passes it over.
    if (other > place || other < from)
      result.push_back(bookmark);
  }
  return result;
}

// -- Recorded moves --

bool TdxBookmarkCollection::StartShifting() {
  // The order is kept from one report to the next, so only the first after a StopShifting pays for
  // the sort.
  if (FShifting)
    return true;
  // Filled as a local first: a refusal halfway through then leaves the bookmarks and the
  // collection untouched.
  std::vector<TPlace> places;
  places.reserve(size_t(Count()) * 2);
  for (int32_t i = 0; i < Count(); ++i) {
    auto bookmark = dynamic_cast<TdxBookmarkBase*>(GetItem(i));
    // An interval of another piece table ignores this one's edits.
    if (!bookmark || bookmark->TdxCustomDocumentInterval::PieceTable() != PieceTable() ||
        bookmark->FShiftSource)
      return false;
    // The start goes in ahead of the end, and the stable sort keeps them so when both lie in one
    // run.
    places.push_back({bookmark, false});
    places.push_back({bookmark, true});
  }
  // The searches by run and the shifts over a whole tail of places both depend on this order.
  std::stable_sort(places.begin(), places.end(), RunOrder);
  std::vector<int32_t> paragraphs;
  paragraphs.reserve(places.size());
  for (size_t i = 0; i < places.size(); ++i) {
    TdxBookmarkBase* bookmark = places[i].Bookmark;
    (places[i].End ? bookmark->FEndPlace : bookmark->FStartPlace) = static_cast<int32_t>(i);
    // From here on the bookmark can ask this collection for its pending moves, by the place
    // numbers just set.
    bookmark->FShiftSource = this;
    // The tree is given the paragraphs in the order of places, as it later picks out exceptions by
    // paragraph.
    paragraphs.push_back(StoredPosition(places[i]).ParagraphIndex());
  }
  FPlaces = std::move(places);
  FShifts->Tree.Reset(paragraphs);
  FShifting = true;
  return true;
}

void TdxBookmarkCollection::StopShifting() {
  if (!FShifting)
    return;
  if (FShifts->Tree.HasShifts()) {
    // One entry for each place, so they must be applied while FPlaces still has the order they
    // refer to.
    const std::vector<TdxBoundaryShift> pending = FShifts->Tree.AllPending();
    for (size_t i = 0; i < FPlaces.size(); ++i)
      if (!pending[i].IsEmpty())
        Apply(PositionAt(static_cast<int32_t>(i)), pending[i]);
  }
  for (const TPlace& place : FPlaces) {
    // Cut off only after the moves are written; a bookmark released earlier would keep an outdated
    // position.
    place.Bookmark->FShiftSource = nullptr;
    place.Bookmark->FStartPlace = place.Bookmark->FEndPlace = -1;
  }
  FPlaces.clear();
  FShifts->Tree.Clear();
  FShifting = false;
}

// Gives the position as stored, without the move recorded for it; RunAt and ParagraphAt add that
// in.
TdxDocumentModelPosition& TdxBookmarkCollection::StoredPosition(const TPlace& APlace) {
  TdxRunInfo* interval = APlace.Bookmark->RawInterval();
  return APlace.End ? interval->End() : interval->Start();
}

// Compares stored runs only, so it holds just for places that have no recorded move. StartShifting
// sorts before there are any, and Reorder gets places that MoveAt has written.
bool TdxBookmarkCollection::RunOrder(const TPlace& ALeft, const TPlace& ARight) {
  return StoredPosition(ALeft).RunIndex() < StoredPosition(ARight).RunIndex();
}

TdxDocumentModelPosition& TdxBookmarkCollection::PositionAt(int32_t APlace) const {
  return StoredPosition(FPlaces[size_t(APlace)]);
}

void TdxBookmarkCollection::WritePending(int32_t APlace) {
  const TdxBoundaryShift shift = FShifts->Tree.PendingAt(APlace);
  if (shift.IsEmpty())
    return;
  TdxDocumentModelPosition& pos = PositionAt(APlace);
  Apply(pos, shift);
  // Tells the tree that the move is now in the stored position. Without this it would be applied
  // again at the next read.
  FShifts->Tree.Written(APlace, pos.ParagraphIndex());
}

void TdxBookmarkCollection::ApplyPendingShifts(const TdxCustomDocumentInterval& AInterval) {
  // Edits, which record moves, run while nothing else reads the model.
  if (!FShifts->Tree.HasShifts())
    return;
  // Two readers may ask for the same interval at once, and the lock keeps its move from being
  // written twice.
  std::lock_guard<std::mutex> lock(FShifts->Lock);
  WritePending(AInterval.FStartPlace);
  WritePending(AInterval.FEndPlace);
}

int32_t TdxBookmarkCollection::RunAt(int32_t APlace) const {
  // Adds the move without writing it: a stored run of 7 with a recorded shift of 2 reads as 9.
  // Searches can thus look at places without changing them.
  return WrapAdd(PositionAt(APlace).RunIndex(), FShifts->Tree.PendingAt(APlace).Run);
}

int32_t TdxBookmarkCollection::ParagraphAt(int32_t APlace) const {
  return WrapAdd(PositionAt(APlace).ParagraphIndex(), FShifts->Tree.PendingAt(APlace).Paragraph);
}

// Finds the first place whose value is greater than AValue, or the number of places when there is
// none. It needs rising values: runs are in order by the sort, paragraphs only as far as they
// follow the runs. AValue is wider than an index, so callers may pass one below or above any
// int32_t.
int32_t TdxBookmarkCollection::FirstPlaceAfter(int64_t AValue, bool AParagraph) const {
  int32_t low = 0;
  int32_t high = static_cast<int32_t>(FPlaces.size());
  while (low < high) {
    // For runs 1, 3, 3, 6 the search gives 1 for the value 2 and 3 for the value 3, so the two
    // calls together bound the places in run 3.
    const int32_t middle = low + (high - low) / 2;
    if ((AParagraph ? ParagraphAt(middle) : RunAt(middle)) > AValue)
      high = middle;
    else
      low = middle + 1;
  }
  return low;
}

int32_t TdxBookmarkCollection::FirstPlaceAfterRun(int64_t ARunIndex) const {
  return FirstPlaceAfter(ARunIndex, false);
}

int32_t TdxBookmarkCollection::FirstPlaceAfterParagraph(int64_t AParagraphIndex) const {
  return FirstPlaceAfter(AParagraphIndex, true);
}

void TdxBookmarkCollection::MoveAt(int32_t APlace, const TdxBoundaryReport& AReport) {
  // The rule works on the stored position, so the recorded move has to be in it first; otherwise
  // the rule would compare an outdated run or paragraph with the report.
  WritePending(APlace);
  const TPlace& place = FPlaces[size_t(APlace)];
  place.Bookmark->MoveBoundary(place.End, AReport);
  // The rule may have changed the paragraph, and the tree must know the new one to find the place
  // by it later.
  FShifts->Tree.Written(APlace, PositionAt(APlace).ParagraphIndex());
}

// Restores the order by run among places that the rules moved differently. After an insertion at
// run 2, a boundary with offset 5 goes to run 3 while the one behind it at offset 0 stays in run
// 2, so the two must change places.
void TdxBookmarkCollection::Reorder(int32_t AFrom, int32_t ATo) {
  auto first = FPlaces.begin() + AFrom;
  auto last = FPlaces.begin() + ATo;
  if (std::is_sorted(first, last, RunOrder))
    return;
  std::stable_sort(first, last, RunOrder);
  for (int32_t i = AFrom; i < ATo; ++i) {
    // Place numbers are held by the bookmarks and paragraphs by the tree, so a place that gets
    // another boundary has to be updated in both.
    TdxBookmarkBase* bookmark = FPlaces[size_t(i)].Bookmark;
    (FPlaces[size_t(i)].End ? bookmark->FEndPlace : bookmark->FStartPlace) = i;
    FShifts->Tree.Written(i, PositionAt(i).ParagraphIndex());
  }
}

// Carries out one edit. Places from AFrom up to ATo go through the rules one by one, and those
// from ATo on take AAfter as one recorded shift. The paragraph ranges name the exceptions outside
// the middle: earlier places that need the rule all the same, and later places for which the
// common shift would be wrong. An empty range means there are none.
void TdxBookmarkCollection::Move(const TdxBoundaryReport& AReport, int32_t AFrom, int32_t ATo,
                                 const TdxBoundaryShift& AAfter, int64_t ABeforeLow,
                                 int64_t ABeforeHigh, int64_t AAfterLow, int64_t AAfterHigh) {
  const int32_t count = static_cast<int32_t>(FPlaces.size());
  std::vector<int32_t> before;
  std::vector<int32_t> after;
  // Both lists are collected before anything moves, because the moves change the paragraphs they
  // are chosen by.
  FShifts->Tree.CollectParagraphsIn(0, AFrom, ABeforeLow, ABeforeHigh, before);
  FShifts->Tree.CollectParagraphsIn(ATo, count, AAfterLow, AAfterHigh, after);
  try {
    for (int32_t place : before)
      MoveAt(place, AReport);
    for (int32_t place = AFrom; place < ATo; ++place)
      MoveAt(place, AReport);
    for (int32_t place : after)
      MoveAt(place, AReport);
  } catch (...) {
    // A rule that raised left the boundaries it had moved out of order.
    StopShifting();
    throw;
  }
  // Recorded only after the rules have run; earlier, MoveAt would write it into the later
  // exceptions before their rule saw them.
  FShifts->Tree.Add(ATo, count, AAfter);
  // The common shift also covers the later exceptions, which their rule has already placed. The
  // opposite shift takes it off each of them, so a shift of -1 and one of +1 leave nothing pending
  // there.
  const TdxBoundaryShift back = Negated(AAfter);
  for (int32_t place : after)
    FShifts->Tree.Add(place, place + 1, back);
  Reorder(AFrom, ATo);
}

// -- Reports --

void TdxBookmarkCollection::OnParagraphInserted(TdxCustomPieceTable* APieceTable,
                                                int32_t ASectionIndex, int32_t AParagraphIndex,
                                                int32_t ARunIndex, TdxTableCell* ACell,
                                                bool AIsParagraphMerged,
                                                int32_t AActualParagraphIndex,
                                                int32_t AHistoryNotificationId) {
  if (APieceTable != PieceTable() || Count() == 0)
    return;
  // If the places cannot be set up, for instance because an interval belongs to another piece
  // table, the base collection handles the report, and the next report tries again.
  if (!StartShifting()) {
    TdxBookmarkBaseCollection::OnParagraphInserted(APieceTable, ASectionIndex, AParagraphIndex,
                                                   ARunIndex, ACell, AIsParagraphMerged,
                                                   AActualParagraphIndex, AHistoryNotificationId);
    return;
  }
  const auto call = ListenerCall(&TListener::OnParagraphInserted, APieceTable, ASectionIndex,
                                 AParagraphIndex, ARunIndex, ACell, AIsParagraphMerged,
                                 AActualParagraphIndex, AHistoryNotificationId);
  const TdxStructureChangedListenerCall packed(call);
  // For paragraph 4 and run 9, the places in run 9 go by the rule, those in later runs gain one
  // paragraph, and those in earlier runs are looked at only from paragraph 5 on.
  TdxBoundaryReport report{TBoundaryKind::ParagraphInserted};
  // Points to a local, so the report must not be used after this method returns.
  report.Call = &packed;
  report.UsesNotChangedIds = true;
  // Every boundary in a later run goes to the next paragraph; one in an
  // earlier run only when its paragraph comes after the new one.
  Move(report, FirstPlaceAfterRun(int64_t{ARunIndex} - 1), FirstPlaceAfterRun(ARunIndex), {1, 0, 0},
       int64_t{AParagraphIndex} + 1, HighestParagraph, NoneLow, NoneHigh);
}

void TdxBookmarkCollection::OnParagraphRemoved(TdxCustomPieceTable* APieceTable,
                                               int32_t ASectionIndex, int32_t AParagraphIndex,
                                               int32_t ARunIndex, int32_t AHistoryNotificationId) {
  if (APieceTable != PieceTable() || Count() == 0)
    return;
  if (!StartShifting()) {
    TdxBookmarkBaseCollection::OnParagraphRemoved(APieceTable, ASectionIndex, AParagraphIndex,
                                                  ARunIndex, AHistoryNotificationId);
    return;
  }
  const auto call = ListenerCall(&TListener::OnParagraphRemoved, APieceTable, ASectionIndex,
                                 AParagraphIndex, ARunIndex, AHistoryNotificationId);
  const TdxStructureChangedListenerCall packed(call);
  TdxBoundaryReport report{TBoundaryKind::ParagraphRemoved};
  report.Call = &packed;
  report.UsesNotChangedIds = true;
  // The rule reads paragraphs only. The boundaries of later paragraphs
  // (above 0) go back by one; those in the removed paragraph remember the
  // edit. The split is found as if the paragraphs were in run order, and
  // whatever lies on the wrong side of it is moved one by one.
  const int32_t split = FirstPlaceAfterParagraph(AParagraphIndex);
  // For paragraph 4 the middle range is empty. Places before the split in paragraph 4 or later,
  // and places after it in paragraph 4 or earlier, go by the rule; the rest after the split go
  // back by one.
  Move(report, split, split, {-1, 0, 0}, AParagraphIndex, HighestParagraph, LowestParagraph,
       std::max<int64_t>(int64_t{AParagraphIndex} + 1, 1) - 1);
}

void TdxBookmarkCollection::OnParagraphMerged(TdxCustomPieceTable* APieceTable,
                                              int32_t ASectionIndex, int32_t AParagraphIndex,
                                              int32_t ARunIndex, int32_t AHistoryNotificationId) {
  if (APieceTable != PieceTable() || Count() == 0)
    return;
  if (!StartShifting()) {
    TdxBookmarkBaseCollection::OnParagraphMerged(APieceTable, ASectionIndex, AParagraphIndex,
                                                 ARunIndex, AHistoryNotificationId);
    return;
  }
  const auto call = ListenerCall(&TListener::OnParagraphMerged, APieceTable, ASectionIndex,
                                 AParagraphIndex, ARunIndex, AHistoryNotificationId);
  const TdxStructureChangedListenerCall packed(call);
  // For paragraph 4, later places in paragraphs up to 3 go by the rule and those from 4 on go back
  // by one. For paragraph 0 the upper bound stays 0, so the recorded shift does not take a
  // boundary from paragraph 0 to -1.
  TdxBoundaryReport report{TBoundaryKind::ParagraphMerged};
  report.Call = &packed;
  report.UsesNotChangedIds = true;
  // In the merge run the rules decide; before it a boundary moves back only
  // from a later paragraph; after it from the merged paragraph on (above 0).
  Move(report, FirstPlaceAfterRun(int64_t{ARunIndex} - 1), FirstPlaceAfterRun(ARunIndex),
       {-1, 0, 0}, int64_t{AParagraphIndex} + 1, HighestParagraph, LowestParagraph,
       std::max<int64_t>(AParagraphIndex, 1) - 1);
}

void TdxBookmarkCollection::OnRunInserted(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                          int32_t ANewRunIndex, int32_t ALength,
                                          int32_t AHistoryNotificationId) {
  if (APieceTable != PieceTable() || Count() == 0)
    return;
  if (!StartShifting()) {
    TdxBookmarkBaseCollection::OnRunInserted(APieceTable, AParagraphIndex, ANewRunIndex, ALength,
                                             AHistoryNotificationId);
    return;
  }
  TdxBoundaryReport report{TBoundaryKind::RunInserted};
  report.RunIndex = ANewRunIndex;
  report.Length = ALength;
  // The rule for the run itself compares this id with those noted at removals, to tell an undo
  // from a fresh insertion.
  report.HistoryNotificationId = AHistoryNotificationId;
  // Only in the run at the new index does the offset or a noted id decide. Later runs move alike:
  // with length 4, a boundary in run 5 at position 20 goes to run 6 at 24. Paragraphs play no
  // part, hence the empty ranges.
  Move(report, FirstPlaceAfterRun(int64_t{ANewRunIndex} - 1), FirstPlaceAfterRun(ANewRunIndex),
       {0, 1, ALength}, NoneLow, NoneHigh, NoneLow, NoneHigh);
}

void TdxBookmarkCollection::OnRunRemoved(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                         int32_t ARunIndex, int32_t ALength,
                                         int32_t AHistoryNotificationId) {
  if (APieceTable != PieceTable() || Count() == 0)
    return;
  if (!StartShifting()) {
    TdxBookmarkBaseCollection::OnRunRemoved(APieceTable, AParagraphIndex, ARunIndex, ALength,
                                            AHistoryNotificationId);
    return;
  }
  // When run 2 of length 5 is removed, places in runs 2 and 3 go by the rule, and a boundary in
  // run 4 at position 30 takes the common shift to run 3 at 25.
  TdxBoundaryReport report{TBoundaryKind::RunRemoved};
  report.RunIndex = ARunIndex;
  report.Length = ALength;
  report.HistoryNotificationId = AHistoryNotificationId;
  // A boundary at the start of the run after the removed one remembers the
  // edit, so that run is decided one by one too.
  Move(report, FirstPlaceAfterRun(int64_t{ARunIndex} - 1),
       FirstPlaceAfterRun(int64_t{ARunIndex} + 1), {0, -1, WrapSub(0, ALength)}, NoneLow, NoneHigh,
       NoneLow, NoneHigh);
}

void TdxBookmarkCollection::OnRunSplit(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                       int32_t ARunIndex, int32_t ASplitOffset) {
  if (APieceTable != PieceTable() || Count() == 0)
    return;
  if (!StartShifting()) {
    TdxBookmarkBaseCollection::OnRunSplit(APieceTable, AParagraphIndex, ARunIndex, ASplitOffset);
    return;
  }
  const auto call =
      ListenerCall(&TListener::OnRunSplit, APieceTable, AParagraphIndex, ARunIndex, ASplitOffset);
  const TdxStructureChangedListenerCall packed(call);
  TdxBoundaryReport report{TBoundaryKind::RunSplit};
  report.Call = &packed;
  // A split adds a run but no text, so the later places gain one run index and keep their
  // positions. Those in the split run are left to the rule.
  Move(report, FirstPlaceAfterRun(int64_t{ARunIndex} - 1), FirstPlaceAfterRun(ARunIndex), {0, 1, 0},
       NoneLow, NoneHigh, NoneLow, NoneHigh);
}

void TdxBookmarkCollection::OnRunJoined(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                        int32_t AJoinedRunIndex, int32_t ASplitOffset,
                                        int32_t ATailRunLength) {
  if (APieceTable != PieceTable() || Count() == 0)
    return;
  if (!StartShifting()) {
    TdxBookmarkBaseCollection::OnRunJoined(APieceTable, AParagraphIndex, AJoinedRunIndex,
                                           ASplitOffset, ATailRunLength);
    return;
  }
  const auto call = ListenerCall(&TListener::OnRunJoined, APieceTable, AParagraphIndex,
                                 AJoinedRunIndex, ASplitOffset, ATailRunLength);
  const TdxStructureChangedListenerCall packed(call);
  // Joining run 6 to run 5 leaves the text length alone: places in run 6 go by the rule, those
  // from run 7 on lose one run index, and those in run 5 stay.
  TdxBoundaryReport report{TBoundaryKind::RunJoined};
  report.Call = &packed;
  // Only the tail run's boundaries are moved one by one.
  Move(report, FirstPlaceAfterRun(AJoinedRunIndex),
       FirstPlaceAfterRun(int64_t{AJoinedRunIndex} + 1), {0, -1, 0}, NoneLow, NoneHigh, NoneLow,
       NoneHigh);
}

void TdxBookmarkCollection::OnRunMerged(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                        int32_t ARunIndex, int32_t ADeltaRunLength) {
  if (APieceTable != PieceTable() || Count() == 0)
    return;
  if (!StartShifting()) {
    TdxBookmarkBaseCollection::OnRunMerged(APieceTable, AParagraphIndex, ARunIndex,
                                           ADeltaRunLength);
    return;
  }
  // The text grows at the run's end: only later runs move.
  const int32_t after = FirstPlaceAfterRun(ARunIndex);
  // No boundary needs a rule here and no run index changes, so nothing is moved singly or sorted
  // again. If run 4 grows by 3, a boundary in run 5 at position 30 goes to 33, and one at the end
  // of run 4 stays.
  FShifts->Tree.Add(after, static_cast<int32_t>(FPlaces.size()), {0, 0, ADeltaRunLength});
}

void TdxBookmarkCollection::OnRunUnmerged(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                          int32_t ARunIndex, int32_t ADeltaRunLength) {
  if (APieceTable != PieceTable() || Count() == 0)
    return;
  if (!StartShifting()) {
    TdxBookmarkBaseCollection::OnRunUnmerged(APieceTable, AParagraphIndex, ARunIndex,
                                             ADeltaRunLength);
    return;
  }
  const int32_t after = FirstPlaceAfterRun(ARunIndex);
  // The length is added with the sign it comes with, so a negative one brings the later runs back.
  FShifts->Tree.Add(after, static_cast<int32_t>(FPlaces.size()), {0, 0, ADeltaRunLength});
}

} // namespace zendrel
