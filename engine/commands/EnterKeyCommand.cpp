/*
 * Enter is offered first to the hyperlink at the caret and then to paragraph insertion; the
 * overtype toggle stands beside them on its own. The hyperlink command finds its field through the
 * laid-out character at the caret, and its state update and its execution share one cached lookup,
 * so the field that enabled the command is the field it opens.
 */
#include "engine/commands/EnterKeyCommand.h"

#include "engine/commands/InsertTextCommand.h"
#include "engine/fields/Field.h"
#include "engine/layout/Box.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"

namespace zendrel {

TdxField* TdxOpenHyperlinkAtCaretPositionCommand::HyperlinkField() {
  if (FHyperlinkFieldFound)
    return FHyperlinkField;
  // Set before the search, so that a nil answer is remembered too and the early returns below are
  // not retried.
  FHyperlinkFieldFound = true;
  // The link is the one whose text the caret stands before on screen: a
  // caret on the hidden mark that ends a link's text stands before the
  // text that follows the link, so Enter there splits the paragraph.
  TdxRichEditView* view = ActiveView();
  TdxCaretPosition* caret = view ? view->CaretPosition() : nullptr;
  if (!caret)
    return nullptr;
  // Held until the function returns, so it covers the caret update and the layout reads that
  // follow it.
  TdxRichEditView::TSuspendFormattingGuard guard(view);
  caret->Update(TdxDocumentLayoutDetailsLevel::Character);
  TdxDocumentLayoutPosition* layout = caret->LayoutPosition();
  if (!layout || !layout->IsValid(TdxDocumentLayoutDetailsLevel::Character) || !layout->Character())
    return nullptr;
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxField* field = pieceTable->GetHyperlinkField(layout->Character()->StartPos().RunIndex);
  if (!field || field->IsCodeView())
    return nullptr;
  TdxSelection* selection = DocumentModel()->Selection();
  const TdxDocumentModelPosition position =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
          pieceTable, std::min(selection->End(), pieceTable->DocumentEndLogPosition()));
  // A caret at offset 0 of the field's first code run can be drawn before the link's first visible
  // character, so the layout lookup alone would take it for a caret inside the link.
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

// The order matters: the first available command runs, so the hyperlink must come before the
// paragraph.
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
