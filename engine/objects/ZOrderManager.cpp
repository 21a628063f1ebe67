#include "engine/objects/ZOrderManager.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <utility>

#include "platform/core/CoreExceptions.h"
#include "platform/core/Types.h"

namespace zendrel {

namespace {

int32_t Z(const TdxZOrderedObjectList& AObjects, int32_t AIndex) {
  return AObjects[static_cast<size_t>(AIndex)]->ZOrder();
}

void SetZ(const TdxZOrderedObjectList& AObjects, int32_t AIndex, int32_t AValue) {
  AObjects[static_cast<size_t>(AIndex)]->SetZOrder(AValue);
}

int32_t Last(const TdxZOrderedObjectList& AObjects) {
  return static_cast<int32_t>(AObjects.size()) - 1;
}

// An object's z-order as read once, in the upper half, over its position in
// the list: sorting these 8-byte keys orders the objects by z-order (ties by
// position) without calling each object's getter through its pointer at
// every comparison, which at a hundred thousand objects spread over memory
// missed the caches nearly every time. The integer order is the comparer's
// wherever the comparer is an order: its 32-bit difference orders values of
// one sign alike, but on values more than 2^31 apart, which the layer behind
// the text may hold, it is no order at all and a sort could run past the
// list.
uint64_t Key(int32_t AZOrder, size_t APosition) {
  return (uint64_t{static_cast<uint32_t>(AZOrder) ^ 0x80000000u} << 32) | APosition;
}

int32_t ZOrderOf(uint64_t AKey) {
  return static_cast<int32_t>(static_cast<uint32_t>(AKey >> 32) ^ 0x80000000u);
}

size_t PositionOf(uint64_t AKey) {
  return static_cast<size_t>(AKey & 0xFFFFFFFFu);
}

// Numbers the keys of a layer, which may come in several sorted ranges:
// the first key gets AFirst, each next one its predecessor's new number
// when its value equals it, one more otherwise. The numbers go to ANumbers
// by position in the list; the layer behind the text marks its objects in
// AToBehind, a bit per object, which stays in the nearest cache where
// bytes per object would not at a hundred thousand objects.
class TLayerNumbering {
public:
  TLayerNumbering(int32_t AFirst, int32_t* ANumbers, std::vector<bool>* AToBehind)
      : FPrevious(AFirst), FNumbers(ANumbers), FToBehind(AToBehind) {}

  void Number(const uint64_t* AFrom, const uint64_t* ATo) {
    if (AFrom == ATo)
      return;
    if (!FStarted) {
      Put(*AFrom, FPrevious);
      FStarted = true;
      ++AFrom;
    }
    int32_t previous = FPrevious;
    for (const uint64_t* key = AFrom; key != ATo; ++key) {
      if (ZOrderOf(*key) != previous)
        previous = WrapAdd(previous, 1);
      Put(*key, previous);
    }
    FPrevious = previous;
  }

private:
  void Put(uint64_t AKey, int32_t ANumber) {
    const size_t position = PositionOf(AKey);
    FNumbers[position] = ANumber;
    if (FToBehind)
      (*FToBehind)[position] = true;
  }

  int32_t FPrevious;
  bool FStarted = false;
  int32_t* FNumbers;
  std::vector<bool>* FToBehind;
};

// The range of a layer's upper halves as read.
struct TRange {
  uint32_t Lowest = 0xFFFFFFFFu;
  uint32_t Highest = 0;

