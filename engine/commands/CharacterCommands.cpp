/*
 * Reads and changes character formatting over the selection or at the caret. A command supplies a
 * modifier for its property; ModifyDocumentRange hands it to ApplyCharacterModifier, which formats
 * the text of a range or, for an empty one, the input formatting that the next typed text takes.
 * The same modifiers read the current value back for the command's state, so toggles know whether
 * they are on and value commands what to show. Toggles then write the opposite of their checked
 * state, and value commands write the value carried by the state.
 */
#include "engine/commands/CharacterCommands.h"

#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDeferredChanges.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/InputPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/PredefinedFontSizeCollection.h"
#include "engine/model/RunPropertyModifier.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"
#include "platform/core/Construct.h"

namespace zendrel {

// ---- The character base ------------------------------------------------------------

void TdxChangeCharacterPropertiesCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  // The capability is applied first and the protection of the selected characters second; the
  // derived commands run both before they add a value or a check mark.
  ApplyCommandRestrictionOnEditableControl(
      AState, Options()->DocumentCapabilities()->CharacterFormatting());
  ApplyDocumentProtectionToSelectedCharacters(AState);
}

TdxDocumentModelChangeActions TdxChangeCharacterPropertiesCommandBase::ApplyCharacterModifier(
    int32_t AStart, int32_t AEnd, TdxRunPropertyModifierBase* AModifier) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  // A real range is formatted directly. The returned action has the caret's input formatting
  // reset, as it may still describe the text before the change.
  if (AEnd > AStart) {
    pieceTable->ApplyCharacterFormatting(AStart, AEnd - AStart, AModifier);
    return {TdxDocumentModelChangeAction::ResetCaretInputPositionFormatting};
  }
  // From here on the range is empty and the modifier is meant for the caret. Only a caret right
  // before a paragraph mark also changes the document: with text at 0 to 4 and the mark at 5, a
  // caret at 5 formats the one position 5, while a caret at 3 changes no text.
  TdxSimpleParagraph* paragraph =
      pieceTable->Paragraphs()->GetItem(pieceTable->FindParagraphIndex(AStart));
  if (AStart == paragraph->EndLogPosition()) {
    // The mark takes the property too, but the input formatting just given
    // to the caret must survive the change.
    TdxDocumentModelDeferredChanges* deferred = DocumentModel()->DeferredChanges();
    // Notes whether an earlier change in the same update had already asked for the reset. Such a
    // request must stay; only one that the call below adds is taken out again.
    const bool hadReset =
        deferred && deferred->ChangeActions().Contains(
                        TdxDocumentModelChangeAction::ResetCaretInputPositionFormatting);
    pieceTable->ApplyCharacterFormatting(AStart, 1, AModifier);
    // The deferred changes are fetched again, since formatting the mark may have brought them into
    // being after the first look.
    deferred = DocumentModel()->DeferredChanges();
    if (deferred && !hadReset) {
      TdxDocumentModelChangeActions actions = deferred->ChangeActions();
      actions.Exclude(TdxDocumentModelChangeAction::ResetCaretInputPositionFormatting);
      deferred->SetChangeActions(actions);
    }
  }
  // This comes after the mark is formatted, so the caret ends up with the new value. The empty
  // result asks for no reset, which would undo it.
  ModifyCaretInputPosition(AModifier);
  return {};
}

// ---- The generic base ----------------------------------------------------------------

template <class T>
TdxDocumentModelChangeActions TdxChangeCharacterFormattingCommandBase<T>::ModifyDocumentRange(
    const TdxDocumentModelPosition& AStart, const TdxDocumentModelPosition& AEnd,
    IdxCommandUIState* AState) {
  // The modifier lives for this call only. It passes through the untyped base method and comes
  // back to ModifyCaretInputPosition of this class when the range is empty.
  std::unique_ptr<TdxRunPropertyModifier<T>> modifier = CreateModifier(AState);
  return this->ApplyCharacterModifier(AStart.LogPosition(), AEnd.LogPosition(), modifier.get());
}

template <class T>
void TdxChangeCharacterFormattingCommandBase<T>::ModifyCaretInputPosition(
    TdxRunPropertyModifierBase* AModifier) {
  // The input position belongs to the view's caret, so without a view there is nothing to change.
  TdxRichEditView* view = this->ActiveView();
  if (!view)
    return;
  // The cast holds because the modifier was made by CreateModifier for the same T. Calling this
  // method with a modifier of another value type would break it.
  static_cast<TdxRunPropertyModifier<T>*>(AModifier)->ModifyInputPosition(
      *view->CaretPosition()->GetInputPosition());
}

