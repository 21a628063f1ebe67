/*
 * Opens the property dialogs on the current selection and writes their results back, next to the
 * section, orientation and paper commands that share the same bases. UpdateUIStateCore merges the
 * selection's formatting into the command state, ForceExecute shows a dialog on that value, and
 * the dialog's callback leads to ApplyDialogResult, which stores the result in the state and calls
 * the base ForceExecute. That call reaches CreateModifier, which reads the value from the same
 * state, so the state object carries the data the whole way.
 */
#include "engine/commands/ShowFormCommands.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/commands/TabsFormCommandUIState.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/ParagraphPropertyModifier.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RunPropertyModifier.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/ColumnsInfoUI.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionPropertyModifier.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"
#include "platform/core/Construct.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

namespace {

// Copies of what a dialog hands back: the state keeps its own value.
std::unique_ptr<TdxMergedParagraphProperties> FormValueCopy(const TdxMergedParagraphProperties* A) {
  return std::make_unique<TdxMergedParagraphProperties>(*A);
}
std::unique_ptr<TdxMergedCharacterProperties> FormValueCopy(const TdxMergedCharacterProperties* A) {
  return std::make_unique<TdxMergedCharacterProperties>(*A);
}
std::unique_ptr<TdxColumnsInfoUI> FormValueCopy(const TdxColumnsInfoUI* A) {
  return A->Clone();
}
// The merged paragraph and character properties and the columns info match the plain overloads
// above, which win over this template. Other value types come here: the clone is released, cast
// down to T and owned again under that type.
template <class T>
std::unique_ptr<T> FormValueCopy(const T* A) {
  return std::unique_ptr<T>(static_cast<T*>(A->Clone().release()));
}

// The value-based side of a dialog command's state; a state of another kind
// is an internal error.
template <class T>
IdxValueBasedCommandUIState<T*>* DialogValueState(IdxCommandUIState* AState) {
  IdxValueBasedCommandUIState<T*>* state = ValueBasedState<T*>(AState);
  if (!state)
    RaiseInternalError();
  return state;
}

// The dialog's result becomes the state's value (a copy, unless the dialog
// edited the state's own value in place).
template <class T>
void StoreDialogResult(T* AValue, IdxCommandUIState* AState) {
  IdxValueBasedCommandUIState<T*>* state = DialogValueState<T>(AState);
  // A null result leaves the state's value as it was, and the caller goes on to apply that one.
  // When the dialog returns the pointer it was given, the edits are already in the state and no
  // copy is made.
  if (AValue && AValue != state->Value())
    state->SetValue(FormValueCopy(AValue).release());
}

// Opens a dialog command's dialog on the state's value: a state that holds
// none is brought up to date first in a state of the command's own.
template <class T, class TCommand, class TShow>
void ShowDialogCommandForm(TCommand* ACommand, IdxCommandUIState* AState, TShow AShow) {
  ACommand->CheckExecutedAtUIThread();
  // Holds the fallback state until this function returns, so the raw AState pointer stays valid
  // while AShow runs.
  std::unique_ptr<IdxCommandUIState> own;
  // This tests the kind of state, not for a null value: a plain state is replaced by a new one,
  // while a fitting state is used just as the caller filled it.
  if (!ValueBasedState<T*>(AState)) {
    own = ACommand->CreateDefaultCommandUIState();
    ACommand->UpdateUIState(own.get());
    AState = own.get();
  }
  T* value = DialogValueState<T>(AState)->Value();
  // The value is null when, for example, the selection had no items to merge. No dialog opens
  // then, and no notification is sent, as the callers send theirs inside AShow.
  if (!value)
    return;
  AShow(value, AState);
}

// Reads a merged value over every selection range in order, each range
// without expanding and at least one character long; later values merge
// into the first.
template <class TModifier, class TRead>
auto FormMergedSelectionValue(TdxSelectionItemList* AItems, TModifier& AModifier, TRead ARead) {
  // Takes the reader's own return type, an owning pointer that starts out null. The first range's
  // value is moved in, later ones are merged, and an empty item list returns null.
  decltype(ARead(0, 0)) result;
  for (int32_t i = 0; i < AItems->Count(); ++i) {
    TdxSelectionItem* item = AItems->GetItem(i);
    const int32_t start = item->CalculateStartPosition(false).LogPosition();
    const int32_t end = item->CalculateEndPosition(false).LogPosition();
    // A caret has equal start and end, so a range of 10 to 10 is read with length 1 and still
    // yields the formatting at 10.
    auto value = ARead(start, std::max(1, end - start));
    result = result ? AModifier.Merge(result, value) : std::move(value);
  }
  return result;
}

// The merged value of the sections a dialog works on: those of the
// selection ranges in the main text; in a header or footer (whose positions
// are not the main text's) the section that shows it.
template <class TModifier>
auto MergedSectionsValue(TdxDocumentModel* AModel, TdxSelectionItemList* AItems,
                         TModifier& AModifier) {
  if (auto* active = static_cast<TdxSection*>(AModel->GetActiveSection())) {
    // One character at the start of the section's first paragraph is enough to name that section.
    // The position is taken from the main text, so AItems is not used on this path.
    const int32_t start = AModel->MainPieceTable()
                              ->Paragraphs()
                              ->GetItemBase(active->FirstParagraphIndex())
                              ->LogPosition();
    return AModifier.ObtainMergedSectionsPropertyValue(AModel, start, 1);
  }
  return FormMergedSelectionValue(AItems, AModifier, [&](int32_t AStart, int32_t ALength) {
    return AModifier.ObtainMergedSectionsPropertyValue(AModel, AStart, ALength);
  });
}

// The apply types the sections of the last selection range allow (in a
// header or footer, its one section).
template <class TInfo>
void SetSectionApplyTypes(TdxDocumentModel* AModel, TdxSelectionItemList* AItems, TInfo& AInfo,
                          TdxSectionPropertiesApplyTypes& AAvailable) {
  using T = TdxSectionPropertiesApplyType;
  // Needs at least one item, as the last one is read. The set of types is a separate parameter
  // because the page setup and columns infos name that member differently.
  TdxSelectionItem* last = AItems->GetItem(AItems->Count() - 1);
  // With one section in the document, the current section and the whole document are the same, so
  // a single choice is offered.
  if (AModel->Sections()->Count() == 1) {
    AInfo.ApplyType = T::WholeDocument;
    AAvailable = {T::WholeDocument};
  } else if (AModel->GetActiveSection() || AModel->FindSectionIndex(last->NormalizedStart()) ==
                                               AModel->FindSectionIndex(last->NormalizedEnd())) {
    // The active section is tested first, so header or footer positions are not looked up among
    // the main text's sections. A last range with both ends in one section, say section 2, also
    // lands here.
    AInfo.ApplyType = T::CurrentSection;
    AAvailable = {T::WholeDocument, T::CurrentSection};
  } else {
    AInfo.ApplyType = T::SelectedSections;
    AAvailable = {T::WholeDocument, T::SelectedSections};
  }
}

} // namespace

