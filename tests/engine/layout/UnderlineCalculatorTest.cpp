/*
 * Checks where underlines and strikeouts start, end and sit when rows of hand-made boxes pass
 * through the two calculators. A test builds a LineRow, formats its runs, adds boxes from left to
 * right and then calls Underlines or Strikeouts. Those run a new calculator over the row and
 * answer the lines as short text, while the lines themselves stay in the row for checks of their
 * bounds. Formatting and boxes therefore have to be in place before the call, and the bounds are
 * read after it.
 */
#include "engine/layout/UnderlineCalculator.h"

#include <gtest/gtest.h>

#include "engine/formatting/CharacterProperties.h"
#include "engine/layout/Row.h"
#include "engine/model/Paragraph.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/NumberingList.h"
#include "tests/engine/layout/LayoutTestSupport.h"
#include "tests/engine/layout/MeasuringTestSupport.h"

namespace zendrel::test {
namespace {

// In a row 60 high this leaves 20 below the baseline, enough for an underline that ends 7 below
// it. The line is pushed up only where a test lowers the row's bottom.
constexpr int32_t BaseLine = 40;

// A row of hand-made boxes over the runs of one paragraph, measured with
// the fake fonts: underlines sit 5 below the baseline and are 2 thick,
// strikeouts 15 above it and 2 thick.
struct LineRow {
  explicit LineRow(std::initializer_list<const char16_t*> ARuns)
      : Paragraph(Model.AddParagraph(ARuns)) {
    Row->SetBounds(TRect{0, 0, 1000, 60});
    Row->SetBaseLineOffset(BaseLine);
  }
  // AIndex counts from the paragraph's first run, not from the start of the piece table.
  TdxTextRunBase* Run(int32_t AIndex) const {
    return static_cast<TdxTextRunBase*>(
        Model.PieceTable()->Runs()->GetItem(Paragraph->FirstRunIndex() + AIndex));
  }
  // A box over characters AFirst..ALast of run ARun, 30 wide per character.
  template <class T>
  void Add(int32_t ARun, int32_t AFirst, int32_t ALast) {
    // ALast is included, so characters 0 to 1 give 60. The widths are made up and do not come from
    // the font, which keeps horizontal bounds predictable: "ab", a space and "cd" take 0 to 60, 60
    // to 90 and 90 to 150.
    const int32_t width = 30 * (ALast - AFirst + 1);
    RefPtr<T> box =
        MakeBox<T>(Paragraph->FirstRunIndex() + ARun, AFirst, ALast, FRight, FRight + width);
    // The next box starts where this one ends, so the order of the Add calls is the order in the
    // row.
    FRight += width;
    Row->Boxes()->Add(box.Get());
  }
  TdxFontInfo* Font(int32_t ARun) const { return Model.Model->Fonts[Run(ARun)->FontCacheIndex()]; }
  // "start+count" of each line.
  static std::string Anchors(const TdxUnderlineBoxCollection* ALines) {
    std::string result;
    // A null collection and an empty one both give an empty string, so "" simply means no lines.
    for (int32_t i = 0; ALines && i < ALines->Count(); ++i)
      result += (result.empty() ? "" : " ") + std::to_string((*ALines)[i]->StartAnchorIndex()) +
                "+" + std::to_string((*ALines)[i]->BoxCount());
    return result;
  }
  // Can be called again after the row or its formatting changes; it calculates anew each time.
  std::string Underlines() {
    TdxUnderlineCalculator calculator(Model.PieceTable());
    calculator.Calculate(Row.Get());
    return Anchors(Row->InnerUnderlines());
  }
  std::string Strikeouts() {
    TdxStrikeoutCalculator calculator(Model.PieceTable());
    calculator.Calculate(Row.Get());
    return Anchors(Row->InnerStrikeouts());
  }

