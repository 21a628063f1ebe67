#include "engine/views/ViewPainter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/Page.h"
#include "engine/model/Selection.h"
#include "engine/views/Caret.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/SelectionLayout.h"
#include "engine/views/ViewGeometry.h"
#include "tests/engine/painting/GoldenSupport.h"
#include "tests/engine/views/ViewTestSupport.h"

namespace zendrel::test {
namespace {

// Pixels of the picture unlike the view's colour.
int32_t InkedPixels(const Bitmap& AImage, TdxAlphaColor ABackColor) {
  int32_t result = 0;
  for (int32_t y = 0; y < AImage.Height(); ++y)
    for (int32_t x = 0; x < AImage.Width(); ++x)
      if (AImage.Pixel(x, y) != ABackColor)
        ++result;
  return result;
}

bool SamePixels(const Bitmap& A, const Bitmap& B) {
  for (int32_t y = 0; y < A.Height(); ++y)
    for (int32_t x = 0; x < A.Width(); ++x)
      if (A.Pixel(x, y) != B.Pixel(x, y))
        return false;
  return true;
}

class ViewPainterTest : public ::testing::Test, public ViewFixture {};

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

// A document measured and drawn with the installed fonts, in a control of
// its own: each starts a layout worker of its own that measures with them.
struct InstalledFontsDocument {
  InstalledFontsDocument() {
    RegisterLayoutBoxes();
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    TdxPieceTable* main = Model->MainPieceTable();
    main->InsertText(0, u"The simple view shows the document as one strip as wide as the view.",
                     false);
    main->InsertParagraph(main->DocumentEndLogPosition(), false);
    main->InsertText(main->DocumentEndLogPosition(),
                     u"Rows wrap at the view's edge; zoom makes them shorter.", false);
    Control = std::make_unique<TestRichEditControl>(Model.get(), TSize{320, 200});
    Control->FormatAll();
    Control->DrainUIQueue();
  }
  std::unique_ptr<TdxDocumentModel> Model;
  std::unique_ptr<TestRichEditControl> Control;
};

// The control's last paint step (the test control paints no caret): when
// the caret shows, its position resolved to the character, its bounds
// clipped to the page, inverted over that page by the view painter.
void DrawCaret(TestRichEditControl& AControl, Bitmap& AImage, TdxCaret& ACaret) {
  TdxRichEditView* view = AControl.View();
  if (!ACaret.ShouldDrawCaret(view->DocumentModel()))
    return;
  TdxCaretPosition* position = ACaret.GetCaretPosition(view);
  if (!position->Update(TdxDocumentLayoutDetailsLevel::Character) || !position->PageViewInfo())
    return;
  const TRect bounds =
      IntersectRect(position->CalculateCaretBounds(), position->PageViewInfo()->Page()->Bounds());
  if (bounds.Width() < 1 || bounds.Height() < 1)
    return;
  ACaret.SetBounds(bounds);
  TdxGraphics graphics(&AImage);
  TdxGraphicsToLayoutUnitsModifier modifier(&graphics,
                                            view->DocumentModel()->LayoutUnitConverter());
  AControl.Painter()->DrawCaretAtPage(&graphics, &ACaret, position->PageViewInfo());
}

TEST_F(ViewPainterTest, ABeforePagePaintHandlerThatClearsThePainterHidesTheContent) {
  InstalledFontsDocument document;
  TestRichEditControl& control = *document.Control;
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

// The simple view's page at 100 % and 200 %: plain, then with a word of the
// first paragraph selected and the drag caret in the second (the caret does
// not show beside selected text; the drag caret always does).
TEST(SimpleViewGoldenTest, ASimpleViewPageLooksAsBefore) {
  InstalledFontsDocument document;
  TestRichEditControl& control = *document.Control;
  TdxRichEditView* view = control.View();
  TdxCaret caret;
  TdxDragCaret drag(view);
  drag.SetLogPosition(90);
  const auto golden = [](const char* AName) {
    return std::filesystem::path(__FILE__).parent_path() / "goldens" / AName;
  };
  for (const auto& [zoom, plain, marked] :
       {std::tuple{1.0f, "SimpleView100.png", "SimpleViewSelectionAndCaret100.png"},
        std::tuple{2.0f, "SimpleView200.png", "SimpleViewSelectionAndCaret200.png"}}) {
    view->SetZoomFactor(zoom);
    document.Model->Selection()->SetInterval(0, 0);
    view->CaretPosition()->Invalidate();
    view->SelectionLayout()->Invalidate();
    ExpectLikeGolden(*control.Paint(), golden(plain));

    document.Model->Selection()->SetInterval(4, 10);
    view->CaretPosition()->Invalidate();
    view->SelectionLayout()->Invalidate();
    std::unique_ptr<Bitmap> image = control.Paint();
    std::unique_ptr<Bitmap> selected = image->Clone();
    DrawCaret(control, *image, caret);
    EXPECT_TRUE(SamePixels(*image, *selected)) << "no caret beside selected text";
    DrawCaret(control, *image, drag);
    EXPECT_FALSE(SamePixels(*image, *selected));
    ExpectLikeGolden(*image, golden(marked));
  }
}

} // namespace
} // namespace zendrel::test
