/*
 * Runs a command in two stages: a fresh state object is filled from the control and the document,
 * and only then is the work started between two notifications. Execute and CanExecute both build
 * that state through CurrentUIState, which calls the virtual UpdateUIState, so a descendant steers
 * both by filling the state. The editor accessors go from control to inner control to model or
 * view and pass a null on. The restriction helpers overwrite Enabled and Visible, while the
 * protection helpers can only take Enabled away, so the restrictions have to be applied first. The
 * selection helpers widen a selection to paragraphs, sections or table cells for those checks and
 * for the commands' work.
 */
#include "engine/commands/Command.h"

#include "engine/base/ServiceManager.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/CustomSection.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/options/DisplayOptions.h"
#include "engine/options/NotificationOptions.h"
#include "engine/sections/Section.h"
#include "engine/tables/Table.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"
#include "engine/views/SelectionLayout.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

std::unique_ptr<IdxCommandUIState> TdxCommand::CreateDefaultCommandUIState() {
  return std::make_unique<TdxDefaultCommandUIState>();
}

// The hiding step has to come last, because it reads the Enabled value that the two steps before
// it leave behind. With FHideDisabled set, a state that ends up disabled also ends up invisible;
// an enabled one keeps the visibility the command gave it.
void TdxCommand::UpdateUIState(IdxCommandUIState* AState) {
  UpdateUIStateCore(AState);
  UpdateUIStateViaService(AState);
  if (FHideDisabled && !AState->Enabled())
    AState->SetVisible(false);
}

void TdxCommand::UpdateUIStateViaService(IdxCommandUIState*) {
  GetServiceProvider();
}

// Each call makes a new state, so nothing is cached between CanExecute and a later Execute. The
// virtual creation step lets a descendant supply a state that also carries a value.
std::unique_ptr<IdxCommandUIState> TdxCommand::CurrentUIState() {
  std::unique_ptr<IdxCommandUIState> state = CreateDefaultCommandUIState();
  UpdateUIState(state.get());
  return state;
}

// The state that passed the test is the same object ForceExecute receives, so a value filled in
// during the update reaches the work.
void TdxCommand::Execute() {
  std::unique_ptr<IdxCommandUIState> state = CurrentUIState();
  // Visible is read first: an invisible command never asks further.
  if (state->Visible() && state->Enabled())
    ForceExecute(state.get());
}

bool TdxCommand::CanExecute() {
  std::unique_ptr<IdxCommandUIState> state = CurrentUIState();
  return state->Visible() && state->Enabled();
}

// ---- TdxControlCommand ----------------------------------------------------

IdxServiceProvider* TdxControlCommand::GetServiceProvider() const {
  // A cast across interfaces: it gives null when the control does not implement the service
  // interface, and also when there is no control.
  return dynamic_cast<IdxServiceProvider*>(FControl);
}

void TdxControlCommand::NotifyBeginCommandExecution(IdxCommandUIState* AState) {
  if (IdxCommandExecutionListener* listener = GetCommandExecutionListener())
    listener->BeginCommandExecution(this, AState);
}

void TdxControlCommand::NotifyEndCommandExecution(IdxCommandUIState* AState) {
  if (IdxCommandExecutionListener* listener = GetCommandExecutionListener())
    listener->EndCommandExecution(this, AState);
}

// ---- TdxRichEditCommand ----------------------------------------------------

IdxInnerControl* TdxRichEditCommand::InnerControl() const {
  return Control() ? Control()->InnerControl() : nullptr;
}

TdxDocumentModel* TdxRichEditCommand::DocumentModel() const {
  IdxInnerControl* inner = InnerControl();
  return inner ? inner->DocumentModel() : nullptr;
}

TdxRichEditView* TdxRichEditCommand::ActiveView() const {
  IdxInnerControl* inner = InnerControl();
  return inner ? inner->ActiveView() : nullptr;
}

// Without an inner control the answer is Simple, so callers get a usable view type but cannot tell
// this case from a real simple view.
TdxRichEditViewType TdxRichEditCommand::ActiveViewType() const {
  IdxInnerControl* inner = InnerControl();
  return inner ? inner->ActiveViewType() : TdxRichEditViewType::Simple;
}

TdxPieceTable* TdxRichEditCommand::ActivePieceTable() const {
  TdxDocumentModel* model = DocumentModel();
  return model ? model->ActivePieceTable() : nullptr;
}

TdxRichEditControlOptionsBase* TdxRichEditCommand::Options() const {
  IdxInnerControl* inner = InnerControl();
  return inner ? inner->Options() : nullptr;
}

