// Which installed family draws a font a document names: documents name the
// fonts of the machine they were written on, and the families installed
// here stand in for them with the same widths where they can.
#pragma once

#include <vector>

#include "platform/Types.h"

namespace zendrel {

// The installed family that stands in for AFontName (compared without
// regard to case), or AFontName itself when the table has no entry.
String SubstituteFamilyName(const String& AFontName);
// The families tried, in order, when a font is not installed or lacks a
// character.
const std::vector<String>& FallbackFamilies();

} // namespace zendrel
