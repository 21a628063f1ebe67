/*
 * Runs a find or replace as a state machine over intervals around the selection or the caret,
 * which together cover the document once. FindNextPosition asks the current state for a match; the
 * state picks the bounds and passes them to the provider, whose string or regular-expression
 * strategy searches them. A hit moves the context's start position on, while a miss puts the
 * context into the next state, until FindFinish. Progress is kept in the search context, so a
 * provider created later for the same context resumes there. The two providers differ in their
 * strategies and in how they choose the next start.
 */
#include "engine/search/TextSearchProvider.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SearchParameters.h"
#include "engine/model/TextRun.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/search/RegexSearch.h"
#include "engine/search/SearchResult.h"
#include "engine/search/StringSearch.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

// ---- State base ----

std::unique_ptr<TdxSearchResult> TdxTextSearchStateBase::FindNext(int32_t AStartPosition) {
  // Both tests guard the search: the state's interval must hold text at all, and the position the
  // last step left must still lie in it.
  if (ShouldSearch() && CanSearchFrom(AStartPosition))
    return SearchFrom(AStartPosition);
  // A result without a match makes FindNextPosition move the context on to the next state.
  return std::make_unique<TdxSearchResult>();
}

// At the start of an interval the context's position may still belong to the state before, so it
// is not tested; SearchFrom then uses the state's own bound instead of it.
bool TdxTextSearchStateBase::CanSearchFrom(int32_t APosition) const {
  return I() || IsInStateInterval(APosition);
}

// How far an interval reaches over the selection's edge to catch a match that straddles it: one
// less than the pattern, so a match lying wholly beyond the edge does not fit in the extra part. A
// pattern of 4 characters gives 3. The length of a regular-expression match is not known
// beforehand, so its intervals are not widened.
int32_t TdxTextSearchStateBase::GetSearchLengthCorrection() const {
  const TdxSearchParameters* parameters = FSearchProvider->Parameters();
  if (parameters->UseRegularExpression())
    return 0;
  return static_cast<int32_t>(parameters->SearchString().size()) - 1;
}

std::unique_ptr<TdxSearchResult> TdxTextSearchStateBase::FindInInterval(int32_t AStart,
                                                                        int32_t AEnd) {
  return FSearchProvider->FindInInterval(AStart, AEnd);
}

int32_t TdxTextSearchStateBase::S() const {
  return FSearchProvider->Context()->StartSelection();
}

int32_t TdxTextSearchStateBase::E() const {
  return FSearchProvider->Context()->EndSelection();
}

int32_t TdxTextSearchStateBase::D0() const {
  return FSearchProvider->PieceTable()->DocumentStartLogPosition();
}

// During a step this is the end FindNextPosition looked up; outside one it is asked of the piece
// table.
int32_t TdxTextSearchStateBase::D1() const {
  return FSearchProvider->DocumentEnd();
}

bool TdxTextSearchStateBase::I() const {
  return FSearchProvider->Context()->StartOfIntervalSearch();
}

// ---- Start and finish ----

TdxSearchScope TdxFindStartState::SearchScope() const {
  // FindNext puts another state in this one's place before FindNextPosition asks for a scope or a
  // next state, so these overrides are not reached in a step.
  RaiseInternalError();
}

// Overrides the base's FindNext whole, so neither ShouldSearch nor the interval test runs for the
// start state; both run in the state that takes over.
std::unique_ptr<TdxSearchResult> TdxFindStartState::FindNext(int32_t AStartPosition) {
  // The provider's caller keeps this state alive while it is replaced.
  TdxTextSearchProvider* provider = FSearchProvider;
  // ChangeState sets the context's state as well as the provider's, so State() on the next line is
  // already the new state, and it searches within this same step.
  provider->ChangeState(provider->Parameters()->FindInSelection() ? TdxSearchState::FindInSelection
                                                                  : TdxSearchState::FindAfterCaret);
  return provider->State()->FindNext(AStartPosition);
}

TdxSearchState TdxFindStartState::GetNextStateType() const {
  RaiseInternalError();
}

