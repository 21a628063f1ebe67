#include "engine/layout/FloatingObjectPositionCalculator.h"

#include "engine/base/Exceptions.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

namespace {

const TdxDocumentModelUnitToLayoutUnitConverter*
CheckedConverter(const TdxDocumentModelUnitToLayoutUnitConverter* AUnitConverter) {
  if (!AUnitConverter)
    RaiseArgumentNil(u"AUnitConverter");
  return AUnitConverter;
}

int32_t OffsetFrom(const TdxDocumentModelUnitToLayoutUnitConverter& AConverter, int32_t AValue,
                   int32_t AOrigin) {
  return AConverter.ToModelUnits(ClampToInt32(int64_t(AValue) - AOrigin));
}

} // namespace

TdxFloatingObjectHorizontalPositionCalculator::TdxFloatingObjectHorizontalPositionCalculator(
    const TdxDocumentModelUnitToLayoutUnitConverter* AUnitConverter)
    : FUnitConverter(CheckedConverter(AUnitConverter)) {}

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

TdxFloatingObjectVerticalPositionCalculator::TdxFloatingObjectVerticalPositionCalculator(
    const TdxDocumentModelUnitToLayoutUnitConverter* AUnitConverter)
    : FUnitConverter(CheckedConverter(AUnitConverter)) {}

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

} // namespace zendrel
