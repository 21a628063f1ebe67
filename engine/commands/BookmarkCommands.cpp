/*
 * Runs the bookmark actions on the active piece table or on the one that holds the bookmark.
 * Creating goes in two steps: the selection is reduced to one position and length, then the core
 * command makes the bookmark under the same edit rules. Selecting only changes the selection and
 * therefore follows looser rules than the commands that edit.
 */
#include "engine/commands/BookmarkCommands.h"

#include "engine/base/Exceptions.h"
#include "engine/commands/ScrollCommands.h"
#include "engine/layout/Box.h"
#include "engine/model/Bookmark.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/views/RichEditView.h"

namespace zendrel {

namespace {

void ApplyBookmarkEditRules(TdxRichEditCommand* ACommand, IdxCommandUIState* AState) {
  ACommand->CheckExecutedAtUIThread();
  ACommand->ApplyCommandRestrictionOnEditableControl(
      AState, ACommand->Options()->DocumentCapabilities()->Bookmarks());
  ACommand->ApplyDocumentProtectionToSelectedCharacters(AState);
}

} // namespace

void TdxCreateBookmarkCoreCommand::ExecuteCore() {
  ActivePieceTable()->CreateBookmark(FPosition, FLength, FBookmarkName);
}

void TdxCreateBookmarkCoreCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  ApplyBookmarkEditRules(this, AState);
}

void TdxCreateBookmarkCommand::ExecuteCore() {
  TdxSelectionItems* items = DocumentModel()->Selection()->Items();
  const int32_t position = items->First()->NormalizedStart();
  // One bookmark covers the gaps between the ranges too: ranges 10 to 15 and 30 to 42 give
  // position 10 and length 32.
  const int32_t length = items->Last()->NormalizedEnd() - position;
  TdxCreateBookmarkCoreCommand command(Control(), position, length, FBookmarkName);
  command.Execute();
}

void TdxCreateBookmarkCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  ApplyBookmarkEditRules(this, AState);
}

TdxDocumentLayoutDetailsLevel TdxSelectBookmarkCommand::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::Box;
}

int32_t TdxSelectBookmarkCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  return APosition.LogPosition();
}

std::unique_ptr<TdxRichEditCommand> TdxSelectBookmarkCommand::CreateEnsureVisibleCommand() {
  auto command = std::make_unique<TdxEnsureCaretVisibleVerticallyCommand>(Control());
  command->SetRelativeCaretPosition(0.3f);
  return command;
}

void TdxSelectBookmarkCommand::ChangeSelection(TdxSelection* ASelection) {
  // Extra ranges are dropped first, so that the bookmark alone ends up selected.
  ASelection->ClearMultiSelection(0);
  ASelection->SetStart(FBookmark->Start());
  ASelection->SetEnd(FBookmark->End());
}

void TdxSelectBookmarkCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  // Selecting changes no text, so neither an editable control nor unprotected characters are asked
  // for; the bookmarks option decides.
  ApplyCommandsRestriction(AState, Options()->DocumentCapabilities()->Bookmarks(), true);
  AState->SetVisible(true);
}

void TdxDeleteBookmarkCommand::ExecuteCore() {
  auto* pieceTable = static_cast<TdxPieceTable*>(FBookmark->PieceTable());
  // The index is looked up at the time of deletion, since other changes may have moved the
  // bookmark in the list or removed it. The check has to come before DeleteBookmark, which works
  // by index.
  const int32_t index = pieceTable->Bookmarks()->IndexOf(FBookmark);
  if (index < 0)
    RaiseInvalidArgument(u"Bookmark", FBookmark->Name());
  pieceTable->DeleteBookmark(index);
}

void TdxDeleteBookmarkCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  ApplyBookmarkEditRules(this, AState);
}

void TdxShowBookmarkFormCommand::ExecuteCore() {
  Control()->ShowBookmarkForm();
}

void TdxShowBookmarkFormCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  ApplyCommandRestrictionOnEditableControl(AState, Options()->DocumentCapabilities()->Bookmarks());
  ApplyDocumentProtectionToSelectedCharacters(AState);
}

} // namespace zendrel
