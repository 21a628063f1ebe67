// The border line styles of the document and layout interfaces.
#pragma once

#include <cstdint>

namespace zendrel {

// The line styles of BorderLineStyles.def, numbered as the model's
// TdxBorderLineStyle numbers them; the model's art borders pass through with
// their numbers beyond Inset.
enum class TdxRichEditTableBorderLineStyle : uint8_t {
#define ZENDREL_BORDER_LINE_STYLE(AName) AName,
#define ZENDREL_BORDER_ART_STYLE(AName)
#include "engine/base/BorderLineStyles.def"
};

} // namespace zendrel
