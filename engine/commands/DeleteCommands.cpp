/*
 * Turns the selection or caret into ranges of log positions and removes them from the active piece
 * table. PerformModifyModel opens the model update and the history transaction, then calls the
 * DeleteModel of the concrete command, which works out its ranges and passes them through
 * DeleteRange or DeleteRangeCore; the latter also collapses the selection. The commands for a
 * non-empty selection carry state from BeforeUpdate to AfterUpdate around that step, so the two
 * must run as a pair. The key commands at the end only choose which of these steps a key press
 * runs.
 */
#include "engine/commands/DeleteCommands.h"

#include <algorithm>
#include <cstdlib>

#include "engine/commands/IndentCommands.h"
#include "engine/commands/ParagraphCommands.h"
#include "engine/commands/SelectAllCommands.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/layout/Box.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelChangeActions.h"
#include "engine/model/DocumentModelIterators.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/InputPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditDocumentHistory.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

namespace {

TdxParagraph* DeleteCommandParagraphAt(TdxPieceTable* APieceTable, int32_t ALogPosition) {
  return static_cast<TdxParagraph*>(
      APieceTable->Paragraphs()->GetItem(APieceTable->FindParagraphIndex(ALogPosition)));
}

// The range reaches past the final paragraph mark: the mark stays, and the
// piece table is told that the last paragraph was selected.
void ClampDeletionAtDocumentEnd(TdxPieceTable* APieceTable, int32_t AFrom, int32_t& ALength,
                                bool& ALast) {
  // With the document end at 10, a range from 4 of length 7 reaches 11 and is cut to 6 with ALast
  // set. A range starting at 10 is cut to 0, so callers test the length before they delete.
  const int32_t documentEnd = APieceTable->DocumentEndLogPosition();
  ALast = false;
  if (AFrom + ALength > documentEnd) {
    ALength = documentEnd - AFrom;
    ALast = true;
  }
}

} // namespace

// ---- TdxDeleteCommandBase ---------------------------------------------------

TdxDocumentLayoutDetailsLevel TdxDeleteCommandBase::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::None;
}

bool TdxDeleteCommandBase::CanMoveFrom(const TdxDocumentModelPosition&) {
  return IsContentEditable() && CanEditSelection();
}

// Adds no movement of its own, since DeleteRangeCore is what places the caret.
int32_t TdxDeleteCommandBase::MoveFrom(const TdxDocumentModelPosition& APosition) {
  return APosition.LogPosition();
}

bool TdxDeleteCommandBase::IsSingleEmptySelection() {
  TdxSelection* selection = DocumentModel()->Selection();
  return selection->Items()->Count() == 1 && selection->Length() == 0;
}

// The hook through which DeleteModel passes its ranges; overrides shorten a range or change the
// deletion mode here without touching the loops.
void TdxDeleteCommandBase::DeleteRange(int32_t ALogPosition, int32_t ALength,
                                       bool ALastParagraphSelected) {
  DeleteRangeCore(ALogPosition, ALength, ALastParagraphSelected, false);
}

void TdxDeleteCommandBase::DeleteRangeCore(int32_t ALogPosition, int32_t ALength,
                                           bool ALastParagraphSelected, bool ABackspace) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  if (ABackspace)
    pieceTable->DeleteBackContent(ALogPosition, ALength, ALastParagraphSelected);
  else
    pieceTable->DeleteContent(ALogPosition, ALength, ALastParagraphSelected);
  // Runs after each range. The loops go from the last range to the first, so the caret ends at the
  // start of the first range.
  TdxSelection* selection = DocumentModel()->Selection();
  selection->SetStart(ALogPosition);
  selection->SetEnd(ALogPosition);
}

