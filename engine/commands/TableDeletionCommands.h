// Taking table parts out and reshaping cells: delete the selected rows or
// the whole table, split the table above the selected row, merge the
// selected cells into one.
#pragma once

#include <vector>

#include "engine/commands/CommandStrings.h"
#include "engine/commands/RichEditSelectionCommand.h"

namespace zendrel {

class TdxSelectedCellsCollection;
class TdxTable;
class TdxTableRow;

// The flags the table-editing selection commands share.
class TdxTableEditingSelectionCommandBase : public TdxRichEditSelectionCommand {
public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return false; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;

protected:
  // The selection's cells when the whole selection lies in one table.
  TdxSelectedCellsCollection* SelectedCellsInOneTable() const;
  // The Tables capability, then protection of the selected paragraphs.
  void ApplyTableRestrictions(IdxCommandUIState* AState);
};

class TdxDeleteTableRowsCommand : public TdxTableEditingSelectionCommandBase {
  ZENDREL_COMMAND_CLASS(TdxDeleteTableRowsCommand, DeleteTableRows, DeleteTableRows,
                        u"RichEdit\\DeleteTableRows.png")
  using TdxTableEditingSelectionCommandBase::TdxTableEditingSelectionCommandBase;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void PerformModifyModel() override;
  virtual void DeleteRows(const std::vector<TdxTableRow*>& ARows);
  // Some rows, not all: the whole table goes through Delete Table.
  virtual bool CanDeleteRows(IdxCommandUIState* AState);
};

class TdxDeleteTableRowsMenuCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxDeleteTableRowsMenuCommand, DeleteTableRowsMenuItem, DeleteTableRows,
                        u"")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;
};

class TdxDeleteTableCoreCommand : public TdxTableEditingSelectionCommandBase {
  ZENDREL_COMMAND_CLASS(TdxDeleteTableCoreCommand, None, DeleteTable, u"")
  using TdxTableEditingSelectionCommandBase::TdxTableEditingSelectionCommandBase;

  TdxTable* DeletedTable() const { return FDeletedTable; }
  void SetDeletedTable(TdxTable* AValue) { FDeletedTable = AValue; }
  void PerformModifyModel() override;

private:
  TdxTable* FDeletedTable = nullptr;
};

class TdxDeleteTableCommand : public TdxDeleteTableCoreCommand {
  ZENDREL_COMMAND_CLASS(TdxDeleteTableCommand, DeleteTable, DeleteTable,
                        u"RichEdit\\DeleteTable.png")
  using TdxDeleteTableCoreCommand::TdxDeleteTableCoreCommand;
  void PerformModifyModel() override;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

class TdxSplitTableCommand : public TdxTableEditingSelectionCommandBase {
  ZENDREL_COMMAND_CLASS(TdxSplitTableCommand, SplitTable, SplitTable, u"RichEdit\\SplitTable.png")
  using TdxTableEditingSelectionCommandBase::TdxTableEditingSelectionCommandBase;
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;
  // The split alone, inside a caller's model update (a section break).
  void PerformTableSplitBySelectionStart() { PerformModifyModel(); }

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void PerformModifyModel() override;

private:
  int32_t FFirstCellLogPosition = -1;
};

class TdxMergeTableElementCommandBase : public TdxTableEditingSelectionCommandBase {
public:
  using TdxTableEditingSelectionCommandBase::TdxTableEditingSelectionCommandBase;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void PerformModifyModel() override;
  bool ApplySelectionChange() override;

private:
  // Not owned: the selection's cells, read again after the merge.
  TdxSelectedCellsCollection* FSelectedCellsCollection = nullptr;
};

class TdxMergeTableElementMenuCommand : public TdxMergeTableElementCommandBase {
  ZENDREL_COMMAND_CLASS(TdxMergeTableElementMenuCommand, MergeTableElement, MergeTableCells,
                        u"Alignment\\MergeCells.png")
  using TdxMergeTableElementCommandBase::TdxMergeTableElementCommandBase;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

class TdxMergeTableCellsCommand : public TdxMergeTableElementCommandBase {
  ZENDREL_COMMAND_CLASS(TdxMergeTableCellsCommand, MergeTableCells, MergeTableCells,
                        u"Alignment\\MergeCells.png")
  using TdxMergeTableElementCommandBase::TdxMergeTableElementCommandBase;
  // Split Cells merges first through this.
  using TdxMergeTableElementCommandBase::PerformModifyModel;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

} // namespace zendrel
