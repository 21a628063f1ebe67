#include "engine/formatting/FormattingDefaults.h"

#include <gtest/gtest.h>

#include "engine/formatting/CharacterFormatting.h"

namespace zendrel {
namespace {

TEST(FormattingDefaultsTest, AutomaticTextColors) {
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

TEST(FormattingDefaultsTest, TheDefaultFontCanBeChanged) {
  EXPECT_EQ(TdxRichEditControlCompatibility::DefaultDoubleFontSize(), 22);
  TdxRichEditControlCompatibility::SetDefaultFontName(u"Arial");
  TdxRichEditControlCompatibility::SetDefaultFontSize(10.75f);
  auto item = TdxCharacterFormattingInfo::CreateDefaultItem();
  TdxRichEditControlCompatibility::SetDefaultFontName(u"Calibri");
  TdxRichEditControlCompatibility::SetDefaultFontSize(11.0f);
  EXPECT_EQ(item->FontName(), u"Arial");
  EXPECT_EQ(item->DoubleFontSize(), 21);
}

} // namespace
} // namespace zendrel