// ---- The section bases ----------------------------------------------------------------

template <class T>
void TdxChangeSectionFormattingCommandBase<T>::ApplySectionModifier(
    int32_t AStart, int32_t AEnd, TdxSectionPropertyModifierBase* AModifier) {
  // An empty range is stretched to one character so that it still reaches the section it stands
  // in: 7 to 7 gives length 1.
  this->ActivePieceTable()->ApplySectionFormatting(AStart, std::max(1, AEnd - AStart), AModifier);
}

template <class T>
TdxDocumentModelChangeActions TdxChangeSectionFormattingCommandBase<T>::ModifyDocumentRange(
    const TdxDocumentModelPosition& AStart, const TdxDocumentModelPosition& AEnd,
    IdxCommandUIState* AState) {
  std::unique_ptr<TdxSectionPropertyModifier<T>> modifier = CreateModifier(AState);
  ApplySectionModifier(AStart.LogPosition(), AEnd.LogPosition(), modifier.get());
  // Returning no actions means that the base class's loop adds nothing to its set for these
  // commands; the modifier has already done the work.
  return {};
}

template <class T>
void TdxChangeSectionFormattingCommandBase<T>::UpdateUIStateCore(IdxCommandUIState* AState) {
  this->ApplyCommandRestrictionOnEditableControl(
      AState, this->Options()->DocumentCapabilities()->Sections());
  this->ApplyDocumentProtectionToSelectedSections(AState);
}

template <class T>
void TdxToggleChangeSectionFormattingCommandBase<T>::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxChangeSectionFormattingCommandBase<T>::UpdateUIStateCore(AState);
  // Outside the main text the checked flag is left as it was: the ranges there are positions in
  // another piece table, while the check reads sections through the document model.
  if (this->ActivePieceTable()->IsMain())
    AState->SetChecked(IsChecked());
}

template <class T>
bool TdxToggleChangeSectionFormattingCommandBase<T>::IsChecked() {
  // A throwaway state is enough because the modifier is only used for reading here. It follows
  // that CreateModifier in a toggle command must cope with a state that carries no value.
  TdxDefaultCommandUIState state;
  std::unique_ptr<TdxSectionPropertyModifier<T>> modifier = this->CreateModifier(&state);
  return AreAllRangesChecked(modifier.get());
}

