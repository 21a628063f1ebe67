/*
 * Pins down what a document model announces over a BeginUpdate/EndUpdate batch, in which order,
 * and what state it is left in. The base fixture hooks logging handlers onto the model's events,
 * so handlers, piece tables and services all write to the one log the model owns. A typical test
 * opens a batch, reports changes through ApplyChanges or ApplyChangesCore, clears the log to drop
 * the opening, ends the batch and compares the rest with an exact sequence. The change actions
 * seen by the ending events are copied into a map, because the deferred changes are gone once the
 * last end returns. A derived fixture adds a nested table and a full selection. The tests in which
 * a step raises then run a second batch to show that the model still works.
 */
#include "engine/model/DocumentModel.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/model/AutoCorrectService.h"
#include "engine/model/DocumentModelChangeType.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraphBoxCollection.h"
#include "tests/engine/TestErrors.h"
#include "tests/engine/model/DocumentModelTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;
using A = TdxDocumentModelChangeAction;
using T = TdxDocumentModelChangeType;

// Stands for an edit: it gives the undo transaction something to commit without touching the text,
// so the expected logs hold no entries of a real insertion.
class NoOpHistoryItem : public TdxHistoryItem {
public:
  using TdxHistoryItem::TdxHistoryItem;

protected:
  void UndoCore() override {}
  void RedoCore() override {}
};

// Logs its calls and answers a correction unless told otherwise.
class LoggingAutoCorrectService : public InterfacedObject, public IdxAutoCorrectService {
public:
  explicit LoggingAutoCorrectService(TLog& ALog) : FLog(ALog) {}
  // Handed to the answer's constructor. When true, the model must treat the answer as no
  // correction and leave ApplyAutoCorrectInfo uncalled.
  bool AnswerNull = false;

  TdxAutoCorrectInfo CalculateAutoCorrectInfo() override {
    FLog.push_back("AutoCorrect:Calculate");
    return TdxAutoCorrectInfo(AnswerNull);
  }
  void ApplyAutoCorrectInfo(TdxAutoCorrectInfo&) override { FLog.push_back("AutoCorrect:Apply"); }
  void RegisterProvider(IdxAutoCorrectProvider*) override {}
  void UnregisterProvider(IdxAutoCorrectProvider*) override {}

private:
  // Borrowed from the model, so the service's entries fall in sequence with the model's own
  // events.
  TLog& FLog;
};

// Run numbers in these tests follow from SetUp: run 0 is the empty first paragraph, runs 1 to 4
// are "a", "b", "c" and their mark (paragraph 1), runs 5 to 8 are "d", "e", "f" and their mark
// (paragraph 2).
class DocumentModelBatchTest : public ::testing::Test {
protected:
  void SetUp() override {
    Model = Construct<ChangesTestModel>();
    Model->MainTable()->AddParagraph({u"a", u"b", u"c"});
    Model->MainTable()->AddParagraph({u"d", u"e", u"f"});
    // The tests expect plain "Begin", which pins that DeferredChanges() still answers null while
    // this event is raised.
    Model->BeginDocumentUpdate().Add([this](void*, TdxEventArgs&) {
      Log().push_back(Model->DeferredChanges() ? "Begin with changes" : "Begin");
    });
    Model->BeforeEndDocumentUpdate().Add(Logger("BeforeEnd"));
    Model->EndDocumentUpdate().Add(Logger("End"));
    Model->AfterEndDocumentUpdate().Add(Logger("AfterEnd"));
    // Of this event and the next two, only this one is expected inside a batch; there the other
    // two become actions of the deferred changes. Outside a batch all three are raised directly.
    Model->InnerContentChanged().Add(
        [this](void*, TdxEventArgs&) { Log().push_back("InnerContentChanged"); });
    Model->ContentChanged().Add(
        [this](void*, TdxEventArgs&) { Log().push_back("ContentChanged"); });
    Model->ModifiedChanged().Add(
        [this](void*, TdxEventArgs&) { Log().push_back("ModifiedChanged"); });
  }

