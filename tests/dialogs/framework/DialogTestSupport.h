// What the dialog tests share: the offscreen application and a message
// service that records the warnings a dialog shows.
#pragma once

#include <QtWidgets/QApplication>

#include <cstdlib>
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
