// What an autocorrect replacement records beside the text it changed, and
// the spell checker's side of it as the model sees it: the checker comes
// with the editor control and registers itself process-wide.
#pragma once

#include "engine/model/SimplePieceTable.h"
#include "engine/model/SpellCheckerInstance.h"
#include "platform/core/Interface.h"

namespace zendrel {

class TdxPieceTable;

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
