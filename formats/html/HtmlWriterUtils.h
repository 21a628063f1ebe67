// Small routines of the HTML writer: HTML encoding and decoding of text and
// attribute values, URL path encoding, the colour and font-size texts of CSS
// declarations, and the bag in which controls and styles keep their values.
#pragma once

#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

#include "formats/html/WebUnit.h"
#include "platform/core/Types.h"
#include "platform/drawing/Dpi.h"

namespace zendrel {

class TextWriter;

// Quotation mark, "&", "<", ">" and U+00A0..U+00FF ("&#233;") are encoded.
String HtmlEncode(StringView AText);
void HtmlEncode(StringView AText, TextWriter& AWriter);
// Only the quotation mark, "&" and "<".
String HtmlAttributeEncode(StringView AText);
void HtmlAttributeEncode(StringView AText, TextWriter& AWriter);
// Named and numeric references become their characters; an unknown name
// stays as written.
String HtmlDecode(StringView AText);
void HtmlDecode(StringView AText, TextWriter& AWriter);
// The part before "?" as UTF-8 with bytes below 0x20 and from 0x7F on as
// "%hh" and spaces as "%20"; the rest unchanged.
String UrlPathEncode(StringView AText);
String UrlEncodeNonAscii(StringView AText);
String UrlEncodeSpaces(StringView AText);
bool IsUncSharePath(StringView AText);

// "#rrggbb" composited over white; "transparent" for the transparent colour.
String ColorToHtmlString(TdxAlphaColor AColor);
// The form that may name the colour: empty for the empty colour,
// "LightGrey", the colour's keyword ("red"), the keyword of a system colour
// it equals ("buttonface"), else "#rrggbb" without compositing.
String ColorToHtmlNamedString(TdxAlphaColor AColor);
// "10.5pt", "14px" (whole pixels, ties to even).
String FontSizeToString(float ASize, TdxGraphicUnit AUnit);
// The size in pixels at 96 per inch: 12 points give "16px".
String FontSizeToPixelString(float ASize, TdxGraphicUnit AUnit);

// What a state bag holds under a key. Enumerations are kept as integers.
using TdxStateValue = std::variant<std::monostate, String, bool, TdxAlphaColor, int32_t, TdxWebUnit,
                                   TdxWebFontUnit, std::vector<String>>;

// Nothing, or an array without elements; an empty text is a value.
bool IsEmptyStateValue(const TdxStateValue& AValue);
// The text a value shows as an attribute; empty for values that are not text.
String StateValueToText(const TdxStateValue& AValue);

// Without letter case; fast for the ASCII names bags and tags use.
bool SameStateBagKey(StringView A, StringView B);

// Keys compared without letter case, kept in the order of their first
// addition so that equal additions give equal output.
class TdxStateBag {
public:
  using TEntry = std::pair<String, TdxStateValue>;

  // The empty value when the key is missing.
  const TdxStateValue& GetItem(StringView AKey) const;
  // Removes the key, then adds a value that is not empty.
  void SetItem(StringView AKey, TdxStateValue AValue);
  // Stores any value, the empty one too; an existing key keeps its place.
  void AddOrSetValue(StringView AKey, TdxStateValue AValue);
  void Remove(StringView AKey);
  void Clear() { FEntries.clear(); }
  bool ContainsKey(StringView AKey) const { return Find(AKey) != nullptr; }
  int32_t Count() const { return static_cast<int32_t>(FEntries.size()); }
  std::vector<String> Keys() const;
  const std::vector<TEntry>& Entries() const { return FEntries; }

private:
  const TEntry* Find(StringView AKey) const;
  TEntry* Find(StringView AKey);

  std::vector<TEntry> FEntries;
};

} // namespace zendrel
