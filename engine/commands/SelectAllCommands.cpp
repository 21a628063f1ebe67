/*
 * Changes the selection as a whole: everything, nothing, its start, a field beside the caret, or a
 * given caret position. Most of the commands do their work in ChangeSelection, and their MoveFrom
 * hands the position back unchanged. The field commands share one path: a probe position picks a
 * run, the run leads to a field, and the field's first and last runs give the new bounds. The
 * simple caret command bypasses this path and writes to the model's selection inside an update.
 */
#include "engine/commands/SelectAllCommands.h"

#include "engine/fields/Field.h"
#include "engine/fields/FieldRuns.h"
#include "engine/layout/Box.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/VisibleTextFilter.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

TdxDocumentLayoutDetailsLevel TdxSelectAllCommand::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::None;
}

int32_t TdxSelectAllCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  return APosition.LogPosition();
}

void TdxSelectAllCommand::ChangeSelection(TdxSelection* ASelection) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  // Reduces a multiple selection first, so that the start and end set below describe the whole
  // selection.
  ASelection->ClearMultiSelection(0);
  const int32_t start = pieceTable->DocumentStartLogPosition();
  ASelection->SetStartCell(start);
  ASelection->SetStart(start);
  // The final paragraph mark is selected too.
  const int32_t end = pieceTable->DocumentEndLogPosition() + 1;
  // The end is exclusive: with a document end position of 99 it becomes 100, and the same value
  // goes to the table selection so that both agree.
  ASelection->SetEnd(end);
  ASelection->UpdateTableSelectionEnd(end);
}

void TdxDeselectAllCommand::ChangeSelection(TdxSelection* ASelection) {
  ASelection->ClearMultiSelection(0);
  ASelection->SetStart(0);
  ASelection->SetEnd(0);
}

TdxDocumentLayoutDetailsLevel TdxShrinkSelectionToStartCommand::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::None;
}

// The position is returned as it is; the collapse itself comes from CollapsesToStart, which is
// true for this command.
int32_t TdxShrinkSelectionToStartCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  return APosition.LogPosition();
}

// ---- The field next to or before the caret ----

TdxDocumentLayoutDetailsLevel TdxSelectFieldNextPrevToCaretCommand::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::None;
}

int32_t TdxSelectFieldNextPrevToCaretCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  return APosition.LogPosition();
}

TdxDocumentModelPosition
TdxSelectFieldNextToCaretCommand::FieldProbePosition(TdxSelection* ASelection) {
  return PositionAt(ASelection->NormalizedEnd());
}

TdxDocumentModelPosition
TdxSelectFieldPrevToCaretCommand::FieldProbePosition(TdxSelection* ASelection) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  const TdxDocumentModelPosition start = PositionAt(ASelection->NormalizedStart());
  // At the very start of the document there is nothing to step back to, so the start itself is
  // probed.
  if (start.LogPosition() > pieceTable->DocumentStartLogPosition())
    return TdxDocumentModelPosition::MoveBackward(start);
  return PositionAt(pieceTable->DocumentStartLogPosition());
}

void TdxSelectFieldNextPrevToCaretCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  TdxSelection* selection = DocumentModel()->Selection();
  // With text selected the command is disabled and no run is looked up.
  bool enabled = selection->Length() == 0;
  if (enabled) {
    const TdxDocumentModelPosition probe = FieldProbePosition(selection);
    TdxRunBase* run = ActivePieceTable()->Runs()->GetItem(probe.RunIndex());
    // A probe that lands on some other run, such as plain text inside a field's result, leaves the
    // command disabled.
    enabled = dynamic_cast<TdxFieldCodeRunBase*>(run) || dynamic_cast<TdxFieldResultEndRun*>(run);
  }
  AState->SetEnabled(enabled);
}

void TdxSelectFieldNextPrevToCaretCommand::ChangeSelection(TdxSelection* ASelection) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  const TdxDocumentModelPosition probe = FieldProbePosition(ASelection);
  TdxField* field = pieceTable->FindFieldByRunIndex(probe.RunIndex());
  // No comment
  if (!field)
    return;
  const int32_t start = pieceTable->GetRunLogPosition(field->FirstRunIndex());
  const int32_t last = field->LastRunIndex();
  // End is exclusive: a last run that starts at 20 and has length 1 gives 21.
  const int32_t end =
      pieceTable->GetRunLogPosition(last) + pieceTable->Runs()->GetItem(last)->Length();
  // An empty result interval matters only while the result is shown; in code view the field has
  // visible text and its own bounds are used.
  if (!field->IsCodeView() && field->Result().Start() == field->Result().End()) {
    // Nothing of the field shows: its visible neighbours take it in, unless
    // the field touches the document's start or end.
    TdxVisibleTextFilterBase* filter = pieceTable->NavigationVisibleTextFilter();
    const int32_t before = filter->GetPrevVisibleLogPosition(start, false);
    const int32_t after = filter->GetNextVisibleLogPosition(end, false);
    // Returning here leaves the selection as it was, since neither bound has been set yet.
    if (before < pieceTable->DocumentStartLogPosition() ||
        after > pieceTable->DocumentEndLogPosition())
      return;
    ASelection->SetStart(before);
    ASelection->SetEnd(after);
    return;
  }
  ASelection->SetStart(start);
  ASelection->SetEnd(end);
}

// ---- Setting the caret ----

void TdxSimpleSetSelectionCommand::ExecuteCore() {
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  // Pairs EndUpdate with BeginUpdate on every way out of the function, an exception included.
  ScopeClose endUpdate([model] { model->EndUpdate(); });
  // Start and end get the same position, which makes the selection an empty one at FPos.
  model->Selection()->SetStart(FPos.LogPosition());
  model->Selection()->SetEnd(FPos.LogPosition());
}

void TdxSimpleSetSelectionCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetEnabled(true);
  AState->SetVisible(true);
  AState->SetChecked(false);
}

} // namespace zendrel
