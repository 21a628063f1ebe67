/*
 * Commands that open the editor's dialogs and, for several of them, apply what the user chose. A
 * command first works out from the selection and the document options whether it may run, then
 * gathers the starting values, opens a form through Control() and, where it has something to
 * apply, passes a lambda that the form calls back. The table cell dialogs hand that result to
 * another command inside one history transaction, the style dialog copies an edited style back
 * into the document's own, and the merge dialog passes it to a merge service held in a
 * process-wide slot. The layout options and table of contents commands keep in members what their
 * state update found, and their execution reads those members, so the state update must come
 * first.
 */
#include "engine/commands/DialogCommands.h"

#include <algorithm>
#include <vector>

#include "engine/base/FileDialogs.h"
#include "engine/commands/InsertTextCommand.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCalculatorService.h"
#include "engine/fields/TocField.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelEvents.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/server/DocumentServer.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableStyle.h"
#include "formats/ExportHelper.h"
#include "formats/ExportManagerService.h"
#include "formats/FileDialogFilter.h"
#include "formats/ImportHelper.h"
#include "platform/core/ScopeClose.h"
#include "platform/io/DataSet.h"

namespace zendrel {

namespace {

// Runs AChange, which runs commands, as one history transaction. No model or
// control update is opened around it: each command opens its own, and a
// command that ends inside an outer update would place the caret on a layout
// that still shows what the command just removed.
template <class TChange>
void DialogTransaction(TdxDocumentModel* AModel, TChange AChange) {
  // The transaction object lives until this function returns, so a change that leaves early, as
  // the callers below do when CanExecute() refuses, still closes it.
  TdxHistoryTransaction transaction(AModel->History());
  AChange();
}

TdxTextRunBase* DialogRunAt(TdxPieceTable* APieceTable, int32_t ALogPosition) {
  // A log position addresses a character, while runs are fetched by index, so the position is
  // resolved first. The cast takes it for granted that the item at that index is a text run.
  const TdxDocumentModelPosition position =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(APieceTable, ALogPosition);
  return static_cast<TdxTextRunBase*>(APieceTable->Runs()->GetItem(position.RunIndex()));
}

int32_t DialogRunIndexAt(TdxPieceTable* APieceTable, int32_t ALogPosition) {
  return TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(APieceTable, ALogPosition)
      .RunIndex();
}

// The run of the selection's last character (of the caret when nothing is
// selected): a selection ending where a run starts does not reach into it.
int32_t DialogLastSelectedRunIndex(TdxPieceTable* APieceTable, TdxSelection* ASelection) {
  const int32_t start = ASelection->NormalizedStart();
  // Ends are exclusive: a selection from 5 to 9 looks up position 8. A caret at 5 would give 4,
  // the character before it, so max() brings it back to 5.
  return DialogRunIndexAt(APieceTable, std::max(start, ASelection->NormalizedEnd() - 1));
}

// The cell collection of the selection, when it is one.
TdxSelectedCellsCollection* DialogSelectedCells(TdxSelection* ASelection) {
  // The cast also yields null when there is no selected structure at all, so callers test the
  // result before they use it.
  return dynamic_cast<TdxSelectedCellsCollection*>(ASelection->SelectedCells());
}

// The one-table rule of the table dialogs: the Tables capability with the
// whole selection in one table, then the paragraphs' protection.
void ApplyOneTableRestriction(TdxRichEditCommand* ACommand, IdxCommandUIState* AState,
                              bool AEnabled) {
  ACommand->ApplyCommandRestrictionOnEditableControl(
      AState, ACommand->Options()->DocumentCapabilities()->Tables(), AEnabled);
  ACommand->ApplyDocumentProtectionToSelectedParagraphs(AState);
}

// Returns a reference to a function-local static, so the register and read functions below share
// one variable, which starts out null. The slot holds a bare pointer and owns nothing.
IdxMergeRecordsService*& MergeRecordsServiceSlot() {
  static IdxMergeRecordsService* service = nullptr;
  return service;
}

} // namespace

// ---- Table properties -------------------------------------------------------------------

void TdxShowTablePropertiesFormCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  ApplyOneTableRestriction(this, AState,
                           DocumentModel()->Selection()->IsWholeSelectionInOneTable());
}

void TdxShowTablePropertiesFormCommand::ForceExecute(IdxCommandUIState*) {
  // The collection belongs to this method and is destroyed on return, so the form may use the raw
  // pointer only while the call lasts. Without a collection no form opens.
  std::unique_ptr<TdxSelectedCellsCollection> cells = CreateSelectedCellsCollection();
  if (cells)
    Control()->ShowTablePropertiesForm(cells.get());
}

void TdxShowTablePropertiesFormMenuCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxShowTablePropertiesFormCommand::UpdateUIStateCore(AState);
  // A menu drops an entry that can't run instead of greying it out. Visibility is copied from the
  // enabled flag, so this has to follow the base update that sets it.
  AState->SetVisible(AState->Enabled());
}

// ---- Split cells ------------------------------------------------------------------------

std::unique_ptr<IdxCommandUIState>
TdxShowSplitTableCellsFormCommand::CreateDefaultCommandUIState() {
  // The same state type that TdxSplitTableCellsCommand takes, so one state can carry the split
  // parameters from here to the command that does the work.
  return std::make_unique<TdxSplitTableCellsCommand::TCommandUIState>();
}

void TdxShowSplitTableCellsFormCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxSelection* selection = DocumentModel()->Selection();
  ApplyOneTableRestriction(this, AState,
                           selection->IsWholeSelectionInOneTable() &&
                               selection->IsSelectionWithinSelectedCells());
}

void TdxShowSplitTableCellsFormMenuCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxSelection* selection = DocumentModel()->Selection();
  TdxSelectedTableStructureBase* cells = selection->SelectedCells();
  // Stricter than the base rule: the menu entry needs exactly one selected cell, while the plain
  // command accepts any selection that stays within selected cells. The null test has to come
  // before the two calls on cells.
  ApplyOneTableRestriction(this, AState,
                           selection->IsWholeSelectionInOneTable() && cells &&
                               cells->IsNotEmpty() && cells->SelectedOnlyOneCell());
  AState->SetVisible(AState->Enabled());
}

// A row counts as covered when each cell outside the selected interval merely continues a vertical
// merge from above. With four cells and 1 to 2 selected, cells 0 and 3 decide: if both continue a
// merge the row is covered, and if either is an ordinary cell it is not.
bool TdxShowSplitTableCellsFormCommand::IsRowCoveredBySelection(
    const TdxSelectedCellsIntervalInRow* AInterval) {
  TdxTableRow* row = AInterval->Row();
  const int32_t first = AInterval->NormalizedStartCellIndex();
  const int32_t last = AInterval->NormalizedEndCellIndex();
  for (int32_t i = 0; i < row->Cells().Count(); ++i)
    if ((i < first || i > last) && !row->Cells()[i]->IsContinueVerticalMerging())
      return false;
  return true;
}

// Works out what the split form starts with. The interval length n is one less than the number of
// cells, so the proposal is twice the selected columns: one cell gives 2 * (0 + 1) = 2, and two
// cells side by side give 2 * (1 + 1) = 4. The row proposal is the number of selected rows.
// Without a cell selection the form starts at two columns, one row and no merge.
TdxSplitTableCellsParameters TdxShowSplitTableCellsFormCommand::GetSplitTableCellsParameters() {
  TdxSelectedCellsCollection* cells = DialogSelectedCells(DocumentModel()->Selection());
  if (!cells || !cells->IsNotEmpty())
    return TdxSplitTableCellsParameters(2, 1, false, 0);
  const int32_t n = cells->NormalizedFirst()->NormalizedLength();
  const bool square = cells->IsSquare();
  // Merging before the split is offered only for a square selection of more than one cell, that is
  // several rows or n above 0. A single cell has nothing to merge.
  const bool merge = square && (cells->RowsCount() > 1 || n > 0);
  int32_t rowCountAfterMerge = 0;
  if (merge) {
    // Counts the rows that keep a cell of their own outside the selection. With three selected
    // rows of which two have such a cell, the result is 2. If the selection covers all the rows
    // the count is 0, and max() raises it to 1, since the merged cell still takes up a row.
    int32_t uncovered = 0;
    for (int32_t i = 0; i < cells->RowsCount(); ++i)
      if (!IsRowCoveredBySelection(cells->GetItem(i)))
        ++uncovered;
    rowCountAfterMerge = std::max(1, uncovered);
  } else if (square) {
    // Reached for a square selection that is a single cell. Its row count is taken at the cell's
    // start column on the row grid, which allows for grid columns skipped at the start of the row.
    // A selection that isn't square keeps 0.
    TdxTableCell* first = cells->NormalizedFirst()->NormalizedStartCell();
    rowCountAfterMerge = cells->GetSelectedRowsCount(first->GetStartColumnIndexConsiderRowGrid());
  }
  TdxSplitTableCellsParameters result(2 * (n + 1), cells->RowsCount(), merge, rowCountAfterMerge);
  result.IsSelectedCellsSquare = square;
  return result;
}

