/*
 * Applies paragraph alignment, line spacing and indents to selected ranges, and tells the toggle
 * buttons whether the selection already has their value. A concrete command supplies a modifier
 * through CreateModifier; the generic base hands it to the piece table, and the toggle base uses
 * the same modifier to read values back. The indent steps gather candidate stops in FTabsList
 * first, then weigh the nearest stop against the next multiple of the default tab width. The
 * commands at the end hold no formatting of their own: they look at the first selected paragraph
 * and run a first-line or a left-indent command.
 */
#include "engine/commands/ParagraphCommands.h"

#include <algorithm>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/layout/Box.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/Page.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/ParagraphPropertyModifier.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"

namespace zendrel {

namespace {

// The largest int32_t, so as a left-indent limit it holds nothing back. NextTabStep also uses it
// as the ceiling for its 64-bit product.
constexpr int32_t ParagraphCommandsMaxLeftIndent = 2147483647;
// The limit for a first-line indent when no column width is at hand: the ruler and the decrement
// pass it directly, the increment only as the fallback of ColumnMaximum.
constexpr int32_t ParagraphCommandsMaxFirstLineIndent = 536870911;

} // namespace

// ---- The generic bases ----------------------------------------------------------------

template <class T>
TdxDocumentModelChangeActions TdxChangeParagraphFormattingCommandBase<T>::ModifyDocumentRange(
    const TdxDocumentModelPosition& AStart, const TdxDocumentModelPosition& AEnd,
    IdxCommandUIState* AState) {
  // Every call builds its own modifier and owns it until the formatting has been applied; the
  // piece table gets a plain pointer.
  std::unique_ptr<TdxParagraphPropertyModifier<T>> modifier = CreateModifier(AState);
  const int32_t start = AStart.LogPosition();
  // The length is at least 1, so a bare caret still formats its paragraph: start 10 and end 10
  // give a length of 1, start 10 and end 15 a length of 5. Members inherited from the template
  // base need this->, because unqualified names are not looked up in a dependent base.
  this->ActivePieceTable()->ApplyParagraphFormatting(start, std::max(1, AEnd.LogPosition() - start),
                                                     modifier.get());
  return {};
}

template <class T>
void TdxChangeParagraphFormattingCommandBase<T>::UpdateUIStateCore(IdxCommandUIState* AState) {
  this->ApplyCommandRestrictionOnEditableControl(
      AState, this->Options()->DocumentCapabilities()->ParagraphFormatting());
  // Protection is applied after the capability restriction, so that its result is not overwritten
  // by the earlier step. The indent commands below keep the same order.
  this->ApplyDocumentProtectionToSelectedParagraphs(AState);
}

template <class T>
TdxParagraph* TdxChangeParagraphFormattingCommandBase<T>::ParagraphAt(int32_t AIndex) const {
  // The collection hands out the general paragraph type, while modifiers and indent steps need
  // TdxParagraph. An item of another type raises the internal error, so callers use the result
  // without a null check.
  auto* paragraph =
      dynamic_cast<TdxParagraph*>(this->ActivePieceTable()->Paragraphs()->GetItem(AIndex));
  if (!paragraph)
    RaiseInternalError();
  return paragraph;
}

namespace {

// The same check as ParagraphAt, for a paragraph already in hand. IsChecked uses it on the
// pointers from GetRange and so avoids a lookup by index for each one.
TdxParagraph* ParagraphCommandsParagraph(TdxCustomParagraph* AParagraph) {
  auto* paragraph = dynamic_cast<TdxParagraph*>(AParagraph);
  if (!paragraph)
    RaiseInternalError();
  return paragraph;
}

} // namespace

template <class T>
void TdxToggleChangeParagraphFormattingCommandBase<T>::UpdateUIStateCore(
    IdxCommandUIState* AState) {
  TdxChangeParagraphFormattingCommandBase<T>::UpdateUIStateCore(AState);
  // The checked flag is more than display: the alignment modifier reads it to decide whether to
  // set the alignment or to take it back.
  AState->SetChecked(IsChecked());
}

template <class T>
bool TdxToggleChangeParagraphFormattingCommandBase<T>::IsChecked() {
  // True when within each selection item all paragraphs share one value and that value is the
  // command's own. Two centred paragraphs check the Center button; a centred and a left-aligned
  // one leave it unchecked. The first mismatch ends the walk, and with no selection items the
  // result is true.
  TdxPieceTable* pieceTable = this->ActivePieceTable();
  TdxSelectionItemList* items = this->GetSelectionItems();
  for (int32_t i = 0; i < items->Count(); ++i) {
    TdxSelectionItem* item = items->GetItem(i);
    const int32_t start = this->CalculateStartPosition(item, false).LogPosition();
    const int32_t end = this->CalculateEndPosition(item, false).LogPosition();
    TdxDefaultCommandUIState state;
    // This modifier only reads values and changes nothing. CreateModifier still needs a state to
    // look at, so it gets a local one and the caller's state stays untouched.
    std::unique_ptr<TdxParagraphPropertyModifier<T>> modifier = this->CreateModifier(&state);
    // The paragraphs the change would touch: up to the range's last
    // character, so a caret at a paragraph's end does not reach into the
    // next paragraph.
    const int32_t first = pieceTable->FindParagraphIndex(start);
    const int32_t last = pieceTable->FindParagraphIndex(start + std::max(1, end - start) - 1);
    // One walk over the range: a lookup by index per paragraph made the
    // idle update of a whole selected document slow.
    const std::vector<TdxCustomParagraph*> paragraphs =
        pieceTable->Paragraphs()->GetRange(first, last - first + 1);
    // Index 0 always exists: last is looked up at start or later, so it is never before first and
    // the range holds at least one paragraph.
    const T value = modifier->GetParagraphPropertyValue(ParagraphCommandsParagraph(paragraphs[0]));
    for (size_t p = 1; p < paragraphs.size(); ++p)
      if (!modifier->IsValueEquals(value, modifier->GetParagraphPropertyValue(
                                              ParagraphCommandsParagraph(paragraphs[p]))))
        return false;
    if (!IsCheckedValue(value))
      return false;
  }
  return true;
}

// The member bodies are in this .cpp, so other translation units can link only against the value
// types instantiated here. A command with a new value type needs its own line in this list, and
// one in the toggle list too if it can be checked.
template class TdxChangeParagraphFormattingCommandBase<int32_t>;
template class TdxChangeParagraphFormattingCommandBase<TdxRichEditParagraphAlignment>;
template class TdxChangeParagraphFormattingCommandBase<TdxRichEditParagraphLineSpacing>;
template class TdxChangeParagraphFormattingCommandBase<const TdxMergedParagraphProperties*>;
template class TdxChangeParagraphFormattingCommandBase<TdxTabFormattingInfo*>;
template class TdxToggleChangeParagraphFormattingCommandBase<TdxRichEditParagraphAlignment>;
template class TdxToggleChangeParagraphFormattingCommandBase<TdxRichEditParagraphLineSpacing>;

// ---- Alignment and spacing --------------------------------------------------------------

TdxRichEditParagraphAlignment TdxToggleParagraphAlignmentCommandBase::CheckedAlignment() const {
  // What a second press falls back to: pressing Center on centred text makes it left-aligned. The
  // Left command has to override this, as it would otherwise set the value it already has.
  return TdxRichEditParagraphAlignment::Left;
}

bool TdxToggleParagraphAlignmentCommandBase::IsCheckedValue(
    const TdxRichEditParagraphAlignment& AValue) {
  return AValue == Alignment();
}

std::unique_ptr<TdxParagraphPropertyModifier<TdxRichEditParagraphAlignment>>
TdxToggleParagraphAlignmentCommandBase::CreateModifier(IdxCommandUIState* AState) {
  // With the Right command, an unchecked state gives Right and a checked one gives Left. The state
  // must therefore reflect the current selection when the command runs.
  return CreateParagraphAlignmentModifier(AState->Checked() ? CheckedAlignment() : Alignment());
}

TdxRichEditParagraphAlignment TdxToggleParagraphAlignmentLeftCommand::Alignment() const {
  return TdxRichEditParagraphAlignment::Left;
}

TdxRichEditParagraphAlignment TdxToggleParagraphAlignmentLeftCommand::CheckedAlignment() const {
  // Left is the usual fallback of the other buttons, so a second press on Left goes to Justify
  // instead.
  return TdxRichEditParagraphAlignment::Justify;
}

TdxRichEditParagraphAlignment TdxToggleParagraphAlignmentCenterCommand::Alignment() const {
  return TdxRichEditParagraphAlignment::Center;
}

TdxRichEditParagraphAlignment TdxToggleParagraphAlignmentRightCommand::Alignment() const {
  return TdxRichEditParagraphAlignment::Right;
}

TdxRichEditParagraphAlignment TdxToggleParagraphAlignmentJustifyCommand::Alignment() const {
  return TdxRichEditParagraphAlignment::Justify;
}

bool TdxSetParagraphSpacingCommandBase::IsCheckedValue(
    const TdxRichEditParagraphLineSpacing& AValue) {
  return AValue == LineSpacingType();
}

std::unique_ptr<TdxParagraphPropertyModifier<TdxRichEditParagraphLineSpacing>>
TdxSetParagraphSpacingCommandBase::CreateModifier(IdxCommandUIState*) {
  // Unlike alignment, the checked state is ignored: choosing double spacing on double-spaced text
  // sets double again rather than switching it off.
  return CreateParagraphSpacingModifier(LineSpacingType());
}

TdxRichEditParagraphLineSpacing TdxSetSingleParagraphSpacingCommand::LineSpacingType() const {
  return TdxRichEditParagraphLineSpacing::Single;
}

TdxRichEditParagraphLineSpacing TdxSetDoubleParagraphSpacingCommand::LineSpacingType() const {
  return TdxRichEditParagraphLineSpacing::Double;
}

TdxRichEditParagraphLineSpacing
TdxSetSesquialteralParagraphSpacingCommand::LineSpacingType() const {
  return TdxRichEditParagraphLineSpacing::Sesquialteral;
}

// ---- The ruler ------------------------------------------------------------------------------

std::unique_ptr<TdxParagraphPropertyModifier<int32_t>>
TdxChangeParagraphLeftIndentCommand::CreateModifier(IdxCommandUIState*) {
  return CreateParagraphLeftIndentModifier(FNewIndent);
}

std::unique_ptr<TdxParagraphPropertyModifier<int32_t>>
TdxChangeParagraphRightIndentCommand::CreateModifier(IdxCommandUIState*) {
  return CreateParagraphRightIndentModifier(FNewIndent);
}

std::unique_ptr<TdxParagraphPropertyModifier<int32_t>>
TdxChangeParagraphFirstLineIndentCommand::CreateModifier(IdxCommandUIState*) {
  return CreateParagraphFirstLineIndentModifierWithMax(FNewIndent,
                                                       ParagraphCommandsMaxFirstLineIndent);
}

// ---- Indent steps -----------------------------------------------------------------------------

void TdxChangeParagraphIndentCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  // This replaces the generic update without calling it, so the ParagraphFormatting capability is
  // not consulted here. Enabled is set before protection is applied, since setting it afterwards
  // would undo what protection decided.
  AState->SetEnabled(IsContentEditable());
  AState->SetVisible(true);
  ApplyDocumentProtectionToSelectedParagraphs(AState);
}

