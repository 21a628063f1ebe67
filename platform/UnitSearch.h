// Finding the few control characters in long text, a vector of units at a
// time where the processor can.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Types.h"

namespace zendrel {

// The place of the first unit of AText from AFrom on that is AAtMost or
// below or is AUnit; AText.size() when there is none. Eight units are
// compared at a time.
size_t FindUnitAtMostOrEqual(StringView AText, size_t AFrom, Char AAtMost, Char AUnit);
// The same for the ALength bytes at ABytes, sixteen at a time.
size_t FindByteAtMostOrEqual(const uint8_t* ABytes, size_t ALength, size_t AFrom, uint8_t AAtMost,
                             uint8_t AByte);

} // namespace zendrel