std::unique_ptr<TdxSearchResult> TdxFindStartState::SearchFrom(int32_t) {
  RaiseInternalError();
}

// FindNextPosition returns null as soon as the context is in FindFinish, before it touches this
// state; a call that gets here is an internal error.
TdxSearchScope TdxFindFinishState::SearchScope() const {
  RaiseInternalError();
}

std::unique_ptr<TdxSearchResult> TdxFindFinishState::SearchFrom(int32_t) {
  RaiseInternalError();
}

bool TdxFindFinishState::IsInStateInterval(int32_t) const {
  RaiseInternalError();
}

// ---- Forward states ----

TdxSearchScope TdxFindInSelectionForwardState::SearchScope() const {
  return TdxSearchScope::SelectedText;
}
bool TdxFindInSelectionForwardState::ShouldSearch() const {
  return S() < E();
}
TdxSearchState TdxFindInSelectionForwardState::Type() const {
  return TdxSearchState::FindInSelection;
}
TdxSearchState TdxFindInSelectionForwardState::GetNextStateType() const {
  return TdxSearchState::FindAfterSelection;
}
std::unique_ptr<TdxSearchResult> TdxFindInSelectionForwardState::SearchFrom(int32_t APosition) {
  // Going forward, the position moves the interval's start and the end stays fixed; the backward
  // states do the reverse.
  return FindInInterval(I() ? S() : APosition, E());
}
bool TdxFindInSelectionForwardState::IsInStateInterval(int32_t APosition) const {
  return APosition < E();
}

TdxSearchScope TdxFindAfterSelectionForwardState::SearchScope() const {
  return TdxSearchScope::BelowSelectedText;
}
bool TdxFindAfterSelectionForwardState::ShouldSearch() const {
  return E() < D1();
}
TdxSearchState TdxFindAfterSelectionForwardState::Type() const {
  return TdxSearchState::FindAfterSelection;
}
// With the selection at the document start nothing lies before it, so the search ends here.
TdxSearchState TdxFindAfterSelectionForwardState::GetNextStateType() const {
  return S() == D0() ? TdxSearchState::FindFinish : TdxSearchState::FindBeforeSelection;
}
std::unique_ptr<TdxSearchResult> TdxFindAfterSelectionForwardState::SearchFrom(int32_t APosition) {
  // The first try begins before the selection's end to find a match that straddles it. With the
  // end at 10 and a pattern of 4 characters it begins at 7: a match at 7 ends at 11, which the
  // search inside the selection could not accept, while one at 6 ends at 10 and was within its
  // reach. Later tries go on from the position.
  return FindInInterval(I() ? std::max(D0(), E() - GetSearchLengthCorrection()) : APosition, D1());
}
bool TdxFindAfterSelectionForwardState::IsInStateInterval(int32_t APosition) const {
  return APosition <= D1();
}

TdxSearchScope TdxFindBeforeSelectionForwardState::SearchScope() const {
  return TdxSearchScope::AboveSelectedText;
}
bool TdxFindBeforeSelectionForwardState::ShouldSearch() const {
  return D0() < S();
}
TdxSearchState TdxFindBeforeSelectionForwardState::Type() const {
  return TdxSearchState::FindBeforeSelection;
}
TdxSearchState TdxFindBeforeSelectionForwardState::GetNextStateType() const {
  return TdxSearchState::FindFinish;
}
std::unique_ptr<TdxSearchResult> TdxFindBeforeSelectionForwardState::SearchFrom(int32_t APosition) {
  // The end reaches into the selection on every try, as it is the fixed side here. With the
  // selection starting at 20 and a pattern of 4 characters it is 23, so a match from 19 to 23 is
  // found but one starting at 20 is not.
  return FindInInterval(I() ? D0() : APosition, std::min(S() + GetSearchLengthCorrection(), D1()));
}
// The test uses the selection's start and not the widened end: from there on, the extra part is
// shorter than the pattern and can hold no further match.
bool TdxFindBeforeSelectionForwardState::IsInStateInterval(int32_t APosition) const {
  return APosition < S();
}