TdxParagraph* TdxChangeParagraphIndentCommandBase::StartParagraph() const {
  // The normalized start makes the direction in which the selection was dragged irrelevant. This
  // one paragraph's indent determines the step for the whole range.
  return ParagraphAt(
      ActivePieceTable()->FindParagraphIndex(DocumentModel()->Selection()->NormalizedStart()));
}

// Must run before NextStop or PrevStop, which search only what is collected here. It appends
// without clearing; a stop listed twice does no harm, because both searches compare strictly and
// return a single value.
void TdxChangeParagraphIndentCommandBase::FillTabsList() {
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxSelection* selection = DocumentModel()->Selection();
  const int32_t start = pieceTable->FindParagraphIndex(selection->NormalizedStart());
  const int32_t end = pieceTable->FindParagraphIndex(selection->NormalizedEnd());
  // Only the first selected paragraph's tabs count, even when the selection spans several
  // paragraphs.
  std::unique_ptr<TdxTabFormattingInfo> tabs = ParagraphAt(start)->GetTabs();
  for (int32_t i = 0; i < tabs->Count(); ++i)
    FTabsList.push_back(tabs->GetItem(i).Position());
  // The neighbours just outside the selection supply stops, so text can line up with the paragraph
  // above or below. A selection within paragraph 0 uses that paragraph's own indents instead, and
  // does not look at paragraph 1.
  if (start == 0 && start == end) {
    AddParagraphIndents(ParagraphAt(start));
  } else {
    if (start > 0)
      AddParagraphIndents(ParagraphAt(start - 1));
    if (end + 1 < pieceTable->Paragraphs()->Count())
      AddParagraphIndents(ParagraphAt(end + 1));
  }
  // NextStop and PrevStop return the first match they meet, which is the nearest stop only in
  // ascending order.
  std::sort(FTabsList.begin(), FTabsList.end());
}

