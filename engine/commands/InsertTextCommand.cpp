/*
 * Inserts text, tabs, symbols and paragraph marks at the selection end, and provides the undoable
 * commands that wrap those insertions. A core command changes the model in ChangeModel, which
 * PerformModifyModel runs inside a model update before it brings the visible layout up to date.
 * The transacted commands put a selection-deleting command in front of the core, so typed content
 * replaces what was selected. The caret's input position is shared state: it carries the typing
 * formatting from one insertion to the next. Overtype, tab and symbol reuse the text path and
 * change only its hooks.
 */
#include "engine/commands/InsertTextCommand.h"

#include <algorithm>

#include "engine/commands/CharacterCommands.h"
#include "engine/commands/DeleteCommands.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/layout/Box.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelChangeActions.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/InputPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/RichEditDocumentHistory.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/tables/Table.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

// ---- TdxInsertObjectCommandBase -----------------------------------------------

TdxDocumentLayoutDetailsLevel TdxInsertObjectCommandBase::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::None;
}

// The position is not looked at: whether editing is allowed depends on the content and the
// selection alone. Overtype adds a test of the text it would replace.
bool TdxInsertObjectCommandBase::CanMoveFrom(const TdxDocumentModelPosition&) {
  return IsContentEditable() && CanEditSelection();
}

int32_t TdxInsertObjectCommandBase::MoveFrom(const TdxDocumentModelPosition& APosition) {
  return APosition.LogPosition();
}

void TdxInsertObjectCommandBase::PerformModifyModel() {
  TdxDocumentModel* model = DocumentModel();
  {
    // The inner block makes EndUpdate run before the layout is asked for below; formatting inside
    // the update would work on a change that is not finished.
    model->BeginUpdate();
    ScopeClose endUpdate([model] { model->EndUpdate(); });
    ChangeModel();
  }
  if (TdxRichEditView* view = ActiveView())
    view->EnforceFormattingCompleteForVisibleArea();
}

// Answers null, the caret's own input position, or a new one held by AOwn. In the last case the
// pointer lives only as long as AOwn, so the caller must keep that variable until it is done with
// the result.
TdxInputPosition*
TdxInsertObjectCommandBase::InputPositionAt(int32_t ALogPosition,
                                            std::unique_ptr<TdxInputPosition>& AOwn) {
  TdxCaretPosition* caret = CaretPosition();
  if (!caret)
    return nullptr;
  // Sources other than the keyboard go through the Try variant and accept null, in which case the
  // callers insert by plain log position.
  TdxInputPosition* input = CommandSourceType() == TdxCommandSourceType::Keyboard
                                ? caret->GetInputPosition()
                                : caret->TryGetInputPosition();
  if (input &&
      (input->PieceTable() != ActivePieceTable() || input->LogPosition() != ALogPosition)) {
    // The caret's typing formatting belongs to another place.
    AOwn = caret->CreateInputPosition(ALogPosition);
    input = AOwn.get();
  }
  return input;
}

// Both callers request this before they insert, inside the update that PerformModifyModel has
// open.
void TdxInsertObjectCommandBase::RequestAutoCorrect() {
  ActivePieceTable()->ApplyChangesCore(
      TdxDocumentModelChangeActions{TdxDocumentModelChangeAction::ApplyAutoCorrect}, -1, -1);
}

// ---- Text ------------------------------------------------------------------------

bool TdxInsertTextCoreBaseCommand::AppliesAutoCorrect() const {
  return CommandSourceType() != TdxCommandSourceType::Unknown;
}

void TdxInsertTextCoreBaseCommand::ChangeModel() {
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxSelection* selection = DocumentModel()->Selection();
  // A selection that holds the final paragraph mark ends past the last position, so the end is
  // limited before its run is looked up.
  const int32_t end = std::min(selection->End(), pieceTable->DocumentEndLogPosition());
  const TdxDocumentModelPosition position = PositionAt(end);
  // Where the run does not let the caret stand before it, nothing is inserted and no
  // autocorrection is requested.
  if (!pieceTable->Runs()->GetItem(position.RunIndex())->CanPlaceCaretBefore())
    return;
  if (AppliesAutoCorrect())
    RequestAutoCorrect();
  InsertTextAtCaret();
}

