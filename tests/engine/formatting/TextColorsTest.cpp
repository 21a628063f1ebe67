/*
 * Checks how a text colour is chosen from a background, a set foreground and a brightness
 * boundary, and how FromSkinColors derives that boundary and the two automatic colours from a
 * skin's background and text.
 */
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
  // A foreground of 0 stands for automatic text, the case in which the background decides.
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
  // 1 and 2 serve as marker colours for light and dark text, so the result tells which branch was
  // taken. One step darker per channel, 0x7F7F7F, already falls below the boundary.
  const TdxTextColors boundary(0, 1, 2, TdxTextColors::Brightness(grey));
  EXPECT_EQ(CalculateActualTextColor(grey, 0, boundary), 2u);
  EXPECT_EQ(CalculateActualTextColor(0xFF7F7F7F, 0, boundary), 1u);
}

TEST(TextColorsTest, TheBoundaryPutsTheGivenBackgroundOnItsOwnSide) {
  const TdxTextColors dark = TdxTextColors::FromSkinColors(0xFF101010, 0xFFF0F0F0);
  EXPECT_EQ(dark.LightTextColor(), 0xFFF0F0F0u);
  EXPECT_EQ(dark.DarkTextColor(), 0xFF000000u);
  EXPECT_LT(TdxTextColors::Brightness(0xFF101010), dark.DarkBoundary());
  // With equal colours the background counts as the light one, so the boundary may not lie above
  // its brightness.
  const TdxTextColors veryLight = TdxTextColors::FromSkinColors(0xFF202020, 0xFF202020);
  EXPECT_EQ(veryLight.LightTextColor(), 0xFFFFFFFFu) << "equal brightness counts as light";
  EXPECT_GE(TdxTextColors::Brightness(0xFF202020), veryLight.DarkBoundary());
  const TdxTextColors nearlyBlack = TdxTextColors::FromSkinColors(0xFF000000, 0xFFFFFFFF);
  EXPECT_EQ(nearlyBlack.DarkBoundary(), 3982098);
}

} // namespace
} // namespace zendrel
