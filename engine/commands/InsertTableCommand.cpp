/*
 * Inserts a table at the selection end, as wide as the space around the caret allows. The size
 * comes either from the dialog's callback or directly through InsertTableOfSize; both wrap it in a
 * value state, which ExecuteCommands unpacks into the core command. The core command measures the
 * width and runs an inner command that inserts, styles and joins the table. The first cell's
 * position travels back the same way, from the inner command to the core command's MoveFrom.
 */
#include "engine/commands/InsertTableCommand.h"

#include <algorithm>

#include "engine/layout/Box.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/Page.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableGrid.h"
#include "engine/tables/TableStyle.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

using TdxCreateTableState = TdxDefaultValueBasedCommandUIState<TdxCreateTableParameters>;

void TdxInsertTableInnerCommand::ExecuteCore() {
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxRichEditView* view = ActiveView();
  TdxTable* table = pieceTable->InsertTable(FStartPosition, FRowCount, FColumnCount,
                                            TdxTableAutoFitBehaviorType::FixedColumnWidth, MinInt,
                                            FColumnWidth, GetForceVisible(),
                                            view && view->MatchHorizontalTableIndentsToTextEdge());
  if (!table)
    return;
  const int32_t style = DocumentModel()->TableStyles()->GetTableSimpleStyle();
  // A negative index means there is no such style, and the table keeps the one it was inserted
  // with.
  if (style >= 0)
    table->SetStyleIndex(style);
  // Before the join, which may fold the table into the one above it.
  FFirstCellPosition = pieceTable->Paragraphs()
                           ->GetItemBase(table->Rows().First()->FirstCell()->StartParagraphIndex())
                           ->LogPosition();
  pieceTable->JoinTableWithPrevious(table);
}

void TdxInsertTableCoreCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxInsertObjectCommandBase::UpdateUIStateCore(AState);
  ApplyCommandsRestriction(AState, Options()->DocumentCapabilities()->Tables(), AState->Enabled());
}

// Returns model units, or 0 when the view, the caret or its layout is not available.
int32_t TdxInsertTableCoreCommand::AvailableWidth() {
  TdxRichEditView* view = ActiveView();
  TdxCaretPosition* caret = CaretPosition();
  if (!view || !caret)
    return 0;
  TdxRichEditView::TSuspendFormattingGuard guard(view);
  if (!caret->Update(TdxDocumentLayoutDetailsLevel::TableCell))
    return 0;
  TdxDocumentLayoutPosition* position = caret->LayoutPosition();
  int32_t width = 0;
  // The cell is tried before the column, so a table nested in a cell is measured against that
  // cell's text width and not the whole column.
  if (position->IsValid(TdxDocumentLayoutDetailsLevel::TableCell) && position->TableCell())
    width = position->TableCell()->TextWidth();
  else if (position->IsValid(TdxDocumentLayoutDetailsLevel::Column) && position->Column())
    width = position->Column()->Bounds().Width();
  else
    return 0;
  // Gives up one layout unit but never drops below 1: 500 becomes 499, while 1 stays 1.
  if (view->MatchHorizontalTableIndentsToTextEdge())
    width = std::max(1, width - 1);
  return DocumentModel()->ToDocumentLayoutUnitConverter()->ToModelUnits(width);
}

int32_t TdxInsertTableCoreCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  // A negative value means no table went in, and the base class picks the position.
  return FFirstCellPosition >= 0 ? FFirstCellPosition
                                 : TdxInsertObjectCommandBase::MoveFrom(APosition);
}

void TdxInsertTableCoreCommand::ChangeModel() {
  // Cleared first, so that a refused size on a repeated run can't send the caret to the cell of an
  // earlier table.
  FFirstCellPosition = -1;
  if (FRowCount <= 0 || FColumnCount <= 0)
    return;
  TdxInsertTableInnerCommand inner(Control());
  inner.SetStartPosition(DocumentModel()->Selection()->End());
  inner.SetRowCount(FRowCount);
  inner.SetColumnCount(FColumnCount);
  // The whole available width is passed on, not divided by the number of columns.
  inner.SetColumnWidth(AvailableWidth());
  inner.SetCommandSourceType(CommandSourceType());
  inner.Execute();
  FFirstCellPosition = inner.FirstCellPosition();
}

