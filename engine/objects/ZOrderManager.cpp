#include "engine/objects/ZOrderManager.h"

#include <algorithm>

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

void SortByZOrder(TdxZOrderedObjectList& AObjects) {
  std::sort(AObjects.begin(), AObjects.end(),
            [](IdxZOrderedObject* ALeft, IdxZOrderedObject* ARight) {
              return TdxZOrderedObjectComparer::Compare(ALeft, ARight) < 0;
            });
}

// Each object gets its predecessor's new number when its current value
// equals it, one more otherwise; written as soon as it is known.
void Renumber(const TdxZOrderedObjectList& AObjects, int32_t AFirst, bool ABehind) {
  int32_t previous = 0;
  for (size_t i = 0; i < AObjects.size(); ++i) {
    IdxZOrderedObject* object = AObjects[i];
    int32_t number =
        i == 0 ? AFirst : (object->ZOrder() == previous ? previous : WrapAdd(previous, 1));
    if (ABehind)
      object->SetIsBehindDoc(true);
    object->SetZOrder(number);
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
  TdxZOrderedObjectList behind, negative, front;
  for (IdxZOrderedObject* object : AObjects) {
    if (object->IsBehindDoc())
      behind.push_back(object);
    else if (object->ZOrder() < 0)
      negative.push_back(object);
    else
      front.push_back(object);
  }
  SortByZOrder(front);
  SortByZOrder(negative);
  SortByZOrder(behind);
  behind.insert(behind.end(), negative.begin(), negative.end());
  if (!front.empty())
    Renumber(front, front.front()->ZOrder() == 0 ? 0 : 1, false);
  Renumber(behind, 1, true);
}

} // namespace zendrel
