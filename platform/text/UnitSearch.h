// Finding the few control characters in long text, and the end of a run of
// ASCII in bytes, a vector at a time where the processor can.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/Types.h"

namespace zendrel {

// The place of the first unit of AText from AFrom on that is AAtMost or
// below or is AUnit; AText.size() when there is none. Eight units are
// compared at a time.
size_t FindUnitAtMostOrEqual(StringView AText, size_t AFrom, Char AAtMost, Char AUnit);
// The same for the ALength bytes at ABytes, sixteen at a time.
size_t FindByteAtMostOrEqual(const uint8_t* ABytes, size_t ALength, size_t AFrom, uint8_t AAtMost,
                             uint8_t AByte);

// How many of the bytes from AFrom on, up to 16 at a time, are ASCII
// before the first that is not, in one step per 16 bytes where the
// processor has the instructions; with AOut, the bytes are widened to units
// there as they go (16 units written per step, as many kept as counted, so
// AOut needs room for what AFrom has left). The caller goes on byte by
// byte at AFrom + the result.
size_t LeadingAscii(const uint8_t* AFrom, const uint8_t* AEnd, Char* AOut);

} // namespace zendrel
