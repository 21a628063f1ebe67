/*
 * Picks the colour of text that has no colour of its own by weighing the back colour's brightness
 * against a boundary, and derives that boundary from a background and text colour pair.
 */
#include "engine/formatting/TextColors.h"

#include <algorithm>

namespace zendrel {

namespace {

// On the Brightness scale a grey of level n gives 65536 * n, so grey 60 (3932160) is dark and grey
// 61 (3997696) is light.
constexpr int32_t DefaultDarkBoundary = 3982098;
constexpr TdxAlphaColor OpaqueBlack = 0xFF000000;
constexpr TdxAlphaColor OpaqueWhite = 0xFFFFFFFF;

} // namespace

int32_t TdxTextColors::Brightness(TdxAlphaColor AColor) {
  const int32_t red = static_cast<int32_t>((AColor >> 16) & 0xFF);
  const int32_t green = static_cast<int32_t>((AColor >> 8) & 0xFF);
  const int32_t blue = static_cast<int32_t>(AColor & 0xFF);
  return 19595 * red + 38470 * green + 7471 * blue;
}

TdxTextColors TdxTextColors::FromSkinColors(TdxAlphaColor ABackgroundColor,
                                            TdxAlphaColor ATextColor) {
  const int32_t background = Brightness(ABackgroundColor);
  const int32_t text = Brightness(ATextColor);
  // Light text on a dark background: the boundary must lie above the background. Grey 100 gives
  // 6553600, so the boundary rises to 6553601. In the other branch, which also takes equal
  // brightness, it must lie below.
  if (background < text)
    return TdxTextColors(ABackgroundColor, ATextColor, OpaqueBlack,
                         std::max(background + 1, DefaultDarkBoundary));
  return TdxTextColors(ABackgroundColor, OpaqueWhite, ATextColor,
                       std::min(background - 1, DefaultDarkBoundary));
}

TdxAlphaColor CalculateActualTextColor(TdxAlphaColor ABackColor, TdxAlphaColor AForeColor,
                                       const TdxTextColors& ATextColors) {
  // Zero means automatic; opaque black is 0xFF000000 and therefore stays as set.
  if (AForeColor != 0)
    return AForeColor;
  // The test for an empty back colour is needed because its brightness is 0, which would otherwise
  // select the light text.
  if (ABackColor == 0 || TdxTextColors::Brightness(ABackColor) >= ATextColors.DarkBoundary())
    return ATextColors.DarkTextColor();
  return ATextColors.LightTextColor();
}

} // namespace zendrel
