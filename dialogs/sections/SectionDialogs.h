// The section dialogs the application registers at start-up (Page Setup,
// Columns and Line Numbers) and what they share.
#pragma once

#include <cstdint>
#include <span>

#include "engine/sections/ColumnsInfoUI.h"

namespace zendrel {

class TdxValueComboBox;
enum class TdxRichEditDialog : uint8_t;

// The dialogs whose forms RegisterSectionDialogForms registers.
std::span<const TdxRichEditDialog> SectionDialogs();
void RegisterSectionDialogForms();

// The "Apply to" items of the offered types, in the types' order, each
// carrying its type.
void PopulateApplyTo(TdxValueComboBox& ACombo, TdxSectionPropertiesApplyTypes AAvailable);

} // namespace zendrel
