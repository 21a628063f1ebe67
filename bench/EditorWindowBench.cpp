// The editor window offscreen: a frame painted after scrolling a print
// layout of 17, 170 and 1 700 pages by lines and by screens, and the
// repaint of one caret blink. Each frame should take well under 16.7 ms
// and the figures should stay flat as the document grows, since a paint
// visits only the pages the window shows. The counters give the
// distribution of the frames (median, 95th percentile, maximum, in ms).
// The keystroke benchmark types into documents of 10 k, 100 k and 1 M
// characters; each key should reach the screen in under 16 ms. Drag-
// selecting with the pointer below the window from the first page to the
// last times each auto-scroll step (the scroll, the selection extended,
// the paint) over 10 and 100 pages: flat, each under 16.7 ms. Copy and paste of the whole document
// through Qt's clipboard at 25, 50 and 100 pages: the rate should stay flat.
#include <benchmark/benchmark.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/EditorWindowApplication.h"
#include "engine/base/RichEditCommandId.h"
#include "engine/control/mouse/MouseController.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/views/Caret.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/desktop/QtClipboard.h"
#include "platform/io/Stream.h"
#include "platform/threads/Timer.h"
#include "platform/threads/UIThread.h"
#include "widgets/OfficeScrollbar.h"
#include "widgets/RichEditControlBase.h"

namespace zendrel {

void EnsureEditorWindowApplication() {
  static QApplication* application = [] {
    // One screen larger than the main window's default size, so the first
    // run's fitting to the screen leaves the window as it is.
    const std::filesystem::path screens =
        std::filesystem::temp_directory_path() / "zendrel-bench-screens.json";
    std::ofstream(screens) << "{\"screens\": [{\"name\": \"Zendrel\", \"x\": 0, \"y\": 0, "
                              "\"width\": 1920, \"height\": 1200, \"logicalDpi\": 96, "
                              "\"logicalBaseDpi\": 96, \"dpr\": 1}]}\n";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.string()).c_str(), 1);
    setenv("QT_FONT_DPI", "96", 1);
    static int argc = 1;
    static char name[] = "zendrel_bench";
    static char* argv[] = {name, nullptr};
    auto* app = new QApplication(argc, argv);
    QApplication::setStyle("Fusion");
    InstallUIThreadQueueWakeUp();
    RegisterPlainTextFormat();
    RegisterRtfFormat();
    return app;
  }();
  (void)application;
}

namespace {
std::vector<std::function<void()>>& KeptObjectsFrees() {
  static auto* frees = new std::vector<std::function<void()>>();
  return *frees;
}
} // namespace

void FreeWhenBenchmarksEnd(std::function<void()> AFree) {
  KeptObjectsFrees().push_back(std::move(AFree));
}

void FreeWhatBenchmarksKept() {
  std::vector<std::function<void()>>& frees = KeptObjectsFrees();
  while (!frees.empty()) {
    std::function<void()> free = std::move(frees.back());
    frees.pop_back();
    free();
  }
}

double TypeKeyToScreen(TdxRichEditControlBase& AWindow, ManualClock& AClock) {
  AClock.Advance(101);
  const auto start = std::chrono::steady_clock::now();
  QTest::keyClick(&AWindow, Qt::Key_K);
  AClock.Advance(1);
  QRegion region(AWindow.rect());
  for (QWidget* part :
       {static_cast<QWidget*>(AWindow.VerticalScrollBarControl()),
        static_cast<QWidget*>(AWindow.HorizontalScrollBarControl()), AWindow.SizeGrip()})
    if (part->isVisible())
      region -= part->geometry();
  AWindow.repaint(region);
  const std::chrono::duration<double, std::milli> elapsed =
      std::chrono::steady_clock::now() - start;
  return elapsed.count();
}

namespace {

// APages pages of ordinary paragraphs, each page ended by a page break.
std::string EditorWindowRtf(int32_t APages) {
  std::string body;
  for (int32_t page = 0; page < APages; ++page) {
    for (int paragraph = 0; paragraph < 12; ++paragraph)
      body += "Some words of ordinary text that fill a line or two of the page in the "
              "window, with nothing special about them.\\par ";
    body += "\\page ";
  }
  return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs22 " + body + "}";
}

TdxRichEditControlBase& EditorWindowOf(int32_t APages) {
  EnsureEditorWindowApplication();
  // Kept to the end of the process: the application outlives them.
  static auto* windows = new std::map<int32_t, std::unique_ptr<TdxRichEditControlBase>>();
  std::unique_ptr<TdxRichEditControlBase>& window = (*windows)[APages];
  if (!window) {
    window = std::make_unique<TdxRichEditControlBase>();
    window->resize(800, 600);
    const std::string rtf = EditorWindowRtf(APages);
    MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
    window->InnerControlObject()->LoadDocument(stream, TdxRichEditDocumentFormat::Rtf);
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
    if (TdxBackgroundFormatter* formatter = window->InnerControlObject()->BackgroundFormatter())
      formatter->WaitForPrimaryLayoutComplete();
    (void)QTest::qWaitFor([&] { return !window->IsControlUpdateLocked(); }, 10000);
    QTest::qWait(50);
  }
  return *window;
}

