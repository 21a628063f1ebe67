// Zendrel's window: a plain main window around the editor control that
// opens the file named on the command line, else an empty document.
#pragma once

#include <QtWidgets/QMainWindow>

#include "platform/Types.h"

namespace zendrel {

class TdxRichEditControl;

class TdxMainWindow : public QMainWindow {
public:
  explicit TdxMainWindow(QWidget* AParent = nullptr);
  ~TdxMainWindow() override;

  TdxRichEditControl* Editor() const { return FEditor; }
  // Loads the file into the editor; a file that does not load shows its
  // message and leaves the editor's document as it was. False then.
  bool OpenFile(const String& AFileName);

private:
  void UpdateTitle(const String& AFileName);

  TdxRichEditControl* FEditor = nullptr;
};

// The formats the application reads and writes, registered once.
void RegisterApplicationFormats();
// The engine's messages and the commands' texts, registered once under the
// engine's product key, so a translation can find every text by its name.
void RegisterApplicationMessages();

// The application's run: the window, opening the file of the first
// argument when there is one; answers the exit code of the event loop.
int RunZendrel(int argc, char** argv);

} // namespace zendrel
