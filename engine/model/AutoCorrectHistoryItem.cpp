#include "engine/model/AutoCorrectHistoryItem.h"

#include "engine/model/PieceTable.h"
#include "platform/Event.h"

namespace zendrel {

namespace {

IdxSpellChecker3*& RegisteredSpellChecker() {
  static IdxSpellChecker3* checker = nullptr;
  return checker;
}

Event<>& SpellCheckerInstanceListeners() {
  static Event<> listeners;
  return listeners;
}

} // namespace

IdxSpellChecker3* TdxSpellCheckerInstance::SpellChecker() {
  return RegisteredSpellChecker();
}

void TdxSpellCheckerInstance::SetSpellChecker(IdxSpellChecker3* AValue) {
  if (RegisteredSpellChecker() == AValue)
    return;
  RegisteredSpellChecker() = AValue;
  SpellCheckerInstanceListeners().Invoke();
}

uint64_t TdxSpellCheckerInstance::AddListener(std::function<void()> AListener) {
  return SpellCheckerInstanceListeners().Add(std::move(AListener));
}

void TdxSpellCheckerInstance::RemoveListener(uint64_t AId) {
  SpellCheckerInstanceListeners().Remove(AId);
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