  TLog& Log() { return Model->Log; }
  // Logs the event with the actions gathered so far; checks that the
  // arguments carry the model's deferred changes.
  std::function<void(void*, TdxDocumentUpdateCompleteEventArgs&)> Logger(std::string AName) {
    // The name is captured by value because the handler lives on in the event long after this call
    // has returned.
    return [this, AName](void* ASender, TdxDocumentUpdateCompleteEventArgs& AArgs) {
      EXPECT_EQ(ASender, Model.get());
      EXPECT_EQ(AArgs.DeferredChanges(), Model->DeferredChanges());
      Log().push_back(AName);
      // A later batch overwrites the entry, so the map describes the latest batch. Reading a name
      // whose event never came yields an empty set, since operator[] creates one.
      ActionsAt[AName] = AArgs.DeferredChanges()->ChangeActions();
    };
  }
  // Inside a batch the item joins the open transaction; outside one its events are raised during
  // this call.
  void AddHistoryItem() {
    Model->AddHistoryItem(std::make_unique<NoOpHistoryItem>(Model->MainPart()));
  }

  std::unique_ptr<ChangesTestModel> Model;
  std::map<std::string, TdxDocumentModelChangeActions> ActionsAt;
};

TEST_F(DocumentModelBatchTest, ApplyChangesOutsideABatchRaisesTheInternalError) {
  // Regression: the change went to deferred changes that do not exist.
  EXPECT_EQ(MessageOf([&] { Model->MainPieceTable()->ApplyChanges(T::InsertText, 1, 2); }),
            InternalErrorMessage);
  EXPECT_EQ(MessageOf([&] { Model->ApplyChangesCore(Model->MainPieceTable(), {A::Redraw}, 1, 2); }),
            InternalErrorMessage);
  // Nothing to report needs no batch.
  Model->ApplyChanges(Model->MainPieceTable(), T::None, 0, 0);
  // An empty action set must return before it needs deferred changes. The check below also shows
  // that neither call created any.
  Model->ApplyChangesCore(Model->MainPieceTable(), {}, 0, 0);
  EXPECT_EQ(Model->DeferredChanges(), nullptr);
}

TEST_F(DocumentModelBatchTest, TheLastEndRunsItsStepsInOrder) {
  auto service = IntfPtr<LoggingAutoCorrectService>(new LoggingAutoCorrectService(Log()));
  // The service has two bases, so the cast picks the interface that the identifier stands for.
  Model->AddService(IdxAutoCorrectService::IID, static_cast<IdxAutoCorrectService*>(service.Get()));
  ChangesTestPieceTable* header = Model->AddHeader();
  Model->BeginUpdate();
  Model->MainPieceTable()->ApplyChanges(T::InsertText, 5, 6);
  // These actions join those InsertText has already gathered; run 5 is reported as the one to
  // split.
  Model->MainPieceTable()->ApplyChangesCore({A::SplitRunByCharset, A::ApplyAutoCorrect}, 5, 5);
  // A header reports the runs of the main piece table that show it.
  header->ApplyChanges(T::InsertText, 5, 6);
  AddHistoryItem();
  // Drops "Begin" and whatever the setup logged, leaving just the steps of the end.
  Log().clear();
  Model->EndUpdate();
  // The split comes before the first handler, so handlers see runs that are already divided. Runs
  // 5 and 6 both lie in paragraph 2, hence "2..2"; the header is reset from 0 up to the largest
  // int32. Correction comes before the resets, and the content notice after them.
  EXPECT_EQ(Log(),
            (TLog{"main:Split 5", "BeforeEnd", "InnerContentChanged", "AutoCorrect:Calculate",
                  "AutoCorrect:Apply", "main:Reset 2..2", "header0:Reset 0..2147483647",
                  "NotifyContentChanged", "End", "AfterEnd"}));
  EXPECT_EQ(Model->DeferredChanges(), nullptr);
  // The history's events of the commit became actions.
  EXPECT_TRUE(ActionsAt["End"].Contains(A::RaiseContentChanged));
  EXPECT_TRUE(ActionsAt["End"].Contains(A::RaiseModifiedChanged));
}

