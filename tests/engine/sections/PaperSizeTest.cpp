/*
 * Checks the lookup from a paper kind to its size in twips, the lookup back from a size to a kind,
 * and page validation, which completes missing sides and settles the kind. The lookup back takes a
 * tolerance for the sides, and validation accepts near sizes too. A change to the sizes or to the
 * tolerance can therefore move expectations in more than one test.
 */
#include "engine/sections/PaperSize.h"

#include <gtest/gtest.h>

#include "engine/sections/SectionFormatting.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {
namespace {

using K = TdxRichEditPaperKind;

TEST(PaperSizeTest, SizesOfKinds) {
  EXPECT_EQ(TdxPaperSizeCalculator::CalculatePaperSize(K::A4), (TSize{11907, 16839}));
  // The kinds without a size, and values no kind has, give the Letter size.
  for (K kind : {K::Custom, K::Reserved_48, K::Reserved_49, static_cast<K>(200)})
    EXPECT_EQ(TdxPaperSizeCalculator::CalculatePaperSize(kind), (TSize{12240, 15840}));
}

TEST(PaperSizeTest, KindsOfSizes) {
  struct Case {
    TSize Size;
    int32_t Tolerance;
    K Expected;
  };
  // With tolerance 0 a width of 11900 misses A4 by 7 and gives Custom; with 240 the same size is
  // A4.
  const Case cases[] = {
      {{11907, 16839}, 0, K::A4},     {{11900, 16839}, 0, K::Custom},
      {{11900, 16839}, 240, K::A4},   {{15840, 12240}, 0, K::LetterRotated},
      {{24480, 15840}, 0, K::Ledger}, {{12240, 15840}, 0, K::Letter},
      {{0, 15840}, 240, K::Note},     {{100, 100}, 240, K::Custom},
      {{-1, -1}, 240, K::Custom},     {{MaxInt, MinInt}, 240, K::Custom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Size.cx << " x " << c.Size.cy);
    // A zero side gives the bad-size value (Note here, to tell it apart).
    EXPECT_EQ(TdxPaperSizeCalculator::CalculatePaperKind(c.Size, K::Custom, c.Tolerance, K::Note),
              c.Expected);
  }
}

TEST(PaperSizeTest, ValidatingAPageCompletesItsSizeAndKind) {
  struct Case {
    K Kind;
    bool Landscape;
    int32_t Width;
    int32_t Height;
    TSize ExpectedSize;
    K ExpectedKind;
  };
  // Both sides of 12000 x 15600 are exactly 240 short of Letter, which still matches. At a height
  // of 15500 the gap is 340, so Letter is out and Quarto is found. A missing width is taken from
  // Letter's 12240.
  const Case cases[] = {
      {K::A4, true, 0, 0, {16839, 11907}, K::A4},
      {K::Custom, false, 12000, 15600, {12000, 15600}, K::Letter},
      {K::Letter, false, 12000, 15500, {12000, 15500}, K::Quarto},
      {K::Letter, false, 10000, 10000, {10000, 10000}, K::Custom},
      {K::Letter, false, 100, 100, {100, 100}, K::Custom},
      {K::Custom, false, 0, 15840, {12240, 15840}, K::Letter},
  };
  TdxDocumentModelUnitTwipsConverter converter(96, 96);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
    TdxPageInfo page;
    page.SetPaperKind(c.Kind);
    page.SetLandscape(c.Landscape);
    page.SetWidth(c.Width);
    page.SetHeight(c.Height);
    page.ValidatePaperKind(converter);
    EXPECT_EQ((TSize{page.Width(), page.Height()}), c.ExpectedSize);
    EXPECT_EQ(page.PaperKind(), c.ExpectedKind);
  }
}

} // namespace
} // namespace zendrel
