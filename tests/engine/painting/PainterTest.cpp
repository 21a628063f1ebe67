/*
 * Exercises the painters against a small bitmap, a glyph run recorder and a text log, covering
 * pixel snapping, rotation, clipping, colour locking and text drawing. Most cases build a
 * DocumentSurface, whose modifier makes the graphics take document units, and then read the result
 * back from the bitmap in pixels. So bounds passed to a painter and areas passed to CountPixels
 * differ by a factor of 3.125. Cases that need the exact spacing of text wrap a painter in
 * RunRecorder, which notes the advances and still draws. Rotations are pushed and popped in pairs,
 * and the state after the pop is often part of the check.
 */
#include "engine/painting/Painter.h"

#include <gtest/gtest.h>

#include "engine/painting/RecordingPainter.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/FontCache.h"
#include "platform/drawing/Imaging.h"
#include "platform/drawing/QtFontBackend.h"
#include "tests/engine/layout/MeasuringTestSupport.h"

namespace zendrel {
namespace {

constexpr TdxAlphaColor White = 0xFFFFFFFF;
constexpr TdxAlphaColor Black = 0xFF000000;
constexpr TdxAlphaColor Red = 0xFFFF0000;

// A 96-dpi picture drawn on in document units (one pixel is 3.125 units).
struct DocumentSurface {
  // The body runs after all members are built, so the modifier is made once the graphics, the
  // converter and the 96-dpi resolution are in place.
  DocumentSurface() {
    Image->SetResolution(96, 96);
    Modifier = std::make_unique<TdxGraphicsToLayoutUnitsModifier>(&Graphics, &Converter);
  }
  std::unique_ptr<Bitmap> Image = Bitmap::Create(200, 200, White);
  TdxGraphics Graphics{Image.get()};
  TdxDocumentLayoutUnitConverter Converter{TdxDocumentLayoutUnit::Document, 96};
  // Declared last so that it is destroyed first, while the graphics and the converter it was given
  // still exist.
  std::unique_ptr<TdxGraphicsToLayoutUnitsModifier> Modifier;
};

// The Liberation fonts in document units at 96 dpi.
struct LiberationFonts {
  static std::vector<String> Files() {
    return {u"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"};
  }
  TdxFontCache Cache{TdxDocumentLayoutUnit::Document, 96, std::make_unique<QtFontBackend>(Files())};
  // Looked up through Cache in its initializer, so Cache has to stay declared above it.
  TdxFontInfo* Font = Cache[Cache.CalcFontIndex(u"Liberation Sans", 24, {}, FontScript::Normal)];
};

// The glyph runs a GDI painter draws, with their advances.
template <class TBase>
class RunRecorder : public TBase {
public:
  using TBase::TBase;
  // One entry for each DrawGlyphRun call, holding one advance per glyph in layout units; the size
  // tells how many runs were drawn.
  std::vector<std::vector<float>> Runs;

protected:
  // Records first and then passes the run on, so a test can check the advances and the pixels of
  // the same call.
  void DrawGlyphRun(TdxFontInfo* AFontInfo, const std::vector<uint32_t>& AGlyphs,
                    const std::vector<float>& AAdvances, float AX, float ABaseLineY) override {
    Runs.push_back(AAdvances);
    TBase::DrawGlyphRun(AFontInfo, AGlyphs, AAdvances, AX, ABaseLineY);
  }
};

// Judges a pixel by its lowest byte, the blue channel, with 128 as the limit. Black and pure red
// both count as dark, white does not. AArea is in pixels, excludes its right and bottom edges and
// has to lie within the image.
int32_t CountPixels(const Bitmap& AImage, const TRect& AArea, bool ADark) {
  int32_t result = 0;
  for (int32_t y = AArea.Top; y < AArea.Bottom; ++y)
    for (int32_t x = AArea.Left; x < AArea.Right; ++x)
      result += ((AImage.Pixel(x, y) & 0xFF) < 128) == ADark;
  return result;
}

// Points go from layout units to the surface's pixels and back, on either
// painter over a surface.
TEST(PainterTest, PointsGoToPixelsAndBack) {
  DocumentSurface s;
  TdxGdiPlusPainter gdi(&s.Graphics);
  TdxRecordingPainter recording(&s.Graphics);
  auto expectPoints = [](const std::vector<TdxPointF>& APoints,
                         const std::vector<TdxPointF>& AExpected) {
    ASSERT_EQ(APoints.size(), AExpected.size());
    for (size_t i = 0; i < APoints.size(); ++i) {
      EXPECT_NEAR(APoints[i].X, AExpected[i].X, 0.001f) << i;
      EXPECT_NEAR(APoints[i].Y, AExpected[i].Y, 0.001f) << i;
    }
  };
  for (TdxPainter* painter :
       {static_cast<TdxPainter*>(&gdi), static_cast<TdxPainter*>(&recording)}) {
    // At 3.125 units to a pixel, 31.25 becomes 10 and 62.5 becomes 20. Both calls change the
    // vector in place, so the second undoes the first.
    std::vector<TdxPointF> points{{0, 0}, {31.25f, 62.5f}};
    painter->TransformToPixels(points);
    expectPoints(points, {{0, 0}, {10, 20}});
    painter->TransformToLayoutUnits(points);
    expectPoints(points, {{0, 0}, {31.25f, 62.5f}});
  }
}

TEST(PainterTest, SnappingKeepsZeroAndMakesAnyWidthAtLeastOnePixel) {
  DocumentSurface s;
  TdxGdiPlusPainter painter(&s.Graphics);
  // In pixels these are 0, 0.32, 2.5, 2 and 2.24. They snap to 0, 1, 3, 2 and 2 pixels, which is
  // 0, 3.125, 9.375, 6.25 and 6.25 units; zero stays zero so that an absent line does not appear.
  std::vector<float> widths{0, 1, 2.5f * 3.125f, 6.25f, 7};
  painter.SnapWidths(widths);
  EXPECT_EQ(widths, (std::vector<float>{0, 3.125f, 9.375f, 6.25f, 6.25f}));
  std::vector<float> heights{0, 0.5f};
  painter.SnapHeights(heights);
  EXPECT_EQ(heights, (std::vector<float>{0, 3.125f}));
}

TEST(PainterTest, WholeTurnsPushNoRotationAndRotationStopsSnapping) {
  DocumentSurface s;
  TdxGdiPlusPainter painter(&s.Graphics);
  // A false result means nothing was pushed, so there is no PopTransform in this loop.
  for (float angle : {0.0f, 360.0f, -720.0f}) {
    EXPECT_FALSE(painter.TryPushRotationTransform(TPoint{10, 10}, angle)) << angle;
    EXPECT_FALSE(painter.HasTransform());
  }
  ASSERT_TRUE(painter.TryPushRotationTransform(TPoint{10, 10}, 90));
  EXPECT_TRUE(painter.HasTransform());
  // One unit is less than a pixel. Under the rotation it stays 1, and the same vector snaps to
  // 3.125 once the transform is popped.
  std::vector<float> widths{1};
  painter.SnapWidths(widths);
  EXPECT_EQ(widths[0], 1);
  painter.PopTransform();
  EXPECT_FALSE(painter.HasTransform());
  painter.SnapWidths(widths);
  EXPECT_EQ(widths[0], 3.125f);
}

TEST(PainterTest, RotationKeepsAndRestoresTheClip) {
  DocumentSurface s;
  TdxGdiPlusPainter painter(&s.Graphics);
  painter.SetClipBounds(TdxRectF{0, 0, 100, 50});
  // The clip is reported in the turned coordinates. A quarter turn about the origin takes a
  // surface point (x, y) to (y, -x), so x 0..100 and y 0..50 become y -100..0 and x 0..50.
  painter.PushRotationTransform(TPoint{0, 0}, 90);
  EXPECT_EQ(painter.ClipBounds(), (TdxRectF{0, -100, 50, 0}));
  painter.PopTransform();
  EXPECT_EQ(painter.ClipBounds(), (TdxRectF{0, 0, 100, 50}));
}

TEST(PainterTest, PicturesNearTheirOwnSizeDrawPixelForPixel) {
  auto image = Bitmap::Create(200, 200, White);
  // This graphics gets no unit modifier, so the bounds below are plain pixels.
  TdxGraphics graphics(image.get());
  const TSize picture{10, 10};
  // 3 pixels larger: the picture's own size from the rounded corner.
  EXPECT_EQ(TdxSnapToDevicePixelsHelper::GetCorrectedBounds(&graphics, picture,
                                                            TdxRectF{2.4f, 3.6f, 15.4f, 16.6f}),
            (TdxRectF{2, 4, 12, 14}));
  // 6 pixels larger: stretched into the bounds.
  const TdxRectF large{2.4f, 3.6f, 18.4f, 19.6f};
  // Compared with the untouched input: a stretched picture keeps its fractional corner, with no
  // rounding.
  EXPECT_EQ(TdxSnapToDevicePixelsHelper::GetCorrectedBounds(&graphics, picture, large), large);
}

TEST(PainterTest, ALockedForeColourKeepsThePreviousColour) {
  TdxRecordingPainter painter;
  painter.SetTextForeColor(Red);
  // While the lock holds, the Black passed to DrawString is ignored and the Red set before it is
  // logged. After unlocking, the colour argument counts again.
  painter.SetAllowChangeTextForeColor(false);
  painter.DrawString(u"a", nullptr, Black, TRect{0, 0, 10, 10});
  painter.SetAllowChangeTextForeColor(true);
  painter.DrawString(u"b", nullptr, Black, TRect{0, 0, 10, 10});
  EXPECT_EQ(painter.Log(), "DrawString \"a\" FFFF0000 0,0,10,10\n"
                           "DrawString \"b\" FF000000 0,0,10,10\n");
}

TEST(PainterTest, TheEmptyPainterDrawsNothing) {
  DocumentSurface s;
  LiberationFonts fonts;
  TdxEmptyPainter painter(&s.Graphics);
  EXPECT_EQ(painter.DpiY(), 96);
  // Resolution still comes through, while the clip and text measurements are empty values.
  EXPECT_EQ(painter.ClipBounds(), TdxRectF{});
  EXPECT_EQ(painter.MeasureString(u"abc", fonts.Font), TSizeF{});
  painter.FillRectangle(Red, TRect{0, 0, 300, 300});
  painter.DrawString(u"abc", fonts.Font, Black, TRect{0, 0, 300, 300});
  auto pen = painter.GetPen(Red, 5);
  painter.DrawLine(pen.get(), 0, 0, 300, 300);
  // Covers the whole bitmap. Red has no blue, so a stray red fill or line would be counted as dark
  // too.
  EXPECT_EQ(CountPixels(*s.Image, TRect{0, 0, 200, 200}, true), 0);
  EXPECT_EQ(s.Image->Pixel(50, 50), White);
}

TEST(PainterTest, AbstractOperationsRaise) {
  DocumentSurface s;
  TdxGdiPlusPainter painter(&s.Graphics);
  // The plain GDI+ painter has no implementation of this call; the tests below use TdxGdiPainter,
  // which does.
  EXPECT_THROW(painter.DrawSpacesString(u"   ", nullptr, TRect{0, 0, 10, 10}), EAbstractError);
}

TEST(PainterTest, SpacesSpreadTheirWidthFromTheFirst) {
  DocumentSurface s;
  LiberationFonts fonts;
  RunRecorder<TdxGdiPainter> painter(&s.Graphics, &s.Converter);
  // 12 units over 5 dots give 2 each with 2 left over, and the leftover goes one unit at a time to
  // the first dots: 3, 3, 2, 2, 2. The sum stays exactly the width of the bounds.
  painter.DrawSpacesString(u"\u00B7\u00B7\u00B7\u00B7\u00B7", fonts.Font, Black,
                           TRect{0, 0, 12, 50});
  ASSERT_EQ(painter.Runs.size(), 1u);
  EXPECT_EQ(painter.Runs[0], (std::vector<float>{3, 3, 2, 2, 2}));
  // Empty text adds no run, so the count stays at 1.
  painter.DrawSpacesString(u"", fonts.Font, Black, TRect{0, 0, 12, 50});
  EXPECT_EQ(painter.Runs.size(), 1u);
}

// Whitespace marks in a rotated text box once reached an abstract call.
TEST(PainterTest, SpacesUnderARotationDrawTurnedGlyphRuns) {
  DocumentSurface s;
  LiberationFonts fonts;
  RunRecorder<TdxGdiPainter> painter(&s.Graphics, &s.Converter);
  // The centre (300, 300) is pixel (96, 96). The bounds of the marks, 300 wide and 60 high around
  // it, turn into a strip about 19 pixels wide, from x 86 to 106 and y 48 to 144.
  ASSERT_TRUE(painter.TryPushRotationTransform(TPoint{300, 300}, 90));
  painter.DrawSpacesString(u"\u00B7\u00B7\u00B7", fonts.Font, Black, TRect{150, 270, 450, 330});
  painter.PopTransform();
  ASSERT_EQ(painter.Runs.size(), 1u);
  // The dots stand in a column through the centre, not in a row.
  EXPECT_GT(CountPixels(*s.Image, TRect{90, 50, 110, 150}, true), 0);
  // Unturned, the bounds would start at pixel 48, so dark pixels left of 80 would mean the
  // rotation was ignored.
  EXPECT_EQ(CountPixels(*s.Image, TRect{0, 0, 80, 200}, true), 0);
}

TEST(PainterTest, TextFollowsARotation) {
  DocumentSurface s;
  LiberationFonts fonts;
  TdxGdiPainter painter(&s.Graphics, &s.Converter);
  painter.DrawString(u"HHHH", fonts.Font, Black, TRect{30, 30, 600, 130});
  // Shows that the font draws at all, so that the empty area checked later means something.
  const int32_t upright = CountPixels(*s.Image, TRect{10, 10, 100, 40}, true);
  EXPECT_GT(upright, 0);
  ASSERT_TRUE(painter.TryPushRotationTransform(TPoint{300, 300}, 90));
  // The quarter turn takes (x, y) to (600 - y, x). The text starts at x 150, so it now runs down
  // from pixel row 48, in the columns 80 to 112.
  painter.DrawString(u"HHHH", fonts.Font, Black, TRect{150, 250, 600, 350});
  painter.PopTransform();
  EXPECT_GT(CountPixels(*s.Image, TRect{90, 40, 115, 95}, true), 0);
  EXPECT_EQ(CountPixels(*s.Image, TRect{90, 100, 115, 200}, true), 0);
}

TEST(PainterTest, TheRichEditPainterDrawsTheMeasuredRunWithoutShaping) {
  test::MeasuringModel model;
  DocumentSurface s;
  TdxFontInfo* font =
      model.Model
          ->Fonts[model.Model->Fonts.CalcFontIndex(u"Liberation Sans", 22, {}, FontScript::Normal)];
  const TdxTextViewInfo* info = model.Measurer.GetTextViewInfo(u"Text", font);
  // Read after "Text" has been measured and cached. Drawing "Text" is then a hit and "Other" is
  // the single new miss expected below.
  const int64_t misses = model.Measurer.TextViewInfoCache().Misses();
  RunRecorder<TdxRichEditGdiPainter> painter(&s.Graphics, &model.Measurer);
  painter.DrawString(u"Text", font, Black, TRect{0, 0, 300, 60});
  painter.DrawString(u"Other", font, Black, TRect{0, 0, 300, 60});
  ASSERT_EQ(painter.Runs.size(), 2u);
  // Equal to the cached character widths, which shows that the painter takes its advances from the
  // measurer.
  EXPECT_EQ(painter.Runs[0],
            std::vector<float>(info->CharacterWidths.begin(), info->CharacterWidths.end()));
  EXPECT_EQ(model.Measurer.TextViewInfoCache().Misses(), misses + 1);
  // Outside the clip nothing is drawn at all.
  painter.SetClipBounds(TdxRectF{0, 0, 10, 10});
  painter.DrawString(u"Text", font, Black, TRect{100, 100, 300, 160});
  EXPECT_EQ(painter.Runs.size(), 2u);
}

TEST(PainterTest, GdiPlusPainterFillsAndClips) {
  DocumentSurface s;
  TdxGdiPlusPainter painter(&s.Graphics);
  // Returns the previous clip, which has to be handed back to RestoreClipBounds or the later fills
  // would stay cut off. 150 units are 48 pixels, so pixel 10 is painted and pixel 60 is not,
  // though the fill reaches pixel 96.
  const TdxRectF old = painter.ApplyClipBounds(TdxRectF{0, 0, 150, 150});
  painter.FillRectangle(Red, TRect{0, 0, 300, 300});
  painter.RestoreClipBounds(old);
  EXPECT_EQ(s.Image->Pixel(10, 10), Red);
  EXPECT_EQ(s.Image->Pixel(60, 60), White);
  // Takes pixels 96 to 192 in both directions out of the clip before the hatch is drawn over 0 to
  // 192.
  painter.ExcludeCellBounds(TRect{300, 300, 600, 600}, TRect{});
  auto brush = TdxGPBrush::CreateHatch50(Black, White);
  painter.FillRectangle(brush.get(), TRect{0, 0, 600, 600});
  // Half of the 4 x 4 pixels are black in a 50 percent hatch. The sample lies beyond the red
  // square, whose pixels would count as dark as well.
  EXPECT_EQ(CountPixels(*s.Image, TRect{60, 60, 64, 64}, true), 8);
  EXPECT_EQ(CountPixels(*s.Image, TRect{100, 100, 190, 190}, true), 0);
}

} // namespace
} // namespace zendrel
