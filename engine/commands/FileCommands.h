// New, Open, Save and Save As. They decide when the user may run them and
// whether the open document may be replaced; the inner control's load and
// save operations show the dialogs and do the work.
#pragma once

#include "engine/commands/Command.h"
#include "engine/commands/CommandStrings.h"

namespace zendrel {

class TdxCreateEmptyDocumentCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxCreateEmptyDocumentCommand, FileNew, NewEmptyDocument,
                        u"Actions\\New.png")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;
};

class TdxLoadDocumentCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxLoadDocumentCommand, FileOpen, LoadDocument, u"Actions\\Open.png")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;
  bool ShowsModalDialog() const override { return true; }

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;
};

// Enabled only while the document is modified.
class TdxSaveDocumentCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxSaveDocumentCommand, FileSave, SaveDocument, u"Save\\Save.png")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;
};

class TdxSaveDocumentAsCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxSaveDocumentAsCommand, FileSaveAs, SaveDocumentAs, u"Save\\SaveAs.png")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;
  bool ShowsModalDialog() const override { return true; }

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;
};

} // namespace zendrel
