// A window-less owner of the real inner control for tests: it answers what
// the inner control asks of its window, records redraws and resizes, raises
// deferred events at once and keeps recording scroll bars. The model is the
// test's (fake fonts), laid out over a 300 x 200 pixel client area.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/FileDialogs.h"
#include "engine/control/InnerControl.h"
#include "engine/control/dialogs/DialogHost.h"
#include "engine/model/DocumentModel.h"
#include "engine/painting/GdiMeasurementAndDrawingStrategy.h"
#include "engine/server/DocumentChangesHandler.h"
#include "engine/server/ServerOptions.h"
#include "engine/views/RichEditView.h"
#include "engine/views/ScrollController.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Graphics.h"
#include "platform/threads/UIThread.h"
#include "tests/engine/layout/MeasuringTestSupport.h"

namespace zendrel::test {

class CountingScrollbar : public IdxOfficeScrollbar {
public:
  int32_t Min() const override { return FMin; }
  int32_t Max() const override { return FMax; }
  int32_t Value() const override { return FValue; }
  int32_t LargeChange() const override { return FLargeChange; }
  int32_t SmallChange() const override { return FSmallChange; }
  bool Enabled() const override { return FEnabled; }
  void SetMin(int32_t AValue) override { FMin = AValue; }
  void SetMax(int32_t AValue) override { FMax = AValue; }
  void SetValue(int32_t AValue) override { FValue = AValue; }
  void SetLargeChange(int32_t AValue) override { FLargeChange = AValue; }
  void SetSmallChange(int32_t AValue) override { FSmallChange = AValue; }
  void SetEnabled(bool AValue) override { FEnabled = AValue; }
  void BeginUpdate() override { ++Depth; }
  void EndUpdate() override { --Depth; }
  TdxScrollEvent& Scroll() override { return FScroll; }