void ReportFrames(benchmark::State& state, std::vector<double>& AMilliseconds) {
  if (AMilliseconds.empty())
    return;
  std::sort(AMilliseconds.begin(), AMilliseconds.end());
  state.counters["median_ms"] = AMilliseconds[AMilliseconds.size() / 2];
  state.counters["p95_ms"] = AMilliseconds[AMilliseconds.size() * 95 / 100];
  state.counters["max_ms"] = AMilliseconds.back();
}

void ScrollAndPaint(benchmark::State& state, QAbstractSlider::SliderAction AAction) {
  TdxRichEditControlBase& window = EditorWindowOf(static_cast<int32_t>(state.range(0)));
  TdxOfficeScrollbar* bar = window.VerticalScrollBarControl();
  bar->setValue(bar->minimum());
  std::vector<double> frames;
  for (auto _ : state) {
    if (bar->value() >= bar->maximum())
      bar->setValue(bar->minimum());
    bar->triggerAction(AAction);
    const auto start = std::chrono::steady_clock::now();
    window.repaint();
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    frames.push_back(elapsed.count());
    state.SetIterationTime(elapsed.count() / 1000);
    QCoreApplication::processEvents();
  }
  ReportFrames(state, frames);
}

void BM_EditorWindowScrollByLines(benchmark::State& state) {
  ScrollAndPaint(state, QAbstractSlider::SliderSingleStepAdd);
}
BENCHMARK(BM_EditorWindowScrollByLines)
    ->Arg(17)
    ->Arg(170)
    ->Arg(1700)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_EditorWindowScrollByScreens(benchmark::State& state) {
  ScrollAndPaint(state, QAbstractSlider::SliderPageStepAdd);
}
BENCHMARK(BM_EditorWindowScrollByScreens)
    ->Arg(17)
    ->Arg(170)
    ->Arg(1700)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One blink: the caret's rectangle inverted and repainted.
void BM_EditorWindowCaretBlink(benchmark::State& state) {
  TdxRichEditControlBase& window = EditorWindowOf(static_cast<int32_t>(state.range(0)));
  TdxOfficeScrollbar* bar = window.VerticalScrollBarControl();
  bar->setValue(bar->minimum());
  window.repaint();
  std::vector<double> frames;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    window.DrawCaret();
    const TRect caret = window.Caret()->Bounds();
    window.repaint(caret.Left, caret.Top, std::max(caret.Width(), 1), std::max(caret.Height(), 1));
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    frames.push_back(elapsed.count());
    state.SetIterationTime(elapsed.count() / 1000);
  }
  ReportFrames(state, frames);
}
BENCHMARK(BM_EditorWindowCaretBlink)
    ->Arg(17)
    ->Arg(1700)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Pages of about 1 400 characters each, as many as make up ACharacters.
std::string EditorWindowCharactersRtf(int32_t ACharacters) {
  return EditorWindowRtf(std::max(1, ACharacters / 1400));
}

// A key typed more than 100 ms after the last on the manual clock: from
// the key event to the end of the paint that shows the caret after the
// new character (the text goes in at once, the caret shows a millisecond
// after the edit hid it). The paint covers what an edit invalidates: the
// client area without the scroll bars and the grip.
void BM_EditorWindowKeystrokeToCaret(benchmark::State& state) {
  EnsureEditorWindowApplication();
  ManualClock clock;
  Clock::SetInstance(&clock);
  {
    TdxRichEditControlBase window;
    window.resize(800, 600);
    const std::string rtf = EditorWindowCharactersRtf(static_cast<int32_t>(state.range(0)));
    MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
    window.InnerControlObject()->LoadDocument(stream, TdxRichEditDocumentFormat::Rtf);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    window.activateWindow();
    window.setFocus();
    if (TdxBackgroundFormatter* formatter = window.InnerControlObject()->BackgroundFormatter())
      formatter->WaitForPrimaryLayoutComplete();
    (void)QTest::qWaitFor([&] { return !window.IsControlUpdateLocked() && window.hasFocus(); },
                          10000);
    // Checked once, untimed: the paint after a key typed after a pause
    // shows the character and the caret after it.
    {
      const int32_t before = window.Caret()->Bounds().Left;
      const int32_t length = window.DocumentModel()->MainPieceTable()->DocumentEndLogPosition();
      clock.Advance(101);
      QTest::keyClick(&window, Qt::Key_K);
      clock.Advance(1);
      window.repaint();
      if (window.DocumentModel()->MainPieceTable()->DocumentEndLogPosition() != length + 1 ||
          window.Caret()->Bounds().Left <= before || window.CaretBlinker()->IsHidden()) {
        // No timed run follows.
        state.SkipWithError("the paint after the key does not show the caret after it");
      }
    }
    std::vector<double> frames;
    for (auto _ : state) {
      frames.push_back(TypeKeyToScreen(window, clock));
      state.SetIterationTime(frames.back() / 1000);
    }
    ReportFrames(state, frames);
  }
  Clock::SetInstance(nullptr);
}
BENCHMARK(BM_EditorWindowKeystrokeToCaret)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// A window of APages pages, shown and laid out, made while the manual
// clock is in place (its timers come from the clock).
std::unique_ptr<TdxRichEditControlBase> EditorWindowOnTheClock(int32_t APages) {
  auto window = std::make_unique<TdxRichEditControlBase>();
  window->resize(800, 600);
  const std::string rtf = EditorWindowRtf(APages);
  MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
  window->InnerControlObject()->LoadDocument(stream, TdxRichEditDocumentFormat::Rtf);
  window->show();
  (void)QTest::qWaitForWindowExposed(window.get());
  if (TdxBackgroundFormatter* formatter = window->InnerControlObject()->BackgroundFormatter())
    formatter->WaitForPrimaryLayoutComplete();
  (void)QTest::qWaitFor([&] { return !window->IsControlUpdateLocked(); }, 10000);
  return window;
}

