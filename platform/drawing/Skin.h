// A skin: the look the program chose for the area around the pages, the
// page's frame and the rulers, as a set of elements. An element is drawn
// into a rectangle and reports the margins of its picture and the room it
// leaves for what it holds; painters ask for elements by kind. Without a
// skin the painters draw in their plain colours.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/Types.h"

namespace zendrel {

class Bitmap;
class TdxGraphics;

enum class TdxSkinElementKind : uint8_t {
  // The area around the pages.
  PrintingPreviewBackground,
  // The frame drawn around each page; the page covers its middle.
  PrintingPageBorder,
  RichEditRulerBackgroundHorz,
  RichEditRulerBackgroundVert,
  // The ruler's band outside the text and its table markers.
  RichEditRulerRightMargin,
  // The ruler's band over the text.
  RichEditRulerSection,
  RichEditCornerPanel,
  RichEditRulerTabTypeBackground,
};
inline constexpr size_t SkinElementKindCount = 8;

// Rectangles here give a side's width in each field: Left, Top, Right,
// Bottom pixels.
struct TdxSkinElement {
  // The fill; 0 fills nothing.
  TdxAlphaColor Color = 0;
  // Not 0: the element's picture is a vertical gradient from Color at the
  // top to this colour at the bottom.
  TdxAlphaColor GradientColor = 0;
  // Not 0: a line of one pixel around what the element frames.
  TdxAlphaColor BorderColor = 0;
  // Not 0: a shadow that fades out towards the picture's outer edge.
  TdxAlphaColor ShadowColor = 0;
  // How far the picture reaches beyond what it frames.
  TRect ImageMargins;
  // The room inside the element before its content.
  TRect ContentOffset;
  TSize MinSize;

  bool HasImage() const { return GradientColor != 0; }
  // Paints the element into ABounds, in the surface's current units.
  void Draw(TdxGraphics* AGraphics, const TRect& ABounds) const;
};

class TdxSkinInfo {
public:
  explicit TdxSkinInfo(TdxAlphaColor ARulerTextColor);

  const TdxSkinElement& Element(TdxSkinElementKind AKind) const {
    return FElements[static_cast<size_t>(AKind)];
  }
  TdxSkinElement& Element(TdxSkinElementKind AKind) {
    return FElements[static_cast<size_t>(AKind)];
  }
  TdxAlphaColor RichEditRulerTextColor() const { return FRulerTextColor; }

  // The skin of a colour scheme given by its window background and text
  // (0xRRGGBB): the pages lie on a darker shade of the background, framed
  // by a soft shadow and a line halfway between background and text; the
  // rulers take the background with a white band over the text.
  static std::shared_ptr<const TdxSkinInfo> FromScheme(uint32_t ABackground, uint32_t AText);

private:
  TdxAlphaColor FRulerTextColor;
  std::array<TdxSkinElement, SkinElementKindCount> FElements{};
};

} // namespace zendrel
