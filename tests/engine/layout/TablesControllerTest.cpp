#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/layout/DocumentFormatter.h"
#include "engine/layout/DocumentLayoutExporter.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphFinalFormatter.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/layout/TablesController.h"
#include "engine/layout/TablesControllerTableState.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableGrid.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/units/UnitConverter.h"
#include "tests/engine/layout/FormattingTestSupport.h"
#include "tests/engine/layout/LayoutDumpTestSupport.h"

namespace zendrel::test {
namespace {

// Logs the rows the page walk draws and every clip change.
class ClipLog : public TdxDocumentLayoutExporter {
public:
  using TdxDocumentLayoutExporter::TdxDocumentLayoutExporter;
  std::string Log;
  TdxRectF Clip{0, 0, 2550, 3300};

  TdxPainter* Painter() const override { return nullptr; }
  TdxRectF GetClipBounds() override { return Clip; }
  void SetClipBounds(const TdxRectF& AClip) override {
    Clip = AClip;
    Log += "clip ";
  }
  void ExportCurrentRow() override {
    Log += "row " + std::to_string(CurrentRow()->Paragraph()->Index()) + " ";
  }
};

// Whole documents with tables through the formatting pipeline; pages are
// 2550 x 3300 with text from 236 to 3064, rows of 11 pt text 46 high, and
// a column 1440 twips wide is 300 wide.
class TablesControllerTest : public ::testing::Test {
protected:
  std::unique_ptr<FormattingModel> M = std::make_unique<FormattingModel>();
  std::unique_ptr<TestFormattingController> Controller;

  void SetUp() override { M->PlainFirstParagraph(); }
  // A new empty document.
  void Restart() {
    Controller.reset();
    M = std::make_unique<FormattingModel>();
    SetUp();
  }
  TdxPieceTable* Main() const { return M->PieceTable(); }
  TdxParagraph* Paragraph(int32_t AIndex) const {
    return static_cast<TdxParagraph*>(Main()->Paragraphs()->GetItem(AIndex));
  }
  // A table of fixed 1440-twip columns before paragraph AParagraphIndex.
  TdxTable* InsertTable(int32_t AParagraphIndex, int32_t ARows, int32_t ACells,
                        int32_t AWidth = 1440) {
    TdxTable* result =
        Main()->InsertTable(Paragraph(AParagraphIndex)->LogPosition(), ARows, ACells, AWidth);
    PlainParagraphs();
    return result;
  }
  void PlainParagraphs() {
    for (int32_t i = 0; i < Main()->Paragraphs()->Count(); ++i) {
      Paragraph(i)->SetLineSpacingType(TdxRichEditParagraphLineSpacing::Single);
      Paragraph(i)->SetSpacingAfter(0);
      Paragraph(i)->SetSpacingBefore(0);
    }
    M->Model->Sections()->GetItem(0)->SetLastParagraphIndex(Main()->Paragraphs()->Count() - 1);
  }
  void Type(TdxTableCell* ACell, const String& AText) {
    Main()->InsertText(Paragraph(ACell->StartParagraphIndex())->LogPosition(), AText, false);
  }
  bool Format() {
    Controller = M->NewController();
    auto formatter = Construct<TdxDocumentFormatter>(Controller.get());
    return FormatToEnd(*formatter);
  }

