// The editor control as the view tests drive it: a window-less owner of
// the real inner control over the test's model, showing a simple view
// unless a factory makes another one. It turns its pixel area into the
// view's bounds in layout units and paints the view offscreen into a
// picture the way the window paints it: the background, then in layout
// units the view painter, then in pixels the decorators. The view makes its
// scroll controllers through the control. Deferred events are queued to
// the UI thread with the inner control as their owner and dropped when it
// goes. Scroll bars are recording doubles; work queued for the UI thread
// waits in the program's queue until a test drains it. The caret and
// resizing of a window are not here.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "engine/control/InnerControl.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/RichEditControl.h"
#include "engine/painting/GdiMeasurementAndDrawingStrategy.h"
#include "engine/server/DocumentServer.h"
#include "engine/server/ServerOptions.h"
#include "engine/views/RichEditView.h"
#include "engine/views/ScrollController.h"
#include "engine/views/SimpleView.h"
#include "engine/views/ViewPainter.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"
#include "platform/threads/UIThread.h"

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

// Final: its layout worker starts at the end of its constructor and calls
// into it, so nothing may still be building the object then. Tests set
// the rulers and the read-only state through its fields.
class TestRichEditControl final : public NonCountedObject,
                                  public IdxInnerRichEditControlOwner,
                                  public IdxRichEditControl,
                                  public IdxRichEditScrollControllerFactory {
public:
  using TViewFactory = std::function<std::unique_ptr<TdxRichEditView>(TestRichEditControl*)>;

  // AModel is not owned. APixelSize is the control's client area; the view
  // is activated over it, then, the control being built, its layout
  // worker starts. Without AStartWorker no worker runs: the paints and
  // waits lay out on this thread as far as each needs, the same way
  // every time.
  TestRichEditControl(TdxDocumentModel* AModel, TSize APixelSize,
                      TViewFactory AViewFactory = nullptr, bool AStartWorker = true)
      : FModel(AModel), FPixelSize(APixelSize), FViewFactory(std::move(AViewFactory)) {
    FInner = std::make_unique<TInner>(this, AModel);
    FInner->BeginInitialize();
    FInner->EndInitialize();
    if (AStartWorker)
      FInner->StartBackgroundFormatting();
  }
  TestRichEditControl(const TestRichEditControl&) = delete;
  TestRichEditControl& operator=(const TestRichEditControl&) = delete;
  ~TestRichEditControl() override {
    FDestroying = true;
    // Deferred events still queued go with the inner control.
    UIThreadQueue::Instance().Unsubscribe(Server());
    // The views leave the model's options while they still reach the
    // model through the control, which answers nil once the inner control
    // goes.
    FInner->StopFormatting();
    FInner.reset();
    FPainter.reset();
    FBackgroundPainter.reset();
  }

  TdxInnerRichEditControl* Inner() const { return FInner.get(); }
  TdxRichEditView* View() const { return FInner->ActiveView(); }
  template <class T>
  T* ViewAs() const {
    return static_cast<T*>(View());
  }
  TdxRichEditViewPainter* Painter() const { return FPainter.get(); }
  TdxBackgroundFormatter* Formatter() const { return FInner->BackgroundFormatter(); }
  RecordingScrollbar& VerticalBar() { return FVerticalBar; }
  RecordingScrollbar& HorizontalBar() { return FHorizontalBar; }
  const std::vector<TdxRefreshAction>& RedrawActions() const { return FRedrawActions; }
  TdxBeforePagePaintEvent& BeforePagePaint() { return FInner->BeforePagePaint(); }
  void LoadDocument(const String& AFileName) { FInner->LoadDocument(AFileName); }
  // Padding around the view, in pixels.
  void SetPadding(const TRect& AValue) { FPadding = AValue; }

  // The rulers the views make room for, in pixels; none unless set.
  struct TRulers {
    bool HorizontalVisible = false;
    int32_t HorizontalHeight = 0;
    bool VerticalVisible = false;
    int32_t VerticalWidth = 0;
  } Rulers;
  bool IsReadOnly = false;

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
  using IdxInnerRichEditControlOwner::Resize;
  void Resize(TSize APixelSize) {
    FPixelSize = APixelSize;
    View()->OnResize(LayoutViewBounds(), true);
  }
  // Lays out the whole document on this thread, then the visible pages.
  void FormatAll() {
    Formatter()->WaitForPrimaryLayoutComplete();
    View()->EnforceFormattingCompleteForVisibleArea();
  }
  int32_t DrainUIQueue() { return UIThreadQueue::Instance().ProcessQueue(); }

  // The control's paint: the background in pixels, the view in layout
  // units moved to the view's origin, the decorators in pixels. The custom
  // mark exporter, when given, collects where the marks are.
  std::unique_ptr<Bitmap> Paint(IdxCustomMarkExporter* ACustomMarkExporter = nullptr) {
    auto image = Bitmap::Create(FPixelSize.cx, FPixelSize.cy, 0xFFFFFFFF);
    TdxGraphics graphics(image.get());
    FBackgroundPainter->Draw(&graphics, TRect{0, 0, FPixelSize.cx, FPixelSize.cy});
    FInner->BeginDocumentRendering();
    struct TEnd {
      TdxInnerRichEditControl* Inner;
      ~TEnd() { Inner->EndDocumentRendering(); }
    } end{FInner.get()};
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
  // Queued to the UI thread with the inner control as owner: the
  // control's destructor drops what has not run.
  void RaiseDeferredEvents(const TdxDocumentModelChangeActions& AChangeActions) override {
    TdxInnerRichEditDocumentServer* server = Server();
    UIThreadQueue::Instance().EnqueueInvokeInUIThread(
        server, [server, AChangeActions] { server->RaiseDeferredEventsCore(AChangeActions); });
  }

  // ---- IdxInnerRichEditControlOwner ----
  IdxRichEditControl* GetRichEditControl() override { return this; }
  IdxOfficeScrollbar* CreateVerticalScrollbar() override { return &FVerticalBar; }
  IdxOfficeScrollbar* CreateHorizontalScrollbar() override { return &FHorizontalBar; }
  void PrepareActiveView(TdxRichEditView* AView) override {
    FBackgroundPainter = AView->CreateBackgroundPainter();
    FPainter = AView->CreatePainter();
  }
  TRect CalculateViewBounds(const TRect&) override { return LayoutViewBounds(); }
  // The factory's view alone, or the simple, draft and print layout views.
  std::unique_ptr<TdxRichEditCustomViewRepository> CreateViewRepository() override {
    if (!FViewFactory)
      return TdxRichEditViewRepository::Create(this);
    auto repository = std::make_unique<TdxRichEditCustomViewRepository>(this);
    std::unique_ptr<TdxRichEditView> view = FViewFactory(this);
    FViewType = view->Type();
    repository->AddView(std::move(view));
    return repository;
  }

  // ---- IdxRichEditControl ----
  IdxInnerControl* InnerControl() const override { return FInner.get(); }
  bool IsDestroying() const override { return FDestroying; }
  void Redraw() override { FRedrawActions.push_back(TdxRefreshAction::AllDocument); }
  void RedrawWithAction(TdxRefreshAction AAction) override { FRedrawActions.push_back(AAction); }
  // No caret to hide or show here.
  void HideCaret() override {}
  void ShowCaret() override {}
  void OnViewPaddingChanged() override {}
  void UpdateControlLayout() override {}
  TdxRichEditViewBackgroundPainter* BackgroundPainter() const override {
    return FBackgroundPainter.get();
  }
  TRect ViewBounds() const override { return LayoutViewBounds(); }
  float DpiX() const override { return FInner ? FInner->DpiX() : 96; }
  bool ReadOnly() const override { return IsReadOnly; }
  void BeginUpdate() override { FInner->BeginUpdate(); }
  void EndUpdate() override { FInner->EndUpdate(); }

  // ---- IdxRichEditScrollControllerFactory: the window's controllers ----
  std::unique_ptr<TdxRichEditViewVerticalScrollController>
  CreateVerticalScrollController(TdxRichEditView* AView) override {
    return std::make_unique<TdxWinFormsRichEditViewVerticalScrollController>(AView);
  }
  std::unique_ptr<TdxRichEditViewHorizontalScrollController>
  CreateHorizontalScrollController(TdxRichEditView* AView) override {
    return std::make_unique<TdxWinFormsRichEditViewHorizontalScrollController>(AView);
  }
  std::unique_ptr<IdxPlatformSpecificScrollBarAdapter> CreateScrollBarAdapter() override {
    return std::make_unique<TdxWinFormsScrollBarAdapter>();
  }

private:
  // The inner control with the view the factory made active and the
  // control's rulers.
  class TInner : public TdxInnerRichEditControl {
  public:
    TInner(TestRichEditControl* AControl, TdxDocumentModel* AModel)
        : TdxInnerRichEditControl(AControl, AModel), FControl(AControl) {}
    TdxRichEditViewType DefaultViewType() const override { return FControl->FViewType; }
    bool HorizontalRulerVisible() const override { return FControl->Rulers.HorizontalVisible; }
    int32_t HorizontalRulerHeight() const override { return FControl->Rulers.HorizontalHeight; }
    bool VerticalRulerVisible() const override { return FControl->Rulers.VerticalVisible; }
    int32_t VerticalRulerWidth() const override { return FControl->Rulers.VerticalWidth; }

  private:
    TestRichEditControl* FControl;
  };

  TdxInnerRichEditDocumentServer* Server() const { return FInner.get(); }

  TdxDocumentModel* FModel;
  TSize FPixelSize;
  TRect FPadding;
  TViewFactory FViewFactory;
  TdxRichEditViewType FViewType = TdxRichEditViewType::Simple;
  // The worker reads it while the destructor runs.
  std::atomic<bool> FDestroying{false};
  RecordingScrollbar FVerticalBar;
  RecordingScrollbar FHorizontalBar;
  std::unique_ptr<TdxRichEditViewBackgroundPainter> FBackgroundPainter;
  std::unique_ptr<TdxRichEditViewPainter> FPainter;
  std::vector<TdxRefreshAction> FRedrawActions;
  std::unique_ptr<TdxInnerRichEditControl> FInner;
};

} // namespace zendrel::test
