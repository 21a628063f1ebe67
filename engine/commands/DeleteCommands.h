// Delete, Backspace and their word forms, and the delete-selection step
// every insertion runs first. Each deletes through the piece table inside
// one model update and collapses the selection at the deletion point. A
// field beside the caret is selected by the first key press and deleted by
// the next; Backspace at a paragraph start first removes numbering or steps
// the indent back, and never crosses a table cell boundary.
#pragma once

#include <memory>

#include "engine/commands/CommandStrings.h"
#include "engine/commands/MultiCommand.h"
#include "engine/commands/RichEditSelectionCommand.h"

namespace zendrel {

class TdxInputPosition;
class TdxParagraph;
class TdxSelectionRangeCollection;
class TdxTable;

class TdxDeleteCommandBase : public TdxRichEditSelectionCommand {
public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return false; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition& APosition) override;
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;

protected:
  virtual void DeleteRange(int32_t ALogPosition, int32_t ALength, bool ALastParagraphSelected);
  virtual void DeleteRangeCore(int32_t ALogPosition, int32_t ALength, bool ALastParagraphSelected,
                               bool ABackspace);
  virtual void DeleteModel() = 0;
  virtual bool CanDeleteRanges(const TdxSelectionRangeCollection&) { return true; }
  void PerformModifyModel() override;
  // Drops the other selection items and checks the caret's interval.
  void FinishDeletion();
  // The run a one-item empty selection's key press reaches, when the
  // selection is such.
  bool IsSingleEmptySelection();
};

class TdxDeleteCoreCommand : public TdxDeleteCommandBase {
  ZENDREL_COMMAND_CLASS(TdxDeleteCoreCommand, None, Delete, u"")
  using TdxDeleteCommandBase::TdxDeleteCommandBase;
  bool CanMoveFrom(const TdxDocumentModelPosition& APosition) override;

protected:
  void DeleteModel() override;
};

class TdxDeleteBackCoreCommand : public TdxDeleteCommandBase {
  ZENDREL_COMMAND_CLASS(TdxDeleteBackCoreCommand, None, DeleteBackCore, u"")
  using TdxDeleteCommandBase::TdxDeleteCommandBase;
  bool CanMoveFrom(const TdxDocumentModelPosition& APosition) override;

protected:
  void DeleteModel() override;
  virtual bool ShouldRemoveNumbering(int32_t ALogPosition, TdxParagraph* AParagraph);
};

class TdxDeleteWordCoreCommand : public TdxDeleteCommandBase {
  ZENDREL_COMMAND_CLASS(TdxDeleteWordCoreCommand, None, DeleteWordCore, u"")
  using TdxDeleteCommandBase::TdxDeleteCommandBase;

protected:
  void DeleteModel() override;
  // The end of the word Ctrl+Delete removes from AStart; -1 for none.
  int32_t WordEnd(int32_t AStart);
};

class TdxDeleteWordBackCoreCommand : public TdxDeleteCommandBase {
  ZENDREL_COMMAND_CLASS(TdxDeleteWordBackCoreCommand, None, DeleteWordBack, u"")
  using TdxDeleteCommandBase::TdxDeleteCommandBase;

protected:
  void DeleteModel() override;
};

// Deletes a non-empty selection, a wholly selected table included, and
// with FRestoreInputPositionFormatting lets the caret keep the formatting
// of the first selected character (text typed over a selection takes it).
class TdxDeleteNonEmptySelectionCommand : public TdxDeleteCoreCommand {
public:
  // Out of line: the saved input position is an incomplete type here.
  explicit TdxDeleteNonEmptySelectionCommand(IdxRichEditControl* AControl);
  ~TdxDeleteNonEmptySelectionCommand() override;

