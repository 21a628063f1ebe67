// The page client area and the text column rectangles of a section.
#include "engine/tables/PageBoundsCalculator.h"

#include <gtest/gtest.h>

#include "engine/sections/SectionFormatting.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {
namespace {

TEST(PageBoundsCalculatorTest, ClientBoundsConvertEachEdgeOnItsOwn) {
  // Twips to layout documents: 1440 twips are 300 units, each value rounded
  // on its own before subtracting.
  TdxDocumentModelTwipsToLayoutDocumentsConverter converter;
  TdxPageBoundsCalculator calculator(&converter);
  TRect bounds = calculator.CalculatePageClientBoundsCore(12240, 15840, 1440, 1440, 1800, 720);
  EXPECT_EQ(bounds, (TRect{converter.ToLayoutUnits(1440), converter.ToLayoutUnits(1440),
                           converter.ToLayoutUnits(12240) - converter.ToLayoutUnits(1800),
                           converter.ToLayoutUnits(15840) - converter.ToLayoutUnits(720)}));
}

TEST(PageBoundsCalculatorTest, ColumnRectangles) {
  TdxDocumentModelTwipsToLayoutTwipsConverter converter;
  TdxColumnsBoundsCalculator calculator(&converter);
  const TRect page{100, 0, 1100, 50};
  const struct {
    int32_t Count;
    int32_t Space;
    TdxRectList Expected;
  } equal[] = {
      // 1000 less two gaps of 10 split in three, the first ones wider.
      {3, 10, {{100, 0, 427, 50}, {437, 0, 764, 50}, {774, 0, 1100, 50}}},
      {1, 10, {page}},
      // A section without columns still has its one column.
      {0, 10, {page}},
  };
  for (const auto& c : equal) {
    TdxRectList result;
    calculator.PopulateEqualWidthColumnsBounds(result, page, c.Count, c.Space);
    EXPECT_EQ(result, c.Expected) << c.Count;
  }

  TdxColumnInfoCollection infos;
  for (int32_t width : {300, 500}) {
    auto info = std::make_unique<TdxColumnInfo>();
    info->SetWidth(width);
    info->SetSpace(40);
    infos.Add(std::move(info));
  }
  TdxRectList result;
  calculator.PopulateColumnsBounds(result, page, &infos);
  EXPECT_EQ(result, (TdxRectList{{100, 0, 400, 50}, {440, 0, 940, 50}}));
  result.clear();
  calculator.PopulateColumnsBounds(result, page, nullptr);
  EXPECT_EQ(result, TdxRectList{page});
}

} // namespace
} // namespace zendrel
