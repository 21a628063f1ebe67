// What a click means, asked of the enhanced selection manager over hit
// tests of laid-out documents (fake fonts, 96 dpi): a text box's frame or
// text, the left selection margin and the right of a row, the column band
// over a table's first row; and the field validators.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/commands/Commands.h"
#include "engine/commands/EnhancedSelectionManager.h"
#include "engine/commands/SelectionValidator.h"
#include "engine/commands/TableColumnBoundaryCommand.h"
#include "engine/commands/VirtualTableColumn.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/Row.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/TextBoxProperties.h"
#include "engine/tables/Table.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"
#include "platform/desktop/MouseMetrics.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

using TLevel = TdxDocumentLayoutDetailsLevel;

// RowBounds finds the page of a position and remembers it in Page; HitAt then turns a point on
// that page into a hit. HitAt therefore needs a RowBounds call before it, and its points are read
// on the page of the latest one. RowBounds also moves the selection, so a test that depends on the
// selection has to allow for that.
struct ManagerFixture {
  // The drag size the bands are measured by is pinned: a test before may
  // have made a GUI application, whose own drag distance would hold.
  explicit ManagerFixture(const std::u16string& AText) {
    // The second value is the drag distance in pixels, from which the column band test expects a
    // band of Pixels(4). The setting lives outside the control, so the destructor has to put it
    // back or later tests would run with it.
    SetMouseMetrics(500, 4);
    Edit([&] { test::FillCommandTableFixture(Model(), AText); });
  }
  ~ManagerFixture() { ResetMouseMetrics(); }
  template <class F>
  void Edit(F&& AChange) {
    Model()->BeginUpdate();
    AChange();
    Model()->EndUpdate();
  }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  TdxRichEditView* View() const { return Control.Control->ActiveView(); }
  int32_t Pixels(int32_t APixels) const {
    return Model()->LayoutUnitConverter()->PixelsToLayoutUnits(APixels, 96);
  }
  // The bounds of the row holding ALogPosition, in layout units of its
  // page, and the physical point of a layout point on that page.
  TRect RowBounds(int32_t ALogPosition) {
    Edit([&] {
      Model()->Selection()->SetStart(ALogPosition);
      Model()->Selection()->SetEnd(ALogPosition);
    });
    TdxCaretPosition* caret = View()->CaretPosition();
    // Without Invalidate the caret could keep the place found for an earlier selection. The guard
    // then holds formatting still until the method returns, since the row and page read below
    // belong to the layout.
    caret->Invalidate();
    TdxRichEditView::TSuspendFormattingGuard guard(View());
    EXPECT_TRUE(caret->Update(TLevel::Row));
    Page = caret->PageViewInfo();
    return caret->LayoutPosition()->Row()->Bounds();
  }
  std::unique_ptr<TdxRichEditHitTestResultCore> HitAt(const TPoint& ALogicalPoint) {
    TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(Main());
    // The point is in layout units of the page while the request wants a physical one, hence the
    // conversion through Page. The request goes down to Character so that the result can tell a
    // hit on a character from one beside the text of the same row.
    request.PhysicalPoint = View()->CreatePhysicalPoint(Page, ALogicalPoint);
    request.DetailsLevel = TLevel::Character;
    request.Accuracy = static_cast<uint32_t>(View()->DefaultHitTestPageAccuracy());
    return View()->HitTestCore(request, false);
  }

  test::HeadlessControl Control;
  TdxPageViewInfo* Page = nullptr;
};

