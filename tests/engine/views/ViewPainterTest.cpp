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

// A document measured and drawn with the installed fonts, in one control
// for the whole run: the font engines a layout worker measured with live as
// long as that worker's thread.
TestRichEditControl& InstalledFontsControl() {
  struct TShared {
    std::unique_ptr<TdxDocumentModel> Model;
    std::unique_ptr<TestRichEditControl> Control;
  };
  static TShared shared = [] {
    RegisterLayoutBoxes();
    TShared result;
    result.Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    TdxPieceTable* main = result.Model->MainPieceTable();
    main->InsertText(0, u"The simple view shows the document as one strip as wide as the view.",
                     false);
    main->InsertParagraph(main->DocumentEndLogPosition(), false);
    main->InsertText(main->DocumentEndLogPosition(),
                     u"Rows wrap at the view's edge; zoom makes them shorter.", false);
    result.Control = std::make_unique<TestRichEditControl>(result.Model.get(), TSize{320, 200});
    return result;
  }();
  return *shared.Control;
}

TEST_F(ViewPainterTest, ABeforePagePaintHandlerThatClearsThePainterHidesTheContent) {
  TestRichEditControl& control = InstalledFontsControl();
  control.View()->SetZoomFactor(1);
  const TdxAlphaColor back = control.View()->ActualBackColor();
  EXPECT_GT(InkedPixels(*control.Paint(), back), 0);
  int32_t raised = 0;
  const auto handler =
      control.BeforePagePaint().Add([&](void*, TdxRichEditBeforePagePaintEventArgs& AArgs) {
        ++raised;
        EXPECT_EQ(AArgs.PageIndex(), 0);
        AArgs.SetPainter(nullptr);
      });
  EXPECT_EQ(InkedPixels(*control.Paint(), back), 0);
  control.BeforePagePaint().Remove(handler);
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
  TestRichEditControl& control = InstalledFontsControl();
  for (const auto& [zoom, name] :
       {std::pair{1.0f, "SimpleView100.png"}, std::pair{2.0f, "SimpleView200.png"}}) {
    control.View()->SetZoomFactor(zoom);
    std::unique_ptr<Bitmap> image = control.Paint();
    ExpectLikeGolden(*image, std::filesystem::path(__FILE__).parent_path() / "goldens" / name);
  }
}

} // namespace
} // namespace zendrel::test
