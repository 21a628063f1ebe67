/*
 * Gives the placed editor control its typed options and views, its export and encryption-password
 * events, and its dialogs, on top of the window code in the base class. Getters reach through the
 * inner control to live objects and answer null once it is gone; setters copy values into those
 * objects and do not replace them. The events run the other way: a handler edits values passed by
 * reference, and the result goes back to the code that raised the event. Dialog requests go to one
 * dialog host, except the password query on opening, which calls a free function. At program start
 * the file also registers an adapter, so that a spell checker can work with this class.
 */
#include "widgets/RichEditControl.h"

#include "engine/control/SpellCheckerAdapter.h"
#include "engine/model/DocumentModelEvents.h"
#include "engine/options/ExporterOptions.h"
#include "engine/server/ServerOptions.h"
#include "engine/units/UIUnit.h"
#include "engine/views/DraftView.h"
#include "engine/views/PrintLayoutView.h"
#include "engine/views/SimpleView.h"

namespace zendrel {

namespace {

// What a view publishes, copied from another view of its kind.
void CopyRichEditViewSettings(TdxRichEditView* ATarget, const TdxRichEditView* ASource) {
  // Null on either side, or a view copied onto itself, leaves the target alone. The setters below
  // rely on this: a missing inner control gives a null target, and passing back the control's own
  // view must not restart its settings.
  if (!ATarget || !ASource || ATarget == ASource)
    return;
  // The four settings below are what a copy carries over. A setting added to the views has to be
  // added here too, or assigning a view will silently leave it behind.
  ATarget->SetZoomFactor(ASource->ZoomFactor());
  ATarget->SetBackColor(ASource->BackColor());
  ATarget->SetAllowDisplayLineNumbers(ASource->AllowDisplayLineNumbers());
  // The padding is an object owned by the view, so its value is written into the target's own
  // padding object and the two views stay independent.
  ATarget->Padding()->SetValue(ASource->Padding()->Value());
}

// A spell checker's dialog finds the published control's adapter by its
// class.
const bool GRichEditSpellCheckerAdapterRegistered = [] {
  // The key is the exact type given here. The void pointer handed to the creator must have been
  // made from a TdxCustomRichEditControl pointer, since static_cast from void restores the address
  // without adjusting it for another base class.
  TdxSpellCheckerAdapters::Register(typeid(TdxCustomRichEditControl), [](void* AEdit) {
    auto* control = static_cast<TdxCustomRichEditControl*>(AEdit);
    return TdxSpellCheckerRichEditControlAdapter::CreateAdapter(AEdit,
                                                                control->InnerControlObject());
  });
  // The value itself carries nothing; initialising the constant is what runs the registration,
  // once, before the program uses this file's code.
  return true;
}();

} // namespace

// The host gets the control twice, as the engine interface and as the widget. The casts choose the
// right base subobject, because the class derives from both and their addresses can differ.
TdxCustomRichEditControl::TdxCustomRichEditControl(QWidget* AParent)
    : TdxRichEditControlBase(AParent),
      FDialogHost(std::make_unique<TdxRichEditDialogHost>(static_cast<IdxRichEditControl*>(this),
                                                          static_cast<QWidget*>(this))) {}

// The dialog host and the two events are members of this class, so they are gone before the base
// destructor takes the inner control down. Callbacks made during that teardown reach the base
// class's versions of the virtual methods.
TdxCustomRichEditControl::~TdxCustomRichEditControl() = default;

// The static cast holds because the base class's CreateOptions builds a TdxRichEditControlOptions.
// A derived class that overrides it has to return that type or one derived from it.
TdxRichEditControlOptions* TdxCustomRichEditControl::Options() const {
  return InnerControlObject()
             ? static_cast<TdxRichEditControlOptions*>(InnerControlObject()->Options())
             : nullptr;
}

// Copies AValue into the live options, so pointers to the control's options object stay valid. A
// null AValue is ignored and does not reset anything.
void TdxCustomRichEditControl::SetOptions(const TdxRichEditControlOptions* AValue) {
  if (Options() && AValue)
    Options()->Assign(AValue);
}

TdxRichEditCustomViewRepository* TdxCustomRichEditControl::Views() const {
  return InnerControlObject() ? InnerControlObject()->Views() : nullptr;
}

// Position 0 matches the order in which CreateViewRepository adds the views. With another order
// the dynamic cast would give null here, not a view of the wrong kind.
TdxPrintLayoutView* TdxCustomRichEditControl::PrintLayoutView() const {
  return Views() ? dynamic_cast<TdxPrintLayoutView*>(Views()->GetView(0)) : nullptr;
}

// A null AValue, or a control without this view, is dealt with in the copy, which then does
// nothing. The active view does not change.
void TdxCustomRichEditControl::SetPrintLayoutView(const TdxPrintLayoutView* AValue) {
  CopyRichEditViewSettings(PrintLayoutView(), AValue);
}

TdxSimpleView* TdxCustomRichEditControl::SimpleView() const {
  return Views() ? dynamic_cast<TdxSimpleView*>(Views()->GetView(1)) : nullptr;
}

void TdxCustomRichEditControl::SetSimpleView(const TdxSimpleView* AValue) {
  CopyRichEditViewSettings(SimpleView(), AValue);
}

TdxDraftView* TdxCustomRichEditControl::DraftView() const {
  return Views() ? dynamic_cast<TdxDraftView*>(Views()->GetView(2)) : nullptr;
}

void TdxCustomRichEditControl::SetDraftView(const TdxDraftView* AValue) {
  CopyRichEditViewSettings(DraftView(), AValue);
}

// Needs a living inner control, as does the setter below: neither has a fallback value to answer
// with.
TdxRichEditViewType TdxCustomRichEditControl::ActiveViewType() const {
  return InnerControlObject()->ActiveViewType();
}

void TdxCustomRichEditControl::SetActiveViewType(TdxRichEditViewType AValue) {
  InnerControlObject()->SetActiveViewType(AValue);
}

// Ignored without an inner control; MeasurementUnit in the base class then goes on answering
// Document.
void TdxCustomRichEditControl::SetMeasurementUnit(TdxRichEditDocumentUnit AValue) {
  if (InnerControlObject())
    InnerControlObject()->SetMeasurementUnit(AValue);
}

void TdxCustomRichEditControl::SetReadOnly(bool AValue) {
  if (InnerControlObject())
    InnerControlObject()->SetReadOnly(AValue);
}

// Lets a handler redirect an export. With no handler or no options the arguments stay as they
// came.
void TdxCustomRichEditControl::RaiseBeforeExport(TdxBeforeExportEventArgs& AArgs) {
  if (FOnBeforeExport.Empty() || !AArgs.Options())
    return;
  // The handler works on a local copy, written back after it returns: if it turns u"a.htm" into
  // u"b.htm", the options then hold u"b.htm". If it throws, the options keep the old address.
  String uri = AArgs.Options()->TargetUri();
  FOnBeforeExport.Invoke(static_cast<IdxRichEditControl*>(this), AArgs.Format(), uri);
  AArgs.Options()->SetTargetUri(uri);
}

// Returns true when a handler has supplied an answer. The flag starts as false, so a handler that
// changes the password but leaves the flag alone still counts as not having answered.
bool TdxCustomRichEditControl::RaiseDocumentEncryptionQueryPassword(String& APassword) {
  if (FOnDocumentEncryptionQueryPassword.Empty())
    return false;
  bool handled = false;
  FOnDocumentEncryptionQueryPassword.Invoke(static_cast<IdxRichEditControl*>(this), APassword,
                                            handled);
  return handled;
}

// The namespace prefix is needed: inside the class the plain name finds this one-argument method
// and hides the free function. The password comes back through APassword, and the result tells
// whether to use it.
bool TdxCustomRichEditControl::ShowQueryPasswordForm(String& APassword) {
  return zendrel::ShowQueryPasswordForm(0, APassword, String(), nullptr);
}

// This method and the other Show methods that call FDialogHost pass their arguments on unchanged
// and check nothing, so what a null argument means is settled in the host. The host knows the
// control and its window from construction.
void TdxCustomRichEditControl::ShowBookmarkForm() {
  FDialogHost->ShowBookmarkForm();
}

void TdxCustomRichEditControl::ShowFindForm() {
  FDialogHost->ShowFindForm();
}

void TdxCustomRichEditControl::ShowReplaceForm() {
  FDialogHost->ShowReplaceForm();
}

// AParagraphs is handed on by reference and ACallbackData as an opaque pointer. Neither is copied
// or released here, so the caller keeps their ownership.
void TdxCustomRichEditControl::ShowNumberingListForm(
    const std::vector<TdxParagraph*>& AParagraphs,
    const TdxShowNumberingListFormCallback& ACallback, void* ACallbackData) {
  FDialogHost->ShowNumberingListForm(AParagraphs, ACallback, ACallbackData);
}

// The two overloads differ in the style's pointer type, so a bare nullptr would be ambiguous and
// needs a cast to one of the style classes.
void TdxCustomRichEditControl::ShowEditStyleForm(TdxParagraphStyle* AParagraphStyle,
                                                 int32_t AIndex) {
  FDialogHost->ShowEditStyleForm(AParagraphStyle, AIndex);
}

void TdxCustomRichEditControl::ShowEditStyleForm(TdxCharacterStyle* ACharacterStyle,
                                                 int32_t AIndex) {
  FDialogHost->ShowEditStyleForm(ACharacterStyle, AIndex);
}

void TdxCustomRichEditControl::ShowTableStyleForm(TdxTableStyle* AStyle) {
  FDialogHost->ShowTableStyleForm(AStyle);
}

void TdxCustomRichEditControl::ShowParagraphForm(TdxMergedParagraphProperties* AProperties,
                                                 const TdxShowParagraphFormCallback& ACallback,
                                                 void* ACallbackData) {
  FDialogHost->ShowParagraphForm(AProperties, ACallback, ACallbackData);
}

void TdxCustomRichEditControl::ShowFontForm(TdxMergedCharacterProperties* AProperties,
                                            const TdxShowFontFormCallback& ACallback,
                                            void* ACallbackData) {
  FDialogHost->ShowFontForm(AProperties, ACallback, ACallbackData);
}

// Carries the command's state where the neighbouring forms carry opaque callback data, so the
// callback can fill in the state of the command that asked.
void TdxCustomRichEditControl::ShowTabsForm(TdxTabFormattingInfo* ATabInfo,
                                            int32_t ADefaultTabWidth,
                                            const TdxShowTabsFormCallback& ACallback,
                                            IdxCommandUIState* AState) {
  FDialogHost->ShowTabsForm(ATabInfo, ADefaultTabWidth, ACallback, AState);
}

void TdxCustomRichEditControl::ShowHyperlinkForm(TdxHyperlinkInfo* AHyperlinkInfo,
                                                 TdxRunInfo* ARunInfo, const String& ATitle,
                                                 const TdxShowHyperlinkFormCallback& ACallback) {
  FDialogHost->ShowHyperlinkForm(AHyperlinkInfo, ARunInfo, ATitle, ACallback);
}

void TdxCustomRichEditControl::ShowSymbolForm(const TdxSymbolProperties& ASymbolProperties,
                                              const TdxShowSymbolFormCallback& ACallback,
                                              void* ACallbackData) {
  FDialogHost->ShowSymbolForm(ASymbolProperties, ACallback, ACallbackData);
}

void TdxCustomRichEditControl::ShowInsertMergeFieldForm() {
  FDialogHost->ShowInsertMergeFieldForm();
}

void TdxCustomRichEditControl::ShowInsertTableForm(const TdxCreateTableParameters& AParameters,
                                                   const TdxShowInsertTableFormCallback& ACallback,
                                                   void* ACallbackData) {
  FDialogHost->ShowInsertTableForm(AParameters, ACallback, ACallbackData);
}

void TdxCustomRichEditControl::ShowInsertTableCellsForm(
    const TdxTableCellsParameters& AParameters, const TdxShowTableCellsFormCallback& ACallback,
    void* ACallbackData) {
  FDialogHost->ShowInsertTableCellsForm(AParameters, ACallback, ACallbackData);
}

void TdxCustomRichEditControl::ShowDeleteTableCellsForm(
    const TdxTableCellsParameters& AParameters, const TdxShowTableCellsFormCallback& ACallback,
    void* ACallbackData) {
  FDialogHost->ShowDeleteTableCellsForm(AParameters, ACallback, ACallbackData);
}

void TdxCustomRichEditControl::ShowSplitTableCellsForm(
    const TdxSplitTableCellsParameters& AParameters,
    const TdxShowSplitTableCellsFormCallback& ACallback, void* ACallbackData) {
  FDialogHost->ShowSplitTableCellsForm(AParameters, ACallback, ACallbackData);
}

void TdxCustomRichEditControl::ShowRangeEditingPermissionsForm() {
  FDialogHost->ShowRangeEditingPermissionsForm();
}

// The entered password comes back through the callback, not through APassword, which is constant
// here. The two protection forms below work the same way but have host methods of their own.
void TdxCustomRichEditControl::ShowDocumentEncryptQueryNewPasswordForm(
    const String& APassword, const TdxPasswordFormCallback& ACallback) {
  FDialogHost->ShowDocumentEncryptQueryNewPasswordForm(APassword, ACallback);
}

void TdxCustomRichEditControl::ShowDocumentProtectionQueryNewPasswordForm(
    const String& APassword, const TdxPasswordFormCallback& ACallback) {
  FDialogHost->ShowDocumentProtectionQueryNewPasswordForm(APassword, ACallback);
}

void TdxCustomRichEditControl::ShowDocumentProtectionQueryPasswordForm(
    const String& APassword, const TdxPasswordFormCallback& ACallback) {
  FDialogHost->ShowDocumentProtectionQueryPasswordForm(APassword, ACallback);
}

void TdxCustomRichEditControl::ShowLineNumberingForm(
    TdxLineNumberingInfo* AInfo, const TdxShowLineNumberingFormCallback& ACallback,
    void* ACallbackData) {
  FDialogHost->ShowLineNumberingForm(AInfo, ACallback, ACallbackData);
}

void TdxCustomRichEditControl::ShowPageSetupForm(TdxPageSetupInfo* AInfo,
                                                 const TdxShowPageSetupFormCallback& ACallback,
                                                 void* ACallbackData,
                                                 TdxPageSetupFormInitialTabPage AInitialTabPage) {
  FDialogHost->ShowPageSetupForm(AInfo, ACallback, ACallbackData, AInitialTabPage);
}

void TdxCustomRichEditControl::ShowColumnsSetupForm(
    TdxColumnsInfoUI* AColumnsInfo, const TdxShowColumnsSetupFormCallback& ACallback,
    void* ACallbackData) {
  FDialogHost->ShowColumnsSetupForm(AColumnsInfo, ACallback, ACallbackData);
}

void TdxCustomRichEditControl::ShowTablePropertiesForm(TdxSelectedCellsCollection* ASelectedCells) {
  FDialogHost->ShowTablePropertiesForm(ASelectedCells);
}

void TdxCustomRichEditControl::ShowFloatingInlineObjectLayoutOptionsForm(
    const TdxFloatingInlineObjectParameters& AParameters,
    const TdxShowFloatingInlineObjectLayoutOptionsFormCallback& ACallback, void* ACallbackData) {
  FDialogHost->ShowFloatingInlineObjectLayoutOptionsForm(AParameters, ACallback, ACallbackData);
}

void TdxCustomRichEditControl::ShowTableOptionsForm(TdxTable* ATable, void* AOwner) {
  FDialogHost->ShowTableOptionsForm(ATable, AOwner);
}

void TdxCustomRichEditControl::ShowMergeDatabaseRecordsForm(
    const TdxMergeRecordsParameters& AParameters,
    const TdxShowMergeDatabaseRecordsFormCallback& ACallback) {
  FDialogHost->ShowMergeDatabaseRecordsForm(AParameters, ACallback);
}

void TdxCustomRichEditControl::ShowTOCForm(TdxTocField* AField) {
  FDialogHost->ShowTOCForm(AField);
}

} // namespace zendrel
