/*
 * Carries out find, replace and replace all on the active piece table and opens the find and
 * replace forms. A search command opens a search on the model's context with its action and
 * direction, then runs its steps: a replace or collapse step first where the family has one, next
 * the find or replace-all core, and last the step that restores the selection. The steps pass
 * nothing to each other directly; they meet in the model's selection, search parameters and search
 * context, so their order in the list matters. Matches come from a provider built for the request
 * or pass, and when it has no more, the search-complete event decides whether to go round again.
 */
#include "engine/commands/FindReplaceCommands.h"

#include "engine/base/FileDialogs.h"
#include "engine/layout/Box.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/SearchContext.h"
#include "engine/model/SearchParameters.h"
#include "engine/model/Selection.h"
#include "engine/search/SearchResult.h"
#include "engine/search/TextSearchProvider.h"
#include "engine/views/RichEditView.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// The search-complete event of the command's inner control, with the
// context's counters; True when the handler asks for another pass.
bool RaiseSearchComplete(TdxRichEditCommand* ACommand) {
  TdxDocumentModel* model = ACommand->DocumentModel();
  TdxSearchParameters* parameters = model->SearchParameters();
  std::unique_ptr<TdxSearchCompleteEventArgs> args = model->SearchContext()->CreateEventArgs(
      parameters->SearchString(), parameters->ReplaceString());
  // Without an inner control no handler runs, and the arguments decide the result with the values
  // they were created with.
  if (IdxInnerControl* inner = ACommand->InnerControl())
    inner->RaiseSearchComplete(*args);
  // Both callers loop on this result, so once the arguments report the entire document as covered
  // the loop stops, even when the handler asks to continue.
  return args->Continue() && !args->EntireDocument();
}

// Either provider gets the model's own parameters and context, so one created anew for each
// request still works on the same search state. Any direction but Forward gives the backward
// provider.
std::unique_ptr<TdxTextSearchProvider> CreateProvider(TdxRichEditCommand* ACommand,
                                                      TdxRichEditSearchDirection ADirection) {
  TdxDocumentModel* model = ACommand->DocumentModel();
  if (ADirection == TdxRichEditSearchDirection::Forward)
    return TdxTextSearchProvider::CreateForwardProvider(
        ACommand->ActivePieceTable(), model->SearchParameters(), model->SearchContext());
  return TdxTextSearchProvider::CreateBackwardProvider(
      ACommand->ActivePieceTable(), model->SearchParameters(), model->SearchContext());
}

} // namespace

// ---- The selection steps ---------------------------------------------------------

TdxDocumentLayoutDetailsLevel TdxSearchSelectionCoreCommandBase::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::None;
}

// The ChangeSelection overrides set the final range themselves and then call the base, so the move
// must hand the position back unshifted.
int32_t TdxSearchSelectionCoreCommandBase::MoveFrom(const TdxDocumentModelPosition& APosition) {
  return APosition.LogPosition();
}

// Ignores the proposed position and keeps the start that the step has just set.
int32_t TdxSearchSelectionCoreCommandBase::AdjustStartToParagraphMark(TdxSelection* ASelection,
                                                                      int32_t) {
  return ASelection->Start();
}

// A match from 10 to 15 whose next character is the paragraph mark stays 10 to 15; it does not
// grow to 16.
int32_t TdxSearchSelectionCoreCommandBase::AdjustEndToParagraphMark(TdxSelection*,
                                                                    int32_t ALogPosition) {
  return ALogPosition;
}

TdxSearchParameters* TdxSearchSelectionCoreCommandBase::SearchParameters() const {
  return DocumentModel()->SearchParameters();
}

TdxSearchContext* TdxSearchSelectionCoreCommandBase::SearchContext() const {
  return DocumentModel()->SearchContext();
}

// The provider lives for this one call. Whatever lets the next call go on past this match has to
// be in the search context, not in the provider.
std::unique_ptr<TdxRunInfo> TdxFindAndSelectCoreCommandBase::FindNextMatch() {
  return CreateSearchProvider()->FindNextPosition();
}

void TdxFindAndSelectCoreCommandBase::ChangeSelection(TdxSelection* ASelection) {
  // This return also skips the base call, so an empty search string leaves the selection exactly
  // as it was.
  if (SearchParameters()->SearchString().empty())
    return;
  for (;;) {
    if (std::unique_ptr<TdxRunInfo> match = FindNextMatch()) {
      // A backward search sets the range the same way, from the match's start to its end, so the
      // selection has the same orientation in both directions.
      ASelection->SetStart(match->Start().LogPosition());
      ASelection->SetEnd(match->End().LogPosition());
      break;
    }
    // Reached only when there was no match. On True the loop calls FindNextMatch again, which
    // builds a fresh provider; on False the old selection stays and the base call below still
    // runs.
    if (!RaiseSearchComplete(this))
      break;
  }
  TdxSearchSelectionCoreCommandBase::ChangeSelection(ASelection);
}

void TdxFindAndSelectCoreCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetEnabled(!SearchParameters()->SearchString().empty());
  AState->SetVisible(true);
  AState->SetChecked(false);
}

std::unique_ptr<TdxTextSearchProvider> TdxFindAndSelectForwardCoreCommand::CreateSearchProvider() {
  return CreateProvider(this, TdxRichEditSearchDirection::Forward);
}

std::unique_ptr<TdxTextSearchProvider> TdxFindAndSelectBackwardCoreCommand::CreateSearchProvider() {
  return CreateProvider(this, TdxRichEditSearchDirection::Backward);
}

void TdxEndSearchCoreCommand::ChangeSelection(TdxSelection* ASelection) {
  TdxSearchContext* context = SearchContext();
  // A handler may have ended a search that never remembered a selection.
  if (context->StartSelectionAnchor() && context->EndSelectionAnchor()) {
    // The two positions are read only when both anchors exist; otherwise the present selection is
    // kept and just passes through the base call.
    ASelection->SetStart(context->StartSelection());
    ASelection->SetEnd(context->EndSelection());
  }
  TdxSearchSelectionCoreCommandBase::ChangeSelection(ASelection);
}

void TdxEndSearchCoreCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  // While the search has not ended this step is disabled and therefore skipped, which leaves the
  // match found by the preceding step selected.
  AState->SetEnabled(SearchContext()->EndOfSearch());
  AState->SetVisible(true);
  AState->SetChecked(false);
}

void TdxBeginReplaceAllCoreCommand::ChangeSelection(TdxSelection* ASelection) {
  // Uses the raw end, not the normalized one: a selection from 5 to 12 collapses at 12, one made
  // backwards from 12 to 5 collapses at 5.
  ASelection->SetStart(ASelection->End());
  TdxSearchSelectionCoreCommandBase::ChangeSelection(ASelection);
}

void TdxBeginReplaceAllCoreCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  // Limited to the start of a search, so that a search already under way does not have its
  // position moved.
  AState->SetEnabled(SearchContext()->StartOfSearch());
  AState->SetVisible(true);
  AState->SetChecked(false);
}

// ---- Replace -----------------------------------------------------------------------

bool TdxReplaceCoreCommand::SelectionIsSearchString() {
  TdxSelection* selection = DocumentModel()->Selection();
  const String& searchString = DocumentModel()->SearchParameters()->SearchString();
  const int32_t start = selection->NormalizedStart();
  const int32_t end = selection->NormalizedEnd();
  TdxPieceTable* pieceTable = ActivePieceTable();
  // Cheap tests come before any text is read: the lengths must agree, and an end beyond the
  // document's end is refused before it is turned into a position.
  if (end - start != static_cast<int32_t>(searchString.size()) ||
      end > pieceTable->DocumentEndLogPosition())
    return false;
  // The characters themselves: a list number is no part of the text.
  const String text = pieceTable->GetFilteredPlainText(
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(pieceTable, start),
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(pieceTable, end),
      [](int32_t) { return true; });
  // The plain text of a range need not have one character per log position. The loop below indexes
  // both strings with the same counter, so their sizes must be equal.
  if (text.size() != searchString.size())
    return false;
  // Character by character, whatever the case option says.
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] != searchString[i] && ToLowerChar(text[i]) != ToLowerChar(searchString[i]) &&
        ToUpperChar(text[i]) != ToUpperChar(searchString[i]))
      return false;
  // Each pair of characters agreed exactly, in lower case or in upper case; one of the three is
  // enough.
  return true;
}

bool TdxReplaceCoreCommand::CanReplace() {
  TdxDocumentModel* model = DocumentModel();
  if (model->Selection()->Length() == 0 || model->SearchParameters()->SearchString().empty() ||
      !CanEditSelection())
    return false;
  // Once the search has moved on from its start, the selection is taken to be the match an earlier
  // find step selected, and its text is not compared again.
  if (!model->SearchContext()->StartOfSearch())
    return true;
  // Before that, the user may have selected anything, so only the search string itself qualifies.
  // For "cat" a selected "Cat" is replaced, while "cats" fails on its length of 4 against 3. A
  // regular expression cannot be compared with text in this way, so it needs a find first.
  return !model->SearchParameters()->UseRegularExpression() && SelectionIsSearchString();
}

