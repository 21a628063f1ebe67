// The document API's numbering: list definitions (abstract lists), the
// lists paragraphs refer to, their levels, the predefined definitions new
// lists are copied from, and the two collections of the document root. The
// objects read and write the model lists directly, so every change is
// undoable. Once the document is replaced, every object handed out raises
// "Error: this document is no longer valid".
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/api/ApiLists.h"
#include "engine/api/ApiObject.h"
#include "engine/api/ContentApi.h"

namespace zendrel {

class IdxListLevel;
class IdxOverrideListLevel;
class TdxAbstractNumberingList;
class TdxListLevel;
class TdxNativeDocument;
class TdxNumberingList;
class TdxNumberingListBaseImpl;
class TdxOverrideListLevel;

// What every list and level object shares: its document and whether the
// lists it was taken from are still the document's.
class TdxNativeNumberingObject {
protected:
  TdxNativeNumberingObject(TdxNativeDocument* ADocument, std::shared_ptr<const bool> AIsValid)
      : FDocument(ADocument), FIsValid(std::move(AIsValid)) {}
  void CheckValid() const;
  // The same check, for the formatting objects of a level.
  TdxNativeValidity Validity() const;
  // Handed on to the objects this one makes.
  const std::shared_ptr<const bool>& IsValidFlag() const { return FIsValid; }

  TdxNativeDocument* FDocument;

private:
  std::shared_ptr<const bool> FIsValid;
};

class TdxNativeListLevel : public InterfacedObject,
                           public virtual IdxRichEditListLevel,
                           protected TdxNativeNumberingObject {
public:
  TdxNativeListLevel(TdxNativeDocument* ADocument, IdxListLevel* AInnerListLevel,
                     std::shared_ptr<const bool> AIsValid)
      : TdxNativeNumberingObject(ADocument, std::move(AIsValid)), FInnerListLevel(AInnerListLevel) {
  }

  IdxListLevel* InnerListLevel() const { return FInnerListLevel; }

#define ZENDREL_API_LIST_LEVEL_VALUE(Type, Name, ModelName)                                        \
  Type Name() override;                                                                            \
  void Set##Name(Type AValue) override;
  ZENDREL_API_LIST_LEVEL_VALUES(ZENDREL_API_LIST_LEVEL_VALUE)
#undef ZENDREL_API_LIST_LEVEL_VALUE
  bool BulletLevel() override;
  IntfPtr<IdxRichEditCharacterPropertiesBase> CharacterProperties() override;
  IntfPtr<IdxRichEditParagraphPropertiesBase> ParagraphProperties() override;
  IntfPtr<IdxRichEditParagraphStyle> ParagraphStyle() override;
  void SetParagraphStyle(const IntfPtr<IdxRichEditParagraphStyle>& AValue) override;

private:
  // The complete level that holds the formatting: a numbering list's level
  // that shows its definition's level answers that one.
  TdxListLevel* OwnerLevel() const;

  IdxListLevel* FInnerListLevel;
  IntfPtr<IdxRichEditCharacterPropertiesBase> FCharacterProperties;
  IntfPtr<IdxRichEditParagraphPropertiesBase> FParagraphProperties;
};

class TdxNativeOverrideListLevel : public TdxNativeListLevel, public IdxRichEditOverrideListLevel {
public:
  TdxNativeOverrideListLevel(TdxNativeDocument* ADocument, IdxListLevel* AInnerListLevel,
                             std::shared_ptr<const bool> AIsValid);

