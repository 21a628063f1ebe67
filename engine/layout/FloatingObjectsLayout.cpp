#include "engine/layout/FloatingObjectsLayout.h"

#include <algorithm>
#include <vector>

#include "engine/layout/HorizontalPositionController.h"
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
      box->SetLockPosition(false);
      for (auto it = ATable.begin(); it != ATable.end(); ++it)
        if (it->second == box) {
          ATable.erase(it);
          break;
        }
      AList.Delete(i);
    }
  }
}

// Touching sides count; the top and the bottom do not: a row's bottom is
// the first unit below it, where an object right under it starts, and an
// object's bottom is where a row moved past it starts.
bool Meets(const TRect& AObject, const TRect& B) {
  return AObject.Left <= B.Right && B.Left <= AObject.Right && AObject.Top < B.Bottom &&
         B.Top < AObject.Bottom;
}

void AddMeeting(const TdxFloatingObjectBoxList& AList, const TRect& ABounds,
                TdxFloatingObjectBoxList& AResult) {
  for (int32_t i = 0; i < AList.Count(); ++i)
    if (Meets(AList.GetItem(i)->ExtendedBounds(), ABounds))
      AResult.Add(AList.GetItem(i));
}

TRect AtLeastOneHigh(const TRect& ABounds) {
  TRect result = ABounds;
  result.Bottom = std::max(result.Bottom, result.Top + 1);
  return result;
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

void TdxFloatingObjectsLayout::ObjectsMeeting(const TRect& ABounds,
                                              std::vector<TdxFloatingObjectBox*>& AResult) const {
  const TRect bounds = AtLeastOneHigh(ABounds);
  AResult.clear();
  for (int32_t i = 0; i < FItems->Count(); ++i)
    if (Meets(FItems->GetItem(i)->ExtendedBounds(), bounds))
      AResult.push_back(FItems->GetItem(i));
}

std::unique_ptr<TdxFloatingObjectBoxList>
TdxFloatingObjectsLayout::GetObjectsInRectangle(const TRect& ABounds) const {
  std::vector<TdxFloatingObjectBox*> found;
  ObjectsMeeting(ABounds, found);
  std::stable_sort(found.begin(), found.end(),
                   [](const TdxFloatingObjectBox* ALeft, const TdxFloatingObjectBox* ARight) {
                     return ALeft->X() < ARight->X();
                   });
  auto result = std::make_unique<TdxFloatingObjectBoxList>();
  for (TdxFloatingObjectBox* box : found)
    result->Add(box);
  return result;
}

std::unique_ptr<TdxFloatingObjectBoxList>
TdxFloatingObjectsLayout::GetAllObjectsInRectangle(const TRect& ABounds) const {
  const TRect bounds = AtLeastOneHigh(ABounds);
  auto result = std::make_unique<TdxFloatingObjectBoxList>();
  for (const TdxFloatingObjectBoxList* list :
       {FItems.get(), FForegroundItems.get(), FBackgroundItems.get()})
    AddMeeting(*list, bounds, *result);
  return result;
}

std::unique_ptr<TdxFloatingObjectBoxList>
TdxFloatingObjectsLayout::GetFloatingObjects(const TdxCustomPieceTable* APieceTable) const {
  auto result = std::make_unique<TdxFloatingObjectBoxList>();
  for (const TdxFloatingObjectBoxList* list :
       {FItems.get(), FForegroundItems.get(), FBackgroundItems.get()})
    for (int32_t i = 0; i < list->Count(); ++i)
      if (static_cast<const TdxCustomPieceTable*>(list->GetItem(i)->PieceTable()) == APieceTable)
        result->Add(list->GetItem(i));
  return result;
}

void TdxFloatingObjectsLayout::MoveFloatingObjectsVertically(
    int32_t ADeltaY, const TdxCustomPieceTable* APieceTable) {
  std::unique_ptr<TdxFloatingObjectBoxList> objects = GetFloatingObjects(APieceTable);
  for (int32_t i = 0; i < objects->Count(); ++i)
    objects->GetItem(i)->MoveVertically(ADeltaY);
}

void TdxFloatingObjectsLayout::ProcessFloatingObject(TdxFloatingObjectBox* AObject,
                                                     TdxFloatingObjectBoxList& AProcessed,
                                                     TdxTextAreaCollectionEx& AResult,
                                                     const TRect& AInitialBounds) const {
  const TRect& extended = AObject->ExtendedBounds();
  int32_t leftLimit = AInitialBounds.Left;
  int32_t rightLimit = AInitialBounds.Right;
  for (int32_t i = 0; i < AProcessed.Count(); ++i) {
    const TRect& other = AProcessed.GetItem(i)->ExtendedBounds();
    if (other.Right < extended.Left)
      leftLimit = std::max(leftLimit, other.Right);
    if (other.Left > extended.Right)
      rightLimit = std::min(rightLimit, other.Left);
  }
  AProcessed.Add(AObject);
  AResult.Remove(TdxTextArea::Create(extended.Left, extended.Right));
  const bool rightIsSmaller =
      int64_t(rightLimit) - extended.Right < int64_t(extended.Left) - leftLimit;
  if (!AObject->CanPutTextAtLeft() || (AObject->PutTextAtLargestSide() && !rightIsSmaller))
    AResult.Remove(TdxTextArea::Create(leftLimit, extended.Left));
  if (!AObject->CanPutTextAtRight() || (AObject->PutTextAtLargestSide() && rightIsSmaller))
    AResult.Remove(TdxTextArea::Create(extended.Right, rightLimit));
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
