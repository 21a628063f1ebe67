// Inserting a table row above or below the selected row, or a column left
// or right of the selected cell: the new row or column becomes the
// selection through a table-selection undo item, so redo selects it again.
// Tab in a table's last cell appends a row this way.
#pragma once

#include "engine/commands/CommandStrings.h"
#include "engine/commands/InsertTextCommand.h"

namespace zendrel {

class TdxTableCell;
class TdxTableRow;

class TdxInsertTableRowCoreCommandBase : public TdxInsertObjectCommandBase {
public:
  using TdxInsertObjectCommandBase::TdxInsertObjectCommandBase;
  TdxTableRow* Row() const { return FRow; }
  void SetRow(TdxTableRow* AValue) { FRow = AValue; }
  // The row insertion and the selection of the new row.
  void PerformModifyModel() override;

protected:
  void ChangeModel() override {}
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  // Inserts next to FRow; answers the new row.
  virtual TdxTableRow* InsertRow(bool AForceVisible) = 0;

private:
  TdxTableRow* FRow = nullptr;
};

class TdxInsertTableRowAboveCoreCommand : public TdxInsertTableRowCoreCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertTableRowAboveCoreCommand, None, InsertTableRowAbove, u"")
  using TdxInsertTableRowCoreCommandBase::TdxInsertTableRowCoreCommandBase;
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;

protected:
  TdxTableRow* InsertRow(bool AForceVisible) override;
};

class TdxInsertTableRowBelowCoreCommand : public TdxInsertTableRowCoreCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertTableRowBelowCoreCommand, None, InsertTableRowBelow, u"")
  using TdxInsertTableRowCoreCommandBase::TdxInsertTableRowCoreCommandBase;
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;

protected:
  TdxTableRow* InsertRow(bool AForceVisible) override;
};

// Enabled only while the whole selection lies in one table.
class TdxInsertTableElementCommandBase : public TdxRichEditCaretBasedCommand {
public:
  using TdxRichEditCaretBasedCommand::TdxRichEditCaretBasedCommand;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// The head of the context menu's Insert submenu: shown only where its rows
// and columns can go, it does nothing itself.
class TdxInsertTableElementMenuCommand : public TdxInsertTableElementCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertTableElementMenuCommand, None, InsertTableElementMenu, u"")
  using TdxInsertTableElementCommandBase::TdxInsertTableElementCommandBase;

protected:
  void ExecuteCore() override {}
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

class TdxInsertTableRowCommandBase : public TdxInsertTableElementCommandBase {
public:
  TdxInsertTableRowCommandBase(IdxRichEditControl* AControl,
                               std::unique_ptr<TdxInsertTableRowCoreCommandBase> ACore);
  ~TdxInsertTableRowCommandBase() override;

protected:
  void ExecuteCore() override;
  // The paragraph whose row the new row goes next to.
  virtual int32_t TargetParagraphIndex() = 0;

private:
  std::unique_ptr<TdxInsertTableRowCoreCommandBase> FInsertRowCommand;
};

class TdxInsertTableRowAboveCommand : public TdxInsertTableRowCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertTableRowAboveCommand, InsertTableRowAbove, InsertTableRowAbove,
                        u"RichEdit\\InsertTableRowsAbove.png")
  explicit TdxInsertTableRowAboveCommand(IdxRichEditControl* AControl);

protected:
  int32_t TargetParagraphIndex() override;
};

class TdxInsertTableRowBelowCommand : public TdxInsertTableRowCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertTableRowBelowCommand, InsertTableRowBelow, InsertTableRowBelow,
                        u"RichEdit\\InsertTableRowsBelow.png")
  explicit TdxInsertTableRowBelowCommand(IdxRichEditControl* AControl);

protected:
  int32_t TargetParagraphIndex() override;
};

class TdxInsertTableColumnCoreCommandBase : public TdxInsertObjectCommandBase {
public:
  using TdxInsertObjectCommandBase::TdxInsertObjectCommandBase;
  TdxTableCell* PatternCell() const { return FPatternCell; }
  void SetPatternCell(TdxTableCell* AValue) { FPatternCell = AValue; }
  // The column insertion and the selection of the new column.
  void PerformModifyModel() override;

protected:
  void ChangeModel() override {}
  // Inserts beside FPatternCell; answers the new cell.
  virtual TdxTableCell* InsertColumn(bool AForceVisible) = 0;

private:
  TdxTableCell* FPatternCell = nullptr;
};

class TdxInsertTableColumnToTheLeftCoreCommand : public TdxInsertTableColumnCoreCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertTableColumnToTheLeftCoreCommand, None, InsertTableColumnToTheLeft,
                        u"")
  using TdxInsertTableColumnCoreCommandBase::TdxInsertTableColumnCoreCommandBase;

protected:
  TdxTableCell* InsertColumn(bool AForceVisible) override;
};

class TdxInsertTableColumnToTheRightCoreCommand : public TdxInsertTableColumnCoreCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertTableColumnToTheRightCoreCommand, None,
                        InsertTableColumnToTheRight, u"")
  using TdxInsertTableColumnCoreCommandBase::TdxInsertTableColumnCoreCommandBase;

protected:
  TdxTableCell* InsertColumn(bool AForceVisible) override;
};

class TdxInsertTableColumnCommandBase : public TdxInsertTableElementCommandBase {
public:
  TdxInsertTableColumnCommandBase(IdxRichEditControl* AControl,
                                  std::unique_ptr<TdxInsertTableColumnCoreCommandBase> ACore);
  ~TdxInsertTableColumnCommandBase() override;

protected:
  void ExecuteCore() override;
  // The position whose cell the new column goes beside.
  virtual int32_t PatternLogPosition() = 0;

private:
  std::unique_ptr<TdxInsertTableColumnCoreCommandBase> FInsertColumnCommand;
};

class TdxInsertTableColumnToTheLeftCommand : public TdxInsertTableColumnCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertTableColumnToTheLeftCommand, InsertTableColumnToTheLeft,
                        InsertTableColumnToTheLeft, u"RichEdit\\InsertTableColumnsToTheLeft.png")
  explicit TdxInsertTableColumnToTheLeftCommand(IdxRichEditControl* AControl);

protected:
  int32_t PatternLogPosition() override;
};

class TdxInsertTableColumnToTheRightCommand : public TdxInsertTableColumnCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertTableColumnToTheRightCommand, InsertTableColumnToTheRight,
                        InsertTableColumnToTheRight, u"RichEdit\\InsertTableColumnsToTheRight.png")
  explicit TdxInsertTableColumnToTheRightCommand(IdxRichEditControl* AControl);

protected:
  int32_t PatternLogPosition() override;
};

} // namespace zendrel
