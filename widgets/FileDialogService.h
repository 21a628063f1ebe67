// The open and save dialogs and the messages of the editor as Qt shows
// them: the application installs one with SetFileDialogService.
#pragma once

#include "engine/base/FileDialogs.h"

class QFileDialog;
class QString;
class QWidget;

namespace zendrel {

class TdxQtFileDialogService : public InterfacedObject, public IdxFileDialogService {
public:
  bool ExecuteOpenDialog(TdxFileDialog& ADialog, void* AParent) override;
  bool ExecuteSaveDialog(TdxFileDialog& ADialog, void* AParent) override;
  bool ConfirmWarning(const String& AText) override;
  int32_t ShowWarningMessage(const String& AText) override;
  int32_t ShowErrorMessage(const String& AText) override;

  // A dialog filter ("Text (*.txt)|*.txt|All (*.*)|*.*") as Qt's list of
  // name filters ("Text (*.txt);;All (*.*)").
  static QString QtNameFilters(const String& AFilter);

  // The folder of the file last chosen in any file dialog of the program;
  // empty before the first choice. A dialog given no folder of its own
  // starts there rather than in the process's working folder.
  static QString LastFolder();
  static void RememberFolderOf(const QString& AFileName);
  // As before the first choice.
  static void ForgetLastFolder();
  // Where a dialog given no folder of its own starts: the last folder,
  // else the user's documents folder, else the home folder.
  static QString StartFolder();

private:
  static void ShowWholeNames(QFileDialog& ADialog);
  bool Execute(TdxFileDialog& ADialog, void* AParent, bool ASave);
};

} // namespace zendrel
