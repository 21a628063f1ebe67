/*
 * Runs the editor's dialogs: the caller's values go into a parameters object, a showing event lets
 * a handler answer in place of a form, and otherwise the form registered for the dialog is created
 * and shown. ShowModalForm reports where the accepted values lie, and ShowAndApply or the calling
 * method passes them to the callback. The password dialogs share a path of their own, with one
 * registered function instead of a form object. The search and merge-field forms are modeless: the
 * host keeps one of each until it closes, and from then on the form frees itself.
 */
#include "engine/control/dialogs/DialogHost.h"

#include <array>
#include <functional>
#include <utility>

#include "engine/commands/TabsFormCommandUIState.h"
#include "engine/control/dialogs/FontFormController.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/tables/TableStyle.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

// Captions of the three password dialogs. ShowPasswordForm looks the text up just before it asks
// for the password.
const ResourceString sdxDocumentProtectionQueryPasswordForm{
    "sdxDocumentProtectionQueryPasswordForm", u"Unprotect Document"};
const ResourceString sdxDocumentProtectionQueryNewPasswordForm{
    "sdxDocumentProtectionQueryNewPasswordForm", u"Start Enforcing Protection"};
const ResourceString sdxDocumentEncryptionQueryNewPasswordForm{
    "sdxDocumentEncryptionQueryNewPasswordForm", u"Encrypt File Contents"};

namespace {

// The table is sized by the last enumerator: TableOfContents is 23, counting from ColumnsSetup at
// 0, which gives 24 slots. A dialog added after it needs this line changed, or its index would
// fall outside the array.
constexpr size_t DialogFormFactoryCount =
    static_cast<size_t>(TdxRichEditDialog::TableOfContents) + 1;

// A local static is built at the first call, so a dialog registering from another file's static
// initialiser finds the table ready. Each slot starts as an empty function, meaning no form.
std::array<TdxRichEditDialogFormFactory, DialogFormFactoryCount>& DialogFormFactories() {
  static std::array<TdxRichEditDialogFormFactory, DialogFormFactoryCount> factories;
  return factories;
}

// Built at first use for the same reason as the table above.
TdxQueryPasswordForm& QueryPasswordFormSlot() {
  static TdxQueryPasswordForm form;
  return form;
}

// Nil when there is no control or the control has no inner control; the callers below test the
// result before using it.
TdxDocumentModel* DialogHostDocumentModel(IdxRichEditControl* AControl) {
  IdxInnerControl* inner = AControl ? AControl->InnerControl() : nullptr;
  return inner ? inner->DocumentModel() : nullptr;
}

// A missing model ends in a nil converter, which the paragraph and tabs parameters are then given.
TdxDocumentModelUnitConverter* DialogHostUnitConverter(IdxRichEditControl* AControl) {
  TdxDocumentModel* model = DialogHostDocumentModel(AControl);
  return model ? model->UnitConverter() : nullptr;
}

} // namespace

void RegisterRichEditDialogForm(TdxRichEditDialog ADialog, TdxRichEditDialogFormFactory AFactory) {
  // A later registration replaces the earlier one. The index is not checked, so ADialog has to be
  // a declared enumerator.
  DialogFormFactories()[static_cast<size_t>(ADialog)] = std::move(AFactory);
}

std::unique_ptr<IdxRichEditDialogForm> CreateRichEditDialogForm(TdxRichEditDialog ADialog,
                                                                void* AOwner) {
  const TdxRichEditDialogFormFactory& factory = DialogFormFactories()[static_cast<size_t>(ADialog)];
  // A factory may itself return nil; the callers treat that like a missing registration.
  return factory ? factory(AOwner) : nullptr;
}

void RegisterQueryPasswordForm(TdxQueryPasswordForm AForm) {
  QueryPasswordFormSlot() = std::move(AForm);
}

bool ShowQueryPasswordForm(int32_t AKind, String& APassword, const String& ACaption, void* AOwner) {
  const TdxQueryPasswordForm& form = QueryPasswordFormSlot();
  // The test comes first because calling an empty std::function throws std::bad_function_call.
  // Without a form APassword is left as it came.
  return form && form(AKind, APassword, ACaption, AOwner);
}

// AOwner is the window given to the forms, unless a call names another owner.
TdxRichEditDialogHost::TdxRichEditDialogHost(IdxRichEditControl* AControl, void* AOwner)
    : FControl(AControl), FOwner(AOwner) {}

// A modeless form still held here is freed with the host; one that has closed was released before,
// so it is not freed twice.
TdxRichEditDialogHost::~TdxRichEditDialogHost() = default;

