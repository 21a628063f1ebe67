// List levels: a complete level (its own list-level values, paragraph,
// character and tab formatting and paragraph style), the override level a
// numbering list puts in place of its abstract list's level, and the
// reference level that answers everything with the abstract list's level.
// The level collection of a list owns its levels.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/ParagraphPropertiesContainer.h"
#include "engine/formatting/UniqueItemsCache.h"
#include "platform/core/Interface.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

class TdxBorderInfo;
class TdxCustomDocumentModel;
class TdxCustomPieceTable;
class TdxListLevel;
class TdxListLevelProperties;
class TdxMergedCharacterProperties;
class TdxMergedParagraphProperties;
class TdxNumberingList;
class TdxParagraphProperties;
class TdxParagraphStyle;
class TdxTabProperties;

class IdxListLevel : public virtual IInterface {
public:
  virtual TdxCustomDocumentModel* DocumentModel() const = 0;
  virtual TdxListLevelProperties* ListLevelProperties() const = 0;
  virtual TdxParagraphProperties* ParagraphProperties() const = 0;
  virtual TdxParagraphStyle* ParagraphStyle() const = 0;
  virtual TdxCharacterProperties* CharacterProperties() const = 0;
  virtual bool BulletLevel() const = 0;
  virtual TdxTabProperties* Tabs() const = 0;
};

class IdxInternalListLevel : public virtual IdxListLevel {
public:
  // The font that draws the level's number, in the model's font cache.
  virtual int32_t FontCacheIndex() const = 0;
};

// The restart values of a numbering list's level.
class IdxOverrideListLevel : public virtual IdxListLevel {
public:
  virtual int32_t NewStart() const = 0;
  virtual bool OverrideStart() const = 0;
  virtual void SetNewStart(int32_t AValue) = 0;
  virtual void SetOverrideStart(bool AValue) = 0;
};

// The character values and the paragraph values of a level read through its
// merged formatting; writes go to its own holders. The paragraph back colour
// is not a level value (BackColor is the character one).
#define ZENDREL_LEVEL_ACCESSORS(GETTER, SETTER)                                                    \
  GETTER(int32_t, LeftIndent)                                                                      \
  SETTER(int32_t, LeftIndent)                                                                      \
  GETTER(int32_t, RightIndent)                                                                     \
  SETTER(int32_t, RightIndent)

class TdxAbstractListLevel : public NonCountedObject,
                             public IdxInternalListLevel,
                             public IdxOverrideListLevel {
public:
  // Every character and paragraph value of the level.
#define ZENDREL_LEVEL_VALUE(TYPE, PARAM, NAME)                                                     \
  virtual TYPE NAME() const = 0;                                                                   \
  virtual void Set##NAME(PARAM AValue) = 0;
#define ZENDREL_CHARACTER_FIELD(TYPE, PARAM, NAME, OPTION, ACTIONS)                                \
  ZENDREL_LEVEL_VALUE(TYPE, PARAM, NAME)
#include "engine/formatting/CharacterFormattingFields.def"
#define ZENDREL_PARAGRAPH_PACKED(TYPE, NAME, OPTION, ACTIONS, DIFF, SHIFT, WIDTH)                  \
  ZENDREL_LEVEL_VALUE(TYPE, TYPE, NAME)
#define ZENDREL_PARAGRAPH_CHECKED(TYPE, NAME, OPTION, ACTIONS, DIFF, CHECK)                        \
  ZENDREL_LEVEL_VALUE(TYPE, TYPE, NAME)
#define ZENDREL_PARAGRAPH_BORDER(NAME, OPTION, ACTIONS)                                            \
  ZENDREL_LEVEL_VALUE(const TdxBorderInfo&, const TdxBorderInfo&, NAME)
#define ZENDREL_PARAGRAPH_MEMBER(TYPE, NAME, OPTION, ACTIONS, DIFF)
#include "engine/formatting/ParagraphFormattingFields.def"
#define ZENDREL_LEVEL_GETTER(TYPE, NAME) virtual TYPE NAME() const = 0;
#define ZENDREL_LEVEL_SETTER(PARAM, NAME) virtual void Set##NAME(PARAM AValue) = 0;
  ZENDREL_LEVEL_ACCESSORS(ZENDREL_LEVEL_GETTER, ZENDREL_LEVEL_SETTER)
#undef ZENDREL_LEVEL_GETTER
#undef ZENDREL_LEVEL_SETTER
#undef ZENDREL_LEVEL_VALUE
};

