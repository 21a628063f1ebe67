// The floating objects placed on the current page: those that wrap text,
// sorted by Y, and those in front of and behind the text, in order of
// placing. The lists hold a reference on each box.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class TdxCustomPieceTable;
class TdxFloatingObjectAnchorRun;
class TdxFloatingObjectBox;
class TdxFloatingObjectBoxList;
class TdxTextAreaCollectionEx;

class TdxFloatingObjectsLayout {
public:
  TdxFloatingObjectsLayout();
  TdxFloatingObjectsLayout(const TdxFloatingObjectsLayout&) = delete;
  TdxFloatingObjectsLayout& operator=(const TdxFloatingObjectsLayout&) = delete;
  ~TdxFloatingObjectsLayout();

  TdxFloatingObjectBoxList& Items() const { return *FItems; }
  TdxFloatingObjectBoxList& ForegroundItems() const { return *FForegroundItems; }
  TdxFloatingObjectBoxList& BackgroundItems() const { return *FBackgroundItems; }
  // All three lists are empty.
  bool IsEmpty() const;

  // Files the object by its wrapping and the side of the text it lies on;
  // nothing when its anchor run is placed already.
  void Add(TdxFloatingObjectAnchorRun* AObjectAnchorRun, TdxFloatingObjectBox* AFloatingObject);
  bool ContainsRun(const TdxFloatingObjectAnchorRun* ARun) const;
  TdxFloatingObjectBox* GetFloatingObject(const TdxFloatingObjectAnchorRun* ARun) const;
  // The wrapping objects whose extended bounds meet ABounds (at least 1
  // high), by X; the list holds references, the caller owns it.
  std::unique_ptr<TdxFloatingObjectBoxList> GetObjectsInRectangle(const TRect& ABounds) const;
  // The same objects in AResult, in the order of Items, without references.
  void ObjectsMeeting(const TRect& ABounds, std::vector<TdxFloatingObjectBox*>& AResult) const;
  // The same test over all three lists, unsorted.
  std::unique_ptr<TdxFloatingObjectBoxList> GetAllObjectsInRectangle(const TRect& ABounds) const;
  // The objects of APieceTable in the three lists.
  std::unique_ptr<TdxFloatingObjectBoxList>
  GetFloatingObjects(const TdxCustomPieceTable* APieceTable) const;
  // Moves the objects of APieceTable. Nothing moves one table's objects on
  // their own yet (a page moves what it holds); part of the layout's surface.
  void MoveFloatingObjectsVertically(int32_t ADeltaY, const TdxCustomPieceTable* APieceTable);
  // Cuts AObject's room out of a row's free intervals: the object itself
  // and the side gaps where it allows no text; with text on its largest
  // side only, the narrower gap goes (the left one when they are equal).
  // AProcessed holds the row's objects treated so far and gains AObject.
  void ProcessFloatingObject(TdxFloatingObjectBox* AObject, TdxFloatingObjectBoxList& AProcessed,
                             TdxTextAreaCollectionEx& AResult, const TRect& AInitialBounds) const;
  // Drops and unlocks the objects anchored at ARunIndex or later.
  void ClearFloatingObjects(int32_t ARunIndex);
  void Clear();

private:
  std::unique_ptr<TdxFloatingObjectBoxList> FItems;
  std::unique_ptr<TdxFloatingObjectBoxList> FForegroundItems;
  std::unique_ptr<TdxFloatingObjectBoxList> FBackgroundItems;
  std::unordered_map<const TdxFloatingObjectAnchorRun*, TdxFloatingObjectBox*> FObjectsTable;
};

} // namespace zendrel
