// The document layout object: the page cache, invalidation, the page count
// in both calculation modes and from threads.
#include "engine/layoutapi/DocumentLayoutApi.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/EventArgs.h"
#include "engine/base/Exceptions.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layoutapi/LayoutVisitor.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/layout/GeneratedDocument.h"
#include "tests/engine/layoutapi/LayoutApiTestSupport.h"

namespace zendrel::test {
namespace {

std::string ManyParagraphs(int32_t ACount) {
  std::string body;
  for (int32_t i = 0; i < ACount; ++i)
    body += "\\pard Paragraph " + std::to_string(i) + " of the generated document\\par";
  return Rtf(body);
}

// The server's invalidation notice, as an edit from APageIndex on sends it.
void Invalidate(LaidOutDocument& ADocument, int32_t APageIndex) {
  TdxPageFormattedEventArgs args(APageIndex);
  ADocument.Server->DocumentLayoutInvalidated().Invoke(ADocument.Server, args);
}

TEST(DocumentLayoutApiTest, PagesAreCachedInOrderAndNoneAtThePageCount) {
  LaidOutDocument d(ManyParagraphs(400));
  TdxRichEditDocumentLayout* layout = d.Layout();
  const int32_t count = d.Server->ModelDocumentLayout()->Pages()->Count();
  ASSERT_GT(count, 6);
  EXPECT_EQ(layout->GetPage(count), nullptr);
  EXPECT_EQ(layout->GetPage(-1), nullptr);
  EXPECT_EQ(layout->CachedPageCount(), 0);
  TdxRichEditDocumentLayout::TPagePtr fifth = layout->GetPage(5);
  EXPECT_EQ(layout->CachedPageCount(), 6);
  EXPECT_EQ(fifth->Index(), 5);
  TdxRichEditDocumentLayout::TPagePtr last = layout->GetPage(count - 1);
  EXPECT_EQ(layout->GetPage(count - 1), last);
  EXPECT_EQ(TdxRichEditDocumentLayout::GetPageIndex(last->PageAreas()->GetItem(0)), count - 1);
  EXPECT_EQ(TdxRichEditDocumentLayout::GetPageIndex(nullptr), -1);
}

TEST(DocumentLayoutApiTest, AnInvalidationKeepsTheEarlierPagesAndMakesTheRestStale) {
  LaidOutDocument d(ManyParagraphs(400));
  TdxRichEditDocumentLayout* layout = d.Layout();
  TdxRichEditDocumentLayout::TPagePtr pages[4];
  for (int32_t i = 0; i < 4; ++i)
    pages[i] = layout->GetPage(i);
  int32_t invalidatedFrom = -1;
  layout->DocumentLayoutInvalidated().Add(
      [&](void*, TdxPageFormattedEventArgs& E) { invalidatedFrom = E.PageIndex(); });
  Invalidate(d, 2);
  EXPECT_EQ(invalidatedFrom, 2);
  EXPECT_EQ(layout->CachedPageCount(), 2);
  EXPECT_EQ(layout->GetPage(0), pages[0]);
  EXPECT_EQ(layout->GetPage(1), pages[1]);
  // The host's page 2 outlives the cache; its elements refuse to be read.
  EXPECT_TRUE(pages[2]->IsStale());
  EXPECT_THROW(pages[2]->PageAreas(), EInvalidOperation);
  EXPECT_THROW(pages[3]->Bounds(), EInvalidOperation);
  EXPECT_NO_THROW(pages[1]->PageAreas());
  TdxRichEditDocumentLayout::TPagePtr third = layout->GetPage(3);
  EXPECT_EQ(layout->CachedPageCount(), 4);
  EXPECT_NE(layout->GetPage(2), pages[2]);
  EXPECT_NE(third, pages[3]);
  EXPECT_FALSE(third->IsStale());
}

// The errors of the asynchronous page requests: a missing callback and a
// layout that is not calculated.
TEST(DocumentLayoutApiTest, TheAsynchronousRequestErrorsSayWhatIsWrong) {
  LaidOutDocument d(Rtf("\\pard One\\par"));
  TdxRichEditDocumentLayout* layout = d.Layout();
  try {
    layout->ThrowNullCallbackException();
    ADD_FAILURE() << "no error for a missing callback";
  } catch (const EdxRichEditException& e) {
    EXPECT_EQ(ToUtf8(e.Message()), "'nil' is not a valid value for 'callback'");
  }
  try {
    layout->ThrowInvalidAsyncOperationException();
    ADD_FAILURE() << "no error for a layout not calculated";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(ToUtf8(e.Message()),
              "Cannot obtain the page because the layout is not calculated. Set "
              "LayoutCalculationMode to Automatic to perform calculation.");
  }
}

TEST(DocumentLayoutApiTest, PageCountInManualModeNeverWaits) {
  LaidOutDocument d(ManyParagraphs(50), false);
  ASSERT_EQ(d.Server->LayoutCalculationMode(), TdxCalculationModeType::Manual);
  EXPECT_EQ(d.Layout()->GetPageCount(), 0);
  EXPECT_EQ(d.Layout()->GetPage(0), nullptr);
}

TEST(DocumentLayoutApiTest, PageCountInAutomaticModeAnswersAtOnceAfterTheFormattedNotice) {
  LaidOutDocument d(ManyParagraphs(200), false);
  TdxRichEditDocumentLayout* layout = d.Layout();
  std::atomic<int32_t> formatted{0};
  layout->DocumentFormatted().Add([&](void*, TdxEventArgs&) { ++formatted; });
  d.Server->SetLayoutCalculationMode(TdxCalculationModeType::Automatic);
  // On the UI thread the count lays the document out instead of waiting.
  const int32_t count = layout->GetPageCount();
  EXPECT_GT(count, 1);
  EXPECT_EQ(count, d.Server->ModelDocumentLayout()->Pages()->Count());
  LayOutWholeDocument(*d.Server);
  TdxEventArgs args;
  d.Server->DocumentFormatted().Invoke(d.Server, args);
  EXPECT_TRUE(layout->IsDocumentFormattingCompleted());
  EXPECT_GE(formatted.load(), 1);
  EXPECT_EQ(layout->GetPageCount(), count);
  Invalidate(d, 0);
  EXPECT_FALSE(layout->IsDocumentFormattingCompleted());
}

TEST(DocumentLayoutApiTest, PageCountInsideAnOpenUpdateRaisesInsteadOfWaitingForever) {
  LaidOutDocument d(ManyParagraphs(20));
  TdxRichEditDocumentLayout* layout = d.Layout();
  Invalidate(d, 0);
  d.Model->BeginUpdate();
  EXPECT_THROW(layout->GetPageCount(), EInvalidOperation);
  d.Model->EndUpdate();
  EXPECT_GT(layout->GetPageCount(), 0);
}

// Page-formatted handlers run on the worker and may ask for pages while the
// UI thread drops them.
TEST(DocumentLayoutApiTest, PagesAskedForFromAnotherThreadWhileTheUIThreadDropsThem) {
  LaidOutDocument d(ManyParagraphs(300));
  TdxRichEditDocumentLayout* layout = d.Layout();
  const int32_t count = d.Server->ModelDocumentLayout()->Pages()->Count();
  std::atomic<bool> done{false};
  std::thread reader([&] {
    while (!done.load())
      for (int32_t i = 0; i < count; ++i)
        if (TdxRichEditDocumentLayout::TPagePtr page = layout->TryGetPageAsyncSynchronously(i))
          EXPECT_GE(page->ModelPage()->PageIndex(), 0);
  });
  for (int32_t i = 0; i < 200; ++i) {
    Invalidate(d, i % count);
    layout->GetPage(count - 1);
  }
  done.store(true);
  reader.join();
  EXPECT_EQ(layout->CachedPageCount(), count);
}

TEST(DocumentLayoutApiTest, ANewLayoutWithoutANoticeReplacesThePagesOfTheOldOne) {
  LaidOutDocument d(ManyParagraphs(100));
  TdxRichEditDocumentLayout::TPagePtr old = d.Layout()->GetPage(1);
  d.Server->SetLayoutCalculationMode(TdxCalculationModeType::Manual);
  EXPECT_EQ(d.Layout()->GetPage(1), nullptr);
  d.Server->SetLayoutCalculationMode(TdxCalculationModeType::Automatic);
  LayOutWholeDocument(*d.Server);
  TdxRichEditDocumentLayout::TPagePtr fresh = d.Layout()->GetPage(1);
  EXPECT_TRUE(old->IsStale());
  EXPECT_EQ(fresh->ModelPage(), d.Server->ModelDocumentLayout()->Pages()->GetItem(1));
}

TEST(DocumentLayoutApiTest, RangesAreSupportedForRangedKindsOnly) {
  EXPECT_TRUE(TdxRichEditDocumentLayout::IsRangeSupported(TdxRichEditLayoutType::Row));
  EXPECT_TRUE(TdxRichEditDocumentLayout::IsRangeSupported(TdxRichEditLayoutType::Comment));
  EXPECT_FALSE(TdxRichEditDocumentLayout::IsRangeSupported(TdxRichEditLayoutType::LineNumberBox));
  EXPECT_FALSE(TdxRichEditDocumentLayout::IsRangeSupported(TdxRichEditLayoutType::Page));
}

} // namespace
} // namespace zendrel::test