// Stops at the first range that fails. An empty item list gives true, as no range fails.
template <class T>
bool TdxToggleChangeSectionFormattingCommandBase<T>::AreAllRangesChecked(
    TdxSectionPropertyModifier<T>* AModifier) {
  TdxSelectionItemList* items = this->GetSelectionItems();
  for (int32_t i = 0; i < items->Count(); ++i) {
    TdxSelectionItem* item = items->GetItem(i);
    if (!IsRangeChecked(this->CalculateStartPosition(item, false).LogPosition(),
                        this->CalculateEndPosition(item, false).LogPosition(), AModifier))
      return false;
  }
  return true;
}

template <class T>
bool TdxToggleChangeSectionFormattingCommandBase<T>::IsRangeChecked(
    int32_t AStart, int32_t AEnd, TdxSectionPropertyModifier<T>* AModifier) {
  auto value = AModifier->ObtainSectionsPropertyValue(this->DocumentModel(), AStart,
                                                      std::max(1, AEnd - AStart));
  // A missing value counts as unchecked, and it is tested before being dereferenced.
  return value && IsCheckedValue(*value);
}

// The template bodies live in this source file, so other translation units can link to them only
// through these lines. A command on a new value type needs its own line here.
template class TdxChangeSectionFormattingCommandBase<bool>;
template class TdxChangeSectionFormattingCommandBase<TdxRichEditPaperKind>;
template class TdxChangeSectionFormattingCommandBase<const TdxPageSetupInfo*>;
template class TdxChangeSectionFormattingCommandBase<const TdxColumnsInfoUI*>;
template class TdxChangeSectionFormattingCommandBase<const TdxLineNumberingInfo*>;
template class TdxToggleChangeSectionFormattingCommandBase<bool>;
template class TdxToggleChangeSectionFormattingCommandBase<TdxRichEditPaperKind>;

// ---- Paragraph --------------------------------------------------------------------------

std::unique_ptr<IdxCommandUIState> TdxShowParagraphFormCommand::CreateDefaultCommandUIState() {
  return std::make_unique<TdxDefaultObjectValueBasedCommandUIState<TdxMergedParagraphProperties>>();
}

void TdxShowParagraphFormCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  TdxChangeParagraphFormattingCommandBase::UpdateUIStateCore(AState);
  // A state without this value type still gets the base class's update above, but the selection's
  // formatting is not read for it.
  auto* state = ValueBasedState<TdxMergedParagraphProperties*>(AState);
  if (!state)
    return;
  // Built without a value because it is only used to read and merge here, not to change anything.
  TdxParagraphPropertiesModifier modifier(nullptr);
  // release hands the merged object over to the state. A null result from an empty item list is
  // stored too, and ForceExecute then opens no dialog.
  state->SetValue(
      FormMergedSelectionValue(GetSelectionItems(), modifier, [&](int32_t AStart, int32_t ALength) {
        return ActivePieceTable()->ObtainMergedParagraphsProperties(AStart, ALength, &modifier);
      }).release());
}

// Called during the document change, after ApplyDialogResult has stored the dialog's result, so
// Value is the edited one by then. A state of another kind raises an internal error.
std::unique_ptr<TdxParagraphPropertyModifier<const TdxMergedParagraphProperties*>>
TdxShowParagraphFormCommand::CreateModifier(IdxCommandUIState* AState) {
  return std::make_unique<TdxParagraphPropertiesModifier>(
      DialogValueState<TdxMergedParagraphProperties>(AState)->Value());
}

void TdxShowParagraphFormCommand::ForceExecute(IdxCommandUIState* AState) {
  ShowDialogCommandForm<TdxMergedParagraphProperties>(
      this, AState, [this](TdxMergedParagraphProperties* AValue, IdxCommandUIState* AShown) {
        // This pair surrounds the showing of the dialog. The change itself has a second pair in
        // the base ForceExecute, nested in this one if the dialog reports back before it returns.
        NotifyBeginCommandExecution(AShown);
        ScopeClose end([&] { NotifyEndCommandExecution(AShown); });
        ShowDialog(
            AValue,
            [this](TdxMergedParagraphProperties* AEdited, void* AData) {
              // A void pointer must be cast back to the type it was made from, which is why AShown
              // travels as an IdxCommandUIState pointer and not as a pointer to a derived state.
              ApplyDialogResult(AEdited, static_cast<IdxCommandUIState*>(AData));
            },
            AShown);
      });
}

