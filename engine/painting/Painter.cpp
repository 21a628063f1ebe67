/*
 * Turns drawing calls in layout units into calls on a TdxGraphics surface, through a chain of
 * painters in which each class replaces only the steps it does differently. Text in a given colour
 * first sets the shared text colour, then goes to the virtual overload without a colour; in the
 * GDI painters it goes on through DefaultDrawStringImplementation to DrawGlyphRun, unless a
 * rotation is active. Pictures pass through GetCorrectedBounds and then the virtual DrawImageCore.
 * The GDI+ painter keeps its own copy of the clip rectangle and stacks for rotations, smoothing
 * and pixel offset, so pushes and pops must be paired and nested. Snapping works by going to
 * device pixels, rounding there and coming back.
 */
#include "engine/painting/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/layout/GdiBoxMeasurer.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/UriOfficeImage.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/ScopeClose.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/FontCache.h"
#include "platform/drawing/Imaging.h"
#include "platform/drawing/Metafile.h"

namespace zendrel {

namespace {

TdxRectF PainterRectF(const TRect& ARect) {
  return TdxRectF{float(ARect.Left), float(ARect.Top), float(ARect.Right), float(ARect.Bottom)};
}

} // namespace

TdxGPStringFormat PainterStringFormat() {
  TdxGPStringFormat result;
  // Of the four bits in 0x7800 this sets 0x0800, 0x1000 and 0x4000 and clears 0x2000; the
  // remaining flags keep their defaults.
  result.FormatFlags = (result.FormatFlags & ~0x7800u) | 0x5800u;
  return result;
}

// ---- TdxPainter ----------------------------------------------------------------------------

TdxPainter::TdxPainter(TdxGraphics* AGraphics) : FGraphics(AGraphics) {}
TdxPainter::~TdxPainter() = default;

void TdxPainter::SetTextForeColor(TdxAlphaColor AValue) {
  if (FAllowChangeTextForeColor)
    FTextForeColor = AValue;
}

TdxRectF TdxPainter::RectangularClipBounds() const {
  // Raises instead of being pure virtual, so a painter that leaves it out still compiles but fails
  // as soon as ClipBounds or ApplyClipBounds is called.
  RaiseAbstractError();
}

void TdxPainter::SetClipBounds(const TdxRectF&) {
  RaiseAbstractError();
}

int32_t TdxPainter::DpiY() const {
  RaiseAbstractError();
}

TdxRectF TdxPainter::ApplyClipBounds(const TdxRectF& AClipBounds) {
  // Read before the new clip is set, since SetClipBounds overwrites what this returns.
  const TdxRectF result = RectangularClipBounds();
  SetClipBounds(AClipBounds);
  return result;
}

void TdxPainter::FillRectangle(TdxAlphaColor AColor, const TdxRectF& ABounds) {
  // Each side is rounded on its own, so two rectangles that share an edge still share it
  // afterwards: 0 to 2.5 and 2.5 to 5 become 0 to 3 and 3 to 5. Halves go away from zero. The GDI+
  // painter overrides this overload and keeps the fractions.
  FillRectangle(AColor,
                TRect{int32_t(std::lround(ABounds.Left)), int32_t(std::lround(ABounds.Top)),
                      int32_t(std::lround(ABounds.Right)), int32_t(std::lround(ABounds.Bottom))});
}

void TdxPainter::FillEllipse(const TdxGPBrush* ABrush, const TdxRectF& ABounds) {
  // The GDI+ painter does not override this overload, so its ellipses land on whole units even
  // where its rectangles keep fractions.
  FillEllipse(ABrush,
              TRect{int32_t(std::lround(ABounds.Left)), int32_t(std::lround(ABounds.Top)),
                    int32_t(std::lround(ABounds.Right)), int32_t(std::lround(ABounds.Bottom))});
}

void TdxPainter::FillEllipse(const TdxGPBrush* ABrush, float AX, float AY, float AWidth,
                             float AHeight) {
  // Truncates where the rectangle overload rounds, and treats position and size separately: x 10.7
  // with width 5.9 gives 10 to 15.
  const int32_t x = int32_t(AX), y = int32_t(AY);
  FillEllipse(ABrush, TRect{x, y, x + int32_t(AWidth), y + int32_t(AHeight)});
}

void TdxPainter::DrawSpacesString(const String& AText, TdxFontInfo* AFontInfo,
                                  TdxAlphaColor AForeColor, const TRect& ARectangle) {
  // The colour stays set after the call and applies to later text drawn without a colour. While
  // the colour is locked this does nothing and the text takes the locked colour.
  SetTextForeColor(AForeColor);
  DrawSpacesString(AText, AFontInfo, ARectangle);
}

void TdxPainter::DrawSpacesString(const String&, TdxFontInfo*, const TRect&) {
  RaiseAbstractError();
}

void TdxPainter::DrawImage(TdxOfficeImage*, const TRect&, const TSize&, TdxImageSizeMode) {}

void TdxPainter::DrawString(const String& AText, TdxFontInfo* AFontInfo, TdxAlphaColor AForeColor,
                            const TRect& ARectangle) {
  SetTextForeColor(AForeColor);
  DrawString(AText, AFontInfo, ARectangle);
}

void TdxPainter::DrawString(const String& AText, TdxFontInfo* AFontInfo, TdxAlphaColor AForeColor,
                            const TRect& ARectangle, const TdxGPStringFormat& AStringFormat) {
  SetTextForeColor(AForeColor);
  DrawString(AText, AFontInfo, ARectangle, AStringFormat);
}

// The answer tells the caller whether a PopTransform is due; popping after False would undo an
// outer rotation. Angles of 0, 360 and -720 push nothing, while 90 and 450 push.
bool TdxPainter::TryPushRotationTransform(const TPoint& ACenter, float AAngleInDegrees) {
  if (std::fmod(AAngleInDegrees, 360.0f) == 0)
    return false;
  PushRotationTransform(ACenter, AAngleInDegrees);
  return true;
}

// The points are changed in place. Without a surface they stay as they are, so the snapping
// methods then round to whole layout units.
void TdxPainter::ToDevice(std::vector<TdxPointF>& APoints) const {
  if (FGraphics)
    FGraphics->TransformPointsToDevice(APoints.data(), int32_t(APoints.size()));
}

void TdxPainter::ToWorld(std::vector<TdxPointF>& APoints) const {
  if (FGraphics)
    FGraphics->TransformPointsToWorld(APoints.data(), int32_t(APoints.size()));
}

// Snaps each length as a vector from the origin, not as a running position, so the results do not
// depend on their order, and their sum may differ from the snapped total. With 0.1 pixel to a
// unit, 14 becomes 1.4, then 1 pixel, then 10 units; 3 becomes 0.3, is raised to 1 pixel and also
// gives 10.
void TdxPainter::SnapLengths(std::vector<float>& ALengths, bool AVertical) {
  // Slot 0 stays at the origin and shows where the transform moves it; the lengths follow from
  // slot 1.
  std::vector<TdxPointF> points(ALengths.size() + 1);
  for (size_t i = 0; i < ALengths.size(); ++i)
    points[i + 1] = AVertical ? TdxPointF{0, ALengths[i]} : TdxPointF{ALengths[i], 0};
  ToDevice(points);
  auto along = [AVertical](TdxPointF& APoint) -> float& { return AVertical ? APoint.Y : APoint.X; };
  const float origin = along(points[0]);
  for (size_t i = 0; i < ALengths.size(); ++i) {
    float& value = along(points[i + 1]);
    // Subtracting the origin takes out the transform's shift and leaves a pure length. Only an
    // exact 0 stays 0, so a thin line never vanishes; a negative length also ends up as one pixel.
    value = ALengths[i] == 0 ? 0 : float(std::max(int32_t(value - origin + 0.5f), 1));
  }
  // The values are now lengths from zero, so the origin has to be zero too before going back.
  // Subtracting it again below cancels the shift that ToWorld brings in.
  along(points[0]) = 0;
  ToWorld(points);
  for (size_t i = 0; i < ALengths.size(); ++i)
    ALengths[i] = along(points[i + 1]) - along(points[0]);
}

void TdxPainter::SnapWidths(std::vector<float>& AWidths) {
  SnapLengths(AWidths, false);
}

void TdxPainter::SnapHeights(std::vector<float>& AHeights) {
  SnapLengths(AHeights, true);
}

TdxPointF TdxPainter::GetSnappedPoint(const TdxPointF& APoint) {
  std::vector<TdxPointF> points{APoint};
  ToDevice(points);
  // Truncation goes toward zero, not to the nearest pixel: 7.9 becomes 7 and -0.4 becomes 0.
  points[0] = TdxPointF{std::trunc(points[0].X), std::trunc(points[0].Y)};
  ToWorld(points);
  return points[0];
}

// ---- TdxEmptyPainter -----------------------------------------------------------------------

std::unique_ptr<TdxGPColorPen> TdxEmptyPainter::GetPen(TdxAlphaColor AColor) {
  // A real pen even though nothing is drawn, so callers can use the result as they would with any
  // other painter. The caller owns it.
  return std::make_unique<TdxGPColorPen>(AColor, 1.0f);
}

std::unique_ptr<TdxGPColorPen> TdxEmptyPainter::GetPen(TdxAlphaColor AColor, float AThickness) {
  return std::make_unique<TdxGPColorPen>(AColor, AThickness);
}

std::unique_ptr<TdxGPBrush> TdxEmptyPainter::GetBrush(TdxAlphaColor AColor) {
  return std::make_unique<TdxGPBrush>(AColor);
}

// ---- TdxGdiPlusPainter ---------------------------------------------------------------------

TdxGdiPlusPainter::TdxGdiPlusPainter(TdxGraphics* AGraphics)
    : TdxPainter(AGraphics), FDpiY(AGraphics ? int32_t(AGraphics->DpiY()) : 96),
      FStringFormat(PainterStringFormat()) {
  // The initialisers above run before this check, which is why they test the pointer themselves
  // and fall back to 96 for the dpi.
  if (!AGraphics)
    RaiseArgumentNil(u"AGraphics");
  FRectangularClipBounds = AGraphics->ClipBounds();
}

TdxGdiPlusPainter::~TdxGdiPlusPainter() = default;

void TdxGdiPlusPainter::SetClipBounds(const TdxRectF& AValue) {
  Graphics()->SetClip(AValue, TdxGPCombineMode::gmReplace);
  // Read back from the surface, so the stored copy holds the clip the surface reports and not the
  // rectangle asked for.
  FRectangularClipBounds = Graphics()->ClipBounds();
}

void TdxGdiPlusPainter::DrawString(const String& AText, TdxFontInfo* AFontInfo,
                                   const TRect& ARectangle) {
  DrawString(AText, AFontInfo, ARectangle, FStringFormat);
}

void TdxGdiPlusPainter::DrawString(const String& AText, TdxFontInfo* AFontInfo,
                                   const TRect& ARectangle,
                                   const TdxGPStringFormat& AStringFormat) {
  if (!AFontInfo)
    return;
  TdxRectF bounds = PainterRectF(ARectangle);
  // Moves the text down inside its line; CJK fonts leave out the drawing offset. With Free 3 and
  // DrawingOffset 1 the shift is 3 for a CJK font and 2 for others. Top and bottom move together,
  // so the height stays the same.
  const float shift = float(
      AFontInfo->IsCJKFont() ? AFontInfo->Free() : AFontInfo->Free() - AFontInfo->DrawingOffset());
  bounds.Top += shift;
  bounds.Bottom += shift;
  Graphics()->DrawString(AText, AFontInfo, TextForeColor(), bounds, AStringFormat);
}

void TdxGdiPlusPainter::FillRectangle(const TdxGPBrush* ABrush, const TdxRectF& ABounds) {
  Graphics()->FillRectangle(ABounds, ABrush);
}

void TdxGdiPlusPainter::FillRectangle(TdxAlphaColor AColor, const TdxRectF& ABounds) {
  Graphics()->FillRectangle(ABounds, AColor);
}

void TdxGdiPlusPainter::FillRectangle(const TdxGPBrush* ABrush, const TRect& ABounds) {
  Graphics()->FillRectangle(PainterRectF(ABounds), ABrush);
}

void TdxGdiPlusPainter::FillRectangle(TdxAlphaColor AColor, const TRect& ABounds) {
  Graphics()->FillRectangle(PainterRectF(ABounds), AColor);
}

void TdxGdiPlusPainter::DrawRectangle(const TdxGPPen* APen, const TRect& ABounds) {
  Graphics()->Rectangle(PainterRectF(ABounds), APen, nullptr);
}

void TdxGdiPlusPainter::FillEllipse(const TdxGPBrush* ABrush, const TRect& ABounds) {
  Graphics()->Ellipse(PainterRectF(ABounds), nullptr, ABrush);
}

TSizeF TdxGdiPlusPainter::MeasureString(const String& AText, TdxFontInfo* AFontInfo) {
  // Asks the canvas class and not this painter's surface, so the current rotation and clip play no
  // part in the size.
  return TdxGPCanvas::MeasureString(AText, AFontInfo);
}

void TdxGdiPlusPainter::DrawString(const String& AText, const TdxGPBrush* ABrush,
                                   TdxFontInfo* AFontInfo, float AX, float AY) {
  // A box of 2 to the 29th units each way, so in practice the text has only a starting point and
  // no far edge. Of the brush only its colour counts, and without a brush the text colour is used.
  // Unlike the rectangle overloads, this one adds no shift for the font.
  constexpr float Extent = 536870912.0f;
  Graphics()->DrawString(AText, AFontInfo, ABrush ? ABrush->Color() : TextForeColor(),
                         TdxRectF{AX, AY, AX + Extent, AY + Extent}, FStringFormat);
}

void TdxGdiPlusPainter::DrawImage(TdxOfficeImage* AImg, const TRect& ABounds,
                                  TdxImageSizeMode ASizing) {
  if (!AImg)
    return;
  // Done before DrawImageCore so that every override of it gets the bounds already fitted to the
  // pixels.
  const TdxRectF bounds = TdxSnapToDevicePixelsHelper::GetCorrectedBounds(
      Graphics(), AImg->SizeInPixels(), PainterRectF(ABounds));
  DrawImageCore(AImg, bounds, ASizing);
}

void TdxGdiPlusPainter::DrawImage(TdxOfficeImage* AImg, const TRect& ABounds, const TSize&,
                                  TdxImageSizeMode ASizing) {
  // The clip is changed on the surface directly and not through SetClipBounds, so ClipBounds keeps
  // reporting the outer clip meanwhile. The guard is set up before the clip is narrowed, so an
  // exception while drawing cannot leave the narrow clip behind.
  const TdxRectF old = Graphics()->ClipBounds();
  auto restore = ScopeClose([&] { Graphics()->SetClip(old, TdxGPCombineMode::gmReplace); });
  Graphics()->SetClip(PainterRectF(ABounds), TdxGPCombineMode::gmIntersect);
  DrawImage(AImg, ABounds, ASizing);
}

void TdxGdiPlusPainter::DrawImageCore(TdxOfficeImage* AImg, const TdxRectF& ABounds,
                                      TdxImageSizeMode) {
  // Pixels are used whenever there are any; the format matters only for a picture without them.
  // The sizing mode is ignored at this level.
  if (const Bitmap* bitmap = AImg->NativeBitmap()) {
    Graphics()->DrawImage(*bitmap, ABounds, 255);
    return;
  }
  const TdxOfficeImageFormat format = AImg->RawFormat();
  if (format != TdxOfficeImageFormat::Wmf && format != TdxOfficeImageFormat::Emf) {
    // A picture kept without its pixels (too many, or data that does not
    // decode) still measures what its header states.
    const TSize pixels = AImg->SizeInPixels();
    if (pixels.cx > 0 && pixels.cy > 0)
      DrawPicturePlaceholder(ABounds);
    return;
  }
  // Played at the size it takes on the device, so it is as sharp as the
  // zoom allows.
  TdxPointF corners[2] = {{ABounds.Left, ABounds.Top}, {ABounds.Right, ABounds.Bottom}};
  // Absolute differences, because a transform that mirrors would give negative sizes. A box 1440
  // units wide at 0.1 pixel to a unit is played 144 pixels wide. When playing yields no bitmap,
  // nothing is drawn.
  Graphics()->TransformPointsToDevice(corners, 2);
  const TSize size{int32_t(std::lround(std::abs(corners[1].X - corners[0].X))),
                   int32_t(std::lround(std::abs(corners[1].Y - corners[0].Y)))};
  if (std::unique_ptr<Bitmap> played = PlayMetafile(AImg->ImageBytes(), size))
    Graphics()->DrawImage(*played, ABounds, 255);
}

void TdxGdiPlusPainter::DrawPicturePlaceholder(const TdxRectF& ABounds) {
  TdxPointF corners[2] = {{ABounds.Left, ABounds.Top}, {ABounds.Right, ABounds.Bottom}};
  Graphics()->TransformPointsToDevice(corners, 2);
  const float deviceWidth = std::abs(corners[1].X - corners[0].X);
  const float deviceHeight = std::abs(corners[1].Y - corners[0].Y);
  // Written as a negated test so that a size that is not a number is turned away too. It also
  // keeps the divisions below from dividing by zero.
  if (!(deviceWidth >= 1 && deviceHeight >= 1))
    return;
  // The missing-picture glyph at its own size in the top left corner (smaller
  // in a smaller box), and a frame round the picture's place.
  const Bitmap& glyph = *TdxUriOfficeImage::GetPlaceholderOfficeImage()->NativeBitmap();
  // The side is in device pixels and is scaled back to layout units for each axis, which keeps the
  // glyph square on the device. A glyph 16 wide in a box of 200 by 10 pixels gets side 10, so it
  // takes 10/200 of the width and all of the height.
  const float side = std::min({float(glyph.Width()), deviceWidth, deviceHeight});
  Graphics()->DrawImage(glyph,
                        TdxRectF{ABounds.Left, ABounds.Top,
                                 ABounds.Left + ABounds.Width() * side / deviceWidth,
                                 ABounds.Top + ABounds.Height() * side / deviceHeight},
                        255);
  // Inside the picture's place by a device pixel, where its clip keeps it.
  const float pixelX = ABounds.Width() / deviceWidth;
  // Layout units per device pixel: a box 100 units wide over 50 pixels gives 2, so the frame
  // starts 1 unit in from the left and ends 2 units before the right.
  const float pixelY = ABounds.Height() / deviceHeight;
  const TdxGPPen frame(0xFF808080, 0);
  Graphics()->Rectangle(TdxRectF{ABounds.Left + pixelX / 2, ABounds.Top + pixelY / 2,
                                 ABounds.Right - pixelX, ABounds.Bottom - pixelY},
                        &frame, nullptr);
}

void TdxGdiPlusPainter::DrawLine(const TdxGPPen* APen, float AX1, float AY1, float AX2, float AY2) {
  Graphics()->Line(AX1, AY1, AX2, AY2, APen);
}

void TdxGdiPlusPainter::DrawLines(const TdxGPPen* APen, const std::vector<TdxPointF>& APoints) {
  Graphics()->DrawLines(APen, APoints);
}

void TdxGdiPlusPainter::FillPolygon(const TdxGPBrush* ABrush,
                                    const std::vector<TdxPointF>& APoints) {
  const TdxGPSmoothingMode old = Graphics()->SmoothingMode();
  // Puts the earlier mode back on leaving, so lines and shapes drawn afterwards are not
  // antialiased by accident.
  auto restore = ScopeClose([&] { Graphics()->SetSmoothingMode(old); });
  Graphics()->SetSmoothingMode(TdxGPSmoothingMode::smAntiAlias);
  Graphics()->FillPolygon(ABrush, APoints);
}

void TdxGdiPlusPainter::ExcludeCellBounds(const TRect& ARect, const TRect&) {
  // Takes the cell out of the current clip, and further calls add to what is excluded. It lasts
  // until the clip is replaced or restored, as SetClipBounds and PopTransform do. The stored clip
  // rectangle is not updated.
  Graphics()->ExcludeClip(ARect);
}

void TdxGdiPlusPainter::SnapWidths(std::vector<float>& AWidths) {
  // SnapLengths looks at one device axis only. Turned by 90 degrees, a width has almost no extent
  // along X, and each nonzero one would shrink to a single pixel.
  if (!HasTransform())
    TdxPainter::SnapWidths(AWidths);
}

void TdxGdiPlusPainter::SnapHeights(std::vector<float>& AHeights) {
  if (!HasTransform())
    TdxPainter::SnapHeights(AHeights);
}

std::unique_ptr<TdxGPColorPen> TdxGdiPlusPainter::GetPen(TdxAlphaColor AColor) {
  // A new pen for each call, owned by the caller. Nothing is pooled: ReleasePen takes the pointer
  // by value, so the pen is destroyed there.
  return std::make_unique<TdxGPColorPen>(AColor, 1.0f);
}

std::unique_ptr<TdxGPColorPen> TdxGdiPlusPainter::GetPen(TdxAlphaColor AColor, float AThickness) {
  return std::make_unique<TdxGPColorPen>(AColor, AThickness);
}

std::unique_ptr<TdxGPBrush> TdxGdiPlusPainter::GetBrush(TdxAlphaColor AColor) {
  return std::make_unique<TdxGPBrush>(AColor);
}

// Saves the world transform and the clip rectangle as they are before the turn, then turns about
// the centre and saves the clip region. The stored clip rectangle is read again because the same
// clip has other bounds in turned coordinates. PopTransform undoes these steps in reverse.
void TdxGdiPlusPainter::PushRotationTransform(const TPoint& ACenter, float AAngleInDegrees) {
  Graphics()->SaveWorldTransform();
  ++FTransformsStackCount;
  FRectangularBounds.push_back(FRectangularClipBounds);
  Graphics()->RotateWorldTransform(AAngleInDegrees, TdxPointF{float(ACenter.X), float(ACenter.Y)});
  Graphics()->SaveClipRegion();
  FRectangularClipBounds = Graphics()->ClipBounds();
}

void TdxGdiPlusPainter::PopTransform() {
  // A pop without a push is ignored. The count and FRectangularBounds grow and shrink together, so
  // a count above zero means there is a rectangle to take back.
  if (FTransformsStackCount <= 0)
    return;
  Graphics()->RestoreClipRegion();
  Graphics()->RestoreWorldTransform();
  --FTransformsStackCount;
  const TdxRectF bounds = FRectangularBounds.back();
  FRectangularBounds.pop_back();
  // Must come after the world transform is restored, because the rectangle was recorded in the
  // coordinates from before the turn. It also brings the stored copy back in step with the
  // surface.
  SetClipBounds(bounds);
}

void TdxGdiPlusPainter::PushSmoothingMode(bool AHighQuality) {
  FSmoothingModeStack.push_back(Graphics()->SmoothingMode());
  // False selects the default mode and does not keep the current one, so each call needs its pop
  // either way.
  Graphics()->SetSmoothingMode(AHighQuality ? TdxGPSmoothingMode::smHighQuality
                                            : TdxGPSmoothingMode::smDefault);
}

void TdxGdiPlusPainter::PopSmoothingMode() {
  if (FSmoothingModeStack.empty())
    return;
  Graphics()->SetSmoothingMode(FSmoothingModeStack.back());
  FSmoothingModeStack.pop_back();
}

void TdxGdiPlusPainter::PushPixelOffsetMode(bool AHighQuality) {
  // Kept on a stack of its own, so pixel offset and smoothing pushes may overlap without upsetting
  // each other.
  FPixelModeStack.push_back(Graphics()->PixelOffsetMode());
  Graphics()->SetPixelOffsetMode(AHighQuality ? TdxGPPixelOffsetMode::HighQuality
                                              : TdxGPPixelOffsetMode::Default);
}

void TdxGdiPlusPainter::PopPixelOffsetMode() {
  if (FPixelModeStack.empty())
    return;
  Graphics()->SetPixelOffsetMode(FPixelModeStack.back());
  FPixelModeStack.pop_back();
}

void TdxGdiPlusPainter::BeginGlyphBatch() {
  Graphics()->BeginGlyphBatch();
}

void TdxGdiPlusPainter::EndGlyphBatch() {
  Graphics()->EndGlyphBatch();
}

// ---- TdxGdiPainter -------------------------------------------------------------------------

TdxGdiPainter::TdxGdiPainter(TdxGraphics* AGraphics,
                             const TdxDocumentLayoutUnitConverter* AUnitConverter)
    : TdxGdiPlusPainter(AGraphics), FUnitConverter(AUnitConverter) {}

bool TdxGdiPainter::PrepareTextBounds(const TRect& ARectangle, TRect& ABounds) const {
  ABounds = ARectangle;
  if (FUnitConverter) {
    const int32_t left = FUnitConverter->SnapToPixels(ARectangle.Left, Graphics()->DpiX());
    // Moves the whole rectangle, so the width the layout measured is kept: a left side of 103 that
    // snaps to 105 moves the right side by 2 as well. The top is not snapped. Without a converter
    // the rectangle stays where it is.
    ABounds.Offset(left - ARectangle.Left, 0);
  }
  return Graphics()->RectVisible(PainterRectF(ABounds));
}

void TdxGdiPainter::DrawString(const String& AText, TdxFontInfo* AFontInfo,
                               const TRect& ARectangle) {
  DrawString(AText, AFontInfo, ARectangle, StringFormat());
}

void TdxGdiPainter::DrawString(const String& AText, TdxFontInfo* AFontInfo, const TRect& ARectangle,
                               const TdxGPStringFormat& AStringFormat) {
  // A turned text box cannot be snapped to upright pixels, so the text goes through the surface's
  // own text drawing. Only on this path does the string format count; glyph runs ignore it.
  if (HasTransform()) {
    TdxGdiPlusPainter::DrawString(AText, AFontInfo, ARectangle, AStringFormat);
    return;
  }
  TRect bounds;
  // The font is tested first because the steps after this use it without checking. Text that is
  // wholly out of sight is dropped here, before any shaping.
  if (!AFontInfo || !PrepareTextBounds(ARectangle, bounds))
    return;
  DefaultDrawStringImplementation(AText, AFontInfo, bounds);
}

void TdxGdiPainter::DrawSpacesString(const String& AText, TdxFontInfo* AFontInfo,
                                     const TRect& ARectangle) {
  const int32_t n = int32_t(AText.size());
  if (n == 0 || !AFontInfo)
    return;
  TRect bounds = ARectangle;
  // Under a rotation the marks turn with the text box: no pixel snapping
  // in an unturned sense, and the visibility test is the surface's.
  if (!HasTransform() && !PrepareTextBounds(ARectangle, bounds))
    return;
  std::vector<uint32_t> glyphs = AFontInfo->Shape(AText).Glyphs;
  // One mark for each character: shaping may give more or fewer glyphs than the text has
  // characters, so the list is cut or filled with glyph 0 to match the n advances.
  glyphs.resize(size_t(n), 0);
  const int32_t width = bounds.Width();
  std::vector<float>& advances = GlyphAdvances();
  advances.resize(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i)
    advances[size_t(i)] = float(width / n + (i < width % n ? 1 : 0));
  // The baseline uses Ascent alone, while the text runs use AscentAndFree.
  DrawGlyphRun(AFontInfo, glyphs, advances, float(bounds.Left),
               float(bounds.Top + AFontInfo->Ascent()));
}

void TdxGdiPainter::DefaultDrawStringImplementation(const String& AText, TdxFontInfo* AFontInfo,
                                                    const TRect& ABounds) {
  DrawStringByCharacters(AFontInfo, AText, ABounds);
}

void TdxGdiPainter::DrawStringByCharacters(TdxFontInfo* AFontInfo, const String& AText,
                                           const TRect& ABounds) {
  const FontShaping shaping = AFontInfo->Shape(AText);
  // A buffer shared by every run of this painter, so its contents hold only until the next run is
  // prepared. Reusing it saves an allocation for each text box.
  std::vector<float>& advances = GlyphAdvances();
  GetGlyphAdvances(AText, shaping.Glyphs, shaping.Advances, shaping.GlyphAdvances, advances);
  DrawGlyphRun(AFontInfo, shaping.Glyphs, advances, float(ABounds.Left),
               float(ABounds.Top + AFontInfo->AscentAndFree()));
}

void TdxGdiPainter::DrawGlyphRun(TdxFontInfo* AFontInfo, const std::vector<uint32_t>& AGlyphs,
                                 const std::vector<float>& AAdvances, float AX, float ABaseLineY) {
  // The shorter list sets the count, so neither array is read past its end if they differ in
  // length.
  const int32_t count = int32_t(std::min(AGlyphs.size(), AAdvances.size()));
  Graphics()->DrawGlyphs(AFontInfo, AGlyphs.data(), AAdvances.data(), count, AX, ABaseLineY,
                         TextForeColor());
}

// ---- TdxRichEditGdiPainter -----------------------------------------------------------------

TdxRichEditGdiPainter::TdxRichEditGdiPainter(TdxGraphics* AGraphics, TdxGdiBoxMeasurer* AMeasurer)
    : TdxGdiPainter(AGraphics, AMeasurer && AMeasurer->DocumentModel()
                                   ? AMeasurer->DocumentModel()->LayoutUnitConverter()
                                   : nullptr),
      FMeasurer(AMeasurer) {
  // The base class is built first, so the initialiser has to test the measurer itself before this
  // can raise. A measurer without a document model is accepted; text is then drawn without
  // snapping.
  if (!AMeasurer)
    RaiseArgumentNil(u"AMeasurer");
}

void TdxRichEditGdiPainter::DrawImageCore(TdxOfficeImage* AImg, const TdxRectF& ABounds,
                                          TdxImageSizeMode ASizing) {
  if (ASizing != TdxImageSizeMode::Tile) {
    TdxGdiPlusPainter::DrawImageCore(AImg, ABounds, ASizing);
    return;
  }
  // A tiled picture without pixels, such as a metafile, draws nothing. The brush is held by the
  // local pointer, so it lasts until the fill is done.
  if (const Bitmap* bitmap = AImg->NativeBitmap()) {
    auto texture = TdxGPBrush::CreateTexture(bitmap);
    Graphics()->FillRectangle(ABounds, texture.get());
  }
}

void TdxRichEditGdiPainter::DefaultDrawStringImplementation(const String& AText,
                                                            TdxFontInfo* AFontInfo,
                                                            const TRect& ABounds) {
  // Looked up by text and font. A miss is not an error: the text is shaped on the spot and drawn
  // the same way.
  if (const TdxTextViewInfo* info =
          FMeasurer->TextViewInfoCache().TryGetTextViewInfo(AText, AFontInfo))
    DrawStringCore(AText, ABounds, *info, AFontInfo);
  else
    DrawStringByCharacters(AFontInfo, AText, ABounds);
}

void TdxRichEditGdiPainter::DrawStringCore(const String& AText, const TRect& ABounds,
                                           const TdxTextViewInfo& ATextInfo,
                                           TdxFontInfo* AFontInfo) {
  std::vector<float>& advances = GlyphAdvances();
  GetGlyphAdvances(AText, ATextInfo.Glyphs, ATextInfo.CharacterWidths, ATextInfo.GlyphAdvances,
                   advances);
  // The same left side and baseline as in DrawStringByCharacters, so a box does not move depending
  // on whether its text was in the cache.
  DrawGlyphRun(AFontInfo, ATextInfo.Glyphs, advances, float(ABounds.Left),
               float(ABounds.Top + AFontInfo->AscentAndFree()));
}

// ---- TdxSnapToDevicePixelsHelper -----------------------------------------------------------

TdxRectF TdxSnapToDevicePixelsHelper::GetCorrectedBounds(const TdxGraphics* AGraphics,
                                                         const TSize& ASizeInPixel,
                                                         const TdxRectF& ABounds) {
  TdxPointF corners[2] = {{ABounds.Left, ABounds.Top}, {ABounds.Right, ABounds.Bottom}};
  AGraphics->TransformPointsToDevice(corners, 2);
  const int32_t w = int32_t(corners[1].X - corners[0].X);
  const int32_t h = int32_t(corners[1].Y - corners[0].Y);
  // One axis being off by more than 5 is enough to leave the bounds alone. A picture of 100 by 50
  // pixels over 103 by 48 is corrected; over 106 by 50 it is stretched as asked.
  if (std::abs(ASizeInPixel.cx - w) > 5 || std::abs(ASizeInPixel.cy - h) > 5)
    return ABounds;
  // Only the top left corner is rounded; the other is that corner plus the picture's own size. A
  // left side at 10.6 for a 100 pixel picture gives 11 to 111, one device pixel for each picture
  // pixel.
  corners[0] = TdxPointF{std::trunc(corners[0].X + 0.5f), std::trunc(corners[0].Y + 0.5f)};
  corners[1] =
      TdxPointF{corners[0].X + float(ASizeInPixel.cx), corners[0].Y + float(ASizeInPixel.cy)};
  AGraphics->TransformPointsToWorld(corners, 2);
  return TdxRectF{corners[0].X, corners[0].Y, corners[1].X, corners[1].Y};
}

} // namespace zendrel
