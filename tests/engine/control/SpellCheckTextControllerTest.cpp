/*
 * Drives the spell checker's text controller over a headless control: deleting and replacing
 * words, walking words and sentences, measuring text and doing arithmetic on positions. Tests put
 * text into the main piece table, turn log positions into reference-counted position objects with
 * At, and pass these to the controller. Results are read back as plain text, integers or exception
 * messages. Positions belong to the text they were made for, so a test that edits the text makes
 * new ones where it needs the new places. The last fixture works on a bare model and gives the
 * controller no control at all.
 */
#include "engine/control/spelling/SpellCheckTextController.h"

#include <gtest/gtest.h>

#include "engine/model/DocumentHistory.h"
#include "engine/model/PieceTable.h"
#include "tests/engine/TestErrors.h"
#include "tests/engine/control/ControlTestSupport.h"
#include "tests/engine/model/DocumentModelIteratorsTestSupport.h"

namespace zendrel {
namespace {

using test::HeadlessControl;
using Ref = TdxSpellCheckerPositionRef;

// A control over one paragraph of text and the adapter's controller.
struct TextControllerTest : ::testing::Test {
  // Control comes before Controller because the controller is built from its pointer; members are
  // destroyed in reverse order, so the control also outlives the controller.
  HeadlessControl Control;
  TdxSpellCheckerRichEditControlTextController Controller{Control.Control.get()};

