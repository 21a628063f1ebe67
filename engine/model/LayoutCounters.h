// Named counters that number footnotes and endnotes across pages: a
// reference met again keeps its number, and layout from a position forgets
// the numbers from there on.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

struct TdxCounterItem {
  int32_t FLogPosition = 0;
  int32_t FValue = 0;
  static TdxCounterItem Create(int32_t ALogPosition, int32_t AValue) {
    return TdxCounterItem{ALogPosition, AValue};
  }
};

// In the order added, which is the order of formatting.
using TdxCounterItemList = std::vector<TdxCounterItem>;

class TdxCounter {
public:
  // The number the next new reference gets.
  int32_t LastValue() const { return FLastValue; }
  void SetLastValue(int32_t AValue) { FLastValue = AValue; }
  // A zero item when there is none.
  TdxCounterItem LastItem() const { return FItems.empty() ? TdxCounterItem() : FItems.back(); }
  const TdxCounterItemList& Items() const { return FItems; }

  // The number of the reference at ALogPosition: its own when met before,
  // else the next one.
  int32_t Increment(int32_t ALogPosition);
  // Forgets every number; the next reference gets 1.
  void Reset();
  // Forgets the numbers from ALogPosition on.
  void ResetFrom(int32_t ALogPosition);

private:
  // The index of the item at ALogPosition, or the complement of where it
  // would go.
  int32_t Find(int32_t ALogPosition) const;

  TdxCounterItemList FItems;
  int32_t FLastValue = 0;
};

class TdxCounters {
public:
  TdxCounter* RegisterCounter(const String& AId);
  void UnregisterCounter(const String& AId);
  // None for an unknown name.
  TdxCounter* GetCounter(const String& AId) const;
  void Clear() { FItems.clear(); }
  void Reset();
  void ResetFrom(int32_t ALogPosition);

private:
  std::map<String, std::unique_ptr<TdxCounter>> FItems;
};

} // namespace zendrel
