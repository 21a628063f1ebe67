/*
 * Keeps the state of a find or replace across separate calls, so that a find next can go on from
 * the one before. BeginSearch and EndSearch bracket each step: the outermost begin starts afresh
 * when the logical action differs from the last one, and the outermost end clears a finished
 * search or starts to watch the selection. While it is watched, a change of the selection clears
 * the context, which makes the next begin start over. The ends of the selection remembered at the
 * start are held by anchors, which PassOn keeps informed of edits.
 */
#include "engine/model/SearchContext.h"

#include "engine/base/Exceptions.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimplePieceTable.h"
#include "platform/text/RegularExpression.h"

namespace zendrel {

namespace {

// Indexed by action, then direction.
constexpr TdxSearchLogicalAction LogicalActions[3][2] = {
    {TdxSearchLogicalAction::FindReplaceForward, TdxSearchLogicalAction::FindReplaceBackward},
    {TdxSearchLogicalAction::FindReplaceForward, TdxSearchLogicalAction::FindReplaceBackward},
    {TdxSearchLogicalAction::ReplaceAllForward, TdxSearchLogicalAction::ReplaceAllBackward},
};

// The enum values serve as indexes, so their order must match the table. Its first two rows are
// equal: going from one of these actions to the other in the same direction continues the search,
// while a new direction or a replace all starts another.
TdxSearchLogicalAction LogicalActionOf(TdxSearchAction AAction,
                                       TdxRichEditSearchDirection ADirection) {
  return LogicalActions[static_cast<int>(AAction)][static_cast<int>(ADirection)];
}

} // namespace

TdxBufferedRegexSearchResult::TdxBufferedRegexSearchResult(const TdxDocumentModelPosition& AOffset)
    : FOffset(AOffset) {}

TdxBufferedRegexSearchResult::~TdxBufferedRegexSearchResult() = default;

void TdxBufferedRegexSearchResult::SetMatch(std::shared_ptr<const RegularExpression> ARegex,
                                            String AInput, RegularExpressionMatch&& AMatch) {
  FRegex = std::move(ARegex);
  FInput = std::move(AInput);
  FMatch = std::make_unique<RegularExpressionMatch>(std::move(AMatch));
  // Comes last, since it ties the match to FInput, the string kept here, instead of the one the
  // caller searched.
  FMatch->Rebind(FInput);
}

String TdxBufferedRegexSearchResult::Expand(const String& AReplacement) const {
  // Without a match to expand from, the replacement is returned as it stands.
  if (!FRegex || !FMatch)
    return AReplacement;
  return FRegex->Expand(*FMatch, AReplacement);
}

TdxSearchContext::TdxSearchContext(TdxSimplePieceTable* APieceTable)
    : FSearchInfo(std::make_unique<TdxSearchContextInfo>()), FPieceTable(APieceTable) {
  if (!APieceTable)
    RaiseInvalidArgumentObject(u"APieceTable", nullptr);
}

TdxSearchContext::~TdxSearchContext() {
  // The handler is removed nowhere else, so a context that has ever watched needs its model alive
  // here.
  if (FSubscribedToSelection)
    DocumentModel()->InnerSelectionChanged().Remove(this,
                                                    &TdxSearchContext::OnInnerSelectionChanged);
}

TdxSimpleDocumentModel* TdxSearchContext::DocumentModel() const {
  return FPieceTable->DocumentModel();
}

void TdxSearchContext::SetMatchInfo(std::unique_ptr<TdxBufferedRegexSearchResult> AValue) {
  if (AValue.get() != FMatchInfo.get())
    FMatchInfo = std::move(AValue);
}

// Raises the internal error before the first search and after Clear, when no selection is
// remembered.
int32_t TdxSearchContext::StartSelection() const {
  if (!FStartSelectionPosition)
    RaiseInternalError();
  return FStartSelectionPosition->Position().LogPosition();
}

int32_t TdxSearchContext::EndSelection() const {
  if (!FEndSelectionPosition)
    RaiseInternalError();
  return FEndSelectionPosition->Position().LogPosition();
}

void TdxSearchContext::SetStartAt(int32_t AValue, const TdxDocumentModelPosition& APosition) {
  SetStartAt(AValue);
  // A position that lies elsewhere is not stored; the number alone then gives the start.
  if (APosition.LogPosition() == AValue)
    FStartAtPosition = APosition;
}

const TdxDocumentModelPosition*
TdxSearchContext::StartAtPosition(const TdxCustomPieceTable* APieceTable) const {
  // Checked again on reading, because the start can be set without a position. The pointer leads
  // into the context and holds only until the position is reset or replaced.
  if (!FStartAtPosition || FStartAtPosition->PieceTable() != APieceTable ||
      FStartAtPosition->LogPosition() != StartAt())
    return nullptr;
  return &*FStartAtPosition;
}

// Leaves FLogicalAction and the nesting count alone; Clear also resets the action.
void TdxSearchContext::Reset() {
  FStartAtPosition.reset();
  FSearchInfo = std::make_unique<TdxSearchContextInfo>();
  FStartSelectionPosition.reset();
  FEndSelectionPosition.reset();
  SetMatchInfo(nullptr);
}

void TdxSearchContext::RememberSelection() {
  TdxSimpleSelection* selection = DocumentModel()->Selection();
  if (!selection)
    RaiseInternalError();
  // A full selection already has complete positions; a simple one gives log positions, which are
  // first resolved in its piece table.
  if (auto* full = dynamic_cast<TdxSelection*>(selection)) {
    FStartPos = full->Interval()->NormalizedStart();
    FEndPos = full->Interval()->NormalizedEnd();
  } else {
    FStartPos = TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
        selection->PieceTable(), selection->NormalizedStart());
    FEndPos = TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
        selection->PieceTable(), selection->NormalizedEnd());
  }
  // The anchors are built on the addresses of the two members, so both positions are filled in
  // before.
  FStartSelectionPosition = std::make_unique<TdxDocumentModelPositionAnchor>(&FStartPos);
  FEndSelectionPosition = std::make_unique<TdxDocumentModelPositionAnchor>(&FEndPos);
}

