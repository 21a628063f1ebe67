// The editor control placed on windows: it decides the objects the editor
// window works with (its inner control, options and views) and publishes
// them, with the before-export and encryption-password events. Option
// groups and views are read live; writing one copies its values into the
// control's own object.
#pragma once

#include "platform/Event.h"
#include "widgets/RichEditControlBase.h"

namespace zendrel {

class TdxDraftView;
class TdxPrintLayoutView;
class TdxRichEditControlOptions;
class TdxSimpleView;
enum class TdxRichEditDocumentFormat : uint8_t;

class TdxCustomRichEditControl : public TdxRichEditControlBase {
public:
  // (control, format, target address the handler may change)
  using TBeforeExportEvent = Event<void*, TdxRichEditDocumentFormat, String&>;
  // (control, password, handled)
  using TQueryEncryptionPasswordEvent = Event<void*, String&, bool&>;

  explicit TdxCustomRichEditControl(QWidget* AParent = nullptr);
  ~TdxCustomRichEditControl() override;

  TdxRichEditControlOptions* Options() const;
  void SetOptions(const TdxRichEditControlOptions* AValue);
  TdxRichEditCustomViewRepository* Views() const;
  // The views at positions 0, 1 and 2; writing copies the settings.
  TdxPrintLayoutView* PrintLayoutView() const;
  void SetPrintLayoutView(const TdxPrintLayoutView* AValue);
  TdxSimpleView* SimpleView() const;
  void SetSimpleView(const TdxSimpleView* AValue);
  TdxDraftView* DraftView() const;
  void SetDraftView(const TdxDraftView* AValue);
  TdxRichEditViewType ActiveViewType() const;
  void SetActiveViewType(TdxRichEditViewType AValue);
  void SetMeasurementUnit(TdxRichEditDocumentUnit AValue);
  void SetReadOnly(bool AValue);

  TBeforeExportEvent& OnBeforeExport() { return FOnBeforeExport; }
  TQueryEncryptionPasswordEvent& OnDocumentEncryptionQueryPassword() {
    return FOnDocumentEncryptionQueryPassword;
  }

  // ---- The inner control's owner ----
  void RaiseBeforeExport(TdxBeforeExportEventArgs& AArgs) override;
  bool RaiseDocumentEncryptionQueryPassword(String& APassword) override;

private:
  TBeforeExportEvent FOnBeforeExport;
  TQueryEncryptionPasswordEvent FOnDocumentEncryptionQueryPassword;
};

// The control as forms place it; it adds nothing.
class TdxRichEditControl : public TdxCustomRichEditControl {
public:
  using TdxCustomRichEditControl::TdxCustomRichEditControl;
};

} // namespace zendrel