void TdxChangeParagraphIndentCommandBase::AddParagraphIndents(TdxParagraph* AParagraph) {
  // Adds both edges of the paragraph. With a left indent of 720 and a first-line indent of 360,
  // Hanging adds 720 and 360, Indented adds 720 and 1080, and None adds 720 alone.
  const int32_t left = AParagraph->LeftIndent();
  FTabsList.push_back(left);
  switch (AParagraph->FirstLineIndentType()) {
  case TdxRichEditParagraphFirstLineIndent::Hanging:
    FTabsList.push_back(left - AParagraph->FirstLineIndent());
    break;
  case TdxRichEditParagraphFirstLineIndent::Indented:
    FTabsList.push_back(left + AParagraph->FirstLineIndent());
    break;
  case TdxRichEditParagraphFirstLineIndent::None:
    break;
  }
}

int32_t TdxChangeParagraphIndentCommandBase::DefaultTabWidth() const {
  // A zero width would make every step divide by zero; one unit keeps the
  // steps defined.
  return std::max(1, DocumentModel()->DocumentSettings()->DefaultTabWidth());
}

int32_t TdxChangeParagraphIndentCommandBase::NextTabStep(int32_t AValue) const {
  // The next multiple strictly above a non-negative value: with a width of 720, 0 gives 720, 720
  // gives 1440 and 1000 gives 1440. The product is taken in 64 bits because it can pass the
  // int32_t range near the top, and is then capped.
  const int32_t width = DefaultTabWidth();
  return static_cast<int32_t>(
      std::min<int64_t>(int64_t(width) * (AValue / width + 1), ParagraphCommandsMaxLeftIndent));
}