// Inserts at the selection end and leaves any selected text alone; removing that is the job of the
// command that runs before this one. With the end at 10 and a text of three characters, the caret
// finishes at 13. An empty text returns before the history or the selection is touched.
void TdxInsertTextCoreBaseCommand::InsertTextAtCaret() {
  const String text = InsertedText();
  if (text.empty())
    return;
  TdxDocumentModel* model = DocumentModel();
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxSelection* selection = model->Selection();
  const bool forceVisible = GetForceVisible();
  if (ResetsRunMerging())
    model->ResetMerging();
  const int32_t length = static_cast<int32_t>(text.size());
  const int32_t position = selection->End();
  // The selection before the text is kept in the step; it also keeps the
  // step apart: text that only grows the run of the previous step would
  // otherwise join that step, and two typed words would undo as one. The
  // rest of a word does join its first part's step.
  if (!ContinuesWord() || !ContinuesTypingAt(position))
    model->History()->Add(std::make_unique<TdxRichEditSelectionHistoryItem>(pieceTable))->Execute();
  // Declared outside the branch because input may point into it until the insertion is finished.
  std::unique_ptr<TdxInputPosition> own;
  // Only a plain caret uses typing formatting. With a selection, input stays null and the text
  // goes in by position.
  TdxInputPosition* input = selection->Length() == 0 ? InputPositionAt(position, own) : nullptr;
  if (input) {
    pieceTable->InsertText(*input, text, forceVisible);
    // Typing goes on after the text with the same formatting.
    if (input != own.get())
      input->SetLogPosition(position + length);
  } else {
    pieceTable->InsertText(position, text, forceVisible);
  }
  // Runs while the selection still has its old value; overtype uses this hook to delete the
  // characters that follow the new text.
  AfterTextInserted(position, length);
  selection->SetInterval(position + length, position + length);
  if (ResetsRunMerging())
    model->ResetMerging();
}

// True only for keyboard input at a plain caret, when the piece table still records a last
// inserted run whose position equals APosition. Moving the caret elsewhere breaks the match, and
// the next text then starts its own undo step.
bool TdxInsertTextCoreBaseCommand::ContinuesTypingAt(int32_t APosition) {
  if (CommandSourceType() != TdxCommandSourceType::Keyboard ||
      DocumentModel()->Selection()->Length() != 0)
    return false;
  const TdxLastInsertedRunInfo* info = ActivePieceTable()->LastInsertedRunInfo();
  return info->Run() && info->LogPosition() == APosition;
}

void TdxInsertTextCoreCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxInsertTextCoreBaseCommand::UpdateUIStateCore(AState);
  // The text test can only narrow the state: a command the inherited checks have disabled stays
  // disabled.
  if (AState->Enabled())
    AState->SetEnabled(IsContentEditable() && !FText.empty());
  ApplyDocumentProtectionToSelectedCharacters(AState);
}

// Counts how many of the next ALength characters can be replaced, stopping at the first run that
// is neither plain text nor an inline object, such as a paragraph mark. From position 12 in a run
// that starts at 10, the sum begins at -2; a run length of 5 brings it to 3. If ALength is 4 and
// another text run of 10 follows, the sum reaches 13 and is cut to 4; if a paragraph mark follows,
// the answer is 3.
int32_t TdxOvertypeTextCoreCommand::OverwritableLength(int32_t ALogPosition, int32_t ALength) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  // Past the final mark (a selection that holds it) nothing is left.
  if (ALogPosition > pieceTable->DocumentEndLogPosition())
    return 0;
  const TdxDocumentModelPosition position = PositionAt(ALogPosition);
  int32_t sum = -(ALogPosition - position.RunStartLogPosition());
  const int32_t lastRun = pieceTable->Runs()->Count() - 1;
  for (int32_t i = position.RunIndex(); i <= lastRun && sum < ALength; ++i) {
    TdxTextRunBase* run = pieceTable->Runs()->GetItem(i);
    // The typeid comparison accepts exactly TdxTextRun, so runs derived from it end the count,
    // while the cast also accepts classes derived from the inline object run.
    if (typeid(*run) != typeid(TdxTextRun) && !dynamic_cast<TdxInlineObjectRun*>(run))
      break;
    sum += run->Length();
  }
  // The lower bound matters when the first run already stops the loop: the sum is then still zero
  // or negative.
  return std::clamp(sum, 0, ALength);
}

