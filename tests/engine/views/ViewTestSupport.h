// A document of short paragraphs shown in the test control's simple view,
// and tables laid out in any view.
#pragma once

#include <algorithm>
#include <memory>

#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/Row.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/PieceTable.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableGrid.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/PageViewInfoGenerator.h"
#include "tests/engine/layout/FormattingTestSupport.h"
#include "tests/support/TestRichEditControl.h"

namespace zendrel::test {

struct ViewFixture : FormattingModel {
  ViewFixture() { PlainFirstParagraph(); }
  // AParagraphs paragraphs of AText after the first, empty one.
  void AddParagraphs(int32_t AParagraphs, const char16_t* AText) {
    for (int32_t i = 0; i < AParagraphs; ++i)
      Add({AText});
  }
  TestRichEditControl& Control(TSize APixelSize = {400, 300}) {
    if (!FControl)
      FControl =
          std::make_unique<TestRichEditControl>(Model.get(), APixelSize, ViewFactory, StartWorker);
    return *FControl;
  }
  // Set before the first Control(): false lays out on the test's thread
  // only (see TestRichEditControl).
  bool StartWorker = true;
  // Set before the first Control(): another view than the simple one.
  TestRichEditControl::TViewFactory ViewFactory;
  TdxSimpleView* View() { return Control().ViewAs<TdxSimpleView>(); }
  TdxDocumentLayout* ViewLayout() { return Control().View()->DocumentLayout(); }
  TdxPageCollection* ViewPages() { return ViewLayout()->Pages(); }

private:
  std::unique_ptr<TestRichEditControl> FControl;
};

// A table of ARows rows of ACells cells before the document's last
// paragraph: each cell ACellWidth twips wide (preferred) and holding AText.
inline TdxTable* AddTable(FormattingModel& AModel, int32_t ARows, int32_t ACells,
                          int32_t ACellWidth, const char16_t* AText,
                          TdxRichEditTableLayoutType ALayout) {
  TdxPieceTable* text = AModel.PieceTable();
  AModel.Model->BeginUpdate();
  TdxTable* table = text->InsertTable(text->Paragraphs()->Last()->LogPosition(), ARows, ACells,
                                      TdxTableAutoFitBehaviorType::FixedColumnWidth, ACellWidth);
  table->SetTableLayout(ALayout);
  std::vector<TdxTableCell*> cells;
  table->ForEachCell([&](TdxTableCell* ACell) { cells.push_back(ACell); });
  for (TdxTableCell* cell : cells)
    text->InsertText(text->Paragraphs()->GetItem(cell->StartParagraphIndex())->LogPosition(), AText,
                     false);
  AModel.Model->EndUpdate();
  return table;
}

// The first cell of the table's last row gets a second line, so that the
// table ends below the last row of its other cells' text.
inline void LengthenLastRowFirstCell(FormattingModel& AModel, TdxTable* ATable) {
  TdxPieceTable* text = AModel.PieceTable();
  TdxTableCell* cell = ATable->Rows()[ATable->Rows().Count() - 1]->Cells()[0];
  AModel.Model->BeginUpdate();
  text->InsertParagraph(text->Paragraphs()->GetItem(cell->StartParagraphIndex())->LogPosition() + 1,
                        false);
  AModel.Model->EndUpdate();
}

// The bounds of the first table on the page: from the left of its widest
// row to the right of it, from its top to its bottom (the column's
// coordinates).
inline TRect TableBounds(TdxPage* APage) {
  TdxColumn* column = APage->Areas()->First()->Columns()->First();
  TdxTableViewInfo* table = column->Tables()->Count() ? (*column->Tables())[0] : nullptr;
  if (!table)
    return TRect{};
  TRect result{MaxInt, table->GetTableTop(), MinInt, table->GetTableBottom()};
  for (int32_t i = 0; i < table->Rows().Count(); ++i) {
    const TRect row = table->Rows()[i]->GetBounds();
    result.Left = std::min(result.Left, row.Left);
    result.Right = std::max(result.Right, row.Right);
  }
  return result;
}

// The rectangle of the text in the page's table cells: a table fits a
// width when its cells' text does (the cell margins may lie outside).
inline TRect TableTextBounds(TdxPage* APage) {
  TdxRowCollection* rows = APage->Areas()->First()->Columns()->First()->Rows();
  TRect result{MaxInt, MaxInt, MinInt, MinInt};
  for (int32_t i = 0; i < rows->Count(); ++i)
    if (rows->GetItem(i)->IsTableCellRow()) {
      const TRect& row = rows->GetItem(i)->Bounds();
      result = TRect{std::min(result.Left, row.Left), std::min(result.Top, row.Top),
                     std::max(result.Right, row.Right), std::max(result.Bottom, row.Bottom)};
    }
  return result;
}

// A word no cell can break: far wider than any test's text area with any
// font.
constexpr const char16_t* UnbreakableWord =
    u"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";

// A wide table in a view: whether its text reaches out of the text area.
struct TWideTableCase {
  const char* Name;
  TdxRichEditTableLayoutType Layout;
  const char16_t* Text;
  bool AllowTablesToExtendIntoMargins;
  bool ReachesOut;
};

} // namespace zendrel::test
