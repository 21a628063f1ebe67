/*
 * Checks the bricks a printed report is made of: solid, patterned and wavy lines, and text held as
 * glyphs. The factories are tested through the one-line dump of the brick they return, and the
 * geometry through the dashes and zigzag points computed from a rectangle. Text bricks are written
 * to a memory stream and read back, including from data whose glyph count is wrong. The last test
 * renders a double line into a bitmap and looks at its pixels.
 */
#include <gtest/gtest.h>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/printing/PrintingBricks.h"
#include "platform/core/CoreExceptions.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"
#include "platform/io/ObjectStream.h"
#include "platform/io/Stream.h"

namespace zendrel::test {
namespace {

using U = TdxRichEditUnderlineType;

// Kind and what the kind adds, as the report dump writes it.
std::string DumpOf(const TdxReportItem* AItem) {
  std::string result;
  AItem->Dump(result, nullptr, 0);
  // Cuts off the line end that closes the dump, so that the expected texts need none.
  return result.substr(0, result.size() - 1);
}

TEST(PrintingBricksTest, EachUnderlineTypeGivesItsBrick) {
  struct {
    // A plain int, so that 99, which has no line style of its own, can be tried too; like 0 it
    // gives the bare Line brick. Types 10 to 14 repeat the patterns of 2 to 5 and 8 at thickness
    // 2.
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
  // The size runs across the line, not along it. A double line needs 3: a stripe, a gap and a
  // stripe.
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
  // The first dash ends at 35 and the gap of 12 leads to 47. A full dash would reach 72, so it is
  // cut at the right edge, 60.
  EXPECT_EQ(dashes[1], (TRect{47, 0, 60, 3}));
  TdxPatternLineBrick vertical({2, 2}, 1, false);
  vertical.SetBounds(TRect{0, 0, 2, 10});
  // At 96 dpi the pattern needs no scaling: dashes start at 0, 4 and 8, and the third ends exactly
  // at the bottom edge.
  const std::vector<TRect> down = vertical.Dashes(96);
  ASSERT_EQ(down.size(), 3u);
  EXPECT_EQ(down[2], (TRect{0, 8, 2, 10}));
}

TEST(PrintingBricksTest, AWaveHasOnePointPerStepBeforeTheRightEdge) {
  TdxWavyLineBrick wave(1, true);
  // The step equals the rectangle's height, here 3, so x runs 0, 3, 6, 9 while y alternates
  // between 0 and 3.
  const std::vector<TPoint> points = wave.ZigZag(TRect{0, 0, 10, 3});
  ASSERT_EQ(points.size(), 4u); // ceil(10 / 3)
  EXPECT_EQ(points[0], (TPoint{0, 0}));
  EXPECT_EQ(points[1], (TPoint{3, 3}));
  EXPECT_EQ(points[3], (TPoint{9, 3}));
  EXPECT_EQ(wave.ZigZag(TRect{0, 0, 2, 3}).size(), 1u);
  // 9 divides evenly by 3, and the point that would fall on the right edge itself is left out: 0,
  // 3 and 6 remain.
  EXPECT_EQ(wave.ZigZag(TRect{0, 0, 9, 3}).size(), 3u);
  TdxWavyLineBrick down(1, false);
  // Turned downwards the step is the width, 4, giving y 0, 4 and 8 within a height of 9.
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
  // The count of 2 decides how many glyphs are taken, not the three characters or the longer
  // arrays.
  brick.SetText(u"abc", glyphs, widths, 2);
  EXPECT_TRUE(brick.HasText());
  EXPECT_EQ(brick.Glyphs(), (std::vector<uint32_t>{5, 6}));
  brick.SetBounds(TRect{0, 0, 30, 10});
  // Multiplies by 3/2. The advance 11 becomes 16.5 and is rounded up to 17.
  brick.Scale(3, 2);
  EXPECT_EQ(brick.GlyphWidths(), (std::vector<int32_t>{15, 17}));
  EXPECT_EQ(brick.Bounds(), (TRect{0, 0, 45, 15}));
  // Setting text without glyphs drops the earlier ones. HasText asks about glyphs, so it is false
  // although the string is not empty.
  brick.SetText(u"abc");
  EXPECT_FALSE(brick.HasText());
}

TEST(PrintingBricksTest, ATextBrickStoresItsGlyphsAfterTheBaseDataAndReadsThemBack) {
  TdxOfficeTextBrick brick;
  // 70000 does not fit in 16 bits and one advance below is negative, so a narrower or unsigned
  // stored form would show up here.
  const uint32_t glyphs[] = {36, 70000, 3};
  const int32_t widths[] = {120, -4, 95};
  brick.SetText(u"A\u00E9b", glyphs, widths, 3);
  brick.SetBounds(TRect{-5, 10, 300, 60});
  brick.SetColor(0xFF102030);
  brick.SetFontIndex(2);
  brick.SetTransparent(true);
  MemoryStream stream;
  ObjectWriter writer(stream);
  brick.WriteData(writer);

  // The layout: the base data, then the count, the glyphs, the advances, the
  // text.
  stream.SetPosition(0);
  ObjectReader reader(stream);
  // Fields carry no names in the stream, so their order is the format: the four edges, the colour,
  // the font index, then two booleans. A change in WriteData needs the same change in ReadData.
  for (int64_t expected :
       {int64_t{-5}, int64_t{10}, int64_t{300}, int64_t{60}, int64_t{0xFF102030}, int64_t{2}})
    EXPECT_EQ(reader.ReadInteger(), expected);
  EXPECT_TRUE(reader.ReadBoolean());
  EXPECT_FALSE(reader.ReadBoolean());
  for (int64_t expected : {3, 36, 70000, 3, 120, -4, 95})
    EXPECT_EQ(reader.ReadInteger(), expected);
  EXPECT_EQ(reader.ReadString(), u"A\u00E9b");
  // Nothing may follow the text; leftover data would mean a field this test does not know.
  EXPECT_EQ(reader.Remaining(), 0);

  // The same reader goes on from the start of the stream, so position must be reset before the
  // second pass.
  stream.SetPosition(0);
  TdxOfficeTextBrick copy;
  copy.ReadData(reader);
  EXPECT_EQ(copy.Text(), brick.Text());
  EXPECT_EQ(copy.Glyphs(), brick.Glyphs());
  EXPECT_EQ(copy.GlyphWidths(), brick.GlyphWidths());
  EXPECT_EQ(copy.Bounds(), brick.Bounds());
  EXPECT_EQ(copy.Color(), brick.Color());
  EXPECT_EQ(copy.FontIndex(), 2);
  EXPECT_TRUE(copy.Transparent());
  EXPECT_FALSE(copy.HasCellSides());
}

// Stored data that lies about its glyphs is refused, not trusted.
TEST(PrintingBricksTest, StoredGlyphsBeyondTheDataAreAFormatError) {
  const struct {
    int64_t Count;
    int32_t Glyphs;
  } rows[] = {{1000000000, 1}, {-1, 0}, {2, 1}};
  // A count far beyond the data, a negative one, and one too high by a single glyph.
  for (const auto& row : rows) {
    MemoryStream stream;
    ObjectWriter writer(stream);
    // The qualified call writes the base data alone, so that the count and glyphs after it can be
    // made up by hand.
    TdxOfficeTextBrick().TdxReportItem::WriteData(writer);
    writer.WriteInteger(row.Count);
    // Two integers for each glyph, its number and its advance. With a count of 2 and one glyph
    // stored, both integers are used up as glyph numbers and the advances are missing.
    for (int32_t i = 0; i < 2 * row.Glyphs; ++i)
      writer.WriteInteger(1);
    stream.SetPosition(0);
    ObjectReader reader(stream);
    TdxOfficeTextBrick brick;
    // Caught by hand instead of with EXPECT_THROW, so that the message can be compared as well.
    try {
      brick.ReadData(reader);
      ADD_FAILURE() << "nothing raised for " << row.Count;
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), u"Invalid stream format");
    }
    // A failed read must not leave the brick with some of the glyphs.
    EXPECT_FALSE(brick.HasText());
  }
}

// The stripes of a double line, drawn: one stripe, a gap, one stripe.
TEST(PrintingBricksTest, ASolidLineDrawsItsStripes) {
  TdxReport report;
  auto* line = report.Root()->Add<TdxSolidLineBrick>(2);
  line->SetBounds(TRect{0, 0, 10, 9});
  line->SetColor(0xFF000000);
  auto image = Bitmap::Create(10, 9, 0xFFFFFFFF);
  {
    // The graphics lives in its own block, so it is gone before the pixels are read.
    TdxGraphics graphics(image.get());
    TdxReportRenderContext context;
    context.Graphics = &graphics;
    report.Root()->DrawNestedDataItems(context);
  }
  auto dark = [&](int32_t AY) { return (image->Pixel(5, AY) & 0xFFFFFF) == 0; };
  // Nine pixel rows split into three bands of three; 1, 4 and 7 are their middles, away from the
  // edges.
  EXPECT_TRUE(dark(1));
  EXPECT_FALSE(dark(4));
  EXPECT_TRUE(dark(7));
}

} // namespace
} // namespace zendrel::test
