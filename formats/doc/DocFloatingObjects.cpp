/*
 * Turns the raw shape data of a floating picture or text box into model values. Position, size,
 * wrapping and distances go straight into the floating-object formatting, while rotation, outline,
 * fill and text margins wait in fields until ApplyShapeProperties and ApplyTextBoxProperties hand
 * them to the inserted object. The formatting must be set before any of the methods that read file
 * data run. Those methods write some of the same settings, such as position types and the
 * behind-text flag, so the later call wins.
 */
#include "formats/doc/DocFloatingObjects.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/objects/FloatingObjectFormatting.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/objects/TextBoxProperties.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocBlips.h"
#include "formats/doc/DocPropertyContainer.h"
#include "formats/doc/DocShapeAddresses.h"
#include "formats/doc/OfficeArtProperties.h"

namespace zendrel {

namespace {

// Offsets below this many twips are taken as 0.
constexpr int32_t MinOffset = -1073741824;
// 12700 EMU make a point, so the outline is 0.75 pt wide and the side distance below is 9 pt.
constexpr int32_t DefaultOutlineWidthInEmus = 9525;
constexpr int32_t DefaultSideWrapDistanceInEmus = 114300;
constexpr TdxAlphaColor DefaultOutlineColor = 0xFF000000; // opaque black
constexpr TdxAlphaColor OpaqueWhite = 0xFFFFFFFF;

// Saturates where a plain cast would change the value: 3000000000 becomes 2147483647.
int32_t Clamped(int64_t AValue) {
  return static_cast<int32_t>(std::clamp<int64_t>(AValue, INT_MIN, INT_MAX));
}

// Codes 1 to 5 are cast directly, so the enum's numbers have to stay equal to the file's codes. 0
// and anything above 5 mean no alignment.
TdxRichEditShapeHorizontalAlignment HorizontalAlignmentOf(uint8_t ACode) {
  return ACode >= 1 && ACode <= 5 ? static_cast<TdxRichEditShapeHorizontalAlignment>(ACode)
                                  : TdxRichEditShapeHorizontalAlignment::None;
}

TdxRichEditShapeVerticalAlignment VerticalAlignmentOf(uint8_t ACode) {
  return ACode >= 1 && ACode <= 5 ? static_cast<TdxRichEditShapeVerticalAlignment>(ACode)
                                  : TdxRichEditShapeVerticalAlignment::None;
}

// Code 2 and every unknown code fall through to Column; in the vertical counterpart they fall
// through to Paragraph.
TdxRichEditShapeRelativeHorizontalPosition HorizontalPositionOf(uint8_t ACode) {
  using T = TdxRichEditShapeRelativeHorizontalPosition;
  return ACode == 0 ? T::Margin : ACode == 1 ? T::Page : ACode == 3 ? T::Character : T::Column;
}

TdxRichEditShapeRelativeVerticalPosition VerticalPositionOf(uint8_t ACode) {
  using T = TdxRichEditShapeRelativeVerticalPosition;
  return ACode == 0 ? T::Margin : ACode == 1 ? T::Page : ACode == 3 ? T::Line : T::Paragraph;
}

} // namespace

TdxDocFloatingObjectBase::~TdxDocFloatingObjectBase() = default;

// Takes ownership. The methods that apply the address and the property tables dereference the
// formatting without a check, so a non-null one has to be here first.
void TdxDocFloatingObjectBase::SetFormatting(std::unique_ptr<TdxFloatingObjectFormatting> AValue) {
  FFormatting = std::move(AValue);
}

void TdxDocFloatingObjectBase::ApplyFileShapeAddress(const TdxFileShapeAddress& AAddress) {
  TdxDocumentModelUnitConverter& converter = *PropertyContainer()->UnitConverter();
  TdxFloatingObjectFormatting& formatting = *FFormatting;
  formatting.SetLocked(AAddress.AnchorLock);
  const auto offset = [&](int32_t AValue) {
    return AValue < MinOffset ? 0 : converter.TwipsToModelUnits(AValue);
  };
  formatting.SetOffset(TPoint{offset(AAddress.Left), offset(AAddress.Top)});
  // The differences are taken in 64 bits, as opposite extremes overflow 32: Right 2000000000 and
  // Left -2000000000 give 4000000000, clamped to 2147483647. The raw edges are used, even where
  // the offset above was taken as 0.
  formatting.SetActualSize(
      TSize{converter.TwipsToModelUnits(Clamped(int64_t{AAddress.Right} - AAddress.Left)),
            converter.TwipsToModelUnits(Clamped(int64_t{AAddress.Bottom} - AAddress.Top))});
  formatting.SetHorizontalPositionType(AAddress.HorizontalPositionType);
  formatting.SetVerticalPositionType(AAddress.VerticalPositionType);
  formatting.SetTextWrapSide(AAddress.TextWrapSide);
  // The byte comes from the file, so it is range-checked before the cast; a code above Inline
  // counts as no wrapping.
  formatting.SetTextWrapType(AAddress.TextWrapType <=
                                     static_cast<uint8_t>(TdxDrawingObjectTextWrapType::Inline)
                                 ? static_cast<TdxDrawingObjectTextWrapType>(AAddress.TextWrapType)
                                 : TdxDrawingObjectTextWrapType::None);
  if (AAddress.UseIsBehindDoc)
    formatting.SetIsBehindDoc(AAddress.IsBehindDoc);
}

// Defaults go in first and explicit values after them, so the order of the steps matters: the
// outline and fill set early are replaced below by the width and colours the shape really gives.
void TdxDocFloatingObjectBase::SetOfficeArtProperties(const TdxOfficeArtProperties& AProperties) {
  TdxDocumentModelUnitConverter& converter = *PropertyContainer()->UnitConverter();
  TdxFloatingObjectFormatting& formatting = *FFormatting;
  const TdxOfficeArtProperties& p = AProperties;
  Name = p.Name;
  if (p.ZOrder != 0)
    formatting.SetZOrder(p.ZOrder);
  if (p.UseIsBehindDoc)
    formatting.SetIsBehindDoc(p.IsBehindDoc);
  // Only whole degrees count: 45.9 becomes 45, and 0.5 becomes 0, which leaves Rotation as it was.
  const auto degrees = static_cast<int32_t>(std::trunc(p.Rotation));
  if (degrees != 0)
    Rotation = converter.DegreeToModelUnits(static_cast<float>(degrees));
  // A text box is outlined unless its properties say otherwise.
  if ((IsTextBox() && !p.UseLine) || (p.UseLine && p.Line)) {
    LineWidth = converter.EmuToModelUnits(DefaultOutlineWidthInEmus);
    LineColor = DefaultOutlineColor;
  }
  // A filled shape is white until a colour is found below; one explicitly not filled gets 0.
  if (p.UseFilled)
    FillColor = p.Filled ? OpaqueWhite : 0;
  // A width of 0 is taken as not given and keeps the default outline width, if one was set above.
  const auto width = Clamped(static_cast<int64_t>(std::trunc(p.LineWidth)));
  if (width != 0)
    LineWidth = converter.EmuToModelUnits(width);
  // Without a distance of its own the shape gets 114300 EMU at the left and right, but 0 at the
  // top and bottom.
  formatting.SetLeftDistance(converter.EmuToModelUnits(
      p.UseWrapLeftDistance ? p.WrapLeftDistance : DefaultSideWrapDistanceInEmus));
  formatting.SetRightDistance(converter.EmuToModelUnits(
      p.UseWrapRightDistance ? p.WrapRightDistance : DefaultSideWrapDistanceInEmus));
  formatting.SetTopDistance(
      converter.EmuToModelUnits(p.UseWrapTopDistance ? p.WrapTopDistance : 0));
  formatting.SetBottomDistance(
      converter.EmuToModelUnits(p.UseWrapBottomDistance ? p.WrapBottomDistance : 0));
  if (p.LineColor != 0)
    LineColor = p.LineColor;
  // A fill colour alone does not fill the shape; the filled flag has to be both present and on.
  if (p.FillColor != 0 && p.UseFilled && p.Filled)
    FillColor = p.FillColor;
}

void TdxDocFloatingObjectBase::SetOfficeArtTertiaryProperties(
    const TdxOfficeArtTertiaryProperties& AProperties) {
  TdxFloatingObjectFormatting& formatting = *FFormatting;
  const TdxOfficeArtTertiaryProperties& p = AProperties;
  // The percentages are scaled by 100 in 64 bits and then clamped: 500 is passed on as 50000.
  if (p.UseRelativeWidth)
    formatting.SetRelativeWidth(TdxDrawingObjectRelativeHorizontalSize::Create(
        static_cast<TdxDrawingObjectRelativeFromHorizontal>(p.SizeRelH),
        Clamped(int64_t{p.PctHoriz} * 100)));
  if (p.UseRelativeHeight)
    formatting.SetRelativeHeight(TdxDrawingObjectRelativeVerticalSize::Create(
        static_cast<TdxDrawingObjectRelativeFromVertical>(p.SizeRelV),
        Clamped(int64_t{p.PctVert} * 100)));
  // An invalid percentage becomes 0, which still overwrites the offset of its axis when that axis
  // is in use.
  const int32_t horizontal = p.PctHorizPosValid() ? Clamped(int64_t{p.PctHorizPos} * 100) : 0;
  const int32_t vertical = p.PctVertPosValid() ? Clamped(int64_t{p.PctVertPos} * 100) : 0;
  if (p.UsePosH) {
    formatting.SetHorizontalPositionAlignment(HorizontalAlignmentOf(p.PosH));
    formatting.SetHorizontalPositionType(HorizontalPositionOf(p.PosRelH));
    // The setter takes both axes at once, so the other one is read back to keep it; the vertical
    // branch does the same with X.
    formatting.SetPercentOffset(TPoint{horizontal, formatting.PercentOffset().Y});
  }
  if (p.UsePosV) {
    formatting.SetVerticalPositionAlignment(VerticalAlignmentOf(p.PosV));
    formatting.SetVerticalPositionType(VerticalPositionOf(p.PosRelV));
    formatting.SetPercentOffset(TPoint{formatting.PercentOffset().X, vertical});
  }
  formatting.SetLayoutInTableCell(p.UseLayoutInCell ? p.LayoutInCell : true);
}

// A setter is called only on a difference, so a shape that already has a value is not touched for
// it.
void TdxDocFloatingObjectBase::ApplyShapeProperties(TdxShape& AShape) const {
  if (AShape.Rotation() != Rotation)
    AShape.SetRotation(Rotation);
  if (AShape.OutlineWidth() != LineWidth)
    AShape.SetOutlineWidth(LineWidth);
  if (AShape.OutlineColor() != LineColor)
    AShape.SetOutlineColor(LineColor);
  if (AShape.FillColor() != FillColor)
    AShape.SetFillColor(FillColor);
}

TdxDocPictureFloatingObject::TdxDocPictureFloatingObject(
    const TdxDocObjectInfo& AInfo, TdxDocPropertyContainer* APropertyContainer,
    const TdxBlipBase& ABlip)
    : TdxDocFloatingObjectBase(AInfo, APropertyContainer) {
  // Without a picture in the blip FImage stays null, so users of Image() have to allow for null.
  if (const TdxOfficeImageReference* image = ABlip.Image())
    FImage.reset(static_cast<TdxOfficeImageReference*>(image->Clone().release()));
}

TdxDocPictureFloatingObject::~TdxDocPictureFloatingObject() = default;

void TdxDocTextBoxFloatingObject::SetOfficeArtProperties(
    const TdxOfficeArtProperties& AProperties) {
  // The base has to run too, as this override replaces its handling of name, outline, fill and
  // distances.
  TdxDocFloatingObjectBase::SetOfficeArtProperties(AProperties);
  TdxDocumentModelUnitConverter& converter = *PropertyContainer()->UnitConverter();
  const TdxOfficeArtProperties& p = AProperties;
  // The flags are copied even when false, the values only when their flag is set.
  // ApplyTextBoxProperties tests the same flags, so a margin the file does not give leaves the
  // text box's own in place, and an explicit 0 is still applied.
  UseTextTop = p.UseTextTop;
  UseTextBottom = p.UseTextBottom;
  UseTextLeft = p.UseTextLeft;
  UseTextRight = p.UseTextRight;
  if (p.UseTextTop)
    TextTop = converter.EmuToModelUnits(p.TextTop);
  if (p.UseTextBottom)
    TextBottom = converter.EmuToModelUnits(p.TextBottom);
  if (p.UseTextLeft)
    TextLeft = converter.EmuToModelUnits(p.TextLeft);
  if (p.UseTextRight)
    TextRight = converter.EmuToModelUnits(p.TextRight);
  UseFitShapeToText = p.UseFitShapeToText;
  if (p.UseFitShapeToText)
    FitShapeToText = p.FitShapeToText;
}

void TdxDocTextBoxFloatingObject::ApplyTextBoxProperties(TdxTextBoxProperties& AProperties) const {
  if (UseTextTop)
    AProperties.SetTopMargin(TextTop);
  if (UseTextBottom)
    AProperties.SetBottomMargin(TextBottom);
  if (UseTextLeft)
    AProperties.SetLeftMargin(TextLeft);
  if (UseTextRight)
    AProperties.SetRightMargin(TextRight);
  if (UseFitShapeToText)
    AProperties.SetResizeShapeToFitText(FitShapeToText);
}

} // namespace zendrel
