/*
 * Reads attribute and style text into sizes, colours, alignments and borders, and gives tag
 * objects their default behaviour. The readers report bad input through their result: colour 0, a
 * width of type Nil, or false, so a caller has to test it before use. Border shorthands share one
 * routine that spreads their pieces over the four sides. A tag object must be bound to its element
 * by SetElement before its attributes, id or classes are asked for; its other methods are mostly
 * empty steps for derived tags to fill, or pass work on to the importer.
 */
#include "formats/html/TagBase.h"

#include <algorithm>
#include <cmath>

#include "engine/formatting/ParagraphFormatting.h"
#include "engine/model/DocumentModel.h"
#include "engine/units/UnitConverter.h"
#include "engine/units/ValueParsing.h"
#include "formats/html/HtmlImporter.h"
#include "formats/html/HtmlNames.h"
#include "platform/core/Digits.h"
#include "platform/core/StringUtils.h"
#include "platform/text/NamedColors.h"

namespace zendrel {

namespace {

// Sizes in points for the HTML font sizes 1 to 7, found at the size less one: size 3 is 12 points.
constexpr float HtmlFontSizes[] = {7.5f, 10, 12, 13.5f, 18, 24, 36};

// The alpha is always full, so no colour built here is 0, and 0 stays free to mean unreadable. The
// masks keep each part from spilling into its neighbour.
TdxAlphaColor Opaque(uint32_t ARed, uint32_t AGreen, uint32_t ABlue) {
  return 0xFF000000u | ((ARed & 0xFF) << 16) | ((AGreen & 0xFF) << 8) | (ABlue & 0xFF);
}

// Pieces of a border shorthand: double blanks become one, then split at
// blanks.
std::vector<String> ShorthandPieces(StringView AValue) {
  String text;
  text.reserve(AValue.size());
  for (size_t i = 0; i < AValue.size(); ++i) {
    text += AValue[i];
    if (AValue[i] == u' ' && i + 1 < AValue.size() && AValue[i + 1] == u' ')
      ++i;
  }
  // Starts with one empty piece, so back() is valid from the first character on and the result has
  // at least one piece.
  std::vector<String> pieces(1);
  for (const Char ch : text) {
    if (ch == u' ')
      pieces.emplace_back();
    else
      pieces.back() += ch;
  }
  return pieces;
}

// Applies ATranslate to the sides a shorthand of one to four pieces names.
template <class TTranslate>
void ImportSides(StringView AValue, TdxHtmlBordersProperties& ABorders, TTranslate ATranslate) {
  if (AValue.empty())
    return;
  // An empty value has already returned above, as it would otherwise count as one empty piece.
  const std::vector<String> pieces = ShorthandPieces(AValue);
  TdxHtmlBorderProperty* top = &ABorders.TopBorder;
  TdxHtmlBorderProperty* right = &ABorders.RightBorder;
  TdxHtmlBorderProperty* bottom = &ABorders.BottomBorder;
  TdxHtmlBorderProperty* left = &ABorders.LeftBorder;
  switch (pieces.size()) {
  case 1:
    // One piece serves all four sides. As the same text is tried each time, a failure on the top
    // side ends the loop with no side changed.
    for (TdxHtmlBorderProperty* side : {top, left, bottom, right})
      if (!ATranslate(pieces[0], *side))
        return;
    break;
  case 2:
    // In "1px 3px" the first piece goes to top and bottom, the second to left and right. Results
    // are ignored from here on, so a bad piece spoils only its own sides.
    ATranslate(pieces[0], *top);
    ATranslate(pieces[0], *bottom);
    ATranslate(pieces[1], *left);
    ATranslate(pieces[1], *right);
    break;
  case 3:
    // "1px 2px 3px" gives 1 to the top, 2 to left and right, and 3 to the bottom.
    ATranslate(pieces[0], *top);
    ATranslate(pieces[1], *left);
    ATranslate(pieces[1], *right);
    ATranslate(pieces[2], *bottom);
    break;
  case 4:
    // Four pieces run clockwise from the top: top, right, bottom, left.
    ATranslate(pieces[0], *top);
    ATranslate(pieces[1], *right);
    ATranslate(pieces[2], *bottom);
    ATranslate(pieces[3], *left);
    break;
  default:
    // Five or more pieces change nothing.
    break;
  }
}

} // namespace

// ---- Font sizes -----------------------------------------------------------------

float TdxHtmlFontSize::GetFontSize(int32_t AHtmlFontSize) {
  // Sizes outside 1 to 7 take the nearest end, which keeps the index within the array: 0 gives 7.5
  // and 9 gives 36.
  return HtmlFontSizes[std::clamp(AHtmlFontSize, 1, 7) - 1];
}

int32_t TdxHtmlFontSize::GetDoubleFontSize(int32_t AHtmlFontSize) {
  // Twice the size as a whole number, so that half points survive: 13.5 becomes 27.
  return static_cast<int32_t>(std::ceil(GetFontSize(AHtmlFontSize) * 2));
}

float TdxHtmlFontSize::GetLargerFontSize() {
  // Moves the stored size one step and stops at 7, so repeated calls keep growing: from 3 the
  // results are 13.5, 18, 24, 36 and then 36 again. The test is for equality, so FFontSize has to
  // stay within 1 to 7.
  if (FFontSize != 7)
    ++FFontSize;
  return GetFontSize(FFontSize);
}

float TdxHtmlFontSize::GetSmallerFontSize() {
  if (FFontSize != 1)
    --FFontSize;
  return GetFontSize(FFontSize);
}

int32_t TdxHtmlFontSize::GetLargerDoubleFontSize() {
  // Also moves the stored size, since it goes through GetLargerFontSize; calling both would take
  // two steps.
  return static_cast<int32_t>(std::ceil(GetLargerFontSize() * 2));
}

int32_t TdxHtmlFontSize::GetSmallerDoubleFontSize() {
  return static_cast<int32_t>(std::ceil(GetSmallerFontSize() * 2));
}

// ---- Translation tables ------------------------------------------------------------

template <class T>
T TdxTranslationTable<T>::GetEnumValue(StringView AStr, T ADefaultValue,
                                       bool ACaseSensitive) const {
  if (AStr.empty())
    return ADefaultValue;
  // Only the input is lowered, not the entries, so an entry must be stored in lower case to be
  // found without regard to case.
  const String text = ACaseSensitive ? String(AStr) : AsciiLowerCase(AStr);
  for (const TdxTranslationTableEntry<T>& entry : FItems)
    if (entry.FValue == text)
      return entry.FKey;
  return ADefaultValue;
}

template <class T>
String TdxTranslationTable<T>::GetStringValue(T AKey, T ADefaultKey) const {
  // Searches the whole table for AKey first and only then for ADefaultKey. With neither in the
  // table the result is an empty string.
  for (const T key : {AKey, ADefaultKey})
    for (const TdxTranslationTableEntry<T>& entry : FItems)
      if (entry.FKey == key)
        return entry.FValue;
  return {};
}

// The member templates are defined in this source file, so other files can link only against the
// types instantiated here. A table for another type needs its own line.
template class TdxTranslationTable<TdxBorderLineStyle>;

const TdxTranslationTable<TdxBorderLineStyle>& HtmlBorderLineStyleTable() {
  // Built on the first call and shared by later ones; the language makes this initialisation
  // happen just once, even with several threads.
  static const TdxTranslationTable<TdxBorderLineStyle> table = [] {
    using S = TdxBorderLineStyle;
    TdxTranslationTable<S> result;
    result.Add(S::Nil, u"none");
    result.Add(S::Dotted, u"dotted");
    result.Add(S::Dashed, u"dashed");
    result.Add(S::Double, u"double");
    result.Add(S::Inset, u"inset");
    result.Add(S::Outset, u"outset");
    result.Add(S::Single, u"solid");
    return result;
  }();
  return table;
}

// ---- Colours --------------------------------------------------------------------------

TdxAlphaColor TdxTagBase::GetColorValue(StringView AValue) {
  if (!AValue.empty() && AValue[0] == u'#') {
    const StringView rest = AValue.substr(1);
    if (rest.size() == 6)
      return GetColorByRgb(rest);
    if (rest.size() == 3) {
      // Each digit is doubled, so "#f80" reads as "ff8800".
      const String doubled{rest[0], rest[0], rest[1], rest[1], rest[2], rest[2]};
      return GetColorByRgb(doubled);
    }
    return GetColorByName(AValue);
  }
  // Six characters without the sign may be hex digits or a name. "orange" fails on its first
  // letter, gives 0 and goes on to the lookup by name.
  if (AValue.size() == 6)
    if (const TdxAlphaColor color = GetColorByRgb(AValue); color != 0)
      return color;
  // The prefix is cut off here, so ParseRGB gets only the numbers and the closing bracket.
  if (AValue.size() >= 4 && AsciiLowerCase(AValue.substr(0, 4)) == u"rgb(")
    if (const TdxAlphaColor color = ParseRGB(AValue.substr(4)); color != 0)
      return color;
  return GetColorByName(AValue);
}

TdxAlphaColor TdxTagBase::GetColorByName(StringView AName) {
  uint32_t argb = 0;
  return TryGetNamedColor(AName, argb) ? argb : 0;
}

int32_t TdxTagBase::GetColor(StringView AColorName, int32_t AStartIndex) {
  // Both characters of the pair must lie within the text. Failure is -1, because 0 is a valid
  // colour part.
  if (AStartIndex < 0 || static_cast<size_t>(AStartIndex) + 2 > AColorName.size())
    return -1;
  const String pair = Trim(AColorName.substr(static_cast<size_t>(AStartIndex), 2));
  if (pair.empty())
    return -1;
  int32_t value = 0;
  for (const Char ch : pair) {
    const int32_t digit = HexDigitValue(ch);
    if (digit < 0)
      return -1;
    // "1A" gives 1 * 16 + 10 = 26.
    value = value * 16 + digit;
  }
  return value;
}

TdxAlphaColor TdxTagBase::GetColorByRgb(StringView AValue) {
  const int32_t red = GetColor(AValue, 0);
  const int32_t green = GetColor(AValue, 2);
  const int32_t blue = GetColor(AValue, 4);
  // One unreadable pair makes the whole colour unreadable, while "000000" gives 0xFF000000 and so
  // differs from failure.
  if (red < 0 || green < 0 || blue < 0)
    return 0;
  return Opaque(static_cast<uint32_t>(red), static_cast<uint32_t>(green),
                static_cast<uint32_t>(blue));
}

TdxAlphaColor TdxTagBase::ParseRGB(StringView AValue) {
  std::vector<int32_t> numbers;
  String piece;
  for (const Char ch : AValue) {
    // A number is taken when the comma or bracket after it is met, so text without the closing
    // bracket has too few numbers and gives 0. "255, 0, 16)" gives 255, 0 and 16, hence
    // 0xFFFF0010.
    if (ch == u',' || ch == u')') {
      int32_t number = 0;
      if (!piece.empty() && TryStrToInt(piece, number))
        numbers.push_back(number);
      piece.clear();
      if (numbers.size() > 3)
        return 0;
    } else if (!IsWhiteSpace(ch)) {
      piece += ch;
    }
  }
  if (numbers.size() != 3)
    return 0;
  return Opaque(static_cast<uint32_t>(numbers[0]), static_cast<uint32_t>(numbers[1]),
                static_cast<uint32_t>(numbers[2]));
}

TdxAlphaColor TdxTagBase::ImportColor(TdxDocumentModelUnitConverter*, StringView AValue) {
  return ParseColor(AValue);
}

// ---- Media, alignments and widths ---------------------------------------------------------

std::vector<String> TdxTagBase::ParseMediaAttribute(StringView AValue) {
  std::vector<String> result;
  String piece;
  auto flush = [&] {
    if (!piece.empty())
      result.push_back(piece);
    piece.clear();
  };
  // Only letters are kept and a comma ends a word, so "screen, print" gives "screen" and "print".
  // Empty words are dropped.
  for (const Char ch : AValue) {
    if (ch == u',')
      flush();
    else if (IsLetter(ch))
      piece += ch;
  }
  // The last word has no comma after it and would be lost without this call.
  flush();
  return result;
}

TdxHtmlWidthUnit
TdxTagBase::ConvertPixelsValueToWidthUnitInfo(TdxDocumentModelUnitConverter* AUnitConverter,
                                              StringView AValue) {
  String text(AValue);
  int32_t integer = 0;
  // A bare number means pixels: "30" becomes "30px", while "12pt" keeps its unit. Text with $, x
  // or X in it is not taken for a bare number, even if the integer reader accepts it.
  if (TryStrToInt(text, integer) && text.find_first_of(u"$xX") == String::npos)
    text += u"px";
  const TdxLengthValueParser length(text, AUnitConverter->ScreenDpi());
  if (length.Success() && length.IsRelativeUnit()) {
    // Saturated: a percentage from a file is unbounded.
    const double fiftieths = std::nearbyint(static_cast<double>(length.PointsValue())) * 50;
    // A percentage is stored in fiftieths of a percent, after rounding to whole percents: 50%
    // becomes 2500 and 33.3% becomes 1650. Negative values become 0.
    return {TdxWidthUnitType::FiftiethsOfPercent,
            TdxDocumentModelUnitConverter::ToInt(std::max(0.0, fiftieths))};
  }
  if (length.Success() && length.IsValidNumber())
    return {TdxWidthUnitType::ModelUnits,
            std::max(0, CssPointsToModelUnits(*AUnitConverter, length.PointsValue()))};
  // Nothing readable: the default value, whose type the callers compare with Nil.
  return {};
}

TdxHtmlWidthUnit TdxTagBase::GetRelativeWidth(TdxDocumentModelUnitConverter* AUnitConverter,
                                              StringView AUnit, float AValue, int32_t AFontSize,
                                              int32_t ARootDoubleFontSize) {
  // A negative, infinite or NaN value counts as 0, so the casts below get a usable number.
  const double value = std::isfinite(AValue) ? std::max(0.0f, AValue) : 0.0;
  if (AUnit == u"%")
    return {TdxWidthUnitType::FiftiethsOfPercent,
            TdxDocumentModelUnitConverter::ToInt(std::trunc(value * 50))};
  // The font size comes in points but the root size comes doubled, hence the division: 1.5em of 12
  // is 18 points, and 2rem with a root value of 24 is 24 points. An ex counts as half an em, and
  // an unknown unit gives the default value.
  double points = 0;
  if (AUnit == u"em")
    points = value * AFontSize;
  else if (AUnit == u"ex")
    points = value * AFontSize / 2;
  else if (AUnit == u"rem")
    points = value * ARootDoubleFontSize / 2;
  else
    return {};
  // Far beyond any page, and within what the converter's product holds.
  constexpr double MaxPoints = 1 << 20;
  return {TdxWidthUnitType::ModelUnits, AUnitConverter->PointsToModelUnits(static_cast<int32_t>(
                                            std::min(std::trunc(points), MaxPoints)))};
}

bool TdxTagBase::ReadParagraphAlignment(StringView AValue,
                                        TdxRichEditParagraphAlignment& ATargetAlignment) {
  using A = TdxRichEditParagraphAlignment;
  // Case does not matter, but the whole text must match. For any other word the target keeps its
  // value and false is returned.
  const String value = AsciiLowerCase(AValue);
  const struct {
    const char16_t* Name;
    A Alignment;
  } words[] = {
      {u"left", A::Left}, {u"right", A::Right}, {u"center", A::Center}, {u"justify", A::Justify}};
  for (const auto& word : words)
    if (value == word.Name) {
      ATargetAlignment = word.Alignment;
      return true;
    }
  return false;
}

bool TdxTagBase::ImportAlignment(StringView AValue,
                                 TdxRichEditTableRowAlignment& ATargetAlignment) {
  using A = TdxRichEditTableRowAlignment;
  const String value = AsciiLowerCase(AValue);
  // These are the words of the paragraph reader, except that "justify" becomes Distribute here.
  const struct {
    const char16_t* Name;
    A Alignment;
  } words[] = {{u"left", A::Left},
               {u"right", A::Right},
               {u"center", A::Center},
               {u"justify", A::Distribute}};
  for (const auto& word : words)
    if (value == word.Name) {
      ATargetAlignment = word.Alignment;
      return true;
    }
  return false;
}

TdxVerticalAlignment TdxTagBase::ReadVerticalAlignment(StringView AValue) {
  const String value = AsciiLowerCase(AValue);
  if (value == u"middle")
    return TdxVerticalAlignment::Center;
  if (value == u"bottom")
    return TdxVerticalAlignment::Bottom;
  // Any other text gives Top, so this reader reports no failure and a caller cannot tell "top"
  // from an unknown word.
  return TdxVerticalAlignment::Top;
}

// ---- Borders ------------------------------------------------------------------------------

TdxHtmlWidthUnit TdxTagBase::ImportBorderWidthCore(TdxDocumentModelUnitConverter* AUnitConverter,
                                                   StringView AValue) {
  // The three words stand for 2, 4 and 6 pixels. Other text is read as a length, so "3" is 3
  // pixels.
  if (AValue == u"thin")
    return ConvertPixelsValueToWidthUnitInfo(AUnitConverter, u"2px");
  if (AValue == u"medium")
    return ConvertPixelsValueToWidthUnitInfo(AUnitConverter, u"4px");
  if (AValue == u"thick")
    return ConvertPixelsValueToWidthUnitInfo(AUnitConverter, u"6px");
  return ConvertPixelsValueToWidthUnitInfo(AUnitConverter, AValue);
}

bool TdxTagBase::ImportBorderLineStyle(StringView AValue, TdxHtmlBorderProperty& ABorder) {
  // An unknown word: the default below, which no entry has, says so.
  constexpr auto Unknown = static_cast<TdxBorderLineStyle>(0xFF);
  const TdxBorderLineStyle style = HtmlBorderLineStyleTable().GetEnumValue(AValue, Unknown);
  if (style == Unknown)
    return false;
  ABorder.SetLineStyle(style);
  return true;
}

void TdxTagBase::ImportBordersLineStyles(TdxDocumentModelUnitConverter*, StringView AValue,
                                         TdxHtmlBordersProperties& ABorders) {
  // The result tells ImportSides whether the piece was a known style; a side with an unknown one
  // keeps the style it had.
  ImportSides(AValue, ABorders, [](const String& APiece, TdxHtmlBorderProperty& ASide) {
    return ImportBorderLineStyle(APiece, ASide);
  });
}

void TdxTagBase::ImportBordersColors(TdxDocumentModelUnitConverter* AUnitConverter,
                                     StringView AValue, TdxHtmlBordersProperties& ABorders) {
  ImportSides(AValue, ABorders,
              [AUnitConverter](const String& APiece, TdxHtmlBorderProperty& ASide) {
                const TdxAlphaColor color = ImportColor(AUnitConverter, APiece);
                // 0 means unreadable, and the side then keeps its colour.
                if (color == 0)
                  return false;
                ASide.SetColor(color);
                return true;
              });
}

void TdxTagBase::ImportBordersWidths(TdxDocumentModelUnitConverter* AUnitConverter,
                                     StringView AValue, TdxHtmlBordersProperties& ABorders) {
  ImportSides(AValue, ABorders,
              [AUnitConverter](const String& APiece, TdxHtmlBorderProperty& ASide) {
                const TdxHtmlWidthUnit width = ImportBorderWidthCore(AUnitConverter, APiece);
                // A width of 0 is a real value and is set; only type Nil leaves the side alone.
                if (width.Type == TdxWidthUnitType::Nil)
                  return false;
                ASide.SetWidth(width.Value);
                return true;
              });
}

} // namespace zendrel

