#include "engine/commands/EnterKeyCommand.h"

#include "engine/commands/InsertTextCommand.h"
#include "engine/fields/Field.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/options/BehaviorOptions.h"

namespace zendrel {

TdxField* TdxOpenHyperlinkAtCaretPositionCommand::HyperlinkField() {
  if (FHyperlinkFieldFound)
    return FHyperlinkField;
  FHyperlinkFieldFound = true;
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxSelection* selection = DocumentModel()->Selection();
  const int32_t caret = std::min(selection->End(), pieceTable->DocumentEndLogPosition());
  const TdxDocumentModelPosition position =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(pieceTable, caret);
  TdxField* field = pieceTable->GetHyperlinkField(position.RunIndex());
  if (!field || field->IsCodeView())
    return nullptr;
  if (position.RunIndex() == field->Code().Start() && position.GetRunOffset() == 0)
    return nullptr;
  FHyperlinkField = field;
  return field;
}

void TdxOpenHyperlinkAtCaretPositionCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  AState->SetEnabled(HyperlinkField() != nullptr);
  AState->SetVisible(true);
}

void TdxOpenHyperlinkAtCaretPositionCommand::ExecuteCore() {
  if (TdxField* field = HyperlinkField())
    if (IdxInnerControl* inner = InnerControl())
      inner->OnHyperlinkClick(field, false);
}

void TdxEnterKeyCommand::CreateCommands() {
  Commands().Add(std::make_unique<TdxOpenHyperlinkAtCaretPositionCommand>(Control()));
  Commands().Add(std::make_unique<TdxInsertParagraphCommand>(Control()));
}

void TdxToggleOvertypeCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetEnabled(Options()->Behavior()->OvertypeAllowed());
  AState->SetVisible(true);
  IdxInnerControl* inner = InnerControl();
  AState->SetChecked(inner && inner->Overtype());
}

void TdxToggleOvertypeCommand::ExecuteCore() {
  if (IdxInnerControl* inner = InnerControl())
    inner->SetOvertype(!inner->Overtype());
}

} // namespace zendrel
