/*
 * Indents the selected paragraphs or takes the indent back, picking one of three commands to do
 * the work. ExecuteCore looks at the selection: plain or mixed paragraphs get a new left indent,
 * while paragraphs that are all in lists are handled by whether the list starts there. The
 * increment and decrement classes supply the matching command for each case and decide how it is
 * run.
 */
#include "engine/commands/IndentCommands.h"

#include "engine/commands/NumberingListCommands.h"

#include "engine/commands/ParagraphCommands.h"

#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/options/CapabilitiesOptions.h"

namespace zendrel {

void TdxChangeIndentCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  ApplyCommandRestrictionOnEditableControl(
      AState, Options()->DocumentCapabilities()->ParagraphFormatting());
  ApplyDocumentProtectionToSelectedParagraphs(AState);
}

int32_t TdxChangeIndentCommand::StartParagraphIndex() const {
  TdxSelection* selection = DocumentModel()->Selection();
  return ActivePieceTable()->FindParagraphIndex(selection->NormalizedStart());
}

int32_t TdxChangeIndentCommand::EndParagraphIndex() const {
  TdxSelection* selection = DocumentModel()->Selection();
  const int32_t start = selection->NormalizedStart();
  const int32_t end = selection->NormalizedEnd();
  // A selection ending right after a paragraph mark stays out of the next.
  if (end > 0 && end != start)
    return ActivePieceTable()->FindParagraphIndex(end - 1);
  // An empty selection is looked up at the caret itself. Stepping back from a caret at a
  // paragraph's start would give the paragraph before it.
  return ActivePieceTable()->FindParagraphIndex(end);
}

bool TdxChangeIndentCommand::IsAllSelectedParagraphsInList() {
  const int32_t start = StartParagraphIndex();
  const int32_t end = EndParagraphIndex();
  TdxSimpleParagraphCollection* paragraphs = ActivePieceTable()->Paragraphs();
  // The end index is included. One paragraph outside a list is enough to have the whole selection
  // treated as plain paragraphs.
  for (int32_t i = start; i <= end; ++i)
    if (!paragraphs->GetItem(i)->IsInList())
      return false;
  return true;
}

// Whether no paragraph before the selection belongs to the same list as its first paragraph.
// ProcessNumerationParagraphs calls this once all selected paragraphs are known to be in lists, so
// the list index read here is a real one.
bool TdxChangeIndentCommand::IsFirstParagraphInList() {
  const int32_t start = StartParagraphIndex();
  if (start == 0)
    return true;
  TdxSimpleParagraphCollection* paragraphs = ActivePieceTable()->Paragraphs();
  const int32_t list = paragraphs->GetItem(start)->GetNumberingListIndex();
  // The search goes back to the first paragraph and does not stop at plain text or other lists. A
  // member of the list far above still makes the answer false.
  for (int32_t i = start - 1; i >= 0; --i) {
    TdxSimpleParagraph* paragraph = paragraphs->GetItem(i);
    if (paragraph->IsInList() && paragraph->GetNumberingListIndex() == list)
      return false;
  }
  return true;
}

// True only for a bare caret at the very start of its paragraph.
bool TdxChangeIndentCommand::SelectionBeginFirstRowStartPos() {
  TdxSelection* selection = DocumentModel()->Selection();
  if (selection->Length() != 0)
    return false;
  TdxSimpleParagraphCollection* paragraphs = ActivePieceTable()->Paragraphs();
  return selection->Start() == paragraphs->GetItem(StartParagraphIndex())->LogPosition();
}

void TdxChangeIndentCommand::ExecuteCore() {
  if (IsAllSelectedParagraphsInList())
    ProcessNumerationParagraphs();
  else
    ChangeParagraphLeftIndent();
}

void TdxChangeIndentCommand::ProcessNumerationParagraphs() {
  if (IsFirstParagraphInList())
    ChangeNumerationParagraphIndent();
  else
    ChangeNumerationFromParagraph();
}

// ---- The chosen commands -------------------------------------------------------

std::unique_ptr<TdxRichEditCommand>
TdxIndentStepCommands::CreateNumerationParagraphIndentCommand() {
  // A null command means there is nothing to run for this case: the callers below test for it and
  // do nothing.
  return nullptr;
}
std::unique_ptr<TdxRichEditCommand> TdxIndentStepCommands::CreateNumerationFromParagraphCommand() {
  return nullptr;
}
std::unique_ptr<TdxRichEditCommand> TdxIndentStepCommands::CreateParagraphLeftIndentCommand() {
  return nullptr;
}

void TdxIndentStepCommands::ChangeNumerationParagraphIndent() {
  // The command is owned here and lives until RunChosen returns, so RunChosen must not keep the
  // pointer.
  if (std::unique_ptr<TdxRichEditCommand> command = CreateNumerationParagraphIndentCommand())
    RunChosen(command.get());
}

void TdxIndentStepCommands::ChangeNumerationFromParagraph() {
  if (std::unique_ptr<TdxRichEditCommand> command = CreateNumerationFromParagraphCommand())
    RunChosen(command.get());
}

void TdxIndentStepCommands::ChangeParagraphLeftIndent() {
  if (std::unique_ptr<TdxRichEditCommand> command = CreateParagraphLeftIndentCommand())
    RunChosen(command.get());
}

std::unique_ptr<TdxRichEditCommand>
TdxIncrementIndentCommand::CreateNumerationParagraphIndentCommand() {
  return std::make_unique<TdxIncrementNumerationParagraphIndentCommand>(Control());
}
std::unique_ptr<TdxRichEditCommand>
TdxIncrementIndentCommand::CreateNumerationFromParagraphCommand() {
  return std::make_unique<TdxIncrementNumerationFromParagraphCommand>(Control());
}
std::unique_ptr<TdxRichEditCommand> TdxIncrementIndentCommand::CreateParagraphLeftIndentCommand() {
  return std::make_unique<TdxIncrementParagraphLeftIndentCommand>(Control());
}

void TdxIncrementIndentCommand::RunChosen(TdxRichEditCommand* ACommand) {
  ACommand->Execute();
}

std::unique_ptr<TdxRichEditCommand>
TdxDecrementIndentCommand::CreateNumerationParagraphIndentCommand() {
  return std::make_unique<TdxDecrementNumerationParagraphIndentCommand>(Control());
}
std::unique_ptr<TdxRichEditCommand>
TdxDecrementIndentCommand::CreateNumerationFromParagraphCommand() {
  return std::make_unique<TdxDecrementNumerationFromParagraphCommand>(Control());
}
std::unique_ptr<TdxRichEditCommand> TdxDecrementIndentCommand::CreateParagraphLeftIndentCommand() {
  return std::make_unique<TdxDecrementParagraphLeftIndentCommand>(Control());
}

void TdxDecrementIndentCommand::RunChosen(TdxRichEditCommand* ACommand) {
  // Unlike the increment, this goes through ForceExecute, which needs a state object. The state is
  // owned here for the length of the call.
  std::unique_ptr<IdxCommandUIState> state = ACommand->CreateDefaultCommandUIState();
  ACommand->ForceExecute(state.get());
}

} // namespace zendrel
