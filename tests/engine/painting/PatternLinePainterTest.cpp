/*
 * Checks how underlines and strikeouts turn into pen lines, dash patterns and zigzags,
 * horizontally and vertically. A line object is handed a pattern line painter and calls back into
 * it, and that painter draws through the recording painter, whose log is compared as text. Bounds
 * give both position and thickness: the extent across the line sets the pen width or the wave
 * height. The last test draws on a bitmap instead, to show that the dash numbers come out as whole
 * pixels.
 */
#include "engine/painting/PatternLinePainter.h"

#include <gtest/gtest.h>

#include "engine/painting/RecordingPainter.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"

namespace zendrel {
namespace {

constexpr TdxAlphaColor PatternBlack = 0xFF000000;

// Document units at 96 dpi: one pixel is 3.125 units.
struct Lines {
  // Converter and Painter come before the two line painters that take their addresses, so they are
  // built earlier and destroyed later.
  TdxDocumentLayoutUnitConverter Converter{TdxDocumentLayoutUnit::Document, 96};
  TdxRecordingPainter Painter;
  TdxRichEditHorizontalPatternLinePainter Horizontal{&Painter, &Converter};
  TdxRichEditVerticalPatternLinePainter Vertical{&Painter, &Converter};
};

TEST(PatternLinePainterTest, PatternsAreScreenPixelsInLayoutUnits) {
  Lines l;
  const TdxPatternLinePainterParameters* p = l.Horizontal.Parameters();
  // In pixels, dots are 2 on and 2 off, dashes 8 and 4, long dashes 16 and 8, and the column break
  // 2 and 4, each multiplied by 3.125.
  EXPECT_EQ(p->DotPattern(), (TdxPattern{6.25f, 6.25f}));
  EXPECT_EQ(p->DashPattern(), (TdxPattern{25, 12.5f}));
  EXPECT_EQ(p->LongDashPattern(), (TdxPattern{50, 25}));
  EXPECT_EQ(p->PixelPenWidth(), 3.125f);
  EXPECT_EQ(p->PixelStep(), 6.25f);
  EXPECT_EQ(l.Horizontal.ColumnBreakPattern(), (TdxPattern{6.25f, 12.5f}));
  // One set per direction and unit, shared by every painter.
  Lines other;
  // Compares addresses, not contents: a second painter of the same direction and unit gets the
  // very same object.
  EXPECT_EQ(other.Horizontal.Parameters(), p);
  EXPECT_NE(other.Vertical.Parameters(), p);
}

// Every pattern line painter, of either direction, shares one graphics.
TEST(PatternLinePainterTest, EveryPainterSharesOneGraphics) {
  Lines l;
  Lines other;
  // Checked first because two null pointers would also compare equal below.
  ASSERT_NE(l.Horizontal.SharedGraphics(), nullptr);
  EXPECT_EQ(other.Vertical.SharedGraphics(), l.Horizontal.SharedGraphics());
}

TEST(PatternLinePainterTest, UnderlinesDrawTheirPatterns) {
  struct TCase {
    const char* Name;
    TdxUnderline* Line;
    TdxRectF Bounds;
    const char* Log;
  };
  TdxUnderlineSingle single;
  TdxUnderlineDotted dotted;
  TdxUnderlineThickDotted thickDotted;
  TdxUnderlineDouble doubleLine;
  TdxUnderlineWave wave;
  TdxUnderlineHeavyWave heavyWave;
  // Pen dashes are counted in pen widths, so a 6.25-unit dot is 6.25 / 3 = 2.08333 for a 3-unit
  // pen and 1 for a 6.25-unit pen. The double line fits two 2-unit pens into the 8-unit height,
  // centred at 11 and 17 so that their outer edges meet the bounds. A wave no longer than one step
  // logs nothing.
  const TCase cases[] = {
      {"single", &single, {0, 10, 100, 13}, "DrawLine pen(FF000000 3) 0,10 100,10\n"},
      // Dashes of 2 pixels whatever the thickness: the pen counts in widths.
      {"dotted",
       &dotted,
       {0, 10, 100, 13},
       "DrawLine pen(FF000000 3 dash 2.08333,2.08333) 0,10 100,10\n"},
      {"thick dotted",
       &thickDotted,
       {0, 10, 100, 16.25f},
       "DrawLine pen(FF000000 6.25 dash 1,1) 0,10 100,10\n"},
      {"double",
       &doubleLine,
       {0, 10, 100, 18},
       "DrawLine pen(FF000000 2) 0,11 100,11\nDrawLine pen(FF000000 2) 0,17 100,17\n"},
      // 1 pixel high becomes 2, the step is 2 pixels: 3 points over 2.5 steps.
      {"wave",
       &wave,
       {0, 10, 15.625f, 13.125f},
       "DrawLines pen(FF000000 0) 0,10 6.25,16.25 12.5,10\n"},
      {"heavy wave",
       &heavyWave,
       {0, 10, 15.625f, 16.25f},
       "DrawLines pen(FF000000 6.25) 0,10 6.25,16.25 12.5,10\n"},
      {"one step of wave", &wave, {0, 10, 6.25f, 16.25f}, ""},
  };
  for (const TCase& c : cases) {
    // A fresh set for each case, so the log holds the output of one line only.
    Lines l;
    // The cast picks the underline side of the painter; the same object also serves as a strikeout
    // painter.
    c.Line->Draw(static_cast<IdxUnderlinePainter*>(&l.Horizontal), c.Bounds, PatternBlack);
    EXPECT_EQ(l.Painter.Log(), c.Log) << c.Name;
  }
}

TEST(PatternLinePainterTest, DoubleWavesAndStrikeouts) {
  Lines l;
  TdxUnderlineDoubleWave doubleWave;
  // The 12.5-unit height holds two waves of 6.25, the second starting 6.25 lower. The length of 20
  // is 3.2 steps of 6.25, which gives four points, the last at 18.75.
  doubleWave.Draw(static_cast<IdxUnderlinePainter*>(&l.Horizontal), TdxRectF{0, 0, 20, 12.5f},
                  PatternBlack);
  EXPECT_EQ(l.Painter.Log(), "DrawLines pen(FF000000 0) 0,0 6.25,6.25 12.5,0 18.75,6.25\n"
                             "DrawLines pen(FF000000 0) 0,6.25 6.25,12.5 12.5,6.25 18.75,12.5\n");
  l.Painter.ClearLog();
  TdxStrikeoutDouble strikeout;
  // Same geometry as the double underline: 8 units high, with 2-unit pens centred at 1 and 7.
  strikeout.Draw(static_cast<IdxStrikeoutPainter*>(&l.Horizontal), TdxRectF{0, 0, 50, 8},
                 PatternBlack);
  EXPECT_EQ(l.Painter.Log(),
            "DrawLine pen(FF000000 2) 0,1 50,1\nDrawLine pen(FF000000 2) 0,7 50,7\n");
}

TEST(PatternLinePainterTest, VerticalLinesMatchHorizontalOnes) {
  Lines l;
  TdxUnderlineDashed dashed;
  dashed.Draw(static_cast<IdxUnderlinePainter*>(&l.Horizontal), TdxRectF{0, 10, 100, 13},
              PatternBlack);
  // The bounds have x and y swapped. The thickness is now the width, 13 - 10 = 3, so the dashes
  // are again 25 / 3 and 12.5 / 3, and the line runs down the left edge at x 10.
  dashed.Draw(static_cast<IdxUnderlinePainter*>(&l.Vertical), TdxRectF{10, 0, 13, 100},
              PatternBlack);
  EXPECT_EQ(l.Painter.Log(), "DrawLine pen(FF000000 3 dash 8.33333,4.16667) 0,10 100,10\n"
                             "DrawLine pen(FF000000 3 dash 8.33333,4.16667) 10,0 10,100\n");
  l.Painter.ClearLog();
  TdxUnderlineWave wave;
  wave.Draw(static_cast<IdxUnderlinePainter*>(&l.Vertical), TdxRectF{10, 0, 16.25f, 15.625f},
            PatternBlack);
  EXPECT_EQ(l.Painter.Log(), "DrawLines pen(FF000000 0) 10,0 16.25,6.25 10,12.5\n");
}

TEST(PatternLinePainterTest, ADottedLineLeavesTwoPixelGapsOnTheSurface) {
  auto image = Bitmap::Create(40, 10, 0xFFFFFFFF);
  image->SetResolution(96, 96);
  TdxGraphics graphics(image.get());
  TdxDocumentLayoutUnitConverter converter(TdxDocumentLayoutUnit::Document, 96);
  TdxGraphicsToLayoutUnitsModifier modifier(&graphics, &converter);
  TdxGdiPlusPainter painter(&graphics);
  TdxRichEditHorizontalPatternLinePainter lines(&painter, &converter);
  TdxUnderlineDotted dotted;
  // The line is 3.125 units thick, one pixel, and its top at 6.25 is pixel row 2, the row read
  // below.
  dotted.Draw(static_cast<IdxUnderlinePainter*>(&lines), TdxRectF{0, 6.25f, 100, 9.375f},
              PatternBlack);
  std::string row;
  // Twelve pixels are three full periods of two dark and two light ones, well inside the 32-pixel
  // line.
  for (int32_t x = 0; x < 12; ++x)
    row += image->Pixel(x, 2) == PatternBlack ? '#' : '.';
  EXPECT_EQ(row, "##..##..##..");
}

} // namespace
} // namespace zendrel
