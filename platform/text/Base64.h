// Base64 of the standard alphabet with padding, as "data:" URIs carry it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

// One line, no breaks.
String Base64Encode(const std::vector<uint8_t>& ABytes);
// Blanks and line breaks anywhere are skipped; the padding may be left out.
// False for any other character, misplaced padding or a dangling character.
bool TryBase64Decode(StringView AText, std::vector<uint8_t>& ABytes);

} // namespace zendrel
