/*
 * Follows spelling errors from the check to the wavy-line boxes in the layout. Inserted text
 * becomes unchecked intervals, the checker goes over the words of laid-out pages, misspelled
 * intervals are recorded in the manager, and error boxes are attached to rows. A layout worker
 * thread can check pages on its own, so tests that set up or count the manager's intervals by hand
 * suspend it first and resume it afterwards. Further tests cover the ignore list, document
 * protection, the error limit, failed checks and the locking between the threads, including the
 * registration of the process-wide checker.
 */
#include "engine/control/spelling/SpellCheckerControllers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/commands/SpellingCommands.h"
#include "engine/control/spelling/SpellCheckerErrorBoxCalculator.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/BoxCollections.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/Row.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/spelling/SpellCheckerManager.h"
#include "tests/engine/control/ControlTestSupport.h"
#include "tests/engine/control/SpellCheckerTestSupport.h"

namespace zendrel {
namespace {

using test::HeadlessControl;
using test::WordListSpellChecker;

// The test checker's whole vocabulary. A text word that is meant to be correct has to be in this
// list, or it shows up as one more misspelled interval.
const std::vector<String> GSpellWords = {u"hello", u"world", u"the", u"end", u"and",
                                         u"a",     u"word",  u"is",  u"here"};

// A control with the test checker registered before it is made.
struct SpellCheckerControllerTest : ::testing::Test {
  WordListSpellChecker Checker{GSpellWords};
  HeadlessControl Control;

