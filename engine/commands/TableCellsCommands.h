// Cells that push their neighbours right or down, or go and pull them left
// or up; deleting the selected columns; splitting cells into a grid; and
// the insert-cells and delete-cells dispatchers that turn a dialog's choice
// into one of these. Cell widths are measured through the control's
// document server.
#pragma once

#include <cstdint>

#include "engine/commands/TableDeletionCommands.h"
#include "engine/model/CommandParameters.h"

namespace zendrel {

class TdxSelectedCellsIntervalInRow;
class TdxTableRow;

// The commands that shift cells, which only the cells dialogs run: enabled
// while the selection lies in one table, under the same restrictions as the
// other table commands (a read-only control, the tables capability, the
// protection of the selected paragraphs).
class TdxShiftTableCellsCommandBase : public TdxTableEditingSelectionCommandBase {
public:
  using TdxTableEditingSelectionCommandBase::TdxTableEditingSelectionCommandBase;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// Each selected row interval gets as many new cells as it has selected,
// all entering left of the selected range.
class TdxInsertTableCellsWithShiftToTheHorizontallyCommand : public TdxShiftTableCellsCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertTableCellsWithShiftToTheHorizontallyCommand, None,
                        InsertTableCellsDispatcher, u"")
  using TdxShiftTableCellsCommandBase::TdxShiftTableCellsCommandBase;

protected:
  void PerformModifyModel() override;
};

// The selected cells move down by the smallest vertical merge among them:
// the table grows by as many rows at its end.
class TdxInsertTableCellsWithShiftToTheVerticallyCommand : public TdxShiftTableCellsCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertTableCellsWithShiftToTheVerticallyCommand, None,
                        InsertTableCellsDispatcher, u"")
  using TdxShiftTableCellsCommandBase::TdxShiftTableCellsCommandBase;

protected:
  void PerformModifyModel() override;
};

// The grid columns the selection covers go from every row; the caret then
// stands where the first row's cell of the leftmost of them began.
class TdxDeleteTableColumnsCommand : public TdxTableEditingSelectionCommandBase {
  ZENDREL_COMMAND_CLASS(TdxDeleteTableColumnsCommand, DeleteTableColumns, DeleteTableColumns,
                        u"RichEdit\\DeleteTableColumns.png")
  using TdxTableEditingSelectionCommandBase::TdxTableEditingSelectionCommandBase;
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void PerformModifyModel() override;
  // The log position, before the deletion, of the first row's cell at the
  // leftmost selected column (the first row's first cell when it has none
  // there).
  virtual int32_t CalculateNewLogPosition(TdxSelectedCellsCollection* ASelectedCells);
  virtual bool HasSelectedCells();
  virtual void DeleteColumns(TdxSelectedCellsCollection* ASelectedCells);

private:
  int32_t FNewLogPosition = 0;
  bool FIsNotEmptySelectedCells = false;
};

