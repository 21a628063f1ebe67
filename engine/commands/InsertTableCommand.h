// Inserting a table: the command asks the insert-table dialog for a size
// (2 rows and 5 columns proposed) and, on OK, deletes the selection and
// inserts a table of that size at the caret, as one undo step.
#pragma once

#include "engine/commands/CommandStrings.h"
#include "engine/commands/InsertTextCommand.h"
#include "engine/model/CommandParameters.h"

namespace zendrel {

// The table inserted at a position: its outer width is spread over the
// columns, it takes the document's simple table style and joins a table of
// the same nesting right before it.
class TdxInsertTableInnerCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxInsertTableInnerCommand, None, InsertTable, u"")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

  void SetStartPosition(int32_t AValue) { FStartPosition = AValue; }
  void SetRowCount(int32_t AValue) { FRowCount = AValue; }
  void SetColumnCount(int32_t AValue) { FColumnCount = AValue; }
  void SetColumnWidth(int32_t AValue) { FColumnWidth = AValue; }
  // Where the new table's first cell starts; -1 until a table goes in.
  int32_t FirstCellPosition() const { return FFirstCellPosition; }

protected:
  void ExecuteCore() override;

private:
  int32_t FStartPosition = 0;
  int32_t FRowCount = 0;
  int32_t FColumnCount = 0;
  int32_t FColumnWidth = 0;
  int32_t FFirstCellPosition = -1;
};

class TdxInsertTableCoreCommand : public TdxInsertObjectCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertTableCoreCommand, None, InsertTable, u"")
  using TdxInsertObjectCommandBase::TdxInsertObjectCommandBase;

  int32_t RowCount() const { return FRowCount; }
  void SetRowCount(int32_t AValue) { FRowCount = AValue; }
  int32_t ColumnCount() const { return FColumnCount; }
  void SetColumnCount(int32_t AValue) { FColumnCount = AValue; }
  // The caret goes into the new table's first cell, as a user types there
  // next.
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ChangeModel() override;
  // The width a new table fills, in model units; 0 when the layout cannot
  // tell.
  int32_t AvailableWidth();

private:
  int32_t FRowCount = 0;
  int32_t FColumnCount = 0;
  int32_t FFirstCellPosition = -1;
};

class TdxInsertTableCommand : public TdxTransactedInsertObjectCommand {
  ZENDREL_COMMAND_CLASS(TdxInsertTableCommand, InsertTable, InsertTable, u"Grid\\Grid.png")
  using TdxTransactedInsertObjectCommand::TdxTransactedInsertObjectCommand;

  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override;
  void UpdateUIState(IdxCommandUIState* AState) override;
  // Shows the dialog; the table goes in when it answers OK.
  void ForceExecute(IdxCommandUIState* AState) override;
  // Without the dialog, as one undo step.
  virtual void InsertTableOfSize(int32_t ARows, int32_t AColumns);

protected:
  std::unique_ptr<TdxRichEditCommand> MakeCoreCommand() override;
  void ExecuteCommands(IdxCommandUIState* AState) override;
  // The dialog's OK: the state (the callback data) takes the size.
  void InsertTableFromDialog(const TdxCreateTableParameters& AParameters, void* ACallbackData);
};

} // namespace zendrel
