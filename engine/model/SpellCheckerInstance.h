// The spell checker as the model sees it: the checker comes with the
// editor control and registers itself process-wide; an autocorrect
// replacement keeps the checker's rule that made it, to tell the rule when
// the replacement is undone.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Interface.h"

namespace zendrel {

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

} // namespace zendrel
