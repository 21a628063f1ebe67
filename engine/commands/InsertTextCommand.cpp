#include "engine/commands/InsertTextCommand.h"

#include <algorithm>

#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelChangeActions.h"
#include "engine/model/InputPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/PieceTableCommands.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/RichEditDocumentHistory.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"
#include "platform/ScopeClose.h"

namespace zendrel {

void TdxInsertTextCommand::UpdateUIState(IdxCommandUIState* AState) {
  IdxInnerControl* inner = InnerControl();
  AState->SetEnabled(inner && inner->DocumentModel() && inner->IsEditable() && !FText.empty());
  AState->SetVisible(true);
}

int32_t TdxInsertTextCommand::OvertypedLength(int32_t) {
  return 0;
}

int32_t TdxOvertypeTextCommand::OvertypedLength(int32_t ALogPosition) {
  TdxPieceTable* table = DocumentModel()->ActivePieceTable();
  // The paragraph mark stays: overtyping stops at the end of the paragraph.
  const int32_t left =
      table->Paragraphs()->GetItem(table->FindParagraphIndex(ALogPosition))->EndLogPosition() -
      ALogPosition;
  return std::clamp(static_cast<int32_t>(Text().size()), 0, std::max(left, 0));
}

void TdxInsertTextCommand::ForceExecute(IdxCommandUIState*) {
  TdxDocumentModel* model = DocumentModel();
  if (!model || FText.empty())
    return;
  TdxPieceTable* table = model->ActivePieceTable();
  TdxSelection* selection = model->Selection();
  model->BeginUpdate();
  ScopeClose endUpdate([model] { model->EndUpdate(); });
  // The deletion, the text and the caret move undo as one step.
  TdxHistoryTransaction transaction(model->History());
  // The selection before the text is kept in the step; it also keeps the
  // step apart: text that only grows the run of the previous step would
  // otherwise join that step, and two typed words would undo as one.
  model->History()->Add(std::make_unique<TdxRichEditSelectionHistoryItem>(table))->Execute();
  int32_t position = selection->NormalizedStart();
  if (const int32_t length = selection->NormalizedEnd() - position; length > 0)
    table->DeleteContent(position, length, position + length >= table->DocumentEndLogPosition());
  else if (const int32_t overtyped = OvertypedLength(position); overtyped > 0)
    table->DeleteContent(position, overtyped, false);
  TdxRichEditView* view = InnerControl()->ActiveView();
  // The caret's input position carries the formatting typing continues
  // with; without a view the text takes the formatting of its place.
  std::unique_ptr<TdxInputPosition> own;
  TdxInputPosition* input = nullptr;
  if (view) {
    input = view->CaretPosition()->GetInputPosition();
    if (input->PieceTable() != table || input->LogPosition() != position) {
      own = view->CaretPosition()->CreateInputPosition(position);
      input = own.get();
    }
  } else {
    own = std::make_unique<TdxInputPosition>(table);
    own->SetLogPosition(position);
    own->SetParagraphIndex(table->FindParagraphIndex(position));
    input = own.get();
  }
  TdxPieceTableInsertTextAtInputPositionCommand(table, input, FText, false).Execute();
  // Typed text (not text a program inserts) is looked at by autocorrect
  // once the batch ends.
  if (CommandSourceType() != TdxCommandSourceType::Unknown) {
    const int32_t runIndex =
        TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(table, position).RunIndex();
    table->ApplyChangesCore(
        TdxDocumentModelChangeActions{TdxDocumentModelChangeAction::ApplyAutoCorrect}, runIndex,
        runIndex);
  }
  position += static_cast<int32_t>(FText.size());
  selection->SetInterval(position, position);
  if (input != own.get())
    input->SetLogPosition(position);
}

} // namespace zendrel
