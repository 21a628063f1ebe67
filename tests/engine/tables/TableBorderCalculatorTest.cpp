// Border widths, the border drawn between two cells, and the cells found at
// grid columns.
#include "engine/tables/TableBorderCalculator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/tables/TableCellVerticalBorderCalculator.h"
#include "tests/engine/tables/TableWidthsTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;
using S = TdxBorderLineStyle;
using Calculator = TdxTableBorderCalculator;

// Opaque black is the default colour, so cases that name none tie on colour and are decided by
// style or width. The caller must hold the returned owner, as the case tables below keep only raw
// pointers.
std::unique_ptr<TdxBorderInfo> Border(S AStyle, int32_t AWidth, TdxAlphaColor AColor = 0xFF000000) {
  auto border = std::make_unique<TdxBorderInfo>();
  border->SetStyle(AStyle);
  border->SetWidth(AWidth);
  border->SetColor(AColor);
  return border;
}

// Expected is the width of the whole border, its lines and gaps together, while Width is that of
// one line: a double border of 7 gives 3 * 7 = 21, a triple one 5 * 7 = 35. The styles that draw
// nothing give 0 whatever their width.
TEST(TableBorderCalculatorTest, ActualWidthsOfTheLineStyles) {
  const struct {
    S Style;
    int32_t Width;
    int32_t Expected;
  } cases[] = {
      {S::Single, 7, 7},
      {S::Double, 7, 21},
      {S::Triple, 7, 35},
      {S::ThinThickSmallGap, 8, 10},
      {S::ThinThickThinLargeGap, 8, 20},
      {S::ThreeDEmboss, 4, 6},
      {S::DoubleWave, 7, 14},
      {S::Apples, 7, 7}, // art borders count as single
      {S::None, 7, 0},
      {S::Nil, 7, 0},
      {S::Disabled, 7, 0},
      {S::Triple, MaxInt, MaxInt}, // 64-bit product, clamped
  };
  for (const auto& c : cases)
    EXPECT_EQ(Calculator::GetActualWidth(c.Style, c.Width), c.Expected)
        << static_cast<int>(c.Style);
}

// Results are compared as pointers, not values, which is how the tie between two equal borders can
// show that the first was kept. The light and dark pair stands in both orders, so the darker must
// win by colour and not by position. A double border of width 1 beats a single one of width 10.
TEST(TableBorderCalculatorTest, TheHeavierDarkerBorderIsDrawnBetweenCells) {
  const auto single = Border(S::Single, 10);
  const auto doubled = Border(S::Double, 1);
  const auto thick = Border(S::Thick, 10);
  const auto light = Border(S::Single, 10, 0xFFFFFFFF);
  const auto disabled = Border(S::Disabled, 0);
  const auto art = Border(S::Apples, 1);
  const auto same = Border(S::Single, 10);
  const struct {
    const TdxBorderInfo* First;
    const TdxBorderInfo* Second;
    const TdxBorderInfo* Expected;
  } cases[] = {
      {nullptr, single.get(), single.get()},
      {single.get(), nullptr, single.get()},
      {nullptr, nullptr, nullptr},
      {single.get(), doubled.get(), doubled.get()}, // two lines weigh more
      {thick.get(), single.get(), thick.get()},     // the higher style
      {light.get(), single.get(), single.get()},    // the darker
      {single.get(), light.get(), single.get()},
      {art.get(), doubled.get(), art.get()}, // an art style weighs its number
      {disabled.get(), art.get(), disabled.get()},
      {same.get(), single.get(), same.get()}, // a full tie keeps the first
  };
  for (const auto& c : cases)
    EXPECT_EQ(Calculator::GetVerticalBorderSource(nullptr, c.First, c.Second), c.Expected);
}

TEST(TableCellLookupsTest, CellsAtGridColumns) {
  // One column before the row, then cells of spans 1, 2, 1: columns 1, 2-3, 4.
  TMeasuredDocument doc(1, 3);
  TdxTableRow* row = doc.Table->Rows()[0];
  // Leaves column 0 without a cell, so each cell's grid column is one higher than it would be
  // without the gap.
  row->Properties()->SetGridBefore(1);
  doc.At(0, 1)->SetColumnSpan(2);
  TdxTableCell* a = doc.At(0, 0);
  TdxTableCell* b = doc.At(0, 1);
  TdxTableCell* c = doc.At(0, 2);
  using V = TdxTableCellVerticalBorderCalculator;
  // Covering is the cell whose span includes the column; Ending is the last cell whose span is
  // finished at that column. They differ only at column 2, where b has begun but ends at 3, so a
  // is still the answer. Outside the row both are null.
  const struct {
    int32_t Column;
    TdxTableCell* Covering;
    TdxTableCell* Ending;
  } cases[] = {
      {0, nullptr, nullptr}, {1, a, a}, {2, b, a}, {3, b, b}, {4, c, c}, {5, nullptr, nullptr},
  };
  for (const auto& t : cases) {
    EXPECT_EQ(V::GetCellByColumnIndex(row, t.Column), t.Covering) << t.Column;
    EXPECT_EQ(V::GetCellByEndColumnIndex(row, t.Column), t.Ending) << t.Column;
  }
  // An interval that starts in the middle of b still includes b, and one reaching past the row
  // stops at its last cell. A start column without a cell gives an empty list, even though columns
  // 1 to 4 hold cells.
  EXPECT_EQ(V::GetCellsByIntervalColumnIndex(row, 3, 4), (std::vector<TdxTableCell*>{b, c}));
  EXPECT_EQ(V::GetCellsByIntervalColumnIndex(row, 1, 9), (std::vector<TdxTableCell*>{a, b, c}));
  EXPECT_TRUE(V::GetCellsByIntervalColumnIndex(row, 0, 4).empty());
}

} // namespace
} // namespace zendrel