// Raises the showing event, then shows the form if no handler took over. The outcome tells the
// caller where to read the accepted values: Parameters after a handler answered mrOk, Form after
// the user confirmed the form, None after a cancel or when no form could be created. AForm is
// handed back because the controller belongs to the form and must still exist when the values are
// read.
template <class TArgs>
TdxRichEditDialogHost::TOutcome TdxRichEditDialogHost::ShowModalForm(
    TdxRichEditDialog ADialog, TdxFormControllerParameters& AParameters, TArgs& AArgs,
    void (TdxRichEditDialogHost::*ARaise)(TArgs&), std::unique_ptr<IdxRichEditDialogForm>& AForm,
    const String* ACaption, void* AOwner) {
  (this->*ARaise)(AArgs);
  // A handled event creates no form. A handler that shows its own window and sets any result but
  // mrOk gives None, and the caller then reports nothing.
  if (AArgs.Handled())
    return AArgs.DialogResult() == mrOk ? TOutcome::Parameters : TOutcome::None;
  AForm = CreateRichEditDialogForm(ADialog, AOwner ? AOwner : FOwner);
  if (!AForm)
    return TOutcome::None;
  // The form makes its controller from the parameters here, so this has to come before the form is
  // shown and before ControllerOf is used on it.
  AForm->Initialize(&AParameters);
  if (ACaption)
    AForm->SetCaption(*ACaption);
  return AForm->ShowModal() == mrOk ? TOutcome::Form : TOutcome::None;
}

// Shows the dialog and, if it was accepted, passes one value to AApply. AFormValue is a getter of
// the controller and AParametersValue the matching getter of the parameters; std::invoke calls the
// one that belongs to the outcome. A cancelled dialog does not reach AApply.
template <class TController, class TArgs, class TParameters, class TFormValue,
          class TParametersValue, class TApply>
void TdxRichEditDialogHost::ShowAndApply(TdxRichEditDialog ADialog, TParameters& AParameters,
                                         TArgs& AArgs,
                                         void (TdxRichEditDialogHost::*ARaise)(TArgs&),
                                         TFormValue AFormValue, TParametersValue AParametersValue,
                                         const TApply& AApply) {
  // Lives past the switch, since the getter may return a reference into the controller, as
  // TdxInsertTableFormController::Parameters does.
  std::unique_ptr<IdxRichEditDialogForm> form;
  switch (ShowModalForm(ADialog, AParameters, AArgs, ARaise, form)) {
  case TOutcome::Form:
    AApply(std::invoke(AFormValue, *ControllerOf<TController>(*form)));
    break;
  case TOutcome::Parameters:
    AApply(std::invoke(AParametersValue, AParameters));
    break;
  case TOutcome::None:
    break;
  }
}

// Checks that the registered form made the controller class this dialog expects. A nil controller
// fails the cast too, so both cases throw instead of handing back nil.
template <class TController>
TController* TdxRichEditDialogHost::ControllerOf(const IdxRichEditDialogForm& AForm) {
  auto* controller = dynamic_cast<TController*>(AForm.Controller());
  if (!controller)
    throw EInvalidCast(u"Invalid class typecast");
  return controller;
}

// ---- Forms without a result ----

void TdxRichEditDialogHost::ShowBookmarkForm() {
  TdxBookmarkFormControllerParameters params(FControl);
  TdxBookmarkFormShowingEventArgs args(&params);
  std::unique_ptr<IdxRichEditDialogForm> form;
  // The outcome is dropped: this dialog has no callback, so nothing is left to pass on once it
  // closes.
  ShowModalForm(TdxRichEditDialog::Bookmark, params, args,
                &TdxRichEditDialogHost::RaiseOnBookmarkFormShowing, form);
}

void TdxRichEditDialogHost::ShowRangeEditingPermissionsForm() {
  TdxRangeEditingPermissionsFormControllerParameters params(FControl);
  TdxRangeEditingPermissionsFormShowingEventArgs args(&params);
  std::unique_ptr<IdxRichEditDialogForm> form;
  ShowModalForm(TdxRichEditDialog::RangeEditingPermissions, params, args,
                &TdxRichEditDialogHost::RaiseOnRangeEditingPermissionsFormShowing, form);
}

void TdxRichEditDialogHost::ShowEditStyleForm(TdxParagraphStyle* AParagraphStyle, int32_t AIndex,
                                              const TdxShowEditStyleFormCallback& ACallback) {
  ShowEditStyleFormCore(AParagraphStyle, AIndex, ACallback);
}

void TdxRichEditDialogHost::ShowEditStyleForm(TdxCharacterStyle* ACharacterStyle, int32_t AIndex,
                                              const TdxShowEditStyleFormCallback& ACallback) {
  ShowEditStyleFormCore(ACharacterStyle, AIndex, ACallback);
}