  int32_t NewStart() override;
  bool OverrideStart() override;
  void SetNewStart(int32_t AValue) override;
  void SetOverrideStart(bool AValue) override;

private:
  IdxOverrideListLevel* FModelOverrideListLevel;
};

// The levels of one list; each read makes a new level object.
class TdxNativeReadOnlyListLevelCollection
    : public InterfacedObject,
      public IdxReadOnlyListLevelCollection<IdxRichEditListLevel>,
      private TdxNativeNumberingObject {
public:
  TdxNativeReadOnlyListLevelCollection(TdxNativeDocument* ADocument,
                                       TdxNumberingListBaseImpl* AList,
                                       std::shared_ptr<const bool> AIsValid)
      : TdxNativeNumberingObject(ADocument, std::move(AIsValid)), FList(AList) {}
  IntfPtr<IdxRichEditListLevel> GetItem(int32_t AIndex) override;
  int32_t Count() override;

private:
  TdxNumberingListBaseImpl* FList;
};

// A numbering list's own levels; each read makes a new level object.
class TdxNativeOverrideListLevelCollection
    : public InterfacedObject,
      public IdxRichEditListLevelCollection<IdxRichEditOverrideListLevel>,
      private TdxNativeNumberingObject {
public:
  TdxNativeOverrideListLevelCollection(TdxNativeDocument* ADocument,
                                       TdxNumberingList* AModelNumberingList,
                                       std::shared_ptr<const bool> AIsValid)
      : TdxNativeNumberingObject(ADocument, std::move(AIsValid)),
        FInnerNumberingList(AModelNumberingList) {}
  IntfPtr<IdxRichEditOverrideListLevel> GetItem(int32_t AIndex) override;
  int32_t Count() override;
  IntfPtr<IdxRichEditOverrideListLevel> Add() override;
  void Add(const IntfPtr<IdxRichEditOverrideListLevel>& ALevel) override;
  IntfPtr<IdxRichEditOverrideListLevel> CreateNew() override;

private:
  TdxNumberingList* FInnerNumberingList;
};

class TdxNativeAbstractNumberingList : public InterfacedObject,
                                       public IdxRichEditAbstractNumberingList,
                                       private TdxNativeNumberingObject {
public:
  TdxNativeAbstractNumberingList(TdxNativeDocument* ADocument, int32_t AInnerListIndex,
                                 std::shared_ptr<const bool> AIsValid)
      : TdxNativeNumberingObject(ADocument, std::move(AIsValid)), FInnerListIndex(AInnerListIndex) {
  }

  TdxNativeDocument* Document() const { return FDocument; }
  TdxAbstractNumberingList* InnerList() const;
  int32_t Id() override;
  IntfPtr<IdxReadOnlyListLevelCollection<IdxRichEditListLevel>> Levels() override;
  TdxRichEditNumberingType NumberingType() override;
  void SetId(int32_t AValue) override;
  void SetNumberingType(TdxRichEditNumberingType AValue) override;
  int32_t Index() override;

private:
  int32_t FInnerListIndex;
};

class TdxNativeNumberingList : public InterfacedObject,
                               public IdxRichEditNumberingList,
                               private TdxNativeNumberingObject {
public:
  TdxNativeNumberingList(TdxNativeDocument* ADocument, TdxNumberingList* AInnerList,
                         std::shared_ptr<const bool> AIsValid)
      : TdxNativeNumberingObject(ADocument, std::move(AIsValid)), FInnerNumberingList(AInnerList) {}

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
  IntfPtr<IdxRichEditListLevelCollection<IdxRichEditOverrideListLevel>> OverrideLevels() override;

private:
  TdxNumberingList* FInnerNumberingList;
  IntfPtr<IdxRichEditListLevelCollection<IdxRichEditOverrideListLevel>> FOverrideLevels;
};

// A predefined definition of the server's template document.
class TdxNativeTemplateAbstractNumberingList : public InterfacedObject,
                                               public IdxRichEditTemplateAbstractNumberingList,
                                               private TdxNativeNumberingObject {
public:
  TdxNativeTemplateAbstractNumberingList(TdxNativeDocument* ADocument,
                                         TdxRichEditNumberingType AType,
                                         std::shared_ptr<const bool> AIsValid)
      : TdxNativeNumberingObject(ADocument, std::move(AIsValid)), FType(AType) {}

  int32_t Id() override;
  IntfPtr<IdxReadOnlyListLevelCollection<IdxRichEditListLevel>> Levels() override;
  TdxRichEditNumberingType NumberingType() override;
  void SetId(int32_t AValue) override;
  void SetNumberingType(TdxRichEditNumberingType AValue) override;
  IntfPtr<IdxRichEditAbstractNumberingList> CreateNew() override;

private:
  TdxAbstractNumberingList* InnerList() const;

  TdxRichEditNumberingType FType;
};

class TdxNativeAbstractNumberingListCollection : public InterfacedObject,
                                                 public IdxRichEditAbstractNumberingListCollection {
public:
  explicit TdxNativeAbstractNumberingListCollection(TdxNativeDocument* ADocument)
      : FDocument(ADocument) {}
  IntfPtr<IdxRichEditAbstractNumberingList> GetItem(int32_t AIndex) override;
  int32_t Count() override;
  IntfPtr<IdxRichEditTemplateAbstractNumberingList> BulletedListTemplate() override;
  IntfPtr<IdxRichEditTemplateAbstractNumberingList> MultiLevelListTemplate() override;
  IntfPtr<IdxRichEditTemplateAbstractNumberingList> NumberedListTemplate() override;
  IntfPtr<IdxRichEditAbstractNumberingList> Add() override;
  void Add(const IntfPtr<IdxRichEditAbstractNumberingList>& AList) override;
  IntfPtr<IdxRichEditAbstractNumberingList> CreateNew() override { return Add(); }
  // Forgets the objects handed out, which raise from now on: the
  // document's lists were replaced.
  void Invalidate();

private:
  IntfPtr<IdxRichEditTemplateAbstractNumberingList>
  Template(IntfPtr<IdxRichEditTemplateAbstractNumberingList>& ATemplate,
           TdxRichEditNumberingType AType);

  TdxNativeDocument* FDocument;
  std::map<const void*, IntfPtr<TdxNativeAbstractNumberingList>> FCachedItems;
  IntfPtr<IdxRichEditTemplateAbstractNumberingList> FBulletedListTemplate;
  IntfPtr<IdxRichEditTemplateAbstractNumberingList> FMultiLevelListTemplate;
  IntfPtr<IdxRichEditTemplateAbstractNumberingList> FNumberedListTemplate;
  std::shared_ptr<bool> FIsValid = std::make_shared<bool>(true);
};

class TdxNativeNumberingListCollection : public InterfacedObject,
                                         public IdxRichEditNumberingListCollection {
public:
  explicit TdxNativeNumberingListCollection(TdxNativeDocument* ADocument);
  ~TdxNativeNumberingListCollection() override;
  IntfPtr<IdxRichEditNumberingList> GetItem(int32_t AIndex) override;
  int32_t Count() override;
  IntfPtr<IdxRichEditNumberingList> Add(int32_t AAbstractNumberingListIndex) override;
  void Add(const IntfPtr<IdxRichEditNumberingList>& AList) override;
  IntfPtr<IdxRichEditNumberingList> CreateNew(int32_t AAbstractNumberingListIndex) override {
    return Add(AAbstractNumberingListIndex);
  }
  // Forgets the objects handed out, which raise from now on, and frees the
  // levels made but never added to a list.
  void Invalidate();
  // The model list's index when it is one of this document's lists, else -1.
  int32_t IndexOf(const IntfPtr<IdxRichEditNumberingList>& AList) const;

  // A level made for a list but not added yet stays until the document is
  // replaced: its edits are undo steps that refer to it.
  TdxOverrideListLevel* KeepDetachedLevel(std::unique_ptr<TdxOverrideListLevel> ALevel);
  // Nil when ALevel is no level this collection keeps.
  std::unique_ptr<TdxOverrideListLevel> TakeDetachedLevel(const IdxListLevel* ALevel);

private:
  TdxNativeDocument* FDocument;
  std::map<const void*, IntfPtr<TdxNativeNumberingList>> FCachedItems;
  std::vector<std::unique_ptr<TdxOverrideListLevel>> FDetachedLevels;
  std::shared_ptr<bool> FIsValid = std::make_shared<bool>(true);
};

} // namespace zendrel
