/*
 * Checks inserting, splitting, joining and modifying runs at the piece table level, together with
 * undo and redo of those edits. The fixture lays out a small document with known positions and run
 * indexes; a test edits it and compares run texts and paragraph ranges with expected values. Two
 * pieces of state link one edit to the next: the undo history, and the record of the last inserted
 * run that lets typing continue it. Tests that run several cases on one table therefore clear both
 * before a case and undo the edit after it. The last test does the same with random edits against
 * a plain string.
 */
#include "engine/model/RunInserter.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/StructuralHistoryItems.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {
namespace {

const String CR(1, Char(0x000D));

// A copy by value of a paragraph's range, so that states from before and after an edit can be
// compared even if the paragraph objects change. Both run indexes are inclusive.
struct TParagraphState {
  int32_t LogPosition, Length, FirstRunIndex, LastRunIndex;
  bool operator==(const TParagraphState&) const = default;
};

struct InsertRunsTest : ::testing::Test {
  std::unique_ptr<SimpleTestModel> Model = Construct<SimpleTestModel>();
  SimpleTestPieceTable* Table = Model->MainTable();

  // Positions: 0 mark | 1 "ab" 3 "cd" 5 mark | 6 "ef" 8 mark.
  void SetUp() override {
    // The runs are 0 mark, 1 "ab", 2 "cd", 3 mark, 4 "ef", 5 mark, the indexes the tests rely on.
    // AddParagraph leaves nothing to undo, so UndoAll comes back to this layout and not to an
    // empty document.
    Table->AddParagraph({u"ab", u"cd"});
    Table->AddParagraph({u"ef"});
  }

