/*
 * Converts between the way a document describes the place of a floating object or frame and
 * coordinates on a laid-out page. Sizes and offsets come in model units, while the placement
 * record and the resulting X and Y are in layout units, so each method converts at a fixed point.
 * Callers get the size first and pass it on in model units, because alignment at a far edge or
 * centre depends on it. For floating objects an alignment wins over a percentage, and a percentage
 * over a plain offset; for frames a nonzero offset wins over the alignment. The calculators keep
 * nothing but the converter, so calls don't affect each other.
 */
#include "engine/layout/FloatingObjectPositionCalculator.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

namespace {

// Used in the constructors' initializers, so a null converter raises before a calculator exists
// and the methods can use the pointer untested.
const TdxDocumentModelUnitToLayoutUnitConverter*
CheckedConverter(const TdxDocumentModelUnitToLayoutUnitConverter* AUnitConverter) {
  if (!AUnitConverter)
    RaiseArgumentNil(u"AUnitConverter");
  return AUnitConverter;
}

// The subtraction is done in 64 bits and clamped, since two far-apart 32-bit coordinates can
// differ by more than an int32_t holds. The difference is converted, not the two coordinates, so
// rounding happens once.
int32_t OffsetFrom(const TdxDocumentModelUnitToLayoutUnitConverter& AConverter, int32_t AValue,
                   int32_t AOrigin) {
  return AConverter.ToModelUnits(ClampToInt32(int64_t(AValue) - AOrigin));
}

// A share (thousandths of a percent) of ABase, truncated.
int32_t Share(int32_t APercent, int32_t ABase) {
  // 100000 stands for the whole base: 50000 of 1001 is 500.5 and gives 500. Negative results also
  // move toward zero, so -50000 gives -500.
  const double value = std::trunc(double(APercent) / 100000.0 * ABase);
  // Clamped while still a double, because casting a double that is out of the integer's range is
  // undefined.
  return ClampToInt32(static_cast<int64_t>(std::clamp(value, -2147483648.0, 2147483647.0)));
}

// trunc((a + b) / 2 - size / 2), in floating point.
int32_t Centred(int32_t ALow, int32_t AHigh, int32_t ASize) {
  // Doubles keep the sum from overflowing and hold half units until the end. From 0 to 100 with
  // size 51 this is 50 - 25.5 = 24.5, so 24; the integer halves in the frame calculators give 25
  // for the same numbers.
  return static_cast<int32_t>(std::trunc((double(ALow) + AHigh) / 2.0 - ASize / 2.0));
}

// The two edges, in layout units, between which an object is aligned. Both are equal when the
// position type refers to a point.
struct TSpan {
  int32_t Low;
  int32_t High;
};

// Used for alignment only; plain and percentage offsets pick their origin in
// CalculateFloatingObjectX.
TSpan HorizontalArea(TdxRichEditShapeRelativeHorizontalPosition AType,
                     const TdxFloatingObjectTargetPlacementInfo& AInfo) {
  using T = TdxRichEditShapeRelativeHorizontalPosition;
  const TRect& page = AInfo.FPageBounds;
  const TRect& client = AInfo.FPageClientBounds;
  switch (AType) {
  case T::Character:
    // An area without width: right alignment ends the object at the origin, and centring puts half
    // of it on each side.
    return {AInfo.FOriginX, AInfo.FOriginX};
  case T::Column:
    // Alignment takes the original column rectangle, while offsets start at FColumnBounds. The two
    // are equal after SetColumnBounds but can be set apart, so they can't be swapped.
    return {AInfo.FOriginalColumnBounds.Left, AInfo.FOriginalColumnBounds.Right};
  case T::Margin:
    return {client.Left, client.Right};
  case T::RightMargin:
  case T::OutsideMargin:
    return {client.Right, page.Right};
  case T::LeftMargin:
  case T::InsideMargin:
    return {page.Left, client.Left};
  case T::Page:
    break;
  }
  return {page.Left, page.Right};
}

// The vertical counterpart, reached only when the object is aligned and isn't placed by its table
// cell.
TSpan VerticalArea(TdxRichEditShapeRelativeVerticalPosition AType,
                   const TdxFloatingObjectTargetPlacementInfo& AInfo) {
  using T = TdxRichEditShapeRelativeVerticalPosition;
  const TRect& page = AInfo.FPageBounds;
  const TRect& client = AInfo.FPageClientBounds;
  switch (AType) {
  case T::Line:
  case T::Paragraph:
    // Also an area without height, so bottom alignment sets the object's lower edge on the origin.
    return {AInfo.FOriginY, AInfo.FOriginY};
  case T::Margin:
    return {client.Top, client.Bottom};
  case T::BottomMargin:
  case T::OutsideMargin:
    return {client.Bottom, page.Bottom};
  case T::TopMargin:
  case T::InsideMargin:
    return {page.Top, client.Top};
  case T::Page:
    break;
  }
  return {page.Top, page.Bottom};
}

} // namespace

