/*
 * Checks the plain value types behind table measurements: a width, a height and a set of four cell
 * margins. They need no model or cache, so the tests build them directly and compare type, value,
 * equality and clones. Equality and copying depend on the class as well as on the fields, which
 * keeps widths and heights apart.
 */
#include "engine/formatting/UnitInfo.h"

#include <gtest/gtest.h>

namespace zendrel {
namespace {

TEST(UnitInfoTest, FreshValuesAndConstructorOrder) {
  TdxWidthUnitInfo width;
  EXPECT_EQ(width.Type(), TdxWidthUnitType::Nil);
  EXPECT_EQ(width.Value(), 0);
  TdxHeightUnitInfo height;
  EXPECT_EQ(height.Type(), TdxHeightUnitType::Minimum);
  EXPECT_EQ(height.Value(), 0);

  // The two constructors take their arguments in opposite order: a width is (type, value), a
  // height (value, type).
  TdxWidthUnitInfo percent(TdxWidthUnitType::FiftiethsOfPercent, 5000);
  EXPECT_EQ(percent.Type(), TdxWidthUnitType::FiftiethsOfPercent);
  EXPECT_EQ(percent.Value(), 5000);
  TdxHeightUnitInfo exact(300, TdxHeightUnitType::Exact);
  EXPECT_EQ(exact.Type(), TdxHeightUnitType::Exact);
  EXPECT_EQ(exact.Value(), 300);

  // Widths take any sign.
  width.SetValue(-100);
  EXPECT_EQ(width.Value(), -100);
}

TEST(UnitInfoTest, EqualityNeedsTheSameClassTypeAndValue) {
  struct TCase {
    TdxWidthUnitType Type;
    int32_t Value;
    bool Equal;
  };
  const TdxWidthUnitInfo base(TdxWidthUnitType::ModelUnits, 1440);
  for (TCase c : {TCase{TdxWidthUnitType::ModelUnits, 1440, true},
                  TCase{TdxWidthUnitType::FiftiethsOfPercent, 1440, false},
                  TCase{TdxWidthUnitType::ModelUnits, 1441, false}}) {
    TdxWidthUnitInfo other(c.Type, c.Value);
    EXPECT_EQ(base.Equals(&other), c.Equal);
    if (c.Equal) {
      // Equal values must hash alike, or a hash-based lookup would miss an equal item. Unequal
      // values may collide, so nothing is asked of them.
      EXPECT_EQ(base.GetHashCode(), other.GetHashCode());
    }
  }
  EXPECT_FALSE(base.Equals(nullptr));

  // Same ordinals, other class: a width is never a height.
  TdxWidthUnitInfo width(TdxWidthUnitType::Auto, 10);
  TdxHeightUnitInfo height(10, TdxHeightUnitType::Auto);
  EXPECT_FALSE(width.Equals(&height));
  EXPECT_FALSE(height.Equals(&width));
  EXPECT_TRUE(height.Equals(CloneOf(&height).get()));
  TdxHeightUnitInfo exact(10, TdxHeightUnitType::Exact);
  EXPECT_FALSE(height.Equals(&exact));
}

TEST(UnitInfoTest, ClonesKeepTheirClassAndValues) {
  // Both fields differ from a fresh height (Minimum, 0), so a clone that is created but not filled
  // would be noticed.
  TdxHeightUnitInfo height(720, TdxHeightUnitType::Exact);
  std::unique_ptr<TdxHeightUnitInfo> clone = CloneOf(&height);
  EXPECT_EQ(clone->Type(), TdxHeightUnitType::Exact);
  EXPECT_EQ(clone->Value(), 720);

  TdxWidthUnitInfo width;
  width.CopyFrom(&height); // another class: nothing to take
  EXPECT_EQ(width.Type(), TdxWidthUnitType::Nil);
  EXPECT_EQ(width.Value(), 0);
}

TEST(CombinedCellMarginsInfoTest, StartsWithFourUnsetMarginsAndCopiesThem) {
  TdxCombinedCellMarginsInfo fresh;
  const TdxWidthUnitInfo unset;
  for (TdxWidthUnitInfo* side : {&fresh.Top(), &fresh.Left(), &fresh.Right(), &fresh.Bottom()})
    EXPECT_TRUE(side->Equals(&unset));

  // Each side gets its own mark (10, 115 in model units, 120, Auto), so a copy that swaps two
  // sides or drops a type fails.
  TdxCombinedCellMarginsInfo source;
  source.Top().SetValue(10);
  source.Left().SetType(TdxWidthUnitType::ModelUnits);
  source.Left().SetValue(115);
  source.Right().SetValue(120);
  source.Bottom().SetType(TdxWidthUnitType::Auto);

  std::unique_ptr<TdxCombinedCellMarginsInfo> clone = CloneOf(&source);
  EXPECT_EQ(clone->Top().Value(), 10);
  EXPECT_TRUE(clone->Left().Equals(&source.Left()));
  EXPECT_EQ(clone->Right().Value(), 120);
  EXPECT_EQ(clone->Bottom().Type(), TdxWidthUnitType::Auto);

  // The copy owns its margins.
  EXPECT_NE(&clone->Left(), &source.Left());
  // Writing through the clone proves the copy is deep: its left margin becomes 0 while the source
  // still has 115.
  clone->Left().SetValue(0);
  EXPECT_EQ(source.Left().Value(), 115);
}

} // namespace
} // namespace zendrel
