// The font scheme of a package's theme part (a:fontScheme): the major
// (headings) and minor (body) fonts for Latin, East Asian and complex-script
// text, with the fonts the theme names per script, and the resolution of the
// theme font names w:rFonts gives (w:asciiTheme="minorHAnsi" and the like)
// for the languages the settings name in w:themeFontLang.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class TdxXmlReader;

class TdxOpenXmlThemeFonts {
public:
  struct TFontCollection {
    String Latin;
    String EastAsian;
    String ComplexScript;
    // Script code (a:font script="Jpan") to typeface.
    std::vector<std::pair<String, String>> ScriptFonts;
  };

  // Reads the theme part AReader stands at the root of; what it holds
  // replaces the scheme read before.
  void Read(TdxXmlReader& AReader, StringView ADrawingMLNamespace);
  void Clear();
  // The East Asian and complex-script languages of w:themeFontLang (tags
  // such as "ja-JP"), whose scripts pick the theme's per-script fonts.
  void SetLanguages(String AEastAsian, String ABidi);

  // The typeface a theme font value names (majorAscii, minorHAnsi,
  // minorEastAsia, majorBidi, …); empty for an unknown value or a slot the
  // theme leaves empty.
  String Resolve(StringView AThemeFont) const;

  const TFontCollection& Major() const { return FMajor; }
  const TFontCollection& Minor() const { return FMinor; }

private:
  TFontCollection FMajor;
  TFontCollection FMinor;
  String FEastAsianLanguage;
  String FBidiLanguage;
};

} // namespace zendrel
