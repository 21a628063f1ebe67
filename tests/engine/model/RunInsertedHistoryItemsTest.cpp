/*
 * Checks that edits made through history items can be undone and redone with the document coming
 * back as it was. HistoryFixture holds a model and builds a small three-paragraph text; the tests
 * edit it, replay the history and compare dumps of the model, or single objects, counts and
 * indexes. A table of edits goes through one shared undo and redo cycle on fresh models, while the
 * other tests pin down notification ids, object identity, index shifts and list counts. In the
 * table, set-up comes before the snapshot and the edit must form a single undo step, because one
 * Undo has to lead back to that snapshot.
 */
#include "engine/model/RunInsertedHistoryItems.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/SectionHistoryItems.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/ParagraphListHistoryItems.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "tests/engine/TestErrors.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"

namespace zendrel::test {
namespace {

// Records the notification id of every run report.
class IdLoggingModel : public TdxDocumentModel {
public:
  explicit IdLoggingModel(ConstructKey AKey) : TdxDocumentModel(AKey, 96, 96) {}
  // Called here because the overrides below and Reports still exist in this body; from the base
  // destructor, virtual calls would no longer reach this class.
  ~IdLoggingModel() override { BeforeDestruction(); }

  std::vector<std::string> Reports;

  void OnRunInserted(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex, int32_t ARunIndex,
                     int32_t ALength, int32_t AHistoryNotificationId) override {
    Reports.push_back("inserted " + std::to_string(AHistoryNotificationId));
    // The base method still has to run, since the override only adds the log entry and the model's
    // own handling lives there.
    TdxDocumentModel::OnRunInserted(APieceTable, AParagraphIndex, ARunIndex, ALength,
                                    AHistoryNotificationId);
  }
  void OnRunRemoved(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex, int32_t ARunIndex,
                    int32_t ALength, int32_t AHistoryNotificationId) override {
    Reports.push_back("removed " + std::to_string(AHistoryNotificationId));
    TdxDocumentModel::OnRunRemoved(APieceTable, AParagraphIndex, ARunIndex, ALength,
                                   AHistoryNotificationId);
  }
};

// The model and the edits the tests make on it.
struct HistoryFixture {
  std::unique_ptr<IdLoggingModel> Model = Construct<IdLoggingModel>();
  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  TdxDocumentHistory* History() const { return Model->History(); }

