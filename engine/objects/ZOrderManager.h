// The stacking order of floating objects: bring to front, bring forward,
// send backward and send to back on a list sorted by ascending z-order, and
// the renumbering readers run after a load. Every write goes through the
// objects' own setters, so it is undoable and a write of an unchanged value
// records nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/objects/ZOrderedObject.h"

namespace zendrel {

using TdxZOrderedObjectList = std::vector<IdxZOrderedObject*>;

class TdxZOrderedObjectComparer {
public:
  // The sign of ALeft's z-order minus ARight's, in 32-bit arithmetic.
  static int32_t Compare(IdxZOrderedObject* ALeft, IdxZOrderedObject* ARight);
};

// The arrange operations take positions in the list as passed and never
// reorder it; positions outside the list change nothing.
class TdxZOrderManager {
public:
  virtual ~TdxZOrderManager() = default;

  virtual void BringToFront(const TdxZOrderedObjectList& AObjects, int32_t AObjectIndex);
  virtual void BringForward(const TdxZOrderedObjectList& AObjects, int32_t AObjectIndex);
  virtual void SendBackward(const TdxZOrderedObjectList& AObjects, int32_t AObjectIndex);
  virtual void SendToBack(const TdxZOrderedObjectList& AObjects, int32_t AObjectIndex);

  void Swap(const TdxZOrderedObjectList& AObjects, int32_t AObjectIndex, int32_t ASecondIndex);
  // Pushes up the items from AFrom + 1 to ATo - 1 that do not lie above
  // their predecessor, stopping at the first that does.
  void IncrementZOrders(const TdxZOrderedObjectList& AFloatingObjectList, int32_t AFrom,
                        int32_t ATo);
  // Objects in front with a negative z-order move behind the text; both
  // layers are renumbered from 0 (front, when the first is at 0) or 1, in
  // the integer order of the values. Every value is read before the first
  // write, and each object of the list (each listed once) is written in
  // the list's order.
  void Normalize(const TdxZOrderedObjectList& AObjects);
};

} // namespace zendrel
