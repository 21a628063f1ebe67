#include "engine/objects/ZOrderManager.h"

#include <algorithm>
#include <memory>

#include "platform/Exceptions.h"
#include "platform/Types.h"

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

// Each object gets its predecessor's new number when its value equals it,
// one more otherwise; the numbers go to ANumbers by position in the list.
void Renumber(const uint64_t* AFrom, const uint64_t* ATo, int32_t AFirst, int32_t* ANumbers) {
  int32_t previous = 0;
  for (const uint64_t* key = AFrom; key != ATo; ++key) {
    const int32_t number =
        key == AFrom ? AFirst : (ZOrderOf(*key) == previous ? previous : WrapAdd(previous, 1));
    ANumbers[PositionOf(*key)] = number;
    previous = number;
  }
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
  for (size_t i = 0; i < count; ++i) {
    IdxZOrderedObject* object = AObjects[i];
    if (object->IsBehindDoc())
      keys[behindCount++] = Key(object->ZOrder(), i);
    else
      keys[--others] = Key(object->ZOrder(), i);
  }
  uint64_t* const first = keys.get();
  uint64_t* const last = first + count;
  std::sort(first, first + behindCount);
  std::sort(first + behindCount, last);
  // Sorted, the others' negative ones come first: they join the layer
  // behind the text after its own objects.
  uint64_t* const front = std::partition_point(first + behindCount, last,
                                               [](uint64_t AKey) { return ZOrderOf(AKey) < 0; });
  std::unique_ptr<int32_t[]> numbers(new int32_t[count]);
  if (front != last)
    Renumber(front, last, ZOrderOf(*front) == 0 ? 0 : 1, numbers.get());
  Renumber(first, front, 1, numbers.get());
  std::vector<bool> toBehind(count);
  for (const uint64_t* key = first; key != front; ++key)
    toBehind[PositionOf(*key)] = true;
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
