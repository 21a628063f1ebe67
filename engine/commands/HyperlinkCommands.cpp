#include "engine/commands/HyperlinkCommands.h"

#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/fields/Field.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/options/CapabilitiesOptions.h"

namespace zendrel {

namespace {

// The hyperlink fields whose runs overlap the selection (its end stepped
// back by one character when it is not empty).
std::vector<TdxField*> SelectedHyperlinkFields(TdxPieceTable* APieceTable,
                                               TdxSelection* ASelection) {
  const int32_t limit = APieceTable->DocumentEndLogPosition();
  const int32_t start = std::min(ASelection->NormalizedStart(), limit);
  int32_t end = std::min(ASelection->NormalizedEnd(), limit);
  if (end > start)
    --end;
  using TPosition = TdxDocumentModelPosition;
  return APieceTable->GetHyperlinkFields(
      TPosition::DocumentModelPositionFromLogPosition(APieceTable, start).RunIndex(),
      TPosition::DocumentModelPositionFromLogPosition(APieceTable, end).RunIndex());
}

} // namespace

TdxHyperlinkFieldCommandBase::TdxHyperlinkFieldCommandBase(IdxRichEditControl* AControl,
                                                           TdxField* AField)
    : TdxFieldBasedRichEditMenuItemSimpleCommand(AControl, AField) {
  if (AField) {
    auto* pieceTable = dynamic_cast<TdxSimplePieceTable*>(AField->PieceTable());
    if (!pieceTable || !pieceTable->IsHyperlinkField(AField))
      RaiseInvalidArgument(u"field", u"field");
  }
}

bool TdxHyperlinkFieldCommandBase::FindField() {
  TdxPieceTable* pieceTable = ActivePieceTable();
  if (!pieceTable)
    return false;
  if (TdxFieldBasedRichEditMenuItemSimpleCommand::FindField() &&
      pieceTable->IsHyperlinkField(FField))
    return true;
  const std::vector<TdxField*> fields =
      SelectedHyperlinkFields(pieceTable, DocumentModel()->Selection());
  FField = fields.size() == 1 ? fields.front() : nullptr;
  return FField != nullptr;
}

bool TdxHyperlinkFieldCommandBase::HasSingleHyperlink() {
  TdxSelection* selection = DocumentModel()->Selection();
  if (selection->IsMultiSelection())
    return false;
  const std::vector<TdxField*> fields = SelectedHyperlinkFields(ActivePieceTable(), selection);
  return fields.size() == 1 && !(fields.front()->HideByParent() && fields.front()->Parent());
}

void TdxHyperlinkFieldCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  // Following a link reads the document only: a read-only one allows it.
  ApplyCommandsRestriction(AState, Options()->DocumentCapabilities()->Hyperlinks());
  if (AState->Enabled())
    AState->SetEnabled(HasSingleHyperlink());
}

void TdxOpenHyperlinkCommand::ExecuteCore() {
  if (IdxInnerControl* inner = InnerControl())
    inner->OnHyperlinkClick(FField, false);
}

void TdxModifyHyperlinkCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  ApplyCommandRestrictionOnEditableControl(AState,
                                           Options()->DocumentCapabilities()->Hyperlinks());
  ApplyDocumentProtectionToSelectedCharacters(AState);
  if (AState->Enabled())
    AState->SetEnabled(HasSingleHyperlink());
}

void TdxRemoveHyperlinkFieldCommand::ExecuteCore() {
  ActivePieceTable()->DeleteHyperlink(FField);
}

} // namespace zendrel