void TdxShowSplitTableCellsFormCommand::ForceExecute(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  NotifyBeginCommandExecution(AState);
  // Pairs the begin notification with its end however the scope is left, so a return or an
  // exception between the two can't leave the command marked as running.
  ScopeClose end([&] { NotifyEndCommandExecution(AState); });
  const TdxSplitTableCellsParameters parameters = GetSplitTableCellsParameters();
  // Records the starting values in the caller's state when that state can hold them. With any
  // other kind of state this step is skipped and the form still gets the parameters directly.
  if (auto* state = ValueBasedState<TdxSplitTableCellsParameters>(AState))
    state->SetValue(parameters);
  // The callback captures this, so the command object has to stay alive until the form has
  // finished with it.
  Control()->ShowSplitTableCellsForm(
      parameters,
      [this](const TdxSplitTableCellsParameters& AEdited, void*) { ApplyDialogResult(AEdited); },
      AState);
}

void TdxShowSplitTableCellsFormCommand::ApplyDialogResult(
    const TdxSplitTableCellsParameters& AParameters) {
  DialogTransaction(DocumentModel(), [&] {
    // A new split command is made when the result arrives, and CanExecute() is asked at that
    // moment. The answer given when the form was opened is not relied on. If it refuses, the
    // document stays as it is.
    TdxSplitTableCellsCommand command(Control());
    if (!command.CanExecute())
      return;
    TdxSplitTableCellsCommand::TCommandUIState state(AParameters);
    command.ForceExecute(&state);
  });
}

// ---- Insert and delete cells ------------------------------------------------------------

TdxShowInsertDeleteTableCellsFormCommandBase::TdxShowInsertDeleteTableCellsFormCommandBase(
    IdxRichEditControl* AControl, std::unique_ptr<TdxRichEditCommand> ADispatcher)
    : TdxRichEditCommand(AControl), FInsertDeleteTableCellsCommand(std::move(ADispatcher)) {}

TdxShowInsertDeleteTableCellsFormCommandBase::~TdxShowInsertDeleteTableCellsFormCommandBase() =
    default;

std::unique_ptr<IdxCommandUIState>
TdxShowInsertDeleteTableCellsFormCommandBase::CreateDefaultCommandUIState() {
  // Starts from the same GetInitialCellOperation() that ForceExecute() uses, so a default state
  // and the opened form agree on the preselected operation.
  return std::make_unique<TdxDefaultValueBasedCommandUIState<TdxTableCellsParameters>>(
      TdxTableCellsParameters(GetInitialCellOperation()));
}

void TdxShowInsertDeleteTableCellsFormCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  ApplyOneTableRestriction(this, AState,
                           DocumentModel()->Selection()->IsWholeSelectionInOneTable());
}

// The flow shared by the insert and delete dialogs. The derived class supplies only the form
// through ShowDialog() and the working command through the constructor; the notifications, the
// starting value and the handling of the result stay here.
void TdxShowInsertDeleteTableCellsFormCommandBase::ForceExecute(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  NotifyBeginCommandExecution(AState);
  ScopeClose end([&] { NotifyEndCommandExecution(AState); });
  const TdxTableCellsParameters parameters(GetInitialCellOperation());
  if (auto* state = ValueBasedState<TdxTableCellsParameters>(AState))
    state->SetValue(parameters);
  ShowDialog(
      parameters,
      [this](const TdxTableCellsParameters& AChosen, void*) { ApplyDialogResult(AChosen); },
      AState);
}

void TdxShowInsertDeleteTableCellsFormCommandBase::ApplyDialogResult(
    const TdxTableCellsParameters& AParameters) {
  DialogTransaction(DocumentModel(), [&] {
    if (!FInsertDeleteTableCellsCommand->CanExecute())
      return;
    TdxDefaultValueBasedCommandUIState<TdxTableCellsParameters> state(AParameters);
    // The dispatcher was created with this command and is reused for each result. It learns which
    // operation the user picked from the state alone.
    FInsertDeleteTableCellsCommand->ForceExecute(&state);
  });
}

// The dispatcher passed here must match the form opened in ShowDialog(): the base applies whatever
// the form returns to this dispatcher without checking that the two belong together.
TdxShowInsertTableCellsFormCommand::TdxShowInsertTableCellsFormCommand(IdxRichEditControl* AControl)
    : TdxShowInsertDeleteTableCellsFormCommandBase(
          AControl, std::make_unique<TdxInsertTableCellsDispatcherCommand>(AControl)) {}

void TdxShowInsertTableCellsFormCommand::ShowDialog(const TdxTableCellsParameters& AParameters,
                                                    const TdxShowTableCellsFormCallback& ACallback,
                                                    IdxCommandUIState* AState) {
  Control()->ShowInsertTableCellsForm(AParameters, ACallback, AState);
}

TdxShowDeleteTableCellsFormCommand::TdxShowDeleteTableCellsFormCommand(IdxRichEditControl* AControl)
    : TdxShowInsertDeleteTableCellsFormCommandBase(
          AControl, std::make_unique<TdxDeleteTableCellsDispatcherCommand>(AControl)) {}