// Shared by the paragraph and character overloads. The callback gets the source style and the
// edited target style; this method itself writes nothing back into the document.
template <class TStyle>
void TdxRichEditDialogHost::ShowEditStyleFormCore(TStyle* AStyle, int32_t AIndex,
                                                  const TdxShowEditStyleFormCallback& ACallback) {
  // The edited copy is no style of the document: building and editing it
  // must add nothing to the document's undo list, which would otherwise
  // hold steps on a style freed with the parameters.
  TdxDocumentModel* model = DialogHostDocumentModel(FControl);
  TdxDocumentHistory* history = model ? model->History() : nullptr;
  // Set only if a history was found, so that DisableHistory and EnableHistory stay paired.
  bool historyDisabled = history != nullptr;
  if (historyDisabled)
    history->DisableHistory();
  // Clearing the flag makes a second call do nothing, which lets the explicit call and the scope
  // guard share this lambda.
  auto enableHistory = [&] {
    if (historyDisabled)
      history->EnableHistory();
    historyDisabled = false;
  };
  // Covers an exception from the parameters, the event or the form. It is declared before params,
  // so during unwinding the edited copy is destroyed while the history is still off.
  ScopeClose restore(enableHistory);
  TdxEditStyleFormControllerParameters params(FControl, AStyle, AIndex);
  TdxEditStyleFormShowingEventArgs args(&params);
  std::unique_ptr<IdxRichEditDialogForm> form;
  const TOutcome outcome = ShowModalForm(TdxRichEditDialog::EditStyle, params, args,
                                         &TdxRichEditDialogHost::RaiseOnEditStyleFormShowing, form);
  // The history comes back before the callback runs, so that changes the callback makes to the
  // document can be recorded for undo.
  enableHistory();
  // AStyle may be nil: the dialog is still shown, but nothing is reported.
  if (outcome == TOutcome::None || !ACallback || !AStyle)
    return;
  // The dialog may have switched to another style of the document.
  if (params.IsParagraphStyle())
    ACallback(params.ParagraphSourceStyle(), params.TargetParagraphStyle());
  else if (params.CharacterSourceStyle())
    ACallback(params.CharacterSourceStyle(), params.TargetCharacterStyle());
}

// The callback and its data travel inside the parameters and are used by the form's controller
// when it applies its changes. That is why the outcome is ignored here; after a handled event this
// method does not call ACallback either.
void TdxRichEditDialogHost::ShowSymbolForm(const TdxSymbolProperties& ASymbolProperties,
                                           const TdxShowSymbolFormCallback& ACallback,
                                           void* ACallbackData) {
  TdxRichEditInsertSymbolControllerParameters params(FControl, ASymbolProperties, ACallback,
                                                     ACallbackData);
  TdxSymbolFormShowingEventArgs args(&params);
  std::unique_ptr<IdxRichEditDialogForm> form;
  ShowModalForm(TdxRichEditDialog::Symbol, params, args,
                &TdxRichEditDialogHost::RaiseOnSymbolFormShowing, form);
}

void TdxRichEditDialogHost::ShowTablePropertiesForm(TdxSelectedCellsCollection* ASelectedCells) {
  TdxTablePropertiesFormControllerParameters params(FControl, ASelectedCells);
  TdxTablePropertiesFormShowingEventArgs args(&params);
  std::unique_ptr<IdxRichEditDialogForm> form;
  // No callback takes a result, so a change to the selected cells has to be made by the form or
  // the handler itself.
  ShowModalForm(TdxRichEditDialog::TableProperties, params, args,
                &TdxRichEditDialogHost::RaiseOnTablePropertiesFormShowing, form);
}

void TdxRichEditDialogHost::ShowTableOptionsForm(TdxTable* ATable, void* AOwner) {
  TdxTableOptionsFormControllerParameters params(FControl, ATable);
  TdxTableOptionsFormShowingEventArgs args(&params);
  std::unique_ptr<IdxRichEditDialogForm> form;
  // AOwner replaces the host's own owner when it is not nil, so the form can belong to another
  // window. The nullptr leaves the form's caption as it is.
  ShowModalForm(TdxRichEditDialog::TableOptions, params, args,
                &TdxRichEditDialogHost::RaiseOnTableOptionsFormShowing, form, nullptr, AOwner);
}

void TdxRichEditDialogHost::ShowTOCForm(TdxTocField* AField) {
  TdxTOCFormControllerParameters params(FControl, AField);
  // No showing event is raised for this dialog, so it asks the registry directly and no handler
  // can answer in its place.
  std::unique_ptr<IdxRichEditDialogForm> form =
      CreateRichEditDialogForm(TdxRichEditDialog::TableOfContents, FOwner);
  if (!form)
    return;
  form->Initialize(&params);
  form->ShowModal();
}

