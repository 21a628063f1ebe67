#include <gtest/gtest.h>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/printing/PrintingBricks.h"
#include "platform/Graphics.h"
#include "platform/Imaging.h"

namespace zendrel::test {
namespace {

using U = TdxRichEditUnderlineType;

// Kind and what the kind adds, as the report dump writes it.
std::string DumpOf(const TdxReportItem* AItem) {
  std::string result;
  AItem->Dump(result, nullptr, 0);
  return result.substr(0, result.size() - 1);
}

TEST(PrintingBricksTest, EachUnderlineTypeGivesItsBrick) {
  struct {
    int Type;
    const char* Dump;
  } cases[] = {
      {0, "Line [0,0,0,0]"},
      {1, "SolidLine [0,0,0,0] lines=1"},
      {2, "PatternLine [0,0,0,0] pattern=2,2 thickness=1"},
      {3, "PatternLine [0,0,0,0] pattern=8,4 thickness=1"},
      {4, "PatternLine [0,0,0,0] pattern=8,2,3,2 thickness=1"},
      {5, "PatternLine [0,0,0,0] pattern=6,2,2,2,2,2 thickness=1"},
      {6, "SolidLine [0,0,0,0] lines=2"},
      {7, "WavyLine [0,0,0,0] width=2"},
      {8, "PatternLine [0,0,0,0] pattern=16,8 thickness=1"},
      // Two thin lines, not one thick one.
      {9, "SolidLine [0,0,0,0] lines=2"},
      {10, "PatternLine [0,0,0,0] pattern=2,2 thickness=2"},
      {11, "PatternLine [0,0,0,0] pattern=8,4 thickness=2"},
      {12, "PatternLine [0,0,0,0] pattern=8,2,3,2 thickness=2"},
      {13, "PatternLine [0,0,0,0] pattern=6,2,2,2,2,2 thickness=2"},
      {14, "PatternLine [0,0,0,0] pattern=16,8 thickness=2"},
      {15, "DoubleWavyLine [0,0,0,0] width=1"},
      {16, "WavyLine [0,0,0,0] width=1"},
      {17, "PatternLine [0,0,0,0] pattern=8,2 thickness=1"},
      {99, "Line [0,0,0,0]"},
  };
  TdxReportCell parent;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Type);
    TdxLineBrick* brick = TdxLineBrick::CreateUnderlineBrick(&parent, U(c.Type), true);
    EXPECT_EQ(brick->Parent(), &parent);
    EXPECT_EQ(DumpOf(brick), c.Dump);
  }
  // Vertical lines only for patterns and waves.
  EXPECT_EQ(DumpOf(TdxLineBrick::CreateUnderlineBrick(&parent, U::Dotted, false)),
            "PatternLine [0,0,0,0] pattern=2,2 thickness=1 vertical");
  EXPECT_EQ(DumpOf(TdxLineBrick::CreateUnderlineBrick(&parent, U::Single, false)),
            "SolidLine [0,0,0,0] lines=1");
  // Strikeouts: one line, two lines, nothing.
  using S = TdxRichEditStrikeoutType;
  EXPECT_EQ(DumpOf(TdxLineBrick::CreateStrikeoutBrick(&parent, S::Single)),
            "SolidLine [0,0,0,0] lines=1");
  EXPECT_EQ(DumpOf(TdxLineBrick::CreateStrikeoutBrick(&parent, S::Double)),
            "SolidLine [0,0,0,0] lines=2");
  EXPECT_EQ(DumpOf(TdxLineBrick::CreateStrikeoutBrick(&parent, S::None)), "Line [0,0,0,0]");
}

TEST(PrintingBricksTest, PatternSizes) {
  TdxReportCell parent;
  struct {
    U Type;
    int32_t Size;
  } cases[] = {{U::None, 0},        {U::Single, 1}, {U::Double, 3},    {U::Dotted, 1},
               {U::ThickDashed, 2}, {U::Wave, 3},   {U::DoubleWave, 5}};
  for (const auto& c : cases)
    EXPECT_EQ(TdxLineBrick::CreateUnderlineBrick(&parent, c.Type, true)->GetPatternSize(), c.Size)
        << int(c.Type);
}

