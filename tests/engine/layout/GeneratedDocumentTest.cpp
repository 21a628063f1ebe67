#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/DocumentFormatter.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphFinalFormatter.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/model/TextRun.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/tables/Table.h"
#include "tests/engine/layout/FormattingTestSupport.h"
#include "tests/engine/layout/GeneratedDocument.h"
#include "tests/engine/layout/LayoutDumpTestSupport.h"

namespace zendrel::test {
namespace {

// The generated document; each kind below adds its own content to it.
class GeneratedDocumentTestBase : public ::testing::Test {
protected:
  FormattingModel M;

  void SetUp() override {
    M.PlainFirstParagraph();
    GenerateDocument(*M.Model, 3, 2026);
    AddContent();
  }
  virtual void AddContent() {}
  TdxPieceTable* Table() const { return M.PieceTable(); }
  // The characters of the visible runs, in order.
  std::string VisibleText() const {
    std::string result;
    TdxTextRunCollection* runs = Table()->Runs();
    for (int32_t i = 0; i < runs->Count(); ++i)
      if (Table()->VisibleTextFilter()->IsRunVisible(i))
        result += ToUtf8(runs->GetItem(i)->GetPlainText(*Table()->TextBuffer()));
    // Plain text ends paragraphs with a line feed too; their boxes do not.
    for (size_t at = result.find("\r\n"); at != std::string::npos; at = result.find("\r\n", at))
      result.erase(at + 1, 1);
    return result;
  }
  // The text of every box in model order; fails when rows outside tables
  // are out of order or overlap. (The cells of a table row lie side by
  // side, and a row split over two pages leaves its later cells' text on
  // the first page: only model order is the same.)
  std::string BoxText(TdxDocumentLayout& ALayout) const {
    // Each box's start (run index, then offset) as one number, and its text.
    std::vector<int64_t> keys;
    std::vector<std::string> texts;
    TdxPageCollection* pages = ALayout.Pages();
    for (int32_t p = 0; p < pages->Count(); ++p) {
      TdxPageAreaCollection* areas = pages->GetItem(p)->Areas();
      for (int32_t a = 0; a < areas->Count(); ++a) {
        TdxColumnCollection* columns = areas->GetItem(a)->Columns();
        for (int32_t c = 0; c < columns->Count(); ++c) {
          TdxRowCollection* rows = columns->GetItem(c)->Rows();
          TdxRow* previous = nullptr;
          for (int32_t r = 0; r < rows->Count(); ++r) {
            TdxRow* row = rows->GetItem(r);
            if (!row->IsTableCellRow()) {
              if (previous) {
                EXPECT_LE(previous->Bounds().Bottom, row->Bounds().Top)
                    << "page " << p << " row " << r;
              }
              previous = row;
            }
            for (int32_t i = 0; i < row->Boxes()->Count(); ++i) {
              TdxBox* box = row->Boxes()->GetItem(i);
              keys.push_back(static_cast<int64_t>(box->StartPos().RunIndex) << 32 |
                             static_cast<uint32_t>(box->StartPos().Offset));
              texts.push_back(ToUtf8(box->GetText(Table())));
            }
          }
        }
      }
    }
    // Sorted by start, then text, through indices: moving the strings about
    // and comparing pairs of them was most of the cost of this check.
    std::vector<size_t> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i)
      order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t ALeft, size_t ARight) {
      return keys[ALeft] != keys[ARight] ? keys[ALeft] < keys[ARight]
                                         : texts[ALeft] < texts[ARight];
    });
    std::string result;
    for (const size_t i : order)
      result += texts[i];
    return result;
  }
  // A layout from scratch, with secondary layout, of the model as it is:
  // without the measured boxes and table grids the model keeps for layouts.
  std::string FreshDump() {
    Table()->ResetParagraphs();
    TdxDocumentLayout layout(M.Model.get(), M.Provider.Get());
    auto controller = Construct<TestFormattingController>(&layout, Table());
    auto formatter = Construct<TdxDocumentFormatter>(controller.get());
    EXPECT_TRUE(FormatToEnd(*formatter));
    TdxParagraphFinalFormatter(&layout).FormatPages(layout.Pages());
    return DumpLayout(layout, Table());
  }

  // Random edits, each followed by what the editor's change handling does;
  // the box text is checked when the document has no objects. With
  // AEditCells every other edit goes to the next paragraph in a table cell.
  // The edits are drawn from a generator seeded with ASeed, which skips
  // ASkip draws before each edit.
  void RelayoutAfterRandomEditsEqualsAFreshLayout(bool ACheckBoxText, bool AEditCells = false,
                                                  uint32_t ASeed = 7, int32_t ASkip = 0) {
    auto controller = M.NewController();
    auto formatter = Construct<TdxDocumentFormatter>(controller.get());
    ASSERT_TRUE(FormatToEnd(*formatter));
    std::mt19937 random(ASeed);
    const char* const edits[] = {
        "typing", "deleting across paragraphs", "formatting", "splitting", "joining", "hiding"};
    for (int32_t step = 0; step < 24; ++step) {
      const int32_t edit = step % 6;
      SCOPED_TRACE(edits[edit]);
      random.discard(static_cast<unsigned long long>(ASkip));
      const int32_t count = Table()->Paragraphs()->Count();
      int32_t index = 1 + static_cast<int32_t>(random() % uint32_t(count - 3));
      for (int32_t i = 0; AEditCells && step % 2 == 1 && i < count - 3; ++i) {
        const int32_t candidate = 1 + (index - 1 + i) % (count - 3);
        if (static_cast<TdxParagraph*>(Table()->Paragraphs()->GetItem(candidate))->IsInCell()) {
          index = candidate;
          break;
        }
      }
      TdxSimpleParagraph* paragraph = Table()->Paragraphs()->GetItem(index);
      const int32_t start = paragraph->LogPosition();
      const int32_t middle = start + paragraph->Length() / 2;
      M.Model->BeginUpdate();
      switch (edit) {
      case 0:
        Table()->InsertText(middle, u"typed text ", false);
        break;
      case 1:
        Table()->DeleteContent(middle, paragraph->Length(), false);
        break;
      case 2:
        Table()->Runs()->GetItem(paragraph->FirstRunIndex())->SetFontBold(true);
        break;
      case 3:
        Table()->InsertParagraph(middle, false);
        break;
      case 4:
        Table()->DeleteContent(paragraph->EndLogPosition(), 1, false);
        break;
      default:
        Table()->Runs()->GetItem(paragraph->FirstRunIndex())->SetHidden(true);
        break;
      }
      M.Model->EndUpdate();
      // Inside a table, the change handling restarts at the outermost
      // table's first paragraph; inside a frame, at the frame's first.
      int32_t restart = std::min(index, Table()->Paragraphs()->Count() - 1);
      if (TdxTableCell* cell =
              static_cast<TdxParagraph*>(Table()->Paragraphs()->GetItem(restart))->GetCell()) {
        TdxTable* outer = cell->Table();
        while (outer->ParentCell())
          outer = outer->ParentCell()->Table();
        restart = outer->StartParagraphIndex();
      }
      while (restart > 0 && Table()->Paragraphs()->GetItem(restart)->HasParagraphFrame() &&
             Table()->Paragraphs()->GetItem(restart - 1)->HasParagraphFrame())
        --restart;
      TdxDocumentModelPosition from =
          TdxDocumentModelPosition::FromParagraphStart(Table(), restart);
      controller->ResetFrom(from, false);
      formatter->SetParagraphIndex(from.ParagraphIndex() - 1);
      formatter->ChangeState(TdxDocumentFormatterStateType::BeginParagraphFormatting);
      ASSERT_TRUE(FormatToEnd(*formatter));
      TdxParagraphFinalFormatter(M.Layout.get()).FormatPages(M.Layout->Pages());
      const std::string relaidOut = DumpLayout(*M.Layout, Table());
      ASSERT_EQ(relaidOut, FreshDump()) << "step " << step;
      if (ACheckBoxText) {
        EXPECT_EQ(BoxText(*M.Layout), VisibleText());
      }
    }
  }
};

