/*
 * Switches a table between width modes by rewriting the preferred widths of the table and its
 * cells, and toggles the display of gridlines. The shared ExecuteCore first has the laid-out
 * widths applied to the table, then sets the table's width and layout, then each cell's width, all
 * inside one model update. The subclasses mostly supply just the width values for these steps. The
 * order matters, because the window mode computes each cell's share from the widths that the first
 * step leaves behind. The table's layout is found through the caret or the selection, so an active
 * view is required.
 */
#include "engine/commands/TableAutoFitCommands.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/commands/TableColumnBoundaryCommand.h"
#include "engine/formatting/UnitInfo.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/VerticalBorderPositions.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"
#include "engine/views/SelectionLayout.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

namespace {

// Type and value change within one update, so the new type is not published with the old value.
void SetWidth(TdxWidthUnit* AWidth, TdxWidthUnitType AType, int32_t AValue) {
  AWidth->BeginUpdate();
  AWidth->SetType(AType);
  AWidth->SetValue(AValue);
  AWidth->EndUpdate();
}

} // namespace

// ---- TdxToggleTableAutoFitCommandBase ------------------------------------------------

TdxTable* TdxToggleTableAutoFitCommandBase::GetTable() {
  // The selected cells are asked first; either they or their first cell may be null, and the
  // layout then decides. FindTableViewInfo raises an error rather than returning null, so its
  // result is used unchecked.
  if (TdxSelectedTableStructureBase* cells = DocumentModel()->Selection()->SelectedCells())
    if (TdxTableCell* first = cells->FirstSelectedCell())
      return first->Table();
  TdxTableViewInfo* info = FindTableViewInfo();
  return info->Table();
}

// Looks for the table at the caret, then at the selection's start, then at its end, and raises an
// error if none of them lies in a table cell.
TdxTableViewInfo* TdxToggleTableAutoFitCommandBase::FindTableViewInfo() {
  TdxRichEditView* view = ActiveView();
  if (!view)
    RaiseInternalError();
  // A table just made or changed may not be laid out yet.
  view->EnsureFormattingCompleteForSelection();
  // Suspending comes after the formatting has been completed; in the other order the layout needed
  // here might not be finished.
  TdxRichEditView::TSuspendFormattingGuard guard(view);
  // Brings the position up to date with the current pages down to cell level, and gives null for a
  // missing position, a failed update or a place outside a table.
  auto cellOf = [](TdxDocumentLayoutPosition* APosition) -> TdxTableViewInfo* {
    if (APosition && APosition->Update(APosition->DocumentLayout()->Pages(),
                                       TdxDocumentLayoutDetailsLevel::TableCell))
      if (TdxTableCellViewInfo* cell = APosition->TableCell())
        return cell->TableViewInfo();
    return nullptr;
  };
  if (TdxCaretPosition* caret = view->CaretPosition())
    if (caret->Update(TdxDocumentLayoutDetailsLevel::TableCell))
      if (TdxTableCellViewInfo* cell = caret->LayoutPosition()->TableCell())
        return cell->TableViewInfo();
  if (TdxSelectionLayout* selection = view->SelectionLayout()) {
    if (TdxTableViewInfo* info = cellOf(selection->StartLayoutPosition()))
      return info;
    if (TdxTableViewInfo* info = cellOf(selection->EndLayoutPosition()))
      return info;
  }
  RaiseInternalError();
}

void TdxToggleTableAutoFitCommandBase::ExecuteCore() {
  TdxDocumentModel* model = DocumentModel();
  TdxTable* table = GetTable();
  model->BeginUpdate();
  // The update is closed by the scope, so it also ends when one of the steps raises an error.
  ScopeClose end([model] { model->EndUpdate(); });
  ApplyRealWidths(table);
  ApplyTableWidth(table);
  ApplyCellWidths(table);
}

void TdxToggleTableAutoFitCommandBase::ApplyRealWidths(TdxTable* ATable) {
  TdxTableViewInfo* info = FindTableViewInfo();
  // The caret or selection may lead to another table than the one chosen, and its measured widths
  // must not be used for this one.
  if (info->Table() != ATable)
    RaiseInternalError();
  TdxFromAutoToRealWidthsTableCalculator::ApplyRealWidthToTable(info);
}

void TdxToggleTableAutoFitCommandBase::ApplyTableWidth(TdxTable* ATable) {
  const TdxWidthUnitInfo width = CreateTableWidth();
  SetWidth(ATable->TableProperties()->PreferredWidth(), width.Type(), width.Value());
  ATable->SetTableLayout(TdxRichEditTableLayoutType::Autofit);
}