// The layout worker is held for the length of an update and reads the
// cached indices a reset rewrites: a reset outside an update announces one
// of its own (a list level's paragraph style, set by a dialog copying the
// level outside one, raced the worker, which then read an index being
// reset); inside an update it adds none, and it leaves no history.
TEST_F(DocumentModelBatchTest, AFormattingCacheResetHoldsTheLayoutLikeAnUpdate) {
  const int32_t history = Model->History()->Count();
  Model->ResetDocumentFormattingCaches(TdxResetFormattingCacheType::All);
  // Asserted rather than expected, because front() and back() on an empty log would be undefined
  // behaviour.
  ASSERT_FALSE(Log().empty());
  EXPECT_EQ(Log().front(), "Begin");
  EXPECT_EQ(Log().back(), "AfterEnd");
  EXPECT_FALSE(Model->IsUpdateLocked());
  EXPECT_EQ(Model->History()->Count(), history);
  Model->BeginUpdate();
  // Drops the outer "Begin", so that an empty log afterwards means the reset announced nothing of
  // its own.
  Log().clear();
  Model->ResetDocumentFormattingCaches(TdxResetFormattingCacheType::Character);
  EXPECT_EQ(Log(), TLog{});
  Model->EndUpdate();
}

// Cancelling differs from ending in name only as far as the announcements go. The same changes are
// closed both ways on one model and the two logs compared.
TEST_F(DocumentModelBatchTest, ACancelledBatchIsAnnouncedLikeAnEndedOne) {
  TLog logs[2];
  for (bool cancel : {false, true}) {
    Model->BeginUpdate();
    Model->MainPieceTable()->ApplyChanges(T::DeleteContent, 1, 2);
    AddHistoryItem();
    if (cancel)
      Model->CancelUpdate();
    else
      Model->EndUpdate();
    EXPECT_EQ(Model->DeferredChanges(), nullptr);
    // The bool serves as index: logs[0] holds the ended batch, logs[1] the cancelled one.
    logs[cancel] = Log();
    Log().clear();
  }
  EXPECT_EQ(logs[1], logs[0]);
  // Runs 1 and 2 both belong to paragraph 1, hence "1..1". "InnerContentChanged" comes from the
  // history item.
  EXPECT_EQ(logs[1], (TLog{"Begin", "BeforeEnd", "InnerContentChanged", "main:Reset 1..1",
                           "NotifyContentChanged", "End", "AfterEnd"}));
  // Nothing was rolled back: both batches are in the history.
  EXPECT_EQ(Model->History()->Count(), 2);
}

TEST_F(DocumentModelBatchTest, NestedBatchesShareOneDeferredChangesAndOneAnnouncement) {
  Model->BeginUpdate();
  // Kept to compare addresses: an inner begin must not replace the object, or the changes gathered
  // so far would be lost.
  TdxDocumentModelDeferredChanges* changes = Model->DeferredChanges();
  Model->BeginUpdate();
  EXPECT_EQ(Model->DeferredChanges(), changes);
  Model->MainPieceTable()->ApplyChanges(T::InsertText, 1, 1);
  Model->EndUpdate();
  Model->BeginUpdate();
  // Cancelling an inner level lowers the nesting and no more; the outer batch and its insertion go
  // on.
  Model->CancelUpdate();
  EXPECT_EQ(Model->DeferredChanges(), changes);
  EXPECT_EQ(Log(), TLog{"Begin"});
  Model->EndUpdate();
  // One announcement for three begins. Without a history item in the transaction there is no
  // "InnerContentChanged".
  EXPECT_EQ(Log(), (TLog{"Begin", "BeforeEnd", "main:Reset 1..1", "NotifyContentChanged", "End",
                         "AfterEnd"}));
}

