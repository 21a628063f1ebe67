// Real windows for the widget tests: one application for the whole run on
// the offscreen platform, in the Fusion style at 96 DPI, with the UI-thread
// queue waking its event loop; documents loaded from RTF text; the window's
// picture as the user would see it.
#pragma once

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cstdlib>
#include <functional>
#include <string>

#include "formats/plaintext/PlainTextFormat.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/Stream.h"
#include "platform/Timer.h"
#include "widgets/RichEditControlBase.h"

namespace zendrel::test {

inline void EnsureApplication() {
  static QApplication* application = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_FONT_DPI", "96", 1);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    static int argc = 1;
    static char name[] = "zendrel_widgets_tests";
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

inline void LoadRtf(TdxRichEditControlBase& AControl, const std::string& ARtf) {
  MemoryStream stream(std::vector<uint8_t>(ARtf.begin(), ARtf.end()));
  AControl.InnerControlObject()->LoadDocument(stream, TdxRichEditDocumentFormat::Rtf);
}

// Runs the event loop until ACondition holds (false after five seconds).
inline bool WaitFor(const std::function<bool()>& ACondition) {
  return QTest::qWaitFor(ACondition, 5000);
}

inline QImage Picture(QWidget& AWidget) {
  return AWidget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels darker than mid-grey within the rectangle.
inline int DarkPixels(const QImage& AImage, const QRect& ARect) {
  int count = 0;
  const QRect area = ARect.intersected(AImage.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(AImage.pixel(x, y)) < 96)
        ++count;
  return count;
}

// A paragraph of large letters; APages paragraphs of them with page breaks.
inline std::string LettersRtf(int APages = 1) {
  std::string body;
  for (int i = 0; i < APages; ++i)
    body += std::string(i ? "\\page " : "") + "HHHH HHHH\\par ";
  return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs96 " + body + "}";
}

} // namespace zendrel::test
