/*
 * Paints table borders and the corners where they meet as filled bands, or as patterned lines for
 * styles that have one. The exporter class at the end picks a border painter by the style's
 * compound array and lets DrawBorder find the start and end of the line; the corner painter
 * supplies the positions and sizes of the corners, so that a border begins where its start corner
 * ends. Offsets across a line are turned into lengths and snapped before drawing. All drawing goes
 * through a wrapper around the painter and its two line painters.
 */
#include "engine/painting/TableBorderPainter.h"

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/LineRepositories.h"
#include "engine/layout/TableBorderViewInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/painting/Painter.h"
#include "engine/painting/PatternLinePainter.h"
#include "engine/tables/TableBorderCalculator.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

namespace {

constexpr TdxAlphaColor Black = 0xFF000000;

// A colour of 0 counts as not set and is drawn black. Other values pass unchanged.
TdxAlphaColor ActualColor(TdxAlphaColor AColor) {
  return AColor == 0 ? Black : AColor;
}

// Half of a whole number of units, rounded up.
int32_t HalfUp(int32_t AValue) {
  // Adding the remainder first makes odd values round up: 5 gives (5 + 1) / 2 = 3, and 4 gives 2.
  return (AValue + AValue % 2) / 2;
}

// The first offset, then the differences between neighbours.
std::vector<float> Lengths(const std::vector<float>& AOffsets) {
  // Offsets 0, 2, 5, 7 become 0, 2, 3, 2: a lead-in, a band, a gap and a band. Snapping works on
  // such lengths, not on positions.
  std::vector<float> result;
  for (size_t i = 0; i < AOffsets.size(); ++i)
    result.push_back(i == 0 ? AOffsets[0] : AOffsets[i] - AOffsets[i - 1]);
  return result;
}

// The same differences for fractions of a whole, multiplied by its size. Fractions 0, 0.25, 0.75,
// 1 at scale 8 give 0, 2, 4, 2.
std::vector<float> Scaled(const std::vector<float>& AFractions, float AScale) {
  std::vector<float> result;
  for (size_t i = 0; i < AFractions.size(); ++i)
    result.push_back((i == 0 ? AFractions[0] : AFractions[i] - AFractions[i - 1]) * AScale);
  return result;
}

} // namespace

// ---- Wrapper ---------------------------------------------------------------------------

void TdxGraphicsPainterWrapper::SnapWidths(float* AWidths, int32_t ACount) {
  // The painter snaps a vector while the interface passes a raw array, so the values are copied in
  // and out again. The vector must keep its length, because the caller's array has room for ACount
  // values only.
  std::vector<float> widths(AWidths, AWidths + ACount);
  FPainter->SnapWidths(widths);
  std::copy(widths.begin(), widths.end(), AWidths);
}

void TdxGraphicsPainterWrapper::SnapHeights(float* AHeights, int32_t ACount) {
  std::vector<float> heights(AHeights, AHeights + ACount);
  FPainter->SnapHeights(heights);
  std::copy(heights.begin(), heights.end(), AHeights);
}

void TdxGraphicsPainterWrapper::FillRectangle(TdxAlphaColor AColor, const TdxRectF& ABounds) {
  FPainter->FillRectangle(AColor, ABounds);
}

TdxPointF TdxGraphicsPainterWrapper::GetSnappedPoint(const TdxPointF& APoint) {
  return FPainter->GetSnappedPoint(APoint);
}

// ---- Corners ---------------------------------------------------------------------------

std::vector<float>
TdxTableCornerPainter::GetSnappedWidths(IdxPainterWrapper* APainter,
                                        const TdxCornerViewInfoBase* ACorner) const {
  // The first entry is the offset before the first column, the others are column widths. Element j
  // of the result therefore belongs to pattern column j - 1.
  std::vector<float> result = Scaled(ACorner->Widths(), ACorner->WidthF());
  APainter->SnapWidths(result.data(), static_cast<int32_t>(result.size()));
  return result;
}

std::vector<float>
TdxTableCornerPainter::GetSnappedHeights(IdxPainterWrapper* APainter,
                                         const TdxCornerViewInfoBase* ACorner) const {
  std::vector<float> result = Scaled(ACorner->Heights(), ACorner->HeightF());
  APainter->SnapHeights(result.data(), static_cast<int32_t>(result.size()));
  return result;
}

// Includes the leading offset, so the sum is the distance from the corner's origin to its far
// edge. An empty list gives 0.
float TdxTableCornerPainter::GetTotalSize(const std::vector<float>& ASizes) {
  float result = 0;
  for (float size : ASizes)
    result += size;
  return result;
}

