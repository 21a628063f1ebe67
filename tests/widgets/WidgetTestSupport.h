// Real windows for the widget tests: one application for the whole run on
// the offscreen platform, in the Fusion style at 96 DPI, with the UI-thread
// queue waking its event loop; documents loaded from RTF text; the window's
// picture as the user would see it.
#pragma once

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/control/InnerControl.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Selection.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/io/Stream.h"
#include "platform/threads/Timer.h"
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

// Whether AView shows more than AMore pages and AControl is out of every
// batch. The worker places the pages it completes: the view is read with
// it held, as a paint reads it.
inline bool ShowsPages(TdxRichEditControlBase& AControl, TdxRichEditView* AView,
                       int32_t AMore = 0) {
  if (!AView || AControl.IsControlUpdateLocked())
    return false;
  TdxWorkThreadSuspension held(AControl.InnerControlObject()->Formatter());
  return AView->PageViewInfos()->Count() > AMore;
}

// Shows the window and waits until its pages are laid out and it is out of
// every batch.
inline void ShowLaidOut(TdxRichEditControlBase& AControl) {
  AControl.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&AControl));
  ASSERT_TRUE(
      WaitFor([&] { return ShowsPages(AControl, AControl.InnerControlObject()->ActiveView()); }));
  AControl.InnerControlObject()->Formatter()->WaitForPrimaryLayoutComplete();
  QCoreApplication::processEvents();
}

// Selects from AStart to AEnd of the active text in one update.
inline void SelectRange(TdxRichEditControlBase& AControl, int32_t AStart, int32_t AEnd) {
  TdxDocumentModel* model = AControl.DocumentModel();
  model->BeginUpdate();
  model->Selection()->SetStart(AStart);
  model->Selection()->SetEnd(AEnd);
  model->EndUpdate();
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

// Compares the window's picture with a PNG kept beside the tests. Fonts
// and antialiasing differ a little between machines: a channel may differ
// by 48 levels, and one pixel in 200 by more. ZENDREL_UPDATE_GOLDENS=1
// writes the picture anew.
// APath is the PNG's whole path, for tests that keep their goldens elsewhere.
inline void ExpectPictureLikeGolden(const QImage& APicture, const std::filesystem::path& APath) {
  const std::filesystem::path& path = APath;
  if (const char* update = std::getenv("ZENDREL_UPDATE_GOLDENS"); update && *update == '1') {
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(APicture.save(QString::fromStdString(path.string()), "PNG"));
  }
  QImage golden;
  ASSERT_TRUE(golden.load(QString::fromStdString(path.string()), "PNG"))
      << "no golden picture at " << path << " (ZENDREL_UPDATE_GOLDENS=1 makes it)";
  golden = golden.convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(golden.size(), APicture.size());
  int different = 0;
  for (int y = 0; y < APicture.height(); ++y)
    for (int x = 0; x < APicture.width(); ++x) {
      const QRgb a = APicture.pixel(x, y), b = golden.pixel(x, y);
      if (std::abs(qRed(a) - qRed(b)) > 48 || std::abs(qGreen(a) - qGreen(b)) > 48 ||
          std::abs(qBlue(a) - qBlue(b)) > 48)
        ++different;
    }
  EXPECT_LE(different, APicture.width() * APicture.height() / 200) << "pixels unlike " << path;
}

inline void ExpectWindowLikeGolden(const QImage& APicture, const std::string& AName) {
  ExpectPictureLikeGolden(APicture,
                          std::filesystem::path(__FILE__).parent_path() / "goldens" / AName);
}

} // namespace zendrel::test
