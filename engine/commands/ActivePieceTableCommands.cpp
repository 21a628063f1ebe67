/*
 * Moves the caret between the texts of a document by switching the active piece table and setting
 * a selection in it. The base command goes to a given target; the derived one works out the target
 * from the active text when it runs. Both switch through ActivatePieceTable, and positions count
 * within the active piece table, so the switch must come before SelectRange. The page preference
 * is a separate step left to AfterUpdate.
 */
#include "engine/commands/ActivePieceTableCommands.h"

#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/Page.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/Section.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

using TLevel = TdxDocumentLayoutDetailsLevel;

// ---- TdxChangeActivePieceTableCommand ----

TdxChangeActivePieceTableCommand::TdxChangeActivePieceTableCommand(
    IdxRichEditControl* AControl, TdxPieceTable* ANewActivePieceTable, TdxSection* ASection,
    int32_t APreferredPageIndex)
    : TdxRichEditSelectionCommand(AControl), FNewActivePieceTable(ANewActivePieceTable),
      FSection(ANewActivePieceTable && !ANewActivePieceTable->IsMain() ? ASection : nullptr),
      FPreferredPageIndex(APreferredPageIndex) {}

TLevel TdxChangeActivePieceTableCommand::CaretUpdateLevel() const {
  return TLevel::PageArea;
}

int32_t TdxChangeActivePieceTableCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  return APosition.LogPosition();
}

// A caret is a range of length 0: SelectRange(40, 0) puts start and end at 40, while
// SelectRange(40, 1) ends at 41. The scope guard closes the model update even when one of the
// setters throws.
void TdxChangeActivePieceTableCommand::SelectRange(int32_t AStart, int32_t ALength) {
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose endUpdate([model] { model->EndUpdate(); });
  TdxSelection* selection = model->Selection();
  selection->SetStart(AStart);
  selection->SetEnd(AStart + ALength);
  selection->SetStartCell(AStart);
}

// Outside the main text the selection stays where the switch left it and only its start cell is
// set anew. In the main text the caret moves to the first position of the page it is laid out on;
// without a valid page layout it is left alone.
void TdxChangeActivePieceTableCommand::ActivatePieceTable(TdxPieceTable* APieceTable,
                                                          TdxSection* ASection) {
  TdxDocumentModel* model = DocumentModel();
  model->SetActivePieceTable(APieceTable, ASection);
  if (!APieceTable->IsMain()) {
    TdxSelection* selection = model->Selection();
    selection->SetStartCell(selection->Start());
    return;
  }
  // Back in the main text the caret goes to the page it was on.
  TdxCaretPosition* caret = CaretPosition();
  TdxDocumentLayoutPosition* position = caret ? caret->LayoutPosition() : nullptr;
  if (!position || !position->IsValid(TLevel::Page) || !position->Page())
    return;
  int32_t start;
  {
    // The guard covers the layout lookup only; the inner scope ends it before SelectRange updates
    // the model.
    TdxRichEditView::TSuspendFormattingGuard guard(ActiveView());
    start = position->Page()->GetFirstPosition(APieceTable).LogPosition();
  }
  SelectRange(start, 0);
}

bool TdxChangeActivePieceTableCommand::ApplySelectionChange() {
  ActivatePieceTable(FNewActivePieceTable, FSection);
  return true;
}

void TdxChangeActivePieceTableCommand::AfterUpdate() {
  ChangePreferredPageIndex(FPreferredPageIndex);
}

void TdxChangeActivePieceTableCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  AState->SetVisible(true);
  AState->SetChecked(true);
  AState->SetEnabled(true);
  if (!FNewActivePieceTable)
    return;
  TdxDocumentCapabilitiesOptions* capabilities = Options()->DocumentCapabilities();
  if (FNewActivePieceTable->IsHeaderFooter()) {
    ApplyCommandsRestriction(AState, capabilities->HeadersFooters(),
                             ActiveViewType() == TdxRichEditViewType::PrintLayout);
    // The enabled state left by the first check is passed into the second, so that the sections
    // option does not enable again a header refused outside the print layout view.
    ApplyCommandsRestriction(AState, capabilities->Sections(), AState->Enabled());
  } else if (FNewActivePieceTable->IsTextBox()) {
    ApplyCommandsRestriction(AState, capabilities->FloatingObjects());
  }
}

// ---- TdxSelectUpperLevelObjectCommand ----

namespace {

bool IsSelectableObjectRun(TdxRunBase* ARun) {
  return dynamic_cast<TdxFloatingObjectAnchorRun*>(ARun) ||
         dynamic_cast<TdxInlinePictureRun*>(ARun);
}

} // namespace

TdxSelectUpperLevelObjectCommand::TdxSelectUpperLevelObjectCommand(IdxRichEditControl* AControl)
    : TdxChangeActivePieceTableCommand(AControl, nullptr, nullptr, -1) {}

// An object takes up one position, so for a selection from 41 to 42 only the run at 41 is looked
// at.
bool TdxSelectUpperLevelObjectCommand::IsSingleObjectSelected() {
  TdxSelection* selection = DocumentModel()->Selection();
  if (selection->Length() != 1)
    return false;
  const TdxDocumentModelPosition start = PositionAt(selection->NormalizedStart());
  return IsSelectableObjectRun(ActivePieceTable()->Runs()->GetItem(start.RunIndex()));
}

bool TdxSelectUpperLevelObjectCommand::CollapseBeforeSelectedObject() {
  if (!IsSingleObjectSelected())
    return false;
  SelectRange(DocumentModel()->Selection()->NormalizedStart(), 0);
  return true;
}

bool TdxSelectUpperLevelObjectCommand::ApplySelectionChange() {
  TdxPieceTable* active = ActivePieceTable();
  if (active->IsTextBox()) {
    auto* contentType = static_cast<TdxTextBoxContentType*>(active->ContentType());
    TdxFloatingObjectAnchorRun* anchor = contentType->AnchorRun();
    if (!anchor)
      return false;
    auto* parent = static_cast<TdxPieceTable*>(anchor->PieceTable());
    TdxSection* section = nullptr;
    if (parent->IsHeaderFooter()) {
      TdxCaretPosition* caret = CaretPosition();
      TdxDocumentLayoutPosition* position = caret ? caret->LayoutPosition() : nullptr;
      if (position && position->IsValid(TLevel::PageArea) && position->PageArea())
        section = position->PageArea()->Section();
      // A header cannot be entered without the section that shows it.
      if (!section)
        return false;
    }
    // The position counts in the parent text. Activating a parent that is the main text may move
    // the caret to the start of its page, so the box is selected after the switch: an anchor at
    // 120 gives the range 120 to 121.
    const int32_t anchorPosition = parent->GetRunLogPosition(anchor);
    ActivatePieceTable(parent, section);
    SelectRange(anchorPosition, 1);
    return true;
  }
  if (active->IsMain())
    return CollapseBeforeSelectedObject();
  // A selected object in a header uses up this step: the selection collapses to a caret, its
  // length is then 0, and the next call goes on to the main text.
  if (!CollapseBeforeSelectedObject())
    ActivatePieceTable(DocumentModel()->MainPieceTable(), nullptr);
  return true;
}

void TdxSelectUpperLevelObjectCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  AState->SetVisible(true);
  AState->SetChecked(true);
  // Outside the main text there is a level to climb to, whatever is selected. In the main text
  // only a selected object leaves something to do.
  const bool inMain = ActivePieceTable()->IsMain();
  if (DocumentModel()->Selection()->Length() == 1)
    AState->SetEnabled(!inMain || IsSingleObjectSelected());
  else
    AState->SetEnabled(!inMain);
}

} // namespace zendrel
