// Hands an address to the desktop (browser, mail program, file viewer) and
// asks the user before a local file opens. The application installs its
// own dialogs; tests install recorders. Without an installed confirmation a
// local file is never opened.
#pragma once

#include <functional>

#include "platform/core/Types.h"

namespace zendrel {

struct TUrlOpenerHandlers {
  // Opens the address; False when the desktop could not.
  std::function<bool(const String& AUrl)> Open;
  // Whether the user agrees to open the local file named in the question.
  std::function<bool(const String& AQuestion)> Confirm;
  // Tells the user why an address was not opened.
  std::function<void(const String& AMessage)> ShowMessage;
};

// Replaces the handlers; an empty Open restores the desktop's.
void SetUrlOpenerHandlers(TUrlOpenerHandlers AHandlers);

bool OpenUrl(const String& AUrl);
// The encoded "file:" address of a local path ("#" and spaces are part of
// the name, not of the address).
String LocalFileUrl(const String& APath);
bool ConfirmOpenUrl(const String& AQuestion);
void ShowUrlOpenerMessage(const String& AMessage);

} // namespace zendrel
