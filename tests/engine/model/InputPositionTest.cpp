/*
 * Checks how an input position keeps its place in a piece table and the two formatting objects it
 * carries along. The fixture builds a fresh model for each test, and several tests add a paragraph
 * "abc" to have places to move to. A position is then driven through its setters, Clone and
 * CopyFrom and read back. The setters judge a value against the table as it is at the time of the
 * call, so it matters whether the table is changed before or after them.
 */
#include "engine/model/InputPosition.h"

#include <gtest/gtest.h>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/model/SimpleSection.h"
#include "platform/core/CoreExceptions.h"
#include "tests/engine/TestErrors.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {
namespace {

struct InputPositionTest : ::testing::Test {
  // Model has to stand before Table: members are initialised in declaration order, and Table is
  // read from Model.
  std::unique_ptr<SimpleTestModel> Model = Construct<SimpleTestModel>();
  SimpleTestPieceTable* Table = Model->MainTable();
};

TEST_F(InputPositionTest, StartsAtTheStartWithEmptyFormatting) {
  TdxInputPosition position(Table);
  EXPECT_EQ(position.PieceTable(), Table);
  EXPECT_EQ(position.DocumentModel(), Model.get());
  EXPECT_EQ(position.LogPosition(), 0);
  EXPECT_EQ(position.ParagraphIndex(), 0);
  EXPECT_EQ(position.CharacterStyleIndex(), 0);
  EXPECT_EQ(position.CharacterFormatting()->Options(),
            TdxCharacterFormattingOptions::EmptyOptions());
  EXPECT_FALSE(position.IsHidden());
}

// The only document is one empty paragraph at first: position and
// paragraph 0 are the only valid ones.
TEST_F(InputPositionTest, SettersRejectPlacesOutsideThePieceTable) {
  TdxInputPosition position(Table);
  EXPECT_EQ(MessageOf<Exception>([&] { position.SetLogPosition(1); }), u"Bad LogPosition");
  EXPECT_EQ(MessageOf<Exception>([&] { position.SetParagraphIndex(1); }), u"Bad ParagraphIndex");
  Table->AddParagraph({u"abc"}); // 1 "abc" 4 mark: positions 0..4
  struct TCase {
    int32_t Value;
    bool Valid;
  };
  // The first mark is at 0, "abc" at 1 to 3 and the new mark at 4, so 4 is the last value taken
  // and 5 the first refused. A range check that added to MaxInt would overflow.
  for (TCase c : {TCase{-1, false}, {1, true}, {4, true}, {5, false}, {MaxInt, false}}) {
    SCOPED_TRACE(c.Value);
    // A fresh position starts at 0, so reading 0 after the throw shows that the failing setter
    // stored nothing.
    TdxInputPosition p(Table);
    if (c.Valid) {
      p.SetLogPosition(c.Value);
      EXPECT_EQ(p.LogPosition(), c.Value);
    } else {
      EXPECT_THROW(p.SetLogPosition(c.Value), Exception);
      EXPECT_EQ(p.LogPosition(), 0);
    }
  }
  for (TCase c : {TCase{-1, false}, {1, true}, {2, false}}) {
    SCOPED_TRACE(c.Value);
    TdxInputPosition p(Table);
    if (c.Valid)
      p.SetParagraphIndex(c.Value);
    else
      EXPECT_THROW(p.SetParagraphIndex(c.Value), Exception);
    EXPECT_EQ(p.ParagraphIndex(), c.Valid ? c.Value : 0);
  }
}

TEST_F(InputPositionTest, TheCurrentValueIsKeptEvenWhenItBecameInvalid) {
  Table->AddParagraph({u"abc"});
  TdxInputPosition position(Table);
  position.SetLogPosition(4);
  position.SetParagraphIndex(1);
  Table->Paragraphs()->Last()->SetLength(1); // the text shrank under the position
  // With length 1 the paragraph ends at position 1, so 4 is now outside. It still passes because
  // it equals the stored value; 3 is outside too but differs from it, and is refused.
  EXPECT_NO_THROW(position.SetLogPosition(4));
  EXPECT_NO_THROW(position.SetParagraphIndex(1));
  EXPECT_THROW(position.SetLogPosition(3), Exception);
}

TEST_F(InputPositionTest, CloneCopiesEverythingIntoSeparateObjects) {
  Table->AddParagraph({u"abc"});
  TdxInputPosition position(Table);
  position.SetLogPosition(3);
  position.SetParagraphIndex(1);
  position.SetCharacterStyleIndex(2);
  position.CharacterFormatting()->SetFontBold(true);
  position.MergedCharacterFormatting()->SetFontItalic(true);
  std::unique_ptr<TdxInputPosition> clone = position.Clone();
  EXPECT_EQ(clone->PieceTable(), Table);
  EXPECT_EQ(clone->LogPosition(), 3);
  EXPECT_EQ(clone->ParagraphIndex(), 1);
  EXPECT_EQ(clone->CharacterStyleIndex(), 2);
  EXPECT_TRUE(clone->CharacterFormatting()->Equals(position.CharacterFormatting()));
  EXPECT_TRUE(clone->MergedCharacterFormatting()->Equals(position.MergedCharacterFormatting()));
  // These compare pointers: equal content must sit in distinct objects, or the change to the clone
  // below would show in the original.
  EXPECT_NE(clone->CharacterFormatting(), position.CharacterFormatting());
  EXPECT_NE(clone->MergedCharacterFormatting(), position.MergedCharacterFormatting());
  clone->CharacterFormatting()->SetFontBold(false);
  EXPECT_TRUE(position.CharacterFormatting()->FontBold());
}

// A failing paragraph index leaves the new log position and the old
// formatting.
TEST_F(InputPositionTest, CopyFromStopsAtTheFirstFailingSetter) {
  Table->AddParagraph({u"abc"});
  TdxInputPosition source(Table);
  source.SetLogPosition(2);
  source.SetParagraphIndex(1);
  source.CharacterFormatting()->SetFontBold(true);
  TdxInputPosition target(Table);
  target.CopyFrom(source);
  EXPECT_TRUE(target.CharacterFormatting()->FontBold());

  // In a piece table of one paragraph the source's paragraph 1 is invalid.
  auto* single = static_cast<SimpleTestPieceTable*>(
      TdxContentTypeBase::Create<TdxSimpleMainContentType>(Model.get())->PieceTable());
  // Here "abc" lies at 0 to 2 and the mark at 3, so the source's log position 2 is accepted before
  // its paragraph index 1 fails.
  single->AddParagraph({u"abc"});
  TdxInputPosition other(single);
  EXPECT_THROW(other.CopyFrom(source), Exception);
  EXPECT_EQ(other.LogPosition(), 2);
  EXPECT_EQ(other.ParagraphIndex(), 0);
  EXPECT_FALSE(other.CharacterFormatting()->FontBold());
}

TEST_F(InputPositionTest, HiddenCountsOnlyWhenMarkedAsUsed) {
  TdxInputPosition position(Table);
  // Writing through Info() sets the value without marking it as used, and the merged formatting
  // alone does not hide either. SetHidden on the character formatting sets both value and mark.
  position.CharacterFormatting()->Info()->SetHidden(true);
  EXPECT_FALSE(position.IsHidden());
  position.MergedCharacterFormatting()->SetHidden(true);
  EXPECT_FALSE(position.IsHidden());
  position.CharacterFormatting()->SetHidden(true);
  EXPECT_TRUE(position.IsHidden());
}

} // namespace
} // namespace zendrel::test
