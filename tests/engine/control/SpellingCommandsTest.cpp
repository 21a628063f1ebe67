// The spelling commands on a real inner control with the word-list checker:
// which are on where the caret stands (also right after the word), what
// Replace puts in and where it leaves the caret, the word the checker is
// told (without hidden characters), ignoring, the dictionary, a repeated
// word, and everything off without a checker.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/commands/Commands.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/spelling/SpellCheckerIntervals.h"
#include "engine/spelling/SpellCheckerManager.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"
#include "tests/engine/control/SpellCheckerTestSupport.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"

namespace zendrel {
namespace {

// Runs the commands against a headless control and compares their states and their effect on the
// text, the selection and the checker's records. The fixture inserts the text, Check lets
// misspellings be found, Select puts the caret on a word, and the commands work from there. That
// order matters, since they look for a found misspelling at the caret. The tests that use a
// checker declare it before the fixture, so it is registered when the control is built and
// outlives it.
struct SpellingFixture {
  explicit SpellingFixture(const String& AText) { Main()->InsertText(0, AText, false); }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  IdxRichEditControl* Rich() { return &Control.Owner; }
  void Select(int32_t AStart, int32_t AEnd) {
    Model()->BeginUpdate();
    Model()->Selection()->SetStart(AStart);
    Model()->Selection()->SetEnd(AEnd);
    Model()->EndUpdate();
  }
  // Lets the checker look at the visible pages.
  void Check() {
    Control.Control->BeginDocumentRendering();
    Control.Control->EndDocumentRendering();
  }
  String Text() const {
    return Main()->GetPlainText(TdxDocumentModelPosition(Main()),
                                TdxDocumentModelPosition::FromDocumentEnd(Main()));
  }
  // Whether a misspelling covers APos, read while the worker, which keeps
  // the list as it checks the pages, is held.
  bool MisspelledAt(int32_t APos) const {
    TdxWorkThreadSuspension hold(Control.Control->BackgroundFormatter());
    return Main()->SpellCheckerManager()->MisspelledIntervals()->FindInterval(APos) != nullptr;
  }
  template <class T>
  std::string State() {
    // A new command is built for each reading, so nothing carries over from an earlier caret. In
    // the result "VEc" is a command that is on, "Vec" one that is off.
    T command(Rich());
    std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
    command.UpdateUIState(state.get());
    return test::CommandTableState(state.get());
  }
  // The states of Replace, AutoCorrect, Delete Repeated Word, Ignore, Ignore
  // All, Add to Dictionary and Spelling, in that order.
  std::vector<std::string> States() {
    return {State<TdxReplaceMisspellingCommand>(),    State<TdxAutoCorrectMisspellingCommand>(),
            State<TdxDeleteRepeatedWordCommand>(),    State<TdxIgnoreMisspellingCommand>(),
            State<TdxIgnoreAllMisspellingsCommand>(), State<TdxAddWordToDictionaryCommand>(),
            State<TdxCheckSpellingCommand>()};
  }