// With and without tables.
class GeneratedDocumentTest : public GeneratedDocumentTestBase,
                              public ::testing::WithParamInterface<bool> {
protected:
  void AddContent() override {
    if (GetParam())
      AddGeneratedTables(*M.Model, 2026);
  }
};

// An object every few paragraphs: square-, tight-, through- and
// top-and-bottom-wrapped pictures, text boxes and objects in front of the
// text, placed relative to the page, the column and the paragraph.
class GeneratedDocumentWithObjectsTest : public GeneratedDocumentTestBase {
protected:
  void AddContent() override { AddGeneratedFloatingObjects(*M.Model, 4, 11); }
};

// A paragraph frame every few paragraphs (see AddGeneratedParagraphFrames).
class GeneratedDocumentWithFramesTest : public GeneratedDocumentTestBase {
protected:
  void AddContent() override { AddGeneratedParagraphFrames(*M.Model, 7, 5); }
};

TEST_P(GeneratedDocumentTest, EveryVisibleCharacterSitsInOneBoxInOrder) {
  auto controller = M.NewController();
  auto background = Construct<TdxBackgroundFormatter>(controller.get(), TdxCommentPadding());
  background->WaitForPrimaryLayoutComplete();
  EXPECT_GE(controller->PageCount(), 3);
  EXPECT_EQ(BoxText(*M.Layout), VisibleText());
}

