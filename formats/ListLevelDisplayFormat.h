// The conversion of a list level's number text, whose level placeholders
// stand at known positions, into the model's display format string.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

// The pattern of a level text whose placeholders stand at the given
// positions (the first 0, the last the text's length): each placeholder
// becomes "%" with its level number and ":s", a "%" of the text "%%", and
// control characters other than tab, line feed and carriage return go.
String CreateListLevelDisplayFormatString(const std::vector<int32_t>& APlaceholderIndices,
                                          const String& AText);

} // namespace zendrel
