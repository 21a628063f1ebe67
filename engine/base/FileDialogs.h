// What the import and export helpers ask of the user: the open and save
// dialogs and the yes-or-no question before a save that loses protection.
// The application installs its forms here; without them every dialog is
// cancelled and every question answered No, so nothing is read or written
// behind the user's back.
#pragma once

#include <cstdint>

#include "platform/core/EnumSet.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

enum class TdxFileDialogOption : uint8_t {
  OverwritePrompt,
  PathMustExist,
  FileMustExist,
  NoValidate,
  AllowMultiSelect,
  NoDereferenceLinks,
};
using TdxFileDialogOptions = EnumSet<TdxFileDialogOption, 6>;

// The settings a dialog opens with and, once confirmed, the user's choice.
struct TdxFileDialog {
  String Filter;
  // 1 for the first filter of Filter.
  int32_t FilterIndex = 1;
  String FileName;
  String DefaultExt;
  String InitialDir;
  TdxFileDialogOptions Options;
};

class IdxFileDialogService : public virtual IInterface {
public:
  // Run the dialog modal, owned by AParent's window when it has one; true
  // when the user confirmed (ADialog then holds the choice).
  virtual bool ExecuteOpenDialog(TdxFileDialog& ADialog, void* AParent) = 0;
  virtual bool ExecuteSaveDialog(TdxFileDialog& ADialog, void* AParent) = 0;
  // A warning with the buttons Yes and No, captioned with the application's
  // title; true for Yes.
  virtual bool ConfirmWarning(const String& AText) = 0;
  // A message with an OK button; the answer is the button's result (1 for
  // OK). Without a window system there is nobody to tell: OK.
  virtual int32_t ShowWarningMessage(const String&) { return 1; }
  virtual int32_t ShowErrorMessage(const String&) { return 1; }
  // Repaints the parent after a dialog closed.
  virtual void RepaintParent(void*) {}
};

// Null removes the installed service.
void SetFileDialogService(IdxFileDialogService* AService);
IdxFileDialogService* FileDialogService();

} // namespace zendrel