// The test relies on OutsideMargin having the highest value of the enumeration. An enumerator
// added above it would be turned into Page until the bound here is moved.
TdxRichEditShapeRelativeHorizontalPosition
ValidHorizontalPositionType(TdxRichEditShapeRelativeHorizontalPosition AValue) {
  return uint8_t(AValue) <= uint8_t(TdxRichEditShapeRelativeHorizontalPosition::OutsideMargin)
             ? AValue
             : TdxRichEditShapeRelativeHorizontalPosition::Page;
}

TdxRichEditShapeRelativeVerticalPosition
ValidVerticalPositionType(TdxRichEditShapeRelativeVerticalPosition AValue) {
  return uint8_t(AValue) <= uint8_t(TdxRichEditShapeRelativeVerticalPosition::OutsideMargin)
             ? AValue
             : TdxRichEditShapeRelativeVerticalPosition::Page;
}

// None sends the caller on to its offset branch, so an unknown alignment places the object by its
// stored offset.
TdxRichEditShapeHorizontalAlignment
ValidHorizontalAlignment(TdxRichEditShapeHorizontalAlignment AValue) {
  return uint8_t(AValue) <= uint8_t(TdxRichEditShapeHorizontalAlignment::Outside)
             ? AValue
             : TdxRichEditShapeHorizontalAlignment::None;
}

TdxRichEditShapeVerticalAlignment ValidVerticalAlignment(TdxRichEditShapeVerticalAlignment AValue) {
  return uint8_t(AValue) <= uint8_t(TdxRichEditShapeVerticalAlignment::Outside)
             ? AValue
             : TdxRichEditShapeVerticalAlignment::None;
}

TdxFloatingObjectHorizontalPositionCalculator::TdxFloatingObjectHorizontalPositionCalculator(
    const TdxDocumentModelUnitToLayoutUnitConverter* AUnitConverter)
    : FUnitConverter(CheckedConverter(AUnitConverter)) {}

// Reverses the plain-offset branch of CalculateFloatingObjectX and must use the same origins as
// that method. With Margin, a client left of 1000 and ALayoutX 1500, the 500 layout units between
// them are converted to model units. Alignment and percentages play no part.
int32_t TdxFloatingObjectHorizontalPositionCalculator::CalculateFloatingObjectOffsetX(
    TdxRichEditShapeRelativeHorizontalPosition AHorizontalPositionType, int32_t ALayoutX,
    const TdxFloatingObjectTargetPlacementInfo& APlacementInfo) const {
  using T = TdxRichEditShapeRelativeHorizontalPosition;
  int32_t origin = APlacementInfo.FOriginX;
  switch (AHorizontalPositionType) {
  case T::Character:
    origin = APlacementInfo.FOriginX;
    break;
  case T::Column:
    origin = APlacementInfo.FColumnBounds.Left;
    break;
  case T::Margin:
    origin = APlacementInfo.FPageClientBounds.Left;
    break;
  case T::RightMargin:
  case T::OutsideMargin:
    origin = APlacementInfo.FPageClientBounds.Right;
    break;
  case T::Page:
  case T::LeftMargin:
  case T::InsideMargin:
    origin = APlacementInfo.FPageBounds.Left;
    break;
  }
  return OffsetFrom(*FUnitConverter, ALayoutX, origin);
}

int32_t TdxFloatingObjectHorizontalPositionCalculator::CalculateFloatingObjectWidth(
    const IdxFloatingDrawingObjectPlacement& APlacement,
    const TdxFloatingObjectTargetPlacementInfo& AInfo) const {
  const TdxDrawingObjectRelativeHorizontalSize relative = APlacement.RelativeHorizontalSize();
  // The flag alone isn't enough: a relative size equal to the empty one also falls back to the
  // actual width.
  if (!APlacement.UseRelativeHorizontalSize() ||
      relative == TdxDrawingObjectRelativeHorizontalSize::CreateEmpty())
    return APlacement.ActualWidth();
  using F = TdxDrawingObjectRelativeFromHorizontal;
  const TRect& page = AInfo.FPageBounds;
  const TRect& client = AInfo.FPageClientBounds;
  // The page width is the starting value, so it serves F::Page and any FFrom value without a case.
  int32_t base = page.Width();
  switch (relative.FFrom) {
  case F::Margin:
    base = client.Width();
    break;
  case F::RightMargin:
  case F::InsideMargin:
    base = page.Right - client.Right;
    break;
  case F::LeftMargin:
  case F::OutsideMargin:
    base = client.Left - page.Left;
    break;
  case F::Page:
    break;
  }
  // The base is converted before the share is taken, so the result is in model units like
  // ActualWidth. A base of 2000 model units and FWidth 25000 give 500.
  return Share(relative.FWidth, FUnitConverter->ToModelUnits(base));
}

