#include "engine/spelling/SpellCheckerManager.h"

#include <optional>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelIterators.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/RunBase.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/SimpleSelection.h"
#include "engine/model/VisibleTextFilter.h"

namespace zendrel {

using TPosition = TdxDocumentModelPosition;

TdxRichEditSpellCheckerManager::TdxRichEditSpellCheckerManager(TdxSimplePieceTable* APieceTable)
    : FPieceTable(APieceTable) {
  if (!APieceTable)
    RaiseInternalError();
  FMisspelledIntervals = std::make_unique<TdxMisspelledIntervalCollection>(APieceTable);
  FUncheckedIntervals = std::make_unique<TdxUncheckedIntervalCollection>(APieceTable);
  FIgnoredIntervals = std::make_unique<TdxIgnoredList>(APieceTable);
}

TdxRichEditSpellCheckerManager::~TdxRichEditSpellCheckerManager() {
  StopWatchingSelection();
}

// ---- Lists ------------------------------------------------------------------------------

void TdxRichEditSpellCheckerManager::Reset() {
  FShouldCheckDocument = true;
  ClearIntervals();
  ResetModifiedWord();
}

void TdxRichEditSpellCheckerManager::ClearIntervals() {
  FMisspelledIntervals->Clear();
  FUncheckedIntervals->Clear();
  FIgnoredIntervals->Clear();
}

void TdxRichEditSpellCheckerManager::ResetModifiedWord() {
  FModifiedWordStart = -1;
  FModifiedWordEnd = -1;
  StopWatchingSelection();
}

void TdxRichEditSpellCheckerManager::InitializeUncheckedInterval() {
  FUncheckedIntervals->Clear();
  auto interval = std::make_unique<TdxUncheckedInterval>(FPieceTable);
  interval->SetStartCore(TPosition::DocumentModelPositionFromLogPosition(
      FPieceTable, FPieceTable->DocumentStartLogPosition()));
  interval->SetEndCore(TPosition::DocumentModelPositionFromLogPosition(
      FPieceTable, FPieceTable->DocumentEndLogPosition()));
  FUncheckedIntervals->Add(std::move(interval));
}

void TdxRichEditSpellCheckerManager::Initialize() {
  InitializeUncheckedInterval();
}

std::unique_ptr<TdxRichEditSpellCheckerManager>
TdxRichEditSpellCheckerManager::CreateInstance(TdxSimplePieceTable* APieceTable) {
  return std::make_unique<TdxRichEditSpellCheckerManager>(APieceTable);
}

std::vector<std::unique_ptr<TdxSpellCheckerInterval>>
TdxRichEditSpellCheckerManager::PopUncheckedIntervals(const TPosition& AStart,
                                                      const TPosition& AEnd) {
  std::vector<std::unique_ptr<TdxSpellCheckerInterval>> result;
  for (std::unique_ptr<TdxUncheckedInterval>& interval :
       FUncheckedIntervals->ExtractRange(FUncheckedIntervals->ObtainIntervals(AStart, AEnd)))
    result.push_back(std::move(interval));
  return result;
}

void TdxRichEditSpellCheckerManager::RemoveMisspelledIntervals(int32_t AStart, int32_t AEnd) {
  std::vector<TdxMisspelledInterval*> intervals = FMisspelledIntervals->GetIntervals(AStart, AEnd);
  // A repeated word starting at AStart is the second of a pair whose first
  // word lies before the range: the range alone cannot clear it.
  if (!intervals.empty() && intervals.front()->Start() == AStart &&
      intervals.front()->ErrorType() == TdxSpellingError::seRepeating)
    intervals.erase(intervals.begin());
  FMisspelledIntervals->RemoveRange(intervals);
}

void TdxRichEditSpellCheckerManager::CreateMisspelledInterval(const TPosition& AStart,
                                                              const TPosition& AEnd,
                                                              TdxSpellingError AErrorType) {
  auto interval = std::make_unique<TdxMisspelledInterval>(FPieceTable, AErrorType);
  interval->SetStartCore(AStart);
  interval->SetEndCore(AEnd);
  FMisspelledIntervals->AddIfNotExists(std::move(interval));
}

// ---- Following the edits ------------------------------------------------------------------

void TdxRichEditSpellCheckerManager::ParagraphInserted(int32_t ASectionIndex,
                                                       int32_t AParagraphIndex, int32_t ARunIndex,
                                                       TdxTableCell* ACell, bool AIsParagraphMerged,
                                                       int32_t AActualParagraphIndex,
                                                       int32_t AHistoryNotificationId) {
  FMisspelledIntervals->ParagraphInserted(ASectionIndex, AParagraphIndex, ARunIndex, ACell,
                                          AIsParagraphMerged, AActualParagraphIndex,
                                          AHistoryNotificationId);
  FUncheckedIntervals->ParagraphInserted(ASectionIndex, AParagraphIndex, ARunIndex, ACell,
                                         AIsParagraphMerged, AActualParagraphIndex,
                                         AHistoryNotificationId);
  FIgnoredIntervals->ParagraphInserted(ASectionIndex, AParagraphIndex, ARunIndex, ACell,
                                       AIsParagraphMerged, AActualParagraphIndex,
                                       AHistoryNotificationId);
}

void TdxRichEditSpellCheckerManager::ParagraphMerged(int32_t ASectionIndex, int32_t AParagraphIndex,
                                                     int32_t ARunIndex,
                                                     int32_t AHistoryNotificationId) {
  FMisspelledIntervals->ParagraphMerged(ASectionIndex, AParagraphIndex, ARunIndex,
                                        AHistoryNotificationId);
  FUncheckedIntervals->ParagraphMerged(ASectionIndex, AParagraphIndex, ARunIndex,
                                       AHistoryNotificationId);
  FIgnoredIntervals->ParagraphMerged(ASectionIndex, AParagraphIndex, ARunIndex,
                                     AHistoryNotificationId);
}

void TdxRichEditSpellCheckerManager::ParagraphRemoved(int32_t ASectionIndex,
                                                      int32_t AParagraphIndex, int32_t ARunIndex,
                                                      int32_t AHistoryNotificationId) {
  FMisspelledIntervals->ParagraphRemoved(ASectionIndex, AParagraphIndex, ARunIndex,
                                         AHistoryNotificationId);
  FUncheckedIntervals->ParagraphRemoved(ASectionIndex, AParagraphIndex, ARunIndex,
                                        AHistoryNotificationId);
  FIgnoredIntervals->ParagraphRemoved(ASectionIndex, AParagraphIndex, ARunIndex,
                                      AHistoryNotificationId);
}

void TdxRichEditSpellCheckerManager::RunInserted(int32_t AParagraphIndex, int32_t ANewRunIndex,
                                                 int32_t ALength, int32_t AHistoryNotificationId) {
  const TPosition start = TPosition::FromRunStart(FPieceTable, ANewRunIndex);
  const TPosition end = TPosition::FromRunEnd(FPieceTable, ANewRunIndex);
  FMisspelledIntervals->Remove(start.LogPosition());
  FIgnoredIntervals->Remove(start.LogPosition());
  FMisspelledIntervals->RunInserted(AParagraphIndex, ANewRunIndex, ALength, AHistoryNotificationId);
  FUncheckedIntervals->RunInserted(AParagraphIndex, ANewRunIndex, ALength, AHistoryNotificationId);
  FIgnoredIntervals->RunInserted(AParagraphIndex, ANewRunIndex, ALength, AHistoryNotificationId);
  OnRangeChanged(start, end);
}

void TdxRichEditSpellCheckerManager::RunJoined(int32_t AParagraphIndex, int32_t AJoinedRunIndex,
                                               int32_t ASplitOffset, int32_t ATailRunLength) {
  FMisspelledIntervals->RunJoined(AParagraphIndex, AJoinedRunIndex, ASplitOffset, ATailRunLength);
  FUncheckedIntervals->RunJoined(AParagraphIndex, AJoinedRunIndex, ASplitOffset, ATailRunLength);
  FIgnoredIntervals->RunJoined(AParagraphIndex, AJoinedRunIndex, ASplitOffset, ATailRunLength);
}

void TdxRichEditSpellCheckerManager::RunMerged(int32_t AParagraphIndex, int32_t ARunIndex,
                                               int32_t ADeltaRunLength) {
  TPosition start = TPosition::FromRunStart(FPieceTable, ARunIndex);
  const int32_t runLength = FPieceTable->TdxCustomPieceTable::Runs()->GetItem(ARunIndex)->Length();
  start.SetLogPosition(WrapSub(WrapAdd(start.LogPosition(), runLength), ADeltaRunLength));
  const TPosition end = TPosition::FromRunEnd(FPieceTable, ARunIndex);
  // Also the interval ending where the text was appended: the word it
  // covered has just grown.
  FMisspelledIntervals->Remove(start.LogPosition());
  FIgnoredIntervals->Remove(start.LogPosition());
  FMisspelledIntervals->RunMerged(AParagraphIndex, ARunIndex, ADeltaRunLength);
  FUncheckedIntervals->RunMerged(AParagraphIndex, ARunIndex, ADeltaRunLength);
  FIgnoredIntervals->RunMerged(AParagraphIndex, ARunIndex, ADeltaRunLength);
  OnRangeChanged(start, end);
}

void TdxRichEditSpellCheckerManager::RunRemoved(int32_t AParagraphIndex, int32_t ARunIndex,
                                                int32_t ALength, int32_t AHistoryNotificationId) {
  // The removed run was the last one when no run follows: its text lay at
  // the end of the run before it, and with no run left there is nothing to
  // check again.
  const bool wasLast = ARunIndex == FPieceTable->TdxCustomPieceTable::Runs()->Count();
  std::optional<TPosition> start;
  if (!wasLast)
    start = TPosition::FromRunStart(FPieceTable, ARunIndex);
  else if (ARunIndex > 0) {
    start = TPosition::FromRunStart(FPieceTable, ARunIndex - 1);
    const int32_t runLength =
        FPieceTable->TdxCustomPieceTable::Runs()->GetItem(ARunIndex - 1)->Length();
    start->SetLogPosition(WrapAdd(start->LogPosition(), runLength));
  }
  const int32_t removedStart = start ? start->LogPosition() : 0;
  const int32_t removedEnd = WrapAdd(removedStart, ALength);
  FMisspelledIntervals->RemoveRange(removedStart, removedEnd);
  FIgnoredIntervals->RemoveRange(removedStart, removedEnd);
  FMisspelledIntervals->RunRemoved(AParagraphIndex, ARunIndex, ALength, AHistoryNotificationId);
  FUncheckedIntervals->RunRemoved(AParagraphIndex, ARunIndex, ALength, AHistoryNotificationId);
  FIgnoredIntervals->RunRemoved(AParagraphIndex, ARunIndex, ALength, AHistoryNotificationId);
  if (start)
    OnRangeChanged(*start, *start);
}

void TdxRichEditSpellCheckerManager::RunSplit(int32_t AParagraphIndex, int32_t ARunIndex,
                                              int32_t ASplitOffset) {
  FMisspelledIntervals->RunSplit(AParagraphIndex, ARunIndex, ASplitOffset);
  FUncheckedIntervals->RunSplit(AParagraphIndex, ARunIndex, ASplitOffset);
  FIgnoredIntervals->RunSplit(AParagraphIndex, ARunIndex, ASplitOffset);
}

void TdxRichEditSpellCheckerManager::RunUnmerged(int32_t AParagraphIndex, int32_t ARunIndex,
                                                 int32_t ADeltaRunLength) {
  const TPosition start = TPosition::FromRunStart(FPieceTable, ARunIndex);
  const int32_t cut = WrapAdd(
      start.LogPosition(), FPieceTable->TdxCustomPieceTable::Runs()->GetItem(ARunIndex)->Length());
  const int32_t cutEnd = WrapSub(cut, ADeltaRunLength);
  FMisspelledIntervals->RemoveRange(cut, cutEnd);
  FIgnoredIntervals->RemoveRange(cut, cutEnd);
  FMisspelledIntervals->RunUnmerged(AParagraphIndex, ARunIndex, ADeltaRunLength);
  FUncheckedIntervals->RunUnmerged(AParagraphIndex, ARunIndex, ADeltaRunLength);
  FIgnoredIntervals->RunUnmerged(AParagraphIndex, ARunIndex, ADeltaRunLength);
  OnRangeChanged(start, start);
}

// ---- Re-checking around an edit ---------------------------------------------------------

void TdxRichEditSpellCheckerManager::OnRangeChanged(const TPosition& AStart,
                                                    const TPosition& AEnd) {
  if (!IsRangeVisible(AStart, AEnd)) {
    CheckModifiedWord();
    return;
  }
  if (!CanCheckRange(AStart, AEnd))
    return;
  MarkRangeUnchecked(AStart, AEnd);
  TrackModifiedWord(AEnd);
}

bool TdxRichEditSpellCheckerManager::IsRangeVisible(const TPosition& AStart,
                                                    const TPosition& AEnd) const {
  const IdxVisibleTextFilter* filter = FPieceTable->VisibleTextFilter();
  if (!filter)
    RaiseInternalError();
  const int32_t first = AStart.RunIndex();
  int32_t last = AEnd.RunIndex();
  if (first == last)
    return filter->IsRunVisible(first);
  // An end at the start of its run holds nothing of that run.
  if (AEnd.LogPosition() == AEnd.RunStartLogPosition()) {
    if (last == first + 1)
      return filter->IsRunVisible(first);
    --last;
  }
  for (int32_t i = first; i <= last; ++i)
    if (filter->IsRunVisible(i))
      return true;
  return false;
}

bool TdxRichEditSpellCheckerManager::CanCheckRange(const TPosition& AStart,
                                                   const TPosition& AEnd) const {
  return FPieceTable->CanEditRange(AStart.LogPosition(), AEnd.LogPosition());
}

void TdxRichEditSpellCheckerManager::MarkRangeUnchecked(const TPosition& AStart,
                                                        const TPosition& AEnd) {
  TdxSpellCheckerWordIterator iterator(FPieceTable);
  TPosition start = AStart;
  iterator.MoveToPrevWordStart(start);
  TPosition end = AEnd;
  iterator.MoveToNextWordEnd(end);
  auto interval = std::make_unique<TdxUncheckedInterval>(FPieceTable);
  interval->SetStartCore(start);
  interval->SetEndCore(end);
  FUncheckedIntervals->Add(std::move(interval));
}

// Undo and redo replay edits the user made before; they start no typing.
void TdxRichEditSpellCheckerManager::TrackModifiedWord(const TPosition& APos) {
  const TdxDocumentHistory* history = FPieceTable->DocumentModel()->History();
  if (history && history->IsHistoryDisabled())
    return;
  TdxSpellCheckerWordIterator iterator(FPieceTable);
  const TPosition wordStart = iterator.MoveToWordStart(APos, true);
  const TPosition wordEnd = iterator.MoveToWordEnd(wordStart);
  FModifiedWordStart = wordStart.LogPosition();
  FModifiedWordEnd = wordEnd.LogPosition();
  std::vector<TdxUncheckedInterval*> heldBack =
      FUncheckedIntervals->ObtainIntervals(wordStart, wordEnd);
  if (heldBack.empty())
    return;
  FUncheckedIntervals->RemoveRange(heldBack);
  WatchSelection();
}

void TdxRichEditSpellCheckerManager::CheckModifiedWord() {
  if (FModifiedWordStart < FModifiedWordEnd &&
      FModifiedWordEnd <= FPieceTable->DocumentEndLogPosition())
    MarkModifiedWordUnchecked();
  ResetModifiedWord();
}

void TdxRichEditSpellCheckerManager::MarkModifiedWordUnchecked() {
  const int32_t documentStart = FPieceTable->DocumentStartLogPosition();
  const int32_t documentEnd = FPieceTable->DocumentEndLogPosition();
  if (FModifiedWordStart < documentStart || FModifiedWordStart > documentEnd ||
      FModifiedWordEnd < documentStart || FModifiedWordEnd > documentEnd)
    return;
  const TPosition start =
      TPosition::DocumentModelPositionFromLogPosition(FPieceTable, FModifiedWordStart);
  const TPosition end =
      TPosition::DocumentModelPositionFromLogPosition(FPieceTable, FModifiedWordEnd);
  if (!IsRangeVisible(start, end) || !CanCheckRange(start, end))
    return;
  MarkRangeUnchecked(start, end);
  FPieceTable->DocumentModel()->ResetSpellCheck(start.RunIndex(), end.RunIndex(), true);
}

void TdxRichEditSpellCheckerManager::WatchSelection() {
  StopWatchingSelection();
  FPieceTable->DocumentModel()->InnerSelectionChanged().Add(
      this, &TdxRichEditSpellCheckerManager::OnInnerSelectionChanged);
  FWatchingSelection = true;
}

void TdxRichEditSpellCheckerManager::StopWatchingSelection() {
  if (!FWatchingSelection)
    return;
  FPieceTable->DocumentModel()->InnerSelectionChanged().Remove(
      this, &TdxRichEditSpellCheckerManager::OnInnerSelectionChanged);
  FWatchingSelection = false;
}

void TdxRichEditSpellCheckerManager::OnInnerSelectionChanged(void*, TdxEventArgs&) {
  const TdxSimpleSelection* selection = FPieceTable->DocumentModel()->Selection();
  if (!selection || selection->PieceTable() != FPieceTable)
    return;
  const int32_t caret = selection->NormalizedEnd();
  if (selection->Length() <= 0 && caret >= FModifiedWordStart && caret <= FModifiedWordEnd)
    return;
  MarkModifiedWordUnchecked();
  ResetModifiedWord();
}

// ---- Listener ---------------------------------------------------------------------------

bool TdxRichEditSpellCheckerManager::IsOwnPieceTable(const TdxCustomPieceTable* APieceTable) const {
  return APieceTable == static_cast<const TdxCustomPieceTable*>(FPieceTable);
}

// ---- TdxEmptySpellCheckerManager ----------------------------------------------------------

std::unique_ptr<TdxRichEditSpellCheckerManager>
TdxEmptySpellCheckerManager::CreateInstance(TdxSimplePieceTable* APieceTable) {
  return std::make_unique<TdxEmptySpellCheckerManager>(APieceTable);
}

} // namespace zendrel
