#include "engine/views/RichEditView.h"

#include <gtest/gtest.h>

#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/Page.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/Row.h"
#include "engine/model/TextRun.h"
#include "engine/options/BehaviorOptions.h"
#include "tests/engine/views/ViewTestSupport.h"

namespace zendrel::test {
namespace {

class RichEditViewTest : public ::testing::Test, public ViewFixture {};

TEST_F(RichEditViewTest, ZoomIsClampedAndTheSameValueAgainRaisesNothing) {
  int32_t changing = 0;
  int32_t changed = 0;
  View()->ZoomChanging().Add([&](void*, TdxEventArgs&) { ++changing; });
  View()->ZoomChanged().Add([&](void*, TdxEventArgs&) { ++changed; });
  struct TCase {
    float Value, Stored;
  };
  for (const TCase& c : {TCase{0, 0.0001f}, TCase{20000, 10000}, TCase{2, 2}}) {
    View()->SetZoomFactor(c.Value);
    EXPECT_FLOAT_EQ(View()->ZoomFactor(), c.Stored) << c.Value;
  }
  EXPECT_EQ(changing, 3);
  EXPECT_EQ(changed, 3);
  View()->SetZoomFactor(2);
  EXPECT_EQ(changed, 3);
  EXPECT_FLOAT_EQ(View()->ScaleFactor(), 2);
}

TEST_F(RichEditViewTest, CorrectZoomFactorKeepsOneWithinTheBehaviourLimits) {
  struct TCase {
    float Max, Min, Expected;
  };
  for (const TCase& c :
       {TCase{5.0f, 0.5f, 1.0f}, TCase{5.0f, 2.0f, 2.0f}, TCase{0.8f, 0.5f, 0.8f}}) {
    TdxRichEditBehaviorOptions* options = Model->BehaviorOptions();
    options->SetMinZoomFactor(c.Min);
    options->SetMaxZoomFactor(c.Max);
    View()->SetZoomFactor(3);
    View()->CorrectZoomFactor();
    EXPECT_FLOAT_EQ(View()->ZoomFactor(), c.Expected) << c.Min << ".." << c.Max;
  }
}

TEST_F(RichEditViewTest, BoundsNeverGetBelowTheMinimumSize) {
  View()->SetBounds(TRect{0, 0, 2, 3});
  EXPECT_EQ(View()->Bounds(), (TRect{0, 0, 5, 5}));
  View()->SetBounds(TRect{10, 10, 30, 40});
  EXPECT_EQ(View()->Bounds(), (TRect{10, 10, 30, 40}));
}

// Scrolled far down, the document then loses its text: the next rendering
// finds no page in view and shows the last page with its last row on top.
TEST_F(RichEditViewTest, AShrunkDocumentShowsItsLastRowOnTop) {
  AddParagraphs(200, u"Some words of text");
  Control().FormatAll();
  TdxPageViewInfoGenerator* generator = View()->PageViewInfoGenerator();
  ASSERT_GT(generator->TotalHeight(), 4000);
  View()->ResetPages(TdxRichEditView::TResetPagesStrategy::RunningHeight);
  generator->SetTopInvisibleHeight(generator->TotalHeight() - 10);
  View()->GeneratePages();
  Model->BeginUpdate();
  PieceTable()->DeleteContent(0, PieceTable()->DocumentEndLogPosition() - 1, false);
  Model->EndUpdate();
  View()->ResetPages(TdxRichEditView::TResetPagesStrategy::RunningHeight);
  generator->SetTopInvisibleHeight(generator->TotalHeight() + 1000);
  Control().FormatAll();
  TdxRichEditViewPageViewInfoCollection* infos = View()->PageViewInfos();
  ASSERT_GT(infos->Count(), 0);
  TdxPage* last = ViewPages()->Last();
  EXPECT_EQ(infos->First()->Page(), last);
  const TdxRow* lastRow = last->Areas()->Last()->Columns()->Last()->Rows()->Last();
  const TPoint onScreen =
      View()->CreatePhysicalPoint(infos->First(), TPoint{0, lastRow->Bounds().Top});
  EXPECT_EQ(onScreen.Y, 0);
}

// The visible pages bound the background's secondary layout; a page shown
// again after an edit before it bounds it with its new text.
TEST_F(RichEditViewTest, SecondaryLayoutFollowsTheShownPagesAcrossEdits) {
  AddParagraphs(400, u"Some words of text");
  Control().FormatAll();
  Control().DrainUIQueue();
  ASSERT_GT(ViewPages()->Count(), 3);
  TdxBackgroundFormatter* formatter = Control().Formatter();
  auto expectShown = [&](int32_t APage, const char* AWhen) {
    View()->ScrollToPage(APage);
    TdxPage* page = View()->PageViewInfos()->First()->Page();
    EXPECT_EQ(page, ViewPages()->GetItem(APage)) << AWhen;
    EXPECT_EQ(formatter->SecondaryLayoutStart().LogPosition(),
              page->GetFirstPosition(PieceTable()).LogPosition())
        << AWhen;
    EXPECT_EQ(formatter->SecondaryLayoutEnd().LogPosition(),
              View()->PageViewInfos()->Last()->Page()->GetLastPosition(PieceTable()).LogPosition())
        << AWhen;
  };
  expectShown(2, "first");
  expectShown(0, "back");
  Model->BeginUpdate();
  PieceTable()->InsertText(PieceTable()->Paragraphs()->GetItem(1)->LogPosition(),
                           u"A longer first line that moves the later pages on.", false);
  Model->EndUpdate();
  Control().FormatAll();
  Control().DrainUIQueue();
  expectShown(2, "after the edit");
}

// A simple view that notes whether the worker was held while a hit test
// walked a page.
class GuardNotingView : public TdxSimpleView {
public:
  using TdxSimpleView::TdxSimpleView;
  std::vector<int32_t> SuspendCounts;
  std::unique_ptr<TdxBoxHitTestCalculator>
  CreateBoxHitTestCalculator(const TdxRichEditHitTestRequest& ARequest,
                             TdxRichEditHitTestResultCore* AResult) override {
    SuspendCounts.push_back(SuspendFormattingCount());
    return TdxSimpleView::CreateBoxHitTestCalculator(ARequest, AResult);
  }
};

// The worker appends pages while the user points: a hit test reads them
// only while it is held.
TEST(RichEditViewHitTestTest, AHitTestReadsThePagesWhileTheWorkerIsHeld) {
  ViewFixture document;
  document.AddParagraphs(50, u"Some words of text");
  TestRichEditControl control(
      document.Model.get(), TSize{400, 300},
      [](TestRichEditControl* AControl) -> std::unique_ptr<TdxRichEditView> {
        return Construct<GuardNotingView>(static_cast<IdxRichEditControl*>(AControl));
      });
  control.FormatAll();
  control.DrainUIQueue();
  auto* view = control.ViewAs<GuardNotingView>();
  TdxRichEditHitTestRequest request =
      TdxRichEditHitTestRequest::Create(document.Model->MainPieceTable());
  request.DetailsLevel = TdxDocumentLayoutDetailsLevel::Character;
  request.PhysicalPoint = TPoint{100, 100};
  std::unique_ptr<TdxRichEditHitTestResultCore> result = view->HitTestCore(request, false);
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->IsValid(TdxDocumentLayoutDetailsLevel::Character));
  ASSERT_FALSE(view->SuspendCounts.empty());
  for (int32_t count : view->SuspendCounts)
    EXPECT_GT(count, 0);
  EXPECT_EQ(view->SuspendFormattingCount(), 0);
}

// After a change in a paragraph, layout starts again at its start, moved
// back over paragraphs whose mark is hidden: those are laid out with the
// paragraph that follows them.
TEST_F(RichEditViewTest, LayoutRestartsBeforeParagraphsWithHiddenMarks) {
  AddParagraphs(5, u"text");
  for (int32_t i : {1, 2})
    PieceTable()
        ->Runs()
        ->GetItem(PieceTable()->Paragraphs()->GetItem(i)->LastRunIndex())
        ->SetHidden(true);
  PieceTable()->SetShowHiddenText(false);
  struct TCase {
    int32_t Changed, Expected;
  };
  for (const TCase& c : {TCase{0, 0}, TCase{1, 1}, TCase{3, 1}, TCase{4, 4}})
    EXPECT_EQ(View()
                  ->CalculateResetFromPosition(
                      PieceTable(),
                      TdxDocumentModelPosition::FromParagraphStart(PieceTable(), c.Changed),
                      TdxDocumentLayoutResetType::PrimaryLayoutFormPosition)
                  .ParagraphIndex(),
              c.Expected)
        << c.Changed;
}

// Typing while a later page is shown: the page above the view that the edit
// reopened need not be finished for that paint, but it is finished, as a
// fresh layout of the same text, by the paint that shows it.
TEST_F(RichEditViewTest, APageAboveTheViewThatAnEditReopenedIsFinishedByThePaintThatShowsIt) {
  const char16_t* text = u"Words that wrap into two rows in a view this narrow, then more.";
  // Tall enough to show a whole page.
  const TSize size{400, 2400};
  AddParagraphs(200, text);
  Control(size).FormatAll();
  Control().DrainUIQueue();
  ASSERT_GE(ViewPages()->Count(), 3);
  ASSERT_LT(ViewPages()->GetItem(0)->Bounds().Height(),
            Model->LayoutUnitConverter()->PixelsToLayoutUnits(size.cy, Control().DpiX()));
  View()->ScrollToPage(1);
  Control().Paint();
  // The last character of page 0 ends a row of its last paragraph.
  const int32_t position =
      ViewPages()->GetItem(1)->GetFirstPosition(PieceTable()).LogPosition() - 2;
  Model->BeginUpdate();
  PieceTable()->InsertText(position, u"typed", false);
  Model->EndUpdate();
  Control().Paint();

  ViewFixture fresh;
  fresh.AddParagraphs(200, text);
  fresh.PieceTable()->InsertText(position, u"typed", false);
  fresh.Control(size).FormatAll();
  fresh.Control().DrainUIQueue();
  for (ViewFixture* fixture : {static_cast<ViewFixture*>(this), &fresh})
    fixture->View()->ScrollToPage(0);
  const std::unique_ptr<Bitmap> shown = Control().Paint();
  const std::unique_ptr<Bitmap> expected = fresh.Control().Paint();
  EXPECT_TRUE(ViewPages()->GetItem(0)->SecondaryFormattingComplete());
  int32_t different = 0;
  for (int32_t y = 0; y < expected->Height(); ++y)
    for (int32_t x = 0; x < expected->Width(); ++x)
      different += shown->Pixel(x, y) != expected->Pixel(x, y);
  EXPECT_EQ(different, 0);
}

} // namespace
} // namespace zendrel::test
