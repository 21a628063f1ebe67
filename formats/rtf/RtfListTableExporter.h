// The RTF list table (one \list per abstract numbering list) and list
// override table (one \listoverride per numbering list), rendered into the
// export helper for the header.
#pragma once

#include <cstdint>
#include <memory>

#include "formats/WrittenListIdentifiers.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxAbstractListLevel;
class TdxAbstractNumberingList;
class TdxNumberingList;
class TdxRtfBuilder;
class TdxRtfCharacterPropertiesExporter;
class TdxRtfContentExporter;
class TdxRtfParagraphPropertiesExporter;
enum class TdxRichEditNumberingFormat : uint8_t;

class TdxRtfNumberingListExporter {
public:
  explicit TdxRtfNumberingListExporter(TdxRtfContentExporter* AExporter);
  ~TdxRtfNumberingListExporter();

  // The model's numbering lists from AStartIndex on, ACount of them.
  void Export(int32_t AStartIndex, int32_t ACount);

  // The level text group and the level numbers group of a display format.
  // With ASymbolFont the level's font is a symbol font, whose bytes the text
  // keeps as bytes.
  void ExportLevelText(const String& ADisplayFormat, int32_t ATemplateCode, bool ASymbolFont);
  // The number RTF gives a numbering format (0 for one it lacks).
  static int32_t GetLevelNumberingFormat(TdxRichEditNumberingFormat AFormat);
  TdxRtfBuilder& RtfBuilder() { return *FRtfBuilder; }

private:
  void ExportAbstractNumberingList(TdxAbstractNumberingList* AList);
  void ExportListLevel(TdxAbstractListLevel* ALevel);
  void ExportListOverride(TdxNumberingList* AList);
  TdxRtfContentExporter* FRtfExporter;
  // What the file calls the lists and level templates; the list table,
  // kept by identifier, comes in the order the lists were named.
  TdxWrittenListIdentifiers FIdentifiers;
  std::unique_ptr<TdxRtfBuilder> FRtfBuilder;
  std::unique_ptr<TdxRtfCharacterPropertiesExporter> FCharacterPropertiesExporter;
  std::unique_ptr<TdxRtfParagraphPropertiesExporter> FParagraphPropertiesExporter;
};

} // namespace zendrel
