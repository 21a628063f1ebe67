/*
 * Hands the editor's text out and puts an answer back into the active piece table.
 * GetAICommandText remembers in FGaveWholeText whether it gave the whole text, and
 * SetAICommandResult uses that to choose what the answer replaces. InsertAIResult does not use the
 * flag: it works from the selection as it stands at the time of the call and the requested mode.
 */
#include "engine/control/AITextControl.h"

#include <algorithm>

#include "engine/commands/InsertTextCommand.h"
#include "engine/control/InnerControl.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

String TdxRichEditAITextControl::GetAICommandText(const String&,
                                                  bool AWholeDocumentWhenNothingSelected) {
  TdxDocumentModel* model = FControl->DocumentModel();
  TdxPieceTable* pieceTable = model->ActivePieceTable();
  TdxSelection* selection = model->Selection();
  // Set afresh on each request, so a request answered from a selection clears what an earlier
  // whole-text request left behind.
  FGaveWholeText = selection->Length() == 0 && AWholeDocumentWhenNothingSelected;
  using TPosition = TdxDocumentModelPosition;
  if (FGaveWholeText)
    return pieceTable->GetPlainText(TPosition(pieceTable), TPosition::FromDocumentEnd(pieceTable));
  return GetSelectedText();
}

bool TdxRichEditAITextControl::CanEditSelection() {
  return FControl->IsEditable() &&
         FControl->DocumentModel()->ActivePieceTable()->CanEditSelection();
}

String TdxRichEditAITextControl::GetSelectedText() {
  TdxDocumentModel* model = FControl->DocumentModel();
  TdxPieceTable* pieceTable = model->ActivePieceTable();
  TdxSelection* selection = model->Selection();
  using TPosition = TdxDocumentModelPosition;
  // The normalized ends are in document order, so a selection made backwards yields the same text.
  return pieceTable->GetPlainText(
      TPosition::DocumentModelPositionFromLogPosition(pieceTable, selection->NormalizedStart()),
      TPosition::DocumentModelPositionFromLogPosition(pieceTable, selection->NormalizedEnd()));
}

void TdxRichEditAITextControl::InsertAIResult(const String& AText, TInsertMode AMode) {
  // The answer arrives from outside the editor: a read-only control or a
  // protected selection takes none.
  if (!CanEditSelection())
    return;
  TdxDocumentModel* model = FControl->DocumentModel();
  TdxPieceTable* pieceTable = model->ActivePieceTable();
  TdxSelection* selection = model->Selection();
  // Both ends are read before any edit, since deleting and inserting can move the selection.
  const int32_t start = selection->NormalizedStart();
  const int32_t end = selection->NormalizedEnd();
  if (AMode != TInsertMode::BeforeSelection && AMode != TInsertMode::AfterSelection &&
      AMode != TInsertMode::ReplaceSelection)
    return;
  // With a selection from 5 to 9, AfterSelection inserts at 9; the other two modes insert at 5,
  // which for a replacement is where the deleted text began.
  const int32_t position = AMode == TInsertMode::AfterSelection ? end : start;
  {
    model->BeginUpdate();
    // Locals are destroyed in reverse order, so the transaction closes before EndUpdate runs, even
    // when an edit throws.
    ScopeClose endUpdate([model] { model->EndUpdate(); });
    TdxHistoryTransaction transaction(model->History());
    if (AMode == TInsertMode::ReplaceSelection && end > start) {
      // The final paragraph mark stays.
      const int32_t documentEnd = pieceTable->DocumentEndLogPosition();
      // With the document end at 20 and a selection from 15 to 21, the length is cut to 5 and the
      // last argument is true, telling the call that the selection reached past the end.
      pieceTable->DeleteContent(start, std::min(end, documentEnd) - start, end > documentEnd);
    }
    pieceTable->InsertPlainText(position, AText, false);
  }
  FControl->DeselectAll();
  model->BeginUpdate();
  ScopeClose endUpdate([model] { model->EndUpdate(); });
  // Both ends get the same position, which leaves an empty selection at the point of insertion, in
  // front of the new text.
  selection->SetStart(position);
  selection->SetEnd(position);
}

void TdxRichEditAITextControl::SetAICommandResult(const String&, const String& AText) {
  TdxDocumentModel* model = FControl->DocumentModel();
  // The whole text is selected only while nothing else is. If something has been selected since
  // the request, the answer goes to that selection instead.
  if (FGaveWholeText && model->Selection()->Length() == 0) {
    TdxPieceTable* pieceTable = model->ActivePieceTable();
    model->BeginUpdate();
    model->Selection()->SetStart(pieceTable->DocumentStartLogPosition());
    model->Selection()->SetEnd(pieceTable->DocumentEndLogPosition());
    model->EndUpdate();
  }
  TdxInsertTextCommand command(FControl->InnerOwner()->GetRichEditControl());
  command.SetText(AText);
  command.Execute();
}

} // namespace zendrel
