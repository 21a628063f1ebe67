#include "engine/model/AutoCorrectHistoryItem.h"

#include "engine/model/PieceTable.h"

namespace zendrel {

namespace {

IdxSpellChecker3*& RegisteredSpellChecker() {
  static IdxSpellChecker3* checker = nullptr;
  return checker;
}

} // namespace

IdxSpellChecker3* TdxSpellCheckerInstance::SpellChecker() {
  return RegisteredSpellChecker();
}

void TdxSpellCheckerInstance::SetSpellChecker(IdxSpellChecker3* AValue) {
  RegisteredSpellChecker() = AValue;
}

TdxRichEditAutoCorrectHistoryItem::TdxRichEditAutoCorrectHistoryItem(
    TdxPieceTable* APieceTable, IdxSpellCheckerAutoCorrectCustomRule* ARule)
    : TdxRichEditHistoryItem(APieceTable), FRule(ARule) {}

TdxRichEditAutoCorrectHistoryItem::~TdxRichEditAutoCorrectHistoryItem() = default;

void TdxRichEditAutoCorrectHistoryItem::RedoCore() {
  FSpellChecker = TdxSpellCheckerInstance::SpellChecker();
}

void TdxRichEditAutoCorrectHistoryItem::UndoCore() {
  if (FSpellChecker && FSpellChecker == TdxSpellCheckerInstance::SpellChecker() && FRule)
    FRule->Undo(FSpellChecker);
}

} // namespace zendrel
