// Typing near a table of several pages in the print layout view: the caret
// is placed before the layout reaches the table's end, where a layout of
// the whole document puts it, and the pages end as a fresh layout has them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/Page.h"
#include "engine/layout/Row.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/sections/Section.h"
#include "engine/tables/Table.h"
#include "engine/views/Caret.h"
#include "engine/views/PrintLayoutView.h"
#include "tests/engine/views/ViewTestSupport.h"
#include "tests/support/TestRichEditControl.h"

namespace zendrel::test {
namespace {

constexpr int32_t Rows = 30;

std::unique_ptr<TdxRichEditView> PrintLayout(TestRichEditControl* AControl) {
  return Construct<TdxPrintLayoutView>(static_cast<IdxRichEditControl*>(AControl));
}

int32_t CellStart(FormattingModel& AModel, TdxTableCell* ACell) {
  return AModel.PieceTable()->Paragraphs()->GetItem(ACell->StartParagraphIndex())->LogPosition();
}

struct TCase {
  const char* Name;
  // Shapes the table after it is made.
  std::function<void(FormattingModel&, TdxTable*)> Shape;
  // The row and cell typed into, row -1 for the title before the table;
  // Nested types into the table nested in that cell.
  int32_t Row;
  int32_t Cell;
  bool Nested;
};

// A title, then a table of Rows rows of two cells filling several small
// pages, then the document's last paragraph. No worker: each wait lays out
// on the test's thread as far as it needs and no further.
struct TableDocument {
  FormattingModel M;
  std::unique_ptr<TestRichEditControl> Control;
  TdxTable* Table = nullptr;

  explicit TableDocument(const TCase& ACase) {
    M.PlainFirstParagraph();
    M.Model->BeginUpdate();
    TdxSection* section = M.Model->Sections()->GetItem(0);
    section->Page()->SetWidth(4320);
    section->Page()->SetHeight(3600);
    M.PieceTable()->InsertText(0, u"Title", false);
    M.Model->EndUpdate();
    M.Add({u""});
    Table = AddTable(M, Rows, 2, 1800, u"cell text", TdxRichEditTableLayoutType::Fixed);
    if (ACase.Shape)
      ACase.Shape(M, Table);
    Control =
        std::make_unique<TestRichEditControl>(M.Model.get(), TSize{400, 300}, PrintLayout, false);
    Control->FormatAll();
    Control->DrainUIQueue();
  }
  TdxRichEditView* View() { return Control->View(); }

  // Where the case types: two characters into its paragraph.
  int32_t Position(const TCase& ACase) {
    if (ACase.Row < 0)
      return 2;
    TdxTableCell* cell = Table->Rows()[ACase.Row]->Cells()[ACase.Cell];
    if (ACase.Nested) {
      TdxParagraph* paragraph = static_cast<TdxParagraph*>(
          M.PieceTable()->Paragraphs()->GetItem(cell->StartParagraphIndex()));
      cell = paragraph->GetCell();
    }
    return CellStart(M, cell) + 2;
  }
  void Type(int32_t APosition) {
    M.Model->BeginUpdate();
    M.PieceTable()->InsertText(APosition, u"typed", false);
    M.Model->EndUpdate();
    M.Model->Selection()->SetInterval(APosition + 5, APosition + 5);
    View()->CaretPosition()->Invalidate();
  }

