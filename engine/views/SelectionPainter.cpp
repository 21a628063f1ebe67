/*
 * Paints laid-out selection items onto a graphics surface: highlighted rows, selected objects with
 * their handles, and the anchor markers of floating objects. Drawing an object rotates the surface
 * if needed, fills or frames the object, then hands each handle to a Visit overload that picks its
 * shape and colour. The two concrete painters differ in the fill, frame and line primitives that
 * this common code calls. They share the graphics object, so world transform and quality modes are
 * put back after use. A registry picks the painter by an item's runtime type, with a default for
 * types that have no entry.
 */
#include "engine/views/SelectionPainter.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/layout/Box.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentModel.h"
#include "engine/views/RectangularObjectSelectionLayout.h"
#include "engine/views/RichEditView.h"
#include "engine/views/SelectionLayout.h"
#include "platform/core/ScopeClose.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"

namespace zendrel {

namespace {

TdxRectF ToRectF(const TRect& ABounds) {
  return TdxRectF{float(ABounds.Left), float(ABounds.Top), float(ABounds.Right),
                  float(ABounds.Bottom)};
}

// The halves are integer divisions, so an odd size rounds toward the top left: Left 10 with width
// 11 gives 15.
TPoint CenterOf(const TRect& ABounds) {
  return TPoint{ABounds.Left + ABounds.Width() / 2, ABounds.Top + ABounds.Height() / 2};
}

} // namespace

// ---- TdxOfficeSelectionPainter ------------------------------------------------------

std::unique_ptr<TdxGPBrush> TdxOfficeSelectionPainter::CreateFillBrush(const TRect& ABounds,
                                                                       TdxAlphaColor AColor) {
  auto brush = std::make_unique<TdxLinearGradientBrush>(
      ABounds, 0xFFFFFFFF, AColor, LinearGradientMode::LinearGradientModeVertical);
  // Focus 0.5 at full scale puts AColor halfway down and fades to white at both the top and the
  // bottom edge, instead of a plain white-to-colour ramp.
  brush->SetSigmaBellShape(0.5f, 1.0f);
  return brush;
}

// The brush is built from the same bounds as the shape, so the gradient spans each handle exactly
// once wherever it lies.
void TdxOfficeSelectionPainter::DrawRectangularHotZone(const TRect& ABounds, TdxAlphaColor AColor) {
  DrawInHighQuality([&] {
    std::unique_ptr<TdxGPBrush> brush = CreateFillBrush(ABounds, AColor);
    TdxGPPen pen(HotZoneOutlineColor, 1.0f);
    FGraphics->Rectangle(ToRectF(ABounds), &pen, brush.get());
  });
}

void TdxOfficeSelectionPainter::DrawEllipticHotZone(const TRect& ABounds, TdxAlphaColor AColor) {
  DrawInHighQuality([&] {
    std::unique_ptr<TdxGPBrush> brush = CreateFillBrush(ABounds, AColor);
    TdxGPPen pen(HotZoneOutlineColor, 1.0f);
    FGraphics->Ellipse(ToRectF(ABounds), &pen, brush.get());
  });
}

// Returns true only when a transform was pushed, and the caller must call PopTransform just in
// that case. Whole turns count as no rotation: 720 leaves a remainder of 0 and is skipped. The
// remainder keeps the sign of the angle, so without fabs a turn of -90 would also fall below the
// threshold and be lost.
bool TdxOfficeSelectionPainter::TryPushRotationTransform(const TPoint& ACenter, float AAngle) {
  if (std::fabs(std::fmod(AAngle, 360.0f)) < 1e-4f)
    return false;
  PushRotationTransform(ACenter, AAngle);
  return true;
}

void TdxOfficeSelectionPainter::PushRotationTransform(const TPoint& ACenter, float AAngle) {
  // The complete matrix is saved before rotating, so popping restores it exactly, with no rounding
  // left from a reverse rotation, and pushes can nest.
  FTransformsStack.push_back(FGraphics->WorldTransform());
  FGraphics->RotateWorldTransform(AAngle, TdxPointF{float(ACenter.X), float(ACenter.Y)});
}

// Needs a matching push: back() and pop_back() on an empty stack are undefined.
void TdxOfficeSelectionPainter::PopTransform() {
  FGraphics->SetWorldTransform(FTransformsStack.back());
  FTransformsStack.pop_back();
}

// ADraw runs before this returns, so callers may capture their locals by reference. The old modes
// are read before they are changed, and the guard puts them back.
void TdxOfficeSelectionPainter::DrawInHighQuality(const std::function<void()>& ADraw) {
  const TdxGPSmoothingMode smoothing = FGraphics->SmoothingMode();
  const TdxGPPixelOffsetMode offset = FGraphics->PixelOffsetMode();
  FGraphics->SetSmoothingMode(TdxGPSmoothingMode::smHighQuality);
  FGraphics->SetPixelOffsetMode(TdxGPPixelOffsetMode::HighQuality);
  ScopeClose restore([&] {
    FGraphics->SetSmoothingMode(smoothing);
    FGraphics->SetPixelOffsetMode(offset);
  });
  ADraw();
}

void TdxOfficeSelectionPainter::FillInHighQuality(const std::function<void()>& AFill) {
  DrawInHighQuality(AFill);
}

// ---- TdxRichEditSelectionPainter ----------------------------------------------------

void TdxRichEditSelectionPainter::Draw(TdxRowSelectionLayoutBase* AItem) {
  // Table cells can come through here too, as their layout class derives from the row base.
  FillRectangle(AItem->Bounds());
}

// The bounds stay unrotated; the surface turns about their centre instead. An object that is not a
// floating one keeps angle 0 and pushes nothing.
void TdxRichEditSelectionPainter::Draw(TdxRectangularObjectSelectionLayout* AItem) {
  const TRect bounds = AItem->Box()->ActualSizeBounds();
  float angle = 0;
  if (auto* floating = dynamic_cast<TdxFloatingObjectBox*>(AItem->Box()))
    angle = floating->GetEffectiveRotationAngleInDegrees();
  const bool rotated = TryPushRotationTransform(CenterOf(bounds), angle);
  ScopeClose pop([&] {
    if (rotated)
      PopTransform();
  });
  // A resizable object gets an outline, so its content stays uncovered; any other is filled like
  // selected text.
  if (AItem->Resizable())
    DrawRectangle(bounds);
  else
    FillRectangle(bounds);
  // The handles belong to the last document selection layout, not to AItem. They are drawn after
  // the frame, so they lie over it, and before the guard pops the transform, so they turn with the
  // object.
  if (TdxDocumentSelectionLayout* last = FView->SelectionLayout()->LastDocumentSelectionLayout())
    for (TdxHotZone* zone : *last->HotZones())
      AcceptHotZone(zone);
}

namespace {

// The marker of a floating object's anchor: a small dark anchor on a clear
// ground, drawn once.
const Bitmap& AnchorImage() {
  // A function-local static is initialized once, on first use, and the same bitmap then serves
  // every painter.
  static const std::unique_ptr<Bitmap> image = [] {
    std::unique_ptr<Bitmap> result = Bitmap::Create(11, 15, 0x00FFFFFF);
    TdxGraphics graphics(result.get());
    graphics.SetSmoothingMode(TdxGPSmoothingMode::smHighQuality);
    TdxGPPen pen(0xFF303030, 1.2f);
    // The ring, the shank, the stock and the arms.
    graphics.Ellipse(TdxRectF{3.5f, 0.5f, 7.5f, 4.5f}, &pen, nullptr);
    // The drawing is symmetric about x = 5.5, half the width of 11: the shank starts at 4.5 where
    // the ring ends, and the arms meet at its foot, at 14.
    graphics.Line(5.5f, 4.5f, 5.5f, 14.0f, &pen);
    graphics.Line(2.5f, 6.5f, 8.5f, 6.5f, &pen);
    graphics.DrawLines(
        &pen, std::vector<TdxPointF>{
                  {0.5f, 9.5f}, {2.0f, 12.5f}, {5.5f, 14.0f}, {9.0f, 12.5f}, {10.5f, 9.5f}});
    return result;
  }();
  return *image;
}

} // namespace

// Left of the anchor point, at the picture's own size in screen pixels,
// from a whole pixel: the marker stays sharp at every zoom.
void TdxRichEditSelectionPainter::Draw(TdxFloatingObjectAnchorSelectionLayout* AItem) {
  const TdxDocumentLayoutUnitConverter* converter = FView->DocumentModel()->LayoutUnitConverter();
  const float dpiX = TdxCustomDocumentModel::GetDpiX();
  const float dpiY = TdxCustomDocumentModel::GetDpiY();
  // Rounds to the nearest screen pixel and converts back to layout units: a position at 10.6
  // pixels becomes the layout position of pixel 11.
  auto toWholePixel = [converter](int32_t AValue, float ADpi) {
    return converter->PixelsToLayoutUnits(
        static_cast<int32_t>(std::lround(converter->LayoutUnitsToPixelsF(float(AValue), ADpi))),
        ADpi);
  };
  const TRect& bounds = AItem->AnchorBounds();
  const int32_t right = toWholePixel(bounds.Left, dpiX);
  const int32_t top = toWholePixel(bounds.Top, dpiY);
  const Bitmap& image = AnchorImage();
  const int32_t width = converter->PixelsToLayoutUnits(image.Width(), dpiX);
  const int32_t height = converter->PixelsToLayoutUnits(image.Height(), dpiY);
  // Only the left and top of the anchor bounds matter. The image ends at the snapped left edge:
  // with right 100 and width 11 it covers 89 to 100.
  Graphics()->DrawImage(
      image, TdxRectF{float(right - width), float(top), float(right), float(top + height)});
}

// Corner handles are ellipses and the handles at the middle of a side are rectangles.
void TdxRichEditSelectionPainter::Visit(TdxRectangularObjectTopLeftHotZone* AHotZone) {
  DrawEllipticHotZone(AHotZone->Bounds(), HotZoneFillColor);
}
void TdxRichEditSelectionPainter::Visit(TdxRectangularObjectTopRightHotZone* AHotZone) {
  DrawEllipticHotZone(AHotZone->Bounds(), HotZoneFillColor);
}
void TdxRichEditSelectionPainter::Visit(TdxRectangularObjectBottomLeftHotZone* AHotZone) {
  DrawEllipticHotZone(AHotZone->Bounds(), HotZoneFillColor);
}
void TdxRichEditSelectionPainter::Visit(TdxRectangularObjectBottomRightHotZone* AHotZone) {
  DrawEllipticHotZone(AHotZone->Bounds(), HotZoneFillColor);
}
void TdxRichEditSelectionPainter::Visit(TdxRectangularObjectTopMiddleHotZone* AHotZone) {
  DrawRectangularHotZone(AHotZone->Bounds(), HotZoneFillColor);
}
void TdxRichEditSelectionPainter::Visit(TdxRectangularObjectMiddleLeftHotZone* AHotZone) {
  DrawRectangularHotZone(AHotZone->Bounds(), HotZoneFillColor);
}
void TdxRichEditSelectionPainter::Visit(TdxRectangularObjectMiddleRightHotZone* AHotZone) {
  DrawRectangularHotZone(AHotZone->Bounds(), HotZoneFillColor);
}
void TdxRichEditSelectionPainter::Visit(TdxRectangularObjectBottomMiddleHotZone* AHotZone) {
  DrawRectangularHotZone(AHotZone->Bounds(), HotZoneFillColor);
}
void TdxRichEditSelectionPainter::Visit(TdxRectangularObjectRotationHotZone* AHotZone) {
  // The line goes first, so the handle drawn next covers the end that starts at its centre.
  DrawLine(CenterOf(AHotZone->Bounds()), AHotZone->LineEnd());
  DrawEllipticHotZone(AHotZone->Bounds(), RotationHotZoneFillColor);
}

// ---- The two painters ---------------------------------------------------------------

void TdxSemitransparentSelectionPainter::FillRectangle(const TRect& ABounds) {
  Graphics()->FillRectangle(ToRectF(ABounds), SelectionColor);
}
void TdxSemitransparentSelectionPainter::DrawRectangle(const TRect& ABounds) {
  TdxGPPen pen(SelectionColor, 1.0f);
  // With no brush only the outline is drawn and the interior is left as it was.
  Graphics()->Rectangle(ToRectF(ABounds), &pen, nullptr);
}
void TdxSemitransparentSelectionPainter::DrawLine(const TPoint& AFrom, const TPoint& ATo) {
  TdxGPPen pen(SelectionColor, 1.0f);
  Graphics()->Line(float(AFrom.X), float(AFrom.Y), float(ATo.X), float(ATo.Y), &pen);
}

void TdxRectangularObjectSelectionPainter::FillRectangle(const TRect& ABounds) {
  // Shares the highlight colour of the semitransparent painter, so a filled object matches
  // selected text; only frames and lines have their own colour and width.
  Graphics()->FillRectangle(ToRectF(ABounds), TdxSemitransparentSelectionPainter::SelectionColor);
}
void TdxRectangularObjectSelectionPainter::DrawRectangle(const TRect& ABounds) {
  TdxGPPen pen(ObjectFrameColor, float(ObjectFrameWidth));
  Graphics()->Rectangle(ToRectF(ABounds), &pen, nullptr);
}
void TdxRectangularObjectSelectionPainter::DrawLine(const TPoint& AFrom, const TPoint& ATo) {
  TdxGPPen pen(ObjectFrameColor, float(ObjectFrameWidth));
  Graphics()->Line(float(AFrom.X), float(AFrom.Y), float(ATo.X), float(ATo.Y), &pen);
}

// ---- TdxRichEditSelectionPainters ---------------------------------------------------

void TdxRichEditSelectionPainters::AddDefault(
    std::unique_ptr<TdxRichEditSelectionPainter> APainter) {
  FDefaultPainter = std::move(APainter);
}

// The match is on the exact type: an item of a class derived from a registered one gets the
// default painter. The registry keeps ownership, and the result is null when neither an entry nor
// a default is set.
TdxRichEditSelectionPainter*
TdxRichEditSelectionPainters::Get(const std::type_info& AItemType) const {
  auto found = FPainters.find(std::type_index(AItemType));
  return found == FPainters.end() ? FDefaultPainter.get() : found->second.get();
}

void TdxRichEditSelectionPainters::AddRectangularObjectPainter(
    std::unique_ptr<TdxRichEditSelectionPainter> APainter) {
  // Registering again replaces and destroys the earlier painter, so pointers that Get returned for
  // it must no longer be used.
  FPainters[std::type_index(typeid(TdxRectangularObjectSelectionLayout))] = std::move(APainter);
}

} // namespace zendrel
