#include "platform/text/NamedColors.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/StringUtils.h"

namespace zendrel {
namespace {

TEST(NamedColorsTest, AColourIsNamedByItsFirstKeyword) {
  struct TCase {
    uint32_t Argb;
    const char* Name;
  };
  // "aqua" and "cyan", "gray" and "grey" are one colour each.
  const TCase cases[] = {{0xFFFF0000, "red"},   {0xFF00FFFF, "aqua"},
                         {0xFF808080, "gray"},  {0xFFFAFAD2, "lightgoldenrodyellow"},
                         {0xFF123456, nullptr}, {0x80FF0000, nullptr},
                         {0x00000000, nullptr}};
  for (const TCase& c : cases) {
    String name;
    EXPECT_EQ(TryGetColorName(c.Argb, name), c.Name != nullptr) << std::hex << c.Argb;
    if (c.Name)
      EXPECT_EQ(ToUtf8(name), c.Name) << std::hex << c.Argb;
  }
}

// The system colours are the desktop palette's, one for each keyword in
// keyword order (none in a program without a GUI application), or the
// colours a test pinned.
TEST(NamedColorsTest, SystemColoursAreTheDesktopsOrPinnedOnes) {
  const auto check = [](const std::vector<TdxSystemColor>& AColors) {
    if (AColors.empty())
      return;
    ASSERT_EQ(AColors.size(), 24u);
    EXPECT_EQ(ToUtf8(AColors.front().Keyword), "activeborder");
    EXPECT_EQ(ToUtf8(AColors.back().Keyword), "windowtext");
  };
  check(CurrentSystemColors());
  SetSystemColors(std::vector<TdxSystemColor>{{u"window", 0xFF000001}});
  const std::vector<TdxSystemColor> pinned = CurrentSystemColors();
  SetSystemColors(std::nullopt);
  ASSERT_EQ(pinned.size(), 1u);
  EXPECT_EQ(ToUtf8(pinned[0].Keyword), "window");
  EXPECT_EQ(pinned[0].Argb, 0xFF000001u);
  check(CurrentSystemColors());
}

} // namespace
} // namespace zendrel