  struct TCaret {
    int32_t Page;
    TRect Bounds;
    bool operator==(const TCaret& AOther) const {
      return Page == AOther.Page && Bounds == AOther.Bounds;
    }
  };
  TCaret Caret() {
    TdxCaretPosition* caret = View()->CaretPosition();
    caret->Update(TdxDocumentLayoutDetailsLevel::Character);
    TdxDocumentLayoutPosition* position = caret->LayoutPosition();
    if (!position->IsValid(TdxDocumentLayoutDetailsLevel::Character))
      return TCaret{-1, TRect{}};
    return TCaret{position->Page()->PageIndex(), caret->CalculateCaretBounds()};
  }
  // The page count and the vertical scroll bar.
  std::tuple<int32_t, int32_t, int32_t, int32_t> Bar() {
    RecordingScrollbar& bar = Control->VerticalBar();
    return {View()->DocumentLayout()->Pages()->Count(), bar.Max(), bar.Value(), bar.LargeChange()};
  }
  // Every page's rows: where each starts in the text and where it lies.
  std::vector<std::tuple<int32_t, int32_t, TRect>> PageRows() {
    std::vector<std::tuple<int32_t, int32_t, TRect>> result;
    TdxPageCollection* pages = View()->DocumentLayout()->Pages();
    for (int32_t i = 0; i < pages->Count(); ++i)
      for (int32_t a = 0; a < pages->GetItem(i)->Areas()->Count(); ++a) {
        TdxColumnCollection* columns = pages->GetItem(i)->Areas()->GetItem(a)->Columns();
        for (int32_t c = 0; c < columns->Count(); ++c) {
          TdxRowCollection* rows = columns->GetItem(c)->Rows();
          for (int32_t r = 0; r < rows->Count(); ++r)
            result.emplace_back(i, rows->GetItem(r)->GetFirstPosition(M.PieceTable()).LogPosition(),
                                rows->GetItem(r)->Bounds());
        }
      }
    return result;
  }
};

void SplitRow(FormattingModel& AModel, TdxTable* ATable) {
  // Row 6 holds more lines than a page: it goes on over the next page.
  TdxTableCell* cell = ATable->Rows()[6]->Cells()[0];
  AModel.Model->BeginUpdate();
  for (int32_t i = 0; i < 14; ++i)
    AModel.PieceTable()->InsertParagraph(CellStart(AModel, cell) + 2, false);
  AModel.Model->EndUpdate();
}

void MergeDown(FormattingModel& AModel, TdxTable* ATable) {
  // Rows 2 to 5 share their second cell, whose text sits at its bottom.
  AModel.Model->BeginUpdate();
  ATable->Rows()[2]->Cells()[1]->SetVerticalMerging(TdxMergingState::Restart);
  ATable->Rows()[2]->Cells()[1]->SetVerticalAlignment(TdxVerticalAlignment::Bottom);
  for (int32_t r = 3; r <= 5; ++r)
    ATable->Rows()[r]->Cells()[1]->SetVerticalMerging(TdxMergingState::Continue);
  AModel.Model->EndUpdate();
}

void RepeatHeader(FormattingModel& AModel, TdxTable* ATable) {
  AModel.Model->BeginUpdate();
  ATable->Rows()[0]->SetHeader(true);
  AModel.Model->EndUpdate();
}

void NestInRowFour(FormattingModel& AModel, TdxTable* ATable) {
  TdxTableCell* cell = ATable->Rows()[4]->Cells()[0];
  AModel.Model->BeginUpdate();
  AModel.PieceTable()->InsertTable(CellStart(AModel, cell), 2, 2,
                                   TdxTableAutoFitBehaviorType::FixedColumnWidth, 700);
  AModel.Model->EndUpdate();
  // The nested table's cells hold text too.
  std::vector<TdxTableCell*> cells;
  TdxTable* nested =
      static_cast<TdxParagraph*>(AModel.PieceTable()->Paragraphs()->GetItem(
                                     ATable->Rows()[4]->Cells()[0]->StartParagraphIndex()))
          ->GetCell()
          ->Table();
  nested->ForEachCell([&](TdxTableCell* ACell) { cells.push_back(ACell); });
  AModel.Model->BeginUpdate();
  for (TdxTableCell* nestedCell : cells)
    AModel.PieceTable()->InsertText(CellStart(AModel, nestedCell), u"inner", false);
  AModel.Model->EndUpdate();
}

// The caret after an edit before or inside the table is placed while the
// layout is still in the table, where it stands once the layout is done
// and where a fresh layout of the typed text puts it; the layout then ends
// with the pages, page count and scroll bar of a fresh layout.
TEST(LongTableCaretTest, TheCaretIsPlacedBeforeTheTableEndsWhereTheWholeLayoutPutsIt) {
  const TCase cases[] = {
      {"the title before the table", nullptr, -1, 0, false},
      {"a row of a table over several pages", nullptr, 12, 0, false},
      {"a repeated header row", RepeatHeader, 0, 0, false},
      {"a row after a repeated header", RepeatHeader, 12, 0, false},
      {"a row split over two pages", SplitRow, 6, 0, false},
      {"a cell merged down over three more rows", MergeDown, 2, 1, false},
      {"a row beside a cell merged down", MergeDown, 3, 0, false},

      {"a table nested in a row", NestInRowFour, 4, 0, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TableDocument typed(c);
    const int32_t position = typed.Position(c);
    typed.Type(position);
    const TableDocument::TCaret early = typed.Caret();
    TdxBackgroundFormatter* formatter = typed.Control->Formatter();
    const int32_t tableEnd = CellStart(typed.M, typed.Table->Rows()[Rows - 1]->Cells()[0]);
    EXPECT_LT(formatter->CurrentPosition().LogPosition(), tableEnd);
    typed.Control->FormatAll();
    typed.Control->DrainUIQueue();
    EXPECT_EQ(early, typed.Caret());

    TableDocument fresh(c);
    fresh.Type(position);
    fresh.Control->FormatAll();
    fresh.Control->DrainUIQueue();
    const TableDocument::TCaret expected = fresh.Caret();
    EXPECT_GE(expected.Page, 0);
    EXPECT_EQ(early, expected);
    EXPECT_EQ(typed.PageRows(), fresh.PageRows());
    EXPECT_EQ(typed.Bar(), fresh.Bar());
  }
}

// The wait for a position in a table lays out until the layout has left
// the position's row, or the rows merged cells join to it, and no further.
TEST(LongTableCaretTest, APositionInATableWaitsUntilTheLayoutLeavesItsRows) {
  struct TWaitCase {
    TCase Document;
    int32_t LastRow; // of the rows laid out with the typed one
  };
  const TWaitCase cases[] = {
      {{"a row", nullptr, 12, 0, false}, 12},
      {{"a cell merged down", MergeDown, 2, 1, false}, 5},
      {{"a row beside a cell merged down", MergeDown, 3, 0, false}, 5},
      {{"a table nested in a row", NestInRowFour, 4, 0, true}, 4},
  };
  for (const TWaitCase& c : cases) {
    SCOPED_TRACE(c.Document.Name);
    TableDocument typed(c.Document);
    typed.Type(typed.Position(c.Document));
    typed.View()->EnsureFormattingCompleteForLogPosition(typed.Position(c.Document) + 5);
    const int32_t reached = typed.Control->Formatter()->CurrentPosition().LogPosition();
    EXPECT_GT(reached, CellStart(typed.M, typed.Table->Rows()[c.LastRow + 1]->Cells()[0]));
    EXPECT_LT(reached, CellStart(typed.M, typed.Table->Rows()[c.LastRow + 2]->Cells()[0]));
  }
}

} // namespace
} // namespace zendrel::test
