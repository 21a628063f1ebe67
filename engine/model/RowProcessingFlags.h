// What the layout's final pass must do for a row, as the runs on it ask: the
// runs compute the flags and the rows keep them, so both include this alone.
#pragma once

#include <cstdint>

#include "platform/core/EnumSet.h"

namespace zendrel {

enum class TdxRowProcessingFlag : uint8_t {
  ProcessCharacterLines,
  ProcessHiddenText,
  ProcessTextHighlight,
  ProcessSpecialTextBoxes,
  ProcessLayoutDependentText,
  FirstParagraphRow,
  LastParagraphRow,
  ContainsFootNotes,
  ContainsEndNotes,
  LastInvisibleEmptyCellRowAfterNestedTable
};
// Each flag is the bit of its ordinal.
using TdxRowProcessingFlags = EnumSet<TdxRowProcessingFlag, 10>;

} // namespace zendrel
