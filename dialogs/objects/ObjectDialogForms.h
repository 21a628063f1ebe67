// Registers the forms of the object dialogs (Layout) with the editor
// control.
#pragma once

namespace zendrel {

void RegisterObjectDialogForms();
void UnregisterObjectDialogForms();

} // namespace zendrel
