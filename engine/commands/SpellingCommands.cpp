#include "engine/commands/SpellingCommands.h"

#include "engine/model/DocumentInterval.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/spelling/SpellCheckerIntervals.h"
#include "engine/spelling/SpellCheckerManager.h"
#include "engine/views/RichEditView.h"
#include "platform/ScopeClose.h"

namespace zendrel {

// ---- Base ------------------------------------------------------------------------------------

void TdxSpellCheckerCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetEnabled(IsContentEditable() && SpellChecker() && IsSpellingCommandEnabled());
  AState->SetVisible(true);
  AState->SetChecked(false);
}

IdxControlSpellChecker* TdxSpellCheckerCommandBase::SpellChecker() const {
  IdxInnerControl* inner = InnerControl();
  return inner ? inner->SpellChecker() : nullptr;
}

TdxMisspelledInterval* TdxSpellCheckerCommandBase::FindMisspelledInterval() const {
  TdxDocumentModel* model = DocumentModel();
  TdxRichEditSpellCheckerManager* manager =
      model ? ActivePieceTable()->SpellCheckerManager() : nullptr;
  if (!manager)
    return nullptr;
  return manager->MisspelledIntervals()->FindInterval(model->Selection()->NormalizedStart());
}

String TdxSpellCheckerCommandBase::GetMisspelledWord(TdxMisspelledInterval* AInterval) const {
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxVisibleTextFilterBase* filter = pieceTable->VisibleTextFilter();
  return pieceTable->GetFilteredPlainText(
      AInterval->Interval()->Start(), AInterval->Interval()->End(),
      [filter](int32_t ARunIndex) { return filter->IsRunVisible(ARunIndex); });
}

bool TdxSpellCheckerCommandBase::CanEditInterval(TdxMisspelledInterval* AInterval) const {
  return ActivePieceTable()->CanEditRange(AInterval->Start(), AInterval->End());
}

bool TdxSpellCheckerCommandBase::IsMisspelling(TdxMisspelledInterval* AInterval) const {
  return AInterval && AInterval->ErrorType() == TdxSpellingError::seMisspelling;
}

// ---- Replace ---------------------------------------------------------------------------------

String TdxReplaceMisspellingCommand::GetObjectMenuCaption() {
  return FSuggestion.empty() ? GetMenuCaption() : FSuggestion;
}

std::unique_ptr<IdxCommandUIState> TdxReplaceMisspellingCommand::CreateDefaultCommandUIState() {
  return std::make_unique<TdxDefaultValueBasedCommandUIState<String>>();
}

bool TdxReplaceMisspellingCommand::IsSpellingCommandEnabled() {
  TdxMisspelledInterval* interval = FindMisspelledInterval();
  if (!IsMisspelling(interval) || !CanEditInterval(interval))
    return false;
  return !FSuggestion.empty() ||
         !SpellChecker()->GetSuggestions(GetMisspelledWord(interval)).empty();
}

void TdxReplaceMisspellingCommand::ForceExecute(IdxCommandUIState* AState) {
  if (IdxValueBasedCommandUIState<String>* state = ValueBasedState<String>(AState))
    if (!state->Value().empty())
      FSuggestion = state->Value();
  if (FSuggestion.empty())
    if (IdxControlSpellChecker* checker = SpellChecker())
      if (TdxMisspelledInterval* interval = FindMisspelledInterval()) {
        const std::vector<String> suggestions =
            checker->GetSuggestions(GetMisspelledWord(interval));
        if (!suggestions.empty())
          FSuggestion = suggestions.front();
      }
  TdxSpellCheckerCommandBase::ForceExecute(AState);
}