// ---- Forms whose result goes to the callback ----

void TdxRichEditDialogHost::ShowColumnsSetupForm(TdxColumnsInfoUI* AColumnsInfo,
                                                 const TdxShowColumnsSetupFormCallback& ACallback,
                                                 void* ACallbackData) {
  TdxColumnsSetupFormControllerParameters params(FControl, AColumnsInfo);
  TdxColumnsSetupFormShowingEventArgs args(&params);
  // The controller keeps the pointer it took from the parameters, so with either outcome the
  // callback gets a source object and not a copy.
  ShowAndApply<TdxColumnsSetupFormController>(
      TdxRichEditDialog::ColumnsSetup, params, args,
      &TdxRichEditDialogHost::RaiseOnColumnsSetupFormShowing,
      &TdxColumnsSetupFormController::SourceColumnsInfo,
      &TdxColumnsSetupFormControllerParameters::ColumnsInfo, [&](auto&& AValue) {
        if (ACallback)
          ACallback(AValue, ACallbackData);
      });
}

void TdxRichEditDialogHost::ShowInsertTableForm(const TdxCreateTableParameters& AParameters,
                                                const TdxShowInsertTableFormCallback& ACallback,
                                                void* ACallbackData) {
  TdxInsertTableFormControllerParameters params(FControl, AParameters);
  TdxInsertTableFormShowingEventArgs args(&params);
  // The controller holds its own copy of the parameters, so the edited values are in the
  // controller after a form and in params after a handled event. Both go away when this method
  // returns, so a callback has to copy what it wants to keep.
  ShowAndApply<TdxInsertTableFormController>(TdxRichEditDialog::InsertTable, params, args,
                                             &TdxRichEditDialogHost::RaiseOnInsertTableFormShowing,
                                             &TdxInsertTableFormController::Parameters,
                                             &TdxInsertTableFormControllerParameters::Parameters,
                                             [&](auto&& AValue) {
                                               if (ACallback)
                                                 ACallback(AValue, ACallbackData);
                                             });
}

void TdxRichEditDialogHost::ShowInsertTableCellsForm(const TdxTableCellsParameters& AParameters,
                                                     const TdxShowTableCellsFormCallback& ACallback,
                                                     void* ACallbackData) {
  TdxInsertTableCellsFormControllerParameters params(FControl, AParameters);
  TdxInsertTableCellsFormShowingEventArgs args(&params);
  // Inserting and deleting cells share one controller class; the dialog, the parameters and the
  // event tell them apart.
  ShowAndApply<TdxTableCellsFormController>(
      TdxRichEditDialog::InsertTableCells, params, args,
      &TdxRichEditDialogHost::RaiseOnInsertTableCellsFormShowing,
      &TdxTableCellsFormController::CellsParameters,
      &TdxInsertTableCellsFormControllerParameters::CellsParameters, [&](auto&& AValue) {
        if (ACallback)
          ACallback(AValue, ACallbackData);
      });
}

void TdxRichEditDialogHost::ShowDeleteTableCellsForm(const TdxTableCellsParameters& AParameters,
                                                     const TdxShowTableCellsFormCallback& ACallback,
                                                     void* ACallbackData) {
  TdxDeleteTableCellsFormControllerParameters params(FControl, AParameters);
  TdxDeleteTableCellsFormShowingEventArgs args(&params);
  ShowAndApply<TdxTableCellsFormController>(
      TdxRichEditDialog::DeleteTableCells, params, args,
      &TdxRichEditDialogHost::RaiseOnDeleteTableCellsFormShowing,
      &TdxTableCellsFormController::CellsParameters,
      &TdxDeleteTableCellsFormControllerParameters::CellsParameters, [&](auto&& AValue) {
        if (ACallback)
          ACallback(AValue, ACallbackData);
      });
}

void TdxRichEditDialogHost::ShowSplitTableCellsForm(
    const TdxSplitTableCellsParameters& AParameters,
    const TdxShowSplitTableCellsFormCallback& ACallback, void* ACallbackData) {
  TdxSplitTableCellsFormControllerParameters params(FControl, AParameters);
  TdxSplitTableCellsFormShowingEventArgs args(&params);
  // The chosen split is only reported; splitting the cells is left to the callback.
  ShowAndApply<TdxSplitTableCellsFormController>(
      TdxRichEditDialog::SplitTableCells, params, args,
      &TdxRichEditDialogHost::RaiseOnSplitTableCellsFormShowing,
      &TdxSplitTableCellsFormController::Parameters,
      &TdxSplitTableCellsFormControllerParameters::Parameters, [&](auto&& AValue) {
        if (ACallback)
          ACallback(AValue, ACallbackData);
      });
}

