/*
 * Exercises the spell checker's interval lists on their own and then the manager that keeps them
 * in step with a document. The fixture owns a small model, its piece table, a selection and a
 * manager; Attach links manager and table, after which text edits, history items and caret moves
 * reach the manager. Results are read back as plain pairs of log positions, start included and end
 * excluded, for the unchecked and the misspelled list. Most manager tests first empty the
 * unchecked list, so that what shows up later was put there by the edit under test.
 */
#include "engine/spelling/SpellCheckerManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "engine/model/DocumentModelPosition.h"
#include "engine/model/StructuralHistoryItems.h"
#include "tests/engine/model/IntervalHooksTestSupport.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {
namespace {

using TRange = std::pair<int32_t, int32_t>;
using TRanges = std::vector<TRange>;

class SpellTestModel : public SimpleTestModel {
public:
  using SimpleTestModel::SimpleTestModel;

  // The cast holds because CreatePieceTable below makes this very type. Change one and the other
  // has to follow.
  IntervalHooksTestPieceTable* SpellTable() const {
    return static_cast<IntervalHooksTestPieceTable*>(MainPieceTable());
  }
  std::unique_ptr<TdxCustomPieceTable> CreatePieceTable(TdxContentTypeBase* AContentType) override {
    return Construct<IntervalHooksTestPieceTable>(this, AContentType);
  }
};

// A caret or a selection the test places.
class CaretSelection : public SimpleTestSelection {
public:
  using SimpleTestSelection::SimpleTestSelection;

  int32_t Caret = 0;
  int32_t NormalizedEnd() const override { return Caret; }
  // Caret and length are both stored before the notification, so a listener that reads the
  // selection while being told sees the new state. Caret is what NormalizedEnd answers, so with a
  // length it is the selection's end, not its start.
  void MoveTo(int32_t ACaret, int32_t ALength = 0) {
    Caret = ACaret;
    LengthToAnswer = ALength;
    RaiseChanged();
  }
};

// The order of the members matters. Table is initialised from Model, and destruction runs in
// reverse, so the manager goes first while the model and the table it works on still exist.
struct SpellCheckerTest : ::testing::Test {
  std::unique_ptr<SpellTestModel> Model = Construct<SpellTestModel>();
  IntervalHooksTestPieceTable* Table = Model->SpellTable();
  CaretSelection* Selection = nullptr;
  std::unique_ptr<TdxRichEditSpellCheckerManager> Manager;

  SpellCheckerTest() {
    Table->Clear();
    Table->SetShowHiddenText(false);
    auto selection = std::make_unique<CaretSelection>(Table);
    // Ownership moves to the model on the next line, so the plain pointer is taken first for the
    // tests to move the caret with.
    Selection = selection.get();
    Model->SwitchToSelectionCore(std::move(selection));
  }
  // Runs before the members are destroyed. The table drops its pointer first, so nothing it does
  // while the model is torn down can reach a manager that is already gone.
  ~SpellCheckerTest() override { Table->Manager = nullptr; }

