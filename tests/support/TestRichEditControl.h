// The editor control as the view tests drive it: a document server over
// the test's model (its own owner) whose model layout is the active view's
// (a simple view unless a factory makes another kind). It owns the view and
// the view's background formatter, turns its pixel area into the view's
// bounds in layout units, and paints the view offscreen into a picture the
// way the control paints it: the background, then in layout units the view
// painter, then in pixels the decorators. The end of a model update resets
// the layout through the changes handler over the view; deferred events are
// queued to the UI thread with the server as their owner and dropped when
// it goes. Scroll bars are recording doubles; work queued for the UI thread
// waits in the program's queue until a test drains it. The mouse
// controller, the caret, the rulers and resizing of a window are not here.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/CommentPadding.h"
#include "engine/layout/DocumentFormattingController.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDeferredChanges.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/RichEditControl.h"
#include "engine/painting/GdiMeasurementAndDrawingStrategy.h"
#include "engine/server/DocumentChangesHandler.h"
#include "engine/server/DocumentServer.h"
#include "engine/server/ServerOptions.h"
#include "engine/views/RichEditView.h"
#include "engine/views/ScrollController.h"
#include "engine/views/SimpleView.h"
#include "engine/views/ViewPainter.h"
#include "platform/DocumentLayoutUnitConverter.h"
#include "platform/Graphics.h"
#include "platform/Imaging.h"
#include "platform/UIThread.h"

namespace zendrel::test {

// Keeps what the views write and counts the writes.
class RecordingScrollbar : public IdxOfficeScrollbar {
public:
  int32_t Min() const override { return FMin; }
  int32_t Max() const override { return FMax; }
  int32_t Value() const override { return FValue; }
  int32_t LargeChange() const override { return FLargeChange; }
  int32_t SmallChange() const override { return FSmallChange; }
  bool Enabled() const override { return FEnabled; }
  void SetMin(int32_t AValue) override { FMin = AValue; }
  void SetMax(int32_t AValue) override {
    FMax = AValue;
    if (OnWrite)
      OnWrite();
  }
  void SetValue(int32_t AValue) override { FValue = AValue; }
  void SetLargeChange(int32_t AValue) override { FLargeChange = AValue; }
  void SetSmallChange(int32_t AValue) override { FSmallChange = AValue; }
  void SetEnabled(bool AValue) override { FEnabled = AValue; }
  void EndUpdate() override { ++UpdateCount; }
  TdxScrollEvent& Scroll() override { return FScroll; }
  // What the user's scrolling raises.
  void RaiseScroll(TdxScrollEventArgs& AArgs) { FScroll.Invoke(this, AArgs); }