void TdxRichEditDialogHost::ShowHyperlinkForm(TdxHyperlinkInfo* AHyperlinkInfo,
                                              TdxRunInfo* ARunInfo, const String& ATitle,
                                              const TdxShowHyperlinkFormCallback& ACallback) {
  TdxHyperlinkFormControllerParameters params(FControl, AHyperlinkInfo, ARunInfo);
  TdxHyperlinkFormShowingEventArgs args(&params);
  std::unique_ptr<IdxRichEditDialogForm> form;
  // Does without ShowAndApply, because this dialog also sets a caption and its callback takes four
  // values instead of one.
  TOutcome outcome =
      ShowModalForm(TdxRichEditDialog::Hyperlink, params, args,
                    &TdxRichEditDialogHost::RaiseOnHyperlinkFormShowing, form, &ATitle);
  if (outcome == TOutcome::None || !ACallback)
    return;
  TdxHyperlinkInfo* info = outcome == TOutcome::Form
                               ? ControllerOf<TdxHyperlinkFormController>(*form)->HyperlinkInfo()
                               : params.HyperlinkInfo();
  // The callback gets its own copy of the edited information.
  std::unique_ptr<TdxHyperlinkInfo> copy = info ? info->Clone() : nullptr;
  // The text and the run come from params under both outcomes, because the controller keeps no
  // text of its own. The copy, nil if there was no information, is freed when this method returns,
  // so the callback must not hold on to the pointer.
  ACallback(copy.get(), params.GetTextSource(), params.RunInfo(), params.TextToDisplay());
}

void TdxRichEditDialogHost::ShowNumberingListForm(const std::vector<TdxParagraph*>& AParagraphs,
                                                  const TdxShowNumberingListFormCallback& ACallback,
                                                  void* ACallbackData) {
  TdxNumberingListFormControllerParameters params(FControl, AParagraphs);
  TdxNumberingListFormShowingEventArgs args(&params);
  std::unique_ptr<IdxRichEditDialogForm> form;
  // Nothing is read back from the form: the callback gets the caller's own paragraphs and so
  // learns that the dialog was accepted, not which list was chosen.
  if (ShowModalForm(TdxRichEditDialog::NumberingList, params, args,
                    &TdxRichEditDialogHost::RaiseOnNumberingListFormShowing,
                    form) != TOutcome::None &&
      ACallback)
    ACallback(AParagraphs, ACallbackData);
}

void TdxRichEditDialogHost::ShowParagraphForm(TdxMergedParagraphProperties* AProperties,
                                              const TdxShowParagraphFormCallback& ACallback,
                                              void* ACallbackData) {
  // The converter is nil when no document model can be reached through the control.
  TdxParagraphFormControllerParameters params(FControl, AProperties,
                                              DialogHostUnitConverter(FControl));
  TdxParagraphFormShowingEventArgs args(&params);
  // The callback gets the merged properties the dialog started from. After a form, the
  // controller's ApplyChanges has written the edited values into that object, so the caller's own
  // object may have changed by then.
  ShowAndApply<TdxParagraphFormController>(
      TdxRichEditDialog::Paragraph, params, args,
      &TdxRichEditDialogHost::RaiseOnParagraphFormShowing,
      &TdxParagraphFormController::SourceProperties,
      &TdxParagraphFormControllerParameters::ParagraphProperties, [&](auto&& AValue) {
        if (ACallback)
          ACallback(AValue, ACallbackData);
      });
}

void TdxRichEditDialogHost::ShowFontForm(TdxMergedCharacterProperties* AProperties,
                                         const TdxShowFontFormCallback& ACallback,
                                         void* ACallbackData) {
  TdxFontFormControllerParameters params(FControl, AProperties);
  TdxFontFormShowingEventArgs args(&params);
  // Both routes hand over the source properties here too, not a separate result object.
  ShowAndApply<TdxFontFormController>(
      TdxRichEditDialog::Font, params, args, &TdxRichEditDialogHost::RaiseOnFontFormShowing,
      &TdxFontFormController::SourceCharacterProperties,
      &TdxFontFormControllerParameters::SourceCharacterProperties, [&](auto&& AValue) {
        if (ACallback)
          ACallback(AValue, ACallbackData);
      });
}

