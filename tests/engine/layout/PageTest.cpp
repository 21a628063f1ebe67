/*
 * Checks the containers of a laid-out page, the counters that number notes, and the way
 * collections record hit-test results, without running a formatter. The model comes from
 * LayoutTestModel and the page tree is put together by hand, from page through area, column and
 * row to box, so that expected values follow from a few known positions. FilledPageTest holds that
 * tree for tests that need content, and RecordingCalculator takes the place of a real hit tester
 * so that collections can report to it directly.
 */
#include <gtest/gtest.h>

#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/model/ContentType.h"
#include "tests/engine/layout/LayoutTestSupport.h"
#include "tests/engine/model/DocumentModelTestSupport.h"

namespace zendrel::test {
namespace {

// ---- Counters ----------------------------------------------------------------------

TEST(CounterTest, NumbersReferencesInTheOrderOfFormatting) {
  TdxCounter counter;
  EXPECT_EQ(counter.Increment(100), 0) << "numbers start after the first reset";
  counter.Reset();
  EXPECT_EQ(counter.Increment(100), 1);
  EXPECT_EQ(counter.Increment(200), 2);
  EXPECT_EQ(counter.Increment(100), 1) << "a reference met again keeps its number";
  // LastValue is the number to be given next, not the last one given: 1 and 2 are taken, so it is
  // 3. Meeting 100 again changes neither this value nor the last item.
  EXPECT_EQ(counter.LastValue(), 3);
  EXPECT_EQ(counter.LastItem().FLogPosition, 200);
}

TEST(CounterTest, ResetFromForgetsTheNumbersFromThePositionOn) {
  struct Case {
    int32_t From;
    int32_t Kept;
    int32_t Next;
  };
  // Each counter holds 100, 200 and 300, numbered 1 to 3. The position itself belongs to what is
  // forgotten: from 200 only 100 stays and the next number is 2, from 300 two stay, and from 301
  // all three stay and the next number is 4.
  const Case cases[] = {{200, 1, 2}, {50, 0, 1}, {250, 2, 3}, {300, 2, 3}, {301, 3, 4}};
  for (const Case& c : cases) {
    TdxCounter counter;
    counter.Reset();
    for (int32_t position : {100, 200, 300})
      counter.Increment(position);
    counter.ResetFrom(c.From);
    EXPECT_EQ(static_cast<int32_t>(counter.Items().size()), c.Kept) << c.From;
    EXPECT_EQ(counter.Increment(1000), c.Next) << c.From;
  }
}

TEST(CounterTest, ARestartingSectionSetsTheNextNumber) {
  TdxCounter counter;
  counter.Reset();
  // The value set here is the number the next reference gets, so 5 comes out as 5 and not as 6.
  counter.SetLastValue(5);
  EXPECT_EQ(counter.Increment(10), 5);
  // A counter without items still answers LastItem, with a position of 0.
  EXPECT_EQ(TdxCounter().LastItem().FLogPosition, 0);
}

TEST(CountersTest, TheLayoutNumbersFootnotesAndEndnotesByName) {
  LayoutTestModel doc;
  TdxDocumentLayout layout(doc.Model.get(), nullptr);
  TdxCounters* counters = layout.Counters();
  ASSERT_NE(counters->GetCounter(u"_counter_footnotes"), nullptr);
  ASSERT_NE(counters->GetCounter(u"_counter_endnotes"), nullptr);
  EXPECT_EQ(counters->GetCounter(u"other"), nullptr);
  counters->Reset();
  counters->GetCounter(u"_counter_footnotes")->Increment(10);
  counters->GetCounter(u"_counter_endnotes")->Increment(20);
  // One cut reaches both counters. The footnote at 10 lies before 15 and stays, so its next number
  // is 2; the endnote at 20 is forgotten and its counter is back at 1.
  counters->ResetFrom(15);
  EXPECT_EQ(counters->GetCounter(u"_counter_footnotes")->LastValue(), 2);
  EXPECT_EQ(counters->GetCounter(u"_counter_endnotes")->LastValue(), 1);
  counters->UnregisterCounter(u"_counter_endnotes");
  // Removing a name that is not registered must be harmless.
  counters->UnregisterCounter(u"absent");
  EXPECT_EQ(counters->GetCounter(u"_counter_endnotes"), nullptr);
  EXPECT_EQ(layout.FirstVisiblePageIndex(), -1);
  EXPECT_EQ(layout.UnitConverter(), doc.Model->LayoutUnitConverter());
}

// ---- Pages -------------------------------------------------------------------------

TEST(PageTest, EvenOrdinals) {
  // The negative case matters because -1 % 2 is -1 in C++, so a check for a remainder of 1 would
  // take -1 for even.
  const std::pair<int32_t, bool> cases[] = {{2, true}, {3, false}, {-1, false}, {0, true}};
  for (auto [ordinal, even] : cases) {
    RefPtr<TdxPage> page(new TdxPage());
    page->SetPageOrdinal(ordinal);
    EXPECT_EQ(page->IsEven(), even) << ordinal;
  }
}

TEST(PageTest, AnEmptyPageAnswersMaxValue) {
  LayoutTestModel doc;
  RefPtr<TdxPage> page(new TdxPage());
  EXPECT_TRUE(page->IsEmpty());
  // An empty page has no box to take a position from, so both ends answer the largest value
  // instead of failing. Compared with real positions, such a page comes after all of them.
  EXPECT_EQ(page->GetFirstFormatterPosition(), TdxFormatterPosition::MaxValue());
  EXPECT_EQ(page->GetLastFormatterPosition(), TdxFormatterPosition::MaxValue());
  EXPECT_EQ(page->GetFirstPosition(doc.PieceTable()).LogPosition(), MaxInt);
  EXPECT_EQ(page->GetLastPosition(doc.PieceTable()).LogPosition(), MaxInt);
  EXPECT_EQ(page->GetLastColumn(), nullptr);
  // An area without columns leaves the page empty too.
  page->Areas()->Add(new TdxPageArea(doc.PieceTable()->ContentType(), nullptr));
  EXPECT_TRUE(page->IsEmpty());
  EXPECT_EQ(page->GetFirstFormatterPosition(), TdxFormatterPosition::MaxValue());
}

// A page of one main area with one column whose one row holds "Hello".
class FilledPageTest : public ::testing::Test {
protected:
  // Declared before Page so that it is destroyed after it: the page's area is built on a content
  // type that belongs to this model.
  LayoutTestModel Doc;
  RefPtr<TdxPage> Page{new TdxPage()};
  // Area, Column and Row are borrowed pointers into the tree that Page keeps alive, so they must
  // not be used once Page is reset.
  TdxPageArea* Area = nullptr;
  TdxColumn* Column = nullptr;
  TdxRow* Row = nullptr;
  void SetUp() override {
    Doc.AddParagraph({u"Hello"});
    Area = static_cast<TdxPageArea*>(
        Page->Areas()->Add(new TdxPageArea(Doc.PieceTable()->ContentType(), nullptr)));
    Column = static_cast<TdxColumn*>(Area->Columns()->Add(new TdxColumn()));
    Row = static_cast<TdxRow*>(Column->Rows()->Add(new TdxRow()));
    // The box covers run 1, offsets 0 to 4 inclusive, which are the five letters of the paragraph.
    Row->Boxes()->Add(MakeBox<TdxTextBox>(1, 0, 4).Get());
  }
};

TEST_F(FilledPageTest, PositionsComeFromTheAreaOfThePieceTable) {
  EXPECT_FALSE(Page->IsEmpty());
  EXPECT_EQ(Page->GetLastColumn(), Column);
  EXPECT_EQ(Page->GetFirstFormatterPosition(), TdxFormatterPosition::Create(1, 0, 0));
  EXPECT_EQ(Page->GetFirstPosition(Doc.PieceTable()).LogPosition(), 1);
  // The last position is that of the last character, not one past it: the paragraph starts at 1
  // and the box ends at offset 4, so 1 + 4 = 5.
  EXPECT_EQ(Page->GetLastPosition(Doc.PieceTable()).LogPosition(), 5);

  // A header piece table finds its header area before the main areas, and
  // a piece table without an area gets MaxValue first and an invalid last.
  auto* header = TdxContentTypeBase::Create<HeaderTestContentType>(Doc.Model.get());
  // A second content type of the same class shows that areas are matched by piece table and not by
  // kind: the page has a header area, but not for this table.
  auto* other = TdxContentTypeBase::Create<HeaderTestContentType>(Doc.Model.get());
  RefPtr<TdxHeaderPageArea> headerArea(new TdxHeaderPageArea(header, nullptr));
  Page->SetHeader(headerArea.Get());
  EXPECT_EQ(Page->GetActiveFirstArea(header->PieceTable()), headerArea.Get());
  EXPECT_EQ(Page->GetActiveLastArea(header->PieceTable()), headerArea.Get());
  EXPECT_EQ(Page->GetActiveFirstArea(Doc.PieceTable()), Area);
  EXPECT_EQ(Page->GetActiveFirstArea(other->PieceTable()), nullptr);
  auto* otherTable = static_cast<TdxSimplePieceTable*>(other->PieceTable());
  EXPECT_EQ(Page->GetFirstPosition(otherTable).LogPosition(), MaxInt);
  EXPECT_FALSE(Page->GetLastPosition(otherTable).IsValid());
}

TEST_F(FilledPageTest, MovingAPageMovesItsAreasHeaderFooterAndClientBounds) {
  RefPtr<TdxHeaderPageArea> header(new TdxHeaderPageArea(nullptr, nullptr));
  RefPtr<TdxFooterPageArea> footer(new TdxFooterPageArea(nullptr, nullptr));
  Page->SetHeader(header.Get());
  Page->SetFooter(footer.Get());
  Page->SetHeader(header.Get());
  // One reference is held by the test and one by the page, so setting the same header a second
  // time must leave the count at 2.
  EXPECT_EQ(header->ReferenceCount(), 2);
  Page->SetClientBounds(TRect{0, 0, 10, 10});
  Page->SetCommentBounds(TRect{0, 0, 10, 10});
  // Bounds at each level are absolute, so the move has to reach every one of them down to the box.
  // The tops were 0 and become 7; the comment bounds are the exception and stay where they were.
  Page->MoveVertically(7);
  EXPECT_EQ(Page->Bounds().Top, 7);
  EXPECT_EQ(Area->Bounds().Top, 7);
  EXPECT_EQ(Column->Bounds().Top, 7);
  EXPECT_EQ(Row->Bounds().Top, 7);
  EXPECT_EQ(Row->Boxes()->First()->Bounds().Top, 7);
  EXPECT_EQ(header->Bounds().Top, 7);
  EXPECT_EQ(footer->Bounds().Top, 7);
  EXPECT_EQ(Page->ClientBounds().Top, 7);
  EXPECT_EQ(Page->CommentBounds().Top, 0);
  // Releasing the page must give back its reference to the header. Area, Column and Row dangle
  // from here on.
  Page.Reset();
  EXPECT_EQ(header->ReferenceCount(), 1);
}

TEST_F(FilledPageTest, ContainersRaiseForTextOfTheirOwn) {
  EXPECT_THROW(Page->GetText(nullptr), TdxInternalException);
  EXPECT_THROW(Page->CreateBox(), TdxInternalException);
  EXPECT_THROW(Area->GetRun(nullptr), EdxRichEditException);
  EXPECT_THROW(Column->CreateBox(), EdxRichEditException);
  RecordingExporter exporter;
  // The calls go through TdxBox pointers, so each container has to override ExportTo and reach the
  // exporter method of its own kind.
  for (TdxBox* box : std::initializer_list<TdxBox*>{Page.Get(), Area, Column})
    box->ExportTo(&exporter);
  EXPECT_EQ(exporter.Calls,
            (std::vector<std::string>{"ExportPage", "ExportPageArea", "ExportColumn"}));
}

// ---- Paragraph frames --------------------------------------------------------------

std::vector<int32_t> ParagraphsOf(const TdxParagraphFrameBoxCollection& AFrames) {
  std::vector<int32_t> result;
  for (TdxParagraphFrameBox* frame : AFrames)
    result.push_back(frame->ParagraphIndex());
  return result;
}

TEST(ParagraphFramesTest, ClearingInvalidatedFramesKeepsThoseBefore) {
  struct Case {
    int32_t From, To;
    std::vector<int32_t> Kept;
  };
  // Both ends of the range are inclusive and the frames belong to paragraphs 2, 5 and 8. For
  // example, 5..5 removes just the frame of 5, 6..7 falls between two frames and removes none, and
  // 1..2 removes the first frame while the later ones stay.
  const Case cases[] = {
      {5, MaxInt, {2}}, {6, 7, {2, 5, 8}}, {0, MaxInt, {}}, {9, MaxInt, {2, 5, 8}},
      {3, 6, {2, 8}},   {5, 5, {2, 8}},    {1, 2, {5, 8}},  {6, MaxInt, {2, 5}},
  };
  for (const Case& c : cases) {
    TdxParagraphFrameBoxCollection frames;
    for (int32_t paragraph : {2, 5, 8})
      frames.Add(new TdxParagraphFrameBox(nullptr, paragraph));
    frames.ClearInvalidatedParagraphFrames(c.From, c.To);
    EXPECT_EQ(ParagraphsOf(frames), c.Kept) << c.From << ".." << c.To;
  }
}

TEST(ParagraphFramesTest, AColumnKeepsOneFrameAParagraph) {
  LayoutTestModel doc;
  TdxSimpleParagraph* paragraph = doc.AddParagraph({u"framed"});
  RefPtr<TdxColumn> column(new TdxColumn());
  EXPECT_FALSE(column->ShouldProcessParagraphFrames());
  // A new column answers null here, so code that reads through this accessor has to check for
  // null.
  EXPECT_EQ(column->InnerParagraphFrames(), nullptr);
  column->AddParagraphFrame(paragraph);
  column->AddParagraphFrame(paragraph);
  ASSERT_EQ(column->ParagraphFrames()->Count(), 1);
  // The paragraph has index 1 because the model already holds one before it.
  EXPECT_EQ((*column->ParagraphFrames())[0]->ParagraphIndex(), 1);
  EXPECT_TRUE(column->ShouldProcessParagraphFrames());
  column->ClearInvalidatedParagraphFrames(1);
  // Once its only frame is cleared, the column counts as having none, just like a new one.
  EXPECT_FALSE(column->ShouldProcessParagraphFrames());
}

TEST(ParagraphFramesTest, APageSortsACopyAndClearsInvalidatedObjects) {
  RefPtr<TdxPage> page(new TdxPage());
  EXPECT_EQ(page->InnerParagraphFrames(), nullptr);
  for (int32_t paragraph : {8, 2, 5})
    page->ParagraphFrames()->Add(new TdxParagraphFrameBox(nullptr, paragraph));
  std::unique_ptr<TdxParagraphFrameBoxList> sorted = page->GetSortedParagraphFrames();
  std::vector<int32_t> order;
  for (int32_t i = 0; i < sorted->Count(); ++i)
    order.push_back(sorted->GetItem(i)->ParagraphIndex());
  EXPECT_EQ(order, (std::vector<int32_t>{2, 5, 8}));
  EXPECT_EQ(page->ParagraphFrames()->GetItem(0)->ParagraphIndex(), 8) << "the page's own order";
  // The sorted copy goes before the page's frames are cleared, so that it is not left listing
  // frames the page has dropped.
  sorted.reset();
  page->ClearInvalidatedContent(0, nullptr); // every piece table
  EXPECT_EQ(page->InnerParagraphFrames()->Count(), 0);

  LayoutTestModel doc;
  for (int32_t run : {1, 4}) {
    RefPtr<TdxFloatingObjectBox> object = MakeBox<TdxFloatingObjectBox>(run, 0, 0);
    // The object needs its piece table set because the clearing below names one, and it is by run
    // index: from run 3 on, the object at run 4 goes and the one at run 1 stays.
    object->SetPieceTable(doc.PieceTable());
    page->FloatingObjects()->Add(object.Get());
  }
  page->ClearInvalidatedContent(3, doc.PieceTable());
  ASSERT_EQ(page->FloatingObjects()->Count(), 1);
  EXPECT_EQ(page->FloatingObjects()->GetItem(0)->StartPos().RunIndex, 1);
  EXPECT_EQ(page->InnerForegroundFloatingObjects(), nullptr);
  // The remaining object is counted even though the page has no foreground list at all, so a null
  // list has to be tolerated here.
  EXPECT_EQ(page->GetNonBackgroundFloatingObjects()->Count(), 1);
}

// ---- Hit-test registration ---------------------------------------------------------

class RecordingCalculator : public TdxBoxHitTestCustomCalculator {
public:
  explicit RecordingCalculator(TdxDocumentLayoutPosition* AResult) : FResult(AResult) {}
// Defines a factory override that answers null. The test registers items on the collections
// directly and does not ask for a manager.
#define ZENDREL_NO_MANAGER(Name, Param)                                                            \
  std::unique_ptr<TdxBoxHitTestCustomManager> Name(Param) override {                               \
    return nullptr;                                                                                \
  }
  ZENDREL_NO_MANAGER(CreateCharacterBoxHitTestManager, TdxCharacterBox*)
  ZENDREL_NO_MANAGER(CreateHyphenBoxHitTestManager, TdxBox*)
  ZENDREL_NO_MANAGER(CreateRowHitTestManager, TdxSimpleRow*)
  ZENDREL_NO_MANAGER(CreateTextBoxHitTestManager, TdxBox*)
  ZENDREL_NO_MANAGER(CreateInlinePictureBoxHitTestManager, TdxBox*)
  ZENDREL_NO_MANAGER(CreateSeparatorMarkBoxHitTestManager, TdxBox*)
  ZENDREL_NO_MANAGER(CreateSpaceBoxHitTestManager, TdxBox*)
  ZENDREL_NO_MANAGER(CreateLineBreakBoxHitTestManager, TdxBox*)
  ZENDREL_NO_MANAGER(CreateParagraphMarkBoxHitTestManager, TdxBox*)
#undef ZENDREL_NO_MANAGER
  void ProcessBoxCollection(TdxBoxCollection*) override {}
  void ProcessCharacterBoxCollection(TdxCharacterBoxCollection*) override {}
  void RegisterBoxHitTest(TdxBox* ABox) override {
    Box = ABox;
  }
  void RegisterCharacterHitTest(TdxCharacterBox*) override {}
  TdxDocumentLayoutPosition* HitTestResult() const override {
    return FResult;
  }
  // The box reported last, or null if there was none.
  TdxBox* Box = nullptr;

private:
  // Borrowed from the test, which must keep the position alive as long as the calculator.
  TdxDocumentLayoutPosition* FResult;
};

TEST_F(FilledPageTest, CollectionsRecordWhatTheHitTestFoundLevelByLevel) {
  TdxDocumentLayoutPosition result(nullptr, Doc.PieceTable(), 1);
  RecordingCalculator calculator(&result);
  TdxRowCollection* rows = Column->Rows();
  // The row is registered before the column that contains it. Recording the outer level afterwards
  // must fill in the column without taking the details level back from Row.
  rows->RegisterSuccessfulItemHitTest(&calculator, Row);
  Area->Columns()->RegisterSuccessfulItemHitTest(&calculator, Column);
  EXPECT_EQ(result.Row(), Row);
  EXPECT_EQ(result.Column(), Column);
  EXPECT_EQ(result.DetailsLevel(), TdxDocumentLayoutDetailsLevel::Row) << "never lowered";
  // The position holds a reference of its own besides the one of the row collection, and the
  // failed hit below has to release it as well as clear the row.
  EXPECT_EQ(Row->ReferenceCount(), 2);
  rows->RegisterFailedItemHitTest(&calculator);
  EXPECT_EQ(result.Row(), nullptr);
  EXPECT_EQ(Row->ReferenceCount(), 1);
  // A box collection reports to the calculator's RegisterBoxHitTest, where rows and columns are
  // written into the position.
  Row->Boxes()->RegisterSuccessfulItemHitTest(&calculator, Row->Boxes()->First());
  EXPECT_EQ(calculator.Box, Row->Boxes()->First());
}

} // namespace
} // namespace zendrel::test
