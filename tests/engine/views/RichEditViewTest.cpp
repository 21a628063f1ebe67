#include "engine/views/RichEditView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/Box.h"
#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/Page.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/Row.h"
#include "engine/layout/RowsController.h"
#include "engine/layoutapi/PagePainter.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/views/Caret.h"
#include "engine/views/SelectionLayout.h"
#include "engine/views/ViewPainter.h"
#include "tests/engine/views/ViewTestSupport.h"

namespace zendrel::test {
namespace {

class RichEditViewTest : public ::testing::Test, public ViewFixture {};

int32_t DifferentPixels(const Bitmap& AShown, const Bitmap& AExpected) {
  int32_t result = 0;
  for (int32_t y = 0; y < AExpected.Height(); ++y)
    for (int32_t x = 0; x < AExpected.Width(); ++x)
      result += AShown.Pixel(x, y) != AExpected.Pixel(x, y);
  return result;
}

void Select(ViewFixture& AFixture, int32_t AStart, int32_t AEnd) {
  AFixture.Model->Selection()->SetInterval(AStart, AEnd);
  AFixture.View()->CaretPosition()->Invalidate();
  AFixture.View()->SelectionLayout()->Invalidate();
}

// The caret's place on the view, in the view's units; empty when the caret
// is on no shown page.
TRect CaretOnView(TdxRichEditView* AView) {
  TdxCaretPosition* caret = AView->CaretPosition();
  if (!caret->Update(TdxDocumentLayoutDetailsLevel::Character) || !caret->PageViewInfo())
    return TRect{};
  return AView->CreatePhysicalRectangle(caret->PageViewInfo(), caret->CalculateCaretBounds());
}

// A document of wrapping paragraphs laid out and shown from ATop, typed
// into at APosition and painted once; what the paint saw of the pages it
// drew (while the worker was held) is kept.
// Places the pages afresh with ATop of them above the view.
void ShowFrom(ViewFixture& AFixture, int64_t ATop) {
  // As the view's own scrolling does, with the worker held: it places the
  // pages it lays out with the same generator.
  TdxRichEditView::TSuspendFormattingGuard guard(AFixture.View());
  AFixture.View()->ResetPages(TdxRichEditView::TResetPagesStrategy::RunningHeight);
  AFixture.View()->PageViewInfoGenerator()->SetTopInvisibleHeight(ATop);
  AFixture.View()->GeneratePages();
}

struct TypedDocument : ViewFixture {
  static constexpr const char16_t* Text =
      u"Words that wrap into two rows in a view this narrow, then more.";
  static constexpr int32_t Paragraphs = 300;

  // ASetUp changes the text before it is laid out. No layout worker: a
  // worker would go on with the page typed into after the edit and could
  // finish it before the paint, which would find nothing open. The paint
  // lays out on this thread as far as the view needs.
  explicit TypedDocument(const std::function<void(ViewFixture&)>& ASetUp = nullptr) {
    StartWorker = false;
    AddParagraphs(Paragraphs, Text);
    if (ASetUp)
      ASetUp(*this);
    Control().FormatAll();
    Control().DrainUIQueue();
  }
  void ShowFrom(int64_t ATop) { test::ShowFrom(*this, ATop); }
  std::unique_ptr<Bitmap> TypeAndPaint(int32_t APosition, int32_t ASelectStart,
                                       int32_t ASelectEnd) {
    return EditAndPaint([&] { PieceTable()->InsertText(APosition, u"typed", false); }, ASelectStart,
                        ASelectEnd);
  }
  std::unique_ptr<Bitmap> EditAndPaint(const std::function<void()>& AEdit, int32_t ASelectStart,
                                       int32_t ASelectEnd) {
    Model->BeginUpdate();
    AEdit();
    Model->EndUpdate();
    Select(*this, ASelectStart, ASelectEnd);
    auto handler =
        Control().BeforePagePaint().Add([this](void*, TdxRichEditBeforePagePaintEventArgs& AArgs) {
          if (ViewPages()->GetItem(AArgs.PageIndex())->PrimaryFormattingComplete())
            return;
          OpenPagesPainted.push_back(AArgs.PageIndex());
          CaretOnOpenPage = CaretOnView(View());
        });
    std::unique_ptr<Bitmap> result = Control().Paint();
    Control().BeforePagePaint().Remove(handler);
    return result;
  }

