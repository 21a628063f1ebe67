// A list level's display format ("%0:s.%1:s.") as the format editor shows
// it: literal text and the placeholders of the levels whose numbers it
// shows. Formats come from files, so any text is read: a specifier that
// names no level (or is malformed, or a lone "%") stays literal text.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

// Level 0..8 for a placeholder, -1 for literal text.
struct TdxDisplayFormatPart {
  int32_t Level = -1;
  String Text;
  friend bool operator==(const TdxDisplayFormatPart&, const TdxDisplayFormatPart&) = default;
};

// A format without a placeholder shows the level-0 number in front of its
// text.
std::vector<TdxDisplayFormatPart> ParseDisplayFormat(StringView AFormat);
// The format of the parts: "%" in literal text doubled, level k as "%k:s".
String BuildDisplayFormat(const std::vector<TdxDisplayFormatPart>& AParts);

} // namespace zendrel
