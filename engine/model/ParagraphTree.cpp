#include "engine/model/ParagraphTree.h"

#include <algorithm>
#include <new>

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/MadeOnFirstUse.h"
#include "engine/model/PieceTableBase.h"
#include "platform/core/Types.h"

namespace zendrel {

namespace {

// Offsets are added modulo 2^32 (WrapAdd, WrapSub): a sum along a path is then
// exact whenever the absolute value fits in 32 bits, and bad deltas cannot
// cause overflow UB.

// Takes the entries from AFrom on out of the list, in order, without freeing
// them (taken from the back, which is cheap for the list).
template <class T>
std::vector<std::unique_ptr<T>> ExtractTail(ObjectList<T>& AList, int32_t AFrom) {
  std::vector<std::unique_ptr<T>> result;
  while (AList.Count() > AFrom)
    result.push_back(AList.Extract(AList.Count() - 1));
  std::reverse(result.begin(), result.end());
  return result;
}

// The sum of one offset over a node and all its ancestors.
template <class TField>
int32_t SumToRoot(const TdxIndexedTreeNodeBase* ANode, TField AField) {
  int32_t result = 0;
  for (; ANode != nullptr; ANode = ANode->Parent())
    result = WrapAdd(result, (ANode->*AField)());
  return result;
}

} // namespace

// ---- TdxParagraphBase -----------------------------------------------------

TdxParagraphBase::TdxParagraphBase(TdxCustomPieceTable* APieceTable) : FPieceTable(APieceTable) {}

TdxParagraphBase::~TdxParagraphBase() = default;

int32_t TdxParagraphBase::GetListLevelIndex() const {
  return -1;
}

bool TdxParagraphBase::IsInList() const {
  return false;
}

bool TdxParagraphBase::IsLast() const {
  if (!FPieceTable)
    RaiseInternalError();
  return Index() + 1 == FPieceTable->Paragraphs()->Count();
}

int32_t TdxParagraphBase::GetRunIndex(const TdxRunBase* ARun) const {
  if (!FPieceTable)
    return -1;
  const TdxRunCollection* runs = FPieceTable->Runs();
  // A range reaching past the run list (while an edit is under way) is cut
  // to the list.
  int32_t first = std::max(FirstRunIndex(), 0);
  for (int32_t i = std::min(LastRunIndex(), runs->Count() - 1); i >= first; --i)
    if ((*runs)[i] == ARun)
      return i;
  return -1;
}

// ---- TdxCustomParagraph ---------------------------------------------------

TdxCustomParagraph::TdxCustomParagraph(TdxCustomPieceTable* APieceTable)
    : TdxParagraphBase(APieceTable) {}

TdxCustomParagraph::~TdxCustomParagraph() {
  delete FParagraphProperties.load(std::memory_order_acquire);
}

TdxParagraphProperties* TdxCustomParagraph::ParagraphProperties() const {
  if (!TdxParagraphBase::PieceTable())
    return nullptr;
  return MadeOnFirstUse(FParagraphProperties, [this] {
    return std::make_unique<TdxParagraphProperties>(const_cast<TdxCustomParagraph*>(this));
  });
}

int32_t TdxCustomParagraph::ParagraphPropertiesIndex() const {
  const TdxParagraphProperties* holder = FParagraphProperties.load(std::memory_order_acquire);
  return holder ? holder->GetIndex() : 0;
}

const TdxParagraphFormattingBase* TdxCustomParagraph::OwnParagraphFormatting() const {
  TdxCustomPieceTable* pieceTable = TdxParagraphBase::PieceTable();
  if (!pieceTable)
    return nullptr;
  if (const TdxParagraphProperties* holder = FParagraphProperties.load(std::memory_order_acquire))
    return holder->Info();
  return SimpleDocumentCacheOf(pieceTable->DocumentModel())
      .ParagraphFormattingCache()
      ->DefaultItem();
}

TdxIndexedTreeNodeLeafLevel* TdxCustomParagraph::AttachedParent() const {
  if (FParent == nullptr)
    RaiseInternalError();
  return FParent;
}

int32_t TdxCustomParagraph::FirstRunIndex() const {
  return WrapAdd(FRelativeFirstRunIndex,
                 SumToRoot(AttachedParent(), &TdxIndexedTreeNodeBase::RelativeFirstRunIndex));
}

int32_t TdxCustomParagraph::LastRunIndex() const {
  return WrapAdd(FRelativeLastRunIndex,
                 SumToRoot(AttachedParent(), &TdxIndexedTreeNodeBase::RelativeLastRunIndex));
}

int32_t TdxCustomParagraph::LogPosition() const {
  if (FParent == nullptr)
    return -1;
  return WrapAdd(FRelativeLogPosition,
                 SumToRoot(FParent, &TdxIndexedTreeNodeBase::RelativeLogPosition));
}

int32_t TdxCustomParagraph::EndLogPosition() const {
  return WrapSub(WrapAdd(LogPosition(), Length()), 1);
}

int32_t TdxCustomParagraph::Index() const {
  return WrapAdd(FRelativeIndex,
                 SumToRoot(AttachedParent(), &TdxIndexedTreeNodeBase::FirstRelativeIndex));
}

void TdxCustomParagraph::SetRelativeFirstRunIndex(int32_t AValue) {
  TdxIndexedTreeNodeLeafLevel* leaf = AttachedParent();
  if (AValue < 0)
    RaiseInternalError();
  FRelativeFirstRunIndex =
      WrapSub(AValue, SumToRoot(leaf, &TdxIndexedTreeNodeBase::RelativeFirstRunIndex));
  leaf->EnsureValidRelativeFirstRunIndex(this);
}

void TdxCustomParagraph::SetRelativeLastRunIndex(int32_t AValue) {
  AttachedParent();
  if (AValue < 0)
    RaiseInvalidArgumentInt(u"runIndex", AValue);
  SetRelativeLastRunIndexWithoutCheck(AValue);
}

void TdxCustomParagraph::SetRelativeLastRunIndexWithoutCheck(int32_t ARunIndex) {
  FRelativeLastRunIndex = WrapSub(
      ARunIndex, SumToRoot(AttachedParent(), &TdxIndexedTreeNodeBase::RelativeLastRunIndex));
}

void TdxCustomParagraph::SetRelativeLogPosition(int32_t AValue) {
  TdxIndexedTreeNodeLeafLevel* leaf = AttachedParent();
  if (AValue < 0)
    RaiseInvalidArgumentInt(u"logPosition", AValue);
  FRelativeLogPosition =
      WrapSub(AValue, SumToRoot(leaf, &TdxIndexedTreeNodeBase::RelativeLogPosition));
  leaf->EnsureValidRelativeLogPosition(this);
}

void TdxCustomParagraph::SetRelativePositions(int32_t AFirstRunIndex, int32_t ALastRunIndex,
                                              int32_t ALogPosition) {
  TdxIndexedTreeNodeLeafLevel* leaf = AttachedParent();
  if (AFirstRunIndex < 0)
    RaiseInternalError();
  if (ALastRunIndex < 0)
    RaiseInvalidArgumentInt(u"runIndex", ALastRunIndex);
  if (ALogPosition < 0)
    RaiseInvalidArgumentInt(u"logPosition", ALogPosition);
  int32_t firstRunIndex = 0;
  int32_t lastRunIndex = 0;
  int32_t logPosition = 0;
  for (const TdxIndexedTreeNodeBase* node = leaf; node != nullptr; node = node->Parent()) {
    firstRunIndex = WrapAdd(firstRunIndex, node->RelativeFirstRunIndex());
    lastRunIndex = WrapAdd(lastRunIndex, node->RelativeLastRunIndex());
    logPosition = WrapAdd(logPosition, node->RelativeLogPosition());
  }
  FRelativeFirstRunIndex = WrapSub(AFirstRunIndex, firstRunIndex);
  FRelativeLastRunIndex = WrapSub(ALastRunIndex, lastRunIndex);
  FRelativeLogPosition = WrapSub(ALogPosition, logPosition);
  // Each moves only the offsets of its own kind, so the order is free.
  leaf->EnsureValidRelativeFirstRunIndex(this);
  leaf->EnsureValidRelativeLogPosition(this);
}

void TdxCustomParagraph::ShiftRelativePosition(int32_t ADeltaLength, int32_t ADeltaFirstRunIndex,
                                               int32_t ADeltaLastRunIndex) {
  FRelativeLogPosition = WrapAdd(FRelativeLogPosition, ADeltaLength);
  FRelativeFirstRunIndex = WrapAdd(FRelativeFirstRunIndex, ADeltaFirstRunIndex);
  FRelativeLastRunIndex = WrapAdd(FRelativeLastRunIndex, ADeltaLastRunIndex);
  // Other departures from the normal form (a moved first paragraph during a
  // multiple run split) are settled by OnEndMultipleRunSplit.
  if (FParent != nullptr && FRelativeFirstRunIndex < 0)
    FParent->EnsureValidRelativeFirstRunIndex(this);
}

void TdxCustomParagraph::ShiftLogPosition(int32_t ADeltaLength) {
  FRelativeLogPosition = WrapAdd(FRelativeLogPosition, ADeltaLength);
  if (FParent != nullptr)
    FParent->EnsureValidRelativeLogPosition(this);
}

void TdxCustomParagraph::ShiftRelativeIndex(int32_t ADelta) {
  FRelativeIndex = WrapAdd(FRelativeIndex, ADelta);
}

void TdxCustomParagraph::ShiftLastRunIndex(int32_t ADelta) {
  FRelativeLastRunIndex = WrapAdd(FRelativeLastRunIndex, ADelta);
}

void TdxCustomParagraph::AfterRemove(int32_t AFirstRunIndex, int32_t ALastRunIndex,
                                     int32_t ALogPosition) {
  FRelativeFirstRunIndex = AFirstRunIndex;
  FRelativeLastRunIndex = ALastRunIndex;
  FRelativeLogPosition = ALogPosition;
}

void TdxCustomParagraph::AfterUndoRemove() {
  // Read all three first: each setter may renormalise the stored offsets.
  int32_t firstRunIndex = FRelativeFirstRunIndex;
  int32_t lastRunIndex = FRelativeLastRunIndex;
  int32_t logPosition = FRelativeLogPosition;
  SetRelativeFirstRunIndex(firstRunIndex);
  SetRelativeLastRunIndexWithoutCheck(lastRunIndex);
  SetRelativeLogPosition(logPosition);
}

// ---- TdxIndexedTreeNodeBase -----------------------------------------------

TdxIndexedTreeNodeBase::TdxIndexedTreeNodeBase(int32_t AMaxChildrenCount)
    : FMaxChildrenCount(AMaxChildrenCount) {}

TdxIndexedTreeNodeBase::~TdxIndexedTreeNodeBase() = default;

bool TdxIndexedTreeNodeBase::IsParentsFirstChild() const {
  return FParent != nullptr && FParent->Children().First() == this;
}

void TdxIndexedTreeNodeBase::ShiftRelativeFirstRunIndex(int32_t ADelta) {
  if (ADelta == 0)
    return;
  FRelativeFirstRunIndex = WrapAdd(FRelativeFirstRunIndex, ADelta);
  ShiftEntriesFirstRunIndex(-ADelta);
  CheckRelativeFirstRunIndex();
}

void TdxIndexedTreeNodeBase::ShiftRelativeLogPosition(int32_t ADelta) {
  if (ADelta == 0)
    return;
  FRelativeLogPosition = WrapAdd(FRelativeLogPosition, ADelta);
  ShiftEntriesLogPosition(-ADelta);
  CheckRelativeLogPosition();
}

void TdxIndexedTreeNodeBase::CheckRelativeFirstRunIndex() {
  if (FParent != nullptr &&
      (FRelativeFirstRunIndex < 0 || (FRelativeFirstRunIndex > 0 && IsParentsFirstChild())))
    FParent->ShiftRelativeFirstRunIndex(FRelativeFirstRunIndex);
}

void TdxIndexedTreeNodeBase::CheckRelativeLogPosition() {
  if (FParent != nullptr &&
      (FRelativeLogPosition < 0 || (FRelativeLogPosition > 0 && IsParentsFirstChild())))
    FParent->ShiftRelativeLogPosition(FRelativeLogPosition);
}

void TdxIndexedTreeNodeBase::ShiftOwnPosition(int32_t ADeltaLength, int32_t ADeltaRunIndex) {
  FRelativeLogPosition = WrapAdd(FRelativeLogPosition, ADeltaLength);
  FRelativeFirstRunIndex = WrapAdd(FRelativeFirstRunIndex, ADeltaRunIndex);
  FRelativeLastRunIndex = WrapAdd(FRelativeLastRunIndex, ADeltaRunIndex);
  if (FParent == nullptr)
    return;
  if (FRelativeFirstRunIndex < 0)
    FParent->ShiftRelativeFirstRunIndex(FRelativeFirstRunIndex);
  if (FRelativeLogPosition < 0)
    FParent->ShiftRelativeLogPosition(FRelativeLogPosition);
}

int32_t TdxIndexedTreeNodeBase::SplitPosition(int32_t AInsertAt) const {
  // An insertion at the end of the tree (an append, or the paragraph before
  // the final one, which is how a document is filled) leaves this node full
  // and starts the new one with its last entry: halving would leave every
  // node behind the filling point half empty, and move half of each one.
  // Inside the tree a node halves, so that insertions repeated at one place
  // find room on both sides.
  bool rightEdge = AInsertAt >= FMaxChildrenCount - 1;
  for (const TdxIndexedTreeNodeBase* node = this; rightEdge && node->FParent != nullptr;
       node = node->FParent)
    rightEdge = node->FParent->Children().Last() == node;
  return rightEdge ? FMaxChildrenCount - 1 : FMaxChildrenCount / 2;
}

template <class TNode, class TEntry, class TAdd>
std::unique_ptr<TNode> TdxIndexedTreeNodeBase::SplitOff(ObjectList<TEntry>& AEntries,
                                                        int32_t APivot, int32_t TEntry::*AIndex,
                                                        TAdd AAdd) {
  const TEntry* pivot = AEntries[APivot];
  int32_t pivotIndex = pivot->*AIndex;
  int32_t pivotFirstRun = pivot->FRelativeFirstRunIndex;
  int32_t pivotLastRun = pivot->FRelativeLastRunIndex;
  int32_t pivotLogPosition = pivot->FRelativeLogPosition;
  auto result = std::make_unique<TNode>(FMaxChildrenCount);
  result->FFirstRelativeIndex = WrapAdd(FFirstRelativeIndex, pivotIndex);
  result->FRelativeFirstRunIndex = WrapAdd(FRelativeFirstRunIndex, pivotFirstRun);
  result->FRelativeLastRunIndex = WrapAdd(FRelativeLastRunIndex, pivotLastRun);
  result->FRelativeLogPosition = WrapAdd(FRelativeLogPosition, pivotLogPosition);
  result->FParent = FParent;
  for (std::unique_ptr<TEntry>& moved : ExtractTail(AEntries, APivot)) {
    TEntry& entry = *moved;
    entry.*AIndex -= pivotIndex;
    entry.FRelativeFirstRunIndex = WrapSub(entry.FRelativeFirstRunIndex, pivotFirstRun);
    entry.FRelativeLastRunIndex = WrapSub(entry.FRelativeLastRunIndex, pivotLastRun);
    entry.FRelativeLogPosition = WrapSub(entry.FRelativeLogPosition, pivotLogPosition);
    AAdd(*result, std::move(moved));
  }
  return result;
}

// ---- TdxIndexedTreeNodeMiddleLevel ----------------------------------------

TdxIndexedTreeNodeMiddleLevel::TdxIndexedTreeNodeMiddleLevel(int32_t AMaxChildrenCount)
    : TdxIndexedTreeNodeBase(AMaxChildrenCount) {
  // Nodes fill up to their fan-out (a loaded document's do): one allocation.
  FChildren.Reserve(AMaxChildrenCount);
}

TdxIndexedTreeNodeMiddleLevel::~TdxIndexedTreeNodeMiddleLevel() = default;

void TdxIndexedTreeNodeMiddleLevel::AddChild(std::unique_ptr<TdxIndexedTreeNodeBase> AChild) {
  InsertChild(FChildren.Count(), std::move(AChild));
}

void TdxIndexedTreeNodeMiddleLevel::InsertChild(int32_t APosition,
                                                std::unique_ptr<TdxIndexedTreeNodeBase> AChild) {
  AChild->FParent = this;
  FChildren.Insert(APosition, std::move(AChild));
}

int32_t TdxIndexedTreeNodeMiddleLevel::ChildPositionOf(int32_t ARelativeIndex) const {
  for (int32_t i = FChildren.Count() - 1; i >= 0; --i)
    if (FChildren[i]->FFirstRelativeIndex <= ARelativeIndex)
      return i;
  // The first child starts at relative index 0; anything else is a broken tree.
  RaiseInternalError();
}

std::unique_ptr<TdxIndexedTreeNodeBase>
TdxIndexedTreeNodeMiddleLevel::Insert(int32_t ARelativeIndex,
                                      std::unique_ptr<TdxCustomParagraph> AItem) {
  int32_t position = ChildPositionOf(ARelativeIndex);
  for (int32_t i = position + 1; i < FChildren.Count(); ++i)
    ++FChildren[i]->FFirstRelativeIndex;
  TdxIndexedTreeNodeBase* child = FChildren[position];
  std::unique_ptr<TdxIndexedTreeNodeBase> sibling =
      child->Insert(ARelativeIndex - child->FFirstRelativeIndex, std::move(AItem));
  if (!sibling)
    return nullptr;
  int32_t place = position + 1;
  if (FChildren.Count() < FMaxChildrenCount) {
    InsertChild(place, std::move(sibling));
    return nullptr;
  }
  const int32_t half = SplitPosition(place);
  std::unique_ptr<TdxIndexedTreeNodeMiddleLevel> splitOff = Split(half);
  if (place > half) {
    // Rebase the sibling from this node to the split-off one.
    sibling->FFirstRelativeIndex -= splitOff->FFirstRelativeIndex - FFirstRelativeIndex;
    sibling->FRelativeFirstRunIndex =
        WrapSub(sibling->FRelativeFirstRunIndex,
                WrapSub(splitOff->FRelativeFirstRunIndex, FRelativeFirstRunIndex));
    sibling->FRelativeLastRunIndex =
        WrapSub(sibling->FRelativeLastRunIndex,
                WrapSub(splitOff->FRelativeLastRunIndex, FRelativeLastRunIndex));
    sibling->FRelativeLogPosition =
        WrapSub(sibling->FRelativeLogPosition,
                WrapSub(splitOff->FRelativeLogPosition, FRelativeLogPosition));
    splitOff->InsertChild(place - half, std::move(sibling));
  } else
    InsertChild(place, std::move(sibling));
  return splitOff;
}

std::unique_ptr<TdxIndexedTreeNodeMiddleLevel>
TdxIndexedTreeNodeMiddleLevel::Split(int32_t APivot) {
  return SplitOff<TdxIndexedTreeNodeMiddleLevel>(
      FChildren, APivot, &TdxIndexedTreeNodeBase::FFirstRelativeIndex,
      [](TdxIndexedTreeNodeMiddleLevel& ANode, std::unique_ptr<TdxIndexedTreeNodeBase> AChild) {
        ANode.AddChild(std::move(AChild));
      });
}

bool TdxIndexedTreeNodeMiddleLevel::RemoveAt(int32_t ARelativeIndex,
                                             std::unique_ptr<TdxCustomParagraph>& ARemoved) {
  int32_t position = ChildPositionOf(ARelativeIndex);
  for (int32_t i = position + 1; i < FChildren.Count(); ++i)
    --FChildren[i]->FFirstRelativeIndex;
  TdxIndexedTreeNodeBase* child = FChildren[position];
  if (child->RemoveAt(ARelativeIndex - child->FFirstRelativeIndex, ARemoved)) {
    FChildren.Delete(position);
    if (position == 0 && !FChildren.Empty()) {
      const TdxIndexedTreeNodeBase* first = FChildren.First();
      if (first->FRelativeFirstRunIndex > 0)
        ShiftRelativeFirstRunIndex(first->FRelativeFirstRunIndex);
      if (first->FRelativeLogPosition > 0)
        ShiftRelativeLogPosition(first->FRelativeLogPosition);
    }
  }
  return FChildren.Empty();
}

TdxCustomParagraph* TdxIndexedTreeNodeMiddleLevel::FindItemByIndex(int32_t ARelativeIndex) const {
  const TdxIndexedTreeNodeBase* child = FChildren[ChildPositionOf(ARelativeIndex)];
  return child->FindItemByIndex(ARelativeIndex - child->FFirstRelativeIndex);
}

TdxCustomParagraph* TdxIndexedTreeNodeMiddleLevel::First() const {
  return FChildren.Empty() ? nullptr : FChildren.First()->First();
}

TdxCustomParagraph* TdxIndexedTreeNodeMiddleLevel::Last() const {
  return FChildren.Empty() ? nullptr : FChildren.Last()->Last();
}

void TdxIndexedTreeNodeMiddleLevel::RecalcParagraphsPositionsCore(int32_t ARelativeFrom,
                                                                  int32_t ARelativeTo,
                                                                  int32_t ATotalDescendantCount,
                                                                  int32_t ADeltaLength,
                                                                  int32_t ADeltaRunIndex) {
  if (ARelativeFrom <= 0 && ARelativeTo >= ATotalDescendantCount - 1) {
    ShiftOwnPosition(ADeltaLength, ADeltaRunIndex);
    return;
  }
  int32_t from = std::max(ARelativeFrom, 0);
  int32_t to = std::min(ARelativeTo, ATotalDescendantCount - 1);
  int32_t bound = ATotalDescendantCount;
  for (int32_t i = FChildren.Count() - 1; i >= 0; --i) {
    TdxIndexedTreeNodeBase* child = FChildren[i];
    int32_t first = child->FFirstRelativeIndex;
    if (first > to)
      continue;
    child->RecalcParagraphsPositionsCore(from - first, to - first, bound - first, ADeltaLength,
                                         ADeltaRunIndex);
    bound = first;
    if (from >= bound)
      break;
  }
}

void TdxIndexedTreeNodeMiddleLevel::OnEndMultipleRunSplit() {
  for (TdxIndexedTreeNodeBase* child : FChildren)
    child->OnEndMultipleRunSplit();
  if (FChildren.Empty())
    return;
  ShiftRelativeFirstRunIndex(FChildren.First()->FRelativeFirstRunIndex);
  ShiftRelativeLogPosition(FChildren.First()->FRelativeLogPosition);
}

TdxCustomParagraph* TdxIndexedTreeNodeMiddleLevel::SearchByLogPosition(int64_t ARemaining,
                                                                       bool& AIsLastPath) const {
  for (int32_t i = FChildren.Count() - 1; i >= 0; --i) {
    const TdxIndexedTreeNodeBase* child = FChildren[i];
    if (child->FRelativeLogPosition <= ARemaining)
      return child->SearchByLogPosition(ARemaining - child->FRelativeLogPosition, AIsLastPath);
    AIsLastPath = false;
  }
  return nullptr;
}

void TdxIndexedTreeNodeMiddleLevel::ForEach(
    const std::function<void(TdxCustomParagraph*)>& AAction) const {
  for (const TdxIndexedTreeNodeBase* child : FChildren)
    child->ForEach(AAction);
}

void TdxIndexedTreeNodeMiddleLevel::ShiftEntriesFirstRunIndex(int32_t ADelta) {
  for (TdxIndexedTreeNodeBase* child : FChildren)
    child->FRelativeFirstRunIndex = WrapAdd(child->FRelativeFirstRunIndex, ADelta);
}

void TdxIndexedTreeNodeMiddleLevel::ShiftEntriesLogPosition(int32_t ADelta) {
  for (TdxIndexedTreeNodeBase* child : FChildren)
    child->FRelativeLogPosition = WrapAdd(child->FRelativeLogPosition, ADelta);
}

// ---- TdxIndexedTreeNodeLeafLevel ------------------------------------------

TdxIndexedTreeNodeLeafLevel::TdxIndexedTreeNodeLeafLevel(int32_t AMaxChildrenCount)
    : TdxIndexedTreeNodeBase(AMaxChildrenCount) {
  // Nodes fill up to their fan-out (a loaded document's do): one allocation.
  FItems.Reserve(AMaxChildrenCount);
}

TdxIndexedTreeNodeLeafLevel::~TdxIndexedTreeNodeLeafLevel() = default;

void TdxIndexedTreeNodeLeafLevel::InsertCore(int32_t ARelativeIndex,
                                             std::unique_ptr<TdxCustomParagraph> AItem) {
  for (int32_t i = ARelativeIndex; i < FItems.Count(); ++i)
    FItems[i]->ShiftRelativeIndex(1);
  AItem->FParent = this;
  AItem->FRelativeIndex = ARelativeIndex;
  FItems.Insert(ARelativeIndex, std::move(AItem));
}

std::unique_ptr<TdxIndexedTreeNodeBase>
TdxIndexedTreeNodeLeafLevel::Insert(int32_t ARelativeIndex,
                                    std::unique_ptr<TdxCustomParagraph> AItem) {
  if (FItems.Count() < FMaxChildrenCount) {
    InsertCore(ARelativeIndex, std::move(AItem));
    return nullptr;
  }
  const int32_t half = SplitPosition(ARelativeIndex);
  std::unique_ptr<TdxIndexedTreeNodeLeafLevel> splitOff = Split(half);
  if (ARelativeIndex > half)
    splitOff->InsertCore(ARelativeIndex - half, std::move(AItem));
  else {
    InsertCore(ARelativeIndex, std::move(AItem));
    ++splitOff->FFirstRelativeIndex;
  }
  return splitOff;
}

std::unique_ptr<TdxIndexedTreeNodeLeafLevel> TdxIndexedTreeNodeLeafLevel::Split(int32_t APivot) {
  return SplitOff<TdxIndexedTreeNodeLeafLevel>(
      FItems, APivot, &TdxCustomParagraph::FRelativeIndex,
      [](TdxIndexedTreeNodeLeafLevel& ANode, std::unique_ptr<TdxCustomParagraph> AItem) {
        AItem->FParent = &ANode;
        ANode.FItems.Add(std::move(AItem));
      });
}

bool TdxIndexedTreeNodeLeafLevel::RemoveAt(int32_t ARelativeIndex,
                                           std::unique_ptr<TdxCustomParagraph>& ARemoved) {
  if (ARelativeIndex < 0 || ARelativeIndex >= FItems.Count())
    RaiseInternalError();
  FItems[ARelativeIndex]->FParent = nullptr;
  if (FItems.Count() == 1) {
    ARemoved = FItems.Extract(0);
    return true;
  }
  for (int32_t i = ARelativeIndex + 1; i < FItems.Count(); ++i)
    FItems[i]->ShiftRelativeIndex(-1);
  ARemoved = FItems.Extract(ARelativeIndex);
  if (ARelativeIndex == 0) {
    const TdxCustomParagraph* first = FItems.First();
    if (first->FRelativeFirstRunIndex > 0)
      ShiftRelativeFirstRunIndex(first->FRelativeFirstRunIndex);
    if (first->FRelativeLogPosition > 0)
      ShiftRelativeLogPosition(first->FRelativeLogPosition);
  }
  return false;
}

TdxCustomParagraph* TdxIndexedTreeNodeLeafLevel::FindItemByIndex(int32_t ARelativeIndex) const {
  if (ARelativeIndex < 0 || ARelativeIndex >= FItems.Count())
    RaiseInternalError();
  return FItems[ARelativeIndex];
}

TdxCustomParagraph* TdxIndexedTreeNodeLeafLevel::First() const {
  return FItems.Empty() ? nullptr : FItems.First();
}

TdxCustomParagraph* TdxIndexedTreeNodeLeafLevel::Last() const {
  return FItems.Empty() ? nullptr : FItems.Last();
}

void TdxIndexedTreeNodeLeafLevel::RecalcParagraphsPositionsCore(int32_t ARelativeFrom,
                                                                int32_t ARelativeTo,
                                                                int32_t ATotalDescendantCount,
                                                                int32_t ADeltaLength,
                                                                int32_t ADeltaRunIndex) {
  if (FItems.Empty())
    return;
  if (ARelativeFrom <= 0 && ARelativeTo >= ATotalDescendantCount - 1 &&
      FItems.First()->FRelativeFirstRunIndex == 0) {
    ShiftOwnPosition(ADeltaLength, ADeltaRunIndex);
    return;
  }
  int32_t from = std::max(ARelativeFrom, 0);
  int32_t to = std::min(ARelativeTo, FItems.Count() - 1);
  for (int32_t i = from; i <= to; ++i)
    FItems[i]->ShiftRelativePosition(ADeltaLength, ADeltaRunIndex, ADeltaRunIndex);
}

void TdxIndexedTreeNodeLeafLevel::OnEndMultipleRunSplit() {
  if (FItems.Empty())
    return;
  ShiftRelativeFirstRunIndex(FItems.First()->FRelativeFirstRunIndex);
  ShiftRelativeLogPosition(FItems.First()->FRelativeLogPosition);
}

TdxCustomParagraph* TdxIndexedTreeNodeLeafLevel::SearchByLogPosition(int64_t ARemaining,
                                                                     bool& AIsLastPath) const {
  for (int32_t i = FItems.Count() - 1; i >= 0; --i) {
    TdxCustomParagraph* item = FItems[i];
    if (item->FRelativeLogPosition <= ARemaining)
      return item;
    AIsLastPath = false;
  }
  return nullptr;
}

void TdxIndexedTreeNodeLeafLevel::ForEach(
    const std::function<void(TdxCustomParagraph*)>& AAction) const {
  for (TdxCustomParagraph* item : FItems)
    AAction(item);
}

void TdxIndexedTreeNodeLeafLevel::EnsureValidRelativeFirstRunIndex(TdxCustomParagraph* AParagraph) {
  int32_t offset = AParagraph->FRelativeFirstRunIndex;
  if (offset < 0 || (offset > 0 && AParagraph->FRelativeIndex == 0))
    ShiftRelativeFirstRunIndex(offset);
}

void TdxIndexedTreeNodeLeafLevel::EnsureValidRelativeLogPosition(TdxCustomParagraph* AParagraph) {
  int32_t offset = AParagraph->FRelativeLogPosition;
  if (offset < 0 || (offset > 0 && AParagraph->FRelativeIndex == 0))
    ShiftRelativeLogPosition(offset);
}

void TdxIndexedTreeNodeLeafLevel::ShiftEntriesFirstRunIndex(int32_t ADelta) {
  for (TdxCustomParagraph* item : FItems)
    item->FRelativeFirstRunIndex = WrapAdd(item->FRelativeFirstRunIndex, ADelta);
}

void TdxIndexedTreeNodeLeafLevel::ShiftEntriesLogPosition(int32_t ADelta) {
  for (TdxCustomParagraph* item : FItems)
    item->FRelativeLogPosition = WrapAdd(item->FRelativeLogPosition, ADelta);
}

// ---- Collections ----------------------------------------------------------

TdxParagraphBaseCollection::~TdxParagraphBaseCollection() = default;

TdxIndexedTree::TdxIndexedTree(int32_t AMaxChildrenCount) : FMaxChildrenCount(AMaxChildrenCount) {
  // A fan-out below 2 cannot split a full node into two.
  if (AMaxChildrenCount < 2)
    RaiseInvalidArgumentInt(u"maxChildrenCount", AMaxChildrenCount);
  FRoot = std::make_unique<TdxIndexedTreeNodeLeafLevel>(FMaxChildrenCount);
}

TdxIndexedTree::~TdxIndexedTree() = default;

TdxParagraphBase* TdxIndexedTree::GetItemBase(int32_t AIndex) const {
  return FindItemByIndex(AIndex);
}

TdxCustomParagraph* TdxIndexedTree::FindItemByIndex(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= FCount)
    RaiseInvalidArgumentInt(u"Index", AIndex);
  return AIndex == FCount - 1 ? FLast : FRoot->FindItemByIndex(AIndex);
}

