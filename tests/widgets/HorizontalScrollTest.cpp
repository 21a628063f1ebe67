// The horizontal scroll bar of the editor window (with its rulers, as the
// program shows it) as a user meets it: a page wider than the view gives a
// bar whose thumb is the darkest part of it, and the thumb runs with the
// page: at the left end the page's left edge shows, at the right end its
// right edge, and the left arrow moves thumb and view to the left.
#include "widgets/CustomRichEditControl.h"

#include <gtest/gtest.h>

#include <QtWidgets/QStyleOptionSlider>

#include <string>
#include <utility>

#include "engine/control/InnerControl.h"
#include "engine/model/DocumentModel.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/views/PageViewInfoGenerator.h"
#include "engine/views/RichEditView.h"
#include "engine/views/ScrollController.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/OfficeScrollbar.h"
#include "widgets/RulerControls.h"

namespace zendrel::test {
namespace {

class HorizontalScrollTest : public ::testing::Test {
protected:
  void SetUp() override { EnsureApplication(); }
};

// A letter page with a line of text.
const std::string LetterPageRtf =
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\paperw12240\\paperh15840"
    "\\margl1440\\margr1440\\margt1440\\margb1440\\f0\\fs24 Some text\\par}";

// The first and last white pixel of a line of the picture between ALeft and
// ARight: where the page starts and ends on it (-1, -1 without page).
std::pair<int, int> PageEdges(const QImage& APicture, int AY, int ALeft, int ARight) {
  int first = -1, last = -1;
  for (int x = ALeft; x < ARight; ++x)
    if (APicture.pixel(x, AY) == qRgb(255, 255, 255)) {
      if (first < 0)
        first = x;
      last = x;
    }
  return {first, last};
}

// The bar's thumb and track as the style places them, and how dark they are
// drawn in the middle.
struct TBarLook {
  QRect Thumb;
  QRect Groove;
  int ThumbGray = 0;
  int TrackGray = 0;
};

TBarLook LookAt(TdxOfficeScrollbar& ABar) {
  QStyleOptionSlider option;
  option.initFrom(&ABar);
  option.orientation = ABar.orientation();
  option.minimum = ABar.minimum();
  option.maximum = ABar.maximum();
  option.sliderPosition = ABar.sliderPosition();
  option.sliderValue = ABar.value();
  option.pageStep = ABar.pageStep();
  option.singleStep = ABar.singleStep();
  if (ABar.orientation() == Qt::Horizontal)
    option.state |= QStyle::State_Horizontal;
  TBarLook look;
  look.Thumb = ABar.style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                            QStyle::SC_ScrollBarSlider, &ABar);
  look.Groove = ABar.style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                             QStyle::SC_ScrollBarGroove, &ABar);
  const QImage picture = Picture(ABar);
  const int y = ABar.height() / 2;
  look.ThumbGray = qGray(picture.pixel(look.Thumb.center().x(), y));
  // The track beside the thumb: the wider of its two sides.
  const int left = look.Thumb.left() - look.Groove.left();
  const int right = look.Groove.right() - look.Thumb.right();
  const int x = left > right ? look.Groove.left() + left / 2 : look.Thumb.right() + right / 2;
  look.TrackGray = qGray(picture.pixel(x, y));
  return look;
}

TEST_F(HorizontalScrollTest, AWiderPageGetsABarWhoseThumbRunsWithThePage) {
  struct TCase {
    int Width, Height;
    float Zoom;
  };
  for (const TCase& c : {TCase{800, 600, 1.0f}, TCase{1280, 800, 1.6f}}) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height) + " at " +
                 std::to_string(c.Zoom));
    TdxRichEditControl control;
    control.resize(c.Width, c.Height);
    control.SetActiveViewType(TdxRichEditViewType::PrintLayout);
    LoadRtf(control, LetterPageRtf);
    ShowLaidOut(control);
    control.InnerControlObject()->ActiveView()->SetZoomFactor(c.Zoom);
    QTest::qWait(50);
    TdxOfficeScrollbar* bar = control.HorizontalScrollBarControl();
    ASSERT_TRUE(bar->isVisible());
    ASSERT_TRUE(bar->isEnabled());
    ASSERT_GT(bar->maximum(), bar->minimum());
    // The view between the vertical ruler and the vertical bar, a line
    // across the page below the text.
    const int viewLeft = control.VerticalRuler()->geometry().right() + 1;
    const int viewRight = control.VerticalScrollBarControl()->x();
    const int y = bar->y() - 20;

    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    QTest::qWait(20);
    TBarLook look = LookAt(*bar);
    // The thumb is what the eye finds: darker than the track around it.
    EXPECT_LE(look.ThumbGray + 24, look.TrackGray);
    EXPECT_EQ(look.Thumb.left(), look.Groove.left());
    std::pair<int, int> page = PageEdges(Picture(control), y, viewLeft, viewRight);
    EXPECT_GT(page.first, viewLeft) << "the page's left edge shows";
    EXPECT_EQ(page.second, viewRight - 1) << "the page goes on past the view";

    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    QTest::qWait(20);
    look = LookAt(*bar);
    EXPECT_LE(look.ThumbGray + 24, look.TrackGray);
    EXPECT_EQ(look.Thumb.right(), look.Groove.right());
    page = PageEdges(Picture(control), y, viewLeft, viewRight);
    EXPECT_LT(page.second, viewRight - 1) << "the page's right edge shows";
    EXPECT_EQ(page.first, viewLeft) << "the page begins left of the view";

    const int thumbRight = look.Thumb.right();
    const int pageRight = page.second;
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QTest::qWait(20);
    look = LookAt(*bar);
    EXPECT_LT(look.Thumb.right(), thumbRight) << "the left arrow moves the thumb left";
    page = PageEdges(Picture(control), y, viewLeft, viewRight);
    EXPECT_GT(page.second, pageRight) << "and the page right, showing more of its left";
  }
}

