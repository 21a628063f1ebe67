/*
 * Builds a skin from two scheme colours and paints its elements in layers. FromScheme derives the
 * shades with Mix, chooses light or dark shares by Brightness, and fills the elements while the
 * skin can still be changed; callers receive it const. Draw reads an element's fields, where a
 * colour of 0 leaves its layer out, and lays down shadow, fill and border in that order, so an
 * opaque fill would hide the shadow.
 */
#include "platform/drawing/Skin.h"

#include <algorithm>
#include <cmath>

#include "platform/drawing/Graphics.h"

namespace zendrel {

namespace {

TdxRectF ToRectF(const TRect& ARect) {
  return TdxRectF{static_cast<float>(ARect.Left), static_cast<float>(ARect.Top),
                  static_cast<float>(ARect.Right), static_cast<float>(ARect.Bottom)};
}

TRect Deflated(const TRect& ARect, int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom) {
  return TRect{ARect.Left + ALeft, ARect.Top + ATop, ARect.Right - ARight, ARect.Bottom - ABottom};
}

// Without the cap, an alpha of 256 would be shifted out of the word and leave a fully transparent
// colour.
TdxAlphaColor WithAlpha(TdxAlphaColor AColor, uint32_t AAlpha) {
  return (AColor & 0x00FFFFFFu) | (std::min<uint32_t>(AAlpha, 255) << 24);
}

// Each channel of A moved AShare of the way to B.
uint32_t Mix(uint32_t ARgbA, uint32_t ARgbB, double AShare) {
  // The result has no alpha, so FromScheme passes it through Opaque. With AShare from 0 to 1 a
  // channel stays within its eight bits: 0x20 moved a quarter of the way to 0x00 gives 24, which
  // is 0x18.
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double a = (ARgbA >> shift) & 0xFF, b = (ARgbB >> shift) & 0xFF;
    result |= static_cast<uint32_t>(std::lround(a + (b - a) * AShare)) << shift;
  }
  return result;
}

double Brightness(uint32_t ARgb) {
  return (0.299 * ((ARgb >> 16) & 0xFF) + 0.587 * ((ARgb >> 8) & 0xFF) + 0.114 * (ARgb & 0xFF)) /
         255.0;
}

// Full alpha keeps black apart from the 0 that means no colour in an element: black becomes
// 0xFF000000 and is still drawn.
TdxAlphaColor Opaque(uint32_t ARgb) {
  return 0xFF000000u | (ARgb & 0x00FFFFFFu);
}

} // namespace

void TdxSkinElement::Draw(TdxGraphics* AGraphics, const TRect& ABounds) const {
  if (ABounds.Width() <= 0 || ABounds.Height() <= 0)
    return;
  if (ShadowColor != 0) {
    // The shadow darkens towards what it frames: one ring per pixel of the
    // narrowest margin, each a little less see-through than the one outside.
    const int32_t rings = std::max<int32_t>(0, std::min({ImageMargins.Left, ImageMargins.Top,
                                                         ImageMargins.Right, ImageMargins.Bottom}) -
                                                   3);
    const uint32_t alpha = ShadowColor >> 24;
    for (int32_t ring = 0; ring < rings; ++ring) {
      const double share = double(ring + 1) / double(rings);
      const TRect r = Deflated(ABounds, ring, ring, ring, ring);
      // Squaring the share keeps the outer rings faint: with 14 rings and an alpha of 112, the
      // first gets 0, the second 2 and the last 112.
      TdxGPPen pen(WithAlpha(ShadowColor, static_cast<uint32_t>(alpha * share * share)), 1.0f);
      AGraphics->Rectangle(TdxRectF{r.Left + 0.5f, r.Top + 0.5f, r.Right - 0.5f, r.Bottom - 0.5f},
                           &pen, nullptr);
    }
  }
  if (HasImage()) {
    TdxLinearGradientBrush brush(ABounds, Color, GradientColor,
                                 LinearGradientMode::LinearGradientModeVertical);
    AGraphics->FillRectangle(ToRectF(ABounds), &brush);
  } else if (Color != 0) {
    AGraphics->FillRectangle(ToRectF(ABounds), Color);
  }
  // For the page frame's margins of 19, 17, 19 and 21 the line lies 16, 14, 16 and 18 pixels in;
  // at the top it directly follows the last shadow ring, which is 13 pixels in.
  if (BorderColor != 0) {
    // Just outside what the picture frames: its margins less the two
    // pixels by which the frame reaches under its content.
    const TRect r =
        Deflated(ABounds, std::max(0, ImageMargins.Left - 3), std::max(0, ImageMargins.Top - 3),
                 std::max(0, ImageMargins.Right - 3), std::max(0, ImageMargins.Bottom - 3));
    TdxGPPen pen(BorderColor, 1.0f);
    AGraphics->Rectangle(TdxRectF{r.Left + 0.5f, r.Top + 0.5f, r.Right - 0.5f, r.Bottom - 0.5f},
                         &pen, nullptr);
  }
}

TdxSkinInfo::TdxSkinInfo(TdxAlphaColor ARulerTextColor) : FRulerTextColor(ARulerTextColor) {}

std::shared_ptr<const TdxSkinInfo> TdxSkinInfo::FromScheme(uint32_t ABackground, uint32_t AText) {
  const bool dark = Brightness(ABackground) < 0.5;
  // The numbers stand on the white band and on the margins beside it.
  const uint32_t rulerText = Brightness(AText) < 0.5 ? AText : 0x262626;
  auto skin = std::make_shared<TdxSkinInfo>(Opaque(rulerText));
  using K = TdxSkinElementKind;

  TdxSkinElement& background = skin->Element(K::PrintingPreviewBackground);
  background.Color = Opaque(Mix(ABackground, 0x000000, dark ? 0.25 : 0.12));
  background.GradientColor = Opaque(Mix(ABackground, 0x000000, dark ? 0.40 : 0.24));

  // The frame's margins are those the views leave between pages.
  TdxSkinElement& border = skin->Element(K::PrintingPageBorder);
  border.ImageMargins = TRect{19, 17, 19, 21};
  border.ShadowColor = 0x70000000;
  border.BorderColor = Opaque(Mix(ABackground, AText, 0.5));
  border.ContentOffset = TRect{2, 2, 2, 2};

  const uint32_t rulerBack = ABackground;
  for (K kind : {K::RichEditRulerBackgroundHorz, K::RichEditRulerBackgroundVert}) {
    TdxSkinElement& element = skin->Element(kind);
    element.Color = Opaque(rulerBack);
    element.ContentOffset = TRect{5, 5, 5, 5};
  }
  TdxSkinElement& margin = skin->Element(K::RichEditRulerRightMargin);
  // The band must differ from the ruler's background in either scheme, so it is lightened on a
  // dark one (0x20 becomes 0x9B) and darkened on a light one (0xF0 becomes 0xD3).
  margin.Color = Opaque(dark ? Mix(rulerBack, 0xFFFFFF, 0.55) : Mix(rulerBack, 0x000000, 0.12));
  TdxSkinElement& section = skin->Element(K::RichEditRulerSection);
  section.Color = 0xFFFFFFFF;
  section.ContentOffset = TRect{1, 1, 1, 1};
  TdxSkinElement& corner = skin->Element(K::RichEditCornerPanel);
  corner.Color = Opaque(rulerBack);
  TdxSkinElement& toggle = skin->Element(K::RichEditRulerTabTypeBackground);
  toggle.Color = 0xFFFFFFFF;
  toggle.BorderColor = Opaque(Mix(rulerBack, AText, 0.5));
  return skin;
}

} // namespace zendrel
