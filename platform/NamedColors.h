// The colour keywords of CSS and HTML ("red", "orange", "lightgoldenrodyellow").
#pragma once

#include <cstdint>

#include "platform/Types.h"

namespace zendrel {

// The colour of a keyword, compared without case, as opaque ARGB; false for
// any other text.
bool TryGetNamedColor(StringView AName, uint32_t& AArgb);

} // namespace zendrel