  int32_t UpdateCount = 0;
  // Called when the range is written.
  std::function<void()> OnWrite;

private:
  int32_t FMin = 0;
  int32_t FMax = 100;
  int32_t FValue = 0;
  int32_t FLargeChange = 10;
  int32_t FSmallChange = 1;
  bool FEnabled = true;
  TdxScrollEvent FScroll;
};

class TestRichEditControl : public TdxInnerRichEditDocumentServer,
                            public IdxRichEditControl,
                            public IdxInnerControl {
public:
  using TViewFactory = std::function<std::unique_ptr<TdxRichEditView>(TestRichEditControl*)>;

  // AModel is not owned. APixelSize is the control's client area; the view
  // is activated over it, then its layout worker starts.
  TestRichEditControl(TdxDocumentModel* AModel, TSize APixelSize,
                      TViewFactory AViewFactory = nullptr)
      : TdxInnerRichEditDocumentServer(nullptr, AModel), FModel(AModel), FPixelSize(APixelSize) {
    SetOwner(&FOwnerPart);
    BeginInitialize();
    EndInitialize();
    MeasurementAndDrawingStrategy()->Measurer()->SetPieceTable(AModel->MainPieceTable());
    FView = AViewFactory ? AViewFactory(this)
                         : Construct<TdxSimpleView>(static_cast<IdxRichEditControl*>(this));
    FFormatter =
        Construct<TdxBackgroundFormatter>(FView->FormattingController(), TdxCommentPadding());
    FBackgroundPainter = FView->CreateBackgroundPainter();
    FPainter = FView->CreatePainter();
    FView->Activate(LayoutViewBounds());
    // Started once the view is in place: activation resets the layout.
    FFormatter->Start();
    // The model layout is the view's, laid out in the background.
    SetLayoutCalculationMode(TdxCalculationModeType::Automatic);
  }
  TestRichEditControl(const TestRichEditControl&) = delete;
  TestRichEditControl& operator=(const TestRichEditControl&) = delete;
  ~TestRichEditControl() override {
    FDestroying = true;
    BeforeDestruction();
    // Deferred events still queued go with the server.
    UIThreadQueue::Instance().Unsubscribe(static_cast<TdxInnerRichEditDocumentServer*>(this));
    FView->StopFormatting();
    FFormatter.reset();
    UIThreadQueue::Instance().Unsubscribe(FView.get());
    FPainter.reset();
    FBackgroundPainter.reset();
    std::unique_ptr<TdxRichEditView> view = std::move(FView);
    view.reset();
    SetOwner(nullptr);
  }

  TdxRichEditView* View() const { return FView.get(); }
  template <class T>
  T* ViewAs() const {
    return static_cast<T*>(FView.get());
  }
  TdxRichEditViewPainter* Painter() const { return FPainter.get(); }
  RecordingScrollbar& VerticalBar() { return FVerticalBar; }
  RecordingScrollbar& HorizontalBar() { return FHorizontalBar; }
  const std::vector<TdxRefreshAction>& RedrawActions() const { return FRedrawActions; }
  Event<void*, TdxRichEditBeforePagePaintEventArgs&>& BeforePagePaint() { return FBeforePagePaint; }
  // Padding around the view, in pixels.
  void SetPadding(const TRect& AValue) { FPadding = AValue; }

  // The client area in pixels, less the padding.
  TRect PixelViewBounds() const {
    return TRect{FPadding.Left, FPadding.Top, FPixelSize.cx - FPadding.Right,
                 FPixelSize.cy - FPadding.Bottom};
  }
  // The view's area in layout units, at the origin.
  TRect LayoutViewBounds() const {
    const TRect pixels = PixelViewBounds();
    const TdxDocumentLayoutUnitConverter* converter = FModel->LayoutUnitConverter();
    return TRect{0, 0, converter->PixelsToLayoutUnits(pixels.Width(), DpiX()),
                 converter->PixelsToLayoutUnits(pixels.Height(), DpiX())};
  }
  void Resize(TSize APixelSize) {
    FPixelSize = APixelSize;
    FView->OnResize(LayoutViewBounds(), true);
  }
  // Lays out the whole document on this thread, then the visible pages.
  void FormatAll() {
    FFormatter->WaitForPrimaryLayoutComplete();
    FView->EnforceFormattingCompleteForVisibleArea();
  }
  int32_t DrainUIQueue() { return UIThreadQueue::Instance().ProcessQueue(); }

  // The control's paint: the background in pixels, the view in layout
  // units moved to the view's origin, the decorators in pixels. The custom
  // mark exporter, when given, collects where the marks are.
  std::unique_ptr<Bitmap> Paint(IdxCustomMarkExporter* ACustomMarkExporter = nullptr) {
    auto image = Bitmap::Create(FPixelSize.cx, FPixelSize.cy, 0xFFFFFFFF);
    TdxGraphics graphics(image.get());
    FBackgroundPainter->Draw(&graphics, TRect{0, 0, FPixelSize.cx, FPixelSize.cy});
    FView->BeginDocumentRendering();
    struct TEnd {
      TdxRichEditView* View;
      ~TEnd() { View->EndDocumentRendering(); }
    } end{FView.get()};
    {
      graphics.SaveWorldTransform();
      TdxGraphicsToLayoutUnitsModifier modifier(&graphics, FModel->LayoutUnitConverter());
      const TdxDocumentLayoutUnitConverter* converter = FModel->LayoutUnitConverter();
      graphics.TranslateWorldTransform(
          static_cast<float>(converter->PixelsToLayoutUnits(FPadding.Left, DpiX())),
          static_cast<float>(converter->PixelsToLayoutUnits(FPadding.Top, DpiX())));
      FPainter->Draw(&graphics, ACustomMarkExporter);
      graphics.RestoreWorldTransform();
    }
    FPainter->DrawDecorators(&graphics);
    return image;
  }

  // ---- IdxRichEditControl ----
  IdxInnerControl* InnerControl() const override { return const_cast<TestRichEditControl*>(this); }
  bool IsDestroying() const override { return FDestroying; }
  void UpdateUIFromBackgroundThread(const void* AOwner, std::function<void()> AProcedure) override {
    UIThreadQueue::Instance().EnqueueInvokeInUIThread(AOwner, std::move(AProcedure));
  }
  void Redraw() override { FRedrawActions.push_back(TdxRefreshAction::AllDocument); }
  void RedrawWithAction(TdxRefreshAction AAction) override { FRedrawActions.push_back(AAction); }
  TdxRichEditViewBackgroundPainter* BackgroundPainter() const override {
    return FBackgroundPainter.get();
  }
  TRect ViewBounds() const override { return LayoutViewBounds(); }

  // ---- IdxInnerControl ----
  TdxRichEditView* ActiveView() const override { return FView.get(); }
  TdxDocumentModel* DocumentModel() const override { return FModel; }
  TdxBackgroundFormatter* Formatter() const override { return FFormatter.get(); }
  TdxBackgroundFormatter* BackgroundFormatter() const override { return FFormatter.get(); }
  IdxOfficeScrollbar* HorizontalScrollbar() const override {
    return const_cast<RecordingScrollbar*>(&FHorizontalBar);
  }
  IdxOfficeScrollbar* VerticalScrollbar() const override {
    return const_cast<RecordingScrollbar*>(&FVerticalBar);
  }
  TdxMeasurementAndDrawingStrategy* MeasurementAndDrawingStrategy() const override {
    return TdxInnerRichEditDocumentServer::MeasurementAndDrawingStrategy();
  }
  void BeginDocumentRendering() override { FView->BeginDocumentRendering(); }
  void EndDocumentRendering() override { FView->EndDocumentRendering(); }
  void RaiseBeforePagePaint(TdxRichEditBeforePagePaintEventArgs& AArgs) override {
    FBeforePagePaint.Invoke(this, AArgs);
  }
  // What the commands ask is the server's.
  TdxRichEditControlOptionsBase* Options() const override {
    return TdxInnerRichEditDocumentServer::Options();
  }
  bool Modified() const override { return TdxInnerRichEditDocumentServer::Modified(); }
  void SetModified(bool AValue) override { TdxInnerRichEditDocumentServer::SetModified(AValue); }
  bool CanCloseExistingDocument() override {
    return TdxInnerRichEditDocumentServer::CanCloseExistingDocument();
  }
  using TdxInnerRichEditDocumentServer::LoadDocument;
  using TdxInnerRichEditDocumentServer::SaveDocument;

  // Both the control's and the server's batch.
  void BeginUpdate() override { TdxInnerRichEditDocumentServer::BeginUpdate(); }
  void EndUpdate() override { TdxInnerRichEditDocumentServer::EndUpdate(); }
  float DpiX() const override { return TdxInnerRichEditDocumentServer::DpiX(); }
  bool ReadOnly() const override { return false; }
  bool IsEditable() const override { return true; }

  // ---- The server's model layout is the view's ----
  TdxDocumentFormattingController* FormattingController() const override {
    return FView ? FView->FormattingController() : nullptr;
  }
  TdxDocumentLayout* ModelDocumentLayout() const override {
    return FView ? FView->DocumentLayout() : nullptr;
  }

protected:
  void CreateModelDocumentLayout() override {}
  void DestroyModelDocumentLayout() override {}
  TdxDocumentModelPosition
  NotifyDocumentLayoutChanged(TdxPieceTable* APieceTable, TdxDocumentModelDeferredChanges* AChanges,
                              TdxDocumentLayoutResetType AResetType) override {
    TdxControlDocumentChangesHandler handler(FView.get(), FFormatter.get());
    if (AResetType == TdxDocumentLayoutResetType::None) {
      TdxDocumentModelPosition none(APieceTable);
      none.Invalidate();
      return none;
    }
    return handler.NotifyDocumentChanged(APieceTable, AChanges, false, AResetType);
  }
  void OnBeginDocumentUpdateCore() override {
    if (FView)
      FView->OnBeginDocumentUpdate();
  }
  // The control's reaction to a change: the layout restarts where the
  // change needs it, the view places the pages that are still laid out,
  // and the events follow on the UI thread.
  void OnEndDocumentUpdateCore(TdxDocumentUpdateCompleteEventArgs& AArgs) override {
    const TdxDocumentModelChangeActions actions = ProcessEndDocumentUpdateChangeActions(AArgs);
    if (!FView)
      return;
    if (!AArgs.DeferredChanges()->ChangeActions().Contains(
            TdxDocumentModelChangeAction::PerformActionsOnIdle))
      UpdateModelDocumentLayout(AArgs);
    FView->OnEndDocumentUpdate();
    RaiseDeferredEvents(actions);
    if (actions.Contains(TdxDocumentModelChangeAction::ApplyAutoCorrect))
      FView->UpdateCaretPosition();
  }

private:
  // What the server asks of its owner, answered by the control.
  class TOwner : public NonCountedObject, public IdxDocumentServerOwner {
  public:
    explicit TOwner(TestRichEditControl* AControl) : FControl(AControl) {}
    void* GetControl() override { return static_cast<IdxRichEditControl*>(FControl); }
    std::unique_ptr<TdxMeasurementAndDrawingStrategy>
    CreateMeasurementAndDrawingStrategy(TdxDocumentModel* ADocumentModel) override {
      return std::make_unique<TdxGdiMeasurementAndDrawingStrategy>(ADocumentModel);
    }
    std::unique_ptr<TdxRichEditControlOptionsBase>
    CreateOptions(TdxInnerRichEditDocumentServer* AServer) override {
      return Construct<TdxRichEditControlCustomOptions>(AServer);
    }
    // Queued to the UI thread with the server as owner: the control's
    // destructor drops what has not run.
    void RaiseDeferredEvents(const TdxDocumentModelChangeActions& AChangeActions) override {
      TdxInnerRichEditDocumentServer* server = FControl;
      UIThreadQueue::Instance().EnqueueInvokeInUIThread(
          server, [server, AChangeActions] { server->RaiseDeferredEventsCore(AChangeActions); });
    }

  private:
    TestRichEditControl* FControl;
  };

  TOwner FOwnerPart{this};
  TdxDocumentModel* FModel;
  TSize FPixelSize;
  TRect FPadding;
  // The worker reads it while the destructor runs.
  std::atomic<bool> FDestroying{false};
  RecordingScrollbar FVerticalBar;
  RecordingScrollbar FHorizontalBar;
  std::unique_ptr<TdxRichEditView> FView;
  std::unique_ptr<TdxBackgroundFormatter> FFormatter;
  std::unique_ptr<TdxRichEditViewBackgroundPainter> FBackgroundPainter;
  std::unique_ptr<TdxRichEditViewPainter> FPainter;
  std::vector<TdxRefreshAction> FRedrawActions;
  Event<void*, TdxRichEditBeforePagePaintEventArgs&> FBeforePagePaint;
};

} // namespace zendrel::test
