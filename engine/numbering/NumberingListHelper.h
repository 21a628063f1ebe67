// Reading and changing the kind of a list, template codes, and the three
// default lists a new document offers.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/numbering/NumberingFormat.h"

namespace zendrel {

class IdxListLevel;
class TdxAbstractNumberingList;
class TdxAbstractNumberingListCollection;
class TdxCustomDocumentModel;
class TdxDocumentModelUnitConverter;
class TdxListLevelProperties;
class TdxNumberingList;
class TdxNumberingListBaseImpl;
enum class TdxRichEditNumberingType : uint8_t;

class TdxNumberingListHelper {
public:
  TdxNumberingListHelper() = delete;

  // Bullet when level 0 is a bullet level, else Simple for a list with
  // template codes, else MultiLevel.
  static TdxRichEditNumberingType GetListType(const TdxNumberingListBaseImpl* AList);
  static bool IsHybridList(const TdxNumberingListBaseImpl* AList);
  // A bullet level, or a pattern without a placeholder.
  static bool IsBulletLevel(const IdxListLevel* ALevel);
  static TdxRichEditNumberingType GetLevelType(const TdxNumberingList* AList, int32_t ALevelIndex);
  // In place: the levels of the abstract list change, without history.
  static void SetListType(const TdxNumberingListBaseImpl* AList, TdxRichEditNumberingType AType);
  static void SetSimpleListType(const TdxNumberingListBaseImpl* AList);
  static void SetHybridListType(const TdxNumberingListBaseImpl* AList);
  static void SetListLevelsFormat(const TdxNumberingListBaseImpl* AList,
                                  TdxRichEditNumberingFormat AFormat);
  // Each level's values inside their batch initialisation: AAction where
  // ACondition holds.
  static void ModifyLevels(const TdxNumberingListBaseImpl* AList,
                           const std::function<bool(TdxListLevelProperties*)>& ACondition,
                           const std::function<void(TdxListLevelProperties*)>& AAction);
  // 256..2147483646, used by no level value of the model's cache.
  static int32_t GenerateNewTemplateCode(TdxCustomDocumentModel* ADocumentModel);
  static bool IsNewTemplateCode(TdxCustomDocumentModel* ADocumentModel, int32_t ATemplateCode);
  // The first abstract list of the type; none raises the invalid-value
  // error ("type").
  static int32_t GetAbstractListIndexByType(const TdxAbstractNumberingListCollection* ALists,
                                            TdxRichEditNumberingType AType);
  static TdxAbstractNumberingList*
  GetAbstractListByType(const TdxAbstractNumberingListCollection* ALists,
                        TdxRichEditNumberingType AType);
};

// Each insert adds an abstract list and a numbering list over it, undoably.
class TdxDefaultNumberingListHelper {
public:
  TdxDefaultNumberingListHelper() = delete;

  // Simple, then bullet, then multilevel.
  static void InsertNumberingLists(TdxCustomDocumentModel* ADocumentModel,
                                   TdxDocumentModelUnitConverter* AUnitConverter,
                                   int32_t ADefaultTabWidth);
  static void InsertDefaultSimpleNumberingList(TdxCustomDocumentModel* ADocumentModel,
                                               TdxDocumentModelUnitConverter* AUnitConverter,
                                               int32_t ADefaultTabWidth);
  static void InsertDefaultBulletNumberingList(TdxCustomDocumentModel* ADocumentModel,
                                               TdxDocumentModelUnitConverter* AUnitConverter,
                                               int32_t ADefaultTabWidth);
  static void InsertDefaultMultilevelNumberingList(TdxCustomDocumentModel* ADocumentModel,
                                                   TdxDocumentModelUnitConverter* AUnitConverter,
                                                   int32_t ADefaultTabWidth);
};

} // namespace zendrel