// A content change is worked out from whether the transaction holds items, not from the reported
// actions. The rows are: no item, no change; an item, a change; an item with the suppressing
// action, no change.
TEST_F(DocumentModelBatchTest, ContentChangedComesFromTheTransactionUnlessSuppressed) {
  const struct {
    bool AddItem;
    bool Suppress;
    bool ContentChanged;
  } cases[] = {{false, false, false}, {true, false, true}, {true, true, false}};
  for (const auto& c : cases) {
    Model->BeginUpdate();
    if (c.AddItem)
      AddHistoryItem();
    if (c.Suppress)
      Model->MainPieceTable()->ApplyChangesCore(
          {A::SuppressRaiseContentChangedCalculationByCurrentTransactionChanges}, -1, -1);
    Model->EndUpdate();
    // Read at the first of the ending events, so the working out must be finished before any
    // handler runs.
    EXPECT_EQ(ActionsAt["BeforeEnd"].Contains(A::RaiseContentChanged), c.ContentChanged)
        << c.AddItem << c.Suppress;
  }
}

TEST_F(DocumentModelBatchTest, HistoryEventsOutsideABatchAreRaisedAtOnce) {
  AddHistoryItem();
  // With no batch to gather them, the three events are raised straight away, and their order is
  // part of the contract.
  EXPECT_EQ(Log(), (TLog{"ModifiedChanged", "InnerContentChanged", "ContentChanged"}));
}

TEST_F(DocumentModelBatchTest, ForcedSyntaxHighlightAloneAnnouncesNoContentChange) {
  // Called outside a batch, so the model has to open and close one itself for "End" to be
  // recorded.
  Model->ForceSyntaxHighlight();
  EXPECT_EQ(ActionsAt["End"],
            (TdxDocumentModelChangeActions{
                A::ForceSyntaxHighlight,
                A::SuppressRaiseContentChangedCalculationByCurrentTransactionChanges}));

  // When a content change has already been asked for, the highlight must not add the suppressing
  // action. The final set therefore holds the request and the highlight alone.
  Model->BeginUpdate();
  Model->MainPieceTable()->ApplyChangesCore({A::RaiseContentChanged}, -1, -1);
  Model->ForceSyntaxHighlight();
  Model->EndUpdate();
  EXPECT_EQ(ActionsAt["End"],
            (TdxDocumentModelChangeActions{A::ForceSyntaxHighlight, A::RaiseContentChanged}));
}

TEST_F(DocumentModelBatchTest, LayoutResetsFollowTheGatheredActions) {
  ChangesTestPieceTable* header = Model->AddHeader();
  // Every case reports runs 2 to 5, which span paragraphs 1 and 2. JoinRun resets just those and
  // leaves the header alone, CreateEmptyDocument resets all paragraphs of both piece tables, and
  // ToggleFieldLocked resets none.
  const struct {
    T Type;
    TLog Resets;
  } cases[] = {
      {T::CreateEmptyDocument, {"main:Reset 0..2", "header0:Reset 0..0"}},
      {T::ToggleFieldLocked, {}},
      {T::JoinRun, {"main:Reset 1..2"}},
  };
  for (const auto& c : cases) {
    Model->BeginUpdate();
    Model->MainPieceTable()->ApplyChanges(c.Type, 2, 5);
    Log().clear();
    Model->EndUpdate();
    // Keeps the paragraph resets only, since the surrounding events are not what this test is
    // about.
    TLog resets;
    for (const std::string& entry : Log())
      if (entry.find(":Reset") != std::string::npos)
        resets.push_back(entry);
    EXPECT_EQ(resets, c.Resets) << int(c.Type);
  }
  (void)header;
}

