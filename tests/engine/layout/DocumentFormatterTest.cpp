#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/layout/DocumentFormatter.h"
#include "engine/layout/DocumentFormattingController.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageController.h"
#include "engine/layout/ParagraphBoxCollection.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "tests/engine/layout/FormattingTestSupport.h"
#include "tests/engine/layout/LayoutDumpTestSupport.h"

namespace zendrel::test {
namespace {

using TProcess = TdxFormattingProcess;

class DocumentFormatterTest : public ::testing::Test {
protected:
  FormattingModel M;
  std::unique_ptr<TestFormattingController> Controller;
  std::unique_ptr<TdxDocumentFormatter> Formatter;
  // Pages reported complete, with the document-complete flag.
  std::vector<std::pair<TdxPage*, bool>> Completed;

  void SetUp() override { M.PlainFirstParagraph(); }
  void Start() {
    Formatter.reset();
    Controller.reset();
    Controller = M.NewController();
    Controller->PageFormattingComplete().Add(
        [this](void*, TdxPageFormattingCompleteEventArgs& AArgs) {
          Completed.emplace_back(AArgs.Page(), AArgs.DocumentFormattingComplete());
        });
    Formatter = Construct<TdxDocumentFormatter>(Controller.get());
  }
  TdxPageCollection* Pages() const { return Controller->PageController()->Pages(); }
  std::string Dump() { return DumpLayout(*M.Layout, M.PieceTable()); }
  // Paragraphs of one row each after the model's first one.
  void AddRows(int32_t ACount) {
    for (int32_t i = 0; i < ACount; ++i)
      M.Add({u"row ", u"text"});
  }
  // The text of every box of every row, in order.
  std::string BoxTexts() {
    std::string result;
    for (int32_t p = 0; p < Pages()->Count(); ++p) {
      TdxPageAreaCollection* areas = Pages()->GetItem(p)->Areas();
      for (int32_t a = 0; a < areas->Count(); ++a) {
        TdxColumnCollection* columns = areas->GetItem(a)->Columns();
        for (int32_t c = 0; c < columns->Count(); ++c) {
          TdxRowCollection* rows = columns->GetItem(c)->Rows();
          for (int32_t r = 0; r < rows->Count(); ++r) {
            TdxRow* row = rows->GetItem(r);
            for (int32_t i = 0; i < row->Boxes()->Count(); ++i)
              result += ToUtf8(row->Boxes()->GetItem(i)->GetText(M.PieceTable()));
            result += "|";
          }
        }
      }
    }
    return result;
  }
};

TEST_F(DocumentFormatterTest, OneEmptyParagraphFinishesInTheFirstStepWithItsPageComplete) {
  Start();
  EXPECT_EQ(Formatter->FormatNextRow().FormattingProcess, TProcess::Finish);
  ASSERT_EQ(Pages()->Count(), 1);
  EXPECT_TRUE(Pages()->First()->PrimaryFormattingComplete());
  ASSERT_EQ(Completed.size(), 1u);
  EXPECT_EQ(Completed[0], std::make_pair(Pages()->First(), true));
  EXPECT_EQ(M.Layout->StoredPageCount(), 1);
}

TEST_F(DocumentFormatterTest, TwoOneRowParagraphsContinueThenFinish) {
  M.PieceTable()->InsertText(0, u"first", false);
  AddRows(1);
  Start();
  EXPECT_EQ(Formatter->FormatNextRow().FormattingProcess, TProcess::Continue);
  EXPECT_EQ(Formatter->FormatNextRow().FormattingProcess, TProcess::Finish);
  EXPECT_EQ(BoxTexts(), "first\r|row text\r|");
}

TEST_F(DocumentFormatterTest, HiddenTextMakesNoRowAndAHiddenMarkJoinsParagraphs) {
  M.PieceTable()->InsertText(0, u"ab", false);
  TdxSimpleParagraph* hidden = M.Add({u"hidden"});
  M.Add({u"cd"});
  TdxSimpleParagraph* joined = M.Add({u"ef"});
  M.Add({u"gh"});
  for (int32_t run = hidden->FirstRunIndex(); run <= hidden->LastRunIndex(); ++run)
    M.PieceTable()->Runs()->GetItem(run)->SetHidden(true);
  M.PieceTable()->Runs()->GetItem(joined->LastRunIndex())->SetHidden(true);
  Start();
  ASSERT_TRUE(FormatToEnd(*Formatter));
  const std::string texts = BoxTexts();
  EXPECT_EQ(texts.find("hidden"), std::string::npos) << texts;
  EXPECT_NE(texts.find("ef"), std::string::npos) << texts;
  // "ef" and "gh" share the paragraph ended by the mark of "gh".
  EXPECT_EQ(Formatter->ParagraphIndex(), M.PieceTable()->Paragraphs()->Count() - 1);
}

TEST_F(DocumentFormatterTest, ResetFromAHiddenRunMovesBackToAVisibleOneButNotIntoACell) {
  M.PieceTable()->InsertText(0, u"ab", false);
  TdxSimpleParagraph* cell = M.Add({u"cd"});
  TdxSimpleParagraph* hiddenStart = M.Add({u"ef", u"gh"});
  M.PieceTable()->Runs()->GetItem(hiddenStart->FirstRunIndex())->SetHidden(true);
  AddRows(3);
  Start();
  ASSERT_TRUE(FormatToEnd(*Formatter));

  // Inside the hidden run of paragraph 2, outside tables: back to the mark
  // of paragraph 1, and layout restarts at the start of paragraph 1.
  TdxDocumentModelPosition from =
      TdxDocumentModelPosition::FromRunStart(M.PieceTable(), hiddenStart->FirstRunIndex());
  from.SetLogPosition(from.LogPosition() + 1);
  TdxDocumentModelPosition visible = Controller->EnsurePositionVisible(from);
  EXPECT_EQ(visible.ParagraphIndex(), 1);
  EXPECT_EQ(visible.LogPosition(), cell->LogPosition());

  // With paragraph 1 in a table cell the walk stays outside it.
  M.PieceTable()->CellParagraphs.insert(cell);
  visible = Controller->EnsurePositionVisible(from);
  EXPECT_EQ(visible.ParagraphIndex(), 2);
  EXPECT_EQ(visible.LogPosition(), hiddenStart->LogPosition());

  // Framed paragraphs are laid out together: back to the first of them.
  M.PieceTable()->CellParagraphs.erase(cell);
  for (int32_t i = 0; i <= 2; ++i)
    static_cast<TdxParagraph*>(M.PieceTable()->Paragraphs()->GetItem(i))->CreateFrameProperties();
  visible = Controller->EnsurePositionVisible(from);
  EXPECT_EQ(visible.ParagraphIndex(), 0);
  EXPECT_EQ(visible.LogPosition(), 0);
}

// A change on page 5 of 10 keeps pages 1 to 4, clears page 5 from the
// changed paragraph on, and layout from there gives a fresh layout's pages.
TEST_F(DocumentFormatterTest, ChangeOnPageFiveOfTenRelaysOutFromTheChangedParagraph) {
  AddRows(60 * 10 - 30);
  Start();
  ASSERT_TRUE(FormatToEnd(*Formatter));
  ASSERT_EQ(Pages()->Count(), 10);
  TdxPage* page5 = Pages()->GetItem(4);
  const TdxDocumentModelPosition page5Start = page5->GetFirstPosition(M.PieceTable());
  const int32_t changed = page5Start.ParagraphIndex() + 10;

  M.PieceTable()->InsertText(M.PieceTable()->Paragraphs()->GetItem(changed)->LogPosition(),
                             u"longer ", false);
  TdxDocumentModelPosition from =
      TdxDocumentModelPosition::FromParagraphStart(M.PieceTable(), changed);
  const TdxDocumentModelPosition secondaryFrom = Controller->ResetFrom(from, false);
  EXPECT_EQ(Pages()->Count(), 5);
  EXPECT_EQ(Pages()->GetItem(4), page5);
  EXPECT_EQ(secondaryFrom.LogPosition(), page5Start.LogPosition());
  EXPECT_LT(page5->GetLastPosition(M.PieceTable()).LogPosition(), from.LogPosition());
  EXPECT_FALSE(page5->PrimaryFormattingComplete());

  Formatter->SetParagraphIndex(from.ParagraphIndex() - 1);
  Formatter->ChangeState(TdxDocumentFormatterStateType::BeginParagraphFormatting);
  ASSERT_TRUE(FormatToEnd(*Formatter));
  const std::string relaidOut = Dump();
  Start();
  ASSERT_TRUE(FormatToEnd(*Formatter));
  EXPECT_EQ(relaidOut, Dump());
}

// The boxes a relayout replaces go with the rows that held them: the rows
// controller, which lives as long as the view, keeps none of them, or
// memory would grow with every edit.
TEST_F(DocumentFormatterTest, BoxesOfRowsLaidOutAgainAreFreed) {
  // Words too long for a row are split into boxes made by the row pass.
  M.PieceTable()->InsertText(0, String(400, u'w') + u" end", false);
  AddRows(3);
  Start();
  ASSERT_TRUE(FormatToEnd(*Formatter));
  std::vector<RefPtr<TdxBox>> boxes;
  TdxRowCollection* rows = Pages()->First()->Areas()->First()->Columns()->First()->Rows();
  ASSERT_GT(rows->Count(), 4);
  for (int32_t r = 0; r < rows->Count(); ++r)
    for (int32_t i = 0; i < rows->GetItem(r)->Boxes()->Count(); ++i)
      boxes.emplace_back(rows->GetItem(r)->Boxes()->GetItem(i));

  TdxDocumentModelPosition from = TdxDocumentModelPosition::FromParagraphStart(M.PieceTable(), 0);
  Controller->ResetFrom(from, false);
  Formatter->SetParagraphIndex(-1);
  Formatter->ChangeState(TdxDocumentFormatterStateType::BeginParagraphFormatting);
  ASSERT_TRUE(FormatToEnd(*Formatter));
  // Only the boxes of the paragraphs' own box collections stay, with their
  // paragraphs.
  std::set<const TdxBoxBase*> collected;
  for (int32_t p = 0; p < M.PieceTable()->Paragraphs()->Count(); ++p)
    if (auto* collection = static_cast<TdxParagraphBoxCollection*>(
            M.PieceTable()->Paragraphs()->GetItem(p)->BoxCollection()))
      for (int32_t i = 0; i < collection->Count(); ++i)
        collected.insert((*collection)[i]);
  int32_t made = 0;
  for (const RefPtr<TdxBox>& box : boxes)
    if (!collected.count(box.Get())) {
      ++made;
      EXPECT_EQ(box->ReferenceCount(), 1);
    }
  EXPECT_GT(made, 0);
}

TEST_F(DocumentFormatterTest, PageCountReachesThePagesEvery101stTimeAndAtTheEnd) {
  AddRows(70);
  Start();
  ASSERT_TRUE(FormatToEnd(*Formatter));
  ASSERT_EQ(Pages()->Count(), 2);
  EXPECT_EQ(M.Layout->StoredPageCount(), 2);
  for (int32_t i = 0; i < Pages()->Count(); ++i)
    EXPECT_EQ(Pages()->GetItem(i)->NumPages(), 2);

  // Both pages finished, the second showing the count: only it is stale
  // when the count changes.
  TdxPage* first = Pages()->GetItem(0);
  TdxPage* second = Pages()->GetItem(1);
  first->SetSecondaryFormattingComplete(true);
  second->SetSecondaryFormattingComplete(true);
  second->SetShowsPageCount(true);
  std::vector<int32_t> stale;
  Controller->ResetSecondaryFormattingForPage().Add(
      [&](void*, TdxResetSecondaryFormattingForPageArgs& AArgs) {
        stale.push_back(AArgs.PageIndex());
      });
  for (int32_t i = 0; i < 100; ++i)
    Controller->SetPageCount(3 + i, false);
  EXPECT_EQ(M.Layout->StoredPageCount(), 102);
  EXPECT_EQ(second->NumPages(), 2);
  Controller->SetPageCount(200, false);
  EXPECT_EQ(second->NumPages(), 200);
  EXPECT_FALSE(second->SecondaryFormattingComplete());
  EXPECT_EQ(first->NumPages(), 200);
  EXPECT_TRUE(first->SecondaryFormattingComplete());
  EXPECT_EQ(stale, std::vector<int32_t>{1});
}

TEST_F(DocumentFormatterTest, AShrinkingPageCountIsStoredOnlyAtTheEnd) {
  AddRows(70);
  Start();
  ASSERT_TRUE(FormatToEnd(*Formatter));
  ASSERT_EQ(M.Layout->StoredPageCount(), 2);
  // The second page goes.
  TdxSimpleParagraph* last = M.PieceTable()->Paragraphs()->Last();
  M.PieceTable()->DeleteContent(
      M.PieceTable()->Paragraphs()->GetItem(40)->LogPosition(),
      last->LogPosition() - M.PieceTable()->Paragraphs()->GetItem(40)->LogPosition(), false);
  Controller->Reset(false);
  Formatter->SetParagraphIndex(-1);
  Formatter->ChangeState(TdxDocumentFormatterStateType::BeginParagraphFormatting);
  Completed.clear();
  while (Formatter->FormatNextRow().FormattingProcess != TProcess::Finish)
    EXPECT_EQ(M.Layout->StoredPageCount(), 2);
  EXPECT_EQ(Pages()->Count(), 1);
  EXPECT_EQ(M.Layout->StoredPageCount(), 1);
  EXPECT_EQ(Pages()->First()->NumPages(), 1);
}

// Pages a change cut off are freed a few at a time while the relayout goes
// on, and whatever is left when it ends: a relayout shorter than the pages
// it cut off kept them, one more batch with every edit. A change in the
// first paragraph lays out everything again: the key that made it waited
// for every page to be freed at once.
struct TCutOffCase {
  const char* Name;
  // The paragraphs from this one to the last but one are deleted; none when
  // negative (the change only makes a paragraph longer).
  int32_t DeleteFrom;
  int32_t Changed;
};

class DocumentFormatterCutOffTest : public DocumentFormatterTest,
                                    public ::testing::WithParamInterface<TCutOffCase> {};

TEST_P(DocumentFormatterCutOffTest, PagesCutOffByAChangeAreFreedByTheEndOfTheRelayout) {
  const TCutOffCase& c = GetParam();
  AddRows(60 * 10 - 30);
  Start();
  ASSERT_TRUE(FormatToEnd(*Formatter));
  ASSERT_EQ(Pages()->Count(), 10);
  std::vector<RefPtr<TdxPage>> before;
  for (int32_t p = 0; p < Pages()->Count(); ++p)
    before.emplace_back(Pages()->GetItem(p));

  TdxPieceTable* table = M.PieceTable();
  if (c.DeleteFrom >= 0) {
    const int32_t start = table->Paragraphs()->GetItem(c.DeleteFrom)->LogPosition();
    table->DeleteContent(start, table->Paragraphs()->Last()->LogPosition() - start, false);
  } else {
    table->InsertText(table->Paragraphs()->GetItem(c.Changed)->LogPosition(), u"longer ", false);
  }
  TdxDocumentModelPosition from = TdxDocumentModelPosition::FromParagraphStart(table, c.Changed);
  Controller->ResetFrom(from, false);
  // Held until the relayout goes on, not freed by the reset.
  EXPECT_GT(Controller->DiscardedPageCount(), 0);
  Formatter->SetParagraphIndex(from.ParagraphIndex() - 1);
  Formatter->ChangeState(TdxDocumentFormatterStateType::BeginParagraphFormatting);
  ASSERT_TRUE(FormatToEnd(*Formatter));

  EXPECT_EQ(Controller->DiscardedPageCount(), 0);
  std::set<const TdxPage*> laidOut;
  for (int32_t p = 0; p < Pages()->Count(); ++p)
    laidOut.insert(Pages()->GetItem(p));
  int32_t cutOff = 0;
  for (const RefPtr<TdxPage>& page : before)
    if (!laidOut.count(page.Get())) {
      ++cutOff;
      // Only this test holds it.
      EXPECT_EQ(page->ReferenceCount(), 1);
    }
  EXPECT_GT(cutOff, 0);
}

INSTANTIATE_TEST_SUITE_P(Relayouts, DocumentFormatterCutOffTest,
                         ::testing::Values(TCutOffCase{"ShrinksToAFewRows", 5, 3},
                                           TCutOffCase{"ShrinksToItsFirstPage", 40, 30},
                                           TCutOffCase{"ChangeOnPageFiveOfTen", -1, 4 * 60 + 10},
                                           TCutOffCase{"ChangeInTheFirstParagraph", -1, 0},
                                           TCutOffCase{"FirstPageOnlyLeft", 1, 0}),
                         [](const ::testing::TestParamInfo<TCutOffCase>& AInfo) {
                           return std::string(AInfo.param.Name);
                         });

// Formatting again from the second page: the part of a table left on the
// first page's last column with its text moved on (its cells emptied) is
// taken away, the table before it stays.
TEST_F(DocumentFormatterTest, ClearingFromAPageRemovesTheEmptiedTablePartOfThePageBefore) {
  M.PieceTable()->InsertText(0, u"x", false);
  AddRows(2);
  M.Model->BeginUpdate();
  TdxPieceTable* table = M.PieceTable();
  table->InsertTable(table->Paragraphs()->GetItem(1)->LogPosition(), 1, 1);
  table->InsertTable(table->Paragraphs()->Last()->LogPosition(), 100, 1);
  M.Model->EndUpdate();
  Start();
  ASSERT_TRUE(FormatToEnd(*Formatter));
  ASSERT_GE(Pages()->Count(), 2);
  TdxColumn* column = Pages()->First()->Areas()->Last()->Columns()->Last();
  ASSERT_NE(column->InnerTables(), nullptr);
  ASSERT_EQ(column->InnerTables()->Count(), 2);
  TdxTableViewInfo* crossing = (*column->InnerTables())[1];
  ASSERT_FALSE(crossing->Rows().Empty());
  crossing->Rows()[0]->Cells()[0]->SetEmptyCell(true);
  TdxSimpleParagraph* last = table->Paragraphs()->Last();
  Controller->PageController()->ClearInvalidatedContent(
      TdxFormatterPosition::Create(last->FirstRunIndex(), 0, 0), last->Index(), false, false);
  EXPECT_EQ(column->InnerTables()->Count(), 1);
}

} // namespace
} // namespace zendrel::test
