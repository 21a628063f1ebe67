/*
 * Applies paragraph modifiers to ranges of the main piece table and reads the paragraphs back.
 * Ranges are a start position and a length, and a paragraph is changed as soon as the range
 * touches it. The indent tests prepare paragraph 0 through the fixture and then check the limits
 * at the page edge and at a maximum. The others check which properties a mask lets through, how
 * merged values are read, and how tab stops combine with those of a style.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/ParagraphPropertyModifier.h"
#include "engine/model/PieceTable.h"

namespace zendrel {
namespace {

using TModifierIndent = TdxRichEditParagraphFirstLineIndent;
using TParagraphOption = TdxRichEditUsedParagraphFormattingOption;

class ParagraphPropertyModifierTest : public ::testing::Test {
protected:
  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  TdxParagraph* Paragraph(int32_t AIndex) const {
    return static_cast<TdxParagraph*>(Main()->Paragraphs()->GetItem(AIndex));
  }
  // Left indent and first line of paragraph 0, set in one step.
  void Indents(int32_t ALeft, TModifierIndent AType, int32_t AFirstLine) {
    Model->BeginUpdate();
    Paragraph(0)->SetLeftIndent(ALeft);
    Paragraph(0)->SetFirstLineIndentType(AType);
    Paragraph(0)->SetFirstLineIndent(AFirstLine);
    Model->EndUpdate();
  }
  // Takes an rvalue so that a test can build the modifier in the call; the temporary lives until
  // the call ends.
  void Apply(TdxParagraphPropertyModifierBase&& AModifier) {
    // A new document holds just a paragraph mark, so one position from 0 covers paragraph 0.
    Main()->ApplyParagraphFormatting(0, 1, &AModifier);
  }

  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
};

TEST_F(ParagraphPropertyModifierTest, IndentStepsKeepTheFirstLineOnThePage) {
  const int32_t NoMax = MaxInt;
  // The first line may start neither left of 0 nor beyond the maximum. Hanging 500 with a step of
  // 200 would start at 200 - 500 = -300, so the left indent becomes 500. 8800 + 720 is cut to
  // 9000, which leaves no room for the first line. 7000 + 720 = 7720 fits, but 7720 + 2000 does
  // not, so the first line gets 9000 - 7720 = 1280. A decrease to 360 - 720 is dropped whole, not
  // cut to 0.
  const struct {
    const char* Name;
    int32_t Left;
    TModifierIndent Type;
    int32_t FirstLine, Step, Max;
    int32_t NewLeft, NewFirstLine;
  } cases[] = {
      {"increase over a hanging line", 0, TModifierIndent::Hanging, 360, 720, NoMax, 720, 360},
      {"decrease below 0 changes nothing", 360, TModifierIndent::None, 0, -720, NoMax, 360, 0},
      {"a hanging line wider than the step", 0, TModifierIndent::Hanging, 500, 200, NoMax, 500,
       500},
      {"the maximum cuts an indented line", 8800, TModifierIndent::Indented, 400, 720, 9000, 9000,
       0},
      {"the maximum shortens an indented line", 7000, TModifierIndent::Indented, 2000, 720, 9000,
       7720, 1280},
  };
  for (const auto& c : cases) {
    // The cases share one paragraph, so all three values are set afresh before each.
    Indents(c.Left, c.Type, c.FirstLine);
    Apply(TdxAssignParagraphLeftIndentModifier(c.Step, c.Max));
    EXPECT_EQ(Paragraph(0)->LeftIndent(), c.NewLeft) << c.Name;
    EXPECT_EQ(Paragraph(0)->FirstLineIndent(), c.NewFirstLine) << c.Name;
  }
}

TEST_F(ParagraphPropertyModifierTest, FirstLineIndentIndentsUpToTheMaximumOrHangs) {
  Indents(800, TModifierIndent::Indented, 100);
  Apply(TdxParagraphFirstLineIndentModifier(0));
  // Zero counts as hanging by 0; the type does not become None.
  EXPECT_EQ(Paragraph(0)->FirstLineIndentType(), TModifierIndent::Hanging);
  EXPECT_EQ(Paragraph(0)->FirstLineIndent(), 0);
  Apply(TdxParagraphFirstLineIndentModifier(300, 1000));
  EXPECT_EQ(Paragraph(0)->FirstLineIndentType(), TModifierIndent::Indented);
  // The left indent is still 800, so of the 300 asked for only 1000 - 800 = 200 fits.
  EXPECT_EQ(Paragraph(0)->FirstLineIndent(), 200);
  // The factory's modifier has no maximum but the model's.
  Apply(std::move(*CreateParagraphFirstLineIndentModifier(-250)));
  // A negative value hangs the first line by its size: -250 is stored as Hanging with 250.
  EXPECT_EQ(Paragraph(0)->FirstLineIndentType(), TModifierIndent::Hanging);
  EXPECT_EQ(Paragraph(0)->FirstLineIndent(), 250);
}

// The dialog's set with only the alignment bit changes the alignment of
// every paragraph the range touches, one of which only by its mark.
TEST_F(ParagraphPropertyModifierTest, ThePropertySetAppliesOnlyWhatItsMaskSelects) {
  Main()->InsertText(0, u"ab", false);
  Main()->InsertParagraph(2, false);
  Main()->InsertText(3, u"cd", false);
  // Gives paragraph 0 a left indent that paragraph 1 lacks, which the merge below depends on.
  Indents(100, TModifierIndent::None, 0);
  const TdxParagraphFormattingInfo fresh;
  TdxMergedParagraphProperties value(
      &fresh, TdxParagraphFormattingOptions(
                  TdxUsedParagraphFormattingOptions{TParagraphOption::UseAlignment}));
  value.Info()->SetAlignment(TdxRichEditParagraphAlignment::Center);
  // Set in the value but left out of the mask, so 999 must not reach the paragraphs.
  value.Info()->SetLeftIndent(999);
  // The text is "ab", mark, "cd", mark. Positions 2 and 3 are the first mark and the "c", so both
  // paragraphs are touched.
  Main()->ApplyParagraphFormatting(2, 2,
                                   std::make_unique<TdxParagraphPropertiesModifier>(&value).get());
  for (int32_t i = 0; i < 2; ++i)
    EXPECT_EQ(Paragraph(i)->Alignment(), TdxRichEditParagraphAlignment::Center) << i;
  EXPECT_EQ(Paragraph(0)->LeftIndent(), 100);

  // Over both paragraphs the alignment is common, the left indent is not.
  TdxParagraphPropertiesModifier reader(nullptr);
  // This modifier only reads, so it was given no value to apply. The range of 5 takes in both
  // paragraphs.
  auto merged = Main()->ObtainMergedParagraphsProperties(0, 5, &reader);
  EXPECT_TRUE(merged->Options().GetValue(TParagraphOption::UseAlignment));
  EXPECT_FALSE(merged->Options().GetValue(TParagraphOption::UseLeftIndent));
  // The merge keeps the first paragraph's 100 even where the values differ, so a caller must look
  // at the option before using the value.
  EXPECT_EQ(merged->Info()->LeftIndent(), 100);
}

TEST_F(ParagraphPropertyModifierTest, TabStopsClearTheStylesStopsTheyLack) {
  auto style = std::make_unique<TdxParagraphStyle>(
      Model.get(), Model->ParagraphStyles()->DefaultItem(), u"Tabbed");
  // The style's stop at 720 is missing from the set applied below, so the paragraph has to cancel
  // it explicitly.
  style->Tabs()->SetTabs(TdxTabFormattingInfo({TdxTabInfo(720)}));
  const int32_t styleIndex = Model->ParagraphStyles()->Add(std::move(style));
  Model->BeginUpdate();
  Paragraph(0)->SetParagraphStyleIndex(styleIndex);
  Model->EndUpdate();

  // Must outlive the call and cannot be const: the modifier writes to this set through the
  // pointer.
  TdxTabFormattingInfo tabs({TdxTabInfo(1440), TdxTabInfo(2880)});
  Main()->ApplyParagraphFormatting(0, 1, CreateTabFormattingInfoModifier(&tabs, 360).get());
  auto own = Paragraph(0)->GetOwnTabs();
  // Stops the test on a wrong count, since the lines below index up to 2.
  ASSERT_EQ(own->Count(), 3);
  EXPECT_EQ(own->GetItem(0).Position(), 720);
  EXPECT_TRUE(own->GetItem(0).Deleted());
  EXPECT_EQ(own->GetItem(1), TdxTabInfo(1440));
  EXPECT_EQ(own->GetItem(2), TdxTabInfo(2880));
  auto shown = Paragraph(0)->GetTabs();
  // The deleted entry hides the style's 720 and is not shown itself, leaving 1440 and 2880.
  EXPECT_EQ(shown->Count(), 2);
  // The modifier's second argument goes to the document's settings, not to the paragraph.
  EXPECT_EQ(Model->DocumentSettings()->DefaultTabWidth(), 360);
  // The deleted stop went into the dialog's set for later paragraphs.
  EXPECT_EQ(tabs.Count(), 3);
}

} // namespace
} // namespace zendrel