TEST_F(DocumentModelBatchTest, HandlersOfTheEndStillAddChangesButOpenNoBatch) {
  // The begin and end in this handler count as nested in the batch being closed. If they formed a
  // batch of their own, its end would raise this event again and call the handler without limit.
  Model->EndDocumentUpdate().Add([this](void*, TdxDocumentUpdateCompleteEventArgs&) {
    Model->BeginUpdate();
    Model->MainPieceTable()->ApplyChangesCore({A::ResetRuler}, -1, -1);
    Model->EndUpdate();
  });
  Model->BeginUpdate();
  Model->EndUpdate();
  // The action was added during "End", yet "AfterEnd" sees it: both events share the same deferred
  // changes.
  EXPECT_TRUE(ActionsAt["AfterEnd"].Contains(A::ResetRuler));
  EXPECT_FALSE(Model->IsUpdateLocked());
  EXPECT_EQ(Model->DeferredChanges(), nullptr);
}

TEST_F(DocumentModelBatchTest, ARaisingHandlerStillEndsTheBatch) {
  // Captured by reference, so the handler can be switched off later without being removed from the
  // event.
  bool raise = true;
  Model->BeforeEndDocumentUpdate().Add([&](void*, TdxDocumentUpdateCompleteEventArgs&) {
    if (raise)
      RaiseInternalError();
  });
  Model->BeginUpdate();
  Model->MainPieceTable()->ApplyChanges(T::InsertText, 1, 1);
  EXPECT_EQ(MessageOf([&] { Model->EndUpdate(); }), InternalErrorMessage);
  // The error reaches the caller, but the batch is closed on the way out.
  EXPECT_EQ(Model->DeferredChanges(), nullptr);
  raise = false;
  Model->BeginUpdate();
  // The new batch starts empty: the insertion reported in the failed one must not leak into it.
  EXPECT_TRUE(Model->DeferredChanges()->ChangeActions().Empty());
  Model->EndUpdate();
}

// A handler that raises before the undo transaction is committed must not
// leave it open: every later edit would stay in it, never to be undone.
TEST_F(DocumentModelBatchTest, ARaisingHandlerStillClosesTheUndoTransaction) {
  bool raise = true;
  Model->BeforeEndDocumentUpdate().Add([&](void*, TdxDocumentUpdateCompleteEventArgs&) {
    if (raise)
      RaiseInternalError();
  });
  TdxDocumentHistory* history = Model->History();
  Model->BeginUpdate();
  AddHistoryItem();
  EXPECT_EQ(MessageOf([&] { Model->EndUpdate(); }), InternalErrorMessage);
  // Level 0 means no transaction is open.
  EXPECT_EQ(history->TransactionLevel(), 0);
  EXPECT_EQ(history->Count(), 1) << "the edit before the error is kept";

  raise = false;
  Model->BeginUpdate();
  AddHistoryItem();
  Model->EndUpdate();
  EXPECT_EQ(history->TransactionLevel(), 0);
  // The second edit becomes an entry of its own. Had the first transaction stayed open, the edit
  // would have gone into that one and the count would not have grown.
  EXPECT_EQ(history->Count(), 2);
  EXPECT_TRUE(history->CanUndo());
}

// A model whose own step of each begin may fail before it gets going.
class RaisingBeginModel : public ChangesTestModel {
public:
  using ChangesTestModel::ChangesTestModel;

  bool RaiseInBegin = false;

protected:
  // Raises ahead of the inherited step, so that step is skipped altogether. The flag starts out
  // false, which lets the model be constructed normally.
  void OnBeginUpdate() override {
    if (RaiseInBegin)
      RaiseInternalError();
    ChangesTestModel::OnBeginUpdate();
  }
};