// Adds up the snapped widths instead of returning WidthF, so that a border starting after the
// corner meets the edge DrawCorner really painted, without a gap or an overlap.
float TdxTableCornerPainter::GetCornerWidth(IdxPainterWrapper* APainter,
                                            const TdxCornerViewInfoBase* ACorner) const {
  return GetTotalSize(GetSnappedWidths(APainter, ACorner));
}

float TdxTableCornerPainter::GetCornerHeight(IdxPainterWrapper* APainter,
                                             const TdxCornerViewInfoBase* ACorner) const {
  return GetTotalSize(GetSnappedHeights(APainter, ACorner));
}

// Converts the point where lines meet into the top left of the corner's box. Depending on the
// type, each axis moves back by nothing, half or all of the corner's size, and the result is
// snapped. DrawCorner and DrawBorder both use it, which keeps corner and line aligned.
TdxPointF TdxTableCornerPainter::GetCornerSnappedPoint(IdxPainterWrapper* APainter, float AX,
                                                       float AY,
                                                       const TdxCornerViewInfoBase* ACorner) const {
  const float w = static_cast<float>(ACorner->Width());
  const float h = static_cast<float>(ACorner->Height());
  // Halves are whole units, rounded up: a corner 5 wide whose type is centred starts 3 units left
  // of AX.
  const float halfW = static_cast<float>(HalfUp(ACorner->Width()));
  const float halfH = static_cast<float>(HalfUp(ACorner->Height()));
  using T = TdxCornerViewInfoType;
  TdxPointF point;
  switch (ACorner->CornerType()) {
  case T::Normal:
  case T::OuterVerticalEnd:
    point = {AX - halfW, AY};
    break;
  case T::OuterHorizontalStart:
  case T::InnerTopRight:
    point = {AX - w, AY};
    break;
  case T::OuterVerticalStart:
  case T::InnerBottomMiddle:
    point = {AX - halfW, AY - h};
    break;
  case T::OuterHorizontalEnd:
  case T::InnerTopLeft:
    point = {AX, AY};
    break;
  case T::InnerTopMiddle:
    point = {AX - halfW, AY};
    break;
  case T::InnerLeftMiddle:
    point = {AX, AY - halfH};
    break;
  case T::InnerRightMiddle:
    point = {AX - w, AY - halfH};
    break;
  case T::InnerBottomLeft:
    point = {AX, AY - h};
    break;
  case T::InnerBottomRight:
    point = {AX - w, AY - h};
    break;
  case T::InnerNormal:
    point = {AX - halfW, AY - halfH};
    break;
  // A corner type without a case here has no defined position and raises an internal error, so a
  // new type needs its own case.
  default:
    RaiseInternalError();
  }
  return APainter->GetSnappedPoint(point);
}

// Paints the corner as a grid: each set cell of the pattern becomes one filled rectangle, using
// the snapped column widths and row heights.
void TdxTableCornerPainter::DrawCorner(IdxPainterWrapper* APainter, float AX, float AY,
                                       const TdxCornerViewInfoBase* ACorner) {
  const std::vector<float> widths = GetSnappedWidths(APainter, ACorner);
  const std::vector<float> heights = GetSnappedHeights(APainter, ACorner);
  // The first entry of both lists is read below, so an empty one ends the drawing here.
  if (widths.empty() || heights.empty())
    return;
  const TdxPointF origin = GetCornerSnappedPoint(APainter, AX, AY, ACorner);
  const TdxAlphaColor color = ActualColor(ACorner->Color());
  const TdxCornerPattern& pattern = ACorner->Pattern();
  // Rows begin after the leading offset. Row i is heights[i + 1] high, so a list of four heights
  // has room for three rows.
  float y = origin.Y + heights[0];
  // A pattern larger than the interval lists draws only what they cover.
  for (size_t i = 0; i < pattern.size() && i + 1 < heights.size(); ++i) {
    float x = origin.X + widths[0];
    for (size_t j = 0; j < pattern[i].size() && j + 1 < widths.size(); ++j) {
      if (pattern[i][j])
        APainter->FillRectangle(color, TdxRectF{x, y, x + widths[j + 1], y + heights[i + 1]});
      // Advances for unset cells too; otherwise the cells after a hole would slide left.
      x += widths[j + 1];
    }
    y += heights[i + 1];
  }
}

// ---- Border painters -------------------------------------------------------------------

TdxTableBorderPainter::TdxTableBorderPainter(IdxPainterWrapper* APainter, float AWidth)
    : FWidthF(AWidth), FHalfBorderWidth(AWidth / 2), FPainter(APainter) {}

TdxTableBorderPainter::~TdxTableBorderPainter() = default;

