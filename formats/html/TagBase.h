// The base of the HTML reader's tag objects. Here: the value readers the
// tags and the CSS property handlers share (colours, alignments, widths, the
// border shorthands), the HTML font-size scale and the table of border
// line-style words.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/css/CssProperties.h"
#include "platform/Types.h"

namespace zendrel {

class TdxDocumentModelUnitConverter;
enum class TdxRichEditParagraphAlignment : uint8_t;

// HTML font sizes 1 to 7: 7.5, 10, 12, 13.5, 18, 24 and 36 points; one
// import steps through them from 3.
class TdxHtmlFontSize {
public:
  // AHtmlFontSize clamped to 1..7.
  static float GetFontSize(int32_t AHtmlFontSize);
  // Twice the points, rounded up.
  static int32_t GetDoubleFontSize(int32_t AHtmlFontSize);
  float GetLargerFontSize();
  float GetSmallerFontSize();
  int32_t GetLargerDoubleFontSize();
  int32_t GetSmallerDoubleFontSize();
  int32_t FontSize() const { return FFontSize; }

private:
  int32_t FFontSize = 3;
};

template <class T>
struct TdxTranslationTableEntry {
  T FKey;
  String FValue;
};

// Keys and the words that name them.
template <class T>
class TdxTranslationTable {
public:
  void Add(T AKey, String AValue) { FItems.push_back({AKey, std::move(AValue)}); }
  // The key of the first entry whose word equals AStr (lower-cased unless
  // case-sensitive), else ADefaultValue; ADefaultValue for an empty text.
  T GetEnumValue(StringView AStr, T ADefaultValue, bool ACaseSensitive = false) const;
  // The word of AKey, else of ADefaultKey, else empty.
  String GetStringValue(T AKey, T ADefaultKey) const;

private:
  std::vector<TdxTranslationTableEntry<T>> FItems;
};

// "none" (Nil), "dotted", "dashed", "double", "inset", "outset", "solid"
// (Single).
const TdxTranslationTable<TdxBorderLineStyle>& HtmlBorderLineStyleTable();

class TdxTagBase {
public:
  virtual ~TdxTagBase() = default;

  // An HTML colour attribute: "#rrggbb", "#rgb", six bare hex digits,
  // "rgb(r, g, b)" or a colour name; 0, the empty colour, otherwise.
  static TdxAlphaColor GetColorValue(StringView AValue);
  static TdxAlphaColor GetColorByName(StringView AName);
  static TdxAlphaColor GetColorByRgb(StringView AValue);
  // The two hex digits at AStartIndex (blanks around them allowed), or -1.
  static int32_t GetColor(StringView AColorName, int32_t AStartIndex);
  static TdxAlphaColor ParseRGB(StringView AValue);
  // The letters of each comma-separated piece; empty pieces are left out.
  static std::vector<String> ParseMediaAttribute(StringView AValue);
  // A pixel count ("10" or "10px"), a CSS length or a percentage as a width:
  // fiftieths of a percent, model units, or Nil when unreadable.
  static TdxHtmlWidthUnit
  ConvertPixelsValueToWidthUnitInfo(TdxDocumentModelUnitConverter* AUnitConverter,
                                    StringView AValue);
  static bool ReadParagraphAlignment(StringView AValue,
                                     TdxRichEditParagraphAlignment& ATargetAlignment);
  static TdxVerticalAlignment ReadVerticalAlignment(StringView AValue);
  static bool ImportAlignment(StringView AValue, TdxRichEditTableRowAlignment& ATargetAlignment);
  static TdxAlphaColor ImportColor(TdxDocumentModelUnitConverter* AUnitConverter,
                                   StringView AValue);
  // "thin", "medium" and "thick" are 2, 4 and 6 pixels.
  static TdxHtmlWidthUnit ImportBorderWidthCore(TdxDocumentModelUnitConverter* AUnitConverter,
                                                StringView AValue);
  static bool ImportBorderLineStyle(StringView AValue, TdxHtmlBorderProperty& ABorder);
  // One to four values for the sides, as CSS gives them; more do nothing.
  static void ImportBordersLineStyles(TdxDocumentModelUnitConverter* AUnitConverter,
                                      StringView AValue, TdxHtmlBordersProperties& ABorders);
  static void ImportBordersColors(TdxDocumentModelUnitConverter* AUnitConverter, StringView AValue,
                                  TdxHtmlBordersProperties& ABorders);
  static void ImportBordersWidths(TdxDocumentModelUnitConverter* AUnitConverter, StringView AValue,
                                  TdxHtmlBordersProperties& ABorders);
};

} // namespace zendrel
