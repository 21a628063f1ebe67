// The colours of "automatic" text (an empty fore colour): dark on light
// backgrounds, light on dark ones, split at a brightness boundary.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"

namespace zendrel {

class TdxTextColors {
public:
  TdxTextColors(TdxAlphaColor ADefaultBackgroundColor, TdxAlphaColor ALightTextColor,
                TdxAlphaColor ADarkTextColor, int32_t ADarkBoundary)
      : FDefaultBackgroundColor(ADefaultBackgroundColor), FLightTextColor(ALightTextColor),
        FDarkTextColor(ADarkTextColor), FDarkBoundary(ADarkBoundary) {}
  // Text colours for a background and its text colour; the boundary always
  // puts the given background on its own side.
  static TdxTextColors FromSkinColors(TdxAlphaColor ABackgroundColor, TdxAlphaColor ATextColor);
  // The engine's instance: black text on a white background.
  static const TdxTextColors& Default();
  // 19595 R + 38470 G + 7471 B: 0 to 16711680.
  static int32_t Brightness(TdxAlphaColor AColor);

  TdxAlphaColor DefaultBackgroundColor() const { return FDefaultBackgroundColor; }
  TdxAlphaColor LightTextColor() const { return FLightTextColor; }
  TdxAlphaColor DarkTextColor() const { return FDarkTextColor; }
  int32_t DarkBoundary() const { return FDarkBoundary; }

private:
  TdxAlphaColor FDefaultBackgroundColor;
  TdxAlphaColor FLightTextColor;
  TdxAlphaColor FDarkTextColor;
  int32_t FDarkBoundary;
};

// A set fore colour as it is; automatic text by the brightness of the back
// colour (an empty back colour counts as light).
TdxAlphaColor CalculateActualTextColor(TdxAlphaColor ABackColor, TdxAlphaColor AForeColor,
                                       const TdxTextColors& ATextColors);

} // namespace zendrel