namespace zendrel::test {
namespace {

// Every element of every page of generated documents of several pages:
// one with tables (nested and merged ones among them), one with floating
// objects (the layout does not yet lay out both in one document).
TEST(DocumentLayoutApiTest, EveryPageOfAGeneratedDocumentIsReadWhole) {
  ASSERT_TRUE(RegisterLayoutBoxes());
  for (const bool tables : {true, false}) {
    auto model = Construct<FakeFontsModel>(96.0f, 96.0f);
    GenerateDocument(*model, 12, 68);
    if (tables)
      AddGeneratedTables(*model, 68);
    else
      AddGeneratedFloatingObjects(*model, 6, 68);
    IntfPtr<TdxInternalRichEditDocumentServer> server =
        TdxInternalRichEditDocumentServer::Create(model.get());
    server->InnerServer()->SetLayoutCalculationMode(TdxCalculationModeType::Automatic);
    LayOutWholeDocument(*server->InnerServer());
    TdxRichEditDocumentLayout* layout = server->InnerServer()->DocumentLayout();
    const int32_t pages = layout->GetPageCount();
    ASSERT_GT(pages, 5);
    size_t characters = 0;
    for (int32_t i = 0; i < pages; ++i)
      characters += TdxRichEditDocumentLayout::GetText(layout->GetPage(i).get()).size();
    EXPECT_GT(characters, 1000u) << tables;
  }
}

} // namespace
} // namespace zendrel::test

