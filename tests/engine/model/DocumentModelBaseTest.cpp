/*
 * Exercises a document model's update batches together with what the model sets up around them:
 * history, deferred changes, unit converters, font cache, sections, services and content types.
 * RecordingModel logs the batch call-backs by name and runs a test's hook at the end of each one,
 * so a test can inspect or disturb the model in the middle of a batch. Items added during a batch
 * sit in the history's open transaction and reach the history when the outermost batch closes,
 * whether by EndUpdate or CancelUpdate. The later tests build plain models and check their parts
 * one by one, mostly through who owns an object and which state survives a change.
 */
#include "engine/model/DocumentModelBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/units/UnitConverter.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/FontCache.h"
#include "tests/engine/model/TestPieceTable.h"

namespace zendrel {
namespace {

// An undo step that counts its replays.
class CountingHistoryItem : public TdxHistoryItem {
public:
  using TdxHistoryItem::TdxHistoryItem;
  // Plain counters, public so that a test can read them through the pointer AddItem returns.
  int Undone = 0;
  int Redone = 0;

protected:
  // Reverts nothing, so the counter is the only trace of an undo. The tests reach it through the
  // model's Undo, which goes by way of the history.
  void UndoCore() override { ++Undone; }
  void RedoCore() override { ++Redone; }
};

// Records the batch call-backs in order; a hook runs after each of them.
class RecordingModel : public TestDocumentModel {
public:
  using TestDocumentModel::TestDocumentModel;

  // Holds names in order of entry. It keeps growing across batches, so a test that checks a second
  // batch clears it first.
  std::vector<std::string> Calls;
  // Runs inside the call-back, so an exception thrown here travels out through the model's own
  // BeginUpdate or EndUpdate.
  std::function<void(const std::string&)> After;

  void OnFirstBeginUpdate() override {
    // The qualified name makes this a non-virtual call. An unqualified one would dispatch back to
    // this override and recurse without end. The same holds for the five overrides below.
    Run("FirstBegin", [this] { TestDocumentModel::OnFirstBeginUpdate(); });
  }
  void OnBeginUpdate() override {
    Run("Begin", [this] { TestDocumentModel::OnBeginUpdate(); });
  }
  void OnEndUpdate() override {
    Run("End", [this] { TestDocumentModel::OnEndUpdate(); });
  }
  void OnLastEndUpdate() override {
    Run("LastEnd", [this] { TestDocumentModel::OnLastEndUpdate(); });
  }
  void OnCancelUpdate() override {
    Run("Cancel", [this] { TestDocumentModel::OnCancelUpdate(); });
  }
  void OnLastCancelUpdate() override {
    Run("LastCancel", [this] { TestDocumentModel::OnLastCancelUpdate(); });
  }

