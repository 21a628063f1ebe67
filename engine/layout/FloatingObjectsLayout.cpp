#include "engine/layout/FloatingObjectsLayout.h"

#include <algorithm>

#include "engine/layout/SpecialBoxes.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"

namespace zendrel {

namespace {

void DropFrom(
    TdxFloatingObjectBoxList& AList, int32_t ARunIndex,
    std::unordered_map<const TdxFloatingObjectAnchorRun*, TdxFloatingObjectBox*>& ATable) {
  for (int32_t i = AList.Count() - 1; i >= 0; --i) {
    TdxFloatingObjectBox* box = AList.GetItem(i);
    if (box->StartPos().RunIndex >= ARunIndex) {
      for (auto it = ATable.begin(); it != ATable.end(); ++it)
        if (it->second == box) {
          ATable.erase(it);
          break;
        }
      AList.Delete(i);
    }
  }
}

} // namespace

TdxFloatingObjectsLayout::TdxFloatingObjectsLayout()
    : FItems(std::make_unique<TdxFloatingObjectBoxList>()),
      FForegroundItems(std::make_unique<TdxFloatingObjectBoxList>()),
      FBackgroundItems(std::make_unique<TdxFloatingObjectBoxList>()) {}

TdxFloatingObjectsLayout::~TdxFloatingObjectsLayout() = default;

bool TdxFloatingObjectsLayout::IsEmpty() const {
  return FItems->Empty() && FForegroundItems->Empty() && FBackgroundItems->Empty();
}

void TdxFloatingObjectsLayout::Add(TdxFloatingObjectAnchorRun* AObjectAnchorRun,
                                   TdxFloatingObjectBox* AFloatingObject) {
  if (ContainsRun(AObjectAnchorRun))
    return;
  FObjectsTable[AObjectAnchorRun] = AFloatingObject;
  TdxFloatingObjectProperties* properties =
      AObjectAnchorRun ? AObjectAnchorRun->FloatingObjectProperties() : nullptr;
  if (properties && properties->TextWrapType() == TdxDrawingObjectTextWrapType::None) {
    (properties->IsBehindDoc() ? FBackgroundItems : FForegroundItems)->Add(AFloatingObject);
    return;
  }
  // Wrapping objects stay sorted by Y; an equal Y goes after its equals.
  int32_t index = FItems->Count();
  while (index > 0 && FItems->GetItem(index - 1)->Y() > AFloatingObject->Y())
    --index;
  FItems->Insert(index, AFloatingObject);
}

bool TdxFloatingObjectsLayout::ContainsRun(const TdxFloatingObjectAnchorRun* ARun) const {
  return FObjectsTable.count(ARun) != 0;
}

TdxFloatingObjectBox*
TdxFloatingObjectsLayout::GetFloatingObject(const TdxFloatingObjectAnchorRun* ARun) const {
  auto it = FObjectsTable.find(ARun);
  return it == FObjectsTable.end() ? nullptr : it->second;
}

void TdxFloatingObjectsLayout::ClearFloatingObjects(int32_t ARunIndex) {
  for (TdxFloatingObjectBoxList* list :
       {FItems.get(), FForegroundItems.get(), FBackgroundItems.get()})
    DropFrom(*list, ARunIndex, FObjectsTable);
}

void TdxFloatingObjectsLayout::Clear() {
  FObjectsTable.clear();
  FItems->Clear();
  FForegroundItems->Clear();
  FBackgroundItems->Clear();
}

} // namespace zendrel
