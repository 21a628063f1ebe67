// Fonts measured for one layout unit and screen resolution. Every document
// model laid out in the same unit at the same DPI shares one cache, handed
// out by the font-cache manager, which owns the caches for the life of the
// program.
#pragma once

#include "platform/Dpi.h"
#include "platform/Types.h"

namespace zendrel {

class TdxFontCache {
public:
  TdxFontCache(TdxDocumentLayoutUnit AUnit, float ADpi) : FUnit(AUnit), FDpi(ADpi) {}
  TdxFontCache(const TdxFontCache&) = delete;
  TdxFontCache& operator=(const TdxFontCache&) = delete;
  virtual ~TdxFontCache();

  TdxDocumentLayoutUnit Unit() const { return FUnit; }
  float Dpi() const { return FDpi; }

  // Whether the font has a glyph for the character. Without font data every
  // font is taken to show every character.
  virtual bool CanShowCharacter(const String& AFontName, Char ACharacter);
  // A font that shows the character in place of AFontName; AFontName itself
  // when no better font is known.
  virtual String GetSubstituteFontName(const String& AFontName, Char ACharacter);

private:
  TdxDocumentLayoutUnit FUnit;
  float FDpi;
};

class TdxFontCacheManager {
public:
  // The shared cache for the unit and DPI, created on first request. Safe to
  // call from the layout worker as well as the UI thread.
  static TdxFontCache* GetFontCache(TdxDocumentLayoutUnit AUnit, float ADpi);
};

} // namespace zendrel