// Overtype also deletes, so the characters about to be replaced must be editable too. They are
// measured here from the selection end, before the new text goes in.
bool TdxOvertypeTextCoreCommand::CanMoveFrom(const TdxDocumentModelPosition& APosition) {
  if (!TdxInsertTextCoreCommand::CanMoveFrom(APosition))
    return false;
  const int32_t end = DocumentModel()->Selection()->End();
  return ActivePieceTable()->CanEditRangeLength(
      end, OverwritableLength(end, static_cast<int32_t>(Text().size())));
}

// The new text is already in place, so the old text starts ALength further on. Three characters
// inserted at 5 mean that counting and deleting begin at 8. Near a paragraph end fewer characters
// go than came in, and the rest simply lengthens the line.
void TdxOvertypeTextCoreCommand::AfterTextInserted(int32_t ALogPosition, int32_t ALength) {
  const int32_t overwritten = OverwritableLength(ALogPosition + ALength, ALength);
  if (overwritten > 0)
    ActivePieceTable()->DeleteContent(ALogPosition + ALength, overwritten, false, false, false,
                                      true);
}

// The inserted string comes from the behavior options, so it need not be a single tab character;
// an empty marker inserts nothing.
String TdxInsertTabCoreCommand::InsertedText() {
  return Options()->Behavior()->TabMarker();
}

void TdxInsertTabCoreCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxInsertTextCoreBaseCommand::UpdateUIStateCore(AState);
  ApplyCommandRestrictionOnEditableControl(AState, Options()->DocumentCapabilities()->TabSymbol(),
                                           AState->Enabled());
  ApplyDocumentProtectionToSelectedCharacters(AState);
}

// ---- Paragraphs -------------------------------------------------------------------

TdxInsertParagraphCoreCommand::TdxInsertParagraphCoreCommand(IdxRichEditControl* AControl)
    : TdxInsertObjectCommandBase(AControl) {}

TdxInsertParagraphCoreCommand::~TdxInsertParagraphCoreCommand() = default;

bool TdxInsertParagraphCoreCommand::AppliesAutoCorrect() const {
  return CommandSourceType() != TdxCommandSourceType::Unknown;
}

// A clone is taken because the caret's own input position changes with the insertion; AfterUpdate
// needs the formatting as it was before.
void TdxInsertParagraphCoreCommand::BeforeUpdate() {
  if (TdxCaretPosition* caret = CaretPosition())
    FOldInputPosition = caret->GetInputPosition()->Clone();
}

// Splits the paragraph at the selection end, then adjusts the new paragraph's style and, at
// certain table starts, moves the split-off paragraph out of the table. The order matters: the
// table step undoes the caret move made right after the insertion.
void TdxInsertParagraphCoreCommand::ChangeModel() {
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxSelection* selection = DocumentModel()->Selection();
  int32_t position = selection->End();
  if (AppliesAutoCorrect())
    RequestAutoCorrect();
  // Hidden text at the document start: the new paragraph goes before it.
  IdxVisibleTextFilter* filter = pieceTable->VisibleTextFilter();
  if (position != 1 && !filter->IsRunVisible(0) &&
      filter->GetPrevVisibleLogPosition(position, false) == 0)
    position = 0;
  const bool forceVisible = GetForceVisible();
  std::unique_ptr<TdxInputPosition> own;
  TdxInputPosition* input = selection->Length() == 0 ? InputPositionAt(position, own) : nullptr;
  TdxParagraph* paragraph =
      input
          ? static_cast<TdxParagraph*>(pieceTable->InsertParagraph(*input, position, forceVisible))
          : pieceTable->InsertParagraph(position, forceVisible);
  // The caret goes behind the new mark: a split at 20 puts it at 21, the start of the following
  // paragraph.
  selection->SetInterval(position + 1, position + 1);
  const int32_t index = paragraph->Index();
  // A heading followed by its next style: the new empty paragraph takes it.
  if (index + 1 < pieceTable->Paragraphs()->Count()) {
    auto* next = static_cast<TdxParagraph*>(pieceTable->Paragraphs()->GetItem(index + 1));
    TdxParagraphStyle* style = paragraph->ParagraphStyle();
    // A length of at most 1 means the paragraph holds nothing but its mark, so splitting a heading
    // in the middle leaves the style of its second half alone. A style that names itself as the
    // next one needs no change.
    if (next->Length() <= 1 && style && style->NextParagraphStyle() &&
        style->NextParagraphStyle() != style) {
      // Direct paragraph formatting is cleared first, since it would otherwise override what the
      // next style sets.
      next->ParagraphProperties()->Reset();
      next->SetParagraphStyleIndex(
          DocumentModel()->ParagraphStyles()->IndexOf(style->NextParagraphStyle()));
    }
  }
  // Enter at the start of a table that opens the document, its parent cell
  // or follows another table: the new paragraph stays above the table.
  if (position == paragraph->LogPosition())
    if (TdxTableCell* cell = paragraph->GetCell()) {
      TdxTable* table = cell->Table();
      bool picked = index == 0;
      if (!picked && table->ParentCell() && table->ParentCell()->StartParagraphIndex() == index)
        picked = true;
      // Two tables count as adjacent only when the paragraph just before belongs to a different
      // table of the same nesting level.
      if (!picked && index > 0) {
        TdxTableCell* previous =
            static_cast<TdxParagraph*>(pieceTable->Paragraphs()->GetItem(index - 1))->GetCell();
        picked = previous && previous->Table() != table &&
                 previous->Table()->NestedLevel() == table->NestedLevel();
      }
      // The paragraph must also be the first of its cell, since moving the cell's start is what
      // takes it out of the table.
      if (picked && cell->StartParagraphIndex() == index) {
        // Puts the caret back by one, from position + 1 to position, so it stands in the paragraph
        // that ends up above the table.
        selection->SetInterval(selection->Start() - 1, selection->End() - 1);
        // The cell now begins one paragraph later. With the new paragraph at index 0, the cell
        // starts at 1 and paragraph 0 lies outside the table.
        pieceTable->ChangeCellStartParagraphIndex(cell, index + 1);
        if (paragraph->IsInList())
          pieceTable->RemoveNumberingFromParagraph(paragraph);
      }
    }
}