TEST(EnhancedSelectionManagerTest, ATextBoxIsSelectedOnItsFrameAndEnteredInItsTextArea) {
  ManagerFixture f(u"abcd");
  TdxFloatingObjectAnchorRun* anchor = nullptr;
  TdxTextBoxFloatingObjectContent* content = nullptr;
  f.Edit([&] {
    TdxTextBoxContentType* textBox = TdxTextBoxContentType::Create(f.Model());
    anchor = f.Main()->InsertFloatingObjectAnchor(2);
    auto owned = std::make_unique<TdxTextBoxFloatingObjectContent>(anchor, textBox);
    content = owned.get();
    anchor->SetContent(std::move(owned));
  });
  // The box is made by hand and not by layout, so its place and size are exact numbers. Its start
  // position carries the anchor's run index, which together with the piece table is the only link
  // set here from the box to the text box content and its margins.
  RefPtr<TdxBox> holder(new TdxFloatingObjectBox());
  auto* box = static_cast<TdxFloatingObjectBox*>(holder.Get());
  box->SetPieceTable(f.Main());
  box->SetStartPos(TdxFormatterPosition::Create(f.Main()->Runs()->IndexOf(anchor), 0, 0));
  const TRect bounds{1000, 1000, 2000, 1600};
  box->SetBounds(bounds);
  box->SetContentBounds(bounds);
  box->SetActualSizeBounds(bounds);
  TdxEnhancedSelectionManager manager(f.Main());
  EXPECT_TRUE(manager.ShouldSelectFloatingObject(box, TPoint{1500, 1300}))
      << "without a layout of its own a box is an object";
  box->SetDocumentLayout(std::make_unique<TdxDocumentLayout>(f.Model(), nullptr));

  // The default inner margins (30 and 15 documents) are wider than 5 pixels.
  const int32_t side = f.Model()->ToDocumentLayoutUnitConverter()->ToLayoutUnits(
      content->TextBoxProperties()->LeftMargin());
  const int32_t top = f.Model()->ToDocumentLayoutUnitConverter()->ToLayoutUnits(
      content->TextBoxProperties()->TopMargin());
  // The frame is as wide as the margin or 5 pixels, whichever is more. Were the margin no wider
  // than that, the cases below would measure the 5-pixel minimum instead of the margin.
  ASSERT_GT(side, f.Pixels(5));
  struct TCase {
    const char* Name;
    TPoint Point;
    bool Selects;
  };
  // The text area includes its own first line: 1000 + side is text and the point one unit before
  // it is frame. The three rectangles set above are equal, 1000 to 2000 across and 1000 to 1600
  // down, so nothing but the margins separates frame from text, and 1999 lies one unit inside the
  // right edge.
  const TCase cases[] = {
      {"the middle is text", {1500, 1300}, false},
      {"just inside the left margin is text", {1000 + side, 1300}, false},
      {"on the left margin is frame", {1000 + side - 1, 1300}, true},
      {"on the top margin is frame", {1500, 1000 + top - 1}, true},
      {"on the right edge is frame", {1999, 1300}, true},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(manager.ShouldSelectFloatingObject(box, c.Point), c.Selects) << c.Name;

  // Margins narrower than 5 pixels leave the 5-pixel frame.
  f.Edit([&] { content->TextBoxProperties()->SetLeftMargin(0); });
  EXPECT_TRUE(manager.ShouldSelectFloatingObject(box, TPoint{1000 + f.Pixels(5) - 1, 1300}));
  EXPECT_FALSE(manager.ShouldSelectFloatingObject(box, TPoint{1000 + f.Pixels(5), 1300}));
}

// Position 5 is the e of the second paragraph: a, b, c and the paragraph mark take 0 to 3, and d
// is 4. That row is hit in its left margin, past its text and on a character, and in none of the
// three places do both questions get a yes.
TEST(EnhancedSelectionManagerTest, LeftOfARowSelectsTheRowAndRightOfItGoesToItsEnd) {
  ManagerFixture f(u"abc|def");
  f.Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
  const TRect row = f.RowBounds(5);
  TdxEnhancedSelectionManager manager(f.Main());
  const int32_t middle = row.Top + row.Height() / 2;

  std::unique_ptr<TdxRichEditHitTestResultCore> left = f.HitAt(TPoint{row.Left - 30, middle});
  ASSERT_TRUE(left->IsValid(TLevel::Row));
  EXPECT_TRUE(manager.ShouldSelectEntireRow(left.get()));
  EXPECT_FALSE(manager.ShouldSelectToTheEndOfRow(left.get()));

  // The row's bounds reach far beyond its three letters, so a point 30 units inside the right edge
  // is still in the row but past its last character.
  std::unique_ptr<TdxRichEditHitTestResultCore> right = f.HitAt(TPoint{row.Right - 30, middle});
  EXPECT_FALSE(manager.ShouldSelectEntireRow(right.get()));
  EXPECT_TRUE(manager.ShouldSelectToTheEndOfRow(right.get()));

  std::unique_ptr<TdxRichEditHitTestResultCore> on = f.HitAt(TPoint{row.Left + 5, middle});
  EXPECT_FALSE(manager.ShouldSelectEntireRow(on.get())) << "on a character";
  EXPECT_FALSE(manager.ShouldSelectToTheEndOfRow(on.get()));

  // The very hit that selected the row is put to a manager of another piece table, so the refusal
  // can come only from the piece tables not matching.
  TdxPieceTable* box = nullptr;
  f.Edit([&] {
    box = static_cast<TdxPieceTable*>(TdxTextBoxContentType::Create(f.Model())->PieceTable());
  });
  TdxEnhancedSelectionManager other(box);
  EXPECT_FALSE(other.ShouldSelectEntireRow(left.get())) << "another piece table";
}

TEST(EnhancedSelectionManagerTest, TheColumnBandOverATablesFirstRowIsTheDragHeightTall) {
  ManagerFixture f(u"before|x|after");
  TdxTable* table = nullptr;
  f.Edit([&] {
    table = f.Main()->InsertTable(f.Main()->Paragraphs()->GetItem(1)->LogPosition(), 2, 2, 1440);
  });
  f.Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
  const int32_t firstCell = f.Main()
                                ->Paragraphs()
                                ->GetItem(table->Rows()[0]->Cells()[0]->StartParagraphIndex())
                                ->LogPosition();
  const int32_t secondRow = f.Main()
                                ->Paragraphs()
                                ->GetItem(table->Rows()[1]->Cells()[0]->StartParagraphIndex())
                                ->LogPosition();
  const TRect row = f.RowBounds(firstCell);
  TdxEnhancedSelectionManager manager(f.Main());
  const int32_t x = row.Left + 20;

  // This probe just under the top of the text row serves to reach the table row, whose anchors
  // give the row's true top and bottom for the cases below.
  std::unique_ptr<TdxRichEditHitTestResultCore> top = f.HitAt(TPoint{x, row.Top + 1});
  ASSERT_TRUE(top->TableRow());
  const int32_t rowTop = top->TableRow()->TopAnchor()->VerticalPosition();
  const int32_t rowBottom = top->TableRow()->BottomAnchor()->VerticalPosition();
  // The band is the top border's text indent plus the 4 pixels of drag distance, cut to the row's
  // height. It is worked out from the laid-out row and not written as a number, so it follows the
  // border and the font.
  const int32_t band =
      std::min(top->TableRow()->TopAnchor()->BottomTextIndent() + f.Pixels(4), rowBottom - rowTop);
  // If the band filled the row, the point one unit below it would leave the first row and the
  // third case would prove nothing about the band.
  ASSERT_LT(band, rowBottom - rowTop) << "a row taller than the drag height";
  struct TCase {
    const char* Name;
    int32_t Y;
    bool Selects;
  };
  const TCase cases[] = {
      {"the row's top", rowTop, true},
      {"the band's last line", rowTop + band, true},
      {"below the band", rowTop + band + 1, false},
  };
  for (const TCase& c : cases) {
    std::unique_ptr<TdxRichEditHitTestResultCore> hit = f.HitAt(TPoint{x, c.Y});
    EXPECT_EQ(manager.ShouldSelectEntireTableColumn(hit.get()), c.Selects) << c.Name;
  }
  const TRect lower = f.RowBounds(secondRow);
  std::unique_ptr<TdxRichEditHitTestResultCore> second = f.HitAt(TPoint{x, lower.Top + 1});
  ASSERT_TRUE(second->TableRow());
  EXPECT_FALSE(manager.ShouldSelectEntireTableColumn(second.get())) << "only the first row";

  // A desktop whose drag distance is 10 pixels keeps the band 4 pixels
  // tall: the upper half of the first line still places the caret.
  SetMouseMetrics(500, 10);
  TdxEnhancedSelectionManager desktop(f.Main());
  // The point is 4 + 3 = 7 pixels below the border's indent: outside a 4-pixel band but inside a
  // 10-pixel one, so it tells the two apart. The manager asked here was made after the change of
  // metrics, so an earlier distance cannot hide the effect.
  const int32_t inText = rowTop + band + f.Pixels(3);
  ASSERT_LT(inText, rowBottom);
  EXPECT_TRUE(desktop.ShouldSelectEntireTableColumn(f.HitAt(TPoint{x, rowTop}).get()));
  EXPECT_FALSE(desktop.ShouldSelectEntireTableColumn(f.HitAt(TPoint{x, inText}).get()));
}

// A selection's ends in a table widen to whole rows: the row of its
// lower end from its first cell's start, the row of its upper end to past
// its last cell's mark; an end outside a table stays where it is.
TEST(EnhancedSelectionManagerTest, ARowRunsFromItsFirstCellsStartToPastItsLastCellsMark) {
  ManagerFixture f(u"before|x|after");
  TdxTable* table = nullptr;
  f.Edit([&] {
    table = f.Main()->InsertTable(f.Main()->Paragraphs()->GetItem(1)->LogPosition(), 2, 3, 1440);
  });
  const auto cellStart = [&](int32_t ARow, int32_t ACell) {
    return f.Main()
        ->Paragraphs()
        ->GetItem(table->Rows()[ARow]->Cells()[ACell]->StartParagraphIndex())
        ->LogPosition();
  };
  // The last paragraph's end position is that of the cell's mark, so one more lands just past it.
  // For the first row this is also where the second row's first cell starts.
  const auto rowEnd = [&](int32_t ARow) {
    return f.Main()
               ->Paragraphs()
               ->GetItem(table->Rows()[ARow]->LastCell()->EndParagraphIndex())
               ->EndLogPosition() +
           1;
  };
  const int32_t after = f.Main()->DocumentEndLogPosition() - 1;
  struct TCase {
    const char* Name;
    int32_t Start, End;
    int32_t RowStart, RowEnd;
  };
  // In numbers: "before" and its mark take 0 to 6 and the six empty cells 7 to 12, one mark to a
  // cell. The first row thus runs from 7 to 10 and the second from 10 to 13. A caret at 8 widens
  // to 7 and 10, a selection from 1 to 11 becomes 1 and 13, and the backward one from 12 to 8
  // gives 7 and 13.
  const TCase cases[] = {
      {"outside the table", 1, 3, 1, 3},
      {"a caret in the first row's middle cell", cellStart(0, 1), cellStart(0, 1), cellStart(0, 0),
       rowEnd(0)},
      {"from before the table into the second row", 1, cellStart(1, 1), 1, rowEnd(1)},
      {"backwards from the second row into the first", cellStart(1, 2), cellStart(0, 1),
       cellStart(0, 0), rowEnd(1)},
      {"from the second row to after the table", cellStart(1, 1), after, cellStart(1, 0), after},
  };
  TdxEnhancedSelectionManager manager(f.Main());
  TdxSelection* selection = f.Model()->Selection();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    f.Edit([&] {
      selection->SetStart(c.Start);
      selection->SetEnd(c.End);
    });
    EXPECT_EQ(manager.TableRowStartPosition(selection), c.RowStart);
    EXPECT_EQ(manager.TableRowEndPosition(selection), c.RowEnd);
  }
}