  test::HeadlessControl Control;
};

using TStates = std::vector<std::string>;

TEST(SpellingCommandsTest, WithoutACheckerAllSevenAreOffAndTheAutoCorrectEntryDoesNothing) {
  SpellingFixture f(u"zork xqq tail");
  f.Check();
  // The caret stands inside "zork", so the commands are off for want of a checker, not of a word.
  f.Select(2, 2);
  EXPECT_EQ(f.States(), TStates(7, "Vec"));
  EXPECT_EQ(f.State<TdxAutoCorrectPlaceholderMenuCommand>(), "VEc");
  const std::string before = test::DumpModel(*f.Model());
  TdxAutoCorrectPlaceholderMenuCommand(f.Rich()).Execute();
  EXPECT_EQ(test::DumpModel(*f.Model()), before);
}

TEST(SpellingCommandsTest, TheWordAtOrJustBeforeTheCaretIsTheOneTheCommandsActOn) {
  test::WordListSpellChecker checker{{u"tail", u"zebra", u"zoo"}};
  SpellingFixture f(u"zork xqq tail");
  f.Check();
  ASSERT_TRUE(f.MisspelledAt(1));
  struct TCase {
    const char* Name;
    int32_t Caret;
    TStates States;
  };
  // Replace and AutoCorrect need a suggestion, while ignoring and adding need just a misspelling.
  // In the text zork covers 0 to 4, xqq 5 to 8 and tail 9 to 13; no listed word begins with x, so
  // xqq has no suggestions. The third state stays off because this checker reports no repeated
  // words.
  const TCase cases[] = {
      {"inside a word with suggestions", 2, {"VEc", "VEc", "Vec", "VEc", "VEc", "VEc", "VEc"}},
      {"right after it", 4, {"VEc", "VEc", "Vec", "VEc", "VEc", "VEc", "VEc"}},
      {"a word without suggestions", 6, {"Vec", "Vec", "Vec", "VEc", "VEc", "VEc", "VEc"}},
      {"a right word", 11, {"Vec", "Vec", "Vec", "Vec", "Vec", "Vec", "VEc"}},
  };
  for (const TCase& c : cases) {
    f.Select(c.Caret, c.Caret);
    EXPECT_EQ(f.States(), c.States) << c.Name;
  }
  f.Select(6, 6);
  EXPECT_EQ(TdxReplaceMisspellingCommand(f.Rich()).GetObjectMenuCaption(),
            u"(no spelling suggestions)");
  EXPECT_EQ(TdxReplaceMisspellingCommand(f.Rich(), u"xyz").GetObjectMenuCaption(), u"xyz");

  // At caret 2 all but Delete Repeated Word were on above, so the difference comes from the
  // read-only control.
  f.Control.Control->SetReadOnly(true);
  f.Select(2, 2);
  EXPECT_EQ(f.States(), TStates(7, "Vec"));
}

TEST(SpellingCommandsTest, ReplaceTakesTheFirstSuggestionAndLeavesTheCaretAfterIt) {
  test::WordListSpellChecker checker{{u"tail", u"zebra", u"zoo"}};
  SpellingFixture f(u"zork xqq tail");
  f.Check();
  // Drops the entries of the setup, so the count below covers the replacement alone.
  f.Model()->History()->Clear();
  f.Select(4, 4);
  TdxReplaceMisspellingCommand(f.Rich()).Execute();
  EXPECT_EQ(f.Text(), u"zebra xqq tail");
  EXPECT_EQ(f.Model()->Selection()->Start(), 5);
  EXPECT_EQ(f.Model()->Selection()->End(), 5);
  EXPECT_EQ(f.Model()->History()->Count(), 1);

  // The value of the state wins; a suggestion the word has not works too.
  f.Select(7, 7);
  TdxReplaceMisspellingCommand replace(f.Rich());
  TdxDefaultValueBasedCommandUIState<String> state(u"xylophone");
  replace.ForceExecute(&state);
  EXPECT_EQ(f.Text(), u"zebra xylophone tail");
  // The replaced word began at 6 and xylophone has nine letters: 6 + 9 = 15.
  EXPECT_EQ(f.Model()->Selection()->Start(), 15);
}

TEST(SpellingCommandsTest, TheCheckerIsToldTheWordWithoutItsHiddenCharacters) {
  test::WordListSpellChecker checker{{u"spell", u"tail"}};
  SpellingFixture f(u"spXYel tail");
  // Bold splits the runs; "XY" then hides.
  f.Select(2, 4);
  TdxToggleFontBoldCommand(f.Rich()).Execute();
  // Bold has cut the text into "sp", "XY" and the rest, so the run found at 2 is exactly the part
  // to hide.
  f.Main()->Runs()->GetItem(f.Main()->FindRunInfo(2, 2)->Start().RunIndex())->SetHidden(true);
  f.Check();
  f.Select(1, 1);
  ASSERT_TRUE(f.MisspelledAt(1));
  // What stays visible is "spel", which the list lacks. Ignore is expected to find the misspelling
  // still there after the word was added, as no Check is called in between.
  TdxAddWordToDictionaryCommand(f.Rich()).Execute();
  TdxIgnoreMisspellingCommand(f.Rich()).Execute();
  EXPECT_EQ(checker.AddedWords, std::vector<String>{u"spel"});
  EXPECT_EQ(checker.Ignored, std::vector<String>{u"spel"});
}

TEST(SpellingCommandsTest, IgnoringTakesTheWordOutOnceOrEverywhere) {
  test::WordListSpellChecker checker{{u"tail"}};
  SpellingFixture f(u"zork xqq zork tail");
  f.Check();
  ASSERT_TRUE(f.MisspelledAt(11));
  f.Select(2, 2);
  TdxIgnoreMisspellingCommand(f.Rich()).Execute();
  EXPECT_FALSE(f.MisspelledAt(2)) << "this one is ignored";
  EXPECT_TRUE(f.MisspelledAt(11)) << "the other is not";

  f.Select(11, 11);
  TdxIgnoreAllMisspellingsCommand(f.Rich()).Execute();
  EXPECT_EQ(checker.IgnoredEverywhere, std::vector<String>{u"zork"});
  EXPECT_FALSE(f.MisspelledAt(11));
  // Another look at the pages must not bring the word back: the checker now finds it in the ignore
  // list by the word itself, whatever its place.
  f.Check();
  EXPECT_FALSE(f.MisspelledAt(11));
  EXPECT_TRUE(f.MisspelledAt(6)) << "xqq stays wrong";

  // Without a user dictionary no word is added.
  f.Select(6, 6);
  EXPECT_EQ(f.State<TdxAddWordToDictionaryCommand>(), "VEc");
  checker.CanAdd = false;
  EXPECT_EQ(f.State<TdxAddWordToDictionaryCommand>(), "Vec");
}

TEST(SpellingCommandsTest, ARepeatedWordIsDeletedWithItsSpace) {
  test::WordListSpellChecker checker{{u"the", u"end"}};
  SpellingFixture f(u"the the end");
  f.Check();
  TdxPieceTable* main = f.Main();
  // The word-list checker reports nothing but misspellings, so the repeated word is entered by
  // hand, over the second "the" from 4 to 7.
  main->SpellCheckerManager()->CreateMisspelledInterval(
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(main, 4),
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(main, 7),
      TdxSpellingError::seRepeating);
  f.Select(7, 7);
  // For a repeated word Delete and Ignore are on, but not the commands that replace or add a
  // misspelled one. The extra parentheses keep the macro from splitting the braced list at its
  // commas.
  EXPECT_EQ(f.States(), (TStates{"Vec", "Vec", "VEc", "VEc", "Vec", "Vec", "VEc"}));
  TdxDeleteRepeatedWordCommand(f.Rich()).Execute();
  EXPECT_EQ(f.Text(), u"the end");

  TdxCheckSpellingCommand(f.Rich()).Execute();
  ASSERT_EQ(checker.SpellingChecks.size(), 1u);
  EXPECT_EQ(checker.SpellingChecks[0], f.Control.Owner.GetControl());
}

} // namespace
} // namespace zendrel
