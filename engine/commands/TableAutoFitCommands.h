// How a table's columns are sized: fitted to their contents, to the window
// (100 % wide, each cell its share), or fixed at the widths the layout
// gave them; the AutoFit drop-downs; and the gridline toggle.
#pragma once

#include <cstdint>

#include "engine/commands/Command.h"
#include "engine/commands/CommandStrings.h"

namespace zendrel {

class TdxTable;
class TdxTableRow;
class TdxTableCell;
class TdxTableViewInfo;
class TdxWidthUnitInfo;
class TdxDocumentModelUnitToLayoutUnitConverter;

class TdxToggleTableAutoFitCommandBase : public TdxRichEditMenuItemSimpleCommand {
public:
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  // The table of the first selected cell, else of the cell at the caret.
  TdxTable* GetTable();
  // The laid-out table at the caret or the selection's ends, laid out
  // first when it is not yet; the internal error when there is none.
  TdxTableViewInfo* FindTableViewInfo();
  virtual void ApplyRealWidths(TdxTable* ATable);
  virtual void ApplyTableWidth(TdxTable* ATable);
  virtual void ApplyCellWidths(TdxTable* ATable);
  virtual TdxWidthUnitInfo CreateTableWidth() = 0;
  virtual TdxWidthUnitInfo CreateCellWidth(TdxTableCell* ACell, int32_t ARowWidth) = 0;
  int32_t GetRowWidth(TdxTableRow* ARow);
};

class TdxToggleTableAutoFitContentsCommand : public TdxToggleTableAutoFitCommandBase {
  ZENDREL_COMMAND_CLASS(TdxToggleTableAutoFitContentsCommand, ToggleTableAutoFitContents,
                        ToggleTableAutoFitContents, u"RichEdit\\TableAutoFitContents.png")
  using TdxToggleTableAutoFitCommandBase::TdxToggleTableAutoFitCommandBase;

protected:
  void ApplyRealWidths(TdxTable*) override {}
  TdxWidthUnitInfo CreateTableWidth() override;
  TdxWidthUnitInfo CreateCellWidth(TdxTableCell* ACell, int32_t ARowWidth) override;
};

class TdxToggleTableAutoFitWindowCommand : public TdxToggleTableAutoFitCommandBase {
  ZENDREL_COMMAND_CLASS(TdxToggleTableAutoFitWindowCommand, ToggleTableAutoFitWindow,
                        ToggleTableAutoFitWindow, u"RichEdit\\TableAutoFitWindow.png")
  using TdxToggleTableAutoFitCommandBase::TdxToggleTableAutoFitCommandBase;

protected:
  TdxWidthUnitInfo CreateTableWidth() override;
  TdxWidthUnitInfo CreateCellWidth(TdxTableCell* ACell, int32_t ARowWidth) override;

private:
  // 100 % in fiftieths of a percent.
  int32_t FHundredPercent = 5000;
};

class TdxToggleTableFixedColumnWidthCommand : public TdxToggleTableAutoFitCommandBase {
  ZENDREL_COMMAND_CLASS(TdxToggleTableFixedColumnWidthCommand, ToggleTableFixedColumnWidth,
                        ToggleTableFixedColumnWidth, u"RichEdit\\TableFixedColumnWidth.png")
  using TdxToggleTableAutoFitCommandBase::TdxToggleTableAutoFitCommandBase;

protected:
  void ApplyTableWidth(TdxTable* ATable) override;
  void ApplyCellWidths(TdxTable*) override {}
  TdxWidthUnitInfo CreateTableWidth() override;
  TdxWidthUnitInfo CreateCellWidth(TdxTableCell* ACell, int32_t ARowWidth) override;
};

class TdxToggleTableAutoFitPlaceholderCommand : public TdxToggleTableAutoFitContentsCommand {
  ZENDREL_COMMAND_CLASS(TdxToggleTableAutoFitPlaceholderCommand, ToggleTableAutoFitPlaceholder,
                        ToggleTableAutoFitPlaceholder, u"")
  using TdxToggleTableAutoFitContentsCommand::TdxToggleTableAutoFitContentsCommand;

protected:
  void ExecuteCore() override {}
};

class TdxToggleTableAutoFitPlaceholderMenuCommand : public TdxToggleTableAutoFitPlaceholderCommand {
  ZENDREL_COMMAND_CLASS(TdxToggleTableAutoFitPlaceholderMenuCommand,
                        ToggleTableAutoFitMenuPlaceholder, ToggleTableAutoFitPlaceholderMenu, u"")
  using TdxToggleTableAutoFitPlaceholderCommand::TdxToggleTableAutoFitPlaceholderCommand;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// Gridlines: Auto and Hidden become Visible, Visible becomes Hidden.
class TdxToggleShowTableGridLinesCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxToggleShowTableGridLinesCommand, ToggleShowTableGridLines,
                        ToggleShowTableGridLines, u"RichEdit\\ViewTableGridlines.png")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

} // namespace zendrel
