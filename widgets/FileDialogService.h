// The open and save dialogs and the messages of the editor as Qt shows
// them: the application installs one with SetFileDialogService.
#pragma once

#include "formats/FileDialogs.h"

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

private:
  bool Execute(TdxFileDialog& ADialog, void* AParent, bool ASave);
};

} // namespace zendrel
