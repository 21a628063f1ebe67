#include "engine/formatting/FormattingDefaults.h"

#include <algorithm>

namespace zendrel {

namespace {

struct TdxDefaultFont {
  String Name = u"Calibri";
  float Size = 11.0f;
};

TdxDefaultFont& DefaultFont() {
  static TdxDefaultFont font;
  return font;
}

// About 60.76 on the 0 to 255 scale.
constexpr int32_t DarkBoundaryLimit = 3982098;
constexpr uint32_t OpaqueBlack = 0xFF000000u;
constexpr uint32_t OpaqueWhite = 0xFFFFFFFFu;

} // namespace

String TdxRichEditControlCompatibility::DefaultFontName() {
  return DefaultFont().Name;
}

void TdxRichEditControlCompatibility::SetDefaultFontName(const String& AValue) {
  DefaultFont().Name = AValue;
}

float TdxRichEditControlCompatibility::DefaultFontSize() {
  return DefaultFont().Size;
}

void TdxRichEditControlCompatibility::SetDefaultFontSize(float AValue) {
  DefaultFont().Size = AValue;
}

int32_t TdxRichEditControlCompatibility::DefaultDoubleFontSize() {
  return static_cast<int32_t>(DefaultFont().Size * 2);
}

int32_t TdxTextColors::Brightness(uint32_t AColor) {
  const int32_t red = (AColor >> 16) & 0xFF;
  const int32_t green = (AColor >> 8) & 0xFF;
  const int32_t blue = AColor & 0xFF;
  return 19595 * red + 38470 * green + 7471 * blue;
}

TdxTextColors TdxTextColors::FromSkinColors(uint32_t ABackgroundColor, uint32_t ATextColor) {
  const int32_t background = Brightness(ABackgroundColor);
  const int32_t text = Brightness(ATextColor);
  if (background < text)
    return TdxTextColors(ABackgroundColor, ATextColor, OpaqueBlack,
                         std::max(background + 1, DarkBoundaryLimit));
  return TdxTextColors(ABackgroundColor, OpaqueWhite, ATextColor,
                       std::min(background - 1, DarkBoundaryLimit));
}

const TdxTextColors& TdxTextColors::Default() {
  static const TdxTextColors colors = FromSkinColors(OpaqueWhite, OpaqueBlack);
  return colors;
}

uint32_t CalculateActualTextColor(uint32_t ABackColor, uint32_t AForeColor,
                                  const TdxTextColors& ATextColors) {
  if (AForeColor != 0)
    return AForeColor;
  if (ABackColor == 0 || TdxTextColors::Brightness(ABackColor) >= ATextColors.DarkBoundary())
    return ATextColors.DarkTextColor();
  return ATextColors.LightTextColor();
}

} // namespace zendrel
