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
class TdxTextRunBase;

class TdxCharacterSupportMemo {
public:
  explicit TdxCharacterSupportMemo(TdxFontCache* AFontCache);
  ~TdxCharacterSupportMemo();
  TdxCharacterSupportMemo(const TdxCharacterSupportMemo&) = delete;
  TdxCharacterSupportMemo& operator=(const TdxCharacterSupportMemo&) = delete;

  // The innermost memo open on this thread for AFontCache, or null.
  static TdxCharacterSupportMemo* Current(TdxFontCache* AFontCache);

  // What is known of one font; a pass over a run's characters looks its
  // font up once and asks through it.
  struct TFont {
    // 0: not asked yet, 1: shown, 2: not shown.
    std::vector<uint8_t> Shown = std::vector<uint8_t>(0x10000);
    std::unordered_map<Char, String> Substitutes;
  };

  TFont& FontOf(const String& AFontName);
  bool CanShowCharacter(TFont& AFont, const String& AFontName, Char ACharacter);
  bool CanShowCharacter(const String& AFontName, Char ACharacter);
  const String& GetSubstituteFontName(const String& AFontName, Char ACharacter);

  // The font of ARun's merged character formatting. Outside table cells it
  // follows from the run's own formatting, its character style and its
  // paragraph's style, which few combinations cover: each is merged once a
  // pass, and the run's own cached merged formatting is left as it was.
  const String& FontNameOf(const TdxTextRunBase& ARun);

private:
  TdxFontCache* FFontCache;
  TdxCharacterSupportMemo* FOuter;
  std::unordered_map<String, std::unique_ptr<TFont>> FFonts;
  const String* FLastName = nullptr;
  TFont* FLastFont = nullptr;
  // The run's character properties index, character style index and
  // paragraph style index.
  struct TFormattingKey {
    int32_t Properties;
    int32_t CharacterStyle;
    int32_t ParagraphStyle;
    bool operator==(const TFormattingKey&) const = default;
  };
  struct TFormattingKeyHash {
    size_t operator()(const TFormattingKey& AKey) const;
  };
  std::unordered_map<TFormattingKey, String, TFormattingKeyHash> FFontNames;
  // The font name of a run inside a table cell, merged afresh.
  String FCellFontName;
};

} // namespace zendrel
