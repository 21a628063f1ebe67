/*
 * Selects the whole field beside the caret by probing one position, finding the field that owns
 * the run there and setting the selection to the field's outer bounds. The derived classes differ
 * only in the position they probe: the selection's upper end, or one step before its lower end.
 * UpdateUIState and ChangeSelection each probe anew, so the state and the action rest on the
 * selection at the time of the call.
 */
#include "engine/commands/SelectFieldNextPrevToCaretCommand.h"

#include "engine/fields/Field.h"
#include "engine/fields/FieldRuns.h"
#include "engine/layout/Box.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/VisibleTextFilter.h"

namespace zendrel {

TdxDocumentLayoutDetailsLevel TdxSelectFieldNextPrevToCaretCommand::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::None;
}

int32_t TdxSelectFieldNextPrevToCaretCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  return APosition.LogPosition();
}

void TdxSelectFieldNextPrevToCaretCommand::UpdateUIState(IdxCommandUIState* AState) {
  TdxDocumentModel* model = DocumentModel();
  bool enabled = false;
  // Without a model, or with text selected, the command stays disabled and nothing is probed.
  if (model && model->Selection()->Length() == 0) {
    const TdxDocumentModelPosition probe = FieldProbePosition(model->Selection());
    TdxPieceTable* pieceTable = ActivePieceTable();
    // The run index is checked against the run list before use; a probe outside it just leaves the
    // command disabled.
    if (probe.RunIndex() >= 0 && probe.RunIndex() < pieceTable->Runs()->Count()) {
      TdxTextRunBase* run = pieceTable->Runs()->GetItem(probe.RunIndex());
      enabled = dynamic_cast<TdxFieldCodeRunBase*>(run) || dynamic_cast<TdxFieldResultEndRun*>(run);
    }
  }
  AState->SetEnabled(enabled);
}

void TdxSelectFieldNextPrevToCaretCommand::ChangeSelection(TdxSelection* ASelection) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxField* field = pieceTable->FindFieldByRunIndex(FieldProbePosition(ASelection).RunIndex());
  // A run that belongs to no field leaves the selection unchanged.
  if (!field)
    return;
  const int32_t start =
      TdxDocumentModelPosition::FromRunStart(pieceTable, field->FirstRunIndex()).LogPosition();
  const int32_t end =
      TdxDocumentModelPosition::FromRunEnd(pieceTable, field->LastRunIndex()).LogPosition();
  if (!field->IsCodeView() && field->Result().Start() == field->Result().End()) {
    // A field without result shows nothing: its visible neighbours are
    // selected, and nothing when the field touches either end of the text.
    IdxVisibleTextFilter* filter = pieceTable->NavigationVisibleTextFilter();
    const int32_t before = filter->GetPrevVisibleLogPosition(start, false);
    const int32_t after = filter->GetNextVisibleLogPosition(end, false);
    // Each neighbour must lie strictly outside the field as well as inside the document. For a
    // field from 10 to 15, a before of 10 or an after of 15 means no visible neighbour was found
    // on that side, and the selection stays as it was.
    if (before < pieceTable->DocumentStartLogPosition() || before >= start ||
        after > pieceTable->DocumentEndLogPosition() || after <= end)
      return;
    ASelection->SetStart(before);
    ASelection->SetEnd(after);
    return;
  }
  ASelection->SetStart(start);
  ASelection->SetEnd(end);
}

TdxDocumentModelPosition
TdxSelectFieldNextToCaretCommand::FieldProbePosition(TdxSelection* ASelection) {
  return PositionAt(ASelection->NormalizedEnd());
}

TdxDocumentModelPosition
TdxSelectFieldPrevToCaretCommand::FieldProbePosition(TdxSelection* ASelection) {
  const TdxDocumentModelPosition start = PositionAt(ASelection->NormalizedStart());
  // Stepping back is possible only past the document start; at the start itself that position is
  // probed instead.
  if (start.LogPosition() > ActivePieceTable()->DocumentStartLogPosition())
    return TdxDocumentModelPosition::MoveBackward(start);
  return PositionAt(ActivePieceTable()->DocumentStartLogPosition());
}

} // namespace zendrel
