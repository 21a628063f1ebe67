// Selecting whole table rows, whole grid columns or one cell. The row and
// column commands are also the selectors the table undo items replay a
// selection through: they register their factories with the tables'
// narrow interfaces when an inner control starts.
#pragma once

#include <cstdint>

#include "engine/commands/CommandStrings.h"
#include "engine/commands/RichEditSelectionCommand.h"
#include "engine/tables/TableSelectionCommands.h"

namespace zendrel {

class TdxSelectedCellsCollection;
class TdxTableCell;
class TdxTableRow;

// Gives the tables' undo items the real row and column commands; repeated
// calls change nothing.
void RegisterTableSelectionCommandFactories();

class TdxSelectTableRowCommand : public TdxRichEditSelectionCommand, public TdxTableRowsSelector {
  ZENDREL_COMMAND_CLASS(TdxSelectTableRowCommand, SelectTableRow, SelectTableRow, u"")

public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;

  bool CanCalculateExecutionParameters() const { return FCanCalculateExecutionParameters; }
  void SetCanCalculateExecutionParameters(bool AValue) {
    FCanCalculateExecutionParameters = AValue;
  }

  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return false; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;
  // Rows from StartRowIndex to EndRowIndex of Rows; upward when the end
  // row lies above the start row.
  void ChangeSelection(TdxSelection* ASelection) override;

protected:
  virtual void CalculateExecutionParameters();
  virtual std::unique_ptr<TdxSelectedCellsCollection> CreateSelectedCells();
  virtual void AddRowCells(TdxSelectedCellsCollection* ACollection, int32_t ARowIndex);
  bool ApplySelectionChange() override;

private:
  bool FCanCalculateExecutionParameters = true;
};

class TdxSelectTableColumnsCommand : public TdxRichEditSelectionCommand,
                                     public TdxTableColumnsSelector {
  ZENDREL_COMMAND_CLASS(TdxSelectTableColumnsCommand, SelectTableColumns, SelectTableColumns, u"")

public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;

  bool CanCalculateExecutionParameters() const { return FCanCalculateExecutionParameters; }
  void SetCanCalculateExecutionParameters(bool AValue) {
    FCanCalculateExecutionParameters = AValue;
  }

  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return false; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;
  // The grid columns from StartColumnIndex to EndColumnIndex of Rows.
  void ChangeSelection(TdxSelection* ASelection) override;

protected:
  virtual void CalculateExecutionParameters();
  virtual TdxTableCell* FindStartCell();
  virtual TdxTableCell* FindEndCell(TdxTableRow* ARow, int32_t AColumnIndex);
  bool ApplySelectionChange() override;
  // Selecting a column does not scroll.
  void ScrollToCaret() override {}

private:
  bool FCanCalculateExecutionParameters = true;
};

class TdxSelectTableCellCommand : public TdxRichEditSelectionCommand {
  ZENDREL_COMMAND_CLASS(TdxSelectTableCellCommand, SelectTableCell, SelectTableCell, u"")

public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;

  TdxTableCell* Cell() const { return FCell; }
  void SetCell(TdxTableCell* AValue) { FCell = AValue; }
  bool ShouldUpdateCaretTableAnchorVerticalPositionY() const { return FShouldUpdateCaretY; }
  void SetShouldUpdateCaretTableAnchorVerticalPositionY(bool AValue) {
    FShouldUpdateCaretY = AValue;
  }

  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return false; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool TracksTableCellAnchor() const override { return FShouldUpdateCaretY; }
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;
  // With more than one cell selected and no Cell set, nothing changes.
  void ChangeSelection(TdxSelection* ASelection) override;

protected:
  bool ApplySelectionChange() override;

private:
  TdxTableCell* FCell = nullptr;
  bool FShouldUpdateCaretY = false;
};

} // namespace zendrel
