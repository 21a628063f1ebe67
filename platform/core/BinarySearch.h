// The one binary search over an ordered list that is addressed by index.
#pragma once

#include <cstdint>

namespace zendrel {

// ACompare(AIndex) says where the item at AIndex lies from what is sought:
// negative before it, 0 on it, positive after it. Returns the index of a
// matching item, or the bitwise complement of the index at which the sought
// item would be inserted.
template <class TCompare>
int32_t BinarySearchIndex(int32_t ACount, const TCompare& ACompare) {
  int32_t low = 0;
  int32_t high = ACount - 1;
  while (low <= high) {
    const int32_t middle = low + (high - low) / 2;
    const int32_t comparison = ACompare(middle);
    if (comparison == 0)
      return middle;
    if (comparison < 0)
      low = middle + 1;
    else
      high = middle - 1;
  }
  return ~low;
}

} // namespace zendrel
