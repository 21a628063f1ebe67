/*
 * Checks how sections share headers and footers. A section holds one index per type (first, odd,
 * even), with -1 for none, and two neighbours are linked when their indices are equal. Linking and
 * unlinking change the index of one section and carry along the adjoining sections that showed the
 * same object, so most tests set up a row of sections and compare the indices before and after.
 * Others cover undo, the choice of header by the settings, and the range of main text that a
 * change in a shared header affects.
 */
#include "engine/sections/SectionHeadersFooters.h"

#include <gtest/gtest.h>

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/DocumentHistory.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "tests/engine/sections/SectionTestSupport.h"

namespace zendrel::test {
namespace {

using THF = TdxRichEditHeaderFooterType;

struct SectionHeadersTest : ::testing::Test {
  std::unique_ptr<SectionTestModel> Model = Construct<SectionTestModel>();

  TdxSectionHeaders* Headers(int32_t ASection) const { return Model->Section(ASection)->Headers(); }
  // The odd header index of each section in order. Equal numbers mean one shared header, so {0, 1,
  // 1} reads as: section 0 has its own, sections 1 and 2 share another.
  std::vector<int32_t> OddIndices() const {
    std::vector<int32_t> result;
    for (int32_t i = 0; i < Model->Sections()->Count(); ++i)
      result.push_back(Headers(i)->GetObjectIndex(THF::Odd));
    return result;
  }
  String Text(TdxSectionHeaderFooterBase* AObject) const {
    // The cast is unchecked and relies on the test model making its header and footer piece tables
    // as TextPieceTable.
    return static_cast<TextPieceTable*>(AObject->PieceTable())->Text;
  }
  // Gives section ASection a new odd header holding AText.
  TdxSectionHeader* AddOddHeader(int32_t ASection, const String& AText) {
    // Add has to come first: it makes the header and stores its index in the section, which
    // GetObject then uses to find it.
    Headers(ASection)->Add(THF::Odd);
    TdxSectionHeader* header = Headers(ASection)->GetObject(THF::Odd);
    static_cast<TextPieceTable*>(header->PieceTable())->Text = AText;
    return header;
  }
};

TEST_F(SectionHeadersTest, ANewSectionHasNoHeadersAndIsLinked) {
  Model->BuildSections({1, 1});
  for (THF type : {THF::First, THF::Odd, THF::Even}) {
    EXPECT_EQ(Headers(1)->GetObjectIndex(type), -1);
    // Both sections have -1, and equal indices count as linked even when there is no header.
    // Section 0 has no section before it, so it is not linked.
    EXPECT_TRUE(Headers(1)->IsLinkedToPrevious(type));
    EXPECT_FALSE(Headers(0)->IsLinkedToPrevious(type));
  }
  EXPECT_EQ(Model->Section(1)->OddPageHeader(), nullptr);
  EXPECT_FALSE(Model->Section(1)->HasNonEmptyHeadersOrFooters());
}

TEST_F(SectionHeadersTest, AHeaderAndAFooterOfOneTypeCorrespond) {
  TdxSection* section = Model->Section(0);
  TdxSectionHeader* odd = AddOddHeader(0, u"odd");
  section->Footers()->Add(THF::Odd);
  TdxSectionFooter* footer = section->Footers()->GetObject(THF::Odd);
  EXPECT_EQ(section->GetCorrespondingFooter(odd), footer);
  EXPECT_EQ(section->GetCorrespondingHeader(footer), odd);
  section->Footers()->Add(THF::First);
  // The match is by type alone: a first-page footer gets no header although the section has an odd
  // one.
  EXPECT_EQ(section->GetCorrespondingHeader(section->Footers()->GetObject(THF::First)), nullptr);
}

TEST_F(SectionHeadersTest, FirstAndEvenHeadersDependOnTheSettings) {
  TdxSectionHeader* odd = AddOddHeader(0, u"odd");
  Headers(0)->Add(THF::First);
  Headers(0)->Add(THF::Even);
  TdxSection* section = Model->Section(0);
  EXPECT_EQ(section->FirstPageHeader(), nullptr);
  // With the settings off, the even header falls back to the odd one, while the first-page header
  // above is simply absent. The headers added for both types stay in the section and show once the
  // settings are on.
  EXPECT_EQ(section->EvenPageHeader(), odd);
  EXPECT_EQ(Headers(0)->CalculateActualObjectType(true, true), THF::Odd);
  section->GeneralSettings()->SetDifferentFirstPage(true);
  Model->DocumentSettings()->SetDifferentOddAndEvenPages(true);
  EXPECT_EQ(section->FirstPageHeader(), section->InnerFirstPageHeader());
  EXPECT_EQ(section->EvenPageHeader(), section->InnerEvenPageHeader());
  // When a page is both the first and an even one, First wins.
  EXPECT_EQ(Headers(0)->CalculateActualObjectType(true, true), THF::First);
  EXPECT_EQ(Headers(0)->CalculateActualObjectType(false, true), THF::Even);
  EXPECT_EQ(odd->Caption(), u"Odd Page Header");
}

// Unlinking B gives it a copy; C, which showed the same header, follows B;
// A keeps the old one; one undo step restores both.
TEST_F(SectionHeadersTest, UnlinkingGivesACopyThatTheFollowingSectionsShare) {
  Model->BuildSections({1, 1, 1});
  TdxSectionHeader* shared = AddOddHeader(0, u"A's header");
  // Section 2 is not named here but follows: it had the same index as section 1, -1, and so moves
  // to 0 with it.
  Headers(1)->LinkToPrevious(THF::Odd);
  ASSERT_EQ(OddIndices(), (std::vector<int32_t>{0, 0, 0}));
  Headers(1)->UnlinkFromPrevious(THF::Odd);
  EXPECT_EQ(OddIndices(), (std::vector<int32_t>{0, 1, 1}));
  TdxSectionHeader* copy = Headers(1)->GetObject(THF::Odd);
  EXPECT_NE(copy, shared);
  EXPECT_EQ(Text(copy), u"A's header");
  // The copy and the new indices of both sections form one step, so a single Undo brings back {0,
  // 0, 0}.
  Model->History()->Undo();
  EXPECT_EQ(OddIndices(), (std::vector<int32_t>{0, 0, 0}));
  Model->History()->Redo();
  EXPECT_EQ(OddIndices(), (std::vector<int32_t>{0, 1, 1}));
}

// The mirror image: the sections before follow.
TEST_F(SectionHeadersTest, UnlinkingFromTheNextSectionTakesThePreviousOnesAlong) {
  Model->BuildSections({1, 1, 1});
  AddOddHeader(0, u"shared");
  Headers(1)->LinkToPrevious(THF::Odd);
  Headers(1)->UnlinkFromNext(THF::Odd);
  // Section 1 gets the copy with index 1 and section 0 goes with it, while section 2 keeps the old
  // header.
  EXPECT_EQ(OddIndices(), (std::vector<int32_t>{1, 1, 0}));
  EXPECT_EQ(Text(Headers(0)->GetObject(THF::Odd)), u"shared");
  // Section 1 takes index 0 from section 2, and section 0 follows because it shared index 1 with
  // section 1.
  Headers(1)->LinkToNext(THF::Odd);
  EXPECT_EQ(OddIndices(), (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(SectionHeadersTest, LinkingWhatIsLinkedRecordsNothing) {
  Model->BuildSections({1, 1});
  const int32_t history = Model->History()->Count();
  Headers(1)->LinkToPrevious(THF::Odd);
  // Section 0 has no section before it, so the call does nothing instead of failing.
  Headers(0)->LinkToPrevious(THF::Odd);
  EXPECT_EQ(Model->History()->Count(), history);
  EXPECT_FALSE(Headers(0)->CanLinkToPrevious(THF::Odd));
}

TEST_F(SectionHeadersTest, UnlinkingFromNothingGivesANewEmptyHeader) {
  Model->BuildSections({1, 1});
  // There is no header to copy, so an empty one of the requested type is made. Section 0 stays at
  // -1, which ends the link.
  Headers(1)->UnlinkFromPrevious(THF::First);
  TdxSectionHeader* header = Headers(1)->GetObject(THF::First);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->Type(), THF::First);
  EXPECT_EQ(Text(header), u"");
  EXPECT_EQ(Headers(0)->GetObjectIndex(THF::First), -1);
}

// Linking walks the chain without recursion: documents made by a mail merge
// have thousands of sections sharing one header.
TEST_F(SectionHeadersTest, ALongChainFollowsInOneStep) {
  const int32_t count = 3000;
  // The parentheses matter: they give 3000 sections of one paragraph, where braces would give a
  // list of two numbers.
  Model->BuildSections(std::vector<int32_t>(count, 1));
  AddOddHeader(0, u"merged");
  Headers(1)->LinkToPrevious(THF::Odd);
  EXPECT_EQ(Headers(count - 1)->GetObjectIndex(THF::Odd), 0);
  Headers(1)->UnlinkFromPrevious(THF::Odd);
  EXPECT_EQ(Headers(count - 1)->GetObjectIndex(THF::Odd), 1);
  Model->History()->Undo();
  EXPECT_EQ(Headers(count - 1)->GetObjectIndex(THF::Odd), 0);
}

// A change inside a header shown by sections 1 to 3 (of 0..4) is a change
// of their main text; a character-set split stays in the header.
TEST_F(SectionHeadersTest, AChangeInASharedHeaderCoversTheLinkedSections) {
  Model->BuildSections({1, 1, 1, 1, 1});
  TdxSectionHeader* header = AddOddHeader(1, u"shared");
  // Sections 3 and 4 follow section 2, as their indices were equal. Section 4 then gets its own
  // header, which limits the sharing to sections 1 to 3.
  Headers(2)->LinkToPrevious(THF::Odd);
  AddOddHeader(4, u"own");
  ASSERT_EQ(OddIndices(), (std::vector<int32_t>{-1, 0, 0, 0, 1}));
  Model->Changes.clear();
  header->ApplyChangesCore(
      {TdxDocumentModelChangeAction::Redraw, TdxDocumentModelChangeAction::SplitRunByCharset}, 0,
      1);
  // The first change is for the header's own piece table, the second for the main text.
  ASSERT_EQ(Model->Changes.size(), 2u);
  EXPECT_EQ(Model->Changes[0].PieceTable, header->PieceTable());
  EXPECT_EQ(Model->Changes[0].Start, 0);
  const RecordedChange& main = Model->Changes[1];
  EXPECT_EQ(main.PieceTable, Model->MainPieceTable());
  EXPECT_FALSE(main.Actions.Contains(TdxDocumentModelChangeAction::SplitRunByCharset));
  // Each section has one paragraph, so paragraph numbers equal section numbers and the range
  // covers paragraphs 1 to 3.
  EXPECT_EQ(main.Start, Model->MainTable()->Paragraphs()->GetItem(1)->FirstRunIndex());
  EXPECT_EQ(main.End, Model->MainTable()->Paragraphs()->GetItem(3)->LastRunIndex());
}

TEST_F(SectionHeadersTest, AHeaderBelongsToTheFirstSectionShowingIt) {
  Model->BuildSections({1, 1, 1, 1, 1, 1});
  TdxSectionHeader* header = AddOddHeader(3, u"x");
  AddOddHeader(4, u"y");
  // Setting the index directly lets section 5 show header 0 although section 4 in between shows
  // another one.
  Headers(5)->SetObjectIndex(THF::Odd, 0);
  ASSERT_EQ(OddIndices(), (std::vector<int32_t>{-1, -1, -1, 0, 1, 0}));
  EXPECT_EQ(header->GetSectionIndex(), 3);
  // With the header removed from sections 3 and 5 the result is 0, although section 0 has index
  // -1. A result of 0 alone does not prove that section 0 shows the header.
  Headers(3)->Remove(THF::Odd);
  Headers(5)->Remove(THF::Odd);
  // Shown by no section.
  EXPECT_EQ(header->GetSectionIndex(), 0);
}

TEST_F(SectionHeadersTest, CopyingASectionSharesItsHeadersAndValues) {
  Model->BuildSections({1, 1});
  AddOddHeader(0, u"a");
  Model->Section(0)->Margins()->SetLeft(1234);
  Model->Section(1)->CopyFrom(Model->Section(0));
  EXPECT_EQ(Headers(1)->GetObjectIndex(THF::Odd), 0);
  EXPECT_EQ(Model->Section(1)->Margins()->Left(), 1234);
  // The paragraph index is copied as well: section 1 started at paragraph 1 and now reports 0,
  // like section 0. A caller that needs the old position has to set it again.
  EXPECT_EQ(Model->Section(1)->FirstParagraphIndex(), 0);
}

} // namespace
} // namespace zendrel::test
