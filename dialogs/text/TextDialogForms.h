// The text dialogs' forms in the table of registered dialogs: the
// application registers them at start-up.
#pragma once

namespace zendrel {

void RegisterTextDialogForms();
void UnregisterTextDialogForms();

} // namespace zendrel
