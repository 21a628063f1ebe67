// Find next, replace and replace all on a real inner control over the real
// text search: what each click selects, how the end of a pass restores the
// selection a search began with, what a search-complete handler's answer
// does, and which commands a read-only control or protection turns off.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/FileDialogs.h"
#include "engine/commands/Commands.h"
#include "engine/formatting/DocumentProtection.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "engine/model/SearchContext.h"
#include "engine/model/SearchParameters.h"
#include "engine/model/Selection.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/views/RichEditView.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

// Records the messages a command shows.
class RecordingMessages : public InterfacedObject, public IdxFileDialogService {
public:
  // Holds the message texts in the order they were shown, so a test can count them after its
  // commands have run.
  std::vector<String> Errors;
  bool ExecuteOpenDialog(TdxFileDialog&, void*) override { return false; }
  bool ExecuteSaveDialog(TdxFileDialog&, void*) override { return false; }
  bool ConfirmWarning(const String&) override { return false; }
  int32_t ShowErrorMessage(const String& AText) override {
    Errors.push_back(AText);
    return 1;
  }
};

// Gives each test its own control, with the selection at 0-0. The handler added in the constructor
// captures this, so a copy of the fixture would leave that handler writing to the original object.
struct FindFixture {
  explicit FindFixture(const std::u16string& AText) {
    test::FillCommandTableFixture(Model(), AText);
    // Filling the document may leave history of its own. Clearing it lets a later Count() of 1
    // mean one undo step made by the command under test.
    Model()->History()->Clear();
    Select(0, 0);
    Control.Control->SearchComplete().Add([this](void*, TdxSearchCompleteEventArgs& AArgs) {
      Events.push_back(AArgs.EntireDocument() ? "whole" : "part");
      Matches = AArgs.MatchCount();
      Replacements = AArgs.ReplaceCount();
      // Runs after the results are recorded. The arguments come by reference, so a test's handler
      // can set its answer on the same object the search raised; with no handler set, that answer
      // stays at its default.
      if (OnComplete)
        OnComplete(AArgs);
    });
  }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  TdxSelection* Selection() const { return Model()->Selection(); }
  TdxSearchContext* Context() const { return Model()->SearchContext(); }
  IdxRichEditControl* Rich() { return &Control.Owner; }
  // A selection change made outside a search, as the user's.
  void Select(int32_t AStart, int32_t AEnd) {
    Model()->BeginUpdate();
    Selection()->SetStart(AStart);
    Selection()->SetEnd(AEnd);
    Model()->EndUpdate();
  }
  // Sets all three parameters on each call, so leaving out an argument resets it: the replacement
  // becomes empty and regular expressions are turned off.
  void Look(const String& AText, const String& AReplacement = String(), bool ARegex = false) {
    TdxSearchParameters* parameters = Model()->SearchParameters();
    parameters->SetSearchString(AText);
    parameters->SetReplaceString(AReplacement);
    parameters->SetUseRegularExpression(ARegex);
  }
  // The selection as "start-end".
  std::string Selected() const {
    return std::to_string(Selection()->Start()) + "-" + std::to_string(Selection()->End());
  }
  // Builds a new command for each click. Whatever links one click to the next, such as where the
  // search began, therefore has to live in the model and not in the command.
  template <class T>
  std::string Click() {
    T command(Rich());
    command.Execute();
    return Selected();
  }
  // Asks for the state without executing the command. The expected strings in these tests differ
  // only in the second letter: E when the command can run, e when it is turned off.
  template <class T>
  std::string State() {
    T command(Rich());
    std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
    command.UpdateUIState(state.get());
    return test::CommandTableState(state.get());
  }
  std::u16string Text() const { return test::CommandTableText(Model()); }

  test::HeadlessControl Control;
  std::vector<std::string> Events;
  // Stays at -1 until a search-complete event arrives, which keeps "no event" apart from a count
  // of zero. Each event overwrites both counts, so they describe the last one.
  int32_t Matches = -1;
  int32_t Replacements = -1;
  std::function<void(TdxSearchCompleteEventArgs&)> OnComplete;
};

using FindNext = TdxFindAndSelectForwardCommand;
using FindPrevious = TdxFindAndSelectBackwardCommand;
using ReplaceNext = TdxReplaceForwardCommand;
using ReplaceAll = TdxReplaceAllForwardCommand;

