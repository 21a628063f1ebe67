/*
 * Checks fields as run intervals, the collections that hold them, and the copying of their mark
 * runs. A field has a code interval and a result interval that follows it, both counted in runs
 * with the marks included. The collection records a shift of run indexes for all fields from a
 * place on, and a field takes it in when it is next read or taken out. The tests therefore keep
 * their own list of expected values, mix shifts with reads and removals, and also read from two
 * threads at once between edits.
 */
#include "engine/fields/Field.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldRuns.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "tests/engine/TestErrors.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {
namespace {

// The result always starts on the run after the code end: MakeField(1, 2, 4) gives code 1..2 and
// result 3..4. AResultEnd must be at least ACodeEnd + 1, since an interval whose end lies before
// its start raises.
std::unique_ptr<TdxField> MakeField(int32_t ACodeStart, int32_t ACodeEnd, int32_t AResultEnd,
                                    TdxCustomPieceTable* APieceTable = nullptr) {
  auto field = std::make_unique<TdxField>(APieceTable);
  field->Code().SetInterval(ACodeStart, ACodeEnd);
  field->Result().SetInterval(ACodeEnd + 1, AResultEnd);
  return field;
}

TEST(FieldRunIntervalTest, BadIntervalsAndShiftsRaiseAndKeepTheOldValue) {
  TdxFieldRunInterval interval;
  // A new interval is unset, with both ends at -1, a value SetInterval itself refuses as a start.
  EXPECT_EQ(interval.Start(), -1);
  EXPECT_EQ(interval.End(), -1);
  interval.SetInterval(2, 5);
  // From 2..5, a shift of both ends by -3 would put the start at -1, and a shift of the end by -4
  // would put it at 1, before the start. The message names the argument at fault.
  const struct {
    std::function<void()> Action;
    const char16_t* Message;
  } cases[] = {
      {[&] { interval.SetInterval(-1, 5); }, u"'-1' is not a valid value for 'start'"},
      {[&] { interval.SetInterval(3, 2); }, u"'2' is not a valid value for 'end'"},
      {[&] { interval.SetInterval(0, -4); }, u"'-4' is not a valid value for 'end'"},
      {[&] { interval.ShiftRunIndex(-3); }, u"'-3' is not a valid value for 'offset'"},
      {[&] { interval.ShiftEndRunIndex(-4); }, u"'-4' is not a valid value for 'offset'"},
  };
  for (const auto& c : cases) {
    // The cases share one interval, so a failed call that changed even one end would show here and
    // upset the cases after it.
    EXPECT_EQ(MessageOf(c.Action), c.Message);
    EXPECT_EQ(interval.Start(), 2);
    EXPECT_EQ(interval.End(), 5);
  }
  // These are the largest shifts down that still fit: 2..5 becomes 0..3, then the end alone moves
  // to 0. An interval of one run is valid.
  interval.ShiftRunIndex(-2);
  interval.ShiftEndRunIndex(-3);
  EXPECT_EQ(interval.Start(), 0);
  EXPECT_EQ(interval.End(), 0);
}

TEST(FieldTest, ContainmentIsStrict) {
  // The outer field covers runs 2..10 and the inner one 3..5. A field that shares just the first
  // run (2..4) or the last run (8..10) does not count as contained, nor does the field itself.
  auto outer = MakeField(2, 6, 10);
  auto inner = MakeField(3, 4, 5);
  auto sharesFirst = MakeField(2, 3, 4);
  auto sharesLast = MakeField(8, 9, 10);
  EXPECT_TRUE(outer->ContainsField(inner.get()));
  EXPECT_TRUE(inner->Inside(outer.get()));
  EXPECT_FALSE(outer->ContainsField(outer.get()));
  EXPECT_FALSE(outer->ContainsField(sharesFirst.get()));
  EXPECT_FALSE(outer->ContainsField(sharesLast.get()));
  EXPECT_FALSE(inner->ContainsField(outer.get()));
  // Runs 3..5 lie within the code 2..6; the result is 7..10.
  EXPECT_TRUE(outer->Code().Contains(*inner));
  EXPECT_FALSE(outer->Result().Contains(*inner));
}

TEST(FieldTest, FlagsCopiesAndParents) {
  auto field = MakeField(1, 2, 4);
  field->SetLocked(true);
  EXPECT_FALSE(field->IsCodeView());
  // Locked has to survive the code view being switched on and off again.
  field->SetIsCodeView(true);
  EXPECT_TRUE(field->Locked());
  field->SetIsCodeView(false);
  EXPECT_TRUE(field->Locked());
  field->SetHideByParent(true);
  auto parent = MakeField(0, 5, 9);
  // Both top and parent start at run 0, so top does not strictly contain parent. The way up
  // follows the parent pointers, not the intervals.
  auto top = MakeField(0, 0, 12);
  parent->SetParent(top.get());
  field->SetParent(parent.get());
  field->SetIndex(7);
  EXPECT_EQ(field->GetTopLevelParent(), top.get());
  // A field without a parent is its own top level, so the result is not null here.
  EXPECT_EQ(top->GetTopLevelParent(), top.get());
  std::unique_ptr<TdxField> copy = field->Clone();
  // A clone carries over intervals and flags but not its place: it starts without an index or a
  // parent until it is put somewhere.
  EXPECT_EQ(copy->Index(), -1);
  EXPECT_EQ(copy->Parent(), nullptr);
  EXPECT_TRUE(copy->Locked());
  EXPECT_FALSE(copy->IsCodeView());
  EXPECT_TRUE(copy->HideByParent());
  EXPECT_EQ(copy->Code().End(), 2);
  EXPECT_EQ(copy->LastRunIndex(), 4);
}

TEST(FieldTest, ResultLengthAndTextsComeFromTheRuns) {
  auto model = Construct<SimpleTestModel>();
  SimpleTestPieceTable* table = model->MainTable();
  table->AddParagraph({u"{", u"code", u"}", u"result", u"x", u"z"});
  // Runs 1..6 stand in for the marks; only the lengths and texts count.
  auto field = MakeField(1, 3, 6, table);
  // The result runs are 4..6 and the last one is the end mark, which does not count: "result" has
  // 6 characters and "x" has 1, which makes 7.
  EXPECT_EQ(field->GetResultLength(table), 7);
  // The text of the code interval includes both marks, unlike the result length.
  EXPECT_EQ(field->Code().GetText(table), u"{code}");
  // With result 4..4 the only run is the end mark, so the length is 0.
  auto empty = MakeField(1, 3, 4, table);
  EXPECT_EQ(empty->GetResultLength(table), 0);
}

TEST(FieldCollectionTest, ChangesClearCountersAndParentsAreFoundUpwards) {
  auto model = Construct<SimpleTestModel>();
  SimpleTestPieceTable* table = model->MainTable();
  TdxFieldCollectionBase* fields = table->Fields();
  // Taken before the first Add, so that clears made while the model was built do not count.
  const int before = table->ClearCountersCount;
  // The inner field goes in ahead of the outer one, so a parent has a higher index than its child
  // and the lookup goes upwards.
  TdxField* inner = fields->Add(MakeField(3, 4, 5));
  TdxField* outer = fields->Add(MakeField(2, 6, 8));
  TdxField* next = fields->Add(MakeField(9, 10, 11));
  inner->SetParent(outer);
  EXPECT_EQ(fields->LookupParentFieldIndex(0), 1);
  // The field at 2 has no parent, so the lookup gives back the index it was asked about.
  EXPECT_EQ(fields->LookupParentFieldIndex(2), 2);
  // ExtractAt hands ownership to the caller. The object lives on in extracted, so next stays a
  // valid pointer, but Remove no longer finds it.
  std::unique_ptr<TdxField> extracted = fields->ExtractAt(2);
  EXPECT_EQ(extracted.get(), next);
  EXPECT_FALSE(fields->Remove(next));
  EXPECT_TRUE(fields->Remove(inner));
  EXPECT_EQ(fields->First(), outer);
  EXPECT_EQ(fields->Last(), outer);
  // Only the outer field is left, so index 3 is out of range and raises.
  EXPECT_EQ(MessageOf([&] { fields->RemoveAt(3); }), u"'3' is not a valid value for 'index'");
  EXPECT_GE(table->ClearCountersCount - before, 6);
  fields->Clear();
  EXPECT_EQ(fields->First(), nullptr);
}

TEST(FieldCollectionTest, TheFullCollectionClearsTheSequenceCounters) {
  struct TManager : TdxSequentialFieldCustomManager {
    // Points to a counter outside, because the collection takes over the manager and the test
    // keeps no handle to it.
    int* Cleared;
    explicit TManager(int* ACleared) : Cleared(ACleared) {}
    int32_t CalculateCounterValue(TdxCustomCalculatedField*, TdxField*) override { return 0; }
    void ClearCounters() override { ++*Cleared; }
  };
  int cleared = 0;
  TdxFieldCollection fields(nullptr, std::make_unique<TManager>(&cleared));
  fields.Add(MakeField(0, 1, 2));
  fields.Clear();
  // One clear comes from Add and one from Clear.
  EXPECT_EQ(cleared, 2);
}

// Shifts recorded for the fields from a position on reach each of them
// when read, however reads, shifts and changes of the collection interleave.
TEST(FieldCollectionTest, RecordedShiftsReachEveryLaterFieldWhenRead) {
  using Ends = std::array<int32_t, 4>;
  TdxFieldCollectionBase fields(nullptr);
  std::vector<Ends> expected;
  for (int32_t i = 0; i < 6; ++i) {
    auto field = MakeField(10 * i, 10 * i + 2, 10 * i + 5);
    // The index has to match the place in the collection, since MakeField does not set it.
    field->SetIndex(i);
    fields.Add(std::move(field));
    expected.push_back({10 * i, 10 * i + 2, 10 * i + 3, 10 * i + 5});
  }
  auto ends = [&](int32_t AIndex) {
    const TdxField* field = fields[AIndex];
    return Ends{field->Code().Start(), field->Code().End(), field->Result().Start(),
                field->Result().End()};
  };
  auto expectAll = [&] {
    // ASSERT_EQ leaves only this lambda, which still keeps the loop below from reading past the
    // end of expected.
    ASSERT_EQ(fields.Count(), int32_t(expected.size()));
    for (int32_t i = 0; i < fields.Count(); ++i)
      EXPECT_EQ(ends(i), expected[size_t(i)]) << "field " << i;
  };
  // Field 5 is first read after the second shift, at 50 + 3 - 1 = 52, and again after the fifth,
  // at 57, so the part folded in earlier must not be added twice. The last shift starts at 6, one
  // past the last field, and moves nothing.
  const struct {
    int32_t From, Delta, Read;
  } shifts[] = {{2, 3, 3}, {0, -1, 5}, {4, 5, 0}, {1, 2, 4}, {5, -2, 5}, {6, 9, 1}};
  for (const auto& shift : shifts) {
    fields.ShiftRunIndexesFrom(shift.From, shift.Delta);
    for (size_t i = size_t(shift.From); i < expected.size(); ++i)
      for (int32_t& end : expected[i])
        end += shift.Delta;
    // One field read between shifts folds in what it has so far.
    EXPECT_EQ(ends(shift.Read), expected[size_t(shift.Read)]);
  }
  expectAll();
  // A field taken out keeps what it had; the later ones, whose indexes now
  // name other places, still read their own shifts.
  fields.ShiftRunIndexesFrom(1, 4);
  for (size_t i = 1; i < expected.size(); ++i)
    for (int32_t& end : expected[i])
      end += 4;
  // The shift by 4 has not been read yet, so taking the field out has to fold it in: field 2
  // started at 20 and moved by 3, -1, 2 and 4, which gives 28.
  std::unique_ptr<TdxField> taken = fields.ExtractAt(2);
  EXPECT_EQ((Ends{taken->Code().Start(), taken->Code().End(), taken->Result().Start(),
                  taken->Result().End()}),
            expected[2]);
  expected.erase(expected.begin() + 2);
  // Place 3 now holds the field that was created as number 4. It started at 40 and ends up at 52.
  fields.ShiftRunIndexesFrom(3, -1);
  for (size_t i = 3; i < expected.size(); ++i)
    for (int32_t& end : expected[i])
      end -= 1;
  expectAll();
}

// Between edits the layout worker and the UI thread read the same fields,
// each read folding in the shifts recorded so far: two readers of one
// field at once both see it moved, once.
TEST(FieldCollectionTest, TwoThreadsReadingShiftedFieldsBothSeeEachShiftOnce) {
  constexpr int32_t count = 64;
  TdxFieldCollectionBase fields(nullptr);
  for (int32_t i = 0; i < count; ++i) {
    auto field = MakeField(4 * i, 4 * i + 1, 4 * i + 2);
    field->SetIndex(i);
    fields.Add(std::move(field));
  }
  const struct { int32_t From, Delta; } edits[] = {{0, 3}, {10, -2}, {63, 5}, {20, 1}, {0, -1}};
  // The sums carry over from round to round, so a shift that is lost or folded in twice stays
  // visible in the checks that follow. In one round the last field moves by 3 - 2 + 5 + 1 - 1 = 6.
  std::vector<int32_t> moved(count, 0);
  // The readers meet at a different field each time: many rounds make it
  // likely that two fold the same one at once.
  for (int32_t round = 0; round < 40; ++round)
    for (const auto& edit : edits) {
      // Shifts are recorded only while no second reader is running: the thread starts after this
      // call and is joined before the next one. Only reads overlap.
      fields.ShiftRunIndexesFrom(edit.From, edit.Delta);
      for (int32_t i = edit.From; i < count; ++i)
        moved[size_t(i)] += edit.Delta;
      // Each reader walks the fields from its own end, so that both meet on
      // fields the other is folding.
      auto read = [&](bool AForward, std::vector<int32_t>& AWrong) {
        for (int32_t k = 0; k < count; ++k) {
          const int32_t i = AForward ? k : count - 1 - k;
          const TdxField* field = fields[i];
          const int32_t start = 4 * i + moved[size_t(i)];
          if (field->Code().Start() != start || field->Code().End() != start + 1 ||
              field->Result().Start() != start + 2 || field->Result().End() != start + 2)
            AWrong.push_back(i);
        }
      };
      // Each reader writes to a list of its own, so the lists need no lock and the checks stay on
      // the main thread.
      std::vector<int32_t> wrongForward, wrongBackward;
      // std::thread copies its arguments, so std::ref is needed for the results to reach
      // wrongBackward.
      std::thread other(read, false, std::ref(wrongBackward));
      read(true, wrongForward);
      other.join();
      // The streamed part is evaluated only when the check fails, so front() is not called on an
      // empty list.
      EXPECT_TRUE(wrongForward.empty()) << "first wrong field " << wrongForward.front();
      EXPECT_TRUE(wrongBackward.empty()) << "first wrong field " << wrongBackward.front();
    }
}

TEST(FieldRunsTest, CopiedMarksKeepTheirKindAndFormatting) {
  auto source = Construct<SimpleTestModel>();
  SimpleTestPieceTable* from = source->MainTable();
  from->AddParagraph({u"0123"});
  TdxField* field = from->CreateFieldWithResult(2, 3, 1, false);
  // Bold is set on the three marks so that a copy which lost its formatting can be told from a
  // good one.
  for (int32_t i : {field->Code().Start(), field->Code().End(), field->Result().End()})
    from->Runs()->GetItem(i)->CharacterProperties()->SetFontBold(true);
  auto target = Construct<SimpleTestModel>();
  SimpleTestPieceTable* to = target->MainTable();
  to->AddParagraph({u"ab"});
  TdxCustomDocumentModelCopyManager manager(from, to, TdxParagraphNumerationCopyOptions::CopyAlways,
                                            TdxFormattingCopyOptions::KeepSourceFormatting);
  const String expected[] = {u"{", u"}", String(1, Char(0x203A))};
  const int32_t marks[] = {field->Code().Start(), field->Code().End(), field->Result().End()};
  for (int32_t k = 0; k < 3; ++k) {
    // Each copy goes in front of the "ab" run, run 1 of the target.
    manager.TargetPosition() = TdxDocumentModelPosition::FromRunStart(to, 1);
    TdxTextRunBase* copy = from->Runs()->GetItem(marks[k])->Copy(&manager);
    // The target position is set anew each time, so every copy lands at run 1 and pushes the
    // earlier ones back. The target ends up with the marks in reverse order, which does not matter
    // here.
    EXPECT_EQ(copy, to->Runs()->GetItem(1));
    EXPECT_EQ(to->GetRunNonEmptyText(1), expected[k]);
    EXPECT_TRUE(copy->CharacterProperties()->FontBold()) << k;
  }
}

TEST(FieldRunsTest, ASymbolRunIsNotCopiedWhereSymbolsCannotBeInserted) {
  auto source = Construct<SimpleTestModel>();
  SimpleTestPieceTable* from = source->MainTable();
  TdxSimpleParagraph* paragraph = from->AddParagraph({u"x"});
  // Replaces the text run "x" in place, so the symbol run sits at index 1, where the copy below
  // looks for it.
  from->Runs()->SetItem(1, std::make_unique<TdxFieldSymbolRun>(paragraph, 1, 1));
  auto target = Construct<SimpleTestModel>();
  SimpleTestPieceTable* to = target->MainTable();
  to->AddParagraph({u"ab"});
  TdxCustomDocumentModelCopyManager manager(from, to, TdxParagraphNumerationCopyOptions::CopyAlways,
                                            TdxFormattingCopyOptions::KeepSourceFormatting);
  manager.TargetPosition() = TdxDocumentModelPosition::FromRunStart(to, 1);
  // Counted after the paragraph is in, to show that the failed copy leaves no run behind.
  const int32_t runs = to->Runs()->Count();
  EXPECT_THROW(from->Runs()->GetItem(1)->Copy(&manager), ENotImplemented);
  EXPECT_EQ(to->Runs()->Count(), runs);
}

} // namespace
} // namespace zendrel::test