  TdxInnerRichEditControl* Inner() const { return Control.Control.get(); }
  TdxPieceTable* Main() const { return Inner()->DocumentModel()->MainPieceTable(); }
  TdxRichEditSpellCheckerManager* Manager() const { return Main()->SpellCheckerManager(); }
  // The cast gives null while the formatter runs with a different controller, as it does when no
  // checker is registered. Tests use that to tell which controller is active.
  TdxSpellCheckerController* Controller() const {
    return dynamic_cast<TdxSpellCheckerController*>(Inner()->Formatter()->SpellCheckerController());
  }
  // Inserts and moves the selection off the inserted word, which is held
  // back from checking while it is being typed.
  void Insert(int32_t APos, const String& AText) {
    Main()->InsertText(APos, AText, false);
    TdxDocumentModel* model = Inner()->DocumentModel();
    model->BeginUpdate();
    model->Selection()->SetStart(0);
    // The selection first spans one character and is then collapsed at 0. The second update is
    // therefore a real change even if the caret was at 0 before; setting 0 straight away might
    // change nothing. The text needs at least one character for this.
    model->Selection()->SetEnd(1);
    model->EndUpdate();
    model->BeginUpdate();
    model->Selection()->SetEnd(0);
    model->EndUpdate();
  }
  // Lays out and paints: the visible pages are checked after their
  // secondary layout.
  void Render() {
    Inner()->BeginDocumentRendering();
    Inner()->EndDocumentRendering();
  }
  // Covers the first column of the first page only, so texts that are examined row by row have to
  // fit there.
  std::vector<TdxRow*> Rows() const {
    std::vector<TdxRow*> rows;
    TdxPage* page = Inner()->ActiveView()->DocumentLayout()->Pages()->First();
    TdxRowCollection* list = page->Areas()->First()->Columns()->First()->Rows();
    for (int32_t i = 0; i < list->Count(); ++i)
      rows.push_back(list->GetItem(i));
    return rows;
  }
  // A row without errors may have no collection at all, so null counts as zero.
  static int32_t ErrorCount(TdxRow* ARow) {
    return ARow->InnerErrors() ? ARow->InnerErrors()->Count() : 0;
  }
  // The misspelled intervals as [start, end) pairs.
  std::vector<std::pair<int32_t, int32_t>> Misspelled() const {
    std::vector<std::pair<int32_t, int32_t>> result;
    // The range runs from 0 to the largest integer and so takes in the whole text, whatever its
    // length.
    for (TdxMisspelledInterval* interval :
         Manager()->MisspelledIntervals()->GetIntervals(0, MaxInt))
      result.emplace_back(interval->Start(), interval->End());
    return result;
  }
};

using Spans = std::vector<std::pair<int32_t, int32_t>>;

// Uses no fixture, because the fixture would register a checker. Both words are misspelled, so a
// missing box cannot be put down to correct text.
TEST(SpellCheckerControllerNoCheckerTest, WithoutACheckerNothingIsCheckedAndNoBoxAppears) {
  HeadlessControl control;
  control.Control->DocumentModel()->MainPieceTable()->InsertText(0, u"Helo wrld", false);
  control.Control->BeginDocumentRendering();
  control.Control->EndDocumentRendering();
  EXPECT_NE(dynamic_cast<TdxEmptySpellCheckerController*>(
                control.Control->Formatter()->SpellCheckerController()),
            nullptr);
  TdxPage* page = control.Control->ActiveView()->DocumentLayout()->Pages()->First();
  TdxRow* row = page->Areas()->First()->Columns()->First()->Rows()->First();
  EXPECT_TRUE(!row->InnerErrors() || row->InnerErrors()->Empty());
}

TEST_F(SpellCheckerControllerTest, MisspelledWordsGetOneBoxEachClippedToTheWrongCharacters) {
  ASSERT_NE(Controller(), nullptr);
  Insert(0, u"Helo world teh, end");
  Render();
  // "Helo" is 0 to 3 and "teh" is 11 to 13; the comma at 14 is not part of the second interval.
  EXPECT_EQ(Misspelled(), (Spans{{0, 4}, {11, 14}}));
  std::vector<TdxRow*> rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  TdxErrorBoxCollection* errors = rows[0]->InnerErrors();
  ASSERT_NE(errors, nullptr);
  ASSERT_EQ(errors->Count(), 2);
  TdxBoxCollection* boxes = rows[0]->Boxes();
  // "Helo" is a whole box; "teh," loses its comma.
  TdxBox* helo = boxes->GetItem(0);
  EXPECT_EQ(errors->GetItem(0)->ClipBounds().Left, helo->Bounds().Left);
  EXPECT_EQ(errors->GetItem(0)->ClipBounds().Right, helo->Bounds().Right);
  // The layout keeps "teh," in one box, so the box is looked up by the position of the "t" and the
  // error must end somewhere inside it.
  TdxBox* teh = boxes->BinarySearchBox(Main(), 11);
  ASSERT_NE(teh, nullptr);
  EXPECT_EQ(errors->GetItem(1)->ClipBounds().Left, teh->Bounds().Left);
  EXPECT_LT(errors->GetItem(1)->ClipBounds().Right, teh->Bounds().Right);
  EXPECT_GT(errors->GetItem(1)->ClipBounds().Right, teh->Bounds().Left);
  // The underline starts at the left edge of the row for every error, and the clip bounds cut out
  // the part below the wrong word. The clip must not reach below the row.
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(errors->GetItem(i)->UnderlineBounds().Left, rows[0]->Bounds().Left);
    EXPECT_LE(errors->GetItem(i)->ClipBounds().Bottom, rows[0]->Bounds().Bottom);
  }
}

TEST_F(SpellCheckerControllerTest, AWordAcrossRowsGetsOneBoxPerRow) {
  // A word too long for the 300-pixel page wraps inside itself.
  String word(120, u'q');
  // "a" and "end" are known words, so the 120 letters from 2 to 122 are the only error. It is one
  // interval in the manager and is split only when the boxes are made.
  Insert(0, u"a " + word + u" end");
  Render();
  ASSERT_EQ(Misspelled(), (Spans{{2, 122}}));
  int32_t rowsWithErrors = 0;
  for (TdxRow* row : Rows()) {
    EXPECT_LE(ErrorCount(row), 1);
    rowsWithErrors += ErrorCount(row);
  }
  // With at most one box in a row, a total of two or more proves that the word's error reaches
  // over several rows.
  EXPECT_GE(rowsWithErrors, 2);
}

TEST_F(SpellCheckerControllerTest, ACheckedPageIsSkippedUntilAnEditClearsItsMark) {
  Insert(0, u"hello world and a word is the end");
  Render();
  const int checks = Checker.Checks;
  EXPECT_GT(checks, 0);
  Render();
  EXPECT_EQ(Checker.Checks, checks) << "a checked page is not handed out again";

  // Emptied before the edit, so that the list holds only words checked because of it.
  Checker.CheckedWords.clear();
  Insert(11, u" wrng");
  Render();
  EXPECT_GT(Checker.Checks, checks);
  const std::vector<String>& words = Checker.CheckedWords;
  EXPECT_NE(std::find(words.begin(), words.end(), u"wrng"), words.end());
  EXPECT_EQ(std::find(words.begin(), words.end(), u"end"), words.end())
      << "only the words around the edit";
  // The inserted space takes 11, so "wrng" is 12 to 15. The correct words next to it add no
  // interval.
  EXPECT_EQ(Misspelled(), (Spans{{12, 16}}));
}

TEST_F(SpellCheckerControllerTest, IgnoringAWordRechecksButIgnoringAnIntervalOnlyMovesIt) {
  Insert(0, u"zork and zork and blub");
  Render();
  ASSERT_EQ(Misspelled(), (Spans{{0, 4}, {9, 13}, {18, 22}}));
  TdxIgnoreListManager* ignore = Controller()->IgnoreListManager();
  ASSERT_EQ(Checker.IgnoreList, ignore);

  // With the worker running, an interval made unchecked below could be checked again before it is
  // counted.
  Inner()->Formatter()->SuspendWorkThread();
  auto start = std::make_shared<TdxDocumentPosition>(
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(Main(), 18));
  auto end = std::make_shared<TdxDocumentPosition>(
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(Main(), 22));
  // With positions, only this one occurrence is ignored. Its interval leaves the misspelled list
  // at once, so no new check is needed.
  ignore->Add(start.get(), end.get(), u"blub");
  EXPECT_EQ(Misspelled(), (Spans{{0, 4}, {9, 13}}));
  EXPECT_TRUE(ignore->Contains(start.get(), end.get(), u"blub"));
  EXPECT_EQ(Manager()->UncheckedIntervals()->Count(), 0) << "no recheck";

  // Without positions the word is ignored wherever it occurs, and "ZORK" covers the lower-case
  // "zork" as well. Any place in the text may be affected, so everything has to be checked again.
  ignore->Add(u"ZORK");
  EXPECT_EQ(Manager()->UncheckedIntervals()->Count(), 1) << "the whole text is unchecked again";
  Inner()->Formatter()->ResumeWorkThread();
  Inner()->DocumentModel()->ResetSpellCheck(0, MaxInt, false);
  Render();
  // After the new check both "zork" are gone and "blub" has not come back, so the ignored interval
  // outlasts a recheck.
  EXPECT_TRUE(Misspelled().empty());
}

TEST_F(SpellCheckerControllerTest, ErrorsInAProtectedRangeAreNotRecorded) {
  // The layout worker stays parked until the protection is on: it would
  // check the text as soon as it is inserted.
  Inner()->Formatter()->SuspendWorkThread();
  Insert(0, u"zork and blub");
  Inner()->DocumentModel()->EnforceDocumentProtection(u"");
  Inner()->Formatter()->ResumeWorkThread();
  Render();
  // The checker did run, so the empty list below shows that errors were left out when recording
  // them and not that checking was skipped.
  EXPECT_GT(Checker.Checks, 0);
  EXPECT_TRUE(Misspelled().empty());
}

TEST_F(SpellCheckerControllerTest, ManyErrorsStopTheCollectingAndThenTheChecking) {
  String text;
  for (int i = 0; i < 2500; ++i)
    text += u"zq ";
  Insert(0, text);
  // The layout must be finished before the worker is stopped, as CheckInterval is called directly
  // below and nothing would complete the layout in between.
  Inner()->Formatter()->WaitForPrimaryLayoutComplete();
  Inner()->Formatter()->SuspendWorkThread();
  TdxSpellCheckerController* controller = Controller();
  const TdxDocumentModelPosition start =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(Main(), 0);
  const TdxDocumentModelPosition end = TdxDocumentModelPosition::FromDocumentEnd(Main());
  Manager()->InitializeUncheckedInterval();
  // Errors the worker may already have recorded are dropped, because with the limit already passed
  // the check below would do nothing. The text is then marked unchecked again so that there is
  // something to check.
  Manager()->ClearIntervals();
  Manager()->InitializeUncheckedInterval();
  // The text has 2500 errors, more than the limit. Collecting stops with the first error beyond
  // it, hence the limit plus one.
  controller->CheckInterval(start, end, 0);
  EXPECT_EQ(Manager()->MisspelledIntervals()->Count(),
            TdxSpellCheckerController::MaxErrorCount + 1);

  const int checks = Checker.Checks;
  // The recorded errors are kept this time. The count is therefore past the limit from the start,
  // and the checker must not be called even though the text is unchecked again.
  Manager()->InitializeUncheckedInterval();
  controller->CheckInterval(start, end, 0);
  EXPECT_EQ(Checker.Checks, checks) << "past 1000 errors nothing is checked";
  Inner()->Formatter()->ResumeWorkThread();
}

TEST_F(SpellCheckerControllerTest, AFailedCheckClearsTheErrorBoxesUpToItsEnd) {
  Insert(0, u"zork and blub");
  Render();
  ASSERT_EQ(ErrorCount(Rows()[0]), 2);
  // The edit is needed as well as the switch, since a page already checked would not be checked
  // again. The two old boxes have to go although both words are still misspelled.
  Checker.FailChecks = true;
  Insert(13, u" more");
  Render();
  EXPECT_EQ(ErrorCount(Rows()[0]), 0);
}

TEST_F(SpellCheckerControllerTest, UnregisteringAndRegisteringTheCheckerSwitchesTheController) {
  // The control already exists, so it has to follow a change of the process-wide checker on its
  // own, in both directions.
  TdxSpellCheckerInstance::SetSpellChecker(nullptr);
  EXPECT_EQ(Controller(), nullptr);
  TdxSpellCheckerInstance::SetSpellChecker(&Checker);
  EXPECT_NE(Controller(), nullptr);
  Insert(0, u"zork");
  Render();
  EXPECT_EQ(Misspelled(), (Spans{{0, 4}}));
}

// After an edit the layout worker checks the visible pages on its own while
// the UI thread goes on. Every change the UI thread makes to the spelling
// state (ignoring a word frees every unchecked interval) and every read of
// it waits until the check under way is done: the checker pauses inside the
// check, and each case must come back only after the pause.
TEST_F(SpellCheckerControllerTest, UIThreadSpellingChangesAndReadsWaitForTheCheckUnderWay) {
  TdxIgnoreListManager* ignore = Controller()->IgnoreListManager();
  IdxRichEditControl* rich = &Control.Owner;
  // The callback keeps its own share of the flag, so the flag lives as long as the callback that
  // writes to it.
  auto inside = std::make_shared<std::atomic<bool>>(false);
  Checker.WhileChecking = [inside] {
    *inside = true;
    // The pause keeps the check open long enough for the UI thread to start its change in the
    // middle of it. The flag is true only during the pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    *inside = false;
  };
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"ignore a word", [&] { ignore->Add(u"blub"); }},
      {"stop ignoring it", [&] { ignore->Remove(u"blub"); }},
      {"clear the ignore list", [&] { ignore->Clear(); }},
      {"a recheck request", [&] { Checker.OnRecheckRequest.Invoke(); }},
      {"Ignore All", [&] { TdxIgnoreAllMisspellingsCommand(rich).Execute(); }},
      {"the state of Ignore",
       [&] {
         TdxIgnoreMisspellingCommand command(rich);
         std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
         command.UpdateUIState(state.get());
       }},
  };
  Render();
  for (int round = 0; round < 3; ++round)
    for (const auto& [name, change] : cases) {
      SCOPED_TRACE(name);
      // Every case edits the text again, so the worker has a new unchecked interval and enters the
      // checker once more.
      Main()->InsertText(0, u"zork blub and qq ", false);
      // The time limit makes the test fail, instead of hanging, if the worker never starts a
      // check.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!*inside && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
      ASSERT_TRUE(*inside) << "the worker checks the edited page on its own";
      change();
      // A change that did not wait would return during the pause and find the flag still set.
      EXPECT_FALSE(*inside);
    }
  // The worker is held while the callback is taken away, so that it cannot be calling it at that
  // moment. The hold lasts to the end of the test body.
  TdxWorkThreadSuspension held(Inner()->Formatter());
  Checker.WhileChecking = nullptr;
}