void TdxDeleteCommandBase::PerformModifyModel() {
  TdxDocumentModel* model = DocumentModel();
  {
    // The locals are destroyed in reverse order: the transaction closes first, then the guard ends
    // the update, also when DeleteModel throws.
    model->BeginUpdate();
    ScopeClose endUpdate([model] { model->EndUpdate(); });
    // Every range and the collapsed caret undo as one step.
    TdxHistoryTransaction transaction(model->History());
    // A deletion that changes nothing leaves the transaction empty, and the test below then adds
    // no history item for the caret alone.
    DeleteModel();
    // Redo puts the caret back where the deletion left it, not where the
    // replayed edits move the old selection.
    if (model->History()->HasChangesInCurrentTransaction())
      model->History()
          ->Add(std::make_unique<TdxRichEditSelectionHistoryItem>(ActivePieceTable()))
          ->Execute();
  }
  // Formatting is enforced only once the block above has ended the model update. There may be no
  // active view.
  if (TdxRichEditView* view = ActiveView())
    view->EnforceFormattingCompleteForVisibleArea();
}

// The core commands call this even when CanDeleteRanges refuses, so a multiple selection is
// reduced to one item either way.
void TdxDeleteCommandBase::FinishDeletion() {
  TdxSelection* selection = DocumentModel()->Selection();
  selection->ClearMultiSelection(0);
  TdxPieceTable* pieceTable = ActivePieceTable();
  // The start is capped at the document end so that the run lookup stays within the final
  // paragraph mark; one run serves as both ends of the changed interval.
  const int32_t runIndex =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
          pieceTable, std::min(selection->NormalizedStart(), pieceTable->DocumentEndLogPosition()))
          .RunIndex();
  pieceTable->ApplyChangesCore(
      TdxDocumentModelChangeActions{TdxDocumentModelChangeAction::ValidateSelectionInterval},
      runIndex, runIndex);
}

// ---- TdxDeleteCoreCommand ---------------------------------------------------

bool TdxDeleteCoreCommand::CanMoveFrom(const TdxDocumentModelPosition& APosition) {
  // A bare caret has no selected text to test, so the character Delete would remove decides: with
  // the caret at 5, the one character from 5 must be editable.
  if (IsSingleEmptySelection())
    return IsContentEditable() &&
           ActivePieceTable()->CanEditRangeLength(DocumentModel()->Selection()->Start(), 1);
  return TdxDeleteCommandBase::CanMoveFrom(APosition);
}

void TdxDeleteCoreCommand::DeleteModel() {
  TdxPieceTable* pieceTable = ActivePieceTable();
  std::unique_ptr<TdxSelectionRangeCollection> ranges =
      DocumentModel()->Selection()->GetSortedSelectionCollection();
  if (CanDeleteRanges(*ranges)) {
    // Going backwards keeps the remaining positions valid. With ranges 2 to 4 and 8 to 10,
    // removing the second leaves the first where it was, while the other order would shift the
    // second by 2.
    for (int32_t i = ranges->Count() - 1; i >= 0; --i) {
      const TdxSelectionRange* range = (*ranges)[i];
      // An empty range deletes the character after the caret.
      int32_t length = std::max(1, std::abs(range->Length()));
      const int32_t from = range->From();
      const int32_t documentEnd = pieceTable->DocumentEndLogPosition();
      // Worked out before the clamp and the deletion, which change the values it compares. With a
      // document from 0 to 10, a range of length 11 takes in the final mark and resets the
      // formatting; one of length 10 does not. An empty range in an empty document also counts, so
      // Delete there still clears formatting and numbering.
      const bool reset = (from == pieceTable->DocumentStartLogPosition() &&
                          from + range->Length() == documentEnd + 1) ||
                         (range->Length() == 0 && pieceTable->IsEmpty());
      bool last;
      ClampDeletionAtDocumentEnd(pieceTable, from, length, last);
      // A caret at the document end arrives here with length 0, as the one character after it
      // would be the final mark.
      if (length > 0)
        DeleteRange(from, length, last);
      if (reset) {
        // Deleting everything leaves one plain empty paragraph.
        TdxTextRunBase* run = pieceTable->Runs()->Last();
        // The final paragraph mark survives the clamp together with its run and paragraph, so
        // styles, direct formatting, tabs and numbering have to be cleared one by one.
        run->SetCharacterStyleIndex(0);
        run->ResetCharacterProperties();
        TdxParagraph* paragraph = static_cast<TdxParagraph*>(pieceTable->Paragraphs()->Last());
        paragraph->SetParagraphStyleIndex(0);
        paragraph->ParagraphProperties()->Reset();
        paragraph->SetOwnTabs(TdxTabFormattingInfo());
        if (paragraph->IsInList())
          pieceTable->RemoveNumberingFromParagraph(paragraph);
      }
    }
  }
  FinishDeletion();
}