void TdxReplaceCoreCommand::ReplaceRange(int32_t ALogPosition, int32_t ALength) {
  TdxDocumentModel* model = DocumentModel();
  TdxSearchParameters* parameters = model->SearchParameters();
  TdxSearchContext* context = model->SearchContext();
  String text = parameters->ReplaceString();
  // With no match information even a regular-expression search inserts the replace string as it
  // stands.
  if (parameters->UseRegularExpression() && context->MatchInfo())
    text = context->MatchInfo()->Expand(text);
  ActivePieceTable()->ReplaceText(ALogPosition, ALength, text);
  // Counted here and not in the callers, so that a single replace and replace all feed the same
  // counter.
  context->SetReplaceCount(context->ReplaceCount() + 1);
}

void TdxReplaceCoreCommand::ExecuteCore() {
  CheckExecutedAtUIThread();
  TdxSelection* selection = DocumentModel()->Selection();
  // The normalized start makes a selection made backwards work too. CanReplace has to hold
  // beforehand, because the range is not checked again here.
  ReplaceRange(selection->NormalizedStart(), selection->Length());
  if (TdxRichEditView* view = ActiveView())
    view->EnsureCaretVisible(true);
}

void TdxReplaceCoreCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetEnabled(IsContentEditable() && CanReplace());
  AState->SetVisible(true);
}

// ---- Replace all -------------------------------------------------------------------

TdxReplaceAllCoreCommand::TdxReplaceAllCoreCommand(IdxRichEditControl* AControl)
    : TdxRichEditMenuItemSimpleCommand(AControl) {
  // Only ReplaceRange of this inner command is used. Its own availability is not asked for, since
  // that depends on the selection, while replace all takes its ranges from the matches.
  FInnerReplaceCommand = CreateInnerReplaceCommand();
}

TdxReplaceAllCoreCommand::~TdxReplaceAllCoreCommand() = default;

bool TdxReplaceAllCoreCommand::CanReplaceRange(int32_t ALogPosition, int32_t ALength) {
  if (!DocumentModel()->IsDocumentProtectionEnabled())
    return true;
  return ActivePieceTable()->CanEditRangeLength(ALogPosition, ALength);
}

std::unique_ptr<TdxReplaceCoreCommand> TdxReplaceAllCoreCommand::CreateInnerReplaceCommand() {
  return std::make_unique<TdxReplaceCoreCommand>(Control());
}

bool TdxReplaceAllCoreCommand::NotifySearchComplete() {
  return RaiseSearchComplete(this);
}

void TdxReplaceAllCoreCommand::ReplaceAllPass() {
  IdxRichEditControl* control = Control();
  // The guards are destroyed in reverse order, so the model's update ends before the control's.
  // Both end even when the search throws, and before the caller raises the search-complete event.
  control->BeginUpdate();
  ScopeClose endControlUpdate([control] { control->EndUpdate(); });
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose endModelUpdate([model] { model->EndUpdate(); });
  // One provider serves the whole pass; the next pass starts with a new one.
  std::unique_ptr<TdxTextSearchProvider> provider = CreateSearchProvider();
  while (std::unique_ptr<TdxRunInfo> match = provider->FindNextPosition()) {
    // Start and length are taken before the replacement, which changes the text they refer to.
    const int32_t start = match->Start().LogPosition();
    const int32_t length = match->End().LogPosition() - start;
    // A pattern such as "a*" can match nothing at all; such matches are passed over. Skipped
    // matches do not raise the replace count, because the count is raised in ReplaceRange.
    if (length != 0 && CanReplaceRange(start, length))
      FInnerReplaceCommand->ReplaceRange(start, length);
  }
}

void TdxReplaceAllCoreCommand::ExecuteCore() {
  if (DocumentModel()->SearchParameters()->SearchString().empty())
    return;
  // Opened outside the loop so that further passes requested by the handler belong to the same
  // transaction as the first. The event is raised after each pass, even one that replaced nothing.
  TdxHistoryTransaction transaction(DocumentModel()->History());
  do
    ReplaceAllPass();
  while (NotifySearchComplete());
}

void TdxReplaceAllCoreCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  // An empty search string does not disable this step; ExecuteCore returns early for it instead.
  AState->SetEnabled(IsContentEditable());
  AState->SetVisible(true);
}

std::unique_ptr<TdxTextSearchProvider> TdxReplaceAllForwardCoreCommand::CreateSearchProvider() {
  return CreateProvider(this, TdxRichEditSearchDirection::Forward);
}

std::unique_ptr<TdxTextSearchProvider> TdxReplaceAllBackwardCoreCommand::CreateSearchProvider() {
  return CreateProvider(this, TdxRichEditSearchDirection::Backward);
}

// ---- The search commands -------------------------------------------------------------

void TdxSearchCommandBase::ForceExecute(IdxCommandUIState* AState) {
  TdxSearchContext* context = DocumentModel()->SearchContext();
  // Must come before the steps run, because they judge their availability by the context's start
  // and end of search.
  context->BeginSearch(GetSearchAction(), GetSearchDirection());
  // The guard stands outside the try block, so the search ends on every way out, and after a
  // pattern error only once the message has been shown.
  ScopeClose end([context] { context->EndSearch(); });
  try {
    TdxMultiCommand::ForceExecute(AState);
  } catch (const EIncorrectRegularExpressionException& error) {
    if (IdxFileDialogService* dialogs = FileDialogService())
      dialogs->ShowErrorMessage(error.Message());
  }
}

