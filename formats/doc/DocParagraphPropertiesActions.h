// The paragraph property writer: a model paragraph formatting, its used
// options, tabs, list membership and frame become the list of paragraph
// modifiers, in a fixed order.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/FrameFormatting.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "platform/io/BinaryStream.h"

namespace zendrel {

class MemoryStream;
class TdxDocParagraphStyleInfo;
class TdxDocumentModelUnitConverter;
class TdxListLevel;
class TdxParagraph;
class TdxParagraphProperties;
class TdxTabFormattingInfo;

class TdxDocParagraphPropertiesActions {
public:
  static constexpr int32_t NoList = -1;
  static constexpr int32_t ExplicitlyNoList = -2;

  TdxDocParagraphPropertiesActions(MemoryStream& AOutput,
                                   TdxDocumentModelUnitConverter& AUnitConverter);
  TdxDocParagraphPropertiesActions(MemoryStream& AOutput, const TdxParagraphFormattingInfo* AInfo,
                                   TdxParagraphFormattingOptions AOptions,
                                   const TdxTabFormattingInfo* ATabs,
                                   TdxDocumentModelUnitConverter& AUnitConverter);
  // A paragraph style's formatting, tabs and list.
  TdxDocParagraphPropertiesActions(MemoryStream& AOutput,
                                   const TdxDocParagraphStyleInfo& AParagraphStyleInfo);
  // A list level's paragraph formatting and tabs; no list.
  TdxDocParagraphPropertiesActions(MemoryStream& AOutput, const TdxListLevel& AListLevel);
  // The holder's value and used options with the given tabs; no list.
  TdxDocParagraphPropertiesActions(MemoryStream& AOutput, const TdxParagraphProperties& AProperties,
                                   const TdxTabFormattingInfo* ATabs);
  // The paragraph's own formatting, tabs, list and frame.
  TdxDocParagraphPropertiesActions(MemoryStream& AOutput, const TdxParagraph& AParagraph);
  ~TdxDocParagraphPropertiesActions();

  void CreateParagraphPropertyModifiers();
  // In table, the depth, then the paragraph's list.
  void CreateTableParagraphPropertyModifiers(int32_t ATableDepth);

  // dyaLine and fMultLinespace of a line spacing.
  int16_t CalcLineSpacing() const;
  int16_t CalcLineSpacingTypeCode() const;

  int32_t NumberingListIndex = NoList;
  int32_t ListLevelIndex = 0;
  // Set for a paragraph in a frame.
  const TdxParagraphFrameFormattingInfo* FrameProperties = nullptr;
  TdxParagraphFrameFormattingOptions FrameOptions;

private:
  bool Uses(TdxRichEditUsedParagraphFormattingOption AOption) const {
    return FInfo && FOptions.GetValue(AOption);
  }
  void ListAction();
  void TabsAction();
  void FormattingActions();
  void FlagActions();
  void FramePropertiesAction();
  void BorderActions();

  BinaryWriter FWriter;
  const TdxParagraphFormattingInfo* FInfo;
  TdxParagraphFormattingOptions FOptions;
  const TdxTabFormattingInfo* FTabs;
  TdxDocumentModelUnitConverter& FUnitConverter;
  // Tabs taken from a model object, which hands out copies.
  std::unique_ptr<TdxTabFormattingInfo> FOwnTabs;
};

} // namespace zendrel
