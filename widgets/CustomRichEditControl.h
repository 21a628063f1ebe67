// The editor control placed on windows: it decides the objects the editor
// window works with (its inner control, options and views) and publishes
// them, with the before-export and encryption-password events, and shows
// the dialogs commands ask for through its dialog host (each with its
// form-showing event). Option groups and views are read live; writing one
// copies its values into the control's own object.
#pragma once

#include "engine/control/dialogs/DialogHost.h"
#include "engine/control/rulers/RulerControl.h"
#include "platform/core/Event.h"
#include "widgets/RichEditControlBase.h"

namespace zendrel {

class TdxDraftView;
class TdxHorizontalRichEditRuler;
class TdxPrintLayoutView;
class TdxVerticalRichEditRuler;
class TdxRichEditControlOptions;
class TdxSimpleView;
enum class TdxRichEditDocumentFormat : uint8_t;

class TdxCustomRichEditControl : public TdxRichEditControlBase, public IdxRulerFeedbackPainter {
public:
  // (control, format, target address the handler may change)
  using TBeforeExportEvent = Event<void*, TdxRichEditDocumentFormat, String&>;
  // (control, password, handled)
  using TQueryEncryptionPasswordEvent = Event<void*, String&, bool&>;

  explicit TdxCustomRichEditControl(QWidget* AParent = nullptr);
  TdxCustomRichEditControl(QWidget* AParent, const TInnerControlFactory& AInnerControlFactory);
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

  // ---- Rulers ----
  // Both exist for the control's life; a ruler not shown takes no room.
  TdxHorizontalRichEditRuler* HorizontalRuler() const { return FHorizontalRuler; }
  TdxVerticalRichEditRuler* VerticalRuler() const { return FVerticalRuler; }
  virtual bool CalculateHorizontalRulerVisibility();
  virtual bool CalculateVerticalRulerVisibility();
  int32_t GetHorizontalRulerHeight() override;
  int32_t GetVerticalRulerWidth() override;
  void UpdateBothRulers();
  // The feedback lines a ruler drag shows, in pixels of the client area
  // (x of vertical lines, y of horizontal ones).
  const std::vector<int32_t>& RulerVerticalLines() const { return FRulerVerticalLines; }
  const std::vector<int32_t>& RulerHorizontalLines() const { return FRulerHorizontalLines; }

  // ---- IdxRulerFeedbackPainter ----
  void DrawReversibleVerticalLine(int32_t AX, const TdxPageViewInfo* APageViewInfo) override;
  void DrawReversibleHorizontalLine(int32_t AY, const TdxPageViewInfo* APageViewInfo) override;

  // ---- The inner control's owner ----
  void UpdateRulers() override;
  // A new zoom, view or unit rebuilds the rulers that show it.
  void Resize() override;
  void ResizeCore() override;
  void UpdateHorizontalRuler() override;
  void UpdateVerticalRuler() override;
  void PrepareActiveView(TdxRichEditView* AView) override;
  void RedrawWithAction(TdxRefreshAction AAction) override;
  void ArrangeRulers(TRect& AClientBounds) override;
  void RaiseBeforeExport(TdxBeforeExportEventArgs& AArgs) override;
  bool RaiseDocumentEncryptionQueryPassword(String& APassword) override;
  // The password form for an encrypted file: kind 0, no caption, no owner.
  bool ShowQueryPasswordForm(String& APassword) override;

  // ---- Dialogs ----
  TdxRichEditDialogHost* DialogHost() const { return FDialogHost.get(); }
#define ZENDREL_FORM_SHOWING_EVENT(EventName, Name, Parameters)                                    \
  Name##Event& EventName() {                                                                       \
    return FDialogHost->EventName();                                                               \
  }
#include "engine/control/dialogs/FormShowingEvents.def"

