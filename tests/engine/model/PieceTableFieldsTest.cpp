/*
 * Checks how a piece table creates, finds, nests and deletes fields and hyperlinks, and that undo
 * and redo bring the same state back. The base fixture owns the model, reads the document as text
 * with the field marks showing, and compares the field collection with an order and parentage
 * worked out by brute force. One fixture puts field objects straight into the collection to test
 * lookups; the others go through the table's create calls and so through the history. Position 0
 * is the first paragraph's mark, so typed text starts at 1, and a new field adds three marks that
 * push later text along. The random tests use fixed seeds, so a run can be repeated with the same
 * standard library.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldHistoryItems.h"
#include "engine/fields/HyperlinkCalculator.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/VisibleTextFilter.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/TestErrors.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {
namespace {

// The paragraph mark. Expected texts begin with it as well as end with it, because the model
// already holds one empty paragraph before a test adds its own.
const String FieldsCR(1, Char(0x000D));
// The mark that closes a field's result, U+203A. The two marks around the code are plain braces,
// so {12}3 followed by this character is a field with code 12 and result 3.
const String ResultEnd(1, Char(0x203A));

// Returns an owning pointer because the table's hyperlink calls take the info over. Without
// AAnchor the anchor is empty.
std::unique_ptr<TdxHyperlinkInfo> Info(const String& AUri, const String& AAnchor = String()) {
  auto result = std::make_unique<TdxHyperlinkInfo>();
  result->SetNavigateUri(AUri);
  result->SetAnchor(AAnchor);
  return result;
}

struct PieceTableFieldsTest : ::testing::Test {
  // Declared before Table, whose initializer reads it: members are initialized in declaration
  // order, so swapping the two would use an empty pointer. Table does not own what it points to.
  std::unique_ptr<SimpleTestModel> Model = Construct<SimpleTestModel>();
  SimpleTestPieceTable* Table = Model->MainTable();

  // The document text, marks as their buffer characters.
  String Text() const {
    // Joins the text of every run, whatever the view shows, so the code of a hyperlink that
    // displays its result still appears in the string.
    String result;
    for (int32_t i = 0; i < Table->Runs()->Count(); ++i)
      result += Table->GetRunNonEmptyText(i);
    return result;
  }
  TdxField* Field(int32_t AIndex) const { return Table->Fields()->GetItem(AIndex); }
  int32_t FieldCount() const { return Table->Fields()->Count(); }
  // Every field's index is its position, its parent the innermost field
  // holding it, and its marks are where its intervals say.
  void ExpectConsistentFields() const {
    for (int32_t i = 0; i < FieldCount(); ++i) {
      TdxField* field = Field(i);
      EXPECT_EQ(field->Index(), i);
      // The marks are read from the runs themselves, so intervals that were not shifted after an
      // insertion or deletion fail here even when the collection's order is still right.
      EXPECT_EQ(Table->GetRunNonEmptyText(field->Code().Start()), u"{");
      EXPECT_EQ(Table->GetRunNonEmptyText(field->Code().End()), u"}");
      EXPECT_EQ(Table->GetRunNonEmptyText(field->Result().End()), ResultEnd);
      // Code and result are adjacent: the result begins on the run after the closing brace. An
      // empty result therefore starts on its own end mark.
      EXPECT_EQ(field->Result().Start(), field->Code().End() + 1);
      TdxField* parent = nullptr;
      // A container replaces the current candidate only if the candidate contains it, so the scan
      // ends on the innermost one whatever order the fields come in. With field 0 inside 1 inside
      // 2, field 0 takes 1 first and then refuses 2.
      for (int32_t j = 0; j < FieldCount(); ++j)
        if (Field(j)->ContainsField(field) && (!parent || parent->ContainsField(Field(j))))
          parent = Field(j);
      EXPECT_EQ(field->Parent(), parent) << "field " << i;
      // The collection is ordered by last run, strictly rising, which puts a nested field before
      // the field around it.
      if (i > 0) {
        EXPECT_LT(Field(i - 1)->LastRunIndex(), field->LastRunIndex());
      }
    }
  }
  int32_t LogPositionOfRun(int32_t ARunIndex) const {
    return TdxDocumentModelPosition::FromRunStart(Table, ARunIndex).LogPosition();
  }
  // The range [AStart, AStart + ALength) as a code nests with every field.
  bool NestsWithEveryField(int32_t AStart, int32_t ALength) const {
    // For length 0 this is AStart - 1, and one of the four tests below then holds whatever the
    // position: an empty range is an insertion point and cannot cut through a field.
    const int32_t last = AStart + ALength - 1;
    for (int32_t i = 0; i < FieldCount(); ++i) {
      const int32_t first = LogPositionOfRun(Field(i)->FirstRunIndex());
      const int32_t codeEnd = LogPositionOfRun(Field(i)->Code().End());
      const int32_t end = LogPositionOfRun(Field(i)->LastRunIndex());
      // Four placements are fine: clear of the field, around all of it, strictly between its first
      // two marks, or strictly between the code end and the result end. A range that takes in one
      // mark without the others fits none. For a field with marks at 2, 5 and 13, the range 3..6
      // is rejected because it crosses 5.
      const bool disjoint = last < first || AStart > end;
      const bool around = AStart <= first && last >= end;
      const bool inCode = AStart > first && last < codeEnd;
      const bool inResult = AStart > codeEnd && last < end;
      if (!disjoint && !around && !inCode && !inResult)
        return false;
    }
    return true;
  }
  // Goes back to the state after set-up. Paragraphs added with AddParagraph stay, as they are not
  // in the history.
  void UndoAll() {
    while (Model->History()->CanUndo())
      Model->History()->Undo();
  }
  void RedoAll() {
    while (Model->History()->CanRedo())
      Model->History()->Redo();
  }
};

// ---- Lookups over A (runs 2-10) holding B (runs 4-6) ----

struct FieldLookupTest : PieceTableFieldsTest {
  TdxField* A = nullptr;
  TdxField* B = nullptr;

  // One-character runs 1..16 after the first paragraph's mark (run 0); the
  // field objects are put in place directly, B before A.
  void SetUp() override {
    Table->AddParagraph({u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j", u"k", u"l",
                         u"m", u"n", u"o", u"p"});
    // Added in order of last run, 6 before 10, since AddField only appends. That makes B index 0
    // and A index 1, the numbers the lookup tests expect.
    B = AddField(4, 5, 6);
    A = AddField(2, 7, 10);
    // Direct placement works out no parent, so the link is set by hand. Climbing from B to A
    // depends on it.
    B->SetParent(A);
  }
  // Takes the code's first and last run and the result's last run; the result starts right after
  // the code. The collection owns the field and the returned pointer is only borrowed. The runs
  // under the marks are ordinary letters, so ExpectConsistentFields does not fit fields made this
  // way.
  TdxField* AddField(int32_t ACodeStart, int32_t ACodeEnd, int32_t AResultEnd) {
    auto field = std::make_unique<TdxField>(Table, Table->Fields()->Count());
    field->Code().SetInterval(ACodeStart, ACodeEnd);
    field->Result().SetInterval(ACodeEnd + 1, AResultEnd);
    return Table->Fields()->Add(std::move(field));
  }
  // A field that stays outside the collection, used only for the runs it spans. When it spans a
  // single run, as with 5 and 5, code and result share that run so that the result does not start
  // past its end.
  std::unique_ptr<TdxField> Probe(int32_t AFirst, int32_t ALast) {
    auto field = std::make_unique<TdxField>(Table);
    field->Code().SetInterval(AFirst, AFirst);
    field->Result().SetInterval(AFirst + 1 > ALast ? AFirst : AFirst + 1, ALast);
    return field;
  }
};

TEST_F(FieldLookupTest, RunIndexesFindTheInnermostField) {
  // Fields are named through member pointers and resolved against the fixture in the loop; a null
  // one means no field. The first and last runs belong to their field: 4 and 6 give B, 2 and 10
  // give A.
  const struct {
    int32_t RunIndex;
    TdxField* FieldLookupTest::*Expected;
  } cases[] = {{5, &FieldLookupTest::B},
               {4, &FieldLookupTest::B},
               {6, &FieldLookupTest::B},
               {3, &FieldLookupTest::A},
               {8, &FieldLookupTest::A},
               {2, &FieldLookupTest::A},
               {10, &FieldLookupTest::A},
               {7, &FieldLookupTest::A},
               {11, nullptr},
               {1, nullptr},
               {0, nullptr}};
  for (const auto& c : cases) {
    TdxField* expected = c.Expected ? this->*c.Expected : nullptr;
    EXPECT_EQ(Table->FindFieldByRunIndex(c.RunIndex), expected) << "run " << c.RunIndex;
  }
  // The core search returns the first field whose last run is not before the given run, without
  // asking whether that field starts early enough. Run 1 thus gives 0 although B starts at run 4.
  // Past all fields it returns the complement of the count, here ~2.
  EXPECT_EQ(Table->FindFieldIndexByRunIndexCore(1), 0);
  EXPECT_EQ(Table->FindFieldIndexByRunIndexCore(6), 0);
  EXPECT_EQ(Table->FindFieldIndexByRunIndexCore(8), 1);
  EXPECT_EQ(Table->FindFieldIndexByRunIndexCore(11), ~2);
  // The full lookup also needs the field to hold the run, so run 1, in front of both fields, gives
  // a negative answer where the core search gave 0.
  EXPECT_LT(Table->FindFieldIndexByRunIndex(1), 0);
  // A predicate that rejects B climbs to A.
  EXPECT_EQ(Table->FindFieldIndexByRunIndex(5, [this](const TdxField* f) { return f != B; }), 1);
}

TEST_F(FieldLookupTest, ChildrenAndInsertPlaces) {
  EXPECT_EQ(Table->GetChildFieldIndexes(A), std::vector<int32_t>{0});
  EXPECT_TRUE(Table->GetChildFieldIndexes(B).empty());
  // A non-negative answer is the index of the innermost field holding the probe: runs 5-5 lie in
  // B, runs 8-9 in A only. A complemented answer means no field holds it, as for 12-14 behind both
  // fields and for 1-11 around both.
  EXPECT_EQ(Table->GetInsertIndex(Probe(12, 14).get()), ~2);
  EXPECT_EQ(Table->GetInsertIndex(Probe(5, 5).get()), 0);
  EXPECT_EQ(Table->GetInsertIndex(Probe(8, 9).get()), 1);
  EXPECT_EQ(Table->GetInsertIndex(Probe(1, 11).get()), ~0);
}

TEST_F(FieldLookupTest, HyperlinkLookupsLookAtTheInnermostField) {
  // Infos are keyed by field index, not by field pointer. Key 1 makes A the hyperlink and leaves B
  // plain.
  Table->HyperlinkInfos()->Add(1, Info(u"http://a"));
  EXPECT_TRUE(Table->IsHyperlinkField(A));
  EXPECT_FALSE(Table->IsHyperlinkField(B));
  EXPECT_EQ(Table->GetHyperlinkField(8), A);
  // A plain field nested in a hyperlink hides it; outside every field nil.
  EXPECT_EQ(Table->GetHyperlinkField(5), nullptr);
  EXPECT_EQ(Table->GetHyperlinkField(12), nullptr);
  EXPECT_EQ(Table->GetHyperlinkInfo(A)->NavigateUri(), u"http://a");
  // Compared by address: a plain field gets the shared empty info, never null, so callers may read
  // the result without a check.
  EXPECT_EQ(Table->GetHyperlinkInfo(B), &TdxHyperlinkInfo::Empty());
  EXPECT_EQ(Table->GetHyperlinkFields(0, 16), std::vector<TdxField*>{A});
  // Unlike GetHyperlinkField(5), the range lookup is not stopped by the plain field B: it looks at
  // every field that meets the run and still finds A.
  EXPECT_EQ(Table->GetHyperlinkFields(5, 5), std::vector<TdxField*>{A});
  EXPECT_TRUE(Table->GetHyperlinkFields(12, 16).empty());
}

// Guards against a range that starts inside an outer hyperlink losing the
// hyperlinks nested in it, and against a hyperlink that lies wholly past
// the range's end being listed because its container reaches into it.
TEST_F(FieldLookupTest, HyperlinkFieldsAreExactlyThoseTouchingTheRange) {
  // The fields now span runs 4-6 (B), 2-10 (A) and 12-14 (C), with run 11 free between A and C.
  TdxField* C = AddField(12, 13, 14);
  for (int32_t index : {0, 1, 2})
    Table->HyperlinkInfos()->Add(index, Info(u"http://" + IntToStr(index)));
  // A field belongs in the list when it starts no later than the range's end and ends no earlier
  // than its start. Runs 9-12 meet A and C but not B, which ended at 6. Results come in collection
  // order, so B stands before A although A starts first.
  const struct {
    int32_t Start, End;
    std::vector<TdxField*> Expected;
  } cases[] = {{3, 5, {B, A}}, {2, 16, {B, A, C}}, {4, 4, {B, A}}, {5, 5, {B, A}},
               {6, 7, {B, A}}, {0, 3, {A}},        {7, 8, {A}},    {9, 12, {A, C}},
               {10, 10, {A}},  {0, 1, {}},         {11, 11, {}},   {11, 16, {C}},
               {15, 16, {}},   {0, 16, {B, A, C}}};
  for (const auto& c : cases)
    EXPECT_EQ(Table->GetHyperlinkFields(c.Start, c.End), c.Expected)
        << "runs " << c.Start << "-" << c.End;
}

TEST_F(FieldLookupTest, RunInfosOfAFieldAndOfItsResult) {
  // Runs 1..16 hold log positions 1..16.
  std::unique_ptr<TdxRunInfo> whole = Table->GetFieldRunInfo(A);
  EXPECT_EQ(whole->Start().LogPosition(), 2);
  EXPECT_EQ(whole->End().LogPosition(), 10);
  // The result's interval is 8..10, but run 10 holds the end mark, so the run info stops at 9.
  std::unique_ptr<TdxRunInfo> result = Table->GetFieldResultRunInfo(A);
  EXPECT_EQ(result->Start().LogPosition(), 8);
  EXPECT_EQ(result->End().LogPosition(), 9);
  EXPECT_EQ(result->End().RunIndex(), 9);
  // An empty result ends before it starts.
  TdxField* empty = AddField(12, 13, 14);
  std::unique_ptr<TdxRunInfo> none = Table->GetFieldResultRunInfo(empty);
  EXPECT_LT(none->End().LogPosition(), none->Start().LogPosition());
}

// ---- Fields made through the history ----

TEST_F(PieceTableFieldsTest, CreatedFieldsNestAndUndoRestoresTheCollection) {
  Table->AddParagraph({u"0123456789"});
  // Positions 1..10 hold the digits.
  TdxField* inner = Table->CreateField(3, 2, false);
  EXPECT_EQ(Text(), FieldsCR + u"01{23}" + ResultEnd + u"456789" + FieldsCR);
  EXPECT_TRUE(inner->IsCodeView());
  // The outer field's code holds the inner field; it goes after its child.
  TdxField* outer = Table->CreateField(1, 7, false);
  EXPECT_EQ(Text(), FieldsCR + u"{01{23}" + ResultEnd + u"}" + ResultEnd + u"456789" + FieldsCR);
  ASSERT_EQ(FieldCount(), 2);
  EXPECT_EQ(Field(0), inner);
  EXPECT_EQ(Field(1), outer);
  EXPECT_EQ(inner->Parent(), outer);
  ExpectConsistentFields();
  // A field after both.
  Table->CreateField(13, 1, false);
  ExpectConsistentFields();
  const String full = Text();
  UndoAll();
  EXPECT_EQ(FieldCount(), 0);
  EXPECT_EQ(Text(), FieldsCR + u"0123456789" + FieldsCR);
  RedoAll();
  EXPECT_EQ(Text(), full);
  ASSERT_EQ(FieldCount(), 3);
  ExpectConsistentFields();
}

// Random properly nested fields keep the collection ordered, indexed and
// parented, and undo and redo replay all of it.
TEST_F(PieceTableFieldsTest, RandomNestedFieldsSurviveUndoAndRedo) {
  Table->AddParagraph({u"abcdefghijklmnopqrst"});
  // Records run indexes, not pointers, so that the fields after a redo can be compared with those
  // before the undo.
  auto shape = [&] {
    std::vector<std::pair<int32_t, int32_t>> result;
    for (int32_t i = 0; i < FieldCount(); ++i)
      result.emplace_back(Field(i)->FirstRunIndex(), Field(i)->LastRunIndex());
    return result;
  };
  std::mt19937 random(20261216);
  const String original = Text();
  int32_t created = 0;
  for (int32_t step = 0; step < 200 && created < 25; ++step) {
    // Read again at each step because a new field lengthens the document. This is the position of
    // the last paragraph mark; start is at least 1 and length at most end - start, so neither
    // paragraph mark is ever taken into a field.
    const int32_t end = Table->DocumentEndLogPosition();
    const int32_t start = std::uniform_int_distribution<int32_t>(1, end - 1)(random);
    const int32_t length =
        std::uniform_int_distribution<int32_t>(0, std::min(8, end - start))(random);
    // CreateField refuses a range that cuts through a field, so such picks are skipped here. That
    // is also why the loop is bounded by tries as well as by fields created.
    if (!NestsWithEveryField(start, length))
      continue;
    Table->CreateField(start, length, false);
    ++created;
    ExpectConsistentFields();
  }
  EXPECT_EQ(FieldCount(), created);
  const String full = Text();
  const auto fields = shape();
  UndoAll();
  EXPECT_EQ(Text(), original);
  EXPECT_EQ(FieldCount(), 0);
  RedoAll();
  EXPECT_EQ(Text(), full);
  EXPECT_EQ(shape(), fields);
  ExpectConsistentFields();
}

// Random edits of fields and hyperlinks: every hyperlink keeps its own info,
// no plain field gets one, and each undo returns to the state before.
TEST_F(PieceTableFieldsTest, RandomHyperlinkEditsKeepEachInfoWithItsField) {
  Table->AddParagraph({u"abcdefghijklmnopqrstuvwxyz"});
  // Holds run indexes and addresses instead of field pointers, so two snapshots stay comparable
  // after fields have left the collection.
  struct TState {
    String Text;
    std::vector<std::tuple<int32_t, int32_t, String>> Fields;
    bool operator==(const TState&) const = default;
  };
  auto state = [&] {
    TState result{Text(), {}};
    for (int32_t i = 0; i < FieldCount(); ++i)
      result.Fields.emplace_back(Field(i)->FirstRunIndex(), Field(i)->LastRunIndex(),
                                 Table->GetHyperlinkInfo(Field(i))->NavigateUri());
    return result;
  };
  std::mt19937 random(1216);
  auto pick = [&](int32_t AFrom, int32_t ATo) {
    return std::uniform_int_distribution<int32_t>(AFrom, ATo)(random);
  };
  std::vector<TState> before;
  const TState initial = state();
  // Only ever goes up, also across undo, so no two hyperlinks made here share an address. An info
  // that ended up on two fields would show as a repeated one.
  int32_t uri = 0;
  for (int32_t step = 0; step < 300; ++step) {
    const int32_t action = pick(0, 9);
    const TState current = state();
    // Holds one snapshot per edit, which works because each edit below is a single history step:
    // one Undo must land exactly on the newest snapshot.
    if (action == 0 && !before.empty()) {
      Model->History()->Undo();
      ASSERT_EQ(state(), before.back()) << "undo at step " << step;
      before.pop_back();
      continue;
    }
    // Of the ten equally likely actions, 1 removes a field, 2 deletes it but keeps its result, 3
    // to 6 make a hyperlink and 7 to 9 a plain field. With no field to remove, 0 to 2 make a
    // hyperlink too.
    if (action <= 2 && FieldCount() > 0) {
      TdxField* field = Field(pick(0, FieldCount() - 1));
      if (action == 1)
        Table->RemoveField(field);
      else
        Table->DeleteFieldWithoutResult(field);
    } else {
      const int32_t end = Table->DocumentEndLogPosition();
      const int32_t start = pick(1, end - 1);
      const int32_t length = pick(0, std::min(6, end - start));
      if (!NestsWithEveryField(start, length))
        continue;
      if (action <= 6)
        Table->CreateHyperlinkField(start, length, Info(u"u" + IntToStr(++uri)), false);
      else
        Table->CreateField(start, length, false);
    }
    // Pushed only once the edit has happened. A skipped pick adds no history step, so a snapshot
    // for it would put the list out of step with the history.
    before.push_back(current);
    ExpectConsistentFields();
    // A plain field answers the empty info; hyperlinks keep distinct infos.
    const TState now = state();
    // Plain fields read as an empty address and are passed over; the others are compared pair by
    // pair.
    for (size_t i = 0; i < now.Fields.size(); ++i) {
      if (std::get<2>(now.Fields[i]).empty())
        continue;
      for (size_t j = i + 1; j < now.Fields.size(); ++j)
        EXPECT_NE(std::get<2>(now.Fields[i]), std::get<2>(now.Fields[j])) << "step " << step;
    }
  }
  const TState last = state();
  UndoAll();
  EXPECT_EQ(state(), initial);
  RedoAll();
  EXPECT_EQ(state(), last);
}

TEST_F(PieceTableFieldsTest, CreateFieldRefusesPositionsOutsideTheDocument) {
  Table->AddParagraph({u"ab"});
  EXPECT_EQ(MessageOf([&] { Table->CreateField(-1, 1, false); }),
            u"'-1' is not a valid value for 'logPosition'");
  // The second argument is the position just past the code. A code that starts at 1 cannot end at
  // 0, and the message blames the end, not the start.
  EXPECT_EQ(MessageOf([&] { Table->CreateFieldWithResult(1, 0, 1, false); }),
            u"'0' is not a valid value for 'endCode'");
  EXPECT_EQ(FieldCount(), 0);
  // Adding the paragraph leaves no history item, so something to undo here could only come from
  // the refused calls.
  EXPECT_FALSE(Model->History()->CanUndo());
}

TEST_F(PieceTableFieldsTest, ACodeReachingPastTheEndStopsThere) {
  Table->AddParagraph({u"ab"});
  // The length is cut back to the two letters in front of the paragraph mark, which stays outside
  // the field. Too great a length is no error, unlike a start outside the document.
  Table->CreateField(1, 100, false);
  EXPECT_EQ(Text(), FieldsCR + u"{ab}" + ResultEnd + FieldsCR);
  EXPECT_EQ(Model->History()->Count(), 1);
  Model->History()->Undo();
  EXPECT_EQ(Text(), FieldsCR + u"ab" + FieldsCR);
  EXPECT_EQ(FieldCount(), 0);
}

// Guards against a new field taking in only part of another: its marks would
// interleave with the other's, the collection would lose its order by last
// run (so lookups miss fields), and deleting one field would delete marks of
// the other.
struct PartlyOverlappingFieldTest : PieceTableFieldsTest {
  // F = {12}3{45}6> with G = {45}> in its result:
  // positions 1 "0", 2 "{" F, 3 "1", 4 "2", 5 "}" F, 6 "3", 7 "{" G, 8 "4",
  // 9 "5", 10 "}" G, 11 ">" G, 12 "6", 13 ">" F, 14 "7", 15 "8", 16 "9".
  void SetUp() override {
    Table->AddParagraph({u"0123456789"});
    // The code runs from 2 up to but not including 4, the digits 1 and 2, and the next four
    // characters, 3456, become the result.
    Table->CreateFieldWithResult(2, 4, 4, false);
    // F's code marks have moved the digit 4 from position 5 to 7, so the range covers 45 inside
    // F's result.
    Table->CreateField(7, 2, false);
    ASSERT_EQ(Text(), FieldsCR + u"0{12}3{45}" + ResultEnd + u"6" + ResultEnd + u"789" + FieldsCR);
  }
  std::vector<std::pair<int32_t, int32_t>> Shape() const {
    std::vector<std::pair<int32_t, int32_t>> result;
    for (int32_t i = 0; i < FieldCount(); ++i)
      result.emplace_back(Field(i)->FirstRunIndex(), Field(i)->LastRunIndex());
    return result;
  }
};

TEST_F(PartlyOverlappingFieldTest, RangesTakingInPartOfAFieldAreRefused) {
  const String text = Text();
  const auto shape = Shape();
  const int32_t items = Model->History()->Count();
  // Each range takes in some of a field's marks but not all. The message names the argument to
  // blame: length for a single range, endCode when the code cuts a field, resultLength when only
  // the result does. For example, start 1 with code end 2 is fine by itself, but two characters of
  // result, 2..3, take F's opening mark and stop inside its code.
  const struct {
    const char* Name;
    std::function<void(TdxSimplePieceTable*)> Create;
    const char16_t* Message;
  } cases[] = {
      {"from before F into its code", [](auto* T) { T->CreateField(1, 3, false); },
       u"'3' is not a valid value for 'length'"},
      {"from F's code to after F", [](auto* T) { T->CreateField(4, 12, false); },
       u"'12' is not a valid value for 'length'"},
      {"over F's code end", [](auto* T) { T->CreateField(3, 4, false); },
       u"'4' is not a valid value for 'length'"},
      {"from G's code into F's result", [](auto* T) { T->CreateField(9, 4, false); },
       u"'4' is not a valid value for 'length'"},
      {"from F's result to after F", [](auto* T) { T->CreateField(12, 3, false); },
       u"'3' is not a valid value for 'length'"},
      {"a code ending inside F", [](auto* T) { T->CreateFieldWithResult(1, 3, 20, false); },
       u"'3' is not a valid value for 'endCode'"},
      {"a code ending inside G's code", [](auto* T) { T->CreateFieldWithResult(6, 9, 1, false); },
       u"'9' is not a valid value for 'endCode'"},
      {"a result ending inside F", [](auto* T) { T->CreateFieldWithResult(1, 2, 2, false); },
       u"'2' is not a valid value for 'resultLength'"},
      {"a hyperlink result from F's result to after F",
       [](auto* T) { T->CreateHyperlinkField(12, 3, Info(u"http://x"), false); },
       u"'3' is not a valid value for 'length'"},
      {"a hyperlink over G's start",
       [](auto* T) { T->CreateHyperlink(6, 2, Info(u"http://x"), false); },
       u"'2' is not a valid value for 'length'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MessageOf([&] { c.Create(Table); }), c.Message) << c.Name;
    // A refusal must come before any change: text, fields and history are as they were, and no
    // transaction is left open that would swallow later edits.
    EXPECT_EQ(Text(), text) << c.Name;
    EXPECT_EQ(Shape(), shape) << c.Name;
    EXPECT_EQ(Model->History()->Count(), items) << c.Name;
    EXPECT_EQ(Model->History()->TransactionLevel(), 0) << c.Name;
  }
}

TEST_F(PartlyOverlappingFieldTest, RangesAroundInsideOrBesideFieldsStayAllowed) {
  const String text = Text();
  const auto shape = Shape();
  // The counterparts that must pass. Start 1 with length 14 covers 1..14 and so all of F, which
  // ends at 13. Length 0 is allowed even right before a mark, at 2, 5 or 13, since nothing is cut.
  // Length 100 from 14 is cut back at the document's end.
  const struct {
    const char* Name;
    std::function<void(TdxSimplePieceTable*)> Create;
  } cases[] = {
      {"around F", [](auto* T) { T->CreateField(1, 14, false); }},
      {"around F, code ends after it", [](auto* T) { T->CreateFieldWithResult(2, 14, 2, false); }},
      {"G in the code, inside F's result",
       [](auto* T) { T->CreateFieldWithResult(6, 12, 1, false); }},
      {"F in the result", [](auto* T) { T->CreateFieldWithResult(1, 2, 13, false); }},
      {"inside F's code", [](auto* T) { T->CreateField(3, 2, false); }},
      {"around G inside F's result", [](auto* T) { T->CreateField(6, 7, false); }},
      {"inside G's code", [](auto* T) { T->CreateField(8, 2, false); }},
      {"empty, in front of F's code end", [](auto* T) { T->CreateField(5, 0, false); }},
      {"empty, in front of F", [](auto* T) { T->CreateField(2, 0, false); }},
      {"empty, in front of F's result end", [](auto* T) { T->CreateField(13, 0, false); }},
      {"after F", [](auto* T) { T->CreateField(14, 2, false); }},
      {"reaching past the end", [](auto* T) { T->CreateField(14, 100, false); }},
      {"a hyperlink over G", [](auto* T) { T->CreateHyperlink(6, 7, Info(u"http://x"), false); }},
  };
  for (const auto& c : cases) {
    c.Create(Table);
    EXPECT_EQ(FieldCount(), 3) << c.Name;
    ExpectConsistentFields();
    // One undo per case is enough, the full hyperlink included, and it resets the document so that
    // the positions hold for the next case.
    Model->History()->Undo();
    EXPECT_EQ(Text(), text) << c.Name;
    EXPECT_EQ(Shape(), shape) << c.Name;
  }
}

// Random ranges: those that would take in part of a field are refused and
// the rest nest, and the hyperlinks of every run range are those whose runs
// meet it.
TEST_F(PieceTableFieldsTest, RandomRangesNestOrAreRefusedAndHyperlinkListsMatch) {
  Table->AddParagraph({u"abcdefghijklmnopqrstuvwxyz"});
  std::mt19937 random(16122026);
  auto pick = [&](int32_t AFrom, int32_t ATo) {
    return std::uniform_int_distribution<int32_t>(AFrom, ATo)(random);
  };
  int32_t refused = 0;
  for (int32_t step = 0; step < 120; ++step) {
    const int32_t end = Table->DocumentEndLogPosition();
    const int32_t start = pick(1, end - 1);
    // No nesting filter here, unlike in the other random tests: cutting ranges are meant to reach
    // the table and be refused.
    const int32_t length = pick(0, std::min(12, end - start));
    const String text = Text();
    const int32_t count = FieldCount();
    try {
      if (pick(0, 2) == 0)
        Table->CreateField(start, length, false);
      else
        Table->CreateHyperlinkField(start, length, Info(u"u" + IntToStr(step)), false);
    } catch (const EdxRichEditException&) {
      ++refused;
      EXPECT_EQ(Text(), text);
      EXPECT_EQ(FieldCount(), count);
    }
    ExpectConsistentFields();
  }
  // Guards against an empty success: the seed must have produced both refusals and enough fields
  // for the checks to mean something.
  EXPECT_GT(refused, 0);
  EXPECT_GT(FieldCount(), 10);
  const int32_t runs = Table->Runs()->Count();
  // Tries every run range against a plain overlap test over all fields. The expected list is built
  // in collection order, so the order is checked along with the contents.
  for (int32_t first = 0; first < runs; ++first)
    for (int32_t last = first; last < runs; ++last) {
      std::vector<TdxField*> expected;
      for (int32_t i = 0; i < FieldCount(); ++i)
        if (Table->IsHyperlinkField(Field(i)) && Field(i)->FirstRunIndex() <= last &&
            Field(i)->LastRunIndex() >= first)
          expected.push_back(Field(i));
      ASSERT_EQ(Table->GetHyperlinkFields(first, last), expected) << first << "-" << last;
    }
}

TEST_F(PieceTableFieldsTest, DeleteFieldWithoutResultKeepsTheResultText) {
  Table->AddParagraph({u"0123456789"});
  TdxField* field = Table->CreateFieldWithResult(2, 4, 3, false);
  EXPECT_EQ(Text(), FieldsCR + u"0{12}345" + ResultEnd + u"6789" + FieldsCR);
  const String withField = Text();
  // The code 12 goes together with all three marks; the result 345 stays in place as ordinary
  // text.
  Table->DeleteFieldWithoutResult(field);
  EXPECT_EQ(Text(), FieldsCR + u"0345" + u"6789" + FieldsCR);
  EXPECT_EQ(FieldCount(), 0);
  Model->History()->Undo();
  EXPECT_EQ(Text(), withField);
  ASSERT_EQ(FieldCount(), 1);
  ExpectConsistentFields();
}

// Guards against a field nested in the deleted code staying in the
// collection over runs that were deleted.
TEST_F(PieceTableFieldsTest, DeleteFieldWithoutResultTakesTheFieldsOfItsCodeAlong) {
  Table->AddParagraph({u"0123456789"});
  // Wraps the digit 2, so its marks take positions 3, 5 and 6. The outer code 2..7 below then
  // reads 1{2}›3, and its result is the 4 at position 8.
  Table->CreateField(3, 1, false);
  // The outer code holds the inner field; one character of result follows.
  TdxField* outer = Table->CreateFieldWithResult(2, 8, 1, false);
  // A field behind the deleted one, to see that a survivor is renumbered from index 2 to 0 and its
  // intervals moved back.
  Table->CreateField(Table->DocumentEndLogPosition() - 1, 1, false);
  ASSERT_EQ(FieldCount(), 3);
  ASSERT_EQ(Field(0)->Parent(), outer);
  const String withFields = Text();
  Table->DeleteFieldWithoutResult(outer);
  ASSERT_EQ(FieldCount(), 1);
  ExpectConsistentFields();
  EXPECT_EQ(Text(), FieldsCR + u"04" + u"5678{9}" + ResultEnd + FieldsCR);
  Model->History()->Undo();
  EXPECT_EQ(Text(), withFields);
  ASSERT_EQ(FieldCount(), 3);
  ExpectConsistentFields();
}

TEST_F(PieceTableFieldsTest, TogglesAreUndoableAndRecordNothingWhenNothingChanges) {
  Table->AddParagraph({u"0123456789"});
  TdxField* field = Table->CreateField(2, 2, false);
  const int32_t items = Model->History()->Count();
  // A new field already shows its code, so asking for code view changes nothing and must not leave
  // an empty undo step.
  Table->ToggleAllFieldCodes(true);
  EXPECT_EQ(Model->History()->Count(), items);
  Table->ToggleAllFieldCodes(false);
  EXPECT_FALSE(field->IsCodeView());
  Table->ToggleFieldLocked(field);
  EXPECT_TRUE(field->Locked());
  // The first undo takes back the lock, the second the switch of view.
  Model->History()->Undo();
  Model->History()->Undo();
  EXPECT_TRUE(field->IsCodeView());
  EXPECT_FALSE(field->Locked());
}

TEST_F(PieceTableFieldsTest, DisableUpdateIsUndoableOnlyInACollection) {
  Table->AddParagraph({u"0123456789"});
  TdxField* field = Table->CreateField(2, 2, false);
  field->SetDisableUpdate(true);
  EXPECT_TRUE(field->DisableUpdate());
  Model->History()->Undo();
  EXPECT_FALSE(field->DisableUpdate());
  // Built on the table but never added to its collection. The flag still changes, but no history
  // item is written.
  TdxField loose(Table);
  const int32_t items = Model->History()->Count();
  loose.SetDisableUpdate(true);
  EXPECT_TRUE(loose.DisableUpdate());
  EXPECT_EQ(Model->History()->Count(), items);
}

// ---- Hyperlinks ----

struct HyperlinkTest : PieceTableFieldsTest {
  // Positions 1..10 hold the digits.
  void SetUp() override { Table->AddParagraph({u"0123456789"}); }

  int32_t HyperlinkStyle() const {
    return Model->CharacterStyles()->GetStyleIndexByName(u"Hyperlink");
  }
  // The runs holding log positions AFrom..ATo.
  std::vector<TdxTextRunBase*> RunsAt(int32_t AFrom, int32_t ATo) const {
    std::vector<TdxTextRunBase*> result;
    for (int32_t i = 0; i < Table->Runs()->Count(); ++i) {
      const int32_t start = TdxDocumentModelPosition::FromRunStart(Table, i).LogPosition();
      if (start >= AFrom && start <= ATo)
        result.push_back(Table->Runs()->GetItem(i));
    }
    return result;
  }
};

TEST_F(HyperlinkTest, CreateHyperlinkPlacesTheMarksAndShowsTheResult) {
  const int32_t p = 3;
  const String instruction = u"HYPERLINK \"http://x\"";
  // 20 characters here. With p = 3 the opening brace is at 3, the instruction at 4..23, the code
  // end at 24, the five result characters at 25..29 and the end mark at 30, which is p + n + 7.
  const int32_t n = int32_t(instruction.size());
  Table->CreateHyperlink(p, 5, Info(u"http://x"), false);
  ASSERT_EQ(FieldCount(), 1);
  TdxField* field = Field(0);
  EXPECT_EQ(Text(), FieldsCR + u"01{" + instruction + u"}23456" + ResultEnd + u"789" + FieldsCR);
  auto logPositionOf = [&](int32_t ARunIndex) {
    return TdxDocumentModelPosition::FromRunStart(Table, ARunIndex).LogPosition();
  };
  EXPECT_EQ(logPositionOf(field->Code().Start()), p);
  EXPECT_EQ(logPositionOf(field->Code().End()), p + n + 1);
  EXPECT_EQ(logPositionOf(field->Result().End()), p + n + 7);
  EXPECT_FALSE(field->IsCodeView());
  // The result shows in the "Hyperlink" style, the code does not.
  ASSERT_GE(HyperlinkStyle(), 0);
  // Stops before the result's end mark, so only the text between the marks is checked.
  for (int32_t i = field->Result().Start(); i < field->Result().End(); ++i)
    EXPECT_EQ(Table->Runs()->GetItem(i)->CharacterStyleIndex(), HyperlinkStyle());
  EXPECT_EQ(Table->Runs()->GetItem(field->Code().Start() + 1)->CharacterStyleIndex(), 0);
  EXPECT_EQ(Table->HyperlinkInfos()->Count(), 1);
  EXPECT_EQ(Table->HyperlinkInfos()->FieldIndexes(), std::vector<int32_t>{0});
  EXPECT_EQ(Table->GetHyperlinkInfo(field)->NavigateUri(), u"http://x");
}

TEST_F(HyperlinkTest, DeleteHyperlinkLeavesTheResultAndUndoBringsItBack) {
  Table->CreateHyperlink(3, 5, Info(u"http://x"), false);
  const String linked = Text();
  // The result takes the code start mark's look where the style set one.
  Table->Runs()->GetItem(Field(0)->Code().Start())->CharacterProperties()->SetForeColor(0xFF00FF00);
  Table->DeleteHyperlink(Field(0));
  EXPECT_EQ(Text(), FieldsCR + u"0123456789" + FieldsCR);
  // The style is gone, yet the colour given to the opening mark is now on the former result text.
  for (TdxTextRunBase* run : RunsAt(3, 7)) {
    EXPECT_EQ(run->CharacterStyleIndex(), 0);
    EXPECT_EQ(run->GetMergedCharacterProperties()->Info()->ForeColor(), 0xFF00FF00u);
  }
  EXPECT_EQ(FieldCount(), 0);
  // Removing the field must unmap its key too; otherwise the next field to get index 0 would turn
  // into a hyperlink.
  EXPECT_FALSE(Table->HyperlinkInfos()->IsHyperlink(0));
  Model->History()->Undo();
  EXPECT_EQ(Text(), linked);
  ASSERT_EQ(FieldCount(), 1);
  EXPECT_TRUE(Table->IsHyperlinkField(Field(0)));
  EXPECT_EQ(Table->GetHyperlinkInfo(Field(0))->NavigateUri(), u"http://x");
  Model->History()->Redo();
  EXPECT_EQ(Text(), FieldsCR + u"0123456789" + FieldsCR);
  EXPECT_FALSE(Table->HyperlinkInfos()->IsHyperlink(0));
}

TEST_F(HyperlinkTest, UndoAndRedoOfCreationRestoreFieldsAndInfos) {
  Table->CreateHyperlink(3, 5, Info(u"http://x"), false);
  const String linked = Text();
  TdxHyperlinkInfo* info = Table->HyperlinkInfos()->GetItem(0);
  UndoAll();
  EXPECT_EQ(Text(), FieldsCR + u"0123456789" + FieldsCR);
  EXPECT_EQ(FieldCount(), 0);
  EXPECT_TRUE(Table->HyperlinkInfos()->FieldIndexes().empty());
  RedoAll();
  EXPECT_EQ(Text(), linked);
  ASSERT_EQ(FieldCount(), 1);
  EXPECT_FALSE(Field(0)->IsCodeView());
  // Compares pointers: redo maps the same info object again, not a copy.
  EXPECT_EQ(Table->HyperlinkInfos()->GetItem(0), info);
}

// Making and removing a hyperlink are one step each for the user, also when
// the caller opens no batch of its own.
TEST_F(HyperlinkTest, CreatingAndDeletingAHyperlinkAreOneUndoStepEach) {
  struct TState {
    String Text;
    std::vector<int32_t> Styles; // per character
    std::vector<std::tuple<int32_t, int32_t, bool>> Fields;
    std::vector<int32_t> Infos;
    bool operator==(const TState&) const = default;
  };
  auto state = [&] {
    TState result{Text(), {}, {}, Table->HyperlinkInfos()->FieldIndexes()};
    // Repeats each run's style index once per character, so text that is merely cut into different
    // runs gives the same list of styles.
    for (int32_t i = 0; i < Table->Runs()->Count(); ++i)
      result.Styles.insert(result.Styles.end(), size_t(Table->Runs()->GetItem(i)->Length()),
                           Table->Runs()->GetItem(i)->CharacterStyleIndex());
    for (int32_t i = 0; i < FieldCount(); ++i)
      result.Fields.emplace_back(Field(i)->FirstRunIndex(), Field(i)->LastRunIndex(),
                                 Field(i)->IsCodeView());
    return result;
  };
  const TState plain = state();
  Table->CreateHyperlink(3, 5, Info(u"http://x"), false);
  // Text, marks, field, info and style changes all fall into a single history item. Undoing only
  // some of them would leave a half-built hyperlink.
  EXPECT_EQ(Model->History()->Count(), 1);
  const TState linked = state();
  Model->History()->Undo();
  EXPECT_EQ(state(), plain);
  EXPECT_FALSE(Model->History()->CanUndo());
  Model->History()->Redo();
  EXPECT_EQ(state(), linked);
  EXPECT_FALSE(Model->History()->CanRedo());

  Table->DeleteHyperlink(Field(0));
  EXPECT_EQ(Model->History()->Count(), 2);
  const TState unlinked = state();
  Model->History()->Undo();
  EXPECT_EQ(state(), linked);
  Model->History()->Undo();
  EXPECT_EQ(state(), plain);
  RedoAll();
  EXPECT_EQ(state(), unlinked);
}

// Guards the redo that failed with "Duplicates not allowed" because the undo
// left the index mapped to nil.
TEST_F(HyperlinkTest, UndoingAnInfoInsertionUnmapsTheIndex) {
  Table->CreateField(2, 2, false);
  Table->InsertHyperlinkInfo(0, Info(u"http://x"));
  // Takes back only the info insertion. The field came from an earlier step and stays, so Field(0)
  // can still be asked.
  Model->History()->Undo();
  EXPECT_FALSE(Table->HyperlinkInfos()->IsHyperlink(0));
  EXPECT_FALSE(Table->IsHyperlinkField(Field(0)));
  Model->History()->Redo();
  EXPECT_EQ(Table->GetHyperlinkInfo(Field(0))->NavigateUri(), u"http://x");
}

// Guards against a removed hyperlink's entry moving onto the field before it
// when the later keys shift down.
TEST_F(HyperlinkTest, RemovingAHyperlinkHandsItsInfoToNoOtherField) {
  // Index 0 is this plain field, 1 the hyperlink to h and 2 the one to k. Removing 1 must drop its
  // key and move k's from 2 to 1; if the removed key were shifted down as well, it would land on
  // this field at 0.
  TdxField* plain = Table->CreateField(1, 1, false);
  Table->CreateHyperlinkField(8, 2, Info(u"http://h"), false);
  Table->CreateHyperlinkField(Table->DocumentEndLogPosition() - 1, 1, Info(u"http://k"), false);
  ASSERT_EQ(FieldCount(), 3);
  Table->RemoveField(Field(1));
  ASSERT_EQ(FieldCount(), 2);
  EXPECT_FALSE(Table->IsHyperlinkField(plain));
  EXPECT_EQ(Table->GetHyperlinkInfo(Field(1))->NavigateUri(), u"http://k");
  EXPECT_EQ(Table->HyperlinkInfos()->FieldIndexes(), std::vector<int32_t>{1});
  Model->History()->Undo();
  ASSERT_EQ(FieldCount(), 3);
  EXPECT_FALSE(Table->IsHyperlinkField(plain));
  EXPECT_EQ(Table->GetHyperlinkInfo(Field(1))->NavigateUri(), u"http://h");
  EXPECT_EQ(Table->GetHyperlinkInfo(Field(2))->NavigateUri(), u"http://k");
  ExpectConsistentFields();
}

TEST_F(HyperlinkTest, ReplacingAnInfoIsUndoable) {
  Table->CreateHyperlinkField(3, 2, Info(u"http://a"), false);
  Table->ReplaceHyperlinkInfo(0, Info(u"http://b"));
  EXPECT_EQ(Table->GetHyperlinkInfo(Field(0))->NavigateUri(), u"http://b");
  Model->History()->Undo();
  EXPECT_EQ(Table->GetHyperlinkInfo(Field(0))->NavigateUri(), u"http://a");
  Model->History()->Redo();
  EXPECT_EQ(Table->GetHyperlinkInfo(Field(0))->NavigateUri(), u"http://b");
  // The count covers stored infos, not hyperlinks: there is one field, but the replaced info is
  // kept so that undo can put it back.
  EXPECT_EQ(Table->HyperlinkInfos()->Count(), 2);
}

TEST_F(HyperlinkTest, BadArgumentsRaiseTheInvalidArgumentError) {
  TdxField* plain = Table->CreateField(2, 2, false);
  EXPECT_EQ(MessageOf([&] { Table->DeleteHyperlink(plain); }),
            u"'TdxField' is not a valid value for 'AField'");
  EXPECT_EQ(MessageOf([&] { Table->ApplyHyperlinkStyle(static_cast<TdxRunInfo*>(nullptr), true); }),
            u"'nil' is not a valid value for 'runInfo'");
  EXPECT_EQ(FieldCount(), 1);
}

TEST_F(HyperlinkTest, ReplacingFieldTextRestoresTheViewFlagWhenItFails) {
  TdxField* field = Table->CreateHyperlinkField(3, 2, Info(u"http://a"), false);
  EXPECT_TRUE(field->IsCodeView());
  // The call ends in an exception here, so the lines after it check the clean-up on the error
  // path: the view flag is back and no transaction stays open.
  EXPECT_THROW(Table->ModifyHyperlinkResult(field, u"new"), ENotImplemented);
  EXPECT_TRUE(field->IsCodeView());
  EXPECT_EQ(Model->History()->TransactionLevel(), 0);
}

TEST_F(HyperlinkTest, CalculatorAnswersByRunAndRewindsForEarlierRuns) {
  Table->CreateHyperlinkField(2, 1, Info(u"C:\\a.doc", u"x"), false);
  Table->CreateHyperlinkField(Table->DocumentEndLogPosition() - 1, 1, Info(u"", u""), false);
  TdxField* link = Field(0);
  // The queries below go forward from run 0 to the second hyperlink and then back to the first.
  // That order matters, since only the step back makes the calculator rewind.
  TdxHyperlinkCalculator calculator(Table);
  const int32_t inside = link->Result().Start();
  EXPECT_EQ(calculator.GetUrl(0), u"");
  EXPECT_EQ(calculator.GetUrl(inside), u"file:///C:/a.doc#x");
  // The end mark still counts as part of the hyperlink, while the run just before its first mark,
  // asked for last, does not.
  EXPECT_EQ(calculator.GetAnchor(link->LastRunIndex()), u"x");
  // A path comes as a file URL; the second hyperlink has neither address
  // nor anchor.
  EXPECT_EQ(calculator.GetUrl(Field(1)->FirstRunIndex()), u"");
  EXPECT_EQ(calculator.GetUrl(link->FirstRunIndex()), u"file:///C:/a.doc#x");
  EXPECT_EQ(calculator.GetUrl(link->FirstRunIndex() - 1), u"");
}

TEST_F(HyperlinkTest, TheVisibleTextFilterHidesTheCodeOfAHyperlinkShowingItsResult) {
  Table->CreateHyperlink(3, 5, Info(u"http://x"), false);
  Table->SetShowHiddenText(false);
  TdxVisibleTextFilterBase* filter = Table->VisibleTextFilter();
  TdxField* field = Field(0);
  EXPECT_FALSE(filter->IsRunVisible(field->Code().Start() + 1));
  EXPECT_TRUE(filter->IsRunVisible(field->Result().Start()));
  // The same filter pointer is asked again after the switch, so the filter must follow the field's
  // current view and not an answer it gave earlier.
  Table->ToggleFieldCodes(field);
  EXPECT_TRUE(filter->IsRunVisible(field->Code().Start() + 1));
  EXPECT_FALSE(filter->IsRunVisible(field->Result().Start()));
}

TEST_F(HyperlinkTest, HyperlinkStyleKeepsTheLookOfTheOldStyleExceptWhatItSets) {
  // The result runs carry a style that makes them bold and green.
  auto styleOwned = std::make_unique<TdxCharacterStyle>(Model.get(), nullptr, u"Loud");
  styleOwned->CharacterProperties()->SetFontBold(true);
  styleOwned->CharacterProperties()->SetForeColor(0xFF00FF00);
  // The style collection takes ownership and styleOwned is empty from here on; only the index is
  // used afterwards.
  const int32_t loud = Model->CharacterStyles()->Add(std::move(styleOwned));
  for (TdxTextRunBase* run : RunsAt(1, 10))
    run->SetCharacterStyleIndex(loud);
  Table->CreateHyperlink(3, 5, Info(u"http://x"), false);
  TdxField* field = Field(0);
  for (int32_t i = field->Result().Start(); i < field->Result().End(); ++i) {
    TdxTextRunBase* run = Table->Runs()->GetItem(i);
    EXPECT_EQ(run->CharacterStyleIndex(), HyperlinkStyle());
    std::unique_ptr<TdxMergedCharacterProperties> merged = run->GetMergedCharacterProperties();
    // Bold comes from the replaced style, as the runs now carry the hyperlink style, so it has to
    // be carried over when the styles are switched.
    EXPECT_TRUE(merged->Info()->FontBold());
    // The hyperlink style's colour wins over the old style's.
    EXPECT_EQ(merged->Info()->ForeColor(), 0xFF0000FFu);
    // The colour must come from the style alone. One written on the run itself would override the
    // style and hide later changes to it.
    EXPECT_FALSE(run->CharacterProperties()->UseForeColor());
  }
}

} // namespace
} // namespace zendrel::test