TdxSearchScope TdxFindAfterCaretForwardState::SearchScope() const {
  return TdxSearchScope::BelowSelectedText;
}
bool TdxFindAfterCaretForwardState::ShouldSearch() const {
  return E() < D1();
}
TdxSearchState TdxFindAfterCaretForwardState::Type() const {
  return TdxSearchState::FindAfterCaret;
}
// From a caret at the document start the first pass has covered the whole document, so there is no
// second one.
TdxSearchState TdxFindAfterCaretForwardState::GetNextStateType() const {
  return E() == D0() ? TdxSearchState::FindFinish : TdxSearchState::FindBeforeCaret;
}
std::unique_ptr<TdxSearchResult> TdxFindAfterCaretForwardState::SearchFrom(int32_t APosition) {
  // No widening is needed here: a match across the caret is left to FindBeforeCaret, whose
  // interval reaches past the caret.
  return FindInInterval(I() ? E() : APosition, D1());
}
bool TdxFindAfterCaretForwardState::IsInStateInterval(int32_t APosition) const {
  return APosition < D1();
}

TdxSearchScope TdxFindBeforeCaretForwardState::SearchScope() const {
  return TdxSearchScope::AboveSelectedText;
}
bool TdxFindBeforeCaretForwardState::ShouldSearch() const {
  return D0() < E();
}
TdxSearchState TdxFindBeforeCaretForwardState::Type() const {
  return TdxSearchState::FindBeforeCaret;
}
TdxSearchState TdxFindBeforeCaretForwardState::GetNextStateType() const {
  return TdxSearchState::FindFinish;
}
std::unique_ptr<TdxSearchResult> TdxFindBeforeCaretForwardState::SearchFrom(int32_t APosition) {
  // With the caret at 10 and a pattern of 4 characters the end is 13, so a match from 9 to 13 is
  // found, but one starting at 10 belongs to the first pass. The document end caps it.
  return FindInInterval(I() ? D0() : APosition, std::min(E() + GetSearchLengthCorrection(), D1()));
}
bool TdxFindBeforeCaretForwardState::IsInStateInterval(int32_t APosition) const {
  return APosition < E();
}

// ---- Backward states ----

TdxSearchScope TdxFindInSelectionBackwardState::SearchScope() const {
  return TdxSearchScope::SelectedText;
}
bool TdxFindInSelectionBackwardState::ShouldSearch() const {
  return S() < E();
}
TdxSearchState TdxFindInSelectionBackwardState::Type() const {
  return TdxSearchState::FindInSelection;
}
TdxSearchState TdxFindInSelectionBackwardState::GetNextStateType() const {
  return TdxSearchState::FindAfterSelection;
}
std::unique_ptr<TdxSearchResult> TdxFindInSelectionBackwardState::SearchFrom(int32_t APosition) {
  // Going backward, the position is the end of the interval and its start stays fixed.
  return FindInInterval(S(), I() ? E() : APosition);
}
bool TdxFindInSelectionBackwardState::IsInStateInterval(int32_t APosition) const {
  return APosition > S();
}

TdxSearchScope TdxFindAfterSelectionBackwardState::SearchScope() const {
  // In the backward states "after" means further along the search, so this one covers the text
  // above the selection and FindBeforeSelection the text below it.
  return TdxSearchScope::AboveSelectedText;
}
bool TdxFindAfterSelectionBackwardState::ShouldSearch() const {
  return D0() < S();
}
TdxSearchState TdxFindAfterSelectionBackwardState::Type() const {
  return TdxSearchState::FindAfterSelection;
}
TdxSearchState TdxFindAfterSelectionBackwardState::GetNextStateType() const {
  return E() == D1() ? TdxSearchState::FindFinish : TdxSearchState::FindBeforeSelection;
}
std::unique_ptr<TdxSearchResult> TdxFindAfterSelectionBackwardState::SearchFrom(int32_t APosition) {
  // The first try ends inside the selection to find a match across its start: with the start at 20
  // and a pattern of 4 characters it ends at 23, and a match from 19 to 23 fits.
  return FindInInterval(D0(), I() ? std::min(S() + GetSearchLengthCorrection(), D1()) : APosition);
}
bool TdxFindAfterSelectionBackwardState::IsInStateInterval(int32_t APosition) const {
  return APosition >= D0();
}