// The first begin has created the deferred changes, opened the undo
// transaction and announced the update when the begin step raises: all of
// it is closed again, or the model stays half-open for good and no later
// edit is ever committed to the history.
TEST(DocumentModelBeginTest, ARaisingBeginStepLeavesNoHalfOpenBatch) {
  auto model = Construct<RaisingBeginModel>();
  TLog log;
  model->BeginDocumentUpdate().Add([&](void*, TdxEventArgs&) { log.push_back("Begin"); });
  model->EndDocumentUpdate().Add(
      [&](void*, TdxDocumentUpdateCompleteEventArgs&) { log.push_back("End"); });
  TdxDocumentHistory* history = model->History();
  model->RaiseInBegin = true;
  // The begin itself fails, so the caller has no matching EndUpdate to make; the model must undo
  // its own opening.
  EXPECT_EQ(MessageOf([&] { model->BeginUpdate(); }), InternalErrorMessage);
  EXPECT_FALSE(model->IsUpdateLocked());
  EXPECT_EQ(model->DeferredChanges(), nullptr);
  EXPECT_EQ(history->TransactionLevel(), 0);
  EXPECT_EQ(log, (TLog{"Begin", "End"})) << "the announced update is also ended";

  model->RaiseInBegin = false;
  // A full batch with an edit shows that the next begin starts from level zero and that its
  // transaction is committed.
  model->BeginUpdate();
  model->AddHistoryItem(std::make_unique<NoOpHistoryItem>(model->MainPart()));
  model->EndUpdate();
  EXPECT_EQ(history->TransactionLevel(), 0);
  EXPECT_EQ(history->Count(), 1);
  EXPECT_TRUE(history->CanUndo());
}

TEST_F(DocumentModelBatchTest, AutoCorrectAppliesOnlyARealCorrection) {
  Model->BeginUpdate();
  Model->MainPieceTable()->ApplyChangesCore({A::ApplyAutoCorrect}, -1, -1);
  Model->EndUpdate(); // no service: nothing to ask
  auto service = IntfPtr<LoggingAutoCorrectService>(new LoggingAutoCorrectService(Log()));
  // From here the service answers with a null correction: it is asked, so "AutoCorrect:Calculate"
  // is logged, but "AutoCorrect:Apply" must not follow.
  service->AnswerNull = true;
  Model->AddService(IdxAutoCorrectService::IID, static_cast<IdxAutoCorrectService*>(service.Get()));
  Model->BeginUpdate();
  Model->MainPieceTable()->ApplyChangesCore({A::ApplyAutoCorrect}, -1, -1);
  Log().clear();
  Model->EndUpdate();
  EXPECT_EQ(Log(), (TLog{"BeforeEnd", "AutoCorrect:Calculate", "NotifyContentChanged", "End",
                         "AfterEnd"}));
  // Without the action the service is not asked.
  Model->BeginUpdate();
  Log().clear();
  Model->EndUpdate();
  EXPECT_EQ(Log(), (TLog{"BeforeEnd", "NotifyContentChanged", "End", "AfterEnd"}));
}

// The main piece table: paragraph 0 is an empty mark (run 0); paragraph 1
// (runs 1, 2) is the last paragraph of an inner table whose parent cell ends
// with the empty paragraph 2 (run 3); paragraph 3 (runs 4, 5) follows.
class DocumentModelSelectionTest : public DocumentModelBatchTest {
protected:
  void SetUp() override {
    DocumentModelBatchTest::SetUp();
    // Removes the paragraphs the base fixture added, so that the run and paragraph numbers above
    // hold.
    Model->ClearDocument();
    ChangesTestPieceTable* table = Model->MainTable();
    table->AddParagraph({u"x"});
    table->AddParagraph({});
    table->AddParagraph({u"after"});
    OuterCell.Table = &OuterTable;
    OuterCell.EndParagraphIndex = 2;
    // This link is what makes the inner table nested; one test cuts it to show that the special
    // case then no longer applies.
    InnerTable.ParentCell = &OuterCell;
    InnerCell.Table = &InnerTable;
    InnerCell.EndParagraphIndex = 1;
    table->Paragraph(1)->Cell = &InnerCell;
    table->Paragraph(2)->Cell = &OuterCell;
    // Gives the empty paragraph measured boxes starting at run 3, its own mark. Without them the
    // model does not treat the paragraph as special.
    table->Paragraph(2)->BoxCollection()->SetParagraphStartRunIndex(3);
    auto owned = Construct<TdxSelection>(table);
    // Taken before the move, since the model owns the selection afterwards. The pointer stands for
    // the installed selection only until another one is switched in.
    Selection = owned.get();
    Model->SwitchToSelectionCore(std::move(owned));
    Log().clear();
  }

