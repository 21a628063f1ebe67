// The limits every reader holds a file to, as constants: ReaderLimits.def
// lists them with the reason for each.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zendrel::ReaderLimits {

// A limit of 0 or less would refuse every file.
#define ZENDREL_READER_LIMIT(AName, AType, AValue, AWhy)                                           \
  inline constexpr AType AName = AValue;                                                           \
  static_assert(AName > 0, #AName " must be positive");
#include "platform/core/ReaderLimits.def"

} // namespace zendrel::ReaderLimits