  int32_t Depth = 0;

private:
  int32_t FMin = 0;
  int32_t FMax = 100;
  int32_t FValue = 0;
  int32_t FLargeChange = 10;
  int32_t FSmallChange = 1;
  bool FEnabled = true;
  TdxScrollEvent FScroll;
};

// Answers every save dialog with a fixed name and refuses to open.
class NamingFileDialogs : public InterfacedObject, public IdxFileDialogService {
public:
  bool ExecuteOpenDialog(TdxFileDialog&, void*) override { return false; }
  bool ExecuteSaveDialog(TdxFileDialog& ADialog, void*) override {
    ADialog.FileName = Name;
    return true;
  }
  bool ConfirmWarning(const String&) override { return true; }
  String Name;
};

class HeadlessControlOwner : public NonCountedObject,
                             public IdxInnerRichEditControlOwner,
                             public IdxRichEditControl {
public:
  // Log of what the inner control asked of the window.
  std::vector<std::string> Log;
  CountingScrollbar VerticalBar;
  CountingScrollbar HorizontalBar;
  TSize PixelSize{300, 200};
  TdxInnerRichEditControl* Inner = nullptr;
  bool WithViews = true;

  // ---- IdxDocumentServerOwner ----
  void* GetControl() override { return static_cast<IdxRichEditControl*>(this); }
  std::unique_ptr<TdxMeasurementAndDrawingStrategy>
  CreateMeasurementAndDrawingStrategy(TdxDocumentModel* ADocumentModel) override {
    return std::make_unique<TdxGdiMeasurementAndDrawingStrategy>(ADocumentModel);
  }
  std::unique_ptr<TdxRichEditControlOptionsBase>
  CreateOptions(TdxInnerRichEditDocumentServer* AServer) override {
    return Construct<TdxRichEditControlCustomOptions>(AServer);
  }
  void RaiseDeferredEvents(const TdxDocumentModelChangeActions& AChangeActions) override {
    Inner->RaiseDeferredEventsCore(AChangeActions);
  }

  // ---- IdxInnerRichEditControlOwner ----
  IdxRichEditControl* GetRichEditControl() override { return this; }
  IdxOfficeScrollbar* CreateVerticalScrollbar() override { return &VerticalBar; }
  IdxOfficeScrollbar* CreateHorizontalScrollbar() override { return &HorizontalBar; }
  // Without views nothing lays the document out: the control edits the
  // model only.
  std::unique_ptr<TdxRichEditCustomViewRepository> CreateViewRepository() override {
    return WithViews ? TdxRichEditViewRepository::Create(this) : nullptr;
  }
  TRect CalculateViewBounds(const TRect&) override {
    const TdxDocumentLayoutUnitConverter* converter = Inner->DocumentModel()->LayoutUnitConverter();
    return TRect{0, 0, converter->PixelsToLayoutUnits(PixelSize.cx, 96),
                 converter->PixelsToLayoutUnits(PixelSize.cy, 96)};
  }
  void RedrawAll() override { Log.push_back("RedrawAll"); }
  void RedrawWithAction(TdxRefreshAction AAction) override {
    Log.push_back("RedrawWithAction " + std::to_string(static_cast<int>(AAction)));
  }
  void RedrawAfterEndUpdate() override { Log.push_back("RedrawAfterEndUpdate"); }
  void Resize() override { Log.push_back("Resize"); }
  void SuspendCaret() override { Log.push_back("SuspendCaret"); }
  void RestoreCaret() override { Log.push_back("RestoreCaret"); }
  bool UsesOleDragDrop() override { return OleDragDrop; }
  // The window system's drag loop, scripted by OnDragDrop.
  TdxDragDropEffects DoDragDrop(IdxDataObject* AData, TdxDragDropEffects AEffects) override {
    Log.push_back("DoDragDrop");
    return OnDragDrop ? OnDragDrop(AData, AEffects) : TdxDragDropEffects{};
  }
  void DrawDragCaret() override { ++DragCaretDraws; }

  // ---- IdxRichEditControl ----
  IdxInnerControl* InnerControl() const override { return Inner; }
  bool ReadOnly() const override { return Inner->ReadOnly(); }
  void BeginUpdate() override { Inner->BeginUpdate(); }
  void EndUpdate() override { Inner->EndUpdate(); }
  void Redraw() override { Log.push_back("Redraw"); }
  // No caret to hide or show here.
  void HideCaret() override {}
  void ShowCaret() override {}
  void OnViewPaddingChanged() override {}
  // A headless control shows no dialogs but the two below.
  bool CanShowNumberingListForm() const override { return false; }
  void ShowBookmarkForm() override {}
  void ShowFindForm() override {}
  void ShowReplaceForm() override {}
  void ShowNumberingListForm(const std::vector<TdxParagraph*>& /*AParagraphs*/,
                             const TdxShowNumberingListFormCallback& /*ACallback*/,
                             void* /*ACallbackData*/) override {}
  void ShowEditStyleForm(TdxParagraphStyle* /*AParagraphStyle*/, int32_t /*AIndex*/,
                         const TdxShowEditStyleFormCallback& /*ACallback*/) override {}
  void ShowEditStyleForm(TdxCharacterStyle* /*ACharacterStyle*/, int32_t /*AIndex*/,
                         const TdxShowEditStyleFormCallback& /*ACallback*/) override {}
  void ShowTableStyleForm(TdxTableStyle* /*AStyle*/) override {}
  void ShowParagraphForm(TdxMergedParagraphProperties* /*AProperties*/,
                         const TdxShowParagraphFormCallback& /*ACallback*/,
                         void* /*ACallbackData*/) override {}
  void ShowFontForm(TdxMergedCharacterProperties* /*AProperties*/,
                    const TdxShowFontFormCallback& /*ACallback*/,
                    void* /*ACallbackData*/) override {}
  void ShowTabsForm(TdxTabFormattingInfo* /*ATabInfo*/, int32_t /*ADefaultTabWidth*/,
                    const TdxShowTabsFormCallback& /*ACallback*/,
                    IdxCommandUIState* /*AState*/) override {}
  void ShowSymbolForm(const TdxSymbolProperties& /*ASymbolProperties*/,
                      const TdxShowSymbolFormCallback& /*ACallback*/,
                      void* /*ACallbackData*/) override {}
  void ShowInsertMergeFieldForm() override {}
  void ShowInsertTableCellsForm(const TdxTableCellsParameters& /*AParameters*/,
                                const TdxShowTableCellsFormCallback& /*ACallback*/,
                                void* /*ACallbackData*/) override {}
  void ShowDeleteTableCellsForm(const TdxTableCellsParameters& /*AParameters*/,
                                const TdxShowTableCellsFormCallback& /*ACallback*/,
                                void* /*ACallbackData*/) override {}
  void ShowSplitTableCellsForm(const TdxSplitTableCellsParameters& /*AParameters*/,
                               const TdxShowSplitTableCellsFormCallback& /*ACallback*/,
                               void* /*ACallbackData*/) override {}
  void ShowRangeEditingPermissionsForm() override {}
  void
  ShowDocumentEncryptQueryNewPasswordForm(const String& /*APassword*/,
                                          const TdxPasswordFormCallback& /*ACallback*/) override {}
  void ShowDocumentProtectionQueryNewPasswordForm(
      const String& /*APassword*/, const TdxPasswordFormCallback& /*ACallback*/) override {}
  void
  ShowDocumentProtectionQueryPasswordForm(const String& /*APassword*/,
                                          const TdxPasswordFormCallback& /*ACallback*/) override {}
  void ShowLineNumberingForm(TdxLineNumberingInfo* /*AInfo*/,
                             const TdxShowLineNumberingFormCallback& /*ACallback*/,
                             void* /*ACallbackData*/) override {}
  void ShowPageSetupForm(TdxPageSetupInfo* /*AInfo*/,
                         const TdxShowPageSetupFormCallback& /*ACallback*/, void* /*ACallbackData*/,
                         TdxPageSetupFormInitialTabPage /*AInitialTabPage*/) override {}
  void ShowColumnsSetupForm(TdxColumnsInfoUI* /*AColumnsInfo*/,
                            const TdxShowColumnsSetupFormCallback& /*ACallback*/,
                            void* /*ACallbackData*/) override {}
  void ShowTablePropertiesForm(TdxSelectedCellsCollection* /*ASelectedCells*/) override {}
  void ShowFloatingInlineObjectLayoutOptionsForm(
      const TdxFloatingInlineObjectParameters& /*AParameters*/,
      const TdxShowFloatingInlineObjectLayoutOptionsFormCallback& /*ACallback*/,
      void* /*ACallbackData*/) override {}
  void ShowTableOptionsForm(TdxTable* /*ATable*/, void* /*AOwner*/) override {}
  void ShowMergeDatabaseRecordsForm(
      const TdxMergeRecordsParameters& /*AParameters*/,
      const TdxShowMergeDatabaseRecordsFormCallback& /*ACallback*/) override {}
  void ShowTOCForm(TdxTocField* /*AField*/) override {}
  TRect ViewBounds() const override {
    const TdxDocumentLayoutUnitConverter* converter = Inner->DocumentModel()->LayoutUnitConverter();
    return TRect{0, 0, converter->PixelsToLayoutUnits(PixelSize.cx, 96),
                 converter->PixelsToLayoutUnits(PixelSize.cy, 96)};
  }
  void SetCursor(TdxRichEditCursors AValue) override { Cursor = AValue; }
  TdxRichEditCursors GetCursor() const override { return Cursor; }
  bool IsHyperlinkActive() override { return HyperlinkActive; }
  void RaiseShortCut(TdxRichEditShortCutEventArgs& AArgs) override {
    if (OnShortCut)
      OnShortCut(AArgs);
  }
  // The insert-table dialog: what it was offered, and its OK when a test
  // answers through the callback.
  void ShowInsertTableForm(const TdxCreateTableParameters& AParameters,
                           const TdxShowInsertTableFormCallback& ACallback,
                           void* ACallbackData) override {
    if (OnShowInsertTableForm)
      OnShowInsertTableForm(AParameters, ACallback, ACallbackData);
  }

  // The hyperlink form goes through the dialog host: a test answers it
  // with a form-showing handler.
  TdxRichEditDialogHost& Dialogs() {
    if (!FDialogs)
      FDialogs = std::make_unique<TdxRichEditDialogHost>(this, nullptr);
    return *FDialogs;
  }
  void ShowHyperlinkForm(TdxHyperlinkInfo* AHyperlinkInfo, TdxRunInfo* ARunInfo,
                         const String& ATitle,
                         const TdxShowHyperlinkFormCallback& ACallback) override {
    Dialogs().ShowHyperlinkForm(AHyperlinkInfo, ARunInfo, ATitle, ACallback);
  }

  TdxRichEditCursors Cursor = TdxRichEditCursors::Default;
  bool HyperlinkActive = false;
  bool OleDragDrop = false;
  std::function<TdxDragDropEffects(IdxDataObject*, TdxDragDropEffects)> OnDragDrop;
  int32_t DragCaretDraws = 0;
  std::function<void(TdxRichEditShortCutEventArgs&)> OnShortCut;
  std::function<void(const TdxCreateTableParameters&, const TdxShowInsertTableFormCallback&, void*)>
      OnShowInsertTableForm;

private:
  std::unique_ptr<TdxRichEditDialogHost> FDialogs;
};

// An owner and its inner control over a model of fake fonts (or of a kind
// built on it); the optional step runs between BeginInitialize and
// EndInitialize. Both being built, the layout worker starts.
template <class TControl = TdxInnerRichEditControl, class TOwner = HeadlessControlOwner,
          class TModel = FakeFontsModel>
struct HeadlessControlT {
  explicit HeadlessControlT(std::function<void(TControl*)> ABeforeEnd = nullptr,
                            bool AWithViews = true) {
    Owner.WithViews = AWithViews;
    Control = std::make_unique<TControl>(&Owner, Model.get());
    Owner.Inner = Control.get();
    Control->BeginInitialize();
    if (ABeforeEnd)
      ABeforeEnd(Control.get());
    Control->EndInitialize();
    Control->StartBackgroundFormatting();
  }
  ~HeadlessControlT() {
    Control.reset();
    UIThreadQueue::Instance().ProcessQueue();
  }

  bool Registered = RegisterLayoutBoxes();
  std::unique_ptr<TModel> Model = Construct<TModel>(96.0f, 96.0f);
  TOwner Owner;
  std::unique_ptr<TControl> Control;
};
using HeadlessControl = HeadlessControlT<>;

} // namespace zendrel::test
