// Typed text into the document: the selection is replaced, the text goes in
// at the caret's input position with its formatting, all as one undo step.
// The overtype command writes over as many characters as it inserts, up to
// the end of the paragraph.
#pragma once

#include "engine/commands/Command.h"
#include "engine/commands/CommandStrings.h"

namespace zendrel {

class TdxInsertTextCommand : public TdxRichEditCommand {
  ZENDREL_COMMAND_CLASS(TdxInsertTextCommand, InsertText, InsertText, u"")
  using TdxRichEditCommand::TdxRichEditCommand;

  const String& Text() const { return FText; }
  void SetText(const String& AValue) { FText = AValue; }

  void UpdateUIState(IdxCommandUIState* AState) override;
  void ForceExecute(IdxCommandUIState* AState) override;

protected:
  // How many characters after the insertion point the text replaces.
  virtual int32_t OvertypedLength(int32_t ALogPosition);

private:
  String FText;
};

class TdxOvertypeTextCommand : public TdxInsertTextCommand {
  ZENDREL_COMMAND_CLASS(TdxOvertypeTextCommand, OvertypeText, OvertypeText, u"")
  using TdxInsertTextCommand::TdxInsertTextCommand;

protected:
  int32_t OvertypedLength(int32_t ALogPosition) override;
};

} // namespace zendrel