void TdxRichEditDialogHost::ShowTabsForm(TdxTabFormattingInfo* ATabInfo, int32_t ADefaultTabWidth,
                                         const TdxShowTabsFormCallback& ACallback,
                                         IdxCommandUIState* AState) {
  IdxFormOwner* formOwner = nullptr;
  // A nil state is allowed and means no form owner. A state of another class is rejected before an
  // event is raised or a form appears.
  if (AState) {
    auto* state = dynamic_cast<TdxTabsFormCommandUIState*>(AState);
    if (!state)
      throw EInvalidCast(u"Invalid class typecast");
    formOwner = state->TabsFormOwner();
  }
  TdxTabsFormControllerParameters params(FControl, ATabInfo, ADefaultTabWidth,
                                         DialogHostUnitConverter(FControl), formOwner);
  TdxTabsFormShowingEventArgs args(&params);
  ShowAndApply<TdxTabsFormController>(
      TdxRichEditDialog::Tabs, params, args, &TdxRichEditDialogHost::RaiseOnTabsFormShowing,
      &TdxTabsFormController::SourceTabInfo, &TdxTabsFormControllerParameters::TabInfo,
      [&](auto&& AValue) {
        // The width is read from params only now, after the dialog has closed, because the
        // controller's ApplyChanges writes it there. Reading it earlier would give the width that
        // came in.
        if (ACallback)
          ACallback(AValue, params.DefaultTabWidth(), AState);
      });
}

void TdxRichEditDialogHost::ShowFloatingInlineObjectLayoutOptionsForm(
    const TdxFloatingInlineObjectParameters& AParameters,
    const TdxShowFloatingInlineObjectLayoutOptionsFormCallback& ACallback, void* ACallbackData) {
  TdxFloatingInlineObjectLayoutOptionsFormControllerParameters params(FControl, AParameters);
  TdxFloatingInlineObjectLayoutOptionsFormShowingEventArgs args(&params);
  std::unique_ptr<IdxRichEditDialogForm> form;
  // Both outcomes take the result from params and no controller is asked, so a form has to leave
  // its edited values in the parameters for them to reach the callback.
  if (ShowModalForm(TdxRichEditDialog::FloatingInlineObjectLayoutOptions, params, args,
                    &TdxRichEditDialogHost::RaiseOnFloatingInlineObjectLayoutOptionsFormShowing,
                    form) != TOutcome::None &&
      ACallback)
    ACallback(params.FloatingInlineObjectParameters(), ACallbackData);
}

void TdxRichEditDialogHost::ShowLineNumberingForm(TdxLineNumberingInfo* AInfo,
                                                  const TdxShowLineNumberingFormCallback& ACallback,
                                                  void* ACallbackData) {
  TdxLineNumberingFormControllerParameters params(FControl, AInfo);
  TdxLineNumberingFormShowingEventArgs args(&params);
  // As with the columns dialog, the controller passes on the pointer it was given, so the callback
  // sees the source information itself.
  ShowAndApply<TdxLineNumberingFormController>(
      TdxRichEditDialog::LineNumbering, params, args,
      &TdxRichEditDialogHost::RaiseOnLineNumberingFormShowing,
      &TdxLineNumberingFormController::SourceLineNumberingInfo,
      &TdxLineNumberingFormControllerParameters::LineNumberingInfo, [&](auto&& AValue) {
        if (ACallback)
          ACallback(AValue, ACallbackData);
      });
}

void TdxRichEditDialogHost::ShowPageSetupForm(TdxPageSetupInfo* AInfo,
                                              const TdxShowPageSetupFormCallback& ACallback,
                                              void* ACallbackData,
                                              TdxPageSetupFormInitialTabPage AInitialTabPage) {
  TdxPageSetupFormControllerParameters params(FControl, AInfo);
  // Set before the event is raised and the form initialised, so both can see which page is to open
  // first.
  params.SetInitialTabPage(AInitialTabPage);
  TdxPageSetupFormShowingEventArgs args(&params);
  ShowAndApply<TdxPageSetupFormController>(TdxRichEditDialog::PageSetup, params, args,
                                           &TdxRichEditDialogHost::RaiseOnPageSetupFormShowing,
                                           &TdxPageSetupFormController::SourcePageSetupInfo,
                                           &TdxPageSetupFormControllerParameters::PageSetupInfo,
                                           [&](auto&& AValue) {
                                             if (ACallback)
                                               ACallback(AValue, ACallbackData);
                                           });
}

void TdxRichEditDialogHost::ShowMergeDatabaseRecordsForm(
    const TdxMergeRecordsParameters& AParameters,
    const TdxShowMergeDatabaseRecordsFormCallback& ACallback) {
  TdxMergeOptionsFormControllerParameters params(FControl, AParameters);
  TdxMergeDatabaseRecordsFormShowingEventArgs args(&params);
  // The controller keeps the choice by value, so it is read while the form still exists.
  ShowAndApply<TdxMergeOptionsFormController>(
      TdxRichEditDialog::MergeOptions, params, args,
      &TdxRichEditDialogHost::RaiseOnMergeDatabaseRecordsFormShowing,
      &TdxMergeOptionsFormController::GetMergeRecordsParameters,
      &TdxMergeOptionsFormControllerParameters::MergeRecordsParameters, [&](auto&& AValue) {
        if (ACallback)
          ACallback(AValue);
      });
}