// The tag objects' own part.

namespace zendrel {

TdxTagBase::~TdxTagBase() = default;

void TdxTagBase::SetElement(const TdxTag& AElement, TdxHtmlTagNameID ANameID) {
  FName = ANameID;
  // The cast drops const because the element handle takes a pointer to a changeable tag.
  FElement = TdxHtmlElementRef(const_cast<TdxTag*>(&AElement));
  // What was taken from an earlier element is cleared. FClasses matters too: HasClass fills it
  // only when empty, so old names left in it would still be found.
  FId.clear();
  FClassNames.clear();
  FClasses.clear();
  if (const TdxAttribute* id = FindAttribute(u"ID"))
    FId = AsciiUpperCase(id->Value);
  if (const TdxAttribute* classes = FindAttribute(u"CLASS")) {
    const String value = AsciiUpperCase(classes->Value);
    size_t start = 0;
    // Runs one step past the last character so that the final name is stored too; the size test
    // comes first and keeps value[i] in range. Blanks in a row give no empty names: "a  b" becomes
    // "A" and "B".
    for (size_t i = 0; i <= value.size(); ++i)
      if (i == value.size() || value[i] == u' ' || value[i] == u'\t') {
        if (i > start)
          FClassNames.push_back(value.substr(start, i - start));
        start = i + 1;
      }
  }
}

bool TdxTagBase::HasClass(const String& AClassName) const {
  constexpr size_t ScannedClasses = 8;
  // Up to eight names are searched one by one. For more, a set is filled on the first question and
  // kept for later ones. The names are held in upper case, so AClassName must be in upper case as
  // well.
  if (FClassNames.size() <= ScannedClasses)
    return std::find(FClassNames.begin(), FClassNames.end(), AClassName) != FClassNames.end();
  if (FClasses.empty())
    FClasses.insert(FClassNames.begin(), FClassNames.end());
  return FClasses.contains(AClassName);
}

const TdxAttribute* TdxTagBase::FindAttribute(StringView AName) const {
  // Names are compared exactly, so AName must be in the case the element holds. With duplicates
  // the first one wins. The pointer leads into the element's own list and must not outlive it.
  for (const TdxAttribute& attribute : Element().Attributes())
    if (attribute.Name == AName)
      return &attribute;
  return nullptr;
}

TdxDocumentModel* TdxTagBase::DocumentModel() const {
  return static_cast<TdxDocumentModel*>(FImporter->DocumentModel());
}

void TdxTagBase::ApplyTagProperties(TdxHtmlFormattingState&) {}

void TdxTagBase::ApplyCssProperties(TdxHtmlFormattingState& AState) {
  FImporter->ApplyCss(*this, AState);
}

void TdxTagBase::ApplyCssRecords(TdxCssProperties&, const TdxHtmlRelativeSize&) {}

void TdxTagBase::StateReady(TdxHtmlFormattingState&) {}

void TdxTagBase::FunctionalTagProcess() {
  if (IsBlock())
    FImporter->ParagraphBreak();
}

void TdxTagBase::OpenTagProcessCore() {}

void TdxTagBase::BeforeDeleteTagFromStack(int32_t) {}

void TdxTagBase::EmptyTagProcess() {
  // An empty tag does no more than this, so an empty block tag still ends the paragraph.
  FunctionalTagProcess();
}

void TdxTagBase::DeleteOldOpenTag() {}

void TdxTagBase::UnmatchedCloseProcess() {}

int32_t TdxTagBase::GetStartIndexAllowedSearchScope() const {
  // Lets a close search the whole stack; the cell tags narrow this to the innermost row.
  return 0;
}

void TdxTagBase::AppendTextContent(const String& AText) {
  FImporter->AppendText(AText);
}

bool TdxTagBase::ApplyAlignmentAttribute(StringView AName, TdxHtmlFormattingState& AState) const {
  const TdxAttribute* align = FindAttribute(AName);
  TdxRichEditParagraphAlignment value;
  // The value is written only on success, and the tests run in this order so that it is not read
  // before. On failure the state keeps the alignment it came with.
  if (!align || !ReadParagraphAlignment(align->Value, value))
    return false;
  AState.Alignment = static_cast<int8_t>(value);
  return true;
}

} // namespace zendrel
