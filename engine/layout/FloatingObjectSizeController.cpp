/*
 * Computes where a floating object or paragraph frame lies and stores the resulting rectangles on
 * its layout box. The Update methods drive the work: they ask the virtual placement methods for a
 * location in layout units with a size in model units, add outline or borders, convert the size,
 * and derive the content and wrap rectangles from it. The base class places everything at the
 * origin, while the derived class overrides the placement and validation steps to use the current
 * page, column and row of the rows controller. Those are read live, so the results hold for the
 * row and horizontal position current at the time of the call.
 */
#include "engine/layout/FloatingObjectSizeController.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/layout/ColumnController.h"
#include "engine/layout/GdiBoxMeasurer.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageController.h"
#include "engine/layout/Row.h"
#include "engine/layout/RowsController.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/layout/TablesController.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/objects/TextBoxProperties.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/Matrix.h"

namespace zendrel {

namespace {

// Builds a rectangle from a corner and a size. The far edges are summed in 64 bits and then
// clamped: a left of 2,000,000,000 with a width of 1,000,000,000 would otherwise overflow int32_t.
TRect SizedRect(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  return TRect{ALeft, ATop, ClampToInt32(int64_t(ALeft) + AWidth),
               ClampToInt32(int64_t(ATop) + AHeight)};
}

// The empty colour and the transparent white draw no outline.
bool HasOutline(const TdxShape* AShape) {
  // A null shape counts as having no outline, so callers may pass one on untested.
  return AShape && AShape->OutlineColor() != 0 && AShape->OutlineColor() != 0x00FFFFFF;
}

// Moves ABounds sideways, size and vertical place unchanged, until its middle lies on AOther's. A
// width of 100 centred on 200..500 gets its left at 200 + (300 - 100) / 2 = 300. A rectangle wider
// than AOther gives a negative half difference and sticks out on both sides.
TRect CentredHorizontallyOn(const TRect& ABounds, const TRect& AOther) {
  TRect result = ABounds;
  result.Offset(AOther.Left + (AOther.Width() - ABounds.Width()) / 2 - ABounds.Left, 0);
  return result;
}

TRect CentredVerticallyOn(const TRect& ABounds, const TRect& AOther) {
  TRect result = ABounds;
  result.Offset(0, AOther.Top + (AOther.Height() - ABounds.Height()) / 2 - ABounds.Top);
  return result;
}

// The bounding box of a (AWidth × AHeight) rectangle turned by AMatrix.
TSizeF RotatedSize(float AWidth, float AHeight, const TdxGPMatrix* AMatrix) {
  // No matrix means no rotation: the size is returned as it came, without the truncation to whole
  // units below.
  if (!AMatrix)
    return TSizeF{AWidth, AHeight};
  // A 200 × 100 rectangle turned by 90 degrees gives 100 × 200. The place of the rotated box is
  // dropped, as the placement is calculated separately.
  const TRect rotated =
      GetTransformedBoundingRectangle(TRect{0, 0, int32_t(AWidth), int32_t(AHeight)}, *AMatrix);
  return TSizeF{float(rotated.Width()), float(rotated.Height())};
}

// A copy of the placement values: the rotated one the wrap area is placed
// with, or the unrotated one of a box resizing to its text (its height is
// the text's, not a share of the page).
std::unique_ptr<TdxExplicitFloatingDrawingObjectPlacement>
CreatePlacement(const TdxFloatingObjectProperties& AProperties) {
  // Relative sizes are left for the caller to set, since the rotated and the unrotated placement
  // need different ones.
  auto result = std::make_unique<TdxExplicitFloatingDrawingObjectPlacement>();
  result->FActualWidthF = float(AProperties.ActualWidth());
  result->FActualHeightF = float(AProperties.ActualHeight());
  result->FHorizontalOffset = AProperties.HorizontalOffset();
  result->FVerticalOffset = AProperties.VerticalOffset();
  result->FHorizontalPositionAlignment = AProperties.HorizontalPositionAlignment();
  result->FVerticalPositionAlignment = AProperties.VerticalPositionAlignment();
  result->FHorizontalPositionType = AProperties.HorizontalPositionType();
  result->FVerticalPositionType = AProperties.VerticalPositionType();
  result->FTextWrapType = AProperties.TextWrapType();
  result->FLayoutInTableCell = AProperties.LayoutInTableCell();
  // Percent offsets are copied only when the properties use them; otherwise the placement keeps
  // its own defaults.
  if (AProperties.UsePercentOffset()) {
    result->FPercentHorizontalOffset = AProperties.PercentHorizontalOffset();
    result->FPercentVerticalOffset = AProperties.PercentVerticalOffset();
  }
  return result;
}

} // namespace

// ---- Size controller ----

TdxFloatingObjectSizeController::TdxFloatingObjectSizeController(TdxPieceTable* APieceTable)
    : FPieceTable(APieceTable) {}

// Converts model units to layout units. The converter belongs to the document model and is fetched
// at each call.
const TdxDocumentModelUnitToLayoutUnitConverter*
TdxFloatingObjectSizeController::UnitConverter() const {
  return FPieceTable->DocumentModel()->ToDocumentLayoutUnitConverter();
}

// Works with two rectangles that share a centre: shapeBounds is the unrotated object, actual the
// box around the rotated one. Text wraps round the second, the object and its content are laid out
// in the first.
void TdxFloatingObjectSizeController::UpdateFloatingObjectBox(
    TdxFloatingObjectAnchorBox* AAnchorBox) {
  TdxFloatingObjectAnchorRun* run = AAnchorBox->GetFloatingObjectRun(FPieceTable);
  const TdxFloatingObjectProperties& properties = *run->FloatingObjectProperties();
  // The shape has to exist here, as its rotation is read without a test, although the helpers
  // further down accept a null one.
  TdxShape* shape = run->Shape();
  auto* textBox = dynamic_cast<TdxTextBoxFloatingObjectContent*>(run->Content());
  // True only for a text box that takes its height from its text; a picture or other content
  // leaves textBox null.
  const bool resizeToFitText = textBox && textBox->TextBoxProperties()->ResizeShapeToFitText();

  // The rotated object's bounding box is what text wraps round.
  const float angle =
      FPieceTable->DocumentModel()->UnitConverter()->ModelUnitsToDegreeF(shape->Rotation());
  std::unique_ptr<TdxGPMatrix> matrix;
  // Whole turns such as 0, 360 or -720 degrees leave the matrix null, so RotatedSize passes the
  // sizes through unchanged.
  if (std::fmod(angle, 360.0f) != 0)
    matrix = std::make_unique<TdxGPMatrix>(TdxGPMatrix::CreateRotation(-angle, 0, 0));
  auto rotated = CreatePlacement(properties);
  const TSizeF size =
      RotatedSize(float(properties.ActualWidth()), float(properties.ActualHeight()), matrix.get());
  rotated->FActualWidthF = size.cx;
  rotated->FActualHeightF = size.cy;
  const TdxDrawingObjectRelativeHorizontalSize relativeWidth = properties.RelativeHorizontalSize();
  const TdxDrawingObjectRelativeVerticalSize relativeHeight = properties.RelativeVerticalSize();
  // The relative sizes are rotated like the absolute ones, so that a quarter turn swaps them: 40
  // wide by 20 high becomes 20 by 40. Each keeps its own FFrom, the base it is a share of.
  const TSizeF relative =
      RotatedSize(float(relativeWidth.FWidth), float(relativeHeight.FHeight), matrix.get());
  if (properties.UseRelativeHorizontalSize()) {
    rotated->FUseRelativeHorizontalSize = true;
    rotated->FRelativeHorizontalSize =
        TdxDrawingObjectRelativeHorizontalSize::Create(relativeWidth.FFrom, int32_t(relative.cx));
  }
  // A box that resizes to its text keeps its actual height here, even when a relative height is
  // set.
  if (properties.UseRelativeVerticalSize() && !resizeToFitText) {
    rotated->FUseRelativeVerticalSize = true;
    rotated->FRelativeVerticalSize =
        TdxDrawingObjectRelativeVerticalSize::Create(relativeHeight.FFrom, int32_t(relative.cy));
  }
  TRect actual = CalculateFloatingObjectBounds(*rotated, shape, textBox != nullptr);

  TRect shapeBounds;
  // The unrotated rectangle can normally use the properties directly. For a box resizing to its
  // text a copy is made instead, which takes over the relative width but leaves out the relative
  // height that the properties would bring in.
  if (resizeToFitText) {
    auto unrotated = CreatePlacement(properties);
    if (properties.UseRelativeHorizontalSize()) {
      unrotated->FUseRelativeHorizontalSize = true;
      unrotated->FRelativeHorizontalSize = relativeWidth;
    }
    shapeBounds = CalculateFloatingObjectBounds(*unrotated, shape, true);
  } else
    shapeBounds = CalculateFloatingObjectBounds(properties, shape, textBox != nullptr);

  // Without an alignment the unrotated shape decides the place: the wrap box is centred on it,
  // then validated. With an alignment the wrap box stays where its own width put it. Example: a
  // shape at 100..300 with a wrap box 100 wide puts that box at 150..250.
  if (ValidHorizontalAlignment(properties.HorizontalPositionAlignment()) ==
      TdxRichEditShapeHorizontalAlignment::None)
    actual = ValidateHorizontalPosition(CentredHorizontallyOn(actual, shapeBounds), properties);
  // The shape follows the wrap box, so a shift made by validation reaches both. If the box at
  // 150..250 was pulled to 140..240, the 200 wide shape moves from 100 to 140 + (100 - 200) / 2 =
  // 90.
  shapeBounds = CentredHorizontallyOn(shapeBounds, actual);
  if (ValidVerticalAlignment(properties.VerticalPositionAlignment()) ==
      TdxRichEditShapeVerticalAlignment::None)
    actual = ValidateVerticalPosition(CentredVerticallyOn(actual, shapeBounds), properties);
  shapeBounds = CentredVerticallyOn(shapeBounds, actual);

  // The shape bounds must be final by now: the content is cut out of them, while the actual bounds
  // come from the rotated box with the wrap distances added.
  AAnchorBox->SetShapeBounds(shapeBounds);
  AAnchorBox->SetContentBounds(CalculateContentBounds(shape, shapeBounds));
  AAnchorBox->SetActualBounds(CalculateActualBounds(properties, actual));
  if (textBox) {
    // A text box is measured between the middles of its top and bottom outline. With an outline of
    // 10 and a shape at 0..110, the offset gives 5..115 and the shortening 5..105. The sides stay
    // as they are.
    const int32_t outline = UnitConverter()->ToLayoutUnits(shape->OutlineWidth());
    TRect sizeBounds = shapeBounds;
    sizeBounds.Offset(0, outline / 2);
    sizeBounds.Bottom -= outline;
    AAnchorBox->SetActualSizeBounds(sizeBounds);
  } else
    AAnchorBox->SetActualSizeBounds(AAnchorBox->ContentBounds());
}

// Starts from the plain frame rectangle and lets the borders work in two directions: side borders
// push the shape outwards, top and bottom borders take their room from the content inside.
void TdxFloatingObjectSizeController::UpdateParagraphFrameBox(
    TdxParagraphFrameBox* AParagraphFrameBox) {
  auto* paragraph = static_cast<TdxParagraph*>(AParagraphFrameBox->GetParagraph());
  std::unique_ptr<TdxMergedFrameProperties> frame = paragraph->GetMergedFrameProperties();
  const TRect bounds = CalculateParagraphFrameBounds(*frame);
  const TdxDocumentModelUnitToLayoutUnitConverter* converter = UnitConverter();
  // Room taken by one border, its width plus its offset, summed in model units before the
  // conversion so that it is rounded once. The styles None and Nil take no room, whatever width
  // they carry.
  auto borderSpace = [&](const TdxBorderInfo& ABorder) {
    if (ABorder.Style() == TdxBorderLineStyle::None || ABorder.Style() == TdxBorderLineStyle::Nil)
      return 0;
    return converter->ToLayoutUnits(ABorder.Width() + ABorder.Offset());
  };
  const int32_t left = borderSpace(paragraph->LeftBorder());
  const int32_t right = borderSpace(paragraph->RightBorder());
  const int32_t top = borderSpace(paragraph->TopBorder());
  const int32_t bottom = borderSpace(paragraph->BottomBorder());
  // The padding counts only on a side that has a border, because the sums below drop it together
  // with the border when that side's space is 0.
  const int32_t padding = frame->HorizontalPadding() != 0 ? converter->ToLayoutUnits(30) : 0;
  const int32_t leftExtra = left != 0 ? converter->ToLayoutUnits(15) + left + padding : 0;
  const int32_t rightExtra = right != 0 ? converter->ToLayoutUnits(15) + right + padding : 0;
  // Shape, actual and actual-size bounds all get this widened rectangle, so text wraps outside the
  // side borders.
  TRect shapeBounds = bounds;
  shapeBounds.Left -= leftExtra;
  shapeBounds.Right += rightExtra;
  // Keeps the width of the frame itself; the side borders lie outside it and need no inset.
  TRect content = bounds;
  content.Top += top;
  content.Bottom -= bottom;
  AParagraphFrameBox->SetShapeBounds(shapeBounds);
  AParagraphFrameBox->SetContentBounds(content);
  AParagraphFrameBox->SetActualBounds(shapeBounds);
  AParagraphFrameBox->SetActualSizeBounds(shapeBounds);
}

// Objects placed at the origin have no page to be kept in, so the base class returns the bounds
// unchanged. The derived class overrides this and its vertical twin.
TRect TdxFloatingObjectSizeController::ValidateHorizontalPosition(
    const TRect& ABounds, const IdxFloatingDrawingObjectPlacement&) {
  return ABounds;
}

TRect TdxFloatingObjectSizeController::ValidateVerticalPosition(
    const TRect& ABounds, const IdxFloatingDrawingObjectPlacement&) {
  return ABounds;
}

// The placement rectangle mixes units, so its size is taken out, grown by the outline in model
// units and converted at the end, while its corner is used as layout units throughout.
TRect TdxFloatingObjectSizeController::CalculateFloatingObjectBounds(
    const IdxFloatingDrawingObjectPlacement& APlacement, TdxShape* AShape, bool AIsTextBox) {
  TRect placement = CalculateFloatingObjectPlacementBounds(APlacement);
  int32_t width = placement.Width();
  int32_t height = placement.Height();
  // Example in model units: a 200 × 100 object with an outline of 20 becomes 200 × 120 as a text
  // box and 240 × 140 otherwise.
  if (HasOutline(AShape)) {
    const int32_t outline = AShape->OutlineWidth();
    if (AIsTextBox)
      height += outline;
    else {
      // The corner is already in layout units, so the outline must be converted before it can move
      // it; the sizes below still need the unconverted value.
      const int32_t layoutOutline = UnitConverter()->ToLayoutUnits(outline);
      placement.Offset(-layoutOutline, -layoutOutline);
      width += 2 * outline;
      height += 2 * outline;
    }
  }
  return SizedRect(placement.Left, placement.Top, UnitConverter()->ToLayoutUnits(width),
                   UnitConverter()->ToLayoutUnits(height));
}

TRect TdxFloatingObjectSizeController::CalculateParagraphFrameBounds(
    const IdxParagraphFrameLocation& ALocation) {
  const TRect placement = CalculateParagraphFramePlacementBounds(ALocation);
  return SizedRect(placement.Left, placement.Top, UnitConverter()->ToLayoutUnits(placement.Width()),
                   UnitConverter()->ToLayoutUnits(placement.Height()));
}

// Shrinks the shape by one outline width on every side. For an object that is not a text box this
// takes back, up to rounding, what CalculateFloatingObjectBounds added.
TRect TdxFloatingObjectSizeController::CalculateContentBounds(TdxShape* AShape,
                                                              const TRect& AShapeBounds) {
  if (!HasOutline(AShape))
    return AShapeBounds;
  const int32_t outline = UnitConverter()->ToLayoutUnits(AShape->OutlineWidth());
  TRect result = AShapeBounds;
  result = TRect{result.Left + outline, result.Top + outline, result.Right - outline,
                 result.Bottom - outline};
  return result;
}

// Both left and top move outwards first, and the far edges are then measured from the moved ones.
// With distances of 10 left and 20 right and a one-to-one conversion, 100..200 becomes 90..220.
// Left and right distance are converted as one sum, so the total is rounded once.
TRect TdxFloatingObjectSizeController::CalculateActualBounds(
    const TdxFloatingObjectProperties& AProperties, const TRect& ABounds) {
  const TdxDocumentModelUnitToLayoutUnitConverter* converter = UnitConverter();
  TRect result = ABounds;
  result.Left -= converter->ToLayoutUnits(AProperties.LeftDistance());
  result.Top -= converter->ToLayoutUnits(AProperties.TopDistance());
  result.Right = result.Left + ABounds.Width() +
                 converter->ToLayoutUnits(AProperties.LeftDistance() + AProperties.RightDistance());
  result.Bottom =
      result.Top + ABounds.Height() +
      converter->ToLayoutUnits(AProperties.TopDistance() + AProperties.BottomDistance());
  return result;
}

TRect TdxFloatingObjectSizeController::CalculateFloatingObjectPlacementBounds(
    const IdxFloatingDrawingObjectPlacement& APlacement) {
  return SizedRect(0, 0, APlacement.ActualWidth(), APlacement.ActualHeight());
}

TRect TdxFloatingObjectSizeController::CalculateParagraphFramePlacementBounds(
    const IdxParagraphFrameLocation& ALocation) {
  return SizedRect(0, 0, ALocation.Width(), ALocation.Height());
}

// ---- Size and position controller ----

TdxFloatingObjectSizeAndPositionController::TdxFloatingObjectSizeAndPositionController(
    TdxRowsController* ARowsController)
    : TdxFloatingObjectSizeController(ARowsController->PieceTable()),
      FRowsController(ARowsController) {}

// Collects what the position calculators measure from. A current column, a current row and at
// least one page must exist, as they are read without a test.
TdxFloatingObjectTargetPlacementInfo
TdxFloatingObjectSizeAndPositionController::CalculatePlacementInfo(
    const IdxFloatingDrawingObjectPlacement* APlacement) const {
  TdxFloatingObjectTargetPlacementInfo info;
  TdxPage* page = FRowsController->PageController()->Pages()->Last();
  TdxColumn* column = FRowsController->CurrentColumn();
  TdxCustomColumnController* columns = FRowsController->ColumnController();
  // An object laid out in a table cell takes its page and column from the controllers, which may
  // answer with bounds of their own; anything else, a frame with its null placement included, uses
  // the real page and the top-level column.
  if (APlacement && APlacement->LayoutInTableCell()) {
    info.FPageBounds = columns->GetCurrentPageBounds(page);
    info.FPageClientBounds = columns->GetCurrentPageClientBounds(page);
    info.FColumnBounds =
        FRowsController->HorizontalPositionController()->GetColumnBoundsForFloatingObjects(column);
  } else {
    info.FPageBounds = page->Bounds();
    TdxPageArea* area = page->Areas()->Last();
    // Of several areas on the page the last one counts; a page without areas falls back on its
    // client bounds.
    info.FPageClientBounds = area ? area->Bounds() : page->ClientBounds();
    info.FColumnBounds = column->TopLevelColumn()->Bounds();
  }
  info.FOriginalColumnBounds = column->Bounds();
  info.FPageIndex = page->PageIndex();
  info.FIsInsideTable = FRowsController->TablesController()->IsInsideTable();
  info.FOriginX = FRowsController->GetCurrentHorizontalPosition();
  info.FOriginY = FRowsController->CurrentRow()->Bounds().Top;
  return info;
}

// The left edge is corrected last, so it wins when the object is wider than the page. On a page at
// 0..800 an object at 100..950 first moves to -50..800, then to 0..850. Objects with wrap type
// None may leave the page and are returned as they came.
TRect TdxFloatingObjectSizeAndPositionController::ValidateHorizontalPosition(
    const TRect& ABounds, const IdxFloatingDrawingObjectPlacement& AProperties) {
  if (AProperties.TextWrapType() == TdxDrawingObjectTextWrapType::None)
    return ABounds;
  const TRect page = CalculatePlacementInfo(&AProperties).FPageBounds;
  TRect result = ABounds;
  if (result.Right > page.Right)
    result.Offset(page.Right - result.Right, 0);
  if (result.Left < page.Left)
    result.Offset(page.Left - result.Left, 0);
  return result;
}

// The same in the vertical direction, with the top edge corrected last. An object higher than the
// page thus starts at the page's top and runs over the bottom.
TRect TdxFloatingObjectSizeAndPositionController::ValidateVerticalPosition(
    const TRect& ABounds, const IdxFloatingDrawingObjectPlacement& AProperties) {
  if (AProperties.TextWrapType() == TdxDrawingObjectTextWrapType::None)
    return ABounds;
  const TRect page = CalculatePlacementInfo(&AProperties).FPageBounds;
  TRect result = ABounds;
  if (result.Bottom >= page.Bottom)
    result.Offset(0, page.Bottom - result.Bottom);
  if (result.Top < page.Top)
    result.Offset(0, page.Top - result.Top);
  return result;
}

TRect TdxFloatingObjectSizeAndPositionController::CalculateFloatingObjectPlacementBounds(
    const IdxFloatingDrawingObjectPlacement& APlacement) {
  TdxFloatingObjectTargetPlacementInfo info = CalculatePlacementInfo(&APlacement);
  // Floating objects are measured from the row's top less its spacing before. With the row at 500
  // and a spacing of 40 the origin is 460. Paragraph frames keep the row's own top.
  info.FOriginY -= FRowsController->CurrentRow()->SpacingBefore();
  // The sizes come first because the X and Y calculations take them as input.
  const int32_t width = CalculateFloatingObjectWidth(APlacement, info);
  const int32_t height = CalculateFloatingObjectHeight(APlacement, info);
  // Corner in layout units, size in model units: only Left, Top, Width() and Height() of this
  // rectangle mean something, its Right and Bottom do not.
  return SizedRect(CalculateFloatingObjectX(APlacement, info, width),
                   CalculateFloatingObjectY(APlacement, info, height), width, height);
}

TRect TdxFloatingObjectSizeAndPositionController::CalculateParagraphFramePlacementBounds(
    const IdxParagraphFrameLocation& ALocation) {
  const TdxFloatingObjectTargetPlacementInfo info = CalculatePlacementInfo(nullptr);
  return SizedRect(CalculateParagraphFrameX(ALocation, info, ALocation.Width()),
                   CalculateParagraphFrameY(ALocation, info, ALocation.Height()), ALocation.Width(),
                   ALocation.Height());
}

// This method and the five after it hand over to a calculator created for the one call. They are
// virtual so that a subclass can replace one coordinate or size and keep the rest of the
// placement.
int32_t TdxFloatingObjectSizeAndPositionController::CalculateFloatingObjectX(
    const IdxFloatingDrawingObjectPlacement& APlacement,
    const TdxFloatingObjectTargetPlacementInfo& AInfo, int32_t AWidth) {
  return TdxFloatingObjectHorizontalPositionCalculator(UnitConverter())
      .CalculateFloatingObjectX(APlacement, AInfo, AWidth);
}

int32_t TdxFloatingObjectSizeAndPositionController::CalculateFloatingObjectY(
    const IdxFloatingDrawingObjectPlacement& APlacement,
    const TdxFloatingObjectTargetPlacementInfo& AInfo, int32_t AHeight) {
  return TdxFloatingObjectVerticalPositionCalculator(UnitConverter())
      .CalculateFloatingObjectY(APlacement, AInfo, AHeight);
}

int32_t TdxFloatingObjectSizeAndPositionController::CalculateFloatingObjectWidth(
    const IdxFloatingDrawingObjectPlacement& APlacement,
    const TdxFloatingObjectTargetPlacementInfo& AInfo) {
  return TdxFloatingObjectHorizontalPositionCalculator(UnitConverter())
      .CalculateFloatingObjectWidth(APlacement, AInfo);
}

int32_t TdxFloatingObjectSizeAndPositionController::CalculateFloatingObjectHeight(
    const IdxFloatingDrawingObjectPlacement& APlacement,
    const TdxFloatingObjectTargetPlacementInfo& AInfo) {
  return TdxFloatingObjectVerticalPositionCalculator(UnitConverter())
      .CalculateFloatingObjectHeight(APlacement, AInfo);
}

int32_t TdxFloatingObjectSizeAndPositionController::CalculateParagraphFrameX(
    const IdxParagraphFrameLocation& ALocation, const TdxFloatingObjectTargetPlacementInfo& AInfo,
    int32_t AWidth) {
  return TdxParagraphFrameHorizontalPositionCalculator(UnitConverter())
      .CalculateParagraphFrameX(ALocation, AInfo, AWidth);
}

int32_t TdxFloatingObjectSizeAndPositionController::CalculateParagraphFrameY(
    const IdxParagraphFrameLocation& ALocation, const TdxFloatingObjectTargetPlacementInfo& AInfo,
    int32_t AHeight) {
  return TdxParagraphFrameVerticalPositionCalculator(UnitConverter())
      .CalculateParagraphFrameY(ALocation, AInfo, AHeight);
}

} // namespace zendrel