void TdxShowParagraphFormCommand::ShowDialog(TdxMergedParagraphProperties* AValue,
                                             const TdxShowParagraphFormCallback& ACallback,
                                             IdxCommandUIState* AState) {
  Control()->ShowParagraphForm(AValue, ACallback, AState);
}

// A null AValue passes the test on empty options and is not stored, so the value already in the
// state is applied.
void TdxShowParagraphFormCommand::ApplyDialogResult(TdxMergedParagraphProperties* AValue,
                                                    IdxCommandUIState* AState) {
  // A result that sets no value (the dialog left for its tabs dialog, whose
  // own command applied the tabs) would only add an empty undo step.
  if (AValue && AValue->Options() == TdxParagraphFormattingOptions::EmptyOptions())
    return;
  StoreDialogResult(AValue, AState);
  // The qualified name goes past this class's own override, which would open the dialog again
  // instead of changing the document.
  TdxSelectionBasedPropertyChangeCommandBase::ForceExecute(AState);
}

// ---- Tabs -------------------------------------------------------------------------------

std::unique_ptr<IdxCommandUIState> TdxShowTabsFormCommand::CreateDefaultCommandUIState() {
  return std::make_unique<TdxTabsFormCommandUIState>();
}

void TdxShowTabsFormCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  // Only the ParagraphTabs capability is applied to this command here; no base class update is
  // called.
  ApplyCommandRestrictionOnEditableControl(AState,
                                           Options()->DocumentCapabilities()->ParagraphTabs());
  auto* state = ValueBasedState<TdxTabFormattingInfo*>(AState);
  if (!state)
    return;
  TdxDocumentModel* model = DocumentModel();
  // The same width is used for merging and then stored in the state, so the dialog and the later
  // modifier start from the width the merge was made with.
  const int32_t defaultTabWidth = model->DocumentSettings()->DefaultTabWidth();
  TdxTabFormattingInfoModifier modifier(nullptr, defaultTabWidth);
  state->SetValue(
      FormMergedSelectionValue(GetSelectionItems(), modifier, [&](int32_t AStart, int32_t ALength) {
        return ActivePieceTable()->ObtainMergedParagraphsTabFormattingInfo(AStart, ALength,
                                                                           &modifier);
      }).release());
  // A value state of another class still receives the merged tabs, but no width and no owner.
  // ForceExecute and CreateModifier later raise an internal error for such a state when it holds a
  // value.
  if (auto* tabsState = dynamic_cast<TdxTabsFormCommandUIState*>(AState)) {
    tabsState->SetDefaultTabWidth(defaultTabWidth);
    tabsState->SetTabsFormOwner(FTabFormOwner);
  }
}

std::unique_ptr<TdxParagraphPropertyModifier<TdxTabFormattingInfo*>>
TdxShowTabsFormCommand::CreateModifier(IdxCommandUIState* AState) {
  // The concrete state class is needed because the default tab width is read next to the value,
  // and the general value interface only gives the tabs.
  auto* state = dynamic_cast<TdxTabsFormCommandUIState*>(AState);
  if (!state)
    RaiseInternalError();
  return CreateTabFormattingInfoModifier(state->Value(), state->DefaultTabWidth());
}

void TdxShowTabsFormCommand::ForceExecute(IdxCommandUIState* AState) {
  ShowDialogCommandForm<TdxTabFormattingInfo>(
      this, AState, [this](TdxTabFormattingInfo*, IdxCommandUIState* AShown) {
        // Checked before the begin notification, so a state of the wrong class raises without an
        // opened notification pair.
        auto* state = dynamic_cast<TdxTabsFormCommandUIState*>(AShown);
        if (!state)
          RaiseInternalError();
        NotifyBeginCommandExecution(AShown);
        ScopeClose end([&] { NotifyEndCommandExecution(AShown); });
        ShowTabsForm(state);
      });
}

void TdxShowTabsFormCommand::ShowTabsForm(TdxTabsFormCommandUIState* AState) {
  // This dialog's callback returns the tabs and the width separately and passes the state as a
  // typed pointer, so the cast from void used by the other dialogs is not needed.
  Control()->ShowTabsForm(
      AState->Value(), AState->DefaultTabWidth(),
      [this](TdxTabFormattingInfo* ATabInfo, int32_t ADefaultTabWidth, IdxCommandUIState* AShown) {
        ApplyDialogResult(ATabInfo, ADefaultTabWidth, AShown);
      },
      AState);
}