// A comment, or its button for more, is selected only where the hit found
// something and found it.
TEST(EnhancedSelectionManagerTest, ACommentOrItsMoreButtonIsSelectedOnlyWhereItWasHit) {
  ManagerFixture f(u"text");
  TdxCommentViewInfo comment;
  using TLocation = TdxCommentLocationType;
  struct TCase {
    const char* Name;
    bool Found;
    TdxCommentViewInfo* Comment;
    TLocation Location;
    bool SelectsComment, SelectsMoreButton;
  };
  // The button belongs to its comment, so a hit on it gets a yes to both questions. A caller that
  // treats the button apart has to ask about it as well, not about the comment alone.
  const TCase cases[] = {
      {"the comment's text", true, &comment, TLocation::CommentContent, true, false},
      {"the comment's button", true, &comment, TLocation::CommentMoreButton, true, true},
      {"beside any comment", true, nullptr, TLocation::None, false, false},
      {"nothing hit", false, &comment, TLocation::CommentMoreButton, false, false},
  };
  TdxEnhancedSelectionManager manager(f.Main());
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The hit is put together by hand, with no mouse point behind it. Raising the details level to
    // Page is what makes it count as having found something; the last case leaves that out, and
    // the comment and location set on it then decide nothing.
    TdxRichEditHitTestResultCore hit(f.View()->DocumentLayout(), f.Main());
    if (c.Found)
      hit.IncreaseDetailsLevel(TLevel::Page);
    hit.SetCommentViewInfo(c.Comment);
    hit.SetCommentLocation(c.Location);
    EXPECT_EQ(manager.ShouldSelectComment(&hit), c.SelectsComment);
    EXPECT_EQ(manager.ShouldSelectCommentMoreButton(&hit), c.SelectsMoreButton);
  }
}