void TdxShowDeleteTableCellsFormCommand::ShowDialog(const TdxTableCellsParameters& AParameters,
                                                    const TdxShowTableCellsFormCallback& ACallback,
                                                    IdxCommandUIState* AState) {
  Control()->ShowDeleteTableCellsForm(AParameters, ACallback, AState);
}

void TdxShowDeleteTableCellsFormMenuCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxShowDeleteTableCellsFormCommand::UpdateUIStateCore(AState);
  if (AState->Enabled()) {
    TdxSelectedCellsCollection* cells = DialogSelectedCells(DocumentModel()->Selection());
    // Cells that make up entire rows or columns take the entry out of the menu. If the selection
    // isn't a cell collection, the verdict of the base update stands. The check must run before
    // visibility is copied from the enabled flag below.
    if (cells && (cells->IsSelectedEntireTableRows() || cells->IsSelectedEntireTableColumns()))
      AState->SetEnabled(false);
  }
  AState->SetVisible(AState->Enabled());
}

// ---- Symbol -----------------------------------------------------------------------------

std::unique_ptr<IdxCommandUIState> TdxShowSymbolFormCommand::CreateDefaultCommandUIState() {
  return std::make_unique<TdxInsertSymbolCommandUIState>();
}

void TdxShowSymbolFormCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  AState->SetEnabled(IsContentEditable());
  AState->SetVisible(true);
  ApplyDocumentProtectionToSelectedCharacters(AState);
}

void TdxShowSymbolFormCommand::ForceExecute(IdxCommandUIState* AState) {
  // The symbol is read from and written back to this state type, so any other state ends the
  // command before a notification is sent or a form opened.
  auto* state = dynamic_cast<TdxInsertSymbolCommandUIState*>(AState);
  if (!state)
    return;
  TdxSymbolProperties symbol = state->Value();
  if (symbol.FontName.empty()) {
    TdxSelection* selection = DocumentModel()->Selection();
    // An empty font name means the caller left the choice open, and the font of the text at the
    // selection's end is used. This reads the end position itself: for a selection from 5 to 9 it
    // is the run at 9, not the run of the last selected character at 8. The name also goes into
    // the state, so the caller sees the font that was used.
    symbol.SetFontName(DialogRunAt(ActivePieceTable(), selection->NormalizedEnd())->FontName());
    state->SetValue(symbol);
  }
  CheckExecutedAtUIThread();
  NotifyBeginCommandExecution(AState);
  ScopeClose end([&] { NotifyEndCommandExecution(AState); });
  // No lambda is handed over here, so this command applies nothing itself once the form is open.
  Control()->ShowSymbolForm(symbol, nullptr, nullptr);
}

// ---- Bullets and numbering ----------------------------------------------------------------

void TdxShowNumberingListFormCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  TdxNumberingOptions* numbering = Options()->DocumentCapabilities()->Numbering();
  // One permitted kind of list is enough to enable the command, since the same form serves
  // bulleted, simple and multilevel lists.
  AState->SetEnabled((numbering->MultiLevelAllowed() || numbering->BulletedAllowed() ||
                      numbering->SimpleAllowed()) &&
                     IsContentEditable());
  const auto hidden = TdxDocumentCapability::Hidden;
  // Hidden only when all three kinds are hidden or the control can't show the form. If bulleted
  // lists alone are hidden, the command stays visible.
  AState->SetVisible(Control()->CanShowNumberingListForm() &&
                     !(numbering->Bulleted() == hidden && numbering->MultiLevel() == hidden &&
                       numbering->Simple() == hidden));
  ApplyDocumentProtectionToSelectedParagraphs(AState);
}

void TdxShowNumberingListFormCommand::ForceExecute(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  // The form takes a vector of the concrete paragraph type, so the selected paragraphs are copied
  // into one, in the order the selection returns them.
  std::vector<TdxParagraph*> paragraphs;
  for (TdxParagraphBase* paragraph : DocumentModel()->Selection()->GetSelectedParagraphs())
    paragraphs.push_back(static_cast<TdxParagraph*>(paragraph));
  NotifyBeginCommandExecution(AState);
  ScopeClose end([&] { NotifyEndCommandExecution(AState); });
  // The callback ignores the list it receives and only reports that the dialog has closed.
  Control()->ShowNumberingListForm(
      paragraphs, [this](const std::vector<TdxParagraph*>&, void*) { DialogClosed(); }, nullptr);
}

// ---- Modify style -------------------------------------------------------------------------

void TdxShowEditStyleFormCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  // The paragraph style's rule decides; the character style's is asked
  // first only as the dialog's other half.
  ApplyCommandRestrictionOnEditableControl(AState,
                                           Options()->DocumentCapabilities()->CharacterStyle());
  ApplyCommandRestrictionOnEditableControl(AState,
                                           Options()->DocumentCapabilities()->ParagraphStyle());
  ApplyDocumentProtectionToSelectedParagraphs(AState);
}

