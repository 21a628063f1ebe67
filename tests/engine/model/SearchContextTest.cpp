/*
 * Checks how long a search context keeps one sequence of find and replace steps alive, and what
 * makes it forget it. A test brackets its work with BeginSearch and EndSearch while a forwarding
 * model hands the edits of the piece table to the selection and to the context. The context
 * remembers the selection from the start of the sequence. Between steps a selection change ends
 * the sequence; inside a step neither a selection change nor an edit does.
 */
#include "engine/model/SearchContext.h"

#include <gtest/gtest.h>

#include "engine/model/SearchParameters.h"
#include "engine/model/Selection.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {
namespace {

using TListener = IdxDocumentModelStructureChangedListener;

// Passes the paragraph and run reports of its piece tables on to the
// listeners, as the full model does for its selection and search context.
class ForwardingModel : public SimpleTestModel {
public:
  using SimpleTestModel::SimpleTestModel;

  // Plain pointers that are not owned and are called in list order. They must be removed before
  // the objects behind them go away, which TearDown does.
  std::vector<TListener*> Listeners;

  void OnParagraphInserted(TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                           int32_t AParagraphIndex, int32_t ARunIndex, TdxTableCell* ACell,
                           bool AIsParagraphMerged, int32_t AActualParagraphIndex,
                           int32_t AHistoryNotificationId) override {
    for (TListener* l : Listeners)
      l->OnParagraphInserted(APieceTable, ASectionIndex, AParagraphIndex, ARunIndex, ACell,
                             AIsParagraphMerged, AActualParagraphIndex, AHistoryNotificationId);
  }
  // Text insertion is reported here, which is how positions held by the selection and the context
  // can follow an edit.
  void OnRunInserted(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                     int32_t ANewRunIndex, int32_t ALength,
                     int32_t AHistoryNotificationId) override {
    for (TListener* l : Listeners)
      l->OnRunInserted(APieceTable, AParagraphIndex, ANewRunIndex, ALength, AHistoryNotificationId);
  }
  void OnRunSplit(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex, int32_t ARunIndex,
                  int32_t ASplitOffset) override {
    for (TListener* l : Listeners)
      l->OnRunSplit(APieceTable, AParagraphIndex, ARunIndex, ASplitOffset);
  }
  void OnRunMerged(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex, int32_t ARunIndex,
                   int32_t ADeltaRunLength) override {
    for (TListener* l : Listeners)
      l->OnRunMerged(APieceTable, AParagraphIndex, ARunIndex, ADeltaRunLength);
  }
};

using TSearchAct = TdxSearchAction;
using D = TdxRichEditSearchDirection;

// The fields are built before SetUp runs, so the context exists before the model has its
// selection; it first needs that selection when a search begins.
class SearchContextTest : public ::testing::Test {
protected:
  // Positions: 0 mark | 1 "Hello " 7 "world" 12 mark | 13 "tail" 17 mark;
  // "world" is selected.
  void SetUp() override {
    // The paragraphs go behind the model's first, empty one, so "Hello world" is paragraph 1 and
    // "tail" is paragraph 2. InsertTextCore below takes these indices.
    Table->AddParagraph({u"Hello ", u"world"});
    Table->AddParagraph({u"tail"});
    // This comes before any use of Selection(), whose cast relies on the model holding a
    // TdxSelection.
    Model->SwitchToSelectionCore(Construct<TdxSelection>(Table));
    Selection()->SetInterval(7, 12);
    // Set last, so that building the paragraphs is not reported to the listeners.
    Model->Listeners = {Selection(), Context.get()};
  }
  void TearDown() override { Model->Listeners.clear(); }
  TdxSelection* Selection() const { return static_cast<TdxSelection*>(Model->Selection()); }
  // One find or replace step that counts a match.
  void Step(TSearchAct AAction, D ADirection) {
    Context->BeginSearch(AAction, ADirection);
    // The count is read after BeginSearch, which resets it when a new sequence starts. Read
    // earlier, it would carry the old sequence's count into the new one.
    Context->SetMatchCount(Context->MatchCount() + 1);
    Context->SetSearchState(TdxSearchState::FindAfterCaret);
    Context->EndSearch();
  }