TdxSearchScope TdxFindBeforeSelectionBackwardState::SearchScope() const {
  return TdxSearchScope::BelowSelectedText;
}
bool TdxFindBeforeSelectionBackwardState::ShouldSearch() const {
  return E() < D1();
}
TdxSearchState TdxFindBeforeSelectionBackwardState::Type() const {
  return TdxSearchState::FindBeforeSelection;
}
TdxSearchState TdxFindBeforeSelectionBackwardState::GetNextStateType() const {
  return TdxSearchState::FindFinish;
}
std::unique_ptr<TdxSearchResult>
TdxFindBeforeSelectionBackwardState::SearchFrom(int32_t APosition) {
  // Here the widened side is the fixed one, so it applies to every try. With the selection's end
  // at 10 and a pattern of 4 characters it is 7, the first start whose match crosses that end.
  return FindInInterval(std::max(D0(), E() - GetSearchLengthCorrection()), I() ? D1() : APosition);
}
bool TdxFindBeforeSelectionBackwardState::IsInStateInterval(int32_t APosition) const {
  return APosition >= E();
}

TdxSearchScope TdxFindAfterCaretBackwardState::SearchScope() const {
  return TdxSearchScope::AboveSelectedText;
}
bool TdxFindAfterCaretBackwardState::ShouldSearch() const {
  return D0() < S();
}
TdxSearchState TdxFindAfterCaretBackwardState::Type() const {
  return TdxSearchState::FindAfterCaret;
}
TdxSearchState TdxFindAfterCaretBackwardState::GetNextStateType() const {
  return S() == D1() ? TdxSearchState::FindFinish : TdxSearchState::FindBeforeCaret;
}
std::unique_ptr<TdxSearchResult> TdxFindAfterCaretBackwardState::SearchFrom(int32_t APosition) {
  // As in the forward direction, the first pass stops at the caret itself and the second one takes
  // the matches that cross it.
  return FindInInterval(D0(), I() ? S() : APosition);
}
bool TdxFindAfterCaretBackwardState::IsInStateInterval(int32_t APosition) const {
  return APosition >= D0();
}

TdxSearchScope TdxFindBeforeCaretBackwardState::SearchScope() const {
  return TdxSearchScope::BelowSelectedText;
}
bool TdxFindBeforeCaretBackwardState::ShouldSearch() const {
  return S() < D1();
}
TdxSearchState TdxFindBeforeCaretBackwardState::Type() const {
  return TdxSearchState::FindBeforeCaret;
}
TdxSearchState TdxFindBeforeCaretBackwardState::GetNextStateType() const {
  return TdxSearchState::FindFinish;
}
std::unique_ptr<TdxSearchResult> TdxFindBeforeCaretBackwardState::SearchFrom(int32_t APosition) {
  // With the caret at 20 and a pattern of 4 characters the start is 17, so matches starting at 17
  // to 19, which cross the caret, are found in this pass.
  return FindInInterval(std::max(S() - GetSearchLengthCorrection(), D0()), I() ? D1() : APosition);
}
bool TdxFindBeforeCaretBackwardState::IsInStateInterval(int32_t APosition) const {
  return APosition >= S();
}

// ---- Provider ----

TdxTextSearchProvider::TdxTextSearchProvider(TdxPieceTable* APieceTable,
                                             TdxSearchParameters* AParameters,
                                             TdxSearchContext* AContext)
    : FPieceTable(APieceTable), FParameters(AParameters), FContext(AContext) {}

TdxTextSearchProvider::~TdxTextSearchProvider() = default;