// ---- TdxDeleteBackCoreCommand -----------------------------------------------

bool TdxDeleteBackCoreCommand::CanMoveFrom(const TdxDocumentModelPosition& APosition) {
  if (IsSingleEmptySelection()) {
    TdxPieceTable* pieceTable = ActivePieceTable();
    // Tests the character before the caret: 4 for a caret at 5. At the document start there is
    // none, so the first position is tested instead, which still lets Backspace remove numbering
    // there.
    return IsContentEditable() &&
           pieceTable->CanEditRangeLength(std::max(pieceTable->DocumentStartLogPosition(),
                                                   DocumentModel()->Selection()->Start() - 1),
                                          1);
  }
  return TdxDeleteCommandBase::CanMoveFrom(APosition);
}

// True only at the very start of a list paragraph; anywhere else in it Backspace deletes a
// character as usual.
bool TdxDeleteBackCoreCommand::ShouldRemoveNumbering(int32_t ALogPosition,
                                                     TdxParagraph* AParagraph) {
  return AParagraph->IsInList() && AParagraph->LogPosition() == ALogPosition;
}

void TdxDeleteBackCoreCommand::DeleteModel() {
  TdxPieceTable* pieceTable = ActivePieceTable();
  std::unique_ptr<TdxSelectionRangeCollection> ranges =
      DocumentModel()->Selection()->GetSortedSelectionCollection();
  if (CanDeleteRanges(*ranges)) {
    for (int32_t i = ranges->Count() - 1; i >= 0; --i) {
      const TdxSelectionRange* range = (*ranges)[i];
      // Unlike in the Delete command, the length is not raised to 1: zero marks a bare caret,
      // which the lines after the non-empty case handle.
      int32_t length = range->Length();
      const int32_t from = range->From();
      bool last;
      ClampDeletionAtDocumentEnd(pieceTable, from, length, last);
      if (length > 0) {
        // Goes straight to DeleteRangeCore because DeleteRange has no way to ask for the backspace
        // mode.
        DeleteRangeCore(from, length, last, true);
        continue;
      }
      TdxParagraph* paragraph = DeleteCommandParagraphAt(pieceTable, from);
      // Numbering goes before any text, so at the start of a list paragraph one press drops the
      // number and leaves the paragraph mark before it alone. Otherwise the character at from - 1
      // goes: 4 for a caret at 5.
      if (from > pieceTable->DocumentStartLogPosition()) {
        if (ShouldRemoveNumbering(from, paragraph))
          pieceTable->RemoveNumberingFromParagraph(paragraph);
        else
          DeleteRange(from - 1, 1, false);
      } else if (paragraph->IsInList()) {
        // Nothing precedes the document start, so numbering is all that can be removed here.
        pieceTable->RemoveNumberingFromParagraph(paragraph);
      }
    }
  }
  FinishDeletion();
}

// ---- Word deletion ------------------------------------------------------------