int32_t TdxChangeParagraphIndentCommandBase::PrevTabStep(int32_t AValue) const {
  // The multiple below a positive value: with a width of 720, 1000 falls to 720, while 1440,
  // already on a multiple, goes down a full step to 720. Values from 0 to 719 give 0.
  const int32_t width = DefaultTabWidth();
  const int32_t q = AValue / width;
  if (q <= 0)
    return q;
  return AValue % width != 0 ? q * width : (q - 1) * width;
}

int32_t TdxChangeParagraphIndentCommandBase::NextStop(int32_t AValue) const {
  for (int32_t stop : FTabsList)
    if (stop > AValue)
      return stop;
  // Returning the value itself means that no stop lies beyond it. Callers test for that equality
  // and then use the tab step.
  return AValue;
}

int32_t TdxChangeParagraphIndentCommandBase::PrevStop(int32_t AValue) const {
  for (auto it = FTabsList.rbegin(); it != FTabsList.rend(); ++it)
    if (*it < AValue)
      return *it;
  // As in NextStop, an unchanged value reports that there is no stop on this side.
  return AValue;
}

int32_t TdxChangeParagraphIndentCommandBase::ColumnMaximum(int32_t AFallback) {
  // The width of the caret's column in model units, or AFallback when there is no view, no caret
  // or no column laid out for it.
  TdxRichEditView* view = ActiveView();
  if (!view || !view->CaretPosition())
    return AFallback;
  // The layout worker may be appending pages: read the caret's column with
  // formatting held.
  TdxRichEditView::TSuspendFormattingGuard guard(view);
  TdxCaretPosition* caret = view->CaretPosition();
  // The caret's layout position has to be brought up to column level before it is read, and the
  // guard above must already be in force by then.
  caret->Update(TdxDocumentLayoutDetailsLevel::Column);
  TdxDocumentLayoutPosition* position = caret->LayoutPosition();
  if (!position || !position->IsValid(TdxDocumentLayoutDetailsLevel::Column) || !position->Column())
    return AFallback;
  // Bounds are in layout units, while indents are stored in model units, so the width is converted
  // before it can serve as a limit.
  return DocumentModel()->ToDocumentLayoutUnitConverter()->ToModelUnits(
      position->Column()->Bounds().Width());
}