// The matches lie at 0-3, 8-11 and 16-19, and the search starts at 4, so the first pass sees two
// of them and the pass from the document's start finds the third.
TEST(FindReplaceCommandsTest, FindNextWalksTheMatchesAndTheLastClickRestoresTheStart) {
  FindFixture f(u"one two one two one");
  f.Select(4, 4);
  f.Look(u"one");
  EXPECT_EQ(f.Click<FindNext>(), "8-11") << "the caret at the match's end";
  EXPECT_EQ(f.Click<FindNext>(), "16-19");
  // After the caret nothing is left: the pass ends, nobody asks to go on,
  // and the selection stays.
  EXPECT_EQ(f.Click<FindNext>(), "16-19");
  EXPECT_EQ(f.Events, (std::vector<std::string>{"part"}));
  EXPECT_EQ(f.Click<FindNext>(), "0-3") << "the next click searches before the start";
  // The whole document searched: the same click goes back to where the
  // search began and ends it.
  EXPECT_EQ(f.Click<FindNext>(), "4-4");
  EXPECT_EQ(f.Events, (std::vector<std::string>{"part", "whole"}));
  // The count runs over both passes: 8-11 and 16-19 in the first, 0-3 in the second.
  EXPECT_EQ(f.Matches, 3);
  EXPECT_EQ(f.Context()->LogicalAction(), TdxSearchLogicalAction::None);
  EXPECT_EQ(f.Click<FindNext>(), "8-11") << "a new search";
}

TEST(FindReplaceCommandsTest, AHandlerAskingToContinueSearchesAgainInTheSameClick) {
  FindFixture f(u"one two one");
  f.Select(5, 5);
  f.Look(u"one");
  f.OnComplete = [](TdxSearchCompleteEventArgs& AArgs) { AArgs.SetContinue(true); };
  EXPECT_EQ(f.Click<FindNext>(), "8-11");
  EXPECT_EQ(f.Click<FindNext>(), "0-3") << "from the document's start without a new click";
  // Only the pass from 5 to the end has finished so far; the second pass stopped at its match.
  EXPECT_EQ(f.Events.size(), 1u);
  // Once the whole document was searched no further pass runs, whatever
  // the handler answers.
  EXPECT_EQ(f.Click<FindNext>(), "5-5");
  EXPECT_EQ(f.Events, (std::vector<std::string>{"part", "whole"}));
}

// The bar stands for a paragraph mark and takes one position, 3, so the second paragraph's match
// begins at 4.
TEST(FindReplaceCommandsTest, AMatchAtAParagraphsEndIsSelectedWithoutItsMark) {
  FindFixture f(u"abc|abc");
  f.Look(u"abc");
  EXPECT_EQ(f.Click<FindNext>(), "0-3");
  EXPECT_EQ(f.Click<FindNext>(), "4-7");
  EXPECT_EQ(f.Click<FindPrevious>(), "0-3") << "backwards from the match";
}

TEST(FindReplaceCommandsTest, ReplaceTakesASelectionEqualToTheSearchStringInAnyCase) {
  FindFixture f(u"ONE two one");
  f.Select(0, 3);
  f.Look(u"one", u"1");
  EXPECT_EQ(f.State<ReplaceNext>(), "VEc");
  // Replacing ONE with a single character shortens the text by two, which moves the last match
  // from 8-11 to 6-9.
  EXPECT_EQ(f.Click<ReplaceNext>(), "6-9") << "replaced, then the next match selected";
  EXPECT_EQ(f.Text(), u"1 two one");
  EXPECT_EQ(f.Click<ReplaceNext>(), "6-7") << "no match follows: the replacement stays selected";
  EXPECT_EQ(f.Text(), u"1 two 1");
}