std::unique_ptr<IdxCommandUIState> TdxInsertTableCommand::CreateDefaultCommandUIState() {
  return std::make_unique<TdxCreateTableState>();
}

void TdxInsertTableCommand::UpdateUIState(IdxCommandUIState* AState) {
  TdxTransactedInsertObjectCommand::UpdateUIState(AState);
  ApplyCommandRestrictionOnEditableControl(AState, Options()->DocumentCapabilities()->Tables(),
                                           AState->Enabled());
  ApplyDocumentProtectionToSelectedCharacters(AState);
}

std::unique_ptr<TdxRichEditCommand> TdxInsertTableCommand::MakeCoreCommand() {
  return std::make_unique<TdxInsertTableCoreCommand>(Control());
}

void TdxInsertTableCommand::ForceExecute(IdxCommandUIState* AState) {
  // Only opens the form; the insertion happens in the callback, once the form supplies a size.
  CheckExecutedAtUIThread();
  NotifyBeginCommandExecution(AState);
  ScopeClose end([&] { NotifyEndCommandExecution(AState); });
  auto* value = ValueBasedState<TdxCreateTableParameters>(AState);
  TdxCreateTableParameters parameters(2, 5);
  if (value) {
    // The form starts at 2 rows by 5 columns, replacing any size the state came with.
    value->SetValue(parameters);
    parameters = value->Value();
  }
  // The callback holds this and gets AState back as an untyped pointer, so both must live until
  // the form has finished with them.
  Control()->ShowInsertTableForm(
      parameters,
      [this](const TdxCreateTableParameters& AParameters, void* ACallbackData) {
        InsertTableFromDialog(AParameters, ACallbackData);
      },
      AState);
}

void TdxInsertTableCommand::InsertTableFromDialog(const TdxCreateTableParameters& AParameters,
                                                  void* ACallbackData) {
  IdxRichEditControl* control = Control();
  control->BeginUpdate();
  ScopeClose endUpdate([control] { control->EndUpdate(); });
  // Declared after endUpdate and therefore destroyed before it: the history transaction closes
  // while the control's update is still open.
  TdxHistoryTransaction transaction(DocumentModel()->History());
  auto* state = static_cast<IdxCommandUIState*>(ACallbackData);
  if (auto* value = ValueBasedState<TdxCreateTableParameters>(state)) {
    value->SetValue(AParameters);
    // Calls the base version by name, because this class's own ForceExecute would open the form
    // again.
    TdxTransactedInsertObjectCommand::ForceExecute(state);
  }
}

void TdxInsertTableCommand::InsertTableOfSize(int32_t ARows, int32_t AColumns) {
  IdxRichEditControl* control = Control();
  control->BeginUpdate();
  ScopeClose endUpdate([control] { control->EndUpdate(); });
  TdxHistoryTransaction transaction(DocumentModel()->History());
  TdxCreateTableState state(TdxCreateTableParameters(ARows, AColumns));
  // Goes straight to the commands with a local state, passing by the form and ForceExecute.
  ExecuteCommands(&state);
}

void TdxInsertTableCommand::ExecuteCommands(IdxCommandUIState* AState) {
  // The counts must reach the core command before the base class runs it. A state without table
  // parameters leaves the core command's counts unchanged.
  if (auto* value = ValueBasedState<TdxCreateTableParameters>(AState))
    if (auto* core = dynamic_cast<TdxInsertTableCoreCommand*>(CoreCommand())) {
      core->SetRowCount(value->Value().RowCount);
      core->SetColumnCount(value->Value().ColumnCount);
    }
  TdxTransactedInsertObjectCommand::ExecuteCommands(AState);
}

} // namespace zendrel
