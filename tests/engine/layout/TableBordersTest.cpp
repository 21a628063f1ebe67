// Which border is drawn where two meet, what a corner looks like, how the
// line between two rows is cut into segments, and how far below a row line
// the text of the next cells starts.
#include "engine/layout/TableBorderViewInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/layout/BottomTextIndentCalculator.h"
#include "engine/layout/TableCellHorizontalBorderCalculator.h"
#include "engine/tables/TableBorderCalculator.h"
#include "engine/units/UnitConverter.h"
#include "tests/engine/layout/TableLayoutTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;
using S = TdxBorderLineStyle;
using T = TdxCornerViewInfoType;

std::unique_ptr<TdxBorderInfo> Border(S AStyle, int32_t AWidth, TdxAlphaColor AColor = BlackColor) {
  auto border = std::make_unique<TdxBorderInfo>();
  border->SetStyle(AStyle);
  border->SetWidth(AWidth);
  border->SetColor(AColor);
  return border;
}

std::string PatternText(const TdxCornerPattern& APattern) {
  std::string result;
  for (const auto& row : APattern) {
    if (!result.empty())
      result += " / ";
    for (bool cell : row)
      result += cell ? '1' : '0';
  }
  return result;
}

TEST(TableBordersTest, ArtBordersWeighTheirStyleNumberAndTiesGoToTheHigherStyle) {
  const auto art = Border(S::Apples, 1); // style 27, one line
  const auto triple = Border(S::Triple, 1);
  const auto doubled = Border(S::Double, 1);
  using C = TdxTableBorderCalculator;
  EXPECT_EQ(C::GetVerticalBorderSource(nullptr, doubled.get(), art.get()), art.get());
  // 3 x 9 = 27 ties with the art border; 27 beats 9.
  EXPECT_EQ(C::GetVerticalBorderSource(nullptr, triple.get(), art.get()), art.get());
  EXPECT_EQ(C::GetVerticalBorderSource(nullptr, art.get(), triple.get()), art.get());
}

