/*
 * Each command here pairs a state update, which reads the live options for its menu item, with an
 * execute step that changes those same options. The ruler and view commands keep this logic in a
 * base class, and their subclasses supply only the ruler options, the view default or the view
 * type. Toggling hidden text also repairs the selection within the same model update. The page
 * colour takes a longer path: it arrives in the UI state, is stored in the command, and is written
 * to the document settings on execution.
 */
#include "engine/commands/ViewCommands.h"

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/options/DisplayOptions.h"
#include "engine/views/RichEditView.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

// ---- Formatting marks --------------------------------------------------------

void TdxToggleShowWhitespaceCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetEnabled(true);
  AState->SetVisible(true);
  AState->SetChecked(DocumentModel()->FormattingMarkVisibilityOptions()->ShowHiddenText());
}

// The flag flips before ValidateSelection, so the selection ends are tested against the new
// visibility. EndUpdate runs when the scope closes, which keeps the flag and the selection change
// in one update.
void TdxToggleShowWhitespaceCommand::ExecuteCore() {
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose end([&] { model->EndUpdate(); });
  TdxSimpleFormattingMarkVisibilityOptions* marks = model->FormattingMarkVisibilityOptions();
  marks->SetShowHiddenText(!marks->ShowHiddenText());
  ValidateSelection();
}

namespace {

// With a document end of 50, position 51 comes back unchanged, while 50 is still looked up. A
// position in a visible run also stays put, so only an end inside a hidden run moves.
int32_t WhitespaceVisiblePosition(TdxPieceTable* APieceTable, int32_t ALogPosition) {
  // Past the last paragraph mark (a selection of the whole document ends
  // there) stands no run to hide it.
  if (ALogPosition > APieceTable->DocumentEndLogPosition())
    return ALogPosition;
  TdxVisibleTextFilterBase* filter = APieceTable->NavigationVisibleTextFilter();
  const TdxDocumentModelPosition position =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(APieceTable, ALogPosition);
  if (filter->IsRunVisible(position.RunIndex()))
    return ALogPosition;
  return filter->GetVisibleLogPosition(position);
}

} // namespace

void TdxToggleShowWhitespaceCommand::ValidateSelection() {
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxSelection* selection = DocumentModel()->Selection();
  // Both ends are worked out before either is written, so setting the start cannot influence the
  // lookup of the end.
  const int32_t start =
      WhitespaceVisiblePosition(pieceTable, selection->Interval()->Start().LogPosition());
  const int32_t end =
      WhitespaceVisiblePosition(pieceTable, selection->Interval()->End().LogPosition());
  selection->SetStart(start);
  selection->SetEnd(end);
}

// ---- Rulers ------------------------------------------------------------------

bool TdxToggleShowRulersCommandBase::IsRulerVisible(TdxRichEditRulerVisibility AVisibility) const {
  // Only Auto depends on the active view; the other two values decide by themselves.
  switch (AVisibility) {
  case TdxRichEditRulerVisibility::Visible:
    return true;
  case TdxRichEditRulerVisibility::Auto:
    return ShowRulerByDefault();
  case TdxRichEditRulerVisibility::Hidden:
    break;
  }
  return false;
}

void TdxToggleShowRulersCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetVisible(true);
  // Enabled follows the view's default, not the option. A ruler set to Visible in a view that
  // shows none by default is therefore checked but disabled.
  AState->SetEnabled(ShowRulerByDefault());
  AState->SetChecked(IsRulerVisible(GetRulerOptions()->Visibility()));
}

// From Visible, the first run gives Hidden and the second gives Auto. Auto in a view without this
// ruler counts as not visible, so it is written as Auto again.
void TdxToggleShowRulersCommandBase::ExecuteCore() {
  TdxRulerOptions* options = GetRulerOptions();
  // A hidden ruler comes back as Auto, never forced Visible.
  options->SetVisibility(IsRulerVisible(options->Visibility()) ? TdxRichEditRulerVisibility::Hidden
                                                               : TdxRichEditRulerVisibility::Auto);
}

bool TdxToggleShowHorizontalRulerCommand::ShowRulerByDefault() const {
  TdxRichEditView* view = ActiveView();
  // Without an active view the answer is false, which disables the command and makes Auto count as
  // hidden.
  return view && view->ShowHorizontalRulerByDefault();
}

TdxRulerOptions* TdxToggleShowHorizontalRulerCommand::GetRulerOptions() const {
  return Options()->HorizontalRuler();
}

bool TdxToggleShowVerticalRulerCommand::ShowRulerByDefault() const {
  TdxRichEditView* view = ActiveView();
  return view && view->ShowVerticalRulerByDefault();
}

TdxRulerOptions* TdxToggleShowVerticalRulerCommand::GetRulerOptions() const {
  return Options()->VerticalRuler();
}

// ---- Views -------------------------------------------------------------------

void TdxSwitchActiveViewCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetChecked(ActiveViewType() == GetViewType());
  AState->SetEnabled(true);
  AState->SetVisible(true);
}

void TdxSwitchActiveViewCommand::ExecuteCore() {
  InnerControl()->SetActiveViewType(GetViewType());
}

TdxRichEditViewType TdxSwitchToDraftViewCommand::GetViewType() const {
  return TdxRichEditViewType::Draft;
}

TdxRichEditViewType TdxSwitchToSimpleViewCommand::GetViewType() const {
  return TdxRichEditViewType::Simple;
}

TdxRichEditViewType TdxSwitchToPrintLayoutViewCommand::GetViewType() const {
  return TdxRichEditViewType::PrintLayout;
}

// ---- Page colour -------------------------------------------------------------

std::unique_ptr<IdxCommandUIState> TdxChangePageColorCommand::CreateDefaultCommandUIState() {
  // The state must carry a TdxAlphaColor, because ForceExecute does nothing with a state of
  // another kind.
  return std::make_unique<TdxDefaultValueBasedCommandUIState<TdxAlphaColor>>();
}

void TdxChangePageColorCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetEnabled(IsContentEditable());
  // Preloading the current colour means that a state passed on unedited writes the same colour
  // back.
  if (auto* value = ValueBasedState<TdxAlphaColor>(AState))
    value->SetValue(DocumentModel()->DocumentSettings()->PageBackColor());
}

void TdxChangePageColorCommand::ForceExecute(IdxCommandUIState* AState) {
  auto* value = ValueBasedState<TdxAlphaColor>(AState);
  if (!value)
    return;
  // The state's value replaces any colour given earlier through SetColor. It has to be stored
  // before the base class takes over, since ExecuteCore receives no state and reads FColor.
  FColor = value->Value();
  TdxRichEditMenuItemSimpleCommand::ForceExecute(AState);
}

void TdxChangePageColorCommand::ExecuteCore() {
  TdxDocumentSettings* settings = DocumentModel()->DocumentSettings();
  // Both settings change inside one update of the settings object. The background display is
  // switched on whatever the colour is.
  settings->BeginUpdate();
  ScopeClose end([&] { settings->EndUpdate(); });
  settings->SetDisplayBackgroundShape(true);
  settings->SetPageBackColor(FColor);
}

} // namespace zendrel
