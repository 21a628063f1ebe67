// What the dialog tests share: the offscreen application, the stops of the
// Tab key, and a message service that records the warnings a dialog shows.
#pragma once

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/FileDialogs.h"

namespace zendrel::test {

inline void EnsureDialogApplication() {
  static QApplication* application = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_FONT_DPI", "96", 1);
    static int argc = 1;
    static char name[] = "zendrel_dialogs_framework_tests";
    static char* argv[] = {name, nullptr};
    auto* app = new QApplication(argc, argv);
    QApplication::setStyle("Fusion");
    return app;
  }();
  (void)application;
}

// The controls Tab reaches from AStart, ACount presses in a row, each named
// by the nearest control with a name (a spin box for its inner edit).
inline std::vector<std::string> TabStops(QWidget& AForm, QWidget* AStart, int ACount) {
  AForm.show();
  AForm.activateWindow();
  QApplication::setActiveWindow(&AForm);
  AStart->setFocus(Qt::TabFocusReason);
  std::vector<std::string> stops;
  for (int i = 0; i < ACount; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    while (focused && focused->objectName().isEmpty())
      focused = focused->parentWidget();
    stops.push_back(focused ? focused->objectName().toStdString() : std::string());
  }
  return stops;
}

// Installed for its lifetime; keeps every warning shown.
class RecordingMessages : public NonCountedObject, public IdxFileDialogService {
public:
  RecordingMessages() { SetFileDialogService(this); }
  ~RecordingMessages() override { SetFileDialogService(nullptr); }
  bool ExecuteOpenDialog(TdxFileDialog&, void*) override { return false; }
  bool ExecuteSaveDialog(TdxFileDialog&, void*) override { return false; }
  bool ConfirmWarning(const String&) override { return false; }
  int32_t ShowWarningMessage(const String& AText) override {
    Warnings.push_back(AText);
    return 1;
  }
  std::vector<String> Warnings;
};

} // namespace zendrel::test