  TdxPieceTable* Main() const { return Control.Control->DocumentModel()->MainPieceTable(); }
  void SetText(const String& AText) { Main()->InsertText(0, AText, false); }
  String Text() const {
    return Main()->GetPlainText(TdxDocumentModelPosition::FromParagraphStart(Main(), 0),
                                TdxDocumentModelPosition::FromDocumentEnd(Main()));
  }
  Ref At(int32_t ALogPosition) { return Controller.CreatePosition(ALogPosition); }
  int32_t HistoryCount() const { return Control.Control->DocumentModel()->History()->Count(); }
};

// A word goes with one space beside it: the one before it, or after it at
// the start of the text or of a paragraph or line. A break beside the word
// stays, or the paragraphs or lines it separates would join.
TEST_F(TextControllerTest, DeletingARepeatedWordTakesTheSpaceBeforeItOrAtAParagraphStartAfterIt) {
  struct TCase {
    const char16_t* Text; // "\r" starts a paragraph
    int32_t Start, Finish;
    const char16_t* Expected; // the plain text: "\r\n" ends a paragraph
  };
  // In "the the" the range 4 to 7 goes together with the space at 3, while "the word" has nothing
  // before the word and loses the space at 3 after it. In "first\rword\rlast" there is a break on
  // both sides, so only the word goes and an empty paragraph remains.
  const TCase cases[] = {
      {u"the the", 4, 7, u"the"},
      {u"the word", 0, 3, u"word"},
      {u"first\rthe word", 6, 9, u"first\r\nword"},
      {u"first\rword\rlast", 6, 10, u"first\r\n\r\nlast"},
      {u"first\vthe word", 6, 9, u"first\vword"},
      {u"first the\rlast", 6, 9, u"first\r\nlast"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(ToUtf8(c.Text));
    // The cases share one control, so the text of the case before is removed first.
    Main()->DeleteContent(0, Main()->DocumentEndLogPosition(), true);
    const String text = c.Text;
    size_t from = 0;
    // Splits the text at "\r" and inserts a real paragraph for each one. For "first\rword\rlast"
    // the marks are at 5 and 10: the loop adds "first" and "word", each with a paragraph after it,
    // and the insertion below the loop adds "last".
    for (size_t mark = text.find(u'\r'); mark != String::npos; mark = text.find(u'\r', from)) {
      Main()->InsertText(Main()->DocumentEndLogPosition(), text.substr(from, mark - from), false);
      Main()->InsertParagraph(Main()->DocumentEndLogPosition(), false);
      from = mark + 1;
    }
    Main()->InsertText(Main()->DocumentEndLogPosition(), text.substr(from), false);
    // Positions are made after the text is complete, so that they refer to the text of this case.
    Ref start = At(c.Start), finish = At(c.Finish);
    EXPECT_TRUE(Controller.DeleteWord(start.get(), finish.get()));
    EXPECT_EQ(Text(), c.Expected);
  }
}

TEST_F(TextControllerTest, ReplaceWordChangesOnlyADifferentWordOfAnEditableRange) {
  SetText(u"teh cat");
  const int32_t history = HistoryCount();
  // The range 4 to 7 already holds "cat", so replacing it by the same word must report no change
  // and leave no undo step.
  Ref start = At(4), finish = At(7);
  EXPECT_FALSE(Controller.ReplaceWord(start.get(), finish.get(), u"cat"));
  EXPECT_EQ(HistoryCount(), history) << "nothing recorded";

  // The word differs this time, so the refusal can come only from the read-only state. The same
  // two positions are used again once editing is allowed.
  Control.Control->SetReadOnly(true);
  start = At(0);
  finish = At(3);
  EXPECT_FALSE(Controller.ReplaceWord(start.get(), finish.get(), u"the"));
  EXPECT_EQ(Text(), u"teh cat");
  Control.Control->SetReadOnly(false);

  EXPECT_TRUE(Controller.ReplaceWord(start.get(), finish.get(), u"there"));
  EXPECT_EQ(Text(), u"there cat");
  // The stale finish re-validates against the new text.
  EXPECT_EQ(finish->ToInteger(), 3);
  // The new word is two characters longer and ends at 5, so its end needs a new position; the old
  // finish still says 3.
  EXPECT_EQ(Controller.GetWord(At(0).get(), At(5).get()), u"there");
}

TEST_F(TextControllerTest, WordsAndSentencesAroundAPosition) {
  // "One" is 0 to 2, "two" 4 to 6, the period 7, the space 8 and "Three" 9 to 13. Finish positions
  // lie just past the last character, so "two" finishes at 7.
  SetText(u"One two. Three");
  EXPECT_EQ(Controller.GetWordStartPosition(At(6).get())->ToInteger(), 4);
  EXPECT_EQ(Controller.GetWordFinishPosition(At(5).get())->ToInteger(), 7);
  EXPECT_EQ(Controller.GetSentenceFinishPosition(At(1).get())->ToInteger(), 8);
  EXPECT_EQ(Controller.GetSentenceStartPosition(At(11).get())->ToInteger(), 9);

  std::vector<String> words;
  Ref start = At(0), finish = At(Main()->DocumentEndLogPosition());
  Ref end = finish;
  // GetNextWord takes the range to search in its two arguments and returns the word found in the
  // same two. The next turn therefore starts at the end of that word and sets finish back to the
  // end of the text; without the reset the range would be empty after the first word.
  while (Controller.GetNextWord(start, finish)) {
    words.push_back(Controller.GetWord(start.get(), finish.get()));
    start = finish;
    finish = end;
  }
  EXPECT_EQ(words, (std::vector<String>{u"One", u"two", u"Three"}));

  // The area from 4 to 8 covers "two." only. The search still begins at 0, so "One" has to be
  // skipped because it lies before the area.
  Controller.SetSpellingArea(At(4), At(8));
  start = At(0);
  finish = At(Main()->DocumentEndLogPosition());
  ASSERT_TRUE(Controller.GetNextWord(start, finish));
  EXPECT_EQ(Controller.GetWord(start.get(), finish.get()), u"two");
  start = finish;
  EXPECT_FALSE(Controller.GetNextWord(start, finish)) << "Three lies past the spelling area";
}

// What a checker's walk asks besides the words: whether a range holds a
// letter or digit, the word before a position, and whether a step is left.
TEST_F(TextControllerTest, LettersThePreviousWordAndTheLastStep) {
  // The dashes are at 3 and 4, "42" at 6 and 7 and the last "ab" at 9 and 10. An empty range (5,
  // 5) and a reversed one (2, 0) count as holding no letters and do not fail.
  SetText(u"ab -- 42 ab");
  const struct {
    int32_t Start, Finish;
    bool Letters;
  } ranges[] = {{0, 2, true},  {3, 5, false}, {6, 8, true},
                {2, 6, false}, {5, 5, false}, {2, 0, false}};
  for (const auto& c : ranges)
    EXPECT_EQ(Controller.HasLetters(At(c.Start).get(), At(c.Finish).get()), c.Letters)
        << c.Start << "-" << c.Finish;
  EXPECT_EQ(Controller.GetPreviousWord(At(9).get()), u"42");
  EXPECT_EQ(Controller.GetPreviousWord(At(6).get()), u"ab") << "past what is no word";
  const int32_t end = Main()->DocumentEndLogPosition();
  // A missing position still allows a step; a real one allows it only while it lies before the
  // document end.
  EXPECT_TRUE(Controller.CanDoNextStep(nullptr));
  EXPECT_TRUE(Controller.CanDoNextStep(At(end - 1).get()));
  EXPECT_FALSE(Controller.CanDoNextStep(At(end).get()));
}

TEST_F(TextControllerTest, TextLengthAnswersTheLastRunForTheTokenAndAnOffsetOtherwise) {
  SetText(u"abc");
  EXPECT_EQ(Controller.GetTextLength(Controller.Text())->ToInteger(), 3) << "empty token";
  Controller.SetText(u"ignored");
  // The controller does not keep the string it is given. Text returns a token, and GetTextLength
  // answers that token with the document's length, 3, while any other string such as "abcd" is
  // measured itself and gives an offset of 4.
  EXPECT_NE(Controller.Text(), u"ignored");
  EXPECT_EQ(Controller.Text().size(), 38u);
  EXPECT_EQ(Controller.GetTextLength(Controller.Text())->ToInteger(), 3);
  const Ref length = Controller.GetTextLength(u"abcd");
  EXPECT_NE(dynamic_cast<TdxPositionOffset*>(length.get()), nullptr);
  EXPECT_EQ(length->ToInteger(), 4);
  // The base class has no word iterator of its own, so asking it for a word boundary raises an
  // exception instead of returning a position.
  TdxRichEditTextController base(Control.Control.get());
  EXPECT_EQ(
      MessageOf<EdxRichEditArgumentException>([&] { base.GetWordStartPosition(At(0).get()); }),
      u"WordIterator is unavailable for base class");
}

TEST_F(TextControllerTest, PositionArithmeticChecksClassAndRange) {
  SetText(u"abcdef");
  const Ref two = At(2);
  TdxPositionOffset three(3), ten(10);
  EXPECT_EQ(two->Add(&three)->ToInteger(), 5);
  EXPECT_EQ(two->Add(nullptr)->ToInteger(), 2);
  // Adding 10 to 2 would pass the end of the six characters, and subtracting 3 would fall below 0.
  // The message names the operand, not the result.
  EXPECT_EQ(MessageOf([&] { two->Add(&ten); }), u"'10' is not a valid value for 'position'");
  EXPECT_EQ(MessageOf([&] { two->Subtract(&three); }), u"'3' is not a valid value for 'position'");
  // Subtracting a position gives a distance, 5 - 2 = 3, and so an offset object; adding an offset
  // to a position gives a position again. An offset cannot be compared with a position, as the
  // next check shows.
  const Ref offset = At(5)->Subtract(two.get());
  EXPECT_NE(dynamic_cast<TdxPositionOffset*>(offset.get()), nullptr);
  EXPECT_EQ(offset->ToInteger(), 3);
  EXPECT_EQ(MessageOf([&] { two->CompareWith(&three); }),
            u"'3' is not a valid value for 'position'");
  EXPECT_EQ(two->MoveForward()->ToInteger(), 3);
  EXPECT_EQ(two->MoveBackward()->ToInteger(), 1);

  using Base = TdxSpellCheckerCustomPosition;
  EXPECT_EQ(Base::Compare(nullptr, nullptr), 0);
  EXPECT_LT(Base::Compare(nullptr, two.get()), 0);
  EXPECT_GT(Base::Compare(two.get(), nullptr), 0);
  // Nil sorts before every position.
  const Ref alsoTwo = At(2), four = At(4);
  // The "2, 2" row uses two separate objects, so equality has to come from the place in the text
  // and not from the pointer.
  const struct {
    const char* Name;
    IdxSpellCheckerPosition* First;
    IdxSpellCheckerPosition* Second;
    bool Greater, GreaterOrEqual, Less, LessOrEqual;
  } comparisons[] = {
      {"2, 4", two.get(), four.get(), false, false, true, true},
      {"4, 2", four.get(), two.get(), true, true, false, false},
      {"2, 2", two.get(), alsoTwo.get(), false, true, false, true},
      {"nil, nil", nullptr, nullptr, false, true, false, true},
      {"nil, 2", nullptr, two.get(), false, false, true, true},
      {"2, nil", two.get(), nullptr, true, true, false, false},
  };
  for (const auto& c : comparisons) {
    EXPECT_EQ(Base::IsGreater(c.First, c.Second), c.Greater) << c.Name;
    EXPECT_EQ(Base::IsGreaterOrEqual(c.First, c.Second), c.GreaterOrEqual) << c.Name;
    EXPECT_EQ(Base::IsLess(c.First, c.Second), c.Less) << c.Name;
    EXPECT_EQ(Base::IsLessOrEqual(c.First, c.Second), c.LessOrEqual) << c.Name;
  }
  EXPECT_TRUE(static_cast<Base*>(two.get())->IsPositive());
  EXPECT_TRUE(static_cast<Base*>(At(0).get())->IsZero());

  // The shared empty position has no document to move in, so moving it or doing arithmetic on it
  // raises an error, yet it still converts to 0.
  const Ref empty = TdxEmptyDocumentPosition::Instance();
  for (auto action : std::initializer_list<std::function<void()>>{
           [&] { empty->Add(&three); }, [&] { empty->Subtract(&three); },
           [&] { empty->MoveForward(); }, [&] { empty->MoveBackward(); }})
    EXPECT_EQ(MessageOf(action), u"An internal error occurred");
  EXPECT_EQ(empty->ToInteger(), 0);
}

// GetWord reads only the piece table, so a model without a control serves.
struct HiddenTextControllerTest : test::IteratorModelTest {};

TEST_F(HiddenTextControllerTest, GetWordSkipsHiddenText) {
  // The visible letters are at 0, 1, 4 and 5, with the hidden run at 2 and 3. Reading from 1 to 6
  // gives "o" and "rd".
  AddRuns({{u"wo"}, {u"XY", true}, {u"rd"}});
  TdxSpellCheckerRichEditControlTextController controller(nullptr);
  auto start = std::make_shared<TdxDocumentPosition>(At(1));
  auto finish = std::make_shared<TdxDocumentPosition>(At(6));
  EXPECT_EQ(controller.GetWord(start.get(), finish.get()), u"ord");
  EXPECT_EQ(controller.GetWord(start.get(), start.get()), u"");
  // The cached state is dropped before the position is moved to 40, far past the six characters,
  // so that its validity is worked out again.
  start->Invalidate();
  start->SetActualPosition(At(40));
  EXPECT_EQ(controller.GetWord(start.get(), finish.get()), u"")
      << "a position outside the document is invalid";
}

} // namespace
} // namespace zendrel