  void PlaceCaret(int32_t AParagraphIndex) {
    int32_t position = Model->MainTable()->Paragraph(AParagraphIndex)->LogPosition();
    // An interval with equal ends is a caret.
    Selection->SetInterval(position, position);
  }
  // The resets of a batch that moved the selection.
  TLog ResetsOfSelectionBatch() {
    // Runs a whole batch on each call, so successive calls show what the model remembers from one
    // batch to the next.
    Model->BeginUpdate();
    Model->MainPieceTable()->ApplyChangesCore({A::RaiseSelectionChanged}, -1, -1);
    Log().clear();
    Model->EndUpdate();
    TLog result;
    for (const std::string& entry : Log())
      if (entry.find(":Reset") != std::string::npos)
        result.push_back(entry);
    return result;
  }

  ChangesTestTable OuterTable, InnerTable;
  ChangesTestTableCell OuterCell, InnerCell;
  TdxSelection* Selection = nullptr;
};

TEST_F(DocumentModelSelectionTest, TheCaretInTheEmptyParagraphAfterAnInnerTableNeedsItsLayout) {
  PlaceCaret(2);
  EXPECT_TRUE(Model->ShouldFormatSpecialEmptyParagraph());
  PlaceCaret(1);
  EXPECT_FALSE(Model->ShouldFormatSpecialEmptyParagraph());
  PlaceCaret(3);
  EXPECT_FALSE(Model->ShouldFormatSpecialEmptyParagraph());
  // Only a caret, only with measured boxes, only after an inner table.
  Selection->SetInterval(Selection->Start() - 1, Selection->Start() + 1);
  EXPECT_FALSE(Model->ShouldFormatSpecialEmptyParagraph());
  PlaceCaret(2);
  Model->MainTable()->Paragraph(2)->BoxCollection()->InvalidateBoxes();
  EXPECT_FALSE(Model->ShouldFormatSpecialEmptyParagraph());
  // Restores the boxes, so that the last check fails on the parent cell alone.
  Model->MainTable()->Paragraph(2)->BoxCollection()->SetParagraphStartRunIndex(3);
  InnerTable.ParentCell = nullptr;
  EXPECT_FALSE(Model->ShouldFormatSpecialEmptyParagraph());
}

TEST_F(DocumentModelSelectionTest, EnteringAndLeavingTheSpecialParagraphReLaysItOut) {
  PlaceCaret(2);
  // Entering resets the special paragraph together with the one after it, not paragraph 2 alone.
  EXPECT_EQ(ResetsOfSelectionBatch(), TLog{"main:Reset 2..3"});
  PlaceCaret(3);
  // Leaving: the remembered run once more.
  EXPECT_EQ(ResetsOfSelectionBatch(), TLog{"main:Reset 2..3"});
  // The remembered run is forgotten once it has been laid out again, so a third batch with the
  // caret still outside resets nothing.
  EXPECT_EQ(ResetsOfSelectionBatch(), TLog{});
}

TEST_F(DocumentModelSelectionTest, ACancelledBatchCancelsTheSelectionsBatch) {
  Model->BeginUpdate();
  // The model's begin also opens a batch on the selection and on its active item. All three levels
  // must be closed together, or the selection would go on holding back its notices.
  EXPECT_TRUE(Selection->IsUpdateLocked());
  EXPECT_TRUE(Selection->ActiveSelection()->BatchUpdateHelper()->IsUpdateLocked());
  Model->CancelUpdate();
  EXPECT_FALSE(Selection->IsUpdateLocked());
  EXPECT_FALSE(Selection->ActiveSelection()->BatchUpdateHelper()->IsUpdateLocked());
}