  void Add(uint64_t AKey) {
    const auto upper = static_cast<uint32_t>(AKey >> 32);
    Lowest = std::min(Lowest, upper);
    Highest = std::max(Highest, upper);
  }
};

// Below this many keys a comparison sort beats clearing and summing the
// radix sort's counts.
constexpr size_t SmallLayer = 64;
constexpr int MaxDigitBits = 11;
constexpr int MaxPasses = 3; // ceil(32 / MaxDigitBits)

// Sorts the ACount keys of a layer at AKeys, stored in the list's order or
// its reverse, by z-order, equal values in the list's order, and returns
// where the sorted keys lie: at AKeys or at AScratch. A radix sort on the
// upper halves measured from the layer's lowest, in as few passes of at
// most MaxDigitBits bits as the layer's range needs, each pass stable:
// linear in the count, where a comparison sort of a hundred thousand
// objects spent most of its time comparing.
const uint64_t* SortLayer(uint64_t* AKeys, size_t ACount, bool AReversed, TRange ARange,
                          uint64_t* AScratch) {
  // Positions tell apart equal values, so the full key is a total order
  // whatever order the keys came in.
  if (ACount < SmallLayer) {
    std::sort(AKeys, AKeys + ACount);
    return AKeys;
  }
  const uint32_t range = ARange.Highest - ARange.Lowest;
  if (range == 0) {
    if (AReversed)
      std::reverse(AKeys, AKeys + ACount);
    return AKeys;
  }
  const int bits = std::bit_width(range);
  const int passes = (bits + MaxDigitBits - 1) / MaxDigitBits;
  const int width = (bits + passes - 1) / passes;
  const uint32_t buckets = uint32_t{1} << width;
  const uint32_t mask = buckets - 1;
  const uint32_t lowest = ARange.Lowest;
  const auto digit = [lowest, mask](uint64_t AKey, int AShift) {
    return ((static_cast<uint32_t>(AKey >> 32) - lowest) >> AShift) & mask;
  };
  std::array<std::array<uint32_t, size_t{1} << MaxDigitBits>, MaxPasses> counts;
  for (int pass = 0; pass < passes; ++pass)
    std::fill_n(counts[static_cast<size_t>(pass)].begin(), buckets, 0u);
  for (size_t i = 0; i < ACount; ++i) {
    const uint32_t offset = static_cast<uint32_t>(AKeys[i] >> 32) - lowest;
    for (int pass = 0; pass < passes; ++pass)
      ++counts[static_cast<size_t>(pass)][(offset >> (pass * width)) & mask];
  }
  uint64_t* from = AKeys;
  uint64_t* to = AScratch;
  bool reversed = AReversed;
  for (int pass = 0; pass < passes; ++pass) {
    std::array<uint32_t, size_t{1} << MaxDigitBits>& starts = counts[static_cast<size_t>(pass)];
    const int shift = pass * width;
    // A digit all keys share moves nothing.
    if (starts[digit(from[0], shift)] == ACount)
      continue;
    uint32_t sum = 0;
    for (uint32_t b = 0; b < buckets; ++b)
      sum += std::exchange(starts[b], sum);
    // Read backwards, keys stored in the reverse of the list's order come
    // out in it.
    if (reversed) {
      for (size_t i = ACount; i-- > 0;)
        to[starts[digit(from[i], shift)]++] = from[i];
      reversed = false;
    } else {
      for (size_t i = 0; i < ACount; ++i)
        to[starts[digit(from[i], shift)]++] = from[i];
    }
    std::swap(from, to);
  }
  // The highest digit always differs between the lowest and the highest
  // value, so some pass ran; this keeps the order should none have.
  if (reversed)
    std::reverse(from, from + ACount);
  return from;
}

} // namespace

int32_t TdxZOrderedObjectComparer::Compare(IdxZOrderedObject* ALeft, IdxZOrderedObject* ARight) {
  int32_t difference = WrapSub(ALeft->ZOrder(), ARight->ZOrder());
  return difference > 0 ? 1 : (difference < 0 ? -1 : 0);
}

void TdxZOrderManager::Swap(const TdxZOrderedObjectList& AObjects, int32_t AObjectIndex,
                            int32_t ASecondIndex) {
  int32_t first = Z(AObjects, AObjectIndex);
  SetZ(AObjects, AObjectIndex, Z(AObjects, ASecondIndex));
  SetZ(AObjects, ASecondIndex, first);
}

void TdxZOrderManager::IncrementZOrders(const TdxZOrderedObjectList& AFloatingObjectList,
                                        int32_t AFrom, int32_t ATo) {
  for (int32_t k = AFrom + 1; k <= ATo - 1; ++k) {
    if (Z(AFloatingObjectList, k) > Z(AFloatingObjectList, k - 1))
      return;
    SetZ(AFloatingObjectList, k, WrapAdd(Z(AFloatingObjectList, k), 1));
  }
}

void TdxZOrderManager::BringToFront(const TdxZOrderedObjectList& AObjects, int32_t AObjectIndex) {
  const int32_t last = Last(AObjects);
  if (AObjectIndex < 0 || AObjectIndex >= last)
    return;
  SetZ(AObjects, AObjectIndex, WrapAdd(Z(AObjects, last), 1));
}

void TdxZOrderManager::BringForward(const TdxZOrderedObjectList& AObjects, int32_t AObjectIndex) {
  const int32_t i = AObjectIndex, last = Last(AObjects);
  if (i < 0 || i >= last)
    return;
  if (i + 2 <= last && WrapSub(Z(AObjects, i + 2), Z(AObjects, i + 1)) == 1)
    Swap(AObjects, i, i + 1);
  SetZ(AObjects, i, WrapAdd(Z(AObjects, i + 1), 1));
}

void TdxZOrderManager::SendBackward(const TdxZOrderedObjectList& AObjects, int32_t AObjectIndex) {
  const int32_t i = AObjectIndex, last = Last(AObjects);
  if (i <= 0 || i > last)
    return;
  if (i - 2 >= 0) {
    int32_t gap = WrapSub(Z(AObjects, i - 1), Z(AObjects, i - 2));
    if (gap == 1 || gap == -1)
      Swap(AObjects, i, i - 1);
  }
  SetZ(AObjects, i, WrapSub(Z(AObjects, i - 1), 1));
}

void TdxZOrderManager::SendToBack(const TdxZOrderedObjectList& AObjects, int32_t AObjectIndex) {
  // An empty list has no first item to read: nothing to do.
  const int32_t i = AObjectIndex, last = Last(AObjects);
  if (i < 0 || i > last)
    return;
  const int32_t first = Z(AObjects, 0);
  if (i == 0) {
    IncrementZOrders(AObjects, 0, last);
  } else if (first >= 1) {
    SetZ(AObjects, i, WrapSub(first, 1));
  } else {
    SetZ(AObjects, i, 0);
    SetZ(AObjects, 0, WrapAdd(Z(AObjects, 0), 1));
    IncrementZOrders(AObjects, 0, i);
  }
}

void TdxZOrderManager::Normalize(const TdxZOrderedObjectList& AObjects) {
  const size_t count = AObjects.size();
  if (count > size_t{0xFFFFFFFFu})
    throw EArgumentOutOfRangeException(u"Argument out of range");
  // The objects behind the text from the start, the others from the end.
  // Every key and every number is written before it is read, so neither
  // array is cleared first.
  std::unique_ptr<uint64_t[]> keys(new uint64_t[count]);
  size_t behindCount = 0;
  size_t others = count;
  TRange behindRange, othersRange;
  for (size_t i = 0; i < count; ++i) {
    IdxZOrderedObject* object = AObjects[i];
    const bool behind = object->IsBehindDoc();
    const uint64_t key = Key(object->ZOrder(), i);
    if (behind) {
      keys[behindCount++] = key;
      behindRange.Add(key);
    } else {
      keys[--others] = key;
      othersRange.Add(key);
    }
  }
  uint64_t* const first = keys.get();
  std::unique_ptr<uint64_t[]> scratch(count < SmallLayer ? nullptr : new uint64_t[count]);
  const uint64_t* const behind = SortLayer(first, behindCount, false, behindRange, scratch.get());
  const uint64_t* const front =
      SortLayer(first + behindCount, count - behindCount, true, othersRange,
                scratch ? scratch.get() + behindCount : nullptr);
  const uint64_t* const frontEnd = front + (count - behindCount);
  // Sorted, the others' negative ones come first: they join the layer
  // behind the text after its own objects.
  const uint64_t* const frontStart =
      std::partition_point(front, frontEnd, [](uint64_t AKey) { return ZOrderOf(AKey) < 0; });
  std::unique_ptr<int32_t[]> numbers(new int32_t[count]);
  std::vector<bool> toBehind(count);
  TLayerNumbering behindNumbering(1, numbers.get(), &toBehind);
  behindNumbering.Number(behind, behind + behindCount);
  behindNumbering.Number(front, frontStart);
  if (frontStart != frontEnd) {
    TLayerNumbering frontNumbering(ZOrderOf(*frontStart) == 0 ? 0 : 1, numbers.get(), nullptr);
    frontNumbering.Number(frontStart, frontEnd);
  }
  // Written in the list's order, mostly the order the objects lie in
  // memory, where z-order is anywhere. Every value was read before the
  // first write, so the numbers are those that writing each object's as
  // soon as it is known gives.
  for (size_t i = 0; i < count; ++i) {
    IdxZOrderedObject* object = AObjects[i];
    if (toBehind[i])
      object->SetIsBehindDoc(true);
    object->SetZOrder(numbers[i]);
  }
}

} // namespace zendrel