TEST(EnhancedSelectionManagerTest, TheValidatorsGrowOverAFieldOrStopBeforeIt) {
  // "ab{X}res}cd": the field runs from 2 to 9, its hidden code "X" at 3.
  struct TCase {
    const char* Name;
    int32_t Start;
    int32_t End;
    bool Select;
    std::string After;
  };
  // Once the field is made, the opening mark is at 2, X at 3, the separator at 4, "res" at 5 to 7,
  // the closing mark at 8, c at 9 and d at 10. An end at 4 thus stands behind X in the hidden
  // code. Growing moves it to the far side of the field in the selection's direction, 9 forward or
  // 2 backward; stopping moves it to the near side, 2 forward or 9 backward.
  const TCase cases[] = {
      {"forward into the code grows to the field's end", 0, 4, true, "0-9"},
      {"backward into the code grows to the field's start", 10, 3, true, "10-2"},
      {"forward into the code stops before the field", 0, 4, false, "0-2"},
      {"backward into the code stops after the field", 10, 3, false, "10-9"},
      {"part of the shown result is left as it is", 10, 6, true, "10-6"},
      {"the whole field is left as it is", 0, 10, false, "0-10"},
  };
  for (const TCase& c : cases) {
    ManagerFixture f(u"abXrescd");
    f.Edit([&] { f.Main()->CreateFieldWithResult(2, 3, 3, false); });
    TdxSelection* selection = f.Model()->Selection();
    f.Edit([&] {
      selection->SetStart(c.Start);
      selection->SetEnd(c.End);
      if (c.Select)
        TdxFieldIsSelectValidator(f.Main()).ValidateSelection(selection);
      else
        TdxFieldIsUnselectValidator(f.Main()).ValidateSelection(selection);
    });
    EXPECT_EQ(std::to_string(selection->Start()) + "-" + std::to_string(selection->End()), c.After)
        << c.Name;
  }
}

