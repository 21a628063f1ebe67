/*
 * Exercises the adapter through which a spell checker sees a rich edit control: replacing words,
 * reading the selection and spelling area, creating adapters through a registry and running a
 * whole dialog session. The adapter is built on a headless control and hands out the text
 * controller that the session uses to walk the words. A second fixture types text through keyboard
 * commands to test the checker's autocorrect and its undo.
 */
#include "engine/control/spelling/SpellCheckerAdapter.h"

#include <gtest/gtest.h>

#include "engine/commands/InsertTextCommand.h"
#include "engine/control/AutoCorrectProviders.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "platform/threads/UIThread.h"
#include "tests/engine/control/ControlTestSupport.h"
#include "tests/engine/control/SpellCheckerTestSupport.h"

namespace zendrel {
namespace {

using Ref = TdxSpellCheckerPositionRef;

struct SpellCheckerAdapterTest : ::testing::Test {
  test::HeadlessControl Control;
  // The adapter is given the owner as its edit and the inner control as its source of text, so
  // Control is declared before it and destroyed after it.
  IntfPtr<TdxSpellCheckerRichEditControlAdapter> Adapter{
      new TdxSpellCheckerRichEditControlAdapter(&Control.Owner, Control.Control.get())};

  TdxPieceTable* Main() const { return Control.Control->DocumentModel()->MainPieceTable(); }
  String Text() const {
    return Main()->GetPlainText(TdxDocumentModelPosition::FromParagraphStart(Main(), 0),
                                TdxDocumentModelPosition::FromDocumentEnd(Main()));
  }
  // Builds a position straight from the model, without going through the text controller.
  Ref At(int32_t ALogPosition) const {
    return std::make_shared<TdxDocumentPosition>(
        TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(Main(), ALogPosition));
  }
};

TEST_F(SpellCheckerAdapterTest, ReplaceMovesOnlyThePositionsBehindTheWordByTheChangeInLength) {
  // The word starts at 2, so Finish is 2 plus the length of the new word. Replacing "teh" by
  // "there" adds two characters: finish goes from 5 to 7 and the position at 9 goes to 11. A
  // replacement of equal length, or by the same word, moves nothing.
  struct TCase {
    const char16_t* Word;
    const char16_t* Text;
    int32_t From, To, Finish;
  } cases[] = {
      {u"the", u"a the cat", 9, 9, 5},
      {u"there", u"a there cat", 11, 11, 7},
      {u"teh", u"a teh cat", 9, 9, 5},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "replacing by " << ToUtf8(c.Word));
    Main()->DeleteContent(0, Main()->DocumentEndLogPosition(), true);
    Main()->InsertText(0, u"a teh cat", false);
    // before lies ahead of the word and after at the end of the text, so one call shows both the
    // side that must stay and the side that must move.
    Ref start = At(2), finish = At(5), before = At(1), after = At(9);
    Adapter->Replace(start, finish, c.Word, before, after);
    EXPECT_EQ(Text(), c.Text);
    EXPECT_EQ(before->ToInteger(), 1) << "a position before the word stays";
    EXPECT_EQ(after->ToInteger(), c.To);
    EXPECT_EQ(finish->ToInteger(), c.Finish);
  }
}

TEST_F(SpellCheckerAdapterTest, SelectionAndSpellingAreaStayInsideTheDocument) {
  Main()->InsertText(0, u"one two", false);
  TdxDocumentModel* model = Control.Control->DocumentModel();
  model->BeginUpdate();
  model->Selection()->SetStart(4);
  // The end is set one past the document end, which the selection accepts. The adapter has to cut
  // it back, because that place is no position a checker could read. Both ends are set inside one
  // update so that they take effect together.
  model->Selection()->SetEnd(Main()->DocumentEndLogPosition() + 1);
  model->EndUpdate();
  Ref start, finish;
  Adapter->GetSelection(start, finish);
  EXPECT_EQ(start->ToInteger(), 4);
  EXPECT_EQ(finish->ToInteger(), Main()->DocumentEndLogPosition());
  Adapter->GetSpellingArea(start, finish);
  EXPECT_EQ(start->ToInteger(), 0);
  EXPECT_EQ(finish->ToInteger(), Main()->DocumentEndLogPosition());

  Adapter->SelectWord(At(0).get(), At(3).get());
  EXPECT_EQ(model->Selection()->Start(), 0);
  EXPECT_EQ(model->Selection()->End(), 3);
}

TEST_F(SpellCheckerAdapterTest, TheWindowAndTheStateOfTheControl) {
  EXPECT_EQ(Adapter->GetEditHandle(), 0u) << "no window yet";
  // The edit is the owner object passed to the constructor, not the inner control.
  EXPECT_EQ(Adapter->GetEdit(), &Control.Owner);
  EXPECT_FALSE(Adapter->GetReadOnly());
  Control.Control->SetReadOnly(true);
  EXPECT_TRUE(Adapter->GetReadOnly());
  EXPECT_NE(Adapter->GetTextController(), nullptr);
}

TEST_F(SpellCheckerAdapterTest, TheRegistryMakesAnAdapterOnlyForARegisteredClass) {
  EXPECT_EQ(TdxSpellCheckerAdapters::CreateAdapter(typeid(int), nullptr).Get(), nullptr);
  TdxInnerRichEditControl* inner = Control.Control.get();
  // The registry passes a maker nothing but the edit pointer, so the inner control has to be
  // captured here.
  TdxSpellCheckerAdapters::Register(typeid(test::HeadlessControlOwner), [inner](void* AEdit) {
    return TdxSpellCheckerRichEditControlAdapter::CreateAdapter(AEdit, inner);
  });
  IntfPtr<IdxSpellCheckerAdapter> adapter =
      TdxSpellCheckerAdapters::CreateAdapter(typeid(test::HeadlessControlOwner), &Control.Owner);
  ASSERT_NE(adapter.Get(), nullptr);
  EXPECT_EQ(adapter->GetEdit(), &Control.Owner);
  // The registered function holds a raw pointer to this fixture's control and the registry is
  // static, so the entry has to go before the fixture does.
  TdxSpellCheckerAdapters::Unregister(typeid(test::HeadlessControlOwner));
  EXPECT_EQ(
      TdxSpellCheckerAdapters::CreateAdapter(typeid(test::HeadlessControlOwner), nullptr).Get(),
      nullptr);
}

// A checker's dialog run as a checker drives it through the adapter: its
// brackets around the walk over the words, a repeated word found by the
// word before it, a misspelling replaced. The brackets change nothing.
TEST_F(SpellCheckerAdapterTest, ADialogRunWalksTheWordsAndReplacesInsideItsBrackets) {
  Main()->InsertText(0, u"Teh cat cat, 42 -- end", false);
  TdxDocumentModel* model = Control.Control->DocumentModel();
  // The caret sits inside the first "cat" so that the end of the test can show that neither the
  // walk nor the replacement moved it.
  model->Selection()->SetInterval(5, 5);
  const int32_t steps = model->History()->Count();
  auto* controller = static_cast<TdxRichEditTextController*>(Adapter->GetTextController());
  Adapter->BeginSpelling();
  Ref start, finish;
  Adapter->GetSpellingArea(start, finish);
  const Ref end = finish;
  std::vector<String> words, repeated;
  // Each turn searches from start to finish and gets the word found back in the same two
  // references. CanDoNextStep ends the loop once start has reached the end of the document.
  while (controller->CanDoNextStep(start.get()) && controller->GetNextWord(start, finish)) {
    if (controller->HasLetters(start.get(), finish.get())) {
      const String word = controller->GetWord(start.get(), finish.get());
      words.push_back(word);
      // The second "cat" is reported because the word before it is equal. For the first one the
      // word before is "The", already replaced by then.
      if (controller->GetPreviousWord(start.get()) == word)
        repeated.push_back(word);
      if (word == u"Teh") {
        // The replacement gets the rest of the walk, from the end of the word to the end of the
        // text, as the positions to keep in step with the change. "The" is as long as "Teh", so
        // here they keep their values.
        Ref from = finish, to = end;
        Adapter->Replace(start, finish, u"The", from, to);
      }
    }
    start = finish;
    finish = end;
  }
  Adapter->EndSpelling();
  Adapter->SpellingFinished();
  // "Teh" is in the list because the word is stored before it is replaced. The dashes are missing,
  // as they hold neither letter nor digit.
  EXPECT_EQ(words, (std::vector<String>{u"Teh", u"cat", u"cat", u"42", u"end"}));
  EXPECT_EQ(repeated, std::vector<String>{u"cat"});
  EXPECT_EQ(Text(), u"The cat cat, 42 -- end");
  EXPECT_EQ(model->History()->Count(), steps + 1) << "the replacement only";
  EXPECT_EQ(model->Selection()->Start(), 5);
  EXPECT_EQ(model->Selection()->End(), 5);
}

// ---- The checker's autocorrect ----

struct SpellCheckerAutoCorrectTest : ::testing::Test {
  // The checker is declared first, so it exists before the control is made and is still there when
  // the control is destroyed.
  test::WordListSpellChecker Checker{{u"the", u"cat"}};
  test::HeadlessControl Control;

