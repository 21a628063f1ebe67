// Tab and Shift+Tab: to the next or previous table cell (a new row after
// the last cell), an indent step at the start of a row, else a tab
// character; and the ruler's commands that add and remove a tab stop in
// the selected paragraphs.
#pragma once

#include <memory>

#include "engine/commands/CommandStrings.h"
#include "engine/commands/SelectionBasedCommands.h"
#include "engine/formatting/TabFormatting.h"

namespace zendrel {

class TdxTable;
class TdxTableCell;
class TdxTableRow;

class TdxTabKeyCommand : public TdxRichEditCaretBasedCommand {
  ZENDREL_COMMAND_CLASS(TdxTabKeyCommand, TabKey, TabKey, u"")
  using TdxRichEditCaretBasedCommand::TdxRichEditCaretBasedCommand;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;
  virtual void SelectNextTableCell(TdxTableCell* ACell, bool ARowChanged);
  virtual void AppendRow(TdxTable* ATable);
  virtual void ChangeIndent();
  virtual std::unique_ptr<TdxRichEditCommand> CreateIndentCommand();
  virtual std::unique_ptr<TdxRichEditCommand> CreateTabCommand();
  virtual TdxTableCell* NextCell(TdxTableCell* ACell);
  virtual bool IsRowEdgeCell(TdxTableCell* ACell);
  virtual void StepTableCellAnchor();
  virtual void ProcessTableCell(TdxTableCell* ACell);
  virtual bool IsTableEndCell(TdxTableCell* ACell);

  // The cell of ACell's column in the row the caret's cell anchor names.
  TdxTableCell* CellInAnchorRow(TdxTableCell* ACell);
  void RunWithDefaultState(TdxRichEditCommand* ACommand);

private:
  bool IsSelectionRightForIndent();
  bool ParagraphHasOwnTabs();
};

class TdxShiftTabKeyCommand : public TdxTabKeyCommand {
  ZENDREL_COMMAND_CLASS(TdxShiftTabKeyCommand, ShiftTabKey, TabKey, u"")
  using TdxTabKeyCommand::TdxTabKeyCommand;

protected:
  TdxTableCell* NextCell(TdxTableCell* ACell) override;
  bool IsRowEdgeCell(TdxTableCell* ACell) override;
  void StepTableCellAnchor() override;
  bool IsTableEndCell(TdxTableCell*) override { return false; }
  void ChangeIndent() override;
  virtual std::unique_ptr<TdxRichEditCommand> CreateOutdentCommand();
  void ProcessTableCell(TdxTableCell* ACell) override;
};

// Adds a tab stop to every selected paragraph's own tabs.
class TdxInsertTabToParagraphCommand : public TdxSelectionBasedPropertyChangeCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertTabToParagraphCommand, None, InsertTabToParagraph, u"")
  TdxInsertTabToParagraphCommand(IdxRichEditControl* AControl, const TdxTabInfo& ATab)
      : TdxSelectionBasedPropertyChangeCommandBase(AControl), FTab(ATab) {}

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  TdxDocumentModelPosition CalculateStartPosition(TdxSelectionItem* AItem,
                                                  bool AAllowSelectionExpanding) override;
  TdxDocumentModelPosition CalculateEndPosition(TdxSelectionItem* AItem,
                                                bool AAllowSelectionExpanding) override;
  TdxDocumentModelChangeActions ModifyDocumentRange(const TdxDocumentModelPosition& AStart,
                                                    const TdxDocumentModelPosition& AEnd,
                                                    IdxCommandUIState* AState) override;

private:
  TdxTabInfo FTab;
};

// Removes a tab stop from every selected paragraph; a stop the paragraph's
// style sets is cleared in the paragraph instead. The ruler runs it inside
// its own drag handling, so it opens no update of its own.
class TdxDeleteTabAtParagraphCommand : public TdxRichEditCommand {
  ZENDREL_COMMAND_CLASS(TdxDeleteTabAtParagraphCommand, None, InsertTabToParagraph, u"")
  TdxDeleteTabAtParagraphCommand(IdxRichEditControl* AControl, const TdxTabInfo& ATab)
      : TdxRichEditCommand(AControl), FTab(ATab) {}
  void UpdateUIState(IdxCommandUIState* AState) override;
  void ForceExecute(IdxCommandUIState* AState) override;

private:
  TdxTabInfo FTab;
};

} // namespace zendrel