TEST(SpellCheckerErrorBoxCalculatorTest, AnExpandedPositionKeepsTheIndicesItFoundAndClones) {
  WordListSpellChecker checker{GSpellWords};
  HeadlessControl control;
  TdxPieceTable* main = control.Control->DocumentModel()->MainPieceTable();
  main->InsertText(0, u"hello world", false);
  control.Control->Formatter()->WaitForPrimaryLayoutComplete();
  // The positions read pages, rows and boxes directly, so the worker is kept from changing the
  // layout meanwhile.
  control.Control->Formatter()->SuspendWorkThread();
  TdxDocumentLayout* layout = control.Control->ActiveView()->DocumentLayout();
  TdxExpandedDocumentLayoutPosition start(layout, main, 0);
  ASSERT_TRUE(start.UpdateFromPage(layout->Pages(), 0, TdxDocumentLayoutDetailsLevel::Box));
  EXPECT_EQ(start.PageIndex(), 0);
  EXPECT_EQ(start.RowIndex(), 0);
  EXPECT_EQ(start.BoxIndex(), 0);
  TdxExpandedDocumentLayoutPosition end(layout, main, 6);
  // The second search takes the first position as its starting point. Position 6 is the "w" of
  // "world", which lies in a later box than "hello", so the box index must be above 0.
  ASSERT_TRUE(end.UpdateFrom(layout->Pages(), &start, TdxDocumentLayoutDetailsLevel::Box));
  EXPECT_EQ(end.PageIndex(), 0);
  EXPECT_GT(end.BoxIndex(), 0);
  std::unique_ptr<TdxDocumentLayoutPosition> clone = end.ClonePosition();
  auto* expanded = dynamic_cast<TdxExpandedDocumentLayoutPosition*>(clone.get());
  ASSERT_NE(expanded, nullptr);
  EXPECT_EQ(expanded->BoxIndex(), end.BoxIndex());
  // The clone has been compared by now, because invalidating sets the box index back to -1.
  end.Invalidate();
  EXPECT_EQ(end.BoxIndex(), -1);
  control.Control->Formatter()->ResumeWorkThread();
}

} // namespace
} // namespace zendrel

