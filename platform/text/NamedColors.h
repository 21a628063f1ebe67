// The colour keywords of CSS and HTML ("red", "orange", "lightgoldenrodyellow")
// and the desktop's system colours under their CSS keywords ("buttonface").
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

// The colour of a keyword, compared without case, as opaque ARGB; false for
// any other text.
bool TryGetNamedColor(StringView AName, uint32_t& AArgb);
// The first keyword, in alphabetical order, of the opaque colour AArgb
// ("aqua" rather than "cyan"); false for a colour without a keyword or one
// that is not opaque.
bool TryGetColorName(uint32_t AArgb, String& AName);

// One system colour: its CSS keyword and the desktop's colour for it.
struct TdxSystemColor {
  const char16_t* Keyword;
  uint32_t Argb;
};
// The system colours in the order of their keywords ("activeborder",
// "activecaption", ... "windowtext"), each from the desktop's current
// palette; empty without a desktop session (a program without windows).
std::vector<TdxSystemColor> CurrentSystemColors();
// Tests pin the system colours to AColors; nullopt returns to the
// desktop's.
void SetSystemColors(std::optional<std::vector<TdxSystemColor>> AColors);

} // namespace zendrel
