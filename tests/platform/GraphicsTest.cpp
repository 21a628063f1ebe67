/*
 * Draws with TdxGraphics into a small in-memory bitmap and checks the result by reading pixels
 * back or by asking the graphics for its clip, transform and mapping. Apart from text measuring
 * and glyph advances, which need no picture, the tests build their own Surface, so neither clip
 * nor transform passes from one test to another. Scoped modifiers are checked twice: inside their
 * block for the mapping they set, and after it for the state they put back. Visibility is covered
 * in two steps: RectVisible must agree with RectVisibleAsPath over a large table, and a short
 * table then fixes the answers themselves. The bigger tests are driven by tables, so a new case is
 * normally just a new row.
 */
#include "platform/drawing/Graphics.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/FakeFontBackend.h"
#include "platform/drawing/FontCache.h"
#include "platform/drawing/Imaging.h"

namespace zendrel {
namespace {

// Colours are packed as alpha, red, green, blue from the top byte down. White is also what a new
// Surface is filled with, so reading White back means that nothing was painted there.
constexpr TdxAlphaColor White = 0xFFFFFFFF;
constexpr TdxAlphaColor Red = 0xFFFF0000;

// A square white picture and a graphics drawing on it. The resolution is set before the graphics
// is made, so the graphics starts on a bitmap that already has its final dpi.
struct Surface {
  explicit Surface(float ADpi = 96, int32_t ASize = 40) {
    Image = Bitmap::Create(ASize, ASize, White);
    Image->SetResolution(ADpi, ADpi);
    Graphics = std::make_unique<TdxGraphics>(Image.get());
  }
  // Declared before Graphics because members are destroyed in reverse order: the graphics holds a
  // plain pointer to this bitmap and has to go first.
  std::unique_ptr<Bitmap> Image;
  std::unique_ptr<TdxGraphics> Graphics;
};

TEST(GraphicsTest, ClipStatesSaveAndRestoreTheClip) {
  Surface s;
  s.Graphics->SetClip(TRect{0, 0, 20, 20}, false);
  // A rectangle of no width (left and right both 5) gives an empty state and leaves the clip as it
  // was. Restoring that state must change nothing, so callers can restore without asking first.
  TClipState empty = s.Graphics->SaveStateAndSetClip(TRect{5, 5, 5, 30});
  EXPECT_TRUE(empty.IsEmpty());
  s.Graphics->RestoreClipState(empty);
  EXPECT_EQ(s.Graphics->ClipBounds(), (TdxRectF{0, 0, 20, 20}));

  TClipState state = s.Graphics->SaveStateAndSetClip(TRect{2, 3, 6, 8});
  EXPECT_EQ(s.Graphics->ClipBounds(), (TdxRectF{2, 3, 6, 8}));
  s.Graphics->RestoreClipState(state);
  // Restoring uses the state up: it is empty afterwards, so it stands for one restore only.
  EXPECT_TRUE(state.IsEmpty());
  EXPECT_EQ(s.Graphics->ClipBounds(), (TdxRectF{0, 0, 20, 20}));
}

TEST(GraphicsTest, ExcludedAreasAndClipsStayUnpainted) {
  Surface s;
  s.Graphics->SetClip(TRect{0, 0, 20, 20}, false);
  s.Graphics->ExcludeClip(TRect{5, 5, 10, 10});
  s.Graphics->FillRectangle(TdxRectF{0, 0, 40, 40}, Red);
  EXPECT_EQ(s.Image->Pixel(2, 2), Red);
  EXPECT_EQ(s.Image->Pixel(7, 7), White);
  EXPECT_EQ(s.Image->Pixel(25, 25), White);
  // This box lies wholly in the hole from 5 to 10. The next one reaches x = 12, past the hole's
  // right edge at 10, so part of it can still be painted.
  EXPECT_FALSE(s.Graphics->RectVisible(TdxRectF{6, 6, 9, 9}));
  EXPECT_TRUE(s.Graphics->RectVisible(TdxRectF{6, 6, 12, 9}));
}

// The painter is told a clip only when it changes: a clip put back, the
// same clip set again after none, and a clip set twice all clip as told.
TEST(GraphicsTest, ClipsPutBackOrSetAgainClipAsTold) {
  constexpr TdxAlphaColor Blue = 0xFF0000FF;
  Surface s;
  // The visibility answers follow every clip change, not a remembered area.
  const TdxRectF inFirst{2, 2, 4, 4};
  const TdxRectF inSecond{22, 22, 24, 24};
  s.Graphics->SetClip(TdxRectF{0, 0, 10, 10});
  EXPECT_TRUE(s.Graphics->RectVisible(inFirst));
  EXPECT_FALSE(s.Graphics->RectVisible(inSecond));
  s.Graphics->SaveClipRegion();
  s.Graphics->SetClip(TdxRectF{20, 20, 30, 30});
  EXPECT_FALSE(s.Graphics->RectVisible(inFirst));
  EXPECT_TRUE(s.Graphics->RectVisible(inSecond));
  s.Graphics->RestoreClipRegion();
  EXPECT_TRUE(s.Graphics->RectVisible(inFirst));
  EXPECT_FALSE(s.Graphics->RectVisible(inSecond));
  // Visibility answers alone would not show that the painter got the restored clip, so a fill
  // larger than the picture is made: only the first clip's area may turn red.
  s.Graphics->FillRectangle(TdxRectF{0, 0, 40, 40}, Red);
  EXPECT_EQ(s.Image->Pixel(5, 5), Red);
  EXPECT_EQ(s.Image->Pixel(25, 25), White);
  s.Graphics->SetClip(TdxRectF{20, 20, 30, 30});
  // Dropping the clip between two equal ones matters: if the painter's last told clip were not
  // forgotten here, the next SetClip would look unchanged and the blue fill would spread over the
  // picture.
  s.Graphics->ResetClip();
  s.Graphics->SetClip(TdxRectF{20, 20, 30, 30});
  s.Graphics->SetClip(TdxRectF{20, 20, 30, 30});
  s.Graphics->FillRectangle(TdxRectF{0, 0, 40, 40}, Blue);
  EXPECT_EQ(s.Image->Pixel(25, 25), Blue);
  // Still red from the earlier fill, since the blue one was clipped to 20..30.
  EXPECT_EQ(s.Image->Pixel(5, 5), Red);
  EXPECT_EQ(s.Image->Pixel(35, 35), White);
  s.Graphics->ResetClip();
  EXPECT_TRUE(s.Graphics->RectVisible(inFirst));
  EXPECT_TRUE(s.Graphics->RectVisible(inSecond));
  s.Graphics->FillRectangle(TdxRectF{0, 0, 40, 40}, Blue);
  EXPECT_EQ(s.Image->Pixel(35, 35), Blue);
}

TEST(GraphicsTest, SaveAndRestorePutBackClipAndTransform) {
  Surface s;
  s.Graphics->Save();
  // The transform and the clip are both changed after Save, so a Restore that put back only one of
  // them would fail one of the checks below.
  s.Graphics->RotateWorldTransform(90, TdxPointF{10, 10});
  s.Graphics->SetClip(TRect{0, 0, 5, 5});
  s.Graphics->Restore();
  EXPECT_TRUE(s.Graphics->WorldTransform().IsIdentity());
  EXPECT_FALSE(s.Graphics->HasClip());
}

// A matrix multiplied in goes before the transform in effect: a scale
// then the translation already set.
TEST(GraphicsTest, AMultipliedMatrixAppliesBeforeTheWorldTransform) {
  Surface s;
  s.Graphics->TranslateWorldTransform(10, 0);
  s.Graphics->MultiplyTransform(TdxGPMatrix(2, 0, 0, 2, 0, 0));
  const TdxGPMatrix world = s.Graphics->WorldTransform();
  EXPECT_DOUBLE_EQ(world.M11(), 2);
  EXPECT_DOUBLE_EQ(world.M22(), 2);
  // In the other order the translation would be scaled as well and DX would be 20.
  EXPECT_DOUBLE_EQ(world.DX(), 10);
  s.Graphics->FillRectangle(TdxRectF{0, 0, 5, 5}, Red);
  // The corner (5, 5) goes to (5 * 2 + 10, 5 * 2) = (20, 10), so the red area spans x 10..20 and y
  // 0..10, and column 19 is its last.
  EXPECT_EQ(s.Image->Pixel(19, 9), Red);
  EXPECT_EQ(s.Image->Pixel(21, 9), White);
}

TEST(GraphicsTest, LayoutUnitsModifierDrawsInDocumentUnitsAndRestores) {
  Surface s(96);
  TdxDocumentLayoutUnitConverter converter(TdxDocumentLayoutUnit::Document, 96);
  {
    // The inner block ends the modifier's life before the checks below, which rely on its
    // destructor to put back the page unit and the map mode.
    TdxGraphicsToLayoutUnitsModifier modifier(s.Graphics.get(), &converter);
    // 75 document units are a quarter inch: 24 pixels at 96 dpi.
    s.Graphics->FillRectangle(TdxRectF{0, 0, 75, 75}, Red);
    EXPECT_EQ(s.Graphics->WindowExt(), (TSize{4096, 4096}));
  }
  EXPECT_EQ(s.Image->Pixel(23, 23), Red);
  EXPECT_EQ(s.Image->Pixel(24, 24), White);
  EXPECT_EQ(s.Graphics->PageUnit(), TdxGraphicUnit::guPixel);
  EXPECT_EQ(s.Graphics->MapMode(), TdxGPCanvas::TMapMode::Text);
}

// The modifiers nest, and each undoes its own change at the end of its block, in reverse order of
// construction.
TEST(GraphicsTest, DeviceMappingModifiers) {
  Surface s(600);
  {
    TdxHdcDpiModifier dpi(s.Graphics.get(), TSize{4096, 4096}, 96);
    // 4096 * 96 / 600 = 655.36, cut to 655. The mapping then takes 655 logical units to 4096
    // device units, as the next check shows.
    EXPECT_EQ(s.Graphics->WindowExt(), (TSize{655, 655}));
    EXPECT_EQ(s.Graphics->LPtoDP(TPoint{655, 655}), (TPoint{4096, 4096}));
    s.Graphics->SetWindowOrg(TPoint{10, 10});
    {
      TdxHdcOriginModifier origin(s.Graphics.get(), TPoint{100, 50}, 2.0f,
                                  TdxHdcOriginModifier::TMode::Combine);
      // Combine divides both the origin in effect and the new offset by the zoom, then subtracts:
      // 10 / 2 - 100 / 2 = -45 across and 10 / 2 - 50 / 2 = -20 down.
      EXPECT_EQ(s.Graphics->WindowOrg(), (TPoint{-45, -20}));
      TdxHdcZoomModifier zoom(s.Graphics.get(), 2.0f);
      // 655 / 2 = 327.5, which rounds to 328.
      EXPECT_EQ(s.Graphics->WindowExt(), (TSize{328, 328}));
    }
    EXPECT_EQ(s.Graphics->WindowOrg(), (TPoint{10, 10}));
    // The dpi modifier is still alive here, so the extent returns to its 655 and not to the value
    // from before the test.
    EXPECT_EQ(s.Graphics->WindowExt(), (TSize{655, 655}));
  }
  Surface screen(96);
  // On a 96 dpi surface the factor is 96 / 96, so points pass through unchanged.
  TdxHdcDpiModifier same(screen.Graphics.get(), TSize{4096, 4096}, 96);
  EXPECT_EQ(screen.Graphics->LPtoDP(TPoint{7, 9}), (TPoint{7, 9}));
}

TEST(GraphicsTest, TextMeasuresItsFirst65535CodeUnits) {
  TdxFontCache cache(TdxDocumentLayoutUnit::Document, 96, std::make_unique<FakeFontBackend>());
  TdxFontInfo* font = cache[cache.CalcFontIndex(u"Liberation Sans", 22, {}, FontScript::Normal)];
  TdxGraphics graphics;
  // 4465 units more than are measured. The width must be that of exactly 65535 letters, so the
  // rest is left out and neither wraps the count nor fails.
  const String text(70000, u'a');
  const TSize size = TdxGraphics::CalcTextSizeInt(&graphics, text, font);
  EXPECT_EQ(size.cx, 65535 * FakeFontBackend::AdvanceOf(u'a', font->SizeInUnits()));
  EXPECT_EQ(size.cy, font->LineSpacing());
}

TEST(GraphicsTest, BrushesAndPens) {
  Surface s;
  auto hatch = TdxGPBrush::CreateHatch50(Red, White);
  s.Graphics->FillRectangle(TdxRectF{0, 0, 4, 4}, hatch.get());
  int red = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      red += s.Image->Pixel(x, y) == Red;
  // Half of the 16 pixels. Counting them leaves open which pixel of the pattern comes first.
  EXPECT_EQ(red, 8);

  TdxLinearGradientBrush bell(TRect{0, 0, 10, 10}, White, Red,
                              LinearGradientMode::LinearGradientModeVertical);
  bell.SetSigmaBellShape(0.5f, 1.0f);
  // An assertion that ends the test, because the lines below take the first, middle and last stops
  // and need the list to be filled.
  ASSERT_GT(bell.Stops().size(), 8u);
  EXPECT_EQ(bell.Stops().front().Color, White);
  // With the focus at 0.5 and full scale the bell peaks halfway: the end colour sits in the middle
  // stop and the start colour at both ends.
  EXPECT_EQ(bell.Stops()[bell.Stops().size() / 2].Color, Red);
  EXPECT_EQ(bell.Stops().back().Color, White);

  TdxGPColorPen a(Red, 2), b(Red, 2), c(Red, 3);
  EXPECT_TRUE(a.Equals(b));
  // Equal pens must hash alike, or a hashed lookup would miss a pen that is already there.
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_FALSE(a.Equals(c));
  // Only the dashes differ from here on, which shows that Equals looks at them as well as at
  // colour and width.
  b.SetDashArray({1, 1});
  EXPECT_FALSE(a.Equals(b));

  // Unusable arguments raise EdxGPException instead of being passed over in silence: here a line
  // with no points, below a polygon with no brush and a single point.
  EXPECT_THROW(s.Graphics->DrawLines(&a, std::vector<TdxPointF>{}), EdxGPException);
  EXPECT_THROW(s.Graphics->FillPolygon(nullptr, std::vector<TPoint>{{0, 0}}), EdxGPException);
}

TEST(GraphicsTest, PicturesStretchAndTile) {
  Surface s;
  auto picture = Bitmap::Create(2, 2, Red);
  // One blue pixel at the top left makes the picture uneven, so the checks can tell which source
  // pixel landed where.
  picture->FillRect(0, 0, 1, 1, 0xFF0000FF);
  // Two pixels stretched to eight give each source pixel a 4 by 4 block: (1, 1) falls in the blue
  // block and (6, 6) in the opposite red one.
  s.Graphics->DrawImage(*picture, TdxRectF{0, 0, 8, 8});
  EXPECT_EQ(s.Image->Pixel(1, 1), 0xFF0000FFu);
  EXPECT_EQ(s.Image->Pixel(6, 6), Red);
  s.Graphics->DrawImageTiled(*picture, TdxRectF{10, 10, 14, 14});
  EXPECT_EQ(s.Image->Pixel(10, 10), 0xFF0000FFu);
  // Tiles keep the picture's own size of 2, so the pattern starts again at 12 and column 13 shows
  // the red second column.
  EXPECT_EQ(s.Image->Pixel(12, 12), 0xFF0000FFu);
  EXPECT_EQ(s.Image->Pixel(13, 12), Red);
}

// Inverted drawing goes over what is there: the colour turns, the alpha
// stays, and the same shape drawn again (also scaled, also half
// transparent) restores every pixel.
TEST(GraphicsTest, InvertedShapesUndoThemselves) {
  Surface s;
  s.Graphics->FillRectangle(TdxRectF{0, 0, 20, 40}, Red);
  s.Graphics->FillRectangle(TdxRectF{20, 0, 40, 40}, 0x80203040);
  // Taken row by row after both fills, so pixel (x, y) is at y * 40 + x in the comparisons below.
  std::vector<uint32_t> before;
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 40; ++x)
      before.push_back(s.Image->Pixel(x, y));
  s.Graphics->ScaleWorldTransform(2, 2);
  using TDraw = std::function<void()>;
  const TDraw draws[] = {
      [&] {
        // Scaled by 2 this covers x 4..30, crossing the border at 20 between the two fills, so
        // both colours are inverted in one call.
        s.Graphics->InvertRectangle(TdxRectF{2, 2, 15, 5});
      },
      [&] { s.Graphics->InvertLine(1, 10, 18, 10); },
      [&] { s.Graphics->InvertLine(1, 1, 18, 17); },
      [&] {
        s.Graphics->InvertFrame(TdxRectF{3, 3, 16, 16});
      },
  };
  for (const TDraw& draw : draws) {
    draw();
    int32_t changed = 0;
    for (int32_t y = 0; y < 40; ++y)
      for (int32_t x = 0; x < 40; ++x)
        changed += s.Image->Pixel(x, y) != before[size_t(y * 40 + x)];
    // Without this a draw that did nothing would pass, since the picture would trivially match the
    // snapshot.
    EXPECT_GT(changed, 0);
    draw();
    for (int32_t y = 0; y < 40; ++y)
      for (int32_t x = 0; x < 40; ++x)
        ASSERT_EQ(s.Image->Pixel(x, y), before[size_t(y * 40 + x)]) << x << "," << y;
  }
  // Red turns cyan.
  s.Graphics->InvertRectangle(TdxRectF{0, 0, 1, 1});
  EXPECT_EQ(s.Image->Pixel(0, 0), 0xFF00FFFFu);
}

// Text boxes are skipped when RectVisible says they do not show: a wrong
// "no" drops text without a trace. The quick answer for upright transforms
// and rectangular clips must be the general test's, edges included.
TEST(GraphicsTest, QuickVisibilityAnswersAsThePathTest) {
  using TSetUp = std::function<void(TdxGraphics&)>;
  struct TNamed {
    // Printed when a comparison fails, to tell which pair of clip and transform it was.
    const char* Name;
    TSetUp SetUp;
  };
  const TNamed clips[] = {
      {"no clip", [](TdxGraphics&) {}},
      {"inside",
       [](TdxGraphics& G) {
         G.SetClip(TdxRectF{5, 5, 20, 20});
       }},
      {"fractional",
       [](TdxGraphics& G) {
         G.SetClip(TdxRectF{5.25f, 4.5f, 19.75f, 30.5f});
       }},
      {"past the picture",
       [](TdxGraphics& G) {
         // Reaches beyond the 40 by 40 picture on three sides, so the drawable area is smaller
         // than the clip.
         G.SetClip(TdxRectF{-10, 10, 30, 60});
       }},
      {"around the picture",
       [](TdxGraphics& G) {
         G.SetClip(TdxRectF{-10, -10, 60, 60});
       }},
      {"the picture",
       [](TdxGraphics& G) {
         G.SetClip(TdxRectF{0, 0, 40, 40});
       }},
      {"beside the picture",
       [](TdxGraphics& G) {
         G.SetClip(TdxRectF{50, 0, 60, 10});
       }},
      {"touching the picture",
       [](TdxGraphics& G) {
         // Shares only the line x = 40 with the picture, the limiting case between beside and
         // overlapping.
         G.SetClip(TdxRectF{40, 0, 50, 40});
       }},
      {"empty",
       [](TdxGraphics& G) {
         G.SetClip(TdxRectF{10, 10, 10, 20});
       }},
      {"intersected",
       [](TdxGraphics& G) {
         G.SetClip(TdxRectF{0, 0, 30, 30});
         G.SetClip(TdxRectF{10, 5, 50, 25}, TdxGPCombineMode::gmIntersect);
       }},
      {"two rectangles",
       [](TdxGraphics& G) {
         G.SetClip(TdxRectF{0, 0, 10, 10});
         // The bounds of this clip run from 0 to 30 both ways, yet places such as (15, 5) lie in
         // neither rectangle, so bounds alone cannot give the answer.
         G.SetClip(TdxRectF{20, 20, 30, 30}, TdxGPCombineMode::gmUnion);
       }},
      {"with a hole",
       [](TdxGraphics& G) {
         G.SetClip(TdxRectF{0, 0, 30, 30});
         G.ExcludeClip(TRect{10, 10, 20, 20});
       }},
      {"turned",
       [](TdxGraphics& G) {
         G.RotateWorldTransform(30, TdxPointF{20, 20});
         G.SetClip(TdxRectF{10, 10, 30, 30});
         // The transform is reset after the clip is set, leaving a tilted clip for the transforms
         // below to be combined with.
         G.ResetTransform();
       }},
  };
  const TNamed transforms[] = {
      {"identity", [](TdxGraphics&) {}},
      {"translated", [](TdxGraphics& G) { G.TranslateWorldTransform(3.5f, -2); }},
      {"scaled", [](TdxGraphics& G) { G.ScaleWorldTransform(2, 0.5f); }},
      {"mirrored",
       [](TdxGraphics& G) {
         G.TranslateWorldTransform(40, 0);
         // A negative scale swaps left and right, so the edges of a mapped box must be put in
         // order again before they are compared.
         G.ScaleWorldTransform(-1, 1);
       }},
      {"document units", [](TdxGraphics& G) { G.SetPageUnit(TdxGraphicUnit::guDocument); }},
      {"zoomed layout",
       [](TdxGraphics& G) {
         // A document unit is 96 / 300 = 0.32 pixels here, so the picture is 125 units wide and
         // the fixed box at 100..110, outside it under identity, lands inside.
         G.SetPageUnit(TdxGraphicUnit::guDocument);
         G.ScaleWorldTransform(1.5f, 1.5f);
         G.TranslateWorldTransform(-7.3f, 12.1f);
       }},
      {"quarter turn",
       [](TdxGraphics& G) {
         // Width and height change places, but boxes stay upright.
         G.RotateWorldTransform(90, TdxPointF{20, 20});
       }},
      {"rotated",
       [](TdxGraphics& G) {
         // Boxes become tilted here, and their upright bounds would cover more than the boxes do.
         G.RotateWorldTransform(30, TdxPointF{20, 20});
       }},
  };
  // Includes points, boxes without width or height, one with its corners reversed (30 to 10),
  // boxes that only touch an edge or corner, and some a tiny fraction to either side of one.
  const TdxRectF fixed[] = {
      {6, 6, 9, 9},         {0, 0, 40, 40},         {-5, -5, 0, 0},       {-5, 0, 0, 10},
      {40, 0, 45, 10},      {39.999f, 0, 45, 10},   {5, 5, 5, 5},         {20, 0, 20, 40},
      {12, 20, 30, 20},     {30, 30, 10, 10},       {19.75f, 10, 25, 12}, {20.0001f, 20, 25, 25},
      {4.99f, 4.99f, 5, 5}, {10, 10, 10.5f, 10.5f}, {12, 12, 18, 18},     {10, 10, 20, 20},
      {9, 9, 11, 11},       {-100, -100, 200, 200}, {100, 100, 110, 110}, {30, 30, 31, 31},
      {0, 40, 10, 50},      {0, 39.5f, 10, 50},
  };
  int32_t visible = 0, hidden = 0;
  for (const TNamed& clip : clips)
    for (const TNamed& transform : transforms) {
      // Each pair gets a fresh surface. The clip is set first, so it stays the same area of the
      // picture whatever transform follows.
      Surface s;
      clip.SetUp(*s.Graphics);
      transform.SetUp(*s.Graphics);
      std::vector<TdxRectF> rects(std::begin(fixed), std::end(fixed));
      // Boxes on, just inside and just outside every edge of the clip's
      // bounds in world units.
      const TdxRectF b = s.Graphics->ClipBounds();
      // For the left edge, 0 ends the box on the edge, 0.01 takes it just inside and -0.01 stops
      // it just short. The other edges mirror this.
      for (float d : {0.0f, 0.01f, -0.01f}) {
        rects.push_back(TdxRectF{b.Left - 3, b.Top, b.Left + d, b.Bottom});
        rects.push_back(TdxRectF{b.Right - d, b.Top, b.Right + 3, b.Bottom});
        rects.push_back(TdxRectF{b.Left, b.Top - 3, b.Right, b.Top + d});
        rects.push_back(TdxRectF{b.Left, b.Bottom - d, b.Right, b.Bottom + 3});
        // A box of no size, a single point at the bottom right corner of the bounds.
        rects.push_back(TdxRectF{b.Right - d, b.Bottom - d, b.Right - d, b.Bottom - d});
      }
      for (const TdxRectF& r : rects) {
        // The general path test is the yardstick, and RectVisible may be faster but never
        // different.
        const bool expected = s.Graphics->RectVisibleAsPath(r);
        (expected ? visible : hidden)++;
        EXPECT_EQ(s.Graphics->RectVisible(r), expected)
            << clip.Name << ", " << transform.Name << ": " << r.Left << " " << r.Top << " "
            << r.Right << " " << r.Bottom;
      }
    }
  // The table has both answers in plenty.
  EXPECT_GT(visible, 100);
  // Both counts are needed: if every answer were the same, the comparison would prove little.
  EXPECT_GT(hidden, 100);
}

// What the answers are: touching the drawable area counts, a hair beside
// it does not, nor does a hole in the clip or a clip beside the picture.
TEST(GraphicsTest, RectanglesTouchingTheDrawableAreaAreVisible) {
  struct TCase {
    TdxRectF Clip;
    TdxRectF Rect;
    bool Visible;
  };
  // A box must touch both the clip and the picture: at x = 40 it touches the picture's edge and
  // shows, at 41 it does not, and one inside a clip at 50..60 is off the picture. Boxes without
  // width count, and reversed edges are put in order, so 25 to 20.5 misses a clip ending at 20.
  const TCase cases[] = {
      {{5, 5, 20, 20}, {20, 8, 25, 9}, true},       {{5, 5, 20, 20}, {20.01f, 8, 25, 9}, false},
      {{5, 5, 20, 20}, {0, 0, 5, 5}, true},         {{5, 5, 20, 20}, {12, 0, 12, 40}, true},
      {{5, 5, 20, 20}, {25, 8, 20.5f, 9}, false},   {{-10, -10, 60, 60}, {40, 0, 45, 10}, true},
      {{-10, -10, 60, 60}, {41, 0, 45, 10}, false}, {{50, 0, 60, 10}, {52, 2, 55, 5}, false},
  };
  for (const TCase& c : cases) {
    Surface s;
    s.Graphics->SetClip(c.Clip);
    EXPECT_EQ(s.Graphics->RectVisible(c.Rect), c.Visible)
        << c.Rect.Left << " " << c.Rect.Top << " " << c.Rect.Right << " " << c.Rect.Bottom;
  }
}

// A glyph's advance: the shaper's own where it gave one a glyph (text it
// placed itself, right to left or joined); else its code units' widths, a
// surrogate pair's summed; for shaped text the clusters' widths, else the
// whole width spread evenly.
TEST(GraphicsTest, GlyphAdvancesFollowTheShaperOrCodePointsOrClusters) {
  struct TCase {
    const char* Name;
    String Text;
    std::vector<uint32_t> Glyphs;
    // One width for each code unit of the text, with 0 for a unit that adds nothing of its own,
    // such as the second half of a pair or a letter taken into a ligature.
    std::vector<int32_t> Widths;
    // Used only when it holds exactly one advance for each glyph; empty or of another length, it
    // is ignored.
    std::vector<float> Shaped;
    std::vector<float> Advances;
  };
  // In the pair case the widths 5, 8 + 0, 7 give three advances for three code points. The
  // ligature's widths 6, 0, 5 form two clusters for its two glyphs. In the spread case neither
  // code points nor clusters match three glyphs, so each gets 12 / 3 = 4.
  const TCase cases[] = {
      {"one per unit", u"abc", {1, 2, 3}, {5, 6, 7}, {}, {5, 6, 7}},
      {"surrogate pair", u"a\U0001F600b", {1, 2, 3}, {5, 8, 0, 7}, {}, {5, 8, 7}},
      {"pair split in widths", u"\U0001F600", {9}, {4, 4}, {}, {8}},
      {"lone trail", u"a\xDC00", {1, 2}, {3, 4}, {}, {3, 4}},
      {"ligature clusters", u"ffi", {7, 8}, {6, 0, 5}, {}, {6, 5}},
      {"spread", u"abcd", {7, 8, 9}, {3, 3, 3, 3}, {}, {4, 4, 4}},
      {"fewer widths than units", u"abc", {1, 2}, {5, 6}, {}, {5, 6}},
      {"no glyphs", u"abc", {}, {5, 6, 7}, {}, {}},
      // Right to left: the glyphs come in drawing order, the widths in the
      // text's, so the widths would put each glyph at another's place.
      {"the shaper's, right to left",
       u"\u05E9\u05DC\u05DD",
       {3, 2, 1},
       {9, 5, 6},
       {6, 5, 9},
       {6, 5, 9}},
      {"the shaper's, joined", u"\u0644\u0627", {4}, {7, 0}, {6.5f}, {6.5f}},
      {"the shaper's of another count", u"abc", {1, 2, 3}, {5, 6, 7}, {1, 1}, {5, 6, 7}},
  };
  // Storage left from a longer run must not leak into a shorter one.
  std::vector<float> advances{99, 99, 99, 99, 99, 99};
  for (const TCase& c : cases) {
    GetGlyphAdvances(c.Text, c.Glyphs, c.Widths, c.Shaped, advances);
    // Whole vectors are compared, length included, so one stale 99 at the end would fail the case,
    // and the case without glyphs must leave the vector empty.
    EXPECT_EQ(advances, c.Advances) << c.Name;
  }
}

} // namespace
} // namespace zendrel
