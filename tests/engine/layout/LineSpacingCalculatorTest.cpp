/*
 * Checks line spacing from three sides: the row height a calculator gives, the calculator chosen
 * for a paragraph, and the base line the formatter sets with it. Many expected numbers rest on 11
 * pt text with ascent 37 and descent 9, so 46 in all; the height tests pass these in as plain
 * numbers, while the base line tests get them from formatted boxes. Where one formatter serves
 * several paragraphs or settings, the tests also check that a calculator it kept does not answer
 * for an earlier state.
 */
#include "engine/layout/LineSpacingCalculator.h"

#include <cmath>
#include <limits>

#include "engine/formatting/ParagraphFormatting.h"
#include "engine/units/UnitConverter.h"
#include "tests/engine/layout/RowFormattingTestSupport.h"

namespace zendrel::test {
namespace {

using TSpacing = TdxRichEditParagraphLineSpacing;

// ---- Row heights ---------------------------------------------------------------------

struct SpacingHeightCase {
  const char* Name;
  // A plain function pointer, so an entry can be a MakeSpacing instance or a lambda without
  // captures. The calculator is built only when its case runs, under that case's trace.
  std::unique_ptr<TdxLineSpacingCalculatorBase> (*Make)();
  // CalculateSpacing(row height, ascent, descent, picture height).
  int32_t RowHeight, Ascent, Descent, Picture;
  int32_t Expected;
};

template <class T>
std::unique_ptr<TdxLineSpacingCalculatorBase> MakeSpacing() {
  return std::make_unique<T>();
}
// A function's address cannot carry the value, so the table wraps each call in a lambda. A is
// deduced from the argument: 50 reaches the constructor as an int, 0.8f as a float.
template <class T, class A>
std::unique_ptr<TdxLineSpacingCalculatorBase> MakeSpacingWith(A AValue) {
  return std::make_unique<T>(AValue);
}

TEST(LineSpacingCalculatorTest, RowHeightPerRule) {
  // Text alone gives ascent plus descent times the factor: 46 * 1.5 = 69, and 46 * 0.8 = 36.8,
  // rounded to 37. A taller picture replaces the ascent but keeps the descent below it, 100 + 9 =
  // 109; double spacing then adds one more text height, 109 + 46 = 155.
  const SpacingHeightCase cases[] = {
      {"single text", MakeSpacing<TdxSingleSpacingCalculator>, 0, 37, 9, 0, 46},
      {"single picture taller than text", MakeSpacing<TdxSingleSpacingCalculator>, 0, 37, 9, 100,
       109},
      {"a row without text keeps its height", MakeSpacing<TdxDoubleSpacingCalculator>, 33, 0, 0, 0,
       33},
      {"one and a half", MakeSpacing<TdxSesquialteralSpacingCalculator>, 0, 37, 9, 0, 69},
      {"double", MakeSpacing<TdxDoubleSpacingCalculator>, 0, 37, 9, 0, 92},
      {"double picture gets the text's extra", MakeSpacing<TdxDoubleSpacingCalculator>, 109, 37, 9,
       100, 155},
      {"multiple 0.8 is shorter than the text",
       [] { return MakeSpacingWith<TdxMultipleSpacingCalculator>(0.8f); }, 0, 37, 9, 0, 37},
      // Regression: the product was truncated (79.86 gave 79), and a long
      // list at 1.08 lines ran a page in thirty short of the peer's.
      {"multiple rounds to the nearest unit",
       [] { return MakeSpacingWith<TdxMultipleSpacingCalculator>(259.0f / 240.0f); }, 0, 58, 16, 0,
       80},
      {"exactly 12 pt whatever the text",
       [] { return MakeSpacingWith<TdxExactlySpacingCalculator>(50); }, 0, 60, 20, 90, 50},
      {"at least 50 with text 60", [] { return MakeSpacingWith<TdxAtLeastSpacingCalculator>(50); },
       60, 48, 12, 0, 60},
      {"at least 50 with text 40", [] { return MakeSpacingWith<TdxAtLeastSpacingCalculator>(50); },
       40, 32, 8, 0, 50},
      // Values saturate instead of wrapping around.
      {"double of a huge row", MakeSpacing<TdxDoubleSpacingCalculator>, 0, MaxInt - 5, 3, 0,
       MaxInt},
      {"huge multiplier", [] { return MakeSpacingWith<TdxMultipleSpacingCalculator>(1.0e30f); }, 0,
       37, 9, 0, MaxInt},
      {"one and a half of a huge row", MakeSpacing<TdxSesquialteralSpacingCalculator>, 0,
       MaxInt / 2, MaxInt / 2, 0, MaxInt},
  };
  for (const SpacingHeightCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Make()->CalculateSpacing(c.RowHeight, c.Ascent, c.Descent, c.Picture), c.Expected);
  }
}

TEST(LineSpacingCalculatorTest, ExactBaseLineAndGrowth) {
  TdxExactlySpacingCalculator exactly(50);
  // 50 * 1825 / 2268 is 40.2, cut to 40. The MaxInt case below follows the same ratio and is cut
  // from 1728023657.7.
  EXPECT_EQ(exactly.BaseLineOffset(), 40);
  EXPECT_EQ(exactly.CalcRowHeight(10, 500), 50);
  // The base line depth is taken in 64 bits: 32 bits would wrap negative.
  EXPECT_EQ(TdxExactlySpacingCalculator(MaxInt).BaseLineOffset(), 1728023657);

  TdxAtLeastSpacingCalculator atLeast(50);
  EXPECT_EQ(atLeast.DefaultRowHeight(), 50);
  TdxSingleSpacingCalculator single;
  // The taller of the two heights wins. An inline object counts with the descent below it, so 100
  // + 9 beats 46, and MaxInt + 9 is held at MaxInt.
  EXPECT_EQ(single.CalcRowHeight(46, 30), 46);
  EXPECT_EQ(single.CalcRowHeightFromInlineObject(46, 100, 9), 109);
  EXPECT_EQ(single.CalcRowHeightFromInlineObject(0, MaxInt, 9), MaxInt);
}

TEST(LineSpacingCalculatorTest, MultiplierThatIsNoPositiveNumberRaises) {
  // NaN compares false with every number, so a test for "zero or less" alone would let it through.
  // Infinity is refused too, while the finite 1.0e30f in the height table is accepted and
  // saturates the result.
  for (float multiplier : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()})
    EXPECT_THROW(TdxMultipleSpacingCalculator{multiplier}, EdxRichEditException) << multiplier;
}