void TdxIndexedTree::Insert(int32_t AIndex, std::unique_ptr<TdxCustomParagraph> AItem) {
  if (AIndex < 0 || AIndex > FCount)
    RaiseInvalidArgumentInt(u"Index", AIndex);
  if (!AItem || AItem->Parent() != nullptr)
    RaiseInternalError();
  ++FCount;
  TdxCustomParagraph* item = AItem.get();
  std::unique_ptr<TdxIndexedTreeNodeBase> sibling = FRoot->Insert(AIndex, std::move(AItem));
  if (AIndex == FCount - 1)
    FLast = item;
  ItemInserted(AIndex);
  if (!sibling)
    return;
  // The new root takes over the old root's offsets so that its first child
  // starts at offset 0 like every other first child.
  auto root = std::make_unique<TdxIndexedTreeNodeMiddleLevel>(FMaxChildrenCount);
  root->FRelativeFirstRunIndex = FRoot->FRelativeFirstRunIndex;
  root->FRelativeLastRunIndex = FRoot->FRelativeLastRunIndex;
  root->FRelativeLogPosition = FRoot->FRelativeLogPosition;
  sibling->FRelativeFirstRunIndex =
      WrapSub(sibling->FRelativeFirstRunIndex, FRoot->FRelativeFirstRunIndex);
  sibling->FRelativeLastRunIndex =
      WrapSub(sibling->FRelativeLastRunIndex, FRoot->FRelativeLastRunIndex);
  sibling->FRelativeLogPosition =
      WrapSub(sibling->FRelativeLogPosition, FRoot->FRelativeLogPosition);
  FRoot->FRelativeFirstRunIndex = 0;
  FRoot->FRelativeLastRunIndex = 0;
  FRoot->FRelativeLogPosition = 0;
  root->AddChild(std::move(FRoot));
  root->AddChild(std::move(sibling));
  FRoot = std::move(root);
}

