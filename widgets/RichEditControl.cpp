#include "widgets/RichEditControl.h"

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
  if (!ATarget || !ASource || ATarget == ASource)
    return;
  ATarget->SetZoomFactor(ASource->ZoomFactor());
  ATarget->SetBackColor(ASource->BackColor());
  ATarget->SetAllowDisplayLineNumbers(ASource->AllowDisplayLineNumbers());
  ATarget->Padding()->SetValue(ASource->Padding()->Value());
}

} // namespace

TdxCustomRichEditControl::TdxCustomRichEditControl(QWidget* AParent)
    : TdxRichEditControlBase(AParent) {}

TdxCustomRichEditControl::~TdxCustomRichEditControl() = default;

TdxRichEditControlOptions* TdxCustomRichEditControl::Options() const {
  return InnerControlObject()
             ? static_cast<TdxRichEditControlOptions*>(InnerControlObject()->Options())
             : nullptr;
}

void TdxCustomRichEditControl::SetOptions(const TdxRichEditControlOptions* AValue) {
  if (Options() && AValue)
    Options()->Assign(AValue);
}

TdxRichEditCustomViewRepository* TdxCustomRichEditControl::Views() const {
  return InnerControlObject() ? InnerControlObject()->Views() : nullptr;
}

TdxPrintLayoutView* TdxCustomRichEditControl::PrintLayoutView() const {
  return Views() ? dynamic_cast<TdxPrintLayoutView*>(Views()->GetView(0)) : nullptr;
}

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

TdxRichEditViewType TdxCustomRichEditControl::ActiveViewType() const {
  return InnerControlObject()->ActiveViewType();
}

void TdxCustomRichEditControl::SetActiveViewType(TdxRichEditViewType AValue) {
  InnerControlObject()->SetActiveViewType(AValue);
}

void TdxCustomRichEditControl::SetMeasurementUnit(TdxRichEditDocumentUnit AValue) {
  if (InnerControlObject())
    InnerControlObject()->SetMeasurementUnit(AValue);
}

void TdxCustomRichEditControl::SetReadOnly(bool AValue) {
  if (InnerControlObject())
    InnerControlObject()->SetReadOnly(AValue);
}

void TdxCustomRichEditControl::RaiseBeforeExport(TdxBeforeExportEventArgs& AArgs) {
  if (FOnBeforeExport.Empty() || !AArgs.Options())
    return;
  String uri = AArgs.Options()->TargetUri();
  FOnBeforeExport.Invoke(static_cast<IdxRichEditControl*>(this), AArgs.Format(), uri);
  AArgs.Options()->SetTargetUri(uri);
}

bool TdxCustomRichEditControl::RaiseDocumentEncryptionQueryPassword(String& APassword) {
  if (FOnDocumentEncryptionQueryPassword.Empty())
    return false;
  bool handled = false;
  FOnDocumentEncryptionQueryPassword.Invoke(static_cast<IdxRichEditControl*>(this), APassword,
                                            handled);
  return handled;
}

} // namespace zendrel
