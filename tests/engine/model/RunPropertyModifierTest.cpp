/*
 * Exercises the modifiers that change character formatting, both on text runs and on an input
 * position. The fixture types text into the main piece table of a document model; a test then
 * applies a modifier through ApplyCharacterFormatting, which splits and joins runs around the
 * range, or through Stepped, which calls the modifier on run 0 directly. Results are read back
 * from the runs, from the position's two formattings or through the modifier's own query methods.
 * Where undo is checked, the history is cleared before the call under test, so that one Undo takes
 * back that call alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/fields/Field.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InputPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/PredefinedFontSizeCollection.h"
#include "engine/model/RunPropertyModifier.h"
#include "engine/model/TextRun.h"
#include "platform/core/StringUtils.h"

namespace zendrel {
namespace {

using TOption = TdxRichEditUsedCharacterFormattingOption;

class RunPropertyModifierTest : public ::testing::Test {
protected:
  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  TdxDocumentHistory* History() const { return Model->History(); }
  TdxTextRunBase* Run(int32_t AIndex) const { return Main()->Runs()->GetItem(AIndex); }
  // Inserts at the start of the document and then empties the history, so that a later Undo
  // reaches the test's own edits and not the typing.
  void Type(const char16_t* AText) {
    Main()->InsertText(0, AText, false);
    History()->Clear();
  }
  // Each run's text (marks as "|"), "*" after a bold one.
  std::string Runs() const {
    std::string result;
    for (int32_t i = 0; i < Main()->Runs()->Count(); ++i) {
      const String text = Main()->GetRunText(i);
      // A run without text, such as the closing paragraph mark, would vanish from the result, so
      // it is shown as "|" to keep the number of runs visible.
      result += text.empty() ? std::string("|") : ToUtf8(text);
      result += Run(i)->FontBold() ? "* " : " ";
    }
    return result;
  }
  String Text() const {
    String result;
    for (int32_t i = 0; i < Main()->Runs()->Count(); ++i)
      result += Main()->GetRunText(i);
    return result;
  }
  // The run's size after the modifier, from ADoubleFontSize half points.
  int32_t Stepped(TdxRunPropertyModifierBase& AModifier, int32_t ADoubleFontSize) {
    Model->BeginUpdate();
    // The size is set afresh before the modifier runs, so the calls on one model do not depend on
    // the result of the call before.
    Run(0)->SetDoubleFontSize(ADoubleFontSize);
    AModifier.ModifyTextRun(Run(0), 0);
    Model->EndUpdate();
    return Run(0)->DoubleFontSize();
  }

  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
};

// The runs at the ends are split; the three runs inside, alike once bold,
// become one, and undo gives the runs back.
TEST_F(RunPropertyModifierTest, BoldSplitsOnlyTheEndRunsAndJoinsTheRunsInside) {
  Type(u"abcdefghi");
  // Three runs alike that no edit joined: each range joins only inside.
  for (int32_t start : {0, 3, 6})
    Main()->SetForeColor(start, 3, 0xFF0000FF);
  History()->Clear();
  ASSERT_EQ(Runs(), "abc def ghi | ");
  // Positions 1 to 7 are "b" to "h": "abc" is cut after "a" and "ghi" before "i". The pieces "bc",
  // "def" and "gh" then have equal formatting and join into "bcdefgh".
  Main()->ApplyCharacterFormatting(1, 7, CreateRunFontBoldModifier(true).get());
  EXPECT_EQ(Runs(), "a bcdefgh* i | ");

  // The modifier is used only to query from here on; its own value, false, has no effect on what
  // it reads from the runs.
  auto bold = CreateRunFontBoldModifier(false);
  bool value = false;
  EXPECT_TRUE(bold->ObtainRunsPropertyValue(Main(), 2, 3, value));
  EXPECT_TRUE(value);
  // Positions 4 to 8 reach the plain "i", so the runs disagree and the call returns false. The
  // value still reads true, so the return value must be checked before the value is used.
  EXPECT_FALSE(bold->ObtainRunsPropertyValue(Main(), 4, 5, value));
  EXPECT_TRUE(value);
  History()->Undo();
  EXPECT_EQ(Runs(), "abc def ghi | ");
}

TEST_F(RunPropertyModifierTest, SimpleModifiersSetRunsAndBothInputPositionFormattings) {
  Type(u"abc");
  Main()->ApplyCharacterFormatting(0, 3, CreateRunFontNamePropertyModifier(u"Courier").get());
  Main()->ApplyCharacterFormatting(
      0, 3, CreateRunScriptModifier(TdxCharacterFormattingScript::Superscript).get());
  // A colour of 0 counts as a set colour: the run's use flag is on afterwards.
  Main()->ApplyCharacterFormatting(0, 3, CreateRunUnderlineColorModifier(0).get());
  EXPECT_EQ(Run(0)->FontName(), u"Courier");
  EXPECT_EQ(Run(0)->Script(), TdxCharacterFormattingScript::Superscript);
  EXPECT_TRUE(Run(0)->CharacterProperties()->UseUnderlineColor());
  // Font names compare with case.
  EXPECT_FALSE(CreateRunFontNamePropertyModifier(u"x")->IsValueEquals(u"Arial", u"arial"));

  TdxInputPosition position(Main());
  // One call must write both formattings of the position; the merged one is not derived from the
  // other later on.
  CreateRunFontItalicModifier(true)->ModifyInputPosition(position);
  CreateRunFontColorPropertyModifier(0xFF102030)->ModifyInputPosition(position);
  auto strikeout = CreateRunFontStrikeoutTypeModifier(TdxRichEditStrikeoutType::Double);
  strikeout->ModifyInputPosition(position);
  EXPECT_TRUE(position.CharacterFormatting()->FontItalic());
  EXPECT_TRUE(position.MergedCharacterFormatting()->FontItalic());
  EXPECT_EQ(position.MergedCharacterFormatting()->ForeColor(), 0xFF102030u);
  EXPECT_EQ(strikeout->GetInputPositionPropertyValue(position), TdxRichEditStrikeoutType::Double);
}

TEST_F(RunPropertyModifierTest, FontSizesStepThroughTheCollectionWithinRange) {
  Type(u"a");
  TdxPredefinedFontSizeCollection sizes;
  auto increase = CreateRunIncreaseFontSizeModifier(&sizes);
  auto decrease = CreateRunDecreaseFontSizeModifier(&sizes);
  // Sizes are in whole points and are doubled for Stepped, which takes half points. A size between
  // two steps goes to its neighbours: 75 gives 80 or 72. Above 80 the steps are tens, so 81 grows
  // to 90 and shrinks to 80. At the ends, 1 does not shrink and 1638 does not grow.
  const struct {
    int32_t From, Grown, Shrunk; // points
  } cases[] = {{11, 12, 10},   {12, 14, 11}, {28, 36, 26},      {72, 80, 48}, {80, 90, 72},
               {14, 16, 12},   {8, 9, 7},    {75, 80, 72},      {81, 90, 80}, {90, 100, 80},
               {100, 110, 90}, {1, 2, 1},    {1638, 1638, 1630}};
  for (const auto& c : cases) {
    EXPECT_EQ(Stepped(*increase, c.From * 2), c.Grown * 2) << c.From;
    EXPECT_EQ(Stepped(*decrease, c.From * 2), c.Shrunk * 2) << c.From;
  }
  // 10.5 pt: a half point is dropped before stepping by the collection;
  // increment goes one point up without it, decrement half a point down.
  EXPECT_EQ(Stepped(*increase, 21), 22);
  // 21 half points become 10 pt once the half is dropped, and the next size down is 9 pt, which is
  // 18 half points.
  EXPECT_EQ(Stepped(*decrease, 21), 18);
  EXPECT_EQ(Stepped(*CreateRunIncrementFontSizeModifier(), 21), 22);
  EXPECT_EQ(Stepped(*CreateRunDecrementFontSizeModifier(), 21), 20);
  EXPECT_EQ(Stepped(*CreateRunDecrementFontSizeModifier(), 22), 21);
  // 2 half points are the lower limit of 1 pt and 3276 the upper limit of 1638 pt, so stepping
  // outwards leaves both unchanged.
  EXPECT_EQ(Stepped(*CreateRunDecrementFontSizeModifier(), 2), 2);
  EXPECT_EQ(Stepped(*CreateRunIncrementFontSizeModifier(), 3276), 3276);

  // The input position steps from its character formatting.
  TdxInputPosition position(Main());
  // Only the character formatting gets the 10.5 pt. The merged formatting still ends at 22, so it
  // receives the size computed from the other one and does not step from its own.
  position.CharacterFormatting()->SetDoubleFontSize(21);
  increase->ModifyInputPosition(position);
  EXPECT_EQ(position.CharacterFormatting()->DoubleFontSize(), 22);
  EXPECT_EQ(position.MergedCharacterFormatting()->DoubleFontSize(), 22);
}

TEST_F(RunPropertyModifierTest, AFontSizeIsKeptInHalfPointsBetweenOneAnd1638Points) {
  Type(u"a");
  // Rounding is to the nearest half point with ties going to the even count: 10.25 pt is 20.5 half
  // points and becomes 20, while 10.75 pt is 21.5 and becomes 22. Sizes out of range are brought
  // to the nearer limit.
  const struct {
    float Given, Stored;
  } cases[] = {{10.25f, 10}, {10.75f, 11}, {0, 1}, {-3, 1}, {5000, 1638}, {1e30f, 1638}};
  for (const auto& c : cases) {
    auto modifier = CreateRunFontSizePropertyModifier(c.Given);
    // The value is already rounded and limited when the modifier is created, before it meets a
    // run.
    EXPECT_EQ(modifier->NewValue(), c.Stored) << c.Given;
    Main()->ApplyCharacterFormatting(0, 1, modifier.get());
    EXPECT_EQ(Run(0)->DoubleFontSize(), int32_t(c.Stored * 2)) << c.Given;
    EXPECT_EQ(modifier->GetRunPropertyValue(Run(0)), c.Stored);
  }
  // NaN compares false with both limits, so it cannot be brought into range and is refused at
  // creation.
  EXPECT_THROW(CreateRunFontSizePropertyModifier(std::nanf("")), Exception);
}

// The font dialog over runs that differ only in colour: everything but the
// colour is common; a separator run does not count.
TEST_F(RunPropertyModifierTest, TheFontDialogValueClearsWhatTheRunsDoNotShare) {
  Type(u"abcd");
  Main()->InsertSeparator(2);
  Main()->SetForeColor(0, 5, 0xFFFF0000);
  Main()->SetForeColor(3, 2, 0xFF0000FF);
  // After the insertion position 2 is the separator, between "ab" and "cd". It is the one bold
  // run, yet UseFontBold stays common below, which shows that it is passed over.
  Main()->ApplyCharacterFormatting(2, 1, CreateRunFontBoldModifier(true).get());
  auto dialog = Construct<TdxFontPropertiesModifier>(nullptr);
  auto merged = dialog->ObtainMergedRunsPropertyValue(Main(), 0, 5);
  ASSERT_TRUE(merged);
  // A cleared option means the runs differ. The info still carries the first run's red, so the
  // options have to be read before the colour is.
  EXPECT_FALSE(merged->Options().GetValue(TOption::UseForeColor));
  EXPECT_EQ(merged->Info()->ForeColor(), 0xFFFF0000u);
  for (TOption option : {TOption::UseFontName, TOption::UseFontBold, TOption::UseDoubleFontSize,
                         TOption::UseBackColor, TOption::UseHidden, TOption::UseAllCaps})
    EXPECT_TRUE(merged->Options().GetValue(option)) << int(option);

  // Applying sets only what the mask selects.
  auto value = std::make_unique<TdxMergedCharacterProperties>(
      merged->Info(), TdxCharacterFormattingOptions(TdxUsedCharacterFormattingOptions{
                          TOption::UseFontItalic, TOption::UseBackColor}));
  value->Info()->SetFontItalic(true);
  value->Info()->SetBackColor(0xFF00FF00);
  Main()->ApplyCharacterFormatting(0, 1, Construct<TdxFontPropertiesModifier>(value.get()).get());
  EXPECT_TRUE(Run(0)->FontItalic());
  // The back colour stays unset on the run although the mask selects it, so being in the mask is
  // not enough for this property.
  EXPECT_FALSE(Run(0)->CharacterProperties()->UseBackColor());
  EXPECT_EQ(Run(0)->ForeColor(), 0xFFFF0000u);
}

TEST_F(RunPropertyModifierTest, UpperCaseChangesOnlyDisplayedTextAndDropsAllCaps) {
  // "code" lies at positions 2 to 5 and "res" at 6 to 8; "ab" and "xy" stay outside the field.
  Type(u"abcoderesxy");
  // { code } res: the code is hidden while the result shows.
  Main()->CreateFieldWithResult(2, 6, 3, false)->SetIsCodeView(false);
  // Bold cuts "a" off into a run of its own, so that AllCaps below is set on that letter alone.
  Main()->ApplyCharacterFormatting(0, 1, CreateRunFontBoldModifier(true).get());
  Model->BeginUpdate();
  Run(0)->SetAllCaps(true);
  Model->EndUpdate();
  const String before = Text();
  History()->Clear();
  Main()->ApplyCharacterFormatting(0, Main()->DocumentEndLogPosition(),
                                   CreateMakeUpperCaseModifier().get());
  String expected = before;
  for (Char& c : expected)
    if (c >= u'a' && c <= u'z')
      c = Char(c - u'a' + u'A');
  // "code" keeps its case.
  const size_t code = before.find(u"code");
  // Without this check a missing "code" would make replace throw on npos instead of failing with a
  // clear message.
  ASSERT_NE(code, String::npos);
  expected.replace(code, 4, u"code");
  EXPECT_EQ(Text(), expected);
  EXPECT_FALSE(Run(0)->AllCaps());
  History()->Undo();
  EXPECT_EQ(Text(), before);
  // The text and the AllCaps flag come back with the same single Undo.
  EXPECT_TRUE(Run(0)->AllCaps());

  // Toggling and lower case are the items' mapping.
  const int32_t xy = Main()->DocumentEndLogPosition() - 2;
  Main()->ApplyCharacterFormatting(xy, 2, CreateToggleCaseModifier().get());
  EXPECT_NE(Text().find(u"resXY"), String::npos) << ToUtf8(Text());
  Main()->ApplyCharacterFormatting(xy, 2, CreateMakeLowerCaseModifier().get());
  EXPECT_NE(Text().find(u"resxy"), String::npos) << ToUtf8(Text());
}

} // namespace
} // namespace zendrel