class TdxListLevel : public TdxAbstractListLevel,
                     public IdxCharacterPropertiesContainer,
                     public IdxParagraphPropertiesContainer {
public:
  // At the default items of the model's caches, without a paragraph style.
  explicit TdxListLevel(TdxCustomDocumentModel* ADocumentModel);
  ~TdxListLevel() override;

  // ---- IdxListLevel ----
  TdxCustomDocumentModel* DocumentModel() const override { return FDocumentModel; }
  TdxListLevelProperties* ListLevelProperties() const override {
    return FListLevelProperties.get();
  }
  TdxParagraphProperties* ParagraphProperties() const override {
    return FParagraphProperties.get();
  }
  TdxParagraphStyle* ParagraphStyle() const override;
  TdxCharacterProperties* CharacterProperties() const override {
    return FCharacterProperties.get();
  }
  // A bullet format, or a pattern that is one fixed character. A pattern
  // that cannot be formatted is no bullet.
  bool BulletLevel() const override;
  TdxTabProperties* Tabs() const override { return FTabs.get(); }
  int32_t FontCacheIndex() const override;
  // A level of an abstract list has no restart values: False and -1; a new
  // start is ignored.
  bool OverrideStart() const override { return false; }
  int32_t NewStart() const override { return -1; }
  void SetNewStart(int32_t) override {}
  void SetOverrideStart(bool) override {}

  int32_t ParagraphStyleIndex() const { return FParagraphStyleIndex; }
  // Without history; the merged values are computed again.
  void SetParagraphStyleIndex(int32_t AValue);
  TdxCustomPieceTable* PieceTable() const override;

  // A new level of this kind in the same model.
  virtual std::unique_ptr<TdxListLevel> CreateLevel() const;
  // The values of another level, of this model or another: the style of a
  // level of another model is mapped to an equal style of this one.
  virtual void CopyFrom(const TdxListLevel* AListLevel);
  std::unique_ptr<TdxListLevel> Clone() const;
  // Equal values and formatting, and the same paragraph style (by name
  // across models).
  virtual bool Equals(const TdxListLevel* AOther) const;
  // Equal but perhaps for OriginalLeftIndent, which only remembers what to
  // give back to a paragraph when its numbering is removed: the level is
  // drawn the same.
  bool LooksLike(const TdxListLevel* AOther) const;

  std::unique_ptr<TdxMergedCharacterProperties> GetMergedCharacterProperties() const;
  std::unique_ptr<TdxMergedParagraphProperties> GetMergedParagraphProperties() const;
  int32_t MergedCharacterFormattingCacheIndex() const;
  int32_t MergedParagraphFormattingCacheIndex() const;
  const TdxCharacterFormattingInfo* MergedCharacterFormatting() const;
  const TdxParagraphFormattingInfo* MergedParagraphFormatting() const;

#include "engine/numbering/ListLevelValueOverrides.def"

  // ---- Containers of the level's holders ----
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateCharacterPropertiesChangedHistoryItem() override;
  void OnCharacterPropertiesChanged() override;
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateParagraphPropertiesChangedHistoryItem() override;
  void OnParagraphPropertiesChanged() override;

private:
  // A level's change lays out the whole main text.
  void OnPropertiesObtainAffectedRange(void* ASender, TdxObtainAffectedRangeEventArgs& AArgs);

  std::unique_ptr<TdxParagraphProperties> FParagraphProperties;
  std::unique_ptr<TdxCharacterProperties> FCharacterProperties;
  std::unique_ptr<TdxListLevelProperties> FListLevelProperties;
  int32_t FParagraphStyleIndex = -1;
  TdxCustomDocumentModel* FDocumentModel;
  mutable TdxLazyCacheIndex FMergedCharacterFormattingCacheIndex;
  mutable TdxLazyCacheIndex FMergedParagraphFormattingCacheIndex;
  mutable TdxLazyCacheIndex FFontCacheIndex;
  std::unique_ptr<TdxTabProperties> FTabs;
};

// The level a numbering list puts in place of its abstract list's level;
// its restart value is its own start.
class TdxOverrideListLevel : public TdxListLevel {
public:
  using TdxListLevel::TdxListLevel;

  bool OverrideStart() const override { return FOverrideStart; }
  int32_t NewStart() const override;
  // With history, through the level's start.
  void SetNewStart(int32_t AValue) override;
  void SetOverrideStart(bool AValue) override { FOverrideStart = AValue; }
  std::unique_ptr<TdxListLevel> CreateLevel() const override;

private:
  bool FOverrideStart = false;
};

// A numbering list's level that shows its abstract list's level of the same
// index: every read and write goes there, except the restart values.
class TdxNumberingListReferenceLevel : public TdxAbstractListLevel {
public:
  TdxNumberingListReferenceLevel(TdxNumberingList* AOwner, int32_t ALevel);

  TdxNumberingList* Owner() const { return FOwner; }
  int32_t Level() const { return FLevel; }
  // The abstract list's level; a level that is not complete raises the
  // invalid-cast error.
  virtual TdxListLevel* OwnerLevel() const;

  TdxCustomDocumentModel* DocumentModel() const override;
  TdxListLevelProperties* ListLevelProperties() const override;
  TdxParagraphProperties* ParagraphProperties() const override;
  TdxParagraphStyle* ParagraphStyle() const override;
  TdxCharacterProperties* CharacterProperties() const override;
  bool BulletLevel() const override;
  TdxTabProperties* Tabs() const override;
  int32_t FontCacheIndex() const override;
  bool OverrideStart() const override { return FOverrideStart; }
  int32_t NewStart() const override { return FNewStart; }
  void SetNewStart(int32_t AValue) override { FNewStart = AValue; }
  void SetOverrideStart(bool AValue) override { FOverrideStart = AValue; }

#include "engine/numbering/ListLevelValueOverrides.def"

private:
  int32_t FLevel;
  TdxNumberingList* FOwner;
  bool FOverrideStart = false;
  int32_t FNewStart = 0;
};

// The levels of one list, owned.
class TdxListLevelCollection {
public:
  TdxListLevelCollection() = default;
  TdxListLevelCollection(const TdxListLevelCollection&) = delete;
  TdxListLevelCollection& operator=(const TdxListLevelCollection&) = delete;

  int32_t Count() const { return FList.Count(); }
  // An index outside 0..Count-1 raises the list index error.
  TdxAbstractListLevel* GetItem(int32_t AIndex) const { return FList[AIndex]; }
  TdxAbstractListLevel* operator[](int32_t AIndex) const { return GetItem(AIndex); }
  // Frees the level it replaces.
  void SetItem(int32_t AIndex, std::unique_ptr<TdxAbstractListLevel> AValue);
  void Add(std::unique_ptr<TdxAbstractListLevel> ALevel) { FList.Add(std::move(ALevel)); }

private:
  ObjectList<TdxAbstractListLevel> FList;
};

} // namespace zendrel
