/*
 * Remembers, per font name, which characters a font cache can show and which font replaces it for
 * a character, and per run formatting the font name, so that a repeated question skips the font
 * cache and the merging of properties. The memos of a thread form a stack, which a lookup walks
 * outwards to the nearest memo of the wanted font cache. Nothing here refreshes an answer, so the
 * formatting behind a remembered index must not change while the memo is in use.
 */
#include "engine/model/CharacterSupportMemo.h"

#include <algorithm>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "platform/drawing/FontCache.h"

namespace zendrel {

namespace {

thread_local TdxCharacterSupportMemo* GInnermostMemo = nullptr;

} // namespace

TdxCharacterSupportMemo::TdxCharacterSupportMemo(TdxFontCache* AFontCache)
    : FFontCache(AFontCache), FOuter(GInnermostMemo) {
  GInnermostMemo = this;
}

// Restores the pointer saved at construction, so the memos of a thread must end on that thread, in
// the reverse order of their creation.
TdxCharacterSupportMemo::~TdxCharacterSupportMemo() {
  GInnermostMemo = FOuter;
}

TdxCharacterSupportMemo* TdxCharacterSupportMemo::Current(TdxFontCache* AFontCache) {
  for (TdxCharacterSupportMemo* memo = GInnermostMemo; memo; memo = memo->FOuter)
    if (memo->FFontCache == AFontCache)
      return memo;
  return nullptr;
}

TdxCharacterSupportMemo::TFont& TdxCharacterSupportMemo::FontOf(const String& AFontName) {
  // Runs in a row mostly share their font.
  if (FLastFont && *FLastName == AFontName)
    return *FLastFont;
  auto [it, added] = FFonts.try_emplace(AFontName);
  if (added)
    it->second = std::make_unique<TFont>();
  // Both pointers outlive this call, so FFonts must keep its keys in place as it grows.
  FLastName = &it->first;
  FLastFont = it->second.get();
  return *FLastFont;
}

uint8_t& TdxCharacterSupportMemo::TFont::Known(Char ACharacter) {
  if (Shown.empty()) {
    if (ACharacter < Latin.size())
      return Latin[ACharacter];
    // The first character outside Latin brings the table for all 0x10000 values; the answers so
    // far move along, and Latin is not read again.
    Shown.assign(0x10000, 0);
    std::copy(Latin.begin(), Latin.end(), Shown.begin());
  }
  return Shown[ACharacter];
}

bool TdxCharacterSupportMemo::CanShowCharacter(TFont& AFont, const String& AFontName,
                                               Char ACharacter) {
  uint8_t& known = AFont.Known(ACharacter);
  // 0 means not asked yet, 1 can be shown and 2 cannot, so a refusal is remembered too.
  if (known == 0)
    known = FFontCache->CanShowCharacter(AFontName, ACharacter) ? 1 : 2;
  return known == 1;
}

bool TdxCharacterSupportMemo::CanShowCharacter(const String& AFontName, Char ACharacter) {
  return CanShowCharacter(FontOf(AFontName), AFontName, ACharacter);
}

size_t TdxCharacterSupportMemo::TFormattingKeyHash::operator()(const TFormattingKey& AKey) const {
  // Through uint32_t, so that a paragraph style of -1 fills only the low half and leaves the
  // character style's bits intact.
  const uint64_t styles =
      uint64_t(uint32_t(AKey.CharacterStyle)) << 32 | uint64_t(uint32_t(AKey.ParagraphStyle));
  return std::hash<uint64_t>()(styles * 0x9E3779B97F4A7C15ull ^ uint32_t(AKey.Properties));
}

TdxCharacterSupportMemo::TRunFont TdxCharacterSupportMemo::RunFontOf(const TdxTextRunBase& ARun) {
  // A table cell's formatting (its table's style) comes between the
  // paragraph's style and the run: such a run is merged afresh.
  const TdxSimpleParagraph* paragraph = ARun.SimpleParagraph();
  if (!paragraph || paragraph->IsInCell()) {
    // One member serves all such runs, so the name returned here holds only until the next run of
    // this kind.
    FCellFontName = ARun.GetMergedCharacterProperties()->Info()->FontName();
    return {&FCellFontName, &FontOf(FCellFontName)};
  }
  const TFormattingKey key{ARun.CharacterPropertiesIndex(), ARun.CharacterStyleIndex(),
                           paragraph->ParagraphStyleIndex()};
  if (!FLastNamed || !(key == FLastKey)) {
    auto [it, added] = FFontNames.try_emplace(key);
    if (added) {
      it->second.Name = ARun.GetMergedCharacterProperties()->Info()->FontName();
      it->second.Font = &FontOf(it->second.Name);
    }
    FLastKey = key;
    FLastNamed = &it->second;
  }
  return {&FLastNamed->Name, FLastNamed->Font};
}

const String& TdxCharacterSupportMemo::GetSubstituteFontName(const String& AFontName,
                                                             Char ACharacter) {
  auto& substitutes = FontOf(AFontName).Substitutes;
  auto it = substitutes.find(ACharacter);
  if (it == substitutes.end())
    it = substitutes.emplace(ACharacter, FFontCache->GetSubstituteFontName(AFontName, ACharacter))
             .first;
  return it->second;
}

} // namespace zendrel
