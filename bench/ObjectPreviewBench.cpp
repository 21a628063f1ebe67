// A large picture resized by its corner handle, and a large floating
// picture dragged by hand, in the editor window offscreen: each mouse move
// computes the new bounds and repaints the window with the translucent
// preview. Every move should take well under 16.7 ms; the counters give
// the distribution (median, 95th percentile, maximum, in ms).
#include <benchmark/benchmark.h>

#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/EditorWindowApplication.h"
#include "engine/control/ControlPainter.h"
#include "engine/control/InnerControl.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/Box.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/Page.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/views/Caret.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Imaging.h"
#include "platform/io/Stream.h"
#include "widgets/RichEditControlBase.h"

namespace zendrel {
namespace {

// A 3 000 x 2 000 pixel photograph-like picture (a gradient, so it does not
// compress to nothing), shown 4 x 2.7 inches.
std::string LargePictureHex() {
  std::unique_ptr<Bitmap> bitmap = Bitmap::Create(3000, 2000, 0xFF000000);
  // Tiles of 50 x 40 pixels cover the bitmap exactly, 60 across and 50 down. Red grows with x and
  // green with y while blue stays at 0x80. The last tile, at x 2950 and y 1960, gets red 250 and
  // green 249, so neither value spills out of its byte.
  for (int32_t y = 0; y < 2000; y += 40)
    for (int32_t x = 0; x < 3000; x += 50)
      bitmap->FillRect(x, y, 50, 40,
                       0xFF000080u | static_cast<uint32_t>((x * 255 / 3000) << 16) |
                           static_cast<uint32_t>((y * 255 / 2000) << 8));
  std::string hex;
  const char* digits = "0123456789abcdef";
  // RTF takes the picture data as hex text, high digit first: the byte 0x89 that opens a PNG
  // becomes "89". The text is therefore twice as long as the encoded picture.
  for (uint8_t byte : bitmap->Encode(ImageEncoding::Png)) {
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}

std::string PictureRtf(bool AFloating) {
  // The goal size is in twips, 1440 to the inch, and keeps the bitmap's 3:2 ratio: 5760 / 3840 =
  // 3000 / 2000.
  const std::string picture =
      "{\\pict\\pngblip\\picwgoal5760\\pichgoal3840 " + LargePictureHex() + "}";
  // The shape's rectangle spans 6260 - 500 = 5760 by 4340 - 500 = 3840 twips, the goal size of the
  // inline picture, so both cases work on a picture of the same size.
  const std::string object =
      AFloating ? "{\\shp{\\*\\shpinst\\shpleft500\\shptop500\\shpright6260\\shpbottom4340"
                  "\\shpbxmargin\\shpbymargin\\shpwr3{\\sp{\\sn pib}{\\sv " +
                      picture + "}}}}"
                : picture;
  // The single letter before the object puts the object at log position 1 and in run 1.
  // OpenPreviewWindow relies on both numbers, so text added here before the object must change
  // them there too.
  return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs22 a" + object +
         "b\\par Some words of ordinary text.\\par}";
}

// The window is held by pointer, so returning the struct leaves the widget where it is. Grip is
// the press point in window pixels, and the later moves are offsets from it.
struct TPreviewWindow {
  std::unique_ptr<TdxRichEditControlBase> Window;
  QPoint Grip;
};

// Takes a point of the page in layout units to window pixels: first to the view's physical
// position, then shifted by the origin of the view's bounds, then converted at the window's dpi.
// The casts drop the fraction.
QPoint PixelOf(TdxRichEditControlBase& AWindow, TdxPageViewInfo* APage, const TPoint& APoint) {
  TdxRichEditView* view = AWindow.InnerControlObject()->ActiveView();
  const TPoint physical = view->CreatePhysicalPoint(APage, APoint);
  const TRect bounds = AWindow.ViewBounds();
  const TdxDocumentLayoutUnitConverter* converter = AWindow.DocumentModel()->LayoutUnitConverter();
  return QPoint(static_cast<int>(converter->LayoutUnitsToPixelsF(
                    static_cast<float>(physical.X + bounds.Left), AWindow.DpiX())),
                static_cast<int>(converter->LayoutUnitsToPixelsF(
                    static_cast<float>(physical.Y + bounds.Top), AWindow.DpiX())));
}

// The window with the picture selected and the button pressed on its
// bottom-right handle (inline) or its middle (floating, the drag begun).
TPreviewWindow OpenPreviewWindow(bool AFloating) {
  EnsureEditorWindowApplication();
  TPreviewWindow result;
  result.Window = std::make_unique<TdxRichEditControlBase>();
  TdxRichEditControlBase& window = *result.Window;
  window.resize(800, 600);
  const std::string rtf = PictureRtf(AFloating);
  MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
  window.InnerControlObject()->LoadDocument(stream, TdxRichEditDocumentFormat::Rtf);
  window.show();
  (void)QTest::qWaitForWindowExposed(&window);
  // The code below reads the first page and its boxes, so the primary layout has to be complete,
  // and the control's updates unlocked, before it goes on.
  if (TdxBackgroundFormatter* formatter = window.InnerControlObject()->BackgroundFormatter())
    formatter->WaitForPrimaryLayoutComplete();
  (void)QTest::qWaitFor([&] { return !window.IsControlUpdateLocked(); }, 10000);
  TdxDocumentModel* model = window.DocumentModel();
  TdxRichEditView* view = window.InnerControlObject()->ActiveView();
  TdxPageViewInfo* page = (*view->PageViewInfos())[0];
  TRect bounds;
  if (AFloating) {
    auto* anchor =
        dynamic_cast<TdxFloatingObjectAnchorRun*>(model->MainPieceTable()->Runs()->GetItem(1));
    if (TdxFloatingObjectBox* box = anchor ? page->Page()->FindFloatingObject(anchor) : nullptr)
      bounds = box->Bounds();
    result.Grip = PixelOf(
        window, page, TPoint{bounds.Left + bounds.Width() / 2, bounds.Top + bounds.Height() / 2});
  } else {
    // The inline picture's bounds come from the caret: with an empty selection just before the
    // picture, the caret's layout position leads to the picture's box. The position is invalidated
    // first so that Update works it out for this selection.
    model->BeginUpdate();
    model->Selection()->SetStart(1);
    model->Selection()->SetEnd(1);
    model->EndUpdate();
    TdxCaretPosition* caret = view->CaretPosition();
    caret->Invalidate();
    {
      TdxRichEditView::TSuspendFormattingGuard guard(view);
      if (caret->Update(TdxDocumentLayoutDetailsLevel::Box))
        bounds = caret->LayoutPosition()->Box()->ActualSizeBounds();
      page = caret->PageViewInfo();
    }
    // The press goes one pixel left of and above the box's bottom-right corner, so that it falls
    // just inside the edge.
    result.Grip = PixelOf(window, page, TPoint{bounds.Right, bounds.Bottom}) - QPoint(1, 1);
  }
  // Selects exactly the object, from 1 to 2. In the inline case this replaces the empty selection
  // that served to find the box. It must come before the press, which is meant to find the object
  // already selected.
  model->BeginUpdate();
  model->Selection()->SetStart(1);
  model->Selection()->SetEnd(2);
  model->EndUpdate();
  // Runs the event loop briefly and then paints at once, so that events left over from the
  // selection change are handled before the press and not within a timed move.
  QTest::qWait(20);
  window.repaint();
  // The button is still down on return: the caller sends the moves and, at the end, the release.
  QTest::mousePress(&window, Qt::LeftButton, {}, result.Grip);
  return result;
}

void MoveAndPaint(benchmark::State& state, bool AFloating) {
  TPreviewWindow preview = OpenPreviewWindow(AFloating);
  TdxRichEditControlBase& window = *preview.Window;
  {
    // Checked once, untimed: a move shows the preview.
    const QPoint point = preview.Grip + QPoint(12, 8);
    // The move names no button of its own but lists the left one as held, which is how Qt
    // describes a mouse move during a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(point), window.mapToGlobal(QPointF(point)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &move);
    if (window.InnerControlObject()->ControlPainter()->IsEmpty()) {
      state.SkipWithError("no preview shows");
      return;
    }
  }
  std::vector<double> frames;
  int step = 0;
  for (auto _ : state) {
    ++step;
    // Offsets run from 10 to 49 across and 6 to 30 down. Step 1 gives (11, 7) and step 40 gives
    // (10, 21). The x offset changes at each step, so no move repeats the point before it and each
    // one asks for new bounds.
    const QPoint point = preview.Grip + QPoint(10 + step % 40, 6 + step % 25);
    const auto start = std::chrono::steady_clock::now();
    QMouseEvent move(QEvent::MouseMove, QPointF(point), window.mapToGlobal(QPointF(point)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &move);
    // A synchronous paint, unlike update(), which would only post one: the painting has to fall
    // inside the measured span.
    window.repaint();
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    frames.push_back(elapsed.count());
    // The frames are kept in milliseconds, but the library expects seconds: 12.5 ms is passed as
    // 0.0125.
    state.SetIterationTime(elapsed.count() / 1000);
  }
  // Escape is sent while the button is still held; the release then comes at the press point, not
  // at the last moved point.
  QTest::keyClick(&window, Qt::Key_Escape);
  QTest::mouseRelease(&window, Qt::LeftButton, {}, preview.Grip);
  std::sort(frames.begin(), frames.end());
  if (!frames.empty()) {
    // Indexes into the sorted times: with 200 frames the median is entry 100 and the 95th
    // percentile entry 190. With one frame all three counters show that frame.
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p95_ms"] = frames[frames.size() * 95 / 100];
    state.counters["max_ms"] = frames.back();
  }
}

void BM_ResizePreviewOfALargePicturePerMouseMove(benchmark::State& state) {
  MoveAndPaint(state, false);
}
BENCHMARK(BM_ResizePreviewOfALargePicturePerMouseMove)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_HandDragPreviewOfALargeFloatingPicturePerMouseMove(benchmark::State& state) {
  MoveAndPaint(state, true);
}
BENCHMARK(BM_HandDragPreviewOfALargeFloatingPicturePerMouseMove)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel
