#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "engine/base/Exceptions.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/DocumentFormatter.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphBoxCollection.h"
#include "engine/layout/ParagraphFinalFormatter.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/tables/Table.h"
#include "platform/core/CoreExceptions.h"
#include "tests/engine/layout/FormattingTestSupport.h"
#include "tests/engine/layout/LayoutDumpTestSupport.h"
#include "tests/engine/views/ViewTestSupport.h"

namespace zendrel::test {
namespace {

// Every step on the worker raises.
class RaisingBackgroundFormatter : public TdxBackgroundFormatter {
public:
  using TdxBackgroundFormatter::TdxBackgroundFormatter;
  // The worker calls the overrides: it ends before they go, not in the
  // base's destructor.
  ~RaisingBackgroundFormatter() override { DestroyWorkThread(); }

protected:
  void PerformPrimaryLayout() override { throw EInvalidOperation(u"broken step"); }
  void PerformSecondaryLayout() override { throw EInvalidOperation(u"broken step"); }
};

// Counts the rows laid out, and holds the third until a suspension asks
// for the token.
class CountingBackgroundFormatter : public TdxBackgroundFormatter {
public:
  using TdxBackgroundFormatter::TdxBackgroundFormatter;
  ~CountingBackgroundFormatter() override { DestroyWorkThread(); }
  std::atomic<int32_t> Rows{0};
  std::atomic<int32_t> RowsStartedWhileAsked{0};

protected:
  void PerformPrimaryLayoutCore() override {
    if (IsSuspensionAsked())
      ++RowsStartedWhileAsked;
    if (++Rows == 3)
      while (!IsSuspensionAsked())
        std::this_thread::yield();
    TdxBackgroundFormatter::PerformPrimaryLayoutCore();
  }
};

// Once armed, holds the worker at its third page (or HoldAtPages) until a
// suspension asks for the token: a paint then finds the layout there, not
// complete.
class HoldingBackgroundFormatter : public TdxBackgroundFormatter {
public:
  using TdxBackgroundFormatter::TdxBackgroundFormatter;
  ~HoldingBackgroundFormatter() override { DestroyWorkThread(); }
  std::atomic<bool> Armed{false};
  std::atomic<bool> Holding{false};
  std::atomic<int32_t> HoldAtPages{3};

protected:
  void PerformPrimaryLayoutCore() override {
    if (Armed.load() && Controller()->PageController()->Pages()->Count() >= HoldAtPages.load()) {
      Armed.store(false);
      Holding.store(true);
      while (!IsSuspensionAsked())
        std::this_thread::yield();
    }
    TdxBackgroundFormatter::PerformPrimaryLayoutCore();
  }
};

// Counts the suspensions that had to ask the worker for the token.
class AskCountingBackgroundFormatter : public TdxBackgroundFormatter {
public:
  using TdxBackgroundFormatter::TdxBackgroundFormatter;
  ~AskCountingBackgroundFormatter() override { DestroyWorkThread(); }
  int32_t Asks = 0;

protected:
  void SetCommand(TCommand ACommand) override {
    if (ACommand == TCommand::None)
      ++Asks;
    TdxBackgroundFormatter::SetCommand(ACommand);
  }
};

// Answers whether a change resets the secondary layout, for a change the
// product does not make yet.
class SecondaryResetBackgroundFormatter : public TdxBackgroundFormatter {
public:
  using TdxBackgroundFormatter::ShouldResetSecondaryLayout;
  using TdxBackgroundFormatter::TdxBackgroundFormatter;
};

class BackgroundFormatterTest : public ::testing::Test {
protected:
  FormattingModel M;
  std::unique_ptr<TestFormattingController> Controller;
  std::unique_ptr<TdxBackgroundFormatter> Background;

