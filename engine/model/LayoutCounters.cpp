/*
 * Numbers references by log position and remembers each number, so laying out the same position
 * again gives the same result. TdxCounter searches its items by binary search, which works only
 * while they stay in ascending position order; TdxCounters holds the counters by name and passes
 * both resets on to all of them.
 */
#include "engine/model/LayoutCounters.h"

#include "platform/core/BinarySearch.h"

namespace zendrel {

int32_t TdxCounter::Find(int32_t ALogPosition) const {
  return BinarySearchIndex(static_cast<int32_t>(FItems.size()), [&](int32_t AIndex) {
    const int32_t item = FItems[static_cast<size_t>(AIndex)].FLogPosition;
    return item < ALogPosition ? -1 : (item > ALogPosition ? 1 : 0);
  });
}

int32_t TdxCounter::Increment(int32_t ALogPosition) {
  const int32_t index = Find(ALogPosition);
  if (index >= 0)
    return FItems[static_cast<size_t>(index)].FValue;
  // Appended at the end without sorting, so new positions must arrive in rising order.
  FItems.push_back(TdxCounterItem::Create(ALogPosition, FLastValue));
  FLastValue = WrapAdd(FLastValue, 1);
  return FItems.back().FValue;
}

void TdxCounter::Reset() {
  FItems.clear();
  FLastValue = 1;
}

void TdxCounter::ResetFrom(int32_t ALogPosition) {
  int32_t index = Find(ALogPosition);
  if (index < 0)
    index = ~index;
  FItems.erase(FItems.begin() + index, FItems.end());
  // With items 5, 12 and 20 numbered 1, 2 and 3, a reset from 10 drops the last two and the next
  // number is 2.
  FLastValue = FItems.empty() ? 1 : WrapAdd(FItems.back().FValue, 1);
}

TdxCounter* TdxCounters::RegisterCounter(const String& AId) {
  std::unique_ptr<TdxCounter>& counter = FItems[AId];
  counter = std::make_unique<TdxCounter>();
  return counter.get();
}

void TdxCounters::UnregisterCounter(const String& AId) {
  FItems.erase(AId);
}

TdxCounter* TdxCounters::GetCounter(const String& AId) const {
  auto it = FItems.find(AId);
  return it == FItems.end() ? nullptr : it->second.get();
}

void TdxCounters::Reset() {
  for (auto& [id, counter] : FItems)
    counter->Reset();
}

void TdxCounters::ResetFrom(int32_t ALogPosition) {
  for (auto& [id, counter] : FItems)
    counter->ResetFrom(ALogPosition);
}

} // namespace zendrel
