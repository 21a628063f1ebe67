/*
 * Applies section property modifiers to ranges of a document and reads the values back, from the
 * sections and through the modifiers' own readers. A modifier carries a value,
 * ApplySectionFormatting takes it to the sections that the range touches, and the reader merges
 * the values of a range into one, left empty where the sections differ. Changes run between
 * BeginUpdate and EndUpdate, which the helpers of the fixture take care of. The tests cover page
 * orientation with its margins, line numbering, merged reading and columns.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SectionHistoryItems.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionPropertyModifier.h"

namespace zendrel {
namespace {

class SectionPropertyModifierTest : public ::testing::Test {
protected:
  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  TdxSection* Section(int32_t AIndex) const { return Model->Sections()->GetItem(AIndex); }
  // "ab" in section 0 and "cd" in section 1.
  void TwoSections() {
    // The order matters: the text goes in first, then position 2 splits it with a section
    // paragraph, and the history item then makes paragraph 0 the end of the first section.
    Main()->InsertText(0, u"abcd", false);
    Model->BeginUpdate();
    Main()->InsertSectionParagraphCore(0, 2, false);
    auto item = std::make_unique<TdxSectionInsertedHistoryItem>(Model.get());
    item->SetParagraphIndex(0);
    AddAndExecute(Model->History(), std::move(item));
    Model->EndUpdate();
    // A failed ASSERT leaves this helper and not the test that called it.
    ASSERT_EQ(Model->Sections()->Count(), 2);
  }
  void SetPage(int32_t AWidth, int32_t AHeight, int32_t ALeft, int32_t ARight, int32_t ATop,
               int32_t ABottom) {
    // One update groups the six setters, so the page and its margins change together.
    Model->BeginUpdate();
    Section(0)->Page()->SetWidth(AWidth);
    Section(0)->Page()->SetHeight(AHeight);
    Section(0)->Margins()->SetLeft(ALeft);
    Section(0)->Margins()->SetRight(ARight);
    Section(0)->Margins()->SetTop(ATop);
    Section(0)->Margins()->SetBottom(ABottom);
    Model->EndUpdate();
  }
  // Width, height, then left, right, top and bottom margins.
  std::vector<int32_t> Page(int32_t AIndex = 0) const {
    TdxSection* section = Section(AIndex);
    return {section->Page()->Width(),    section->Page()->Height(), section->Margins()->Left(),
            section->Margins()->Right(), section->Margins()->Top(), section->Margins()->Bottom()};
  }
  // Taking an rvalue lets the tests pass a temporary, which lives until the call returns. The
  // range of one position at 0 reaches section 0 alone.
  void Apply(TdxSectionPropertyModifierBase&& AModifier) {
    Model->BeginUpdate();
    Model->ApplySectionFormatting(0, 1, &AModifier);
    Model->EndUpdate();
  }

  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
};

TEST_F(SectionPropertyModifierTest, LandscapeTurnsThePageWithItsMarginsAndBack) {
  SetPage(12240, 15840, 1800, 1440, 1440, 1080);
  TdxPageSetupInfo landscape;
  landscape.Landscape = true;
  Apply(TdxSectionPageSetupModifier(&landscape));
  // Width and height swap and the margins turn with the paper: the old left, 1800, is now the
  // bottom, and the old bottom, 1080, is the right. Right and top were both 1440, so the other two
  // show the direction.
  EXPECT_EQ(Page(), (std::vector<int32_t>{15840, 12240, 1440, 1080, 1440, 1800}));
  EXPECT_TRUE(Section(0)->Page()->Landscape());
  // Already landscape: nothing turns.
  Apply(TdxSectionPageSetupModifier(&landscape));
  EXPECT_EQ(Page(), (std::vector<int32_t>{15840, 12240, 1440, 1080, 1440, 1800}));
  TdxPageSetupInfo portrait;
  portrait.Landscape = false;
  Apply(TdxSectionPageSetupModifier(&portrait));
  // Turning back goes the opposite way, so the first page set-up returns exactly. Turning the same
  // way again would put 1800 on the right.
  EXPECT_EQ(Page(), (std::vector<int32_t>{12240, 15840, 1800, 1440, 1440, 1080}));

  // The orientation modifier alone keeps the margins.
  Apply(TdxSectionPageOrientationLandscapeModifier(true));
  EXPECT_EQ(Page(), (std::vector<int32_t>{15840, 12240, 1800, 1440, 1440, 1080}));
  Apply(TdxSectionPageOrientationLandscapeModifier(true));
  EXPECT_EQ(Page(), (std::vector<int32_t>{15840, 12240, 1800, 1440, 1440, 1080}));
  // Turning nothing left no undo step.
  Model->History()->Undo();
  EXPECT_EQ(Page(), (std::vector<int32_t>{12240, 15840, 1800, 1440, 1440, 1080}));
  EXPECT_FALSE(Section(0)->Page()->Landscape());
}

TEST_F(SectionPropertyModifierTest, PaperSizesGivenWithTheOrientationWin) {
  SetPage(12240, 15840, 1800, 1440, 1440, 1080);
  TdxPageSetupInfo value;
  value.Landscape = true;
  value.PaperWidth = 20000;
  value.LeftMargin = 100;
  value.DifferentOddAndEvenPages = true;
  Apply(TdxSectionPageSetupModifier(&value));
  // The page turns first and the given values then overwrite the result. The height was not given,
  // so it is the old width, 12240; the left margin is the given 100, and the other margins are the
  // turned ones.
  EXPECT_EQ(Page(), (std::vector<int32_t>{20000, 12240, 100, 1080, 1440, 1800}));
  // This value belongs to the document settings and not to a section, though it is passed with the
  // page set-up.
  EXPECT_TRUE(Model->DocumentSettings()->DifferentOddAndEvenPages());
}

TEST_F(SectionPropertyModifierTest, LineNumberingPresetsSetRestartAndStep) {
  using TRestart = TdxRichEditLineNumberingRestart;
  const TRestart none = TdxSectionLineNumberingStepAndRestartModifier::NoLineNumbering;
  // The move merely casts the modifier to the rvalue that Apply takes; the pointer returned by the
  // function lives until the call ends.
  Apply(std::move(*CreateSectionLineNumberingStepAndRestartModifier(TRestart::NewPage)));
  EXPECT_EQ(Section(0)->LineNumbering()->Step(), 1);
  EXPECT_EQ(Section(0)->LineNumbering()->NumberingRestartType(), TRestart::NewPage);
  Apply(TdxSectionLineNumberingStepAndRestartModifier(none));
  // No line numbering is stored as a step of 0, where a restart preset such as NewPage sets the
  // step to 1.
  EXPECT_EQ(Section(0)->LineNumbering()->Step(), 0);
  TdxSectionLineNumberingStepAndRestartModifier reader(TRestart::Continuous);
  // The reader was made with Continuous but answers from the section: its own value plays no part
  // in reading.
  EXPECT_EQ(reader.ObtainSectionsPropertyValue(Model.get(), 0, 1), none);

  TdxLineNumberingInfo info;
  info.SetStep(5);
  info.SetDistance(360);
  Apply(TdxSectionLineNumberingModifier(&info));
  EXPECT_EQ(Section(0)->LineNumbering()->Step(), 5);
  EXPECT_EQ(Section(0)->LineNumbering()->Distance(), 360);
}

// Over two sections a value they differ in reads as empty; equal values
// stay.
TEST_F(SectionPropertyModifierTest, ReadingARangeEmptiesWhatTheSectionsDoNotShare) {
  TwoSections();
  Model->BeginUpdate();
  Section(0)->Margins()->SetLeft(1000);
  Section(1)->Margins()->SetLeft(2000);
  Model->EndUpdate();
  TdxSectionPageSetupModifier reader(nullptr);
  // The extra one makes the length, counted from position 0, take in the end position of the
  // document too.
  const int32_t all = Main()->DocumentEndLogPosition() + 1;
  auto merged = reader.ObtainMergedSectionsPropertyValue(Model.get(), 0, all);
  // The left margins are 1000 and 2000, so no single value can be given; the untouched right
  // margins are equal and come through.
  EXPECT_FALSE(merged->LeftMargin);
  ASSERT_TRUE(merged->RightMargin);
  EXPECT_EQ(*merged->RightMargin, Section(0)->Margins()->Right());
  // This tests that a value is present, not that it is true: both sections are portrait, so the
  // shared value is false.
  EXPECT_TRUE(merged->Landscape);

  TdxSectionPageOrientationLandscapeModifier orientation(false);
  EXPECT_EQ(orientation.ObtainSectionsPropertyValue(Model.get(), 0, all), false);
  Model->BeginUpdate();
  // Position 3 lies in the second section, since the first takes 0 to 2 with "ab" and its
  // paragraph mark. The sections now differ, and the reader gives no value instead of false.
  Model->ApplySectionFormatting(3, 1, CreateSectionPageOrientationLandscapeModifier(true).get());
  Model->EndUpdate();
  EXPECT_FALSE(Section(0)->Page()->Landscape());
  EXPECT_EQ(orientation.ObtainSectionsPropertyValue(Model.get(), 0, all), std::nullopt);
}

TEST_F(SectionPropertyModifierTest, ColumnsAreStoredAsGiven) {
  SetPage(12240, 15840, 1800, 1440, 1440, 1080);
  TdxColumnsInfoUI equal;
  equal.PageWidth = 9000;
  equal.EqualColumnWidth = true;
  equal.ChangeColumnCount(3);
  // Two gaps of 720 leave 7560 of the 9000, so each of the three columns is 2520 wide. The section
  // is checked for the count, the equal flag and the space.
  equal.CalculateUniformColumnsByColumnSpacing(720);
  Apply(TdxSectionColumnsSetupModifier(&equal));
  TdxSectionColumns* columns = Section(0)->Columns();
  EXPECT_EQ(columns->ColumnCount(), 3);
  EXPECT_TRUE(columns->EqualWidthColumns());
  EXPECT_EQ(columns->Space(), 720);

  TdxColumnsInfoUI own;
  own.PageWidth = 9000;
  own.EqualColumnWidth = false;
  // The count is set by hand because the columns are added directly and not through
  // ChangeColumnCount; it has to agree with their number.
  own.ColumnCount = 2;
  for (int32_t i : {0, 1}) {
    own.Columns.Add(std::make_unique<TdxColumnInfoUI>(i + 1));
    own.Columns[i]->Width = i == 0 ? 3000 : 4000;
    own.Columns[i]->Spacing = i == 0 ? 500 : 0;
  }
  Apply(TdxSectionColumnsSetupModifier(&own));
  EXPECT_FALSE(columns->EqualWidthColumns());
  EXPECT_EQ(columns->ColumnCount(), 2);
  auto stored = columns->GetColumns();
  ASSERT_EQ(stored->Count(), 2);
  EXPECT_EQ((*stored)[0]->Width(), 3000);
  EXPECT_EQ((*stored)[0]->Space(), 500);
  EXPECT_EQ((*stored)[1]->Width(), 4000);

  // Read back as the dialog shows it.
  TdxSectionColumnsSetupModifier reader(nullptr);
  auto value = reader.ObtainMergedSectionsPropertyValue(Model.get(), 0, 1);
  // The page width of the columns is the paper width less the left and right margins, 9000 here,
  // the same as the value given when the columns were applied.
  EXPECT_EQ(value->PageWidth, 12240 - 1800 - 1440);
  ASSERT_EQ(value->Columns.Count(), 2);
  EXPECT_EQ(value->Columns[1]->Width, 4000);
}

} // namespace
} // namespace zendrel