// Regression: the bar was shown only for the pages on screen, so a wide
// page further down brought it only when the view reached it, and the view
// then lost the bar's height under the user. The widest page of every
// section counts; a document whose pages all fit has no bar, in any view.
TEST_F(HorizontalScrollTest, APageWiderThanTheViewAnywhereInTheDocumentShowsTheBar) {
  // A letter page, then a section on a page three times as wide.
  const std::string wideSecondSection =
      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\paperw12240\\paperh15840"
      "\\margl1440\\margr1440\\margt1440\\margb1440\\f0\\fs24 Narrow\\par"
      "\\sect\\sectd\\pgwsxn36720\\pghsxn15840 Wide\\par}";
  // Regression: the blanks that end wrapped rows hang past the view's edge
  // and gave the simple view a bar a few pixels wide.
  std::string blanks = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 ";
  for (int i = 0; i < 400; ++i)
    blanks += std::string(i % 7 + 1, 'w') + std::string(i % 5 + 2, ' ');
  blanks += "\\par}";
  struct TCase {
    const char* Name;
    TdxRichEditViewType View;
    const std::string* Rtf;
    bool Bar;
  };
  const TCase cases[] = {
      {"print layout, a wide page below", TdxRichEditViewType::PrintLayout, &wideSecondSection,
       true},
      {"draft, a wide page below", TdxRichEditViewType::Draft, &wideSecondSection, true},
      {"print layout, pages that fit", TdxRichEditViewType::PrintLayout, &LetterPageRtf, false},
      {"draft, pages that fit", TdxRichEditViewType::Draft, &LetterPageRtf, false},
      {"simple, a wide page below", TdxRichEditViewType::Simple, &wideSecondSection, false},
      {"simple, rows ending in blanks", TdxRichEditViewType::Simple, &blanks, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TdxRichEditControl control;
    control.resize(1200, 600);
    control.SetActiveViewType(c.View);
    LoadRtf(control, *c.Rtf);
    ShowLaidOut(control);
    QTest::qWait(50);
    EXPECT_EQ(control.HorizontalScrollBarControl()->isVisible(), c.Bar);
  }
}

// Regression: the bar came or went only when the window was laid out, so
// a page narrowed back to fit (or a view whose pages were laid out after
// it became active) kept a bar with nothing to scroll until the window was
// resized. The bar follows the page as it widens and narrows.
TEST_F(HorizontalScrollTest, TheBarGoesWhenTheWidePageNarrowsAgain) {
  for (const TdxRichEditViewType view :
       {TdxRichEditViewType::PrintLayout, TdxRichEditViewType::Draft}) {
    SCOPED_TRACE(static_cast<int>(view));
    TdxRichEditControl control;
    control.resize(1200, 600);
    control.SetActiveViewType(view);
    LoadRtf(control, LetterPageRtf);
    ShowLaidOut(control);
    TdxOfficeScrollbar* bar = control.HorizontalScrollBarControl();
    TdxDocumentModel* model = control.DocumentModel();
    auto pageWidth = [&](int32_t ATwips) {
      model->BeginUpdate();
      model->Sections()->First()->Page()->SetWidth(ATwips);
      model->EndUpdate();
    };
    ASSERT_FALSE(bar->isVisible());
    pageWidth(36720);
    EXPECT_TRUE(WaitFor([&] { return bar->isVisible() && bar->isEnabled(); }))
        << "a page three times as wide has the bar";
    pageWidth(12240);
    EXPECT_TRUE(WaitFor([&] { return !bar->isVisible(); })) << "a letter page again has none";
  }
}

} // namespace
} // namespace zendrel::test