void TdxReplaceMisspellingCommand::ReplaceMisspelling(TdxMisspelledInterval* AInterval) {
  IdxControlSpellChecker* checker = SpellChecker();
  // The edit may free the interval: its bounds are read first.
  const int32_t start = AInterval->Start();
  const int32_t end = AInterval->End();
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose endUpdate([model] { model->EndUpdate(); });
  checker->ReplaceWord(start, end, FSuggestion);
  const int32_t caret = start + static_cast<int32_t>(FSuggestion.size());
  model->Selection()->SetStart(caret);
  model->Selection()->SetEnd(caret);
}

void TdxReplaceMisspellingCommand::ExecuteCore() {
  TdxMisspelledInterval* interval = FindMisspelledInterval();
  if (interval && SpellChecker() && !FSuggestion.empty())
    ReplaceMisspelling(interval);
}

void TdxAutoCorrectMisspellingCommand::ExecuteCore() {
  TdxMisspelledInterval* interval = FindMisspelledInterval();
  IdxControlSpellChecker* checker = SpellChecker();
  if (!interval || !checker || Suggestion().empty())
    return;
  const String word = checker->GetWord(interval->Start(), interval->End());
  ReplaceMisspelling(interval);
  checker->SetAutoCorrectReplacement(word, Suggestion());
}

// ---- The others ------------------------------------------------------------------------------

bool TdxDeleteRepeatedWordCommand::IsSpellingCommandEnabled() {
  TdxMisspelledInterval* interval = FindMisspelledInterval();
  return interval && interval->ErrorType() == TdxSpellingError::seRepeating &&
         CanEditInterval(interval);
}

void TdxDeleteRepeatedWordCommand::ExecuteCore() {
  TdxMisspelledInterval* interval = FindMisspelledInterval();
  IdxControlSpellChecker* checker = SpellChecker();
  if (!interval || !checker)
    return;
  int32_t start = interval->Start();
  int32_t end = interval->End();
  {
    TdxDocumentModel* model = DocumentModel();
    model->BeginUpdate();
    ScopeClose endUpdate([model] { model->EndUpdate(); });
    checker->PreparePositionsForDelete(start, end);
    ActivePieceTable()->DeleteContent(start, end - start, false);
  }
  if (TdxRichEditView* view = ActiveView())
    view->EnforceFormattingCompleteForVisibleArea();
}

bool TdxIgnoreMisspellingCommand::IsSpellingCommandEnabled() {
  return FindMisspelledInterval() != nullptr;
}

void TdxIgnoreMisspellingCommand::ExecuteCore() {
  if (TdxMisspelledInterval* interval = SpellChecker() ? FindMisspelledInterval() : nullptr)
    SpellChecker()->Ignore(GetMisspelledWord(interval), interval->Start(), interval->End());
}

bool TdxIgnoreAllMisspellingsCommand::IsSpellingCommandEnabled() {
  return IsMisspelling(FindMisspelledInterval());
}

void TdxIgnoreAllMisspellingsCommand::ExecuteCore() {
  TdxMisspelledInterval* interval = SpellChecker() ? FindMisspelledInterval() : nullptr;
  if (!interval)
    return;
  const String word = GetMisspelledWord(interval);
  // Out of the list at once; the word's other places go with the recheck.
  std::unique_ptr<TdxMisspelledInterval> extracted =
      ActivePieceTable()->SpellCheckerManager()->MisspelledIntervals()->Extract(interval);
  SpellChecker()->IgnoreAll(word);
}

bool TdxAddWordToDictionaryCommand::IsSpellingCommandEnabled() {
  return IsMisspelling(FindMisspelledInterval()) && SpellChecker()->CanAddWord();
}

void TdxAddWordToDictionaryCommand::ExecuteCore() {
  if (TdxMisspelledInterval* interval = SpellChecker() ? FindMisspelledInterval() : nullptr)
    SpellChecker()->AddWord(GetMisspelledWord(interval));
}

void TdxCheckSpellingCommand::ExecuteCore() {
  if (IdxControlSpellChecker* checker = SpellChecker())
    checker->CheckSpelling();
}

} // namespace zendrel