// Random edits, each followed by what the editor's change handling does:
// the layout restarts at the changed paragraph and ends as a fresh one.
TEST_P(GeneratedDocumentTest, RelayoutAfterRandomEditsEqualsAFreshLayout) {
  RelayoutAfterRandomEditsEqualsAFreshLayout(true, GetParam());
}

TEST_F(GeneratedDocumentWithObjectsTest, ObjectsSettleWithinAStepBudget) {
  auto controller = M.NewController();
  auto formatter = Construct<TdxDocumentFormatter>(controller.get());
  ASSERT_TRUE(FormatToEnd(*formatter, 20000));
  int32_t placed = 0;
  for (int32_t p = 0; p < M.Layout->Pages()->Count(); ++p)
    placed += M.Layout->Pages()->GetItem(p)->FloatingObjects()->Count();
  EXPECT_GT(placed, 0);
}

TEST_F(GeneratedDocumentWithObjectsTest, RelayoutAfterRandomEditsEqualsAFreshLayout) {
  RelayoutAfterRandomEditsEqualsAFreshLayout(false);
}

TEST_F(GeneratedDocumentWithObjectsTest, RelayoutAfterOtherRandomEditsEqualsAFreshLayout) {
  RelayoutAfterRandomEditsEqualsAFreshLayout(false, false, 2, 1000);
}

// Every frame shows on a page, and its text is nowhere in the body.
TEST_F(GeneratedDocumentWithFramesTest, FramesSettleAndHoldTheirText) {
  auto controller = M.NewController();
  auto formatter = Construct<TdxDocumentFormatter>(controller.get());
  ASSERT_TRUE(FormatToEnd(*formatter, 20000));
  std::vector<int32_t> framed;
  for (int32_t p = 0; p < M.Layout->Pages()->Count(); ++p)
    if (TdxParagraphFrameBoxList* frames = M.Layout->Pages()->GetItem(p)->InnerParagraphFrames())
      for (int32_t i = 0; i < frames->Count(); ++i)
        for (int32_t k = frames->GetItem(i)->ParagraphIndex();
             k <= frames->GetItem(i)->LastParagraphIndex(); ++k)
          framed.push_back(k);
  std::vector<int32_t> expected;
  for (int32_t i = 0; i < Table()->Paragraphs()->Count(); ++i)
    if (Table()->Paragraphs()->GetItem(i)->HasParagraphFrame())
      expected.push_back(i);
  std::sort(framed.begin(), framed.end());
  EXPECT_EQ(framed, expected);
  for (int32_t p = 0; p < M.Layout->Pages()->Count(); ++p) {
    TdxPageAreaCollection* areas = M.Layout->Pages()->GetItem(p)->Areas();
    for (int32_t a = 0; a < areas->Count(); ++a)
      for (int32_t c = 0; c < areas->GetItem(a)->Columns()->Count(); ++c) {
        TdxRowCollection* rows = areas->GetItem(a)->Columns()->GetItem(c)->Rows();
        for (int32_t r = 0; r < rows->Count(); ++r)
          EXPECT_FALSE(rows->GetItem(r)->Paragraph()->HasParagraphFrame())
              << "page " << p << " row " << r;
      }
  }
}

TEST_F(GeneratedDocumentWithFramesTest, RelayoutAfterRandomEditsEqualsAFreshLayout) {
  RelayoutAfterRandomEditsEqualsAFreshLayout(false);
}

INSTANTIATE_TEST_SUITE_P(Tables, GeneratedDocumentTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& AInfo) {
                           return AInfo.param ? "WithTables" : "TextOnly";
                         });

} // namespace
} // namespace zendrel::test
