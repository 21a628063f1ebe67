/*
 * Converts text, addresses, colours and font sizes to the forms HTML and CSS need, and implements
 * the bag that holds attribute and style values. The encoders and the decoder first look for a
 * character that needs work and return a plain copy when there is none; their writer overloads
 * only pass the finished string on. The bag is a list searched from the front, with every access
 * going through one key comparison that ignores letter case. Apart from the decoder's name table
 * and one shared empty value, both built once, the routines here keep no state between calls.
 */
#include "formats/html/HtmlWriterUtils.h"

#include <cmath>
#include <map>
#include <mutex>

#include "formats/html/HtmlImporter.h"
#include "platform/core/Digits.h"
#include "platform/core/StringUtils.h"
#include "platform/io/TextWriter.h"
#include "platform/text/NamedColors.h"

namespace zendrel {

namespace {

// Must agree with AppendHtmlEncoded: HtmlEncode copies everything before the first match without a
// second look, so a character added only there would be missed in that stretch.
bool NeedsHtmlEncoding(Char ACh) {
  return ACh == u'"' || ACh == u'&' || ACh == u'<' || ACh == u'>' || (ACh >= 0xA0 && ACh <= 0xFF);
}

bool NeedsAttributeEncoding(Char ACh) {
  return ACh == u'"' || ACh == u'&' || ACh == u'<';
}

void AppendHtmlEncoded(String& AResult, Char ACh) {
  switch (ACh) {
  case u'"':
    AResult += u"&quot;";
    break;
  case u'&':
    AResult += u"&amp;";
    break;
  case u'<':
    AResult += u"&lt;";
    break;
  case u'>':
    AResult += u"&gt;";
    break;
  default:
    // The Latin-1 range goes out as decimal references: U+00E9 is 233 and gives "&#233;".
    // Characters above U+00FF are written as they are.
    if (ACh >= 0xA0 && ACh <= 0xFF) {
      AResult += u"&#";
      AResult += IntToStr(ACh);
      AResult += u';';
    } else {
      AResult += ACh;
    }
  }
}

// The reader's names that the decoder does not know.
constexpr const char16_t* HtmlReaderOnlyNames[] = {u"sdot",   u"lceil", u"rceil",  u"lfloor",
                                                   u"rfloor", u"lang",  u"rang",   u"loz",
                                                   u"spades", u"clubs", u"hearts", u"diams"};

// Built on first use, under call_once so that threads may race to it. The map is never freed, so
// the returned reference stays valid until the process ends. Names are matched with letter case,
// and of duplicate names the first one stays.
const std::map<String, Char>& HtmlDecodeTable() {
  static std::once_flag once;
  static std::map<String, Char>* table = nullptr;
  std::call_once(once, [] {
    table = new std::map<String, Char>;
    for (const TdxHtmlNamedCharacterReference& reference : HtmlNamedCharacterReferences())
      table->emplace(reference.Name, reference.Symbol);
    for (const char16_t* name : HtmlReaderOnlyNames)
      table->erase(name);
  });
  return *table;
}

// A decimal or hexadecimal number of a numeric reference; false when the
// digits do not make one.
bool TryParseCharacterReference(StringView AReference, uint32_t& AValue) {
  // Expects the "#" still in front and the "&" and ";" already cut off: "#x41" leaves the digits
  // "41" and gives 65, "#233" is read as decimal.
  const bool hex = AReference.size() > 1 && (AReference[1] == u'x' || AReference[1] == u'X');
  const StringView digits = AReference.substr(hex ? 2 : 1);
  // Eight digits at most: a longer reference is none, whatever its number.
  const TdxDigitRun run = ReadDigitRun(digits, hex ? 16 : 10, 0xFFFFFFFF, 8);
  // The run must cover all the digits, so a stray character as in "#12z" rejects the whole
  // reference, as does "#x" with nothing after it.
  if (digits.empty() || run.Length != digits.size())
    return false;
  AValue = run.Value;
  return true;
}

Char HexDigitLower(uint32_t AValue) {
  return static_cast<Char>(AValue < 10 ? u'0' + AValue : u'a' + AValue - 10);
}

} // namespace

// The clean start of the text is copied in one piece and only the rest is handled character by
// character. The 16 extra characters reserved are a first allowance; the string grows if the
// references need more.
String HtmlEncode(StringView AText) {
  size_t first = 0;
  while (first < AText.size() && !NeedsHtmlEncoding(AText[first]))
    ++first;
  if (first == AText.size())
    return String(AText);
  String result(AText.substr(0, first));
  result.reserve(AText.size() + 16);
  for (size_t i = first; i < AText.size(); ++i)
    AppendHtmlEncoded(result, AText[i]);
  return result;
}

void HtmlEncode(StringView AText, TextWriter& AWriter) {
  AWriter.Write(HtmlEncode(AText));
}

String HtmlAttributeEncode(StringView AText) {
  size_t first = 0;
  while (first < AText.size() && !NeedsAttributeEncoding(AText[first]))
    ++first;
  if (first == AText.size())
    return String(AText);
  String result(AText.substr(0, first));
  result.reserve(AText.size() + 16);
  for (size_t i = first; i < AText.size(); ++i) {
    const Char ch = AText[i];
    if (ch == u'"')
      result += u"&quot;";
    else if (ch == u'&')
      result += u"&amp;";
    else if (ch == u'<')
      result += u"&lt;";
    else
      result += ch;
  }
  return result;
}

void HtmlAttributeEncode(StringView AText, TextWriter& AWriter) {
  AWriter.Write(HtmlAttributeEncode(AText));
}

// Works in one pass and does not scan its own output again: "&#38;lt;" becomes "&lt;", not "<".
// This makes it undo exactly one level of encoding.
String HtmlDecode(StringView AText) {
  if (AText.find(u'&') == StringView::npos)
    return String(AText);
  String result;
  result.reserve(AText.size());
  size_t i = 0;
  while (i < AText.size()) {
    const Char ch = AText[i];
    if (ch != u'&') {
      result += ch;
      ++i;
      continue;
    }
    // The search stops at the next "&" too, so a lone ampersand does not swallow a later
    // reference. In "a & b &#60; c" the first "&" is kept as text and "&#60;" still becomes "<".
    const size_t end = AText.find_first_of(u";&", i + 1);
    if (end == StringView::npos || AText[end] != u';') {
      result += ch;
      ++i;
      continue;
    }
    const StringView reference = AText.substr(i + 1, end - i - 1);
    uint32_t value = 0;
    // A bare "#" has no digits to parse and is looked up as a name instead.
    if (reference.size() > 1 && reference[0] == u'#') {
      // A character beyond the basic plane is its surrogate pair, a number
      // beyond Unicode the replacement mark: cutting it to 16 bits gave an
      // unrelated character.
      if (TryParseCharacterReference(reference, value))
        AppendCodePoint(result, value <= 0x10FFFF ? value : 0xFFFD);
      else
        result.append(AText.substr(i, end - i + 1));
    } else {
      const auto& table = HtmlDecodeTable();
      const auto found = table.find(String(reference));
      if (found != table.end())
        result += found->second;
      else
        result.append(AText.substr(i, end - i + 1));
    }
    i = end + 1;
  }
  return result;
}

void HtmlDecode(StringView AText, TextWriter& AWriter) {
  AWriter.Write(HtmlDecode(AText));
}

String UrlEncodeNonAscii(StringView AText) {
  // The text is escaped byte by byte in UTF-8, so U+00E9 gives "%c3%a9". A "%" is left alone,
  // which keeps escapes already present in the address from being encoded twice.
  const std::string bytes = ToUtf8(AText);
  String result;
  result.reserve(bytes.size());
  for (const char c : bytes) {
    // Plain char may be signed; without the cast, bytes from 0x80 on would compare as negative
    // numbers.
    const auto byte = static_cast<uint8_t>(c);
    if (byte < 0x20 || byte >= 0x7F) {
      result += u'%';
      result += HexDigitLower(byte >> 4);
      result += HexDigitLower(byte & 0xF);
    } else {
      result += static_cast<Char>(byte);
    }
  }
  return result;
}

String UrlEncodeSpaces(StringView AText) {
  String result;
  result.reserve(AText.size());
  for (const Char ch : AText)
    if (ch == u' ')
      result += u"%20";
    else
      result += ch;
  return result;
}

String UrlPathEncode(StringView AText) {
  if (AText.empty())
    return String();
  const size_t question = AText.find(u'?');
  // The part before the first "?" holds no further one, so the recursion goes one level deep. "a
  // b?c d" gives "a%20b?c d".
  if (question != StringView::npos)
    return UrlPathEncode(AText.substr(0, question)) + String(AText.substr(question));
  return UrlEncodeSpaces(UrlEncodeNonAscii(AText));
}

// Either slash counts, in any mix, and at least one character must follow the two: "//x" is a
// share path, "//" is not.
bool IsUncSharePath(StringView AText) {
  const auto isSlash = [](Char ACh) { return ACh == u'\\' || ACh == u'/'; };
  return AText.size() > 2 && isSlash(AText[0]) && isSlash(AText[1]);
}

namespace {

String RgbToHtmlString(uint32_t ARed, uint32_t AGreen, uint32_t ABlue) {
  String result(u"#");
  for (const uint32_t part : {ARed, AGreen, ABlue}) {
    result += HexDigitLower((part >> 4) & 0xF);
    result += HexDigitLower(part & 0xF);
  }
  return result;
}

} // namespace

String ColorToHtmlString(TdxAlphaColor AColor) {
  // Only this exact value is transparent. Other colours with zero alpha go on to the blending and
  // come out as "#ffffff".
  if (AColor == 0x00FFFFFF)
    return u"transparent";
  const uint32_t alpha = AColor >> 24;
  uint32_t red = (AColor >> 16) & 0xFF;
  uint32_t green = (AColor >> 8) & 0xFF;
  uint32_t blue = AColor & 0xFF;
  // Each channel is mixed with white by its alpha: 0x80FF0000 has f = 128/255, so red stays 255,
  // green and blue become 127, and the result is "#ff7f7f".
  if (alpha != 255) {
    const float f = static_cast<float>(alpha) / 255.0f;
    const auto over = [f](uint32_t AValue) {
      return static_cast<uint32_t>(
          std::nearbyint(static_cast<float>(AValue) * f + 255.0f * (1.0f - f)));
    };
    red = over(red);
    green = over(green);
    blue = over(blue);
  }
  return RgbToHtmlString(red, green, blue);
}

// The order of the tests decides the text: the fixed spelling "LightGrey" wins over the name
// table, and a named colour wins over a system colour of the same value. The last form drops the
// alpha, so a half-transparent colour without a name is written as if opaque.
String ColorToHtmlNamedString(TdxAlphaColor AColor) {
  if (AColor == 0)
    return String();
  if (AColor == 0xFFD3D3D3)
    return u"LightGrey";
  String name;
  if (TryGetColorName(AColor, name))
    return name;
  for (const TdxSystemColor& system : CurrentSystemColors())
    if (system.Argb == AColor)
      return system.Keyword;
  return RgbToHtmlString((AColor >> 16) & 0xFF, (AColor >> 8) & 0xFF, AColor & 0xFF);
}

namespace {

String GraphicUnitSuffix(TdxGraphicUnit AUnit) {
  switch (AUnit) {
  case TdxGraphicUnit::guDocument:
  case TdxGraphicUnit::guPoint:
    return u"pt";
  case TdxGraphicUnit::guInch:
    return u"in";
  case TdxGraphicUnit::guMillimeter:
    return u"mm";
  case TdxGraphicUnit::guPixel:
    return u"px";
  default:
    return String();
  }
}

} // namespace

String FontSizeToString(float ASize, TdxGraphicUnit AUnit) {
  const String suffix = GraphicUnitSuffix(AUnit);
  // Pixels are whole numbers, so 14.5 gives "14px" under the default rounding mode. Other units
  // keep one decimal: 10.46 points become 104.6, round to 105 and give "10.5pt".
  if (suffix == u"px")
    return IntToStr(static_cast<int64_t>(std::nearbyint(ASize))) + suffix;
  const float rounded = static_cast<float>(std::round(static_cast<double>(ASize) * 10.0) / 10.0);
  return FloatToStr(static_cast<double>(rounded), FormatSettings{}) + suffix;
}

String FontSizeToPixelString(float ASize, TdxGraphicUnit AUnit) {
  // The starting value serves pixels and every unit not listed below, whose size is then only
  // rounded. For 10 points the result is 10 * 96 / 72 = 13.33, or "13px".
  float unitsPerInch = 96.0f;
  switch (AUnit) {
  case TdxGraphicUnit::guPoint:
    unitsPerInch = 72.0f;
    break;
  case TdxGraphicUnit::guInch:
    unitsPerInch = 1.0f;
    break;
  case TdxGraphicUnit::guDocument:
    unitsPerInch = 300.0f;
    break;
  case TdxGraphicUnit::guMillimeter:
    unitsPerInch = 25.4f;
    break;
  case TdxGraphicUnit::guDisplay:
    unitsPerInch = 75.0f;
    break;
  default:
    break;
  }
  const float pixels = ASize * 96.0f / unitsPerInch;
  return IntToStr(static_cast<int64_t>(std::nearbyint(pixels))) + u"px";
}

bool IsEmptyStateValue(const TdxStateValue& AValue) {
  if (std::holds_alternative<std::monostate>(AValue))
    return true;
  if (const auto* names = std::get_if<std::vector<String>>(&AValue))
    return names->empty();
  return false;
}

// Colours and string lists have no case here and so give an empty text, just like a missing value.
// A caller that must tell these apart has to look at the variant itself.
String StateValueToText(const TdxStateValue& AValue) {
  if (const auto* text = std::get_if<String>(&AValue))
    return *text;
  if (const auto* flag = std::get_if<bool>(&AValue))
    return *flag ? u"True" : u"False";
  if (const auto* number = std::get_if<int32_t>(&AValue))
    return IntToStr(*number);
  if (const auto* unit = std::get_if<TdxWebUnit>(&AValue))
    return unit->ToString();
  if (const auto* fontUnit = std::get_if<TdxWebFontUnit>(&AValue))
    return fontUnit->ToString();
  return String();
}

// Only ASCII letters are folded here. The first character from 0x80 on hands both whole texts to
// SameText, while an earlier ASCII difference has already answered false.
bool SameStateBagKey(StringView A, StringView B) {
  if (A.size() != B.size())
    return false;
  for (size_t i = 0; i < A.size(); ++i) {
    Char a = A[i];
    Char b = B[i];
    if (a >= 0x80 || b >= 0x80)
      return SameText(A, B);
    if (a >= u'A' && a <= u'Z')
      a = static_cast<Char>(a + 32);
    if (b >= u'A' && b <= u'Z')
      b = static_cast<Char>(b + 32);
    if (a != b)
      return false;
  }
  return true;
}

const TdxStateBag::TEntry* TdxStateBag::Find(StringView AKey) const {
  for (const TEntry& entry : FEntries)
    if (SameStateBagKey(entry.first, AKey))
      return &entry;
  return nullptr;
}

TdxStateBag::TEntry* TdxStateBag::Find(StringView AKey) {
  return const_cast<TEntry*>(static_cast<const TdxStateBag*>(this)->Find(AKey));
}

// The reference points into the bag or to the shared empty value. Adding or removing entries can
// move the stored values, so it should not be held across a change.
const TdxStateValue& TdxStateBag::GetItem(StringView AKey) const {
  static const TdxStateValue empty;
  const TEntry* entry = Find(AKey);
  return entry ? entry->second : empty;
}

void TdxStateBag::SetItem(StringView AKey, TdxStateValue AValue) {
  // Setting an empty value deletes the key, so entries written through here always hold something;
  // AddOrSetValue is the way to store an empty one.
  if (IsEmptyStateValue(AValue)) {
    Remove(AKey);
    return;
  }
  AddOrSetValue(AKey, std::move(AValue));
}

// An existing entry changes only its value: it keeps its place and the spelling of its first
// addition. The search beforehand also keeps each key unique, which Remove relies on.
void TdxStateBag::AddOrSetValue(StringView AKey, TdxStateValue AValue) {
  if (TEntry* entry = Find(AKey))
    entry->second = std::move(AValue);
  else
    FEntries.emplace_back(String(AKey), std::move(AValue));
}

void TdxStateBag::Remove(StringView AKey) {
  for (auto it = FEntries.begin(); it != FEntries.end(); ++it)
    if (SameStateBagKey(it->first, AKey)) {
      // Erasing invalidates the iterator, so the loop must end here. The entries behind move up
      // and keep their order.
      FEntries.erase(it);
      return;
    }
}

// Returns copies, so a caller can walk the keys while it changes the bag.
std::vector<String> TdxStateBag::Keys() const {
  std::vector<String> result;
  result.reserve(FEntries.size());
  for (const TEntry& entry : FEntries)
    result.push_back(entry.first);
  return result;
}

} // namespace zendrel