void TdxShowEditStyleFormCommand::ForceExecute(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  NotifyBeginCommandExecution(AState);
  ScopeClose end([&] { NotifyEndCommandExecution(AState); });
  FindStyleAndShowForm();
}

// Picks the one style the form will edit. The character style qualifies when the selected runs
// share it and its index isn't 0; otherwise the paragraph style is used. Runs with character style
// indexes 2, 2 and 2 open style 2, while 2, 2 and 0 open the paragraph style.
void TdxShowEditStyleFormCommand::FindStyleAndShowForm() {
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxSelection* selection = DocumentModel()->Selection();
  const int32_t firstRun = DialogRunIndexAt(pieceTable, selection->NormalizedStart());
  const int32_t lastRun = DialogLastSelectedRunIndex(pieceTable, selection);
  auto* first = static_cast<TdxTextRunBase*>(pieceTable->Runs()->GetItem(firstRun));
  TdxCharacterStyle* characterStyle = first->CharacterStyle();
  TdxSimpleParagraph* paragraph = first->SimpleParagraph();
  TdxParagraphStyle* paragraphStyle = paragraph->ParagraphStyle();
  // The loop starts at the first run, though it supplied the styles compared against, because its
  // own character style index must be tested for 0 as well.
  for (int32_t i = firstRun; i <= lastRun; ++i) {
    auto* run = static_cast<TdxTextRunBase*>(pieceTable->Runs()->GetItem(i));
    // Text in differently styled paragraphs has no single style to edit, so the command ends
    // without a form, whatever was found before.
    if (run->SimpleParagraph()->ParagraphStyle() != paragraphStyle)
      return;
    if (run->CharacterStyle() != characterStyle || run->CharacterStyleIndex() == 0)
      FUseParagraphStyle = true;
  }
  const int32_t index = paragraph->Index();
  // The form hands back both the style in the document and the edited one. The changes reach the
  // document only through this callback.
  const TdxShowEditStyleFormCallback apply = [this](TdxStyleBase* ASource, TdxStyleBase* AEdited) {
    ApplyEditedStyle(ASource, AEdited);
  };
  if (FUseParagraphStyle)
    Control()->ShowEditStyleForm(paragraphStyle, index, apply);
  else
    Control()->ShowEditStyleForm(characterStyle, index, apply);
}

// Accepts a pair of paragraph styles or a pair of character styles. A mixed pair, or a null on
// either side, fails both tests and changes nothing.
void TdxShowEditStyleFormCommand::ApplyEditedStyle(TdxStyleBase* ASourceStyle,
                                                   TdxStyleBase* AEditedStyle) {
  TdxDocumentModel* model = DocumentModel();
  // Opened before the style's own update in the methods below. Scopes unwind in reverse, so the
  // style finishes its update first and the model closes around it.
  model->BeginUpdate();
  ScopeClose end([&] { model->EndUpdate(); });
  auto* sourceParagraphStyle = dynamic_cast<TdxParagraphStyle*>(ASourceStyle);
  auto* editedParagraphStyle = dynamic_cast<TdxParagraphStyle*>(AEditedStyle);
  if (sourceParagraphStyle && editedParagraphStyle) {
    ModifyParagraphStyle(sourceParagraphStyle, editedParagraphStyle);
    return;
  }
  auto* sourceCharacterStyle = dynamic_cast<TdxCharacterStyle*>(ASourceStyle);
  auto* editedCharacterStyle = dynamic_cast<TdxCharacterStyle*>(AEditedStyle);
  if (sourceCharacterStyle && editedCharacterStyle)
    ModifyCharacterStyle(sourceCharacterStyle, editedCharacterStyle);
}

// Copies the edited values into the existing style object instead of replacing it, so whatever
// refers to that object sees the new values without being relinked. Tabs, parent, name and
// following style are set one by one beside CopyProperties(); a new kind of style data would need
// its own line here.
void TdxShowEditStyleFormCommand::ModifyParagraphStyle(TdxParagraphStyle* ASourceStyle,
                                                       TdxParagraphStyle* AEditedStyle) {
  ASourceStyle->BeginUpdate();
  ScopeClose end([&] { ASourceStyle->EndUpdate(); });
  ASourceStyle->CopyProperties(AEditedStyle);
  ASourceStyle->SetStyleName(AEditedStyle->StyleName());
  ASourceStyle->Tabs()->SetTabs(*AEditedStyle->Tabs()->GetTabs());
  ASourceStyle->SetParent(AEditedStyle->Parent());
  ASourceStyle->SetNextParagraphStyle(AEditedStyle->NextParagraphStyle());
}

