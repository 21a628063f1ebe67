/*
 * Finds positions by binary search, which relies on the list staying sorted and distinct.
 */
#include "engine/tables/VerticalBorderPositions.h"

#include <algorithm>

namespace zendrel {

int32_t TdxSortedIntegerList::Add(int32_t AValue) {
  auto it = std::lower_bound(FItems.begin(), FItems.end(), AValue);
  // Adding 20 to {10, 30} returns 1 and shifts 30 to index 2, so indexes returned earlier may
  // move.
  if (it == FItems.end() || *it != AValue)
    it = FItems.insert(it, AValue);
  return static_cast<int32_t>(it - FItems.begin());
}

int32_t TdxSortedIntegerList::IndexOf(int32_t AValue) const {
  auto it = std::lower_bound(FItems.begin(), FItems.end(), AValue);
  return it != FItems.end() && *it == AValue ? static_cast<int32_t>(it - FItems.begin()) : -1;
}

} // namespace zendrel
