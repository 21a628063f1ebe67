/*
 * Checks how a piece table converts between log positions, paragraphs and run indexes, including
 * what it answers outside the document. Most tests share a fixture that builds the same three
 * paragraphs afresh, so expected numbers can be read off its layout. Others follow change reports
 * from the table to the model, compare the owning run list with a plain vector under random edits,
 * and watch when a run recomputes its cached font index.
 */
#include "engine/model/PieceTableBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/model/DocumentModelChangeType.h"
#include "engine/model/DocumentModelPosition.h"
#include "tests/engine/model/TestPieceTable.h"

namespace zendrel {
namespace {

// Builds the expected error text, so -1 gives '-1' in quotes followed by the fixed words. Widening
// char by char is enough because std::to_string yields only a minus sign and digits here.
String InvalidLogPosition(int32_t AValue) {
  String result = u"'";
  for (char c : std::to_string(AValue))
    result += static_cast<char16_t>(c);
  return result + u"' is not a valid value for 'logPosition'";
}

// Paragraphs, log positions and run indexes of the shared piece table:
//   paragraph 0: runs 0 (0..2), 1 (3..4), 2 mark (5)
//   paragraph 1: run 3 mark (6)
//   paragraph 2: runs 4 (7..10), 5 mark (11)
class PieceTableTest : public ::testing::Test {
protected:
  // Each number is a run length, and positions run on across paragraphs: 3+2+1 fills 0..5, the
  // lone mark takes 6, and 4+1 fills 7..11. Changing a length shifts nearly every expected value
  // in the fixture's tests.
  void SetUp() override {
    Table->AddParagraph({3, 2, 1});
    Table->AddParagraph({1});
    Table->AddParagraph({4, 1});
  }

  // Must stay declared before Table: members are initialised in declaration order, and Table's
  // initialiser calls into Model.
  std::unique_ptr<TestDocumentModel> Model = Construct<TestDocumentModel>();
  TestPieceTable* Table = Model->MainPieceTable();
};

TEST(PieceTableSingleParagraphTest, EmptyParagraphMapsToItsMarkRun) {
  auto model = Construct<TestDocumentModel>();
  TestPieceTable* table = model->MainPieceTable();
  table->AddParagraph({1});
  EXPECT_EQ(table->FindParagraphIndex(0), 0);
  EXPECT_EQ(table->FindParagraphIndex(1), 0) << "one past the last mark";
  // -2 is neither a run index nor the -1 that means "not found", so a lookup that left the output
  // untouched would be noticed.
  int32_t runIndex = -2;
  EXPECT_EQ(table->FindRunStartLogPosition(table->Paragraph(0), 0, runIndex), 0);
  EXPECT_EQ(runIndex, 0);
  // Empty means that nothing but a paragraph mark is there; the table still has one paragraph and
  // one run.
  EXPECT_TRUE(table->IsEmpty());
}

TEST_F(PieceTableTest, FindParagraphIndex) {
  struct Case {
    int32_t LogPosition;
    int32_t Expected;
  };
  // Any position after the last paragraph maps to it.
  for (Case c : {Case{0, 0}, Case{5, 0}, Case{6, 1}, Case{7, 2}, Case{11, 2}, Case{12, 2},
                 Case{13, 2}, Case{MaxInt, 2}}) {
    SCOPED_TRACE(c.LogPosition);
    EXPECT_EQ(Table->FindParagraphIndex(c.LogPosition), c.Expected);
  }
  // The two ends differ: positions beyond the document are mapped to the last paragraph, negative
  // ones raise an error that names the value.
  for (int32_t bad : {-1, MinInt}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(RaisedMessage([&] { Table->FindParagraphIndex(bad); }), InvalidLogPosition(bad));
  }
}

TEST_F(PieceTableTest, FindRunStartLogPosition) {
  struct Case {
    int32_t Paragraph;
    int32_t LogPosition;
    int32_t RunStart;
    int32_t RunIndex;
  };
  // A position inside a run answers the start of that run: 10 lies in run 4, which covers 7..10,
  // so the start is 7. The last three cases are positions that exist or nearly exist, but not in
  // the paragraph asked about.
  const Case cases[] = {
      {0, 0, 0, 0},
      {0, 2, 0, 0},
      {0, 3, 3, 1},
      {0, 5, 5, 2},
      {1, 6, 6, 3},
      {2, 10, 7, 4},
      {2, 11, 11, 5},
      // Outside the paragraph: no run, no error.
      {0, 6, -1, -1},
      {2, 3, -1, -1},
      {2, 12, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Paragraph << "/" << c.LogPosition);
    int32_t runIndex = -2;
    EXPECT_EQ(
        Table->FindRunStartLogPosition(Table->Paragraph(c.Paragraph), c.LogPosition, runIndex),
        c.RunStart);
    EXPECT_EQ(runIndex, c.RunIndex);
  }
}

TEST_F(PieceTableTest, RunLogPositionsAndIndexes) {
  // Running sums of the lengths 3, 2, 1, 1, 4, 1, one start for each run.
  const int32_t starts[] = {0, 3, 5, 6, 7, 11};
  for (int32_t i = 0; i < Table->Runs()->Count(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Table->GetRunLogPosition(i), starts[i]);
    EXPECT_EQ(Table->GetRunLogPosition(Table->Run(i)), starts[i]);
    // The second argument is the answer for a run that cannot be found. -7 can't be mistaken for
    // an index or for -1.
    EXPECT_EQ(Table->CalculateRunIndex(Table->Run(i), -7), i);
    EXPECT_EQ(Table->Run(i)->GetRunIndex(), i);
  }
  // Lookups start near the last run found: backwards, and far from it.
  for (int32_t i : {5, 4, 0, 5, 1, 3}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Table->CalculateRunIndex(Table->Run(i), -7), i);
  }
  // A run its paragraph does not cover.
  TestRun stray(Table->Paragraph(0), 0, 1);
  // The paragraph starts at 0 and its runs are 3+2+1 long, so going through them without meeting
  // the stray run ends at 6 instead of failing.
  EXPECT_EQ(Table->GetRunLogPosition(&stray), 6) << "the sum over the paragraph's runs";
  EXPECT_EQ(Table->CalculateRunIndex(&stray, -7), -7);
  // Unlike CalculateRunIndex, this call takes no fallback value, so a run found nowhere raises an
  // error.
  EXPECT_EQ(RaisedMessage([&] { stray.GetRunIndex(); }), InternalErrorMessage);
}

TEST_F(PieceTableTest, RunIndexFallsBackToTheRunList) {
  // Run 3 claims paragraph 0, whose range does not hold it: found in the list.
  TestRun* run = Table->Run(3);
  // Paragraph 0 covers runs 0..2 only. The stray run of the previous test failed because it is
  // missing from the run list too; this one is still in it.
  run->SetParagraph(Table->Paragraph(0));
  EXPECT_EQ(run->GetRunIndex(), 3);
}

TEST_F(PieceTableTest, FindRunInfo) {
  // The arguments are start and length, and End is the last position inside the range, not one
  // past it: 3+1-1 = 3.
  std::unique_ptr<TdxRunInfo> one = Table->FindRunInfo(3, 1);
  EXPECT_EQ(one->Start().LogPosition(), 3);
  EXPECT_EQ(one->End().LogPosition(), 3);
  EXPECT_EQ(one->Start().RunIndex(), 1);
  EXPECT_EQ(one->End().RunIndex(), 1);
  EXPECT_EQ(one->Start().PieceTable(), Table);

  // With length 0 the same sum gives 3+0-1 = 2, which lies in run 0, so End has a smaller run
  // index than Start.
  std::unique_ptr<TdxRunInfo> empty = Table->FindRunInfo(3, 0);
  EXPECT_EQ(empty->Start().LogPosition(), 3);
  EXPECT_EQ(empty->End().LogPosition(), 2) << "End is one before Start";
  EXPECT_EQ(empty->End().RunIndex(), 0);
  EXPECT_EQ(empty->End().RunStartLogPosition(), 0);

  // 4+4-1 = 7 is the first position of paragraph 2; the range passes over the single mark of
  // paragraph 1.
  std::unique_ptr<TdxRunInfo> across = Table->FindRunInfo(4, 4);
  EXPECT_EQ(across->End().LogPosition(), 7);
  EXPECT_EQ(across->End().ParagraphIndex(), 2);
  EXPECT_EQ(across->End().RunIndex(), 4);
}

TEST_F(PieceTableTest, RunInfoBeyondTheEndKeepsThePositionButTakesTheLastRun) {
  TdxRunInfo info(Table);
  // The position is kept while paragraph and run are limited, so LogPosition minus
  // RunStartLogPosition is 40-11 = 29 here, far more than the length of run 5. Code that uses this
  // difference as an offset into the run must allow for that.
  Table->CalculateRunInfoStart(40, info);
  EXPECT_EQ(info.Start().LogPosition(), 40);
  EXPECT_EQ(info.Start().ParagraphIndex(), 2);
  EXPECT_EQ(info.Start().RunIndex(), 5);
  EXPECT_EQ(info.Start().RunStartLogPosition(), 11);
  Table->CalculateRunInfoEnd(MaxInt, info);
  EXPECT_EQ(info.End().LogPosition(), MaxInt);
  EXPECT_EQ(info.End().RunIndex(), 5);
  EXPECT_EQ(RaisedMessage([&] { Table->CalculateRunInfoStart(-1, info); }), InvalidLogPosition(-1));
}

TEST_F(PieceTableTest, ChangeReportsGoThroughTheContentTypeToTheModel) {
  Table->ApplyChanges(TdxDocumentModelChangeType::InsertText, 1, 4);
  TdxDocumentModelChangeActions actions{TdxDocumentModelChangeAction::Redraw};
  // MaxInt as the end run index has to reach the model unchanged, not cut down to the last run, 5.
  Table->ApplyChangesCore(actions, 2, MaxInt);
  ASSERT_EQ(Model->Changes.size(), 2u);
  EXPECT_EQ(Model->Changes[0].PieceTable, Table);
  EXPECT_EQ(Model->Changes[0].ChangeType, TdxDocumentModelChangeType::InsertText);
  EXPECT_EQ(Model->Changes[0].StartRunIndex, 1);
  EXPECT_EQ(Model->Changes[0].EndRunIndex, 4);
  EXPECT_EQ(Model->Changes[1].PieceTable, Table);
  EXPECT_EQ(Model->Changes[1].EndRunIndex, MaxInt);
  EXPECT_EQ(Model->ChangeActions[0], actions);

  Table->ApplySectionFormatting(5, 3, nullptr);
  EXPECT_EQ(Model->SectionFormatting, (std::vector<std::pair<int32_t, int32_t>>{{5, 3}}));
  EXPECT_EQ(Table->LookupSectionIndexByParagraphIndex(2), 102);
  EXPECT_EQ(Table->ContentType()->DocumentModel(), Model.get());
}

TEST_F(PieceTableTest, ResetAndClear) {
  // Without arguments the reset covers the whole table as one inclusive range, 0 to 2 for three
  // paragraphs.
  Table->ResetParagraphs();
  EXPECT_EQ(Table->ResetRequests, (std::vector<std::pair<int32_t, int32_t>>{{0, 2}}));
  Table->Clear();
  EXPECT_EQ(Table->Paragraphs()->Count(), 0);
  EXPECT_EQ(Table->Runs()->Count(), 0);
}

TEST_F(PieceTableTest, ParagraphRunIndexAndIsLast) {
  EXPECT_EQ(Table->Paragraph(2)->GetRunIndex(Table->Run(4)), 4);
  // A paragraph searches only its own runs and answers -1, whereas the run's own GetRunIndex also
  // falls back to the whole list.
  EXPECT_EQ(Table->Paragraph(0)->GetRunIndex(Table->Run(4)), -1);
  EXPECT_FALSE(Table->Paragraph(1)->IsLast());
  EXPECT_TRUE(Table->Paragraph(2)->IsLast());
}

// ---- Run collection ---------------------------------------------------------

TEST(RunCollectionTest, OwnsItsRunsAndSearchesFromTheEnd) {
  TdxRunCollection runs;
  // Raw pointers serve as identities after the collection has taken ownership of the runs.
  std::vector<TdxRunBase*> added;
  for (int32_t i = 0; i < 4; ++i) {
    auto run = std::make_unique<TestRun>(nullptr, i, 1);
    added.push_back(run.get());
    EXPECT_EQ(runs.Add(std::move(run)), i);
  }
  EXPECT_EQ(runs.IndexOf(added[3]), 3);
  EXPECT_EQ(runs.IndexOf(added[0]), 0);
  EXPECT_EQ(runs.IndexOf(nullptr), -1);
  EXPECT_EQ(runs.First(), added[0]);
  EXPECT_EQ(runs.Last(), added[3]);

  // Extract hands ownership back to the caller, so the same object can be inserted again at
  // another place.
  std::unique_ptr<TdxRunBase> extracted = runs.Extract(1);
  EXPECT_EQ(extracted.get(), added[1]);
  EXPECT_EQ(runs.IndexOf(added[1]), -1);
  runs.Insert(0, std::move(extracted));
  EXPECT_EQ(runs[0], added[1]);

  runs.SetItem(0, std::make_unique<TestRun>(nullptr, 9, 1));
  EXPECT_EQ(runs[0]->StartIndex(), 9);
  runs.Delete(0);
  // Extracting and inserting left 4 runs, SetItem replaced one without adding, and Delete brings
  // the count to 3.
  EXPECT_EQ(runs.Count(), 3);

  EXPECT_THROW(runs.GetItem(3), EListError);
  EXPECT_THROW(runs.Insert(5, std::make_unique<TestRun>(nullptr, 0, 1)), EListError);
  EXPECT_THROW(runs.Delete(-1), EListError);
  runs.Clear();
  EXPECT_THROW(runs.First(), EListError);
}

// The list keeps free room where it was last edited; edits in clusters and
// far apart, growth (also room reserved ahead while the gap is in the
// middle) and clearing must leave the same runs in the same order as a plain
// vector does.
TEST(RunCollectionTest, EditsAnywhereKeepTheOrderOfAPlainList) {
  TdxRunCollection runs;
  std::vector<TdxRunBase*> expected;
  // The fixed seed makes each execution perform the same edits, so a failing step can be repeated.
  std::mt19937 random(20);
  // ASSERT inside a lambda leaves only the lambda; after a mismatch the loop goes on to the next
  // step.
  auto check = [&] {
    ASSERT_EQ(runs.Count(), int32_t(expected.size()));
    for (int32_t i = 0; i < runs.Count(); ++i)
      ASSERT_EQ(runs[i], expected[size_t(i)]) << i;
  };
  int32_t cursor = 0;
  for (int32_t step = 0; step < 3000; ++step) {
    const auto count = int32_t(expected.size());
    // Mostly near the last edit, sometimes anywhere.
    if (random() % 8 == 0)
      cursor = int32_t(random() % uint32_t(count + 1));
    // Moves by -2..2. The cast to signed comes before the subtraction, which would otherwise wrap
    // around, and the clamp also repairs a cursor left behind when the list shrank or was cleared.
    cursor = std::clamp(cursor + int32_t(random() % 5) - 2, 0, count);
    const uint32_t operation = random() % 10;
    // Operations 0..5 insert, 6 and 7 extract, 8 deletes and 9 replaces, so the list grows by
    // about three runs in ten steps.
    if (count == 0 || operation < 6) {
      auto run = std::make_unique<TestRun>(nullptr, step, 1);
      // The pointer has to be noted before the move below empties the unique_ptr.
      expected.insert(expected.begin() + cursor, run.get());
      if (cursor == count && operation == 0)
        EXPECT_EQ(runs.Add(std::move(run)), count);
      else
        runs.Insert(cursor, std::move(run));
    } else {
      // The cursor may stand one past the last run, which is valid for inserting but not for
      // removing.
      const int32_t index = std::min(cursor, count - 1);
      if (operation < 8) {
        std::unique_ptr<TdxRunBase> extracted = runs.Extract(index);
        ASSERT_EQ(extracted.get(), expected[size_t(index)]);
      } else if (operation == 8)
        runs.Delete(index);
      else {
        auto run = std::make_unique<TestRun>(nullptr, step, 1);
        // The replacement is mirrored as insert then erase: the old pointer moves to index+1,
        // which is why the erase below adds 1 for operation 9.
        expected.insert(expected.begin() + index, run.get());
        runs.SetItem(index, std::move(run));
      }
      expected.erase(expected.begin() + index + (operation == 9 ? 1 : 0));
    }
    // Asks for 0..39, often less than the list already holds; such a request must not drop runs.
    if (step % 97 == 0)
      runs.Reserve(int32_t(random() % 40));
    check();
    if (step == 1500) {
      EXPECT_EQ(runs.IndexOf(expected.front()), 0);
      runs.Clear();
      expected.clear();
      check();
    }
  }
  EXPECT_EQ(runs.IndexOf(expected.back()), runs.Count() - 1);
  EXPECT_THROW(runs.GetItem(runs.Count()), EListError);
}

// ---- Run base ---------------------------------------------------------------

TEST_F(PieceTableTest, RunBaseFieldsAndCachedFontIndex) {
  TestRun* run = Table->Run(1);
  EXPECT_EQ(run->StartIndex(), 3);
  EXPECT_EQ(run->EndIndex(), 4);
  EXPECT_EQ(run->PieceTable(), Table);
  EXPECT_TRUE(run->IsValidLength(0));
  EXPECT_FALSE(run->IsValidLength(-1));

  EXPECT_EQ(run->FontCacheIndex(), 7);
  run->FontIndexToAnswer = 8;
  EXPECT_EQ(run->FontCacheIndex(), 7) << "computed once";
  EXPECT_EQ(run->CalculateFontIndexCount, 1);

  run->SetParagraph(run->Paragraph());
  EXPECT_EQ(run->FontCacheIndex(), 7) << "the same paragraph keeps the index";
  run->SetParagraph(Table->Paragraph(1));
  EXPECT_EQ(run->FontCacheIndex(), 8) << "another paragraph drops it";
  run->FontIndexToAnswer = 9;
  // Changing the answer alone has no effect while an index is cached; only the reset makes the run
  // ask again.
  run->ResetFontCacheIndex();
  EXPECT_EQ(run->FontCacheIndex(), 9);
  // The three calculations are the first read, the one after the paragraph changed and the one
  // after the reset.
  EXPECT_EQ(run->CalculateFontIndexCount, 3);
}

} // namespace
} // namespace zendrel