  bool PaintedOpen(int32_t APageIndex) const {
    return std::find(OpenPagesPainted.begin(), OpenPagesPainted.end(), APageIndex) !=
           OpenPagesPainted.end();
  }

  // The pages the paint found still being laid out.
  std::vector<int32_t> OpenPagesPainted;
  TRect CaretOnOpenPage;
};

// The same text laid out whole and shown from ATop.
struct FreshDocument : ViewFixture {
  FreshDocument(int32_t ATypedAt, int64_t ATop) {
    AddParagraphs(TypedDocument::Paragraphs, TypedDocument::Text);
    PieceTable()->InsertText(ATypedAt, u"typed", false);
    Control().FormatAll();
    Control().DrainUIQueue();
    ShowFrom(*this, ATop);
  }
};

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

// A control may hold two views of one kind: the one added last answers.
TEST_F(RichEditViewTest, TheRepositoryAnswersTheLastViewOfAKind) {
  StartWorker = false;
  auto* control = static_cast<IdxRichEditControl*>(&Control());
  TdxRichEditCustomViewRepository views(control);
  std::unique_ptr<TdxSimpleView> first = Construct<TdxSimpleView>(control);
  std::unique_ptr<TdxSimpleView> second = Construct<TdxSimpleView>(control);
  TdxRichEditView* later = second.get();
  views.AddView(std::move(first));
  views.AddView(std::move(second));
  EXPECT_EQ(views.GetViewByType(TdxRichEditViewType::Simple), later);
  EXPECT_EQ(views.GetViewByType(TdxRichEditViewType::Draft), nullptr);
}

// What a saved set of view settings holds: only what differs from the
// defaults; the two resets bring the defaults back.
TEST_F(RichEditViewTest, OnlySettingsThatDifferFromTheDefaultsAreStored) {
  TdxRichEditView* view = View();
  EXPECT_FALSE(view->IsZoomFactorStored());
  EXPECT_FALSE(view->IsBackColorStored());
  EXPECT_FALSE(view->IsAllowDisplayLineNumbersStored());
  EXPECT_FALSE(view->IsPaddingStored());
  view->SetZoomFactor(1.5f);
  view->SetBackColor(0xFF102030);
  view->SetAllowDisplayLineNumbers(!view->GetDefaultAllowDisplayLineNumbers());
  const TRect padding = view->Padding()->Value();
  view->SetPadding(TRect{padding.Left + 3, padding.Top, padding.Right, padding.Bottom});
  EXPECT_TRUE(view->IsZoomFactorStored());
  EXPECT_TRUE(view->IsBackColorStored());
  EXPECT_TRUE(view->IsAllowDisplayLineNumbersStored());
  EXPECT_TRUE(view->IsPaddingStored());
  view->ResetBackColor();
  view->ResetPadding();
  EXPECT_EQ(view->BackColor(), TdxDefaultViewBackColor);
  EXPECT_FALSE(view->IsBackColorStored());
  EXPECT_EQ(view->Padding()->Value(), padding);
  EXPECT_FALSE(view->IsPaddingStored());
}

// Pages placed again leave the caret without a page view info until it
// finds its page among the new ones, and the quick rectangle conversion
// agrees with the exact one at a whole scale.
TEST_F(RichEditViewTest, APlacementOfThePagesDropsTheCaretsPageViewInfo) {
  AddParagraphs(3, u"Some words of text");
  Control().FormatAll();
  Control().DrainUIQueue();
  TdxRichEditView* view = View();
  Select(*this, 2, 2);
  TdxCaretPosition* caret = view->CaretPosition();
  ASSERT_TRUE(caret->Update(TdxDocumentLayoutDetailsLevel::Character));
  ASSERT_NE(caret->PageViewInfo(), nullptr);
  {
    TdxRichEditView::TSuspendFormattingGuard guard(view);
    view->ResetPages(TdxRichEditView::TResetPagesStrategy::RunningHeight);
    EXPECT_EQ(caret->PageViewInfo(), nullptr);
    view->GeneratePages();
  }
  ASSERT_TRUE(caret->Update(TdxDocumentLayoutDetailsLevel::Character));
  TdxPageViewInfo* info = caret->PageViewInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info, view->LookupPageViewInfoByPage(info->Page()));
  const TRect logical{10, 20, 110, 70};
  EXPECT_EQ(view->CreatePhysicalRectangleFast(info, logical),
            view->CreatePhysicalRectangle(info, logical));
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
  ShowFrom(*this, generator->TotalHeight() - 10);
  Model->BeginUpdate();
  PieceTable()->DeleteContent(0, PieceTable()->DocumentEndLogPosition() - 1, false);
  Model->EndUpdate();
  {
    TdxRichEditView::TSuspendFormattingGuard guard(View());
    View()->ResetPages(TdxRichEditView::TResetPagesStrategy::RunningHeight);
    generator->SetTopInvisibleHeight(generator->TotalHeight() + 1000);
  }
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

// A view left for another and taken again listens to the layout options
// again: a table option set after it came back reaches its rows controller
// and lays the text out afresh, and one set while it was away is taken up
// when it comes back.
TEST_F(RichEditViewTest, AViewTakenAgainFollowsItsTableLayoutOption) {
  AddParagraphs(40, u"Some words of text");
  TdxInnerRichEditControl* inner = Control().Inner();
  TdxViewLayoutOptionsBase* option = Model->LayoutOptions()->PrintLayoutView();
  auto view = [this] { return Control().View(); };
  auto rows = [&] { return view()->FormattingController()->RowsController(); };
  auto takeAgain = [&](const std::function<void()>& AWhileAway) {
    inner->SetActiveViewType(TdxRichEditViewType::Draft);
    if (AWhileAway)
      AWhileAway();
    inner->SetActiveViewType(TdxRichEditViewType::PrintLayout);
    Control().FormatAll();
  };
  auto flip = [option] {
    option->SetMatchHorizontalTableIndentsToTextEdge(
        !option->MatchHorizontalTableIndentsToTextEdge());
  };

  inner->SetActiveViewType(TdxRichEditViewType::PrintLayout);
  takeAgain(nullptr);
  ASSERT_GT(view()->PageViewInfos()->Count(), 0);
  RefPtr<TdxPageViewInfo> first(view()->PageViewInfos()->First());
  flip();
  EXPECT_EQ(rows()->MatchHorizontalTableIndentsToTextEdge(),
            option->MatchHorizontalTableIndentsToTextEdge());
  Control().FormatAll();
  ASSERT_GT(view()->PageViewInfos()->Count(), 0);
  EXPECT_NE(view()->PageViewInfos()->First(), first.Get()) << "laid out afresh";

  takeAgain(flip);
  EXPECT_EQ(rows()->MatchHorizontalTableIndentsToTextEdge(),
            option->MatchHorizontalTableIndentsToTextEdge());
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

// The view's own hit tests on a shown page: down to a level, the nearest
// character and page (nil off every page where the page is hit strictly),
// the link under a box that was itself hit, and the pixel rectangles of a
// hit item and of the caret.
TEST_F(RichEditViewTest, TheViewsHitTestsAnswerForAPointOfTheView) {
  using TDetails = TdxDocumentLayoutDetailsLevel;
  AddParagraphs(3, u"Some words of text");
  auto link = std::make_unique<TdxHyperlinkInfo>();
  link->SetNavigateUri(u"http://example.org/");
  PieceTable()->CreateHyperlink(6, 5, std::move(link), false);
  Control().FormatAll();
  Control().DrainUIQueue();
  TdxRichEditView* view = View();
  TdxPieceTable* text = PieceTable();
  // A point on the link's text, from where the caret stands in it.
  const int32_t inLink =
      TdxDocumentModelPosition::FromRunEnd(text, text->Fields()->GetItem(0)->Code().End())
          .LogPosition() +
      2;
  Select(*this, inLink, inLink);
  const TRect caret = CaretOnView(view);
  ASSERT_GT(caret.Height(), 0);
  const TPoint onLink{caret.Left + 1, caret.Top + caret.Height() / 2};

  std::unique_ptr<TdxRichEditHitTestResultCore> row = view->CalculateHitTest(onLink, TDetails::Row);
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->IsValid(TDetails::Row));
  std::unique_ptr<TdxRichEditHitTestResultCore> character =
      view->CalculateNearestCharacterHitTest(onLink, text);
  ASSERT_TRUE(character);
  EXPECT_EQ(view->GetHyperlinkField(character.get()), text->Fields()->GetItem(0));
  EXPECT_EQ(view->GetHyperlinkField(row.get()), nullptr) << "a row is no box";
  EXPECT_TRUE(view->CalculateNearestPageHitTest(onLink, true));

  // The hit character in pixels of the control: the caret before it stands
  // at its left edge.
  const TRect box = view->GetHitBoxScreenBounds(onLink, TDetails::Character);
  EXPECT_EQ(box.Top, view->GetCursorBounds().Top);
  EXPECT_GT(box.Width(), 0);
  EXPECT_LE(view->GetCursorBounds().Width(), 1) << "one screen pixel at most";
  EXPECT_LE(box.Left, view->GetCursorBounds().Left);
  EXPECT_GT(box.Right, view->GetCursorBounds().Left);
  Select(*this, inLink, inLink + 2);
  EXPECT_EQ(view->GetCursorBounds(), TRect{}) << "no caret over a selection";
}

// After a change in a paragraph, layout starts again at its start, moved
// back over paragraphs whose mark is hidden: those are laid out with the
// paragraph that follows them.
// The tops of the first column's rows of a document "aaa", "bbb", "ccc"
// whose first paragraph has contextual spacing and space after, and whose
// second paragraph takes another style, before the first layout or after
// it.
std::vector<int32_t> RowTopsWithSecondParagraphRestyled(bool AAfterLayout) {
  ViewFixture f;
  f.StartWorker = false;
  for (const char16_t* text : {u"aaa", u"bbb", u"ccc"})
    f.Add({text});
  auto* first = static_cast<TdxParagraph*>(f.PieceTable()->Paragraphs()->GetItem(1));
  first->SetContextualSpacing(true);
  first->SetSpacingAfter(600);
  const int32_t other = f.Model->ParagraphStyles()->Add(
      std::make_unique<TdxParagraphStyle>(f.Model.get(), nullptr, u"Other"));
  TdxParagraph* second = static_cast<TdxParagraph*>(f.PieceTable()->Paragraphs()->GetItem(2));
  if (!AAfterLayout)
    second->SetParagraphStyleIndex(other);
  f.Control().FormatAll();
  if (AAfterLayout) {
    f.Model->BeginUpdate();
    second->SetParagraphStyleIndex(other);
    f.Model->EndUpdate();
    f.Control().FormatAll();
  }
  std::vector<int32_t> result;
  TdxRowCollection* rows = f.ViewPages()->GetItem(0)->Areas()->First()->Columns()->First()->Rows();
  for (int32_t i = 0; i < rows->Count(); ++i)
    result.push_back(rows->GetItem(i)->Bounds().Top);
  return result;
}

// Contextual spacing drops the space after a paragraph while the next one
// has its style: giving the next one another style brings the space back,
// as a fresh layout of the same document shows it.
TEST_F(RichEditViewTest, RestylingTheParagraphAfterContextualSpacingRestoresTheSpace) {
  const std::vector<int32_t> fresh = RowTopsWithSecondParagraphRestyled(false);
  ASSERT_EQ(fresh.size(), 4u);
  EXPECT_GT(fresh[2] - fresh[1], fresh[1] - fresh[0]) << "the space after the first paragraph";
  EXPECT_EQ(RowTopsWithSecondParagraphRestyled(true), fresh);
}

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

// What a change asks of the layout decides where it starts again: all of
// it, the changed paragraph's start (moved back over hidden marks), or
// nothing for changes that only repaint.
TEST_F(RichEditViewTest, AChangesActionsDecideWhereLayoutStartsAgain) {
  AddParagraphs(5, u"text");
  for (int32_t i : {1, 2})
    PieceTable()
        ->Runs()
        ->GetItem(PieceTable()->Paragraphs()->GetItem(i)->LastRunIndex())
        ->SetHidden(true);
  PieceTable()->SetShowHiddenText(false);
  using A = TdxDocumentModelChangeAction;
  using T = TdxDocumentLayoutResetType;
  struct TCase {
    const char* Name;
    TdxDocumentModelChangeActions Actions;
    T Type;
    int32_t From;
  };
  const TCase cases[] = {
      {"all of the layout",
       {A::ResetAllPrimaryLayout, A::ResetPrimaryLayout},
       T::AllPrimaryLayout,
       3},
      {"the rows", {A::ResetPrimaryLayout}, T::PrimaryLayoutFormPosition, 1},
      {"the rows' places", {A::ResetSecondaryLayout, A::Redraw}, T::PrimaryLayoutFormPosition, 1},
      {"the drawing only", {A::ResetFinalFormatting, A::Redraw}, T::None, 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const T type = View()->CalculateResetType(c.Actions);
    EXPECT_EQ(type, c.Type);
    EXPECT_EQ(
        View()
            ->CalculateResetFromPosition(
                PieceTable(), TdxDocumentModelPosition::FromParagraphStart(PieceTable(), 3), type)
            .ParagraphIndex(),
        c.From);
  }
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
  EXPECT_EQ(DifferentPixels(*shown, *expected), 0);
}

// Typing at the top of a shown page: the paint waits for the rows that
// fill the view, not for the rest of the page, and shows them, the
// selection and the caret as a fresh layout of the same text does.
TEST(RichEditViewOpenPageTest, TypingIntoTheShownPagePaintsItLikeAFreshLayout) {
  struct TCase {
    const char* Name;
    int32_t SelectStart, SelectEnd; // from the typed position
  };
  for (const TCase& c : {TCase{"caret", 5, 5}, TCase{"selection", -30, 200}}) {
    SCOPED_TRACE(c.Name);
    TypedDocument typed;
    ASSERT_GE(typed.ViewPages()->Count(), 4);
    typed.View()->ScrollToPage(2);
    const int64_t top = typed.View()->PageViewInfoGenerator()->TopInvisibleHeight();
    const int32_t position =
        typed.ViewPages()->GetItem(2)->GetFirstPosition(typed.PieceTable()).LogPosition() + 10;
    const std::unique_ptr<Bitmap> shown =
        typed.TypeAndPaint(position, position + c.SelectStart, position + c.SelectEnd);
    EXPECT_TRUE(typed.PaintedOpen(2));

    FreshDocument fresh(position, top);
    Select(fresh, position + c.SelectStart, position + c.SelectEnd);
    EXPECT_EQ(DifferentPixels(*shown, *fresh.Control().Paint()), 0);
    if (c.SelectStart == c.SelectEnd) {
      const TRect expected = CaretOnView(fresh.View());
      EXPECT_GT(expected.Height(), 0);
      EXPECT_EQ(typed.CaretOnOpenPage, expected);
    }
  }
}

// A relayout of the same size while the page typed into is still being
// laid out: the view places complete pages only, and the paint that follows
// waits for the open page to fill the view again rather than going by the
// earlier paint's wait. The open page shows where it did.
TEST(RichEditViewOpenPageTest, ARelayoutOfTheSameSizeShowsTheOpenPageWhereItWas) {
  TypedDocument typed;
  typed.View()->ScrollToPage(2);
  const int32_t position =
      typed.ViewPages()->GetItem(2)->GetFirstPosition(typed.PieceTable()).LogPosition() + 10;
  typed.TypeAndPaint(position, position, position);
  ASSERT_TRUE(typed.PaintedOpen(2));
  const auto places = [&] {
    std::vector<std::tuple<int32_t, TRect, TRect>> result;
    TdxRichEditViewPageViewInfoCollection* infos = typed.View()->PageViewInfos();
    for (int32_t i = 0; i < infos->Count(); ++i)
      result.emplace_back(infos->GetItem(i)->Index(), infos->GetItem(i)->Bounds(),
                          infos->GetItem(i)->ClientBounds());
    return result;
  };
  const auto shown = places();
  ASSERT_FALSE(shown.empty());
  typed.View()->OnResize(typed.View()->Bounds(), false, false);
  ASSERT_FALSE(typed.ViewPages()->Last()->PrimaryFormattingComplete());
  typed.Control().Paint();
  EXPECT_EQ(places(), shown);
}

// Once the worker completes the page shown open, the view places its pages
// as a generation from the complete pages does: the same page view infos,
// height and scroll bar. The last page, shown open as high as before the
// edit, loses a paragraph.
TEST(RichEditViewOpenPageTest, ACompletedOpenPageLeavesThePlacesOfAFreshGeneration) {
  TypedDocument typed;
  const int32_t last = typed.ViewPages()->Count() - 1;
  ASSERT_GT(typed.ViewPages()->GetItem(last)->Bounds().Height(),
            2 * typed.View()->Bounds().Height());
  typed.View()->ScrollToPage(last);
  TdxSimpleParagraph* second = typed.PieceTable()->Paragraphs()->GetItem(
      typed.ViewPages()->GetItem(last)->GetFirstPosition(typed.PieceTable()).ParagraphIndex() + 1);
  const int32_t position = second->LogPosition();
  typed.EditAndPaint([&] { typed.PieceTable()->DeleteContent(position, second->Length(), false); },
                     position, position);
  ASSERT_TRUE(typed.PaintedOpen(last));
  typed.Control().FormatAll();
  EXPECT_EQ(typed.View()->OpenPage(), nullptr);

  struct TPlaces {
    std::vector<std::tuple<int32_t, TRect, TRect>> Infos;
    int64_t TotalHeight;
    int32_t Max, Value, LargeChange;
  };
  auto places = [&] {
    TPlaces result;
    TdxRichEditViewPageViewInfoCollection* infos = typed.View()->PageViewInfos();
    for (int32_t i = 0; i < infos->Count(); ++i)
      result.Infos.emplace_back(infos->GetItem(i)->Index(), infos->GetItem(i)->Bounds(),
                                infos->GetItem(i)->ClientBounds());
    result.TotalHeight = typed.View()->PageViewInfoGenerator()->TotalHeight();
    RecordingScrollbar& bar = typed.Control().VerticalBar();
    result.Max = bar.Max();
    result.Value = bar.Value();
    result.LargeChange = bar.LargeChange();
    return result;
  };
  // As the worker left them; the scroll bar follows from the UI thread.
  TPlaces after = places();
  typed.Control().DrainUIQueue();
  const TPlaces bar = places();
  std::tie(after.Max, after.Value, after.LargeChange) =
      std::tie(bar.Max, bar.Value, bar.LargeChange);
  typed.ShowFrom(typed.View()->PageViewInfoGenerator()->TopInvisibleHeight());
  typed.Control().DrainUIQueue();
  const TPlaces fresh = places();
  ASSERT_FALSE(fresh.Infos.empty());
  EXPECT_EQ(after.Infos, fresh.Infos);
  EXPECT_EQ(after.TotalHeight, fresh.TotalHeight);
  EXPECT_EQ(after.Max, fresh.Max);
  EXPECT_EQ(after.Value, fresh.Value);
  EXPECT_EQ(after.LargeChange, fresh.LargeChange);
}

// Floating objects and frames may move rows laid out before their anchors:
// with one anywhere in the text, the paint waits for the page typed into.
TEST(RichEditViewOpenPageTest, AnObjectInTheTextKeepsThePaintWaitingForThePage) {
  auto anchor = [](ViewFixture& AFixture) {
    TdxSimpleParagraphCollection* paragraphs = AFixture.PieceTable()->Paragraphs();
    AFixture.PieceTable()->InsertFloatingObjectAnchor(
        paragraphs->GetItem(paragraphs->Count() - 1)->LogPosition());
  };
  auto frame = [](ViewFixture& AFixture) {
    TdxSimpleParagraphCollection* paragraphs = AFixture.PieceTable()->Paragraphs();
    auto* paragraph = static_cast<TdxParagraph*>(paragraphs->GetItem(paragraphs->Count() - 1));
    paragraph->CreateFrameProperties();
    paragraph->FrameProperties()->SetWidth(1000);
  };
  struct TCase {
    const char* Name;
    std::function<void(ViewFixture&)> Add;
    bool AfterLayout;
  };
  for (const TCase& c :
       {TCase{"an anchor laid out with the text", anchor, false},
        TCase{"an anchor added after the layout", anchor, true}, TCase{"a frame", frame, false}}) {
    SCOPED_TRACE(c.Name);
    TypedDocument typed(c.AfterLayout ? nullptr : c.Add);
    if (c.AfterLayout) {
      typed.Model->BeginUpdate();
      c.Add(typed);
      typed.Model->EndUpdate();
      typed.Control().FormatAll();
    }
    typed.View()->ScrollToPage(2);
    const int32_t position =
        typed.ViewPages()->GetItem(2)->GetFirstPosition(typed.PieceTable()).LogPosition() + 10;
    typed.TypeAndPaint(position, position, position);
    EXPECT_FALSE(typed.PaintedOpen(2));
  }
}

// The view's lower part shows the next page: the page typed into is not
// shown open, the paint waits for it to complete and shows it right.
TEST(RichEditViewOpenPageTest, AViewShowingTheNextPageWaitsForTheOpenPage) {
  TypedDocument typed;
  TdxPage* page = typed.ViewPages()->GetItem(2);
  const int64_t viewHeight = typed.View()->Bounds().Height();
  typed.View()->ScrollToPage(3);
  // The last third of the view shows page 3.
  const int64_t top =
      typed.View()->PageViewInfoGenerator()->TopInvisibleHeight() - 2 * viewHeight / 3;
  typed.ShowFrom(top);
  const int32_t position =
      typed.ViewPages()->GetItem(3)->GetFirstPosition(typed.PieceTable()).LogPosition() - 2;
  ASSERT_EQ(typed.View()->PageViewInfos()->First()->Page(), page);
  const std::unique_ptr<Bitmap> shown = typed.TypeAndPaint(position, position, position);
  EXPECT_FALSE(typed.PaintedOpen(2));

  FreshDocument fresh(position, top);
  EXPECT_EQ(DifferentPixels(*shown, *fresh.Control().Paint()), 0);
}

} // namespace
} // namespace zendrel::test