void TdxIndexedTree::Add(std::unique_ptr<TdxCustomParagraph> AItem) {
  Insert(FCount, std::move(AItem));
}

void TdxIndexedTree::AddRange(std::vector<std::unique_ptr<TdxCustomParagraph>> AItems) {
  for (std::unique_ptr<TdxCustomParagraph>& item : AItems)
    Add(std::move(item));
}

std::unique_ptr<TdxCustomParagraph> TdxIndexedTree::RemoveAt(int32_t AIndex) {
  if (AIndex < 0 || AIndex >= FCount)
    RaiseInvalidArgumentInt(u"Index", AIndex);
  ItemRemoved(AIndex);
  --FCount;
  std::unique_ptr<TdxCustomParagraph> removed;
  if (FRoot->RemoveAt(AIndex, removed))
    FRoot = std::make_unique<TdxIndexedTreeNodeLeafLevel>(FMaxChildrenCount);
  if (AIndex == FCount)
    FLast = FRoot->Last();
  return removed;
}

void TdxIndexedTree::Clear() {
  FRoot = std::make_unique<TdxIndexedTreeNodeLeafLevel>(FMaxChildrenCount);
  FCount = 0;
  FLast = nullptr;
}

int32_t TdxIndexedTree::IndexOf(const TdxCustomParagraph* AItem) const {
  // A paragraph belongs to at most one tree, so its own path answers.
  if (AItem == nullptr || AItem->Parent() == nullptr)
    return -1;
  const TdxIndexedTreeNodeBase* node = AItem->Parent();
  while (node->Parent() != nullptr)
    node = node->Parent();
  return node == FRoot.get() ? AItem->Index() : -1;
}

