// Selecting the field beside the caret: Delete and Backspace next to a field
// first select it whole, so the next key press deletes it as one piece.
#pragma once

#include "engine/commands/CommandStrings.h"
#include "engine/commands/RichEditSelectionCommand.h"

namespace zendrel {

class TdxSelectFieldNextPrevToCaretCommand : public TdxRichEditSelectionCommand {
public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return false; }
  bool ExtendsSelection() const override { return true; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;
  void UpdateUIState(IdxCommandUIState* AState) override;

protected:
  // The position whose run decides whether a field stands beside the caret.
  virtual TdxDocumentModelPosition FieldProbePosition(TdxSelection* ASelection) = 0;
  void ChangeSelection(TdxSelection* ASelection) override;
};

class TdxSelectFieldNextToCaretCommand : public TdxSelectFieldNextPrevToCaretCommand {
  ZENDREL_COMMAND_CLASS(TdxSelectFieldNextToCaretCommand, None, SelectFieldNextToCaret, u"")
  using TdxSelectFieldNextPrevToCaretCommand::TdxSelectFieldNextPrevToCaretCommand;

protected:
  TdxDocumentModelPosition FieldProbePosition(TdxSelection* ASelection) override;
};

class TdxSelectFieldPrevToCaretCommand : public TdxSelectFieldNextPrevToCaretCommand {
  ZENDREL_COMMAND_CLASS(TdxSelectFieldPrevToCaretCommand, None, SelectFieldPrevToCaret, u"")
  using TdxSelectFieldNextPrevToCaretCommand::TdxSelectFieldNextPrevToCaretCommand;

protected:
  TdxDocumentModelPosition FieldProbePosition(TdxSelection* ASelection) override;
};

} // namespace zendrel
