// The HTML writer's formatting to CSS: the shared text tools (numbers,
// lengths, joining declarations, escaping run text through one replacement
// table), paragraph and list item declarations, tab stops, and table and
// cell declarations with the texts of table attributes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class IdxListLevel;
class TdxBorderBase;
class TdxCssStyleCollection;
class TdxDocumentModelUnitConverter;
class TdxHtmlDocumentExporterOptions;
class TdxParagraph;
class TdxTable;
class TdxTableCell;
class TdxWidthUnit;
enum class TdxBorderLineStyle : uint8_t;
enum class TdxRichEditNumberingFormat : uint8_t;
enum class TdxVerticalAlignment : uint8_t;
enum class TdxRichEditTableRowAlignment : uint8_t;

class TdxHtmlStyleHelper {
public:
  // "0.##" in the invariant form: 1.5, 2, 0.33.
  static String NumberText(double AValue);
  static String GetHtmlSizeInPoints(double ASize) { return NumberText(ASize) + u"pt"; }
  static String GetHtmlSizeInPercents(int32_t AValue);
  // Every character of the replacement table replaced ("&" "&amp;", a line
  // break "<br/>", a page break a space); tabs become ATabMarker unless it
  // is a single tab.
  String PreprocessHtmlContentText(StringView AText, const String& ATabMarker);
  // The trimmed, non-empty values as "name:value" joined by ASeparator.
  static String CreateCssStyle(TdxCssStyleCollection& AStyle, Char ASeparator);
  static String CreateCssStyle(const std::vector<String>& AItems, Char ASeparator);

private:
  String FBuffer;
};

class TdxHtmlParagraphStyleHelper {
public:
  TdxHtmlParagraphStyleHelper(TdxDocumentModelUnitConverter* AUnitConverter,
                              const TdxHtmlDocumentExporterOptions* AOptions)
      : FUnitConverter(AUnitConverter), FOptions(AOptions) {}

  void GetHtmlParagraphStyle(TdxParagraph* AParagraph, int32_t ANestingLevel, int32_t AParentOffset,
                             TdxCssStyleCollection& AStyle) const;
  void GetHtmlParagraphInListStyle(TdxParagraph* AParagraph, IdxListLevel* AListLevel,
                                   int32_t ANestingLevel, int32_t AParentOffset, bool AKeepDefaults,
                                   TdxCssStyleCollection& AStyle) const;
  static String GetHtmlListLevelType(IdxListLevel* AListLevel);
  static String GetBulletType(const String& AFontName, const String& ADisplayFormat);
  // No number placeholder in the format.
  static bool IsNotChangedDisplayFormat(const String& ADisplayFormat);
  static String GetHtmlAlignment(uint8_t AAlignment);

private:
  String Points(int32_t AModelUnits) const;

  TdxDocumentModelUnitConverter* FUnitConverter;
  const TdxHtmlDocumentExporterOptions* FOptions;
};

class TdxHtmlParagraphTabsHelper {
public:
  explicit TdxHtmlParagraphTabsHelper(TdxDocumentModelUnitConverter* AUnitConverter)
      : FUnitConverter(AUnitConverter) {}
  // "left dotted 72pt center 216pt".
  String CreateTabStops(TdxParagraph* AParagraph) const;

private:
  TdxDocumentModelUnitConverter* FUnitConverter;
};

class TdxHtmlTableStyleHelper {
public:
  explicit TdxHtmlTableStyleHelper(TdxDocumentModelUnitConverter* AUnitConverter)
      : FUnitConverter(AUnitConverter) {}

  void GetHtmlTableStyle(TdxTable* ATable, TdxCssStyleCollection& AStyle) const;
  void GetHtmlTableCellStyle(TdxTableCell* ACell, TdxBorderBase* ABottomBorder,
                             TdxCssStyleCollection& AStyle) const;
  // "none", or "1.5pt #ff0000 solid" ("windowtext" for the empty colour).
  String GetHtmlBorder(TdxBorderBase* ABorder) const;
  static bool IsBorderNil(TdxBorderLineStyle AStyle);
  static String GetHtmlBorderStyle(TdxBorderLineStyle AStyle);
  // Whole pixels, a percentage, or "0".
  String GetWidthText(const TdxWidthUnit& AWidth) const;
  static String GetVerticalAlignmentText(TdxVerticalAlignment AAlignment);
  static String GetTableAlignmentText(TdxRichEditTableRowAlignment AAlignment);

private:
  String Points(int32_t AModelUnits) const;

  TdxDocumentModelUnitConverter* FUnitConverter;
};

} // namespace zendrel
