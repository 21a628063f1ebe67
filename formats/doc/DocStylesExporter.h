// Styles, fonts and lists of a .doc export. The styles exporter builds the
// style sheet before any text is written and from then on answers every
// index the text needs (styles, fonts) and the property lists of runs,
// paragraphs and list levels; the lists exporter builds the list and
// list-override tables from the model's lists.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "formats/WrittenListIdentifiers.h"
#include "formats/doc/DocumentFileRecords.h"
#include "platform/core/Types.h"

namespace zendrel {

class BinaryWriter;
class TdxAbstractListLevel;
class TdxAbstractNumberingList;
class TdxDocDocumentExporterOptions;
class TdxDocListData;
class TdxDocListFormatInformation;
class TdxDocListFormatting;
class TdxDocListLevel;
class TdxDocListLevelProperties;
class TdxDocListOverrideFormatInformation;
class TdxDocListOverrideLevelFormat;
class TdxDocListOverrideLevelInformation;
class TdxDocStyleSheet;
class TdxDocumentModel;
class TdxListLevel;
class TdxListLevelProperties;
class TdxNumberingList;
class TdxParagraph;
class TdxStyleBase;
class TdxStyleDescriptionBase;
class TdxTextRunBase;

class TdxFontsExportHelper {
public:
  TdxFontsExportHelper();
  // The index of the first name equal to it ignoring case; a new name is
  // appended.
  int32_t GetFontIndexByName(const String& AName);
  // The empty string for an index out of range.
  String GetFontNameByIndex(int32_t AIndex) const;
  int32_t Count() const { return static_cast<int32_t>(FFontNamesCollection.size()); }

private:
  std::vector<String> FFontNamesCollection;
  std::unordered_map<String, int32_t> FIndexes; // by the folded name
  int32_t FDefaultFontIndex;
};

class TdxDocStylesExporter {
public:
  static constexpr int32_t FixedIndexStylesCount = 15;
  static constexpr int32_t DefaultCharacterStyleIndex = 10;
  static constexpr int32_t TableNormalIndex = 11;

  explicit TdxDocStylesExporter(TdxDocumentModel* ADocumentModel);
  ~TdxDocStylesExporter();
  TdxDocStylesExporter(const TdxDocStylesExporter&) = delete;
  TdxDocStylesExporter& operator=(const TdxDocStylesExporter&) = delete;

  void CreateStyleSheet();
  void WriteStyleSheet(BinaryWriter& AWriter);
  const TdxDocStyleSheet& StyleSheet() const { return *FStyleSheet; }

  // The sheet indexes of model styles, by name: 0, 10 and -1 when the name
  // is not in the sheet.
  int32_t GetParagraphStyleIndex(int32_t AModelIndex) const;
  int32_t GetCharacterStyleIndex(int32_t AModelIndex) const;
  int32_t GetNumberingStyleIndex(int32_t AModelIndex) const;
  int32_t GetStyleIndexByName(const String& AName) const;

  int32_t GetFontIndexByName(const String& AName) {
    return FFontsExportHelper.GetFontIndexByName(AName);
  }
  String GetFontNameByIndex(int32_t AIndex) const {
    return FFontsExportHelper.GetFontNameByIndex(AIndex);
  }
  int32_t FontsCount() const { return FFontsExportHelper.Count(); }