// Solid variant: without a pattern the core method fills plain rectangles.
void TdxTableBorderPainter::DrawHorizontalLines(TdxAlphaColor AColor,
                                                const std::vector<float>& AOffsets,
                                                const TdxPointF& ALeftPoint, float AWidth) {
  DrawHorizontalLinesCore(AColor, AOffsets, ALeftPoint, AWidth, nullptr);
}

void TdxTableBorderPainter::DrawVerticalLines(TdxAlphaColor AColor,
                                              const std::vector<float>& AOffsets,
                                              const TdxPointF& ATopPoint, float AHeight) {
  DrawVerticalLinesCore(AColor, AOffsets, ATopPoint, AHeight, nullptr);
}

// Draws the bands of one horizontal line from top to bottom. With offsets 0, 2, 5, 7 and a left
// point at Y 10, unchanged by snapping, the bands cover 10 to 12 and 15 to 17.
void TdxTableBorderPainter::DrawHorizontalLinesCore(TdxAlphaColor AColor,
                                                    const std::vector<float>& AOffsets,
                                                    const TdxPointF& ALeftPoint, float AWidth,
                                                    TdxUnderline* APattern) {
  std::vector<float> lengths = Lengths(AOffsets);
  if (lengths.empty())
    return;
  // Lengths are snapped before any position is summed, so rounding applies to each band and gap,
  // and every band starts from the snapped sizes before it.
  FPainter->SnapHeights(lengths.data(), static_cast<int32_t>(lengths.size()));
  float y = ALeftPoint.Y + lengths[0];
  const float x = ALeftPoint.X;
  // Entry 0 is the lead-in, odd entries are bands and even ones gaps, hence the step of two.
  for (size_t i = 1; i < lengths.size(); i += 2) {
    const float t = lengths[i];
    // A pattern draws itself through the horizontal line painter, in a rectangle as thick as the
    // band but moved down by half of that. Without a pattern the band is filled directly.
    if (APattern)
      APattern->Draw(static_cast<IdxUnderlinePainter*>(FPainter->HorizontalLinePainter()),
                     TdxRectF{x, y + t / 2, x + AWidth, y + t / 2 + t}, AColor);
    else
      FPainter->FillRectangle(AColor, TdxRectF{x, y, x + AWidth, y + t});
    y += t;
    // The last band has no gap after it, so the index is checked before the gap is added.
    if (i + 1 < lengths.size())
      y += lengths[i + 1];
  }
}

// The same walk with the axes swapped: widths are snapped, bands run from left to right, and
// patterns use the vertical line painter.
void TdxTableBorderPainter::DrawVerticalLinesCore(TdxAlphaColor AColor,
                                                  const std::vector<float>& AOffsets,
                                                  const TdxPointF& ATopPoint, float AHeight,
                                                  TdxUnderline* APattern) {
  std::vector<float> lengths = Lengths(AOffsets);
  if (lengths.empty())
    return;
  FPainter->SnapWidths(lengths.data(), static_cast<int32_t>(lengths.size()));
  float x = ATopPoint.X + lengths[0];
  const float y = ATopPoint.Y;
  for (size_t i = 1; i < lengths.size(); i += 2) {
    const float t = lengths[i];
    if (APattern)
      APattern->Draw(static_cast<IdxUnderlinePainter*>(FPainter->VerticalLinePainter()),
                     TdxRectF{x + t / 2, y, x + t / 2 + t, y + AHeight}, AColor);
    else
      FPainter->FillRectangle(AColor, TdxRectF{x, y, x + t, y + AHeight});
    x += t;
    if (i + 1 < lengths.size())
      x += lengths[i + 1];
  }
}

