// The document API's numbering: list definitions (abstract lists), the
// lists paragraphs refer to, their levels, and the two collections of the
// document root. The objects read and write the model lists directly, so
// every change is undoable.
#pragma once

#include <cstdint>
#include <map>

#include "engine/api/ApiLists.h"
#include "engine/api/ContentApi.h"

namespace zendrel {

class IdxListLevel;
class TdxAbstractNumberingList;
class TdxNativeDocument;
class TdxNumberingList;
class TdxNumberingListBaseImpl;

class TdxNativeListLevel : public InterfacedObject, public IdxRichEditListLevel {
public:
  explicit TdxNativeListLevel(IdxListLevel* AInnerListLevel) : FInnerListLevel(AInnerListLevel) {}

#define ZENDREL_API_LIST_LEVEL_VALUE(Type, Name, ModelName)                                        \
  Type Name() override;                                                                            \
  void Set##Name(Type AValue) override;
  ZENDREL_API_LIST_LEVEL_VALUES(ZENDREL_API_LIST_LEVEL_VALUE)
#undef ZENDREL_API_LIST_LEVEL_VALUE
  bool BulletLevel() override;

private:
  IdxListLevel* FInnerListLevel;
};

// The levels of one list; each read makes a new level object.
class TdxNativeReadOnlyListLevelCollection
    : public InterfacedObject,
      public IdxReadOnlyListLevelCollection<IdxRichEditListLevel> {
public:
  explicit TdxNativeReadOnlyListLevelCollection(TdxNumberingListBaseImpl* AList) : FList(AList) {}
  IntfPtr<IdxRichEditListLevel> GetItem(int32_t AIndex) override;
  int32_t Count() override;

private:
  TdxNumberingListBaseImpl* FList;
};

class TdxNativeAbstractNumberingList : public InterfacedObject,
                                       public IdxRichEditAbstractNumberingList {
public:
  TdxNativeAbstractNumberingList(TdxNativeDocument* ADocument, int32_t AInnerListIndex)
      : FDocument(ADocument), FInnerListIndex(AInnerListIndex) {}

  TdxAbstractNumberingList* InnerList() const;
  int32_t Id() override;
  IntfPtr<IdxReadOnlyListLevelCollection<IdxRichEditListLevel>> Levels() override;
  TdxRichEditNumberingType NumberingType() override;
  void SetId(int32_t AValue) override;
  void SetNumberingType(TdxRichEditNumberingType AValue) override;
  int32_t Index() override { return FInnerListIndex; }

private:
  TdxNativeDocument* FDocument;
  int32_t FInnerListIndex;
};

class TdxNativeNumberingList : public InterfacedObject, public IdxRichEditNumberingList {
public:
  TdxNativeNumberingList(TdxNativeDocument* ADocument, TdxNumberingList* AInnerList)
      : FDocument(ADocument), FInnerNumberingList(AInnerList) {}

  TdxNativeDocument* Document() const { return FDocument; }
  TdxNumberingList* InnerList() const { return FInnerNumberingList; }
  int32_t Id() override;
  IntfPtr<IdxReadOnlyListLevelCollection<IdxRichEditListLevel>> Levels() override;
  TdxRichEditNumberingType NumberingType() override;
  void SetId(int32_t AValue) override;
  void SetNumberingType(TdxRichEditNumberingType AValue) override;
  IntfPtr<IdxRichEditAbstractNumberingList> AbstractNumberingList() override;
  int32_t AbstractNumberingListIndex() override;
  int32_t Index() override;

private:
  TdxNativeDocument* FDocument;
  TdxNumberingList* FInnerNumberingList;
};

class TdxNativeAbstractNumberingListCollection : public InterfacedObject,
                                                 public IdxRichEditAbstractNumberingListCollection {
public:
  explicit TdxNativeAbstractNumberingListCollection(TdxNativeDocument* ADocument)
      : FDocument(ADocument) {}
  IntfPtr<IdxRichEditAbstractNumberingList> GetItem(int32_t AIndex) override;
  int32_t Count() override;
  IntfPtr<IdxRichEditAbstractNumberingList> Add() override;
  // Forgets the objects handed out: the document's lists were replaced.
  void Invalidate() { FCachedItems.clear(); }

private:
  TdxNativeDocument* FDocument;
  std::map<const void*, IntfPtr<TdxNativeAbstractNumberingList>> FCachedItems;
};

class TdxNativeNumberingListCollection : public InterfacedObject,
                                         public IdxRichEditNumberingListCollection {
public:
  explicit TdxNativeNumberingListCollection(TdxNativeDocument* ADocument) : FDocument(ADocument) {}
  IntfPtr<IdxRichEditNumberingList> GetItem(int32_t AIndex) override;
  int32_t Count() override;
  IntfPtr<IdxRichEditNumberingList> Add(int32_t AAbstractNumberingListIndex) override;
  void Invalidate() { FCachedItems.clear(); }
  // The model list's index when it is one of this document's lists, else -1.
  int32_t IndexOf(const IntfPtr<IdxRichEditNumberingList>& AList) const;

private:
  TdxNativeDocument* FDocument;
  std::map<const void*, IntfPtr<TdxNativeNumberingList>> FCachedItems;
};

} // namespace zendrel