TEST(PrintingBricksTest, APatternStartsWithADashAndIsCutAtTheEdge) {
  // 8 and 4 of 1/96 inch are 25 and 12 of 1/300 inch.
  TdxPatternLineBrick brick({8, 4}, 1, true);
  brick.SetBounds(TRect{10, 0, 60, 3});
  const std::vector<TRect> dashes = brick.Dashes(300);
  ASSERT_EQ(dashes.size(), 2u);
  EXPECT_EQ(dashes[0], (TRect{10, 0, 35, 3}));
  EXPECT_EQ(dashes[1], (TRect{47, 0, 60, 3}));
  TdxPatternLineBrick vertical({2, 2}, 1, false);
  vertical.SetBounds(TRect{0, 0, 2, 10});
  const std::vector<TRect> down = vertical.Dashes(96);
  ASSERT_EQ(down.size(), 3u);
  EXPECT_EQ(down[2], (TRect{0, 8, 2, 10}));
}

TEST(PrintingBricksTest, AWaveHasOnePointPerStepBeforeTheRightEdge) {
  TdxWavyLineBrick wave(1, true);
  const std::vector<TPoint> points = wave.ZigZag(TRect{0, 0, 10, 3});
  ASSERT_EQ(points.size(), 4u); // ceil(10 / 3)
  EXPECT_EQ(points[0], (TPoint{0, 0}));
  EXPECT_EQ(points[1], (TPoint{3, 3}));
  EXPECT_EQ(points[3], (TPoint{9, 3}));
  EXPECT_EQ(wave.ZigZag(TRect{0, 0, 2, 3}).size(), 1u);
  EXPECT_EQ(wave.ZigZag(TRect{0, 0, 9, 3}).size(), 3u);
  TdxWavyLineBrick down(1, false);
  const std::vector<TPoint> vertical = down.ZigZag(TRect{0, 0, 4, 9});
  ASSERT_EQ(vertical.size(), 3u);
  EXPECT_EQ(vertical[1], (TPoint{4, 4}));
}

TEST(PrintingBricksTest, AnEmptyTextBrickHoldsNoGlyphs) {
  TdxOfficeTextBrick brick;
  brick.SetText(u"");
  EXPECT_FALSE(brick.HasText());
  const uint32_t glyphs[] = {5, 6, 7};
  const int32_t widths[] = {10, 11, 12};
  brick.SetText(u"abc", glyphs, widths, 2);
  EXPECT_TRUE(brick.HasText());
  EXPECT_EQ(brick.Glyphs(), (std::vector<uint32_t>{5, 6}));
  brick.SetBounds(TRect{0, 0, 30, 10});
  brick.Scale(3, 2);
  EXPECT_EQ(brick.GlyphWidths(), (std::vector<int32_t>{15, 17}));
  EXPECT_EQ(brick.Bounds(), (TRect{0, 0, 45, 15}));
  brick.SetText(u"abc");
  EXPECT_FALSE(brick.HasText());
}

// The stripes of a double line, drawn: one stripe, a gap, one stripe.
TEST(PrintingBricksTest, ASolidLineDrawsItsStripes) {
  TdxReport report;
  auto* line = report.Root()->Add<TdxSolidLineBrick>(2);
  line->SetBounds(TRect{0, 0, 10, 9});
  line->SetColor(0xFF000000);
  auto image = Bitmap::Create(10, 9, 0xFFFFFFFF);
  {
    TdxGraphics graphics(image.get());
    TdxReportRenderContext context;
    context.Graphics = &graphics;
    report.Root()->DrawNestedDataItems(context);
  }
  auto dark = [&](int32_t AY) { return (image->Pixel(5, AY) & 0xFFFFFF) == 0; };
  EXPECT_TRUE(dark(1));
  EXPECT_FALSE(dark(4));
  EXPECT_TRUE(dark(7));
}

} // namespace
} // namespace zendrel::test
