// The section dialogs the application registers at start-up: Page Setup,
// Columns and Line Numbers.
#pragma once

#include <span>

namespace zendrel {

enum class TdxRichEditDialog : uint8_t;

// The dialogs whose forms RegisterSectionDialogForms registers.
std::span<const TdxRichEditDialog> SectionDialogs();
void RegisterSectionDialogForms();

} // namespace zendrel
