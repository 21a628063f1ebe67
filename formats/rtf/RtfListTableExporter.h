// The RTF list table (one \list per abstract numbering list) and list
// override table (one \listoverride per numbering list), rendered into the
// export helper for the header.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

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
  // The list's identifier in the file. The model marks "no list" with
  // NoListId; a list that carries it (read so from a file) is written with a
  // fresh identifier no other list uses, so that its paragraphs keep it.
  int32_t ExportedId(TdxAbstractNumberingList* AList);

  static constexpr int32_t NoListId = -2;

  TdxRtfContentExporter* FRtfExporter;
  std::map<TdxAbstractNumberingList*, int32_t> FFreshIds;
  int32_t FNextFreshId = 0;
  std::unique_ptr<TdxRtfBuilder> FRtfBuilder;
  std::unique_ptr<TdxRtfCharacterPropertiesExporter> FCharacterPropertiesExporter;
  std::unique_ptr<TdxRtfParagraphPropertiesExporter> FParagraphPropertiesExporter;
};

} // namespace zendrel
