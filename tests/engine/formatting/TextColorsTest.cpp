#include "engine/formatting/TextColors.h"

#include <gtest/gtest.h>

namespace zendrel {
namespace {

TEST(TextColorsTest, AutomaticTextIsDarkOnLightBackgroundsAndLightOnDarkOnes) {
  const TdxTextColors colors = TdxTextColors::FromSkinColors(0xFFFFFFFF, 0xFF000000);
  EXPECT_EQ(colors.DarkBoundary(), 3982098);
  struct Case {
    TdxAlphaColor Back, Fore, Expected;
  };
  const Case cases[] = {
      {0, 0, 0xFF000000},                   // no background: dark
      {0xFF000000, 0, 0xFFFFFFFF},          // black background: light
      {0xFFFFFFFF, 0, 0xFF000000},          //
      {0xFF000000, 0xFF000001, 0xFF000001}, // a set colour is never replaced
      {0xFF808080, 0, 0xFF000000},          //
  };
  for (const Case& c : cases)
    EXPECT_EQ(CalculateActualTextColor(c.Back, c.Fore, colors), c.Expected) << std::hex << c.Back;
  // A background exactly at the boundary counts as light: dark text.
  const TdxAlphaColor grey = 0xFF808080;
  const TdxTextColors boundary(0, 1, 2, TdxTextColors::Brightness(grey));
  EXPECT_EQ(CalculateActualTextColor(grey, 0, boundary), 2u);
  EXPECT_EQ(CalculateActualTextColor(0xFF7F7F7F, 0, boundary), 1u);
}

TEST(TextColorsTest, TheBoundaryPutsTheGivenBackgroundOnItsOwnSide) {
  const TdxTextColors dark = TdxTextColors::FromSkinColors(0xFF101010, 0xFFF0F0F0);
  EXPECT_EQ(dark.LightTextColor(), 0xFFF0F0F0u);
  EXPECT_EQ(dark.DarkTextColor(), 0xFF000000u);
  EXPECT_LT(TdxTextColors::Brightness(0xFF101010), dark.DarkBoundary());
  const TdxTextColors veryLight = TdxTextColors::FromSkinColors(0xFF202020, 0xFF202020);
  EXPECT_EQ(veryLight.LightTextColor(), 0xFFFFFFFFu) << "equal brightness counts as light";
  EXPECT_GE(TdxTextColors::Brightness(0xFF202020), veryLight.DarkBoundary());
  const TdxTextColors nearlyBlack = TdxTextColors::FromSkinColors(0xFF000000, 0xFFFFFFFF);
  EXPECT_EQ(nearlyBlack.DarkBoundary(), 3982098);
}

TEST(TextColorsTest, AutomaticTextColorsAroundTheBoundary) {
  const TdxTextColors colors = TdxTextColors::FromSkinColors(0xFFFFFFFF, 0xFF000000);
  const uint32_t atBoundary = 0xFF3C3C3C; // brightness 3932160, just below
  const struct {
    uint32_t Back;
    uint32_t Fore;
    uint32_t Expected;
  } rows[] = {
      {0, 0, 0xFF000000},          {0xFF000000, 0, 0xFFFFFFFF},
      {0xFFFFFFFF, 0, 0xFF000000}, {atBoundary, 0, 0xFFFFFFFF},
      {0xFF3D3D3D, 0, 0xFF000000}, {0xFF123456, 0xFF123456, 0xFF123456},
  };
  for (const auto& row : rows)
    EXPECT_EQ(CalculateActualTextColor(row.Back, row.Fore, colors), row.Expected) << row.Back;
  EXPECT_EQ(colors.DarkBoundary(), 3982098);
  // A dark skin: the boundary sits just above its background.
  const TdxTextColors dark = TdxTextColors::FromSkinColors(0xFF202020, 0xFFE0E0E0);
  EXPECT_EQ(dark.LightTextColor(), 0xFFE0E0E0u);
  EXPECT_EQ(dark.DarkTextColor(), 0xFF000000u);
  EXPECT_EQ(CalculateActualTextColor(0xFF202020, 0, dark), 0xFFE0E0E0u);
  // Equal brightness takes the light-background branch.
  EXPECT_EQ(TdxTextColors::FromSkinColors(0xFF808080, 0xFF808080).LightTextColor(), 0xFFFFFFFFu);
}

} // namespace
} // namespace zendrel