std::unique_ptr<TdxRichEditCommand> TdxSearchCommandBase::CreateEndSearchCommand() {
  return std::make_unique<TdxEndSearchCoreCommand>(Control());
}

void TdxFindNextAndSelectCommandBase::AddSearchCommands() {
  Commands().Add(CreateSearchCoreCommand());
  Commands().Add(CreateEndSearchCommand());
}

void TdxReplaceCommandBase::AddSearchCommands() {
  // The replacement comes before the find, so a click replaces the current match and moves to the
  // next. In "cat cat" with the caret at 0, the first click has nothing selected to replace and
  // selects 0 to 3; the second replaces that and selects the other "cat".
  Commands().Add(std::make_unique<TdxReplaceCoreCommand>(Control()));
  Commands().Add(CreateSearchCoreCommand());
  Commands().Add(CreateEndSearchCommand());
}

void TdxReplaceAllCommandBase::AddSearchCommands() {
  // Collapsing the selection has to precede the core, which creates its provider when it runs and
  // so starts from the new position.
  Commands().Add(std::make_unique<TdxBeginReplaceAllCoreCommand>(Control()));
  Commands().Add(CreateSearchCoreCommand());
  Commands().Add(CreateEndSearchCommand());
}

void TdxReplaceCommandBase::UpdateUIState(IdxCommandUIState* AState) {
  // The base must run first: its result is only narrowed here, never widened.
  TdxSearchCommandBase::UpdateUIState(AState);
  AState->SetEnabled(AState->Enabled() && IsContentEditable());
}

void TdxReplaceAllCommandBase::UpdateUIState(IdxCommandUIState* AState) {
  TdxSearchCommandBase::UpdateUIState(AState);
  AState->SetEnabled(AState->Enabled() && IsContentEditable());
}

// AAction and ADirection are bare enumerator names that the macro qualifies; ACore is the step
// class that AddSearchCommands places in the list.
#define ZENDREL_SEARCH_COMMAND(AClass, AAction, ADirection, ACore)                                 \
  TdxSearchAction AClass::GetSearchAction() const {                                                \
    return TdxSearchAction::AAction;                                                               \
  }                                                                                                \
  TdxRichEditSearchDirection AClass::GetSearchDirection() const {                                  \
    return TdxRichEditSearchDirection::ADirection;                                                 \
  }                                                                                                \
  std::unique_ptr<TdxRichEditCommand> AClass::CreateSearchCoreCommand() {                          \
    return std::make_unique<ACore>(Control());                                                     \
  }
// Replace shares the cores of find, since its replacing is done by a separate step that does not
// depend on direction. Replace all has cores of its own, which search and replace in one loop.
ZENDREL_SEARCH_COMMAND(TdxFindAndSelectForwardCommand, Find, Forward,
                       TdxFindAndSelectForwardCoreCommand)
ZENDREL_SEARCH_COMMAND(TdxFindAndSelectBackwardCommand, Find, Backward,
                       TdxFindAndSelectBackwardCoreCommand)
ZENDREL_SEARCH_COMMAND(TdxReplaceForwardCommand, Replace, Forward,
                       TdxFindAndSelectForwardCoreCommand)
ZENDREL_SEARCH_COMMAND(TdxReplaceBackwardCommand, Replace, Backward,
                       TdxFindAndSelectBackwardCoreCommand)
ZENDREL_SEARCH_COMMAND(TdxReplaceAllForwardCommand, ReplaceAll, Forward,
                       TdxReplaceAllForwardCoreCommand)
ZENDREL_SEARCH_COMMAND(TdxReplaceAllBackwardCommand, ReplaceAll, Backward,
                       TdxReplaceAllBackwardCoreCommand)
#undef ZENDREL_SEARCH_COMMAND

// ---- The dialog ----------------------------------------------------------------------

void TdxFindAndReplaceStringCommand::ExecuteCore() {
  CheckExecutedAtUIThread();
  ShowForm();
}

void TdxFindCommand::ShowForm() {
  Control()->ShowFindForm();
}

void TdxFindCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  // Finding changes nothing in the document, so unlike replace it is offered in a read-only
  // control as well.
  AState->SetEnabled(true);
  AState->SetVisible(true);
}

void TdxReplaceCommand::ShowForm() {
  Control()->ShowReplaceForm();
}

void TdxReplaceCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetEnabled(IsContentEditable());
  AState->SetVisible(true);
}

} // namespace zendrel