// A 3 × 3 table of inch-wide cells after a first paragraph, laid out.
struct TableFixture : ManagerFixture {
  TableFixture() : ManagerFixture(u"before|x|after") {
    Edit([&] {
      Table = Main()->InsertTable(Main()->Paragraphs()->GetItem(1)->LogPosition(), 3, 3, 1440);
    });
    Layout();
  }
  void Layout() { Control.Control->Formatter()->WaitForPrimaryLayoutComplete(); }
  TdxTableCell* Cell(int32_t ARow, int32_t AColumn) const {
    return Table->Rows()[ARow]->Cells()[AColumn];
  }
  int32_t CellStart(int32_t ARow, int32_t AColumn) const {
    return Main()->Paragraphs()->GetItem(Cell(ARow, AColumn)->StartParagraphIndex())->LogPosition();
  }
  // A hit in the middle of the row's height at X, or at Y when given.
  std::unique_ptr<TdxRichEditHitTestResultCore> HitInRow(int32_t ARow, int32_t AX) {
    const TRect bounds = RowBounds(CellStart(ARow, 0));
    std::unique_ptr<TdxRichEditHitTestResultCore> probe =
        HitAt(TPoint{bounds.Left + 20, bounds.Top + 1});
    TdxTableRowViewInfoBase* row = probe->TableRow();
    EXPECT_TRUE(row);
    const int32_t y =
        (row->TopAnchor()->VerticalPosition() + row->BottomAnchor()->VerticalPosition()) / 2;
    return HitAt(TPoint{AX, y});
  }
  // The probe is dropped on return, but the view info belongs to the layout, and tests compare it
  // by address. Treat it as out of date once the table has been laid out again.
  TdxTableViewInfo* ViewInfo() {
    RowBounds(CellStart(0, 0));
    const TRect bounds = RowBounds(CellStart(0, 0));
    std::unique_ptr<TdxRichEditHitTestResultCore> probe =
        HitAt(TPoint{bounds.Left + 20, bounds.Top + 1});
    EXPECT_TRUE(probe->TableCell());
    return probe->TableCell()->TableViewInfo();
  }
  // The rows of the column's elements, top to bottom, and what they are.
  std::string Describe(const TdxVirtualTableColumn& AColumn) const {
    std::vector<std::pair<int32_t, std::string>> items;
    for (TdxTableElementAccessorBase* element : AColumn.Elements()) {
      std::string kind = "after";
      if (auto* cell = dynamic_cast<TdxTableCellAccessor*>(element))
        kind = "cell " + std::to_string(cell->Cell()->IndexInRow());
      else if (dynamic_cast<TdxTableRowBeforeAccessor*>(element))
        kind = "before";
      items.emplace_back(element->OwnerRow()->IndexInTable(), kind);
    }
    std::sort(items.begin(), items.end());
    std::string result;
    for (const auto& [row, kind] : items)
      result += (result.empty() ? "" : ", ") + std::to_string(row) + ": " + kind;
    return result;
  }

  TdxTable* Table = nullptr;
};

TEST(EnhancedSelectionManagerTest, AVerticalBorderGivesItsLineOfEdgesWithinTheNeighboursLimits) {
  TableFixture f;
  TdxTableViewInfo* table = f.ViewInfo();
  TdxEnhancedSelectionManager manager(f.Main());
  const int32_t d = manager.MinDistance();
  struct TCase {
    const char* Name;
    int32_t Row;
    int32_t Border;
    const char* Elements;
    int32_t Left;
    int32_t Right;
  };
  // Borders are numbered by aligned position: 0 is the left edge, 1 and 2 are the inner borders
  // and 3 is the right edge. A line may come within MinDistance of the borders on its two sides,
  // so border 1 moves between position 0 plus d and position 2 minus d. An outer edge has no
  // neighbour on one side, and the constant for the smallest or largest position stands in for it.
  const TCase cases[] = {
      {"between the first two columns", 1, 1, "0: cell 0, 1: cell 0, 2: cell 0",
       table->GetAlignedPosition(0) + d, table->GetAlignedPosition(2) - d},
      {"the table's right edge", 2, 3, "0: cell 2, 1: cell 2, 2: cell 2",
       table->GetAlignedPosition(2) + d, TableElementMaxPosition - d},
      {"the table's left edge", 0, 0, "0: before, 1: before, 2: before",
       TableElementMinPosition + d, table->GetAlignedPosition(1) - d},
  };
  for (const TCase& c : cases) {
    // The row hit differs from case to case while the line found covers the three rows, which
    // shows that the search goes up as well as down from the row hit.
    std::unique_ptr<TdxRichEditHitTestResultCore> hit =
        f.HitInRow(c.Row, table->GetAlignedPosition(c.Border));
    std::unique_ptr<TdxVirtualTableColumn> column =
        manager.CalculateTableCellsToResizeHorizontally(hit.get());
    ASSERT_TRUE(column) << c.Name;
    EXPECT_EQ(f.Describe(*column), c.Elements) << c.Name;
    EXPECT_EQ(column->Position(), table->GetAlignedPosition(c.Border)) << c.Name;
    EXPECT_EQ(column->MaxLeftBorder(), c.Left) << c.Name;
    EXPECT_EQ(column->MaxRightBorder(), c.Right) << c.Name;
    EXPECT_EQ(column->TableViewInfo(), table) << c.Name;
    EXPECT_TRUE(
        manager.ShouldResizeTableCellsHorizontally(&f.Control.Owner, hit.get(), column.get()))
        << c.Name;
  }
  const int32_t middle = (table->GetAlignedPosition(1) + table->GetAlignedPosition(2)) / 2;
  // Halfway between two borders there is no line to move, and callers have to expect null.
  std::unique_ptr<TdxRichEditHitTestResultCore> inside = f.HitInRow(1, middle);
  EXPECT_FALSE(manager.CalculateTableCellsToResizeHorizontally(inside.get())) << "inside a cell";
}