  void SetUp() override { M.PlainFirstParagraph(); }
  void TearDown() override { Background.reset(); }
  // Paragraphs of one row each; 58 rows fill a page.
  void AddRows(int32_t ACount) {
    for (int32_t i = 0; i < ACount; ++i)
      M.Add({u"row ", u"text"});
  }
  template <class T = TdxBackgroundFormatter>
  void Create(bool AStart) {
    Controller = M.NewController();
    Background = Construct<T>(Controller.get(), TdxCommentPadding());
    Controller->ResetSecondaryFormattingForPage().Add(
        [this](void*, TdxResetSecondaryFormattingForPageArgs& AArgs) {
          Background->ResetSecondaryFormattingForPage(AArgs.Page(), AArgs.PageIndex());
        });
    if (AStart)
      Background->Start();
  }
  TdxPageCollection* Pages() const { return Controller->PageController()->Pages(); }
  // What the editor's change handling does after the model changed from
  // paragraph AParagraphIndex on (inside the update that changed it).
  void DocumentChanged(int32_t AParagraphIndex) {
    TdxDocumentModelPosition from =
        TdxDocumentModelPosition::FromParagraphStart(M.PieceTable(), AParagraphIndex);
    const TdxDocumentModelPosition to = TdxDocumentModelPosition::FromDocumentEnd(M.PieceTable());
    const TdxDocumentModelPosition secondary = Controller->ResetFrom(from, false);
    Background->UpdateSecondaryPositions(secondary, to);
    Background->NotifyDocumentChanged(from, to,
                                      TdxDocumentLayoutResetType::PrimaryLayoutFormPosition);
  }
};

TEST_F(BackgroundFormatterTest, SuspensionsGetTheTokenWhileTheWorkerWaitsAndNestOnce) {
  AddRows(100);
  Create(true);
  Background->WaitForPrimaryLayoutComplete();
  EXPECT_EQ(M.Model->ExtendedDocumentProperties().FPages, 2);
  // The worker finishes secondary layout, then waits for commands; each
  // suspension gets the token (from a worker still at work, after its step).
  for (int32_t i = 0; i < 20; ++i) {
    EXPECT_TRUE(Background->SuspendWorkThread());
    Background->ResumeWorkThread();
  }
  Background->BeginDocumentUpdate();
  Background->BeginDocumentUpdate();
  EXPECT_TRUE(Background->AlreadySuspended());
  EXPECT_FALSE(Background->SuspendWorkThread());
  Background->ResumeWorkThread();
  Background->EndDocumentUpdate();
  Background->EndDocumentUpdate();
  EXPECT_FALSE(Background->AlreadySuspended());
  EXPECT_TRUE(Background->SuspendWorkThread());
  Background->ResumeWorkThread();
}

TEST_F(BackgroundFormatterTest, AChangeBeyondTheLayoutPositionDoesNotResetPrimaryLayout) {
  AddRows(200);
  Create(false);
  Background->WaitForPrimaryLayoutReachesPreferredPage(0);
  EXPECT_EQ(Pages()->Count(), 2);
  const TdxDocumentModelPosition reached = Background->CurrentPosition();
  {
    TdxDocumentUpdateScope update(Background.get());
    const auto far = TdxDocumentModelPosition::FromParagraphStart(M.PieceTable(), 180);
    Background->NotifyDocumentChanged(far, far,
                                      TdxDocumentLayoutResetType::PrimaryLayoutFormPosition);
    EXPECT_EQ(Background->CurrentPosition(), reached);
    const auto near = TdxDocumentModelPosition::FromParagraphStart(M.PieceTable(), 10);
    Background->NotifyDocumentChanged(near, near,
                                      TdxDocumentLayoutResetType::PrimaryLayoutFormPosition);
    EXPECT_EQ(Background->CurrentPosition().LogPosition(), near.LogPosition());
    EXPECT_THROW(
        Background->NotifyDocumentChanged(near, near, static_cast<TdxDocumentLayoutResetType>(9)),
        TdxInternalException);
  }
}

// A change resets the secondary layout when it touches the range the
// secondary layout covers, its two ends included.
TEST_F(BackgroundFormatterTest, AChangeResetsTheSecondaryLayoutOnlyWhereItTouchesItsRange) {
  AddRows(30);
  Create<SecondaryResetBackgroundFormatter>(false);
  auto* background = static_cast<SecondaryResetBackgroundFormatter*>(Background.get());
  auto at = [this](int32_t AParagraphIndex) {
    return TdxDocumentModelPosition::FromParagraphStart(M.PieceTable(), AParagraphIndex);
  };
  background->UpdateSecondaryPositions(at(10), at(20));
  const struct {
    int32_t From, To;
    bool Reset;
  } cases[] = {{0, 5, false}, {0, 9, false},  {0, 10, true},  {12, 15, true},
               {5, 25, true}, {20, 28, true}, {21, 28, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.From) + ".." + std::to_string(c.To));
    EXPECT_EQ(background->ShouldResetSecondaryLayout(at(c.From), at(c.To)), c.Reset);
  }
}

TEST_F(BackgroundFormatterTest, WaitForThePreferredPageStopsAtItsSuccessorOrTheEnd) {
  const struct {
    int32_t Rows;
    int32_t Pages;
  } cases[] = {{200, 2}, {10, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Rows);
    FormattingModel model;
    model.PlainFirstParagraph();
    for (int32_t i = 0; i < c.Rows; ++i)
      model.Add({u"row ", u"text"});
    auto controller = model.NewController();
    auto background = Construct<TdxBackgroundFormatter>(controller.get(), TdxCommentPadding());
    background->WaitForPrimaryLayoutReachesPreferredPage(0);
    EXPECT_EQ(controller->PageController()->Pages()->Count(), c.Pages);
  }
}

// A table is laid out whole before a wait for a position inside it ends:
// the rows of its other cells may still move what came before.
TEST_F(BackgroundFormatterTest, AWaitForAPositionInATableLastsUntilTheTableIsDone) {
  AddRows(5);
  TdxTable* table = AddTable(M, 20, 2, 2000, u"cell", TdxRichEditTableLayoutType::Fixed);
  AddRows(5);
  Create(false);
  TdxPieceTable* text = M.PieceTable();
  const int32_t inFirstCell = text->Paragraphs()
                                  ->GetItem(table->Rows()[0]->Cells()[0]->StartParagraphIndex())
                                  ->LogPosition();
  const int32_t afterTable =
      text->Paragraphs()->GetItem(table->EndParagraphIndex() + 1)->LogPosition();
  Background->WaitForPrimaryLayoutReachesLogPosition(inFirstCell);
  EXPECT_GE(Background->CurrentPosition().LogPosition(), afterTable);
}

// Only pages whose final formatting showed the count are formatted again:
// the others come out the same with any count.
TEST_F(BackgroundFormatterTest, APageCountChangeMarksStalePagesAndRenderingRedoesThem) {
  AddRows(58 * 8 - 10);
  Create(true);
  Background->WaitForPrimaryLayoutComplete();
  ASSERT_EQ(Pages()->Count(), 8);
  { TdxDocumentRenderingScope rendering(Background.get(), nullptr); }
  {
    TdxWorkThreadSuspension suspension(Background.get());
    for (int32_t i = 0; i < Pages()->Count(); ++i) {
      EXPECT_TRUE(Pages()->GetItem(i)->SecondaryFormattingComplete()) << i;
      EXPECT_FALSE(Pages()->GetItem(i)->ShowsPageCount()) << i;
    }
    for (int32_t i : {3, 5, 7}) {
      Pages()->GetItem(i)->SetNumPages(99);
      Pages()->GetItem(i)->SetShowsPageCount(i != 5);
    }
    Controller->SetPageCount(8, true);
    EXPECT_EQ(Background->ResetSecondaryLayoutFromPage(), 3);
    EXPECT_FALSE(Pages()->GetItem(3)->SecondaryFormattingComplete());
    EXPECT_TRUE(Pages()->GetItem(5)->SecondaryFormattingComplete());
    EXPECT_EQ(Pages()->GetItem(5)->NumPages(), 8);
    EXPECT_FALSE(Pages()->GetItem(7)->SecondaryFormattingComplete());
  }
  { TdxDocumentRenderingScope rendering(Background.get(), nullptr); }
  TdxWorkThreadSuspension suspension(Background.get());
  EXPECT_EQ(Background->ResetSecondaryLayoutFromPage(), -1);
  EXPECT_TRUE(Pages()->GetItem(3)->SecondaryFormattingComplete());
  EXPECT_TRUE(Pages()->GetItem(7)->SecondaryFormattingComplete());
}

// Before the worker starts, a paint takes its steps on the UI thread: the
// pages it waits for are formatted, and a step that raises ends the layout
// as on the worker, reported by the next wait.
TEST_F(BackgroundFormatterTest, APaintBeforeTheWorkerStartsLaysOutOnTheUIThread) {
  AddRows(58 * 2);
  Create(false);
  { TdxDocumentRenderingScope rendering(Background.get(), nullptr); }
  ASSERT_FALSE(Background->WorkThread()->Started());
  ASSERT_EQ(Pages()->Count(), 2);
  for (int32_t i = 0; i < Pages()->Count(); ++i)
    EXPECT_TRUE(Pages()->GetItem(i)->SecondaryFormattingComplete()) << i;

  Background.reset();
  Create<RaisingBackgroundFormatter>(false);
  { TdxDocumentRenderingScope rendering(Background.get(), nullptr); }
  EXPECT_TRUE(Background->Failed());
  EXPECT_THROW(Background->WaitForPrimaryLayoutComplete(), TdxInternalException);
  EXPECT_TRUE(Background->SuspendWorkThread());
  Background->ResumeWorkThread();
}

// A paint may end its wait before the layout ends, once its predicate
// holds. The next paint asks its own predicate again: the pass the first
// one left complete does not end its wait while the layout goes on.
TEST_F(BackgroundFormatterTest, APaintWaitsForItsOwnPredicateNotTheLastPaints) {
  const struct {
    const char* Name;
    // Pages the second paint waits for; 0: no predicate, the whole layout.
    int32_t Pages;
  } cases[] = {{"a page further", 3}, {"the whole layout", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Background.reset();
    AddRows(58 * 4);
    Create(false);
    const auto pagesLaidOut = [this](int32_t ACount) -> TdxPerformPrimaryLayoutUntilPredicate {
      return [this, ACount](const TdxDocumentModelPosition&) { return Pages()->Count() >= ACount; };
    };
    {
      TdxDocumentRenderingScope rendering(Background.get(), pagesLaidOut(2));
      ASSERT_EQ(Pages()->Count(), 2);
      ASSERT_FALSE(Background->IsPrimaryLayoutComplete(Background->CurrentPosition()));
    }
    TdxDocumentRenderingScope rendering(Background.get(),
                                        c.Pages ? pagesLaidOut(c.Pages) : nullptr);
    if (c.Pages)
      EXPECT_GE(Pages()->Count(), c.Pages);
    else
      EXPECT_TRUE(Background->IsPrimaryLayoutComplete(Background->CurrentPosition()));
  }
}

// An edit on page 1 of a long document: the worker lays the later pages out
// again, and the secondary range holds them all. A paint that shows page 1
// waits for page 1's final formatting, not for that of the pages laid out
// after it; those follow once it is done.
TEST_F(BackgroundFormatterTest, APaintOfTheEditedPageWaitsForItsPagesOnly) {
  AddRows(58 * 8 - 10);
  Create<HoldingBackgroundFormatter>(true);
  Background->WaitForPrimaryLayoutComplete();
  { TdxDocumentRenderingScope rendering(Background.get(), nullptr); }
  {
    TdxWorkThreadSuspension suspension(Background.get());
    M.PieceTable()->InsertText(0, u"k", false);
    DocumentChanged(0);
    static_cast<HoldingBackgroundFormatter*>(Background.get())->Armed.store(true);
  }
  const auto* holding = static_cast<HoldingBackgroundFormatter*>(Background.get());
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!holding->Holding.load() && std::chrono::steady_clock::now() < until)
    std::this_thread::yield();
  ASSERT_TRUE(holding->Holding.load());
  {
    // Shown: page 1, once the layout has gone six pages on.
    TdxDocumentRenderingScope rendering(
        Background.get(), [this](const TdxDocumentModelPosition&) { return Pages()->Count() > 6; },
        [] { return 0; });
    ASSERT_GT(Pages()->Count(), 6);
    EXPECT_TRUE(Pages()->GetItem(0)->SecondaryFormattingComplete());
    for (int32_t i = 1; i < 6; ++i)
      EXPECT_FALSE(Pages()->GetItem(i)->SecondaryFormattingComplete()) << i;
  }
  Background->WaitForPrimaryLayoutComplete();
  { TdxDocumentRenderingScope rendering(Background.get(), nullptr); }
  TdxWorkThreadSuspension suspension(Background.get());
  ASSERT_EQ(Pages()->Count(), 8);
  for (int32_t i = 0; i < Pages()->Count(); ++i)
    EXPECT_TRUE(Pages()->GetItem(i)->SecondaryFormattingComplete()) << i;
}

// Runs the worker against the UI thread: tsan builds run it (label tsan).
class BackgroundFormatterStressTest : public BackgroundFormatterTest {};

// The same document laid out without the worker, which never packs boxes.
struct SyncLayout {
  TdxDocumentLayout Layout;
  std::unique_ptr<TestFormattingController> Controller;
  std::unique_ptr<TdxDocumentFormatter> Formatter;
  explicit SyncLayout(FormattingModel& M) : Layout(M.Model.get(), M.Provider.Get()) {
    Controller = Construct<TestFormattingController>(&Layout, M.PieceTable());
    Formatter = Construct<TdxDocumentFormatter>(Controller.get());
    EXPECT_TRUE(FormatToEnd(*Formatter));
    TdxParagraphFinalFormatter(&Layout).FormatPages(Layout.Pages());
  }
};

TdxColumn* FirstColumn(TdxPage* APage) {
  return APage->Areas()->First()->Columns()->First();
}

int32_t PackedRows(TdxPage* APage) {
  int32_t result = 0;
  TdxRowCollection* rows = FirstColumn(APage)->Rows();
  for (int32_t i = 0; i < rows->Count(); ++i)
    result += rows->GetItem(i)->BoxesPacked() ? 1 : 0;
  return result;
}

// Pages the screen is far from pack their rows and the rows' boxes.
// Whatever reads them finds them as a layout that never packed: page
// lookups, a hit test down to a character, an edit on such a page and the
// dump, which walks every box as the painters do.
TEST_F(BackgroundFormatterStressTest, FarPagesPackTheirBoxesAndReadAsNeverPacked) {
  AddRows(58 * 8);
  Create(true);
  Background->WaitForPrimaryLayoutComplete();
  Background->WaitForSecondaryLayoutReachesPosition(TdxDocumentModelPosition(M.PieceTable()));
  {
    TdxWorkThreadSuspension suspension(Background.get());
    ASSERT_GE(Pages()->Count(), 8);
    // Nor even row objects: each column keeps its rows packed.
    for (int32_t i = 0; i < Pages()->Count(); ++i)
      EXPECT_TRUE(FirstColumn(Pages()->GetItem(i))->RowsPacked()) << "page " << i;
    // Their paragraphs keep no box cache either: the next layout of one
    // makes and measures it again.
    TdxSimpleParagraphCollection* paragraphs = M.PieceTable()->Paragraphs();
    for (int32_t i = 0; i < paragraphs->Count(); ++i)
      EXPECT_EQ(paragraphs->GetItem(i)->ExistingBoxCollection(), nullptr) << "paragraph " << i;
    SyncLayout sync(M);
    ASSERT_EQ(sync.Layout.Pages()->Count(), Pages()->Count());
    for (int32_t i = 0; i < Pages()->Count(); ++i) {
      TdxPage* page = Pages()->GetItem(i);
      TdxPage* expected = sync.Layout.Pages()->GetItem(i);
      EXPECT_EQ(page->GetFirstPosition(M.PieceTable()).LogPosition(),
                expected->GetFirstPosition(M.PieceTable()).LogPosition());
      EXPECT_EQ(page->GetLastPosition(M.PieceTable()).LogPosition(),
                expected->GetLastPosition(M.PieceTable()).LogPosition());
    }
    for (int32_t i = 0; i < Pages()->Count(); ++i)
      EXPECT_TRUE(FirstColumn(Pages()->GetItem(i))->RowsPacked())
          << "the page lookups made the rows of page " << i;
    // Made again, a column's rows come with their boxes packed.
    for (int32_t i = 0; i < Pages()->Count(); ++i) {
      TdxPage* page = Pages()->GetItem(i);
      EXPECT_EQ(PackedRows(page), FirstColumn(page)->Rows()->Count()) << "page " << i;
    }

    const int32_t logPosition =
        M.PieceTable()->Paragraphs()->GetItem(58 * 5 + 3)->LogPosition() + 2;
    TdxDocumentLayoutPosition found(M.Layout.get(), M.PieceTable(), logPosition);
    TdxDocumentLayoutPosition expected(&sync.Layout, M.PieceTable(), logPosition);
    ASSERT_TRUE(found.Update(Pages(), TdxDocumentLayoutDetailsLevel::Character));
    ASSERT_TRUE(expected.Update(sync.Layout.Pages(), TdxDocumentLayoutDetailsLevel::Character));
    EXPECT_EQ(found.Page()->PageIndex(), expected.Page()->PageIndex());
    EXPECT_EQ(found.Row()->Bounds(), expected.Row()->Bounds());
    EXPECT_EQ(found.Box()->Bounds(), expected.Box()->Bounds());
    EXPECT_EQ(found.Box()->StartPos(), expected.Box()->StartPos());
    EXPECT_EQ(found.Character()->Bounds(), expected.Character()->Bounds());
    EXPECT_EQ(found.Row()->Boxes()->IndexOf(found.Box()),
              expected.Row()->Boxes()->IndexOf(expected.Box()));
  }
  // An edit on a packed page, whose paragraphs measure their boxes again.
  const int32_t edited = 58 * 6 + 10;
  EXPECT_TRUE(Pages()
                  ->GetItem(6)
                  ->Areas()
                  ->First()
                  ->Columns()
                  ->First()
                  ->Rows()
                  ->GetItem(10)
                  ->BoxesPacked());
  {
    TdxDocumentUpdateScope update(Background.get());
    TdxSimpleParagraph* paragraph = M.PieceTable()->Paragraphs()->GetItem(edited);
    M.PieceTable()->InsertText(
        paragraph->LogPosition() + 2,
        u"words typed far from the screen wrap onto a second row of the page ", false);
    DocumentChanged(edited);
  }
  Background->WaitForPrimaryLayoutComplete();
  Background->WaitForSecondaryLayoutReachesPosition(TdxDocumentModelPosition(M.PieceTable()));
  TdxWorkThreadSuspension suspension(Background.get());
  const std::string background = DumpLayout(*M.Layout, M.PieceTable());
  SyncLayout sync(M);
  EXPECT_EQ(background, DumpLayout(sync.Layout, M.PieceTable()));
}

// A paragraph of many pages gives up the boxes of the pages the layout is
// done with while its rows go on: those pages pack as the layout goes, not
// once the paragraph ends. A layout again from an earlier paragraph
// measures it again from its start, and so does an edit in it; each reads
// as a layout that kept every box.
TEST_F(BackgroundFormatterStressTest, ALongParagraphPacksItsFarPagesWhileItIsLaidOut) {
  String text;
  for (int32_t i = 0; i < 16000; ++i)
    text += u"word ";
  TdxParagraph* paragraph = M.Add({text.c_str()});
  Create<HoldingBackgroundFormatter>(false);
  auto* holding = static_cast<HoldingBackgroundFormatter*>(Background.get());
  holding->HoldAtPages.store(10);
  holding->Armed.store(true);
  Background->Start();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!holding->Holding.load() && std::chrono::steady_clock::now() < until)
    std::this_thread::yield();
  ASSERT_TRUE(holding->Holding.load());
  const auto sameAsKeptBoxes = [this] {
    Background->WaitForPrimaryLayoutComplete();
    Background->WaitForSecondaryLayoutReachesPosition(TdxDocumentModelPosition(M.PieceTable()));
    TdxWorkThreadSuspension suspension(Background.get());
    EXPECT_GT(Pages()->Count(), 12);
    const std::string background = DumpLayout(*M.Layout, M.PieceTable());
    SyncLayout sync(M);
    EXPECT_EQ(background, DumpLayout(sync.Layout, M.PieceTable()));
  };
  {
    TdxWorkThreadSuspension suspension(Background.get());
    ASSERT_GE(Pages()->Count(), 10);
    auto* boxes = dynamic_cast<TdxParagraphBoxCollection*>(paragraph->ExistingBoxCollection());
    ASSERT_NE(boxes, nullptr);
    EXPECT_GT(boxes->FirstIndex(), 0);
    for (int32_t i = 0; i < 5; ++i) {
      TdxColumn* column = FirstColumn(Pages()->GetItem(i));
      EXPECT_TRUE(column->RowsPacked() ||
                  PackedRows(Pages()->GetItem(i)) == column->Rows()->Count())
          << "page " << i;
    }
    M.PieceTable()->InsertText(0, u"k", false);
    DocumentChanged(0);
  }
  sameAsKeptBoxes();
  {
    TdxDocumentUpdateScope update(Background.get());
    M.PieceTable()->InsertText(paragraph->LogPosition() + 5 * 3000 + 2,
                               u"words typed on a packed page ", false);
    DocumentChanged(paragraph->Index());
  }
  sameAsKeptBoxes();
}

