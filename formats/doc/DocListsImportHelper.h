// The list tables of a .doc file into the model: one abstract list per
// list identifier, one numbering list per list override (paragraphs name
// override k as list k - 1), and numbering styles linked to their lists.
#pragma once

#include <cstdint>
#include <map>

#include "platform/core/ObjectList.h"

namespace zendrel {

class TdxAbstractListLevel;
class TdxDocContentBuilder;
class TdxDocListLevel;
class TdxDocListOverrideLevelFormat;
class TdxDocStylesImportHelper;
class TdxDocumentModel;

class TdxDocListsImportHelper {
public:
  TdxDocListsImportHelper(TdxDocContentBuilder& AContentBuilder, TdxDocumentModel& AModel);

  // The first definition of an identifier wins.
  void InitializeAbstractLists();
  // An override of no known definition makes no list.
  void InitializeLists();
  void LinkNumberingListStyles(const TdxDocStylesImportHelper& AHelper);
  void InitializeListLevel(TdxAbstractListLevel& AListLevel, const TdxDocListLevel& ADocListLevel,
                           int32_t AListLevelIndex);

private:
  // A copy of the abstract list at AAbstractIndex with an identifier of its
  // own, whose levels start where the override's first ACount levels
  // restart them; answers its index.
  int32_t ListOfItsOwn(int32_t AAbstractIndex,
                       const ObjectList<TdxDocListOverrideLevelFormat>& ALevels, int32_t ACount);
  void SetListLevelFormatting(TdxAbstractListLevel& AListLevel,
                              const TdxDocListLevel& ADocListLevel);
  void SetListLevelProperties(TdxAbstractListLevel& AListLevel,
                              const TdxDocListLevel& ADocListLevel, int32_t AListLevelIndex);

  TdxDocContentBuilder& FContentBuilder;
  TdxDocumentModel& FDocumentModel;
  std::map<int32_t, int32_t> FAbstractListMapping;
};

} // namespace zendrel