void TdxToggleTableAutoFitCommandBase::ApplyCellWidths(TdxTable* ATable) {
  // The row width is taken once, before the loop overwrites the first row's cells. Each cell's old
  // width is likewise read by CreateCellWidth before SetWidth replaces it.
  const int32_t rowWidth = GetRowWidth(ATable->Rows().First());
  for (int32_t r = 0; r < ATable->Rows().Count(); ++r) {
    TdxTableRow* row = ATable->Rows().GetItem(r);
    for (int32_t c = 0; c < row->Cells().Count(); ++c) {
      TdxTableCell* cell = row->Cells().GetItem(c);
      const TdxWidthUnitInfo width = CreateCellWidth(cell, rowWidth);
      SetWidth(cell->Properties()->PreferredWidth(), width.Type(), width.Value());
    }
  }
}

// Includes the space before and after the cells. The sum is built in 64 bits and limited to the
// range from 0 to MaxInt, so many wide cells cannot overflow it.
int32_t TdxToggleTableAutoFitCommandBase::GetRowWidth(TdxTableRow* ARow) {
  int64_t result = int64_t(ARow->WidthBefore()->Value()) + ARow->WidthAfter()->Value();
  for (int32_t c = 0; c < ARow->Cells().Count(); ++c)
    result += ARow->Cells().GetItem(c)->PreferredWidth()->Value();
  return static_cast<int32_t>(std::clamp<int64_t>(result, 0, MaxInt));
}

// Being wholly inside one table is required both for the enabled state and for the restriction
// check; document protection is applied last.
void TdxToggleTableAutoFitCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  const bool inTable = DocumentModel()->Selection()->IsWholeSelectionInOneTable();
  AState->SetEnabled(inTable);
  ApplyCommandRestrictionOnEditableControl(AState, Options()->DocumentCapabilities()->Tables(),
                                           inTable);
  ApplyDocumentProtectionToSelectedParagraphs(AState);
}

// ---- Members -------------------------------------------------------------------------

TdxWidthUnitInfo TdxToggleTableAutoFitContentsCommand::CreateTableWidth() {
  return {TdxWidthUnitType::Auto, 0};
}

TdxWidthUnitInfo TdxToggleTableAutoFitContentsCommand::CreateCellWidth(TdxTableCell*, int32_t) {
  return {TdxWidthUnitType::Auto, 0};
}

TdxWidthUnitInfo TdxToggleTableAutoFitWindowCommand::CreateTableWidth() {
  return {TdxWidthUnitType::FiftiethsOfPercent, FHundredPercent};
}

TdxWidthUnitInfo TdxToggleTableAutoFitWindowCommand::CreateCellWidth(TdxTableCell* ACell,
                                                                     int32_t ARowWidth) {
  // The cell's share of the first row, rounded up.
  const int64_t share = int64_t(ACell->PreferredWidth()->Value()) * FHundredPercent;
  // An empty row width becomes 1 to avoid dividing by zero. With 5000 standing for 100 percent, a
  // cell of 1000 in a row of 3000 gives (5000000 + 2999) / 3000 = 1667.
  const int64_t width = std::max(1, ARowWidth);
  return {TdxWidthUnitType::FiftiethsOfPercent, static_cast<int32_t>((share + width - 1) / width)};
}

// Replaces the base step completely: the layout becomes fixed and the table's preferred width is
// reset to Nil, both within one properties update. A width that is already Nil is not written
// again.
void TdxToggleTableFixedColumnWidthCommand::ApplyTableWidth(TdxTable* ATable) {
  TdxTableProperties* properties = ATable->TableProperties();
  properties->BeginUpdate();
  ScopeClose end([properties] { properties->EndUpdate(); });
  ATable->SetTableLayout(TdxRichEditTableLayoutType::Fixed);
  if (ATable->PreferredWidth()->Type() != TdxWidthUnitType::Nil)
    SetWidth(properties->PreferredWidth(), TdxWidthUnitType::Nil, 0);
}

TdxWidthUnitInfo TdxToggleTableFixedColumnWidthCommand::CreateTableWidth() {
  return {};
}

TdxWidthUnitInfo TdxToggleTableFixedColumnWidthCommand::CreateCellWidth(TdxTableCell*, int32_t) {
  return {};
}

void TdxToggleTableAutoFitPlaceholderMenuCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxToggleTableAutoFitPlaceholderCommand::UpdateUIStateCore(AState);
  // The base must run first, since visibility copies the enabled state it sets; the menu head is
  // hidden when it cannot be used.
  AState->SetVisible(AState->Enabled());
}

// ---- Gridlines ------------------------------------------------------------------------

void TdxToggleShowTableGridLinesCommand::ExecuteCore() {
  TdxTableOptions* options = DocumentModel()->TableOptions();
  // Any setting other than Visible turns into Visible, which matches the checked state computed
  // below.
  options->SetGridLines(options->GridLines() == TdxRichEditTableGridLinesVisibility::Visible
                            ? TdxRichEditTableGridLinesVisibility::Hidden
                            : TdxRichEditTableGridLinesVisibility::Visible);
}

void TdxToggleShowTableGridLinesCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetVisible(true);
  AState->SetEnabled(true);
  AState->SetChecked(DocumentModel()->TableOptions()->GridLines() ==
                     TdxRichEditTableGridLinesVisibility::Visible);
}

} // namespace zendrel
