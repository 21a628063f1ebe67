/*
 * Checks where the sentence around a given log position starts and ends. The helpers build a new
 * word iterator and calculator for each question and return the answer as a plain integer, so most
 * cases fit in tables of text, position and expected result. The table-driven tests clear the
 * shared piece table before each case, because the positions count from the start of that case's
 * text alone.
 */
#include "engine/control/spelling/SentencePositionCalculator.h"

#include <gtest/gtest.h>

#include "engine/model/DocumentModelIterators.h"
#include "tests/engine/model/DocumentModelIteratorsTestSupport.h"

namespace zendrel::test {
namespace {

struct SentencePositionCalculatorTest : IteratorModelTest {
  int32_t EndFrom(int32_t ALogPosition) {
    // The calculator is given the iterator's address, so the iterator is declared first and
    // outlives it.
    TdxSpellCheckerWordIterator iterator(Table);
    TdxSentencePositionCalculator calculator(&iterator);
    return calculator.GetSentenceEndPosition(At(ALogPosition)).LogPosition();
  }
  int32_t StartFrom(int32_t ALogPosition) {
    TdxSpellCheckerWordIterator iterator(Table);
    TdxSentencePositionCalculator calculator(&iterator);
    return calculator.GetSentenceStartPosition(At(ALogPosition)).LogPosition();
  }
};

// -1 stands for the document end (the last paragraph mark).
TEST_F(SentencePositionCalculatorTest, SentenceEndsFollowThePunctuationRules) {
  struct TCase {
    const char16_t* Text;
    int32_t From;
    int32_t End;
  } cases[] = {
      {u"Hello world. Next", 0, 12}, // the space after the period
      {u"Wait... what", 0, -1},      // lower case after an ellipsis
      {u"Wait... What", 0, 7},       // the space after the dots
      {u"J. Smith went home.", 0, -1},
      {u"Ready? Go", 0, 6},
      {u"Stop! Go", 0, 5},
      {u"End.Next", 0, -1},
      {u"Hi there. Next one. Last", 10, 19},
      {u"One\u000BTwo", 0, 3},
      {u"One\u000CTwo", 0, 3},
      {u"One\u000ETwo", 0, 3},
      {u"One\u0008Two", 0, 3}, // the word iterator joins letters across 8
      {u"One\u001DTwo", 0, 3},
      {u"One\uFFFCTwo", 0, 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at " << (&c - cases));
    Table->Clear();
    AddText({c.Text});
    // The document end depends on the text just added, so it can be read only after AddText.
    const int32_t expected = c.End < 0 ? Table->DocumentEndLogPosition() : c.End;
    EXPECT_EQ(EndFrom(c.From), expected);
  }
}

// In "Wait... What" the dots are 4 to 6 and the space is 7, so position 10 belongs to the sentence
// starting at 8. With a lower-case "what" the same position leads back to 0.
TEST_F(SentencePositionCalculatorTest, SentenceStartsSkipInitialsAndLowerCaseEllipses) {
  struct TCase {
    const char16_t* Text;
    int32_t From;
    int32_t Start;
  } cases[] = {
      {u"Hello world. Next", 15, 13}, {u"Hello world. Next", 8, 0}, {u"Wait... what", 10, 0},
      {u"Wait... What", 10, 8},       {u"J. Smith went", 10, 0},    {u"Ready? Go", 8, 7},
      {u"One\u000BTwo", 5, 4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at " << (&c - cases));
    Table->Clear();
    AddText({c.Text});
    EXPECT_EQ(StartFrom(c.From), c.Start);
  }
}

TEST_F(SentencePositionCalculatorTest,
       AParagraphMarkEndsASentenceAndTheDocumentEdgesAnswerTheArgument) {
  // "First line" fills 0 to 9 and its paragraph mark is 10, so the second paragraph starts at 11.
  AddText({u"First line", u"Second line"});
  EXPECT_EQ(EndFrom(0), 10);
  EXPECT_EQ(StartFrom(14), 11);
  EXPECT_EQ(StartFrom(0), 0);
  const int32_t end = Table->DocumentEndLogPosition();
  EXPECT_EQ(EndFrom(end), end);
}

TEST_F(SentencePositionCalculatorTest, HiddenTextIsPassedOver) {
  // The hidden ". X" would otherwise end the sentence.
  AddRuns({{u"Alpha"}, {u". X", true}, {u" beta. Gamma"}});
  // Hidden characters still take up positions: "Alpha" is 0 to 4, the hidden run 5 to 7 and the
  // visible period 13, which puts the end at the space at 14.
  EXPECT_EQ(EndFrom(0), 14);
}

} // namespace
} // namespace zendrel::test
