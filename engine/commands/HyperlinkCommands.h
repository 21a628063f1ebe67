// The hyperlink commands: the dialog that inserts a link (over the word at
// the caret or the selection, or over new text) or edits the one at the
// caret, the insertion itself, and the commands about one hyperlink field:
// open it (through the control, which lets its hyperlink-click handlers
// decide first) and remove it, keeping its result as plain text.
#pragma once

#include <memory>

#include "engine/commands/FieldCommands.h"
#include "engine/commands/InsertTextCommand.h"
#include "engine/commands/MultiCommand.h"
#include "engine/commands/RichEditSelectionCommand.h"

namespace zendrel {

class TdxHyperlinkInfo;
class TdxSelection;

// Whether a link may be made over the selection as far as table cells go:
// outside tables, within one cell, from a cell to after its table, or from a
// cell of a nested table to part of its parent cell.
bool HyperlinkSelectionCellsAllowed(TdxPieceTable* APieceTable, TdxSelection* ASelection);

// ---- The dialog ------------------------------------------------------------------------------

// The word at the caret becomes the selection, unless something is
// selected or the caret is in a hyperlink.
class TdxSelectTextForHyperlinkCommand : public TdxRichEditSelectionCommand {
public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return false; }
  bool ExtendsSelection() const override { return true; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;

protected:
  void ChangeSelection(TdxSelection* ASelection) override;
};

// Shows the edit form for the selection's hyperlink, else the insert form;
// what the user accepts is applied, and the caret then goes after the
// link.
class TdxShowHyperlinkFormCoreCommand : public TdxRichEditSelectionCommand {
public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return false; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;
  bool ShowsModalDialog() const override { return true; }

protected:
  virtual void ShowInsertHyperlinkForm();
  virtual void ShowEditHyperlinkForm();
  virtual bool IsSelectionInTableCellsAllowed();
  void ExecuteCore() override;
  bool ApplySelectionChange() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

private:
  TdxField* FHyperlinkField = nullptr;
  bool FShouldChangeSelection = false;
};

// [select the word, the form].
class TdxShowHyperlinkFormCommand : public TdxMultiCommand {
  ZENDREL_COMMAND_CLASS(TdxShowHyperlinkFormCommand, ShowHyperlinkForm, ShowHyperlinkForm,
                        u"RichEdit\\Hyperlink.png")
  using TdxMultiCommand::TdxMultiCommand;
  bool ShowsModalDialog() const override { return true; }

protected:
  void CreateCommands() override;
  TdxMultiCommandExecutionMode ExecutionMode() const override {
    return TdxMultiCommandExecutionMode::ExecuteAllAvailable;
  }
  TdxMultiCommandUpdateUIStateMode UpdateUIStateMode() const override {
    return TdxMultiCommandUpdateUIStateMode::EnableIfAllAvailable;
  }
};

class TdxEditHyperlinkCommand : public TdxShowHyperlinkFormCommand {
  ZENDREL_COMMAND_CLASS(TdxEditHyperlinkCommand, EditHyperlink, EditHyperlink,
                        u"RichEdit\\Hyperlink.png")
  using TdxShowHyperlinkFormCommand::TdxShowHyperlinkFormCommand;
};

class TdxCreateHyperlinkContextMenuItemCommand : public TdxShowHyperlinkFormCommand {
  ZENDREL_COMMAND_CLASS(TdxCreateHyperlinkContextMenuItemCommand, CreateHyperlink, Hyperlink,
                        u"RichEdit\\Hyperlink.png")
  using TdxShowHyperlinkFormCommand::TdxShowHyperlinkFormCommand;
};

// ---- Making a link ---------------------------------------------------------------------------

// A link over [position, position + length) in one model update; a range
// from a table cell to another cell or past the table first splits the
// table at the cell's row and takes in the paragraph that makes. The caret
// goes to the position. The information is cloned when the command runs.
class TdxCreateHyperlinkCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxCreateHyperlinkCommand, None, CreateHyperlink, u"")
  TdxCreateHyperlinkCommand(IdxRichEditControl* AControl, const TdxHyperlinkInfo* AHyperlinkInfo,
                            int32_t ALogPosition, int32_t ALength)
      : TdxRichEditMenuItemSimpleCommand(AControl), FHyperlinkInfo(AHyperlinkInfo),
        FLogPosition(ALogPosition), FLength(ALength) {}

  const TdxHyperlinkInfo* HyperlinkInfo() const { return FHyperlinkInfo; }
  void SetHyperlinkInfo(const TdxHyperlinkInfo* AValue) { FHyperlinkInfo = AValue; }
  void SetLogPosition(int32_t AValue) { FLogPosition = AValue; }
  void SetLength(int32_t AValue) { FLength = AValue; }

