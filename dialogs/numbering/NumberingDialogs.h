// The numbering dialogs as the application registers them with the editor
// control.
#pragma once

#include <cstdint>
#include <span>

namespace zendrel {

enum class TdxRichEditDialog : uint8_t;

// The dialogs whose forms RegisterNumberingDialogForms registers.
std::span<const TdxRichEditDialog> NumberingDialogs();
void RegisterNumberingDialogForms();

} // namespace zendrel