void TdxIndexedTree::ForEach(const std::function<void(TdxCustomParagraph*)>& AAction) const {
  FRoot->ForEach(AAction);
}

namespace {

// The node's paragraphs AFrom .. ATo (relative to the node, either end may
// lie outside it), in order: one descent, then the leaves side by side.
void CollectRange(const TdxIndexedTreeNodeBase* ANode, int32_t AFrom, int32_t ATo,
                  std::vector<TdxCustomParagraph*>& AResult) {
  if (auto leaf = dynamic_cast<const TdxIndexedTreeNodeLeafLevel*>(ANode)) {
    const int32_t last = std::min(ATo, leaf->EntryCount() - 1);
    for (int32_t i = std::max(AFrom, 0); i <= last; ++i)
      AResult.push_back(leaf->Items()[i]);
    return;
  }
  const TdxIndexedTreeNodeBaseList& children =
      static_cast<const TdxIndexedTreeNodeMiddleLevel*>(ANode)->Children();
  for (int32_t i = 0; i < children.Count(); ++i) {
    const int32_t first = children[i]->FirstRelativeIndex();
    if (first > ATo)
      break;
    if (i + 1 < children.Count() && children[i + 1]->FirstRelativeIndex() <= AFrom)
      continue;
    CollectRange(children[i], AFrom - first, ATo - first, AResult);
  }
}

} // namespace