// Shown and enabled only while whole columns are selected.
class TdxDeleteTableColumnsMenuCommand : public TdxDeleteTableColumnsCommand {
  ZENDREL_COMMAND_CLASS(TdxDeleteTableColumnsMenuCommand, DeleteTableColumnsMenuItem,
                        DeleteTableColumns, u"RichEdit\\DeleteTableColumns.png")
  using TdxDeleteTableColumnsCommand::TdxDeleteTableColumnsCommand;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// The selected cells go and the cells right of them move left; a wholly
// selected row goes as a row, a wholly selected table as a table. Cells
// continuing a vertical merge go with the cell that starts it.
class TdxDeleteTableCellsWithShiftToTheHorizontallyCommand : public TdxShiftTableCellsCommandBase {
  ZENDREL_COMMAND_CLASS(TdxDeleteTableCellsWithShiftToTheHorizontallyCommand, None,
                        DeleteTableCellsDispatcher, u"")
  using TdxShiftTableCellsCommandBase::TdxShiftTableCellsCommandBase;

protected:
  void PerformModifyModel() override;
  virtual void DeleteTableRowCore(TdxTableRow* ARow);
  virtual void DeleteWholeTable();
  virtual bool IsWholeRowSelected(const TdxSelectedCellsIntervalInRow* AInterval);
  virtual bool IsWholeTableSelected(TdxSelectedCellsCollection* ASelectedCells);
};

// The content under the selected cells moves up; no cell goes.
class TdxDeleteTableCellsWithShiftToTheVerticallyCommand : public TdxShiftTableCellsCommandBase {
  ZENDREL_COMMAND_CLASS(TdxDeleteTableCellsWithShiftToTheVerticallyCommand, None,
                        DeleteTableCellsDispatcher, u"")
  using TdxShiftTableCellsCommandBase::TdxShiftTableCellsCommandBase;

protected:
  void PerformModifyModel() override;
};

// Splits the selected cells into CellsParameters' columns and rows,
// optionally merging them into one cell first. It runs only with a state
// of its own kind, which carries the parameters.
class TdxSplitTableCellsCommand : public TdxTableEditingSelectionCommandBase {
  ZENDREL_COMMAND_CLASS(TdxSplitTableCellsCommand, None, InsertTableCellsDispatcher, u"")
  using TdxTableEditingSelectionCommandBase::TdxTableEditingSelectionCommandBase;

  class TCommandUIState : public TdxDefaultValueBasedCommandUIState<TdxSplitTableCellsParameters> {
  public:
    using TdxDefaultValueBasedCommandUIState::TdxDefaultValueBasedCommandUIState;
  };

  const TdxSplitTableCellsParameters& CellsParameters() const { return FCellsParameters; }
  void ForceExecute(IdxCommandUIState* AState) override;
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void PerformModifyModel() override;

private:
  TdxSplitTableCellsParameters FCellsParameters;
  int32_t FNewPosition = -1;
};

// Runs the operation a cells dialog chose, without asking the chosen
// command's own state. It runs only with a state carrying the choice.
class TdxInsertDeleteTableCellsDispatcherCommandBase : public TdxRichEditMenuItemSimpleCommand {
public:
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;
  const TdxTableCellsParameters& CellsParameters() const { return FCellsParameters; }
  void ForceExecute(IdxCommandUIState* AState) override;

protected:
  void UpdateUIStateCore(IdxCommandUIState*) override {}
  void ExecuteCore() override;
  virtual void PerformShiftToTheHorizontally() = 0;
  virtual void PerformShiftToTheVertically() = 0;
  virtual void PerformRowOperation() = 0;
  virtual void PerformColumnOperation() = 0;
  // Runs a new T's work on this control, past its state.
  template <class T>
  void Perform();

private:
  TdxTableCellsParameters FCellsParameters{TdxTableCellOperation::ShiftToTheHorizontally};
};

class TdxInsertTableCellsDispatcherCommand : public TdxInsertDeleteTableCellsDispatcherCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertTableCellsDispatcherCommand, None, InsertTableCellsDispatcher, u"")
  using TdxInsertDeleteTableCellsDispatcherCommandBase::
      TdxInsertDeleteTableCellsDispatcherCommandBase;

protected:
  void PerformShiftToTheHorizontally() override;
  void PerformShiftToTheVertically() override;
  void PerformRowOperation() override;
  void PerformColumnOperation() override;
};

class TdxDeleteTableCellsDispatcherCommand : public TdxInsertDeleteTableCellsDispatcherCommandBase {
  ZENDREL_COMMAND_CLASS(TdxDeleteTableCellsDispatcherCommand, None, DeleteTableCellsDispatcher, u"")
  using TdxInsertDeleteTableCellsDispatcherCommandBase::
      TdxInsertDeleteTableCellsDispatcherCommandBase;

protected:
  void PerformShiftToTheHorizontally() override;
  void PerformShiftToTheVertically() override;
  void PerformRowOperation() override;
  void PerformColumnOperation() override;
};

} // namespace zendrel