TEST(EnhancedSelectionManagerTest, ALineOfEdgesEndsAtADifferentlyAlignedRowUnlessItStartsAtTheTop) {
  TableFixture f;
  f.Edit([&] { f.Table->Rows()[1]->SetTableRowAlignment(TdxRichEditTableRowAlignment::Right); });
  f.Layout();
  TdxTableViewInfo* table = f.ViewInfo();
  TdxEnhancedSelectionManager manager(f.Main());
  struct TCase {
    int32_t Row;
    const char* Elements;
  };
  // Row 1's edges no longer line up with those above and below. Searching from row 2, the line
  // ends at row 1 and does not reach row 0. Searching from row 0, row 1 is passed over and row 2
  // still joins, hence two elements.
  const TCase cases[] = {
      {2, "2: cell 0"},
      {0, "0: cell 0, 2: cell 0"},
  };
  for (const TCase& c : cases) {
    std::unique_ptr<TdxRichEditHitTestResultCore> hit =
        f.HitInRow(c.Row, table->GetAlignedPosition(1));
    std::unique_ptr<TdxVirtualTableColumn> column =
        manager.CalculateTableCellsToResizeHorizontally(hit.get());
    ASSERT_TRUE(column) << c.Row;
    EXPECT_EQ(f.Describe(*column), c.Elements) << "started in row " << c.Row;
  }
}

TEST(EnhancedSelectionManagerTest, WithCellsSelectedOnlyTheirBoundariesJoinTheLine) {
  TableFixture f;
  f.Edit([&] {
    // Border 1 is the right edge of both selected cells, so row 0 stays out of the line. ViewInfo
    // and HitInRow set the selection's start and end again through RowBounds; the expected rows
    // hold only as long as the cell structure set here outlives that.
    f.Model()->Selection()->ManuallySetTableSelectionStructureAndChangeSelection(f.Cell(1, 0),
                                                                                 f.Cell(2, 0));
  });
  TdxTableViewInfo* table = f.ViewInfo();
  TdxEnhancedSelectionManager manager(f.Main());
  std::unique_ptr<TdxRichEditHitTestResultCore> hit = f.HitInRow(2, table->GetAlignedPosition(1));
  std::unique_ptr<TdxVirtualTableColumn> column =
      manager.CalculateTableCellsToResizeHorizontally(hit.get());
  ASSERT_TRUE(column);
  EXPECT_EQ(f.Describe(*column), "1: cell 0, 2: cell 0");
  // The right edge of the unselected third column is no boundary of theirs.
  std::unique_ptr<TdxRichEditHitTestResultCore> far = f.HitInRow(2, table->GetAlignedPosition(3));
  column = manager.CalculateTableCellsToResizeHorizontally(far.get());
  ASSERT_TRUE(column);
  EXPECT_EQ(f.Describe(*column), "0: cell 2, 1: cell 2, 2: cell 2");
}

TEST(EnhancedSelectionManagerTest, LimitsThatCrossMeetHalfway) {
  TableFixture f;
  TdxTableViewInfo* table = f.ViewInfo();
  TdxEnhancedSelectionManager manager(f.Main());
  TdxVirtualTableColumn column;
  // The left limit is set 10 units past border 2 beforehand. The first cell's limit on the right
  // is border 2 less MinDistance, so the two cross and both become their mean. With border 2 at
  // 2000 and a MinDistance of 6, say, 2010 and 1994 would meet at 2002.
  column.SetMaxLeftBorder(table->GetAlignedPosition(2) + 10);
  TdxTableCellAccessor cell(f.Cell(0, 0));
  manager.NarrowColumnLimits(&column, table, &cell);
  EXPECT_EQ(column.MaxLeftBorder(), column.MaxRightBorder());
  EXPECT_EQ(column.MaxLeftBorder(), (table->GetAlignedPosition(2) + 10 +
                                     table->GetAlignedPosition(2) - manager.MinDistance()) /
                                        2);
}

