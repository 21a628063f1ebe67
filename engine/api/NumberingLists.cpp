#include "engine/api/NumberingLists.h"

#include <memory>

#include "engine/api/ApiObject.h"
#include "engine/api/SubDocument.h"
#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListHelper.h"
#include "platform/ObjectList.h"

namespace zendrel {

// ---- Levels ---------------------------------------------------------------------------

#define ZENDREL_API_LIST_LEVEL_VALUE(Type, Name, ModelName)                                        \
  Type TdxNativeListLevel::Name() {                                                                \
    return FInnerListLevel->ListLevelProperties()->ModelName();                                    \
  }                                                                                                \
  void TdxNativeListLevel::Set##Name(Type AValue) {                                                \
    FInnerListLevel->ListLevelProperties()->Set##ModelName(AValue);                                \
  }
ZENDREL_API_LIST_LEVEL_VALUES(ZENDREL_API_LIST_LEVEL_VALUE)
#undef ZENDREL_API_LIST_LEVEL_VALUE

bool TdxNativeListLevel::BulletLevel() {
  return FInnerListLevel->BulletLevel();
}

IntfPtr<IdxRichEditListLevel> TdxNativeReadOnlyListLevelCollection::GetItem(int32_t AIndex) {
  if (AIndex < 0 || AIndex >= Count())
    RaiseListIndexError(AIndex);
  return IntfPtr<IdxRichEditListLevel>(new TdxNativeListLevel(FList->Levels()->GetItem(AIndex)));
}

int32_t TdxNativeReadOnlyListLevelCollection::Count() {
  return FList->Levels()->Count();
}

// ---- Lists ----------------------------------------------------------------------------

namespace {

IntfPtr<IdxReadOnlyListLevelCollection<IdxRichEditListLevel>>
LevelsOf(TdxNumberingListBaseImpl* AList) {
  return IntfPtr<IdxReadOnlyListLevelCollection<IdxRichEditListLevel>>(
      new TdxNativeReadOnlyListLevelCollection(AList));
}

void SetListType(TdxNumberingListBaseImpl* AList, TdxRichEditNumberingType AValue) {
  if (TdxNumberingListHelper::GetListType(AList) != AValue)
    TdxNumberingListHelper::SetListType(AList, AValue);
}

} // namespace

TdxAbstractNumberingList* TdxNativeAbstractNumberingList::InnerList() const {
  return (*FDocument->DocumentModel()->AbstractNumberingLists())[FInnerListIndex];
}

int32_t TdxNativeAbstractNumberingList::Id() {
  return InnerList()->Id();
}

void TdxNativeAbstractNumberingList::SetId(int32_t AValue) {
  InnerList()->SetId(AValue);
}

IntfPtr<IdxReadOnlyListLevelCollection<IdxRichEditListLevel>>
TdxNativeAbstractNumberingList::Levels() {
  return LevelsOf(InnerList());
}

TdxRichEditNumberingType TdxNativeAbstractNumberingList::NumberingType() {
  return TdxNumberingListHelper::GetListType(InnerList());
}

void TdxNativeAbstractNumberingList::SetNumberingType(TdxRichEditNumberingType AValue) {
  SetListType(InnerList(), AValue);
}

int32_t TdxNativeNumberingList::Id() {
  return FInnerNumberingList->Id();
}

void TdxNativeNumberingList::SetId(int32_t AValue) {
  FInnerNumberingList->SetId(AValue);
}

// The levels a list shows are those of its definition.
IntfPtr<IdxReadOnlyListLevelCollection<IdxRichEditListLevel>> TdxNativeNumberingList::Levels() {
  return LevelsOf(FInnerNumberingList->AbstractNumberingList());
}

TdxRichEditNumberingType TdxNativeNumberingList::NumberingType() {
  return TdxNumberingListHelper::GetListType(FInnerNumberingList);
}

void TdxNativeNumberingList::SetNumberingType(TdxRichEditNumberingType AValue) {
  SetListType(FInnerNumberingList, AValue);
}

int32_t TdxNativeNumberingList::AbstractNumberingListIndex() {
  return FDocument->DocumentModel()->AbstractNumberingLists()->IndexOf(
      FInnerNumberingList->AbstractNumberingList());
}