std::vector<TdxCustomParagraph*> TdxIndexedTree::GetRange(int32_t AIndex, int32_t ACount) const {
  std::vector<TdxCustomParagraph*> result;
  if (ACount < 1)
    return result;
  // The first index outside the tree raises, as a lookup of it would.
  if (AIndex < 0)
    FindItemByIndex(AIndex);
  if (int64_t{AIndex} + ACount > FCount)
    FindItemByIndex(FCount);
  result.reserve(static_cast<size_t>(ACount));
  CollectRange(FRoot.get(), AIndex, AIndex + ACount - 1, result);
  return result;
}

TdxCustomParagraph* TdxIndexedTree::First() const {
  return FRoot->First();
}

TdxCustomParagraph* TdxIndexedTree::Last() const {
  return FLast;
}

TdxParagraphBase* TdxIndexedTree::GetFirstCore() const {
  return First();
}

TdxParagraphBase* TdxIndexedTree::GetLastCore() const {
  return Last();
}

// ---- TdxParagraphTreeCursor -----------------------------------------------

TdxParagraphTreeCursor::TdxParagraphTreeCursor(const TdxIndexedTree& ATree, int32_t AIndex) {
  if (AIndex < 0)
    RaiseInvalidArgumentInt(u"Index", AIndex);
  if (AIndex >= ATree.Count())
    return;
  Descend(ATree.Root(), Add({}, *ATree.Root()), AIndex);
}

