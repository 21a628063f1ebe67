/*
 * Carries mail-merge settings between the API's options object and the model's, and lets the
 * editor's merge commands run through the control's own API document. The service finds that root
 * document from the control, converts the options it is given, and hands the merge to it. Both
 * conversions copy values into a new object, so later changes on one side do not reach the other.
 */
#include "engine/api/MailMergeApi.h"

#include "engine/api/ApiObject.h"
#include "engine/api/SubDocument.h"
#include "engine/commands/DialogCommands.h"
#include "engine/model/DocumentModelEvents.h"
#include "engine/model/RichEditControl.h"
#include "engine/server/DocumentServer.h"

namespace zendrel {

// Copies the same five values as FromInternal; an option added to one must be added to the other,
// or it is lost on the way through the service. The data source is copied as a pointer and stays
// owned elsewhere.
std::unique_ptr<TdxMailMergeOptions>
TdxNativeMailMergeOptions::GetInternalMailMergeOptions() const {
  auto result = std::make_unique<TdxMailMergeOptions>();
  result->SetMergeMode(FMergeMode);
  result->SetDataSource(FDataSource);
  result->SetCopyTemplateStyles(FCopyTemplateStyles);
  result->SetHeaderFooterLinkToPrevious(FHeaderFooterLinkToPrevious);
  result->SetMergeRecords(FMergeRecords);
  return result;
}

IntfPtr<TdxNativeMailMergeOptions>
TdxNativeMailMergeOptions::FromInternal(IdxMailMergeOptions& AOptions) {
  IntfPtr<TdxNativeMailMergeOptions> result(new TdxNativeMailMergeOptions());
  result->SetMergeMode(AOptions.MergeMode());
  result->SetDataSource(AOptions.DataSource());
  result->SetCopyTemplateStyles(AOptions.CopyTemplateStyles());
  result->SetHeaderFooterLinkToPrevious(AOptions.HeaderFooterLinkToPrevious());
  result->SetMergeRecords(AOptions.MergeRecords());
  return result;
}

namespace {

// The merge commands' way into the API: the control's own API document
// creates the options and runs the merges.
class TdxApiMergeRecordsService : public IdxMergeRecordsService {
public:
  std::unique_ptr<IdxMailMergeOptions>
  CreateMailMergeOptions(IdxRichEditControl* AControl) override {
    // Options come from the root document so that they start with whatever it sets up. Without a
    // root, or with options of another implementation, plain model defaults are returned, so the
    // caller never gets null.
    if (TdxNativeDocument* root = Root(AControl)) {
      IntfPtr<IdxRichEditMailMergeOptions> options = root->CreateMailMergeOptions();
      if (auto* native = NativeObjectOf<TdxNativeMailMergeOptions>(options))
        return native->GetInternalMailMergeOptions();
    }
    return std::make_unique<TdxMailMergeOptions>();
  }
  void MailMerge(IdxRichEditControl* AControl, IdxMailMergeOptions* AOptions,
                 TdxMailMergeGetTargetDocumentEventArgs& ATarget) override {
    TdxNativeDocument* root = Root(AControl);
    // With no API document, options or target, the call ends quietly without a merge.
    if (!root || !AOptions || !ATarget.TargetDocument())
      return;
    // A target that is no API document raises the root's invalid-argument
    // error rather than merging nowhere.
    root->MailMerge(TdxNativeMailMergeOptions::FromInternal(*AOptions).Get(),
                    dynamic_cast<IdxRichEditDocument*>(ATarget.TargetDocument()));
  }
  void MailMerge(IdxRichEditControl* AControl, IdxMailMergeOptions* AOptions,
                 const String& AFileName, TdxRichEditDocumentFormat AFormat) override {
    if (TdxNativeDocument* root = Root(AControl); root && AOptions)
      root->MailMerge(TdxNativeMailMergeOptions::FromInternal(*AOptions).Get(), AFileName, AFormat);
  }

private:
  // Null when there is no control, when its inner control is not a document server of this type,
  // or when the server's document is not the native one; callers treat null as nothing to do.
  static TdxNativeDocument* Root(IdxRichEditControl* AControl) {
    auto* server = AControl
                       ? dynamic_cast<TdxInnerRichEditDocumentServer*>(AControl->InnerControl())
                       : nullptr;
    return server ? NativeObjectOf<TdxNativeDocument>(server->NativeDocument()) : nullptr;
  }
};

} // namespace

void RegisterApiMergeRecordsService() {
  // Static because the registry is given a bare pointer: the object must outlive this call, and
  // repeated calls pass the same one.
  static TdxApiMergeRecordsService service;
  RegisterMergeRecordsService(&service);
}

} // namespace zendrel