IdxInnerRichEditDocumentServerOwner* TdxRichEditCommand::DocumentServerOwner() const {
  IdxInnerControl* inner = InnerControl();
  return inner ? inner->DocumentServerOwner() : nullptr;
}

namespace {

// Only Disabled and Hidden refuse; every other capability value counts as allowed.
bool CommandCapabilityAllows(TdxDocumentCapability AOption) {
  return AOption != TdxDocumentCapability::Disabled && AOption != TdxDocumentCapability::Hidden;
}

} // namespace

// Both values are set outright, so an Enabled or Visible value set earlier is lost. Call this
// before any step that only narrows the state.
void TdxRichEditCommand::ApplyCommandRestrictionOnEditableControl(IdxCommandUIState* AState,
                                                                  TdxDocumentCapability AOption) {
  AState->SetEnabled(IsContentEditable() && CommandCapabilityAllows(AOption));
  AState->SetVisible(AOption != TdxDocumentCapability::Hidden);
}

void TdxRichEditCommand::ApplyCommandRestrictionOnEditableControl(
    IdxCommandUIState* AState, TdxDocumentCapability AOption, bool AAdditionalEnabledCondition) {
  // The shorter form runs first and sets Enabled; the extra condition is then combined with that
  // result, so it can disable the command but not enable it. Visible does not depend on the
  // condition.
  ApplyCommandRestrictionOnEditableControl(AState, AOption);
  AState->SetEnabled(AState->Enabled() && AAdditionalEnabledCondition);
}

void TdxRichEditCommand::ApplyCommandsRestriction(IdxCommandUIState* AState,
                                                  TdxDocumentCapability AOption,
                                                  bool AAdditionalEnabledCondition) {
  // IsContentEditable is not asked here, which is what lets the command stay enabled on a
  // read-only control.
  AState->SetEnabled(AAdditionalEnabledCondition && CommandCapabilityAllows(AOption));
  AState->SetVisible(AOption != TdxDocumentCapability::Hidden);
}

void TdxRichEditCommand::ApplyCommandRestrictionOnReadOnlyControl(IdxCommandUIState* AState) {
  if (Control() && Control()->ReadOnly())
    AState->SetEnabled(false);
}

bool TdxRichEditCommand::IsContentEditable() {
  IdxInnerControl* inner = InnerControl();
  return inner && inner->IsEditable();
}

bool TdxRichEditCommand::CanEditSelection() {
  TdxPieceTable* pieceTable = ActivePieceTable();
  return pieceTable && pieceTable->CanEditSelection();
}

void TdxRichEditCommand::ApplyDocumentProtectionToSelectedCharacters(IdxCommandUIState* AState) {
  if (AState->Enabled())
    AState->SetEnabled(CanEditSelection());
}

// A disabled state or an unprotected document returns before the selection is widened, so the
// paragraph lookups are made only when their result matters.
void TdxRichEditCommand::ApplyDocumentProtectionToSelectedParagraphs(IdxCommandUIState* AState) {
  TdxDocumentModel* model = DocumentModel();
  if (!AState->Enabled() || !model || !model->IsDocumentProtectionEnabled())
    return;
  std::unique_ptr<TdxSelectionItemList> items = ExtendSelectionItemsToParagraphs();
  AState->SetEnabled(ActivePieceTable()->CanEditSelectionItems(*items));
  // The list holds plain pointers given up by ExtendSelectionItemsToParagraphs, so the items are
  // deleted here, after the check that reads them.
  for (int32_t i = 0; i < items->Count(); ++i)
    delete (*items)[i];
}

void TdxRichEditCommand::ApplyDocumentProtectionToSelectedSections(IdxCommandUIState* AState) {
  TdxDocumentModel* model = DocumentModel();
  if (!AState->Enabled() || !model || !model->IsDocumentProtectionEnabled())
    return;
  // This variable keeps a newly made interval alive until the check below is done. It stays empty
  // when the interval is the selection's own item, which must not be freed here.
  std::unique_ptr<TdxSelectionItem> owned;
  TdxSelectionItem* interval = GetSelectedSectionsInterval(owned);
  AState->SetEnabled(model->MainPieceTable()->CanEditRange(interval->NormalizedStart(),
                                                           interval->NormalizedEnd()));
}

void TdxRichEditCommand::ApplyDocumentProtectionToTable(IdxCommandUIState* AState,
                                                        TdxTable* ATable) {
  if (AState->Enabled())
    AState->SetEnabled(CanEditTable(ATable));
}