TEST(TableBordersTest, CornersKeepTheBordersThatLookLikeTheWinner) {
  const auto dbl = Border(S::Double, 10);
  const auto dbl2 = Border(S::Double, 10);
  const auto dbl3 = Border(S::Double, 10);
  const auto dbl4 = Border(S::Double, 10);
  const auto single = Border(S::Single, 10);
  const auto triple = Border(S::Triple, 2);
  const auto red = Border(S::Single, 4, 0xFFFF0000);
  TdxDocumentModelTwipsToLayoutTwipsConverter converter;
  const struct {
    const char* Name;
    const TdxBorderInfo *Left, *Top, *Right, *Bottom;
    int32_t Spacing;
    const char* Class;
    T Type;
    float Width, Height;
    const char* Pattern;
  } cases[] = {
      // The Double wins (two lines); the Single vertical line is dropped.
      {"double across single", dbl.get(), single.get(), dbl2.get(), single.get(), 0, "Double",
       T::Normal, 10, 30, "1 / 0 / 1"},
      {"four doubles", dbl.get(), dbl2.get(), dbl3.get(), dbl4.get(), 0, "Double", T::Normal, 30,
       30, "101 / 000 / 101"},
      {"double down", nullptr, dbl.get(), nullptr, dbl2.get(), 0, "Double", T::Normal, 30, 0,
       "101"},
      {"triple end", triple.get(), nullptr, nullptr, nullptr, 0, "Triple", T::Normal, 0, 10,
       "1 / 0 / 1 / 0 / 1"},
      // No vertical border: half the spacing wide, at the end of the line.
      {"spacing", red.get(), nullptr, nullptr, nullptr, 40, "Single", T::OuterHorizontalEnd, 20, 4,
       "1"},
      {"spacing start", nullptr, nullptr, red.get(), nullptr, 40, "Single", T::OuterHorizontalStart,
       20, 4, "1"},
      {"nothing", nullptr, nullptr, nullptr, nullptr, 40, "None", T::Normal, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto corner =
        TdxCornerViewInfoBase::CreateCorner(converter, c.Left, c.Top, c.Right, c.Bottom, c.Spacing);
    const std::string cls = dynamic_cast<TdxDoubleLineCornerViewInfo*>(corner.get())   ? "Double"
                            : dynamic_cast<TdxTripleLineCornerViewInfo*>(corner.get()) ? "Triple"
                            : dynamic_cast<TdxSingleLineCornerViewInfo*>(corner.get()) ? "Single"
                                                                                       : "None";
    EXPECT_EQ(cls, c.Class);
    EXPECT_EQ(corner->CornerType(), c.Type);
    EXPECT_EQ(corner->WidthF(), c.Width);
    EXPECT_EQ(corner->HeightF(), c.Height);
    EXPECT_EQ(PatternText(corner->Pattern()), c.Pattern);
  }
}

TEST(TableBordersTest, TripleCornersCloseTheSidesWithoutABorder) {
  const auto a = Border(S::Triple, 2);
  const auto b = Border(S::Triple, 2);
  const auto c = Border(S::Triple, 2);
  TdxDocumentModelTwipsToLayoutTwipsConverter converter;
  // A T-junction: no border to the right.
  auto corner =
      TdxCornerViewInfoBase::CreateCorner(converter, a.get(), b.get(), nullptr, c.get(), 0);
  EXPECT_EQ(PatternText(corner->Pattern()), "10101 / 00101 / 11101 / 00101 / 10101");
  EXPECT_EQ(corner->Color(), BlackColor);
}

// The segments of a row line as "start-end:border width" ("-" without border).
std::string Segments(const TdxHorizontalCellBordersInfoList& AList) {
  std::string result;
  for (const TdxHorizontalCellBordersInfo& info : AList) {
    if (!result.empty())
      result += ' ';
    result += std::to_string(info.StartColumnIndex()) + "-" +
              std::to_string(info.EndColumnIndex()) + ":" +
              (info.Border() ? std::to_string(info.Border()->Width()) : "-");
  }
  return result;
}

TEST(TableBordersTest, RowLinesSplitWhereTheCellsAboveOrBelowChange) {
  {
    SCOPED_TRACE("top edge and merges");
    TTableLayoutDocument doc(3, 2);
    for (int32_t r = 0; r < 3; ++r)
      for (int32_t c = 0; c < 2; ++c) {
        TTableLayoutDocument::SetBorder(doc.Borders(r, c)->TopBorder(), S::Single, 10 + c);
        TTableLayoutDocument::SetBorder(doc.Borders(r, c)->BottomBorder(), S::Single, 20 + c);
      }
    TTableLayoutDocument::SetBorder(doc.Borders(1, 1)->TopBorder(), S::Thick, 40);
    doc.MergeVertically(1, 2, 0);
    TdxTableCellHorizontalBorderCalculator calculator(doc.Table);
    EXPECT_EQ(Segments(*calculator.GetHorizontalBorders(0)), "0-0:10 1-1:11");
    // A Thick top border below beats the Single bottom border above; two
    // Singles tie whatever their widths and the one above is drawn.
    EXPECT_EQ(Segments(*calculator.GetHorizontalBorders(1)), "0-0:20 1-1:40");
    TTableLayoutDocument::SetBorder(doc.Borders(1, 1)->TopBorder(), S::Single, 40);
    EXPECT_EQ(Segments(*calculator.GetHorizontalBorders(1)), "0-0:20 1-1:21");
    // The merged cell passes through: no border.
    EXPECT_EQ(Segments(*calculator.GetHorizontalBorders(2)), "0-0:- 1-1:21");
    EXPECT_EQ(Segments(*calculator.GetBottomBorders(doc.Table->Rows()[2])), "0-0:20 1-1:21");
  }
  {
    SCOPED_TRACE("cells that do not line up");
    TTableLayoutDocument doc(2, 2);
    // Row 0: one cell over columns 0-3 (and an empty one after it); row 1:
    // cells over 0-1 and 2-3; both rows one layout column further right
    // in the third case below.
    TdxTableRow* below = doc.Table->Rows()[1];
    doc.At(0, 0)->LayoutProperties().ColumnSpan = 4;
    doc.At(0, 1)->LayoutProperties().ColumnSpan = 1;
    doc.At(1, 0)->LayoutProperties().ColumnSpan = 2;
    doc.At(1, 1)->LayoutProperties().ColumnSpan = 2;
    doc.SetAllBorders(S::Single, 5);
    TdxTableCellHorizontalBorderCalculator calculator(doc.Table);
    EXPECT_EQ(Segments(*calculator.GetHorizontalBorders(1)), "0-1:5 2-3:5 4-4:5");
    auto list = calculator.GetHorizontalBorders(1);
    EXPECT_EQ((*list)[0].AboveCell(), doc.At(0, 0));
    EXPECT_EQ((*list)[1].BelowCell(), doc.At(1, 1));
    EXPECT_EQ((*list)[2].BelowCell(), nullptr);
    // The row below starts two layout columns in.
    below->LayoutProperties().GridBefore = 2;
    list = calculator.GetHorizontalBorders(1);
    EXPECT_EQ(Segments(*list), "0-1:5 2-3:5 4-4:5 5-5:5");
    EXPECT_EQ((*list)[0].BelowCell(), nullptr);
    EXPECT_EQ((*list)[0].AboveCell(), doc.At(0, 0));
  }
}

TEST(TableBordersTest, BorderIteratorsRefuseWhatCannotHappen) {
  EXPECT_THROW(TdxTableCellBorderIterator(nullptr, nullptr), TdxInternalException);
  TdxTableCellEmptyIterator empty;
  EXPECT_FALSE(empty.MoveNextCell());
  EXPECT_THROW(empty.CurrentStartColumnIndex(), TdxInternalException);
  TTableLayoutDocument doc(1, 2);
  TdxTableCellIterator iterator(doc.Table->Rows()[0]);
  ASSERT_TRUE(iterator.MoveNextCell());
  iterator.SetStartColumnIndex(1);
  EXPECT_EQ(iterator.CurrentCell(), doc.At(0, 1));
  EXPECT_THROW(iterator.SetStartColumnIndex(0), TdxInternalException);
}

// A table state measures the vertical borders of the table it lays out.
TEST(TableBordersTest, ATableStateMeasuresTheVerticalBordersOfItsTable) {
  TTableLayoutDocument doc(1, 2);
  doc.SetAllBorders(S::Single, 10);
  TTableLayoutDocument::SetBorder(doc.Borders(0, 1)->RightBorder(), S::Single, 40);
  TTestTableState state(doc.At(0, 1), {100, 100});
  const TdxTableCellVerticalBorderCalculator& borders = state.VerticalBordersCalculator();
  EXPECT_EQ(borders.Table(), doc.Table);
  EXPECT_EQ(TdxTableCellVerticalBorderCalculator::GetRightBorderWidth(borders, doc.At(0, 1)), 40);
}

TEST(TableBordersTest, TextBelowARowLineStartsBelowItsBordersAndMargins) {
  TTableLayoutDocument doc(2, 3);
  doc.SetAllBorders(S::None, 0);
  doc.SetTopMargin(0, 0, 30);
  doc.SetTopMargin(0, 1, 70);
  doc.SetTopMargin(1, 2, 50);
  TTestTableState state(doc.At(0, 0), {100, 100, 100});
  std::unique_ptr<TdxHorizontalCellBordersInfoList> borders;
  auto indent = [&](int32_t ASeparator) {
    return TdxBottomTextIndentCalculatorBase::CreateCalculator(&state, doc.Table, ASeparator)
        ->CalculateBottomTextIndent(borders);
  };
  // Without borders: the largest top margin of the row below.
  EXPECT_EQ(indent(0), 70);
  EXPECT_EQ(borders->size(), 3u);
  EXPECT_EQ(indent(1), 50);
  // Below the last row: the largest bottom border, without margins.
  TTableLayoutDocument::SetBorder(doc.Borders(1, 0)->BottomBorder(), S::Double, 4);
  TTableLayoutDocument::SetBorder(doc.Borders(1, 1)->BottomBorder(), S::Single, 10);
  EXPECT_EQ(indent(2), 12);
  // With cell spacing: the table's top border (None counts 0), the row's
  // largest top border and margin, and twice the spacing.
  TMeasuredDocument::SetWidth(doc.Table->Rows()[0]->Properties()->CellSpacing(),
                              TdxWidthUnitType::ModelUnits, 15);
  TTableLayoutDocument::SetBorder(doc.Table->TableProperties()->Borders()->TopBorder(), S::None, 9);
  TTableLayoutDocument::SetBorder(doc.Borders(0, 1)->TopBorder(), S::Single, 8);
  EXPECT_EQ(indent(0), 0 + 78 + 30);
  EXPECT_EQ(borders, nullptr);
}

} // namespace
} // namespace zendrel