TdxParagraphTreeCursor::TOffsets TdxParagraphTreeCursor::Add(const TOffsets& AParent,
                                                             const TdxIndexedTreeNodeBase& ANode) {
  return {WrapAdd(AParent.Index, ANode.FirstRelativeIndex()),
          WrapAdd(AParent.FirstRunIndex, ANode.RelativeFirstRunIndex()),
          WrapAdd(AParent.LastRunIndex, ANode.RelativeLastRunIndex()),
          WrapAdd(AParent.LogPosition, ANode.RelativeLogPosition())};
}

void TdxParagraphTreeCursor::Descend(const TdxIndexedTreeNodeBase* ANode, const TOffsets& AOffsets,
                                     int32_t ARelativeIndex) {
  TOffsets offsets = AOffsets;
  while (auto middle = dynamic_cast<const TdxIndexedTreeNodeMiddleLevel*>(ANode)) {
    const TdxIndexedTreeNodeBaseList& children = middle->Children();
    int32_t position = children.Count() - 1;
    while (position > 0 && children[position]->FirstRelativeIndex() > ARelativeIndex)
      --position;
    FPath.push_back({middle, offsets, position});
    ANode = children[position];
    ARelativeIndex -= ANode->FirstRelativeIndex();
    offsets = Add(offsets, *ANode);
  }
  FLeaf = static_cast<const TdxIndexedTreeNodeLeafLevel*>(ANode);
  FLeafOffsets = offsets;
  FPosition = ARelativeIndex;
  if (FPosition >= FLeaf->EntryCount())
    MoveToNextLeaf();
}