int32_t TdxFloatingObjectHorizontalPositionCalculator::CalculateFloatingObjectX(
    const IdxFloatingDrawingObjectPlacement& APlacement,
    const TdxFloatingObjectTargetPlacementInfo& AInfo, int32_t AWidth) const {
  using T = TdxRichEditShapeRelativeHorizontalPosition;
  using A = TdxRichEditShapeHorizontalAlignment;
  // Both values are mapped first, so the code below never sees one beyond its enumeration.
  const T type = ValidHorizontalPositionType(APlacement.HorizontalPositionType());
  const A alignment = ValidHorizontalAlignment(APlacement.HorizontalPositionAlignment());
  const TRect& page = AInfo.FPageBounds;
  const TRect& client = AInfo.FPageClientBounds;
  if (alignment != A::None) {
    const TSpan area = HorizontalArea(type, AInfo);
    const int32_t width = FUnitConverter->ToLayoutUnits(AWidth);
    // The index is 0-based, so the second page has index 1 and counts as odd. There Inside goes to
    // the high edge and Outside to the low edge; on the first page it is the other way round.
    const bool odd = AInfo.FPageIndex % 2 != 0;
    switch (alignment) {
    case A::Center:
      return Centred(area.Low, area.High, width);
    case A::Right:
      return area.High - width;
    case A::Inside:
      return odd ? area.High - width : area.Low;
    case A::Outside:
      return odd ? area.Low : area.High - width;
    default:
      return area.Low;
    }
  }
  int32_t offset = APlacement.HorizontalOffset();
  // A percentage of 0 means none is given, and the stored offset stays in force. Otherwise the
  // percentage replaces that offset; they aren't added.
  if (APlacement.PercentHorizontalOffset() != 0) {
    // Margin, Column and Character all keep the client width as their base, even though they start
    // from different origins.
    int32_t base = client.Width();
    if (type == T::Page)
      base = page.Width();
    else if (type == T::LeftMargin || type == T::OutsideMargin)
      base = client.Left - page.Left;
    else if (type == T::RightMargin || type == T::InsideMargin)
      base = page.Right - client.Right;
    offset = Share(APlacement.PercentHorizontalOffset(), FUnitConverter->ToModelUnits(base));
  }
  // Page, LeftMargin and InsideMargin keep the page's left edge. These origins must match those in
  // CalculateFloatingObjectOffsetX, or an offset read back from a coordinate would move the
  // object.
  int32_t origin = page.Left;
  if (type == T::Character)
    origin = AInfo.FOriginX;
  else if (type == T::Column)
    origin = AInfo.FColumnBounds.Left;
  else if (type == T::Margin)
    origin = client.Left;
  else if (type == T::RightMargin || type == T::OutsideMargin)
    origin = client.Right;
  // The offset is in model units on both paths and is converted only here. The 64-bit sum is
  // clamped, so an extreme offset ends at the int32_t limit instead of overflowing.
  return ClampToInt32(int64_t(origin) + FUnitConverter->ToLayoutUnits(offset));
}

TdxFloatingObjectVerticalPositionCalculator::TdxFloatingObjectVerticalPositionCalculator(
    const TdxDocumentModelUnitToLayoutUnitConverter* AUnitConverter)
    : FUnitConverter(CheckedConverter(AUnitConverter)) {}

