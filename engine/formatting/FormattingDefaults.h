// The default font of new documents: the default character formatting of a
// new model takes this name and size.
#pragma once

#include <cstdint>

#include "platform/Types.h"

namespace zendrel {

struct TdxRichEditControlCompatibility {
  static constexpr StringView DefaultFontName = u"Calibri";
  // In points.
  static constexpr float DefaultFontSize = 11.0f;
  // In half points, truncated: 22.
  static constexpr int32_t DefaultDoubleFontSize() {
    return static_cast<int32_t>(DefaultFontSize * 2);
  }
};

} // namespace zendrel
