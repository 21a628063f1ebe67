// How the published editor control shows its dialogs. Every operation
// builds the dialog's parameters and raises its form-showing event; a
// handler may answer instead of the form. Unhandled, the registered form is
// shown modally and, on OK, the caller's callback gets the values of the
// form's controller; handled with OK, it gets the parameters' values as the
// handler left them. Parameters, arguments and modal forms live only for
// the call, also when a handler or a form raises. The find and replace form
// and the insert-merge-field form are modeless: each is kept from its first
// showing until it closes and is reused while open.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/control/dialogs/DialogForm.h"
#include "platform/core/ResourceStrings.h"

namespace zendrel {

class IdxCommandUIState;

// The captions of the password form.
extern const ResourceString sdxDocumentProtectionQueryPasswordForm;
extern const ResourceString sdxDocumentProtectionQueryNewPasswordForm;
extern const ResourceString sdxDocumentEncryptionQueryNewPasswordForm;

class TdxRichEditDialogHost {
public:
  // AOwner: the window that owns the forms (the control's), or nil.
  TdxRichEditDialogHost(IdxRichEditControl* AControl, void* AOwner);
  TdxRichEditDialogHost(const TdxRichEditDialogHost&) = delete;
  TdxRichEditDialogHost& operator=(const TdxRichEditDialogHost&) = delete;
  // Frees the modeless forms still open.
  virtual ~TdxRichEditDialogHost();

  IdxRichEditControl* Control() const { return FControl; }
  IdxRichEditDialogForm* SearchForm() const { return FSearchForm.get(); }
  IdxRichEditDialogForm* InsertMergeFieldForm() const { return FInsertMergeFieldForm.get(); }

  // ---- The form-showing events and their raisers (nothing happens
  // without a handler) ----
#define ZENDREL_FORM_SHOWING_EVENT(EventName, Name, Parameters)                                    \
  Name##Event& EventName() {                                                                       \
    return F##EventName;                                                                           \
  }                                                                                                \
  void Raise##EventName(Name##EventArgs& AArgs) {                                                  \
    F##EventName.Invoke(FControl, AArgs);                                                          \
  }
#include "engine/control/dialogs/FormShowingEvents.def"

  // ---- The dialog operations ----
  void ShowBookmarkForm();
  void ShowFindForm();
  void ShowReplaceForm();
  void ShowNumberingListForm(const std::vector<TdxParagraph*>& AParagraphs,
                             const TdxShowNumberingListFormCallback& ACallback,
                             void* ACallbackData);
  // On OK the callback gets the source style and the edited copy; the
  // dialog's edits of the copy leave no history of their own.
  void ShowEditStyleForm(TdxParagraphStyle* AParagraphStyle, int32_t AIndex,
                         const TdxShowEditStyleFormCallback& ACallback);
  void ShowEditStyleForm(TdxCharacterStyle* ACharacterStyle, int32_t AIndex,
                         const TdxShowEditStyleFormCallback& ACallback);
  // On OK, in one model update: the model's table style of the edited
  // style's name takes its properties, or a copy of it is added.
  void ShowTableStyleForm(TdxTableStyle* AStyle);
  void ShowParagraphForm(TdxMergedParagraphProperties* AProperties,
                         const TdxShowParagraphFormCallback& ACallback, void* ACallbackData);
  // Without a callback nothing is applied.
  void ShowFontForm(TdxMergedCharacterProperties* AProperties,
                    const TdxShowFontFormCallback& ACallback, void* ACallbackData);
  // AState, when given, must be a TdxTabsFormCommandUIState (else
  // EInvalidCast): its form owner goes to the parameters.
  void ShowTabsForm(TdxTabFormattingInfo* ATabInfo, int32_t ADefaultTabWidth,
                    const TdxShowTabsFormCallback& ACallback, IdxCommandUIState* AState);
  void ShowHyperlinkForm(TdxHyperlinkInfo* AHyperlinkInfo, TdxRunInfo* ARunInfo,
                         const String& ATitle, const TdxShowHyperlinkFormCallback& ACallback);
  // The form applies the symbol itself (through the parameters' callback).
  void ShowSymbolForm(const TdxSymbolProperties& ASymbolProperties,
                      const TdxShowSymbolFormCallback& ACallback, void* ACallbackData);
  void ShowInsertMergeFieldForm();
  void ShowInsertTableForm(const TdxCreateTableParameters& AParameters,
                           const TdxShowInsertTableFormCallback& ACallback, void* ACallbackData);
  void ShowInsertTableCellsForm(const TdxTableCellsParameters& AParameters,
                                const TdxShowTableCellsFormCallback& ACallback,
                                void* ACallbackData);
  void ShowDeleteTableCellsForm(const TdxTableCellsParameters& AParameters,
                                const TdxShowTableCellsFormCallback& ACallback,
                                void* ACallbackData);
  void ShowSplitTableCellsForm(const TdxSplitTableCellsParameters& AParameters,
                               const TdxShowSplitTableCellsFormCallback& ACallback,
                               void* ACallbackData);
  void ShowRangeEditingPermissionsForm();
  // The password form, kind 2, starts with the current password.
  void ShowDocumentEncryptQueryNewPasswordForm(const String& APassword,
                                               const TdxPasswordFormCallback& ACallback);
  // Kind 1, starting empty.
  void ShowDocumentProtectionQueryNewPasswordForm(const String& APassword,
                                                  const TdxPasswordFormCallback& ACallback);
  // Kind 0, starting empty.
  void ShowDocumentProtectionQueryPasswordForm(const String& APassword,
                                               const TdxPasswordFormCallback& ACallback);
  void ShowLineNumberingForm(TdxLineNumberingInfo* AInfo,
                             const TdxShowLineNumberingFormCallback& ACallback,
                             void* ACallbackData);
  void ShowPageSetupForm(TdxPageSetupInfo* AInfo, const TdxShowPageSetupFormCallback& ACallback,
                         void* ACallbackData, TdxPageSetupFormInitialTabPage AInitialTabPage);
  void ShowColumnsSetupForm(TdxColumnsInfoUI* AColumnsInfo,
                            const TdxShowColumnsSetupFormCallback& ACallback, void* ACallbackData);
  void ShowTablePropertiesForm(TdxSelectedCellsCollection* ASelectedCells);
  // Without a callback nothing is applied.
  void ShowFloatingInlineObjectLayoutOptionsForm(
      const TdxFloatingInlineObjectParameters& AParameters,
      const TdxShowFloatingInlineObjectLayoutOptionsFormCallback& ACallback, void* ACallbackData);
  // AOwner, when given, owns the form instead of the control's window.
  void ShowTableOptionsForm(TdxTable* ATable, void* AOwner);
  void ShowMergeDatabaseRecordsForm(const TdxMergeRecordsParameters& AParameters,
                                    const TdxShowMergeDatabaseRecordsFormCallback& ACallback);
  // No event: the form is always shown.
  void ShowTOCForm(TdxTocField* AField);