  // Gives the item to the model and returns a plain pointer to it. The pointer does not own the
  // item and is good only as long as the history keeps it.
  CountingHistoryItem* AddItem() {
    auto item = std::make_unique<CountingHistoryItem>(MainPart());
    // Has to be read before the move, which leaves item null.
    CountingHistoryItem* result = item.get();
    AddHistoryItem(std::move(item));
    return result;
  }

private:
  // The name is logged first, so a call-back that raises still appears in Calls. The hook comes
  // last and sees the state the inherited call-back leaves behind; if the inherited part raises,
  // the hook is skipped.
  void Run(const std::string& AName, const std::function<void()>& AInherited) {
    Calls.push_back(AName);
    AInherited();
    // Calling an empty std::function throws std::bad_function_call, and tests without a hook leave
    // it empty.
    if (After)
      After(AName);
  }
};

using Calls = std::vector<std::string>;

// The lock count runs 1, 2, 1, 0. Each level reports Begin and End, but only the step from 0 to 1
// reports FirstBegin and only the step back to 0 reports LastEnd. Both items end up in one
// composite entry, so the history counts 1 and the composite counts 2.
TEST(DocumentModelBatchUpdateTest, NestedUpdatesOpenAndCommitOneTransaction) {
  auto model = Construct<RecordingModel>();
  TdxDocumentHistory* history = model->History();
  // Starts at a value the check below rejects, as does the flag after it, so the test also fails
  // if the hook never runs.
  int transactionLevelAtFirstBegin = -1;
  bool deferredAtFirstBegin = false;
  model->After = [&](const std::string& AName) {
    if (AName == "FirstBegin") {
      transactionLevelAtFirstBegin = history->TransactionLevel();
      deferredAtFirstBegin = model->DeferredChanges() != nullptr;
    }
  };

  model->BeginUpdate();
  model->AddItem();
  model->BeginUpdate();
  EXPECT_EQ(model->BatchUpdateHelper()->SuspendUpdateCount(), 2);
  model->AddItem();
  model->EndUpdate();
  // The inner EndUpdate only lowers the count from 2 to 1, so the batch and its deferred changes
  // stay alive.
  EXPECT_TRUE(model->IsUpdateLocked());
  EXPECT_NE(model->DeferredChanges(), nullptr);
  EXPECT_EQ(history->Count(), 0) << "nothing is committed before the last EndUpdate";
  model->EndUpdate();

  EXPECT_EQ(model->Calls, (Calls{"FirstBegin", "Begin", "Begin", "End", "End", "LastEnd"}));
  EXPECT_EQ(transactionLevelAtFirstBegin, 1);
  EXPECT_TRUE(deferredAtFirstBegin) << "the deferred changes exist before the transaction opens";
  EXPECT_FALSE(model->IsUpdateLockedOrOverlapped());
  EXPECT_EQ(model->DeferredChanges(), nullptr);
  EXPECT_EQ(history->TransactionLevel(), 0);
  ASSERT_EQ(history->Count(), 1);
  auto* transaction = dynamic_cast<TdxCompositeHistoryItem*>(history->GetItem(0));
  ASSERT_NE(transaction, nullptr);
  EXPECT_EQ(transaction->Count(), 2);
  // Completion is reported once for the committed transaction, not once for each of the two items.
  EXPECT_EQ(model->OperationCompletedCount, 1);
}

// The hook calls back into the model while it is opening or closing a batch. If those calls were
// acted on, extra names would show up in Calls and the hook could re-enter itself; instead the
// list is that of one plain batch.
TEST(DocumentModelBatchUpdateTest, CallsFromTheFirstAndLastCallBacksAreIgnored) {
  auto model = Construct<RecordingModel>();
  model->After = [&](const std::string& AName) {
    if (AName == "FirstBegin" || AName == "LastEnd") {
      model->BeginUpdate();
      model->EndUpdate();
      model->CancelUpdate();
    }
  };
  model->BeginUpdate();
  model->EndUpdate();
  EXPECT_EQ(model->Calls, (Calls{"FirstBegin", "Begin", "End", "LastEnd"}));
  EXPECT_FALSE(model->IsUpdateLocked());
  EXPECT_EQ(model->History()->TransactionLevel(), 0);
}

// With the lock count at 0 there is nothing to close. Neither call may reach a call-back or touch
// the transaction level, which has to stay at 0 and not go negative.
TEST(DocumentModelBatchUpdateTest, UnmatchedEndAndCancelDoNothing) {
  auto model = Construct<RecordingModel>();
  model->EndUpdate();
  model->CancelUpdate();
  EXPECT_TRUE(model->Calls.empty());
  EXPECT_EQ(model->History()->TransactionLevel(), 0);
  EXPECT_FALSE(model->IsUpdateLockedOrOverlapped());
}

// Each closing call reports under its own name, and the one that brings the count to 0 picks
// between LastEnd and LastCancel. An inner cancel followed by an outer end therefore finishes with
// LastEnd.
TEST(DocumentModelBatchUpdateTest, CancelCommitsLikeEndAndTheLastCallDecides) {
  auto model = Construct<RecordingModel>();
  model->BeginUpdate();
  CountingHistoryItem* item = model->AddItem();
  model->CancelUpdate();
  EXPECT_EQ(model->Calls, (Calls{"FirstBegin", "Begin", "Cancel", "LastCancel"}));
  EXPECT_EQ(model->DeferredChanges(), nullptr);
  ASSERT_EQ(model->History()->Count(), 1);
  // A batch with a single item stores that item itself, unlike the two-item batch above, which
  // stores a composite.
  EXPECT_EQ(model->History()->GetItem(0), item) << "a cancelled batch is not rolled back";

  model->Calls.clear();
  model->BeginUpdate();
  model->BeginUpdate();
  model->CancelUpdate();
  model->EndUpdate();
  EXPECT_EQ(model->Calls, (Calls{"FirstBegin", "Begin", "Begin", "Cancel", "End", "LastEnd"}));
}

// The lock count is already 0 when the last-end call-back runs, so IsUpdateLocked says false. The
// model still reports itself as overlapped until the call-back returns, so code that must not run
// during closing has to ask IsUpdateLockedOrOverlapped.
TEST(DocumentModelBatchUpdateTest, InsideLastEndTheModelIsOverlappedButNotLocked) {
  auto model = Construct<RecordingModel>();
  // Both flags start opposite to the expected result, so a hook that never runs is noticed.
  bool locked = true;
  bool lockedOrOverlapped = false;
  model->After = [&](const std::string& AName) {
    if (AName == "LastEnd") {
      locked = model->IsUpdateLocked();
      lockedOrOverlapped = model->IsUpdateLockedOrOverlapped();
    }
  };
  model->BeginUpdate();
  model->EndUpdate();
  EXPECT_FALSE(locked);
  EXPECT_TRUE(lockedOrOverlapped);
  EXPECT_FALSE(model->IsUpdateLockedOrOverlapped());
}

// Guards against a raising last-end call-back leaving the model overlapped
// (every later batch ignored) or holding the finished batch's deferred changes.
TEST(DocumentModelBatchUpdateTest, RaisingLastEndLeavesTheModelUsable) {
  struct Case {
    const char* Name;
    // Takes the flag by reference so that the test can stop the raising later without installing a
    // new hook.
    std::function<void(RecordingModel&, bool&)> Arm;
  };
  const Case cases[] = {
      {"the model's own last-end raises",
       [](RecordingModel& AModel, bool& ARaise) {
         // Capturing a reference parameter by reference binds to the caller's variable, so the
         // hook stays valid after Arm returns, for as long as that variable lives.
         AModel.After = [&ARaise](const std::string& AName) {
           if (AName == "LastEnd" && ARaise)
             throw EAbort(u"last end");
         };
       }},
      {"a handler of the history's commit raises",
       [](RecordingModel& AModel, bool& ARaise) {
         // Here the exception starts in the history's completion notice rather than in the model's
         // own call-back, so the clean-up must cover that path too.
         AModel.OnOperationCompleted = [&ARaise] {
           if (ARaise)
             throw EAbort(u"commit");
         };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto model = Construct<RecordingModel>();
    bool raise = true;
    c.Arm(*model, raise);
    model->BeginUpdate();
    model->AddItem();
    EXPECT_THROW(model->EndUpdate(), EAbort);
    // The installed hooks refer to this variable, so from here on they run without raising.
    raise = false;

    EXPECT_FALSE(model->IsUpdateLockedOrOverlapped());
    EXPECT_EQ(model->DeferredChanges(), nullptr);
    EXPECT_EQ(model->History()->TransactionLevel(), 0);

    // The failed batch has logged its names too, and the check below compares the whole list.
    model->Calls.clear();
    model->BeginUpdate();
    model->AddItem();
    model->EndUpdate();
    EXPECT_EQ(model->Calls, (Calls{"FirstBegin", "Begin", "End", "LastEnd"}));
    // The item of the raising batch stays committed, and the second batch adds one more, which
    // gives 2.
    EXPECT_EQ(model->History()->Count(), 2);
  }
}

// Undo and Redo each replay the item once. The item pointer is still used after the undo, which
// relies on the history keeping undone items for a redo.
TEST(DocumentModelBatchUpdateTest, UndoAndRedoReplayThroughTheHistory) {
  auto model = Construct<RecordingModel>();
  model->BeginUpdate();
  CountingHistoryItem* item = model->AddItem();
  model->EndUpdate();
  model->Undo();
  EXPECT_EQ(item->Undone, 1);
  model->Redo();
  EXPECT_EQ(item->Redone, 1);
  EXPECT_FALSE(model->IsUpdateLocked());
  EXPECT_EQ(item->DocumentModel(), model.get());
}

// The two DPI values differ so that a mix-up of X and Y would show. The model-unit converter keeps
// both, 120 and 144, while the layout-unit converter takes the horizontal one, 120.
TEST(DocumentModelTest, ConstructionAndBaseProperties) {
  auto model = Construct<TestDocumentModel>(120.0f, 144.0f);
  EXPECT_EQ(model->MaxFieldSwitchLength(), 2);
  EXPECT_FALSE(model->EnableFieldNames());
  EXPECT_FALSE(model->IsDestroying());
  EXPECT_EQ(model->LayoutUnit(), TdxDocumentLayoutUnit::Document);

  auto* units = dynamic_cast<TdxDocumentModelUnitTwipsConverter*>(model->UnitConverter());
  ASSERT_NE(units, nullptr);
  EXPECT_EQ(units->ScreenDpiX(), 120.0f);
  EXPECT_EQ(units->ScreenDpiY(), 144.0f);
  EXPECT_NE(dynamic_cast<TdxDocumentModelTwipsToLayoutDocumentsConverter*>(
                model->ToDocumentLayoutUnitConverter()),
            nullptr);
  EXPECT_EQ(model->LayoutUnitConverter()->Unit(), TdxDocumentLayoutUnit::Document);
  EXPECT_EQ(model->LayoutUnitConverter()->Dpi(), 120.0f);

  auto* cache = dynamic_cast<TestDocumentCache*>(model->Cache());
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->InitializedFor, model.get());
  // The typeid checks on this reference compare the exact dynamic class, where a dynamic_cast
  // would also accept a derived one.
  const auto& history = *model->History();
  EXPECT_EQ(typeid(history), typeid(TdxDocumentHistory));
  ASSERT_NE(model->ContentTypes(), nullptr);
  // The main content type is the list's only entry in a new model, which is why later tests count
  // from 1.
  ASSERT_EQ(model->ContentTypes()->Count(), 1);
  EXPECT_EQ((*model->ContentTypes())[0], model->MainContentType());
  EXPECT_EQ(model->MainPart()->ContentType(), model->MainContentType());
  EXPECT_TRUE(model->MainPart()->IsMain());
  EXPECT_EQ(model->GetActivePieceTableCore(), model->MainPart());
  EXPECT_TRUE(model->GetPieceTables(true).empty());
}

// Clearing must leave a cache that is initialised for this same model and must drop the section
// added before. The static_cast relies on the test model making a TestDocumentCache, which the
// construction test checks with a dynamic_cast.
TEST(DocumentModelTest, ClearDocumentGivesAFreshCacheAndNoSections) {
  auto model = Construct<TestDocumentModel>();
  model->Sections()->Add(std::make_unique<TestSection>(model.get(), 0, 0));
  model->ClearDocument();
  ASSERT_NE(model->Cache(), nullptr);
  EXPECT_EQ(static_cast<TestDocumentCache*>(model->Cache())->InitializedFor, model.get());
  EXPECT_EQ(model->Sections()->Count(), 0);
}

// Suppression is counted, not flagged: after two begins, one end still leaves the layout
// suppressed, and the second end releases it.
TEST(DocumentModelTest, SuppressPerformLayoutNests) {
  auto model = Construct<TestDocumentModel>();
  EXPECT_FALSE(model->SuppressPerformLayout());
  model->BeginSuppressPerformLayout();
  model->BeginSuppressPerformLayout();
  model->EndSuppressPerformLayout();
  EXPECT_TRUE(model->SuppressPerformLayout());
  model->EndSuppressPerformLayout();
  EXPECT_FALSE(model->SuppressPerformLayout());
}

TEST(DocumentModelTest, LayoutUnitChangeRecreatesConvertersAndRaisesOnce) {
  auto model = Construct<TestDocumentModel>(120.0f, 120.0f);
  std::vector<void*> senders;
  model->LayoutUnitChanged().Add([&](void* ASender, TdxEventArgs&) { senders.push_back(ASender); });
  TdxFontCache* documentCache = model->FontCache();
  // The font cache is looked up by layout unit and by the static GetDpi value, not by the 120 DPI
  // this model was built with.
  EXPECT_EQ(documentCache, TdxFontCacheManager::GetFontCache(TdxDocumentLayoutUnit::Document,
                                                             TdxCustomDocumentModel::GetDpi()));

  model->SetLayoutUnit(TdxDocumentLayoutUnit::Document);
  EXPECT_TRUE(senders.empty()) << "setting the current unit changes nothing";

  model->SetLayoutUnit(TdxDocumentLayoutUnit::Pixel);
  // Comparing the whole vector checks two things at once: there was exactly one event, and its
  // sender was the model.
  EXPECT_EQ(senders, std::vector<void*>{model.get()});
  auto* toLayout = dynamic_cast<TdxDocumentModelTwipsToLayoutPixelsConverter*>(
      model->ToDocumentLayoutUnitConverter());
  ASSERT_NE(toLayout, nullptr);
  // The two converters take their DPI from different sources: this one from the static GetDpi, the
  // layout-unit converter below from the 120 given at construction.
  EXPECT_EQ(toLayout->Dpi(), TdxCustomDocumentModel::GetDpi());
  EXPECT_EQ(model->LayoutUnitConverter()->Unit(), TdxDocumentLayoutUnit::Pixel);
  EXPECT_EQ(model->LayoutUnitConverter()->Dpi(), 120.0f);

  TdxFontCache* pixelCache = model->FontCache();
  EXPECT_NE(pixelCache, documentCache);
  EXPECT_EQ(pixelCache->Unit(), TdxDocumentLayoutUnit::Pixel);
  auto other = Construct<TestDocumentModel>();
  other->SetLayoutUnit(TdxDocumentLayoutUnit::Pixel);
  EXPECT_EQ(other->FontCache(), pixelCache) << "models share the cache of a unit and DPI";
}

// Each brace list gives run lengths, so {3, 1} makes a paragraph of four positions, 0 to 3.
// Sections are given by first and last paragraph index: paragraphs 0 and 1 span positions 0 to 4,
// paragraphs 2 and 3 span 5 to 8. Paragraph 4 lies in no section.
TEST(DocumentModelTest, FindSectionIndex) {
  auto model = Construct<TestDocumentModel>();
  TestPieceTable* table = model->MainPieceTable();
  EXPECT_EQ(model->FindSectionIndex(0), -1) << "no sections";

  table->AddParagraph({3, 1}); // 0..3
  table->AddParagraph({1});    // 4
  table->AddParagraph({2, 1}); // 5..7
  table->AddParagraph({1});    // 8
  table->AddParagraph({1});    // 9
  auto& sections = *model->Sections();
  sections.Add(std::make_unique<TestSection>(model.get(), 0, 1)); // 0..4
  sections.Add(std::make_unique<TestSection>(model.get(), 2, 3)); // 5..8
  struct Case {
    int32_t LogPosition;
    int32_t Expected;
  };
  // Positions 4 and 5 test the border between the sections. Positions past the last section, such
  // as 9 and 1000, still count as part of it, while negative ones give -1.
  for (Case c : {Case{0, 0}, Case{4, 0}, Case{5, 1}, Case{8, 1}, Case{9, 1}, Case{1000, 1},
                 Case{-1, -1}, Case{MinInt, -1}}) {
    SCOPED_TRACE(c.LogPosition);
    EXPECT_EQ(model->FindSectionIndex(c.LogPosition), c.Expected);
  }

  // A gap between the sections is covered by none.
  sections[0]->SetLastParagraphIndex(0);
  // Section 0 now ends at position 3 and section 1 still starts at 5, so position 4 falls between
  // them. Unlike a position past the end, it is not given to a neighbour.
  EXPECT_EQ(model->FindSectionIndex(4), -1);
  EXPECT_EQ(model->FindSectionIndex(3), 0);
}

// The virtual base lets an implementing class share one IInterface with its other bases that also
// inherit it virtually.
class ITestService : public virtual IInterface {
public:
  // The key under which the service is added, found and removed. GetService<ITestService> finds
  // the same entry without being passed the id.
  static constexpr Guid IID = Guid::Parse("{3C9D1E27-5A4B-4F6E-8D7C-1B2A3948576F}");
  virtual int Value() const = 0;
};

class TestService : public InterfacedObject, public ITestService {
public:
  explicit TestService(int AValue) : FValue(AValue) {}
  int Value() const override { return FValue; }

private:
  int FValue;
};

class NoServicesModel : public TestDocumentModel {
public:
  using TestDocumentModel::TestDocumentModel;

protected:
  // Leaves the model with no manager at all, so its service methods have nothing to forward to.
  std::unique_ptr<TdxServiceManager> CreateServiceManager() override { return nullptr; }
};

TEST(DocumentModelTest, ServicesGoThroughTheServiceManager) {
  auto model = Construct<TestDocumentModel>();
  IntfPtr<TestService> first(new TestService(1));
  IntfPtr<TestService> second(new TestService(2));
  // The cast picks the ITestService part of the object, so the pointer registered under this id is
  // the one a lookup hands back as ITestService.
  model->AddService(ITestService::IID, static_cast<ITestService*>(first.Get()));
  model->AddService(ITestService::IID, static_cast<ITestService*>(second.Get()), true);
  IntfPtr<ITestService> found = model->GetService<ITestService>();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Value(), 1) << "the first registration wins";
  model->RemoveService(ITestService::IID);
  EXPECT_EQ(model->GetService(ITestService::IID), nullptr);

  // Without a manager, adding and removing do nothing and a lookup gives null.
  auto bare = Construct<NoServicesModel>();
  bare->AddService(ITestService::IID, static_cast<ITestService*>(first.Get()));
  EXPECT_EQ(bare->GetService(ITestService::IID), nullptr);
  bare->RemoveService(ITestService::IID, true);
}

// A change to the paragraph capability leaves the history alone. Copying in options that differ in
// the undo capability switches to a new history, exactly once.
TEST(DocumentModelTest, UndoCapabilityChangeSwitchesInANewHistory) {
  auto model = Construct<TestDocumentModel>();
  TdxDocumentHistory* before = model->History();
  // Taken as a baseline, so switches made while the model was being built do not matter.
  int switches = model->NormalHistorySwitches;

  model->DocumentCapabilities()->SetParagraphs(TdxDocumentCapability::Disabled);
  EXPECT_EQ(model->NormalHistorySwitches, switches);

  auto source = Construct<TdxCustomDocumentCapabilitiesOptions>();
  source->SetUndo(TdxDocumentCapability::Disabled);
  model->SetDocumentCapabilities(source.get());
  EXPECT_EQ(model->DocumentCapabilities()->Undo(), TdxDocumentCapability::Disabled);
  EXPECT_EQ(model->NormalHistorySwitches, switches + 1);
  EXPECT_NE(model->History(), nullptr);
  // The old pointer is only compared here, never followed, because its history may be gone by now.
  EXPECT_NE(model->History(), before);

  // The new history reports to the model.
  int completed = model->OperationCompletedCount;
  // No batch is open, so the single item completes an operation at once and the count goes up by
  // 1.
  model->AddHistoryItem(std::make_unique<CountingHistoryItem>(model->MainPart()));
  EXPECT_EQ(model->OperationCompletedCount, completed + 1);
}

// Batches still open and close with an empty history in place, but the item added in one leaves
// nothing to undo.
TEST(DocumentModelTest, EmptyHistoryKeepsNothingUndoable) {
  auto model = Construct<TestDocumentModel>();
  model->SwitchToEmptyHistory(true);
  ASSERT_NE(dynamic_cast<TdxEmptyHistory*>(model->History()), nullptr);
  model->BeginUpdate();
  model->AddHistoryItem(std::make_unique<CountingHistoryItem>(model->MainPart()));
  model->EndUpdate();
  EXPECT_FALSE(model->History()->CanUndo());

  model->SwitchToNormalHistory(false);
  const auto& history = *model->History();
  EXPECT_EQ(typeid(history), typeid(TdxDocumentHistory));
}

TEST(DocumentModelTest, ContentTypesBelongToTheModelList) {
  auto model = Construct<TestDocumentModel>();
  // The model's list owns the new object. This pointer is just a view of it and dangles once the
  // extracted owner is reset below.
  TestContentType* extra = TdxContentTypeBase::Create<TestContentType>(model.get());
  EXPECT_EQ(model->ContentTypes()->Count(), 2);
  EXPECT_TRUE(extra->OwnPieceTable());
  EXPECT_EQ(extra->DocumentModel(), model.get());

  // Freed by an owner: it leaves the list.
  model->ExtractContentType(extra).reset();
  EXPECT_EQ(model->ContentTypes()->Count(), 1);

  // Over a borrowed piece table: neither registered nor owning.
  TestContentType borrowed(model->MainPart());
  // The piece table still belongs to the main content type, so freeing it from here would free it
  // twice. The borrower is declared after the model and is therefore destroyed first, while the
  // table is still alive.
  EXPECT_FALSE(borrowed.OwnPieceTable());
  EXPECT_EQ(model->ContentTypes()->Count(), 1);
  EXPECT_EQ(borrowed.DocumentModel(), model.get());

  // The rest go with the model (checked by the sanitizers).
  TdxContentTypeBase::Create<TestContentType>(model.get());
}

// A model whose piece tables cannot be made leaves no half-made content type
// in its list.
class FailingPieceTableModel : public TestDocumentModel {
public:
  using TestDocumentModel::TestDocumentModel;

