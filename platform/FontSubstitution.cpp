/*
 * Answers questions about fonts from their names alone: a registered description, a script suffix,
 * whether the font is a symbol font, and which Unicode character a symbol code stands for. Names
 * are upper-cased before they are compared. The description table is the only state that changes,
 * and a lock guards it. IsSymbolFont reads that table through FindFontDescription, so it must not
 * be called with the lock held.
 */
#include "platform/FontSubstitution.h"

#include <mutex>
#include <unordered_map>

#include "platform/StringUtils.h"

namespace zendrel {

namespace {

std::mutex& DescriptionsLock() {
  static std::mutex lock;
  return lock;
}

// Keyed by the upper-cased name: fonts are named without regard to case.
std::unordered_map<String, FontDescription>& Descriptions() {
  // Allocated and never freed, so a lookup made while static objects are being destroyed at exit
  // still finds the table.
  static auto* descriptions = new std::unordered_map<String, FontDescription>();
  return *descriptions;
}

// Suffixes are written in upper case to match the upper-cased name. The leading space is part of
// the match: it keeps a name such as "Space" from losing its last two letters to " CE".
struct TScriptSuffix {
  const char16_t* Suffix;
  int32_t Charset;
};

constexpr TScriptSuffix ScriptSuffixes[] = {
    {u" CYR", 204},      {u" CE", 238},           {u" GREEK", 161},
    {u" TUR", 162},      {u" BALTIC", 186},       {u" (HEBREW)", 177},
    {u" (ARABIC)", 178}, {u" (VIETNAMESE)", 163}, {u" (CENTRAL EUROPE)", 238},
};

// The symbol font's code points 0x20..0xFF as Unicode; 0 where the font
// draws nothing Unicode names.
constexpr char16_t SymbolEncoding[224] = {
    // 0x20
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B,
    0x002C, 0x2212, 0x002E, 0x002F,
    // 0x30
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F,
    // 0x40
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A,
    0x039B, 0x039C, 0x039D, 0x039F,
    // 0x50
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B,
    0x2234, 0x005D, 0x22A5, 0x005F,
    // 0x60
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA,
    0x03BB, 0x03BC, 0x03BD, 0x03BF,
    // 0x70
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B,
    0x007C, 0x007D, 0x223C, 0,
    // 0x80, 0x90
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194,
    0x2190, 0x2191, 0x2192, 0x2193,
    // 0xB0
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248,
    0x2026, 0x23D0, 0x23AF, 0x21B5,
    // 0xC0
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284,
    0x2282, 0x2286, 0x2208, 0x2209,
    // 0xD0
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4,
    0x21D0, 0x21D1, 0x21D2, 0x21D3,
    // 0xE0
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3,
    0x23A7, 0x23A8, 0x23A9, 0x23AA,
    // 0xF0
    0, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6,
    0x23AB, 0x23AC, 0x23AD, 0};

// Code is the plain byte, without the 0xF000 that documents may add to it.
struct TSymbolCharacter {
  uint8_t Code;
  char16_t Unicode;
};

// The characters of the dingbat fonts that lists use as bullets.
constexpr TSymbolCharacter DingbatEncoding[] = {
    {0x22, 0x2702}, {0x28, 0x260E}, {0x2A, 0x2709}, {0x4A, 0x263A}, {0x6C, 0x25CF}, {0x6E, 0x25A0},
    {0x6F, 0x25A1}, {0x71, 0x2751}, {0x75, 0x25C6}, {0x76, 0x2756}, {0x9F, 0x2022}, {0xA1, 0x25CB},
    {0xA7, 0x25AA}, {0xA8, 0x25FB}, {0xD8, 0x27A2}, {0xE8, 0x2794}, {0xF0, 0x21E8}, {0xFC, 0x2714},
};

// Expects a name that is already upper-cased.
bool IsDingbatFont(const String& AUpperName) {
  return AUpperName.starts_with(u"WINGDINGS") || AUpperName == u"WEBDINGS";
}

} // namespace

void RegisterFontDescription(const String& AFontName, const FontDescription& ADescription) {
  if (AFontName.empty())
    return;
  std::lock_guard<std::mutex> guard(DescriptionsLock());
  // The first description registered for a name wins: emplace leaves an existing entry alone, and
  // names that differ only in case are the same entry.
  Descriptions().emplace(UpperCase(AFontName), ADescription);
}

// Returns a copy, which stays valid once the lock is released. An unknown name gives a
// default-constructed description.
FontDescription FindFontDescription(const String& AFontName) {
  std::lock_guard<std::mutex> guard(DescriptionsLock());
  auto found = Descriptions().find(UpperCase(AFontName));
  return found == Descriptions().end() ? FontDescription() : found->second;
}

// "Arial Greek" gives "Arial" and sets ACharset to 161. Without a known suffix the name comes back
// whole and ACharset keeps the caller's value, so it must be initialised before the call.
String StripScriptSuffix(const String& AFontName, int32_t& ACharset) {
  const String upper = UpperCase(AFontName);
  for (const TScriptSuffix& entry : ScriptSuffixes) {
    const StringView suffix(entry.Suffix);
    // The strict comparison keeps a name that is nothing but a suffix from being cut down to an
    // empty one.
    if (upper.size() > suffix.size() && upper.ends_with(suffix)) {
      ACharset = entry.Charset;
      return AFontName.substr(0, AFontName.size() - suffix.size());
    }
  }
  return AFontName;
}

bool IsSymbolFont(const String& AFontName) {
  const String upper = UpperCase(AFontName);
  // The well-known names are settled first, without taking the lock.
  if (upper == u"SYMBOL" || IsDingbatFont(upper))
    return true;
  return FindFontDescription(AFontName).Charset == SymbolCharset;
}

// Accepts a code as the plain byte or moved up to 0xF000, and returns 0 when it has no equivalent.
// The font decides the meaning: 0xF0A7 is 0x25AA in a Wingdings font but 0x2663 in Symbol.
Char SymbolCharacterToUnicode(const String& AFontName, char32_t ACharacter) {
  if (ACharacter >= 0xF000 && ACharacter <= 0xF0FF)
    ACharacter -= 0xF000;
  // Also catches 0xF000 to 0xF01F after the subtraction, and so keeps the table index below within
  // 0 to 223.
  if (ACharacter < 0x20 || ACharacter > 0xFF)
    return 0;
  if (IsDingbatFont(UpperCase(AFontName))) {
    for (const TSymbolCharacter& entry : DingbatEncoding)
      if (entry.Code == ACharacter)
        return entry.Unicode;
    return 0;
  }
  // Any font that is not a dingbat font is read with the Symbol table: 0x41 is entry 33, a capital
  // alpha.
  return SymbolEncoding[ACharacter - 0x20];
}

} // namespace zendrel
