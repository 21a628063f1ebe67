/*
 * Checks how a piece table of the document model formats characters and paragraphs and how it
 * numbers paragraphs, together with the modifiers that carry a formatting value. A test types its
 * text through the fixture, applies an operation to a start position and a length, and compares
 * the resulting runs or paragraph values. Undo is part of most checks: the history is emptied once
 * the text is typed, so the steps left on it come from the operations that follow. Positions count
 * characters, and a paragraph's mark takes one position too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InputPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/ParagraphPropertyModifier.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RunPropertyModifier.h"
#include "engine/model/TextRun.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListHelper.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/TestErrors.h"

namespace zendrel {
namespace {

using TIndent = TdxRichEditParagraphFirstLineIndent;

// Holds one model per test and short ways into it. The pointers that Main, History, Paragraph and
// Run return belong to the current model, so they must not be kept across Reset.
class PieceTableFormattingTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The simple, bullet and multilevel lists at 0, 1 and 2.
    TdxDefaultNumberingListHelper::InsertNumberingLists(Model.get(), Model->UnitConverter(), 720);
    // Undo must stop at the prepared model; the tests that expect CanUndo to be false depend on
    // it.
    Model->History()->Clear();
  }

  // A fresh model for the next case of a table.
  void Reset() {
    // The assignment destroys the old model, and with it its runs, paragraphs and added styles.
    // The lists have to be inserted again, which is why SetUp is called by hand.
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    SetUp();
  }
  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  TdxDocumentHistory* History() const { return Model->History(); }
  TdxParagraph* Paragraph(int32_t AIndex) const {
    return static_cast<TdxParagraph*>(Main()->Paragraphs()->GetItem(AIndex));
  }
  TdxTextRunBase* Run(int32_t AIndex) const { return Main()->Runs()->GetItem(AIndex); }
  // Paragraphs typed one after the other, each ending with its mark.
  void Type(std::initializer_list<const char16_t*> AParagraphs) {
    // The position runs along with the typing. For "ab", "cd" the text goes in at 0, the mark at 2
    // and the second text at 3.
    int32_t position = 0;
    bool first = true;
    for (const char16_t* text : AParagraphs) {
      // The first text goes into the paragraph the model already has, so as many paragraphs result
      // as texts are given.
      if (!first)
        Main()->InsertParagraph(position++, false);
      first = false;
      // An empty text inserts nothing and leaves its paragraph with only the mark.
      if (*text) {
        Main()->InsertText(position, text, false);
        position += int32_t(StringView(text).size());
      }
    }
    // Typing is not undoable afterwards, so an Undo in a test takes back formatting and not text.
    History()->Clear();
  }
  int32_t AddCharacterStyle(const char16_t* AName) {
    return Model->CharacterStyles()->Add(std::make_unique<TdxCharacterStyle>(
        Model.get(), Model->CharacterStyles()->DefaultItem(), AName));
  }
  // A paragraph style numbered by list AList, level 0.
  int32_t AddListStyle(int32_t AList) {
    auto style = std::make_unique<TdxParagraphStyle>(
        Model.get(), Model->ParagraphStyles()->DefaultItem(), u"Listed");
    // The number comes from the style and not from the paragraph. That difference decides later
    // whether removing it leaves -1 or -2 on the paragraph.
    style->SetNumberingListIndex(AList);
    style->SetNumberingListLevelIndex(0);
    return Model->ParagraphStyles()->Add(std::move(style));
  }
  void SetParagraphStyle(int32_t AParagraph, int32_t AStyle) {
    Model->BeginUpdate();
    Paragraph(AParagraph)->SetParagraphStyleIndex(AStyle);
    Model->EndUpdate();
  }
  // Each run's text (marks as "|") and, after ":", its character style
  // when it has one.
  std::string Runs() const {
    // A space follows each run, so expected strings end in one. Style index 0 is the default style
    // and is not printed: "ab cd:1 ef | " is three text runs, the middle one with style 1, and a
    // mark.
    std::string result;
    for (int32_t i = 0; i < Main()->Runs()->Count(); ++i) {
      String text = Main()->GetRunText(i);
      result += text.empty() ? std::string("|") : ToUtf8(text);
      if (Run(i)->CharacterStyleIndex() != 0)
        result += ":" + std::to_string(Run(i)->CharacterStyleIndex());
      result += " ";
    }
    return result;
  }

  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
};

// ---- Character formatting ----

// Bold, through the generic run modifier.
class TBold : public TdxRunPropertyModifier<bool> {
public:
  using TdxRunPropertyModifier::TdxRunPropertyModifier;
  // FNewValue is the value given when the modifier is built, so Construct<TBold>(false) would
  // switch bold off.
  void ModifyTextRun(TdxTextRunBase* ARun, int32_t) override { ARun->SetFontBold(FNewValue); }
  bool GetRunPropertyValue(TdxTextRunBase* ARun) override { return ARun->FontBold(); }
  // TBold is only applied to runs in these tests, so both members for the input position are
  // fillers.
  bool GetInputPositionPropertyValue(const TdxInputPosition&) override { return false; }

protected:
  void ModifyInputPositionCore(TdxInputPosition&) override {}
};

TEST_F(PieceTableFormattingTest, BadRangesRaiseAndChangeNothing) {
  Type({u"abcdef"});
  const int32_t style = AddCharacterStyle(u"s");
  History()->Clear();
  // A null modifier still has to give the message about the range, so the range must be checked
  // before the modifier is used. The same holds for the nullptr given to ApplyParagraphFormatting.
  TdxRunForeColorModifier* noModifier = nullptr;
  const std::function<void(int32_t, int32_t)> operations[] = {
      [&](int32_t S, int32_t L) { Main()->ApplyCharacterStyle(S, L, style); },
      [&](int32_t S, int32_t L) {
        // The temporary modifier lives until the end of the full expression, so the raw pointer is
        // valid for the whole call.
        Main()->ApplyCharacterFormatting(S, L, CreateRunForeColorModifier(0xFF00FF00).get());
      },
      [&](int32_t S, int32_t L) { Main()->SetForeColor(S, L, 0xFF00FF00); },
      [&](int32_t S, int32_t L) { Main()->SetBackColor(S, L, 0xFF00FF00); },
      [&](int32_t S, int32_t L) { Main()->SetFont(S, L, TFont(u"Arial", 12)); },
      [&](int32_t S, int32_t L) { Main()->ApplyParagraphStyle(S, L, 0); },
      [&](int32_t S, int32_t L) { Main()->ApplyParagraphFormatting(S, L, nullptr); },
      [&](int32_t S, int32_t L) { Main()->ShouldApplyStyleToParagraphs(S, L); },
      [&](int32_t S, int32_t L) { Main()->ApplyCharacterFormatting(S, L, noModifier); },
  };
  for (const auto& operation : operations) {
    // The start is below 0 while the length is fine, so the message has to name the start. The
    // next two calls turn this round, with a length of 0 and a negative one.
    EXPECT_EQ(MessageOf([&] { operation(-1, 2); }),
              u"'-1' is not a valid value for 'logPositionStart'");
    EXPECT_EQ(MessageOf([&] { operation(1, 0); }), u"'0' is not a valid value for 'length'");
    EXPECT_EQ(MessageOf([&] { operation(1, -3); }), u"'-3' is not a valid value for 'length'");
  }
  // A run split before the check would show here, for example as "a bcdef | ".
  EXPECT_EQ(Runs(), "abcdef | ");
  EXPECT_FALSE(History()->CanUndo());
}

TEST_F(PieceTableFormattingTest, ACharacterStyleInsideARunMakesThreeRunsAndOneAfterUndo) {
  Type({u"abcdef"});
  const int32_t style = AddCharacterStyle(u"Strong");
  Main()->ApplyCharacterFormatting(0, 6, Construct<TBold>(true).get());
  History()->Clear();
  // Positions 2 and 3 are "cd", in the middle of the single bold run, so it has to be split at
  // both ends.
  Main()->ApplyCharacterStyle(2, 2, style);
  EXPECT_EQ(Runs(), "ab cd:" + std::to_string(style) + " ef | ");
  // The style resets the run's own properties; the parts outside keep them.
  EXPECT_FALSE(Run(1)->CharacterProperties()->UseFontBold());
  EXPECT_TRUE(Run(2)->CharacterProperties()->UseFontBold());
  // One Undo takes back the style and both splits; the run is whole and bold again and nothing is
  // left to undo.
  History()->Undo();
  EXPECT_EQ(Runs(), "abcdef | ");
  EXPECT_TRUE(Run(0)->FontBold());
  EXPECT_FALSE(History()->CanUndo());
}

TEST_F(PieceTableFormattingTest, ResettingACharacterStyleGoesBackToTheDefaultStyle) {
  Type({u"abc"});
  const int32_t style = AddCharacterStyle(u"Strong");
  Main()->ApplyCharacterStyle(0, 3, style);
  Main()->ApplyCharacterFormatting(0, 3, Construct<TBold>(true).get());
  History()->Clear();
  // The reset changes the style index and the run's own properties. Both belong to one update, and
  // the single Undo below has to bring both back.
  Model->BeginUpdate();
  Main()->ResetCharacterStyle(Run(0), 0);
  Model->EndUpdate();
  EXPECT_EQ(Run(0)->CharacterStyleIndex(), 0);
  EXPECT_FALSE(Run(0)->CharacterProperties()->UseFontBold());
  History()->Undo();
  EXPECT_EQ(Run(0)->CharacterStyleIndex(), style);
  EXPECT_TRUE(Run(0)->FontBold());
}

// Runs inside the range that end up alike are joined; the range's ends are
// never joined with what lies outside.
TEST_F(PieceTableFormattingTest, ColoursSplitAtTheEndsAndJoinInside) {
  Type({u"abcdef"});
  Main()->SetForeColor(2, 1, 0xFF0000FF); // ab c def
  // Positions 1 to 4 cut "ab" and "def", which gives a, b, c, de, f. The middle three now have the
  // same colour and become "bcde", while "a" and "f" stay apart.
  Main()->SetForeColor(1, 4, 0xFF00FF00);
  EXPECT_EQ(Runs(), "a bcde f | ");
  EXPECT_EQ(Run(1)->ForeColor(), 0xFF00FF00u);
  EXPECT_NE(Run(0)->ForeColor(), 0xFF00FF00u);
  // The range covers all three runs, but they still differ in text colour, so they are not joined
  // and the loop finds three.
  Main()->SetBackColor(0, 6, 0x00FFFFFF);
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_EQ(Run(i)->BackColor(), 0x00FFFFFFu) << i;
  History()->Undo();
  History()->Undo();
  History()->Undo();
  EXPECT_EQ(Runs(), "abcdef | ");
}

TEST_F(PieceTableFormattingTest, AFontSetsItsSixPropertiesInOneUndoStep) {
  Type({u"abc"});
  Main()->SetFont(0, 3, TFont(u"Courier New", 10.5f, {TFontStyle::Bold, TFontStyle::Underline}));
  TdxTextRunBase* run = Run(0);
  EXPECT_EQ(run->FontName(), u"Courier New");
  // The size is kept in half points: 10.5 * 2 = 21.
  EXPECT_EQ(run->DoubleFontSize(), 21);
  EXPECT_TRUE(run->FontBold());
  EXPECT_FALSE(run->FontItalic());
  EXPECT_EQ(run->FontUnderlineType(), TdxRichEditUnderlineType::Single);
  EXPECT_EQ(run->FontStrikeoutType(), TdxRichEditStrikeoutType::None);
  // Half points round to even.
  Main()->SetFont(0, 1, TFont(u"Arial", 10.25f, {TFontStyle::Italic, TFontStyle::StrikeOut}));
  // 10.25 * 2 = 20.5 lies midway between 20 and 21, and the even one is taken.
  EXPECT_EQ(Run(0)->DoubleFontSize(), 20);
  EXPECT_EQ(Run(0)->FontStrikeoutType(), TdxRichEditStrikeoutType::Single);
  History()->Undo();
  History()->Undo();
  EXPECT_FALSE(History()->CanUndo());
  // After both steps are undone the run has no font name of its own, rather than an own name equal
  // to the default.
  EXPECT_FALSE(Run(0)->CharacterProperties()->UseFontName());
}

TEST_F(PieceTableFormattingTest, AFontSizeWithoutHalfPointsInRangeRaises) {
  Type({u"abc"});
  // One size below the range, one above it and one that is not a number; NaN fails ordinary
  // comparisons, so it needs a case of its own.
  for (float size : {-1.0f, 40000.0f, std::nanf("")}) {
    const String message = MessageOf([&] { Main()->SetFont(1, 1, TFont(u"Arial", size)); });
    EXPECT_NE(message.find(u"is not a valid value for 'fontSize'"), String::npos) << size;
  }
  // The range was only the "b". The unsplit run shows that the size is refused before the text is
  // cut.
  EXPECT_EQ(Runs(), "abc | ");
  EXPECT_FALSE(History()->CanUndo());
}

// The input position takes the value for the next typed text; reading back
// gives the runs' common value.
TEST_F(PieceTableFormattingTest, ModifiersReadRunsAndTheInputPosition) {
  Type({u"abcdef"});
  Main()->SetForeColor(3, 3, 0xFF112233);
  auto fore = CreateRunForeColorModifier(0xFF445566);
  TdxAlphaColor value = 0;
  EXPECT_TRUE(fore->ObtainRunsPropertyValue(Main(), 3, 3, value));
  EXPECT_EQ(value, 0xFF112233u);
  // Positions 1 to 4 touch both "abc" and "def", whose colours differ. The call answers false and
  // leaves the first run's colour in the value.
  EXPECT_FALSE(fore->ObtainRunsPropertyValue(Main(), 1, 4, value));
  EXPECT_EQ(value, Run(0)->ForeColor());

  TdxInputPosition position(Main());
  fore->ModifyInputPosition(position);
  CreateRunBackColorModifier(0)->ModifyInputPosition(position);
  EXPECT_EQ(position.CharacterFormatting()->ForeColor(), 0xFF445566u);
  EXPECT_EQ(fore->GetInputPositionPropertyValue(position), 0xFF445566u);
  // A colour value of 0 still counts as set: the option is marked as used, whatever the value is.
  EXPECT_TRUE(position.CharacterFormatting()->Options().GetValue(
      TdxRichEditUsedCharacterFormattingOption::UseBackColor));
  const TFont font(u"Arial", 14, {TFontStyle::Italic});
  auto fontModifier = CreateRunFontModifier(font);
  fontModifier->ModifyInputPosition(position);
  EXPECT_EQ(position.CharacterFormatting()->DoubleFontSize(), 28);
  EXPECT_TRUE(position.CharacterFormatting()->FontItalic());
  EXPECT_FALSE(fontModifier->GetRunPropertyValue(Run(0)));
}

// A merged modifier starts from the first run it accepts and merges the
// later ones it accepts.
TEST_F(PieceTableFormattingTest, MergedRunValuesSkipRunsTheModifierRefuses) {
  // Run lengths serve as values because they are easy to predict. Refusing runs of length 1 makes
  // it visible which runs take part in the merge.
  struct TLengths : TdxMergedRunPropertyModifier<int32_t> {
    using TdxMergedRunPropertyModifier::TdxMergedRunPropertyModifier;
    void ModifyTextRun(TdxTextRunBase*, int32_t) override {}
    int32_t GetRunPropertyValue(TdxTextRunBase* ARun) override { return ARun->Length(); }
    int32_t GetInputPositionPropertyValue(const TdxInputPosition&) override { return 0; }
    bool CanModifyRun(TdxTextRunBase* ARun) override { return ARun->Length() != 1; }
    // Lengths are written one after the other as digits, so the result tells how many runs were
    // merged.
    int32_t Merge(const int32_t& L, const int32_t& R) override { return L * 10 + R; }
    void ModifyInputPositionCore(TdxInputPosition&) override {}
  };
  Type({u"abcdef"});
  Main()->SetForeColor(1, 1, 0xFF0000FF);
  Main()->SetForeColor(4, 2, 0xFF0000FF); // a b cd ef
  auto modifier = Construct<TLengths>(0);
  // The lengths are 1, 1, 2, 2. "a" and "b" are refused, "cd" starts the value with 2 and "ef"
  // makes it 2 * 10 + 2 = 22.
  EXPECT_EQ(modifier->ObtainMergedRunsPropertyValue(Main(), 0, 6), 22);
  // Both runs in the range are refused. The result is then a run's own value, 1, and not the 0 the
  // modifier was built with.
  EXPECT_EQ(modifier->ObtainMergedRunsPropertyValue(Main(), 0, 2), 1);
}

// ---- Paragraph styles and formatting ----

// "ab" "cd" (two runs) in the first paragraph, "ef" in the second.
TEST_F(PieceTableFormattingTest, AParagraphStyleCoversWholeParagraphsOrOnlyTheSelection) {
  // In "abcd" and "ef" the marks are at 4 and 7. A range that crosses a mark, or covers a
  // paragraph's text from its first character to the mark, styles whole paragraphs with their
  // marks. Otherwise only the selected characters are styled: {3, 3} runs over the mark at 4 and
  // takes both paragraphs, while {2, 2} stops before it and takes just "cd".
  struct Case {
    int32_t Start, Length;
    bool WholeParagraphs;
    const char* Runs;
  } cases[] = {
      {0, 4, true, "ab:S cd:S |:S ef | "}, // up to the character before the mark
      {0, 5, true, "ab:S cd:S |:S ef | "}, // the mark included
      {3, 3, true, "ab:S cd:S |:S ef:S |:S "}, {0, 2, false, "ab:S cd | ef | "},
      {1, 2, false, "a bc:S d | ef | "}, // alike once styled: joined
      {2, 2, false, "ab cd:S | ef | "},  // to the mark, but not from the start
  };
  for (const Case& c : cases) {
    Reset();
    Type({u"abcd", u"ef"});
    // The colour puts a run border between "ab" and "cd". In case {1, 2} the selection lies across
    // it, and "b" and "c" can join only because the style resets their own colours.
    Main()->SetForeColor(2, 2, 0xFF0000FF);
    History()->Clear();
    const int32_t style = AddCharacterStyle(u"Styled");
    EXPECT_EQ(Main()->ShouldApplyStyleToParagraphs(c.Start, c.Length), c.WholeParagraphs)
        << c.Start << "+" << c.Length;
    // The index given is that of a character style, and the outcome is read from the runs'
    // character style indexes.
    Main()->ApplyParagraphStyle(c.Start, c.Length, style);
    std::string expected = c.Runs;
    // The style's index is known only at run time, so "S" stands for it in the table. The loop
    // ends because the digits put in contain no "S".
    for (size_t at = expected.find('S'); at != std::string::npos; at = expected.find('S'))
      expected.replace(at, 1, std::to_string(style));
    EXPECT_EQ(Runs(), expected) << c.Start << "+" << c.Length;
    // One step must also restore the run border that was there before, not just remove the style.
    History()->Undo();
    EXPECT_EQ(Runs(), "ab cd | ef | ");
  }
}

// Sets the left indent; reads it back.
class TLeftIndent : public TdxMergedParagraphPropertyModifier<int32_t> {
public:
  using TdxMergedParagraphPropertyModifier::TdxMergedParagraphPropertyModifier;
  void ModifyParagraph(TdxParagraph* AParagraph, int32_t) override {
    AParagraph->SetLeftIndent(FNewValue);
  }
  int32_t GetParagraphPropertyValue(TdxParagraph* AParagraph) override {
    return AParagraph->LeftIndent();
  }
  // Differing indents give -1, which none of the indents set here uses.
  int32_t Merge(const int32_t& L, const int32_t& R) override { return L == R ? L : -1; }
};

TEST_F(PieceTableFormattingTest, ParagraphFormattingReachesEveryParagraphTheRangeTouches) {
  Type({u"ab", u"cd", u"ef"});
  TLeftIndent modifier(360);
  // From inside the first paragraph to the second one's mark.
  Main()->ApplyParagraphFormatting(1, 4, &modifier);
  EXPECT_EQ(Paragraph(0)->LeftIndent(), 360);
  EXPECT_EQ(Paragraph(1)->LeftIndent(), 360);
  EXPECT_EQ(Paragraph(2)->LeftIndent(), 0);
  // Paragraph formatting leaves the runs alone, even where the range begins in the middle of one.
  EXPECT_EQ(Runs(), "ab | cd | ef | ");
  EXPECT_TRUE(modifier.IsValueEquals(360, modifier.GetParagraphPropertyValue(Paragraph(1))));
  History()->Undo();
  EXPECT_EQ(Paragraph(0)->LeftIndent(), 0);
  EXPECT_EQ(Paragraph(1)->LeftIndent(), 0);
}

// The merged value of two paragraphs by the modifier's rule, for a
// modifier whose values are new objects.
TEST_F(PieceTableFormattingTest, MergedParagraphPropertiesFollowTheModifiersRule) {
  // Merge has to create an object for its result, so this checks that the result is still alive
  // when the caller reads it.
  class TProperties
      : public TdxMergedParagraphPropertyModifier<const TdxMergedParagraphProperties*> {
  public:
    using TdxMergedParagraphPropertyModifier::TdxMergedParagraphPropertyModifier;
    void ModifyParagraph(TdxParagraph*, int32_t) override {}
    TValue GetParagraphPropertyValue(TdxParagraph* AParagraph) override {
      return AParagraph->GetMergedParagraphProperties();
    }
    // The sum of the left indents.
    TValue Merge(const TValue& L, const TValue& R) override {
      // The sum goes into a copy of the left value, since both inputs are const and may be the
      // paragraphs' own merged values.
      auto result = std::make_unique<TdxMergedParagraphProperties>(*L);
      result->Info()->SetLeftIndent(L->Info()->LeftIndent() + R->Info()->LeftIndent());
      return result;
    }
  };
  Type({u"ab", u"cd", u"ef"});
  // Positions 0, 3 and 6 are the first characters of the three paragraphs. The indents 100, 20 and
  // 3 give a different sum for each set of paragraphs, so the total tells which ones were merged.
  for (auto [position, indent] : {std::pair{0, 100}, {3, 20}, {6, 3}}) {
    TLeftIndent setter(indent);
    Main()->ApplyParagraphFormatting(position, 1, &setter);
  }
  TProperties modifier(nullptr);
  // Positions 1 to 3 reach from "b" to "c": 100 + 20 = 120. The next range lies in the second
  // paragraph alone, so its 20 comes back unmerged, and the last covers all three.
  EXPECT_EQ(Main()->ObtainMergedParagraphsProperties(1, 3, &modifier)->Info()->LeftIndent(), 120);
  EXPECT_EQ(Main()->ObtainMergedParagraphsProperties(4, 1, &modifier)->Info()->LeftIndent(), 20);
  EXPECT_EQ(Main()->ObtainMergedParagraphsProperties(0, 9, &modifier)->Info()->LeftIndent(), 123);
}

// ---- Numbering ----

TEST_F(PieceTableFormattingTest, EnterAtTheEndOfANumberedParagraphContinuesItsList) {
  Type({u"abc"});
  Main()->AddParagraphToList(0, 0, 1);
  Main()->ApplyCharacterFormatting(3, 1, Construct<TBold>(true).get()); // the mark
  // Position 3 is between "c" and the mark, so the text stays in paragraph 0 and an empty
  // paragraph 1 follows it.
  Main()->InsertParagraph(3, false);
  for (int32_t i : {0, 1}) {
    EXPECT_EQ(Paragraph(i)->GetOwnNumberingListIndex(), 0) << i;
    EXPECT_EQ(Paragraph(i)->GetListLevelIndex(), 1) << i;
  }
  // The list counts the paragraphs that refer to it, so the added one has to be registered there
  // too.
  EXPECT_EQ(Model->NumberingLists()->GetItem(0)->ReferringParagraphsCount(), 2);
  // The new paragraph's mark looks like the split one's.
  EXPECT_TRUE(Run(Paragraph(0)->LastRunIndex())->FontBold());
}

TEST_F(PieceTableFormattingTest, EnterInAnEmptyNumberedParagraphEndsNumberingForBoth) {
  struct Case {
    // With -1 a paragraph has no list of its own and its style decides; with -2 the style's list
    // is switched off. A list given by the style can therefore only be ended with -2, as -1 would
    // bring the number back.
    bool OwnList;
    int32_t ExpectedOwnIndex;
  } cases[] = {{true, -1}, {false, -2}};
  for (const Case& c : cases) {
    Reset();
    Type({u"abc", u""});
    // Reset has replaced the model, so the style must be added again in each round.
    const int32_t listStyle = AddListStyle(1);
    if (c.OwnList) {
      Main()->AddParagraphToList(0, 0, 0);
      Main()->AddParagraphToList(1, 0, 0);
    } else {
      SetParagraphStyle(0, listStyle);
      SetParagraphStyle(1, listStyle);
    }
    History()->Clear();
    // "abc" and its mark take 0 to 3, so 4 is the start of the empty second paragraph.
    Main()->InsertParagraph(4, false);
    // The loop below reads paragraph 2, so a wrong count has to stop the test first.
    ASSERT_EQ(Main()->Paragraphs()->Count(), 3);
    EXPECT_TRUE(Paragraph(0)->IsInList());
    for (int32_t i : {1, 2}) {
      EXPECT_FALSE(Paragraph(i)->IsInList()) << c.OwnList << i;
      EXPECT_EQ(Paragraph(i)->GetOwnNumberingListIndex(), c.ExpectedOwnIndex) << c.OwnList << i;
    }
    // The added paragraph and the end of numbering form one step.
    History()->Undo();
    EXPECT_EQ(Main()->Paragraphs()->Count(), 2);
    EXPECT_TRUE(Paragraph(1)->IsInList()) << c.OwnList;
  }
}

TEST_F(PieceTableFormattingTest, ANewParagraphInheritsSwitchedOffNumbering) {
  Type({u"abc"});
  // As a list index, -2 switches numbering off instead of naming a list.
  Main()->AddParagraphToList(0, -2, 0);
  Main()->InsertParagraph(1, false);
  // The new mark goes in after "a" and ends paragraph 0, so that is the paragraph to look at.
  EXPECT_EQ(Paragraph(0)->GetOwnNumberingListIndex(), -2);
}

// A style's list is switched off (-2) and the paragraph keeps the indent it
// showed; an own list is left (-1).
TEST_F(PieceTableFormattingTest, RemovingNumberingKeepsWhatTheParagraphShows) {
  Type({u"styled", u"own", u"plain"});
  SetParagraphStyle(0, AddListStyle(0));
  Main()->AddParagraphToList(1, 2, 1);
  const int32_t styledIndent = Paragraph(0)->LeftIndent();
  // With an indent of 0 the later comparison would hold even if the indent were lost.
  ASSERT_GT(styledIndent, 0);
  History()->Clear();

  Main()->RemoveNumberingFromParagraph(Paragraph(0));
  Main()->RemoveNumberingFromParagraph(Paragraph(1));
  EXPECT_EQ(Paragraph(0)->GetOwnNumberingListIndex(), -2);
  EXPECT_FALSE(Paragraph(0)->IsInList());
  EXPECT_EQ(Paragraph(0)->LeftIndent(), styledIndent);
  EXPECT_EQ(Paragraph(1)->GetOwnNumberingListIndex(), -1);
  EXPECT_FALSE(Paragraph(1)->IsInList());
  // "plain" is in no list, neither its own nor a style's, so there is no number to remove and both
  // calls raise.
  EXPECT_EQ(MessageOf([&] { Main()->RemoveNumberingFromParagraph(Paragraph(2)); }),
            u"'TdxParagraph' is not a valid value for 'paragraph'");
  EXPECT_EQ(MessageOf([&] { Main()->DeleteNumerationFromParagraph(Paragraph(2)); }),
            u"'TdxParagraph' is not a valid value for 'paragraph'");
  // There is one step for each of the two removals. The calls that raised must add none, which the
  // last check confirms.
  History()->Undo();
  History()->Undo();
  EXPECT_TRUE(Paragraph(0)->IsInList());
  EXPECT_TRUE(Paragraph(1)->IsInList());
  // The indent had been written to the paragraph itself to keep it; Undo takes that away, and the
  // value comes from elsewhere again.
  EXPECT_FALSE(Paragraph(0)->ParagraphProperties()->UseLeftIndent());
  EXPECT_FALSE(History()->CanUndo());
}

// Switched-off numbering (-2) is handed back to the new style (-1), and the
// style gives the indents again.
TEST_F(PieceTableFormattingTest, ChangingTheStyleOfASwitchedOffParagraphLetsTheStyleDecide) {
  Type({u"abc"});
  Main()->AddParagraphToList(0, -2, 0);
  TLeftIndent indent(500);
  // An own indent of 500 is needed to see that the change of style really drops it.
  Main()->ApplyParagraphFormatting(0, 1, &indent);
  Main()->DeleteNumerationFromParagraphAndChangeParagraphStyle(Paragraph(0), 0);
  EXPECT_EQ(Paragraph(0)->GetOwnNumberingListIndex(), -1);
  EXPECT_FALSE(Paragraph(0)->ParagraphProperties()->UseLeftIndent());
  EXPECT_EQ(Paragraph(0)->LeftIndent(), 0);
  // The list index and the indent come back in the same step.
  History()->Undo();
  EXPECT_EQ(Paragraph(0)->GetOwnNumberingListIndex(), -2);
  EXPECT_EQ(Paragraph(0)->LeftIndent(), 500);
}

// The own left indent loses the level's indent, by the list's kind, and
// never goes below 0; the first line becomes plain.
TEST_F(PieceTableFormattingTest, DeletingNumerationTakesTheLevelIndentOut) {
  // Without the floor, {0, 200} would give 200 - 300 = -100. In the last case the level's indent
  // is 0, so the 0 expected there comes from the hanging part: 100 - 360 is below 0.
  struct Case {
    int32_t List;
    int32_t LeftIndent;
    TIndent FirstLine;
    int32_t OriginalLeftIndent;
    int32_t Expected;
  } cases[] = {
      {0, 1000, TIndent::Hanging, 300, 700},  // simple: the level's indent
      {1, 1000, TIndent::Indented, 300, 700}, // bullet: the same
      {2, 1000, TIndent::Hanging, 300, 640},  // multilevel, hanging: the hanging part
      {2, 1000, TIndent::Indented, 300, 700}, // multilevel otherwise: the level's indent
      {0, 200, TIndent::Hanging, 300, 0},     // never negative
      {2, 100, TIndent::Hanging, 0, 0},
  };
  for (const Case& c : cases) {
    Reset();
    Type({u"x"});
    Main()->AddParagraphToList(0, c.List, 0);
    // The pointer is fetched after Reset, since one from the round before would point into a
    // destroyed model.
    TdxParagraph* paragraph = Paragraph(0);
    Model->BeginUpdate();
    paragraph->GetListLevel()->ListLevelProperties()->SetOriginalLeftIndent(c.OriginalLeftIndent);
    paragraph->SetLeftIndent(c.LeftIndent);
    paragraph->SetFirstLineIndentType(c.FirstLine);
    // This is the hanging part that a multilevel list takes off: 1000 - 360 = 640, where the
    // level's indent would give 700.
    paragraph->SetFirstLineIndent(360);
    Model->EndUpdate();
    Main()->DeleteNumerationFromParagraph(paragraph);
    EXPECT_EQ(paragraph->LeftIndent(), c.Expected) << c.List << " " << c.LeftIndent;
    EXPECT_EQ(paragraph->FirstLineIndentType(), TIndent::None);
    EXPECT_EQ(paragraph->FirstLineIndent(), 0);
    EXPECT_FALSE(paragraph->IsInList());
  }
}

TEST_F(PieceTableFormattingTest, ValidListAndLevelIndexes) {
  Type({u"plain", u"styled"});
  // Only paragraph 1 has a style with a list, so -1 can stand for a real list there but not in
  // paragraph 0.
  SetParagraphStyle(1, AddListStyle(2));
  struct Case {
    int32_t Paragraph, List, Level;
    bool Valid;
  } cases[] = {
      {0, -2, 0, true}, // the style has no list
      {0, -1, 0, false}, {0, 0, 8, true},  {0, 0, 9, false},
      {0, 0, -1, false}, {0, 7, 0, false}, // no such list
      {1, -1, 8, true},  {1, -2, 3, true}, {1, -1, 9, false},
  };
  // Levels 0 to 8 are accepted, and 9 is refused even where the list itself is fine.
  for (const Case& c : cases)
    EXPECT_EQ(Main()->IsNumberingListLevelIndexValid(Paragraph(c.Paragraph), c.List, c.Level),
              c.Valid)
        << c.Paragraph << " " << c.List << " " << c.Level;
  // Here -1 is refused although it is what a paragraph without its own list holds, while -2 is
  // accepted as a setting.
  for (auto [index, valid] : {std::pair{0, true}, {5, true}, {-1, false}, {-2, true}, {-3, false}})
    EXPECT_EQ(Main()->IsValidNumberingListIndex(index), valid) << index;
}

} // namespace
} // namespace zendrel