TEST(EnhancedSelectionManagerTest, ARowBorderIsFoundAlongACellsTopAndTheTablesBottom) {
  TableFixture f;
  TdxEnhancedSelectionManager manager(f.Main());
  // The first column is an inch or 96 pixels wide, so 30 pixels into it is far from a vertical
  // border and the results below depend on Y alone.
  const int32_t x = f.ViewInfo()->GetAlignedPosition(0) + f.Pixels(30);
  // Row 1's top border belongs to row 0; the bottom of the last row to it.
  std::unique_ptr<TdxRichEditHitTestResultCore> middle = f.HitInRow(1, x);
  TdxTableRowViewInfoBase* row1 = middle->TableRow();
  ASSERT_TRUE(row1);
  const int32_t top = row1->TopAnchor()->VerticalPosition();
  TdxTableRowViewInfoBase* last = row1->Next();
  ASSERT_TRUE(last);
  const int32_t bottom = last->BottomAnchor()->VerticalPosition();
  struct TCase {
    const char* Name;
    int32_t Y;
    TdxTableRowViewInfoBase* Row;
  };
  // The point one unit under row 1's top lies inside row 1, yet the row to resize is the one above
  // it. Away from both borders the answer is null, which ShouldResizeTableRow then refuses.
  const TCase cases[] = {
      {"on row 1's top", top + 1, row1->Previous()},
      {"in row 1's middle", (top + row1->BottomAnchor()->VerticalPosition()) / 2, nullptr},
      {"on the table's bottom", bottom, last},
  };
  for (const TCase& c : cases) {
    std::unique_ptr<TdxRichEditHitTestResultCore> hit = f.HitAt(TPoint{x, c.Y});
    EXPECT_EQ(manager.CalculateTableRowToResize(hit.get()), c.Row) << c.Name;
  }
  std::unique_ptr<TdxRichEditHitTestResultCore> hit = f.HitAt(TPoint{x, top + 1});
  EXPECT_TRUE(manager.ShouldResizeTableRow(&f.Control.Owner, hit.get(), row1->Previous()));
  EXPECT_FALSE(manager.ShouldResizeTableRow(&f.Control.Owner, hit.get(), nullptr));
  std::unique_ptr<TdxRichEditHitTestResultCore> outside = f.HitAt(TPoint{x, top - f.Pixels(40)});
  EXPECT_FALSE(manager.CalculateTableRowToResize(outside.get())) << "above the table";
}

// Each row's cell widths and spans, "1440/1 1440/1 1440/1; ...", with a
// leading "b<span>/<width>" or trailing "a<span>/<width>" for grid
// before and after.
std::string Widths(TdxTable* ATable) {
  std::string result;
  for (int32_t r = 0; r < ATable->Rows().Count(); ++r) {
    TdxTableRow* row = ATable->Rows()[r];
    if (r > 0)
      result += "; ";
    if (row->GridBefore() > 0)
      result += "b" + std::to_string(row->GridBefore()) + "/" +
                std::to_string(row->WidthBefore()->Value()) + " ";
    for (int32_t c = 0; c < row->Cells().Count(); ++c)
      result += (c > 0 ? " " : "") + std::to_string(row->Cells()[c]->PreferredWidth()->Value()) +
                "/" + std::to_string(row->Cells()[c]->ColumnSpan());
    if (row->GridAfter() > 0)
      result += " a" + std::to_string(row->GridAfter()) + "/" +
                std::to_string(row->WidthAfter()->Value());
  }
  return result;
}

TEST(TableColumnBoundaryCommandTest, AMovedBoundaryResizesItsLineAndUndoesInOneStep) {
  const std::string before = "1440/1 1440/1 1440/1; 1440/1 1440/1 1440/1; 1440/1 1440/1 1440/1";
  struct TCase {
    const char* Name;
    bool SelectFirstRow;
    int32_t Border;
    int32_t Shift; // twips
    const char* After;
  };
  // A line moved right gives its left cell what it takes from the right one: 1440 + 720 = 2160 and
  // 1440 - 720 = 720, the row staying 4320 wide. Nothing lies beyond the right edge, so there the
  // table itself narrows to 3600. In the third case the grid lines are at 1440, 2160, 2880 and
  // 4320: the first cell of row 0 covers two grid columns, and so do the second cells of the other
  // rows.
  const TCase cases[] = {
      {"every row, half an inch right", false, 1, 720,
       "2160/1 720/1 1440/1; 2160/1 720/1 1440/1; 2160/1 720/1 1440/1"},
      {"the right edge, half an inch left", false, 3, -720,
       "1440/1 1440/1 720/1; 1440/1 1440/1 720/1; 1440/1 1440/1 720/1"},
      // Only the selected row's boundary moves: the grid gains a column at
      // its new place, which the other rows' second cells span.
      {"the selected row only", true, 1, 720,
       "2160/2 720/1 1440/1; 1440/1 1440/2 1440/1; 1440/1 1440/2 1440/1"},
  };
  for (const TCase& c : cases) {
    TableFixture f;
    if (c.SelectFirstRow)
      f.Edit([&] {
        f.Model()->Selection()->ManuallySetTableSelectionStructureAndChangeSelection(f.Cell(0, 0),
                                                                                     f.Cell(0, 1));
      });
    ASSERT_EQ(Widths(f.Table), before) << c.Name;
    // Building the table was an edit too. With the history cleared, what Undo finds afterwards
    // comes from the command, and an empty history after one Undo proves a single step.
    f.Model()->History()->Clear();
    TdxTableViewInfo* table = f.ViewInfo();
    TdxEnhancedSelectionManager manager(f.Main());
    std::unique_ptr<TdxRichEditHitTestResultCore> hit =
        f.HitInRow(0, table->GetAlignedPosition(c.Border));
    std::unique_ptr<TdxVirtualTableColumn> column =
        manager.CalculateTableCellsToResizeHorizontally(hit.get());
    ASSERT_TRUE(column) << c.Name;
    const int32_t shift = f.Model()->ToDocumentLayoutUnitConverter()->ToLayoutUnits(c.Shift);
    // The command takes the line's new place in layout units, not the distance moved, so the shift
    // is converted and added to the column's position. It gets the column as a raw pointer, so the
    // column has to outlive Execute.
    TdxChangeTableVirtualColumnRightCommand command(&f.Control.Owner, column.get(),
                                                    column->Position() + shift);
    ASSERT_TRUE(command.CanExecute()) << c.Name;
    command.Execute();
    EXPECT_EQ(Widths(f.Table), c.After) << c.Name;
    // The column points to the table view info of the layout it was found in, so it is let go
    // before the document is laid out again.
    column.reset();
    f.Layout();
    f.Control.Control->Undo();
    EXPECT_EQ(Widths(f.Table), before) << c.Name << ": one undo step";
    EXPECT_FALSE(f.Model()->History()->CanUndo()) << c.Name;
  }
}

