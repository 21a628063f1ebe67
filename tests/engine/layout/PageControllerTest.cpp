// Pages, page areas and columns handed out from the section settings: page
// ordinals with skipped pages, deferred completion of pages a table
// crosses, clearing behind a change, and column rectangles.
#include "engine/layout/PageController.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/ColumnController.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageAreaController.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/tables/PageBoundsCalculator.h"
#include "engine/units/UnitConverter.h"
#include "tests/engine/layout/ControllerTestSupport.h"
#include "tests/engine/layout/LayoutTestSupport.h"

namespace zendrel {
using test::TestColumnController;
using test::TestPageController;
namespace {

using TStart = TdxRichEditSectionStartType;

class PageControllerTest : public ::testing::Test {
protected:
  test::LayoutTestModel M;
  TdxDocumentLayout Layout{M.Model.get(), nullptr};
  std::unique_ptr<TestPageController> Pages = Construct<TestPageController>(&Layout);
  std::unique_ptr<TdxPageAreaController> Areas = Construct<TdxPageAreaController>(Pages.get());
  RefPtr<TestColumnController> Columns{new TestColumnController(Areas.get())};
  std::vector<int32_t> Started;
  std::vector<int32_t> Completed;

  PageControllerTest() {
    Pages->PageFormattingStarted().Add([this](void*, TdxPageFormattingCompleteEventArgs& AArgs) {
      Started.push_back(AArgs.Page()->PageIndex());
    });
    Pages->PageFormattingComplete().Add([this](void*, TdxPageFormattingCompleteEventArgs& AArgs) {
      Completed.push_back(AArgs.Page()->PageIndex());
    });
  }

