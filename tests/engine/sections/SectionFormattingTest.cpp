/*
 * Exercises the value holders of a section: page, margins, columns, numbering and notes. A
 * successful change shows in several places, namely the holder's index into a document-wide cache,
 * the undo history, and the changes recorded over the section's runs, and the tests look at each
 * of them. They also fix the default values, the refusal of bad values before anything is stored,
 * which items count as equal, and a snapshot that writes its fields back through the same checked
 * setters.
 */
#include "engine/sections/SectionFormattingHolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/formatting/DocumentCache.h"
#include "engine/model/DocumentHistory.h"
#include "tests/engine/sections/SectionTestSupport.h"

namespace zendrel::test {
namespace {

// Each test gets its own model, which starts with one section. Tests that need more call
// BuildSections, whose list gives the number of paragraphs per section.
struct SectionFormattingTest : ::testing::Test {
  std::unique_ptr<SectionTestModel> Model = Construct<SectionTestModel>();
  TdxSection* First() const { return Model->Section(0); }
  int32_t HistoryCount() const { return Model->History()->Count(); }
};

TEST_F(SectionFormattingTest, ANewSectionReadsTheDefaultPageSetUp) {
  TdxSection* section = First();
  EXPECT_EQ(section->Page()->PaperKind(), TdxRichEditPaperKind::Letter);
  EXPECT_FALSE(section->Page()->Landscape());
  EXPECT_EQ(section->Page()->Width(), 12240);
  EXPECT_EQ(section->Page()->Height(), 15840);
  TdxSectionMargins* margins = section->Margins();
  EXPECT_EQ(
      (std::vector<int32_t>{margins->Left(), margins->Right(), margins->Top(), margins->Bottom(),
                            margins->HeaderOffset(), margins->FooterOffset()}),
      (std::vector<int32_t>{1700, 850, 1133, 1133, 708, 708}));
  EXPECT_EQ(section->Columns()->ColumnCount(), 1);
  EXPECT_TRUE(section->Columns()->EqualWidthColumns());
  EXPECT_EQ(section->Columns()->Space(), 708);
  // -1 stands for a first number that is not set, which goes with numbering that continues from
  // the section before.
  EXPECT_EQ(section->PageNumbering()->FirstPageNumber(), -1);
  EXPECT_TRUE(section->PageNumbering()->ContinueNumbering());
  EXPECT_EQ(section->LineNumbering()->Step(), 0);
  EXPECT_EQ(section->LineNumbering()->StartingLineNumber(), 1);
  EXPECT_EQ(section->FootNote()->Position(), TdxFootNotePosition::BottomOfPage);
  EXPECT_EQ(section->FootNote()->NumberingFormat(), TdxRichEditNumberingFormat::Decimal);
  EXPECT_EQ(section->EndNote()->Position(), TdxFootNotePosition::EndOfDocument);
  EXPECT_EQ(section->EndNote()->NumberingFormat(), TdxRichEditNumberingFormat::LowerRoman);
  EXPECT_EQ(section->EndNote()->NumberingRestartType(),
            TdxRichEditLineNumberingRestart::Continuous);
  EXPECT_EQ(section->EndNote()->StartingNumber(), 1);
}

TEST_F(SectionFormattingTest, NoteNumbersAreWrittenInTheNoteNumberingFormat) {
  TdxSection* section = First();
  EXPECT_EQ(section->FootNote()->FormatCounterValue(12), u"12");
  EXPECT_EQ(section->EndNote()->FormatCounterValue(4), u"iv");
  section->FootNote()->SetNumberingFormat(TdxRichEditNumberingFormat::UpperLetter);
  // 28 is past the 26 letters, so the format starts over and doubles the second letter: BB, not
  // the AB that counting in base 26 would give.
  EXPECT_EQ(section->FootNote()->FormatCounterValue(28), u"BB");
}

// Each setter with a check refuses a value outside its range before
// anything changes; the message names the value and the property.
TEST_F(SectionFormattingTest, CheckedSettersRaiseAndKeepTheValue) {
  TdxSection* s = First();
  struct Case {
    const char* Name;
    std::function<void()> Set;
    String Message;
  };
  // The lambdas refer to s and run inside RaisedMessage, so building the table changes nothing.
  // Top has no entry because a negative top margin is accepted.
  const Case cases[] = {
      {"Left", [&] { s->Margins()->SetLeft(-1); }, u"'-1' is not a valid value for 'Left'"},
      {"Right", [&] { s->Margins()->SetRight(-2); }, u"'-2' is not a valid value for 'Right'"},
      {"Gutter", [&] { s->Margins()->SetGutter(-1); }, u"'-1' is not a valid value for 'Gutter'"},
      {"HeaderOffset", [&] { s->Margins()->SetHeaderOffset(-1); },
       u"'-1' is not a valid value for 'HeaderOffset'"},
      {"FooterOffset", [&] { s->Margins()->SetFooterOffset(-1); },
       u"'-1' is not a valid value for 'FooterOffset'"},
      {"Width", [&] { s->Page()->SetWidth(0); }, u"'0' is not a valid value for 'Width'"},
      {"Height", [&] { s->Page()->SetHeight(0); }, u"'0' is not a valid value for 'Height'"},
      {"Space", [&] { s->Columns()->SetSpace(-1); }, u"'-1' is not a valid value for 'Space'"},
      // The layout divides by the count, and files allow no more than 63.
      {"ColumnCount 0", [&] { s->Columns()->SetColumnCount(0); },
       u"'0' is not a valid value for 'ColumnCount'"},
      {"ColumnCount 64", [&] { s->Columns()->SetColumnCount(64); },
       u"'64' is not a valid value for 'ColumnCount'"},
      {"ChapterHeaderStyle", [&] { s->PageNumbering()->SetChapterHeaderStyle(-1); },
       u"'-1' is not a valid value for 'ChapterHeaderStyle'"},
      {"Step", [&] { s->LineNumbering()->SetStep(-1); }, u"'-1' is not a valid value for 'Step'"},
      {"StartingNumber", [&] { s->EndNote()->SetStartingNumber(-1); },
       u"'-1' is not a valid value for 'StartingNumber'"},
  };
  // A setter that recorded its step first and checked the value afterwards would still raise the
  // right message; the unchanged count is what rules that out.
  const int32_t history = HistoryCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(RaisedMessage(c.Set), c.Message);
  }
  EXPECT_EQ(HistoryCount(), history);
  EXPECT_EQ(s->Margins()->Left(), 1700);
  EXPECT_EQ(s->Columns()->ColumnCount(), 1);
  // The limits themselves are valid: 63 columns and a width of 1 are stored.
  s->Columns()->SetColumnCount(63);
  s->Page()->SetWidth(1);
  EXPECT_EQ(s->Columns()->ColumnCount(), 63);
  EXPECT_EQ(s->Page()->Width(), 1);
}

TEST_F(SectionFormattingTest, NegativeTopIsStoredAndAnEqualValueRecordsNothing) {
  TdxSectionMargins* margins = First()->Margins();
  margins->SetTop(-50);
  EXPECT_EQ(margins->Top(), -50);
  // The index is taken after the first change, so that the repeated value can be seen to stay on
  // the same cached item.
  const int32_t index = margins->Index();
  const int32_t history = HistoryCount();
  margins->SetTop(-50);
  // 1700 is the default left margin, so this call also sets the value already there.
  margins->SetLeft(1700);
  EXPECT_EQ(margins->Index(), index);
  EXPECT_EQ(HistoryCount(), history);
  // A single Undo returns to 1133 because the two calls above left no steps of their own in
  // between.
  Model->History()->Undo();
  EXPECT_EQ(margins->Top(), 1133);
}

// Restarting needs a number to start from: the unset -1 becomes 1, while a number already given,
// here 5, is kept.
TEST_F(SectionFormattingTest, RestartingPageNumbersSetsAnUnsetFirstNumber) {
  TdxSectionPageNumbering* numbering = First()->PageNumbering();
  numbering->SetContinueNumbering(false);
  EXPECT_EQ(numbering->FirstPageNumber(), 1);
  numbering->SetContinueNumbering(true);
  numbering->SetFirstPageNumber(5);
  numbering->SetContinueNumbering(false);
  EXPECT_EQ(numbering->FirstPageNumber(), 5);
}

// Margins compare by identity, columns by value.
TEST_F(SectionFormattingTest, EqualMarginsAreTwoItemsEqualColumnsOne) {
  Model->BuildSections({1, 1});
  TdxSection* a = Model->Section(0);
  TdxSection* b = Model->Section(1);
  TdxDocumentCache& cache = DocumentCacheOf(Model.get());
  // Counted after the sections are built, so that items added by building do not enter the
  // difference.
  const int32_t margins = cache.MarginsInfoCache()->Count();
  a->Margins()->SetLeft(2000);
  b->Margins()->SetLeft(2000);
  // Both sections hold a left margin of 2000, yet the second finds no match and adds its own item.
  // Different margin indices are therefore no sign of different margins.
  EXPECT_EQ(cache.MarginsInfoCache()->Count(), margins + 2);
  EXPECT_NE(a->Margins()->Index(), b->Margins()->Index());
  const int32_t columns = cache.ColumnsInfoCache()->Count();
  a->Columns()->SetColumnCount(3);
  b->Columns()->SetColumnCount(3);
  // The second section finds the item that the first one added, so the count rises by one and both
  // end on one index.
  EXPECT_EQ(cache.ColumnsInfoCache()->Count(), columns + 1);
  EXPECT_EQ(a->Columns()->Index(), b->Columns()->Index());
}

TEST_F(SectionFormattingTest, ColumnListsOfDifferentLengthsDiffer) {
  TdxColumnsInfo left;
  TdxColumnsInfo right;
  left.Columns()->Add(std::make_unique<TdxColumnInfo>());
  // One column against none: a comparison that stopped at the shorter list would find no
  // difference here.
  EXPECT_FALSE(left.Equals(&right));
  right.Columns()->Add(std::make_unique<TdxColumnInfo>());
  EXPECT_TRUE(left.Equals(&right));
  (*right.Columns())[0]->SetWidth(5);
  // The lengths now agree, so the width of 5 alone has to make the lists differ.
  EXPECT_FALSE(left.Equals(&right));
}

// A damaged file's many wide columns: the hash wraps (it overflowed a signed
// sum, which the sanitizers stop at) and still tells the lists apart.
TEST_F(SectionFormattingTest, ManyWideColumnsHashWithoutOverflow) {
  TdxColumnsInfo many;
  TdxColumnsInfo fewer;
  const auto wide = [] {
    auto column = std::make_unique<TdxColumnInfo>();
    column->SetWidth(MaxInt);
    column->SetSpace(MaxInt);
    return column;
  };
  // The lists get 40 and 39 identical columns, so their length is the one difference the hash can
  // show. The width and space of a single column, each MaxInt, already add up to more than a
  // signed 32-bit value holds.
  for (int32_t i = 0; i < 40; ++i) {
    if (i < 39)
      fewer.Columns()->Add(wide());
    many.Columns()->Add(wide());
  }
  EXPECT_EQ(many.GetHashCode(), many.GetHashCode());
  EXPECT_NE(many.GetHashCode(), fewer.GetHashCode());
}

TEST_F(SectionFormattingTest, SetColumnsPassesTheColumnsAndCountsThemWhenUnequal) {
  TdxSection* section = First();
  TdxColumnInfoCollection columns(false);
  for (int32_t width : {3000, 4000}) {
    auto column = std::make_unique<TdxColumnInfo>();
    column->SetWidth(width);
    columns.Add(column.release());
  }
  section->Columns()->SetColumns(columns);
  // The count of 3 disagrees with the two columns passed above. Once the widths are unequal, the
  // actual count comes from the list, so 2 is expected below.
  section->Columns()->SetColumnCount(3);
  section->Columns()->SetEqualWidthColumns(false);
  // The caller owns the returned collection. It still has both columns, as setting the count and
  // the flag leaves the list alone.
  std::unique_ptr<TdxColumnInfoCollection> result = section->Columns()->GetColumns();
  ASSERT_EQ(result->Count(), 2);
  EXPECT_EQ((*result)[1]->Width(), 4000);
  EXPECT_EQ(section->GetActualColumnsCount(), 2);
}

// A change of a section's value is laid out over the section's runs.
TEST_F(SectionFormattingTest, ChangesApplyToTheSectionsRuns) {
  Model->BuildSections({1, 2});
  // Drops what building the sections recorded, so that the search below sees the changes made by
  // SetLeft.
  Model->Changes.clear();
  Model->Section(1)->Margins()->SetLeft(100);
  // The change is found by its action and not by its position, so further changes recorded by the
  // same call do not disturb the test.
  auto found = std::find_if(Model->Changes.begin(), Model->Changes.end(), [](auto& AChange) {
    return AChange.Actions.Contains(TdxDocumentModelChangeAction::ForceResize);
  });
  ASSERT_NE(found, Model->Changes.end());
  const RecordedChange& change = *found;
  EXPECT_EQ(change.PieceTable, Model->MainPieceTable());
  // Section 0 has paragraph 0 and section 1 has paragraphs 1 and 2, so the range goes from the
  // first run of paragraph 1 to the last run of paragraph 2.
  EXPECT_EQ(change.Start, Model->MainTable()->Paragraphs()->GetItem(1)->FirstRunIndex());
  EXPECT_EQ(change.End, Model->MainTable()->Paragraphs()->GetItem(2)->LastRunIndex());
  EXPECT_TRUE(change.Actions.Contains(TdxDocumentModelChangeAction::ForceResetHorizontalRuler));
}

TEST_F(SectionFormattingTest, SnapshotWritesBackThroughTheSetters) {
  TdxSectionProperties snapshot(First());
  snapshot.LeftMargin = 900;
  snapshot.ColumnCount = 2;
  snapshot.PageWidth = 10000;
  snapshot.CopyToSection(First());
  EXPECT_EQ(First()->Margins()->Left(), 900);
  EXPECT_EQ(First()->Columns()->ColumnCount(), 2);
  EXPECT_EQ(First()->Page()->Width(), 10000);
  // The field itself takes 0 without a check. The refusal comes during CopyToSection, with the
  // same message as a direct call of SetColumnCount, and the section keeps its 2 columns.
  snapshot.ColumnCount = 0;
  EXPECT_EQ(RaisedMessage([&] { snapshot.CopyToSection(First()); }),
            u"'0' is not a valid value for 'ColumnCount'");
  EXPECT_EQ(First()->Columns()->ColumnCount(), 2);
}

} // namespace
} // namespace zendrel::test