// Returns whether all runs of the range share one value. AValue is set from the first run in
// either case, so a caller that gets false still has a value to show.
template <class T>
bool TdxChangeCharacterFormattingCommandBase<T>::ObtainRangePropertyValue(
    int32_t AStart, int32_t ALength, TdxRunPropertyModifier<T>* AModifier, T& AValue) {
  TdxPieceTable* pieceTable = this->ActivePieceTable();
  int32_t first = 0;
  int32_t last = 0;
  FindModifierRunRange(pieceTable, AStart, ALength, first, last);
  TdxTextRunBase* run = ModifierRunAt(pieceTable, first);
  AValue = AModifier->GetRunPropertyValue(run);
  // The character modifiers read a run's merged formatting only, and equal
  // formattings share one interned index: a run with the index of the last
  // run compared has its value, so a long selection of few formattings
  // compares few values (the state of every formatting action is asked on
  // each idle update).
  run->EnsureMergedCharacterFormattingCacheIndexCalculated();
  // Only the last compared index is kept. With indexes 4, 4, 7, 4 the second run is skipped, the
  // third is compared, and the fourth is compared again because the index kept is then 7.
  int32_t compared = run->MergedCharacterFormattingCacheIndex();
  for (int32_t i = first + 1; i <= last; ++i) {
    run = ModifierRunAt(pieceTable, i);
    run->EnsureMergedCharacterFormattingCacheIndexCalculated();
    const int32_t index = run->MergedCharacterFormattingCacheIndex();
    if (index == compared)
      continue;
    compared = index;
    // Another index does not yet mean another value: two formattings that differ only in colour
    // are both bold, so the property itself decides.
    if (!AModifier->IsValueEquals(AValue, AModifier->GetRunPropertyValue(run)))
      return false;
  }
  return true;
}

// Returns true when the whole selection has one value. On false AValue holds what the first range
// begins with, which the colour commands rely on.
template <class T>
bool TdxChangeCharacterFormattingCommandBase<T>::GetCurrentPropertyValue(T& AValue) {
  // The default value is what remains when there is no selection item, or no view to ask for the
  // caret's formatting; both cases return true.
  AValue = T();
  // The modifier serves for reading here, but CreateModifier still reads the state. It has to be
  // the command's own kind of state, as the value commands raise an error on any other.
  std::unique_ptr<IdxCommandUIState> state = this->CreateDefaultCommandUIState();
  std::unique_ptr<TdxRunPropertyModifier<T>> modifier = CreateModifier(state.get());
  TdxSelectionItemList* items = this->GetSelectionItems();
  for (int32_t i = 0; i < items->Count(); ++i) {
    TdxSelectionItem* item = items->GetItem(i);
    const int32_t start = this->CalculateStartPosition(item, false).LogPosition();
    const int32_t length = this->CalculateEndPosition(item, false).LogPosition() - start;
    // A lone caret has no text to read, so the answer is the input formatting: after switching
    // bold on at a caret, the toggle shows as checked before anything is typed.
    if (items->Count() == 1 && length < 1) {
      TdxRichEditView* view = this->ActiveView();
      if (view)
        AValue =
            modifier->GetInputPositionPropertyValue(*view->CaretPosition()->GetInputPosition());
      return true;
    }
    T value{};
    const bool same = ObtainRangePropertyValue(start, length, modifier.get(), value);
    // The first range's value is taken over before the check for a mixed range, so that a false
    // result still carries it.
    if (i == 0)
      AValue = value;
    if (!same)
      return false;
    // Ranges are compared with the first one. Three ranges of sizes 10, 10 and 12 fail at the
    // third, and AValue stays 10.
    if (i > 0 && !modifier->IsValueEquals(AValue, value))
      return false;
  }
  return true;
}

// The state must be able to carry a T, because StateValue refuses one that cannot.
template <class T>
std::unique_ptr<IdxCommandUIState>
TdxChangeCharacterValueCommandBase<T>::CreateDefaultCommandUIState() {
  return std::make_unique<TdxDefaultValueBasedCommandUIState<T>>();
}

template <class T>
T TdxChangeCharacterValueCommandBase<T>::StateValue(IdxCommandUIState* AState) {
  IdxValueBasedCommandUIState<T>* state = ValueBasedState<T>(AState);
  // Raising here keeps a wrong kind of state from formatting the text with a default value.
  if (!state)
    RaiseInternalError();
  return state->Value();
}