// Gives the caret at its new place the typing formatting saved by BeforeUpdate, so text typed
// after Enter looks like the text before it. The caret is brought up to date first, because the
// copy must land in the input position that belongs to the new place.
void TdxInsertParagraphCoreCommand::AfterUpdate() {
  TdxCaretPosition* caret = CaretPosition();
  if (!caret || !FOldInputPosition)
    return;
  UpdateCaretPosition(TdxDocumentLayoutDetailsLevel::Character);
  caret->GetInputPosition()->CopyFormattingFrom(*FOldInputPosition);
}

void TdxInsertParagraphCoreCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxInsertObjectCommandBase::UpdateUIStateCore(AState);
  ApplyCommandRestrictionOnEditableControl(AState, Options()->DocumentCapabilities()->Paragraphs(),
                                           AState->Enabled());
  ApplyDocumentProtectionToSelectedCharacters(AState);
}

// ---- Symbols ----------------------------------------------------------------------

std::unique_ptr<IdxCommandUIState> TdxInsertSymbolCoreCommand::CreateDefaultCommandUIState() {
  return std::make_unique<TdxInsertSymbolCommandUIState>();
}

void TdxInsertSymbolCoreCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxInsertTextCoreBaseCommand::UpdateUIStateCore(AState);
  // ForceExecute can take a symbol only from this kind of state, so any other kind leaves the
  // command disabled.
  if (!dynamic_cast<IdxInsertSymbolCommandUIState*>(AState))
    AState->SetEnabled(false);
}

void TdxInsertSymbolCoreCommand::ForceExecute(IdxCommandUIState* AState) {
  auto* state = dynamic_cast<IdxInsertSymbolCommandUIState*>(AState);
  if (!state)
    return;
  // Stored before the inherited call, because that call leads to ChangeModel, which reads the font
  // name from it.
  FSymbolInfo = state->Value();
  TdxInsertTextCoreBaseCommand::ForceExecute(AState);
}