namespace zendrel {
namespace {

// Regression: the process-wide checker was a plain pointer and its listeners
// a plain list, so a control registering on one thread raced a layout worker
// asking for the checker on another (make tsan reports it).
TEST(SpellCheckerInstanceTest, RegistrationGoesWithReadsAndListenersOnOtherThreads) {
  WordListSpellChecker first({u"one"}, false);
  WordListSpellChecker second({u"two"}, false);
  // The two checkers take turns, and the last turn, i = 199, is odd and leaves first registered.
  // The final check relies on that.
  std::thread registering([&] {
    for (int32_t i = 0; i < 200; ++i)
      TdxSpellCheckerInstance::SetSpellChecker(i % 2 ? &first : &second);
  });
  // Each listener is removed as soon as it is added, so the list changes all the time while the
  // other thread announces new checkers.
  std::thread listening([&] {
    for (int32_t i = 0; i < 200; ++i)
      TdxSpellCheckerInstance::RemoveListener(TdxSpellCheckerInstance::AddListener([] {}));
  });
  for (int32_t i = 0; i < 2000; ++i) {
    IdxSpellChecker3* checker = TdxSpellCheckerInstance::SpellChecker();
    // Null is allowed, because this loop may read before the other thread has registered anything.
    ASSERT_TRUE(!checker || checker == &first || checker == &second);
  }
  registering.join();
  listening.join();
  EXPECT_EQ(TdxSpellCheckerInstance::SpellChecker(), &first);
  // Both checkers are locals of this test, so the process-wide pointer must be cleared before they
  // are destroyed.
  TdxSpellCheckerInstance::SetSpellChecker(nullptr);
}

// Whether the document's language is detected may change how every text
// is checked: a change of the option unchecks all of it.
TEST_F(SpellCheckerControllerTest, TheCultureDetectionOptionUnchecksEveryText) {
  Insert(0, u"hello world and the end");
  Render();
  // The worker is stopped before the option changes, or it could check the text again before the
  // intervals are counted.
  Inner()->Formatter()->SuspendWorkThread();
  ASSERT_EQ(Manager()->UncheckedIntervals()->Count(), 0) << "all checked";
  TdxSpellCheckerOptions* options = Inner()->Options()->SpellChecker();
  // The value is flipped rather than set, so the option changes whatever its default is.
  options->SetAutoDetectDocumentCulture(!options->AutoDetectDocumentCulture());
  EXPECT_EQ(Manager()->UncheckedIntervals()->Count(), 1) << "the whole text is unchecked again";
  Inner()->Formatter()->ResumeWorkThread();
}

} // namespace
} // namespace zendrel