// The counterpart for character styles, with the same in-place copying. It has no step for tabs or
// a following style, which only the paragraph version sets.
void TdxShowEditStyleFormCommand::ModifyCharacterStyle(TdxCharacterStyle* ASourceStyle,
                                                       TdxCharacterStyle* AEditedStyle) {
  ASourceStyle->BeginUpdate();
  ScopeClose end([&] { ASourceStyle->EndUpdate(); });
  ASourceStyle->CopyProperties(AEditedStyle);
  ASourceStyle->SetStyleName(AEditedStyle->StyleName());
  ASourceStyle->SetParent(AEditedStyle->Parent());
}

// ---- Modify table style -------------------------------------------------------------------

void TdxShowTableStyleFormCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  ApplyCommandRestrictionOnEditableControl(AState, Options()->DocumentCapabilities()->TableStyle());
}

void TdxShowTableStyleFormCommand::ForceExecute(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  NotifyBeginCommandExecution(AState);
  ScopeClose end([&] { NotifyEndCommandExecution(AState); });
  // A style set beforehand in FStyle wins, and the selection is looked at only when there is none.
  if (FStyle)
    ShowTableStyleForm(FStyle);
  else
    FindStyleAndShowForm();
}

// Opens the form only if each run in the selection lies in a table cell and the tables concerned
// share one style. Two tables with the same style therefore still qualify, but a single run
// outside a table ends the search without a form.
void TdxShowTableStyleFormCommand::FindStyleAndShowForm() {
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxSelection* selection = DocumentModel()->Selection();
  const int32_t firstRun = DialogRunIndexAt(pieceTable, selection->NormalizedStart());
  const int32_t lastRun = DialogLastSelectedRunIndex(pieceTable, selection);
  TdxTableStyle* style = nullptr;
  for (int32_t i = firstRun; i <= lastRun; ++i) {
    auto* run = static_cast<TdxTextRunBase*>(pieceTable->Runs()->GetItem(i));
    auto* cell = dynamic_cast<TdxTableCell*>(pieceTable->GetParagraphCell(run->SimpleParagraph()));
    if (!cell)
      return;
    TdxTableStyle* runStyle = cell->Table()->TableStyle();
    // The first run is recognised by its index, not by a null style. A null from the first run is
    // thus compared with later runs like any other value, and is ruled out only after the loop.
    if (i == firstRun)
      style = runStyle;
    else if (runStyle != style)
      return;
  }
  if (style)
    ShowTableStyleForm(style);
}

void TdxShowTableStyleFormCommand::ShowTableStyleForm(TdxTableStyle* AStyle) {
  Control()->ShowTableStyleForm(AStyle);
}

// ---- Layout options -----------------------------------------------------------------------

void TdxShowFloatingObjectLayoutOptionsFormCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxSelection* selection = DocumentModel()->Selection();
  // Despite its name this is a three-way code: 0 for a floating object, 1 for an inline picture
  // and 2 for neither. ForceExecute() branches on the value left here, so the state must be
  // updated for the current selection before the command runs.
  FIsFloatingObject =
      selection->IsFloatingObjectSelected() ? 0 : (selection->IsInlinePictureSelected() ? 1 : 2);
  const bool enabled = IsContentEditable() && FIsFloatingObject != 2;
  AState->SetEnabled(enabled);
  AState->SetVisible(enabled);
  ApplyDocumentProtectionToSelectedCharacters(AState);
}

void TdxShowFloatingObjectLayoutOptionsFormCommand::ForceExecute(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  NotifyBeginCommandExecution(AState);
  ScopeClose end([&] { NotifyEndCommandExecution(AState); });
  if (FIsFloatingObject == 2)
    return;
  // A picture or anchor is a run of its own, so the run at the selection's start is the selected
  // object.
  TdxRunBase* run = ActivePieceTable()->Runs()->GetItem(
      DialogRunIndexAt(ActivePieceTable(), DocumentModel()->Selection()->NormalizedStart()));
  const auto closed = [this](const TdxFloatingInlineObjectParameters&, void*) { DialogClosed(); };
  if (FIsFloatingObject == 0) {
    // The cast confirms that the run really is of the kind noted during the state update. If it
    // isn't, no form opens. The picture branch does the same.
    if (auto* anchor = dynamic_cast<TdxFloatingObjectAnchorRun*>(run))
      Control()->ShowFloatingInlineObjectLayoutOptionsForm(
          TdxFloatingInlineObjectParameters(anchor), closed, nullptr);
  } else if (auto* picture = dynamic_cast<TdxInlinePictureRun*>(run)) {
    Control()->ShowFloatingInlineObjectLayoutOptionsForm(TdxFloatingInlineObjectParameters(picture),
                                                         closed, nullptr);
  }
}

// ---- Mail merge ---------------------------------------------------------------------------