void TdxShowTabsFormCommand::ApplyDialogResult(TdxTabFormattingInfo* ATabInfo,
                                               int32_t ADefaultTabWidth,
                                               IdxCommandUIState* AState) {
  auto* state = dynamic_cast<TdxTabsFormCommandUIState*>(AState);
  if (!state)
    RaiseInternalError();
  StoreDialogResult(ATabInfo, AState);
  // The width has to be in the state before the next call, because CreateModifier reads it from
  // there; set afterwards, the change would still use the old width.
  state->SetDefaultTabWidth(ADefaultTabWidth);
  TdxSelectionBasedPropertyChangeCommandBase::ForceExecute(AState);
}

// ---- Font -------------------------------------------------------------------------------

std::unique_ptr<IdxCommandUIState> TdxShowFontFormCommand::CreateDefaultCommandUIState() {
  return std::make_unique<TdxDefaultObjectValueBasedCommandUIState<TdxMergedCharacterProperties>>();
}

void TdxShowFontFormCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  TdxChangeCharacterPropertiesCommandBase::UpdateUIStateCore(AState);
  if (auto* state = ValueBasedState<TdxMergedCharacterProperties*>(AState))
    state->SetValue(GetCurrentValue().release());
}

// Returns null when there are no items. Passing false keeps an empty item inside a word empty, so
// a lone caret reaches the input position branch instead of being read as the whole word.
std::unique_ptr<TdxMergedCharacterProperties> TdxShowFontFormCommand::GetCurrentValue() {
  std::unique_ptr<TdxFontPropertiesModifier> modifier = Construct<TdxFontPropertiesModifier>(
      static_cast<const TdxMergedCharacterProperties*>(nullptr));
  TdxSelectionItemList* items = GetSelectionItems();
  if (items->Count() == 0)
    return nullptr;
  // The ranges after the first are read only to find where they stop
  // agreeing with it, and the first range's value is kept either way.
  TdxSelectionItem* item = items->GetItem(0);
  const int32_t start = CalculateStartPosition(item, false).LogPosition();
  const int32_t length = CalculateEndPosition(item, false).LogPosition() - start;
  // A lone caret spans no text, so its formatting is taken from the caret's input position.
  // Without an active view there is no caret to ask, and the read below is used with the same
  // start.
  if (items->Count() == 1 && length < 1) {
    TdxRichEditView* view = ActiveView();
    if (view)
      return modifier->GetInputPositionPropertyValue(*view->CaretPosition()->GetInputPosition());
  }
  return modifier->ObtainMergedRunsPropertyValue(ActivePieceTable(), start, length);
}

std::unique_ptr<TdxRunPropertyModifier<const TdxMergedCharacterProperties*>>
TdxShowFontFormCommand::CreateModifier(IdxCommandUIState* AState) {
  return Construct<TdxFontPropertiesModifier>(static_cast<const TdxMergedCharacterProperties*>(
      DialogValueState<TdxMergedCharacterProperties>(AState)->Value()));
}

void TdxShowFontFormCommand::ForceExecute(IdxCommandUIState* AState) {
  ShowDialogCommandForm<TdxMergedCharacterProperties>(
      this, AState, [this](TdxMergedCharacterProperties* AValue, IdxCommandUIState* AShown) {
        NotifyBeginCommandExecution(AShown);
        ScopeClose end([&] { NotifyEndCommandExecution(AShown); });
        ShowDialog(
            AValue,
            [this](TdxMergedCharacterProperties* AEdited, void* AData) {
              ApplyDialogResult(AEdited, static_cast<IdxCommandUIState*>(AData));
            },
            AShown);
      });
}

void TdxShowFontFormCommand::ShowDialog(TdxMergedCharacterProperties* AValue,
                                        const TdxShowFontFormCallback& ACallback,
                                        IdxCommandUIState* AState) {
  Control()->ShowFontForm(AValue, ACallback, AState);
}

// Unlike the paragraph dialog, there is no early return for a result that sets nothing: each call
// goes on to the base ForceExecute.
void TdxShowFontFormCommand::ApplyDialogResult(TdxMergedCharacterProperties* AValue,
                                               IdxCommandUIState* AState) {
  StoreDialogResult(AValue, AState);
  TdxSelectionBasedPropertyChangeCommandBase::ForceExecute(AState);
}

// ---- Page setup -------------------------------------------------------------------------

