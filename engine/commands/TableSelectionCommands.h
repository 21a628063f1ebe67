// Selecting whole table rows, whole grid columns or one cell, and setting a
// row height when a dragged row border is dropped. The row and column
// commands also replay the table-selection undo items, which reach them
// through the factories the inner control registers.
#pragma once

#include "engine/commands/CommandStrings.h"
#include "engine/commands/RichEditSelectionCommand.h"
#include "engine/tables/TableSelectionCommandBases.h"

namespace zendrel {

class TdxSelectedCellsCollection;
class TdxTableCell;
class TdxTableRow;

// The flags the three table-selection commands share.
class TdxSelectTableElementCommandBase : public TdxRichEditSelectionCommand {
public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return false; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;
};

class TdxSelectTableRowCommand : public TdxSelectTableElementCommandBase,
                                 public TdxSelectTableRowCommandBase {
  ZENDREL_COMMAND_CLASS(TdxSelectTableRowCommand, SelectTableRow, SelectTableRow, u"")
  using TdxSelectTableElementCommandBase::TdxSelectTableElementCommandBase;

  bool CanCalculateExecutionParameters() const { return FCanCalculateExecutionParameters; }
  void SetCanCalculateExecutionParameters(bool AValue) {
    FCanCalculateExecutionParameters = AValue;
  }
  void ChangeSelection(TdxSelection* ASelection) override;

protected:
  bool ApplySelectionChange() override;
  virtual void CalculateExecutionParameters();
  // A new collection (no reference taken) of whole rows, from the start
  // row towards the end row.
  virtual TdxSelectedCellsCollection* CreateSelectedCells();
  virtual void AddRowCells(TdxSelectedCellsCollection* ACollection, int32_t ARowIndex);

private:
  bool FCanCalculateExecutionParameters = true;
};

class TdxSelectTableColumnsCommand : public TdxSelectTableElementCommandBase,
                                     public TdxSelectTableColumnsCommandBase {
  ZENDREL_COMMAND_CLASS(TdxSelectTableColumnsCommand, SelectTableColumns, SelectTableColumns, u"")
  using TdxSelectTableElementCommandBase::TdxSelectTableElementCommandBase;

  bool CanCalculateExecutionParameters() const { return FCanCalculateExecutionParameters; }
  void SetCanCalculateExecutionParameters(bool AValue) {
    FCanCalculateExecutionParameters = AValue;
  }
  void ChangeSelection(TdxSelection* ASelection) override;

protected:
  bool ApplySelectionChange() override;
  // Selecting a column does not scroll.
  void ScrollToCaret() override {}
  virtual void CalculateExecutionParameters();
  virtual TdxTableCell* FindStartCell();
  // The first row at or above ARow with a cell at the column, taken as
  // the first cell of its vertical merge; nil when no row has one.
  virtual TdxTableCell* FindEndCell(TdxTableRow* ARow, int32_t AColumnIndex);

private:
  bool FCanCalculateExecutionParameters = true;
};

class TdxSelectTableCellCommand : public TdxSelectTableElementCommandBase {
  ZENDREL_COMMAND_CLASS(TdxSelectTableCellCommand, SelectTableCell, SelectTableCell, u"")
  using TdxSelectTableElementCommandBase::TdxSelectTableElementCommandBase;

  TdxTableCell* Cell() const { return FCell; }
  void SetCell(TdxTableCell* AValue) { FCell = AValue; }
  bool ShouldUpdateCaretTableAnchorVerticalPositionY() const { return FShouldUpdateCaretY; }
  void SetShouldUpdateCaretTableAnchorVerticalPositionY(bool AValue) {
    FShouldUpdateCaretY = AValue;
  }
  bool TracksTableCellAnchor() const override { return FShouldUpdateCaretY; }
  void ChangeSelection(TdxSelection* ASelection) override;

protected:
  bool ApplySelectionChange() override;
  virtual void CalculateExecutionParameters();

private:
  TdxTableCell* FCell = nullptr;
  bool FShouldUpdateCaretY = false;
};

// Other commands run it; no user picks it, so its texts are empty.
class TdxChangeTableRowHeightCommand : public TdxRichEditSelectionCommand {
public:
  static TdxRichEditCommandId Id() { return TdxRichEditCommandId::None; }
  static const char16_t* ClassName() { return u"TdxChangeTableRowHeightCommand"; }
  static String GetMenuCaption() { return String(); }
  static String GetDescription() { return String(); }
  static String GetImageName() { return String(); }
  String GetObjectMenuCaption() override { return String(); }
  String GetObjectDescription() override { return String(); }

  TdxChangeTableRowHeightCommand(IdxRichEditControl* AControl, TdxTableRow* ARow, int32_t AValue)
      : TdxRichEditSelectionCommand(AControl), FRow(ARow), FValue(AValue) {}
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return false; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return false; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void PerformModifyModel() override;
  bool ApplySelectionChange() override { return true; }

private:
  TdxTableRow* FRow;
  int32_t FValue;
};

// The table-selection undo items replay the selections through these.
void RegisterTableSelectionCommandFactories();

} // namespace zendrel