// Places one border along an edge of the cell and leaves the drawing to the virtual
// DrawHorizontalBorder or DrawVerticalBorder. Both ends come from the corners where there are any,
// and from the snapped cell bounds otherwise.
void TdxTableBorderPainter::DrawBorder(const TdxTableBorderViewInfoBase* ABorder,
                                       const TRect& ACellBounds) {
  const TdxBorderInfo* border = ABorder->Border();
  // A view info without a border yields 0 here, which ActualColor turns into black.
  const TdxAlphaColor color = ActualColor(border ? border->Color() : 0);
  const uint8_t types = ABorder->BorderType().Value;
  TdxCornerViewInfoBase* startCorner = ABorder->HasStartCorner() ? ABorder->StartCorner() : nullptr;
  TdxCornerViewInfoBase* endCorner = ABorder->HasEndCorner() ? ABorder->EndCorner() : nullptr;
  // With a corner this is the top left of the corner's box, not the cell's own point. At the end
  // of a line that is where the band has to stop.
  auto pointAt = [&](float AX, float AY, const TdxCornerViewInfoBase* ACorner) {
    return ACorner ? FCornerPainter.GetCornerSnappedPoint(FPainter, AX, AY, ACorner)
                   : FPainter->GetSnappedPoint(TdxPointF{AX, AY});
  };
  const auto left = static_cast<float>(ACellBounds.Left);
  const auto right = static_cast<float>(ACellBounds.Right);
  const auto top = static_cast<float>(ACellBounds.Top);
  const auto bottom = static_cast<float>(ACellBounds.Bottom);
  // Bits 4 and 8 mark horizontal borders. Bit 4 selects the top edge, and also wins if both are
  // set; bit 8 alone selects the bottom.
  if (types & 12) {
    const float y = (types & 4) ? top : bottom;
    TdxPointF start = pointAt(left, y, startCorner);
    const TdxPointF end = pointAt(right, y, endCorner);
    // The start point is the corner's near edge, so its snapped width is added to begin beyond it.
    // A corner at X 100 that is 4 wide lets the band start at 104.
    if (startCorner)
      start.X += FCornerPainter.GetCornerWidth(FPainter, startCorner);
    DrawHorizontalBorder(color, start, end.X - start.X);
  }
  // Bits 1 and 2 mark vertical borders, at the left and right edge. This is tested separately from
  // the horizontal bits, so one call can draw both kinds.
  if (types & 3) {
    const float x = (types & 1) ? left : right;
    // For some corner types X is replaced below, because the corner may be wider than the line.
    // The line's width is cut to a whole number first: 5.8 becomes 5, half of which rounds up to
    // 3. The test relies on the order of the corner type enum, so new values must respect it.
    TdxPointF start = pointAt(x, top, startCorner);
    // A corner of the normal or outer kinds is centred on the line: the
    // band starts half its width left of it.
    if (startCorner && startCorner->CornerType() <= TdxCornerViewInfoType::OuterVerticalEnd)
      start.X = FPainter
                    ->GetSnappedPoint(TdxPointF{
                        x - static_cast<float>(HalfUp(static_cast<int32_t>(FWidthF))), start.Y})
                    .X;
    // Only Y of this point is used; the band keeps the X of its start.
    const TdxPointF end = pointAt(x, bottom, endCorner);
    if (startCorner)
      start.Y += FCornerPainter.GetCornerHeight(FPainter, startCorner);
    DrawVerticalBorder(color, start, end.Y - start.Y);
  }
}

// A width of 0 is replaced by 1, so a very thin border still shows. The underline may be null,
// which means a solid line, and is not owned here.
TdxSingleBorderPainter::TdxSingleBorderPainter(IdxPainterWrapper* APainter, float AWidth,
                                               TdxUnderline* AUnderline)
    : TdxTableBorderPainter(APainter, AWidth == 0 ? 1 : AWidth), FUnderline(AUnderline) {
  // Two offsets make a single band across the full width, with no lead-in.
  FOffsets = {0, Width()};
}

void TdxSingleBorderPainter::DrawHorizontalBorder(TdxAlphaColor AColor, const TdxPointF& ALeftPoint,
                                                  float AWidth) {
  DrawHorizontalLinesCore(AColor, FOffsets, ALeftPoint, AWidth, FUnderline);
}

void TdxSingleBorderPainter::DrawVerticalBorder(TdxAlphaColor AColor, const TdxPointF& ATopPoint,
                                                float AHeight) {
  DrawVerticalLinesCore(AColor, FOffsets, ATopPoint, AHeight, FUnderline);
}

// Passes no underline, since compound lines are made of solid bands.
TdxDoubleBorderPainter::TdxDoubleBorderPainter(IdxPainterWrapper* APainter,
                                               const std::vector<float>& ACompoundArray,
                                               float AWidth)
    : TdxSingleBorderPainter(APainter, AWidth, nullptr) {
  // Removes the single band set up by the base constructor before the real offsets go in.
  // Fractions 0, 0.25, 0.75, 1 at width 8 give 0, 2, 6, 8: two bands of 2 with a gap of 4.
  FOffsets.clear();
  for (float fraction : ACompoundArray)
    FOffsets.push_back(fraction * Width());
}

void TdxDoubleBorderPainter::DrawHorizontalBorder(TdxAlphaColor AColor, const TdxPointF& ALeftPoint,
                                                  float AWidth) {
  DrawHorizontalLines(AColor, FOffsets, ALeftPoint, AWidth);
}