// The table is editable when the whole range from the start of its first cell to the end of its
// last cell is. Without protection the answer is true and ATable is not read.
bool TdxRichEditCommand::CanEditTable(TdxTable* ATable) {
  TdxDocumentModel* model = DocumentModel();
  if (!model || !model->IsDocumentProtectionEnabled())
    return true;
  TdxPieceTable* pieceTable = ATable->PieceTable();
  TdxParagraphBaseCollection* paragraphs =
      static_cast<TdxCustomPieceTable*>(pieceTable)->Paragraphs();
  const int32_t start =
      paragraphs->GetItemBase(ATable->Rows().First()->FirstCell()->StartParagraphIndex())
          ->LogPosition();
  const int32_t end =
      paragraphs->GetItemBase(ATable->Rows().Last()->LastCell()->EndParagraphIndex())
          ->EndLogPosition();
  return pieceTable->CanEditRange(start, end);
}

// Each widened item is released from its unique_ptr into the list, so the caller must delete the
// items as well as drop the list.
std::unique_ptr<TdxSelectionItemList> TdxRichEditCommand::ExtendSelectionItemsToParagraphs() {
  auto result = std::make_unique<TdxSelectionItemList>();
  TdxSelectionItems* items = DocumentModel()->Selection()->Items();
  for (int32_t i = 0; i < items->Count(); ++i)
    result->Add(ExtendSelectionItemToParagraphs((*items)[i]).release());
  return result;
}

// With paragraphs at 0 (length 10) and 10 (length 5), a selection 3 to 10 first finds paragraphs 0
// and 1. Paragraph 1 starts exactly at 10, so the end steps back to paragraph 0 and the result is
// 0 to 10. An empty selection at 10 finds paragraph 1 twice; the index comparison stops the step
// back, which would otherwise put the end before the start. If paragraph 1 is the last one, its
// end becomes 14 instead of 15.
std::unique_ptr<TdxSelectionItem>
TdxRichEditCommand::ExtendSelectionItemToParagraphs(TdxSelectionItem* AItem) {
  TdxCustomPieceTable* pieceTable = AItem->PieceTable();
  TdxParagraphBaseCollection* paragraphs =
      static_cast<TdxCustomPieceTable*>(pieceTable)->Paragraphs();
  const int32_t startIndex = pieceTable->FindParagraphIndex(AItem->NormalizedStart());
  int32_t endIndex = pieceTable->FindParagraphIndex(AItem->NormalizedEnd());
  // A selection that ends right at a paragraph start does not reach into it.
  if (endIndex != startIndex &&
      paragraphs->GetItemBase(endIndex)->LogPosition() == AItem->NormalizedEnd())
    --endIndex;
  TdxParagraphBase* endParagraph = paragraphs->GetItemBase(endIndex);
  int32_t end = endParagraph->LogPosition() + endParagraph->Length();
  // The final paragraph mark stays outside.
  if (endIndex == paragraphs->Count() - 1)
    --end;
  auto result = std::make_unique<TdxSelectionItem>(pieceTable);
  result->SetStart(paragraphs->GetItemBase(startIndex)->LogPosition());
  result->SetEnd(end);
  return result;
}

// The result may point into AOwned, so the caller must keep AOwned alive while using it. When
// either end of the selection has no section index, AOwned is left untouched and the selection's
// first item is answered.
TdxSelectionItem*
TdxRichEditCommand::GetSelectedSectionsInterval(std::unique_ptr<TdxSelectionItem>& AOwned) {
  TdxDocumentModel* model = DocumentModel();
  TdxSelection* selection = model->Selection();
  const int32_t first = model->FindSectionIndex(selection->NormalizedStart());
  const int32_t last = model->FindSectionIndex(selection->NormalizedEnd());
  if (first < 0 || last < 0)
    return selection->Items()->First();
  TdxPieceTable* mainPieceTable = model->MainPieceTable();
  TdxParagraphBaseCollection* paragraphs =
      static_cast<TdxCustomPieceTable*>(mainPieceTable)->Paragraphs();
  TdxParagraphBase* lastParagraph =
      paragraphs->GetItemBase(model->Sections()->GetItem(last)->LastParagraphIndex());
  AOwned = std::make_unique<TdxSelectionItem>(mainPieceTable);
  AOwned->SetStart(paragraphs->GetItemBase(model->Sections()->GetItem(first)->FirstParagraphIndex())
                       ->LogPosition());
  AOwned->SetEnd(lastParagraph->LogPosition() + lastParagraph->Length());
  return AOwned.get();
}

// ---- TdxRichEditMenuItemSimpleCommand ---------------------------------------

void TdxRichEditMenuItemSimpleCommand::ForceExecute(IdxCommandUIState* AState) {
  // AState is not tested here; that is Execute's part. The closing notification is armed only
  // after the opening one has returned, so it is sent on every way out of ExecuteCore, an
  // exception included, but not when the opening notification itself throws.
  CheckExecutedAtUIThread();
  NotifyBeginCommandExecution(AState);
  ScopeClose end([&] { NotifyEndCommandExecution(AState); });
  ExecuteCore();
}