// A negative value means that no step is running; 0 is a valid end and must not be taken for "not
// looked up".
int32_t TdxTextSearchProvider::DocumentEnd() const {
  return FDocumentEnd >= 0 ? FDocumentEnd : FPieceTable->DocumentEndLogPosition();
}

// The new provider enters the state the context is in, which is how a search spread over several
// providers continues. SetState is enough, as the context already holds that state.
std::unique_ptr<TdxTextSearchProvider> TdxTextSearchProvider::CreateForwardProvider(
    TdxPieceTable* APieceTable, TdxSearchParameters* AParameters, TdxSearchContext* AContext) {
  auto result = std::make_unique<TdxTextSearchForwardProvider>(APieceTable, AParameters, AContext);
  result->SetState(AContext->SearchState());
  return result;
}

std::unique_ptr<TdxTextSearchProvider> TdxTextSearchProvider::CreateBackwardProvider(
    TdxPieceTable* APieceTable, TdxSearchParameters* AParameters, TdxSearchContext* AContext) {
  auto result = std::make_unique<TdxTextSearchBackwardProvider>(APieceTable, AParameters, AContext);
  result->SetState(AContext->SearchState());
  return result;
}

// Makes one step in one interval. Null does not mean the search is over: it may only mean that
// this interval is exhausted, and the context's state tells whether another follows.
std::unique_ptr<TdxRunInfo> TdxTextSearchProvider::FindNextPosition() {
  if (FContext->SearchState() == TdxSearchState::FindFinish)
    return nullptr;
  // The model does not change during the step: its end is looked up once.
  FDocumentEnd = FPieceTable->DocumentEndLogPosition();
  // The end is valid for this step only, as a replacement made between steps can move it.
  ScopeClose forgetEnd([this] { FDocumentEnd = -1; });
  // Both values are read before the context is updated below, since the test for a start that has
  // not moved compares with the old ones.
  const int32_t startAt = FContext->StartAt();
  const bool intervalStart = FContext->StartOfIntervalSearch();
  // The start state replaces itself during its own FindNext; every state
  // lives as long as the provider.
  std::unique_ptr<TdxSearchResult> result = FState->FindNext(startAt);
  bool success = result->Success();
  if (success) {
    // The replacement a regular-expression match expands is this match's.
    auto* regexResult = dynamic_cast<TdxRegexSearchResult*>(result.get());
    // This must come before GetNextStartAt, which may expand the replacement to measure it. A
    // plain-string match clears what an earlier match left.
    FContext->SetMatchInfo(regexResult ? regexResult->TakeMatchInfo() : nullptr);
    std::optional<TdxDocumentModelPosition> nextPosition;
    // GetNextStartAt fills nextPosition only when it knows the run of the new start; otherwise the
    // context gets the bare log position.
    const int32_t next = GetNextStartAt(*result->Value(), nextPosition);
    // A next start that cannot move (an empty match at the document start,
    // searched backwards) would find the same match for ever: the state's
    // interval is exhausted.
    if (!intervalStart && next == startAt) {
      success = false;
    } else {
      FContext->SetStartOfIntervalSearch(false);
      if (nextPosition)
        FContext->SetStartAt(next, *nextPosition);
      else
        FContext->SetStartAt(next);
      FContext->SetMatchCount(FContext->MatchCount() + 1);
    }
  }
  if (!success) {
    // Only the context moves on; FState remains the state that has just searched, so the scope set
    // below is that of the interval searched and not of the next one.
    FContext->SetStartOfIntervalSearch(true);
    FContext->SetSearchState(FState->GetNextStateType());
  }
  FContext->SetSearchScope(FState->SearchScope());
  return success ? result->TakeValue() : nullptr;
}

void TdxTextSearchProvider::ChangeState(TdxSearchState AState) {
  SetState(AState);
  FContext->SetSearchState(AState);
}