  // A missing run stands for default formatting.
  std::vector<uint8_t> GetCharacterGroupPropertyModifiers(const TdxTextRunBase* ARun,
                                                          bool ASpecialSymbol);
  std::vector<uint8_t> GetCharacterGroupPropertyModifiers(const TdxListLevel& ALevel,
                                                          int32_t ACharacterStyleIndex);
  // A data character's list: the run's own, as any run's, then the data.
  std::vector<uint8_t> GetInlinePicturePropertyModifiers(const TdxTextRunBase& ARun,
                                                         int32_t ADataStreamOffset,
                                                         bool AFieldData);
  std::vector<uint8_t> GetParagraphGroupPropertyModifiers(const TdxParagraph& AParagraph);
  std::vector<uint8_t> GetParagraphGroupPropertyModifiers(const TdxListLevel& ALevel);
  std::vector<uint8_t> GetTableParagraphPropertyModifiers(const TdxParagraph& AParagraph,
                                                          int32_t ATableDepth);

private:
  void SetStyleSheetInformation();
  void AddDefaultStyles();
  void AddStyles();
  // Every style of the sheet gets its base, linked and next style by name
  // once all of them have their indexes, so a parent later in the model
  // keeps the link.
  void LinkStyles();
  void AddStyle(std::unique_ptr<TdxStyleDescriptionBase> ADescription, const TdxStyleBase* AStyle);
  void AddEmptySlot();
  int32_t IndexOfStyle(const TdxStyleBase* AStyle) const;

  TdxDocumentModel* FDocumentModel;
  std::unordered_map<String, int32_t> FStyleNamesCollection;
  TdxFontsExportHelper FFontsExportHelper;
  std::unique_ptr<TdxDocStyleSheet> FStyleSheet;
  // The model style of each sheet entry, null for the empty slots and the
  // "No List" entry.
  std::vector<const TdxStyleBase*> FSheetStyles;
};

class TdxDocListsExporter {
public:
  TdxDocListsExporter(TdxDocumentModel* ADocumentModel,
                      const TdxDocDocumentExporterOptions* AOptions);
  ~TdxDocListsExporter();
  TdxDocListsExporter(const TdxDocListsExporter&) = delete;
  TdxDocListsExporter& operator=(const TdxDocListsExporter&) = delete;

  void CreateLists(TdxDocStylesExporter& AStylesExporter);
  void WriteListFormatInformation(BinaryWriter& AWriter) const;
  // Lists no paragraph uses directly (first position still -1) lose their
  // level overrides unless the options allow non-linked definitions.
  void WriteListOverrideFormatInformation(BinaryWriter& AWriter) const;

  const TdxDocListFormatInformation& ListInfo() const { return *FListInfo; }
  TdxDocListOverrideFormatInformation& ListOverrideInfo() const { return *FListOverrideInfo; }
  const TdxListStylesRecordItemList& ListStyles() const { return FListStyles; }

private:
  // What the file calls the list.
  int32_t ListId(const TdxAbstractNumberingList& AList) const;
  std::unique_ptr<TdxDocListFormatInformation> CreateListInfo();
  std::unique_ptr<TdxDocListOverrideFormatInformation> CreateListOverrideInfo();
  std::unique_ptr<TdxDocListData> CreateDocListData(const TdxAbstractNumberingList& AList) const;
  std::unique_ptr<TdxDocListFormatting>
  CreateListFormatting(const TdxAbstractNumberingList& AList) const;
  std::unique_ptr<TdxDocListLevel> CreateDocListLevel(const TdxListLevel& ALevel,
                                                      int32_t AIndex) const;
  std::unique_ptr<TdxDocListLevelProperties>
  CreateListLevelProperties(const TdxListLevelProperties& AProperties, int32_t AIndex) const;
  std::unique_ptr<TdxDocListOverrideLevelInformation>
  CreateDocListOverrideData(const TdxNumberingList& AList) const;
  std::unique_ptr<TdxDocListOverrideLevelFormat>
  CreateOverrideLevel(const TdxAbstractListLevel& ALevel, int32_t AIndex) const;

  TdxDocumentModel* FDocumentModel;
  const TdxDocDocumentExporterOptions* FOptions;
  TdxDocStylesExporter* FStylesExportHelper = nullptr;
  std::unique_ptr<TdxDocListFormatInformation> FListInfo;
  std::unique_ptr<TdxDocListOverrideFormatInformation> FListOverrideInfo;
  TdxListStylesRecordItemList FListStyles;
  mutable TdxWrittenListIdentifiers FListIdentifiers;
};

} // namespace zendrel
