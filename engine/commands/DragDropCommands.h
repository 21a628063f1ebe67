// The commands a finished drag runs: move the selection to the drop
// position, copy it there, or insert a data object from outside there.
// Each is one undo step; the selection travels as RTF saved before it is
// deleted, and an anchor keeps the drop position where the user dropped
// while text before it goes away.
#pragma once

#include <memory>

#include "engine/commands/CommandStrings.h"
#include "engine/commands/MultiCommand.h"
#include "platform/core/Interface.h"

namespace zendrel {

class IdxDataObject;
class TdxCopyAndSaveContentCommand;
class TdxDocumentModelPosition;
class TdxDocumentModelPositionAnchor;

class TdxDragMoveContentCommandBase : public TdxTransactedMultiCommand {
public:
  TdxDragMoveContentCommandBase(IdxRichEditControl* AControl,
                                const TdxDocumentModelPosition& ATargetPosition);
  ~TdxDragMoveContentCommandBase() override;

  // Where the content goes, moved by what the drop deletes before it.
  const TdxDocumentModelPosition& TargetPosition() const { return *FTargetPosition; }
  // A drop inside the dragged selection, or on either of its edges, is
  // refused.
  void UpdateUIState(IdxCommandUIState* AState) override;
  void ForceExecute(IdxCommandUIState* AState) override;

protected:
  virtual bool IsCopy() const = 0;
  virtual std::unique_ptr<TdxCopyAndSaveContentCommand> CreateCopyCommand();
  virtual std::unique_ptr<TdxCommand> CreatePasteCommand();
  void CreateCommands() override;
  TdxMultiCommandExecutionMode ExecutionMode() const override {
    return TdxMultiCommandExecutionMode::ExecuteAllAvailable;
  }
  TdxMultiCommandUpdateUIStateMode UpdateUIStateMode() const override {
    return TdxMultiCommandUpdateUIStateMode::EnableIfAnyAvailable;
  }
  TdxCopyAndSaveContentCommand* CopyCommand() const { return FCopyCommand; }
  // The drop position now (the anchor follows the edits).
  int32_t TargetLogPosition() const;
  // Runs the sub-commands with the anchor registered.
  void ExecuteTransacted(IdxCommandUIState* AState);

private:
  std::unique_ptr<TdxDocumentModelPosition> FTargetPosition;
  std::unique_ptr<TdxDocumentModelPositionAnchor> FAnchor;
  // Owned by the command list.
  TdxCopyAndSaveContentCommand* FCopyCommand = nullptr;
};

class TdxDragMoveContentCommand : public TdxDragMoveContentCommandBase {
  ZENDREL_COMMAND_CLASS(TdxDragMoveContentCommand, None, InternalError, u"")

public:
  using TdxDragMoveContentCommandBase::TdxDragMoveContentCommandBase;

protected:
  bool IsCopy() const override { return false; }
};

class TdxDragCopyContentCommand : public TdxDragMoveContentCommandBase {
  ZENDREL_COMMAND_CLASS(TdxDragCopyContentCommand, None, InternalError, u"")

public:
  using TdxDragMoveContentCommandBase::TdxDragMoveContentCommandBase;

protected:
  bool IsCopy() const override { return true; }
};

// Content from outside: pasted from its data object, then selected.
class TdxDragCopyExternalContentCommand : public TdxDragCopyContentCommand {
  ZENDREL_COMMAND_CLASS(TdxDragCopyExternalContentCommand, None, InternalError, u"")

public:
  TdxDragCopyExternalContentCommand(IdxRichEditControl* AControl,
                                    const TdxDocumentModelPosition& ATargetPosition,
                                    IdxDataObject* ADataObject);
  ~TdxDragCopyExternalContentCommand() override;
  // Only what the data object would paste decides.
  void UpdateUIState(IdxCommandUIState* AState) override;
  void ForceExecute(IdxCommandUIState* AState) override;

protected:
  std::unique_ptr<TdxCopyAndSaveContentCommand> CreateCopyCommand() override { return nullptr; }
  std::unique_ptr<TdxCommand> CreatePasteCommand() override;

private:
  IntfPtr<IdxDataObject> FDataObject;
};

} // namespace zendrel
