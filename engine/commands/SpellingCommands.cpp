#include "engine/commands/SpellingCommands.h"

#include "engine/layout/BackgroundFormatter.h"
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
#include "platform/core/ScopeClose.h"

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

std::optional<TdxSpellCheckerCommandBase::TMisspelling>
TdxSpellCheckerCommandBase::FindMisspelling(bool AExtract) const {
  TdxDocumentModel* model = DocumentModel();
  TdxPieceTable* pieceTable = model ? ActivePieceTable() : nullptr;
  TdxRichEditSpellCheckerManager* manager =
      pieceTable ? pieceTable->SpellCheckerManager() : nullptr;
  if (!manager)
    return std::nullopt;
  IdxInnerControl* inner = InnerControl();
  TdxWorkThreadSuspension held(inner ? inner->Formatter() : nullptr);
  TdxMisspelledIntervalCollection* intervals = manager->MisspelledIntervals();
  TdxMisspelledInterval* interval = intervals->FindInterval(model->Selection()->NormalizedStart());
  if (!interval)
    return std::nullopt;
  TdxVisibleTextFilterBase* filter = pieceTable->VisibleTextFilter();
  TMisspelling result{interval->Start(), interval->End(), interval->ErrorType(),
                      pieceTable->GetFilteredPlainText(
                          interval->Interval()->Start(), interval->Interval()->End(),
                          [filter](int32_t ARunIndex) { return filter->IsRunVisible(ARunIndex); })};
  if (AExtract)
    intervals->Extract(interval);
  return result;
}

bool TdxSpellCheckerCommandBase::CanEdit(const TMisspelling& AMisspelling) const {
  return ActivePieceTable()->CanEditRange(AMisspelling.Start, AMisspelling.End);
}

// ---- Replace ---------------------------------------------------------------------------------

String TdxReplaceMisspellingCommand::GetObjectMenuCaption() {
  return FSuggestion.empty() ? GetMenuCaption() : FSuggestion;
}

std::unique_ptr<IdxCommandUIState> TdxReplaceMisspellingCommand::CreateDefaultCommandUIState() {
  return std::make_unique<TdxDefaultValueBasedCommandUIState<String>>();
}

bool TdxReplaceMisspellingCommand::IsSpellingCommandEnabled() {
  const std::optional<TMisspelling> misspelling = FindMisspelling();
  if (!IsMisspelling(misspelling) || !CanEdit(*misspelling))
    return false;
  return !FSuggestion.empty() || !SpellChecker()->GetSuggestions(misspelling->Word).empty();
}

void TdxReplaceMisspellingCommand::ForceExecute(IdxCommandUIState* AState) {
  if (IdxValueBasedCommandUIState<String>* state = ValueBasedState<String>(AState))
    if (!state->Value().empty())
      FSuggestion = state->Value();
  if (FSuggestion.empty())
    if (IdxControlSpellChecker* checker = SpellChecker())
      if (const std::optional<TMisspelling> misspelling = FindMisspelling()) {
        const std::vector<String> suggestions = checker->GetSuggestions(misspelling->Word);
        if (!suggestions.empty())
          FSuggestion = suggestions.front();
      }
  TdxSpellCheckerCommandBase::ForceExecute(AState);
}

void TdxReplaceMisspellingCommand::ReplaceMisspelling(const TMisspelling& AMisspelling) {
  IdxControlSpellChecker* checker = SpellChecker();
  const int32_t start = AMisspelling.Start;
  const int32_t end = AMisspelling.End;
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose endUpdate([model] { model->EndUpdate(); });
  checker->ReplaceWord(start, end, FSuggestion);
  const int32_t caret = start + static_cast<int32_t>(FSuggestion.size());
  model->Selection()->SetStart(caret);
  model->Selection()->SetEnd(caret);
}

void TdxReplaceMisspellingCommand::ExecuteCore() {
  const std::optional<TMisspelling> misspelling = FindMisspelling();
  if (misspelling && SpellChecker() && !FSuggestion.empty())
    ReplaceMisspelling(*misspelling);
}

void TdxAutoCorrectMisspellingCommand::ExecuteCore() {
  const std::optional<TMisspelling> misspelling = FindMisspelling();
  IdxControlSpellChecker* checker = SpellChecker();
  if (!misspelling || !checker || Suggestion().empty())
    return;
  const String word = checker->GetWord(misspelling->Start, misspelling->End);
  ReplaceMisspelling(*misspelling);
  checker->SetAutoCorrectReplacement(word, Suggestion());
}

// ---- The others ------------------------------------------------------------------------------

bool TdxDeleteRepeatedWordCommand::IsSpellingCommandEnabled() {
  const std::optional<TMisspelling> misspelling = FindMisspelling();
  return misspelling && misspelling->ErrorType == TdxSpellingError::seRepeating &&
         CanEdit(*misspelling);
}

void TdxDeleteRepeatedWordCommand::ExecuteCore() {
  const std::optional<TMisspelling> misspelling = FindMisspelling();
  IdxControlSpellChecker* checker = SpellChecker();
  if (!misspelling || !checker)
    return;
  int32_t start = misspelling->Start;
  int32_t end = misspelling->End;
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
  return FindMisspelling().has_value();
}

void TdxIgnoreMisspellingCommand::ExecuteCore() {
  if (const std::optional<TMisspelling> misspelling =
          SpellChecker() ? FindMisspelling() : std::nullopt)
    SpellChecker()->Ignore(misspelling->Word, misspelling->Start, misspelling->End);
}

bool TdxIgnoreAllMisspellingsCommand::IsSpellingCommandEnabled() {
  return IsMisspelling(FindMisspelling());
}

void TdxIgnoreAllMisspellingsCommand::ExecuteCore() {
  // Out of the list at once; the word's other places go with the recheck.
  if (const std::optional<TMisspelling> misspelling =
          SpellChecker() ? FindMisspelling(true) : std::nullopt)
    SpellChecker()->IgnoreAll(misspelling->Word);
}

bool TdxAddWordToDictionaryCommand::IsSpellingCommandEnabled() {
  return IsMisspelling(FindMisspelling()) && SpellChecker()->CanAddWord();
}

void TdxAddWordToDictionaryCommand::ExecuteCore() {
  if (const std::optional<TMisspelling> misspelling =
          SpellChecker() ? FindMisspelling() : std::nullopt)
    SpellChecker()->AddWord(misspelling->Word);
}

void TdxCheckSpellingCommand::ExecuteCore() {
  if (IdxControlSpellChecker* checker = SpellChecker())
    checker->CheckSpelling();
}

} // namespace zendrel
