// Typed text into the document: the selection is replaced, the text goes in
// at the caret's input position with its formatting, all as one undo step.
// The overtype command writes over as many characters as it inserts, up to
// the end of the paragraph.
#pragma once

#include "engine/commands/Command.h"

namespace zendrel {

class TdxInsertTextCommand : public TdxRichEditCommand {
public:
  using TdxRichEditCommand::TdxRichEditCommand;
  static TdxRichEditCommandId Id() { return TdxRichEditCommandId::InsertText; }
  static const char16_t* ClassName() { return u"TdxInsertTextCommand"; }
  TdxRichEditCommandId GetId() const override { return Id(); }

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
public:
  using TdxInsertTextCommand::TdxInsertTextCommand;
  static TdxRichEditCommandId Id() { return TdxRichEditCommandId::OvertypeText; }
  static const char16_t* ClassName() { return u"TdxOvertypeTextCommand"; }
  TdxRichEditCommandId GetId() const override { return Id(); }

protected:
  int32_t OvertypedLength(int32_t ALogPosition) override;
};

} // namespace zendrel
