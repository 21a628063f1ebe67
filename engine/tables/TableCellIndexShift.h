// How far the cells a cells manager registered have moved since their
// indexes were last written.
#pragma once

#include <cstdint>

namespace zendrel {

// What a cells manager has not yet added to the indexes of the cells it
// registered: every cell whose first paragraph is at or after From is Delta
// further on than the indexes it keeps. A paragraph inserted or removed
// above many cells then moves them all by changing Delta, and only the
// cells between two edits change sides.
struct TdxTableCellIndexShift {
  int32_t From = INT32_MAX;
  int32_t Delta = 0;
};

} // namespace zendrel
