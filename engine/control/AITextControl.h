// The editor's text as the AI library's commands see it: the selected text,
// or the whole text being edited when nothing is selected and the command
// asks for it; a command's answer replaces that text, or goes in before or
// after the selection, in one undo step.
#pragma once

#include "platform/desktop/AICommands.h"

namespace zendrel {

class TdxInnerRichEditControl;

class TdxRichEditAITextControl : public IdxAITextControl {
public:
  explicit TdxRichEditAITextControl(TdxInnerRichEditControl* AControl) : FControl(AControl) {}

  String GetAICommandText(const String& ACommandId,
                          bool AWholeDocumentWhenNothingSelected) override;
  void SetAICommandResult(const String& ACommandId, const String& AText) override;
  // The control is editable and the selection lies in text it may change.
  bool CanEditSelection() override;
  String GetSelectedText() override;
  // In one undo step; nothing unless the selection can be edited.
  void InsertAIResult(const String& AText, TInsertMode AMode) override;

private:
  TdxInnerRichEditControl* FControl;
  // The last text handed out was the whole text, nothing being selected.
  bool FGaveWholeText = false;
};

} // namespace zendrel