// ---- The calculator of a paragraph ---------------------------------------------------

struct ParagraphCase {
  const char* Name;
  TSpacing Type;
  // Twips for Exactly and AtLeast, a factor of the text height for Multiple. Single takes no size
  // from it.
  float Value;
  // What the calculator does with a row of text 37 + 9.
  int32_t ExpectedHeight;
  // Tells the calculator's type apart from its result: a stored multiple of 0 gives the single
  // height 46 but is not a TdxSingleSpacingCalculator.
  bool ExpectedSingle;
};

TEST(LineSpacingCalculatorTest, CalculatorOfAParagraph) {
  // A twip is 1/1440 inch and a document unit 1/300 inch, so 240 twips are 240 * 300 / 1440 = 50.
  // The damaged size is first held at MaxInt twips, and MaxInt * 5 / 24 gives 447392426.
  const ParagraphCase cases[] = {
      {"single", TSpacing::Single, 0, 46, true},
      {"exactly 240 twips is 50 document units", TSpacing::Exactly, 240, 50, false},
      {"exactly 0 is one unit", TSpacing::Exactly, 0, 1, false},
      // A size past the 32-bit range saturates instead of being undefined.
      {"exactly of a damaged size", TSpacing::Exactly, 1.0e20f, 447392426, false},
      {"at least 240 twips over smaller text", TSpacing::AtLeast, 240, 50, false},
      {"multiple 2", TSpacing::Multiple, 2, 92, false},
      {"a stored multiple of 0 is single", TSpacing::Multiple, 0, 46, false},
  };
  RowFormattingModel m;
  TdxSimpleParagraph* paragraph = m.AddParagraph({u"text"});
  for (const ParagraphCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // One paragraph serves all cases, so type and value are both set each time and nothing carries
    // over from the case before.
    paragraph->SetLineSpacingType(c.Type);
    paragraph->SetLineSpacing(c.Value);
    std::unique_ptr<TdxLineSpacingCalculatorBase> calculator =
        TdxLineSpacingCalculatorBase::GetLineSpacingCalculator(paragraph);
    EXPECT_EQ(calculator->CalculateSpacing(0, 37, 9, 0), c.ExpectedHeight);
    EXPECT_EQ(dynamic_cast<TdxSingleSpacingCalculator*>(calculator.get()) != nullptr,
              c.ExpectedSingle);
    // The final formatter keeps its calculator while the rule stays: a
    // changed rule gets its own.
    m.Formatter.UpdateCurrentParagraph(paragraph);
    // The three Exactly cases follow each other with different values, so a formatter that
    // compared only the type would still answer 50 for the size of 0.
    EXPECT_EQ(m.Formatter.LineSpacingCalculator()->CalculateSpacing(0, 37, 9, 0), c.ExpectedHeight);
  }
}

