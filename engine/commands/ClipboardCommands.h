// Copy and paste through the clipboard: the copy command puts the
// selection on it (RTF under both RTF names, plain text, the image sizes);
// paste tries the formats in a fixed order and takes the first one that
// is there and inserts without error, in one undo step with the deletion
// of a selection it replaces. The per-format commands also read a dropped
// data object through the paste source they are given.
#pragma once

#include <memory>

#include "engine/base/DocumentFormat.h"
#include "engine/commands/CommandStrings.h"
#include "engine/commands/MultiCommand.h"
#include "platform/Interface.h"

namespace zendrel {

class IdxDataObject;
class IdxPasteSource;

class TdxCopySelectionCommand : public TdxRichEditCaretBasedCommand {
  ZENDREL_COMMAND_CLASS(TdxCopySelectionCommand, CopySelection, CopySelection, u"Edit\\Copy.png")

public:
  using TdxRichEditCaretBasedCommand::TdxRichEditCaretBasedCommand;

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// One clipboard format pasted at the selection's end, in one model update.
class TdxPasteContentCommandBase : public TdxRichEditMenuItemSimpleCommand {
public:
  explicit TdxPasteContentCommandBase(IdxRichEditControl* AControl);
  ~TdxPasteContentCommandBase() override;

  IdxPasteSource* PasteSource() const { return FPasteSource.Get(); }
  // Nil goes back to an empty source.
  void SetPasteSource(IdxPasteSource* AValue);
  virtual TdxRichEditDocumentFormat GetFormat() const = 0;
  virtual bool IsDataAvailable() = 0;

protected:
  virtual void ChangeModel() = 0;
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

private:
  IntfPtr<IdxPasteSource> FPasteSource;
};

class TdxPasteRtfTextCommand : public TdxPasteContentCommandBase {
  ZENDREL_COMMAND_CLASS(TdxPasteRtfTextCommand, None, PasteRtfText, u"")

public:
  using TdxPasteContentCommandBase::TdxPasteContentCommandBase;
  TdxRichEditDocumentFormat GetFormat() const override { return TdxRichEditDocumentFormat::Rtf; }
  bool IsDataAvailable() override;

protected:
  void ChangeModel() override;
};

class TdxPastePlainTextCommand : public TdxPasteContentCommandBase {
  ZENDREL_COMMAND_CLASS(TdxPastePlainTextCommand, None, PastePlainText, u"")

public:
  using TdxPasteContentCommandBase::TdxPasteContentCommandBase;
  TdxRichEditDocumentFormat GetFormat() const override {
    return TdxRichEditDocumentFormat::PlainText;
  }
  bool IsDataAvailable() override;

protected:
  void ChangeModel() override;
};

// The first format of the source that pastes.
class TdxPasteSelectionCoreCommand : public TdxMultiCommand {
  ZENDREL_COMMAND_CLASS(TdxPasteSelectionCoreCommand, None, PasteSelection, u"")

public:
  TdxPasteSelectionCoreCommand(IdxRichEditControl* AControl, IdxPasteSource* APasteSource);
  ~TdxPasteSelectionCoreCommand() override;

  IdxPasteSource* PasteSource() const { return FPasteSource.Get(); }
  TdxRichEditDocumentFormat Format() const { return FFormat; }
  // Limits the paste to one format (Undefined: any).
  void SetFormat(TdxRichEditDocumentFormat AValue);

protected:
  void CreateCommands() override;
  // A format that raises gives way to the next one.
  bool ExecuteSubCommand(TdxCommand* ACommand, IdxCommandUIState* AState) override;
  TdxMultiCommandExecutionMode ExecutionMode() const override {
    return TdxMultiCommandExecutionMode::ExecuteFirstAvailable;
  }
  TdxMultiCommandUpdateUIStateMode UpdateUIStateMode() const override {
    return TdxMultiCommandUpdateUIStateMode::EnableIfAnyAvailable;
  }
  void AddCommand(std::unique_ptr<TdxPasteContentCommandBase> ACommand);

private:
  IntfPtr<IdxPasteSource> FPasteSource;
  TdxRichEditDocumentFormat FFormat = TdxRichEditDocumentFormat::Undefined;
};

// A drop: the formats of a data object (no HTML: a drop from a browser
// comes as RTF or text).
class TdxPasteDataObjectCoreCommand : public TdxPasteSelectionCoreCommand {
  ZENDREL_COMMAND_CLASS(TdxPasteDataObjectCoreCommand, None, PasteSelection, u"")

public:
  TdxPasteDataObjectCoreCommand(IdxRichEditControl* AControl, IdxDataObject* ADataObject);
  IdxDataObject* DataObject() const;

protected:
  void CreateCommands() override;
};

// Paste from the clipboard: a selection it replaces is deleted first, both
// in one undo step.
class TdxPasteSelectionCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxPasteSelectionCommand, PasteSelection, PasteSelection,
                        u"Edit\\Paste.png")

public:
  explicit TdxPasteSelectionCommand(IdxRichEditControl* AControl);
  ~TdxPasteSelectionCommand() override;

  TdxRichEditDocumentFormat Format() const;
  void SetFormat(TdxRichEditDocumentFormat AValue);
  void UpdateUIState(IdxCommandUIState* AState) override;
  void ForceExecute(IdxCommandUIState* AState) override;

protected:
  void ExecuteCore() override {}
  void UpdateUIStateCore(IdxCommandUIState*) override {}

private:
  std::unique_ptr<TdxPasteSelectionCoreCommand> FCore;
};

} // namespace zendrel