void TdxTextSearchProvider::SetState(TdxSearchState AState) {
  switch (AState) {
  case TdxSearchState::FindStart:
    FState = &FStartState;
    return;
  case TdxSearchState::FindFinish:
    FState = &FFinishState;
    return;
  case TdxSearchState::FindInSelection:
  case TdxSearchState::FindAfterSelection:
  case TdxSearchState::FindBeforeSelection:
  case TdxSearchState::FindAfterCaret:
  case TdxSearchState::FindBeforeCaret:
    // The index is the distance from FindInSelection, so the five enumerators must be consecutive
    // and FDirectionStates must be in the same order: FindInSelection takes entry 0 and
    // FindBeforeCaret entry 4.
    FState = FDirectionStates[size_t(AState) - size_t(TdxSearchState::FindInSelection)];
    return;
  }
  RaiseInternalError();
}

std::unique_ptr<TdxSearchResult> TdxTextSearchProvider::FindInInterval(int32_t AStart,
                                                                       int32_t AEnd) {
  std::unique_ptr<TdxSearchStrategy> strategy = CreateStrategy();
  // Where the last step left off is known, so a search starting there
  // need not look it up.
  strategy->SetKnownPosition(FContext->StartAtPosition(FPieceTable));
  return strategy->Match(FParameters->SearchString(), FParameters->SearchOptions(), AStart, AEnd);
}

std::unique_ptr<TdxSearchStrategy> TdxTextSearchProvider::CreateStrategy() {
  return FParameters->UseRegularExpression() ? CreateRegexStrategy() : CreateStringStrategy();
}

// Without match information, even in a regular-expression search, the replacement string is used
// as it stands.
String TdxTextSearchProvider::ReplacementText() const {
  if (FParameters->UseRegularExpression() && FContext->MatchInfo())
    return FContext->MatchInfo()->Expand(FParameters->ReplaceString());
  return FParameters->ReplaceString();
}

// APosition is a match's start or end, in a run that shows (the match was
// read from it): a step within that run, the common case, needs neither a
// look-up of the log position in the paragraphs nor the filter.
int32_t TdxTextSearchProvider::GetNextSearchPosition(
    const TdxDocumentModelPosition& APosition,
    std::optional<TdxDocumentModelPosition>* AResult) const {
  const int32_t next = APosition.LogPosition() + 1;
  // In a run that starts at 10 with length 5, a step from 12 to 13 has offset 3 and stays inside;
  // from 14 to 15 the offset is 5, past the last character, and the position is looked up.
  if (next - APosition.RunStartLogPosition() <
      FPieceTable->Runs()->GetItem(APosition.RunIndex())->Length()) {
    // Only the log position changes in the copy; its run index and run start still hold because
    // the step stays in the run.
    if (AResult) {
      *AResult = APosition;
      (*AResult)->SetLogPosition(next);
    }
    return next;
  }
  // A start past the document end is returned as it is: it fails the forward states' interval
  // tests, which ends the interval. The end itself is still looked up.
  if (next > DocumentEnd())
    return next;
  const TdxDocumentModelPosition position =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(FPieceTable, next);
  const TdxVisibleTextFilterBase* filter = FPieceTable->VisibleTextFilter();
  // The filter gives only a log position, so AResult stays empty and the caller stores no known
  // position.
  if (!filter->IsRunVisible(position.RunIndex()))
    return filter->GetNextVisibleLogPosition(position, false);
  if (AResult)
    *AResult = position;
  return next;
}

int32_t TdxTextSearchProvider::GetPrevSearchPosition(
    const TdxDocumentModelPosition& APosition,
    std::optional<TdxDocumentModelPosition>* AResult) const {
  const int32_t previous = APosition.LogPosition() - 1;
  const int32_t offset = previous - APosition.RunStartLogPosition();
  // In a run starting at 10, a step from 12 to 11 has offset 1 and takes the short way; a step
  // onto the run's first character, or out of the run, is looked up.
  if (offset > 0 && offset < FPieceTable->Runs()->GetItem(APosition.RunIndex())->Length()) {
    if (AResult) {
      *AResult = APosition;
      (*AResult)->SetLogPosition(previous);
    }
    return previous;
  }
  // At the document start the position is returned unmoved, which FindNextPosition recognises as
  // an exhausted interval.
  if (previous < FPieceTable->DocumentStartLogPosition())
    return APosition.LogPosition();
  const TdxDocumentModelPosition position =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(FPieceTable, previous);
  const TdxVisibleTextFilterBase* filter = FPieceTable->VisibleTextFilter();
  if (!filter->IsRunVisible(position.RunIndex()))
    return filter->GetPrevVisibleLogPosition(position, true);
  if (AResult)
    *AResult = position;
  return previous;
}

