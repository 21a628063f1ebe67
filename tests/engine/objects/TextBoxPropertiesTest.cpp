/*
 * Checks a text box's margins, flags and alignment, and the options recording which of them were
 * set explicitly. The properties belong to the fixture's Content, and changes to them go through
 * the model's history. The tests follow a value through setting, undo, clearing its use bit and
 * full reset, and compare holders within one model and across two.
 */
#include "engine/objects/TextBoxProperties.h"

#include <gtest/gtest.h>

#include "engine/options/CapabilitiesOptions.h"
#include "tests/engine/objects/AnchorTestSupport.h"

namespace zendrel::test {
namespace {

using TextBoxPropertiesTest = TextBoxFixture;

TEST_F(TextBoxPropertiesTest, ANewBoxHasTheDefaultMarginsAndWrapsWithNothingUsed) {
  TdxTextBoxProperties* properties = Content->TextBoxProperties();
  EXPECT_EQ(properties->LeftMargin(), 144);
  EXPECT_EQ(properties->RightMargin(), 144);
  EXPECT_EQ(properties->TopMargin(), 72);
  EXPECT_EQ(properties->BottomMargin(), 72);
  EXPECT_TRUE(properties->WrapText());
  EXPECT_FALSE(properties->ResizeShapeToFitText());
  EXPECT_EQ(properties->VerticalAlignment(), TdxVerticalAlignment::Top);
  EXPECT_EQ(properties->Info()->Options(), TdxTextBoxOptions());
  // A fresh info is all zero.
  TdxTextBoxInfo fresh;
  // So the margins of 144 and 72 and the wrapping seen above do not come from the info's
  // constructor; they belong to the entry at index 0, to which Reset returns.
  EXPECT_EQ(fresh.LeftMargin(), 0);
  EXPECT_FALSE(fresh.WrapText());
}

// Writing the value a box already shows still records that it is set.
TEST_F(TextBoxPropertiesTest, SettingAnUnchangedValueMarksItUsedInOneUndoStep) {
  TdxTextBoxProperties* properties = Content->TextBoxProperties();
  TdxDocumentHistory* history = Model->History();
  // Steps are counted from here, so the test does not depend on what building the fixture has
  // recorded.
  const int32_t steps = history->Count();
  properties->SetTopMargin(72);
  EXPECT_TRUE(properties->UseTopMargin());
  EXPECT_EQ(history->Count(), steps + 1);
  properties->SetTopMargin(72);
  EXPECT_EQ(history->Count(), steps + 1);
  history->Undo();
  // The margin was 72 before and after, so the use bit is the one thing this undo can visibly take
  // back.
  EXPECT_FALSE(properties->UseTopMargin());
}

TEST_F(TextBoxPropertiesTest, ResetAllUseKeepsTheValuesAndResetRestoresTheDefaults) {
  TdxTextBoxProperties* properties = Content->TextBoxProperties();
  properties->SetLeftMargin(10);
  properties->SetUpright(true);
  properties->ResetAllUse();
  EXPECT_EQ(properties->LeftMargin(), 10);
  EXPECT_TRUE(properties->Upright());
  EXPECT_FALSE(properties->UseLeftMargin());
  EXPECT_FALSE(properties->UseUpright());
  // Unlike ResetAllUse, this drops the values too: the left margin goes from 10 back to 144.
  properties->Reset();
  EXPECT_EQ(properties->LeftMargin(), 144);
  EXPECT_EQ(properties->Index(), 0);
}

TEST_F(TextBoxPropertiesTest, HoldersOfOneModelShareAnIndexOfTwoModelsCompareValues) {
  TdxTextBoxFloatingObjectContent other(Anchor, Box);
  EXPECT_TRUE(other.TextBoxProperties()->Equals(Content->TextBoxProperties()));
  other.TextBoxProperties()->SetRightMargin(1);
  EXPECT_FALSE(other.TextBoxProperties()->Equals(Content->TextBoxProperties()));

  // Declared before inSecond, so it is destroyed after it; the content's anchor and box belong to
  // this model and must outlive it.
  std::unique_ptr<RangeLoggingModel> second = Construct<RangeLoggingModel>();
  TdxTextBoxContentType* secondBox = TdxTextBoxContentType::Create(second.get());
  TdxFloatingObjectAnchorRun* secondAnchor =
      second->MainPieceTable()->InsertFloatingObjectAnchor(0);
  TdxTextBoxFloatingObjectContent inSecond(secondAnchor, secondBox);
  EXPECT_TRUE(inSecond.TextBoxProperties()->Equals(Content->TextBoxProperties()));
  inSecond.TextBoxProperties()->SetRightMargin(1);
  // Both holders now have a right margin of 1 but live in different models, so equality has to
  // come from the values themselves and not from a shared entry.
  EXPECT_TRUE(inSecond.TextBoxProperties()->Equals(other.TextBoxProperties()));
}

TEST_F(TextBoxPropertiesTest, WithoutFloatingObjectsASetterOnlyMarksTheValueUsed) {
  Model->DocumentCapabilities()->SetFloatingObjects(TdxDocumentCapability::Disabled);
  TdxTextBoxProperties* properties = Content->TextBoxProperties();
  properties->SetBottomMargin(5);
  // The 5 is dropped and the default of 72 stays, yet the use bit is set as if the value had been
  // taken.
  EXPECT_EQ(properties->BottomMargin(), 72);
  EXPECT_TRUE(properties->UseBottomMargin());
}

} // namespace
} // namespace zendrel::test