// An exact spacing kept from paragraph to paragraph is still measured in
// the layout's present unit.
TEST(LineSpacingCalculatorTest, KeptCalculatorFollowsTheLayoutUnit) {
  RowFormattingModel m;
  TdxSimpleParagraph* paragraph = m.AddParagraph({u"text"});
  paragraph->SetLineSpacingType(TSpacing::Exactly);
  paragraph->SetLineSpacing(240);
  m.Formatter.UpdateCurrentParagraph(paragraph);
  const int32_t inDocumentUnits =
      m.Formatter.LineSpacingCalculator()->CalculateSpacing(0, 37, 9, 0);
  // The paragraph itself stays unchanged; only the unit differs between the two updates, so a
  // calculator kept on the paragraph's settings alone would repeat the old height.
  m.Model->SetLayoutUnit(TdxDocumentLayoutUnit::Pixel);
  m.Formatter.UpdateCurrentParagraph(paragraph);
  const int32_t inPixels = m.Formatter.LineSpacingCalculator()->CalculateSpacing(0, 37, 9, 0);
  EXPECT_EQ(inPixels, m.Model->ToDocumentLayoutUnitConverter()->ToLayoutUnits(240));
  // Without this the test could pass with a unit switch that changed nothing.
  EXPECT_NE(inPixels, inDocumentUnits);
}

// ---- Base lines ----------------------------------------------------------------------

// The base line of a row of "ab" 11 pt text and where its first box lands.
struct BaseLineCase {
  const char* Name;
  TSpacing Type;
  float Value;
  // Handed to MakeRow as it stands, not worked out by the calculator under test.
  int32_t RowHeight;
  int32_t ExpectedBaseLine;
};

// With ascent 37 and descent 9: AtLeast puts the base line at 50 - 9 = 41. Multiple has a row of
// 36 for text of 46, an overflow of 10, so the base line rises from 37 to 27.
const BaseLineCase BaseLineCases[] = {
    {"single: below the ascent", TSpacing::Single, 0, 46, 37},
    {"exactly 12 pt: at 1825/2268 of the row", TSpacing::Exactly, 240, 50, 40},
    {"at least 50: descent ends at the bottom", TSpacing::AtLeast, 240, 50, 41},
    {"multiple 0.8: moved up by the overflow", TSpacing::Multiple, 0.8f, 36, 27},
};

TEST(LineSpacingCalculatorTest, BaseLinePerRule) {
  for (const BaseLineCase& c : BaseLineCases) {
    SCOPED_TRACE(c.Name);
    RowFormattingModel m;
    TdxSimpleParagraph* paragraph = m.AddParagraph({u"ab"});
    paragraph->SetLineSpacingType(c.Type);
    paragraph->SetLineSpacing(c.Value);
    RefPtr<TdxRow> row = m.MakeRow(paragraph, 100, c.RowHeight, 0, 0);
    m.Formatter.Format(row.Get());
    EXPECT_EQ(row->BaseLineOffset(), c.ExpectedBaseLine);
    // The box hangs from the base line by its ascent of 37. For multiple 0.8 that is 100 + 27 - 37
    // = 90, above the row's own top of 100.
    EXPECT_EQ(row->Boxes()->First()->Bounds().Top, 100 + c.ExpectedBaseLine - 37);
    // The descent never leaves the row.
    EXPECT_LE(row->Boxes()->First()->Bounds().Bottom, row->Bounds().Bottom);
  }
}