namespace zendrel::test {
namespace {

// What a host reads of a page: its text through a visitor, then every row
// of its main columns and their boxes one call at a time, as a host walks
// them by hand. Returns the text.
String ReadWhole(TdxRichEditLayoutPage* APage) {
  const String text = TdxRichEditDocumentLayout::GetText(APage);
  for (int32_t a = 0; a < APage->PageAreas()->Count(); ++a) {
    TdxRichEditLayoutColumnCollection* columns = APage->PageAreas()->GetItem(a)->Columns();
    for (int32_t c = 0; c < columns->Count(); ++c) {
      TdxRichEditLayoutRowCollection* rows = columns->GetItem(c)->Rows();
      for (int32_t r = 0; r < rows->Count(); ++r) {
        TdxRichEditLayoutRow* row = rows->GetItem(r);
        EXPECT_LE(row->Bounds().Top, row->Bounds().Bottom);
        for (int32_t b = 0; b < row->Boxes()->Count(); ++b)
          EXPECT_LE(row->Boxes()->GetItem(b)->Bounds().Left,
                    row->Boxes()->GetItem(b)->Bounds().Right);
      }
    }
  }
  return text;
}

// The text of a page walked by a visitor: one hold of the worker for the
// walk covers the element reads inside it, which take none of their own.
String WalkWhole(TdxRichEditLayoutPage* APage) {
  TdxRichEditTextCollectorVisitor visitor;
  visitor.Visit(APage);
  return visitor.Text();
}

// The layout API lets the worker go on (secondary layout over the pages,
// packing the rows of far pages, laying an edit out again) while its host
// reads the pages it handed out, each read on its own or in a walk: these
// run under ThreadSanitizer, which reports a read the worker is not held for.
TEST(DocumentLayoutApiWorkerTest, PagesReadWholeAfterThePageCountWhileTheWorkerGoesOn) {
  for (const auto& [name, read] :
       {std::pair{"reads", &ReadWhole}, std::pair{"walks", &WalkWhole}}) {
    SCOPED_TRACE(name);
    LaidOutDocument d(ManyParagraphs(500), false);
    d.Server->SetLayoutCalculationMode(TdxCalculationModeType::Automatic);
    TdxRichEditDocumentLayout* layout = d.Layout();
    for (int32_t round = 0; round < 3; ++round) {
      SCOPED_TRACE(round);
      const int32_t count = layout->GetPageCount();
      ASSERT_GT(count, 6);
      String text;
      for (int32_t i = 0; i < count; ++i)
        text += read(layout->GetPage(i).get());
      EXPECT_NE(text.find(u"Paragraph 499 of the generated document"), String::npos);
      EXPECT_EQ(text.find(u"Paragraph 0 of"), size_t(5) * round);
      // Every page is laid out again, on the worker.
      d.Main()->InsertText(0, u"edit ", false);
    }
  }
}

// Looks, at every row of a walk, at how the worker is held: whether the
// walk marks its page, and whether one more hold is a nested one (the walk
// holds the worker) or the first; a row's own read adds none.
class THoldsOfAWalk : public TdxRichEditLayoutVisitor {
public:
  THoldsOfAWalk(TdxBackgroundFormatter* AWorker, bool ARaise, bool ANest)
      : FWorker(AWorker), FRaise(ARaise), FNest(ANest) {}
  // Per row: "marked" or "unmarked"; "doubled" when the worker is held more
  // than once, else "single"; "nested" when one more hold finds it held
  // already, "first" when that hold is the only one.
  std::vector<std::string> Seen;

