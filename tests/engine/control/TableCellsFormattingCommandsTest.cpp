// Cell borders and content alignment on a 3 x 3 table: All Borders gives
// the gallery's border or removes it with the neighbours' touching borders,
// No Border always clears, cell spacing keeps neighbours apart, Outside
// Borders finds the top row of an upward selection, Top acts on every row
// of a ragged selection, inside borders follow the cells, and the alignment
// toggles check and set both alignments.
#include <gtest/gtest.h>

#include <memory>

#include "engine/commands/Commands.h"
#include "engine/formatting/Borders.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "formats/rtf/RtfFormat.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

using test::HeadlessControl;

// Offers two tables: an inserted one of 3 x 3 empty cells, or, when ragged, one loaded from RTF
// with rows of 3, 4 and 4 cells. Both end laid out and with an empty undo history.
struct CellsFixture {
  explicit CellsFixture(bool ARagged = false) {
    if (ARagged) {
      RegisterRtfFormat();
      // The first row stops at 3000 and the others go on to 4000, so the rows share their first
      // three columns and differ at the right end.
      const String row3 = u"\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl a\\cell b\\cell "
                          u"c\\cell\\row ";
      const String row4 = u"\\trowd\\cellx1000\\cellx2000\\cellx3000\\cellx4000\\intbl "
                          u"a\\cell b\\cell c\\cell d\\cell\\row ";
      Control.Control->SetRtfText(u"{\\rtf1 " + row3 + row4 + row4 + u"\\pard x\\par}");
      // The pointer is kept for the life of the fixture, which works because these tests change
      // formatting and never delete the table.
      Table = Main()->Tables()->First();
    } else {
      Model()->BeginUpdate();
      test::FillCommandTableFixture(Model(), u"x");
      Table = Main()->InsertTable(0, 3, 3);
      Model()->EndUpdate();
    }
    Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
    Model()->History()->Clear();
  }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  IdxRichEditControl* Rich() { return &Control.Owner; }
  TdxTableCell* Cell(int32_t ARow, int32_t ACell) const {
    return Table->Rows().GetItem(ARow)->Cells().GetItem(ACell);
  }
  // The borders set on the cell itself. Those of the table are separate and are read through its
  // TableProperties.
  TdxTableCellBorders* Borders(int32_t ARow, int32_t ACell) const {
    return Cell(ARow, ACell)->Properties()->Borders();
  }
  void Select(int32_t AStartRow, int32_t AStartCell, int32_t AEndRow, int32_t AEndCell) {
    Model()->Selection()->ManuallySetTableSelectionStructureAndChangeSelection(
        Cell(AStartRow, AStartCell), Cell(AEndRow, AEndCell));
  }
  // Runs the command; answers its state before as "VEC".
  template <class T>
  std::string Run() {
    // The state is read before the command runs, so the result tells how the button looked, not
    // what the run did. A disabled command isn't run at all, and the caller sees that from the
    // middle letter.
    T command(Rich());
    std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
    command.UpdateUIState(state.get());
    const std::string before = test::CommandTableState(state.get());
    if (state->Enabled())
      command.ForceExecute(state.get());
    return before;
  }
  template <class T>
  std::string State() {
    // The same reading as in Run, without running the command, so it can be called between steps
    // without touching the document.
    T command(Rich());
    std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
    command.UpdateUIState(state.get());
    return test::CommandTableState(state.get());
  }

  HeadlessControl Control;
  TdxTable* Table = nullptr;
};

// All three properties have to match. A false answer means some other border, not necessarily
// none, which is how the untouched neighbours are checked.
bool IsGalleryBorder(const TdxBorderBase* ABorder) {
  return ABorder->Style() == TdxBorderLineStyle::Single && ABorder->Width() == 10 &&
         ABorder->Color() == 0xFF000000;
}
// Colour is ignored. This isn't the opposite of IsGalleryBorder: a border of another width fails
// both.
bool IsNone(const TdxBorderBase* ABorder) {
  return ABorder->Style() == TdxBorderLineStyle::None && ABorder->Width() == 0;
}

