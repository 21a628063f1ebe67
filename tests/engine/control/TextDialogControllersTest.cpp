// The paragraph and tabs dialogs' controllers without windows: what they
// load from the selection's merged values and what OK writes back.
#include <gtest/gtest.h>

#include "engine/control/dialogs/DialogForm.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/TabFormatting.h"

namespace zendrel::test {
namespace {

using TOption = TdxRichEditUsedParagraphFormattingOption;

struct ParagraphControllerTest : ::testing::Test {
  void SetUp() override {
    TdxParagraphFormattingInfo& info = *Properties.Info();
    info.SetLeftIndent(1440);
    info.SetRightIndent(720);
    info.SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::Hanging);
    info.SetFirstLineIndent(360);
    info.SetLineSpacingType(TdxRichEditParagraphLineSpacing::Multiple);
    info.SetLineSpacing(1.25f);
    info.SetOutlineLevel(3);
    // The selection shares all but the right indent and the outline level.
    TdxParagraphFormattingOptions options = TdxParagraphFormattingOptions::AllOptions();
    options.SetValue(TOption::UseRightIndent, false);
    options.SetValue(TOption::UseOutlineLevel, false);
    Properties.SetOptions(options);
  }
  bool Used(TOption AOption) const { return Properties.Options().GetValue(AOption); }

  TdxMergedParagraphProperties Properties;
  TdxParagraphFormControllerParameters Parameters{nullptr, &Properties, nullptr};
};

TEST_F(ParagraphControllerTest, LoadsOnlyTheSharedValues) {
  TdxParagraphFormController controller(&Parameters);
  EXPECT_EQ(controller.LeftIndent(), 1440);
  EXPECT_EQ(controller.RightIndent(), std::nullopt);
  EXPECT_EQ(controller.OutlineLevel(), std::nullopt);
  EXPECT_EQ(controller.FirstLineIndent(), 360);
  EXPECT_EQ(controller.LineSpacing(), 1.25f);
  // Without a document nothing forbids the tabs.
  EXPECT_TRUE(controller.CanEditTabs());
}

TEST_F(ParagraphControllerTest, OkWritesOnlyWhatTheUserGaveOrChanged) {
  TdxParagraphFormController controller(&Parameters);
  controller.SetRightIndent(360); // given where the paragraphs differed
  controller.SetAlignment(TdxRichEditParagraphAlignment::Center); // changed
  controller.ApplyChanges();
  const TdxParagraphFormattingInfo& info = *Properties.Info();
  EXPECT_TRUE(Used(TOption::UseRightIndent));
  EXPECT_EQ(info.RightIndent(), 360);
  EXPECT_TRUE(Used(TOption::UseAlignment));
  EXPECT_EQ(info.Alignment(), TdxRichEditParagraphAlignment::Center);
  // Unchanged values, single and paired, are not written again.
  for (TOption option : {TOption::UseLeftIndent, TOption::UseFirstLineIndent,
                         TOption::UseLineSpacing, TOption::UseSpacingBefore})
    EXPECT_FALSE(Used(option)) << int(option);
  // Still undetermined: left as it was.
  EXPECT_FALSE(Used(TOption::UseOutlineLevel));
  // The values the dialog does not edit keep their use.
  EXPECT_TRUE(Used(TOption::UseKeepWithNext));
  EXPECT_TRUE(Used(TOption::UseBackColor));
}

TEST_F(ParagraphControllerTest, PairedValuesAreWrittenTogether) {
  TdxParagraphFormController controller(&Parameters);
  // No first-line indent needs no amount.
  controller.SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::None);
  controller.SetFirstLineIndent(std::nullopt);
  // A known type with an undetermined amount (Double) writes the type.
  controller.SetLineSpacingType(TdxRichEditParagraphLineSpacing::Double);
  controller.SetLineSpacing(std::nullopt);
  controller.ApplyChanges();
  const TdxParagraphFormattingInfo& info = *Properties.Info();
  EXPECT_TRUE(Used(TOption::UseFirstLineIndent));
  EXPECT_EQ(info.FirstLineIndentType(), TdxRichEditParagraphFirstLineIndent::None);
  EXPECT_TRUE(Used(TOption::UseLineSpacing));
  EXPECT_EQ(info.LineSpacingType(), TdxRichEditParagraphLineSpacing::Double);
  EXPECT_EQ(info.LineSpacing(), 1.25f);
}

TEST_F(ParagraphControllerTest, AValueTheSourceDidNotUseIsWrittenEvenWhenEqual) {
  TdxParagraphFormattingOptions options = Properties.Options();
  options.SetValue(TOption::UseLineSpacing, false);
  Properties.SetOptions(options);
  TdxParagraphFormController controller(&Parameters);
  EXPECT_EQ(controller.LineSpacingType(), std::nullopt);
  controller.SetLineSpacingType(TdxRichEditParagraphLineSpacing::Multiple);
  controller.SetLineSpacing(1.25001f); // the same within the tolerance
  controller.ApplyChanges();
  EXPECT_TRUE(Used(TOption::UseLineSpacing));
}

TEST(TabsControllerTest, EditsACopyAndOkPutsItIntoTheSourceWithTheDefaultWidth) {
  TdxTabFormattingInfo source;
  source.Add(TdxTabInfo(720));
  TdxTabsFormControllerParameters parameters(nullptr, &source, 720, nullptr, nullptr);
  TdxTabsFormController controller(&parameters);
  controller.TabInfo()->Clear();
  controller.TabInfo()->Add(TdxTabInfo(1440, TdxRichEditTabAlignmentType::Right));
  controller.SetDefaultTabWidth(360);
  EXPECT_EQ(source.Count(), 1);
  EXPECT_EQ(parameters.DefaultTabWidth(), 720);
  EXPECT_EQ(controller.SourceDefaultTabWidth(), 720);
  controller.ApplyChanges();
  ASSERT_EQ(source.Count(), 1);
  EXPECT_EQ(source.GetItem(0), TdxTabInfo(1440, TdxRichEditTabAlignmentType::Right));
  EXPECT_EQ(parameters.DefaultTabWidth(), 360);
}

} // namespace
} // namespace zendrel::test