  // Tests of the bare collections do not call this and have no manager at all. The type parameter
  // lets a test put another kind of manager behind the same fixture.
  template <class TManager = TdxRichEditSpellCheckerManager>
  void Attach() {
    Manager = std::make_unique<TManager>(Table);
    Table->Manager = Manager.get();
  }
  TdxDocumentModelPosition At(int32_t ALogPosition) const {
    return TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(Table, ALogPosition);
  }
  // Copies the bounds out as numbers, so a comparison does not depend on interval objects that a
  // later edit may move or delete.
  template <class TCollection>
  static TRanges Ranges(const TCollection& ACollection) {
    TRanges result;
    for (auto* interval : ACollection.GetIntervals(0, MaxInt))
      result.push_back({interval->Start(), interval->End()});
    return result;
  }
  TRanges Unchecked() const { return Ranges(*Manager->UncheckedIntervals()); }
  TRanges Misspelled() const { return Ranges(*Manager->MisspelledIntervals()); }
  // The checker takes every unchecked interval.
  void CheckEverything() {
    // The popped intervals are dropped without recording any error: the unchecked list becomes
    // empty and the misspelled list stays as it was.
    Manager->PopUncheckedIntervals(At(0), At(Table->DocumentEndLogPosition()));
  }
  // Types into paragraph 0. A test that edits another paragraph calls InsertTextCore itself.
  void Type(int32_t ALogPosition, const String& AText) {
    Table->InsertTextCore(0, ALogPosition, AText, false);
  }
  void DeleteRuns(int32_t AParagraphIndex, int32_t ARunIndex, int32_t ACount) {
    auto item = std::make_unique<TdxSimpleTextRunsDeletedHistoryItem>(Table);
    item->SetParagraphIndex(AParagraphIndex);
    item->SetRunIndex(ARunIndex);
    item->SetDeletedRunCount(ACount);
    // The history takes over the item on the next line, so this pointer is what is left to execute
    // it with. Adding it to the history is also what makes the removal an undoable step.
    TdxSimpleTextRunsDeletedHistoryItem* added = item.get();
    Model->History()->Add(std::move(item));
    added->Execute();
  }
};

// ---- Collections --------------------------------------------------------------------------

TEST_F(SpellCheckerTest, CollectionsFindOverlapAndRefuseStartsInsideAnInterval) {
  Table->AddParagraph({u"one two three four"});
  TdxMisspelledIntervalCollection list(Table);
  auto make = [&](int32_t AStart, int32_t AEnd, TdxSpellingError AError) {
    auto interval = std::make_unique<TdxMisspelledInterval>(Table, AError);
    interval->SetStartCore(At(AStart));
    interval->SetEndCore(At(AEnd));
    return interval;
  };
  // Added out of order on purpose, the later word first: the list must come out sorted by start,
  // since lookups depend on the order.
  list.Add(make(8, 13, TdxSpellingError::seMisspelling));
  list.Add(make(0, 3, TdxSpellingError::seMisspelling));
  list.AddIfNotExists(make(4, 7, TdxSpellingError::seRepeating));
  // Same bounds as the interval before but another error. It is dropped, and the one already there
  // keeps seRepeating.
  list.AddIfNotExists(make(4, 7, TdxSpellingError::seMisspelling));
  EXPECT_EQ(Ranges(list), (TRanges{{0, 3}, {4, 7}, {8, 13}}));
  EXPECT_EQ(list.FindInterval(5)->ErrorType(), TdxSpellingError::seRepeating)
      << "the duplicate was dropped";
  // Position 10 lies inside [8,13), so the list raises an error and does not store an overlapping
  // interval.
  EXPECT_EQ(RaisedMessage([&] { list.Add(make(10, 11, TdxSpellingError::seUnknown)); }),
            InternalErrorMessage);
  // A duplicate means equal start and equal end. [4,6) shares just its start with [4,7), so it is
  // not quietly dropped but refused like any other overlap.
  EXPECT_EQ(RaisedMessage([&] { list.AddIfNotExists(make(4, 6, TdxSpellingError::seUnknown)); }),
            InternalErrorMessage);
  EXPECT_EQ(list.Count(), 3);

  // A lookup by a single position also matches at an interval's end: 3 finds [0,3) and 13 finds
  // [8,13), so a caret right behind a word still finds it. 14 lies past the last end and finds
  // nothing.
  struct TCase {
    int32_t Position;
    int32_t FoundStart; // -1: none
  } finds[] = {{0, 0}, {2, 0}, {3, 0}, {4, 4}, {7, 4}, {13, 8}, {14, -1}};
  for (const TCase& c : finds) {
    TdxMisspelledInterval* found = list.FindInterval(c.Position);
    EXPECT_EQ(found ? found->Start() : -1, c.FoundStart) << c.Position;
  }
  EXPECT_EQ(list.FindInterval(3, 4), nullptr) << "touching is no overlap";
  // [6,9) overlaps both [4,7) and [8,13). Which of them a search meets first is left open, so the
  // test asks for an overlap and not for a certain interval.
  TdxMisspelledInterval* overlapping = list.FindInterval(6, 9);
  ASSERT_NE(overlapping, nullptr);
  EXPECT_TRUE(overlapping->Start() < 9 && 6 < overlapping->End());
  // [2,9) cuts into the first and the last interval and covers the middle one, so partly covered
  // intervals count as well.
  EXPECT_EQ(list.GetIntervals(2, 9).size(), 3u);
  EXPECT_EQ(list.GetIntervals(3, 4).size(), 0u);

  // Takes the interval that contains position 5 out of the list and hands its ownership to the
  // caller. The range removed next reaches past the 18 characters of text, which is allowed.
  std::unique_ptr<TdxMisspelledInterval> extracted = list.Extract(5);
  ASSERT_NE(extracted, nullptr);
  EXPECT_EQ(extracted->Start(), 4);
  list.RemoveRange(0, 20);
  EXPECT_EQ(list.Count(), 0);
}

// Model-based: the unchecked list always holds exactly the unchecked
// characters, as maximal intervals (touching ones merged).
TEST_F(SpellCheckerTest, UncheckedIntervalsMatchAnOracleUnderAddsAndPops) {
  Table->AddParagraph({u"abcdefghijklmnopqrstuvwxyz0123456789"});
  const int32_t size = Table->DocumentEndLogPosition();
  TdxUncheckedIntervalCollection list(Table);
  // One flag per character, true while that character is unchecked. This plain model is what the
  // list is compared with after every step.
  std::vector<bool> oracle(size_t(size), false);
  // The first loop notes where a row of set flags begins, the second extends each range to where
  // the row stops. Flags 0 1 1 0 1 give {1,3} and {4,5}.
  auto oracleRanges = [&] {
    TRanges result;
    for (int32_t i = 0; i < size; ++i)
      if (oracle[size_t(i)] && (i == 0 || !oracle[size_t(i - 1)]))
        result.push_back({i, i});
    for (TRange& range : result)
      for (range.second = range.first; range.second < size && oracle[size_t(range.second)];)
        ++range.second;
    return result;
  };
  // A fixed seed, and plain remainders instead of the library's distributions, whose results
  // differ between implementations. A failing step number can thus be repeated anywhere.
  std::mt19937 random(7);
  for (int step = 0; step < 400; ++step) {
    int32_t start = int32_t(random() % uint32_t(size));
    // Lengths run from 1 to 6 and are cut at the end of the document. As start lies below size,
    // the range keeps at least one character.
    int32_t end = start + 1 + int32_t(random() % 6u);
    end = std::min(end, size);
    if (random() % 3 != 0) {
      auto interval = std::make_unique<TdxUncheckedInterval>(Table);
      interval->SetStartCore(At(start));
      interval->SetEndCore(At(end));
      // Unlike the misspelled list above, this one accepts overlaps: adding [3,6) to [1,4) has to
      // leave the single interval [1,6).
      list.Add(std::move(interval));
      for (int32_t i = start; i < end; ++i)
        oracle[size_t(i)] = true;
    } else {
      // Exactly the unchecked characters inside the range, cut at its
      // boundaries.
      std::vector<TdxUncheckedInterval*> obtained = list.ObtainIntervals(At(start), At(end));
      int32_t count = 0;
      for (const TdxUncheckedInterval* interval : obtained) {
        ASSERT_LE(start, interval->Start());
        ASSERT_LE(interval->End(), end);
        count += interval->Length();
      }
      EXPECT_EQ(count, std::count(oracle.begin() + start, oracle.begin() + end, true));
      // The obtained pointers still refer to intervals in the list, so they are measured before
      // this call removes them. With [2,10) unchecked and [4,6) asked for, [4,6) goes while [2,4)
      // and [6,10) stay.
      list.RemoveRange(obtained);
      for (int32_t i = start; i < end; ++i)
        oracle[size_t(i)] = false;
    }
    // Ends the test at the first difference, since the steps after it would only repeat the same
    // deviation.
    ASSERT_EQ(Ranges(list), oracleRanges()) << "step " << step;
  }
}

TEST_F(SpellCheckerTest, IgnoredListKeepsWordsWithoutRegardToCase) {
  Table->AddParagraph({u"some text"});
  TdxIgnoredList list(Table);
  list.Add(u"Zendrel");
  // Differs from the first word in case alone, yet it is stored as a second entry. That is why two
  // removals succeed further down and the third answers false.
  list.Add(u"zendrel");
  list.Add(At(5), At(9));
  EXPECT_TRUE(list.Contains(u"ZENDREL"));
  EXPECT_TRUE(list.Contains(0, 4, u"zEnDrEl"));
  // The word itself is not in the list. [6,7) lies within the ignored interval [5,9), and that is
  // enough; [0,4) on the next line does not touch it.
  EXPECT_TRUE(list.Contains(6, 7, u"other")) << "an ignored interval overlaps";
  EXPECT_FALSE(list.Contains(0, 4, u"other"));
  EXPECT_EQ(list.FindInterval(6)->ErrorType(), TdxSpellingError::seUnknown);
  EXPECT_TRUE(list.Remove(u"ZENDREL"));
  EXPECT_TRUE(list.Contains(u"zendrel")) << "the duplicate stays";
  EXPECT_TRUE(list.Remove(u"zendrel"));
  EXPECT_FALSE(list.Remove(u"zendrel"));
  list.Add(u"word");
  list.Clear();
  EXPECT_FALSE(list.Contains(u"word"));
  EXPECT_EQ(list.Count(), 0);
}

// ---- Manager ------------------------------------------------------------------------------

TEST_F(SpellCheckerTest, TheWordBeingTypedIsHeldBackUntilTheCaretLeavesIt) {
  Table->AddParagraph({u"hello world"});
  Attach();
  Manager->Initialize();
  EXPECT_EQ(Unchecked(), (TRanges{{0, 11}}));
  CheckEverything();
  EXPECT_EQ(Unchecked(), TRanges{});

  // The insertion turns "hello" into the word [0,6), which is held back and so does not appear in
  // the unchecked list. The rest, [6,12), does.
  Type(5, u"X"); // helloX world
  EXPECT_EQ(Manager->ModifiedWordStart(), 0);
  EXPECT_EQ(Manager->ModifiedWordEnd(), 6);
  EXPECT_EQ(Unchecked(), (TRanges{{6, 12}})) << "the following word is checked again";
  Type(6, u"Y"); // helloXY world, appended to the same run
  EXPECT_EQ(Manager->ModifiedWordEnd(), 7);
  EXPECT_EQ(Unchecked(), (TRanges{{7, 13}}));

  // Position 7 is the end of the held word [0,7) and 3 lies inside it. Both count as being in the
  // word, so it stays held.
  Selection->MoveTo(7); // the caret stays at the word's end
  Selection->MoveTo(3);
  EXPECT_EQ(Manager->ModifiedWordEnd(), 7);
  EXPECT_EQ(Unchecked(), (TRanges{{7, 13}}));
  // Emptied so that the redraw found below can only stem from the next caret move.
  Model->Changes.clear();

  // 10 lies outside [0,7), so the word is released: both bounds go back to -1, and [0,7) joins the
  // waiting [7,13) into [0,13).
  Selection->MoveTo(10);
  EXPECT_EQ(Manager->ModifiedWordStart(), -1);
  EXPECT_EQ(Manager->ModifiedWordEnd(), -1);
  EXPECT_EQ(Unchecked(), (TRanges{{0, 13}})) << "the whole word, merged with its neighbour";
  ASSERT_FALSE(Model->Changes.empty());
  EXPECT_TRUE(Model->Changes.back().Actions.Contains(TdxDocumentModelChangeAction::Redraw));

  // The watcher is gone: a further move changes nothing.
  CheckEverything();
  Selection->MoveTo(2);
  EXPECT_EQ(Unchecked(), TRanges{});
}

TEST_F(SpellCheckerTest, ASelectionOverTheWordEndsItToo) {
  Table->AddParagraph({u"hello world"});
  Attach();
  CheckEverything();
  Type(5, u"X");
  // The caret position 4 alone would keep the word [0,6) held, as the move to 3 did in the test
  // above. It is the length of 2 that ends it.
  Selection->MoveTo(4, 2);
  EXPECT_EQ(Manager->ModifiedWordStart(), -1);
  EXPECT_EQ(Unchecked(), (TRanges{{0, 12}}));
}

TEST_F(SpellCheckerTest, DeletingMisspelledTextDropsItsInterval) {
  Table->AddParagraph({u"ab ", u"wrng", u" cd"});
  Attach();
  Manager->CreateMisspelledInterval(At(3), At(7), TdxSpellingError::seMisspelling);
  Manager->CreateMisspelledInterval(At(8), At(10), TdxSpellingError::seMisspelling);
  // Run 1 is the four characters [3,7). The interval over it vanishes, and the one at [8,10) moves
  // back by 4 to [4,6).
  DeleteRuns(0, 1, 1); // ab  cd
  EXPECT_EQ(Misspelled(), (TRanges{{4, 6}})) << "the later one moved with the text";
  // The removal may ask for text to be checked again, but it must not leave an empty or reversed
  // interval behind.
  for (const TRange& range : Unchecked())
    EXPECT_LT(range.first, range.second);
}

// Only the intervals from the edited run on are told of an edit: those
// ending in the very run that is split or pushed must still move, and every
// boundary must keep its run and paragraph in step with its log position.
TEST_F(SpellCheckerTest, EditsMoveTheIntervalsFromTheEditedRunOnAndLeaveTheOthers) {
  Table->AddParagraph({u"aaa ", u"bbb ", u"ccc"}); // runs 0-2, mark 3
  // The end of "eee" lies inside run 4, not at the start of the next run.
  Table->AddParagraph({u"ddd eee "}); // run 4 [12,20), mark 5
  Table->AddParagraph({u"fff"});      // run 6 [21,24), mark 7
  Attach();
  CheckEverything();
  for (TRange word :
       {TRange{0, 3}, TRange{4, 7}, TRange{8, 11}, TRange{12, 15}, TRange{16, 19}, TRange{21, 24}})
    Manager->CreateMisspelledInterval(At(word.first), At(word.second),
                                      TdxSpellingError::seMisspelling);
  // A position stores its run, the run's start and its paragraph beside the log position. This
  // looks the run up afresh by its index and compares, so an interval with the right numbers but
  // an outdated run is caught too. An offset equal to the run's length is allowed, since an end
  // may sit there.
  auto expectInStep = [&](const char* AStep) {
    auto check = [&](const TdxDocumentModelPosition& APos) {
      const TdxDocumentModelPosition runStart =
          TdxDocumentModelPosition::FromRunStart(Table, APos.RunIndex());
      EXPECT_EQ(APos.RunStartLogPosition(), runStart.LogPosition()) << AStep;
      EXPECT_EQ(APos.ParagraphIndex(), runStart.ParagraphIndex()) << AStep;
      EXPECT_GE(APos.LogPosition(), APos.RunStartLogPosition()) << AStep;
      EXPECT_LE(APos.LogPosition(),
                APos.RunStartLogPosition() + Table->Runs()->GetItem(APos.RunIndex())->Length())
          << AStep;
    };
    for (auto* interval : Manager->MisspelledIntervals()->GetIntervals(0, MaxInt)) {
      check(interval->Interval()->Start());
      check(interval->Interval()->End());
    }
    for (auto* interval : Manager->UncheckedIntervals()->GetIntervals(0, MaxInt)) {
      check(interval->Interval()->Start());
      check(interval->Interval()->End());
    }
  };

  // Splits run 4 after "ddd" (dropping the word it grows) and inserts run 5.
  Table->InsertTextCore(1, 15, u"XY", false);
  // "ddd" at [12,15) has become part of "dddXY" and is dropped. The two intervals behind it move
  // by 2, and the three in the first paragraph stay.
  EXPECT_EQ(Misspelled(), (TRanges{{0, 3}, {4, 7}, {8, 11}, {18, 21}, {23, 26}}));
  expectInStep("split and insert");
  // Continues run 5.
  Table->InsertTextCore(1, 17, u"Z", false);
  EXPECT_EQ(Misspelled(), (TRanges{{0, 3}, {4, 7}, {8, 11}, {19, 22}, {24, 27}}));
  expectInStep("merge");
  DeleteRuns(0, 1, 1); // "bbb "
  // The four characters [4,8) are gone along with their interval. "ccc" moves from [8,11) to
  // [4,7), which is where "bbb" had been, and the others also move back by 4.
  EXPECT_EQ(Misspelled(), (TRanges{{0, 3}, {4, 7}, {15, 18}, {20, 23}}));
  expectInStep("removal");
}

TEST_F(SpellCheckerTest, UncheckedIntervalsEmptiedByARemovalDisappear) {
  Table->AddParagraph({u"ab ", u"wrng", u" cd"});
  TdxUncheckedIntervalCollection list(Table);
  for (TRange range : {TRange{0, 2}, TRange{3, 7}, TRange{8, 10}}) {
    auto interval = std::make_unique<TdxUncheckedInterval>(Table);
    interval->SetStartCore(At(range.first));
    interval->SetEndCore(At(range.second));
    list.Add(std::move(interval));
  }
  DeleteRuns(0, 1, 1);
  // No manager is attached, so nobody has told the list of the removal. The test reports it by
  // hand, after the text has changed: paragraph 0, run 1, 4 characters. [3,7) shrinks to nothing
  // and must disappear, not stay as an empty interval.
  list.RunRemoved(0, 1, 4, 0);
  EXPECT_EQ(Ranges(list), (TRanges{{0, 2}, {4, 6}}));
}

// Removing a whole last paragraph takes the piece table's last run; the
// removed text then lies at the end, after every run that is left.
TEST_F(SpellCheckerTest, RemovingTheLastRunsIsFollowed) {
  Table->AddParagraph({u"hello"});
  Table->AddParagraph({u"wrng"});
  Attach();
  CheckEverything();
  Manager->CreateMisspelledInterval(At(6), At(10), TdxSpellingError::seMisspelling);
  Model->UnsafeEditor()->DeleteAllRunsInParagraph(Table, 1);
  // What is left is "hello" and its paragraph mark, 6 characters, which is the upper bound used
  // below.
  EXPECT_EQ(Table->Runs()->Count(), 2);
  EXPECT_TRUE(Misspelled().empty());
  ASSERT_FALSE(Unchecked().empty()) << "the end of the text left is checked again";
  for (const TRange& range : Unchecked()) {
    EXPECT_LT(range.first, range.second);
    EXPECT_LE(range.second, 6);
  }

  // Down to no run at all: the removal is still passed on.
  Manager->CreateMisspelledInterval(At(0), At(5), TdxSpellingError::seMisspelling);
  Model->UnsafeEditor()->DeleteAllRunsInParagraph(Table, 0);
  EXPECT_EQ(Table->Runs()->Count(), 0);
  EXPECT_TRUE(Misspelled().empty());
}

TEST_F(SpellCheckerTest, ARepeatedWordAtTheRangeStartSurvivesTheRemoval) {
  Table->AddParagraph({u"the the cat sat"});
  Attach();
  // A repeated word is an error because of the word before it, and that word lies outside a range
  // starting at 4, so its interval is kept. If the range starts inside the word, or the error is
  // of another kind, it is removed. [8,11) goes in each case.
  struct TCase {
    const char* Name;
    TdxSpellingError FirstError;
    int32_t RangeStart;
    TRanges Left;
  } cases[] = {
      {"repeated at the start", TdxSpellingError::seRepeating, 4, {{4, 7}}},
      {"repeated crossing the start", TdxSpellingError::seRepeating, 5, {}},
      {"misspelled at the start", TdxSpellingError::seMisspelling, 4, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The manager is shared by the cases, so an interval kept by the one before has to go first.
    Manager->MisspelledIntervals()->Clear();
    Manager->CreateMisspelledInterval(At(4), At(7), c.FirstError);
    Manager->CreateMisspelledInterval(At(8), At(11), TdxSpellingError::seMisspelling);
    Manager->RemoveMisspelledIntervals(c.RangeStart, 15);
    EXPECT_EQ(Misspelled(), c.Left);
  }
}

TEST_F(SpellCheckerTest, AChangeOfHiddenTextEndsTheHeldBackWord) {
  Table->AddParagraph({u"word ", u"hid"});
  Table->Runs()->GetItem(1)->SetHidden(true);
  Attach();
  CheckEverything();
  Type(4, u"s"); // words hid
  ASSERT_EQ(Manager->ModifiedWordEnd(), 5);
  // [7,8) lies inside the hidden run, now at [6,9), and does not touch the held word [0,5). The
  // word is released all the same.
  Manager->OnRangeChanged(At(7), At(8));
  EXPECT_EQ(Manager->ModifiedWordStart(), -1);
  EXPECT_EQ(Unchecked(), (TRanges{{0, 9}})) << "the held word and what follows, to the end";
}

TEST_F(SpellCheckerTest, UndoAndRedoStartNoHeldBackWord) {
  Table->AddParagraph({u"hello world"});
  Attach();
  Type(5, u"X");
  Selection->MoveTo(10);
  ASSERT_EQ(Manager->ModifiedWordStart(), -1);
  CheckEverything();
  // Undo changes the text at the same place where typing did, but no word may be held back for it:
  // the caret did not type it. The changed text goes straight to the unchecked list, and redo is
  // treated alike.
  Model->History()->Undo();
  EXPECT_EQ(Manager->ModifiedWordStart(), -1);
  EXPECT_EQ(Unchecked(), (TRanges{{0, 11}})) << "the changed text is still checked again";
  CheckEverything();
  Model->History()->Redo();
  EXPECT_EQ(Manager->ModifiedWordStart(), -1);
  EXPECT_EQ(Unchecked(), (TRanges{{0, 12}}));
}

TEST_F(SpellCheckerTest, ResetForgetsEverythingAndAsksForAFullCheck) {
  Table->AddParagraph({u"hello world"});
  Attach();
  Manager->Initialize();
  Manager->CreateMisspelledInterval(At(0), At(5), TdxSpellingError::seMisspelling);
  Manager->IgnoredList()->Add(u"word");
  // Leaves a held word behind, so that Reset finds something to clear in each part of the
  // manager's state.
  Type(5, u"X");
  EXPECT_FALSE(Manager->ShouldCheckDocument());
  Manager->Reset();
  EXPECT_TRUE(Manager->ShouldCheckDocument());
  EXPECT_EQ(Manager->ModifiedWordStart(), -1);
  // The list is empty, not filled with the whole text. The wish for a full check is expressed by
  // ShouldCheckDocument alone.
  EXPECT_EQ(Unchecked(), TRanges{});
  EXPECT_EQ(Misspelled(), TRanges{});
  EXPECT_FALSE(Manager->IgnoredList()->Contains(u"word"));
  EXPECT_NE(dynamic_cast<TdxRichEditSpellCheckerManager*>(Manager->CreateInstance(Table).get()),
            nullptr);
}

TEST_F(SpellCheckerTest, TheEmptyManagerFollowsNoEdit) {
  Table->AddParagraph({u"hello world"});
  Attach<TdxEmptySpellCheckerManager>();
  Manager->Initialize();
  Manager->Reset();
  Type(5, u"X");
  DeleteRuns(0, 0, 1);
  EXPECT_EQ(Unchecked(), TRanges{});
  EXPECT_FALSE(Manager->ShouldCheckDocument());
  // Stays 0, where the ordinary manager would have -1 after Reset, so -1 cannot be relied on to
  // tell that no word is held.
  EXPECT_EQ(Manager->ModifiedWordStart(), 0);
  // Asks for the derived type, because a cast to the common base would also succeed for an
  // ordinary manager.
  EXPECT_NE(dynamic_cast<TdxEmptySpellCheckerManager*>(Manager->CreateInstance(Table).get()),
            nullptr);
}

TEST_F(SpellCheckerTest, ReportsOfAnotherPieceTableAreIgnored) {
  Table->AddParagraph({u"hello world"});
  Attach();
  CheckEverything();
  auto other = Construct<SpellTestModel>();
  // Run 99 does not exist in the attached table, so the manager has to compare the tables before
  // it uses the index.
  Manager->OnRunInserted(other->MainPieceTable(), 0, 99, 3, 0);
  Manager->OnRunRemoved(other->MainPieceTable(), 0, 99, 3, 0);
  EXPECT_EQ(Unchecked(), TRanges{});
}

} // namespace
} // namespace zendrel::test
