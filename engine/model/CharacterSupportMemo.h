// A pass that splits every run of a piece table by character set asks the
// font cache, under its lock, about the same few characters for every run.
// While a memo is open on the thread, the answers (whether a font shows a
// character, and the font that stands in for it) are asked once per font
// and character.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Types.h"

namespace zendrel {

class TdxFontCache;

class TdxCharacterSupportMemo {
public:
  explicit TdxCharacterSupportMemo(TdxFontCache* AFontCache);
  ~TdxCharacterSupportMemo();
  TdxCharacterSupportMemo(const TdxCharacterSupportMemo&) = delete;
  TdxCharacterSupportMemo& operator=(const TdxCharacterSupportMemo&) = delete;

  // The innermost memo open on this thread for AFontCache, or null.
  static TdxCharacterSupportMemo* Current(TdxFontCache* AFontCache);

  bool CanShowCharacter(const String& AFontName, Char ACharacter);
  const String& GetSubstituteFontName(const String& AFontName, Char ACharacter);

private:
  struct TFont {
    // 0: not asked yet, 1: shown, 2: not shown.
    std::vector<uint8_t> Shown = std::vector<uint8_t>(0x10000);
    std::unordered_map<Char, String> Substitutes;
  };

  TFont& FontOf(const String& AFontName);

  TdxFontCache* FFontCache;
  TdxCharacterSupportMemo* FOuter;
  std::unordered_map<String, std::unique_ptr<TFont>> FFonts;
  const String* FLastName = nullptr;
  TFont* FLastFont = nullptr;
};

} // namespace zendrel
