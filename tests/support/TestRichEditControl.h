// The editor control as the view tests drive it: it owns the active view
// (a simple view unless a factory makes another kind) and the view's
// background formatter, turns its pixel area into the view's bounds in
// layout units, and paints the view offscreen into a picture the way the
// control paints it: the background, then in layout units the view painter,
// then in pixels the decorators. Scroll bars are recording doubles; work
// queued for the UI thread waits in the program's queue until a test drains
// it.
#pragma once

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
  void SetMax(int32_t AValue) override { FMax = AValue; }
  void SetValue(int32_t AValue) override { FValue = AValue; }
  void SetLargeChange(int32_t AValue) override { FLargeChange = AValue; }
  void SetSmallChange(int32_t AValue) override { FSmallChange = AValue; }
  void SetEnabled(bool AValue) override { FEnabled = AValue; }
  void EndUpdate() override { ++UpdateCount; }
  TdxScrollEvent& Scroll() override { return FScroll; }
  // What the user's scrolling raises.
  void RaiseScroll(TdxScrollEventArgs& AArgs) { FScroll.Invoke(this, AArgs); }

  int32_t UpdateCount = 0;

private:
  int32_t FMin = 0;
  int32_t FMax = 100;
  int32_t FValue = 0;
  int32_t FLargeChange = 10;
  int32_t FSmallChange = 1;
  bool FEnabled = true;
  TdxScrollEvent FScroll;
};

class TestRichEditControl : public NonCountedObject,
                            public IdxRichEditControl,
                            public IdxInnerControl,
                            public IdxBoxMeasurerProvider {
public:
  using TViewFactory = std::function<std::unique_ptr<TdxRichEditView>(TestRichEditControl*)>;

  // AModel is not owned. APixelSize is the control's client area; the view
  // is activated over it. The view's layout worker runs from the start.
  TestRichEditControl(TdxDocumentModel* AModel, TSize APixelSize,
                      TViewFactory AViewFactory = nullptr)
      : FModel(AModel), FPixelSize(APixelSize) {
    FStrategy = std::make_unique<TdxGdiMeasurementAndDrawingStrategy>(AModel);
    FStrategy->Initialize();
    FStrategy->Measurer()->SetPieceTable(AModel->MainPieceTable());
    FView = AViewFactory ? AViewFactory(this)
                         : Construct<TdxSimpleView>(static_cast<IdxRichEditControl*>(this));
    FFormatter =
        Construct<TdxBackgroundFormatter>(FView->FormattingController(), TdxCommentPadding());
    FFormatter->Start();
    FBackgroundPainter = FView->CreateBackgroundPainter();
    FPainter = FView->CreatePainter();
    FModel->BeginDocumentUpdate().Add(this, &TestRichEditControl::OnBeginDocumentUpdate);
    FModel->EndDocumentUpdate().Add(this, &TestRichEditControl::OnEndDocumentUpdate);
    FView->Activate(LayoutViewBounds());
  }
  TestRichEditControl(const TestRichEditControl&) = delete;
  TestRichEditControl& operator=(const TestRichEditControl&) = delete;
  ~TestRichEditControl() override {
    FDestroying = true;
    FModel->BeginDocumentUpdate().Remove(this, &TestRichEditControl::OnBeginDocumentUpdate);
    FModel->EndDocumentUpdate().Remove(this, &TestRichEditControl::OnEndDocumentUpdate);
    FView->StopFormatting();
    FFormatter.reset();
    UIThreadQueue::Instance().Unsubscribe(FView.get());
    FPainter.reset();
    FBackgroundPainter.reset();
    FView.reset();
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
  // units moved to the view's origin, the decorators in pixels.
  std::unique_ptr<Bitmap> Paint() {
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
      FPainter->Draw(&graphics, nullptr);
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
  IdxOfficeScrollbar* HorizontalScrollbar() const override {
    return const_cast<RecordingScrollbar*>(&FHorizontalBar);
  }
  IdxOfficeScrollbar* VerticalScrollbar() const override {
    return const_cast<RecordingScrollbar*>(&FVerticalBar);
  }
  TdxMeasurementAndDrawingStrategy* MeasurementAndDrawingStrategy() const override {
    return FStrategy.get();
  }
  void BeginDocumentRendering() override { FView->BeginDocumentRendering(); }
  void EndDocumentRendering() override { FView->EndDocumentRendering(); }
  void RaiseBeforePagePaint(TdxRichEditBeforePagePaintEventArgs& AArgs) override {
    FBeforePagePaint.Invoke(this, AArgs);
  }

  // ---- IdxBoxMeasurerProvider ----
  TdxBoxMeasurer* Measurer() override { return FStrategy->Measurer(); }

private:
  void OnBeginDocumentUpdate(void*, TdxEventArgs&) { FView->OnBeginDocumentUpdate(); }
  // The control's reaction to a change: the layout restarts where the
  // change needs it, and the view places the pages that are still laid out.
  void OnEndDocumentUpdate(void*, TdxDocumentUpdateCompleteEventArgs& AArgs) {
    TdxDocumentModelDeferredChanges* changes = AArgs.DeferredChanges();
    const TdxDocumentLayoutResetType type = FView->CalculateResetType(changes->ChangeActions());
    TdxPieceTable* main = FModel->MainPieceTable();
    const TdxDocumentModelPosition end = TdxDocumentModelPosition::FromDocumentEnd(main);
    if (type == TdxDocumentLayoutResetType::AllPrimaryLayout) {
      const TdxDocumentModelPosition start(main);
      FView->FormattingController()->Reset(false);
      FFormatter->UpdateSecondaryPositions(start, end);
      FFormatter->NotifyDocumentChanged(start, end, type);
    } else if (type == TdxDocumentLayoutResetType::PrimaryLayoutFormPosition) {
      TdxDocumentModelPosition from =
          FView->CalculateResetFromPosition(main, changes->ChangeStart(), type);
      const TdxDocumentModelPosition secondary =
          FView->FormattingController()->ResetFrom(from, false);
      FFormatter->UpdateSecondaryPositions(secondary, end);
      FFormatter->NotifyDocumentChanged(from, end, type);
    }
    if (type != TdxDocumentLayoutResetType::None) {
      FView->ResetPages(TdxRichEditView::TResetPagesStrategy::RunningHeight);
      FView->GeneratePages();
    }
    FView->OnEndDocumentUpdate();
  }

  TdxDocumentModel* FModel;
  TSize FPixelSize;
  TRect FPadding;
  bool FDestroying = false;
  RecordingScrollbar FVerticalBar;
  RecordingScrollbar FHorizontalBar;
  std::unique_ptr<TdxGdiMeasurementAndDrawingStrategy> FStrategy;
  std::unique_ptr<TdxRichEditView> FView;
  std::unique_ptr<TdxBackgroundFormatter> FFormatter;
  std::unique_ptr<TdxRichEditViewBackgroundPainter> FBackgroundPainter;
  std::unique_ptr<TdxRichEditViewPainter> FPainter;
  std::vector<TdxRefreshAction> FRedrawActions;
  Event<void*, TdxRichEditBeforePagePaintEventArgs&> FBeforePagePaint;
};

} // namespace zendrel::test