// Works like CalculateFloatingObjectWidth: the actual height unless a non-empty relative height is
// in use, else a share of the base in model units.
int32_t TdxFloatingObjectVerticalPositionCalculator::CalculateFloatingObjectHeight(
    const IdxFloatingDrawingObjectPlacement& APlacement,
    const TdxFloatingObjectTargetPlacementInfo& AInfo) const {
  const TdxDrawingObjectRelativeVerticalSize relative = APlacement.RelativeVerticalSize();
  if (!APlacement.UseRelativeVerticalSize() ||
      relative == TdxDrawingObjectRelativeVerticalSize::CreateEmpty())
    return APlacement.ActualHeight();
  using F = TdxDrawingObjectRelativeFromVertical;
  const TRect& page = AInfo.FPageBounds;
  const TRect& client = AInfo.FPageClientBounds;
  int32_t base = page.Height();
  switch (relative.FFrom) {
  case F::Margin:
    base = client.Height();
    break;
  case F::BottomMargin:
    base = page.Bottom - client.Bottom;
    break;
  case F::TopMargin:
  case F::InsideMargin:
  case F::OutsideMargin:
    base = client.Top - page.Top;
    break;
  case F::Page:
    break;
  }
  return Share(relative.FHeight, FUnitConverter->ToModelUnits(base));
}

// Follows the order of CalculateFloatingObjectX: alignment, then percentage, then stored offset.
// AHeight matters only to the alignments that need the centre or the lower edge.
int32_t TdxFloatingObjectVerticalPositionCalculator::CalculateFloatingObjectY(
    const IdxFloatingDrawingObjectPlacement& APlacement,
    const TdxFloatingObjectTargetPlacementInfo& AInfo, int32_t AHeight) const {
  using T = TdxRichEditShapeRelativeVerticalPosition;
  using A = TdxRichEditShapeVerticalAlignment;
  const T type = ValidVerticalPositionType(APlacement.VerticalPositionType());
  const A alignment = ValidVerticalAlignment(APlacement.VerticalPositionAlignment());
  const TRect& page = AInfo.FPageBounds;
  const TRect& client = AInfo.FPageClientBounds;
  if (alignment != A::None) {
    // In a table cell an aligned object goes to the top of the column bounds, whichever alignment
    // and position type it has. Objects placed by an offset don't come through here.
    if (AInfo.FIsInsideTable && APlacement.LayoutInTableCell())
      return AInfo.FColumnBounds.Top;
    const TSpan area = VerticalArea(type, AInfo);
    const int32_t height = FUnitConverter->ToLayoutUnits(AHeight);
    switch (alignment) {
    case A::Center:
      return Centred(area.Low, area.High, height);
    case A::Bottom:
    case A::Outside:
      return area.High - height;
    default:
      return area.Low;
    }
  }
  int32_t offset = APlacement.VerticalOffset();
  if (APlacement.PercentVerticalOffset() != 0) {
    // Line, Paragraph and Margin take their share of the client height.
    int32_t base = client.Height();
    if (type == T::Page)
      base = page.Height();
    else if (type == T::TopMargin || type == T::InsideMargin || type == T::OutsideMargin)
      base = client.Top - page.Top;
    else if (type == T::BottomMargin)
      // Negative: shares run upward from the page bottom.
      base = client.Bottom - page.Bottom;
    // With equal units, a page bottom of 1000 and a client bottom of 900, BottomMargin has base
    // -100. A percentage of 50000 gives offset -50, so the object stands at 950.
    offset = Share(APlacement.PercentVerticalOffset(), FUnitConverter->ToModelUnits(base));
  }
  // Margin starts at the column's top here, while its alignment area in VerticalArea runs between
  // the client edges. TopMargin and InsideMargin stay at the page top.
  int32_t origin = page.Top;
  if (type == T::Line || type == T::Paragraph)
    origin = AInfo.FOriginY;
  else if (type == T::Margin)
    origin = AInfo.FColumnBounds.Top;
  else if (type == T::BottomMargin || type == T::OutsideMargin)
    origin = page.Bottom;
  return ClampToInt32(int64_t(origin) + FUnitConverter->ToLayoutUnits(offset));
}

// Answers a plain offset, never a percentage. Margin is measured from the column's top, as in
// CalculateFloatingObjectY, so that such an offset leads back to the same place.
int32_t TdxFloatingObjectVerticalPositionCalculator::CalculateFloatingObjectOffsetY(
    TdxRichEditShapeRelativeVerticalPosition AVerticalPositionType, int32_t ALayoutY,
    const TdxFloatingObjectTargetPlacementInfo& APlacementInfo) const {
  using T = TdxRichEditShapeRelativeVerticalPosition;
  int32_t origin = APlacementInfo.FOriginY;
  switch (AVerticalPositionType) {
  case T::Line:
  case T::Paragraph:
    origin = APlacementInfo.FOriginY;
    break;
  case T::Margin:
    origin = APlacementInfo.FColumnBounds.Top;
    break;
  case T::BottomMargin:
    origin = APlacementInfo.FPageBounds.Bottom;
    break;
  case T::Page:
  case T::TopMargin:
  case T::InsideMargin:
  case T::OutsideMargin:
    origin = APlacementInfo.FPageBounds.Top;
    break;
  }
  return OffsetFrom(*FUnitConverter, ALayoutY, origin);
}