// In all three cases the click must act as a plain find from the selection's end and reach 8-11.
// The third case selects exactly the search string, but with regular expressions on, equal text is
// not enough: no search has yet produced a match to replace.
TEST(FindReplaceCommandsTest, ASelectionThatIsNotTheSearchStringIsOnlySearchedFrom) {
  struct TCase {
    const char* Name;
    int32_t Start;
    int32_t End;
    bool Regex;
  };
  const TCase cases[] = {
      {"a longer selection", 0, 4, false},
      {"another word", 4, 7, false},
      {"regular expressions before any search", 0, 3, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FindFixture f(u"one two one");
    f.Select(c.Start, c.End);
    f.Look(u"one", u"1", c.Regex);
    f.Click<ReplaceNext>();
    EXPECT_EQ(f.Text(), u"one two one");
    EXPECT_EQ(f.Selected(), "8-11");
  }
}

// The replacement swaps the two groups, so a1 becomes 1a. The length stays the same, which is why
// the next match is still at 3-5 after the first replacement.
TEST(FindReplaceCommandsTest, RegularExpressionReplaceExpandsTheGroupsOfTheFoundMatch) {
  FindFixture f(u"a1 b2");
  f.Look(u"([a-z])([0-9])", u"$2$1", true);
  EXPECT_EQ(f.Click<ReplaceNext>(), "0-2") << "the first click only finds";
  EXPECT_EQ(f.Text(), u"a1 b2");
  EXPECT_EQ(f.Click<ReplaceNext>(), "3-5");
  EXPECT_EQ(f.Text(), u"1a b2");
  f.Click<ReplaceNext>();
  EXPECT_EQ(f.Text(), u"1a 2b");
}

TEST(FindReplaceCommandsTest, ReplaceAllIsOneUndoStepAndReportsItsCounts) {
  FindFixture f(u"cat|a cat and a cat");
  f.Look(u"cat", u"dog");
  f.Click<ReplaceAll>();
  EXPECT_EQ(f.Text(), u"dog|a dog and a dog");
  // The search begins at 0, so a single pass covers the document and no "part" event comes first.
  EXPECT_EQ(f.Events, (std::vector<std::string>{"whole"}));
  EXPECT_EQ(f.Matches, 3);
  EXPECT_EQ(f.Replacements, 3);
  EXPECT_EQ(f.Selected(), "0-0") << "the selection the search began with";
  EXPECT_EQ(f.Model()->History()->Count(), 1);
  f.Control.Control->Undo();
  EXPECT_EQ(f.Text(), u"cat|a cat and a cat");
}

// The pattern also matches the empty string, for instance before the a. Only the xx at 1-3 may be
// replaced; replacing empty matches too would put extra dashes between the letters.
TEST(FindReplaceCommandsTest, ReplaceAllSkipsEmptyMatches) {
  FindFixture f(u"axxbyc");
  f.Look(u"x*", u"-", true);
  f.Click<ReplaceAll>();
  EXPECT_EQ(f.Text(), u"a-byc");
  EXPECT_EQ(f.Replacements, 1);
}

TEST(FindReplaceCommandsTest, ReplaceAllUnderProtectionReplacesOnlyInsideEditableRanges) {
  FindFixture f(u"aa aa aa");
  TdxRangePermissionInfo info;
  info.SetGroup(u"everyone");
  // Positions 3 to 5 are exactly the middle aa, the one match that may be edited once protection
  // is enforced.
  f.Main()->ApplyDocumentPermission(3, 5, &info);
  f.Model()->EnforceDocumentProtection(u"");
  // Cleared again after the permission and the protection are set up, so that the count below
  // covers the replacement alone.
  f.Model()->History()->Clear();
  f.Look(u"aa", u"b");
  f.Click<ReplaceAll>();
  EXPECT_EQ(f.Text(), u"aa b aa");
  EXPECT_EQ(f.Matches, 3) << "the protected matches still count";
  EXPECT_EQ(f.Replacements, 1);
  EXPECT_EQ(f.Model()->History()->Count(), 1);
  f.Control.Control->Undo();
  EXPECT_EQ(f.Text(), u"aa aa aa");
}

TEST(FindReplaceCommandsTest, ReplaceAllWithoutAHandlerMakesOnePassFromTheCaret) {
  FindFixture f(u"ab ab ab");
  // Position 4 is inside the second ab, at 3-5. A forward pass from there can only find the one at
  // 6-8.
  f.Select(4, 4);
  f.Look(u"ab", u"x");
  f.Click<ReplaceAll>();
  EXPECT_EQ(f.Text(), u"ab ab x");
  EXPECT_EQ(f.Events, (std::vector<std::string>{"part"}));
  // A handler that asks to go on makes the rest one more pass of the same
  // command, still one undo step.
  FindFixture g(u"ab ab ab");
  g.Select(4, 4);
  g.Look(u"ab", u"x");
  g.OnComplete = [](TdxSearchCompleteEventArgs& AArgs) { AArgs.SetContinue(true); };
  g.Click<ReplaceAll>();
  // The second pass also takes the ab at 3-5, which straddles the place where the search began;
  // stopping strictly at 4 would leave it unreplaced.
  EXPECT_EQ(g.Text(), u"x x x");
  EXPECT_EQ(g.Events, (std::vector<std::string>{"part", "whole"}));
  EXPECT_EQ(g.Model()->History()->Count(), 1);
}

TEST(FindReplaceCommandsTest, ReplaceAllBackwardReplacesWhatForwardDoes) {
  struct Case {
    const char16_t* Text;
    const char16_t* Pattern;
    bool Regex;
    const char16_t* Replacement;
    const char16_t* Expected;
  };
  // The rows cover alternatives of different lengths, matches that touch, a replacement that
  // contains the search string, and adjacent regular expression matches. In the third row the
  // inserted abab must not be searched again, or the text would keep growing.
  const Case cases[] = {
      {u"abc", u"a|bc", true, u"x", u"xx"},
      {u"aaaa", u"aa", false, u"b", u"bb"},
      {u"ab ab", u"ab", false, u"abab", u"abab abab"},
      {u"a1b2c3", u"[a-z][0-9]", true, u"z", u"zzz"},
  };
  for (const Case& c : cases) {
    for (bool backward : {false, true}) {
      FindFixture f(c.Text);
      f.Look(c.Pattern, c.Replacement, c.Regex);
      if (backward) {
        // No handler asks to continue here, so the backward pass has to begin at the document's
        // end to cover everything; from 0 there would be nothing before it.
        f.Select(f.Main()->DocumentEndLogPosition(), f.Main()->DocumentEndLogPosition());
        f.Click<TdxReplaceAllBackwardCommand>();
      } else {
        f.Click<ReplaceAll>();
      }
      EXPECT_EQ(f.Text(), c.Expected)
          << (backward ? "backward " : "forward ")
          << std::string(c.Pattern, c.Pattern + std::char_traits<char16_t>::length(c.Pattern));
    }
  }
}

TEST(FindReplaceCommandsTest, ChangingDirectionStartsANewSearchAtTheSelection) {
  FindFixture f(u"one one one");
  f.Look(u"one");
  EXPECT_EQ(f.Click<FindNext>(), "0-3");
  EXPECT_EQ(f.Click<FindNext>(), "4-7");
  // The backward search sets out from the selected match at 4-7 and finds the one before it, not
  // the same one again.
  EXPECT_EQ(f.Click<FindPrevious>(), "0-3");
  EXPECT_EQ(f.Context()->StartSelection(), 4) << "anchored at the match the search began on";
  EXPECT_EQ(f.Context()->EndSelection(), 7);
  // No pass has reached its end, and changing direction does not count as completing one.
  EXPECT_EQ(f.Events.size(), 0u);
}

TEST(FindReplaceCommandsTest, SearchAndReplaceWorkInTheHeaderBeingEdited) {
  FindFixture f(u"abc in the main text");
  TdxSection* section = static_cast<TdxSection*>((*f.Model()->Sections())[0]);
  f.Model()->BeginUpdate();
  section->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
  auto* header = static_cast<TdxPieceTable*>(
      section->Headers()->GetObject(TdxRichEditHeaderFooterType::Odd)->PieceTable());
  header->InsertText(0, u"x abc abc", false);
  f.Model()->EndUpdate();
  f.Control.Control->SetActiveViewType(TdxRichEditViewType::PrintLayout);
  TdxChangeActivePieceTableCommand(f.Rich(), header, section, 0).Execute();
  // Everything below depends on the header being active, since the same search string also occurs
  // in the main text.
  ASSERT_EQ(f.Model()->ActivePieceTable(), header);
  f.Look(u"abc", u"d");
  EXPECT_EQ(f.Click<FindNext>(), "2-5");
  EXPECT_EQ(f.Click<FindNext>(), "6-9");
  // Going back to the header's start lets the replace cover it in one pass, which is why the last
  // event is "whole".
  f.Select(0, 0);
  f.Click<ReplaceAll>();
  EXPECT_EQ(f.Events.back(), "whole");
  EXPECT_EQ(header->GetPlainText(TdxDocumentModelPosition::FromParagraphStart(header, 0),
                                 TdxDocumentModelPosition::FromDocumentEnd(header)),
            u"x d d");
  EXPECT_EQ(f.Text(), u"abc in the main text");
}

TEST(FindReplaceCommandsTest, MovingTheCaretBetweenClicksStartsANewSearch) {
  FindFixture f(u"one one one");
  f.Look(u"one");
  EXPECT_EQ(f.Click<FindNext>(), "0-3");
  f.Select(8, 8);
  EXPECT_EQ(f.Context()->LogicalAction(), TdxSearchLogicalAction::None);
  // The search sets out from the new caret at 8. Going on from the first match at 0-3 would have
  // selected 4-7 instead.
  EXPECT_EQ(f.Click<FindNext>(), "8-11");
}

TEST(FindReplaceCommandsTest, APatternThatDoesNotCompileShowsItsMessageAndEndsNormally) {
  // The pointer keeps the recorder alive after the service is reset, so its messages can still be
  // read.
  IntfPtr<RecordingMessages> messages(new RecordingMessages);
  SetFileDialogService(messages.Get());
  FindFixture f(u"a(b");
  // A caret away from 0 makes it visible if a failed search moves the selection to the document's
  // start.
  f.Select(1, 1);
  f.Look(u"(", u"x", true);
  EXPECT_NO_THROW(f.Click<FindNext>());
  EXPECT_NO_THROW(f.Click<ReplaceAll>());
  // Reset before the assertions, because a failing ASSERT leaves the test at once and would leave
  // the recorder installed for later tests.
  SetFileDialogService(nullptr);
  ASSERT_EQ(messages->Errors.size(), 2u);
  EXPECT_FALSE(messages->Errors[0].empty());
  EXPECT_FALSE(f.Context()->IsExecuteLocked());
  EXPECT_EQ(f.Text(), u"a(b");
  EXPECT_EQ(f.Selected(), "1-1");
  // The failed replace must not leave an empty undo step behind.
  EXPECT_EQ(f.Model()->History()->Count(), 0);
}

TEST(FindReplaceCommandsTest, StatesFollowTheSearchStringAndTheReadOnlyControl) {
  FindFixture f(u"one two");
  EXPECT_EQ(f.State<FindNext>(), "Vec") << "nothing to look for";
  EXPECT_EQ(f.State<TdxFindCommand>(), "VEc");
  f.Look(u"one", u"1");
  f.Select(0, 3);
  const char* names[] = {"find",        "find back",        "replace",     "replace back",
                         "replace all", "replace all back", "find dialog", "replace dialog"};
  const std::vector<std::string> editable = {"VEc", "VEc", "VEc", "VEc",
                                             "VEc", "VEc", "VEc", "VEc"};
  const std::vector<std::string> readOnly = {"VEc", "VEc", "Vec", "Vec",
                                             "Vec", "Vec", "VEc", "Vec"};
  // The editable round runs first, so the loop ends with the control read-only; the clicks after
  // it rely on that.
  for (bool locked : {false, true}) {
    f.Control.Control->SetReadOnly(locked);
    const std::vector<std::string> states = {
        f.State<FindNext>(),       f.State<FindPrevious>(),
        f.State<ReplaceNext>(),    f.State<TdxReplaceBackwardCommand>(),
        f.State<ReplaceAll>(),     f.State<TdxReplaceAllBackwardCommand>(),
        f.State<TdxFindCommand>(), f.State<TdxReplaceCommand>()};
    for (size_t i = 0; i < states.size(); ++i)
      EXPECT_EQ(states[i], (locked ? readOnly : editable)[i]) << names[i] << " " << locked;
  }
  // The selected text equals the search string, so an enabled command would replace it. The
  // unchanged selection and text show that executing a disabled command does nothing.
  EXPECT_EQ(f.Click<ReplaceNext>(), "0-3");
  EXPECT_EQ(f.Click<ReplaceAll>(), "0-3");
  EXPECT_EQ(f.Text(), u"one two");
}

} // namespace
} // namespace zendrel