// A worker with nothing to do leaves the token free: suspensions take it
// without asking (no hand-over per read of a host reading the layout piece
// by piece), and a change made under one is still laid out by the worker.
TEST_F(BackgroundFormatterStressTest, AnIdleWorkerLeavesTheTokenAndStillTakesTheNextChange) {
  AddRows(100);
  Create<AskCountingBackgroundFormatter>(true);
  auto* counting = static_cast<AskCountingBackgroundFormatter*>(Background.get());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Until the worker has finished the layout of the document on its own.
  for (int32_t asks = -1; asks != counting->Asks;) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the worker never left the token";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    asks = counting->Asks;
    EXPECT_TRUE(Background->SuspendWorkThread());
    Background->ResumeWorkThread();
  }
  const int32_t asks = counting->Asks;
  for (int32_t i = 0; i < 20; ++i) {
    EXPECT_TRUE(Background->SuspendWorkThread());
    Background->ResumeWorkThread();
  }
  EXPECT_EQ(counting->Asks, asks);
  {
    TdxDocumentUpdateScope update(Background.get());
    for (int32_t i = 0; i < 60; ++i)
      M.PieceTable()->InsertParagraph(M.PieceTable()->Paragraphs()->GetItem(0)->LogPosition(),
                                      false);
    DocumentChanged(0);
  }
  // No wait here: the UI thread would lay out itself.
  for (;;) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the worker left the change";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    TdxWorkThreadSuspension held(Background.get());
    if (Background->IsPrimaryLayoutComplete(Background->CurrentPosition()))
      break;
  }
  TdxWorkThreadSuspension held(Background.get());
  EXPECT_EQ(Pages()->Count(), 3);
}