template <class T>
void TdxToggleChangeCharacterFormattingCommandBase<T>::UpdateUIStateCore(
    IdxCommandUIState* AState) {
  TdxChangeCharacterPropertiesCommandBase::UpdateUIStateCore(AState);
  AState->SetChecked(IsChecked());
}

// A mixed selection counts as unchecked. With one bold and one plain word the toggle is off, so
// the first use makes both bold and the second makes both plain.
template <class T>
bool TdxToggleChangeCharacterFormattingCommandBase<T>::IsChecked() {
  T value{};
  return this->GetCurrentPropertyValue(value) && IsCheckedValue(value);
}

// The template bodies are in this source file, so other sources can link only to the types
// instantiated here. A command with a new value type needs its line in this list, and in the value
// or toggle list below if it derives from those bases.
template class TdxChangeCharacterFormattingCommandBase<String>;
template class TdxChangeCharacterFormattingCommandBase<float>;
template class TdxChangeCharacterFormattingCommandBase<bool>;
template class TdxChangeCharacterFormattingCommandBase<int32_t>;
template class TdxChangeCharacterFormattingCommandBase<TdxAlphaColor>;
template class TdxChangeCharacterFormattingCommandBase<TdxRichEditUnderlineType>;
template class TdxChangeCharacterFormattingCommandBase<TdxRichEditStrikeoutType>;
template class TdxChangeCharacterFormattingCommandBase<TdxCharacterFormattingScript>;
// The font dialog's base: only the members it runs through (the value it
// shows is read by the dialog command itself).
template TdxDocumentModelChangeActions
TdxChangeCharacterFormattingCommandBase<const TdxMergedCharacterProperties*>::ModifyDocumentRange(
    const TdxDocumentModelPosition&, const TdxDocumentModelPosition&, IdxCommandUIState*);
template void TdxChangeCharacterFormattingCommandBase<
    const TdxMergedCharacterProperties*>::ModifyCaretInputPosition(TdxRunPropertyModifierBase*);
template class TdxChangeCharacterValueCommandBase<String>;
template class TdxChangeCharacterValueCommandBase<float>;
template class TdxChangeCharacterValueCommandBase<TdxAlphaColor>;
template class TdxToggleChangeCharacterFormattingCommandBase<bool>;
template class TdxToggleChangeCharacterFormattingCommandBase<TdxRichEditUnderlineType>;
template class TdxToggleChangeCharacterFormattingCommandBase<TdxRichEditStrikeoutType>;
template class TdxToggleChangeCharacterFormattingCommandBase<TdxCharacterFormattingScript>;

// ---- Toggles ---------------------------------------------------------------------------

std::unique_ptr<TdxRunPropertyModifier<bool>>
TdxToggleFontBoldCommand::CreateModifier(IdxCommandUIState* AState) {
  // Checked describes the text before the toggle, so the opposite is written.
  return CreateRunFontBoldModifier(!AState->Checked());
}

std::unique_ptr<TdxRunPropertyModifier<bool>>
TdxToggleFontItalicCommand::CreateModifier(IdxCommandUIState* AState) {
  return CreateRunFontItalicModifier(!AState->Checked());
}

// Only the exact type counts as checked. On double underlined text the single underline command is
// therefore off and turns the line into a single one, while the double underline command is on and
// removes it.
bool TdxToggleFontUnderlineCommandBase::IsCheckedValue(const TdxRichEditUnderlineType& AValue) {
  return AValue == UnderlineTypeToApply();
}

std::unique_ptr<TdxRunPropertyModifier<TdxRichEditUnderlineType>>
TdxToggleFontUnderlineCommandBase::CreateModifier(IdxCommandUIState* AState) {
  return CreateRunFontUnderlineTypeModifier(AState->Checked() ? TdxRichEditUnderlineType::None
                                                              : UnderlineTypeToApply());
}

TdxRichEditUnderlineType TdxToggleFontUnderlineCommand::UnderlineTypeToApply() const {
  return TdxRichEditUnderlineType::Single;
}

TdxRichEditUnderlineType TdxToggleFontDoubleUnderlineCommand::UnderlineTypeToApply() const {
  return TdxRichEditUnderlineType::Double;
}

// As with underlines, text struck out twice leaves the single strikeout command unchecked, and
// using that command replaces the double line instead of clearing it.
bool TdxToggleFontStrikeoutCommandBase::IsCheckedValue(const TdxRichEditStrikeoutType& AValue) {
  return AValue == StrikeoutTypeToApply();
}