int32_t TdxDeleteWordCoreCommand::WordEnd(int32_t AStart) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxWordsDocumentModelIterator words(pieceTable);
  TdxDocumentModelPosition position = PositionAt(AStart);
  // Captures position by reference, so it must be called before a SkipForward moves it; each
  // return through it below keeps to that.
  auto fallback = [&] { return words.MoveForward(position).LogPosition(); };
  // The steps below read the characters at AStart and AStart - 1, which the two ends of the
  // document do not both offer.
  if (AStart <= pieceTable->DocumentStartLogPosition() ||
      AStart >= pieceTable->DocumentEndLogPosition())
    return fallback();
  TdxCharactersDocumentModelIterator characters(pieceTable);
  if (words.IsInsideWord(position)) {
    // The spaces after the word stay.
    words.SkipForward(characters, position, TdxWordsDocumentModelIterator::IsNotNonWordsSymbols);
    return position.LogPosition();
  }
  const Char current = words.GetCharacter(position);
  // A caret on the space right after a word takes the spaces and the next word. In "one two three"
  // with the caret at 3, the skips reach 4 and then 7, so " two" goes and "one three" is left.
  if (TdxWordsDocumentModelIterator::IsSpace(current) &&
      TdxWordsDocumentModelIterator::IsNotNonWordsSymbols(
          words.GetCharacter(PositionAt(AStart - 1)))) {
    words.SkipForward(characters, position, TdxWordsDocumentModelIterator::IsSpace);
    words.SkipForward(characters, position, TdxWordsDocumentModelIterator::IsNotNonWordsSymbols);
    return position.LogPosition();
  }
  return fallback();
}

void TdxDeleteWordCoreCommand::DeleteModel() {
  // Works from the start of the selection only; its length plays no part.
  const int32_t start = DocumentModel()->Selection()->NormalizedStart();
  const int32_t end = WordEnd(start);
  // The whole stretch must be editable, or nothing is deleted. The first test covers an iterator
  // that could not move on.
  if (end > start && IsContentEditable() && ActivePieceTable()->CanEditRange(start, end))
    DeleteRange(start, end - start, false);
}

void TdxDeleteWordBackCoreCommand::DeleteModel() {
  const int32_t start = DocumentModel()->Selection()->NormalizedStart();
  TdxWordsDocumentModelIterator words(ActivePieceTable());
  // With the caret at 7 and the previous stop at 4, three characters go from 4, and the caret
  // lands there.
  const int32_t begin = words.MoveBack(PositionAt(start)).LogPosition();
  if (start - begin > 0 && IsContentEditable() && ActivePieceTable()->CanEditRange(begin, start))
    DeleteRange(begin, start - begin, false);
}

// ---- TdxDeleteNonEmptySelectionCommand --------------------------------------

TdxDeleteNonEmptySelectionCommand::TdxDeleteNonEmptySelectionCommand(IdxRichEditControl* AControl)
    : TdxDeleteCoreCommand(AControl) {}

TdxDeleteNonEmptySelectionCommand::~TdxDeleteNonEmptySelectionCommand() = default;

void TdxDeleteNonEmptySelectionCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  // A bare caret must leave this disabled, because the inherited DeleteModel would take the empty
  // range as one character to delete.
  AState->SetEnabled(IsContentEditable() && DocumentModel()->Selection()->Length() != 0);
  AState->SetVisible(true);
  AState->SetChecked(false);
  // Comes last so that the SetEnabled above cannot overwrite its result.
  ApplyDocumentProtectionToSelectedCharacters(AState);
}

// Reached twice in a normal run, from AfterUpdate and then from the guard in ExecuteCore. The flag
// lets only the first call through and is cleared before EndUpdate, so BeginUpdate and EndUpdate
// stay balanced even if EndUpdate throws.
void TdxDeleteNonEmptySelectionCommand::CloseModelUpdate() {
  if (!FModelUpdateOpen)
    return;
  FModelUpdateOpen = false;
  DocumentModel()->EndUpdate();
}

void TdxDeleteNonEmptySelectionCommand::ExecuteCore() {
  // The model update BeforeUpdate opens is closed by AfterUpdate, which a
  // raising deletion never reaches; left open, the model would stay in an
  // update for good and nothing would be laid out again.
  ScopeClose close([this] { CloseModelUpdate(); });
  TdxDeleteCoreCommand::ExecuteCore();
}