void TdxDoubleBorderPainter::DrawVerticalBorder(TdxAlphaColor AColor, const TdxPointF& ATopPoint,
                                                float AHeight) {
  DrawVerticalLines(AColor, FOffsets, ATopPoint, AHeight);
}

// ---- Exporter record -------------------------------------------------------------------

TdxGraphicsDocumentLayoutExporterTableBorder::TdxGraphicsDocumentLayoutExporterTableBorder(
    TdxPainter* APainter, TdxRichEditPatternLinePainter* AHorizontalLinePainter,
    TdxRichEditPatternLinePainter* AVerticalLinePainter, TdxDocumentModel* ADocumentModel,
    const TRect& ABounds)
    : FPainter(APainter), FHorizontalLinePainter(AHorizontalLinePainter),
      FVerticalLinePainter(AVerticalLinePainter), FDocumentModel(ADocumentModel), FBounds(ABounds) {
}

// Uses empty bounds, so corner coordinates are taken as they are, without a shift.
TdxGraphicsDocumentLayoutExporterTableBorder::TdxGraphicsDocumentLayoutExporterTableBorder(
    TdxPainter* APainter, TdxRichEditPatternLinePainter* AHorizontalLinePainter,
    TdxRichEditPatternLinePainter* AVerticalLinePainter, TdxDocumentModel* ADocumentModel)
    : TdxGraphicsDocumentLayoutExporterTableBorder(APainter, AHorizontalLinePainter,
                                                   AVerticalLinePainter, ADocumentModel, TRect{}) {}

// Style and width come from ABorder, but DrawBorder reads the colour from the border in the view
// info, so both arguments must describe the same border. The view info must not be null.
void TdxGraphicsDocumentLayoutExporterTableBorder::ExportTableBorder(
    const TdxBorderInfo* ABorder, const TRect& ACellBounds,
    const TdxDocumentModelUnitToLayoutUnitConverter& AConverter,
    const TdxTableBorderViewInfoBase* AViewInfo) {
  if (!ABorder)
    return;
  // These three styles mean that there is nothing to draw.
  const TdxBorderLineStyle style = ABorder->Style();
  if (style == TdxBorderLineStyle::Nil || style == TdxBorderLineStyle::None ||
      style == TdxBorderLineStyle::Disabled)
    return;
  const float width = AConverter.ToLayoutUnits(
      static_cast<float>(TdxTableBorderCalculator::GetActualWidth(ABorder)));
  // The array holds a start and an end for each band: four entries select the double painter and
  // six the triple one. Any other length is drawn as one line.
  const std::vector<float> compound = TdxTableBorderCalculator::GetDrawingCompoundArray(ABorder);
  // The border painter keeps a plain pointer to this wrapper. Declared first, the wrapper is
  // destroyed last and stays valid for the painter's whole life.
  TdxGraphicsPainterWrapper wrapper(FPainter, FHorizontalLinePainter, FVerticalLinePainter);
  std::unique_ptr<TdxTableBorderPainter> painter;
  if (compound.size() == 4)
    painter = std::make_unique<TdxDoubleBorderPainter>(&wrapper, compound, width);
  else if (compound.size() == 6)
    painter = std::make_unique<TdxTripleBorderPainter>(&wrapper, compound, width);
  else {
    // Stays null for the single style, or when the model or either line painter is absent, and the
    // border is then filled solid. The repository's line is borrowed, not owned.
    TdxUnderline* pattern = nullptr;
    if (style != TdxBorderLineStyle::Single && FDocumentModel && FHorizontalLinePainter &&
        FVerticalLinePainter)
      pattern = FDocumentModel->BorderLineRepository()->GetCharacterLineByType(style);
    painter = std::make_unique<TdxSingleBorderPainter>(&wrapper, width, pattern);
  }
  painter->DrawBorder(AViewInfo, ACellBounds);
}

// A null corner or one of the none-line kind draws nothing. Coordinates are relative to the bounds
// given at construction: with Left at 100, an AX of 20 is drawn at 120. ExportTableBorder adds no
// such shift to its cell bounds.
void TdxGraphicsDocumentLayoutExporterTableBorder::ExportTableBorderCorner(
    const TdxCornerViewInfoBase* ACorner, int32_t AX, int32_t AY) {
  if (!ACorner || dynamic_cast<const TdxNoneLineCornerViewInfo*>(ACorner))
    return;
  TdxGraphicsPainterWrapper wrapper(FPainter, FHorizontalLinePainter, FVerticalLinePainter);
  TdxTableCornerPainter painter;
  painter.DrawCorner(&wrapper, static_cast<float>(AX + FBounds.Left),
                     static_cast<float>(AY + FBounds.Top), ACorner);
}

} // namespace zendrel