// Shows the table style dialog and then puts the accepted style into the document by name: an
// existing style of that name takes over the properties, otherwise a new one is added. The name is
// read after the dialog has closed, so a rename made there decides which style is matched.
void TdxRichEditDialogHost::ShowTableStyleForm(TdxTableStyle* AStyle) {
  TdxTableStyleFormControllerParameters params(FControl, AStyle);
  TdxTableStyleFormShowingEventArgs args(&params);
  std::unique_ptr<IdxRichEditDialogForm> form;
  if (ShowModalForm(TdxRichEditDialog::TableStyle, params, args,
                    &TdxRichEditDialogHost::RaiseOnTableStyleFormShowing, form) == TOutcome::None ||
      !AStyle)
    return;
  TdxDocumentModel* model = DialogHostDocumentModel(FControl);
  if (!model)
    return;
  // Groups the style changes into one update. Success and exception each reach exactly one
  // EndUpdate; a path without it would leave the model inside the update.
  model->BeginUpdate();
  try {
    TdxTableStyleCollection* styles = model->TableStyles();
    TdxStyleBase* existing = styles->GetStyleByName(AStyle->StyleName());
    if (existing) {
      // AStyle may be the document's own style, edited in place; copying it onto itself is
      // skipped.
      if (existing != AStyle)
        existing->CopyProperties(AStyle);
    } else {
      // The caller keeps its style: the model gets a copy under its name.
      TdxTableStyle* parent = AStyle->DocumentModel() == model ? AStyle->Parent() : nullptr;
      // The parent is kept only if AStyle belongs to this model, since the new style would
      // otherwise hang on a parent from another document.
      auto added = std::make_unique<TdxTableStyle>(model, parent, AStyle->StyleName());
      // The properties go in before the move below, which leaves added empty.
      added->CopyProperties(AStyle);
      styles->AddNewStyle(std::move(added));
    }
  } catch (...) {
    model->EndUpdate();
    throw;
  }
  model->EndUpdate();
}

// ---- Passwords ----

void TdxRichEditDialogHost::ShowPasswordForm(
    TdxDocumentProtectionSetPasswordFormControllerParameters& AParameters,
    TdxShowFormEventArgs& AArgs, int32_t AKind, const ResourceString& ACaption,
    const String& AInitialPassword, const TdxPasswordFormCallback& ACallback) {
  // The caller has already raised its own event, as each password dialog has a different one; this
  // part deals with the answer. A handled event does not go on to the form, even when the handler
  // cancelled.
  if (AArgs.Handled()) {
    if (AArgs.DialogResult() == mrOk && ACallback)
      ACallback(AParameters.Password());
    return;
  }
  // A local copy, since the form writes the typed password into its argument. On a cancel the copy
  // is dropped and the callback is not called.
  String password = AInitialPassword;
  if (ShowQueryPasswordForm(AKind, password, GetResString(ACaption), FOwner) && ACallback)
    ACallback(password);
}

void TdxRichEditDialogHost::ShowDocumentEncryptQueryNewPasswordForm(
    const String& APassword, const TdxPasswordFormCallback& ACallback) {
  TdxDocumentEncryptQueryPasswordFormControllerParameters params(FControl, APassword);
  TdxDocumentEncryptSetPasswordFormShowingEventArgs args(&params);
  RaiseOnDocumentEncryptQueryNewPasswordFormShowing(args);
  // APassword is also the form's initial text here, unlike in the two protection dialogs.
  ShowPasswordForm(params, args, 2, sdxDocumentEncryptionQueryNewPasswordForm, APassword,
                   ACallback);
}

void TdxRichEditDialogHost::ShowDocumentProtectionQueryNewPasswordForm(
    const String& APassword, const TdxPasswordFormCallback& ACallback) {
  TdxDocumentProtectionSetPasswordFormControllerParameters params(FControl, APassword);
  TdxDocumentProtectionSetPasswordFormShowingEventArgs args(&params);
  RaiseOnDocumentProtectionQuerySetPasswordFormShowing(args);
  // APassword goes to the event's parameters only; the form starts without it.
  ShowPasswordForm(params, args, 1, sdxDocumentProtectionQueryNewPasswordForm, String(), ACallback);
}

