/*
 * Checks the conversion of an absolute layout coordinate into an offset from the origin that a
 * position type names, horizontally and vertically. Placement supplies one set of page, client and
 * column bounds whose edges mostly differ, so a wrong origin shows up as a wrong number. The first
 * test uses a one-to-one converter, the second one that changes units.
 */
#include "engine/layout/FloatingObjectPositionCalculator.h"

#include <gtest/gtest.h>

#include "engine/units/UnitConverter.h"

namespace zendrel {
namespace {

// Page 0..1000 × 0..2000, client 100..900 × 150..1800, column 300..600 from
// y 170, origin (420, 700); layout units are twips, so offsets read plainly.
TdxFloatingObjectTargetPlacementInfo Placement() {
  TdxFloatingObjectTargetPlacementInfo info;
  info.FPageBounds = TRect{0, 0, 1000, 2000};
  info.FPageClientBounds = TRect{100, 150, 900, 1800};
  info.SetColumnBounds(TRect{300, 170, 600, 1700});
  info.FOriginX = 420;
  info.FOriginY = 700;
  return info;
}

TEST(FloatingObjectPositionCalculatorTest, OffsetsAreMeasuredFromTheOriginOfTheirType) {
  const TdxDocumentModelTwipsToLayoutTwipsConverter converter;
  const TdxFloatingObjectHorizontalPositionCalculator horizontal(&converter);
  using H = TdxRichEditShapeRelativeHorizontalPosition;
  // A coordinate of 500 gives 200 from the column's left edge at 300, and -400 from the right
  // margin, which begins at the client's right edge, 900.
  const std::pair<H, int32_t> xOrigins[] = {
      {H::Page, 0},       {H::Character, 420},   {H::Column, 300},     {H::Margin, 100},
      {H::LeftMargin, 0}, {H::RightMargin, 900}, {H::InsideMargin, 0}, {H::OutsideMargin, 900}};
  for (auto [type, origin] : xOrigins)
    EXPECT_EQ(horizontal.CalculateFloatingObjectOffsetX(type, 500, Placement()), 500 - origin)
        << int(type);

  const TdxFloatingObjectVerticalPositionCalculator vertical(&converter);
  using V = TdxRichEditShapeRelativeVerticalPosition;
  // Margin counts from the column's top, 170, not the client's 150, and BottomMargin from the
  // page's bottom, so 800 becomes -1200.
  const std::pair<V, int32_t> yOrigins[] = {
      {V::Page, 0},      {V::Line, 700},          {V::Paragraph, 700},  {V::Margin, 170},
      {V::TopMargin, 0}, {V::BottomMargin, 2000}, {V::InsideMargin, 0}, {V::OutsideMargin, 0}};
  for (auto [type, origin] : yOrigins)
    EXPECT_EQ(vertical.CalculateFloatingObjectOffsetY(type, 800, Placement()), 800 - origin)
        << int(type);
}

TEST(FloatingObjectPositionCalculatorTest, OffsetsComeBackInModelUnits) {
  const TdxDocumentModelTwipsToLayoutDocumentsConverter converter;
  // The same numbers now count as document units, so an unconverted result would be 300.
  TdxFloatingObjectTargetPlacementInfo info = Placement();
  // 300 document units from the column's left edge are an inch, 1440 twips.
  EXPECT_EQ(TdxFloatingObjectHorizontalPositionCalculator(&converter)
                .CalculateFloatingObjectOffsetX(TdxRichEditShapeRelativeHorizontalPosition::Column,
                                                600, info),
            1440);
}

} // namespace
} // namespace zendrel
