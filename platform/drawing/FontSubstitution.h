// What documents say about the fonts they name, beyond the name: the font
// table of a file describes each font's kind, character set and alternate
// face, which pick the installed family that stands in for a missing one.
// Fonts are shared by every document of the program, keyed by name, so the
// descriptions are too: the first description of a name holds.
#pragma once

#include "platform/core/Types.h"
#include "platform/drawing/FontBackend.h"

namespace zendrel {

// The character set of fonts whose characters are kept as U+F000 + byte.
constexpr int32_t SymbolCharset = 2;

// Remembers what a document said of AFontName unless a description of the
// name is known already.
void RegisterFontDescription(const String& AFontName, const FontDescription& ADescription);
// What documents said of AFontName; an empty description when none did.
FontDescription FindFontDescription(const String& AFontName);

// Old names of one script's variant of a family ("Arial CYR", "Times New
// Roman CE") name the family itself: answers the name without the suffix
// and sets ACharset to the suffix's character set; answers AFontName and
// leaves ACharset alone when it has no such suffix.
String StripScriptSuffix(const String& AFontName, int32_t& ACharset);

// Whether the font keeps its characters as U+F000 + byte: fonts described
// with the symbol character set, and the well-known symbol fonts.
bool IsSymbolFont(const String& AFontName);
// The Unicode character a symbol font's character (U+F020..U+F0FF, or the
// byte itself) draws, for faces that do not have the symbol font's own
// code points; 0 when it has none.
Char SymbolCharacterToUnicode(const String& AFontName, char32_t ACharacter);
// The font's code points 0x00..0xFF as Unicode (0 where it has none), as
// SymbolCharacterToUnicode answers them: the tables of the Symbol font, of
// Wingdings, Wingdings 2 and 3, Webdings and Monotype Sorts. Asked once per font, so a
// run maps its characters by looking them up.
const char16_t* SymbolFontEncoding(const String& AFontName);

} // namespace zendrel
