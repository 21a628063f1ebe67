// The table row, column and cell selection commands and the row height
// command on a real inner control: rows of (table fixture, selected cells,
// command) giving the selected block and the selection's text range.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/commands/Commands.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/tables/TableHistoryItems.h"
#include "engine/tables/TableRowProperties.h"
#include "formats/rtf/RtfFormat.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

using test::HeadlessControl;

// A 3 x 3 table of empty cells before "x"; with AWideLowerRows a table
// whose lower two rows have a fourth cell, so the rows differ in length.
struct TableSelectionFixture {
  explicit TableSelectionFixture(bool AWideLowerRows = false) {
    if (AWideLowerRows) {
      // The RTF format has to be registered before SetRtfText can load the table.
      RegisterRtfFormat();
      // Each \cellx gives a cell's right edge, so this row has three cells and ends at 3000. The
      // other row adds a fourth cell from 3000 to 4000, which has nothing above it in the first
      // row.
      const String row3 = u"\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl a\\cell b\\cell "
                          u"c\\cell\\row ";
      const String row4 = u"\\trowd\\cellx1000\\cellx2000\\cellx3000\\cellx4000\\intbl "
                          u"a\\cell b\\cell c\\cell d\\cell\\row ";
      Control.Control->SetRtfText(u"{\\rtf1 " + row3 + row4 + row4 + u"\\pard x\\par}");
      Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
      Table = Main()->Tables()->First();
    } else {
      Model()->BeginUpdate();
      test::FillCommandTableFixture(Model(), u"x");
      // The nine empty cells are paragraphs 0 to 8 with one position each, which puts "x" at 9.
      // Many expected positions below rest on this: row 1 starts at 3, row 2 at 6.
      Table = Main()->InsertTable(0, 3, 3);
      Model()->EndUpdate();
    }
    // Building the table leaves steps in the history. They are cleared so that a count of 1 later
    // means one step by the command.
    Model()->History()->Clear();
  }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  TdxSelection* Selection() const { return Model()->Selection(); }
  // ACell counts cells within the given row, so Cell(1, 3) exists only with the wide lower rows.
  // The indexes must be in range.
  TdxTableCell* Cell(int32_t ARow, int32_t ACell) const {
    return Table->Rows().GetItem(ARow)->Cells().GetItem(ACell);
  }
  // The cells are passed on in the given order, so an end above or left of the start makes a
  // backward selection.
  void SelectCells(int32_t AStartRow, int32_t AStartCell, int32_t AEndRow, int32_t AEndCell) {
    Selection()->ManuallySetTableSelectionStructureAndChangeSelection(Cell(AStartRow, AStartCell),
                                                                      Cell(AEndRow, AEndCell));
  }
  // The selected block as "row:first-last" per row, top to bottom.
  std::string Block() const {
    // The selection may hold no collection of cells, for instance when it runs out of the table as
    // text. That case and an empty collection both read "none".
    auto* cells = dynamic_cast<TdxSelectedCellsCollection*>(Selection()->SelectedCells());
    if (!cells || !cells->IsNotEmpty())
      return "none";
    // The map orders the spans by row index. Together with the normalized cell indexes this makes
    // a backward selection read the same as a forward one.
    std::map<int32_t, std::string> rows;
    for (int32_t i = 0; i < cells->RowsCount(); ++i) {
      const TdxSelectedCellsIntervalInRow* interval = cells->GetItem(i);
      rows[interval->Row()->IndexInTable()] = std::to_string(interval->NormalizedStartCellIndex()) +
                                              "-" +
                                              std::to_string(interval->NormalizedEndCellIndex());
    }
    std::string result;
    for (const auto& [row, span] : rows)
      result += (result.empty() ? "" : " ") + std::to_string(row) + ":" + span;
    return result;
  }
  template <class T>
  void Run() {
    T command(&Control.Owner);
    command.Execute();
  }

  HeadlessControl Control;
  // A plain pointer to the table in the control's model, set by the constructor. The fixture
  // doesn't own the table.
  TdxTable* Table = nullptr;
};