std::unique_ptr<TdxRunPropertyModifier<TdxRichEditStrikeoutType>>
TdxToggleFontStrikeoutCommandBase::CreateModifier(IdxCommandUIState* AState) {
  return CreateRunFontStrikeoutTypeModifier(AState->Checked() ? TdxRichEditStrikeoutType::None
                                                              : StrikeoutTypeToApply());
}

TdxRichEditStrikeoutType TdxToggleFontStrikeoutCommand::StrikeoutTypeToApply() const {
  return TdxRichEditStrikeoutType::Single;
}

TdxRichEditStrikeoutType TdxToggleFontDoubleStrikeoutCommand::StrikeoutTypeToApply() const {
  return TdxRichEditStrikeoutType::Double;
}

bool TdxToggleFontScriptCommandBase::IsCheckedValue(const TdxCharacterFormattingScript& AValue) {
  return AValue == ScriptToApply();
}

// Superscript and subscript are values of one property, so applying one replaces the other, and
// switching either off gives Normal.
std::unique_ptr<TdxRunPropertyModifier<TdxCharacterFormattingScript>>
TdxToggleFontScriptCommandBase::CreateModifier(IdxCommandUIState* AState) {
  return CreateRunScriptModifier(AState->Checked() ? TdxCharacterFormattingScript::Normal
                                                   : ScriptToApply());
}

TdxCharacterFormattingScript TdxToggleFontSuperscriptCommand::ScriptToApply() const {
  return TdxCharacterFormattingScript::Superscript;
}

TdxCharacterFormattingScript TdxToggleFontSubscriptCommand::ScriptToApply() const {
  return TdxCharacterFormattingScript::Subscript;
}

// ---- Values ----------------------------------------------------------------------------

void TdxChangeFontNameCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxChangeCharacterPropertiesCommandBase::UpdateUIStateCore(AState);
  if (IdxValueBasedCommandUIState<String>* state = ValueBasedState<String>(AState)) {
    String value;
    // An empty name stands for a selection with several fonts.
    state->SetValue(GetCurrentPropertyValue(value) ? value : String());
  }
}

std::unique_ptr<TdxRunPropertyModifier<String>>
TdxChangeFontNameCommand::CreateModifier(IdxCommandUIState* AState) {
  return CreateRunFontNamePropertyModifier(StateValue(AState));
}

void TdxChangeFontSizeCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxChangeCharacterPropertiesCommandBase::UpdateUIStateCore(AState);
  if (IdxValueBasedCommandUIState<float>* state = ValueBasedState<float>(AState)) {
    float value = 0;
    // A selection with several sizes shows as -1, which cannot be mistaken for a real size.
    // CreateModifier below has to know the same marker.
    state->SetValue(GetCurrentPropertyValue(value) ? value : -1.0f);
  }
}

std::unique_ptr<TdxRunPropertyModifier<float>>
TdxChangeFontSizeCommand::CreateModifier(IdxCommandUIState* AState) {
  const float value = StateValue(AState);
  // The exact comparison works because -1 is stored as a literal and a float holds it exactly. The
  // marker reaches the modifier as 0, and other values pass unchanged.
  return CreateRunFontSizePropertyModifier(value == -1.0f ? 0.0f : value);
}

void TdxChangeFontColorCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxChangeCharacterPropertiesCommandBase::UpdateUIStateCore(AState);
  if (IdxValueBasedCommandUIState<TdxAlphaColor>* state = ValueBasedState<TdxAlphaColor>(AState)) {
    TdxAlphaColor value = 0;
    // The result is ignored on purpose of display: colours have no marker for a mixed selection,
    // so the colour of its first run is shown.
    GetCurrentPropertyValue(value);
    state->SetValue(value);
  }
}

std::unique_ptr<TdxRunPropertyModifier<TdxAlphaColor>>
TdxChangeFontColorCommand::CreateModifier(IdxCommandUIState* AState) {
  return CreateRunFontColorPropertyModifier(StateValue(AState));
}

void TdxChangeFontBackColorCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxChangeCharacterPropertiesCommandBase::UpdateUIStateCore(AState);
  if (IdxValueBasedCommandUIState<TdxAlphaColor>* state = ValueBasedState<TdxAlphaColor>(AState)) {
    TdxAlphaColor value = 0;
    // As for the text colour, a mixed selection shows the background of its first run.
    GetCurrentPropertyValue(value);
    state->SetValue(value);
  }
}