void TdxSearchContext::BeginSearch(TdxSearchAction AAction, TdxRichEditSearchDirection ADirection) {
  // A nested begin only raises the count; its action and direction are ignored.
  if (!IsExecuteLocked()) {
    FAction = AAction;
    FDirection = ADirection;
    TdxSearchLogicalAction logicalAction = LogicalActionOf(AAction, ADirection);
    if (logicalAction != FLogicalAction) {
      Reset();
      RememberSelection();
      FLogicalAction = logicalAction;
    }
    // The search's own moves of the selection must not clear the context.
    StopWatchingSelection();
  }
  FSuspendCount = WrapAdd(FSuspendCount, 1);
}

void TdxSearchContext::EndSearch() {
  // An end without a running search is ignored: below zero the count would
  // make every later outermost end look nested, and the context would never
  // watch the selection again.
  if (!IsExecuteLocked())
    return;
  // For two nested begins the count goes from 2 to 1 at the inner end, which returns here, and
  // from 1 to 0 at the outer one, which goes on.
  if (--FSuspendCount != 0)
    return;
  if (EndOfSearch())
    Clear();
  else
    StartWatchingSelection();
}

void TdxSearchContext::StopSearching() {
  // From now on CreateEventArgs reports the entire document as searched, until the state changes
  // again.
  SetSearchState(TdxSearchState::FindFinish);
}

void TdxSearchContext::Clear() {
  Reset();
  // No search has this action, so the next outermost begin sees a difference and remembers the
  // selection anew.
  FLogicalAction = TdxSearchLogicalAction::None;
}

std::unique_ptr<TdxSearchCompleteEventArgs>
TdxSearchContext::CreateEventArgs(const String& ASearchString, const String& AReplaceString) const {
  auto result = std::make_unique<TdxSearchCompleteEventArgs>(FAction, FDirection, SearchScope());
  result->SetMatchCount(MatchCount());
  result->SetReplaceCount(ReplaceCount());
  result->SetEntireDocument(SearchState() == TdxSearchState::FindFinish);
  result->SetSearchString(ASearchString);
  result->SetReplaceString(AReplaceString);
  return result;
}

// Every find next stops watching while it moves the selection and starts
// again after: the handler stays added from the first start on, and only
// the flag changes, so a step adds no handler (an allocation each time).
void TdxSearchContext::StartWatchingSelection() {
  if (!FSubscribedToSelection) {
    DocumentModel()->InnerSelectionChanged().Add(this, &TdxSearchContext::OnInnerSelectionChanged);
    FSubscribedToSelection = true;
  }
  FWatchingSelection = true;
}

void TdxSearchContext::StopWatchingSelection() {
  FWatchingSelection = false;
}

void TdxSearchContext::OnInnerSelectionChanged(void*, TdxEventArgs&) {
  if (!FWatchingSelection)
    return;
  // Once cleared there is nothing left to guard, so later changes are ignored until an unfinished
  // search ends again.
  Clear();
  StopWatchingSelection();
}

// ---- Structure reports ------------------------------------------------------

void TdxSearchContext::PassOn(const TdxStructureChangedListenerCall& ANotify) {
  // Text moved: the start's run, paragraph or offset may have changed.
  FStartAtPosition.reset();
  // Both anchors are missing while no selection is remembered.
  if (FStartSelectionPosition)
    ANotify(*FStartSelectionPosition);
  if (FEndSelectionPosition)
    ANotify(*FEndSelectionPosition);
}

} // namespace zendrel
