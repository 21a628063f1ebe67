#include "engine/model/AutoCorrectHistoryItem.h"

#include <atomic>
#include <mutex>

#include "engine/model/PieceTable.h"
#include "platform/core/Event.h"

namespace zendrel {

namespace {

// Controls register from any thread that builds them while the layout worker
// of another asks for the checker: the pointer is atomic, and registration
// and the listeners go under one lock (recursive: a listener may ask again
// or leave).
std::atomic<IdxSpellChecker3*>& RegisteredSpellChecker() {
  static std::atomic<IdxSpellChecker3*> checker{nullptr};
  return checker;
}

std::recursive_mutex& SpellCheckerInstanceLock() {
  static std::recursive_mutex lock;
  return lock;
}

Event<>& SpellCheckerInstanceListeners() {
  static Event<> listeners;
  return listeners;
}

} // namespace

IdxSpellChecker3* TdxSpellCheckerInstance::SpellChecker() {
  return RegisteredSpellChecker().load(std::memory_order_acquire);
}

void TdxSpellCheckerInstance::SetSpellChecker(IdxSpellChecker3* AValue) {
  std::lock_guard<std::recursive_mutex> guard(SpellCheckerInstanceLock());
  if (RegisteredSpellChecker().exchange(AValue, std::memory_order_acq_rel) == AValue)
    return;
  SpellCheckerInstanceListeners().Invoke();
}

uint64_t TdxSpellCheckerInstance::AddListener(std::function<void()> AListener) {
  std::lock_guard<std::recursive_mutex> guard(SpellCheckerInstanceLock());
  return SpellCheckerInstanceListeners().Add(std::move(AListener));
}

void TdxSpellCheckerInstance::RemoveListener(uint64_t AId) {
  std::lock_guard<std::recursive_mutex> guard(SpellCheckerInstanceLock());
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