// A raising step gives the token back: suspensions and rendering go on, the
// next wait reports the internal error once and destruction ends the worker.
TEST_F(BackgroundFormatterStressTest, ARaisingStepHangsNothing) {
  AddRows(10);
  Create<RaisingBackgroundFormatter>(true);
  { TdxDocumentRenderingScope rendering(Background.get(), nullptr); }
  EXPECT_TRUE(Background->Failed());
  EXPECT_TRUE(Background->SuspendWorkThread());
  Background->ResumeWorkThread();
  EXPECT_THROW(Background->WaitForPrimaryLayoutComplete(), TdxInternalException);
  EXPECT_NO_THROW(Background->WaitForPrimaryLayoutComplete());
  EXPECT_TRUE(Background->SuspendWorkThread());
  Background->ResumeWorkThread();
}

// A paint that begins once the worker has raised does not wait for it: the
// failed layout's completion stands (a paint used to take it for a pass
// ended on an earlier paint's predicate, reset it and wait for a worker that
// was gone, and the window hung).
TEST_F(BackgroundFormatterStressTest, APaintAfterTheWorkerRaisedDoesNotWaitForIt) {
  AddRows(10);
  Create<RaisingBackgroundFormatter>(true);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!Background->Failed()) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the worker never ran";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  { TdxDocumentRenderingScope rendering(Background.get(), nullptr); }
  EXPECT_THROW(Background->WaitForPrimaryLayoutComplete(), TdxInternalException);
}

