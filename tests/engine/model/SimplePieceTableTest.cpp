/*
 * Drives the change call-backs of a simple piece table directly and checks the bookkeeping that
 * follows: paragraph positions and run ranges, field intervals, field indexes and hyperlink keys.
 * The call-back tests report changes without editing the runs themselves, so the numbers they pass
 * must fit the state left by the calls before. The fixture builds the model and its main table,
 * and the paragraph tests compare snapshots of all paragraphs before and after. One test reads the
 * log shared through the model to check which listeners are told and in what order. The rest cover
 * run text, clearing and the hidden text filter.
 */
#include "engine/model/SimplePieceTable.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/fields/FieldCollection.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/VisibleTextFilter.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {
namespace {

struct SimplePieceTableTest : ::testing::Test {
  std::unique_ptr<SimpleTestModel> Model = Construct<SimpleTestModel>();
  // Borrowed from Model, so it must be declared after it: members are initialised in declaration
  // order.
  SimpleTestPieceTable* Table = Model->MainTable();

  // Three paragraphs "ab|c" "de" "f" after the first, empty one: runs
  // 0 (mark) | 1 "ab" 2 "c" 3 mark | 4 "de" 5 mark | 6 "f" 7 mark.
  void AddThreeParagraphs() {
    Table->AddParagraph({u"ab", u"c"});
    Table->AddParagraph({u"de"});
    Table->AddParagraph({u"f"});
  }

