#include "engine/control/AITextControl.h"

#include "engine/commands/InsertTextCommand.h"
#include "engine/control/InnerControl.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"

namespace zendrel {

String TdxRichEditAITextControl::GetAICommandText(const String&,
                                                  bool AWholeDocumentWhenNothingSelected) {
  TdxDocumentModel* model = FControl->DocumentModel();
  TdxPieceTable* pieceTable = model->ActivePieceTable();
  TdxSelection* selection = model->Selection();
  FGaveWholeText = selection->Length() == 0 && AWholeDocumentWhenNothingSelected;
  using TPosition = TdxDocumentModelPosition;
  if (FGaveWholeText)
    return pieceTable->GetPlainText(TPosition(pieceTable), TPosition::FromDocumentEnd(pieceTable));
  return pieceTable->GetPlainText(
      TPosition::DocumentModelPositionFromLogPosition(pieceTable, selection->NormalizedStart()),
      TPosition::DocumentModelPositionFromLogPosition(pieceTable, selection->NormalizedEnd()));
}

void TdxRichEditAITextControl::SetAICommandResult(const String&, const String& AText) {
  TdxDocumentModel* model = FControl->DocumentModel();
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