TdxCustomParagraph* TdxParagraphTreeCursor::Current() const {
  return FLeaf ? FLeaf->Items()[FPosition] : nullptr;
}

int32_t TdxParagraphTreeCursor::Index() const {
  return WrapAdd(FLeafOffsets.Index, Current()->RelativeIndex());
}

int32_t TdxParagraphTreeCursor::FirstRunIndex() const {
  return WrapAdd(FLeafOffsets.FirstRunIndex, Current()->RelativeFirstRunIndex());
}

int32_t TdxParagraphTreeCursor::LastRunIndex() const {
  return WrapAdd(FLeafOffsets.LastRunIndex, Current()->RelativeLastRunIndex());
}

int32_t TdxParagraphTreeCursor::LogPosition() const {
  return WrapAdd(FLeafOffsets.LogPosition, Current()->RelativeLogPosition());
}

void TdxParagraphTreeCursor::MoveNext() {
  if (!FLeaf)
    return;
  if (++FPosition < FLeaf->EntryCount())
    return;
  MoveToNextLeaf();
}

void TdxParagraphTreeCursor::MoveToNextLeaf() {
  FLeaf = nullptr;
  while (!FPath.empty()) {
    TLevel& level = FPath.back();
    if (++level.Position >= level.Node->EntryCount()) {
      FPath.pop_back();
      continue;
    }
    const TdxIndexedTreeNodeBase* child = level.Node->Children()[level.Position];
    const TOffsets offsets = Add(level.Offsets, *child);
    Descend(child, offsets, 0);
    return;
  }
}