void RegisterMergeRecordsService(IdxMergeRecordsService* AService) {
  // Replaces the earlier registration. Passing null brings back the fallback below. The caller
  // keeps ownership, so the service must stay alive for as long as it is registered.
  MergeRecordsServiceSlot() = AService;
}

IdxMergeRecordsService* MergeRecordsService() {
  return MergeRecordsServiceSlot();
}

namespace {

// The fallback until the document API registers its merges: the control's
// own document server merges into a file; a new document needs the API.
class TdxServerMergeRecordsService : public IdxMergeRecordsService {
public:
  std::unique_ptr<IdxMailMergeOptions>
  CreateMailMergeOptions(IdxRichEditControl* AControl) override {
    // The server has options of its own only once an API is registered.
    if (TdxInnerRichEditDocumentServer* server = Server(AControl))
      if (IntfPtr<IInterface> options = server->CreateMailMergeOptions())
        return server->GetInternalMailMergeOptions(options.Get());
    return std::make_unique<TdxMailMergeOptions>();
  }
  // Merging into a new document does nothing in the fallback; only the overload that takes a file
  // name does any work.
  void MailMerge(IdxRichEditControl*, IdxMailMergeOptions*,
                 TdxMailMergeGetTargetDocumentEventArgs&) override {}
  void MailMerge(IdxRichEditControl* AControl, IdxMailMergeOptions* AOptions,
                 const String& AFileName, TdxRichEditDocumentFormat AFormat) override {
    if (TdxInnerRichEditDocumentServer* server = Server(AControl))
      server->MailMerge(AOptions, AFileName, AFormat);
  }

private:
  static TdxInnerRichEditDocumentServer* Server(IdxRichEditControl* AControl) {
    // Null when the inner control isn't a document server. Options then come from a plain default
    // object, and the file merge is skipped.
    return dynamic_cast<TdxInnerRichEditDocumentServer*>(AControl->InnerControl());
  }
};

// The registration is read anew on each call, so a service registered later is used from the next
// merge on. The result is never null, and callers use it without a test.
IdxMergeRecordsService* CurrentMergeRecordsService() {
  static TdxServerMergeRecordsService fallback;
  IdxMergeRecordsService* service = MergeRecordsService();
  return service ? service : &fallback;
}

// The model's exporters whose filters name extensions.
TdxExporterList ListedExporters(TdxDocumentModel* AModel) {
  // Stays empty when the model has no export manager. The save dialog's filters and the lookup of
  // a format by extension both draw on this list, so the two can't drift apart.
  TdxExporterList result;
  IntfPtr<IdxDocumentExportManagerService> service =
      AModel->GetService<IdxDocumentExportManagerService>();
  auto* manager = Supports<IdxExportManagerService>(service.Get());
  if (!manager)
    return result;
  for (const IntfPtr<IdxExporter>& exporter : manager->GetExporters())
    if (exporter->Filter() && !exporter->Filter()->Extensions().empty())
      result.push_back(exporter);
  return result;
}

} // namespace

// Carries out the choice made in the merge form. The derived class fills in its options first and
// the common settings follow, so these overwrite any merge mode, header link or record range it
// may have set.
void TdxShowMergeFormCommandBase::MergeRecords(const TdxMergeRecordsParameters& AParameters) {
  IdxMergeRecordsService* service = CurrentMergeRecordsService();
  std::unique_ptr<IdxMailMergeOptions> options = service->CreateMailMergeOptions(Control());
  if (!options)
    return;
  FillMailMergeOptions(AParameters, options.get());
  options->SetMergeMode(TdxRichEditMergeMode::NewSection);
  options->SetHeaderFooterLinkToPrevious(false);
  options->SetMergeRecords(AParameters.MergeRecords);
  TdxDocumentModel* model = DocumentModel();
  if (AParameters.MergeDestination == TdxMergeDestination::NewTab) {
    // The document server always listens to the model's event; whether a
    // handler supplied a target is the document API's to see.
    TdxMailMergeGetTargetDocumentEventArgs args;
    // The event goes out before the merge so that a handler can fill args, and the same object is
    // then passed on to the service.
    model->RaiseMailMergeGetTargetDocument(args);
    service->MailMerge(Control(), options.get(), args);
    return;
  }
  const String fileName = ChooseMergeFileName();
  // An empty name means the user cancelled or no dialog service exists. Either way nothing is
  // merged.
  if (fileName.empty())
    return;
  service->MailMerge(Control(), options.get(), fileName, GetMergeFileFormat(fileName));
}