  void VisitRow(TdxRichEditLayoutRow* ARow) override {
    if (FNest && Seen.empty()) {
      FNest = false;
      Visit(ARow);
      return;
    }
    std::string seen = ARow->PageState()->WalkHolds.load() > 0 ? "marked" : "unmarked";
    seen += FWorker->AlreadySuspended() ? " doubled" : " single";
    {
      const TdxWorkThreadSuspension hold(FWorker);
      seen += FWorker->AlreadySuspended() ? " nested" : " first";
    }
    Seen.push_back(seen);
    if (FRaise)
      throw std::runtime_error("walk raised");
  }

private:
  TdxBackgroundFormatter* FWorker;
  bool FRaise;
  bool FNest;
};

// Counts the comment visits of a walk.
class TCommentVisits : public TdxRichEditLayoutVisitor {
public:
  int32_t Visits = 0;
  void VisitComments(TdxRichEditLayoutPage*) override { ++Visits; }
  void VisitComment(TdxRichEditLayoutComment*) override { ++Visits; }
};

// A page's walk visits its header, footer and page areas, never comments:
// the layout makes none.
TEST(DocumentLayoutApiTest, AWalkOfAPageVisitsNoComments) {
  LaidOutDocument d(Rtf("{\\header \\pard Head\\par}\\pard One\\par"));
  TdxRichEditDocumentLayout::TPagePtr page = d.Layout()->GetPage(0);
  TCommentVisits visits;
  visits.Visit(page.get());
  EXPECT_EQ(visits.Visits, 0);
  EXPECT_TRUE(page->Comments()->Empty());
}

TEST(DocumentLayoutApiTest, AWalkHoldsTheWorkerOnceAndItsReadsTakeNoHoldOfTheirOwn) {
  LaidOutDocument d(Rtf("\\pard One\\par\\pard Two\\par"));
  TdxBackgroundFormatter* worker = d.Server->BackgroundFormatter();
  TdxRichEditDocumentLayout::TPagePtr page = d.Layout()->GetPage(0);
  // A page no layout handed out: its walk holds nothing and marks nothing;
  // its host holds the worker around it, here the test.
  TdxRichEditLayoutPage own(page->ModelPage(), nullptr);
  struct TCase {
    const char* Name;
    TdxRichEditLayoutPage* Page;
    bool Raise;
    bool Nest;
    std::vector<std::string> Seen;
  };
  const std::vector<TCase> cases = {
      {"handed out", page.get(), false, false, {"marked single nested", "marked single nested"}},
      {"raising", page.get(), true, false, {"marked single nested"}},
      {"walk in a walk", page.get(), false, true, {"marked single nested", "marked single nested"}},
      {"own page", &own, false, false, {"unmarked single nested", "unmarked single nested"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    THoldsOfAWalk walk(worker, c.Raise, c.Nest);
    {
      const TdxWorkThreadSuspension host(c.Page == &own ? worker : nullptr);
      if (c.Raise)
        EXPECT_THROW(walk.Visit(c.Page), std::runtime_error);
      else
        walk.Visit(c.Page);
    }
    EXPECT_EQ(walk.Seen, c.Seen);
    // Done, raised or not: the next read holds the worker on its own.
    EXPECT_EQ(c.Page->PageState()->WalkHolds.load(), 0);
    EXPECT_FALSE(worker->AlreadySuspended());
  }
}

TEST(DocumentLayoutApiWorkerTest, PagesTakenWhileTheWorkerLaysTheDocumentOutAreReadWhole) {
  LaidOutDocument d(ManyParagraphs(500), false);
  TdxRichEditDocumentLayout* layout = d.Layout();
  d.Server->SetLayoutCalculationMode(TdxCalculationModeType::Automatic);
  String text;
  int32_t read = 0;
  // Each page as soon as the worker completed its primary layout; the
  // rest once the whole document is laid out.
  while (!layout->IsDocumentFormattingCompleted()) {
    if (TdxRichEditDocumentLayout::TPagePtr page = layout->TryGetPageAsyncSynchronously(read)) {
      text += ReadWhole(page.get());
      ++read;
    } else {
      std::this_thread::yield();
    }
  }
  const int32_t count = layout->GetPageCount();
  ASSERT_GT(count, 6);
  for (; read < count; ++read)
    text += ReadWhole(layout->GetPage(read).get());
  EXPECT_EQ(text.find(u"Paragraph 0 of"), size_t(0));
  EXPECT_NE(text.find(u"Paragraph 499 of the generated document"), String::npos);
}

} // namespace
} // namespace zendrel::test