std::unique_ptr<TdxRunPropertyModifier<TdxAlphaColor>>
TdxChangeFontBackColorCommand::CreateModifier(IdxCommandUIState* AState) {
  return CreateRunBackColorModifier(StateValue(AState));
}

// ---- Size steps --------------------------------------------------------------------------

namespace {

// The sizes grow and shrink step through; the document server keeps no
// collection of its own yet.
const TdxPredefinedFontSizeCollection& CharacterCommandsFontSizes() {
  // Built on the first call and kept until the program ends, so the pointers handed to the
  // modifiers below stay valid however long those live.
  static const TdxPredefinedFontSizeCollection collection;
  return collection;
}

} // namespace

// The four size step commands take no value from the state. These two pass the predefined sizes to
// step through, while increment and decrement work without that list.
std::unique_ptr<TdxRunPropertyModifier<int32_t>>
TdxIncreaseFontSizeCommand::CreateModifier(IdxCommandUIState*) {
  return CreateRunIncreaseFontSizeModifier(&CharacterCommandsFontSizes());
}

std::unique_ptr<TdxRunPropertyModifier<int32_t>>
TdxDecreaseFontSizeCommand::CreateModifier(IdxCommandUIState*) {
  return CreateRunDecreaseFontSizeModifier(&CharacterCommandsFontSizes());
}

std::unique_ptr<TdxRunPropertyModifier<int32_t>>
TdxIncrementFontSizeCommand::CreateModifier(IdxCommandUIState*) {
  return CreateRunIncrementFontSizeModifier();
}

std::unique_ptr<TdxRunPropertyModifier<int32_t>>
TdxDecrementFontSizeCommand::CreateModifier(IdxCommandUIState*) {
  return CreateRunDecrementFontSizeModifier();
}

// ---- Case ----------------------------------------------------------------------------------

TdxDocumentModelChangeActions
TdxChangeCaseCommandBase::ModifyDocumentRange(const TdxDocumentModelPosition& AStart,
                                              const TdxDocumentModelPosition& AEnd,
                                              IdxCommandUIState* AState) {
  // Case changes take the same path as formatting: a range is changed directly, and an empty one
  // goes through the caret branch of ApplyCharacterModifier.
  std::unique_ptr<TdxRunChangeCaseModifierBase> modifier = CreateModifier(AState);
  return ApplyCharacterModifier(AStart.LogPosition(), AEnd.LogPosition(), modifier.get());
}

std::unique_ptr<TdxRunChangeCaseModifierBase>
TdxMakeTextUpperCaseCommand::CreateModifier(IdxCommandUIState*) {
  return CreateMakeUpperCaseModifier();
}

std::unique_ptr<TdxRunChangeCaseModifierBase>
TdxMakeTextLowerCaseCommand::CreateModifier(IdxCommandUIState*) {
  return CreateMakeLowerCaseModifier();
}

std::unique_ptr<TdxRunChangeCaseModifierBase>
TdxToggleTextCaseCommand::CreateModifier(IdxCommandUIState*) {
  return CreateToggleCaseModifier();
}

std::unique_ptr<TdxRunChangeCaseModifierBase>
TdxChangeTextCasePlaceholderCommand::CreateModifier(IdxCommandUIState*) {
  return nullptr;
}

// ---- By mouse ------------------------------------------------------------------------------

TdxChangeFontBackColorByMouseCommand::TdxChangeFontBackColorByMouseCommand(
    IdxRichEditControl* AControl)
    : TdxRichEditCommand(AControl),
      FInternalCommand(std::make_unique<TdxChangeFontBackColorCommand>(AControl)) {}

TdxChangeFontBackColorByMouseCommand::~TdxChangeFontBackColorByMouseCommand() = default;

std::unique_ptr<IdxCommandUIState>
TdxChangeFontBackColorByMouseCommand::CreateDefaultCommandUIState() {
  // The inner command fills in the colour only for a state that carries one, so this must be the
  // same kind of state that the inner command makes for itself.
  return std::make_unique<TdxDefaultValueBasedCommandUIState<TdxAlphaColor>>();
}

void TdxChangeFontBackColorByMouseCommand::UpdateUIState(IdxCommandUIState* AState) {
  // The inner command answers for the capability, the protection and the current background
  // colour, which keeps both commands' states alike.
  FInternalCommand->UpdateUIState(AState);
}

void TdxChangeFontBackColorByMouseCommand::ForceExecute(IdxCommandUIState* AState) {
  NotifyBeginCommandExecution(AState);
  NotifyEndCommandExecution(AState);
}

} // namespace zendrel