  // The order of the three fields matters: the table comes from the model and the context is built
  // on the table. Destruction runs backwards, so the context goes before the model.
  std::unique_ptr<ForwardingModel> Model = Construct<ForwardingModel>();
  SimpleTestPieceTable* Table = Model->MainTable();
  std::unique_ptr<TdxSearchContext> Context = std::make_unique<TdxSearchContext>(Table);
};

TEST_F(SearchContextTest, IdleContextHasNoSequence) {
  EXPECT_EQ(Context->LogicalAction(), TdxSearchLogicalAction::None);
  EXPECT_TRUE(Context->StartOfSearch());
  EXPECT_TRUE(Context->StartOfIntervalSearch());
  EXPECT_EQ(Context->SearchScope(), TdxSearchScope::None);
  EXPECT_EQ(Context->StartSelectionAnchor(), nullptr);
  EXPECT_FALSE(Context->IsExecuteLocked());
  // With no remembered selection the position cannot be answered and the internal error is raised;
  // StartSelectionAnchor can be asked first, as it returns null then.
  EXPECT_EQ(RaisedMessage([&] { Context->StartSelection(); }), InternalErrorMessage);
}

TEST_F(SearchContextTest, StepsOfOneLogicalActionContinueTheSequence) {
  Step(TSearchAct::Find, D::Forward);
  TdxDocumentModelPositionAnchor* anchor = Context->StartSelectionAnchor();
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(Context->StartSelection(), 7);
  EXPECT_EQ(Context->EndSelection(), 12);

  Step(TSearchAct::Find, D::Forward);
  // Find and Replace in the same direction share the logical action FindReplaceForward, so this is
  // the third step of one sequence and the count reaches 3.
  Step(TSearchAct::Replace, D::Forward);
  EXPECT_EQ(Context->MatchCount(), 3);
  // The same anchor object is still in place, so the later steps did not take the selection again.
  EXPECT_EQ(Context->StartSelectionAnchor(), anchor);
  EXPECT_EQ(Context->LogicalAction(), TdxSearchLogicalAction::FindReplaceForward);
  EXPECT_EQ(Context->Action(), TSearchAct::Replace);
}

TEST_F(SearchContextTest, AnotherLogicalActionStartsAFreshSequence) {
  struct TCase {
    TSearchAct Action;
    D Direction;
    TdxSearchLogicalAction Logical;
  };
  // The order matters: each case has another logical action than the step before it, beginning
  // with the forward find below. Two equal neighbours would continue one sequence and give a count
  // of 2.
  const TCase cases[] = {
      {TSearchAct::Find, D::Backward, TdxSearchLogicalAction::FindReplaceBackward},
      {TSearchAct::ReplaceAll, D::Backward, TdxSearchLogicalAction::ReplaceAllBackward},
      {TSearchAct::ReplaceAll, D::Forward, TdxSearchLogicalAction::ReplaceAllForward},
      {TSearchAct::Replace, D::Forward, TdxSearchLogicalAction::FindReplaceForward},
  };
  // The selection moves inside a step, where it does not end the sequence;
  // each new sequence remembers the selection of its own start.
  Step(TSearchAct::Find, D::Forward);
  int32_t start = 1;
  for (const TCase& c : cases) {
    // Repeating the current action and direction continues the running sequence, so the selection
    // can move without ending it. In the first case it moves to 1 and 3, and the backward find
    // that follows remembers these as its start.
    Context->BeginSearch(Context->Action(), Context->Direction());
    Selection()->SetInterval(start, start + 2);
    Context->EndSearch();
    Step(c.Action, c.Direction);
    EXPECT_EQ(Context->LogicalAction(), c.Logical);
    // Step adds one to a counter that the new sequence has set back to zero.
    EXPECT_EQ(Context->MatchCount(), 1) << "fresh counters";
    EXPECT_EQ(Context->StartSelection(), start);
    EXPECT_EQ(Context->EndSelection(), start + 2);
    ++start;
  }
}

TEST_F(SearchContextTest, SelectionChangeBetweenStepsEndsTheSequence) {
  Step(TSearchAct::Find, D::Forward);
  Selection()->SetInterval(2, 2);
  EXPECT_EQ(Context->LogicalAction(), TdxSearchLogicalAction::None);
  EXPECT_EQ(Context->StartSelectionAnchor(), nullptr);
  EXPECT_EQ(Context->MatchCount(), 0);

  // The fresh sequence takes the selection as it is now, the caret at 2, and not the earlier 7 to
  // 12.
  Context->BeginSearch(TSearchAct::Find, D::Forward);
  EXPECT_TRUE(Context->StartOfSearch());
  EXPECT_EQ(Context->StartSelection(), 2);
  Context->EndSearch();
  EXPECT_TRUE(Context->WatchesSelection());
  Step(TSearchAct::Find, D::Forward);
  // Three outermost EndSearch calls have run by now. Subscribing again each time would make one
  // selection change call the context several times.
  EXPECT_EQ(Model->InnerSelectionChanged().Count(), 1) << "one handler, however many steps";
}

TEST_F(SearchContextTest, StopSearchingEndsTheSequenceAtTheEndOfTheStep) {
  Context->BeginSearch(TSearchAct::Find, D::Forward);
  Context->SetMatchCount(4);
  // Stopping marks the end but keeps the action and the counters until EndSearch, so the event
  // arguments can still be filled from them in between.
  Context->StopSearching();
  EXPECT_TRUE(Context->EndOfSearch());
  auto args = Context->CreateEventArgs(u"world", u"");
  EXPECT_TRUE(args->EntireDocument());
  EXPECT_EQ(args->MatchCount(), 4);
  EXPECT_EQ(args->SearchString(), u"world");
  EXPECT_EQ(args->Action(), TSearchAct::Find);
  EXPECT_FALSE(args->Continue());
  Context->EndSearch();
  EXPECT_EQ(Context->LogicalAction(), TdxSearchLogicalAction::None);
  EXPECT_TRUE(Context->StartOfSearch());
  // No sequence is left that a selection change could end, so there is nothing to watch.
  EXPECT_FALSE(Context->WatchesSelection());
}

TEST_F(SearchContextTest, NestedStepsChangeNothing) {
  Context->BeginSearch(TSearchAct::Find, D::Forward);
  // The inner begin deepens the nesting and leaves the action and direction of the outer step in
  // force, even though its own are different.
  Context->BeginSearch(TSearchAct::ReplaceAll, D::Backward);
  EXPECT_EQ(Context->Action(), TSearchAct::Find);
  EXPECT_EQ(Context->Direction(), D::Forward);
  // This end matches the inner begin, so the step is still open and execution stays locked.
  Context->EndSearch();
  EXPECT_TRUE(Context->IsExecuteLocked());
  EXPECT_FALSE(Context->WatchesSelection()) << "only the outermost end watches";
  Selection()->SetInterval(2, 2);
  EXPECT_EQ(Context->LogicalAction(), TdxSearchLogicalAction::FindReplaceForward)
      << "a selection moved inside a step keeps the sequence";
  Context->EndSearch();
  EXPECT_FALSE(Context->IsExecuteLocked());
  EXPECT_TRUE(Context->WatchesSelection());
}

// An end without a begin must not push the nesting below zero: the context
// would never watch the selection again, and a sequence would outlive a
// caret move.
TEST_F(SearchContextTest, AnUnmatchedEndSearchChangesNothing) {
  Context->EndSearch();
  EXPECT_FALSE(Context->IsExecuteLocked());
  EXPECT_FALSE(Context->WatchesSelection());

  Step(TSearchAct::Find, D::Forward);
  EXPECT_TRUE(Context->WatchesSelection());
  // The step above was balanced, so the context is watching and the caret move ends the sequence
  // as usual.
  Selection()->SetInterval(2, 2);
  EXPECT_EQ(Context->LogicalAction(), TdxSearchLogicalAction::None);
  EXPECT_EQ(Context->MatchCount(), 0);
}

// Text inserted before the remembered selection by a replace moves it, and
// the model selection, by the inserted length.
TEST_F(SearchContextTest, EditsInsideAStepMoveTheRememberedSelection) {
  Context->BeginSearch(TSearchAct::Replace, D::Forward);
  // Three characters at position 1 shift the selection from 7 and 12 to 10 and 15. Both listeners
  // learn of it through the reports that the model forwards.
  Table->InsertTextCore(1, 1, u"abc", false);
  EXPECT_EQ(Context->StartSelection(), 10);
  EXPECT_EQ(Context->EndSelection(), 15);
  EXPECT_EQ(Selection()->Start(), 10);
  EXPECT_EQ(Selection()->End(), 15);
  // The count serves as a marker: a new sequence would set it back to 0, so finding 1 later proves
  // that the same one goes on.
  Context->SetReplaceCount(1);
  Context->EndSearch();
  EXPECT_EQ(Context->ReplaceCount(), 1) << "the edit inside the step keeps the sequence";

  // Text after the selection leaves it where it is.
  Context->BeginSearch(TSearchAct::Replace, D::Forward);
  // After the first edit "tail" starts at position 16, one past the mark at 15, so this insertion
  // lies behind the remembered end.
  Table->InsertTextCore(2, 16, u"!", false);
  Context->EndSearch();
  EXPECT_EQ(Context->StartSelection(), 10);
  EXPECT_EQ(Context->EndSelection(), 15);
  EXPECT_EQ(Context->ReplaceCount(), 1);
}

TEST_F(SearchContextTest, MatchInfoIsReplacedAndDroppedByClear) {
  Context->BeginSearch(TSearchAct::Find, D::Forward);
  Context->SetMatchInfo(std::make_unique<TdxBufferedRegexSearchResult>(
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(Table, 7)));
  // A result built from a document position alone has no absolute position, which is reported as
  // -1.
  EXPECT_EQ(Context->MatchInfo()->AbsolutePosition(), -1);
  EXPECT_EQ(Context->MatchInfo()->Offset().LogPosition(), 7);
  Context->Clear();
  EXPECT_EQ(Context->MatchInfo(), nullptr);
  // Clear does not stand in for the end of the step; the begin above still needs its matching end.
  Context->EndSearch();
}

TEST(SearchParametersTest, OptionsAreIndependent) {
  TdxSearchParameters parameters;
  EXPECT_TRUE(parameters.SearchOptions().Empty());
  parameters.SetFindWholeWord(true);
  parameters.SetCaseSensitive(true);
  // Switching one option off must leave the other in the set, so the set below holds exactly
  // WholeWord.
  parameters.SetCaseSensitive(false);
  EXPECT_TRUE(parameters.FindWholeWord());
  EXPECT_FALSE(parameters.CaseSensitive());
  EXPECT_EQ(parameters.SearchOptions(), TdxSearchOptions{TdxRichEditSearchOption::WholeWord});
}

} // namespace
} // namespace zendrel::test