// ---- Forward provider ----

int32_t
TdxTextSearchForwardProvider::GetNextStartAt(const TdxRunInfo& AMatch,
                                             std::optional<TdxDocumentModelPosition>& APosition) {
  const int32_t start = AMatch.Start().LogPosition();
  const int32_t end = AMatch.End().LogPosition();
  if (Context()->Action() == TdxSearchAction::Find) {
    // A plain-string find goes on one position after the match's start, so overlapping matches
    // count: "aa" is found at 0 and at 1 in "aaa".
    if (!Parameters()->UseRegularExpression())
      return GetNextSearchPosition(AMatch.Start(), &APosition);
    // A regular-expression find goes on at the match's end, so its matches do not overlap; an
    // empty match has to step one position further, or it would be found again.
    if (start < end) {
      APosition = AMatch.End();
      return end;
    }
    return GetNextSearchPosition(AMatch.End(), &APosition);
  }
  // The next search starts right after the replacement.
  int32_t length = static_cast<int32_t>(ReplacementText().size());
  // An empty match replaced by nothing would leave the start where it is, so it moves on by one.
  // Otherwise a match at 5 replaced by two characters gives 7, whatever its own length.
  if (length == 0 && start == end)
    length = 1;
  return start + length;
}

std::unique_ptr<TdxSearchStrategy> TdxTextSearchForwardProvider::CreateStringStrategy() {
  return std::make_unique<TdxTextSearchByStringForwardStrategy>(PieceTable());
}

std::unique_ptr<TdxSearchStrategy> TdxTextSearchForwardProvider::CreateRegexStrategy() {
  return std::make_unique<TdxTextSearchByRegexForwardStrategy>(PieceTable());
}

// ---- Backward provider ----

int32_t
TdxTextSearchBackwardProvider::GetNextStartAt(const TdxRunInfo& AMatch,
                                              std::optional<TdxDocumentModelPosition>& APosition) {
  const int32_t start = AMatch.Start().LogPosition();
  const int32_t end = AMatch.End().LogPosition();
  if (Context()->Action() != TdxSearchAction::Find) {
    // The search goes on before the replaced text, which may end where the
    // replaced match began ("aa" twice in "aaaa"); the replacement changes
    // the runs there, so the position is looked up again. Only an empty
    // match must step back, or it would be found again.
    if (start < end)
      return start;
    return GetPrevSearchPosition(AMatch.Start(), &APosition);
  }
  // Stepping back one from the match's end lets overlapping matches be found: in "aaaa", "aa"
  // ending at 4 gives 3 as the next end, and then the match from 1 to 3.
  if (!Parameters()->UseRegularExpression())
    return GetPrevSearchPosition(AMatch.End(), &APosition);
  // The next interval ends where this match starts. An empty match steps back by one instead, and
  // stays put at the document start.
  if (start < end) {
    APosition = AMatch.Start();
    return start;
  }
  return GetPrevSearchPosition(AMatch.Start(), &APosition);
}

std::unique_ptr<TdxSearchStrategy> TdxTextSearchBackwardProvider::CreateStringStrategy() {
  return std::make_unique<TdxTextSearchByStringBackwardStrategy>(PieceTable());
}

std::unique_ptr<TdxSearchStrategy> TdxTextSearchBackwardProvider::CreateRegexStrategy() {
  return std::make_unique<TdxTextSearchByRegexBackwardStrategy>(PieceTable());
}

} // namespace zendrel
