// Fills a piece table with plain text in one step, one paragraph per line,
// as when a document's text is set from a string or a text file.
#pragma once

#include <vector>

#include "platform/Types.h"

namespace zendrel {

class TdxSimplePieceTable;

class TdxTextManipulatorHelper {
public:
  // Replaces U+001D by a paragraph break, then inserts the lines at the
  // start of the piece table with the formatting of its first run.
  static void SetText(TdxSimplePieceTable* APieceTable, const String& AText);
  static void SetTextLines(TdxSimplePieceTable* APieceTable, const std::vector<String>& ALines);
  // CR LF, LF CR, CR and LF each end a line; a break at the end adds no empty
  // line; a no-break space becomes a space. An empty text is one empty line.
  static std::vector<String> GetPlainTextLines(StringView AText);
};

} // namespace zendrel
