#include "engine/model/DocumentModelIterators.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/engine/model/DocumentModelIteratorsTestSupport.h"

namespace zendrel::test {
namespace {

using TStops = std::vector<int32_t>;

struct DocumentModelIteratorsTest : IteratorModelTest {
  // The log positions MoveForward (MoveBack) visits from APos until it stops
  // moving.
  static TStops ForwardStops(TdxPieceTableIterator& AIterator, TdxDocumentModelPosition APos) {
    TStops result;
    for (;;) {
      TdxDocumentModelPosition next = AIterator.MoveForward(APos);
      if (next.LogPosition() == APos.LogPosition())
        return result;
      result.push_back(next.LogPosition());
      APos = next;
    }
  }
  static TStops BackStops(TdxPieceTableIterator& AIterator, TdxDocumentModelPosition APos) {
    TStops result;
    for (;;) {
      TdxDocumentModelPosition next = AIterator.MoveBack(APos);
      if (next.LogPosition() == APos.LogPosition())
        return result;
      result.push_back(next.LogPosition());
      APos = next;
    }
  }
  // The run information of APos is what a fresh lookup gives.
  void ExpectConsistent(const TdxDocumentModelPosition& APos) const {
    TdxDocumentModelPosition expected = At(APos.LogPosition());
    EXPECT_EQ(APos.ParagraphIndex(), expected.ParagraphIndex()) << APos.LogPosition();
    EXPECT_EQ(APos.RunIndex(), expected.RunIndex()) << APos.LogPosition();
    EXPECT_EQ(APos.RunStartLogPosition(), expected.RunStartLogPosition()) << APos.LogPosition();
  }
};

// ---- Characters and RefreshPosition ----------------------------------------------

TEST_F(DocumentModelIteratorsTest, CharactersVisitEveryPositionWithFreshRunInformation) {
  AddRuns({{u"ab"}, {u"c"}, {u"de"}});
  AddText({u"", u"fg"});
  TdxCharactersDocumentModelIterator iterator(Table);
  const int32_t end = Table->DocumentEndLogPosition();
  TdxDocumentModelPosition pos = At(0);
  for (int32_t expected = 1; expected <= end; ++expected) {
    pos = iterator.MoveForward(pos);
    ASSERT_EQ(pos.LogPosition(), expected);
    ExpectConsistent(pos);
  }
  EXPECT_EQ(iterator.MoveForward(pos).LogPosition(), end) << "the document end holds";
  for (int32_t expected = end - 1; expected >= 0; --expected) {
    pos = iterator.MoveBack(pos);
    ASSERT_EQ(pos.LogPosition(), expected);
    ExpectConsistent(pos);
  }
  EXPECT_EQ(iterator.MoveBack(pos).LogPosition(), 0) << "the document start holds";
}

TEST_F(DocumentModelIteratorsTest, RefreshPositionFindsTheRunFromAnyStaleCache) {
  AddRuns({{u"ab"}, {u"cd"}});
  AddText({u"ef", u"g"});
  TdxCharactersDocumentModelIterator iterator(Table);
  const int32_t end = Table->DocumentEndLogPosition();
  for (int32_t from = 0; from <= end; ++from)
    for (int32_t to = 0; to <= end; ++to) {
      TdxDocumentModelPosition pos = At(from);
      pos.SetLogPosition(to);
      iterator.RefreshPosition(pos);
      ExpectConsistent(pos);
    }
  // Past the last mark the position stays in the last run instead of
  // leaving the run list.
  TdxDocumentModelPosition past = At(end);
  past.SetLogPosition(end + 3);
  past.SetParagraphIndex(0);
  iterator.RefreshPosition(past);
  EXPECT_EQ(past.ParagraphIndex(), 2);
  EXPECT_EQ(past.RunIndex(), Table->Runs()->Count() - 1);
  EXPECT_EQ(past.RunStartLogPosition(), end);
}

// ---- Visible characters stopping at fields ----------------------------------------

// a {code} hidden b |, runs: 0 "a", 1 "{", 2 "c", 3 "}", 4 "hh" (hidden),
// 5 "b", 6 result end, 7 "x", 8 mark.
struct StopAtFieldsTest : DocumentModelIteratorsTest {
  StopAtFieldsTest() {
    AddRuns({{u"a"},
             {u"{", false, TPieceKind::CodeStart},
             {u"c"},
             {u"}", false, TPieceKind::CodeEnd},
             {u"hh", true},
             {u"b"},
             {u"\u203A", false, TPieceKind::ResultEnd},
             {u"x"}});
  }
};

TEST_F(StopAtFieldsTest, StepsStopBeforeFieldMarksAndSkipHiddenText) {
  TdxVisibleCharactersStopAtFieldsDocumentModelIterator iterator(Table);
  struct TCase {
    int32_t From;
    int32_t Forward;
    int32_t Back;
  } cases[] = {
      {0, 0, 0}, // a: the next character is the code start mark
      {1, 1, 1}, // on the code start mark nothing moves
      {2, 2, 2}, // c, between two marks
      {3, 3, 3}, // on the code end mark
      // From hidden text forward to the first visible character, back to
      // the character after the mark before it.
      {4, 6, 4},
      {5, 6, 4},
      {6, 6, 4}, // b: the result end mark follows; back over the hidden text
      {8, 9, 8}, // x: forward onto the paragraph mark
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.From);
    TdxDocumentModelPosition forward = iterator.MoveForward(At(c.From));
    EXPECT_EQ(forward.LogPosition(), c.Forward);
    ExpectConsistent(forward);
    TdxDocumentModelPosition back = iterator.MoveBack(At(c.From));
    EXPECT_EQ(back.LogPosition(), c.Back);
    ExpectConsistent(back);
  }
}

// Guards against testing the run the step began in: a step from hidden
// text then ran to the document end (start) past visible text.
TEST_F(DocumentModelIteratorsTest, StepFromHiddenTextStopsAtTheFirstVisibleCharacter) {
  AddRuns({{u"ab"}, {u"hh", true}, {u"cd"}});
  AddText({u"ef"});
  TdxVisibleCharactersStopAtFieldsDocumentModelIterator iterator(Table);
  EXPECT_EQ(iterator.MoveForward(At(2)).LogPosition(), 4);
  EXPECT_EQ(iterator.MoveBack(At(3)).LogPosition(), 1);
  EXPECT_EQ(iterator.MoveForward(At(1)).LogPosition(), 4) << "over the hidden text";
}

TEST_F(DocumentModelIteratorsTest, FilterIteratorsNeedTheFilterOfThePieceTable) {
  auto model = Construct<SimpleTestModel>();
  ASSERT_EQ(model->MainTable()->VisibleTextFilter(), nullptr);
  EXPECT_EQ(RaisedMessage([&] {
              TdxVisibleCharactersStopAtFieldsDocumentModelIterator iterator(model->MainTable());
            }),
            InternalErrorMessage);
  EXPECT_EQ(RaisedMessage([&] { TdxVisibleWordsIterator iterator(model->MainTable()); }),
            InternalErrorMessage);
}

// ---- Words --------------------------------------------------------------------------

TEST_F(DocumentModelIteratorsTest, WordsStopAtWordsDelimiterGroupsAndSpecialCharacters) {
  struct TCase {
    const char16_t* Text;
    TStops Forward; // from 0
    TStops Back;    // from the paragraph mark
  } cases[] = {
      // The apostrophe is a delimiter; a step takes the spaces after a word.
      {u"can't stop", {3, 4, 6, 10}, {6, 4, 3, 0}},
      {u"it\u2019s \u2018so\u2019", {5, 6, 9}, {6, 5, 0}},
      {u"a, b...c", {1, 3, 4, 7, 8}, {7, 4, 3, 1, 0}},
      {u"x\ty", {1, 2, 3}, {2, 1, 0}},
      // Guards against a step back that stopped after the first space and
      // never reached the document start.
      {u"  lead", {2, 6}, {2, 0}},
      {u"!?x", {2, 3}, {2, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << String(c.Text).size());
    Table->Clear();
    AddText({c.Text});
    TdxWordsDocumentModelIterator iterator(Table);
    EXPECT_EQ(ForwardStops(iterator, At(0)), c.Forward);
    EXPECT_EQ(BackStops(iterator, At(Table->DocumentEndLogPosition())), c.Back);
  }
}

TEST_F(DocumentModelIteratorsTest, WordsBackFromAParagraphStartStayOnThePreviousMark) {
  AddText({u"ab cd", u"ef"});
  TdxWordsDocumentModelIterator iterator(Table);
  EXPECT_EQ(iterator.MoveBack(At(6)).LogPosition(), 5);
  EXPECT_EQ(iterator.MoveBack(At(5)).LogPosition(), 3);
  EXPECT_EQ(iterator.MoveForward(At(3)).LogPosition(), 5);
  EXPECT_EQ(iterator.MoveForward(At(5)).LogPosition(), 6) << "a special character is one unit";
}

TEST_F(DocumentModelIteratorsTest, WordsAnswerWhereAPositionLies) {
  AddText({u"ab, cd"});
  TdxWordsDocumentModelIterator iterator(Table);
  // Positions 1..6; nothing lies before the document start to compare with.
  const bool atWord[] = {true, false, false, true, true, false};
  const bool insideWord[] = {true, false, false, false, true, false};
  const bool newElement[] = {false, true, false, true, false, true};
  for (int32_t i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(iterator.IsAtWord(At(i)), atWord[i - 1]);
    EXPECT_EQ(iterator.IsInsideWord(At(i)), insideWord[i - 1]);
    EXPECT_EQ(iterator.IsNewElement(At(i)), newElement[i - 1]);
  }
  EXPECT_EQ(iterator.GetCharacter(At(2)), u',');
}

TEST_F(DocumentModelIteratorsTest, VisibleWordsPassOverHiddenText) {
  // "ab" hidden ", " "cd": the hidden delimiters do not end the word.
  AddRuns({{u"ab"}, {u", ", true}, {u"cd ef"}});
  TdxWordsDocumentModelIterator words(Table);
  TdxVisibleWordsIterator visibleWords(Table);
  EXPECT_EQ(ForwardStops(words, At(0)), (TStops{2, 4, 7, 9}));
  EXPECT_EQ(ForwardStops(visibleWords, At(0)), (TStops{7, 9}));
  EXPECT_EQ(BackStops(visibleWords, At(9)), (TStops{7, 0}));
}

// ---- Paragraphs ----------------------------------------------------------------------

TEST_F(DocumentModelIteratorsTest, ParagraphsStepToParagraphStarts) {
  AddRuns({{u"ab"}, {u"c"}}); // 0..3
  AddText({u"de", u"f"});     // 4..6, 7..8
  TdxParagraphsDocumentModelIterator iterator(Table);
  EXPECT_EQ(ForwardStops(iterator, At(1)), (TStops{4, 7, 9}));
  TdxDocumentModelPosition past = iterator.MoveForward(At(7));
  EXPECT_EQ(past.ParagraphIndex(), 3);
  EXPECT_EQ(past.RunIndex(), 7) << "one past the last run";
  EXPECT_EQ(past.RunStartLogPosition(), 9);
  // Guards against looking up the paragraph one past the last, which
  // raised instead of going back.
  EXPECT_EQ(iterator.MoveBack(past).LogPosition(), 7);
  EXPECT_TRUE(iterator.IsNewElement(past));
  EXPECT_EQ(BackStops(iterator, At(8)), (TStops{7, 4, 0}));
  TdxDocumentModelPosition start = iterator.MoveBack(At(5));
  EXPECT_EQ(start.LogPosition(), 4);
  ExpectConsistent(start);
}

// ---- Spell-checker words ----------------------------------------------------------------

struct SpellCheckerWordsTest : DocumentModelIteratorsTest {
  // The words [start, end) the spell checker finds by stepping to each word
  // end and back to its start.
  std::vector<String> Words() {
    TdxSpellCheckerWordIterator iterator(Table);
    std::vector<String> result;
    TdxDocumentModelPosition pos = At(0);
    for (;;) {
      TdxDocumentModelPosition end = iterator.MoveForward(pos);
      if (end.LogPosition() == pos.LogPosition())
        return result;
      TdxDocumentModelPosition start = iterator.MoveToWordStart(end, true);
      result.push_back(Text(start.LogPosition(), end.LogPosition()));
      pos = end;
    }
  }
  String Text(int32_t AStart, int32_t AEnd) {
    String result;
    TdxSpellCheckerWordIterator iterator(Table);
    TdxDocumentModelPosition pos = At(AStart);
    while (pos.LogPosition() < AEnd) {
      result += iterator.GetCharacter(pos);
      iterator.MoveToNextChar(pos);
    }
    return result;
  }
};

TEST_F(SpellCheckerWordsTest, WordsJoinLettersAcrossJoinersFollowedByALetter) {
  struct TCase {
    const char16_t* Text;
    std::vector<String> Words;
  } cases[] = {
      {u"see e.g. this", {u"see", u"e.g.", u"this"}},
      {u"the end.", {u"the", u"end"}},
      {u"rock'n'roll at 3.14", {u"rock'n'roll", u"at", u"3.14"}},
      {u"a (word) here", {u"a", u"word", u"here"}},
      {u"x--y z-", {u"x", u"y", u"z"}},
      {u"\u00FCber\u00A0caf\u00E9", {u"\u00FCber", u"caf\u00E9"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << String(c.Text).size());
    Table->Clear();
    AddText({c.Text});
    EXPECT_EQ(Words(), c.Words);
  }
}

TEST_F(SpellCheckerWordsTest, HiddenRunsArePassedOverWhole) {
  // "wo" hidden "1 2" "rd": one visible word.
  AddRuns({{u"wo"}, {u"1 2", true}, {u"rd next"}});
  EXPECT_EQ(Words(), (std::vector<String>{u"word", u"next"}));
  TdxSpellCheckerWordIterator iterator(Table);
  TdxDocumentModelPosition pos = At(1);
  iterator.MoveToNextChar(pos);
  EXPECT_EQ(pos.LogPosition(), 5);
  ExpectConsistent(pos);
  iterator.MoveToPrevChar(pos);
  EXPECT_EQ(pos.LogPosition(), 1);
  ExpectConsistent(pos);
}

TEST_F(SpellCheckerWordsTest, TheDocumentEndKeepsTheRunItLeft) {
  AddRuns({{u"ab"}, {u"cd"}});
  TdxSpellCheckerWordIterator iterator(Table);
  TdxDocumentModelPosition pos = At(3);
  iterator.MoveToNextChar(pos);
  EXPECT_EQ(pos.LogPosition(), 4);
  EXPECT_EQ(pos.RunIndex(), 1) << "no run follows at the document end";
  EXPECT_EQ(iterator.GetCharacter(pos), Char(0));
  iterator.MoveToNextChar(pos);
  EXPECT_EQ(pos.LogPosition(), 4);
  EXPECT_EQ(iterator.MoveToWordStart(pos, true).LogPosition(), 0);
}

TEST_F(SpellCheckerWordsTest, UnitStepsGoToWordEnds) {
  AddText({u"one two  ", u"..."});
  TdxSpellCheckerWordIterator iterator(Table);
  EXPECT_EQ(ForwardStops(iterator, At(0)), (TStops{3, 7})) << "no word after the last one";
  EXPECT_EQ(iterator.MoveForward(At(7)).LogPosition(), 7);
  EXPECT_EQ(iterator.MoveBack(At(7)).LogPosition(), 3);
  EXPECT_EQ(iterator.MoveBack(At(5)).LogPosition(), 3);
  EXPECT_EQ(iterator.MoveBack(At(2)).LogPosition(), 0) << "no word before the first one";
}

TEST_F(SpellCheckerWordsTest, WordBoundariesAroundAPosition) {
  AddText({u"alpha beta, gamma"});
  TdxSpellCheckerWordIterator iterator(Table);
  EXPECT_EQ(iterator.MoveToWordEnd(At(7)).LogPosition(), 10);
  EXPECT_EQ(iterator.MoveToWordStart(At(8), false).LogPosition(), 6);
  EXPECT_EQ(iterator.MoveToWordStart(At(10), false).LogPosition(), 10) << "off a word";
  EXPECT_EQ(iterator.MoveToWordStart(At(11), true).LogPosition(), 6);
  TdxDocumentModelPosition pos = At(7);
  iterator.MoveToNextWordEnd(pos);
  EXPECT_EQ(pos.LogPosition(), 17) << "the end of the following word";
  pos = At(7);
  iterator.MoveToPrevWordStart(pos);
  EXPECT_EQ(pos.LogPosition(), 0) << "the start of the word before";
}

// Guards against stepping back from the document start when its first run
// is hidden: the step left the run list and raised.
TEST_F(SpellCheckerWordsTest, AHiddenFirstRunAtTheDocumentStartIsNoError) {
  AddRuns({{u"hid", true}, {u"den word"}});
  TdxSpellCheckerWordIterator iterator(Table);
  EXPECT_EQ(iterator.MoveToWordStart(At(0), true).LogPosition(), 0);
  TdxDocumentModelPosition pos = At(0);
  iterator.MoveToPrevWordStart(pos);
  EXPECT_EQ(pos.LogPosition(), 0);
  EXPECT_EQ(iterator.MoveBack(At(5)).LogPosition(), 0);
}

} // namespace
} // namespace zendrel::test