TEST(TableCellsBordersTest, AllBordersAppliesTheGalleryBorderThenRemovesItWithTheNeighbours) {
  CellsFixture f;
  f.Select(1, 1, 1, 1);
  EXPECT_EQ(f.Run<TdxToggleTableCellsAllBordersCommand>(), "VEc");
  // Taken once and read again after the second run and after the undo, so the later checks see the
  // same cell's current borders.
  TdxTableCellBorders* centre = f.Borders(1, 1);
  for (const TdxBorderBase* border :
       {centre->LeftBorder(), centre->RightBorder(), centre->TopBorder(), centre->BottomBorder()})
    EXPECT_TRUE(IsGalleryBorder(border));
  // The touching sides of the neighbours, for a table drawn without spacing.
  EXPECT_TRUE(IsGalleryBorder(f.Borders(0, 1)->BottomBorder()));
  // The sides mirror the centre cell: the cell below gets its top, the left one its right and the
  // right one its left side.
  EXPECT_TRUE(IsGalleryBorder(f.Borders(2, 1)->TopBorder()));
  EXPECT_TRUE(IsGalleryBorder(f.Borders(1, 0)->RightBorder()));
  EXPECT_TRUE(IsGalleryBorder(f.Borders(1, 2)->LeftBorder()));
  // The corner cell meets the centre at a point and shares no side with it, so it gets nothing.
  EXPECT_FALSE(IsGalleryBorder(f.Borders(0, 0)->BottomBorder()));
  EXPECT_EQ(f.Model()->History()->Count(), 1);

  // With its borders in place the button shows as checked, and running it in that state removes
  // them. The touching sides of the neighbours go too, or the lines would still be drawn.
  EXPECT_EQ(f.Run<TdxToggleTableCellsAllBordersCommand>(), "VEC");
  EXPECT_TRUE(IsNone(centre->LeftBorder()));
  EXPECT_TRUE(IsNone(centre->TopBorder()));
  EXPECT_TRUE(IsNone(f.Borders(0, 1)->BottomBorder()));
  EXPECT_TRUE(IsNone(f.Borders(1, 2)->LeftBorder()));
  // Takes back the removal alone; the borders from the first run are there again.
  f.Control.Control->Undo();
  EXPECT_TRUE(IsGalleryBorder(centre->LeftBorder()));
}

// Two blocks picked with two gestures each touch the row between them: its
// cells under the first block and above the second get the touching sides.
TEST(TableCellsBordersTest, SeparatelyPickedBlocksEachTouchTheirNeighbours) {
  CellsFixture f;
  f.Select(0, 0, 0, 1);
  TdxSelection* selection = f.Model()->Selection();
  // Every cell holds one empty paragraph: paragraph indexes are positions.
  auto second = std::make_unique<TdxSelectionItem>(f.Main());
  // With three cells a row, cell (2, 0) is paragraph 6 and cell (2, 1) paragraph 7. The one added
  // makes the end exclusive, so the second item covers positions 6 to 8.
  second->SetStart(f.Cell(2, 0)->StartParagraphIndex());
  second->SetEnd(f.Cell(2, 1)->EndParagraphIndex() + 1);
  selection->BeginUpdate();
  // The selection takes over the item here, so the test must not use its own pointer afterwards.
  selection->BeginMultiSelection(std::move(second));
  selection->EndUpdate();
  // Makes sure there really are two items; with a single one the checks below would say nothing
  // about separate blocks.
  ASSERT_EQ(selection->Items()->Count(), 2);
  f.Run<TdxToggleTableCellsAllBordersCommand>();
  // Row 1 lies in neither block, yet its cells 0 and 1 get both sides: the top from the block
  // above and the bottom from the one below. Column 2 is outside both blocks and stays as it was.
  for (int32_t c = 0; c < 2; ++c) {
    EXPECT_TRUE(IsGalleryBorder(f.Borders(0, c)->BottomBorder())) << c;
    EXPECT_TRUE(IsGalleryBorder(f.Borders(1, c)->TopBorder())) << c;
    EXPECT_TRUE(IsGalleryBorder(f.Borders(1, c)->BottomBorder())) << c;
    EXPECT_TRUE(IsGalleryBorder(f.Borders(2, c)->TopBorder())) << c;
  }
  EXPECT_FALSE(IsGalleryBorder(f.Borders(1, 2)->TopBorder()));
  EXPECT_FALSE(IsGalleryBorder(f.Borders(1, 2)->BottomBorder()));
}

