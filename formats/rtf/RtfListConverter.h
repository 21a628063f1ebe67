// Turns the collected list tables into the model's numbering: an abstract
// list per RTF list, numbering styles for lists that name one, and a
// numbering list per list override, whose \ls number the importer then
// maps to it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace zendrel {

class TdxAbstractNumberingList;
class TdxDocumentModel;
class TdxListLevelProperties;
class TdxNumberingList;
class TdxRtfImporter;
class TdxRtfListLevel;
class TdxRtfNumberingList;
class TdxRtfNumberingListOverride;

class TdxRtfListConverter {
public:
  explicit TdxRtfListConverter(TdxRtfImporter& AImporter) : FImporter(AImporter) {}

  void Convert(const std::vector<std::unique_ptr<TdxRtfNumberingList>>& AListTable,
               const std::vector<std::unique_ptr<TdxRtfNumberingListOverride>>& AListOverrideTable);
  void ConvertRtfOverrideToNumbering(TdxNumberingList& AList,
                                     const TdxRtfNumberingListOverride& ARtfOverride);

private:
  TdxDocumentModel* DocumentModel() const;
  void ConvertRtfLists(const std::vector<std::unique_ptr<TdxRtfNumberingList>>& AListTable);
  std::unique_ptr<TdxAbstractNumberingList> ConvertRtfList(const TdxRtfNumberingList& AList);
  void ConvertStyleLinkedOverrides(
      const std::vector<std::unique_ptr<TdxRtfNumberingListOverride>>& AListOverrideTable);
  void CreateNumberingListsForListStyles();
  void ConvertOverrides(
      const std::vector<std::unique_ptr<TdxRtfNumberingListOverride>>& AListOverrideTable);
  int32_t FindAbstractListIndexById(int32_t AId) const;
  static void CopyListLevelProperties(const TdxRtfListLevel& ASource,
                                      TdxListLevelProperties& ATarget, bool ACopyStart,
                                      bool ACopyFormat);

  TdxRtfImporter& FImporter;
  // RTF list identifier to the numbering style made for the list.
  std::map<int32_t, int32_t> FStyleCrossTable;
  std::map<int32_t, int32_t> FAbstractListIndexById;
};

} // namespace zendrel
