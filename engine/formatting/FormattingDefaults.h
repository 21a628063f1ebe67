// Engine-wide defaults of text appearance: the font of new documents and
// the colours of text whose colour is automatic.
#pragma once

#include <cstdint>

#include "platform/Types.h"

namespace zendrel {

// The default character formatting of a new model takes this font name and
// size. The values are the engine's own: set them before documents are made,
// on the thread that makes them.
class TdxRichEditControlCompatibility {
public:
  static String DefaultFontName();
  static void SetDefaultFontName(const String& AValue);
  // In points.
  static float DefaultFontSize();
  static void SetDefaultFontSize(float AValue);
  // In half points, truncated: 22 for 11 points.
  static int32_t DefaultDoubleFontSize();
};

// The pair of automatic text colours and the brightness that divides dark
// backgrounds from light ones. Brightness is 19595 red + 38470 green + 7471
// blue, from 0 to 16711680.
class TdxTextColors {
public:
  TdxTextColors(uint32_t ADefaultBackgroundColor, uint32_t ALightTextColor, uint32_t ADarkTextColor,
                int32_t ADarkBoundary)
      : FDefaultBackgroundColor(ADefaultBackgroundColor), FLightTextColor(ALightTextColor),
        FDarkTextColor(ADarkTextColor), FDarkBoundary(ADarkBoundary) {}

  // Colours that fit a background and the text colour drawn on it.
  static TdxTextColors FromSkinColors(uint32_t ABackgroundColor, uint32_t ATextColor);
  // The engine's instance: black text on the platform's default background.
  static const TdxTextColors& Default();
  static int32_t Brightness(uint32_t AColor);

  uint32_t DefaultBackgroundColor() const { return FDefaultBackgroundColor; }
  uint32_t LightTextColor() const { return FLightTextColor; }
  uint32_t DarkTextColor() const { return FDarkTextColor; }
  int32_t DarkBoundary() const { return FDarkBoundary; }

private:
  uint32_t FDefaultBackgroundColor;
  uint32_t FLightTextColor;
  uint32_t FDarkTextColor;
  int32_t FDarkBoundary;
};

// A fore colour that is set stays; an automatic one (0) is the dark text
// colour on an empty or light back colour and the light one otherwise.
uint32_t CalculateActualTextColor(uint32_t ABackColor, uint32_t AForeColor,
                                  const TdxTextColors& ATextColors);

} // namespace zendrel