TEST(TableCellsBordersTest, NoBorderIsAlwaysCheckedAndAlwaysClears) {
  CellsFixture f;
  f.Select(0, 0, 2, 2);
  // Read before any border command has run: the checked look doesn't depend on the borders the
  // cells have.
  EXPECT_EQ(f.State<TdxResetTableCellsBordersCommand>(), "VEC");
  f.Run<TdxToggleTableCellsAllBordersCommand>();
  // Guards the loop below, which would prove little if there had been no borders to clear.
  ASSERT_TRUE(IsGalleryBorder(f.Borders(2, 2)->BottomBorder()));
  EXPECT_EQ(f.Run<TdxResetTableCellsBordersCommand>(), "VEC");
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 3; ++c) {
      EXPECT_TRUE(IsNone(f.Borders(r, c)->TopBorder())) << r << c;
      EXPECT_TRUE(IsNone(f.Borders(r, c)->RightBorder())) << r << c;
    }
  // The whole table was selected: its own borders go too.
  EXPECT_TRUE(IsNone(f.Table->TableProperties()->Borders()->LeftBorder()));
}

TEST(TableCellsBordersTest, WithCellSpacingTheNeighboursAreLeftAlone) {
  CellsFixture f;
  f.Model()->BeginUpdate();
  // Spacing needs both a unit type and a value above zero; the two are set in one update.
  f.Table->TableProperties()->CellSpacing()->SetType(TdxWidthUnitType::ModelUnits);
  f.Table->TableProperties()->CellSpacing()->SetValue(60);
  f.Model()->EndUpdate();
  f.Select(1, 1, 1, 1);
  f.Run<TdxToggleTableCellsAllBordersCommand>();
  // With a gap between the cells, the sides no longer share a line. The cell gets its own borders,
  // and the facing sides of its neighbours must not change.
  EXPECT_TRUE(IsGalleryBorder(f.Borders(1, 1)->TopBorder()));
  EXPECT_FALSE(IsGalleryBorder(f.Borders(0, 1)->BottomBorder()));
  EXPECT_FALSE(IsGalleryBorder(f.Borders(1, 2)->LeftBorder()));
}

TEST(TableCellsBordersTest, OutsideBordersOfAnUpwardSelectionKeepTheirEdges) {
  CellsFixture f;
  // The block is rows 1 to 2 by columns 1 to 2, with its start in the last row. Taking the start
  // row for the top one would put the top border on row 2.
  f.Select(2, 2, 1, 1); // from the bottom right up
  f.Run<TdxToggleTableCellsOutsideBorderCommand>();
  EXPECT_TRUE(IsGalleryBorder(f.Borders(1, 1)->TopBorder()));
  EXPECT_TRUE(IsGalleryBorder(f.Borders(1, 2)->TopBorder()));
  EXPECT_TRUE(IsGalleryBorder(f.Borders(2, 1)->BottomBorder()));
  EXPECT_TRUE(IsGalleryBorder(f.Borders(1, 1)->LeftBorder()));
  EXPECT_TRUE(IsGalleryBorder(f.Borders(2, 2)->RightBorder()));
  // Inside edges stay as they were.
  EXPECT_FALSE(IsGalleryBorder(f.Borders(2, 1)->TopBorder()));
  // The right side of (1, 1) faces (1, 2), and the top of (2, 1) faces (1, 1). Both lie between
  // selected cells, so they are inside and not outside edges.
  EXPECT_FALSE(IsGalleryBorder(f.Borders(1, 1)->RightBorder()));
}

TEST(TableCellsBordersTest, InARaggedSelectionTopActsOnEveryRow) {
  CellsFixture f(true);
  // Cell index 3 exists in the rows of four but not in the first row, so the selected rows can't
  // all have the same width.
  f.Select(0, 0, 2, 3);
  f.Run<TdxToggleTableCellsTopBorderCommand>();
  // Rows 1 and 2 have selected cells above them and still get a top border, unlike in an even
  // block, where those edges would be inside.
  for (int32_t r = 0; r < 3; ++r)
    EXPECT_TRUE(IsGalleryBorder(f.Borders(r, 0)->TopBorder())) << r;
}