protected:
  // True when a table was split.
  virtual bool SplitTable();
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

private:
  const TdxHyperlinkInfo* FHyperlinkInfo;
  int32_t FLogPosition;
  int32_t FLength;
};

// Types the text and links it, one undo step.
class TdxInsertHyperlinkCommand : public TdxTransactedMultiCommand {
  ZENDREL_COMMAND_CLASS(TdxInsertHyperlinkCommand, None, InsertHyperlink, u"")
  using TdxTransactedMultiCommand::TdxTransactedMultiCommand;

  const String& Text();
  void SetText(const String& AValue);
  const TdxHyperlinkInfo* HyperlinkInfo();
  void SetHyperlinkInfo(const TdxHyperlinkInfo* AValue);
  void ForceExecute(IdxCommandUIState* AState) override;

protected:
  void CreateCommands() override;
  TdxMultiCommandExecutionMode ExecutionMode() const override {
    return TdxMultiCommandExecutionMode::ExecuteAllAvailable;
  }
  TdxMultiCommandUpdateUIStateMode UpdateUIStateMode() const override {
    return TdxMultiCommandUpdateUIStateMode::EnableIfAllAvailable;
  }

private:
  TdxInsertTextCommand* InsertCommand();
  TdxCreateHyperlinkCommand* LinkCommand();
};

// ---- One hyperlink field ---------------------------------------------------------------------

// A field command whose field is a hyperlink: the one given (anything else
// is refused), the one at the caret, or the only one of the selection.
class TdxHyperlinkFieldCommandBase : public TdxFieldBasedRichEditMenuItemSimpleCommand {
public:
  explicit TdxHyperlinkFieldCommandBase(IdxRichEditControl* AControl, TdxField* AField = nullptr);

protected:
  bool FindField() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  // The selection holds one hyperlink field a user can reach.
  bool HasSingleHyperlink();
};

class TdxOpenHyperlinkCommand : public TdxHyperlinkFieldCommandBase {
  ZENDREL_COMMAND_CLASS(TdxOpenHyperlinkCommand, OpenHyperlink, OpenHyperlink, u"")
  using TdxHyperlinkFieldCommandBase::TdxHyperlinkFieldCommandBase;

protected:
  void ExecuteCore() override;
};

// Follows a link: a web or mail address goes to the desktop; a local file
// opens only after the user agrees, never a program, with a relative path
// taken from the document's folder; an anchor alone selects its bookmark.
class TdxFollowHyperlinkCommand : public TdxHyperlinkFieldCommandBase {
  ZENDREL_COMMAND_CLASS(TdxFollowHyperlinkCommand, None, OpenHyperlink, u"")
  using TdxHyperlinkFieldCommandBase::TdxHyperlinkFieldCommandBase;

protected:
  void ExecuteCore() override;

private:
  void OpenAddress(const TdxHyperlinkInfo& AInfo);
  void GoToBookmark(const String& AName);
};

// The local file a link names, its "." and ".." steps resolved; relative
// paths start from the folder of ADocumentFileName. Empty when the address
// is no local path (another scheme) or relative without a document folder.
String ResolveHyperlinkFilePath(const String& AAddress, const String& ADocumentFileName);
// Whether a file of this name would run as a program when opened.
bool IsExecutableFileName(const String& APath);

class TdxModifyHyperlinkCommandBase : public TdxHyperlinkFieldCommandBase {
public:
  using TdxHyperlinkFieldCommandBase::TdxHyperlinkFieldCommandBase;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

class TdxRemoveHyperlinkFieldCommand : public TdxModifyHyperlinkCommandBase {
  ZENDREL_COMMAND_CLASS(TdxRemoveHyperlinkFieldCommand, RemoveHyperlink, RemoveHyperlink,
                        u"SpreadSheet\\DeleteHyperlink.png")
  using TdxModifyHyperlinkCommandBase::TdxModifyHyperlinkCommandBase;

protected:
  void ExecuteCore() override;
};

} // namespace zendrel
