// The orders a test releases a burst of objects in, each leaving its gaps
// somewhere else: oldest first, newest first, every other one and then the
// rest, from the middle outwards, and half oldest first with the rest
// newest first.
#pragma once

#include <cstddef>
#include <vector>

namespace zendrel::test {

enum class TReleaseOrder {
  OldestFirst,
  NewestFirst,
  EveryOtherFirst,
  MiddleOutwards,
  HalfOldestThenNewest,
};

inline constexpr TReleaseOrder AllReleaseOrders[] = {
    TReleaseOrder::OldestFirst, TReleaseOrder::NewestFirst, TReleaseOrder::EveryOtherFirst,
    TReleaseOrder::MiddleOutwards, TReleaseOrder::HalfOldestThenNewest};

inline const char* ReleaseOrderName(TReleaseOrder AOrder) {
  switch (AOrder) {
  case TReleaseOrder::OldestFirst:
    return "oldest first";
  case TReleaseOrder::NewestFirst:
    return "newest first";
  case TReleaseOrder::EveryOtherFirst:
    return "every other, then the rest";
  case TReleaseOrder::MiddleOutwards:
    return "middle outwards";
  default:
    return "half oldest first, then newest first";
  }
}

// The indexes 0 .. ACount - 1, each once, in the order they are released.
inline std::vector<size_t> ReleaseOrder(TReleaseOrder AOrder, size_t ACount) {
  std::vector<size_t> order;
  switch (AOrder) {
  case TReleaseOrder::OldestFirst:
    for (size_t i = 0; i < ACount; ++i)
      order.push_back(i);
    break;
  case TReleaseOrder::NewestFirst:
    for (size_t i = ACount; i-- > 0;)
      order.push_back(i);
    break;
  case TReleaseOrder::EveryOtherFirst:
    for (size_t i = 0; i < ACount; i += 2)
      order.push_back(i);
    for (size_t i = 1; i < ACount; i += 2)
      order.push_back(i);
    break;
  case TReleaseOrder::MiddleOutwards:
    for (size_t i = 0; i < ACount / 2; ++i) {
      order.push_back(ACount / 2 + i);
      order.push_back(ACount / 2 - 1 - i);
    }
    if (ACount % 2)
      order.push_back(ACount - 1);
    break;
  case TReleaseOrder::HalfOldestThenNewest:
    for (size_t i = 0; i < ACount / 2; ++i)
      order.push_back(i);
    for (size_t i = ACount; i-- > ACount / 2;)
      order.push_back(i);
    break;
  }
  return order;
}

} // namespace zendrel::test
