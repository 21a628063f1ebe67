// What an autocorrect replacement records beside the text it changed, and
// the spell checker's side of it as the model sees it: the checker comes
// with the editor control and registers itself process-wide.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/model/SimplePieceTable.h"
#include "platform/Interface.h"

namespace zendrel {

class TdxPieceTable;

// A spell checker (its interface of the third generation).
class IdxSpellChecker3 : public virtual IInterface {};

// The checker's rule that produced a replacement.
class IdxSpellCheckerAutoCorrectCustomRule : public virtual IInterface {
public:
  // The replacement this rule made was undone.
  virtual void Undo(IdxSpellChecker3* ASpellChecker) = 0;
};

// The spell checker registered for the process, or nil.
class TdxSpellCheckerInstance {
public:
  static IdxSpellChecker3* SpellChecker();
  // The caller keeps AValue alive while it is registered; nil unregisters.
  // Every listener hears of a change.
  static void SetSpellChecker(IdxSpellChecker3* AValue);
  static uint64_t AddListener(std::function<void()> AListener);
  static void RemoveListener(uint64_t AId);
};

// The text itself is restored by the items recorded beside this one; this
// one tells the rule of the undo while the same checker is registered.
class TdxRichEditAutoCorrectHistoryItem : public TdxRichEditHistoryItem {
public:
  TdxRichEditAutoCorrectHistoryItem(TdxPieceTable* APieceTable,
                                    IdxSpellCheckerAutoCorrectCustomRule* ARule);
  ~TdxRichEditAutoCorrectHistoryItem() override;

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  IntfPtr<IdxSpellCheckerAutoCorrectCustomRule> FRule;
  IdxSpellChecker3* FSpellChecker = nullptr;
};

} // namespace zendrel