  std::vector<String> RunTexts() const {
    std::vector<String> result;
    for (int32_t i = 0; i < Table->Runs()->Count(); ++i)
      result.push_back(Table->GetRunNonEmptyText(i));
    return result;
  }
  std::vector<TParagraphState> Paragraphs() const {
    std::vector<TParagraphState> result;
    for (int32_t i = 0; i < Table->Paragraphs()->Count(); ++i) {
      TdxSimpleParagraph* p = Table->Paragraphs()->GetItem(i);
      result.push_back({p->LogPosition(), p->Length(), p->FirstRunIndex(), p->LastRunIndex()});
    }
    return result;
  }
  // The document text, paragraph marks as CR; it also checks that every run
  // belongs to the paragraph whose range holds it.
  String Text() const {
    String result;
    for (int32_t p = 0; p < Table->Paragraphs()->Count(); ++p) {
      TdxSimpleParagraph* paragraph = Table->Paragraphs()->GetItem(p);
      int32_t length = 0;
      for (int32_t i = paragraph->FirstRunIndex(); i <= paragraph->LastRunIndex(); ++i) {
        EXPECT_EQ(Table->Runs()->GetItem(i)->Paragraph(), paragraph);
        result += Table->GetRunNonEmptyText(i);
        length += Table->Runs()->GetItem(i)->Length();
      }
      // A paragraph's length counts its mark as one character, so the lengths of its runs, mark
      // included, must add up to it.
      EXPECT_EQ(length, paragraph->Length());
    }
    return result;
  }
  void UndoAll() {
    while (Model->History()->CanUndo())
      Model->History()->Undo();
  }
  void RedoAll() {
    while (Model->History()->CanRedo())
      Model->History()->Redo();
  }
};

TEST_F(InsertRunsTest, InsertsLandWhereThePositionSaysAndUndoExactly) {
  struct TCase {
    const char* Name;
    std::function<void(SimpleTestPieceTable*)> Edit;
    std::vector<String> Runs;
    std::vector<TParagraphState> Paragraphs;
  };
  // Run and paragraph lists are those after the edit. For "text inside a run", position 2 lies
  // between "a" and "b": "ab" is split, "XY" goes between the halves, paragraph 1 grows from
  // length 5 to 7, and paragraph 2 moves from position 6 to 8 and from run 4 to 6. At position 3 a
  // run starts, so nothing is split.
  const std::vector<TCase> cases = {
      {"text at a run start",
       [](auto* t) { t->InsertTextCore(1, 3, u"X", false); },
       {CR, u"ab", u"X", u"cd", CR, u"ef", CR},
       {{0, 1, 0, 0}, {1, 6, 1, 4}, {7, 3, 5, 6}}},
      {"text inside a run",
       [](auto* t) { t->InsertTextCore(1, 2, u"XY", false); },
       {CR, u"a", u"XY", u"b", u"cd", CR, u"ef", CR},
       {{0, 1, 0, 0}, {1, 7, 1, 5}, {8, 3, 6, 7}}},
      {"text at a paragraph mark",
       [](auto* t) { t->InsertTextCore(1, 5, u"X", false); },
       {CR, u"ab", u"cd", u"X", CR, u"ef", CR},
       {{0, 1, 0, 0}, {1, 6, 1, 4}, {7, 3, 5, 6}}},
      {"paragraph in the middle",
       [](auto* t) { EXPECT_EQ(t->InsertParagraphCore(1, 2, false), 2); },
       {CR, u"a", CR, u"b", u"cd", CR, u"ef", CR},
       {{0, 1, 0, 0}, {1, 2, 1, 2}, {3, 4, 3, 5}, {7, 3, 6, 7}}},
      {"paragraph at the start",
       [](auto* t) { t->InsertParagraphCore(1, 1, false); },
       {CR, CR, u"ab", u"cd", CR, u"ef", CR},
       {{0, 1, 0, 0}, {1, 1, 1, 1}, {2, 5, 2, 4}, {7, 3, 5, 6}}},
      {"paragraph in an empty paragraph",
       [](auto* t) { t->InsertParagraphCore(0, 0, false); },
       {CR, CR, u"ab", u"cd", CR, u"ef", CR},
       {{0, 1, 0, 0}, {1, 1, 1, 1}, {2, 5, 2, 4}, {7, 3, 5, 6}}},
      {"field marks and a separator inside a run",
       [](auto* t) {
         // A mark takes one position, so the next insert goes one further on. Only the first has
         // to split "ab"; with the four new runs, six runs become eleven.
         t->InsertFieldCodeStartRunCore(1, 2, false);
         t->InsertFieldCodeEndRunCore(1, 3, false);
         t->InsertFieldResultEndRunCore(1, 4, false);
         t->InsertSeparatorTextRunCore(1, 5);
       },
       {CR, u"a", u"{", u"}", u"\u203A", u"|", u"b", u"cd", CR, u"ef", CR},
       {{0, 1, 0, 0}, {1, 9, 1, 8}, {10, 3, 9, 10}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Model->History()->Clear();
    // Forgets the last insertion, so that text typed in this case cannot continue a run that an
    // earlier case inserted and undid.
    Model->ResetMerging();
    const std::vector<String> runsBefore = RunTexts();
    const std::vector<TParagraphState> paragraphsBefore = Paragraphs();
    c.Edit(Table);
    EXPECT_EQ(RunTexts(), c.Runs);
    EXPECT_EQ(Paragraphs(), c.Paragraphs);
    // The second round undoes what a redo has put back, which shows indexes or links that the redo
    // restored wrongly.
    for (int round = 0; round < 2; ++round) {
      UndoAll();
      EXPECT_EQ(RunTexts(), runsBefore);
      EXPECT_EQ(Paragraphs(), paragraphsBefore);
      RedoAll();
      EXPECT_EQ(RunTexts(), c.Runs);
      EXPECT_EQ(Paragraphs(), c.Paragraphs);
    }
    // The expected lists of the next case assume the layout from SetUp.
    UndoAll();
  }
}

// A new run takes the style and formatting of the run before it, looking past
// separators; after a paragraph mark it takes those of the run after it.
TEST_F(InsertRunsTest, ANewRunTakesTheFormattingOfItsNeighbour) {
  // A separator in a font of its own, so that a run taking its formatting
  // shows.
  auto separator = [](SimpleTestPieceTable* t, int32_t AParagraph, int32_t APosition) {
    // The separator's run index is known only after the insert, so it is read from the record the
    // insert leaves behind.
    t->InsertSeparatorTextRunCore(AParagraph, APosition);
    t->Runs()->GetItem(t->LastInsertedSeparatorRunInfo()->RunIndex())->SetFontName(u"Font S");
  };
  struct TCase {
    const char* Name;
    std::function<void(SimpleTestPieceTable*)> Edit;
    int32_t NewRun;
    const char16_t* FontName;
  };
  // Position 3 lies between "ab" in Font A and "cd" in Font B, so X becomes run 2 and takes Font
  // A. Position 6 follows a paragraph mark, so X takes Font C from "ef" after it. With a separator
  // at 6, the search back passes it, meets the mark and turns to "ef" again.
  const std::vector<TCase> cases = {
      {"after a text run", [](auto* t) { t->InsertTextCore(1, 3, u"X", false); }, 2, u"Font A"},
      {"after a separator",
       [&](auto* t) {
         separator(t, 1, 3);
         t->InsertTextCore(1, 4, u"X", false);
       },
       3, u"Font A"},
      {"after two separators",
       [&](auto* t) {
         separator(t, 1, 3);
         separator(t, 1, 4);
         t->InsertTextCore(1, 5, u"X", false);
       },
       4, u"Font A"},
      {"at a paragraph start", [](auto* t) { t->InsertTextCore(2, 6, u"X", false); }, 4, u"Font C"},
      {"after a separator at a paragraph start",
       [&](auto* t) {
         separator(t, 2, 6);
         t->InsertTextCore(2, 7, u"X", false);
       },
       5, u"Font C"},
  };
  Table->Runs()->GetItem(1)->SetFontName(u"Font A");
  Table->Runs()->GetItem(2)->SetFontName(u"Font B");
  Table->Runs()->GetItem(4)->SetFontName(u"Font C");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // This also drops undo steps the font assignments above may have left, so that UndoAll takes
    // back the edit alone and the fonts stay for the next case.
    Model->History()->Clear();
    Model->ResetMerging();
    c.Edit(Table);
    EXPECT_EQ(Table->GetRunNonEmptyText(c.NewRun), u"X");
    EXPECT_EQ(Table->Runs()->GetItem(c.NewRun)->CharacterProperties()->Info()->FontName(),
              c.FontName);
    UndoAll();
  }
}

// The paragraph object that was split keeps the text after the mark.
TEST_F(InsertRunsTest, SplitParagraphKeepsItsObjectOnTheTail) {
  TdxSimpleParagraph* original = Table->Paragraphs()->GetItem(1);
  Table->InsertParagraphCore(1, 2, false);
  EXPECT_EQ(Table->Paragraphs()->GetItem(2), original);
  EXPECT_NE(Table->Paragraphs()->GetItem(1), original);
  // Without a transaction around it, a paragraph insert inside a run is more than one undo step,
  // hence the two calls.
  Model->History()->Undo();
  Model->History()->Undo();
  EXPECT_EQ(Table->Paragraphs()->GetItem(1), original);
  EXPECT_EQ(Table->Paragraphs()->Count(), 3);
}

TEST_F(InsertRunsTest, TypingMergesIntoOneRunAndOneUndoStep) {
  // Each insert starts where the one before ended, at 6, 7 and 8, which is what lets the run grow.
  Table->InsertTextCore(2, 6, u"x", false);
  Table->InsertTextCore(2, 7, u"y", false);
  Table->InsertTextCore(2, 8, u"z", false);
  EXPECT_EQ(RunTexts(), (std::vector<String>{CR, u"ab", u"cd", CR, u"xyz", u"ef", CR}));
  EXPECT_EQ(Model->History()->Count(), 1);
  // Typing elsewhere starts a run of its own, and a mark ends the merge.
  Table->InsertSeparatorTextRunCore(2, 9);
  EXPECT_EQ(Table->LastInsertedSeparatorRunInfo()->RunIndex(), 5);
  Table->InsertTextCore(2, 10, u"s", false);
  EXPECT_EQ(RunTexts()[6], u"s");
  // Position 1 is not where "s" ended, so this is a new run and a fourth step, after "xyz", the
  // separator and "s".
  Table->InsertTextCore(1, 1, u"Q", false);
  EXPECT_EQ(Model->History()->Count(), 4);
  // The mark goes in right where "Q" ended. "R" is then typed behind the mark and must start its
  // own run in the next paragraph.
  Table->InsertParagraphCore(1, 2, false);
  Table->InsertTextCore(2, 3, u"R", false);
  EXPECT_EQ(Text(), CR + u"Q" + CR + u"Rabcd" + CR + u"xyz|sef" + CR);
  UndoAll();
  EXPECT_EQ(Text(), CR + u"abcd" + CR + u"ef" + CR);
  RedoAll();
  EXPECT_EQ(Text(), CR + u"Q" + CR + u"Rabcd" + CR + u"xyz|sef" + CR);
}

// Typing after an undo must not grow the last run over the undone text,
// which still lies between the run and the new text in the buffer; after
// the undo list is cleared, typing must not reach the dropped insertion item.
TEST(TypingMergeTest, TypingAfterAnUndoOrAClearedUndoListStartsARunOfItsOwn) {
  const struct {
    void (*Edit)(TdxPieceTable&);
    const char* Text;
  } cases[] = {
      {[](TdxPieceTable& AMain) {
         AMain.InsertText(0, u"b", false);
         AMain.InsertPlainText(1, u"pq\rrs", false);
         AMain.DocumentModel()->History()->Undo();
         // The run "b" ends at 1, just where this is typed. Grown to length 2 it would read "bp"
         // from the buffer, as the undone "pq" follows "b" there.
         AMain.InsertText(1, u"z", false);
       },
       "bz"},
      {[](TdxPieceTable& AMain) {
         AMain.InsertText(0, u"b", false);
         AMain.DocumentModel()->History()->SmartClear();
         // With the item for "b" gone, "z" needs a step of its own; the undo then removes "z" and
         // leaves "b".
         AMain.InsertText(1, u"z", false);
         AMain.DocumentModel()->History()->Undo();
       },
       "b"},
  };
  for (const auto& c : cases) {
    auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    TdxPieceTable* main = model->MainPieceTable();
    c.Edit(*main);
    using P = TdxDocumentModelPosition;
    // The range stops before the final paragraph mark, so the expected texts have no line end.
    EXPECT_EQ(ToUtf8(main->GetPlainText(
                  P::DocumentModelPositionFromLogPosition(main, 0),
                  P::DocumentModelPositionFromLogPosition(main, main->DocumentEndLogPosition()))),
              c.Text);
  }
}

TEST_F(InsertRunsTest, AffectedRunsAreSplitOutAndJoinedBack) {
  Table->AddParagraph({u"wxyz"}); // 9 "wxyz" 13 mark, runs 6 and 7
  // Positions 10 and 11 hold "xy", so "wxyz" is cut after "w" and before "z", and the range is run
  // 7 alone.
  std::unique_ptr<TdxRunInfo> info = Table->ObtainAffectedRunInfo(10, 2);
  EXPECT_EQ(RunTexts(),
            (std::vector<String>{CR, u"ab", u"cd", CR, u"ef", CR, u"w", u"xy", u"z", CR}));
  EXPECT_EQ(info->Start().RunIndex(), 7);
  EXPECT_EQ(info->End().RunIndex(), 7);
  // Whole runs: nothing to split.
  std::unique_ptr<TdxRunInfo> whole = Table->ObtainAffectedRunInfo(9, 4);
  EXPECT_EQ(Table->Runs()->Count(), 10);
  EXPECT_EQ(whole->Start().RunIndex(), 6);
  EXPECT_EQ(whole->End().RunIndex(), 8);
  // Equal, buffer-adjacent runs join again; marks never join.
  std::unique_ptr<TdxRunInfo> all = Table->ObtainAffectedRunInfo(1, 13);
  Table->TryJoinRuns(*all);
  EXPECT_EQ(RunTexts(), (std::vector<String>{CR, u"abcd", CR, u"ef", CR, u"wxyz", CR}));
  UndoAll();
  EXPECT_EQ(RunTexts(), (std::vector<String>{CR, u"ab", u"cd", CR, u"ef", CR, u"wxyz", CR}));
}

// The modifier reaches every run of the range, paragraph marks included,
// and nothing outside it.
TEST_F(InsertRunsTest, ModifyRunsVisitsExactlyTheRange) {
  struct TRecorder : TdxRunPropertyModifierBase {
    std::vector<int32_t> Visited;
    void ModifyTextRun(TdxTextRunBase*, int32_t ARunIndex) override {
      Visited.push_back(ARunIndex);
    }
  } recorder;
  // Positions 4 to 6 cut "cd" and "ef" in two; the range is then runs 3 "d", 4 mark and 5 "e".
  std::unique_ptr<TdxRunInfo> info = Table->ObtainAffectedRunInfo(4, 3); // "d" mark "e"
  Table->ModifyRuns(*info, &recorder);
  EXPECT_EQ(RunTexts(), (std::vector<String>{CR, u"ab", u"c", u"d", CR, u"e", u"f", CR}));
  EXPECT_EQ(recorder.Visited, (std::vector<int32_t>{3, 4, 5}));
}

TEST_F(InsertRunsTest, RunsApartInTheBufferNeverJoin) {
  Table->InsertTextCore(1, 3, u"Q", false); // "ab" "Q" "cd": Q's text lies at the buffer end
  std::unique_ptr<TdxRunInfo> info = Table->ObtainAffectedRunInfo(1, 5);
  // A run is one unbroken stretch of the buffer. "ab" and "Q" are neighbours in the document, but
  // no single stretch holds just their text.
  Table->TryJoinRuns(*info);
  EXPECT_EQ(RunTexts(), (std::vector<String>{CR, u"ab", u"Q", u"cd", CR, u"ef", CR}));
}

TEST_F(InsertRunsTest, OutOfRangeSplitsAndJoinsRaiseTheInternalError) {
  // Offsets 0 and 2 would leave an empty half of "ab", run 99 does not exist, and run 1 is not in
  // paragraph 2. For the joins, run 5 has no run after it, and run 3 is not in paragraph 2.
  EXPECT_THROW(Table->SplitTextRun(1, 1, 0), EdxRichEditException);
  EXPECT_THROW(Table->SplitTextRun(1, 1, 2), EdxRichEditException);
  EXPECT_THROW(Table->SplitTextRun(1, 99, 1), EdxRichEditException);
  EXPECT_THROW(Table->SplitTextRun(2, 1, 1), EdxRichEditException);
  EXPECT_THROW(Table->JoinTextRuns(1, 5), EdxRichEditException);
  EXPECT_THROW(Table->JoinTextRuns(2, 3), EdxRichEditException);
  // The arguments are checked before anything is changed or recorded, so a refused call leaves
  // neither a split run nor an undo step.
  EXPECT_EQ(Table->Runs()->Count(), 6);
  EXPECT_FALSE(Model->History()->CanUndo());
}

// Random inserts, paragraph marks, splits, joins, undos and redos against a
// plain string holding the same text.
TEST_F(InsertRunsTest, RandomEditsMatchAPlainString) {
  // A fixed seed gives the same sequence on each run, so a failing step can be repeated.
  std::mt19937 random(20261216);
  // states[i] is the text after i undo steps, and current follows the position in the history.
  std::vector<String> states = {Text()};
  size_t current = 0;
  // Gives 0 to AMax - 1. AMax must be above 0, which holds for a paragraph length because the mark
  // counts.
  auto pick = [&](int32_t AMax) { return int32_t(random() % uint32_t(AMax)); };
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE(step);
    const int kind = pick(10);
    // With nothing to undo, kind 0 falls through to the last branch and types text instead.
    if (kind == 0 && Model->History()->CanUndo()) {
      Model->History()->Undo();
      --current;
    } else if (kind == 1 && Model->History()->CanRedo()) {
      Model->History()->Redo();
      ++current;
    } else {
      const int32_t before = Model->History()->CurrentIndex();
      const int32_t paragraphIndex = pick(Table->Paragraphs()->Count());
      TdxSimpleParagraph* paragraph = Table->Paragraphs()->GetItem(paragraphIndex);
      const int32_t position = paragraph->LogPosition() + pick(paragraph->Length());
      String text = Text();
      // One edit, one undo step.
      Model->History()->BeginTransaction();
      if (kind < 6) {
        String typed(size_t(1 + pick(3)), Char(u'a' + pick(26)));
        // Often continue right where the last typing ended.
        TdxLastInsertedRunInfo* info = Table->LastInsertedRunInfo();
        // A negative log position is not a place to type at, so the random position is used. The
        // paragraph is looked up from the chosen place, since it may lie outside the paragraph
        // picked above.
        const int32_t at =
            pick(2) == 0 && info->LogPosition() >= 0 ? info->LogPosition() : position;
        Table->InsertTextCore(Table->FindParagraphIndex(at), at, typed, false);
        text.insert(size_t(at), typed);
      } else if (kind < 8) {
        Table->InsertParagraphCore(paragraphIndex, position, false);
        text.insert(size_t(position), CR);
      } else {
        const int32_t runIndex = pick(Table->Runs()->Count());
        TdxTextRunBase* run = Table->Runs()->GetItem(runIndex);
        const int32_t p = run->Paragraph()->Index();
        // The offset is 1 to Length - 1, so neither half is empty. If no split or join is
        // possible, the transaction stays empty and the text as it was.
        if (kind == 8 && run->Length() > 1)
          Table->SplitTextRun(p, runIndex, 1 + pick(run->Length() - 1));
        else if (runIndex + 1 < Table->Runs()->Count() &&
                 run->CanJoinWith(Table->Runs()->GetItem(runIndex + 1)))
          Table->JoinTextRuns(p, runIndex);
      }
      Model->History()->EndTransaction();
      ASSERT_EQ(Text(), text);
      // The index also stays when nothing was edited; the text is then the same, and storing it
      // again changes nothing.
      if (Model->History()->CurrentIndex() == before) {
        // Typing merged into the step that inserted the run.
        states[current] = text;
      } else {
        // A new step discards what could be redone, so the states after current go as well. A
        // split or join adds a state with the same text.
        states.resize(current + 1);
        states.push_back(text);
        ++current;
      }
    }
    ASSERT_EQ(Text(), states[current]);
  }
}

} // namespace
} // namespace zendrel::test