  // One paragraph's numbers in the order the brace lists below use: log position, length, first
  // run, last run. Both run indexes are inclusive.
  struct TParagraphState {
    int32_t LogPosition, Length, FirstRunIndex, LastRunIndex;
    bool operator==(const TParagraphState&) const = default;
  };
  // Copies the numbers out, so a snapshot taken before a call-back stays as it was when the
  // paragraphs shift.
  std::vector<TParagraphState> ParagraphStates() const {
    std::vector<TParagraphState> result;
    for (int32_t i = 0; i < Table->Paragraphs()->Count(); ++i) {
      TdxSimpleParagraph* p = Table->Paragraphs()->GetItem(i);
      result.push_back({p->LogPosition(), p->Length(), p->FirstRunIndex(), p->LastRunIndex()});
    }
    return result;
  }
};

TEST_F(SimplePieceTableTest, CallBacksReachHooksAndModelInOrder) {
  AddThreeParagraphs();
  TdxSimplePieceTable* t = Table;
  struct TCase {
    const char* Name;
    std::function<void()> Call;
    TLog Expected;
  } cases[] = {
      {"ParagraphInserted",
       [&] { t->OnParagraphInserted(t, 0, 1, 1, nullptr, false, 1, 0); },
       {"intervals:ParagraphInserted", "tables:ParagraphInserted", "model:ParagraphInserted"}},
      {"ParagraphRemoved",
       [&] { t->OnParagraphRemoved(t, 0, 1, 1, 0); },
       {"intervals:ParagraphRemoved", "tables:ParagraphRemoved", "model:ParagraphRemoved"}},
      {"ParagraphMerged",
       [&] { t->OnParagraphMerged(t, 0, 1, 1, 0); },
       {"intervals:ParagraphMerged", "tables:ParagraphMerged", "model:ParagraphMerged"}},
      {"RunInserted",
       [&] { t->OnRunInserted(t, 1, 2, 0, 0); },
       {"intervals:RunInserted", "tables:RunInserted", "model:RunInserted"}},
      {"RunRemoved",
       [&] { t->OnRunRemoved(t, 1, 2, 0, 0); },
       {"intervals:RunRemoved", "tables:RunRemoved", "model:RunRemoved"}},
      {"RunSplit",
       [&] { t->OnRunSplit(t, 1, 1, 1); },
       {"intervals:RunSplit", "tables:RunSplit", "model:RunSplit"}},
      {"RunJoined",
       [&] { t->OnRunJoined(t, 1, 1, 1, 1); },
       {"intervals:RunJoined", "tables:RunJoined", "model:RunJoined"}},
      // A merge reaches the model before the hooks.
      {"RunMerged",
       [&] { t->OnRunMerged(t, 1, 1, 0); },
       {"model:RunMerged", "intervals:RunMerged", "tables:RunMerged"}},
      {"RunUnmerged",
       [&] { t->OnRunUnmerged(t, 1, 1, 0); },
       {"model:RunUnmerged", "intervals:RunUnmerged", "tables:RunUnmerged"}},
      {"FieldInserted",
       [&] { t->OnFieldInserted(t, 0); },
       {"tables:FieldInserted", "model:FieldInserted"}},
      {"FieldRemoved",
       [&] { t->OnFieldRemoved(t, 0); },
       {"tables:FieldRemoved", "model:FieldRemoved"}},
      {"MultipleRunSplit",
       [&] {
         // Begin and end go in one case, because a begin left open would put the later rounds into
         // deferred mode.
         t->OnBeginMultipleRunSplit(t);
         t->OnEndMultipleRunSplit(t);
       },
       {"model:BeginMultipleRunSplit", "model:EndMultipleRunSplit"}},
  };
  // All four combinations run on the same table. The run cases come in pairs that cancel out,
  // insert with remove and split with join, so the run indexes stay valid from round to round.
  for (const bool setContentMode : {false, true})
    for (const bool force : {false, true}) {
      Model->SetForceNotifyStructureChanged(force);
      Model->BeginUpdate();
      // The mode belongs to the deferred changes, so it is set after BeginUpdate and taken back
      // before EndUpdate.
      Model->DeferredChanges()->SetIsSetContentMode(setContentMode);
      for (const TCase& c : cases) {
        Model->Log.clear();
        c.Call();
        // A copy, since the case is used again in the other rounds. With content mode on and no
        // forcing, RunInserted keeps just its "tables:" and "model:" entries, in that order.
        TLog expected = c.Expected;
        // While content is replaced the interval hooks are held back, unless
        // the model forces them.
        if (setContentMode && !force)
          std::erase_if(expected, [](const std::string& e) { return e.starts_with("intervals:"); });
        EXPECT_EQ(Model->Log, expected)
            << c.Name << " setContent=" << setContentMode << " force=" << force;
      }
      Model->DeferredChanges()->SetIsSetContentMode(false);
      Model->EndUpdate();
    }
}

TEST_F(SimplePieceTableTest, RunCallBacksUpdateTheParagraphsAndTheFollowingOnes) {
  AddThreeParagraphs();
  // Each paragraph starts where the one before ends, in both counts: paragraph 1 has 2 + 1
  // characters and a mark, so length 4 from position 1, and paragraph 2 starts at 5 with run 4.
  const std::vector<TParagraphState> initial = {
      {0, 1, 0, 0}, {1, 4, 1, 3}, {5, 3, 4, 5}, {8, 2, 6, 7}};
  ASSERT_EQ(ParagraphStates(), initial);

  // A run of 3 inserted into paragraph 1 at run 2.
  Table->OnRunInserted(Table, 1, 2, 3, 0);
  // Paragraph 1 grows from 4 to 7 characters and ends at run 4. Paragraphs 2 and 3 keep their
  // lengths but move by 3 positions and 1 run; paragraph 0 lies before the change and stays.
  EXPECT_EQ(ParagraphStates(), (std::vector<TParagraphState>{
                                   {0, 1, 0, 0}, {1, 7, 1, 4}, {8, 3, 5, 6}, {11, 2, 7, 8}}));
  Table->OnRunRemoved(Table, 1, 2, 3, 0);
  EXPECT_EQ(ParagraphStates(), initial);
  // A split adds a run but no text; a merge adds text to one run.
  Table->OnRunSplit(Table, 2, 4, 1);
  Table->OnRunMerged(Table, 2, 5, 2);
  EXPECT_EQ(ParagraphStates(), (std::vector<TParagraphState>{
                                   {0, 1, 0, 0}, {1, 4, 1, 3}, {5, 5, 4, 6}, {10, 2, 7, 8}}));
  // Undone in reverse order. The unmerge takes a signed change, -2, whereas OnRunRemoved above
  // takes the removed length as a positive 3.
  Table->OnRunUnmerged(Table, 2, 5, -2);
  Table->OnRunJoined(Table, 2, 4, 1, 1);
  EXPECT_EQ(ParagraphStates(), initial);
}

TEST_F(SimplePieceTableTest, MultipleRunSplitDefersTheShiftsAndEndsLikeSingleSplits) {
  AddThreeParagraphs();
  // Run indexes count the splits already made: paragraph 3 began at run 6, and the two splits in
  // paragraph 1 push it to 8. The paragraphs come in ascending order, as a multiple split demands.
  auto splitAll = [&] {
    Table->OnRunSplit(Table, 1, 1, 1);
    Table->OnRunSplit(Table, 1, 2, 1);
    Table->OnRunSplit(Table, 3, 8, 1);
  };
  splitAll();
  const std::vector<TParagraphState> expected = ParagraphStates();
  EXPECT_EQ(expected, (std::vector<TParagraphState>{
                          {0, 1, 0, 0}, {1, 4, 1, 5}, {5, 3, 6, 7}, {8, 2, 8, 10}}));

  // A fresh model, because the first has its splits already. Table is pointed at it so that the
  // fixture's helpers and splitAll, which captures by reference, work on the new one.
  auto model = Construct<SimpleTestModel>();
  Table = model->MainTable();
  AddThreeParagraphs();
  // Begins nest: after two of them the first end only lowers the count to 1, and the second closes
  // the batch.
  Table->OnBeginMultipleRunSplit(Table);
  Table->OnBeginMultipleRunSplit(Table);
  splitAll();
  // Paragraph 2 lies between two edited paragraphs: it has moved already.
  EXPECT_EQ(ParagraphStates()[2].FirstRunIndex, 6);
  Table->OnEndMultipleRunSplit(Table);
  EXPECT_EQ(Table->MultipleRunSplitCount(), 1);
  Table->OnEndMultipleRunSplit(Table);
  EXPECT_EQ(ParagraphStates(), expected);
  // Paragraph 3 covers positions 8 and 9, so the search by position must still find it once the
  // deferred shifts are applied.
  EXPECT_EQ(Table->Paragraphs()->SearchByLogPosition(9), 3);
}

TEST_F(SimplePieceTableTest, MultipleRunSplitRejectsEditsOutOfOrderAndUnmatchedEnds) {
  AddThreeParagraphs();
  Table->OnBeginMultipleRunSplit(Table);
  Table->OnRunSplit(Table, 2, 4, 1);
  // Paragraph 1 lies before paragraph 2, which was edited last, so the split is refused. The batch
  // stays open and the next end still matches its begin.
  EXPECT_EQ(RaisedMessage([&] { Table->OnRunSplit(Table, 1, 1, 1); }), InternalErrorMessage);
  Table->OnEndMultipleRunSplit(Table);
  EXPECT_EQ(RaisedMessage([&] { Table->OnEndMultipleRunSplit(Table); }), InternalErrorMessage);
}

TEST_F(SimplePieceTableTest, RunChangesShiftTheFieldIntervals) {
  // { code } result as runs: code start 2, code end 4, result 5..7.
  auto addField = [&](int32_t AStart) {
    auto field = std::make_unique<TdxField>();
    field->Code().SetInterval(AStart, AStart + 2);
    field->Result().SetInterval(AStart + 3, AStart + 5);
    // The collection owns the field; the pointer returned is valid until the Clear at the start of
    // the next case.
    return Table->Fields()->Add(std::move(field));
  };
  struct TCase {
    int32_t RunIndex;
    int32_t Delta;
    TdxFieldRunInterval Code;
    TdxFieldRunInterval Result;
    // How often the counters must be cleared: once when the change lies after the code start and
    // up to the code end, otherwise not at all.
    int ClearCounters;
  } cases[] = {
      {8, 1, {2, 4}, {5, 7}, 0},  // after the field
      {7, 1, {2, 4}, {5, 8}, 0},  // at the result end: the result grows
      {5, 1, {2, 4}, {5, 8}, 0},  // at the result start
      {4, 1, {2, 5}, {6, 8}, 1},  // inside the code
      {3, -1, {2, 3}, {4, 6}, 1}, // removed inside the code
      {2, 1, {3, 5}, {6, 8}, 0},  // at the code start: the whole field moves
      {0, -1, {1, 3}, {4, 6}, 0}, // before the field
  };
  // A bound moves when the changed run is at or before it, except for the result start, which
  // moves only together with the code end. So a change at run 5 leaves the result start at 5 and
  // takes its end from 7 to 8.
  for (const TCase& c : cases) {
    Table->Fields()->Clear();
    TdxField* field = addField(2);
    // Reset after the field is added, so that only the shift is counted.
    Table->ClearCountersCount = 0;
    Table->ShiftFieldsRunIndexes(c.RunIndex, c.Delta);
    EXPECT_EQ(field->Code().Start(), c.Code.Start()) << c.RunIndex << "/" << c.Delta;
    EXPECT_EQ(field->Code().End(), c.Code.End()) << c.RunIndex << "/" << c.Delta;
    EXPECT_EQ(field->Result().Start(), c.Result.Start()) << c.RunIndex << "/" << c.Delta;
    EXPECT_EQ(field->Result().End(), c.Result.End()) << c.RunIndex << "/" << c.Delta;
    EXPECT_EQ(Table->ClearCountersCount, c.ClearCounters) << c.RunIndex << "/" << c.Delta;
  }
}

TEST_F(SimplePieceTableTest, FieldCallBacksRenumberFieldsAndRekeyHyperlinks) {
  for (int32_t i = 0; i < 4; ++i) {
    auto field = std::make_unique<TdxField>();
    field->SetIndex(i);
    Table->Fields()->Add(std::move(field));
  }
  // Key 1 is left out, as not every field is a hyperlink. Each address carries its first key,
  // which shows where an info went after rekeying.
  for (int32_t key : {0, 2, 3}) {
    auto info = std::make_unique<TdxHyperlinkInfo>();
    info->SetNavigateUri(u"uri" + String(1, char16_t(u'0' + key)));
    Table->HyperlinkInfos()->Add(key, std::move(info));
  }
  // Field 2 is new: the fields after it move up, infos keyed from 2 on too.
  Table->OnFieldInserted(Table, 2);
  // The call-back expects the new field to be in the collection already: item 2 keeps its index,
  // and renumbering starts at item 3, which goes from 3 to 4.
  EXPECT_EQ(Table->Fields()->GetItem(2)->Index(), 2);
  EXPECT_EQ(Table->Fields()->GetItem(3)->Index(), 4);
  EXPECT_EQ(Table->Fields()->GetItem(1)->Index(), 1);
  EXPECT_EQ(Table->HyperlinkInfos()->GetItem(0)->NavigateUri(), u"uri0");
  EXPECT_FALSE(Table->HyperlinkInfos()->IsHyperlink(2));
  // The infos at 2 and 3 move to 3 and 4. Neither may overwrite the other on the way, though the
  // first one's new key is the second one's old key.
  EXPECT_EQ(Table->HyperlinkInfos()->GetItem(3)->NavigateUri(), u"uri2");
  EXPECT_EQ(Table->HyperlinkInfos()->GetItem(4)->NavigateUri(), u"uri3");

  Table->OnFieldRemoved(Table, 2);
  // On removal the field is taken to be gone already, so item 2 is the first one after it and is
  // itself lowered, from 2 to 1.
  EXPECT_EQ(Table->Fields()->GetItem(2)->Index(), 1);
  EXPECT_EQ(Table->HyperlinkInfos()->GetItem(2)->NavigateUri(), u"uri2");
  EXPECT_EQ(Table->HyperlinkInfos()->GetItem(3)->NavigateUri(), u"uri3");
  EXPECT_EQ(Table->HyperlinkInfos()->Count(), 3);
}

TEST_F(SimplePieceTableTest, TextOfRuns) {
  AddThreeParagraphs();
  EXPECT_EQ(Table->TextBuffer()->ToString(), u"\rabc\rde\rf\r");
  EXPECT_EQ(Table->GetRunText(1), u"ab");
  // Run 3 is a paragraph mark, and each of the three calls renders it differently: as nothing, as
  // a line break of two characters, and as the single character in the buffer.
  EXPECT_EQ(Table->GetRunText(3), u"");
  EXPECT_EQ(Table->GetRunPlainText(3), u"\r\n");
  EXPECT_EQ(Table->GetRunNonEmptyText(3), u"\r");
  // Positions are run index, then offset in the run, and the end is inclusive: the same position
  // twice gives one character, the "e" of "de". Ends in different runs raise the internal error.
  EXPECT_EQ(Table->GetTextFromSingleRun(TdxFormatterPosition::Create(4, 1, 0),
                                        TdxFormatterPosition::Create(4, 1, 0)),
            u"e");
  EXPECT_EQ(RaisedMessage([&] {
              Table->GetTextFromSingleRun(TdxFormatterPosition::Create(1, 0, 0),
                                          TdxFormatterPosition::Create(2, 0, 0));
            }),
            InternalErrorMessage);
}

TEST_F(SimplePieceTableTest, ClearEmptiesEverything) {
  AddThreeParagraphs();
  // A field and an info are added so that each container holds something before Clear. The empty
  // paragraph a new model starts with goes too, hence 0 and not 1.
  Table->Fields()->Add(std::make_unique<TdxField>());
  Table->HyperlinkInfos()->Add(0, std::make_unique<TdxHyperlinkInfo>());
  Table->Clear();
  EXPECT_EQ(Table->Paragraphs()->Count(), 0);
  EXPECT_EQ(Table->Runs()->Count(), 0);
  EXPECT_EQ(Table->Fields()->Count(), 0);
  EXPECT_EQ(Table->HyperlinkInfos()->Count(), 0);
  EXPECT_EQ(Table->TextBuffer()->Length(), 0);
}

TEST_F(SimplePieceTableTest, NoTablesAtThisLevel) {
  EXPECT_EQ(Table->GetTableCore(0), nullptr);
  EXPECT_FALSE(Table->SupportFieldCommonStringFormat());
}

TEST_F(SimplePieceTableTest, ShowHiddenTextInstallsTheMatchingFilter) {
  // No filter exists until the setting is first made. Turning it off later installs the other
  // filter and does not go back to null.
  EXPECT_EQ(Table->VisibleTextFilter(), nullptr);
  Table->SetShowHiddenText(true);
  EXPECT_NE(dynamic_cast<TdxEmptyTextFilter*>(Table->VisibleTextFilter()), nullptr);
  Table->SetShowHiddenText(false);
  EXPECT_NE(dynamic_cast<TdxVisibleTextFilter*>(Table->VisibleTextFilter()), nullptr);
}

} // namespace
} // namespace zendrel::test