namespace {

// Applies a section modifier once over the whole main text: every section
// of the document, also while a header or footer is edited (its own range
// would reach only the section that shows it).
void ApplyToWholePieceTable(TdxPieceTable* APieceTable, TdxSectionPropertyModifierBase* AModifier) {
  const int32_t start = APieceTable->DocumentStartLogPosition();
  const int32_t end = APieceTable->DocumentEndLogPosition();
  // The length is at least 1 even when the text's start and end positions are equal, as in the
  // range-based path.
  APieceTable->ApplySectionFormatting(start, std::max(1, end - start), AModifier);
  // Ends the change with the same call that the base ModifyDocumentCore makes after its ranges.
  // The whole-document path bypasses that method, so it has to make the call itself.
  APieceTable->ApplyChangesCore(TdxDocumentModelChangeActions(), -1, -1);
}

} // namespace

std::unique_ptr<IdxCommandUIState> TdxShowPageSetupFormCommandBase::CreateDefaultCommandUIState() {
  return std::make_unique<TdxDefaultObjectValueBasedCommandUIState<TdxPageSetupInfo>>();
}

void TdxShowPageSetupFormCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  TdxChangeSectionFormattingCommandBase::UpdateUIStateCore(AState);
  auto* state = ValueBasedState<TdxPageSetupInfo*>(AState);
  if (!state)
    return;
  TdxDocumentModel* model = DocumentModel();
  TdxSectionPageSetupModifier modifier(nullptr);
  std::unique_ptr<TdxPageSetupInfo> value =
      MergedSectionsValue(model, GetSelectionItems(), modifier);
  // The apply types are part of the value the dialog edits, so they are filled in only when there
  // is one. A null value is stored as it is and keeps the dialog from opening.
  if (value)
    SetSectionApplyTypes(model, GetSelectionItems(), *value, value->AvailableApplyTypes);
  state->SetValue(value.release());
}

std::unique_ptr<TdxSectionPropertyModifier<const TdxPageSetupInfo*>>
TdxShowPageSetupFormCommandBase::CreateModifier(IdxCommandUIState* AState) {
  return CreateSectionPageSetupModifier(DialogValueState<TdxPageSetupInfo>(AState)->Value());
}

void TdxShowPageSetupFormCommandBase::ModifyDocumentCore(IdxCommandUIState* AState) {
  // On the way from the dialog this value is not null: ShowDialogCommandForm returns early on a
  // null one, and StoreDialogResult does not store a null result.
  const TdxPageSetupInfo* value = DialogValueState<TdxPageSetupInfo>(AState)->Value();
  // CurrentSection and SelectedSections both take the base path, where the selection ranges
  // themselves decide which sections change. The type chosen in the dialog matters only when it is
  // WholeDocument.
  if (value->ApplyType != TdxSectionPropertiesApplyType::WholeDocument) {
    TdxChangeSectionFormattingCommandBase::ModifyDocumentCore(AState);
    return;
  }
  std::unique_ptr<TdxSectionPropertyModifier<const TdxPageSetupInfo*>> modifier =
      CreateModifier(AState);
  // One call covers the document however many ranges are selected, and it names the main piece
  // table because the active one may be a header or footer.
  ApplyToWholePieceTable(DocumentModel()->MainPieceTable(), modifier.get());
}

void TdxShowPageSetupFormCommandBase::ForceExecute(IdxCommandUIState* AState) {
  ShowDialogCommandForm<TdxPageSetupInfo>(
      this, AState, [this](TdxPageSetupInfo* AValue, IdxCommandUIState* AShown) {
        NotifyBeginCommandExecution(AShown);
        ScopeClose end([&] { NotifyEndCommandExecution(AShown); });
        ShowDialog(
            AValue,
            [this](TdxPageSetupInfo* AEdited, void* AData) {
              ApplyDialogResult(AEdited, static_cast<IdxCommandUIState*>(AData));
            },
            AShown);
      });
}

void TdxShowPageSetupFormCommandBase::ShowDialog(TdxPageSetupInfo* AValue,
                                                 const TdxShowPageSetupFormCallback& ACallback,
                                                 IdxCommandUIState* AState) {
  // The choice of page only affects which tab the form opens on; the value, the callback and the
  // way the result is applied are the same for both.
  Control()->ShowPageSetupForm(AValue, ACallback, AState,
                               OpensPaperPage() ? TdxPageSetupFormInitialTabPage::Paper
                                                : TdxPageSetupFormInitialTabPage::Margins);
}

void TdxShowPageSetupFormCommandBase::ApplyDialogResult(TdxPageSetupInfo* AValue,
                                                        IdxCommandUIState* AState) {
  StoreDialogResult(AValue, AState);
  TdxSelectionBasedPropertyChangeCommandBase::ForceExecute(AState);
}

// ---- Columns ----------------------------------------------------------------------------