IntfPtr<IdxRichEditAbstractNumberingList> TdxNativeNumberingList::AbstractNumberingList() {
  return FDocument->AbstractNumberingLists()->GetItem(AbstractNumberingListIndex());
}

int32_t TdxNativeNumberingList::Index() {
  return FDocument->DocumentModel()->NumberingLists()->IndexOf(FInnerNumberingList);
}

// ---- Collections ----------------------------------------------------------------------

int32_t TdxNativeAbstractNumberingListCollection::Count() {
  return FDocument->DocumentModel()->AbstractNumberingLists()->Count();
}

IntfPtr<IdxRichEditAbstractNumberingList>
TdxNativeAbstractNumberingListCollection::GetItem(int32_t AIndex) {
  TdxAbstractNumberingListCollection* lists = FDocument->DocumentModel()->AbstractNumberingLists();
  if (AIndex < 0 || AIndex >= lists->Count())
    RaiseListIndexError(AIndex);
  // Keyed by the model list; an object made for another index is made anew.
  IntfPtr<TdxNativeAbstractNumberingList>& item = FCachedItems[(*lists)[AIndex]];
  if (!item || item->Index() != AIndex)
    item = IntfPtr<TdxNativeAbstractNumberingList>(
        new TdxNativeAbstractNumberingList(FDocument, AIndex));
  return IntfPtr<IdxRichEditAbstractNumberingList>(item.Get());
}

IntfPtr<IdxRichEditAbstractNumberingList> TdxNativeAbstractNumberingListCollection::Add() {
  TdxDocumentModel* model = FDocument->DocumentModel();
  auto list = std::make_unique<TdxAbstractNumberingList>(model);
  TdxAbstractNumberingList* added = list.get();
  {
    TdxModelUpdateScope update(model);
    model->AddAbstractNumberingListUsingHistory(std::move(list));
    added->SetId(added->GenerateNewId());
  }
  return GetItem(model->AbstractNumberingLists()->IndexOf(added));
}

int32_t TdxNativeNumberingListCollection::Count() {
  return FDocument->DocumentModel()->NumberingLists()->Count();
}

IntfPtr<IdxRichEditNumberingList> TdxNativeNumberingListCollection::GetItem(int32_t AIndex) {
  TdxNumberingListCollection* lists = FDocument->DocumentModel()->NumberingLists();
  if (AIndex < 0 || AIndex >= lists->Count())
    RaiseListIndexError(AIndex);
  TdxNumberingList* inner = lists->GetItem(AIndex);
  IntfPtr<TdxNativeNumberingList>& item = FCachedItems[inner];
  if (!item)
    item = IntfPtr<TdxNativeNumberingList>(new TdxNativeNumberingList(FDocument, inner));
  return IntfPtr<IdxRichEditNumberingList>(item.Get());
}

IntfPtr<IdxRichEditNumberingList>
TdxNativeNumberingListCollection::Add(int32_t AAbstractNumberingListIndex) {
  TdxDocumentModel* model = FDocument->DocumentModel();
  if (AAbstractNumberingListIndex < 0 ||
      AAbstractNumberingListIndex >= model->AbstractNumberingLists()->Count())
    RaiseInvalidArgumentInt(u"abstractNumberingListIndex", AAbstractNumberingListIndex);
  auto list = std::make_unique<TdxNumberingList>(model, AAbstractNumberingListIndex);
  TdxNumberingList* added = list.get();
  {
    TdxModelUpdateScope update(model);
    model->AddNumberingListUsingHistory(std::move(list));
  }
  return GetItem(model->NumberingLists()->IndexOf(added));
}

int32_t
TdxNativeNumberingListCollection::IndexOf(const IntfPtr<IdxRichEditNumberingList>& AList) const {
  auto* native = dynamic_cast<TdxNativeNumberingList*>(AList.Get());
  if (!native || native->Document() != FDocument)
    return -1;
  return FDocument->DocumentModel()->NumberingLists()->IndexOf(native->InnerList());
}

} // namespace zendrel
