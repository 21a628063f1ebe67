/*
 * Checks how a point is mapped to a page row and then to a page within that row, using bounds set
 * by hand instead of a generated layout. Both lookups run through a table of coordinates, strict
 * or nearest, and compare the returned pointer with the expected object.
 */
#include "engine/views/PageViewInfo.h"

#include <gtest/gtest.h>

#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "tests/engine/layout/LayoutTestSupport.h"

namespace zendrel::test {
namespace {

RefPtr<TdxPageViewInfoRow> MakeRow(int32_t ATop, int32_t ABottom) {
  RefPtr<TdxPageViewInfoRow> row(new TdxPageViewInfoRow());
  row->SetBounds(TRect{0, ATop, 100, ABottom});
  return row;
}

// Rows at 0..100 and 120..220 with a gap between them; pages side by side
// at 10..40 and 60..90.
TEST(PageViewInfoRowsTest, PointsFindRowsAndPagesStrictlyOrTheNearestOne) {
  TdxPageViewInfoRowCollection rows;
  // With no rows there is no nearest one either, so even the non-strict lookup gives null.
  EXPECT_EQ(rows.GetRowAtPoint({5, 5}, false), nullptr);
  RefPtr<TdxPageViewInfoRow> upper = MakeRow(0, 100);
  RefPtr<TdxPageViewInfoRow> lower = MakeRow(120, 220);
  rows.Add(upper.Get());
  rows.Add(lower.Get());
  struct TCase {
    int32_t Y;
    bool Strict;
    TdxPageViewInfoRow* Expected;
  };
  // Y 110 is 10 from both rows (100 and 120), and the non-strict lookup picks the lower one.
  const TCase cases[] = {
      {0, true, upper.Get()},    {99, true, upper.Get()},  {110, true, nullptr},
      {110, false, lower.Get()}, {-50, true, nullptr},     {-50, false, upper.Get()},
      {500, false, lower.Get()}, {120, true, lower.Get()}, {219, true, lower.Get()},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(rows.GetRowAtPoint({5, c.Y}, c.Strict), c.Expected)
        << c.Y << (c.Strict ? " strict" : "");

  // Both infos share this one page, so only their own bounds tell them apart.
  RefPtr<TdxBox> pageBox(new TdxPage());
  auto* page = static_cast<TdxPage*>(pageBox.Get());
  RefPtr<TdxPageViewInfo> left(new TdxPageViewInfo(page));
  left->SetBounds(TRect{10, 0, 40, 100});
  RefPtr<TdxPageViewInfo> right(new TdxPageViewInfo(page));
  right->SetBounds(TRect{60, 0, 90, 100});
  upper->Add(left.Get());
  upper->Add(right.Get());
  struct TPageCase {
    int32_t X;
    bool Strict;
    TdxPageViewInfo* Expected;
  };
  // X 50 lies midway between 40 and 60 and goes to the right page.
  const TPageCase pageCases[] = {
      {10, true, left.Get()},  {50, true, nullptr},      {50, false, right.Get()},
      {95, true, nullptr},     {95, false, right.Get()}, {0, false, left.Get()},
      {89, true, right.Get()},
  };
  for (const TPageCase& c : pageCases)
    EXPECT_EQ(upper->GetPageAtPoint({c.X, 5}, c.Strict), c.Expected)
        << c.X << (c.Strict ? " strict" : "");
  // The line test takes the bottom edge and leaves out the top, while the strict point lookup
  // above finds this row at Y 0.
  EXPECT_TRUE(upper->IntersectsWithHorizontalLine(100));
  EXPECT_FALSE(upper->IntersectsWithHorizontalLine(0));
}

} // namespace
} // namespace zendrel::test