TEST(TableSelectionCommandsTest, RowsColumnsAndCells) {
  enum TCommand { Row, Column, Cell };
  struct TCase {
    const char* Name;
    bool WideLowerRows;
    // Start row, start cell, end row, end cell, in the order SelectCells takes them.
    int32_t Cells[4];
    TCommand Command;
    std::string Block;
  };
  // With the wide rows, row 0 has cells 0 to 2 only. A selection of column 3 therefore leaves row
  // 0 out, and columns 1 to 3 are cut there to "0:1-2" while the lower rows give "1-3".
  const TCase cases[] = {
      {"Select Row spans the selected rows", false, {0, 1, 1, 2}, Row, "0:0-2 1:0-2"},
      {"Select Row over a backward selection", false, {2, 2, 0, 0}, Row, "0:0-2 1:0-2 2:0-2"},
      {"Select Column spans the selected columns",
       false,
       {1, 0, 2, 1},
       Column,
       "0:0-1 1:0-1 2:0-1"},
      // Regression: the end cell was looked for from the first row up, so a
      // first row without a cell at the column selected nothing.
      {"Select Column over rows of different lengths", true, {1, 3, 2, 3}, Column, "1:3-3 2:3-3"},
      {"Select Column from the leftmost start to the rightmost end",
       true,
       {0, 1, 1, 3},
       Column,
       "0:1-2 1:1-3 2:1-3"},
      {"Select Cell with one cell", false, {1, 1, 1, 1}, Cell, "1:1-1"},
      {"Select Cell with several cells changes nothing", false, {0, 0, 1, 1}, Cell, "0:0-1 1:0-1"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TableSelectionFixture f(c.WideLowerRows);
    f.SelectCells(c.Cells[0], c.Cells[1], c.Cells[2], c.Cells[3]);
    switch (c.Command) {
    case Row:
      f.Run<TdxSelectTableRowCommand>();
      break;
    case Column:
      f.Run<TdxSelectTableColumnsCommand>();
      break;
    case Cell:
      f.Run<TdxSelectTableCellCommand>();
      break;
    }
    EXPECT_EQ(f.Block(), c.Block);
    // Selecting is no edit, so none of these commands may leave an undo step.
    EXPECT_EQ(f.Model()->History()->Count(), 0);
  }
}

TEST(TableSelectionCommandsTest, ARowSelectionFromACallerRunsUpward) {
  TableSelectionFixture f;
  TdxSelectTableRowCommand command(&f.Control.Owner);
  // A caller can name the rows itself instead of having them taken from the selection.
  // ChangeSelection then applies them without going through Execute.
  command.SetRows(&f.Table->Rows());
  command.SetStartRowIndex(2);
  command.SetEndRowIndex(1);
  command.ChangeSelection(f.Selection());
  // The start row 2 lies below the end row 1, so the selection runs backward: it starts at 9,
  // behind the last cell of row 2, and ends at 3, where row 1 begins. Block normalizes this to
  // "1:0-2 2:0-2".
  EXPECT_GT(f.Selection()->Start(), f.Selection()->End());
  EXPECT_EQ(f.Selection()->End(), 3);
  EXPECT_EQ(f.Selection()->Start(), 9);
  EXPECT_EQ(f.Block(), "1:0-2 2:0-2");
}

TEST(TableSelectionCommandsTest, TheRowSelectionItemReplaysThroughTheCommand) {
  TableSelectionFixture f;
  auto item = std::make_unique<TdxSelectTableRowHistoryItem>(f.Main());
  // The item stores indexes rather than pointers and replays through a command, which needs the
  // control. It must be set before Execute.
  item->SetControl(&f.Control.Owner);
  item->SetTableIndex(0);
  item->SetStartRowIndex(1);
  item->SetEndRowIndex(1);
  item->Execute();
  EXPECT_EQ(f.Block(), "1:0-2");
}

TEST(TableSelectionCommandsTest, ARowHeightBecomesAMinimumInOneUndoStep) {
  TableSelectionFixture f;
  TdxTableRow* row = f.Table->Rows().GetItem(1);
  TdxChangeTableRowHeightCommand command(&f.Control.Owner, row, 500);
  // The height is given for a row passed in by the caller, so the user's selection must come out
  // where it was.
  const int32_t start = f.Selection()->Start();
  command.Execute();
  // A minimum lets the row grow with its content, where an exact height would not.
  EXPECT_EQ(row->Properties()->Height()->Type(), TdxHeightUnitType::Minimum);
  EXPECT_EQ(row->Properties()->Height()->Value(), 500);
  EXPECT_EQ(f.Selection()->Start(), start);
  EXPECT_EQ(f.Model()->History()->Count(), 1);
}

TEST(TableSelectionCommandsTest, InsertedRowsAndColumnsEndUpSelectedAndUndoAsOneStep) {
  {
    SCOPED_TRACE("Insert Below with a selection ending at the next row's start");
    TableSelectionFixture f;
    // Row 0's cells are paragraphs 0..2, row 1 starts at 3.
    f.Selection()->SetStart(1);
    f.Selection()->SetEnd(3);
    f.Selection()->SetStartCell(1);
    f.Run<TdxInsertTableRowBelowCommand>();
    ASSERT_EQ(f.Table->Rows().Count(), 4);
    EXPECT_EQ(f.Block(), "1:0-2");
    EXPECT_EQ(f.Model()->History()->Count(), 1);
    f.Control.Control->Undo();
    EXPECT_EQ(f.Table->Rows().Count(), 3);
  }
  {
    SCOPED_TRACE("Insert Above");
    TableSelectionFixture f;
    // The new row takes index 2, the place of the selected row, which moves down to 3. The new row
    // is selected, not the old one.
    f.SelectCells(2, 1, 2, 1);
    f.Run<TdxInsertTableRowAboveCommand>();
    ASSERT_EQ(f.Table->Rows().Count(), 4);
    EXPECT_EQ(f.Block(), "2:0-2");
  }
  {
    SCOPED_TRACE("Insert Left");
    TableSelectionFixture f;
    f.SelectCells(1, 1, 1, 1);
    f.Run<TdxInsertTableColumnToTheLeftCommand>();
    ASSERT_EQ(f.Table->Rows().GetItem(0)->Cells().Count(), 4);
    // The new column takes index 1 in each of the three rows and the old one moves to 2, so the
    // block shows one inserted cell per row.
    EXPECT_EQ(f.Block(), "0:1-1 1:1-1 2:1-1");
    EXPECT_EQ(f.Model()->History()->Count(), 1);
    f.Control.Control->Undo();
    EXPECT_EQ(f.Table->Rows().GetItem(0)->Cells().Count(), 3);
  }
  {
    SCOPED_TRACE("outside a table");
    TableSelectionFixture f;
    // The document's end lies in the paragraph of "x", behind the table, so there is no row to
    // insert below.
    const int32_t after = f.Main()->DocumentEndLogPosition();
    f.Selection()->SetStart(after);
    f.Selection()->SetEnd(after);
    f.Selection()->SetStartCell(after);
    TdxInsertTableRowBelowCommand command(&f.Control.Owner);
    EXPECT_FALSE(command.CanExecute());
  }
}

// Regression: redoing a row or column insertion made in a header's table
// while the caret was elsewhere selected the inserted cells by the header's
// positions in the other part's text: "'1' is not a valid value for
// 'Index'", or a wrong selection there.
TEST(TableSelectionCommandsTest, AnInsertionInAHeaderTableRedoesFromAnotherPart) {
  RegisterRtfFormat();
  const struct {
    const char* Name;
    bool Column;
    bool ToOtherHeader;
  } cases[] = {
      {"a row, redone from the main text", false, false},
      {"a row, redone from the first page's header", false, true},
      {"a column, redone from the main text", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    HeadlessControl control;
    IdxRichEditControl* rich = &control.Owner;
    control.Control->SetActiveViewType(TdxRichEditViewType::PrintLayout);
    // \titlepg gives the first page a header of its own. The section then has two header parts:
    // one with a table of one row and two cells, the other with plain text and no table.
    control.Control->SetRtfText(
        u"{\\rtf1\\titlepg{\\header \\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell "
        u"b\\cell\\row\\pard h\\par}{\\headerf \\pard first\\par}\\pard main\\par}");
    TdxDocumentModel* model = control.Control->DocumentModel();
    auto* section = static_cast<TdxSection*>((*model->Sections())[0]);
    auto* header = static_cast<TdxPieceTable*>(
        section->Headers()->GetObject(TdxRichEditHeaderFooterType::Odd)->PieceTable());
    auto* first = static_cast<TdxPieceTable*>(
        section->Headers()->GetObject(TdxRichEditHeaderFooterType::First)->PieceTable());
    TdxChangeActivePieceTableCommand(rich, header, section, -1).Execute();
    ASSERT_EQ(model->ActivePieceTable(), header);
    // Changing parts and loading may have left steps, so the history is cleared. The Undo below
    // then takes back the insertion and nothing earlier.
    model->History()->Clear();
    model->Selection()->SetStart(0);
    model->Selection()->SetEnd(0);
    model->Selection()->SetStartCell(0);
    if (c.Column)
      TdxInsertTableColumnToTheLeftCommand(rich).Execute();
    else
      TdxInsertTableRowAboveCommand(rich).Execute();
    TdxTable* table = header->Tables()->First();
    // Counts anew at each call, as rows by cells of the first row: "1x2" before, "2x2" after a row
    // and "1x3" after a column.
    const auto shape = [&] {
      return std::to_string(table->Rows().Count()) + "x" +
             std::to_string(table->Rows().GetItem(0)->Cells().Count());
    };
    const std::string inserted = shape();
    ASSERT_NE(inserted, "1x2");
    // The user leaves the header before Undo and Redo. The table's positions then belong to a part
    // that is no longer active.
    if (c.ToOtherHeader)
      TdxChangeActivePieceTableCommand(rich, first, section, -1).Execute();
    else
      TdxChangeActivePieceTableCommand(rich, model->MainPieceTable(), nullptr, -1).Execute();
    // Kept to compare after Redo, which must change the header's table without bringing the header
    // back as the active part.
    TdxPieceTable* active = model->ActivePieceTable();
    control.Control->Undo();
    EXPECT_EQ(shape(), "1x2");
    ASSERT_NO_THROW(control.Control->Redo());
    EXPECT_EQ(shape(), inserted);
    // The caret stays where the user is.
    EXPECT_EQ(model->ActivePieceTable(), active);
    // The selection has to fit the text of the active part. The extra position allows an end
    // behind the last paragraph mark.
    EXPECT_LE(model->Selection()->NormalizedEnd(), active->DocumentEndLogPosition() + 1);
  }
}

// The caret goes into the new table's first cell, as in any word processor.
TEST(TableSelectionCommandsTest, InsertTableSplitsAParagraphAndJoinsATableBefore) {
  {
    SCOPED_TRACE("in the middle of a paragraph");
    HeadlessControl control;
    TdxDocumentModel* model = control.Control->DocumentModel();
    model->BeginUpdate();
    test::FillCommandTableFixture(model, u"abcd");
    model->EndUpdate();
    model->History()->Clear();
    model->Selection()->SetInterval(2, 2);
    // Two rows of three cells give six marks, and the split gives "ab" a mark of its own. That
    // makes the seven marks between "ab" and "cd".
    TdxInsertTableCommand(&control.Owner).InsertTableOfSize(2, 3);
    EXPECT_EQ(test::CommandTableText(model), u"ab|||||||cd");
    ASSERT_EQ(model->MainPieceTable()->Tables()->Count(), 1);
    // The caret waits in the first cell, right after "ab" and its mark.
    EXPECT_EQ(model->Selection()->Start(), 3);
    EXPECT_EQ(model->Selection()->End(), 3);
    // Splitting the paragraph and inserting the table are one step, so a single Undo joins "abcd"
    // again.
    EXPECT_EQ(model->History()->Count(), 1);
    control.Control->Undo();
    EXPECT_EQ(test::CommandTableText(model), u"abcd");
  }
  {
    SCOPED_TRACE("right after a table of the same nesting");
    TableSelectionFixture f;
    // One position before the document's end is the start of "x", directly behind the table. A
    // table inserted there meets the existing one and becomes its fourth row instead of a second
    // table.
    const int32_t after = f.Main()->DocumentEndLogPosition() - 1;
    f.Selection()->SetInterval(after, after);
    TdxInsertTableCommand(&f.Control.Owner).InsertTableOfSize(1, 3);
    EXPECT_EQ(f.Main()->Tables()->Count(), 1);
    EXPECT_EQ(f.Table->Rows().Count(), 4);
    // In the first cell of the row that went in, now the table's last.
    const int32_t rowStart =
        f.Main()
            ->Paragraphs()
            ->GetItemBase(f.Table->Rows().Last()->FirstCell()->StartParagraphIndex())
            ->LogPosition();
    EXPECT_EQ(f.Selection()->Start(), rowStart);
  }
}

TEST(TableSelectionCommandsTest, DeleteRowsIsForSomeRowsAndDeleteTableForAll) {
  {
    SCOPED_TRACE("every row selected");
    TableSelectionFixture f;
    f.SelectCells(0, 0, 2, 2);
    std::unique_ptr<IdxCommandUIState> state =
        TdxDeleteTableRowsCommand(&f.Control.Owner).CreateDefaultCommandUIState();
    // With the whole table selected, deleting rows would leave no table, so the command is
    // disabled and its menu twin hidden. Delete Table takes over.
    TdxDeleteTableRowsCommand(&f.Control.Owner).UpdateUIState(state.get());
    EXPECT_FALSE(state->Enabled());
    TdxDeleteTableRowsMenuCommand(&f.Control.Owner).UpdateUIState(state.get());
    EXPECT_FALSE(state->Visible());
    f.Run<TdxDeleteTableCommand>();
    EXPECT_EQ(f.Main()->Tables()->Count(), 0);
    EXPECT_EQ(test::CommandTableText(f.Model()), u"x");
    EXPECT_EQ(f.Model()->History()->Count(), 1);
  }
  {
    SCOPED_TRACE("two rows selected");
    TableSelectionFixture f;
    // The selection covers only cells 0 and 1 of the two rows, yet the rows go as a whole. The
    // three marks of row 0 remain before "x".
    f.SelectCells(1, 0, 2, 1);
    f.Run<TdxDeleteTableRowsCommand>();
    EXPECT_EQ(f.Table->Rows().Count(), 1);
    EXPECT_EQ(test::CommandTableText(f.Model()), u"|||x");
    EXPECT_EQ(f.Model()->History()->Count(), 1);
  }
}

TEST(TableSelectionCommandsTest, SplitTableInTheFirstRowPutsTheParagraphBeforeTheTable) {
  TableSelectionFixture f;
  f.SelectCells(0, 1, 0, 1);
  f.Run<TdxSplitTableCommand>();
  // Nine cell marks and the mark of the new paragraph make ten. No row is above the first one, so
  // the table isn't divided and keeps its three rows.
  EXPECT_EQ(test::CommandTableText(f.Model()), u"||||||||||x");
  // Paragraph 0 was the first cell before the split. No cell there now proves that the new
  // paragraph stands outside the table.
  EXPECT_EQ(f.Main()->TableCellsManager()->GetCellByParagraphIndex(0), nullptr);
  EXPECT_EQ(f.Table->Rows().Count(), 3);
  EXPECT_EQ(f.Model()->Selection()->Start(), 0);
}

TEST(TableSelectionCommandsTest, MergeCellsOnlyForABlockAndSelectsTheMergedCell) {
  struct TCase {
    const char* Name;
    int32_t Cells[4];
    bool Enabled;
  };
  const TCase cases[] = {
      {"one cell", {1, 1, 1, 1}, false},
      {"a block of two by two", {0, 0, 1, 1}, true},
      {"a row of three", {2, 0, 2, 2}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TableSelectionFixture f;
    f.SelectCells(c.Cells[0], c.Cells[1], c.Cells[2], c.Cells[3]);
    TdxMergeTableCellsCommand command(&f.Control.Owner);
    std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
    command.UpdateUIState(state.get());
    EXPECT_EQ(state->Enabled(), c.Enabled);
    if (!c.Enabled)
      continue;
    command.Execute();
    // The merged cell takes the place of the block's top left cell, so cells 0,0 to 1,1 become
    // "0:0-0" and the row of three becomes "2:0-0".
    EXPECT_EQ(f.Block(), std::to_string(c.Cells[0]) + ":" + std::to_string(c.Cells[1]) + "-" +
                             std::to_string(c.Cells[1]));
    EXPECT_EQ(f.Model()->History()->Count(), 1);
  }
  {
    SCOPED_TRACE("a range reaching outside the cells");
    TableSelectionFixture f;
    f.SelectCells(0, 0, 0, 1);
    // The start stays in the first cell while the end moves behind the table. Such a range is no
    // block of cells, so Merge must be disabled although two cells were selected before.
    f.Selection()->SetEnd(f.Main()->DocumentEndLogPosition());
    TdxMergeTableCellsCommand command(&f.Control.Owner);
    std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
    command.UpdateUIState(state.get());
    EXPECT_FALSE(state->Enabled());
  }
}

// Shift with a caret move in a table drags the selected cells, from the
// cell the caret was in: over a cell's end the Extend twin takes that
// whole cell, into the next row the cells above and below, out of the
// table the whole rows as text, where the plain move collapses the
// selection into the one cell it lands in. The cells hold "ab"; the
// forward moves start after the "ab" of the top left cell (2), the
// backward ones at the start of the middle cell (12).
TEST(TableSelectionCommandsTest, ExtendTwinsDragTheSelectedCellsWherePlainMovesKeepOne) {
  using TMove = TdxRichEditCommandId;
  struct TCase {
    TMove Command;
    int32_t Caret;
    // The block as Block gives it, then the selection's start and end. A start greater than the
    // end shows a backward drag.
    std::string After;
  };
  // Each cell holds "ab" and a mark, three positions, so rows start at 0, 9 and 18 and the middle
  // cell at 12. ExtendPreviousWord from 12 takes cells 0 and 1 of row 1, running from 15 back to
  // 9. ExtendEndOfDocument leaves the table and becomes text from row 1's start, 9, to 28, behind
  // "x" at 27.
  const TCase cases[] = {
      {TMove::ExtendNextCharacter, 2, "0:0-0 0-3"},
      {TMove::NextCharacter, 2, "0:1-1 3-3"},
      {TMove::ExtendNextWord, 2, "0:0-0 0-3"},
      {TMove::NextWord, 2, "0:1-1 3-3"},
      {TMove::ExtendNextParagraph, 2, "0:0-0 0-3"},
      {TMove::NextParagraph, 2, "0:1-1 3-3"},
      {TMove::ExtendNextLine, 2, "0:0-0 1:0-0 9-12"},
      {TMove::NextLine, 2, "1:0-0 11-11"},
      {TMove::ExtendPreviousWord, 12, "1:0-1 15-9"},
      {TMove::PreviousWord, 12, "1:0-0 11-11"},
      {TMove::ExtendPreviousParagraph, 12, "1:0-1 15-9"},
      {TMove::PreviousParagraph, 12, "1:0-0 9-9"},
      {TMove::ExtendPreviousLine, 12, "0:1-1 1:1-1 6-3"},
      {TMove::PreviousLine, 12, "0:1-1 3-3"},
      {TMove::ExtendEndOfDocument, 12, "none 9-28"},
      {TMove::EndOfDocument, 12, "none 28-28"},
  };
  for (const TCase& c : cases) {
    TableSelectionFixture f;
    f.Model()->BeginUpdate();
    f.Table->ForEachCell([&](TdxTableCell* ACell) {
      // The position is read from the model for each cell, because the text put into earlier cells
      // has already moved the later ones.
      f.Main()->InsertText(
          f.Main()->Paragraphs()->GetItem(ACell->StartParagraphIndex())->LogPosition(), u"ab",
          false);
    });
    // The caret in its cell, as a click leaves it.
    f.Selection()->SetStart(c.Caret);
    f.Selection()->SetEnd(c.Caret);
    // This records the cell the caret was in, the one an Extend move drags from. Setting start and
    // end alone would not name it.
    f.Selection()->SetStartCell(c.Caret);
    f.Model()->EndUpdate();
    // Moves by line go by the laid out lines, so the layout must be complete before the command
    // runs.
    f.Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
    f.Control.Control->CreateCommand(c.Command)->Execute();
    EXPECT_EQ(f.Block() + " " + std::to_string(f.Selection()->Start()) + "-" +
                  std::to_string(f.Selection()->End()),
              c.After)
        << static_cast<int>(c.Command);
  }
}

} // namespace
} // namespace zendrel