// The left edge moves the table, not its cells' right edges; a column made
// narrower than its content fixes an auto-fit layout, one left wide enough
// keeps it.
TEST(TableColumnBoundaryCommandTest, TheLeftEdgeIndentsAndANarrowedColumnFixesTheLayout) {
  using TLayout = TdxRichEditTableLayoutType;
  struct TCase {
    const char* Name;
    int32_t Border;
    int32_t Shift; // twips
    const char* After;
    int32_t IndentChange; // twips
    TLayout Layout;
  };
  // Moving the left edge 720 to the right narrows the first column to 1440 - 720 = 720 and indents
  // the table by 720, so the right edges stay put; moving it left gives 2160 and -720. At border 1
  // the neighbours trade width: 1440 - 1200 = 240 and 1440 + 1200 = 2640, or 1080 and 1800. Of
  // these widths 240 is the one too narrow for the inserted word, and there the layout becomes
  // fixed.
  const TCase cases[] = {
      {"left edge half an inch right", 0, 720,
       "720/1 1440/1 1440/1; 720/1 1440/1 1440/1; 720/1 1440/1 1440/1", 720, TLayout::Autofit},
      {"left edge half an inch left", 0, -720,
       "2160/1 1440/1 1440/1; 2160/1 1440/1 1440/1; 2160/1 1440/1 1440/1", -720, TLayout::Autofit},
      {"first column narrower than its word", 1, -1200,
       "240/1 2640/1 1440/1; 240/1 2640/1 1440/1; 240/1 2640/1 1440/1", 0, TLayout::Fixed},
      {"first column still wider than its word", 1, -360,
       "1080/1 1800/1 1440/1; 1080/1 1800/1 1440/1; 1080/1 1800/1 1440/1", 0, TLayout::Autofit},
  };
  for (const TCase& c : cases) {
    TableFixture f;
    f.Edit([&] {
      f.Main()->InsertText(f.CellStart(0, 0), u"wwww", false);
      f.Table->SetTableLayout(TLayout::Autofit);
    });
    f.Layout();
    const int32_t indent = f.Table->TableIndent()->Value();
    TdxEnhancedSelectionManager manager(f.Main());
    std::unique_ptr<TdxRichEditHitTestResultCore> hit =
        f.HitInRow(0, f.ViewInfo()->GetAlignedPosition(c.Border));
    std::unique_ptr<TdxVirtualTableColumn> column =
        manager.CalculateTableCellsToResizeHorizontally(hit.get());
    ASSERT_TRUE(column) << c.Name;
    const int32_t shift = f.Model()->ToDocumentLayoutUnitConverter()->ToLayoutUnits(c.Shift);
    TdxChangeTableVirtualColumnRightCommand(&f.Control.Owner, column.get(),
                                            column->Position() + shift)
        .Execute();
    EXPECT_EQ(Widths(f.Table), c.After) << c.Name;
    // The indent goes through layout units: within a pixel.
    EXPECT_NEAR(f.Table->TableIndent()->Value() - indent, c.IndentChange, 15) << c.Name;
    EXPECT_EQ(f.Table->TableLayout(), c.Layout) << c.Name;
  }
}

TEST(TableColumnBoundaryCommandTest, ALineThatCannotMoveIsRefused) {
  TableFixture f;
  TdxTableViewInfo* table = f.ViewInfo();
  TdxEnhancedSelectionManager manager(f.Main());
  std::unique_ptr<TdxRichEditHitTestResultCore> hit = f.HitInRow(1, table->GetAlignedPosition(1));
  std::unique_ptr<TdxVirtualTableColumn> column =
      manager.CalculateTableCellsToResizeHorizontally(hit.get());
  ASSERT_TRUE(column);
  // The line and the row were found while the document could still be edited. Turning read-only on
  // afterwards leaves permission as the reason for both refusals: finding a border and being
  // allowed to move it are separate questions.
  f.Control.Control->SetReadOnly(true);
  EXPECT_FALSE(
      manager.ShouldResizeTableCellsHorizontally(&f.Control.Owner, hit.get(), column.get()))
      << "read-only";
  EXPECT_FALSE(
      manager.ShouldResizeTableRow(&f.Control.Owner, hit.get(), hit->TableRow()->Previous()))
      << "read-only";
}

} // namespace
} // namespace zendrel