// A command run from code keeps the source type Unknown and gets false, so the source type must be
// set before the work runs for this to answer true.
bool TdxRichEditMenuItemSimpleCommand::GetForceVisible() const {
  if (CommandSourceType() == TdxCommandSourceType::Unknown)
    return false;
  TdxDocumentModel* model = DocumentModel();
  return model && !model->FormattingMarkVisibilityOptions()->ShowHiddenText();
}

namespace {

// The cell of the paragraph at the position, nil outside a table.
TdxTableCell* CommandCellAt(TdxCustomPieceTable* APieceTable, int32_t ALogPosition) {
  const int32_t index = APieceTable->FindParagraphIndex(ALogPosition);
  if (index < 0)
    return nullptr;
  auto* paragraph = dynamic_cast<TdxParagraph*>(APieceTable->Paragraphs()->GetItemBase(index));
  return paragraph ? paragraph->GetCell() : nullptr;
}

} // namespace

// Callers must tell two results apart: an empty collection, when a single-item selection has no
// cells, and null, when one of several items has an end outside a table.
std::unique_ptr<TdxSelectedCellsCollection>
TdxRichEditMenuItemSimpleCommand::CreateSelectedCellsCollection() const {
  TdxSelection* selection = DocumentModel()->Selection();
  auto result = std::make_unique<TdxSelectedCellsCollection>();
  TdxSelectionItems* items = selection->Items();
  if (items->Count() < 2) {
    TdxSelectedTableStructureBase* cells = selection->SelectedCells();
    if (!cells)
      return result;
    result->SetOriginalStartLogPosition(cells->OriginalStartLogPosition());
    // Cells of another structure type contribute only their original start position and no rows.
    // Normalized indices are copied, so the direction in which a row was selected is not kept.
    if (auto* rows = dynamic_cast<TdxSelectedCellsCollection*>(cells))
      for (int32_t i = 0; i < rows->RowsCount(); ++i) {
        TdxSelectedCellsIntervalInRow* row = (*rows)[i];
        result->AddSelectedCells(row->Row(), row->NormalizedStartCellIndex(),
                                 row->NormalizedEndCellIndex());
      }
    return result;
  }
  for (int32_t i = 0; i < items->Count(); ++i) {
    TdxSelectionItem* item = (*items)[i];
    TdxTableCell* first = CommandCellAt(item->PieceTable(), item->NormalizedStart());
    // The item's end is exclusive, so the last selected position is one less. For an item from 20
    // to 25 the cell is looked up at 24; position 25 may already belong to the next cell.
    TdxTableCell* last = CommandCellAt(item->PieceTable(), item->NormalizedEnd() - 1);
    if (!first || !last)
      return nullptr;
    result->AddSelectedCells(first->Row(), first->IndexInRow(), last->IndexInRow());
  }
  return result;
}

// ---- TdxRichEditCaretBasedCommand -------------------------------------------

TdxCaretPosition* TdxRichEditCaretBasedCommand::CaretPosition() const {
  TdxRichEditView* view = ActiveView();
  return view ? view->CaretPosition() : nullptr;
}

// The caret and the selection layout get the same page index, so that the two stay in step.
void TdxRichEditCaretBasedCommand::ChangePreferredPageIndex(int32_t APageIndex) {
  if (APageIndex < 0)
    return;
  CaretPosition()->SetPreferredPageIndex(APageIndex);
  ActiveView()->SelectionLayout()->SetPreferredPageIndex(APageIndex);
}

void TdxRichEditCaretBasedCommand::UpdateCaretPosition(
    TdxDocumentLayoutDetailsLevel ADetailsLevel) {
  CaretPosition()->Update(ADetailsLevel);
}

// ---- TdxPlaceholderCommand ---------------------------------------------------

std::unique_ptr<TdxRichEditCommand>
TdxPlaceholderCommand::Create(const TdxRichEditCommandClass& AClass, IdxRichEditControl* AControl) {
  // The new command keeps the address of AClass, so the record must outlive it. The signature
  // matches TCreate, so this function can serve directly as a record's constructor.
  return std::make_unique<TdxPlaceholderCommand>(AClass, AControl);
}

// This replaces the whole update, not just its core step, so no later step can alter the two
// values and CanExecute is false for every placeholder.
void TdxPlaceholderCommand::UpdateUIState(IdxCommandUIState* AState) {
  AState->SetEnabled(false);
  AState->SetVisible(false);
}

} // namespace zendrel