// One formatter sets row after row, and paragraphs of one rule share its
// calculator: a row of large text before must leave nothing behind.
TEST(LineSpacingCalculatorTest, BaseLineAfterARowOfLargerText) {
  for (const BaseLineCase& c : BaseLineCases) {
    SCOPED_TRACE(c.Name);
    RowFormattingModel m;
    TdxSimpleParagraph* large = m.AddParagraph({u"ab"});
    TdxSimpleParagraph* paragraph = m.AddParagraph({u"ab"});
    // The size is given in half points, so 88 is 44 pt. Only the first paragraph's text run grows.
    m.PieceTable()->Runs()->GetItem(large->FirstRunIndex())->SetDoubleFontSize(88);
    for (TdxSimpleParagraph* p : {large, paragraph}) {
      p->SetLineSpacingType(c.Type);
      p->SetLineSpacing(c.Value);
    }
    RefPtr<TdxRow> largeRow = m.MakeRow(large, 0, 200, 0, 0);
    RefPtr<TdxRow> row = m.MakeRow(paragraph, 200, c.RowHeight, 0, 0);
    // Makes sure the first row really has the larger ascent; otherwise the check on the second row
    // would prove nothing.
    ASSERT_GT(largeRow->Boxes()->First()->CalcAscentAndFree(m.PieceTable()), 37);
    // The order matters: the large row must go through the formatter first, so that any ascent or
    // calculator left from it would show in the second row.
    m.Formatter.Format(largeRow.Get());
    m.Formatter.Format(row.Get());
    EXPECT_EQ(row->BaseLineOffset(), c.ExpectedBaseLine);
    EXPECT_EQ(row->Boxes()->First()->Bounds().Top, 200 + c.ExpectedBaseLine - 37);
  }
}

TEST(LineSpacingCalculatorTest, BaseLineOfMarksAndSpaces) {
  RowFormattingModel m;
  // Large spaces, then the paragraph mark in the default 11 pt.
  TdxSimpleParagraph* paragraph = m.AddParagraph({u"   "});
  m.PieceTable()->Runs()->GetItem(paragraph->FirstRunIndex())->SetDoubleFontSize(44);
  RefPtr<TdxRow> spaces = m.MakeRow(paragraph, 0, 100, 0, 0);
  m.Formatter.Format(spaces.Get());
  const int32_t spaceAscent = spaces->Boxes()->First()->CalcAscentAndFree(m.PieceTable());
  EXPECT_GT(spaceAscent, 37);
  EXPECT_EQ(spaces->BaseLineOffset(), spaceAscent);

  // Without the trailing 0, 0 the row takes in the paragraph mark as well. The base line then
  // follows the mark's ascent of 37, although the spaces beside it are taller.
  RefPtr<TdxRow> withMark = m.MakeRow(paragraph, 0, 100);
  ASSERT_EQ(withMark->Boxes()->Count(), 2);
  m.Formatter.Format(withMark.Get());
  EXPECT_EQ(withMark->BaseLineOffset(), 37);
}

TEST(LineSpacingCalculatorTest, SpacingBeforeLowersTheBaseLine) {
  RowFormattingModel m;
  TdxSimpleParagraph* paragraph = m.AddParagraph({u"ab"});
  // The height of 66 is the spacing of 20 plus the text's 46. The base line is measured from the
  // row's top and includes the spacing, 20 + 37 = 57, which leaves the box top at 20.
  RefPtr<TdxRow> row = m.MakeRow(paragraph, 0, 66);
  row->SetSpacingBefore(20);
  m.Formatter.Format(row.Get());
  EXPECT_EQ(row->BaseLineOffset(), 57);
  EXPECT_EQ(row->Boxes()->First()->Bounds().Top, 20);
}

} // namespace
} // namespace zendrel::test
