#include "engine/sections/ColumnsInfoUI.h"

#include <gtest/gtest.h>

#include <vector>

namespace zendrel {
namespace {

using TPairs = std::vector<std::pair<int32_t, int32_t>>;

// Widths and spacings of every column (-1 for no value).
TPairs Layout(const TdxColumnsInfoUI& AInfo) {
  TPairs result;
  for (int32_t i = 0; i < AInfo.Columns.Count(); ++i)
    result.emplace_back(AInfo.Columns[i]->Width.value_or(-1),
                        AInfo.Columns[i]->Spacing.value_or(-1));
  return result;
}

void SetLayout(TdxColumnsInfoUI& AInfo, int32_t APageWidth, bool AEqual, const TPairs& AColumns) {
  AInfo.PageWidth = APageWidth;
  AInfo.EqualColumnWidth = AEqual;
  AInfo.Columns.Clear();
  for (auto [width, spacing] : AColumns) {
    auto column = std::make_unique<TdxColumnInfoUI>(AInfo.Columns.Count() + 1);
    column->Width = width;
    column->Spacing = spacing;
    AInfo.Columns.Add(std::move(column));
  }
  AInfo.ColumnCount = AInfo.Columns.Count();
}

TEST(ColumnsInfoUITest, UniformLayouts) {
  struct Case {
    int32_t PageWidth;
    int32_t Count;
    int32_t Spacing;
    TPairs Expected;
  };
  const Case cases[] = {
      // The width remainder goes to the first column.
      {10000, 3, 720, {{2854, 720}, {2853, 720}, {2853, 0}}},
      // The spacing gives way so that every column keeps 720.
      {9360, 2, 10000, {{720, 7920}, {720, 0}}},
      // One column fills the page, also a page narrower than a column.
      {9360, 1, 500, {{9360, 0}}},
      {500, 1, 500, {{500, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.PageWidth << "/" << c.Count);
    TdxColumnsInfoUI info;
    SetLayout(info, c.PageWidth, true, TPairs(c.Count, {0, 0}));
    info.CalculateUniformColumnsByColumnSpacing(c.Spacing);
    EXPECT_EQ(Layout(info), c.Expected);
  }
}

TEST(ColumnsInfoUITest, TheColumnCountIsBoundByThePageWidth) {
  TdxColumnsInfoUI info;
  info.PageWidth = 9000;
  EXPECT_EQ(info.MaxColumnCount(), 12);
  info.ChangeColumnCount(20);
  EXPECT_EQ(info.ColumnCount, 12);
  info.ChangeColumnCount(0);
  EXPECT_EQ(info.Columns.Count(), 12);
}

// A page below one column's width leaves no column; the recalculations
// that start from the first column then change nothing.
TEST(ColumnsInfoUITest, APageWithoutRoomForAColumnChangesNothing) {
  TdxColumnsInfoUI info;
  info.PageWidth = 500;
  info.EqualColumnWidth = true;
  info.ChangeColumnCount(2);
  EXPECT_EQ(info.Columns.Count(), 0);
  info.CalculateUniformColumnsByColumnWidth();
  info.RecalculateColumnsByWidthAfterIndex(0);
  EXPECT_EQ(info.Columns.Count(), 0);
}

TEST(ColumnsInfoUITest, FittingZeroColumnsChangesNothing) {
  TdxColumnsInfoUI info;
  SetLayout(info, 5000, false, {{0, 0}, {0, 0}});
  info.FitColumnsToPageWidth();
  EXPECT_EQ(Layout(info), (TPairs{{0, 0}, {0, 0}}));
}

TEST(ColumnsInfoUITest, DistributingTakesEvenlyThenUnitByUnit) {
  TdxColumnsInfoUI info;
  SetLayout(info, 0, false, {{722, 0}, {730, 0}});
  TdxColumnsDistributionWidthPriorityCalculator widths(&info.Columns);
  EXPECT_EQ(widths.Distribute(0, 1, 3), 0);
  EXPECT_EQ(Layout(info), (TPairs{{721, 0}, {728, 0}}));
  // Beyond what the range holds above the minimum: all at the minimum, the
  // rest handed back.
  EXPECT_EQ(widths.Distribute(0, 1, 20), 11);
  EXPECT_EQ(Layout(info), (TPairs{{720, 0}, {720, 0}}));
  EXPECT_EQ(widths.Distribute(1, 0, 7), 7);
}

// A unit no column can give without reaching the minimum ends the pass.
TEST(ColumnsInfoUITest, TheRemainderPassEnds) {
  TdxColumnsInfoUI info;
  SetLayout(info, 0, false, {{721, 0}, {721, 0}});
  TdxColumnsDistributionWidthPriorityCalculator widths(&info.Columns);
  EXPECT_EQ(widths.Distribute(0, 1, 1), 0);
  EXPECT_EQ(Layout(info), (TPairs{{721, 0}, {721, 0}}));
}

TEST(ColumnsInfoUITest, WideningAColumnTakesFromTheNextFirst) {
  TdxColumnsInfoUI info;
  SetLayout(info, 9000, false, {{2000, 500}, {2000, 500}, {4000, 0}});
  info.Columns[1]->Width = 2100;
  info.RecalculateColumnsByWidthAfterIndex(1);
  EXPECT_EQ(Layout(info), (TPairs{{2000, 500}, {2100, 500}, {3900, 0}}));
  // The next column is at its minimum: the columns before, then the
  // spacings give.
  SetLayout(info, 3520, false, {{1000, 500}, {1000, 500}, {720, 0}});
  info.Columns[1]->Width = 1300;
  info.RecalculateColumnsByWidthAfterIndex(1);
  EXPECT_EQ(Layout(info), (TPairs{{720, 390}, {1300, 390}, {720, 0}}));
}

TEST(ColumnsInfoUITest, Presets) {
  TdxColumnsInfoUI info;
  info.PageWidth = 9360;
  auto left = TdxColumnsInfoPreset::CreateLeftNarrowColumnsInfoPreset();
  auto right = TdxColumnsInfoPreset::CreateRightNarrowColumnsInfoPreset();
  left->ApplyTo(info);
  EXPECT_EQ(Layout(info), (TPairs{{2208, 1800}, {5352, 0}}));
  EXPECT_TRUE(left->MatchTo(info));
  EXPECT_FALSE(right->MatchTo(info));
  right->ApplyTo(info);
  EXPECT_EQ(Layout(info), (TPairs{{5352, 1800}, {2208, 0}}));
  auto two = TdxColumnsInfoPreset::CreateTwoUniformColumnsInfoPreset();
  two->ApplyTo(info);
  EXPECT_EQ(Layout(info), (TPairs{{3780, 1800}, {3780, 0}}));
  EXPECT_TRUE(two->MatchTo(info));
  // Too narrow for two columns.
  TdxColumnsInfoUI narrow;
  narrow.PageWidth = 1000;
  left->ApplyTo(narrow);
  EXPECT_EQ(narrow.Columns.Count(), 1);
}

TEST(ColumnsInfoUITest, MissingValuesAndCopies) {
  TdxColumnsInfoUI info;
  SetLayout(info, 9360, true, {{3000, 720}, {3000, 0}});
  info.ColumnCount = 3;
  EXPECT_TRUE(info.HasColumnsNull());
  info.ColumnCount = 2;
  EXPECT_FALSE(info.HasColumnsInfoUINull());
  std::unique_ptr<TdxColumnsInfoUI> copy = info.Clone();
  EXPECT_EQ(Layout(*copy), Layout(info));
  // Copying a layout without columns keeps the count.
  TdxColumnsInfoUI empty;
  empty.PageWidth = 9360;
  copy->CopyFrom(empty);
  EXPECT_EQ(copy->ColumnCount, 2);
}

} // namespace
} // namespace zendrel
