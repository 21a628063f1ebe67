/*
 * Turns CSS declarations into document formatting. A table maps property names to handlers, and
 * each handler gets a TdxCssProperties to write to and the declaration's values as text. Lengths
 * are read through one parser: absolute ones become model units, while relative ones mostly go in
 * as plain numbers, with their unit noted in RelativeProperties. A length that can't be read
 * leaves the setting at its current value. The handlers keep no state between declarations, so a
 * later one simply writes over an earlier one. Colors are looked up by name first and parsed as
 * color text after that.
 */
#include "formats/html/HtmlCssParser.h"

#include <cmath>
#include <unordered_map>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/units/UnitConverter.h"
#include "engine/units/ValueParsing.h"
#include "formats/html/HtmlNames.h"
#include "formats/html/TableTags.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/FontCache.h"

namespace zendrel {

namespace {

using TValues = std::vector<String>;
using P = TdxCssProperties;

// The map is built on the first call and shared by later ones. Its keys have gone through
// NormalizeCssKeyword, so text to be looked up must go through it as well, as GetColor does; a raw
// name could miss its entry.
const std::unordered_map<String, TdxAlphaColor, TdxCaseInsensitiveNameHash>& ColorTable() {
  static const std::unordered_map<String, TdxAlphaColor, TdxCaseInsensitiveNameHash> table = [] {
    const struct {
      const char* Name;
      uint32_t Rgb;
    } colors[] = {
        {"aliceblue", 0xF0F8FF},
        {"antiquewhite", 0xFAEBD7},
        {"aqua", 0x00FFFF},
        {"aquamarine", 0x7FFFD4},
        {"azure", 0xF0FFFF},
        {"beige", 0xF5F5DC},
        {"bisque", 0xFFE4C4},
        {"black", 0x000000},
        {"blanchedalmond", 0xFFEBCD},
        {"blue", 0x0000FF},
        {"blueviolet", 0x8A2BE2},
        {"brown", 0xA52A2A},
        {"burlywood", 0xDEB887},
        {"cadetblue", 0x5F9EA0},
        {"chartreuse", 0x7FFF00},
        {"chocolate", 0xD2691E},
        {"coral", 0xFF7F50},
        {"cornflowerblue", 0x6495ED},
        {"cornsilk", 0xFFF8DC},
        {"crimson", 0xDC143C},
        {"cyan", 0x00FFFF},
        {"darkblue", 0x00008B},
        {"darkcyan", 0x008B8B},
        {"darkgoldenrod", 0xB8860B},
        {"darkgray", 0xA9A9A9},
        {"darkgreen", 0x006400},
        {"darkgrey", 0xA9A9A9},
        {"darkkhaki", 0xBDB76B},
        {"darkmagenta", 0x8B008B},
        {"darkolivegreen", 0x556B2F},
        {"darkorange", 0xFF8C00},
        {"darkorchid", 0x9932CC},
        {"darkred", 0x8B0000},
        {"darksalmon", 0xE9967A},
        {"darkseagreen", 0x8FBC8B},
        {"darkslateblue", 0x483D8B},
        {"darkslategray", 0x2F4F4F},
        {"darkslategrey", 0x2F4F4F},
        {"darkturquoise", 0x00CED1},
        {"darkviolet", 0x9400D3},
        {"deeppink", 0xFF1493},
        {"deepskyblue", 0x00BFFF},
        {"dimgray", 0x696969},
        {"dimgrey", 0x696969},
        {"dodgerblue", 0x1E90FF},
        {"firebrick", 0xB22222},
        {"floralwhite", 0xFFFAF0},
        {"forestgreen", 0x228B22},
        {"fuchsia", 0xFF00FF},
        {"gainsboro", 0xDCDCDC},
        {"ghostwhite", 0xF8F8FF},
        {"gold", 0xFFD700},
        {"goldenrod", 0xDAA520},
        {"gray", 0x808080},
        {"green", 0x008000},
        {"greenyellow", 0xADFF2F},
        {"grey", 0x808080},
        {"honeydew", 0xF0FFF0},
        {"hotpink", 0xFF69B4},
        {"indianred", 0xCD5C5C},
        {"indigo", 0x4B0082},
        {"ivory", 0xFFFFF0},
        {"khaki", 0xF0E68C},
        {"lavender", 0xE6E6FA},
        {"lavenderblush", 0xFFF0F5},
        {"lawngreen", 0x7CFC00},
        {"lemonchiffon", 0xFFFACD},
        {"lightblue", 0xADD8E6},
        {"lightcoral", 0xF08080},
        {"lightcyan", 0xE0FFFF},
        {"lightgoldenrodyellow", 0xFAFAD2},
        {"lightgray", 0xD3D3D3},
        {"lightgreen", 0x90EE90},
        {"lightgrey", 0xD3D3D3},
        {"lightpink", 0xFFB6C1},
        {"lightsalmon", 0xFFA07A},
        {"lightseagreen", 0x20B2AA},
        {"lightskyblue", 0x87CEFA},
        {"lightslategray", 0x778899},
        {"lightslategrey", 0x778899},
        {"lightsteelblue", 0xB0C4DE},
        {"lightyellow", 0xFFFFE0},
        {"lime", 0x00FF00},
        {"limegreen", 0x32CD32},
        {"linen", 0xFAF0E6},
        {"magenta", 0xFF00FF},
        {"maroon", 0x800000},
        {"mediumaquamarine", 0x66CDAA},
        {"mediumblue", 0x0000CD},
        {"mediumorchid", 0xBA55D3},
        {"mediumpurple", 0x9370DB},
        {"mediumseagreen", 0x3CB371},
        {"mediumslateblue", 0x7B68EE},
        {"mediumspringgreen", 0x00FA9A},
        {"mediumturquoise", 0x48D1CC},
        {"mediumvioletred", 0xC71585},
        {"midnightblue", 0x191970},
        {"mintcream", 0xF5FFFA},
        {"mistyrose", 0xFFE4E1},
        {"moccasin", 0xFFE4B5},
        {"navajowhite", 0xFFDEAD},
        {"navy", 0x000080},
        {"oldlace", 0xFDF5E6},
        {"olive", 0x808000},
        {"olivedrab", 0x6B8E23},
        {"orange", 0xFFA500},
        {"orangered", 0xFF4500},
        {"orchid", 0xDA70D6},
        {"palegoldenrod", 0xEEE8AA},
        {"palegreen", 0x98FB98},
        {"paleturquoise", 0xAFEEEE},
        {"palevioletred", 0xDB7093},
        {"papayawhip", 0xFFEFD5},
        {"peachpuff", 0xFFDAB9},
        {"peru", 0xCD853F},
        {"pink", 0xFFC0CB},
        {"plum", 0xDDA0DD},
        {"powderblue", 0xB0E0E6},
        {"purple", 0x800080},
        {"rebeccapurple", 0x663399},
        {"red", 0xFF0000},
        {"rosybrown", 0xBC8F8F},
        {"royalblue", 0x4169E1},
        {"saddlebrown", 0x8B4513},
        {"salmon", 0xFA8072},
        {"sandybrown", 0xF4A460},
        {"seagreen", 0x2E8B57},
        {"seashell", 0xFFF5EE},
        {"sienna", 0xA0522D},
        {"silver", 0xC0C0C0},
        {"skyblue", 0x87CEEB},
        {"slateblue", 0x6A5ACD},
        {"slategray", 0x708090},
        {"slategrey", 0x708090},
        {"snow", 0xFFFAFA},
        {"springgreen", 0x00FF7F},
        {"steelblue", 0x4682B4},
        {"tan", 0xD2B48C},
        {"teal", 0x008080},
        {"thistle", 0xD8BFD8},
        {"tomato", 0xFF6347},
        {"turquoise", 0x40E0D0},
        {"violet", 0xEE82EE},
        {"wheat", 0xF5DEB3},
        {"white", 0xFFFFFF},
        {"whitesmoke", 0xF5F5F5},
        {"yellow", 0xFFFF00},
        {"yellowgreen", 0x9ACD32},
    };
    std::unordered_map<String, TdxAlphaColor, TdxCaseInsensitiveNameHash> result;
    // The list holds plain RGB, and the alpha byte is added here: red, 0xFF0000, is stored as
    // 0xFFFF0000. This also keeps black, 0xFF000000, apart from 0, which the background handler
    // takes to mean that a word is no color.
    for (const auto& color : colors)
      result.emplace(NormalizeCssKeyword(FromAscii(color.Name)), 0xFF000000u | color.Rgb);
    return result;
  }();
  return table;
}

// The parser gets the screen resolution along with the text, and the handlers then read its result
// in points. It reports failure through Success and IsValidNumber, so callers check both before
// they use a value.
TdxLengthValueParser Length(P& AProperties, StringView AText) {
  return TdxLengthValueParser(AText, AProperties.UnitConverter()->ScreenDpi());
}

// Takes points, never pixels or a relative number; callers must sort out relative units first.
int32_t ToModelUnits(P& AProperties, double APoints) {
  return CssPointsToModelUnits(*AProperties.UnitConverter(), APoints);
}

// nearbyint follows the current rounding mode, which by default sends halves to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t Round(double AValue) {
  return TdxDocumentModelUnitConverter::ToInt(std::nearbyint(AValue));
}

// Finite and within what the model's setters take.
float ClampedFloat(double AValue) {
  // The clamp has to come before the cast: a finite double beyond the range of float has no
  // defined conversion, and 1e30 is well inside that range. An infinite value ends up at 1e30 or
  // -1e30.
  return static_cast<float>(std::clamp(AValue, -1e30, 1e30));
}

// Only the space character separates; a tab or line break stays inside its part. Runs of spaces
// and spaces at the ends give no empty parts, so blank text gives an empty list, and callers must
// not count on a first element.
std::vector<String> SplitAtBlanks(StringView AText) {
  std::vector<String> parts;
  String part;
  for (const Char ch : AText) {
    if (ch == u' ') {
      if (!part.empty())
        parts.push_back(std::move(part));
      // The string may have just been moved from, which leaves its content unspecified. Clearing
      // it makes it usable for the next part.
      part.clear();
    } else {
      part += ch;
    }
  }
  // The last part has no space after it to end it, so it is stored here.
  if (!part.empty())
    parts.push_back(std::move(part));
  return parts;
}

// This and Paragraph dereference the pointer without a check, so the properties must have their
// character and paragraph formatting in place before a handler runs.
TdxCharacterFormattingBase& Character(P& AProperties) {
  return *AProperties.CssCharacterProperties();
}
TdxParagraphFormattingBase& Paragraph(P& AProperties) {
  return *AProperties.CssParagraphProperties();
}

// ---- Fonts ---------------------------------------------------------------------------

bool FontStyle(P& AProperties, StringView AValue) {
  // The result tells Font whether the word was a style at all. False means nothing was changed and
  // the same word may be tried as a variant, weight or size. The words inherit and initial count
  // as styles and switch italic off.
  const String value = AsciiLowerCase(AValue);
  if (value == u"inherit" || value == u"initial" || value == u"normal")
    Character(AProperties).SetFontItalic(false);
  else if (value == u"italic" || value == u"oblique")
    Character(AProperties).SetFontItalic(true);
  else
    return false;
  return true;
}

// Recognizes the word without storing anything. Font needs this to step over a variant; otherwise
// small-caps would be tried as a weight, then as a size, and end the shorthand there.
bool FontVariant(StringView AValue) {
  const String value = AsciiLowerCase(AValue);
  return value == u"normal" || value == u"small-caps" || value == u"initial" || value == u"inherit";
}

bool FontWeight(P& AProperties, StringView AValue) {
  int32_t weight = 0;
  // A plain integer counts as a weight even when it is not a usable one. 700 sets bold and 400
  // clears it, since bold starts at 600; 550 is no multiple of 100, so it is accepted but changes
  // nothing. Text with a unit, such as 12pt, is not an integer and falls through to the words
  // below.
  if (TryStrToInt(AValue, weight)) {
    if (weight % 100 == 0 && weight >= 100 && weight <= 900)
      Character(AProperties).SetFontBold(weight >= 600);
    return true;
  }
  const String value = AsciiLowerCase(AValue);
  if (value == u"initial" || value == u"inherit" || value == u"lighter" || value == u"normal")
    Character(AProperties).SetFontBold(false);
  else if (value == u"bold" || value == u"bolder")
    Character(AProperties).SetFontBold(true);
  else
    return false;
  return true;
}

// Sizes are stored in half points, which keeps sizes like 10.5 exact: 10.5 * 2 = 21. The lower
// bound of 1 keeps a tiny size such as 0.1pt, which rounds to 0, from becoming a zero size.
void SetDoubleFontSize(P& AProperties, double APoints) {
  const int32_t size =
      std::clamp(Round(APoints * 2), 1, TdxCharacterFormattingInfo::MaxDoubleFontSize);
  Character(AProperties).SetDoubleFontSize(size);
}

bool FontSize(P& AProperties, StringView AValue) {
  const String value = AsciiLowerCase(AValue);
  const char16_t* keywords[] = {u"xx-small", u"x-small", u"small",   u"medium",
                                u"large",    u"x-large", u"xx-large"};
  // The seven keywords stand for the HTML font sizes 1 to 7 in order, so the position in the array
  // matters: medium is at index 3 and gives size 4.
  for (int32_t i = 0; i < 7; ++i)
    if (value == keywords[i]) {
      Character(AProperties).SetDoubleFontSize(TdxHtmlFontSize::GetDoubleFontSize(i + 1));
      return true;
    }
  if (value == u"larger" || value == u"smaller") {
    TdxHtmlFontSize size;
    Character(AProperties)
        .SetDoubleFontSize(value == u"larger" ? size.GetLargerDoubleFontSize()
                                              : size.GetSmallerDoubleFontSize());
    return true;
  }
  // Accepted as a size, but the one already set stays. Returning true lets Font go on to the
  // family.
  if (value == u"inherit" || value == u"initial")
    return true;
  const TdxLengthValueParser length = Length(AProperties, AValue);
  if (!length.Success() || !length.IsValidNumber())
    return false;
  // Zero and negative sizes are ignored yet still reported as a size, so a shorthand that has one
  // goes on to its family. For a relative size the unit is noted next to the number, because the
  // number alone doesn't tell what it is relative to.
  if (length.PointsValue() > 0) {
    AProperties.RelativeProperties()->SetUnit(&TdxRelativeProperties::FUnitRelativeFontSize,
                                              length.RelativeUnit());
    SetDoubleFontSize(AProperties, length.PointsValue());
  }
  return true;
}

// Replaces the five generic CSS families with a concrete font. The comparison ignores case, so
// Sans-Serif gives Arial; other names come back exactly as they were written.
String GenericFamily(const String& AName) {
  const String name = AsciiLowerCase(AName);
  const struct {
    const char16_t* Generic;
    const char16_t* Family;
  } families[] = {{u"serif", u"Times New Roman"},
                  {u"sans-serif", u"Arial"},
                  {u"cursive", u"Comic Sans MS"},
                  {u"fantasy", u"Algerian"},
                  {u"monospace", u"Courier New"}};
  for (const auto& family : families)
    if (name == family.Generic)
      return family.Family;
  return AName;
}

// Trims spaces and both kinds of quotes from the ends only, so the blank inside 'Courier New'
// survives. The quotes need not match, and text of nothing but quotes and spaces comes back empty.
String StripFamily(StringView AName) {
  size_t start = 0, end = AName.size();
  auto strip = [](Char ACh) { return ACh == u' ' || ACh == u'\'' || ACh == u'"'; };
  while (start < end && strip(AName[start]))
    ++start;
  while (end > start && strip(AName[end - 1]))
    --end;
  return String(AName.substr(start, end - start));
}

void FontFamily(P& AProperties, const TValues& AValues) {
  TdxFontCache* fonts = AProperties.PieceTable()->DocumentModel()->FontCache();
  // Each name is set before it is checked, so the loop stops with the first family the font cache
  // has, and if it has none of them, or there is no cache, the last name stays. With a missing
  // first font followed by Arial and serif, the font ends as Arial if that is present, and as
  // Times New Roman otherwise. Quotes come off before the generic lookup, so a quoted serif is
  // replaced as well.
  for (const String& value : AValues) {
    const String name = GenericFamily(StripFamily(value));
    Character(AProperties).SetFontName(name);
    if (fonts && fonts->HasFamily(UpperCase(name)))
      break;
  }
}

void LineHeight(P& AProperties, StringView AValue) {
  const TdxLengthValueParser length = Length(AProperties, AValue);
  // Zero, negative and unreadable heights leave the spacing as it was.
  if (!length.Success() || !length.IsValidNumber() || length.PointsValue() <= 0)
    return;
  const String& unit = length.ValueInfo().FUnit;
  TdxParagraphFormattingBase& paragraph = Paragraph(AProperties);
  // A number without a unit and a percentage are both factors of the line: 1.5 and 150% each give
  // a multiple of 1.5. They are taken from FValue, the number as it was parsed, since points mean
  // nothing for a factor.
  if (unit.empty()) {
    paragraph.SetMultipleLineSpacing(ClampedFloat(length.ValueInfo().FValue));
  } else if (unit == u"%") {
    paragraph.SetMultipleLineSpacing(ClampedFloat(length.ValueInfo().FValue / 100.0));
  } else {
    // A height with a unit is a lower limit, so a line with taller content can still grow. A
    // relative height is stored unconverted with its unit noted, while an absolute one is turned
    // into model units at once.
    paragraph.SetLineSpacingType(TdxRichEditParagraphLineSpacing::AtLeast);
    if (length.IsRelativeUnit()) {
      AProperties.RelativeProperties()->SetUnit(&TdxRelativeProperties::FUnitRelativeLineSpacing,
                                                length.RelativeUnit());
      paragraph.SetLineSpacing(ClampedFloat(length.PointsValue()));
    } else {
      paragraph.SetLineSpacing(
          ClampedFloat(const_cast<TdxDocumentModelUnitConverter*>(AProperties.UnitConverter())
                           ->PointsToModelUnitsF(ClampedFloat(length.PointsValue()))));
    }
  }
}

// The font shorthand: style, variant, weight, size (with "/line-height"),
// then the rest as the family.
void Font(P& AProperties, const TValues& AValues) {
  // Only the first value is read. The variable next is the lowest slot still open: 0 style, 1
  // variant, 2 weight, 3 size, 4 family. For "italic bold 12pt/1.5 Arial", italic fills slot 0,
  // bold fails as a variant and fills slot 2, 12pt/1.5 fills slot 3, and Arial is left for the
  // family.
  const String& text = AValues[0];
  int32_t next = 0;
  size_t position = 0;
  while (position < text.size()) {
    if (text[position] == u' ') {
      ++position;
      continue;
    }
    // Once the size is read, the rest is taken whole and not word by word, so a family with
    // blanks, such as Times New Roman, stays one name.
    if (next == 4) {
      FontFamily(AProperties, {text.substr(position)});
      return;
    }
    size_t end = text.find(u' ', position);
    if (end == String::npos)
      end = text.size();
    const String part = text.substr(position, end - position);
    position = end;
    // The word is tried in the open slots in order, which is what lets style, variant and weight
    // be left out. Slots that were passed over stay closed: after a weight, italic is no longer
    // read as a style.
    for (int32_t slot = next; slot <= 4; ++slot) {
      bool success = false;
      switch (slot) {
      case 0:
        success = FontStyle(AProperties, part);
        break;
      case 1:
        success = FontVariant(part);
        break;
      case 2:
        success = FontWeight(AProperties, part);
        break;
      case 3: {
        // The line height has to be cut off first, because FontSize takes a bare length: 12pt/1.5
        // gives the size 12pt and the line height 1.5.
        String size = part;
        if (const size_t slash = part.find(u'/'); slash != String::npos) {
          LineHeight(AProperties, part.substr(slash + 1));
          size = part.substr(0, slash);
        }
        // A word that is not even a size ends the shorthand. What earlier words have set stays
        // set, and the family is not read.
        if (!FontSize(AProperties, size))
          return;
        success = true;
        break;
      }
      default:
        FontFamily(AProperties, {part + text.substr(position)});
        return;
      }
      if (success) {
        next = slot + 1;
        break;
      }
    }
  }
}

// ---- Boxes -----------------------------------------------------------------------------

enum class TSide : uint8_t { Top, Right, Bottom, Left };

// Starts from the side's current value, so text that is no length, such as a keyword, writes the
// same number back. A relative margin keeps its plain number and passes its unit on; otherwise the
// unit passed is empty.
void Margin(P& AProperties, TSide ASide, StringView AValue) {
  TdxParagraphFormattingBase& paragraph = Paragraph(AProperties);
  double value = 0;
  switch (ASide) {
  case TSide::Top:
    value = paragraph.SpacingBefore();
    break;
  case TSide::Bottom:
    value = paragraph.SpacingAfter();
    break;
  case TSide::Left:
    value = paragraph.LeftIndent();
    break;
  case TSide::Right:
    value = paragraph.RightIndent();
    break;
  }
  String unit;
  const TdxLengthValueParser length = Length(AProperties, AValue);
  if (length.Success() && length.IsValidNumber()) {
    if (length.IsRelativeUnit()) {
      value = length.PointsValue();
      unit = length.RelativeUnit();
    } else {
      value = ToModelUnits(AProperties, length.PointsValue());
    }
  }
  const int32_t rounded = Round(value);
  TdxRelativeProperties& relative = *AProperties.RelativeProperties();
  switch (ASide) {
  case TSide::Top:
    relative.SetUnit(&TdxRelativeProperties::FUnitRelativeSpacingBefore, unit);
    // Space before and after a paragraph can't be negative and is cut at 0, while the left and
    // right indents below may be negative and move text outwards.
    paragraph.SetSpacingBefore(std::max(0, rounded));
    break;
  case TSide::Bottom:
    relative.SetUnit(&TdxRelativeProperties::FUnitRelativeSpacingAfter, unit);
    paragraph.SetSpacingAfter(std::max(0, rounded));
    break;
  case TSide::Left:
    relative.SetUnit(&TdxRelativeProperties::FUnitRelativeLeftIndent, unit);
    paragraph.SetLeftIndent(rounded);
    // The left margin also becomes the indent of a table, because the handler isn't told which
    // kind of element the declaration belongs to.
    AProperties.TableProperties().SetIndent({TdxWidthUnitType::ModelUnits, rounded});
    break;
  case TSide::Right:
    relative.SetUnit(&TdxRelativeProperties::FUnitRelativeRightIndent, unit);
    paragraph.SetRightIndent(rounded);
    break;
  }
}

// Sets one inner margin of the cell. Zero is a valid padding; negative and relative ones are
// ignored, since no relative unit is kept for padding. Value and type are set together, so that
// the number is read as model units.
void Padding(P& AProperties, TSide ASide, StringView AValue) {
  const TdxLengthValueParser length = Length(AProperties, AValue);
  if (!length.Success() || !length.IsValidNumber() || length.PointsValue() < 0 ||
      length.IsRelativeUnit())
    return;
  TdxCellMargins* margins = AProperties.CellProperties()->CellMargins();
  TdxMarginUnitBase* margin = ASide == TSide::Top      ? margins->Top()
                              : ASide == TSide::Right  ? margins->Right()
                              : ASide == TSide::Bottom ? margins->Bottom()
                                                       : margins->Left();
  margin->SetValue(ToModelUnits(AProperties, length.PointsValue()));
  margin->SetType(TdxWidthUnitType::ModelUnits);
}

// Spreads one to four values over the sides by the CSS rule and calls the handler, Margin or
// Padding, once for each side. For "1pt 2pt 3pt", top gets 1pt, right and left get 2pt and bottom
// gets 3pt. With no value or more than four, no side is touched.
template <class THandler>
void BoxShorthand(P& AProperties, const TValues& AValues, THandler AHandler) {
  const std::vector<String> parts = SplitAtBlanks(AValues[0]);
  // These point into parts, which must therefore stay unchanged until the four calls at the end
  // are done.
  const String *top, *right, *bottom, *left;
  switch (parts.size()) {
  case 1:
    top = right = bottom = left = &parts[0];
    break;
  case 2:
    top = bottom = &parts[0];
    right = left = &parts[1];
    break;
  case 3:
    top = &parts[0];
    right = left = &parts[1];
    bottom = &parts[2];
    break;
  case 4:
    top = &parts[0];
    right = &parts[1];
    bottom = &parts[2];
    left = &parts[3];
    break;
  default:
    return;
  }
  AHandler(AProperties, TSide::Bottom, *bottom);
  AHandler(AProperties, TSide::Top, *top);
  AHandler(AProperties, TSide::Left, *left);
  AHandler(AProperties, TSide::Right, *right);
}

// ---- Borders ----------------------------------------------------------------------------

void BorderSide(P& AProperties, TdxHtmlBorderProperty& ASide, StringView AValue) {
  TdxDocumentModelUnitConverter* converter = AProperties.UnitConverter();
  String text;
  for (size_t i = 0; i < AValue.size(); ++i) {
    text += AValue[i];
    if (AValue[i] == u' ' && i + 1 < AValue.size() && AValue[i + 1] == u' ')
      ++i;
  }
  // An rgb color has to come out before the split, because blanks between its numbers would tear
  // it into pieces. From "1px solid rgb(1, 2, 3)" the color is imported and "1px solid " remains
  // for the loop. Without a closing bracket, the rest of the text counts as the color.
  if (const size_t rgb = text.find(u"rgb"); rgb != String::npos) {
    const size_t close = text.find(u')', rgb);
    const size_t end = close == String::npos ? text.size() : close + 1;
    TdxTdTag::ImportBorderColor(converter, text.substr(rgb, end - rgb), ASide);
    text.erase(rgb, end - rgb);
    if (text.empty())
      return;
  }
  // The parts may come in any order, as each is tried as a width, then as a line style. What is
  // neither goes to the color import, so color must stay last.
  for (const String& part : SplitAtBlanks(text))
    if (!TdxTdTag::ImportBorderWidth(converter, part, ASide) &&
        !TdxTagBase::ImportBorderLineStyle(part, ASide))
      TdxTdTag::ImportBorderColor(converter, part, ASide);
}

using TSideOf = TdxHtmlBorderProperty TdxHtmlBordersProperties::*;

// ---- Other properties -------------------------------------------------------------------

void Width(P& AProperties, StringView AValue) {
  String text(AValue);
  // Cuts off a mark such as !important, which the length parser should not see: "50px !important"
  // becomes "50px ". A mark in the first two characters is left in place.
  if (const size_t mark = text.rfind(u'!'); mark != String::npos && mark >= 2)
    text.resize(mark);
  const TdxLengthValueParser length = Length(AProperties, text);
  if (!length.Success() || !length.IsValidNumber() || length.PointsValue() <= 0)
    return;
  // A relative width can't be computed here, as what it relates to isn't known. Number and unit
  // are kept for later, and the cell, table and image widths stay as they are.
  if (length.IsRelativeUnit()) {
    TdxRelativeProperties& relative = *AProperties.RelativeProperties();
    relative.FRelativeWidth = length.ValueInfo().FValue;
    relative.SetUnit(&TdxRelativeProperties::FUnitRelativeWidth, length.ValueInfo().FUnit);
    return;
  }
  // The same width goes to cell, table and image, because the declaration doesn't tell which of
  // them it is for.
  const int32_t value = std::max(0, ToModelUnits(AProperties, length.PointsValue()));
  TdxPreferredWidth* width = AProperties.CellProperties()->PreferredWidth();
  width->SetType(TdxWidthUnitType::ModelUnits);
  width->SetValue(value);
  AProperties.TableProperties().SetWidth({TdxWidthUnitType::ModelUnits, value});
  AProperties.ImageProperties().SetWidth({TdxWidthUnitType::ModelUnits, value});
}

void Height(P& AProperties, StringView AValue) {
  const TdxLengthValueParser length = Length(AProperties, AValue);
  // Zero is accepted here, unlike in Width, where only a positive value counts.
  if (!length.Success() || !length.IsValidNumber() || length.PointsValue() < 0)
    return;
  if (length.IsRelativeUnit()) {
    TdxRelativeProperties& relative = *AProperties.RelativeProperties();
    relative.FRelativeHeight = length.ValueInfo().FValue;
    relative.SetUnit(&TdxRelativeProperties::FUnitRelativeHeight, length.ValueInfo().FUnit);
    return;
  }
  // For a row the height is a minimum, not an exact height. The image gets it as a plain size.
  const int32_t value = std::max(0, ToModelUnits(AProperties, length.PointsValue()));
  AProperties.RowProperties().SetHeight({value, TdxHeightUnitType::Minimum});
  AProperties.ImageProperties().SetHeight({TdxWidthUnitType::ModelUnits, value});
}

void TextIndent(P& AProperties, StringView AValue) {
  const TdxLengthValueParser length = Length(AProperties, AValue);
  if (!length.Success() || !length.IsValidNumber())
    return;
  TdxParagraphFormattingBase& paragraph = Paragraph(AProperties);
  double points = length.PointsValue();
  // The sign is stored as the kind of indent and the size without it: -18pt becomes a hanging
  // indent of 18pt. The type must be chosen before abs removes the sign.
  paragraph.SetFirstLineIndentType(points < 0 ? TdxRichEditParagraphFirstLineIndent::Hanging
                                              : TdxRichEditParagraphFirstLineIndent::Indented);
  points = std::abs(points);
  if (length.IsRelativeUnit()) {
    AProperties.RelativeProperties()->SetUnit(&TdxRelativeProperties::FUnitRelativeFirstLineIndent,
                                              length.RelativeUnit());
    paragraph.SetFirstLineIndent(std::max(0, Round(points)));
  } else {
    paragraph.SetFirstLineIndent(std::max(0, ToModelUnits(AProperties, points)));
  }
}

void ListStyleType(P& AProperties, StringView AValue) {
  using F = TdxRichEditNumberingFormat;
  // The names below are in capitals because they are compared with the normalized keyword.
  const String value = NormalizeCssKeyword(AValue);
  const struct {
    const char16_t* Name;
    F Format;
    const char16_t* Bullet;
  } styles[] = {
      {u"DISC", F::Bullet, u"Symbol"},
      {u"CIRCLE", F::Bullet, u"Courier New"},
      {u"SQUARE", F::Bullet, u"Wingdings"},
      {u"DECIMAL", F::Decimal, nullptr},
      {u"DECIMAL-LEADING-ZERO", F::DecimalZero, nullptr},
      {u"UPPER-LATIN", F::UpperLetter, nullptr},
      {u"UPPER-ALPHA", F::UpperLetter, nullptr},
      {u"LOWER-LATIN", F::LowerLetter, nullptr},
      {u"LOWER-ALPHA", F::LowerLetter, nullptr},
      {u"UPPER-ROMAN", F::UpperRoman, nullptr},
      {u"LOWER-ROMAN", F::LowerRoman, nullptr},
      {u"HEBREW", F::Hebrew1, nullptr},
      {u"HIRAGANA", F::AIUEOHiragana, nullptr},
      {u"KATAKANA", F::AIUEOFullWidthHiragana, nullptr},
      {u"HIRAGANA-IROHA", F::Iroha, nullptr},
      {u"KATAKANA-IROHA", F::IrohaFullWidth, nullptr},
  };
  // The three bullet styles also choose the font their character is taken from; numbered styles
  // leave that font alone. A name not in the list changes nothing.
  for (const auto& style : styles)
    if (value == style.Name) {
      AProperties.ListLevelProperties().SetFormat(style.Format);
      if (style.Bullet)
        AProperties.ListLevelProperties().SetBulletFontName(style.Bullet);
      return;
    }
}

// Both sides are normalized, so callers can write the word in lower case and still match any
// spelling of case in the input.
bool IsWord(StringView AValue, const char16_t* AWord) {
  return NormalizeCssKeyword(AValue) == NormalizeCssKeyword(AWord);
}

TdxCssKeywordTranslatorTable CreateCssKeywordTable() {
  TdxCssKeywordTranslatorTable table;
  // Handlers that read the first value.
  auto add = [&table](const char16_t* AName, void (*AHandler)(P&, const String&)) {
    // The function pointer is copied into the stored handler, which outlives this function.
    // Because add takes a plain pointer, only lambdas without captures fit it. The value list must
    // not be empty here, as its first element is read unchecked.
    table.Add(AName, [AHandler](P& AProperties, const TValues& AValues) {
      AHandler(AProperties, AValues[0]);
    });
  };
  // Gives a property an entry whose handler does nothing.
  auto ignore = [&table](std::initializer_list<const char16_t*> ANames) {
    for (const char16_t* name : ANames)
      table.Add(name, [](P&, const TValues&) {});
  };
  add(u"font-size", [](P& A, const String& V) { FontSize(A, V); });
  // The shorthand mixes colors with images, positions and repeats, so each word is tried as a
  // color and a result of 0 is skipped. With several colors the last one wins. It goes to text,
  // paragraph, cell and table alike.
  add(u"background", [](P& A, const String& V) {
    for (const String& part : SplitAtBlanks(V))
      if (const TdxAlphaColor color = TdxCssParser::GetColor(part); color != 0) {
        Character(A).SetBackColor(color);
        Paragraph(A).SetBackColor(color);
        A.SetCellBackgroundColor(color);
        A.TableProperties().SetBackgroundColor(color);
      }
  });
  // The whole value is one color here, so there is no split and no test: even a result of 0 is
  // written and replaces an earlier background.
  add(u"background-color", [](P& A, const String& V) {
    const TdxAlphaColor color = TdxCssParser::GetColor(V);
    Character(A).SetBackColor(color);
    Paragraph(A).SetBackColor(color);
    A.SetCellBackgroundColor(color);
    A.TableProperties().SetBackgroundColor(color);
  });
  add(u"border", [](P& A, const String& V) {
    TdxHtmlBordersProperties& borders = A.BordersProperties();
    BorderSide(A, borders.TopBorder, V);
    // The value is read once, into the top border, and then copied over the other three. Any
    // border set for a single side before this is lost; one that follows still takes effect.
    borders.LeftBorder = borders.RightBorder = borders.BottomBorder = borders.TopBorder;
  });
  const struct {
    const char16_t* Name;
    TSideOf Side;
  } sides[] = {{u"top", &TdxHtmlBordersProperties::TopBorder},
               {u"right", &TdxHtmlBordersProperties::RightBorder},
               {u"bottom", &TdxHtmlBordersProperties::BottomBorder},
               {u"left", &TdxHtmlBordersProperties::LeftBorder}};
  // Registers 16 names, from border-top to border-left-width. The variants for color, style and
  // width share the handler of the plain name, as BorderSide works out for itself what each word
  // is.
  for (const auto& side : sides)
    for (const char16_t* suffix : {u"", u"-color", u"-style", u"-width"}) {
      // The handler needs its side, so it captures a copy and is added to the table directly; add
      // would not take a lambda with a capture.
      const TSideOf member = side.Side;
      table.Add(String(u"border-") + side.Name + suffix, [member](P& A, const TValues& AValues) {
        BorderSide(A, A.BordersProperties().*member, AValues[0]);
      });
    }
  add(u"border-style", [](P& A, const String& V) {
    TdxTagBase::ImportBordersLineStyles(A.UnitConverter(), V, A.BordersProperties());
  });
  add(u"border-color", [](P& A, const String& V) {
    TdxTagBase::ImportBordersColors(A.UnitConverter(), V, A.BordersProperties());
  });
  add(u"border-width", [](P& A, const String& V) {
    TdxTagBase::ImportBordersWidths(A.UnitConverter(), V, A.BordersProperties());
  });
  add(u"border-collapse", [](P& A, const String& V) {
    const String value = AsciiLowerCase(V);
    if (value == u"collapse")
      A.TableProperties().SetBorderCollapse(TdxBorderCollapse::Collapse);
    else if (value == u"separate")
      A.TableProperties().SetBorderCollapse(TdxBorderCollapse::Separate);
  });
  add(u"color",
      [](P& A, const String& V) { Character(A).SetForeColor(TdxCssParser::GetColor(V)); });
  // Only none has an effect. Other values don't make hidden text visible again.
  add(u"display", [](P& A, const String& V) {
    if (IsWord(V, u"none"))
      Character(A).SetHidden(true);
  });
  // The value has two uses: where it reads as an alignment it places a table, and it sets how text
  // flows around an image.
  add(u"float", [](P& A, const String& V) {
    TdxRichEditTableRowAlignment alignment{};
    if (TdxTagBase::ImportAlignment(V, alignment))
      A.TableProperties().SetTableAlignment(alignment);
    if (V == u"left")
      A.ImageProperties().SetCssFloat(TdxHtmlCssFloat::Left);
    else if (V == u"right")
      A.ImageProperties().SetCssFloat(TdxHtmlCssFloat::Right);
    else if (V == u"none")
      A.ImageProperties().SetCssFloat(TdxHtmlCssFloat::None);
  });
  table.Add(u"font", Font);
  table.Add(u"font-family", FontFamily);
  add(u"font-style", [](P& A, const String& V) { FontStyle(A, V); });
  add(u"font-variant", [](P&, const String&) {});
  add(u"font-weight", [](P& A, const String& V) { FontWeight(A, V); });
  add(u"height", [](P& A, const String& V) { Height(A, V); });
  add(u"line-height", [](P& A, const String& V) { LineHeight(A, V); });
  add(u"list-style-type", [](P& A, const String& V) { ListStyleType(A, V); });
  table.Add(u"margin", [](P& A, const TValues& V) { BoxShorthand(A, V, Margin); });
  add(u"margin-top", [](P& A, const String& V) { Margin(A, TSide::Top, V); });
  add(u"margin-bottom", [](P& A, const String& V) { Margin(A, TSide::Bottom, V); });
  add(u"margin-left", [](P& A, const String& V) { Margin(A, TSide::Left, V); });
  add(u"margin-right", [](P& A, const String& V) { Margin(A, TSide::Right, V); });
  // Only auto is acted on, and it only switches automatic spacing on; a length given here is
  // ignored. The bottom property below works the same way.
  add(u"mso-margin-top-alt", [](P& A, const String& V) {
    if (IsWord(V, u"auto"))
      Paragraph(A).SetBeforeAutoSpacing(true);
  });
  add(u"mso-margin-bottom-alt", [](P& A, const String& V) {
    if (IsWord(V, u"auto"))
      Paragraph(A).SetAfterAutoSpacing(true);
  });
  // Looks through the whole list, because the wanted word may stand behind other values. Each
  // value is trimmed before the comparison.
  table.Add(u"mso-pagination", [](P& A, const TValues& AValues) {
    for (const String& value : AValues)
      if (IsWord(Trim(value), u"lines-together"))
        Paragraph(A).SetKeepLinesTogether(true);
  });
  table.Add(u"padding", [](P& A, const TValues& V) { BoxShorthand(A, V, Padding); });
  add(u"padding-top", [](P& A, const String& V) { Padding(A, TSide::Top, V); });
  add(u"padding-right", [](P& A, const String& V) { Padding(A, TSide::Right, V); });
  add(u"padding-bottom", [](P& A, const String& V) { Padding(A, TSide::Bottom, V); });
  add(u"padding-left", [](P& A, const String& V) { Padding(A, TSide::Left, V); });
  add(u"page-break-after", [](P& A, const String& V) {
    if (IsWord(V, u"avoid"))
      Paragraph(A).SetKeepWithNext(true);
  });
  add(u"page-break-before", [](P& A, const String& V) {
    if (IsWord(V, u"always"))
      Paragraph(A).SetPageBreakBefore(true);
  });
  add(u"page-break-inside", [](P& A, const String& V) {
    if (IsWord(V, u"avoid"))
      Paragraph(A).SetKeepLinesTogether(true);
  });
  add(u"text-align", [](P& A, const String& V) {
    TdxRichEditParagraphAlignment alignment{};
    if (TdxTagBase::ReadParagraphAlignment(V, alignment))
      Paragraph(A).SetAlignment(alignment);
  });
  add(u"text-decoration", [](P& A, const String& V) {
    using U = TdxRichEditUnderlineType;
    // The line's style ("underline double"), wherever it stands.
    U line = U::Single;
    bool underline = false;
    // Both searches before the last loop have to finish first, as a style may stand behind the
    // line it belongs to. "line-through double" gives a double strike-out, but "underline
    // line-through double" gives a double underline and a single strike-out.
    for (const String& part : SplitAtBlanks(V)) {
      if (NormalizeCssKeyword(part) == u"UNDERLINE")
        underline = true;
    }
    for (const String& part : SplitAtBlanks(V)) {
      const String word = NormalizeCssKeyword(part);
      if (word == u"DOUBLE")
        line = U::Double;
      else if (word == u"WAVY")
        line = U::Wave;
      else if (word == u"DOTTED")
        line = U::Dotted;
      else if (word == u"DASHED")
        line = U::Dashed;
    }
    for (const String& part : SplitAtBlanks(V)) {
      const String word = NormalizeCssKeyword(part);
      if (word == u"LINE-THROUGH") {
        // A double line without an underline is a double strike-out.
        Character(A).SetFontStrikeoutType(!underline && line == U::Double
                                              ? TdxRichEditStrikeoutType::Double
                                              : TdxRichEditStrikeoutType::Single);
      } else if (word == u"UNDERLINE") {
        Character(A).SetFontUnderlineType(line);
      } else if (word == u"NONE") {
        // Clears both kinds of line at once. Words act in order, so an underline after none is
        // still set.
        Character(A).SetFontUnderlineType(TdxRichEditUnderlineType::None);
        Character(A).SetFontStrikeoutType(TdxRichEditStrikeoutType::None);
      }
    }
  });
  // Stops of alignment and leader words, each ended by its position.
  add(u"tab-stops", [](P& A, const String& V) {
    // These hold the words read since the last position. They apply to the next position only and
    // are then reset: in "right 72pt 144pt" the stop at 72pt is right-aligned and the one at 144pt
    // is left-aligned again.
    TdxRichEditTabAlignmentType alignment = TdxRichEditTabAlignmentType::Left;
    TdxRichEditTabLeaderType leader = TdxRichEditTabLeaderType::None;
    std::vector<TdxTabInfo> tabs;
    for (const String& part : SplitAtBlanks(V)) {
      const String word = AsciiLowerCase(part);
      bool named = false;
      for (const auto& [value, name] : CssTabAlignments)
        if (word == name) {
          alignment = value;
          named = true;
        }
      for (const auto& [value, name] : CssTabLeaders)
        if (word == name) {
          leader = value;
          named = true;
        }
      if (named)
        continue;
      const TdxLengthValueParser length = Length(A, part);
      // A stop past the page or of an unknown word spoils the list.
      if (!length.Success() || !length.IsValidNumber() || length.IsRelativeUnit() ||
          length.PointsValue() < 0 || length.PointsValue() > 1584 || tabs.size() >= 64)
        return;
      tabs.emplace_back(ToModelUnits(A, length.PointsValue()), alignment, leader, false, false);
      alignment = TdxRichEditTabAlignmentType::Left;
      leader = TdxRichEditTabLeaderType::None;
    }
    // The stops are handed over only when the whole list has been read, so a spoiled list leaves
    // the earlier stops untouched. A blank value replaces them with an empty list, and words after
    // the last position are dropped.
    A.Tabs() = std::move(tabs);
  });
  // Lines that leave out the spaces: a words-only underline.
  add(u"text-decoration-skip", [](P& A, const String& V) {
    for (const String& part : SplitAtBlanks(V))
      if (NormalizeCssKeyword(part) == u"SPACES")
        Character(A).SetUnderlineWordsOnly(true);
  });
  add(u"text-indent", [](P& A, const String& V) { TextIndent(A, V); });
  // Capitals, or none where the text around them has them.
  table.Add(u"text-transform", [](P& A, const TValues& V) {
    if (V.size() == 1 && IsWord(V[0], u"uppercase"))
      Character(A).SetAllCaps(true);
    else if (V.size() == 1 && IsWord(V[0], u"none"))
      Character(A).SetAllCaps(false);
  });
  // The handler can't tell a cell from a row, so both get the alignment. A list of several values
  // is ignored.
  table.Add(u"vertical-align", [](P& A, const TValues& V) {
    if (V.size() != 1)
      return;
    const TdxVerticalAlignment alignment = TdxTagBase::ReadVerticalAlignment(V[0]);
    A.CellProperties()->SetVerticalAlignment(alignment);
    A.RowProperties().SetVerticalAlignment(alignment);
  });
  table.Add(u"white-space", [](P& A, const TValues& V) {
    if (V.size() != 1)
      return;
    // Only these two values are acted on; others, such as pre, leave the cell's wrapping as it is.
    if (V[0] == u"nowrap")
      A.CellProperties()->SetNoWrap(true);
    else if (V[0] == u"normal")
      A.CellProperties()->SetNoWrap(false);
  });
  add(u"width", [](P& A, const String& V) { Width(A, V); });
  table.Add(u"mso-spacerun", [](P& A, const TValues& V) {
    // Keeps the raw text instead of setting any formatting. A missing or empty value is stored as
    // yes, and the test for an empty list must come before V[0] is read.
    A.RawProperties()[u"mso-spacerun"] = V.empty() || V[0].empty() ? String(u"yes") : V[0];
  });
  // Read with line-height: "exactly" makes its height exact.
  table.Add(u"mso-line-height-rule", [](P& A, const TValues& V) {
    if (V.size() == 1)
      A.RawProperties()[u"mso-line-height-rule"] = V[0];
  });
  // These names are known to the table but change no formatting. To support one of them, take it
  // out of this list and add a handler above.
  ignore({u"background-attachment",
          u"background-image",
          u"background-position",
          u"background-repeat",
          u"before",
          u"border-spacing",
          u"bottom",
          u"caption-side",
          u"clear",
          u"clip",
          u"content",
          u"counter-increment",
          u"counter-reset",
          u"cursor",
          u"direction",
          u"empty-cells",
          u"first-child",
          u"focus",
          u"hover",
          u"left",
          u"letter-spacing",
          u"link",
          u"list-style",
          u"list-style-image",
          u"list-style-position",
          u"max-height",
          u"max-width",
          u"min-height",
          u"min-width",
          u"opacity",
          u"outline",
          u"outline-color",
          u"outline-style",
          u"outline-width",
          u"overflow",
          u"position",
          u"quotes",
          u"right",
          u"table-layout",
          u"top",
          u"unicode-bidi",
          u"visibility",
          u"visited",
          u"word-spacing"});
  return table;
}

} // namespace

// Names are tried before ParseColor, so that a word like tan never reaches the parser. Text that
// is no known name is passed on as it was written, not normalized.
TdxAlphaColor TdxCssParser::GetColor(StringView AText) {
  const auto& table = ColorTable();
  if (const auto found = table.find(NormalizeCssKeyword(AText)); found != table.end())
    return found->second;
  return ParseColor(AText);
}

const TdxCssKeywordTranslatorTable& TdxCssParser::GetCssKeywordTable() const {
  // Built on the first call and shared by all parsers from then on. This works because the
  // handlers hold no document data: whatever they read or change comes in with the call.
  static const TdxCssKeywordTranslatorTable table = CreateCssKeywordTable();
  return table;
}

} // namespace zendrel