std::unique_ptr<TdxParagraphPropertyModifier<int32_t>>
TdxIncrementParagraphLeftIndentCommand::CreateModifier(IdxCommandUIState*) {
  FillTabsList();
  const int32_t left = StartParagraph()->LeftIndent();
  const int32_t step = NextTabStep(left);
  const int32_t stop = NextStop(left);
  // The nearer of the two targets wins, and the tab step also wins when there is no stop. From
  // 1000 with a width of 720 the step is 1440: a stop at 1200 gives 1200, and no stop beyond 1000
  // gives 1440.
  const int32_t newIndent = (step < stop || stop == left) ? step : stop;
  // The modifier receives the difference, not the target: 200 when going from 1000 to 1200. The
  // column's width is the limit when it is known.
  return CreateAssignParagraphLeftIndentModifier(newIndent - left,
                                                 ColumnMaximum(ParagraphCommandsMaxLeftIndent));
}

std::unique_ptr<TdxParagraphPropertyModifier<int32_t>>
TdxDecrementParagraphLeftIndentCommand::CreateModifier(IdxCommandUIState*) {
  FillTabsList();
  const int32_t left = StartParagraph()->LeftIndent();
  const int32_t step = PrevTabStep(left);
  const int32_t stop = PrevStop(left);
  // The mirror of the increment: the larger target is the nearer one. From 1000 with a width of
  // 720 the step is 720; a stop at 900 wins and passes -100, while a stop at 360 loses and passes
  // -280.
  const int32_t newIndent = (step > stop || stop == left) ? step : stop;
  return CreateAssignParagraphLeftIndentModifier(newIndent - left, ParagraphCommandsMaxLeftIndent);
}

std::unique_ptr<TdxParagraphPropertyModifier<int32_t>>
TdxIncrementParagraphFirstLineIndentCommand::CreateModifier(IdxCommandUIState*) {
  FillTabsList();
  const int32_t firstLine = StartParagraph()->FirstLineIndent();
  const int32_t width = DefaultTabWidth();
  const int32_t stop = NextStop(firstLine);
  // At most one tab width is the target: from 0 with a width of 720, a stop at 360 gives 360,
  // otherwise 720. This relies on the indent still being below the width, which
  // TdxIncrementParagraphIndentCommand checks before running it. The result is passed as the new
  // indent itself, not as a difference.
  const int32_t newIndent = (width < stop || stop == firstLine) ? width : stop;
  return CreateParagraphFirstLineIndentModifierWithMax(
      newIndent, ColumnMaximum(ParagraphCommandsMaxFirstLineIndent));
}

std::unique_ptr<TdxParagraphPropertyModifier<int32_t>>
TdxDecrementParagraphFirstLineIndentCommand::CreateModifier(IdxCommandUIState*) {
  FillTabsList();
  TdxParagraph* paragraph = StartParagraph();
  const int32_t left = paragraph->LeftIndent();
  const int32_t step = PrevTabStep(left);
  const int32_t stop = PrevStop(paragraph->FirstLineIndent());
  int32_t newIndent;
  if ((step > stop && step >= left) || stop == left)
    newIndent = step;
  else if (stop < left)
    newIndent = 0;
  else
    newIndent = stop;
  return CreateParagraphFirstLineIndentModifierWithMax(newIndent,
                                                       ParagraphCommandsMaxFirstLineIndent);
}