TEST(TableCellsBordersTest, InsideBordersFollowTheCellsBelowTheFirstRow) {
  CellsFixture f;
  TdxTableBorders* table = f.Table->TableProperties()->Borders();
  // The top of the first row is the table's outer edge, so setting it says nothing about the lines
  // between rows.
  f.Select(0, 0, 0, 2); // the first row: no top border below it
  f.Run<TdxToggleTableCellsTopBorderCommand>();
  EXPECT_EQ(table->InsideHorizontalBorder()->Style(), TdxBorderLineStyle::None);
  EXPECT_EQ(table->InsideHorizontalBorder()->Width(), 0);
  // The top of a cell in row 1 is a line between rows. One such cell out of three is enough for
  // the table's inside horizontal border to appear.
  f.Select(1, 0, 1, 0);
  f.Run<TdxToggleTableCellsTopBorderCommand>();
  EXPECT_NE(table->InsideHorizontalBorder()->Style(), TdxBorderLineStyle::None);
}

TEST(TableCellsAlignmentTest, CenterIsCheckedOnlyWhenBothAlignmentsHoldAndSetsBoth) {
  CellsFixture f;
  f.Select(0, 0, 0, 1);
  // Both cells are centred across, but one is centred and the other at the bottom in height. One
  // mismatch among the selected cells must be enough to leave the button unchecked.
  f.Model()->BeginUpdate();
  for (int32_t c = 0; c < 2; ++c)
    static_cast<TdxParagraph*>(f.Main()->Paragraphs()->GetItem(f.Cell(0, c)->StartParagraphIndex()))
        ->SetAlignment(TdxRichEditParagraphAlignment::Center);
  f.Cell(0, 0)->SetVerticalAlignment(TdxVerticalAlignment::Center);
  f.Cell(0, 1)->SetVerticalAlignment(TdxVerticalAlignment::Bottom);
  f.Model()->EndUpdate();
  f.Model()->History()->Clear();
  // Enabled but not checked, and the run then brings the second cell from the bottom to the
  // middle.
  EXPECT_EQ(f.Run<TdxToggleTableCellsMiddleCenterAlignmentCommand>(), "VEc");
  EXPECT_EQ(f.Cell(0, 1)->VerticalAlignment(), TdxVerticalAlignment::Center);
  EXPECT_EQ(f.State<TdxToggleTableCellsMiddleCenterAlignmentCommand>(), "VEC");
  // Middle Left agrees in height and differs across, so half a match must not check it.
  EXPECT_EQ(f.State<TdxToggleTableCellsMiddleLeftAlignmentCommand>(), "VEc");
  // A checked alignment sets the same values again, it never clears.
  f.Run<TdxToggleTableCellsMiddleCenterAlignmentCommand>();
  EXPECT_EQ(static_cast<TdxParagraph*>(
                f.Main()->Paragraphs()->GetItem(f.Cell(0, 0)->StartParagraphIndex()))
                ->Alignment(),
            TdxRichEditParagraphAlignment::Center);
  // Changes both directions at once: the checks read the height from one cell and the paragraph
  // alignment from the other, so both cells are covered.
  f.Run<TdxToggleTableCellsBottomRightAlignmentCommand>();
  EXPECT_EQ(f.Cell(0, 0)->VerticalAlignment(), TdxVerticalAlignment::Bottom);
  EXPECT_EQ(static_cast<TdxParagraph*>(
                f.Main()->Paragraphs()->GetItem(f.Cell(0, 1)->StartParagraphIndex()))
                ->Alignment(),
            TdxRichEditParagraphAlignment::Right);
  // Outside a table: disabled.
  TdxEndOfDocumentCommand(f.Rich()).Execute();
  // Position 1 is the enabled letter. The caret now sits in the paragraph behind the table, where
  // there is no cell to align.
  EXPECT_EQ(f.State<TdxToggleTableCellsMiddleCenterAlignmentCommand>()[1], 'e');
}

} // namespace
} // namespace zendrel