// The worker lays out row after row in one cycle while no one asks for the
// token; a suspension asked for gets it once the row under way is done.
TEST_F(BackgroundFormatterStressTest, ASuspensionGetsTheTokenAfterTheRowUnderWay) {
  AddRows(58 * 3);
  Create<CountingBackgroundFormatter>(true);
  auto* counting = static_cast<CountingBackgroundFormatter*>(Background.get());
  while (counting->Rows.load() < 3)
    std::this_thread::yield();
  EXPECT_TRUE(Background->SuspendWorkThread());
  EXPECT_EQ(counting->Rows.load(), 3);
  EXPECT_EQ(counting->RowsStartedWhileAsked.load(), 0);
  EXPECT_FALSE(Background->IsPrimaryLayoutComplete(Background->CurrentPosition()));
  Background->ResumeWorkThread();
  Background->WaitForPrimaryLayoutComplete();
  EXPECT_EQ(M.Model->ExtendedDocumentProperties().FPages, 3);
}

TEST_F(BackgroundFormatterStressTest, EditsWaitsAndReadsWhileTheWorkerRunsEndInTheSyncLayout) {
  AddRows(58 * 4);
  Create(true);
  std::mt19937 random(26);
  for (int32_t step = 0; step < 40; ++step) {
    {
      TdxDocumentUpdateScope update(Background.get());
      TdxPieceTable* table = M.PieceTable();
      const int32_t count = table->Paragraphs()->Count();
      const int32_t index = static_cast<int32_t>(random() % static_cast<uint32_t>(count));
      TdxSimpleParagraph* paragraph = table->Paragraphs()->GetItem(index);
      switch (random() % 3) {
      case 0:
        table->InsertText(paragraph->LogPosition(), u"typed words ", false);
        break;
      case 1:
        table->InsertParagraph(paragraph->LogPosition(), false);
        break;
      default:
        if (index + 1 < count)
          // Joins the paragraph with the next one.
          table->DeleteContent(paragraph->EndLogPosition(), 1, false);
        break;
      }
      DocumentChanged(index);
    }
    switch (random() % 3) {
    case 0:
      Background->WaitForPrimaryLayoutReachesPreferredPage(static_cast<int32_t>(random() % 4));
      break;
    case 1: {
      TdxDocumentRenderingScope rendering(Background.get(), nullptr);
      EXPECT_GT(Pages()->Count(), 0);
      break;
    }
    default:
      break;
    }
  }
  Background->WaitForPrimaryLayoutComplete();
  // Secondary layout of every page, from the start of the document on.
  Background->WaitForSecondaryLayoutReachesPosition(TdxDocumentModelPosition(M.PieceTable()));
  TdxWorkThreadSuspension suspension(Background.get());
  for (int32_t i = 0; i < Pages()->Count(); ++i)
    EXPECT_TRUE(Pages()->GetItem(i)->SecondaryFormattingComplete()) << i;
  const std::string background = DumpLayout(*M.Layout, M.PieceTable());
  TdxDocumentLayout layout(M.Model.get(), M.Provider.Get());
  auto fresh = Construct<TestFormattingController>(&layout, M.PieceTable());
  auto formatter = Construct<TdxDocumentFormatter>(fresh.get());
  ASSERT_TRUE(FormatToEnd(*formatter));
  TdxParagraphFinalFormatter(&layout).FormatPages(layout.Pages());
  EXPECT_EQ(background, DumpLayout(layout, M.PieceTable()));
}

} // namespace
} // namespace zendrel::test