  // Every part of every table, page by page: its rows, the positions of
  // its anchors and its cells (left, width, anchors).
  std::string Tables() const {
    std::string result;
    ForEachColumn([&](int32_t APage, TdxColumn* AColumn) {
      TdxTableViewInfoCollection* tables = AColumn->InnerTables();
      if (!tables)
        return;
      for (TdxTableViewInfo* part : *tables) {
        result += "page " + std::to_string(APage) + " level " +
                  std::to_string(part->Table()->NestedLevel()) + " rows " +
                  std::to_string(part->TopRowIndex()) + ".." +
                  std::to_string(part->BottomRowIndex()) + " anchors";
        for (int32_t i = 0; i < part->Anchors().Count(); ++i) {
          TdxTableCellVerticalAnchor* anchor = part->Anchors().GetItem(i);
          result += " " + (anchor ? std::to_string(anchor->VerticalPosition()) : "-");
        }
        result += " cells";
        for (TdxTableCellViewInfo* cell : part->Cells())
          result += " " + std::to_string(cell->Left()) + "+" + std::to_string(cell->Width()) + "@" +
                    std::to_string(cell->TopAnchorIndex()) + ".." +
                    std::to_string(cell->BottomAnchorIndex());
        result += "\n";
      }
    });
    return result;
  }
  template <class F>
  void ForEachColumn(F AAction) const {
    TdxPageCollection* pages = M->Layout->Pages();
    for (int32_t p = 0; p < pages->Count(); ++p) {
      TdxPageAreaCollection* areas = pages->GetItem(p)->Areas();
      for (int32_t a = 0; a < areas->Count(); ++a) {
        TdxColumnCollection* columns = areas->GetItem(a)->Columns();
        for (int32_t c = 0; c < columns->Count(); ++c)
          AAction(p, columns->GetItem(c));
      }
    }
  }
  // The rows of paragraph AIndex, as "top..bottom left..right".
  std::vector<std::string> RowsOf(int32_t AIndex) const {
    std::vector<std::string> result;
    ForEachColumn([&](int32_t, TdxColumn* AColumn) {
      TdxRowCollection* rows = AColumn->Rows();
      for (int32_t r = 0; r < rows->Count(); ++r)
        if (TdxRow* row = rows->GetItem(r);
            row->Paragraph() == Main()->Paragraphs()->GetItem(AIndex)) {
          const TRect& b = row->Bounds();
          result.push_back(std::to_string(b.Top) + ".." + std::to_string(b.Bottom) + " " +
                           std::to_string(b.Left) + ".." + std::to_string(b.Right));
        }
    });
    return result;
  }
  // The text of every box in model order: each visible character once.
  std::string BoxTextInModelOrder() const {
    std::vector<std::pair<std::pair<int32_t, int32_t>, std::string>> boxes;
    ForEachColumn([&](int32_t, TdxColumn* AColumn) {
      TdxRowCollection* rows = AColumn->Rows();
      for (int32_t r = 0; r < rows->Count(); ++r) {
        TdxRow* row = rows->GetItem(r);
        for (int32_t i = 0; i < row->Boxes()->Count(); ++i) {
          TdxBox* box = row->Boxes()->GetItem(i);
          boxes.push_back(
              {{box->StartPos().RunIndex, box->StartPos().Offset}, ToUtf8(box->GetText(Main()))});
        }
      }
    });
    std::sort(boxes.begin(), boxes.end());
    std::string result;
    for (const auto& box : boxes)
      result += box.second;
    return result;
  }
  std::string VisibleText() const {
    std::string result;
    TdxTextRunCollection* runs = Main()->Runs();
    for (int32_t i = 0; i < runs->Count(); ++i)
      if (Main()->VisibleTextFilter()->IsRunVisible(i))
        result += ToUtf8(runs->GetItem(i)->GetPlainText(*Main()->TextBuffer()));
    for (size_t at = result.find("\r\n"); at != std::string::npos; at = result.find("\r\n", at))
      result.erase(at + 1, 1);
    return result;
  }
};

// Cells of a row are laid out one after the other from the row's top
// line; the line below the row lies below the tallest cell and its bottom
// margin, and the text after the table starts below that line.
TEST_F(TablesControllerTest, CellsOfARowShareItsLinesAndTheTextAfterGoesBelow) {
  M->Add({u"after"});
  TdxTable* table = InsertTable(1, 2, 2);
  Type(table->Rows()[0]->Cells()[1], u"words that wrap in a narrow cell");
  ASSERT_TRUE(Format());
  EXPECT_EQ(Tables(), "page 0 level 0 rows 0..1 anchors 282 420 466 "
                      "cells 332+300@0..1 632+300@0..1 332+300@1..2 632+300@1..2\n");
  // The second cell's rows start at the first cell's top, 22 in from the
  // cell's edge.
  EXPECT_EQ(RowsOf(2), (std::vector<std::string>{"282..328 654..909", "328..374 654..909",
                                                 "374..420 654..909"}));
  EXPECT_EQ(RowsOf(5), (std::vector<std::string>{"466..512 354..2373"}));
  EXPECT_EQ(BoxTextInModelOrder(), VisibleText());
}

// A paragraph two levels deep opens the outer, middle and inner tables in
// that order; the paragraph after a nested table continues its parent
// cell below it. That empty paragraph takes no room unless the caret
// stands in it.
TEST_F(TablesControllerTest, NestedTablesOpenOutermostFirstAndTheParentCellContinuesBelow) {
  M->Add({u"after"});
  TdxTable* outer = InsertTable(1, 1, 2, 2880);
  TdxTable* middle = InsertTable(outer->Rows()[0]->Cells()[1]->StartParagraphIndex(), 1, 2);
  TdxTable* inner = InsertTable(middle->Rows()[0]->Cells()[0]->StartParagraphIndex(), 2, 1, 600);
  ASSERT_EQ(inner->NestedLevel(), 2);
  Type(inner->Rows()[1]->Cells()[0], u"deep");
  // The empty paragraph after the inner table, back in the middle table's
  // first cell, and the one after the middle table, back in the outer one.
  const int32_t afterInner = inner->Rows()[1]->Cells()[0]->EndParagraphIndex() + 1;
  const int32_t afterMiddle = middle->Rows()[0]->Cells()[1]->EndParagraphIndex() + 1;
  struct Case {
    const char* Caret;
    int32_t CaretParagraph;
    const char* Tables;
    std::vector<std::string> AfterInner, AfterMiddle;
  };
  const Case cases[] = {
      {"elsewhere",
       0,
       // The nested tables shrink to their cells' text areas.
       "page 0 level 0 rows 0..0 anchors 282 374 cells 332+600@0..1 932+600@0..1\n"
       "page 0 level 1 rows 0..0 anchors 282 374 cells 954+292@0..1 1246+285@0..1\n"
       "page 0 level 2 rows 0..1 anchors 282 328 374 cells 976+137@0..1 976+137@1..2\n",
       {"374..374 976..1223"},
       {"374..374 954..1509"}},
      {"after the inner table",
       afterInner,
       "page 0 level 0 rows 0..0 anchors 282 420 cells 332+600@0..1 932+600@0..1\n"
       "page 0 level 1 rows 0..0 anchors 282 420 cells 954+292@0..1 1246+285@0..1\n"
       "page 0 level 2 rows 0..1 anchors 282 328 374 cells 976+137@0..1 976+137@1..2\n",
       {"374..420 976..1223"},
       {"420..420 954..1509"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Caret);
    const int32_t caret = Paragraph(c.CaretParagraph)->LogPosition();
    M->Model->Selection()->SetInterval(caret, caret);
    ASSERT_TRUE(Format());
    EXPECT_EQ(Tables(), c.Tables);
    EXPECT_EQ(RowsOf(afterInner), c.AfterInner);
    EXPECT_EQ(RowsOf(afterMiddle), c.AfterMiddle);
    EXPECT_EQ(BoxTextInModelOrder(), VisibleText());
  }
}

// An Exact row ends at its height even with taller content, a Minimum row
// grows to it, an Auto row follows its content and the bottom margin.
TEST_F(TablesControllerTest, RowHeightRules) {
  struct Case {
    TdxHeightUnitType Type;
    int32_t Height;
    int32_t Lines;
    int32_t RowHeight;
  };
  const Case cases[] = {
      {TdxHeightUnitType::Exact, 480, 4, 100},
      {TdxHeightUnitType::Minimum, 1440, 1, 300},
      {TdxHeightUnitType::Minimum, 120, 4, 92},
      {TdxHeightUnitType::Auto, 1440, 4, 92},
  };
  const int32_t count = int32_t(std::size(cases));
  for (int32_t i = 0; i < count; ++i)
    M->Add({u"between"});
  // From the last: earlier paragraphs keep their indexes.
  for (int32_t i = count - 1; i >= 0; --i) {
    TdxTable* table = InsertTable(i + 1, 1, 1);
    TdxRowHeight* height = table->Rows()[0]->Properties()->Height();
    height->SetType(cases[i].Type);
    height->SetValue(cases[i].Height);
    String text;
    for (int32_t line = 1; line < cases[i].Lines; ++line)
      text += u"words ";
    Type(table->Rows()[0]->Cells()[0], text + u"end");
  }
  ASSERT_TRUE(Format());
  TdxTableViewInfoCollection* parts =
      M->Layout->Pages()->GetItem(0)->Areas()->GetItem(0)->Columns()->GetItem(0)->InnerTables();
  ASSERT_TRUE(parts);
  ASSERT_EQ(parts->Count(), count);
  for (int32_t i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    TdxTableCellVerticalAnchorCollection& anchors = (*parts)[i]->Anchors();
    EXPECT_EQ(anchors.GetItem(1)->VerticalPosition() - anchors.GetItem(0)->VerticalPosition(),
              cases[i].RowHeight);
  }
  EXPECT_EQ(BoxTextInModelOrder(), VisibleText());
}

// A table longer than a page continues in a part on each page. A row whose
// cell text crosses the page end is split: both parts hold it. A row whose
// first line does not fit starts the next part.
TEST_F(TablesControllerTest, ATableLongerThanAPageContinuesOnTheNextPages) {
  M->Add({u"after"});
  TdxTable* table = InsertTable(1, 80, 2);
  for (int32_t r = 79; r >= 0; r -= 7)
    Type(table->Rows()[r]->Cells()[0], u"some words that wrap in the cell more than once");
  ASSERT_TRUE(Format());
  std::string parts;
  int32_t previousBottom = -1;
  ForEachColumn([&](int32_t APage, TdxColumn* AColumn) {
    for (TdxTableViewInfo* part : *AColumn->Tables()) {
      parts += std::to_string(APage) + ":" + std::to_string(part->TopRowIndex()) + ".." +
               std::to_string(part->BottomRowIndex()) + " ";
      EXPECT_LE(part->BottomAnchor()->VerticalPosition(), AColumn->Bounds().Bottom);
      EXPECT_EQ(part->TopAnchor()->VerticalPosition(), APage == 0 ? 282 : AColumn->Bounds().Top);
      EXPECT_TRUE(part->TopRowIndex() == previousBottom ||
                  part->TopRowIndex() == previousBottom + 1);
      previousBottom = part->BottomRowIndex();
    }
  });
  EXPECT_EQ(parts, "0:0..37 1:37..76 2:77..79 ");
  EXPECT_EQ(BoxTextInModelOrder(), VisibleText());
}

// A row whose first line does not fit rolls back to the top of every merge
// reaching into it. Files hold rows whose cells all continue a merge: one
// of those restarts at the nearest earlier row that starts a cell rather
// than failing.
TEST_F(TablesControllerTest, RollbacksStartAtARowThatStartsACell) {
  struct Case {
    const char* Name;
    int32_t Cells;
  };
  for (const Case& c : {Case{"all cells continue", 1}, Case{"a merge reaches in", 2}}) {
    // The table's rows land on every place around the page end.
    for (int32_t filler = 56; filler <= 62; ++filler) {
      SCOPED_TRACE(std::string(c.Name) + " after " + std::to_string(filler));
      Restart();
      for (int32_t i = 0; i < filler; ++i)
        M->Add({u"filler"});
      TdxTable* table = InsertTable(filler, 4, c.Cells);
      table->Rows()[0]->Cells()[0]->SetVerticalMerging(TdxMergingState::Restart);
      for (int32_t r = 1; r < 4; ++r)
        table->Rows()[r]->Cells()[0]->SetVerticalMerging(TdxMergingState::Continue);
      // Continuing cells hold only their hidden mark.
      for (int32_t r = 0; r < 4; ++r)
        if (r == 0 || c.Cells > 1)
          Type(table->Rows()[r]->Cells()[c.Cells - 1], u"cell text");
      ASSERT_TRUE(Format());
      EXPECT_EQ(BoxTextInModelOrder(), VisibleText());
      TdxTableCell* first = table->Rows()[0]->Cells()[0];
      EXPECT_EQ(TdxTablesControllerTableState::GetRollbackTargetCell(table, 3),
                c.Cells == 1 ? first : table->Rows()[3]->Cells()[1]);
    }
  }
}

// The paragraphs of a cell that continues a vertical merge are never laid
// out; text typed there is hidden like hidden text, so every character that
// shows still lies in one box.
TEST_F(TablesControllerTest, TextOfCellsContinuingAMergeIsHidden) {
  M->Add({u"after"});
  TdxTable* table = InsertTable(1, 3, 2);
  table->Rows()[0]->Cells()[0]->SetVerticalMerging(TdxMergingState::Restart);
  for (int32_t r = 1; r < 3; ++r)
    table->Rows()[r]->Cells()[0]->SetVerticalMerging(TdxMergingState::Continue);
  for (int32_t r = 2; r >= 0; --r) {
    Type(table->Rows()[r]->Cells()[1], u"beside");
    Type(table->Rows()[r]->Cells()[0], u"merged");
  }
  ASSERT_TRUE(Format());
  const std::string visible = VisibleText();
  EXPECT_EQ(BoxTextInModelOrder(), visible);
  EXPECT_EQ(visible.find("merged"), visible.rfind("merged")) << visible;
  EXPECT_NE(visible.find("merged"), std::string::npos) << visible;
}

// Inside a table only the first paragraph of a row's first cell may start
// a page: that row moves to the next page; any other paragraph stays.
TEST_F(TablesControllerTest, PageBreakBeforeInsideTables) {
  struct Case {
    int32_t Row;
    int32_t Cell;
    const char* Parts;
  };
  for (const Case& c :
       {Case{0, 0, "1:0..2 "}, Case{2, 0, "0:0..1 1:2..2 "}, Case{2, 1, "0:0..2 "}}) {
    SCOPED_TRACE(std::to_string(c.Row) + "," + std::to_string(c.Cell));
    Restart();
    M->Add({u"before"});
    M->Add({u"after"});
    TdxTable* table = InsertTable(2, 3, 2);
    Type(table->Rows()[c.Row]->Cells()[c.Cell], u"text");
    Paragraph(table->Rows()[c.Row]->Cells()[c.Cell]->StartParagraphIndex())
        ->SetPageBreakBefore(true);
    ASSERT_TRUE(Format());
    std::string parts;
    ForEachColumn([&](int32_t APage, TdxColumn* AColumn) {
      if (TdxTableViewInfoCollection* tables = AColumn->InnerTables())
        for (TdxTableViewInfo* part : *tables)
          parts += std::to_string(APage) + ":" + std::to_string(part->TopRowIndex()) + ".." +
                   std::to_string(part->BottomRowIndex()) + " ";
    });
    EXPECT_EQ(parts, c.Parts);
    EXPECT_EQ(BoxTextInModelOrder(), VisibleText());
  }
}

// The page walk clips the rows of a cell to the cell: consecutive rows of
// one cell share one clip change, and the rows after the table go back to
// the column's clip.
TEST_F(TablesControllerTest, RowsOfOneCellShareOneClipChange) {
  M->Add({u"after"});
  TdxTable* table = InsertTable(1, 1, 2);
  Type(table->Rows()[0]->Cells()[0], u"words that wrap in a narrow cell");
  ASSERT_TRUE(Format());
  ClipLog log(M->Model.get());
  log.ExportPage(M->Layout->Pages()->GetItem(0));
  // Paragraph 1 (two rows) and 2 are the cells, 3 the paragraph after.
  EXPECT_NE(log.Log.find("clip row 1 row 1 row 1 clip clip row 2 clip row 3 "), std::string::npos)
      << log.Log;
}

// Layout restarts (edits, a new view width) come while a table, or a
// table inside it, is open: the laid-out pages then equal a fresh layout.
TEST_F(TablesControllerTest, ARestartWhileTablesAreOpenEqualsAFreshLayout) {
  M->Add({u"after"});
  TdxTable* table = InsertTable(1, 40, 2);
  InsertTable(table->Rows()[30]->Cells()[1]->StartParagraphIndex(), 2, 2, 500);
  for (int32_t r = 39; r >= 0; r -= 3)
    Type(table->Rows()[r]->Cells()[0], u"some words that wrap in the cell more than once");
  ASSERT_TRUE(Format());
  const std::string fresh = Tables() + DumpLayout(*M->Layout, Main());
  for (const bool nested : {false, true}) {
    SCOPED_TRACE(nested);
    Controller = M->NewController();
    auto formatter = Construct<TdxDocumentFormatter>(Controller.get());
    TdxTablesController* tables = Controller->RowsController()->TablesController();
    for (int32_t steps = 0; steps < 100000; ++steps) {
      if (tables->States().Count() == (nested ? 3 : 2))
        break;
      formatter->FormatNextRow();
    }
    ASSERT_EQ(tables->States().Count(), nested ? 3 : 2);
    // From the table's start, as an edit inside it restarts.
    TdxDocumentModelPosition from = TdxDocumentModelPosition::FromParagraphStart(Main(), 1);
    Controller->ResetFrom(from, false);
    formatter->SetParagraphIndex(0);
    formatter->ChangeState(TdxDocumentFormatterStateType::BeginParagraphFormatting);
    ASSERT_TRUE(FormatToEnd(*formatter));
    EXPECT_EQ(Tables() + DumpLayout(*M->Layout, Main()), fresh);
  }
}

// A nesting measures each cell's content once while its top-level table
// is laid out; an edit in the innermost cell while the tables are open,
// and the layout restarted from the table's start as an edit restarts it,
// measures the cell anew: the result equals a fresh layout of the edit.
TEST_F(TablesControllerTest, AnEditInANestedCellWhileItsTablesAreOpenIsMeasuredAnew) {
  M->Add({u"after"});
  const auto fitted = [&](int32_t AParagraphIndex) {
    TdxTable* result = Main()->InsertTable(Paragraph(AParagraphIndex)->LogPosition(), 1, 1,
                                           TdxTableAutoFitBehaviorType::AutoFitToContents, MinInt);
    PlainParagraphs();
    return result;
  };
  TdxTable* outer = fitted(1);
  TdxTable* middle = fitted(outer->Rows()[0]->Cells()[0]->StartParagraphIndex());
  TdxTable* inner = fitted(middle->Rows()[0]->Cells()[0]->StartParagraphIndex());
  ASSERT_EQ(inner->NestedLevel(), 2);
  Type(inner->Rows()[0]->Cells()[0], u"short");
  // The width of the innermost table's cell.
  const auto innerWidth = [&] {
    int32_t result = -1;
    ForEachColumn([&](int32_t, TdxColumn* AColumn) {
      if (TdxTableViewInfoCollection* parts = AColumn->InnerTables())
        for (TdxTableViewInfo* part : *parts)
          if (part->Table() == inner)
            result = part->Cells()[0]->Width();
    });
    return result;
  };
  ASSERT_TRUE(Format());
  const int32_t before = innerWidth();
  std::string restarted;
  {
    Controller = M->NewController();
    auto formatter = Construct<TdxDocumentFormatter>(Controller.get());
    TdxTablesController* tables = Controller->RowsController()->TablesController();
    for (int32_t steps = 0; steps < 100000 && tables->States().Count() < 4; ++steps)
      formatter->FormatNextRow();
    ASSERT_EQ(tables->States().Count(), 4);
    Type(inner->Rows()[0]->Cells()[0], u"a longer line of words ");
    TdxDocumentModelPosition from = TdxDocumentModelPosition::FromParagraphStart(Main(), 1);
    Controller->ResetFrom(from, false);
    formatter->SetParagraphIndex(0);
    formatter->ChangeState(TdxDocumentFormatterStateType::BeginParagraphFormatting);
    ASSERT_TRUE(FormatToEnd(*formatter));
    restarted = Tables() + DumpLayout(*M->Layout, Main());
  }
  EXPECT_GT(innerWidth(), before);
  ASSERT_TRUE(Format());
  EXPECT_EQ(restarted, Tables() + DumpLayout(*M->Layout, Main()));
}

// A cell row taller than a whole page does not fit even at the top of an
// empty page: it is let overflow there, and formatting goes on.
TEST_F(TablesControllerTest, ACellRowTallerThanAPageOverflowsItsPage) {
  M->Add({u"before"});
  M->Add({u"after"});
  TdxTable* table = InsertTable(2, 2, 1);
  TdxTableCell* cell = table->Rows()[0]->Cells()[0];
  Type(cell, u"X");
  Main()
      ->Runs()
      ->GetItem(Paragraph(cell->StartParagraphIndex())->FirstRunIndex())
      ->SetDoubleFontSize(2000);
  ASSERT_TRUE(Format());
  EXPECT_EQ(BoxTextInModelOrder(), VisibleText());
  TdxPageCollection* pages = M->Layout->Pages();
  ASSERT_GE(pages->Count(), 2);
  // The tall row starts the second page and reaches below it.
  const std::vector<std::string> rows = RowsOf(cell->StartParagraphIndex());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].substr(0, 4), "236.");
}

// A cell whose paragraph's only stop is a decimal tab aligns its number on
// the stop without a tab typed before it.
TEST_F(TablesControllerTest, ACellsOnlyDecimalStopAlignsItsNumberWithoutATab) {
  M->Add({u"after"});
  TdxTable* table = InsertTable(1, 1, 1, 2880);
  TdxTableCell* cell = table->Rows()[0]->Cells()[0];
  Type(cell, u"12.5");
  const int32_t stop = 1440;
  Paragraph(cell->StartParagraphIndex())
      ->Tabs()
      ->SetTabs(TdxTabFormattingInfo({TdxTabInfo(stop, TdxRichEditTabAlignmentType::Decimal)}));
  ASSERT_TRUE(Format());
  TdxRow* row = nullptr;
  ForEachColumn([&](int32_t, TdxColumn* AColumn) {
    for (int32_t r = 0; r < AColumn->Rows()->Count(); ++r)
      if (AColumn->Rows()->GetItem(r)->Paragraph() ==
          Main()->Paragraphs()->GetItem(cell->StartParagraphIndex()))
        row = AColumn->Rows()->GetItem(r);
  });
  ASSERT_NE(row, nullptr);
  // "12" ends where the stop is: the stop lies inside the number's box.
  TdxColumn* column = M->Layout->Pages()->First()->Areas()->First()->Columns()->First();
  const int32_t cellLeft = column->InnerTables()->First()->Cells()[0]->TextLeft();
  const int32_t target = M->Model->ToDocumentLayoutUnitConverter()->ToLayoutUnits(stop) + cellLeft;
  // The text moves right by the stop's pending width: "12" then ends on it.
  TdxParagraphFinalFormatter(M->Layout.get()).FormatPages(M->Layout->Pages());
  const TRect number = row->Boxes()->First()->Bounds();
  EXPECT_LT(number.Left, target);
  EXPECT_GT(number.Right, target);
}

} // namespace
} // namespace zendrel::test
