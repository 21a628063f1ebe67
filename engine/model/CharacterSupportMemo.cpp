#include "engine/model/CharacterSupportMemo.h"

#include "platform/FontCache.h"

namespace zendrel {

namespace {

thread_local TdxCharacterSupportMemo* GInnermostMemo = nullptr;

} // namespace

TdxCharacterSupportMemo::TdxCharacterSupportMemo(TdxFontCache* AFontCache)
    : FFontCache(AFontCache), FOuter(GInnermostMemo) {
  GInnermostMemo = this;
}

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
  FLastName = &it->first;
  FLastFont = it->second.get();
  return *FLastFont;
}

bool TdxCharacterSupportMemo::CanShowCharacter(const String& AFontName, Char ACharacter) {
  uint8_t& known = FontOf(AFontName).Shown[ACharacter];
  if (known == 0)
    known = FFontCache->CanShowCharacter(AFontName, ACharacter) ? 1 : 2;
  return known == 1;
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