// The chosen name decides the format: the first listed exporter whose filter contains the
// extension wins. A name without an extension, or with one that no exporter lists, is written as
// Rtf.
TdxRichEditDocumentFormat TdxShowMergeFormCommandBase::GetMergeFileFormat(const String& AFileName) {
  const String extension = ExtractLowerCaseExtension(AFileName);
  if (!extension.empty())
    for (const IntfPtr<IdxExporter>& exporter : ListedExporters(DocumentModel()))
      if (exporter->Filter()->ContainsExtension(extension))
        return exporter->Format();
  return TdxRichEditDocumentFormat::Rtf;
}

String TdxShowMergeFormCommandBase::ChooseMergeFileName() {
  const TdxExporterList exporters = ListedExporters(DocumentModel());
  TdxDocumentExportHelper helper(DocumentModel());
  std::unique_ptr<TdxFileDialogFilterCollection> filters = helper.CreateExportFilters(exporters);
  // The filters and the preselected index are built from the same exporter list. Using two
  // different lists could preselect the wrong filter.
  TdxFileDialog dialog = helper.CreateSaveFileDialog(*filters, helper.GetFilterIndex(exporters));
  IdxFileDialogService* service = FileDialogService();
  if (!service || !service->ExecuteSaveDialog(dialog, nullptr))
    return String();
  return dialog.FileName;
}

void TdxShowMergeDatabaseRecordsFormCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  // Enabled only for a data source backed by an open data set with at least one record. The order
  // of the tests matters: a null data set must not be touched, and the record count is asked only
  // once the set is active.
  auto* source = dynamic_cast<DataSource*>(Options()->MailMerge()->DataSource());
  DataSet* dataSet = source ? source->GetDataSet() : nullptr;
  AState->SetEnabled(dataSet && dataSet->Active() && dataSet->RecordCount() > 0);
}

void TdxShowMergeDatabaseRecordsFormCommand::ExecuteCore() {
  // The form starts with all records and a new tab as the destination. MergeRecords() runs only
  // with what the form returns, through a callback that needs this command to be still alive.
  Control()->ShowMergeDatabaseRecordsForm(
      TdxMergeRecordsParameters(TdxRichEditMergeRecords::All, TdxMergeDestination::NewTab),
      [this](const TdxMergeRecordsParameters& AChosen) { MergeRecords(AChosen); });
}

void TdxShowMergeDatabaseRecordsFormCommand::FillMailMergeOptions(const TdxMergeRecordsParameters&,
                                                                  IdxMailMergeOptions* AOptions) {
  // Takes the same data source whose records the state update checked. The user's choices aren't
  // needed here, because MergeRecords() applies the record range itself.
  AOptions->SetDataSource(Options()->MailMerge()->DataSource());
}

// ---- Table of contents ------------------------------------------------------------------

TdxShowTOCFormCommand::TdxShowTOCFormCommand(IdxRichEditControl* AControl)
    : TdxRichEditSelectionCommand(AControl) {}

// Deleting the object held by FTocField needs its complete type, which is available here.
TdxShowTOCFormCommand::~TdxShowTOCFormCommand() = default;

TdxDocumentLayoutDetailsLevel TdxShowTOCFormCommand::CaretUpdateLevel() const {
  return static_cast<TdxDocumentLayoutDetailsLevel>(-1);
}

int32_t TdxShowTOCFormCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  // Hands the position back unchanged, so this selection command leaves the caret where it was.
  return APosition.LogPosition();
}

// Looks for a table of contents around the start of the selection, beginning with the innermost
// field and going outwards. With the caret in a field nested inside a table of contents, the inner
// field fails the test and its parent is taken.
void TdxShowTOCFormCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxRichEditSelectionCommand::UpdateUIStateCore(AState);
  // Both results are cleared first. Otherwise a table of contents found earlier would still count
  // after the caret had left it.
  FField = nullptr;
  FTocField.reset();
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxField* field = pieceTable->FindFieldByRunIndex(
      DialogRunIndexAt(pieceTable, DocumentModel()->Selection()->NormalizedStart()));
  TdxFieldCalculatorService calculator;
  for (; field; field = field->Parent()) {
    std::unique_ptr<TdxCalculatedFieldBase> parsed = calculator.ParseField(pieceTable, field);
    if (dynamic_cast<TdxTocField*>(parsed.get())) {
      FField = field;
      // Ownership of the matching parsed field moves to the member, because ExecuteCore() needs it
      // after this method ends. Parsed fields that don't match are freed at the end of their loop
      // pass.
      FTocField = std::move(parsed);
      break;
    }
  }
  AState->SetEnabled(FField && IsContentEditable());
  AState->SetVisible(FField != nullptr);
}

void TdxShowTOCFormCommand::ExecuteCore() {
  // Uses the field kept by the last state update. If none was found, the cast of a null pointer
  // gives null and no form opens.
  if (auto* toc = dynamic_cast<TdxTocField*>(FTocField.get()))
    Control()->ShowTOCForm(toc);
}

} // namespace zendrel
