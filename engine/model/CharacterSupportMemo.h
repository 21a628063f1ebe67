// A pass that splits every run of a piece table by character set asks the
// font cache, under its lock, about the same few characters for every run.
// While a memo is open on the thread, the answers (whether a font shows a
// character, and the font that stands in for it) are asked once per font
// and character.
#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Types.h"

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
    // The answer for a character, 0 until it is asked: 1 shown, 2 not
    // shown.
    uint8_t& Known(Char ACharacter);

    // 0: not asked yet, 1: shown, 2: not shown. The answers for U+0000 to
    // U+00FF are kept in Latin until a character above them is asked about:
    // a memo is opened at the end of every batch that queued runs to split,
    // and most never meet such a character, so the table of every character
    // (64 KiB) is made only then, with the answers known so far.
    std::array<uint8_t, 256> Latin{};
    std::vector<uint8_t> Shown;
    std::unordered_map<Char, String> Substitutes;
  };

  TFont& FontOf(const String& AFontName);
  bool CanShowCharacter(TFont& AFont, const String& AFontName, Char ACharacter);
  bool CanShowCharacter(const String& AFontName, Char ACharacter);
  const String& GetSubstituteFontName(const String& AFontName, Char ACharacter);

  // The font of ARun's merged character formatting, and what is known of
  // it. Outside table cells it follows from the run's own formatting, its
  // character style and its paragraph's style, which few combinations
  // cover: each is merged once a pass, and the run's own cached merged
  // formatting is left as it was. Runs in a row mostly share all three, so
  // the last answer is kept and a run like the one before is not looked up.
  struct TRunFont {
    const String* Name;
    TFont* Font;
  };
  TRunFont RunFontOf(const TdxTextRunBase& ARun);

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
  struct TNamedFont {
    String Name;
    TFont* Font = nullptr;
  };
  // Node-based: the answers stay where they are while others are added.
  std::unordered_map<TFormattingKey, TNamedFont, TFormattingKeyHash> FFontNames;
  // The key of the last run asked about outside a table cell, and its
  // answer (null before the first).
  TFormattingKey FLastKey{};
  TNamedFont* FLastNamed = nullptr;
  // The font name of a run inside a table cell, merged afresh.
  String FCellFontName;
};

} // namespace zendrel