// One iteration is the whole drag: the pointer held below the window from
// the first page until the selection reaches the end of the document, each
// auto-scroll step (the scroll, the selection extended, the paint) a frame
// of the distribution.
void BM_EditorWindowDragSelectAutoScroll(benchmark::State& state) {
  EnsureEditorWindowApplication();
  ManualClock clock;
  Clock::SetInstance(&clock);
  {
    const int32_t pages = static_cast<int32_t>(state.range(0));
    std::unique_ptr<TdxRichEditControlBase> window = EditorWindowOnTheClock(pages);
    TdxRichEditMouseController* mouse = window->MouseController();
    TdxSelection* selection = window->DocumentModel()->Selection();
    const int32_t end = window->DocumentModel()->MainPieceTable()->DocumentEndLogPosition();
    const TShiftState left{TShiftStateItem::Left};
    // Half an inch a step: some 25 steps a page; the bound only stops a
    // drag that no longer scrolls.
    const int32_t maxSteps = 60 * pages;
    std::vector<double> frames;
    for (auto _ : state) {
      mouse->MouseDown(TdxMouseButton::Left, left, 120, 80);
      mouse->MouseMove(left, 130, 90);
      mouse->MouseMove(left, 130, window->height() + 40);
      double total = 0;
      for (int32_t step = 0; step < maxSteps && selection->End() < end; ++step) {
        const auto start = std::chrono::steady_clock::now();
        clock.Advance(100);
        window->repaint();
        const std::chrono::duration<double, std::milli> elapsed =
            std::chrono::steady_clock::now() - start;
        frames.push_back(elapsed.count());
        total += elapsed.count();
      }
      state.SetIterationTime(total / 1000);
      mouse->MouseUp(TdxMouseButton::Left, {}, 130, window->height() + 40);
    }
    if (selection->End() < end)
      state.SkipWithError("the drag stopped before the end of the document");
    state.counters["steps"] = static_cast<double>(frames.size());
    state.counters["selected"] = static_cast<double>(selection->Length());
    ReportFrames(state, frames);
  }
  Clock::SetInstance(nullptr);
}
BENCHMARK(BM_EditorWindowDragSelectAutoScroll)
    ->Arg(10)
    ->Arg(100)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_EditorWindowCopyPasteThroughTheClipboard(benchmark::State& state) {
  EnsureEditorWindowApplication();
  QtClipboard clipboard;
  SetSystemClipboard(&clipboard);
  {
    ManualClock clock;
    Clock::SetInstance(&clock);
    std::unique_ptr<TdxRichEditControlBase> window =
        EditorWindowOnTheClock(static_cast<int32_t>(state.range(0)));
    TdxInnerRichEditControl* inner = window->InnerControlObject();
    TdxDocumentModel* model = window->DocumentModel();
    const int32_t length = model->MainPieceTable()->DocumentEndLogPosition();
    for (auto _ : state) {
      inner->CreateCommand(TdxRichEditCommandId::SelectAll)->Execute();
      inner->CreateCommand(TdxRichEditCommandId::CopySelection)->Execute();
      model->BeginUpdate();
      model->Selection()->SetStart(length);
      model->Selection()->SetEnd(length);
      model->EndUpdate();
      inner->CreateCommand(TdxRichEditCommandId::PasteSelection)->Execute();
      state.PauseTiming();
      model->History()->Undo();
      state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * length);
    window.reset();
    Clock::SetInstance(nullptr);
  }
  SetSystemClipboard(nullptr);
}
BENCHMARK(BM_EditorWindowCopyPasteThroughTheClipboard)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel
