/*
 * Paints the horizontal and vertical rulers from their view info, through a skin's elements when
 * there is one and in the plain colours below otherwise. Initialize must run first, because it
 * makes the tick pictures and, for the horizontal ruler, the default tab picture and the element
 * painter that Draw uses. Draw shifts the graphics to the caret's page, keeps the graphics in
 * FGraphics for the helpers while it runs, paints bands and tickmarks, then puts the hot zones on
 * top. The element painter builds hot zone pictures on demand and keeps them, so measuring a zone
 * and drawing it use the same bitmap.
 */
#include "engine/control/rulers/RulerPainters.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/control/rulers/RulerControl.h"
#include "engine/control/rulers/RulerGeometry.h"
#include "engine/control/rulers/RulerHotZones.h"
#include "engine/control/rulers/RulerViewInfo.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"

namespace zendrel {

using namespace ruler;

namespace {

// The rulers' own colours.
constexpr TdxAlphaColor ControlColor = 0xFFF0F0F0;
constexpr TdxAlphaColor InactiveAreaColor = 0xFFC4C8CC;
constexpr TdxAlphaColor ActiveAreaColor = 0xFFFFFFFF;
constexpr TdxAlphaColor TabTypeToggleBorderColor = 0xFF8C8C8C;
// Used with a skin too, since GetDefaultTabColor does not look at the skin.
constexpr TdxAlphaColor DefaultTabColor = 0xFF8C8C8C;
constexpr TdxAlphaColor WindowTextColor = 0xFF000000;
// The indent markers' own colours.
constexpr uint32_t MarkerOutline = 0xFF000000;
constexpr uint32_t MarkerFill = 0xFFB4B4B4;
constexpr uint32_t MarkerLight = 0xFFF0F0F0;
constexpr uint32_t DisabledOutline = 0xFF808080;
constexpr uint32_t DisabledFill = 0xFFADADAD;
// Equal to the disabled fill, so a disabled marker shows no highlight.
constexpr uint32_t DisabledLight = 0xFFADADAD;

// One row of a marker picture: the span [AFrom, ATo) outlined at its ends.
void MarkerRow(Bitmap& AImage, int32_t AY, int32_t AFrom, int32_t ATo, bool AEdge, bool AEnabled,
               bool ALightLeft) {
  // The colours are fixed here, so markers do not follow the skin's text colour as the tab marks
  // do.
  const uint32_t outline = AEnabled ? MarkerOutline : DisabledOutline;
  const uint32_t fill = AEnabled ? MarkerFill : DisabledFill;
  const uint32_t light = AEnabled ? MarkerLight : DisabledLight;
  for (int32_t x = AFrom; x < ATo; ++x) {
    // AEdge outlines the whole row, which closes the shape at its flat side. A span one pixel
    // wide, such as {4, 5}, is all outline.
    const bool border = AEdge || x == AFrom || x == ATo - 1;
    // The highlight sits just inside the left outline. In the span {3, 6} pixel 3 is outline, 4 is
    // light and 5 is outline, because the border test goes first in the fill below.
    const bool lightPixel = ALightLeft && x == AFrom + 1 && !AEdge;
    AImage.FillRect(x, AY, 1, 1, border ? outline : lightPixel ? light : fill);
  }
}

// The marker pictures at 100 %: 9 x 11 markers, a 9 x 6 box.
std::unique_ptr<Bitmap> MarkerPicture(TdxRulerHotZoneKind AKind, bool AEnabled) {
  // Each picture starts fully transparent, and the pixels not filled stay clear around the marker.
  switch (AKind) {
  case TdxRulerHotZoneKind::FirstLineIndent: {
    // Pointing down, in the lower 8 rows.
    auto image = Bitmap::Create(9, 11, 0);
    // Start and end columns per row, the end excluded: five rows narrow from {0, 9} to the tip {4,
    // 5}, which lands in row 10, the last of the picture.
    const int32_t spans[8][2] = {{0, 9}, {0, 9}, {0, 9}, {0, 9}, {1, 8}, {2, 7}, {3, 6}, {4, 5}};
    for (int32_t row = 0; row < 8; ++row)
      MarkerRow(*image, 3 + row, spans[row][0], spans[row][1], row == 0, AEnabled, false);
    // The light upper edge inside the outline.
    image->FillRect(1, 4, 7, 1, AEnabled ? MarkerLight : DisabledLight);
    // The light row was painted after the loop because the loop fills row 4 as well. It spans
    // columns 1 to 7, so the outline at columns 0 and 8 remains.
    return image;
  }
  case TdxRulerHotZoneKind::LeftIndent:
  case TdxRulerHotZoneKind::RightIndent: {
    // Pointing up from row 2, a dark pixel two rows above the tip.
    auto image = Bitmap::Create(9, 11, 0);
    // Row 1 stays clear, which separates this pixel from the tip in row 2.
    image->FillRect(4, 0, 1, 1, AEnabled ? MarkerOutline : DisabledOutline);
    const int32_t spans[9][2] = {{4, 5}, {3, 6}, {2, 7}, {1, 8}, {0, 9},
                                 {0, 9}, {0, 9}, {0, 9}, {0, 9}};
    // Row 8 of the table falls on picture row 10, the base, and is outlined across its full width.
    for (int32_t row = 0; row < 9; ++row)
      MarkerRow(*image, 2 + row, spans[row][0], spans[row][1], row == 8, AEnabled, true);
    return image;
  }
  case TdxRulerHotZoneKind::LeftBottom: {
    auto image = Bitmap::Create(9, 6, 0);
    // The top row is light from end to end and has no outline, unlike the rows below it. The
    // bottom row closes the box.
    image->FillRect(0, 0, 9, 1, AEnabled ? MarkerLight : DisabledLight);
    for (int32_t row = 1; row < 6; ++row)
      MarkerRow(*image, row, 0, 9, row == 5, AEnabled, false);
    return image;
  }
  case TdxRulerHotZoneKind::TableLeftBorder:
  case TdxRulerHotZoneKind::TableBorder: {
    // Below four clear rows, checkered rows between plain grey ones.
    auto image = Bitmap::Create(7, 12, 0);
    // The enabled state plays no part here. Odd rows are plain grey; in even rows white and grey
    // alternate, and row / 2 moves the pattern by one column each time: row 4 has white at columns
    // 0, 2, 4 and 6, row 6 at 1, 3 and 5.
    for (int32_t row = 4; row < 12; ++row)
      for (int32_t x = 0; x < 7; ++x)
        image->FillRect(x, row, 1, 1,
                        row % 2 == 0 && (x + row / 2) % 2 == 0 ? 0xFFFFFFFF : 0xFF7C7C7C);
    return image;
  }
  default:
    // Passed on by ScaledPicture and GetImage, so such a zone draws nothing and gets its size from
    // the fallback in CalculateHotZoneSize.
    return nullptr;
  }
}

// Nearest-neighbour enlargement by the scale factor.
std::unique_ptr<Bitmap> ScaledPicture(std::unique_ptr<Bitmap> AImage, float AScale) {
  // Also lets a missing picture through. Near 100 % the original is handed back without copying a
  // pixel.
  if (!AImage || std::abs(AScale - 1.0f) < 0.001f)
    return AImage;
  // Sizes are rounded to the nearest pixel and are at least 1. At 1.5 a 9 x 11 marker becomes 14 x
  // 17, and target column 13 reads source column 8, as 13 / 1.5 is cut to 8.
  const int32_t width = std::max(1, static_cast<int32_t>(std::lround(AImage->Width() * AScale)));
  const int32_t height = std::max(1, static_cast<int32_t>(std::lround(AImage->Height() * AScale)));
  auto scaled = Bitmap::Create(width, height, 0);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      scaled->FillRect(x, y, 1, 1,
                       AImage->Pixel(std::min(AImage->Width() - 1, int32_t(x / AScale)),
                                     std::min(AImage->Height() - 1, int32_t(y / AScale))));
  return scaled;
}

} // namespace

// ---- TdxRulerPainterBase ----------------------------------------------------------------------

// Out of line: the images' destructors need the whole bitmap type.
TdxRulerPainterBase::TdxRulerPainterBase(TdxRulerControlBase* ARuler,
                                         std::shared_ptr<const TdxSkinInfo> ASkinInfo,
                                         TdxSkinElementKind ABackgroundElement)
    : FRuler(ARuler), FSkinInfo(std::move(ASkinInfo)), FBackgroundElement(ABackgroundElement) {}

TdxRulerPainterBase::~TdxRulerPainterBase() = default;

TdxAlphaColor TdxRulerPainterBase::GetForeColor() const {
  // Initialize bakes this colour into the tick pictures and the tab marks, while numbers ask for
  // it at each drawing. After a change of colour the pictures need Initialize again.
  return FSkinInfo ? FSkinInfo->RichEditRulerTextColor() : WindowTextColor;
}
TdxAlphaColor TdxRulerPainterBase::GetControlColor() const {
  return ControlColor;
}
TdxAlphaColor TdxRulerPainterBase::GetInactiveAreaColor() const {
  return InactiveAreaColor;
}
TdxAlphaColor TdxRulerPainterBase::GetActiveAreaColor() const {
  return ActiveAreaColor;
}

int32_t TdxRulerPainterBase::PaddingPixels(int32_t APixels) const {
  // Takes pixels at 100 %: the ruler's scale is applied first, then the conversion to layout
  // units. The vertical conversion serves both orientations.
  return FRuler->PixelsToLayoutUnitsV(FRuler->Scaled(APixels));
}

int32_t TdxRulerPainterBase::GetClientPaddingBottom() const {
  if (FSkinInfo)
    return PaddingPixels(
        FSkinInfo->Element(TdxSkinElementKind::RichEditRulerSection).ContentOffset.Bottom + 1);
  return PaddingPixels(2);
}
int32_t TdxRulerPainterBase::GetClientPaddingTop() const {
  if (FSkinInfo)
    return PaddingPixels(
        FSkinInfo->Element(TdxSkinElementKind::RichEditRulerSection).ContentOffset.Top + 1);
  return PaddingPixels(2);
}
int32_t TdxRulerPainterBase::GetPaddingTop() const {
  if (FSkinInfo)
    return PaddingPixels(FSkinInfo->Element(FBackgroundElement).ContentOffset.Top);
  return PaddingPixels(5);
}
int32_t TdxRulerPainterBase::GetPaddingBottom() const {
  if (FSkinInfo)
    return PaddingPixels(FSkinInfo->Element(FBackgroundElement).ContentOffset.Bottom);
  return PaddingPixels(5);
}

int32_t TdxRulerPainterBase::CalculateTotalRulerSize(int32_t ATextSize) const {
  // Only the text part is raised to the minimum; the four paddings are added afterwards. Without a
  // skin they come to 5 + 5 + 2 + 2 pixels at 100 %, each scaled and converted on its own.
  int32_t text = ATextSize;
  if (FSkinInfo) {
    // The skin's bands read as their minimum heights, whichever orientation.
    const int32_t minimum =
        std::max(FSkinInfo->Element(TdxSkinElementKind::RichEditRulerRightMargin).MinSize.cy,
                 FSkinInfo->Element(TdxSkinElementKind::RichEditRulerSection).MinSize.cy);
    text = std::max(text, FRuler->PixelsToLayoutUnitsV(minimum));
  }
  return text + GetPaddingTop() + GetPaddingBottom() + GetClientPaddingBottom() +
         GetClientPaddingTop();
}

std::unique_ptr<Bitmap>
TdxRulerPainterBase::GenerateImage(const TRect& ABounds, TdxAlphaColor AColor,
                                   const TdxGenerateImageDelegate& AGenerate) {
  // Only the size of ABounds counts, its position is dropped and AGenerate gets a rectangle at 0,
  // 0. A tick whose width comes out as 0 still gets one pixel and stays visible.
  const int32_t width = std::max(1, ABounds.Width());
  const int32_t height = std::max(1, ABounds.Height());
  std::unique_ptr<Bitmap> image = Bitmap::Create(width, height, 0);
  AGenerate(*image, TRect{0, 0, width, height}, AColor);
  return image;
}

std::unique_ptr<Bitmap> TdxRulerPainterBase::GenerateSolidImage(const TRect& ABounds,
                                                                TdxAlphaColor AColor) {
  return GenerateImage(ABounds, AColor, [](Bitmap& AImage, const TRect& ARect, TdxAlphaColor C) {
    AImage.FillRect(ARect.Left, ARect.Top, ARect.Width(), ARect.Height(), C);
  });
}

void TdxRulerPainterBase::DrawImage(TdxGraphics* AGraphics, const Bitmap& AImage, int32_t AX,
                                    int32_t AY) {
  // The target has the bitmap's own size, so the picture is not stretched. The overload below fits
  // it to the given rectangle instead.
  AGraphics->DrawImage(AImage, TdxRectF{float(AX), float(AY), float(AX + AImage.Width()),
                                        float(AY + AImage.Height())});
}

void TdxRulerPainterBase::DrawImage(TdxGraphics* AGraphics, const Bitmap& AImage,
                                    const TRect& ABounds) {
  AGraphics->DrawImage(AImage, ToRectF(ABounds));
}

void TdxRulerPainterBase::DrawElement(TdxGraphics* AGraphics, TdxSkinElementKind AElement,
                                      const TRect& ABounds, TdxAlphaColor APlainColor) const {
  // The one place where bands and backgrounds choose between skin and plain colour; with a skin
  // APlainColor is ignored.
  if (FSkinInfo)
    FSkinInfo->Element(AElement).Draw(AGraphics, ABounds);
  else
    AGraphics->FillRectangle(ToRectF(ABounds), APlainColor);
}

void TdxRulerPainterBase::DrawBackground(TdxGraphics* AGraphics) {
  // Covers the whole window, in window coordinates. It draws through its parameter and not
  // FGraphics, so it does not depend on a running Draw.
  const TSize size = FRuler->Window() ? FRuler->Window()->WindowSize() : TSize{};
  DrawElement(AGraphics, FBackgroundElement, TRect{0, 0, size.cx, size.cy}, GetControlColor());
}

void TdxRulerPainterBase::DrawInactiveArea(const TRect& ABounds) {
  // FGraphics is set only while Draw runs, so this and the other helpers that use it must be
  // called from there.
  DrawElement(FGraphics, TdxSkinElementKind::RichEditRulerRightMargin, ABounds,
              GetInactiveAreaColor());
}

void TdxRulerPainterBase::DrawActiveArea(const TRect& ABounds) {
  DrawElement(FGraphics, TdxSkinElementKind::RichEditRulerSection, ABounds, GetActiveAreaColor());
}

void TdxRulerPainterBase::DrawSpaceArea(const TRect& ABounds) {
  // Shares the inactive band's skin element; the two differ only in the plain colours.
  DrawElement(FGraphics, TdxSkinElementKind::RichEditRulerRightMargin, ABounds, GetControlColor());
}

void TdxRulerPainterBase::DrawTickmarkNumber(const TdxRulerTickmark* ATickmark, bool AVertical) {
  // An unchecked cast: callers must pass a tickmark that carries a number.
  const auto* number = static_cast<const TdxRulerTickmarkNumber*>(ATickmark);
  if (AVertical) {
    // Turned to read from bottom to top, from the rectangle's bottom-left.
    const TRect bounds = Rounded(ATickmark->DisplayBounds());
    // Width and height change places for the turned text. Bounds from 2, 10 to 12, 40 are 10 wide
    // and 30 high, and give a rectangle from 2, 40 to 32, 50.
    FGraphics->DrawVString(number->Number(), FRuler->TickMarkPixelFont(), GetForeColor(),
                           TRect{bounds.Left, bounds.Bottom, bounds.Left + bounds.Height(),
                                 bounds.Bottom + bounds.Width()},
                           270);
    return;
  }
  // A copy, so the four pixels of extra room on the right leave the tickmark's own bounds as they
  // are.
  TdxRectF bounds = ATickmark->DisplayBounds();
  bounds.Right += 4;
  FGraphics->DrawString(number->Number(), FRuler->TickMarkPixelFont(), GetForeColor(), bounds,
                        TdxGPStringFormat{});
}

void TdxRulerPainterBase::DrawTick(const Bitmap* AImage, const TdxRulerTickmark* ATickmark) {
  // Ticks of one kind share a picture and differ only in position. The fraction is cut off, so a
  // tick at 12.7 is drawn at 12 and keeps to whole pixels.
  if (AImage)
    DrawImage(FGraphics, *AImage, static_cast<int32_t>(std::trunc(ATickmark->DisplayBounds().Left)),
              static_cast<int32_t>(std::trunc(ATickmark->DisplayBounds().Top)));
}

void TdxRulerPainterBase::DrawRulerContent(bool AHorizontal) {
  // The order matters: the inactive band covers the full client area, the text areas go over it,
  // then the tickmarks. The spaces between columns come last and hide any tickmark that falls into
  // them.
  TdxRulerViewInfoBase* viewInfo = FRuler->ViewInfo();
  DrawInactiveArea(viewInfo->DisplayClientBounds());
  for (const TdxRectF& area : viewInfo->DisplayActiveAreaCollection())
    DrawActiveArea(Rounded(area));
  for (const auto& tickmark : viewInfo->RulerTickmarks()) {
    // AHorizontal must match the real class of this painter, as the casts are not checked. The
    // type passed selects the tickmark's overload of Draw.
    if (AHorizontal)
      tickmark->Draw(static_cast<TdxHorizontalRulerPainter*>(this));
    else
      tickmark->Draw(static_cast<TdxVerticalRulerPainter*>(this));
  }
  for (const TdxRectF& area : viewInfo->DisplaySpaceAreaCollection())
    DrawSpaceArea(Rounded(area));
}

// ---- Element painter ---------------------------------------------------------------------------

TdxRulerElementPainter::TdxRulerElementPainter(TdxHorizontalRulerControl* ARuler,
                                               TdxAlphaColor AElementColor)
    : FRuler(ARuler), FEnabledElementColor(AElementColor) {
  // Two thirds of the way to white.
  auto lighter = [](uint32_t AChannel) {
    // Channel 0 gives 170, so black turns into the grey 0xFFAAAAAA, and 255 stays 255. The masks
    // below keep the channel within 255, so the unsigned subtraction cannot wrap.
    return static_cast<uint32_t>(std::trunc(255 - 0.33 * (255 - AChannel)));
  };
  // The result is opaque whatever the alpha of AElementColor.
  FDisabledElementColor = 0xFF000000 | (lighter((AElementColor >> 16) & 0xFF) << 16) |
                          (lighter((AElementColor >> 8) & 0xFF) << 8) |
                          lighter(AElementColor & 0xFF);
}

TdxRulerElementPainter::~TdxRulerElementPainter() = default;

std::unique_ptr<Bitmap> TdxRulerElementPainter::GenerateTabImage(TdxRulerHotZoneKind AKind,
                                                                 TdxAlphaColor AColor) const {
  TdxRulerViewInfoBase* viewInfo = FRuler->ViewInfo();
  // Without a view info the height counts as 0 and the scaled 6 pixels below decide the size.
  const int32_t bandHeight = viewInfo ? viewInfo->ClientBounds().Height() : 0;
  auto s = [this](int32_t APixels) { return FRuler->Scaled(APixels); };
  // The height of a mark is two fifths of the band, at least 6 scaled pixels, and its width is
  // twice that. The examples below take a = 6 at 100 %, a picture of 12 x 6.
  const int32_t a = std::max(
      s(6), FRuler->LayoutUnitsToPixelsH(static_cast<int32_t>(std::lround(2.0 * bandHeight / 5))));
  return TdxRulerPainterBase::GenerateImage(
      TRect{0, 0, 2 * a, a}, AColor, [&](Bitmap& AImage, const TRect&, TdxAlphaColor C) {
        // Takes edges, with right and bottom excluded, and turns them into the width and height
        // that FillRect wants.
        auto fill = [&](int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom) {
          AImage.FillRect(ALeft, ATop, ARight - ALeft, ABottom - ATop, C);
        };
        // The horizontal bar of a mark, on the bottom two scaled pixels: rows 4 and 5 for a = 6.
        auto foot = [&](int32_t AX1, int32_t AX2) { fill(AX1, a - s(2), AX2, a); };
        switch (AKind) {
        case TdxRulerHotZoneKind::LeftTab:
          // Stem in columns 2 and 3, foot from column 2 to 7, so the foot runs right from the
          // stem.
          fill(s(2), 0, 2 * s(2), a);
          foot(s(2), a + s(2));
          break;
        case TdxRulerHotZoneKind::RightTab:
          // The mirror case: stem in columns 9 and 10, foot from 5 to 10. The offset s(-1) leaves
          // one clear column at the right edge.
          fill(2 * a - s(2) + s(-1), 0, 2 * a + s(-1), a);
          foot(a + s(-1), 2 * a + s(-1));
          break;
        default:
          // Centre and decimal tabs share this shape: stem in columns 5 and 6, foot from 1 to 10.
          // The decimal tab adds a dot in columns 8 and 9, rows 1 and 2, with row 3 clear above
          // the foot.
          fill(a - s(1), 0, a - s(1) + s(2), a);
          foot(s(2) / 2, s(2) / 2 + 2 * a - s(2));
          if (AKind == TdxRulerHotZoneKind::DecimalTab)
            fill(a - s(1) + s(3), a - s(2) - s(3), a - s(1) + s(3) + s(2), a - s(3));
          break;
        }
      });
}

std::unique_ptr<Bitmap> TdxRulerElementPainter::CreateImage(const TdxRulerHotZone* AHotZone) const {
  const TdxRulerHotZoneKind kind = AHotZone->Kind();
  switch (kind) {
  case TdxRulerHotZoneKind::LeftTab:
  case TdxRulerHotZoneKind::RightTab:
  case TdxRulerHotZoneKind::CenterTab:
  case TdxRulerHotZoneKind::DecimalTab:
    // Tab marks are built from scaled lengths and must not go through ScaledPicture, which would
    // enlarge them a second time.
    return GenerateTabImage(kind,
                            AHotZone->Enabled() ? FEnabledElementColor : FDisabledElementColor);
  default:
    return ScaledPicture(MarkerPicture(kind, AHotZone->Enabled()), FRuler->ScaleFactor());
  }
}

const Bitmap* TdxRulerElementPainter::GetImage(const TdxRulerHotZone* AHotZone) {
  // The scale is keyed in whole hundredths, 1.25 as 125, which avoids comparing floating-point
  // keys.
  const auto key = std::make_tuple(AHotZone->Enabled(),
                                   static_cast<int32_t>(std::lround(FRuler->ScaleFactor() * 100)),
                                   static_cast<int32_t>(AHotZone->Kind()));
  auto found = FImages.find(key);
  if (found != FImages.end())
    return found->second.get();
  std::unique_ptr<Bitmap> image = CreateImage(AHotZone);
  // A missing picture is not stored, so kinds without one come through CreateImage at each call.
  if (!image)
    return nullptr;
  // The map owns the bitmap. Entries are not removed and map nodes do not move, so the pointer
  // holds as long as this element painter lives, that is, until Initialize replaces it.
  return FImages.emplace(key, std::move(image)).first->second.get();
}

TSize TdxRulerElementPainter::CalculateHotZoneSize(const TdxRulerHotZone* AHotZone) {
  // Makes the picture if it is not there yet, so a zone can be measured before it is first drawn.
  const Bitmap* image = GetImage(AHotZone);
  const TSize pixels = image ? TSize{image->Width(), image->Height()}
                             : TSize{FRuler->Scaled(16), FRuler->Scaled(16)};
  return FRuler->PixelsToLayoutUnits(pixels);
}

void TdxRulerElementPainter::DrawHotZone(const TdxRulerHotZone* AHotZone, TdxGraphics* AGraphics,
                                         const TRect& ABounds) {
  if (!AHotZone->Visible())
    return;
  // The picture is fitted to ABounds, while DrawHotZoneImage keeps its own size and needs just the
  // top-left corner.
  if (const Bitmap* image = GetImage(AHotZone))
    TdxRulerPainterBase::DrawImage(AGraphics, *image, ABounds);
}

void TdxRulerElementPainter::DrawHotZoneImage(const TdxRulerHotZone* AHotZone,
                                              TdxGraphics* AGraphics, TPoint APoint) {
  if (!AHotZone->Visible())
    return;
  if (const Bitmap* image = GetImage(AHotZone))
    TdxRulerPainterBase::DrawImage(AGraphics, *image, APoint.X, APoint.Y);
}

// ---- Horizontal --------------------------------------------------------------------------------

TdxHorizontalRulerPainter::TdxHorizontalRulerPainter(TdxHorizontalRulerControl* ARuler,
                                                     std::shared_ptr<const TdxSkinInfo> ASkinInfo)
    : TdxRulerPainterBase(ARuler, std::move(ASkinInfo),
                          TdxSkinElementKind::RichEditRulerBackgroundHorz) {}

TdxHorizontalRulerPainter::~TdxHorizontalRulerPainter() = default;

TdxHorizontalRulerControl* TdxHorizontalRulerPainter::HorizontalRuler() const {
  // Holds because the constructor accepts no other kind of ruler.
  return static_cast<TdxHorizontalRulerControl*>(FRuler);
}

TdxAlphaColor TdxHorizontalRulerPainter::GetDefaultTabColor() const {
  return DefaultTabColor;
}
TdxAlphaColor TdxHorizontalRulerPainter::GetTabTypeToggleBorderColor() const {
  return TabTypeToggleBorderColor;
}

void TdxHorizontalRulerPainter::Initialize() {
  // A new element painter starts with an empty picture store and the current text colour. The view
  // info must exist by now, as its tick and tab sizes are read without a check.
  FElementPainter = std::make_unique<TdxRulerElementPainter>(HorizontalRuler(), GetForeColor());
  TdxRulerViewInfoBase* viewInfo = FRuler->ViewInfo();
  FHalfTickImage = GenerateSolidImage(viewInfo->DisplayHalfTickBounds(), GetForeColor());
  FQuarterTickImage = GenerateSolidImage(viewInfo->DisplayQuarterTickBounds(), GetForeColor());
  FDefaultTabImage = GenerateSolidImage(HorizontalRuler()->ViewInfo()->DisplayDefaultTabBounds(),
                                        GetDefaultTabColor());
}

TSize TdxHorizontalRulerPainter::GetTabTypeToggleActiveAreaSize() const {
  // In scaled pixels, not in layout units.
  return {FRuler->Scaled(14), FRuler->Scaled(14)};
}

void TdxHorizontalRulerPainter::Draw(TdxGraphics* AGraphics) {
  // Without a page for the caret there is nothing to align with, and the ruler's content is left
  // out.
  TdxPageViewInfo* page = FRuler->CaretPageViewInfo();
  if (!page)
    return;
  TdxRichEditView* view = FRuler->ActiveView();
  // Moves the origin to the left edge of the page's client area as seen in the window. With a view
  // origin of 20 and a layout distance worth 100 pixels, all content shifts by 120.
  const int32_t dx = FRuler->Window()->ViewOrigin().X +
                     FRuler->LayoutUnitsToPixelsH(page->ClientBounds().Left -
                                                  view->GetPhysicalLeftInvisibleWidth());
  AGraphics->SaveWorldTransform();
  AGraphics->TranslateWorldTransform(float(dx), 0);
  FGraphics = AGraphics;
  DrawRulerContent(true);
  TdxHorizontalRulerViewInfo* viewInfo = HorizontalRuler()->ViewInfo();
  // Default tab marks go over the finished bands and ticks, and the hot zones over both. Where
  // zones overlap, the later one in the list is on top.
  for (const TRect& tab : viewInfo->DisplayDefaultTabsCollection())
    DrawImage(AGraphics, *FDefaultTabImage, tab.Left, tab.Top);
  for (const auto& zone : viewInfo->HotZones())
    FElementPainter->DrawHotZone(zone.get(), AGraphics, zone->DisplayBounds());
  // Cleared so that no pointer to the caller's graphics outlives this call; the saved transform is
  // then put back for whatever is drawn next.
  FGraphics = nullptr;
  AGraphics->RestoreWorldTransform();
}

void TdxHorizontalRulerPainter::DrawTabTypeToggle(TdxGraphics* AGraphics) {
  TdxHorizontalRulerViewInfo* viewInfo = HorizontalRuler()->ViewInfo();
  // The toggle can be absent, and then its background is not drawn either.
  if (!viewInfo || !viewInfo->TabTypeToggleHotZone())
    return;
  DrawElement(AGraphics, TdxSkinElementKind::RichEditCornerPanel,
              viewInfo->TabTypeToggleBackground()->Bounds(), GetControlColor());
  TdxTabTypeToggleHotZone* toggle = viewInfo->TabTypeToggleHotZone();
  TRect frame = toggle->DisplayBounds();
  if (FSkinInfo) {
    FSkinInfo->Element(TdxSkinElementKind::RichEditRulerTabTypeBackground).Draw(AGraphics, frame);
  } else {
    // The border comes from two fills: the frame grown by one pixel on each side, then the
    // original area over it. A 14 x 14 toggle thus gets a 16 x 16 border rectangle with a
    // one-pixel rim showing.
    frame = {frame.Left - 1, frame.Top - 1, frame.Right + 1, frame.Bottom + 1};
    AGraphics->FillRectangle(ToRectF(frame), GetTabTypeToggleBorderColor());
    AGraphics->FillRectangle(TdxRectF{float(frame.Left + 1), float(frame.Top + 1),
                                      float(frame.Right - 1), float(frame.Bottom - 1)},
                             GetControlColor());
  }
  // Shows the picture of the zone the toggle holds, at its own size. It comes from the element
  // painter, so Initialize must have run.
  FElementPainter->DrawHotZoneImage(
      toggle->HotZone(), AGraphics,
      TPoint{toggle->HotZoneBounds().Left, toggle->HotZoneBounds().Top});
}

// ---- Vertical ----------------------------------------------------------------------------------

TdxVerticalRulerPainter::TdxVerticalRulerPainter(TdxVerticalRulerControl* ARuler,
                                                 std::shared_ptr<const TdxSkinInfo> ASkinInfo)
    : TdxRulerPainterBase(ARuler, std::move(ASkinInfo),
                          TdxSkinElementKind::RichEditRulerBackgroundVert) {}

TdxVerticalRulerPainter::~TdxVerticalRulerPainter() = default;

void TdxVerticalRulerPainter::Initialize() {
  // No element painter and no default tab picture here: the vertical ruler draws its zones as
  // plain bands.
  TdxRulerViewInfoBase* viewInfo = FRuler->ViewInfo();
  FHalfTickImage = GenerateSolidImage(viewInfo->DisplayHalfTickBounds(), GetForeColor());
  FQuarterTickImage = GenerateSolidImage(viewInfo->DisplayQuarterTickBounds(), GetForeColor());
}

void TdxVerticalRulerPainter::Draw(TdxGraphics* AGraphics) {
  TdxPageViewInfo* page = FRuler->CaretPageViewInfo();
  if (!page)
    return;
  // The vertical counterpart of the horizontal shift: the view origin plus the top of the page's
  // client area, both in pixels. Display bounds in the view info are relative to that point.
  const int32_t dy =
      FRuler->Window()->ViewOrigin().Y + FRuler->LayoutUnitsToPixelsV(page->ClientBounds().Top);
  AGraphics->SaveWorldTransform();
  AGraphics->TranslateWorldTransform(0, float(dy));
  FGraphics = AGraphics;
  // Must come before the table rows, since the inactive band painted here would cover them.
  DrawRulerContent(false);
  // Of the vertical ruler's hot zones only the table rows show.
  for (const auto& zone : FRuler->ViewInfo()->HotZones())
    if (zone->Kind() == TdxRulerHotZoneKind::VerticalTable)
      DrawElement(AGraphics, TdxSkinElementKind::RichEditRulerRightMargin, zone->DisplayBounds(),
                  GetTableHotZoneColor());
  FGraphics = nullptr;
  AGraphics->RestoreWorldTransform();
}

} // namespace zendrel
