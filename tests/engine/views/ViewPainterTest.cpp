#include "engine/views/ViewPainter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/views/PageViewInfo.h"
#include "tests/engine/painting/GoldenSupport.h"
#include "tests/engine/views/ViewTestSupport.h"

namespace zendrel::test {
namespace {

class ViewPainterTest : public ::testing::Test, public ViewFixture {
protected:
  // Pixels of the picture unlike the view's colour.
  static int32_t InkedPixels(const Bitmap& AImage, TdxAlphaColor ABackColor) {
    int32_t result = 0;
    for (int32_t y = 0; y < AImage.Height(); ++y)
      for (int32_t x = 0; x < AImage.Width(); ++x)
        if (AImage.Pixel(x, y) != ABackColor)
          ++result;
    return result;
  }
  static bool SamePixels(const Bitmap& A, const Bitmap& B) {
    for (int32_t y = 0; y < A.Height(); ++y)
      for (int32_t x = 0; x < A.Width(); ++x)
        if (A.Pixel(x, y) != B.Pixel(x, y))
          return false;
    return true;
  }
};

TEST_F(ViewPainterTest, TheMinimumReadableTextHeightShrinksWithTheZoom) {
  Add({u"Text"});
  Control().Paint();
  const int32_t atOne = Control().Painter()->MinReadableTextHeight();
  View()->SetZoomFactor(2);
  Control().Paint();
  // 6 pixels at 96 dpi are 19 document units, 10 at 200 %.
  EXPECT_EQ(atOne, 19);
  EXPECT_EQ(Control().Painter()->MinReadableTextHeight(), 10);
}

// A document measured and drawn with the installed fonts.
std::unique_ptr<TdxDocumentModel>
InstalledFontsDocument(std::initializer_list<const char16_t*> AParagraphs) {
  RegisterLayoutBoxes();
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* main = model->MainPieceTable();
  bool first = true;
  for (const char16_t* text : AParagraphs) {
    if (!first)
      main->InsertParagraph(main->DocumentEndLogPosition(), false);
    main->InsertText(main->DocumentEndLogPosition(), text, false);
    first = false;
  }
  return model;
}

TEST_F(ViewPainterTest, ABeforePagePaintHandlerThatClearsThePainterHidesTheContent) {
  auto model = InstalledFontsDocument({u"Words that show"});
  TestRichEditControl control(model.get(), TSize{320, 200});
  const TdxAlphaColor back = control.View()->ActualBackColor();
  EXPECT_GT(InkedPixels(*control.Paint(), back), 0);
  int32_t raised = 0;
  control.BeforePagePaint().Add([&](void*, TdxRichEditBeforePagePaintEventArgs& AArgs) {
    ++raised;
    EXPECT_EQ(AArgs.PageIndex(), 0);
    AArgs.SetPainter(nullptr);
  });
  EXPECT_EQ(InkedPixels(*control.Paint(), back), 0);
  EXPECT_EQ(raised, 1);
}

// Inverted feedback: a second identical drawing restores every pixel, and
// a frame draws its four sides instead of refusing.
TEST_F(ViewPainterTest, ReversibleLinesAndFramesUndoThemselves) {
  Add({u"Some text under the lines"});
  std::unique_ptr<Bitmap> before = Control().Paint();
  std::unique_ptr<Bitmap> image = Control().Paint();
  TdxGraphics graphics(image.get());
  TdxGraphicsToLayoutUnitsModifier modifier(&graphics, Model->LayoutUnitConverter());
  TdxPageViewInfo* page = View()->PageViewInfos()->First();
  ASSERT_NE(page, nullptr);
  TdxRichEditViewPainter* painter = Control().Painter();
  const TRect frame{50, 20, 400, 120};
  using TDraw = std::function<void()>;
  const TDraw draws[] = {
      [&] { painter->DrawReversibleHorizontalLineAtPage(&graphics, 60, page); },
      [&] { painter->DrawReversibleVerticalLineAtPage(&graphics, 100, page); },
      [&] { painter->DrawReversibleFrameAtPage(&graphics, frame, page); },
  };
  for (const TDraw& draw : draws) {
    draw();
    EXPECT_FALSE(SamePixels(*image, *before));
    draw();
    EXPECT_TRUE(SamePixels(*image, *before));
  }
}

// The simple view's page at 100 % and 200 % (without caret and selection).
TEST(SimpleViewGoldenTest, ASimpleViewPageLooksAsBefore) {
  // One control for both: fonts the worker measured with stay with it.
  auto model = InstalledFontsDocument(
      {u"The simple view shows the document as one strip as wide as the view.",
       u"Rows wrap at the view's edge; zoom makes them shorter."});
  TestRichEditControl control(model.get(), TSize{320, 200});
  for (const auto& [zoom, name] :
       {std::pair{1.0f, "SimpleView100.png"}, std::pair{2.0f, "SimpleView200.png"}}) {
    control.View()->SetZoomFactor(zoom);
    std::unique_ptr<Bitmap> image = control.Paint();
    ExpectLikeGolden(*image, std::filesystem::path(__FILE__).parent_path() / "goldens" / name);
  }
}

} // namespace
} // namespace zendrel::test
