/*
 * Passes spelling commands from one inner control on to the registered checker, and word reads and
 * edits to a text controller made for that single call. Ranges arrive as integer positions; the
 * controller turns both ends into position objects, which go on as raw pointers. Nothing is cached
 * between calls.
 */
#include "engine/control/spelling/ControlSpellChecker.h"

#include "engine/base/Exceptions.h"
#include "engine/control/InnerControl.h"
#include "engine/control/spelling/SpellCheckTextController.h"
#include "engine/control/spelling/SpellCheckerCore.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"

namespace zendrel {

// Looked up on each use, so a change of the registered checker takes effect at the next call.
// Having none is an internal error, which is why the callers use the result without a null test.
TdxCustomSpellChecker* TdxControlSpellChecker::Checker() const {
  TdxCustomSpellChecker* checker = RegisteredCustomSpellChecker();
  if (!checker)
    RaiseInternalError();
  return checker;
}

// Null while the inner control has no owner, and that null is then passed to the checker as the
// control.
void* TdxControlSpellChecker::CheckedControl() const {
  return FControl->InnerOwner() ? FControl->InnerOwner()->GetControl() : nullptr;
}

std::vector<String> TdxControlSpellChecker::GetSuggestions(const String& AWord) {
  TdxCustomSpellChecker* checker = Checker();
  return checker->GetSuggestions(AWord, checker->MaxSuggestionCount());
}

bool TdxControlSpellChecker::CanAddWord() {
  return Checker()->CanAddWord();
}

void TdxControlSpellChecker::AddWord(const String& AWord) {
  Checker()->AddWord(AWord);
}

void TdxControlSpellChecker::Ignore(const String& AWord, int32_t AStart, int32_t AEnd) {
  // Declared before the positions so that it is destroyed after them; start and end keep ownership
  // while the checker uses the raw pointers.
  TdxSpellCheckerRichEditControlTextController controller(FControl);
  TdxSpellCheckerPositionRef start = controller.CreatePosition(AStart);
  TdxSpellCheckerPositionRef end = controller.CreatePosition(AEnd);
  Checker()->Ignore(CheckedControl(), AWord, start.get(), end.get());
}

void TdxControlSpellChecker::IgnoreAll(const String& AWord) {
  Checker()->IgnoreAll(CheckedControl(), AWord);
}

void TdxControlSpellChecker::SetAutoCorrectReplacement(const String& AWord,
                                                       const String& AReplacement) {
  Checker()->SetAutoCorrectReplacement(AWord, AReplacement);
}

void TdxControlSpellChecker::CheckSpelling() {
  Checker()->CheckSpelling(CheckedControl());
}

String TdxControlSpellChecker::GetWord(int32_t AStart, int32_t AEnd) {
  TdxSpellCheckerRichEditControlTextController controller(FControl);
  TdxSpellCheckerPositionRef start = controller.CreatePosition(AStart);
  TdxSpellCheckerPositionRef end = controller.CreatePosition(AEnd);
  return controller.GetWord(start.get(), end.get());
}

void TdxControlSpellChecker::ReplaceWord(int32_t AStart, int32_t AEnd, const String& AWord) {
  TdxSpellCheckerRichEditControlTextController controller(FControl);
  TdxSpellCheckerPositionRef start = controller.CreatePosition(AStart);
  TdxSpellCheckerPositionRef end = controller.CreatePosition(AEnd);
  controller.ReplaceWord(start.get(), end.get(), AWord);
}

// Both arguments are in and out. They become full positions in the active piece table, the
// controller adjusts those, and only the resulting log positions are written back.
void TdxControlSpellChecker::PreparePositionsForDelete(int32_t& AStart, int32_t& AEnd) {
  TdxPieceTable* pieceTable = FControl->DocumentModel()->ActivePieceTable();
  TdxDocumentModelPosition start =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(pieceTable, AStart);
  TdxDocumentModelPosition end =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(pieceTable, AEnd);
  TdxRichEditTextController(FControl).PreparePositionsForDelete(start, end);
  AStart = start.LogPosition();
  AEnd = end.LogPosition();
}

} // namespace zendrel