// ---- TdxParagraphIndexedTree ----------------------------------------------

int32_t TdxParagraphIndexedTree::SearchByLogPosition(int32_t ALogPosition) const {
  if (ALogPosition < 0)
    return -1;
  // The root's own offset counts too: shifting every paragraph moves only it.
  int64_t remaining = static_cast<int64_t>(ALogPosition) - FRoot->RelativeLogPosition();
  bool isLastPath = true;
  TdxCustomParagraph* candidate =
      remaining < 0 ? nullptr : FRoot->SearchByLogPosition(remaining, isLastPath);
  if (candidate == nullptr) {
    // Before the first paragraph (or an empty tree): insert at index 0. A
    // miss below the root can only come from a broken tree.
    if (FCount > 0 && remaining >= 0)
      RaiseInternalError();
    return ~0;
  }
  if (isLastPath && candidate->EndLogPosition() < ALogPosition)
    return ~FCount;
  return candidate->Index();
}

void TdxParagraphIndexedTree::RecalcParagraphsPositionsCore(int32_t AFrom, int32_t ATo,
                                                            int32_t ADeltaLength,
                                                            int32_t ADeltaRunIndex) {
  int32_t from = std::max(AFrom, 0);
  int32_t to = std::min(ATo, FCount - 1);
  if (to < from)
    return;
  FRoot->RecalcParagraphsPositionsCore(from, to, FCount, ADeltaLength, ADeltaRunIndex);
}

// ---- TdxCustomParagraphCollection -----------------------------------------

void TdxCustomParagraphCollection::OnEndMultipleRunSplit() {
  FRoot->OnEndMultipleRunSplit();
}

} // namespace zendrel