std::unique_ptr<IdxCommandUIState> TdxShowColumnsSetupFormCommand::CreateDefaultCommandUIState() {
  return std::make_unique<TdxDefaultObjectValueBasedCommandUIState<TdxColumnsInfoUI>>();
}

void TdxShowColumnsSetupFormCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  TdxChangeSectionFormattingCommandBase::UpdateUIStateCore(AState);
  auto* state = ValueBasedState<TdxColumnsInfoUI*>(AState);
  if (!state)
    return;
  TdxDocumentModel* model = DocumentModel();
  TdxSectionColumnsSetupModifier modifier(nullptr);
  // In a header or footer this is the value of the one active section; otherwise it is merged over
  // the selection ranges, which may span several sections.
  std::unique_ptr<TdxColumnsInfoUI> value =
      MergedSectionsValue(model, GetSelectionItems(), modifier);
  if (value)
    SetSectionApplyTypes(model, GetSelectionItems(), *value, value->AvailableApplyType);
  state->SetValue(value.release());
}

std::unique_ptr<TdxSectionPropertyModifier<const TdxColumnsInfoUI*>>
TdxShowColumnsSetupFormCommand::CreateModifier(IdxCommandUIState* AState) {
  return CreateSectionColumnsSetupModifier(DialogValueState<TdxColumnsInfoUI>(AState)->Value());
}

void TdxShowColumnsSetupFormCommand::ModifyDocumentCore(IdxCommandUIState* AState) {
  const TdxColumnsInfoUI* value = DialogValueState<TdxColumnsInfoUI>(AState)->Value();
  // The value stored by the dialog decides the route: with SelectedSections and two ranges the
  // base applies the modifier twice, once for each, while WholeDocument applies it once over the
  // main text.
  if (value->ApplyType != TdxSectionPropertiesApplyType::WholeDocument) {
    TdxChangeSectionFormattingCommandBase::ModifyDocumentCore(AState);
    return;
  }
  std::unique_ptr<TdxSectionPropertyModifier<const TdxColumnsInfoUI*>> modifier =
      CreateModifier(AState);
  ApplyToWholePieceTable(DocumentModel()->MainPieceTable(), modifier.get());
}

void TdxShowColumnsSetupFormCommand::ForceExecute(IdxCommandUIState* AState) {
  ShowDialogCommandForm<TdxColumnsInfoUI>(
      this, AState, [this](TdxColumnsInfoUI* AValue, IdxCommandUIState* AShown) {
        NotifyBeginCommandExecution(AShown);
        ScopeClose end([&] { NotifyEndCommandExecution(AShown); });
        // The form is opened on the control right here, without the separate ShowDialog method
        // that the paragraph, font and page setup commands go through.
        Control()->ShowColumnsSetupForm(
            AValue,
            [this](TdxColumnsInfoUI* AEdited, void* AData) {
              ApplyDialogResult(AEdited, static_cast<IdxCommandUIState*>(AData));
            },
            AShown);
      });
}

void TdxShowColumnsSetupFormCommand::ApplyDialogResult(TdxColumnsInfoUI* AValue,
                                                       IdxCommandUIState* AState) {
  StoreDialogResult(AValue, AState);
  TdxSelectionBasedPropertyChangeCommandBase::ForceExecute(AState);
}

// ---- Line numbering ---------------------------------------------------------------------

std::unique_ptr<IdxCommandUIState> TdxShowLineNumberingFormCommand::CreateDefaultCommandUIState() {
  return std::make_unique<TdxDefaultObjectValueBasedCommandUIState<TdxLineNumberingInfo>>();
}

void TdxShowLineNumberingFormCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  TdxChangeSectionFormattingCommandBase::UpdateUIStateCore(AState);
  auto* state = ValueBasedState<TdxLineNumberingInfo*>(AState);
  if (!state)
    return;
  TdxDocumentModel* model = DocumentModel();
  TdxSectionLineNumberingModifier modifier(nullptr);
  // No apply types are filled in for line numbering, and this class does not define its own
  // ModifyDocumentCore, so its change has no whole-document route and runs range by range.
  state->SetValue(MergedSectionsValue(model, GetSelectionItems(), modifier).release());
}

std::unique_ptr<TdxSectionPropertyModifier<const TdxLineNumberingInfo*>>
TdxShowLineNumberingFormCommand::CreateModifier(IdxCommandUIState* AState) {
  return CreateSectionLineNumberingModifier(
      DialogValueState<TdxLineNumberingInfo>(AState)->Value());
}