// Inserts the symbol through the text path, then applies its font by briefly selecting it. An
// unchanged selection end means nothing went in, and an empty font name keeps the current typing
// font; both cases stop early.
void TdxInsertSymbolCoreCommand::ChangeModel() {
  TdxSelection* selection = DocumentModel()->Selection();
  const int32_t endBefore = selection->End();
  TdxInsertTextCoreBaseCommand::ChangeModel();
  if (selection->End() == endBefore || FSymbolInfo.FontName.empty())
    return;
  const bool usePreviousBoxBounds = selection->UsePreviousBoxBounds();
  const int32_t end = selection->End();
  // The font command works on the selection, so the last inserted character is selected: after an
  // insertion at 10 the end is 11 and the selection runs from 10 to 11.
  selection->SetStart(end - 1);
  TdxChangeFontNameCommand font(Control());
  if (font.CanExecute()) {
    TdxDefaultValueBasedCommandUIState<String> fontState(FSymbolInfo.FontName);
    font.ForceExecute(&fontState);
  }
  // The caret and the flag saved above are restored in one selection update, so the temporary
  // selection leaves no trace in either.
  selection->BeginUpdate();
  selection->SetInterval(end, end);
  selection->SetUsePreviousBoxBounds(usePreviousBoxBounds);
  selection->EndUpdate();
}

// ---- TdxTransactedInsertObjectCommand --------------------------------------------

void TdxTransactedInsertObjectCommand::CreateCommands() {
  Commands().Add(MakeDeleteSelectionCommand());
  AddCoreCommands();
}

std::unique_ptr<TdxRichEditCommand> TdxTransactedInsertObjectCommand::MakeDeleteSelectionCommand() {
  std::unique_ptr<TdxDeleteNonEmptySelectionCommand> command =
      KeepsLastParagraphMark()
          ? std::make_unique<TdxDeleteSelectionKeepLastParagraphCommand>(Control())
          : std::make_unique<TdxDeleteNonEmptySelectionCommand>(Control());
  command->SetRestoreInputPositionFormatting(true);
  return command;
}

void TdxTransactedInsertObjectCommand::AddCoreCommands() {
  Commands().Add(MakeCoreCommand());
}

// Answers null while fewer than two commands are present, since a lone entry would be the deletion
// and not a core.
TdxRichEditCommand* TdxTransactedInsertObjectCommand::CoreCommand() {
  TdxCommandCollection& commands = Commands();
  return commands.Count() < 2 ? nullptr
                              : static_cast<TdxRichEditCommand*>(commands[commands.Count() - 1]);
}

// The command is available exactly when its core is; the deleting command has no say, so an empty
// selection does not disable typing. The core is asked with a state of its own kind, and only the
// enabled and visible flags are copied back.
void TdxTransactedInsertObjectCommand::UpdateUIState(IdxCommandUIState* AState) {
  TdxRichEditCommand* core = CoreCommand();
  if (!core) {
    TdxTransactedMultiCommand::UpdateUIState(AState);
    return;
  }
  std::unique_ptr<IdxCommandUIState> state = core->CreateDefaultCommandUIState();
  core->UpdateUIState(state.get());
  AState->SetEnabled(state->Enabled());
  AState->SetVisible(state->Visible());
}

// The text is held by the core command alone, and these accessors pass straight through to it. The
// cast relies on MakeCoreCommand supplying a TdxInsertTextCoreCommand or a class derived from it,
// as the overtype command does.
const String& TdxInsertTextCommand::Text() {
  return static_cast<TdxInsertTextCoreCommand*>(CoreCommand())->Text();
}

void TdxInsertTextCommand::SetText(const String& AValue) {
  static_cast<TdxInsertTextCoreCommand*>(CoreCommand())->SetText(AValue);
}

void TdxInsertTextCommand::SetContinuesWord(bool AValue) {
  static_cast<TdxInsertTextCoreCommand*>(CoreCommand())->SetContinuesWord(AValue);
}

std::unique_ptr<TdxRichEditCommand> TdxInsertTextCommand::MakeCoreCommand() {
  return std::make_unique<TdxInsertTextCoreCommand>(Control());
}

std::unique_ptr<TdxRichEditCommand> TdxOvertypeTextCommand::MakeCoreCommand() {
  return std::make_unique<TdxOvertypeTextCoreCommand>(Control());
}

std::unique_ptr<IdxCommandUIState> TdxInsertSymbolCommand::CreateDefaultCommandUIState() {
  // The same state type as the core creates, since the core refuses a state without the symbol
  // interface.
  return std::make_unique<TdxInsertSymbolCommandUIState>();
}

std::unique_ptr<TdxRichEditCommand> TdxInsertSymbolCommand::MakeCoreCommand() {
  return std::make_unique<TdxInsertSymbolCoreCommand>(Control());
}

} // namespace zendrel
