// The one application object of the window tests, offscreen on one screen
// of 1920 x 1200 at 96 dpi with
// Fusion, its settings and data folders in a temporary place (never the
// user's) and the save question answered No unless a test says otherwise.
#pragma once

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <QtTest/QTest>

#include "app/MainWindow.h"
#include "engine/control/InnerControl.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "platform/threads/Timer.h"
#include "platform/threads/UIThread.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel::test {

inline const std::filesystem::path& AppTestFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("zendrel-app-tests-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

// Points the settings and the user's data folder at a folder of their own.
inline void SetAppTestFolders(const std::filesystem::path& AFolder) {
  std::filesystem::create_directories(AFolder / "config");
  std::filesystem::create_directories(AFolder / "data");
  setenv("ZENDREL_CONFIG_DIR", (AFolder / "config").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (AFolder / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (AFolder / "data").c_str(), 1);
}

inline void SetDefaultAppTestAnswers() {
  SetQuestionHandler([](QWidget*, const QString&) { return TdxQuestionAnswer::No; });
}

inline void EnsureAppTestApplication() {
  static const bool made = [] {
    if (QApplication::instance())
      return true;
    // One screen larger than the window's default size, so the first run's
    // fitting leaves it as it is.
    const std::filesystem::path screens = AppTestFolder() / "screens.json";
    std::ofstream(screens) << "{\"screens\": [{\"name\": \"Zendrel\", \"x\": 0, \"y\": 0, "
                              "\"width\": 1920, \"height\": 1200, \"logicalDpi\": 96, "
                              "\"logicalBaseDpi\": 96, \"dpr\": 1}]}\n";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.string()).c_str(), 1);
    setenv("QT_FONT_DPI", "96", 1);
    // Only Liberation and DejaVu, so pictures of the window compare with
    // their goldens on any machine with the Debian packages; the standard
    // rules without the machine's and the user's own, as every test has.
    const std::filesystem::path fonts = AppTestFolder() / "fonts.conf";
    std::ofstream(fonts) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                            "<fontconfig>\n"
                            "<dir>/usr/share/fonts/truetype/liberation2</dir>\n"
                            "<dir>/usr/share/fonts/truetype/liberation</dir>\n"
                            "<dir>/usr/share/fonts/truetype/dejavu</dir>\n"
                            "<cachedir>"
                         << (AppTestFolder() / "font-cache").string()
                         << "</cachedir>\n"
                            "<include>"
                         << std::filesystem::absolute(
                                std::filesystem::path(__FILE__).parent_path() / ".." /
                                "fonts-rules.conf")
                                .lexically_normal()
                                .string()
                         << "</include>\n"
                            "</fontconfig>\n";
    setenv("FONTCONFIG_FILE", fonts.c_str(), 1);
    SetAppTestFolders(AppTestFolder() / "default");
    static int argc = 1;
    static char name[] = "zendrel_app_tests";
    static char* argv[] = {name, nullptr};
    // The program's own, which shows what an event handler lets escape.
    new TdxApplication(argc, argv);
    QApplication::setStyle("Fusion");
    InstallUIThreadQueueWakeUp();
    RegisterApplicationFormats();
    SetDefaultAppTestAnswers();
    return true;
  }();
  (void)made;
}

// Shows the window, focuses its editor and waits until its first page is
// laid out; a file named on the command line is open by then.
inline void ShowAppTestWindow(TfrmRibbonRichEditForm& AWindow) {
  AWindow.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&AWindow));
  // The file opens once the window is on the screen, from the event queue;
  // the document's events follow from the UI thread's queue.
  QCoreApplication::sendPostedEvents();
  UIThreadQueue::Instance().ProcessQueue();
  AWindow.activateWindow();
  AWindow.RichEditControl->setFocus();
  TdxRichEditControl* editor = AWindow.RichEditControl;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        TdxRichEditView* view = editor->InnerControlObject()->ActiveView();
        return view && view->PageViewInfos()->Count() > 0 && !editor->IsControlUpdateLocked();
      },
      5000));
}

} // namespace zendrel::test