  // "abc" and "def" in two paragraphs, then the last, empty one.
  void Prepare() {
    // Positions count paragraph marks: "abc" takes 0 to 2 and its mark 3, "def" takes 4 to 6 and
    // its mark 7, which leaves 8 for the mark of the empty paragraph. The positions and run
    // indexes used in the tests rely on this layout.
    Main()->InsertText(0, u"abc", false);
    Main()->InsertParagraph(3, false);
    Main()->InsertText(4, u"def", false);
    Main()->InsertParagraph(7, false);
  }
  // One undo step.
  void InOneStep(const std::function<void()>& AEdit) {
    Model->BeginUpdate();
    AEdit();
    Model->EndUpdate();
  }
  // Items run inside a batch update, as their creators run them.
  template <class TItem>
  void Execute(std::unique_ptr<TItem> AItem) {
    // May be nested in another InOneStep, as the section case does; the inner update must then
    // join the outer step, or a single Undo would not take back the whole edit. The history takes
    // ownership of the item.
    InOneStep([&] { AddAndExecute(History(), std::move(AItem)); });
  }
  // Returns the index of the new list. The abstract list goes in first because the numbering list
  // refers to it by index, which is Count() - 1 only once it has been added.
  int32_t AddList() {
    Model->AddAbstractNumberingListUsingHistory(
        std::make_unique<TdxAbstractNumberingList>(Model.get()));
    Model->AddNumberingListUsingHistory(std::make_unique<TdxNumberingList>(
        Model.get(), Model->AbstractNumberingLists()->Count() - 1));
    return Model->NumberingLists()->Count() - 1;
  }
  TdxFloatingObjectAnchorRun* AnchorAfterA() { return Main()->InsertFloatingObjectAnchor(1); }
  template <class TItem>
  void ChangeCase(int32_t ARunIndex) {
    auto item = std::make_unique<TItem>(Main());
    item->SetRunIndex(ARunIndex);
    Execute(std::move(item));
  }
  // ATo is counted before the anchor is taken out, so on a forward move the anchor ends up one
  // lower than ATo.
  void MoveAnchor(int32_t AFrom, int32_t AFromParagraph, int32_t ATo, int32_t AToParagraph) {
    auto item = std::make_unique<TdxFloatingObjectAnchorRunMovedHistoryItem>(Main());
    item->SetRunIndex(AFrom);
    item->SetParagraphIndex(AFromParagraph);
    item->SetNewRunIndex(ATo);
    item->SetNewParagraphIndex(AToParagraph);
    Execute(std::move(item));
  }
};

struct RunInsertedHistoryItemsTest : ::testing::Test, HistoryFixture {
  void SetUp() override { Prepare(); }
};

// Prepare may be null and runs before the first snapshot, so its own undo steps are not replayed.
// Edit must leave exactly one step. Both take the fixture as a parameter because each run builds
// its own.
struct TEditCase {
  const char* Name;
  std::function<void(HistoryFixture&)> Prepare;
  std::function<void(HistoryFixture&)> Edit;
};

// Each item changes the model, undo gives back the snapshot from before,
// redo the one from after; the model is then freed in the done or the
// undone state, with what the item holds (the sanitizers watch).
TEST_F(RunInsertedHistoryItemsTest, EachItemUndoesAndRedoesToEqualSnapshots) {
  using T = HistoryFixture;
  const TEditCase cases[] = {
      {"layout-dependent text", nullptr,
       [](T& F) {
         F.Main()->InsertLayoutDependentTextRun(
             0, 1, TdxFootNoteNumberResultFormatting::Default().Clone());
       }},
      {"foot note reference",
       [](T& F) {
         // The note must be in the collection before the edit, which refers to it by its index, 0.
         F.Model->FootNotes()->Add(TdxContentTypeBase::Create<TdxFootNote>(F.Model.get()));
       },
       [](T& F) { F.Main()->InsertFootNoteRun(1, 5, 0); }},
      {"end note reference",
       [](T& F) {
         F.Model->EndNotes()->Add(TdxContentTypeBase::Create<TdxEndNote>(F.Model.get()));
       },
       [](T& F) { F.Main()->InsertEndNoteRun(0, 0, 0); }},
      {"section", nullptr,
       [](T& F) {
         // The mark and the section item belong to one step. The mark goes in at position 2,
         // splitting "abc" into "ab" and "c", and paragraph 0 is then the one that ends the new
         // section.
         F.InOneStep([&] {
           F.Main()->InsertSectionParagraphCore(0, 2, false);
           auto item = std::make_unique<TdxSectionInsertedHistoryItem>(F.Model.get());
           item->SetParagraphIndex(0);
           F.Execute(std::move(item));
         });
       }},
      {"anchor", nullptr, [](T& F) { F.AnchorAfterA(); }},
      {"anchor moved", [](T& F) { F.AnchorAfterA(); }, [](T& F) { F.MoveAnchor(1, 0, 5, 1); }},
      {"lower case", [](T& F) { F.Main()->InsertText(0, u"xY", false); },
       [](T& F) { F.ChangeCase<TdxTextRunMakeLowerCaseHistoryItem>(0); }},
      {"upper case", nullptr, [](T& F) { F.ChangeCase<TdxTextRunMakeUpperCaseHistoryItem>(0); }},
      {"toggle case", [](T& F) { F.Main()->InsertText(0, u"xY", false); },
       [](T& F) { F.ChangeCase<TdxTextRunToggleCaseHistoryItem>(0); }},
      {"paragraph added to a list", [](T& F) { F.AddList(); },
       [](T& F) { F.Main()->AddParagraphToList(1, 0, 2); }},
      {"paragraph removed from a list",
       [](T& F) { F.Main()->AddParagraphToList(1, F.AddList(), 2); },
       [](T& F) { F.Main()->RemoveParagraphFromList(1); }},
      {"last paragraph removed", nullptr,
       [](T& F) { F.Main()->RemoveLastParagraph(F.Main()->Paragraphs()->Count()); }},
      {"last paragraph fixed", nullptr,
       [](T& F) {
         F.InOneStep([&] {
           // Read before the removal: both calls expect the original count, and Count() would give
           // one less after the first.
           const int32_t count = F.Main()->Paragraphs()->Count();
           F.Main()->RemoveLastParagraph(count);
           F.Main()->FixLastParagraphOfLastSection(count);
         });
       }},
  };
  for (const TEditCase& c : cases)
    for (bool endUndone : {false, true}) {
      SCOPED_TRACE(c.Name);
      HistoryFixture fixture;
      fixture.Prepare();
      if (c.Prepare)
        c.Prepare(fixture);
      const std::string before = DumpModel(*fixture.Model);
      c.Edit(fixture);
      const std::string after = DumpModel(*fixture.Model);
      // Without this check, an edit that did nothing would pass all the comparisons below.
      EXPECT_NE(after, before);
      // The second cycle undoes a state that Redo produced, not the edit itself, so an item that
      // loses what it holds during its first replay shows up here.
      for (int cycle = 0; cycle < 2; ++cycle) {
        fixture.History()->Undo();
        EXPECT_EQ(DumpModel(*fixture.Model), before);
        fixture.History()->Redo();
        EXPECT_EQ(DumpModel(*fixture.Model), after);
      }
      if (endUndone)
        fixture.History()->Undo();
    }
}

TEST_F(RunInsertedHistoryItemsTest, RemovingTheLastParagraphKeepsOneNotificationId) {
  // Drops the reports that building the text produced, so that the first entry is the removal.
  Model->Reports.clear();
  const int32_t count = Main()->Paragraphs()->Count();
  Main()->RemoveLastParagraph(count);
  EXPECT_EQ(Main()->Paragraphs()->Count(), count - 1);
  History()->Undo();
  History()->Redo();
  ASSERT_EQ(Model->Reports.size(), 3u);
  // Keeps the leading space: from "removed 7" this takes " 7", which can be joined straight to
  // either word.
  const std::string id = Model->Reports[0].substr(Model->Reports[0].find(' '));
  EXPECT_EQ(Model->Reports,
            (std::vector<std::string>{"removed" + id, "inserted" + id, "removed" + id}));
}

// A last section that holds only the last paragraph leaves; undo brings
// back the same object. A longer last section only loses the paragraph.
TEST_F(RunInsertedHistoryItemsTest, FixingTheLastSectionKeepsItsObject) {
  // Splits the three paragraphs into a section for 0 to 1 and a second one for paragraph 2 alone.
  auto sections = Model->Sections();
  (*sections)[0]->SetLastParagraphIndex(1);
  std::unique_ptr<TdxCustomSection> owned = Model->CreateSection();
  owned->SetFirstParagraphIndex(2);
  owned->SetLastParagraphIndex(2);
  // The collection now owns the section; the raw pointer is kept to compare identity after the
  // undo.
  TdxCustomSection* last = sections->Add(std::move(owned));
  const int32_t count = Main()->Paragraphs()->Count();
  InOneStep([&] {
    Main()->RemoveLastParagraph(count);
    Main()->FixLastParagraphOfLastSection(count);
  });
  EXPECT_EQ(sections->Count(), 1);
  History()->Undo();
  ASSERT_EQ(sections->Count(), 2);
  EXPECT_EQ((*sections)[1], last);
  EXPECT_EQ(last->LastParagraphIndex(), 2);

  // The section still covers 2 to 2, but the count passed is now 2 instead of 3, so it stays and
  // only its last index drops, from 2 to 1. No paragraph is removed here; just the section
  // bookkeeping is exercised.
  Main()->FixLastParagraphOfLastSection(2);
  EXPECT_EQ(sections->Count(), 2);
  EXPECT_EQ(last->LastParagraphIndex(), 1);
}

// The section mark that ends the text after the fix becomes a paragraph
// mark; undo brings the section mark back.
TEST_F(RunInsertedHistoryItemsTest, ASectionMarkEndingTheTextBecomesAParagraphMark) {
  // Puts a section mark into the empty paragraph 2, so the text has four paragraphs and the last
  // one is alone in the second section. Removing it leaves the section mark at the very end.
  InOneStep([&] {
    Main()->InsertSectionParagraphCore(2, 8, false);
    auto item = std::make_unique<TdxSectionInsertedHistoryItem>(Model.get());
    item->SetParagraphIndex(2);
    Execute(std::move(item));
  });
  const int32_t count = Main()->Paragraphs()->Count();
  const std::string before = DumpModel(*Model);
  InOneStep([&] {
    Main()->RemoveLastParagraph(count);
    Main()->FixLastParagraphOfLastSection(count);
  });
  TdxRunBase* last = Main()->Runs()->GetItem(Main()->Runs()->Count() - 1);
  EXPECT_EQ(dynamic_cast<TdxSectionRun*>(last), nullptr);
  EXPECT_NE(dynamic_cast<TdxParagraphRun*>(last), nullptr);
  EXPECT_EQ(Model->Sections()->Count(), 1);
  History()->Undo();
  EXPECT_EQ(DumpModel(*Model), before);
}

TEST_F(RunInsertedHistoryItemsTest, AnAnchorMovedForwardLandsOneBelowTheNewIndex) {
  TdxFloatingObjectAnchorRun* anchor = AnchorAfterA();
  // The runs are "a", anchor, "bc", mark, "def", mark, mark. Taking the anchor out of index 1
  // shifts the rest down, so target 5, the mark after "def", becomes 4 and the anchor lands there,
  // just before that mark.
  MoveAnchor(1, 0, 5, 1);
  EXPECT_EQ(Main()->Runs()->GetItem(4), anchor);
  EXPECT_EQ(anchor->Paragraph(), Main()->Paragraphs()->GetItem(1));
  History()->Undo();
  EXPECT_EQ(Main()->Runs()->GetItem(1), anchor);
  EXPECT_EQ(anchor->Paragraph(), Main()->Paragraphs()->GetItem(0));
}

// ChangeCharCase of each kind; all caps only changes what toggling does.
TEST_F(RunInsertedHistoryItemsTest, EachKindOfCaseChangeMapsCharacters) {
  // These items are not added to the history; they serve only for their character mapping.
  TdxTextRunMakeLowerCaseHistoryItem lower(Main());
  TdxTextRunMakeUpperCaseHistoryItem upper(Main());
  TdxTextRunToggleCaseHistoryItem toggle(Main());
  // Digits stay as they are, and so does U+00DF, since the mapping gives one character for one.
  // With all caps set, toggling leaves "a" alone but still lowers "B".
  struct {
    TdxTextRunChangeCaseHistoryItem* Item;
    bool AllCaps;
    const char16_t* From;
    const char16_t* To;
  } cases[] = {
      {&lower, false, u"aB1\u00C9\u03A3", u"ab1\u00E9\u03C3"},
      {&upper, true, u"aB1\u00E9\u00DF", u"AB1\u00C9\u00DF"},
      {&toggle, false, u"aB1\u00E9", u"Ab1\u00C9"},
      {&toggle, true, u"aB1\u00C9", u"ab1\u00E9"},
  };
  for (const auto& c : cases) {
    String result;
    for (const char16_t* p = c.From; *p; ++p)
      result += c.Item->ChangeCharCase(*p, c.AllCaps);
    EXPECT_EQ(result, c.To);
  }
}

TEST_F(RunInsertedHistoryItemsTest, ToggleCaseOnAnAllCapsRunOnlyLowersCapitals) {
  Main()->InsertText(0, u"xY", false);
  Main()->Runs()->GetItem(0)->SetAllCaps(true);
  ChangeCase<TdxTextRunToggleCaseHistoryItem>(0);
  // Only two characters are compared, so it does not matter whether the inserted text joined the
  // "abc" run.
  EXPECT_EQ(Main()->GetRunNonEmptyText(0).substr(0, 2), u"xy");
  // Toggling again could not restore this: on an all caps run "xy" would stay "xy". The undo has
  // to bring back the original characters.
  History()->Undo();
  EXPECT_EQ(Main()->GetRunNonEmptyText(0).substr(0, 2), u"xY");
}

TEST_F(RunInsertedHistoryItemsTest, ListMembershipKeepsTheListsCountsInStep) {
  const int32_t first = AddList();
  const int32_t second = AddList();
  TdxNumberingListCollection* lists = Model->NumberingLists();
  Main()->AddParagraphToList(0, first, 1);
  // A paragraph is in one list at a time, so joining the second list also takes it off the first
  // one's count. Both changes are a single undo step.
  Main()->AddParagraphToList(0, second, 3);
  EXPECT_EQ(lists->GetItem(first)->ReferringParagraphsCount(), 0);
  EXPECT_EQ(lists->GetItem(second)->ReferringParagraphsCount(), 1);
  Main()->RemoveParagraphFromList(0);
  EXPECT_EQ(Main()->Paragraphs()->GetItem(0)->GetOwnNumberingListIndex(), -1);
  EXPECT_EQ(lists->GetItem(second)->ReferringParagraphsCount(), 0);
  // The first undo reverses the removal, the second the switch between lists, which puts the
  // paragraph back in the first list.
  History()->Undo();
  History()->Undo();
  EXPECT_EQ(Main()->Paragraphs()->GetItem(0)->GetOwnNumberingListIndex(), first);
  EXPECT_EQ(lists->GetItem(first)->ReferringParagraphsCount(), 1);
  EXPECT_EQ(lists->GetItem(second)->ReferringParagraphsCount(), 0);
}

// An item whose indexes no longer fit the model refuses to replay: the
// internal error, after which the history offers no step.
TEST_F(RunInsertedHistoryItemsTest, AStaleIndexRaisesTheInternalErrorAndClearsTheHistory) {
  // Each index lies outside the small text, or is left unset as in the section item. Factories are
  // used because the history takes ownership of the item made.
  const std::function<std::unique_ptr<TdxHistoryItem>()> staleItems[] = {
      [&] {
        auto item = std::make_unique<TdxFloatingObjectAnchorRunMovedHistoryItem>(Main());
        item->SetRunIndex(40);
        item->SetParagraphIndex(0);
        item->SetNewRunIndex(1);
        item->SetNewParagraphIndex(9);
        return item;
      },
      [&] {
        auto item = std::make_unique<TdxAddParagraphToListHistoryItem>(Main());
        item->SetParagraphIndex(50);
        return item;
      },
      [&] { return std::make_unique<TdxSectionInsertedHistoryItem>(Model.get()); },
      [&] {
        auto item = std::make_unique<TdxRemoveLastParagraphHistoryItem>(Main());
        item->SetOriginalParagraphCount(99);
        return item;
      },
  };
  for (const auto& make : staleItems) {
    const std::string before = DumpModel(*Model);
    // Add records the item without running it, so Undo is its first replay and the place where the
    // stale index is noticed.
    History()->Add(make());
    EXPECT_EQ(MessageOf([&] { History()->Undo(); }), u"An internal error occurred");
    EXPECT_FALSE(History()->CanUndo());
    // The refusal has to come before the item changes anything; a half-done replay would alter the
    // dump.
    EXPECT_EQ(DumpModel(*Model), before);
  }
}

} // namespace
} // namespace zendrel::test