  // Off at first, so that the model itself can be built; the test turns it on afterwards.
  bool Fail = false;
  std::unique_ptr<TdxCustomPieceTable> CreatePieceTable(TdxContentTypeBase* AContentType) override {
    if (Fail)
      throw EAbort(u"no piece table");
    return TestDocumentModel::CreatePieceTable(AContentType);
  }
};

// The one entry left is the main content type, made while Fail was still false.
TEST(DocumentModelTest, FailedContentTypeCreationLeavesTheListAlone) {
  auto model = Construct<FailingPieceTableModel>();
  model->Fail = true;
  EXPECT_THROW(TdxContentTypeBase::Create<TestContentType>(model.get()), EAbort);
  EXPECT_EQ(model->ContentTypes()->Count(), 1);
}

// A batch has to open a transaction, so a model whose history is disposed raises instead of
// starting one.
TEST(DocumentModelTest, BatchWithoutHistoryIsAnInternalError) {
  auto model = Construct<TestDocumentModel>();
  model->DisposeHistory();
  EXPECT_EQ(RaisedMessage([&] { model->BeginUpdate(); }), InternalErrorMessage);
  // No EndUpdate follows a BeginUpdate that raised, so the failed call must not leave the model
  // locked or overlapped.
  EXPECT_FALSE(model->IsUpdateLockedOrOverlapped());
  EXPECT_EQ(RaisedMessage([&] { model->Undo(); }), InternalErrorMessage);
}

// The margin is compared with zero, not tested for being positive, so -1 on a single side is
// enough.
TEST(WebSettingsTest, BodyMarginsSetWhenAnyMarginIsNotZero) {
  TdxWebSettings settings;
  EXPECT_FALSE(settings.IsBodyMarginsSet());
  settings.SetBottomMargin(-1);
  EXPECT_TRUE(settings.IsBodyMarginsSet());
}

} // namespace
} // namespace zendrel