void TdxRichEditDialogHost::ShowDocumentProtectionQueryPasswordForm(
    const String& APassword, const TdxPasswordFormCallback& ACallback) {
  TdxDocumentProtectionGetPasswordFormControllerParameters params(FControl, APassword);
  TdxDocumentProtectionGetPasswordFormShowingEventArgs args(&params);
  RaiseOnDocumentProtectionQueryGetPasswordFormShowing(args);
  // ACallback gets whatever was typed; comparing it with the document's password is not done here.
  ShowPasswordForm(params, args, 0, sdxDocumentProtectionQueryPasswordForm, String(), ACallback);
}

// ---- The modeless forms ----

std::unique_ptr<IdxRichEditDialogForm>
TdxRichEditDialogHost::CreateSearchForm(TdxSearchFormControllerParameters* AParameters) {
  // The form is initialised before the caller stores it, so an exception from Initialize frees it
  // and leaves FSearchForm empty.
  std::unique_ptr<IdxRichEditDialogForm> form =
      CreateRichEditDialogForm(TdxRichEditDialog::Search, FOwner);
  if (form)
    form->Initialize(AParameters);
  return form;
}

void TdxRichEditDialogHost::ShowFindForm() {
  ShowSearchForm(TdxSearchFormActivePage::Find);
}

void TdxRichEditDialogHost::ShowReplaceForm() {
  ShowSearchForm(TdxSearchFormActivePage::Replace);
}

// Find and Replace share one form with two pages. The event is raised at every request, even with
// the form open, and a handled event leaves an open form as it is. Find followed by Replace, for
// example, creates one form and then only switches its page.
void TdxRichEditDialogHost::ShowSearchForm(TdxSearchFormActivePage APage) {
  TdxSearchFormControllerParameters params(FControl, APage);
  TdxSearchFormShowingEventArgs args(&params);
  RaiseOnSearchFormShowing(args);
  if (args.Handled())
    return;
  if (!FSearchForm) {
    FSearchForm = CreateSearchForm(&params);
    if (!FSearchForm)
      return;
    // Set when the form is created and not at each request, as a reused form still has its
    // handler.
    FSearchForm->SetCloseHandler([this](IdxRichEditDialogForm* AForm, TdxCloseAction& AAction) {
      ModelessFormClosing(AForm, AAction);
    });
  }
  // An open form was not initialised with these params, so the page is set each time. A form that
  // does not implement the page interface is just shown.
  if (auto* search = dynamic_cast<IdxRichEditSearchTextDialogForm*>(FSearchForm.get()))
    search->SetActivePage(params.ActivePage());
  FSearchForm->Show();
}

void TdxRichEditDialogHost::ShowInsertMergeFieldForm() {
  // Unlike the search form, an open form is brought forward without raising the event again.
  if (FInsertMergeFieldForm) {
    FInsertMergeFieldForm->Show();
    return;
  }
  TdxInsertMergeFieldFormControllerParameters params(FControl);
  TdxInsertMergeFieldFormShowingEventArgs args(&params);
  RaiseOnInsertMergeFieldFormShowing(args);
  if (args.Handled())
    return;
  std::unique_ptr<IdxRichEditDialogForm> form =
      CreateRichEditDialogForm(TdxRichEditDialog::InsertMergeField, FOwner);
  if (!form)
    return;
  // Kept only once initialised, so a form that failed is never reused.
  form->Initialize(&params);
  FInsertMergeFieldForm = std::move(form);
  // Installed before the form is shown, so the host hears of its first close.
  FInsertMergeFieldForm->SetCloseHandler(
      [this](IdxRichEditDialogForm* AForm, TdxCloseAction& AAction) {
        ModelessFormClosing(AForm, AAction);
      });
  FInsertMergeFieldForm->Show();
}

// Close handler of both modeless forms: the host gives up its ownership when the form is really
// going away, and the next request creates a new one.
void TdxRichEditDialogHost::ModelessFormClosing(IdxRichEditDialogForm* AForm,
                                                TdxCloseAction& AAction) {
  // Under these two actions the form stays open, so the host keeps it for later requests.
  if (AAction == TdxCloseAction::caNone || AAction == TdxCloseAction::caMinimize)
    return;
  // The form frees itself after this handler: the host lets go of it.
  if (FSearchForm.get() == AForm)
    (void)FSearchForm.release();
  else if (FInsertMergeFieldForm.get() == AForm)
    (void)FInsertMergeFieldForm.release();
  else
    return;
  // A hide is turned into a free as well: the host has released its pointer, so a form that was
  // only hidden would be left with no owner. A form the host does not hold has returned above with
  // its action unchanged.
  AAction = TdxCloseAction::caFree;
}

} // namespace zendrel