void TdxShowLineNumberingFormCommand::ForceExecute(IdxCommandUIState* AState) {
  ShowDialogCommandForm<TdxLineNumberingInfo>(
      this, AState, [this](TdxLineNumberingInfo* AValue, IdxCommandUIState* AShown) {
        NotifyBeginCommandExecution(AShown);
        ScopeClose end([&] { NotifyEndCommandExecution(AShown); });
        Control()->ShowLineNumberingForm(
            AValue,
            [this](TdxLineNumberingInfo* AEdited, void* AData) {
              ApplyDialogResult(AEdited, static_cast<IdxCommandUIState*>(AData));
            },
            AShown);
      });
}

void TdxShowLineNumberingFormCommand::ApplyDialogResult(TdxLineNumberingInfo* AValue,
                                                        IdxCommandUIState* AState) {
  // Storing comes before the base call, since CreateModifier takes the line numbering from the
  // state and would otherwise apply the value read before the dialog.
  StoreDialogResult(AValue, AState);
  TdxSelectionBasedPropertyChangeCommandBase::ForceExecute(AState);
}

// ---- Orientation and paper size ---------------------------------------------------------

std::unique_ptr<TdxSectionPropertyModifier<bool>>
TdxSetPageOrientationCommandBase::CreateModifier(IdxCommandUIState*) {
  // The orientation comes from the command class and not from the state, so the toggle base's
  // IsChecked can call this with its valueless default state.
  return CreateSectionPageOrientationLandscapeModifier(Landscape());
}

namespace {

// Reads the sections' paper kind for the Size command's check; changing
// the kind is not implemented.
class TdxSectionPaperKindReader : public TdxSectionPropertyModifier<TdxRichEditPaperKind> {
public:
  // Letter only fills the base constructor's parameter. The kind that is compared comes from each
  // section's page through GetSectionPropertyValue.
  TdxSectionPaperKindReader() : TdxSectionPropertyModifier(TdxRichEditPaperKind::Letter) {}
  TValue GetSectionPropertyValue(TdxSection* ASection) override {
    return ASection->Page()->PaperKind();
  }

protected:
  void ModifySectionCore(TdxSection*, int32_t) override {
    throw ENotImplemented(u"Not implemented");
  }
};

} // namespace

// The state carries this command's own paper kind from the start, whereas the dialog commands fill
// in theirs during UpdateUIStateCore.
std::unique_ptr<IdxCommandUIState> TdxChangeSectionPaperKindCommand::CreateDefaultCommandUIState() {
  return std::make_unique<TdxDefaultValueBasedCommandUIState<TdxRichEditPaperKind>>(FPaperKind);
}

std::unique_ptr<TdxSectionPropertyModifier<TdxRichEditPaperKind>>
TdxChangeSectionPaperKindCommand::CreateModifier(IdxCommandUIState*) {
  throw ENotImplemented(u"Not implemented");
}

// The inherited version would get its modifier from CreateModifier, which throws in this class,
// and refreshing the command's state in the main text would then throw as well.
bool TdxChangeSectionPaperKindCommand::IsChecked() {
  // Checking only reads the sections, which needs no change of the kind.
  TdxSectionPaperKindReader reader;
  return AreAllRangesChecked(&reader);
}

void TdxChangeSectionPaperKindCommand::ForceExecute(IdxCommandUIState*) {
  throw ENotImplemented(u"Not implemented");
}

const TdxPaperKindList& TdxChangeSectionPaperKindCommand::DefaultPaperKindList() {
  using K = TdxRichEditPaperKind;
  // Built on the first call and shared by later ones; callers get a const reference, and the kinds
  // keep the order written here.
  static const TdxPaperKindList list{K::Letter, K::Legal,     K::Folio, K::A4,
                                     K::B5,     K::Executive, K::A5,    K::A6};
  return list;
}

const TdxPaperKindList& TdxChangeSectionPaperKindCommand::FullPaperKindList() {
  using K = TdxRichEditPaperKind;
  static const TdxPaperKindList list = [] {
    TdxPaperKindList result;
    // Walking the underlying numbers relies on the kinds between the two ends being consecutive,
    // apart from the two reserved ones that are skipped. A kind numbered after
    // PrcEnvelopeNumber10Rotated would not be listed until this bound is moved.
    for (int kind = static_cast<int>(K::Letter);
         kind <= static_cast<int>(K::PrcEnvelopeNumber10Rotated); ++kind)
      if (kind != static_cast<int>(K::Reserved_48) && kind != static_cast<int>(K::Reserved_49))
        result.push_back(static_cast<K>(kind));
    return result;
  }();
  return list;
}

} // namespace zendrel
