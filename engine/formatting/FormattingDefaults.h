// Engine-wide defaults of text appearance: the font of new documents. The
// colours of automatic text are in TextColors.h.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"

namespace zendrel {

// The default character formatting of a new model takes this font name and
// size. The values are the engine's own: set them before documents are made,
// on the thread that makes them.
class TdxRichEditControlCompatibility {
public:
  static String DefaultFontName();
  static void SetDefaultFontName(const String& AValue);
  // In points.
  static float DefaultFontSize();
  static void SetDefaultFontSize(float AValue);
  // In half points, truncated: 22 for 11 points.
  static int32_t DefaultDoubleFontSize();
  // Whether a table the document API inserts right after a table of its
  // level joins that table; on by default.
  static bool JoinTablesOnInsert();
  static void SetJoinTablesOnInsert(bool AValue);
};

} // namespace zendrel