TEST_F(DocumentModelSelectionTest, EmptyItemsAreClearedAtTheEndUnlessSuppressed) {
  // The suppressed round comes first and leaves its empty items in place; the second round then
  // clears them down to one.
  for (bool suppress : {true, false}) {
    Model->BeginUpdate();
    Selection->BeginMultiSelection(Model->MainPieceTable());
    const int32_t count = Selection->Items()->Count();
    // With fewer than two items there would be nothing to clear and the test would pass without
    // checking anything.
    ASSERT_GE(count, 2);
    Model->DeferredChanges()->SetSuppressClearOutdatedSelectionItems(suppress);
    Model->EndUpdate();
    EXPECT_EQ(Selection->Items()->Count(), suppress ? count : 1);
  }
}

TEST_F(DocumentModelSelectionTest, PreviousBoxBoundsCountAsASelectionChange) {
  Model->BeginUpdate();
  TdxDocumentModelDeferredChanges* changes = Model->DeferredChanges();
  Selection->SetUsePreviousBoxBounds(true);
  EXPECT_TRUE(changes->SelectionChanged());
  // Takes the current selection as the new point of comparison, so the same flag no longer counts
  // as a change.
  changes->RememberOriginalSelection();
  EXPECT_FALSE(changes->SelectionChanged());
  // A new selection object inside the batch is remembered at once.
  auto owned = Construct<TdxSelection>(Model->MainPieceTable());
  Model->SwitchToSelectionCore(std::move(owned));
  EXPECT_FALSE(changes->SelectionChanged());
  // Goes through the model because the fixture's pointer still refers to the selection that was
  // installed before the switch.
  Model->Selection()->SetUsePreviousBoxBounds(true);
  EXPECT_TRUE(changes->SelectionChanged());
  Model->EndUpdate();
}

// The selection announces its move when the model's batch ends; a handler
// that raises there must not leave the model locked with its deferred
// changes for good.
TEST_F(DocumentModelSelectionTest, ARaisingSelectionHandlerStillEndsTheModelsBatch) {
  bool raise = true;
  Selection->Changed().Add([&](void*, TdxEventArgs&) {
    if (raise)
      RaiseInternalError();
  });
  Model->BeginUpdate();
  // Inside the batch the move is only recorded; the handler runs, and raises, during EndUpdate.
  Selection->SetInterval(1, 2);
  EXPECT_EQ(MessageOf([&] { Model->EndUpdate(); }), InternalErrorMessage);
  EXPECT_FALSE(Model->IsUpdateLocked());
  EXPECT_FALSE(Selection->IsUpdateLocked());
  EXPECT_EQ(Model->DeferredChanges(), nullptr);
  EXPECT_EQ(Model->History()->TransactionLevel(), 0);

  raise = false;
  Log().clear();
  Model->BeginUpdate();
  Model->EndUpdate();
  // A full, ordinary sequence shows that nothing of the failed batch, neither a lock nor a pending
  // change, is carried over.
  EXPECT_EQ(Log(), (TLog{"Begin", "BeforeEnd", "NotifyContentChanged", "End", "AfterEnd"}));
}

TEST_F(DocumentModelSelectionTest, OnlyAFullSelectionCanBeInstalled) {
  EXPECT_EQ(MessageOf([&] {
              Model->SwitchToSelectionCore(
                  std::make_unique<SimpleTestSelection>(Model->MainPieceTable()));
            }),
            InternalErrorMessage);
  // The refusal has to come before the installed selection is given up, or the model would be left
  // without a usable one.
  EXPECT_EQ(Model->Selection(), Selection);
}

} // namespace
} // namespace zendrel
