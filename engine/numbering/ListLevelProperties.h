// The list-specific values of a list level (start, number format, number
// text pattern, restart rules...): the value class, its cache and the
// undoable holder a level keeps them in. The values are listed once, in
// ListLevelFields.def.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>

#include "engine/formatting/IndexBasedObject.h"
#include "engine/formatting/UniqueItemsCache.h"
#include "engine/numbering/NumberingFormat.h"
#include "platform/core/Types.h"

namespace zendrel {

enum class TdxListNumberAlignment : uint8_t { Left, Center, Right };

class IdxReadOnlyListLevelProperties : public virtual IInterface {
public:
#define ZENDREL_LIST_LEVEL_FIELD(TYPE, PARAM, NAME, CHECK, ACTIONS) virtual TYPE NAME() const = 0;
#include "engine/numbering/ListLevelFields.def"
};

// Code that fills a level works on a value or a holder alike.
class IdxListLevelProperties : public virtual IdxReadOnlyListLevelProperties {
public:
#define ZENDREL_LIST_LEVEL_FIELD(TYPE, PARAM, NAME, CHECK, ACTIONS)                                \
  virtual void Set##NAME(PARAM AValue) = 0;
#define ZENDREL_LIST_LEVEL_INTERNAL(TYPE, PARAM, NAME, CHECK, ACTIONS)
#include "engine/numbering/ListLevelFields.def"
};

class TdxListLevelInfo : public TdxCloneableIUnknownObject, public IdxListLevelProperties {
public:
  // Every field zero or empty: the values of a level come from
  // InitializeAsDefault (the cache's default item) or from a copy.
  TdxListLevelInfo() = default;

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;
  // Every field; the pattern with letter case.
  bool Equals(const TdxCloneable* AObj) const;
  int64_t GetHashCode() const;
  // Start 1, a tab after the number, the pattern "%0:s.".
  void InitializeAsDefault();
  bool HasTemplateCode() const { return FTemplateCode != 0; }

#define ZENDREL_LIST_LEVEL_FIELD(TYPE, PARAM, NAME, CHECK, ACTIONS)                                \
  TYPE NAME() const override {                                                                     \
    return F##NAME;                                                                                \
  }
#include "engine/numbering/ListLevelFields.def"
#define ZENDREL_LIST_LEVEL_FIELD(TYPE, PARAM, NAME, CHECK, ACTIONS)                                \
  void Set##NAME(PARAM AValue) override {                                                          \
    F##NAME = AValue;                                                                              \
  }
#define ZENDREL_LIST_LEVEL_INTERNAL(TYPE, PARAM, NAME, CHECK, ACTIONS)                             \
  void Set##NAME(PARAM AValue) {                                                                   \
    F##NAME = AValue;                                                                              \
  }
#include "engine/numbering/ListLevelFields.def"

private:
  int32_t FStart = 0;
  TdxRichEditNumberingFormat FFormat = TdxRichEditNumberingFormat::Decimal;
  TdxListNumberAlignment FAlignment = TdxListNumberAlignment::Left;
  bool FConvertPreviousLevelNumberingToDecimal = false;
  Char FSeparator = 0;
  bool FSuppressRestart = false;
  bool FSuppressBulletResize = false;
  String FDisplayFormatString;
  int32_t FRelativeRestartLevel = 0;
  int32_t FTemplateCode = 0;
  int32_t FOriginalLeftIndent = 0;
  bool FLegacy = false;
  int32_t FLegacySpace = 0;
  int32_t FLegacyIndent = 0;
};

// Item 0 is the value of a new level.
class TdxListLevelInfoCache : public TdxUniqueItemsCache<TdxListLevelInfo> {
public:
  TdxListLevelInfoCache(ConstructKey AKey, TdxDocumentModelUnitConverter* AUnitConverter,
                        TdxCustomDocumentModel* ADocumentModel)
      : TdxUniqueItemsCache(AKey, AUnitConverter, ADocumentModel) {}

  bool DefaultItemFollowsSettings() const override { return false; }

  // Whether an item has the template code. The codes are indexed as items
  // come, so that a new list's codes are checked without a walk over every
  // level of the model.
  bool HasTemplateCode(int32_t ATemplateCode);

protected:
  std::unique_ptr<TdxListLevelInfo>
  CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override;
  void ItemsDiscarded() override;

private:
  std::unordered_set<int32_t> FTemplateCodes;
  // The items whose codes FTemplateCodes holds.
  int32_t FIndexedCount = 0;
};

// The holder of one level, on the model's main piece table. A setter
// checks its value (Start and RelativeRestartLevel are 0 or more), does
// nothing for the current value and otherwise makes one undo step; a change
// re-lays-out the text (template codes and original indents change nothing
// visible).
class TdxListLevelProperties : public TdxRichEditIndexBasedObject<TdxListLevelInfo>,
                               public IdxListLevelProperties {
public:
  explicit TdxListLevelProperties(TdxCustomDocumentModel* ADocumentModel);

#define ZENDREL_LIST_LEVEL_FIELD(TYPE, PARAM, NAME, CHECK, ACTIONS)                                \
  TYPE NAME() const override {                                                                     \
    return Info()->NAME();                                                                         \
  }                                                                                                \
  void Set##NAME(PARAM AValue) override;
#define ZENDREL_LIST_LEVEL_INTERNAL(TYPE, PARAM, NAME, CHECK, ACTIONS)                             \
  TYPE NAME() const override {                                                                     \
    return Info()->NAME();                                                                         \
  }                                                                                                \
  void Set##NAME(PARAM AValue);
#include "engine/numbering/ListLevelFields.def"

  bool HasTemplateCode() const {
    return Info()->HasTemplateCode();
  }
  // A new holder of the same model at the same index.
  std::unique_ptr<TdxListLevelProperties> Clone() const;

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  TdxUniqueItemsCache<TdxListLevelInfo>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
};

} // namespace zendrel
