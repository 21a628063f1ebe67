// Undo, redo and clearing the undo buffer: each works on the document's
// history inside one model update and adds no history item itself.
#pragma once

#include "engine/commands/Command.h"
#include "engine/commands/CommandStrings.h"

namespace zendrel {

class TdxDocumentHistory;

// A derived class answers two questions, whether its operation is possible now and how to perform
// it. The update, the layout and the caret are handled here, so overrides should touch only the
// history.
class TdxHistoryCommandBase : public TdxRichEditMenuItemSimpleCommand {
public:
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;
  // Asked on each state update, so it should only query the history and leave it unchanged.
  virtual bool IsHistoryOperationAvailable(TdxDocumentHistory* AHistory) = 0;
  // Runs inside an open model update, which the base class closes.
  virtual void PerformHistoryOperation(TdxDocumentHistory* AHistory) = 0;
};

class TdxUndoCommand : public TdxHistoryCommandBase {
  ZENDREL_COMMAND_CLASS(TdxUndoCommand, Undo, Undo, u"History\\Undo.png")
  using TdxHistoryCommandBase::TdxHistoryCommandBase;

protected:
  bool IsHistoryOperationAvailable(TdxDocumentHistory* AHistory) override;
  void PerformHistoryOperation(TdxDocumentHistory* AHistory) override;
};

class TdxRedoCommand : public TdxHistoryCommandBase {
  ZENDREL_COMMAND_CLASS(TdxRedoCommand, Redo, Redo, u"History\\Redo.png")
  using TdxHistoryCommandBase::TdxHistoryCommandBase;

protected:
  bool IsHistoryOperationAvailable(TdxDocumentHistory* AHistory) override;
  void PerformHistoryOperation(TdxDocumentHistory* AHistory) override;
};

class TdxClearUndoCommand : public TdxHistoryCommandBase {
  ZENDREL_COMMAND_CLASS(TdxClearUndoCommand, ClearUndo, ClearUndo, u"")
  using TdxHistoryCommandBase::TdxHistoryCommandBase;

protected:
  // Clearing is offered even when there is nothing to undo or redo, so only the restriction
  // applied by the base class can disable it.
  bool IsHistoryOperationAvailable(TdxDocumentHistory*) override { return true; }
  void PerformHistoryOperation(TdxDocumentHistory* AHistory) override;
};

} // namespace zendrel