// ---- Choosing a step ----------------------------------------------------------------------------

namespace {

template <class T>
void ParagraphCommandsForceRun(IdxRichEditControl* AControl) {
  // A new command for each run starts with an empty FTabsList, so no stops remain from an earlier
  // paragraph or selection. It also gets its own default state, not the one of the choosing
  // command.
  T command(AControl);
  std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
  command.ForceExecute(state.get());
}

TdxParagraph* ParagraphCommandsStartParagraph(TdxPieceTable* APieceTable,
                                              TdxDocumentModel* AModel) {
  auto* paragraph = dynamic_cast<TdxParagraph*>(APieceTable->Paragraphs()->GetItem(
      APieceTable->FindParagraphIndex(AModel->Selection()->NormalizedStart())));
  if (!paragraph)
    RaiseInternalError();
  return paragraph;
}

} // namespace

void TdxIncrementParagraphIndentCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetEnabled(IsContentEditable());
  AState->SetVisible(true);
  ApplyDocumentProtectionToSelectedParagraphs(AState);
}

void TdxIncrementParagraphIndentCommand::ExecuteCore() {
  TdxParagraph* paragraph = ParagraphCommandsStartParagraph(ActivePieceTable(), DocumentModel());
  const int32_t width = std::max(1, DocumentModel()->DocumentSettings()->DefaultTabWidth());
  // At the start of the first row the first line moves in first, and the whole paragraph only
  // after that. With a width of 720, a press at 0 can bring the first line to 720; the next press
  // finds it no longer below the width and moves the left indent.
  if (SelectionBeginFirstRowStartPos() && paragraph->FirstLineIndent() < width)
    ParagraphCommandsForceRun<TdxIncrementParagraphFirstLineIndentCommand>(Control());
  else
    ParagraphCommandsForceRun<TdxIncrementParagraphLeftIndentCommand>(Control());
}

void TdxDecrementParagraphIndentCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetEnabled(IsContentEditable());
  AState->SetVisible(true);
  ApplyDocumentProtectionToSelectedParagraphs(AState);
}

void TdxDecrementParagraphIndentCommand::ExecuteCore() {
  TdxParagraph* paragraph = ParagraphCommandsStartParagraph(ActivePieceTable(), DocumentModel());
  if (paragraph->LeftIndent() == 0 && paragraph->FirstLineIndent() != 0)
    ParagraphCommandsForceRun<TdxDecrementParagraphFirstLineIndentCommand>(Control());
  if (SelectionBeginFirstRowStartPos() && paragraph->FirstLineIndent() > 0)
    ParagraphCommandsForceRun<TdxDecrementParagraphFirstLineIndentCommand>(Control());
  else
    ParagraphCommandsForceRun<TdxDecrementParagraphLeftIndentCommand>(Control());
}

void TdxIncrementIndentByTheTabCommand::ChangeParagraphLeftIndent() {
  std::unique_ptr<TdxRichEditCommand> command = CreateIncrementParagraphIndentCommand();
  command->Execute();
}

std::unique_ptr<TdxRichEditCommand>
TdxIncrementIndentByTheTabCommand::CreateIncrementParagraphIndentCommand() {
  // The caller owns the returned command and runs it on the same control.
  return std::make_unique<TdxIncrementParagraphIndentCommand>(Control());
}

void TdxDecrementIndentByTheTabCommand::ChangeParagraphLeftIndent() {
  std::unique_ptr<TdxRichEditCommand> command = CreateDecrementParagraphIndentCommand();
  // The state is owned here and must outlive the ForceExecute call, which only gets a plain
  // pointer to it.
  std::unique_ptr<IdxCommandUIState> state = command->CreateDefaultCommandUIState();
  command->ForceExecute(state.get());
}

std::unique_ptr<TdxRichEditCommand>
TdxDecrementIndentByTheTabCommand::CreateDecrementParagraphIndentCommand() {
  return std::make_unique<TdxDecrementParagraphIndentCommand>(Control());
}

} // namespace zendrel