  bool CanShowNumberingListForm() const override {
    return true;
  }
  void ShowBookmarkForm() override;
  void ShowFindForm() override;
  void ShowReplaceForm() override;
  void ShowNumberingListForm(const std::vector<TdxParagraph*>& AParagraphs,
                             const TdxShowNumberingListFormCallback& ACallback,
                             void* ACallbackData) override;
  void ShowEditStyleForm(TdxParagraphStyle* AParagraphStyle, int32_t AIndex,
                         const TdxShowEditStyleFormCallback& ACallback) override;
  void ShowEditStyleForm(TdxCharacterStyle* ACharacterStyle, int32_t AIndex,
                         const TdxShowEditStyleFormCallback& ACallback) override;
  void ShowTableStyleForm(TdxTableStyle* AStyle) override;
  void ShowParagraphForm(TdxMergedParagraphProperties* AProperties,
                         const TdxShowParagraphFormCallback& ACallback,
                         void* ACallbackData) override;
  void ShowFontForm(TdxMergedCharacterProperties* AProperties,
                    const TdxShowFontFormCallback& ACallback, void* ACallbackData) override;
  void ShowTabsForm(TdxTabFormattingInfo* ATabInfo, int32_t ADefaultTabWidth,
                    const TdxShowTabsFormCallback& ACallback, IdxCommandUIState* AState) override;
  void ShowHyperlinkForm(TdxHyperlinkInfo* AHyperlinkInfo, TdxRunInfo* ARunInfo,
                         const String& ATitle,
                         const TdxShowHyperlinkFormCallback& ACallback) override;
  void ShowSymbolForm(const TdxSymbolProperties& ASymbolProperties,
                      const TdxShowSymbolFormCallback& ACallback, void* ACallbackData) override;
  void ShowInsertMergeFieldForm() override;
  void ShowInsertTableForm(const TdxCreateTableParameters& AParameters,
                           const TdxShowInsertTableFormCallback& ACallback,
                           void* ACallbackData) override;
  void ShowInsertTableCellsForm(const TdxTableCellsParameters& AParameters,
                                const TdxShowTableCellsFormCallback& ACallback,
                                void* ACallbackData) override;
  void ShowDeleteTableCellsForm(const TdxTableCellsParameters& AParameters,
                                const TdxShowTableCellsFormCallback& ACallback,
                                void* ACallbackData) override;
  void ShowSplitTableCellsForm(const TdxSplitTableCellsParameters& AParameters,
                               const TdxShowSplitTableCellsFormCallback& ACallback,
                               void* ACallbackData) override;
  void ShowRangeEditingPermissionsForm() override;
  void ShowDocumentEncryptQueryNewPasswordForm(const String& APassword,
                                               const TdxPasswordFormCallback& ACallback) override;
  void
  ShowDocumentProtectionQueryNewPasswordForm(const String& APassword,
                                             const TdxPasswordFormCallback& ACallback) override;
  void ShowDocumentProtectionQueryPasswordForm(const String& APassword,
                                               const TdxPasswordFormCallback& ACallback) override;
  void ShowLineNumberingForm(TdxLineNumberingInfo* AInfo,
                             const TdxShowLineNumberingFormCallback& ACallback,
                             void* ACallbackData) override;
  void ShowPageSetupForm(TdxPageSetupInfo* AInfo, const TdxShowPageSetupFormCallback& ACallback,
                         void* ACallbackData,
                         TdxPageSetupFormInitialTabPage AInitialTabPage) override;
  void ShowColumnsSetupForm(TdxColumnsInfoUI* AColumnsInfo,
                            const TdxShowColumnsSetupFormCallback& ACallback,
                            void* ACallbackData) override;
  void ShowTablePropertiesForm(TdxSelectedCellsCollection* ASelectedCells) override;
  void ShowFloatingInlineObjectLayoutOptionsForm(
      const TdxFloatingInlineObjectParameters& AParameters,
      const TdxShowFloatingInlineObjectLayoutOptionsFormCallback& ACallback,
      void* ACallbackData) override;
  void ShowTableOptionsForm(TdxTable* ATable, void* AOwner) override;
  void
  ShowMergeDatabaseRecordsForm(const TdxMergeRecordsParameters& AParameters,
                               const TdxShowMergeDatabaseRecordsFormCallback& ACallback) override;
  void ShowTOCForm(TdxTocField* AField) override;

protected:
  // The rulers take the new look, the view's painters are made again, the
  // visible pages laid out, the client area arranged and redrawn.
  void AfterLookAndFeelChanged() override;
  void PaintClientArea(TdxGraphics* AGraphics) override;

private:
  void UpdateStaleRulers();
  void UpdateHorizontalRulerCore();
  void UpdateVerticalRulerCore();
  void ToggleLine(std::vector<int32_t>& ALines, int32_t AValue);

  std::unique_ptr<TdxRichEditDialogHost> FDialogHost;
  TdxHorizontalRichEditRuler* FHorizontalRuler = nullptr;
  TdxVerticalRichEditRuler* FVerticalRuler = nullptr;
  std::vector<int32_t> FRulerVerticalLines;
  std::vector<int32_t> FRulerHorizontalLines;
  TBeforeExportEvent FOnBeforeExport;
  TQueryEncryptionPasswordEvent FOnDocumentEncryptionQueryPassword;
};

// The control as forms place it; it adds nothing.
class TdxRichEditControl : public TdxCustomRichEditControl {
public:
  using TdxCustomRichEditControl::TdxCustomRichEditControl;
};

} // namespace zendrel
