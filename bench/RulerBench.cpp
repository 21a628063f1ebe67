// The horizontal ruler after the caret moves to another paragraph: the view
// info rebuilt (ticks, tabs, indents, column edges) and the ruler painted,
// in documents of 10, 100 and 1 000 pages. Both should stay well under a
// millisecond and flat as the document grows: the ruler reads only the
// caret's paragraph, section and page.
#include <benchmark/benchmark.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/control/rulers/RulerControl.h"
#include "engine/control/rulers/RulerViewInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"
#include "platform/io/Stream.h"
#include "platform/threads/Timer.h"
#include "platform/threads/UIThread.h"
#include "widgets/CustomRichEditControl.h"
#include "widgets/RulerControls.h"

namespace zendrel {
namespace {

// Times a ruler Reset plus DrawRuler into an in-memory bitmap while the caret cycles through six
// paragraphs. The Qt application has to exist before the first widget, so the window factory makes
// sure of it first. Each page count gets one window, loaded from generated RTF on first use and
// kept, which leaves loading and layout out of the measured loop. The benchmark moves the caret
// with the timer paused, so only the rebuild and the painting count.
void EnsureRulerApplication() {
  static QApplication* application = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_FONT_DPI", "96", 1);
    static int argc = 1;
    static char name[] = "zendrel_bench";
    static char* argv[] = {name, nullptr};
    auto* app = new QApplication(argc, argv);
    QApplication::setStyle("Fusion");
    InstallUIThreadQueueWakeUp();
    RegisterRtfFormat();
    return app;
  }();
  (void)application;
}

// APages pages of paragraphs with their own indents and tab stops.
std::string RulerRtf(int32_t APages) {
  std::string body;
  for (int32_t page = 0; page < APages; ++page) {
    // The left indent cycles through 0, 360, 720 and 1080 twips, so neighbouring paragraphs differ
    // in it and a caret move gives the ruler different indents to show.
    for (int paragraph = 0; paragraph < 12; ++paragraph)
      body += std::string("\\pard\\li") + std::to_string(360 * (paragraph % 4)) +
              "\\fi360\\tx2880\\tqr\\tx5760 Some words of ordinary text that fill a line or "
              "two of the page, with a tab\\tab and another.\\par ";
    body += "\\page ";
  }
  return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs22 " + body + "}";
}

TdxRichEditControl& RulerWindowOf(int32_t APages) {
  EnsureRulerApplication();
  static auto* windows = new std::map<int32_t, std::unique_ptr<TdxRichEditControl>>();
  std::unique_ptr<TdxRichEditControl>& window = (*windows)[APages];
  if (!window) {
    window = std::make_unique<TdxRichEditControl>();
    window->resize(900, 600);
    window->SetActiveViewType(TdxRichEditViewType::PrintLayout);
    const std::string rtf = RulerRtf(APages);
    MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
    window->InnerControlObject()->LoadDocument(stream, TdxRichEditDocumentFormat::Rtf);
    // Layout needs a shown window and a running event loop. The waits process events until there
    // is a page, no update lock and an active ruler, for at most 30 seconds.
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
    (void)QTest::qWaitFor(
        [&] {
          TdxRichEditView* view = window->InnerControlObject()->ActiveView();
          return view && view->PageViewInfos()->Count() > 0 && !window->IsControlUpdateLocked() &&
                 window->HorizontalRuler()->Ruler()->IsActive();
        },
        30000);
  }
  return *window;
}

void BM_RulerRebuildAndPaintAfterCaretMove(benchmark::State& AState) {
  TdxRichEditControl& window = RulerWindowOf(static_cast<int32_t>(AState.range(0)));
  TdxDocumentModel* model = window.DocumentModel();
  TdxPieceTable* pieceTable = model->MainPieceTable();
  TdxRulerControlBase* ruler = window.HorizontalRuler()->Ruler();
  const TSize size = ruler->Window()->WindowSize();
  std::unique_ptr<Bitmap> surface = Bitmap::Create(size.cx, size.cy, 0xFFFFFFFF);
  // Draws through a raw pointer to the bitmap, so the surface has to outlive it; being declared
  // later, the graphics object is destroyed first.
  TdxGraphics graphics(surface.get());
  int32_t paragraph = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    // The caret goes to the next paragraph of the first page and back.
    paragraph = (paragraph + 1) % 6;
    // The index runs 1, 2, 3, 4, 5, 0, with left indents 360, 720, 1080, 0, 360, 0, so every move
    // changes the indent. Adding 1 puts the caret behind the paragraph's first character.
    const int32_t position = pieceTable->Paragraphs()->GetItemBase(paragraph)->LogPosition() + 1;
    model->BeginUpdate();
    model->Selection()->SetStart(position);
    model->Selection()->SetEnd(position);
    model->EndUpdate();
    AState.ResumeTiming();
    // Reset comes first so that the drawing works from the new caret paragraph and not from the
    // previous iteration's state.
    ruler->Reset();
    ruler->DrawRuler(&graphics);
    benchmark::DoNotOptimize(ruler->ViewInfo());
  }
}
BENCHMARK(BM_RulerRebuildAndPaintAfterCaretMove)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zendrel