protected:
  // The find and replace form, initialised with the parameters; nil when
  // none is registered.
  virtual std::unique_ptr<IdxRichEditDialogForm>
  CreateSearchForm(TdxSearchFormControllerParameters* AParameters);

private:
  // Where the values to apply come from.
  enum class TOutcome : uint8_t { None, Form, Parameters };

  void ShowSearchForm(TdxSearchFormActivePage APage);
  // The modeless forms' close handler: a close that hides or frees forgets
  // the form and frees it.
  void ModelessFormClosing(IdxRichEditDialogForm* AForm, TdxCloseAction& AAction);
  // Raises the event, then shows the form unless a handler answered.
  template <class TArgs>
  TOutcome ShowModalForm(TdxRichEditDialog ADialog, TdxFormControllerParameters& AParameters,
                         TArgs& AArgs, void (TdxRichEditDialogHost::*ARaise)(TArgs&),
                         std::unique_ptr<IdxRichEditDialogForm>& AForm,
                         const String* ACaption = nullptr, void* AOwner = nullptr);
  // Shows the form and, on OK, hands AApply the edited value: AFormValue of
  // the form's controller when the form ran, AParametersValue of the
  // parameters when an event handler answered instead.
  template <class TController, class TArgs, class TParameters, class TFormValue,
            class TParametersValue, class TApply>
  void ShowAndApply(TdxRichEditDialog ADialog, TParameters& AParameters, TArgs& AArgs,
                    void (TdxRichEditDialogHost::*ARaise)(TArgs&), TFormValue AFormValue,
                    TParametersValue AParametersValue, const TApply& AApply);
  template <class TController>
  static TController* ControllerOf(const IdxRichEditDialogForm& AForm);
  template <class TStyle>
  void ShowEditStyleFormCore(TStyle* AStyle, int32_t AIndex,
                             const TdxShowEditStyleFormCallback& ACallback);
  void ShowPasswordForm(TdxDocumentProtectionSetPasswordFormControllerParameters& AParameters,
                        TdxShowFormEventArgs& AArgs, int32_t AKind, const ResourceString& ACaption,
                        const String& AInitialPassword, const TdxPasswordFormCallback& ACallback);

  IdxRichEditControl* FControl;
  void* FOwner;
  std::unique_ptr<IdxRichEditDialogForm> FSearchForm;
  std::unique_ptr<IdxRichEditDialogForm> FInsertMergeFieldForm;
#define ZENDREL_FORM_SHOWING_EVENT(EventName, Name, Parameters) Name##Event F##EventName;
#include "engine/control/dialogs/FormShowingEvents.def"
};

} // namespace zendrel
