// The floating objects placed on the current page: those that wrap text,
// sorted by Y, and those in front of and behind the text, in order of
// placing. The lists hold a reference on each box.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace zendrel {

class TdxCustomPieceTable;
class TdxFloatingObjectAnchorRun;
class TdxFloatingObjectBox;
class TdxFloatingObjectBoxList;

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
  // Drops the objects anchored at ARunIndex or later.
  void ClearFloatingObjects(int32_t ARunIndex);
  void Clear();

private:
  std::unique_ptr<TdxFloatingObjectBoxList> FItems;
  std::unique_ptr<TdxFloatingObjectBoxList> FForegroundItems;
  std::unique_ptr<TdxFloatingObjectBoxList> FBackgroundItems;
  std::unordered_map<const TdxFloatingObjectAnchorRun*, TdxFloatingObjectBox*> FObjectsTable;
};

} // namespace zendrel