  bool RestoreInputPositionFormatting() const { return FRestoreInputPositionFormatting; }
  void SetRestoreInputPositionFormatting(bool AValue) { FRestoreInputPositionFormatting = AValue; }

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;
  void BeforeUpdate() override;
  void AfterUpdate() override;
  void DeleteRange(int32_t ALogPosition, int32_t ALength, bool ALastParagraphSelected) override;

private:
  // Closes the model update BeforeUpdate opened; once only.
  void CloseModelUpdate();

  bool FRestoreInputPositionFormatting = false;
  std::unique_ptr<TdxInputPosition> FInitialInputPosition;
  TdxTable* FSelectedTable = nullptr;
  bool FModelUpdateOpen = false;
};

// Typing over one selected picture puts the text before the picture and
// keeps it.
class TdxDeleteNonEmptySelectionCommandKeepSingleImage : public TdxDeleteNonEmptySelectionCommand {
public:
  using TdxDeleteNonEmptySelectionCommand::TdxDeleteNonEmptySelectionCommand;

protected:
  void ExecuteCore() override;
};

// The insertions' delete step: a selection ending with a paragraph mark
// keeps the mark.
class TdxDeleteSelectionKeepLastParagraphCommand
    : public TdxDeleteNonEmptySelectionCommandKeepSingleImage {
public:
  using TdxDeleteNonEmptySelectionCommandKeepSingleImage::
      TdxDeleteNonEmptySelectionCommandKeepSingleImage;

protected:
  void DeleteRange(int32_t ALogPosition, int32_t ALength, bool ALastParagraphSelected) override;
};

class TdxBackSpaceKeyCommand : public TdxRichEditCaretBasedCommand {
  ZENDREL_COMMAND_CLASS(TdxBackSpaceKeyCommand, BackSpaceKey, BackSpaceKey, u"")
  using TdxRichEditCaretBasedCommand::TdxRichEditCaretBasedCommand;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;
  virtual std::unique_ptr<TdxRichEditCommand> CreateDeleteBackCommand();
  virtual std::unique_ptr<TdxRichEditCommand> CreateDecrementIndentCommand();

private:
  bool IsCaretAtCellBoundary();
};

// The key commands: the field beside the caret is selected first.
class TdxDeleteKeyMultiCommandBase : public TdxMultiCommand {
public:
  using TdxMultiCommand::TdxMultiCommand;

protected:
  TdxMultiCommandExecutionMode ExecutionMode() const override {
    return TdxMultiCommandExecutionMode::ExecuteFirstAvailable;
  }
  TdxMultiCommandUpdateUIStateMode UpdateUIStateMode() const override {
    return TdxMultiCommandUpdateUIStateMode::EnableIfAnyAvailable;
  }
};

class TdxDeleteCommand : public TdxDeleteKeyMultiCommandBase {
  ZENDREL_COMMAND_CLASS(TdxDeleteCommand, Delete, Delete, u"")
  using TdxDeleteKeyMultiCommandBase::TdxDeleteKeyMultiCommandBase;

protected:
  void CreateCommands() override;
};

class TdxDeleteBackCommand : public TdxDeleteKeyMultiCommandBase {
  ZENDREL_COMMAND_CLASS(TdxDeleteBackCommand, None, DeleteBack, u"")
  using TdxDeleteKeyMultiCommandBase::TdxDeleteKeyMultiCommandBase;

protected:
  void CreateCommands() override;
};

class TdxDeleteWordCommand : public TdxDeleteKeyMultiCommandBase {
  ZENDREL_COMMAND_CLASS(TdxDeleteWordCommand, DeleteWord, DeleteWord, u"")
  using TdxDeleteKeyMultiCommandBase::TdxDeleteKeyMultiCommandBase;

protected:
  void CreateCommands() override;
};

class TdxDeleteWordBackCommand : public TdxDeleteKeyMultiCommandBase {
  ZENDREL_COMMAND_CLASS(TdxDeleteWordBackCommand, DeleteWordBack, DeleteWordBack, u"")
  using TdxDeleteKeyMultiCommandBase::TdxDeleteKeyMultiCommandBase;

protected:
  void CreateCommands() override;
};

} // namespace zendrel