void TdxDeleteNonEmptySelectionCommand::BeforeUpdate() {
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  FModelUpdateOpen = true;
  TdxSelection* selection = model->Selection();
  TdxPieceTable* pieceTable = ActivePieceTable();
  // Has to be captured before the deletion removes the character. For a selection from 3 to 8 the
  // position is 4, just past the first selected character, and never beyond the document end.
  if (FRestoreInputPositionFormatting)
    if (TdxCaretPosition* caret = CaretPosition())
      FInitialInputPosition = caret->CreateInputPosition(
          std::min(selection->NormalizedStart() + 1, pieceTable->DocumentEndLogPosition()));
  // Cleared first so that a table from an earlier run cannot carry over. The choice is made here
  // because the selection is collapsed by the time AfterUpdate runs.
  FSelectedTable = nullptr;
  if (auto* cells = dynamic_cast<TdxSelectedCellsCollection*>(selection->SelectedCells()))
    if (cells->RowsCount() > 0 && cells->IsSelectedEntireTable())
      FSelectedTable = cells->FirstSelectedCell()->Table();
}

void TdxDeleteNonEmptySelectionCommand::DeleteRange(int32_t ALogPosition, int32_t ALength,
                                                    bool ALastParagraphSelected) {
  // A wholly selected table goes with its rows.
  DeleteRangeCore(ALogPosition, ALength, ALastParagraphSelected, FSelectedTable != nullptr);
}

void TdxDeleteNonEmptySelectionCommand::AfterUpdate() {
  // The emptied table leaves the collection while the model update is still open; a table that
  // kept any row stays.
  if (FSelectedTable && FSelectedTable->Rows().Count() == 0)
    ActivePieceTable()->DeleteTableFromTableCollection(FSelectedTable);
  FSelectedTable = nullptr;
  CloseModelUpdate();
  // The formatting goes to the input position the caret has after the deletion, hence the copy
  // after the update is closed.
  if (FRestoreInputPositionFormatting && FInitialInputPosition)
    if (TdxCaretPosition* caret = CaretPosition())
      caret->GetInputPosition()->CopyFormattingFrom(*FInitialInputPosition);
}

void TdxDeleteNonEmptySelectionCommandKeepSingleImage::ExecuteCore() {
  TdxSelection* selection = DocumentModel()->Selection();
  // Only a lone selected character qualifies; a picture selected together with text is deleted
  // with it.
  if (selection->Items()->Count() == 1 && selection->Length() == 1) {
    TdxPieceTable* pieceTable = ActivePieceTable();
    TdxTextRunBase* run =
        pieceTable->Runs()->GetItem(PositionAt(selection->NormalizedStart()).RunIndex());
    auto* anchor = dynamic_cast<TdxFloatingObjectAnchorRun*>(run);
    // A floating object without picture content gets no such care and is deleted. The same happens
    // to a picture when the shrink command cannot execute.
    if (dynamic_cast<TdxInlinePictureRun*>(run) || (anchor && anchor->PictureContent())) {
      TdxShrinkSelectionToStartCommand shrink(Control());
      if (shrink.CanExecute()) {
        shrink.Execute();
        return;
      }
    }
  }
  TdxDeleteNonEmptySelectionCommand::ExecuteCore();
}

void TdxDeleteSelectionKeepLastParagraphCommand::DeleteRange(int32_t ALogPosition, int32_t ALength,
                                                             bool ALastParagraphSelected) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  if (ALength > 0) {
    TdxParagraph* paragraph = DeleteCommandParagraphAt(pieceTable, ALogPosition + ALength - 1);
    // For a paragraph at 0 to 5 with its mark at 5, a range of length 6 from 0 is cut to 5 and the
    // mark stays. Marks inside table cells are not spared. Nor is the mark before an empty last
    // paragraph when the selection reached past the document end: the final mark already remains,
    // and keeping both would leave two empty paragraphs.
    if (ALogPosition + ALength == paragraph->EndLogPosition() + 1 && !paragraph->GetCell() &&
        (!ALastParagraphSelected || !pieceTable->Paragraphs()->Last()->IsEmpty()))
      ALength = std::max(0, ALength - 1);
  }
  // Called even when the length has dropped to 0, since DeleteRangeCore also collapses the
  // selection.
  TdxDeleteNonEmptySelectionCommandKeepSingleImage::DeleteRange(ALogPosition, ALength,
                                                                ALastParagraphSelected);
}

// ---- TdxBackSpaceKeyCommand ---------------------------------------------------

void TdxBackSpaceKeyCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetEnabled(IsContentEditable());
  AState->SetVisible(true);
}

std::unique_ptr<TdxRichEditCommand> TdxBackSpaceKeyCommand::CreateDeleteBackCommand() {
  return std::make_unique<TdxDeleteBackCommand>(Control());
}

std::unique_ptr<TdxRichEditCommand> TdxBackSpaceKeyCommand::CreateDecrementIndentCommand() {
  return std::make_unique<TdxDecrementParagraphIndentCommand>(Control());
}

bool TdxBackSpaceKeyCommand::IsCaretAtCellBoundary() {
  TdxSelection* selection = DocumentModel()->Selection();
  if (selection->Length() != 0)
    return false;
  TdxPieceTable* pieceTable = ActivePieceTable();
  const int32_t caret = selection->Start();
  TdxParagraph* paragraph = DeleteCommandParagraphAt(pieceTable, caret);
  TdxTableCell* cell = paragraph->GetCell();
  // The first position of a cell is a boundary by itself. The comparison below would miss it at
  // position 0, where the caret's own paragraph is compared with itself.
  if (cell && paragraph->Index() == cell->StartParagraphIndex() &&
      paragraph->LogPosition() == caret)
    return true;
  // Also true just after a table: the caret's cell is null there while the character before it
  // lies in a cell.
  return DeleteCommandParagraphAt(pieceTable, std::max(0, caret - 1))->GetCell() != cell;
}

void TdxBackSpaceKeyCommand::ExecuteCore() {
  TdxSelection* selection = DocumentModel()->Selection();
  if (selection->Length() == 0) {
    TdxParagraph* paragraph = DeleteCommandParagraphAt(ActivePieceTable(), selection->Start());
    // Comes before the cell boundary test, so an indent can still be stepped back in the first
    // paragraph of a cell. List paragraphs skip this and lose their numbering first, through the
    // delete command below.
    if (paragraph->LogPosition() == selection->Start() && !paragraph->IsInList() &&
        (paragraph->LeftIndent() != 0 || paragraph->FirstLineIndent() != 0)) {
      std::unique_ptr<TdxRichEditCommand> indent = CreateDecrementIndentCommand();
      std::unique_ptr<IdxCommandUIState> state = indent->CreateDefaultCommandUIState();
      indent->ForceExecute(state.get());
      return;
    }
  }
  if (IsCaretAtCellBoundary())
    return;
  std::unique_ptr<TdxRichEditCommand> command = CreateDeleteBackCommand();
  // Handed on before execution so that the inner command runs with the same source type as the key
  // command.
  command->SetCommandSourceType(CommandSourceType());
  std::unique_ptr<IdxCommandUIState> state = command->CreateDefaultCommandUIState();
  command->ForceExecute(state.get());
}

// ---- The key multi-commands ---------------------------------------------------

void TdxDeleteCommand::CreateCommands() {
  // The order sets the priority, as the first available command is the one that runs. With the two
  // swapped, the deletion would win whenever it is available and the field would not be selected
  // first.
  Commands().Add(std::make_unique<TdxSelectFieldNextToCaretCommand>(Control()));
  Commands().Add(std::make_unique<TdxDeleteCoreCommand>(Control()));
}

void TdxDeleteBackCommand::CreateCommands() {
  // Backspace looks at the field before the caret, on the side from which it deletes.
  Commands().Add(std::make_unique<TdxSelectFieldPrevToCaretCommand>(Control()));
  Commands().Add(std::make_unique<TdxDeleteBackCoreCommand>(Control()));
}

void TdxDeleteWordCommand::CreateCommands() {
  Commands().Add(std::make_unique<TdxSelectFieldNextToCaretCommand>(Control()));
  Commands().Add(std::make_unique<TdxDeleteWordCoreCommand>(Control()));
}

void TdxDeleteWordBackCommand::CreateCommands() {
  Commands().Add(std::make_unique<TdxSelectFieldPrevToCaretCommand>(Control()));
  Commands().Add(std::make_unique<TdxDeleteWordBackCoreCommand>(Control()));
}

} // namespace zendrel
