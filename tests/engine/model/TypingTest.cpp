// Typing at an input position: which keystrokes extend the last inserted
// run, which start a run of their own, and how the edits undo.
#include <gtest/gtest.h>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/model/InputPosition.h"
#include "engine/model/SimpleSection.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {
namespace {

const String TypingCR(1, Char(0x000D));

struct TypingTest : ::testing::Test {
  std::unique_ptr<SimpleTestModel> Model = Construct<SimpleTestModel>();
  SimpleTestPieceTable* Table = Model->MainTable();
  std::unique_ptr<TdxInputPosition> Caret;

  // 0 mark | 1 "ab" 3 mark; the caret at the end of "ab", bold.
  void SetUp() override {
    Table->AddParagraph({u"ab"});
    Caret = std::make_unique<TdxInputPosition>(Table);
    Caret->SetLogPosition(3);
    Caret->SetParagraphIndex(1);
    Caret->CharacterFormatting()->SetFontBold(true);
  }

  static std::vector<String> RunTexts(TdxSimplePieceTable* ATable) {
    std::vector<String> result;
    for (int32_t i = 0; i < ATable->Runs()->Count(); ++i)
      result.push_back(ATable->GetRunNonEmptyText(i));
    return result;
  }
  std::vector<String> RunTexts() const { return RunTexts(Table); }
  TdxTextRunBase* Run(int32_t AIndex) const { return Table->Runs()->GetItem(AIndex); }
  void Type(const String& AText, bool AForceVisible = false) {
    Table->InsertText(*Caret, AText, AForceVisible);
  }
};

TEST_F(TypingTest, ConsecutiveKeystrokesExtendOneRunAndMakeOneUndoStep) {
  Type(u"x");
  Type(u"y");
  Type(u"z");
  EXPECT_EQ(RunTexts(), (std::vector<String>{TypingCR, u"ab", u"xyz", TypingCR}));
  EXPECT_TRUE(Run(2)->FontBold());
  EXPECT_FALSE(Run(1)->FontBold());
  EXPECT_EQ(Caret->LogPosition(), 6);
  EXPECT_EQ(Model->History()->Count(), 1);
  Model->History()->Undo();
  EXPECT_EQ(RunTexts(), (std::vector<String>{TypingCR, u"ab", TypingCR}));
  Model->History()->Redo();
  EXPECT_EQ(RunTexts(), (std::vector<String>{TypingCR, u"ab", u"xyz", TypingCR}));
  EXPECT_TRUE(Run(2)->FontBold());
}

TEST_F(TypingTest, AFormattingChangeStartsANewRunAndUndoStep) {
  Type(u"x");
  Caret->CharacterFormatting()->SetFontItalic(true);
  Type(u"y");
  Type(u"z");
  EXPECT_EQ(RunTexts(), (std::vector<String>{TypingCR, u"ab", u"x", u"yz", TypingCR}));
  EXPECT_FALSE(Run(2)->FontItalic());
  EXPECT_TRUE(Run(3)->FontItalic());
  EXPECT_TRUE(Run(3)->FontBold());
  EXPECT_EQ(Model->History()->Count(), 2);
  // A new character style at the caret also starts a run.
  Caret->SetCharacterStyleIndex(0);
  Caret->CharacterFormatting()->SetFontItalic(false);
  Type(u"w");
  EXPECT_EQ(RunTexts(), (std::vector<String>{TypingCR, u"ab", u"x", u"yz", u"w", TypingCR}));
  for (int32_t step = 0; step < 3; ++step)
    Model->History()->Undo();
  EXPECT_EQ(RunTexts(), (std::vector<String>{TypingCR, u"ab", TypingCR}));
  for (int32_t step = 0; step < 3; ++step)
    Model->History()->Redo();
  EXPECT_EQ(RunTexts(), (std::vector<String>{TypingCR, u"ab", u"x", u"yz", u"w", TypingCR}));
  EXPECT_TRUE(Run(3)->FontItalic());
  EXPECT_FALSE(Run(4)->FontItalic());
}

TEST_F(TypingTest, TypingElsewhereStartsANewRun) {
  Type(u"x");
  Caret->SetLogPosition(1);
  Type(u"q");
  Caret->SetLogPosition(5); // right after "x", which no longer ends the last insertion
  Type(u"y");
  EXPECT_EQ(RunTexts(), (std::vector<String>{TypingCR, u"q", u"ab", u"x", u"y", TypingCR}));
  EXPECT_EQ(Model->History()->Count(), 3);
}

// The merge record belongs to the model: typing in another piece table
// takes it along, so the first table's old merge position starts a run.
TEST_F(TypingTest, TypingInAnotherPieceTableStartsANewRun) {
  auto* other = static_cast<SimpleTestPieceTable*>(
      TdxContentTypeBase::Create<TdxSimpleMainContentType>(Model.get())->PieceTable());
  other->AddParagraph({u"cd"}); // 0 "cd" 2 mark
  TdxInputPosition otherCaret(other);
  otherCaret.SetLogPosition(2);
  otherCaret.CharacterFormatting()->CopyFrom(Caret->CharacterFormatting());
  Type(u"x");
  other->InsertText(otherCaret, u"y", false);
  other->InsertText(otherCaret, u"z", false);
  Type(u"w");
  EXPECT_EQ(RunTexts(), (std::vector<String>{TypingCR, u"ab", u"x", u"w", TypingCR}));
  EXPECT_EQ(RunTexts(other), (std::vector<String>{u"cd", u"yz", TypingCR}));
  while (Model->History()->CanUndo())
    Model->History()->Undo();
  EXPECT_EQ(RunTexts(), (std::vector<String>{TypingCR, u"ab", TypingCR}));
  EXPECT_EQ(RunTexts(other), (std::vector<String>{u"cd", TypingCR}));
}

// Forced visible typing with a hidden caret gives visible text that never
// extends the last run.
TEST_F(TypingTest, ForcedVisibleHiddenTypingDoesNotMerge) {
  Caret->CharacterFormatting()->SetHidden(true);
  Type(u"x", true);
  Type(u"y", true);
  EXPECT_EQ(RunTexts(), (std::vector<String>{TypingCR, u"ab", u"x", u"y", TypingCR}));
  EXPECT_FALSE(Run(2)->CharacterProperties()->UseHidden());
  EXPECT_TRUE(Run(2)->FontBold());
  // Without forcing, hidden typing merges and stays hidden.
  Type(u"z");
  Type(u"v");
  EXPECT_EQ(RunTexts(), (std::vector<String>{TypingCR, u"ab", u"x", u"y", u"zv", TypingCR}));
  EXPECT_TRUE(Run(4)->Hidden());
}

TEST_F(TypingTest, MarksAtTheCaretTakeItsFormattingAndMoveIt) {
  EXPECT_EQ(Table->InsertFieldCodeStartRunCore(*Caret), 2);
  EXPECT_EQ(Table->InsertFieldCodeEndRunCore(*Caret), 3);
  EXPECT_EQ(Table->InsertFieldResultEndRunCore(*Caret), 4);
  EXPECT_EQ(Table->InsertSeparatorTextRunCore(*Caret), 5);
  EXPECT_EQ(RunTexts(),
            (std::vector<String>{TypingCR, u"ab", u"{", u"}", u"\u203A", u"|", TypingCR}));
  EXPECT_EQ(Caret->LogPosition(), 7);
  for (int32_t i = 2; i <= 5; ++i)
    EXPECT_TRUE(Run(i)->FontBold()) << i;
  while (Model->History()->CanUndo())
    Model->History()->Undo();
  EXPECT_EQ(RunTexts(), (std::vector<String>{TypingCR, u"ab", TypingCR}));
}

TEST_F(TypingTest, AParagraphAtTheCaretMovesItIntoTheNextParagraph) {
  Type(u"x");
  EXPECT_EQ(Table->InsertParagraphCore(*Caret), 3);
  EXPECT_EQ(Caret->LogPosition(), 5);
  EXPECT_EQ(Caret->ParagraphIndex(), 2);
  Type(u"y");
  EXPECT_EQ(RunTexts(), (std::vector<String>{TypingCR, u"ab", u"x", TypingCR, u"y", TypingCR}));
}

// Text inserted at a log position waits for the character-set split at the
// end of the batch; content being replaced is not split at all.
TEST_F(TypingTest, PositionalTextIsQueuedForTheCharacterSetSplit) {
  Model->BeginUpdate();
  Table->InsertTextCore(1, 1, u"q", false);
  Table->InsertTextCore(1, 4, u"r", false);
  TdxSortedRunIndexCollection* queued = Model->DeferredChanges()->GetRunIndicesForSplit(Table);
  ASSERT_EQ(queued->Count(), 2);
  EXPECT_EQ((*queued)[0], 1);
  EXPECT_EQ((*queued)[1], 3);
  Model->DeferredChanges()->SetIsSetContentMode(true);
  Table->InsertTextCore(0, 0, u"s", false);
  EXPECT_EQ(queued->Count(), 2);
  Model->EndUpdate();
}

} // namespace
} // namespace zendrel::test
