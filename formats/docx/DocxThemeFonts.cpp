/*
 * Parses a theme's font scheme into a major and a minor collection and turns theme font names into
 * typefaces. Read fills both collections in one forward pass over the XML; Resolve then picks a
 * collection by the name's prefix and a field by the rest. For the East Asian and bidi slots, the
 * language from SetLanguages is mapped to a script code, and a typeface listed for that script
 * wins over the general one. Read and SetLanguages touch separate state, so either may come first.
 */
#include "formats/docx/DocxThemeFonts.h"

#include "formats/xml/XmlReader.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// The script whose theme font a language's text takes, by the language
// part of its tag (Chinese by its region too).
StringView ScriptOfLanguage(StringView ALanguage) {
  const String tag = FoldCase(ALanguage);
  // Without a hyphen, find gives npos and the whole tag is taken; "ja-JP" gives "ja". The view
  // points into tag, which therefore has to outlive it.
  const StringView language = StringView(tag).substr(0, tag.find(u'-'));
  if (language == u"zh") {
    for (const StringView traditional : {u"-tw", u"-hk", u"-mo", u"-hant"})
      if (tag.find(traditional) != String::npos)
        return u"Hant";
    return u"Hans";
  }
  static const struct {
    StringView Language;
    StringView Script;
  } scripts[] = {
      {u"ja", u"Jpan"}, {u"ko", u"Hang"}, {u"ar", u"Arab"}, {u"fa", u"Arab"},  {u"ur", u"Arab"},
      {u"ps", u"Arab"}, {u"he", u"Hebr"}, {u"yi", u"Hebr"}, {u"th", u"Thai"},  {u"hi", u"Deva"},
      {u"mr", u"Deva"}, {u"ne", u"Deva"}, {u"sa", u"Deva"}, {u"bn", u"Beng"},  {u"as", u"Beng"},
      {u"ta", u"Taml"}, {u"te", u"Telu"}, {u"kn", u"Knda"}, {u"ml", u"Mlym"},  {u"gu", u"Gujr"},
      {u"pa", u"Guru"}, {u"or", u"Orya"}, {u"si", u"Sinh"}, {u"km", u"Khmr"},  {u"lo", u"Laoo"},
      {u"my", u"Mymr"}, {u"bo", u"Tibt"}, {u"dv", u"Thaa"}, {u"syr", u"Syrc"}, {u"am", u"Ethi"},
      {u"ka", u"Geor"}, {u"hy", u"Armn"}, {u"mn", u"Mong"}, {u"iu", u"Cans"},  {u"chr", u"Cher"},
      {u"ug", u"Uigh"}, {u"vi", u"Viet"},
  };
  for (const auto& entry : scripts)
    if (entry.Language == language)
      return entry.Script;
  // The empty view tells ScriptFont to skip the lookup, so Resolve falls back to the general
  // typeface.
  return StringView();
}

// The first entry with the script and a non-empty typeface wins; a blank entry doesn't hide a
// later one.
String ScriptFont(const TdxOpenXmlThemeFonts::TFontCollection& AFonts, StringView ALanguage) {
  const StringView script = ScriptOfLanguage(ALanguage);
  if (!script.empty())
    for (const auto& [name, typeface] : AFonts.ScriptFonts)
      if (name == script && !typeface.empty())
        return typeface;
  return String();
}

} // namespace

void TdxOpenXmlThemeFonts::Clear() {
  // The languages stay, because they don't come from the theme.
  FMajor = TFontCollection();
  FMinor = TFontCollection();
}

void TdxOpenXmlThemeFonts::SetLanguages(String AEastAsian, String ABidi) {
  FEastAsianLanguage = std::move(AEastAsian);
  FBidiLanguage = std::move(ABidi);
}

void TdxOpenXmlThemeFonts::Read(TdxXmlReader& AReader, StringView ADrawingMLNamespace) {
  Clear();
  TFontCollection* current = nullptr;
  int32_t currentDepth = -1;
  bool inScheme = false;
  int32_t schemeDepth = -1;
  // The root element is the current node; its descendants follow.
  const int32_t rootDepth = AReader.Depth();
  // An empty root has no end element to stop the loop, which would run on into whatever follows.
  if (AReader.IsEmptyElement())
    return;
  while (AReader.Read()) {
    const TdxXmlNodeType type = AReader.NodeType();
    const int32_t depth = AReader.Depth();
    if (type == TdxXmlNodeType::EndElement) {
      if (depth == rootDepth)
        break;
      if (current && depth == currentDepth)
        current = nullptr;
      else if (inScheme && depth == schemeDepth)
        inScheme = false;
      continue;
    }
    if (type != TdxXmlNodeType::Element || AReader.NamespaceURI() != ADrawingMLNamespace)
      continue;
    const String& name = AReader.LocalName();
    // schemeDepth keeps its value after the scheme closes, so the test for a negative depth admits
    // the first non-empty scheme and no later one.
    if (!inScheme) {
      // A theme names one font scheme; an extension list may name others.
      if (name == u"fontScheme" && !AReader.IsEmptyElement() && schemeDepth < 0) {
        inScheme = true;
        schemeDepth = depth;
      }
      continue;
    }
    if (!current) {
      if ((name == u"majorFont" || name == u"minorFont") && depth == schemeDepth + 1 &&
          !AReader.IsEmptyElement()) {
        current = name == u"majorFont" ? &FMajor : &FMinor;
        currentDepth = depth;
      }
      continue;
    }
    // Only direct children of the collection count; deeper elements with the same names are passed
    // over.
    if (depth != currentDepth + 1)
      continue;
    String typeface = AReader.GetAttribute(u"typeface");
    if (name == u"latin")
      current->Latin = std::move(typeface);
    else if (name == u"ea")
      current->EastAsian = std::move(typeface);
    else if (name == u"cs")
      current->ComplexScript = std::move(typeface);
    else if (name == u"font")
      current->ScriptFonts.emplace_back(AReader.GetAttribute(u"script"), std::move(typeface));
  }
}

String TdxOpenXmlThemeFonts::Resolve(StringView AThemeFont) const {
  const TFontCollection* fonts = nullptr;
  StringView slot;
  // The second substr is reached only after five characters have matched, so its start is never
  // out of range. "minorHAnsi" leaves the slot "HAnsi".
  if (AThemeFont.substr(0, 5) == u"major") {
    fonts = &FMajor;
    slot = AThemeFont.substr(5);
  } else if (AThemeFont.substr(0, 5) == u"minor") {
    fonts = &FMinor;
    slot = AThemeFont.substr(5);
  } else {
    return String();
  }
  if (slot == u"Ascii" || slot == u"HAnsi")
    return fonts->Latin;
  if (slot == u"EastAsia") {
    String font = ScriptFont(*fonts, FEastAsianLanguage);
    return font.empty() ? fonts->EastAsian : font;
  }
  if (slot == u"Bidi") {
    String font = ScriptFont(*fonts, FBidiLanguage);
    return font.empty() ? fonts->ComplexScript : font;
  }
  return String();
}

} // namespace zendrel
