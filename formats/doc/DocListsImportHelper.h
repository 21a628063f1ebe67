// The list tables of a .doc file into the model: one abstract list per
// list identifier, one numbering list per list override (paragraphs name
// override k as list k - 1), and numbering styles linked to their lists.
#pragma once

#include <cstdint>
#include <map>

namespace zendrel {

class TdxAbstractListLevel;
class TdxDocContentBuilder;
class TdxDocListLevel;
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
  void SetListLevelFormatting(TdxAbstractListLevel& AListLevel,
                              const TdxDocListLevel& ADocListLevel);
  void SetListLevelProperties(TdxAbstractListLevel& AListLevel,
                              const TdxDocListLevel& ADocListLevel, int32_t AListLevelIndex);

  TdxDocContentBuilder& FContentBuilder;
  TdxDocumentModel& FDocumentModel;
  std::map<int32_t, int32_t> FAbstractListMapping;
};

} // namespace zendrel