  // Has to come before Paragraph, which the constructor gets from this model: members are
  // initialised in declaration order.
  MeasuringModel Model;
  TdxSimpleParagraph* Paragraph;
  RefPtr<TdxRow> Row{new TdxRow()};
  int32_t FRight = 0;
};

TEST(UnderlineCalculatorTest, LinesFollowTypeWordsScriptAndColour) {
  using U = TdxRichEditUnderlineType;
  using S = TdxCharacterFormattingScript;
  struct TRun {
    U Type;
    S Script;
    TdxAlphaColor Color;
  };
  struct TCase {
    const char* Name;
    std::vector<TRun> Runs;
    bool WordsOnly;
    const char* Expected;
  };
  // Each run gets one box, so box and run numbers coincide: "0+2" is one line across both runs,
  // "0+1 1+1" a break between them. Type, colour and subscript break a line, superscript does not.
  // In the last case the line starts at box 1 because box 0 has none.
  const TCase cases[] = {
      {"single then double",
       {{U::Single, S::Normal, 0}, {U::Double, S::Normal, 0}},
       false,
       "0+1 1+1"},
      {"one type in two colours",
       {{U::Single, S::Normal, 0xFFFF0000}, {U::Single, S::Normal, 0xFF0000FF}},
       false,
       "0+1 1+1"},
      {"one type in one colour",
       {{U::Single, S::Normal, 0xFFFF0000}, {U::Single, S::Normal, 0xFFFF0000}},
       false,
       "0+2"},
      {"subscript inside",
       {{U::Single, S::Normal, 0}, {U::Single, S::Subscript, 0}},
       false,
       "0+1 1+1"},
      {"superscript inside",
       {{U::Single, S::Normal, 0}, {U::Single, S::Superscript, 0}},
       false,
       "0+2"},
      {"not underlined", {{U::None, S::Normal, 0}, {U::Single, S::Normal, 0}}, false, "1+1"},
  };
  for (const TCase& c : cases) {
    // A new row for each case, so no formatting or boxes carry over from the one before.
    LineRow row({u"ab", u"cd"});
    for (int32_t i = 0; i < 2; ++i) {
      row.Run(i)->SetFontUnderlineType(c.Runs[size_t(i)].Type);
      row.Run(i)->SetScript(c.Runs[size_t(i)].Script);
      row.Run(i)->SetUnderlineColor(c.Runs[size_t(i)].Color);
      row.Add<TdxTextBox>(i, 0, 1);
    }
    EXPECT_EQ(row.Underlines(), c.Expected) << c.Name;
  }
}

TEST(UnderlineCalculatorTest, PlacesTheLineUnderTheBaselineAndInsideTheRow) {
  LineRow row({u"ab cd "});
  row.Run(0)->SetFontUnderlineType(TdxRichEditUnderlineType::Single);
  row.Add<TdxTextBox>(0, 0, 1);
  row.Add<TdxSingleSpaceBox>(0, 2, 2);
  row.Add<TdxTextBox>(0, 3, 4);
  row.Add<TdxSingleSpaceBox>(0, 5, 5);
  // Trailing spaces are not underlined.
  ASSERT_EQ(row.Underlines(), "0+3");
  const TdxFontInfo* font = row.Font(0);
  const int32_t position = font->UnderlinePosition();
  const int32_t thickness = font->UnderlineThickness();
  // With a position of 0 or 1, half of it rounds down to 0 and the top could not be told from the
  // baseline.
  ASSERT_GT(position, 1);
  const TdxUnderlineBox* line = (*row.Row->InnerUnderlines())[0];
  const int32_t top = BaseLine + position / 2;
  // With position 5 and thickness 2 the clip goes from 40 + 2 = 42 to 47, and right to 150, where
  // "cd" ends; the trailing space would reach 180.
  EXPECT_EQ(line->ClipBounds(), (TRect{0, top, 150, BaseLine + position + thickness}));
  // Same height as the clip, but as wide as the whole row.
  EXPECT_EQ(line->UnderlineBounds(), (TRect{0, top, 1000, BaseLine + position + thickness}));
  // Measured from the top of the box and not from the baseline: 5 - 2 = 3, and 42 + 3 is again 5
  // below the baseline.
  EXPECT_EQ(line->UnderlinePosition(), position - position / 2);
  EXPECT_EQ(line->UnderlineThickness(), thickness);

  // A row too low for the line: it moves up to end at the row's bottom.
  row.Row->SetBounds(TRect{0, 0, 1000, BaseLine + 2});
  // Called for its effect on the row; the line is then fetched again, since the earlier pointer
  // belongs to the previous calculation.
  row.Underlines();
  const TdxUnderlineBox* moved = (*row.Row->InnerUnderlines())[0];
  EXPECT_EQ(moved->ClipBounds().Bottom, BaseLine + 2);
  // The height stays 3 + 2 = 5: the box moves from 42 to 47 up to 37 to 42 and is not cut.
  EXPECT_EQ(moved->ClipBounds().Height(), position - position / 2 + thickness);
}

TEST(UnderlineCalculatorTest, WordsOnlySkipsSpaces) {
  LineRow row({u"ab cd"});
  row.Run(0)->SetFontUnderlineType(TdxRichEditUnderlineType::Single);
  row.Run(0)->SetUnderlineWordsOnly(true);
  row.Add<TdxTextBox>(0, 0, 1);
  row.Add<TdxSingleSpaceBox>(0, 2, 2);
  row.Add<TdxTextBox>(0, 3, 4);
  // The space box gets no line but keeps its index, so the second word starts at 2.
  EXPECT_EQ(row.Underlines(), "0+1 2+1");
}

TEST(UnderlineCalculatorTest, SuperscriptDoesNotMoveANormalLine) {
  LineRow plain({u"ab", u"cd"});
  LineRow mixed({u"ab", u"cd"});
  for (LineRow* row : {&plain, &mixed}) {
    row->Run(0)->SetFontUnderlineType(TdxRichEditUnderlineType::Single);
    row->Run(1)->SetFontUnderlineType(TdxRichEditUnderlineType::Single);
    row->Run(0)->SetDoubleFontSize(48);
    row->Add<TdxTextBox>(0, 0, 1);
    row->Add<TdxTextBox>(1, 0, 1);
  }
  mixed.Run(1)->SetScript(TdxCharacterFormattingScript::Superscript);
  // The reference row has both runs at one size. The mixed row differs in its second run, which is
  // superscript and keeps its own size, and must still get the same line.
  plain.Run(1)->SetDoubleFontSize(48);
  ASSERT_EQ(mixed.Underlines(), "0+2");
  ASSERT_EQ(plain.Underlines(), "0+2");
  EXPECT_EQ((*mixed.Row->InnerUnderlines())[0]->ClipBounds(),
            (*plain.Row->InnerUnderlines())[0]->ClipBounds());
}

TEST(UnderlineCalculatorTest, AnUnderlinedNumberIsBoxZero) {
  LineRow row({u"ab"});
  TdxDocumentModel& model = *row.Model.Model;
  model.AddAbstractNumberingListUsingHistory(std::make_unique<TdxAbstractNumberingList>(&model));
  // The list refers to its abstract list by index, so that one is added first and Count() - 1 is
  // its place.
  model.AddNumberingListUsingHistory(
      std::make_unique<TdxNumberingList>(&model, model.AbstractNumberingLists()->Count() - 1));
  const int32_t list = model.NumberingLists()->Count() - 1;
  auto* paragraph = static_cast<TdxParagraph*>(row.Paragraph);
  model.BeginUpdate();
  paragraph->SetNumberingListIndex(list);
  paragraph->SetListLevelIndex(0);
  // The underline is set on the list level and not on the run, so the number gets a line and the
  // text does not.
  model.NumberingLists()
      ->GetItem(list)
      ->Levels()
      ->GetItem(0)
      ->CharacterProperties()
      ->SetFontUnderlineType(TdxRichEditUnderlineType::Single);
  model.EndUpdate();
  RefPtr<TdxNumberingListBox> number =
      MakeBox<TdxNumberingListBox>(paragraph->FirstRunIndex(), 0, 0, -60, -10);
  row.Row->SetNumberingListBox(number.Get());
  row.Add<TdxTextBox>(0, 0, 1);
  // Box 0 is the number here, although it is set apart from the row's Boxes, where index 0 is the
  // text.
  EXPECT_EQ(row.Underlines(), "0+1");
  EXPECT_EQ((*row.Row->InnerUnderlines())[0]->ClipBounds().Left, -60);
  // The number's box ends at -10, but its line runs on to 0, where the text box starts.
  EXPECT_EQ((*row.Row->InnerUnderlines())[0]->ClipBounds().Right, 0);
}

TEST(UnderlineCalculatorTest, RowsWithoutTextGetNoLines) {
  LineRow row({u"  "});
  row.Run(0)->SetFontUnderlineType(TdxRichEditUnderlineType::Single);
  row.Run(0)->SetFontStrikeoutType(TdxRichEditStrikeoutType::Single);
  // At this point the row has no boxes at all; the spaces come next.
  EXPECT_EQ(row.Underlines(), "");
  row.Add<TdxSingleSpaceBox>(0, 0, 0);
  row.Add<TdxSingleSpaceBox>(0, 1, 1);
  EXPECT_EQ(row.Underlines(), "");
  EXPECT_EQ(row.Strikeouts(), "");
}

TEST(StrikeoutCalculatorTest, LinesBreakAtEveryRunAndEndAtTheLastBox) {
  LineRow row({u"ab", u"cd", u"ef"});
  row.Run(0)->SetFontStrikeoutType(TdxRichEditStrikeoutType::Single);
  row.Run(1)->SetFontStrikeoutType(TdxRichEditStrikeoutType::Single);
  row.Run(2)->SetFontStrikeoutType(TdxRichEditStrikeoutType::Double);
  for (int32_t i = 0; i < 3; ++i)
    row.Add<TdxTextBox>(i, 0, 1);
  // The first two runs have the same strikeout and still get separate lines, where an underline
  // would join them.
  ASSERT_EQ(row.Strikeouts(), "0+1 1+1 2+1");
  const TdxFontInfo* font = row.Font(2);
  const TdxUnderlineBox* last = (*row.Row->InnerStrikeouts())[2];
  // The strikeout position is negative, so adding it goes up: 40 - 15 = 25.
  const int32_t y = BaseLine + font->StrikeoutPosition();
  EXPECT_LT(y, BaseLine);
  // The clip has no height, top and bottom both being y; the thickness is kept separately. Its
  // sides are those of the third box, 120 to 180.
  EXPECT_EQ(last->ClipBounds(), (TRect{120, y, 180, y}));
  EXPECT_EQ(last->UnderlineBounds(), (TRect{0, y, 1000, y}));
  EXPECT_EQ(last->UnderlineThickness(), font->StrikeoutThickness());
}

// A words-only strikeout opening after a leading space of the same run
// had no font to measure with.
TEST(StrikeoutCalculatorTest, AWordsOnlyLineAfterALeadingSpaceTakesItsStartBoxFont) {
  LineRow row({u" ab"});
  row.Run(0)->SetFontStrikeoutType(TdxRichEditStrikeoutType::Single);
  row.Run(0)->SetStrikeoutWordsOnly(true);
  row.Add<TdxSingleSpaceBox>(0, 0, 0);
  row.Add<TdxTextBox>(0, 1, 2);
  // The skipped space is box 0, so the line starts at box 1 and its left edge is 30, the width of
  // that space.
  ASSERT_EQ(row.Strikeouts(), "1+1");
  const TdxUnderlineBox* line = (*row.Row->InnerStrikeouts())[0];
  EXPECT_EQ(line->UnderlineThickness(), row.Font(0)->StrikeoutThickness());
  EXPECT_EQ(line->ClipBounds().Left, 30);
}

} // namespace
} // namespace zendrel::test