  TdxSection* Section(int32_t AIndex) const { return M.Model->Sections()->GetItem(AIndex); }
  void Edit(const std::function<void()>& AChange) {
    M.Model->BeginUpdate();
    AChange();
    M.Model->EndUpdate();
  }
  int32_t ToLayout(int32_t ATwips) const {
    return M.Model->ToDocumentLayoutUnitConverter()->ToLayoutUnits(ATwips);
  }
  void Start() {
    Pages->Reset(false);
    Areas->Reset(Section(0));
    Columns->Reset(Section(0));
  }
  void SetColumns(const TdxColumnsInfo& AInfo) {
    Edit([&] { Section(0)->Columns()->CopyFrom(&AInfo); });
  }
  // A page client area AWidth twips wide from x 0.
  void SetPageWidth(int32_t AWidth) {
    Edit([&] {
      Section(0)->Page()->SetWidth(AWidth);
      Section(0)->Margins()->SetLeft(0);
      Section(0)->Margins()->SetRight(0);
    });
  }
};

TEST_F(PageControllerTest, OrdinalsFollowTheSectionStartAndNumbering) {
  const struct {
    TStart Start;
    bool Restart;
    int32_t Previous;
    bool FirstPage;
    int32_t Ordinal;
    int32_t Skipped;
  } cases[] = {
      {TStart::OddPage, false, 3, true, 5, 1}, // 4 would be even: one blank page
      {TStart::OddPage, false, 4, true, 5, 0},
      {TStart::EvenPage, false, 4, true, 6, 1}, // 5 would be odd
      {TStart::EvenPage, false, 5, true, 6, 0},
      {TStart::Continuous, false, 3, true, 4, 0},
      {TStart::NextPage, false, 3, true, 4, 0},
      {TStart::Column, false, 3, true, 4, 0},
      {TStart::NextPage, true, 7, true, 1, 0}, // numbering restarts at 1
      {TStart::EvenPage, true, 7, true, 2, 1},
      {TStart::NextPage, true, 7, false, 8, 0},  // only the section's first page restarts
      {TStart::OddPage, true, -3, false, -1, 1}, // -2 is even
  };
  for (const auto& c : cases) {
    Edit([&] {
      Section(0)->GeneralSettings()->SetStartType(c.Start);
      Section(0)->PageNumbering()->SetContinueNumbering(!c.Restart);
      Section(0)->PageNumbering()->SetFirstPageNumber(1);
    });
    Pages->Reset(false);
    const TdxCalculatePageOrdinalResult result =
        Pages->CalculatePageOrdinalCore(c.Previous, 10, c.FirstPage);
    EXPECT_EQ(result.PageOrdinal, c.Ordinal) << int(c.Start) << " after " << c.Previous;
    EXPECT_EQ(result.SkippedPageCount, 10 + c.Skipped) << int(c.Start) << " after " << c.Previous;
  }
}

TEST_F(PageControllerTest, PagesCarryTheBlankPagesSkippedSoFar) {
  Edit([&] { Section(0)->GeneralSettings()->SetStartType(TStart::OddPage); });
  Pages->Reset(false);
  for (int32_t i = 0; i < 10; ++i) {
    // The section starts again on what would be pages 4 and 8.
    if (i == 3 || i == 6)
      Pages->BeginNextSectionFormatting(0);
    TdxPage* page = Pages->GetNextPage(false);
    EXPECT_EQ(page->PageIndex(), i);
    EXPECT_EQ(page->Bounds(), Pages->PageBounds());
    EXPECT_EQ(page->ClientBounds(), Pages->PageClientBounds());
  }
  TdxPage* last = Layout.Pages()->Last();
  EXPECT_EQ(last->PageOrdinal(), 12);
  EXPECT_EQ(last->NumSkippedPages(), 2);
  EXPECT_EQ(Pages->PageCount() + last->NumSkippedPages(), 12);
  EXPECT_EQ(Started, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // A page is complete once the next one begins; the last stays open.
  EXPECT_EQ(Completed, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

// Whether the last page is even goes by its number, blank pages skipped
// before it counted, not by how many pages there are.
TEST_F(PageControllerTest, TheLastPageIsEvenByItsNumber) {
  Edit([&] { Section(0)->GeneralSettings()->SetStartType(TStart::OddPage); });
  Pages->Reset(false);
  EXPECT_FALSE(Pages->IsLastPageEven()) << "no page yet";
  std::vector<bool> even;
  for (int32_t i = 0; i < 4; ++i) {
    // The section starts again on what would be page 4: it becomes page 5.
    if (i == 3)
      Pages->BeginNextSectionFormatting(0);
    Pages->GetNextPage(false);
    even.push_back(Pages->IsLastPageEven());
  }
  EXPECT_EQ(even, (std::vector<bool>{false, true, false, false}));
}

// A restart for a floating object limits the page to the runs before it;
// a reset lifts the limit the rows read through their column.
TEST_F(PageControllerTest, AResetLiftsThePagesLastRunLimit) {
  Start();
  Pages->SetPageLastRunIndex(5);
  EXPECT_EQ(Columns->PageLastRunIndex(), 5);
  Pages->ResetPageLastRunIndex();
  EXPECT_EQ(Columns->PageLastRunIndex(), MaxInt);
}

TEST_F(PageControllerTest, PagesATableCrossesCompleteWhenTheTableEnds) {
  Pages->Reset(false);
  for (int32_t i = 0; i < 3; ++i)
    Pages->GetNextPage(false);
  Pages->BeginTableFormatting();
  Pages->GetNextPage(false);
  Pages->BeginTableFormatting(); // a nested table keeps the outer start
  Pages->GetNextPage(false);
  EXPECT_EQ(Completed, (std::vector<int32_t>{0, 1}));
  Pages->EndTableFormatting();
  // Pages 3 and 4 (indexes 2 and 3), in order; page 5 stays open.
  EXPECT_EQ(Completed, (std::vector<int32_t>{0, 1, 2, 3}));
  ASSERT_EQ(Pages->PageCount(), 5);
  for (int32_t i = 0; i < 5; ++i)
    EXPECT_EQ(Layout.Pages()->GetItem(i)->PageIndex(), i);
}

TEST_F(PageControllerTest, NegativeMarginsAreExactMarginsOfTheirSize) {
  Edit([&] {
    Section(0)->Margins()->SetTop(-1440);
    Section(0)->Margins()->SetBottom(-720);
  });
  Pages->Reset(false);
  EXPECT_EQ(Pages->PageClientBounds().Top, ToLayout(1440));
  EXPECT_EQ(Pages->PageClientBounds().Bottom,
            ToLayout(Section(0)->Page()->Height()) - ToLayout(720));
}

TEST_F(PageControllerTest, ClearingBehindAChangeRestartsOnlyWhereFormattingGot) {
  M.AddParagraph({u"one"});
  M.AddParagraph({u"two"});
  M.Model->Sections()->GetItem(0)->SetLastParagraphIndex(1);
  std::unique_ptr<TdxCustomSection> second = M.Model->CreateSection();
  second->SetFirstParagraphIndex(2);
  second->SetLastParagraphIndex(2);
  M.Model->Sections()->Add(std::move(second));
  TdxSimpleParagraph* secondStart = M.PieceTable()->Paragraphs()->GetItem(2);
  const TdxFormatterPosition atSectionStart =
      TdxFormatterPosition::Create(secondStart->FirstRunIndex(), 0, 0);
  const TdxFormatterPosition inSection =
      TdxFormatterPosition::Create(secondStart->FirstRunIndex(), 1, 0);
  using TResult = TdxClearInvalidatedContentResult;

  Pages->Reset(false);
  for (int32_t i = 0; i < 3; ++i)
    Pages->GetNextPage(false);
  // Formatting is still in the first section.
  EXPECT_EQ(Pages->ClearInvalidatedContent(atSectionStart, 2, false, false), TResult::NoRestart);
  // Pages without content hold no position: all but the first go.
  EXPECT_EQ(Pages->PageCount(), 1);

  Pages->BeginNextSectionFormatting(1);
  EXPECT_EQ(Pages->ClearInvalidatedContent(atSectionStart, 2, false, false),
            TResult::RestartFromTheStartOfSection);
  EXPECT_EQ(Pages->CurrentSectionIndex(), 0);

  Pages->BeginNextSectionFormatting(1);
  EXPECT_EQ(Pages->ClearInvalidatedContent(inSection, 2, false, false), TResult::Restart);
  EXPECT_EQ(Pages->CurrentSectionIndex(), 1);
}

TEST_F(PageControllerTest, EqualColumnsSplitTheAreaAndCycleThroughPages) {
  SetPageWidth(4805); // 1001 layout units
  TdxColumnsInfo info;
  info.SetEqualWidthColumns(true);
  info.SetColumnCount(2);
  info.SetSpace(480); // 100 layout units
  SetColumns(info);
  Start();
  TdxColumn* first = Columns->GetNextColumn(nullptr, false);
  TdxColumn* second = Columns->GetNextColumn(first, false);
  ASSERT_EQ(Pages->PageClientBounds().Width(), 1001);
  EXPECT_EQ(first->Bounds().Width(), 451);
  EXPECT_EQ(second->Bounds().Width(), 450);
  EXPECT_EQ(second->Bounds().Left, first->Bounds().Left + 551);
  EXPECT_EQ(first->Bounds().Top, Areas->CurrentAreaBounds().Top);
  EXPECT_EQ(second->Bounds().Bottom, Areas->CurrentAreaBounds().Bottom);
  EXPECT_EQ(Columns->GetPreviousColumn(second), first);
  EXPECT_EQ(Columns->GetPreviousColumn(first), nullptr);
  EXPECT_EQ(Pages->PageCount(), 1);
  // Back to the first column: a new area on a new page.
  TdxColumn* third = Columns->GetNextColumn(second, false);
  EXPECT_EQ(Pages->PageCount(), 2);
  EXPECT_EQ(third->Bounds().Left, first->Bounds().Left);
}

TEST_F(PageControllerTest, ExplicitColumnsUseTheirOwnSpace) {
  SetPageWidth(12240);
  TdxColumnsInfo info;
  info.SetEqualWidthColumns(false);
  for (auto [width, space] : {std::pair{1440, 480}, {960, 240}, {2400, 4800}}) {
    auto column = std::make_unique<TdxColumnInfo>();
    column->SetWidth(width);
    column->SetSpace(space);
    info.Columns()->Add(std::move(column));
  }
  SetColumns(info);
  Start();
  std::vector<TRect> bounds;
  TdxColumn* column = nullptr;
  for (int32_t i = 0; i < 3; ++i) {
    column = Columns->GetNextColumn(column, false);
    bounds.push_back(column->Bounds());
  }
  EXPECT_EQ(bounds[0].Left, 0);
  EXPECT_EQ(bounds[1].Left, ToLayout(1440) + ToLayout(480));
  EXPECT_EQ(bounds[2].Left, ToLayout(1440) + ToLayout(480) + ToLayout(960) + ToLayout(240));
  EXPECT_EQ(bounds[2].Width(), ToLayout(2400));
  EXPECT_EQ(Pages->PageCount(), 1);
}

// A damaged file's section with no columns divided by 0 and took the
// remainder by 0.
TEST_F(PageControllerTest, ASectionWithoutColumnsLaysOutAsOneColumn) {
  SetPageWidth(4805);
  TdxColumnsInfo info;
  info.SetEqualWidthColumns(true);
  info.SetColumnCount(0);
  info.SetSpace(480);
  SetColumns(info);
  Start();
  TdxColumn* first = Columns->GetNextColumn(nullptr, false);
  EXPECT_EQ(first->Bounds().Width(), 1001);
  EXPECT_EQ(Columns->TopLevelColumnsCount(), 1);
  Columns->GetNextColumn(first, false);
  EXPECT_EQ(Pages->PageCount(), 2);
}

TEST_F(PageControllerTest, AColumnSectionStartKeepsTheColumnWhenTheCountStays) {
  TdxColumnsInfo info;
  info.SetEqualWidthColumns(true);
  info.SetColumnCount(2);
  SetColumns(info);
  Start();
  Columns->GetNextColumn(nullptr, false);
  ASSERT_EQ(Columns->NextColumnIndex(), 1);
  Edit([&] { Section(0)->GeneralSettings()->SetStartType(TStart::Column); });
  Columns->ApplySectionStart(Section(0));
  EXPECT_EQ(Columns->NextColumnIndex(), 1);
  info.SetColumnCount(3);
  SetColumns(info);
  Columns->ApplySectionStart(Section(0));
  EXPECT_EQ(Columns->NextColumnIndex(), 0);
  Edit([&] { Section(0)->GeneralSettings()->SetStartType(TStart::Continuous); });
  Columns->ApplySectionStart(Section(0));
  EXPECT_EQ(Columns->NextColumnIndex(), 0);
}

TEST_F(PageControllerTest, RemovingTheLastColumnRemovesItsAreaAndPage) {
  Start();
  TdxColumn* column = Columns->GetNextColumn(nullptr, false);
  ASSERT_EQ(Pages->PageCount(), 1);
  ASSERT_EQ(Layout.Pages()->First()->Areas()->Count(), 1);
  Columns->RemoveGeneratedColumn(column);
  EXPECT_EQ(Pages->PageCount(), 0);
}

// A restart inside the second area of a page (below a continuous section
// start) keeps that area below the first; the area after it starts a page.
TEST_F(PageControllerTest, ARestartKeepsTheCurrentAreaBelowTheAreasBeforeIt) {
  Start();
  Columns->GetNextColumn(nullptr, false);
  const TRect client = Pages->CurrentPageClientBounds();
  TdxPageArea* first = Areas->Areas()->First();
  first->SetBounds(TRect{client.Left, client.Top, client.Right, client.Top + 100});
  RefPtr<TdxPageArea> second(new TdxPageArea(M.PieceTable()->ContentType(), Section(0)));
  second->SetBounds(TRect{client.Left, client.Top + 100, client.Right, client.Bottom});
  Areas->Areas()->Add(second.Get());
  Areas->RestartFormattingFromTheMiddleOfSection(Section(0), 1);
  EXPECT_EQ(Areas->CurrentAreaBounds(),
            (TRect{client.Left, client.Top + 100, client.Right, client.Bottom}));
  Areas->GetNextPageArea(false);
  EXPECT_EQ(Pages->PageCount(), 2);
  // A restart in the page's only area gives it the whole page.
  Areas->RestartFormattingFromTheMiddleOfSection(Section(0), 0);
  EXPECT_EQ(Areas->CurrentAreaBounds(), Pages->CurrentPageClientBounds());
}

} // namespace
} // namespace zendrel