TdxParagraphFrameHorizontalPositionCalculator::TdxParagraphFrameHorizontalPositionCalculator(
    const TdxDocumentModelUnitToLayoutUnitConverter* AUnitConverter)
    : FUnitConverter(CheckedConverter(AUnitConverter)) {}

// Unlike floating objects, frames let the offset decide first. An X of 0 can't ask for an exact
// place at the origin: it hands over to the alignment.
int32_t TdxParagraphFrameHorizontalPositionCalculator::CalculateParagraphFrameX(
    const IdxParagraphFrameLocation& ALocation, const TdxFloatingObjectTargetPlacementInfo& AInfo,
    int32_t AWidth) const {
  using T = TdxParagraphFrameHorizontalPositionType;
  using A = TdxParagraphFrameHorizontalPositionAlignment;
  const T type = ALocation.HorizontalPositionType();
  if (ALocation.X() != 0) {
    // Types other than Column and Margin keep the page's left edge, so no separate check of the
    // type is needed.
    int32_t origin = AInfo.FPageBounds.Left;
    if (type == T::Column)
      origin = AInfo.FColumnBounds.Left;
    else if (type == T::Margin)
      origin = AInfo.FPageClientBounds.Left;
    return ClampToInt32(int64_t(origin) + FUnitConverter->ToLayoutUnits(ALocation.X()));
  }
  // AWidth is used only from here on; a frame with a nonzero X is placed without regard to its
  // width.
  TRect area = AInfo.FPageBounds;
  if (type == T::Column)
    area = AInfo.FOriginalColumnBounds;
  else if (type == T::Margin)
    area = AInfo.FPageClientBounds;
  const int32_t width = FUnitConverter->ToLayoutUnits(AWidth);
  switch (ALocation.HorizontalPositionAlignment()) {
  case A::Center:
    // Each half is truncated on its own: an area from 0 to 101 and a width of 51 give 50 - 25 =
    // 25.
    return (area.Left + area.Right) / 2 - width / 2;
  // Frames don't look at the page index, so Inside means the right edge on odd and even pages
  // alike.
  case A::Right:
  case A::Inside:
    return area.Right - width;
  default:
    return area.Left;
  }
}

TdxParagraphFrameVerticalPositionCalculator::TdxParagraphFrameVerticalPositionCalculator(
    const TdxDocumentModelUnitToLayoutUnitConverter* AUnitConverter)
    : FUnitConverter(CheckedConverter(AUnitConverter)) {}

// The vertical twin of CalculateParagraphFrameX: a nonzero Y is an offset from the type's origin,
// and 0 means alignment within the type's area.
int32_t TdxParagraphFrameVerticalPositionCalculator::CalculateParagraphFrameY(
    const IdxParagraphFrameLocation& ALocation, const TdxFloatingObjectTargetPlacementInfo& AInfo,
    int32_t AHeight) const {
  using T = TdxParagraphFrameVerticalPositionType;
  using A = TdxParagraphFrameVerticalPositionAlignment;
  const T type = ALocation.VerticalPositionType();
  if (ALocation.Y() != 0) {
    int32_t origin = AInfo.FPageBounds.Top;
    // Margin measures from the client top here, not from the column's top as for floating objects.
    if (type == T::Paragraph)
      origin = AInfo.FOriginY;
    else if (type == T::Margin)
      origin = AInfo.FPageClientBounds.Top;
    return ClampToInt32(int64_t(origin) + FUnitConverter->ToLayoutUnits(ALocation.Y()));
  }
  int32_t top = AInfo.FPageBounds.Top;
  int32_t bottom = AInfo.FPageBounds.Bottom;
  // Both edges fall on the origin, so with height 40 a centred frame starts 20 above it, a
  // bottom-aligned one 40 above it, and any other starts on it.
  if (type == T::Paragraph)
    top = bottom = AInfo.FOriginY;
  else if (type == T::Margin) {
    top = AInfo.FPageClientBounds.Top;
    bottom = AInfo.FPageClientBounds.Bottom;
  }
  const int32_t height = FUnitConverter->ToLayoutUnits(AHeight);
  switch (ALocation.VerticalPositionAlignment()) {
  case A::Center:
    return (top + bottom) / 2 - height / 2;
  case A::Bottom:
  case A::Outside:
    return bottom - height;
  default:
    return top;
  }
}

} // namespace zendrel