  TdxPieceTable* Main() const { return Control.Control->DocumentModel()->MainPieceTable(); }
  String Text() const {
    return Main()->GetPlainText(TdxDocumentModelPosition::FromParagraphStart(Main(), 0),
                                TdxDocumentModelPosition::FromDocumentEnd(Main()));
  }
  // Sends one command per character, marked as keyboard input, as real typing would. The queue is
  // processed at the end so that work the commands posted to the UI thread has run before the text
  // is compared.
  void Type(const String& AText) {
    for (Char ch : AText) {
      TdxInsertTextCommand command(&Control.Owner);
      command.SetText(String(1, ch));
      command.SetCommandSourceType(TdxCommandSourceType::Keyboard);
      command.Execute();
    }
    UIThreadQueue::Instance().ProcessQueue();
  }
};

TEST_F(SpellCheckerAutoCorrectTest, TheCheckersReplacementIsAppliedAndItsRuleHearsOfTheUndo) {
  Checker.Replacements[u"teh"] = u"the";
  Type(u"a teh,");
  EXPECT_EQ(Text(), u"a teh,") << "punctuation ends the word but does not trigger";
  // The space typed after the comma does not bring the first "teh" back into play; only the second
  // one, directly followed by a space, is replaced.
  Type(u" teh ");
  EXPECT_EQ(Text(), u"a teh, the ");
  EXPECT_EQ(Checker.Rule->Undone, 0);
  // One undo takes back the replacement alone: the typed space stays, and the rule that made the
  // replacement is told once.
  Control.Control->Undo();
  EXPECT_EQ(Checker.Rule->Undone, 1);
  EXPECT_EQ(Text(), u"a teh, teh ");
}

TEST_F(SpellCheckerAutoCorrectTest, NothingIsReplacedWhileTheCheckersAutocorrectIsOff) {
  // The replacement is known to the checker, so an unchanged text can be due only to the switch
  // below.
  Checker.Replacements[u"teh"] = u"the";
  Checker.AutoCorrectOn = false;
  Type(u"teh ");
  EXPECT_EQ(Text(), u"teh ");
}

} // namespace
} // namespace zendrel
