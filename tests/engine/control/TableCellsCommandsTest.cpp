// The table structure commands on a real inner control, whose document
// server measures the tables: rows of (table fixture, selected cells,
// command) giving the table dump and the selection after it, and the
// states every table command shares.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/commands/Commands.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "formats/rtf/RtfFormat.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

using test::HeadlessControl;

// A table before the paragraph "x", written row by row: cells apart by
// spaces, each cell's text one word; "^" is a cell continuing the vertical
// merge of the cell above it. Every cell is 1000 twips wide.
struct TableCellsFixture {
  // Turns the rows into one RTF string and loads it, then waits for the layout and empties the
  // undo history, so a test starts with a laid-out table and no recorded steps.
  explicit TableCellsFixture(const std::vector<std::string>& ARows) {
    RegisterRtfFormat();
    std::vector<std::vector<std::string>> cells;
    for (const std::string& row : ARows) {
      // Extraction splits at any run of blanks, so extra spaces make no empty cell. An empty cell
      // can't be written in this notation; "_" would load as text.
      std::istringstream words(row);
      cells.emplace_back();
      for (std::string word; words >> word;)
        cells.back().push_back(word);
    }
    std::string rtf = "{\\rtf1 ";
    for (size_t r = 0; r < cells.size(); ++r) {
      rtf += "\\trowd";
      for (size_t c = 0; c < cells[r].size(); ++c) {
        // The merge start is worked out from the row below, so a fixture marks just the continuing
        // cells. In Merged3x3 the "^" under "a" makes "a" the cell that starts the merge. The size
        // checks let the row below be missing or shorter.
        const bool continues = cells[r][c] == "^";
        const bool restarts =
            !continues && r + 1 < cells.size() && c < cells[r + 1].size() && cells[r + 1][c] == "^";
        // Continuing is tested first, so in a column "a ^ ^" the middle cell continues the merge
        // and doesn't start a second one.
        rtf += continues ? "\\clvmrg" : restarts ? "\\clvmgf" : "";
        // RTF gives the right edge of a cell here and not its width, so the number grows along the
        // row: 1000, 2000, 3000.
        rtf += "\\cellx" + std::to_string(1000 * (c + 1));
      }
      rtf += "\\intbl ";
      // A "^" cell is written without text. The caret is notation, and Dump puts it back from the
      // cell's merge state.
      for (const std::string& cell : cells[r])
        rtf += (cell == "^" ? std::string() : cell) + "\\cell ";
      rtf += "\\row ";
    }
    // \pard resets the paragraph properties, \intbl among them, so "x" lands after the table.
    // Tests that need a caret outside the table rely on this paragraph.
    rtf += "\\pard x\\par}";
    // Widens char by char, so fixture words have to be plain ASCII. CellText narrows them back
    // under the same condition.
    Control.Control->SetRtfText(String(rtf.begin(), rtf.end()));
    Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
    // Loading must not count as a step: RunStructureCase expects exactly one entry after a
    // command, and one undo has to lead back to the loaded table.
    Model()->History()->Clear();
  }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  TdxSelection* Selection() const { return Model()->Selection(); }
  // Looked up again on each call, because a command under test may delete the table. Dump reads a
  // null here as "none"; the other users need a table to be there.
  TdxTable* Table() const { return Main()->Tables()->First(); }
  // ACell counts the cells of that row, not grid columns. The two numbers part once a cell spans
  // several columns.
  TdxTableCell* Cell(int32_t ARow, int32_t ACell) const {
    return Table()->Rows().GetItem(ARow)->Cells().GetItem(ACell);
  }
  // The corners may come in either order: the case {2, 1, 0, 2} starts in the bottom row and ends
  // in the top one.
  void SelectCells(int32_t AStartRow, int32_t AStartCell, int32_t AEndRow, int32_t AEndCell) {
    Selection()->ManuallySetTableSelectionStructureAndChangeSelection(Cell(AStartRow, AStartCell),
                                                                      Cell(AEndRow, AEndCell));
  }
  // Reads from the start of the cell's first paragraph to the end of its last and drops the
  // paragraph marks. Texts joined by a merge therefore run together, as "abde" for the cells a, b,
  // d and e.
  std::string CellText(const TdxTableCell* ACell) const {
    const String text = Main()->GetPlainText(
        TdxDocumentModelPosition::FromParagraphStart(Main(), ACell->StartParagraphIndex()),
        TdxDocumentModelPosition::FromParagraphEnd(Main(), ACell->EndParagraphIndex()));
    std::string result;
    for (char16_t ch : text)
      if (ch != u'\r' && ch != u'\n')
        result += static_cast<char>(ch);
    return result;
  }
  // The first table in the fixture's notation ("_" an empty cell, "*N" a
  // cell N grid columns wide), rows apart by " / "; "none" without one.
  std::string Dump() const {
    if (!Table())
      return "none";
    std::string result;
    // Walks the rows and cells as they now stand, so rows may differ in length: "a b c / _ d e f"
    // is a row of three above one of four.
    for (int32_t r = 0; r < Table()->Rows().Count(); ++r) {
      TdxTableRow* row = Table()->Rows()[r];
      result += r ? " / " : "";
      for (int32_t c = 0; c < row->Cells().Count(); ++c) {
        TdxTableCell* cell = row->Cells()[c];
        std::string text = CellText(cell);
        // The mark goes before the text and doesn't replace it, so text left in a continuing cell
        // would show up in the dump as "^x".
        if (cell->VerticalMerging() == TdxMergingState::Continue)
          text = "^" + text;
        result += (c ? " " : "") + (text.empty() ? "_" : text);
        // The span tells how cells line up after a split: when a column is cut in two, an unsplit
        // cell below it becomes "d*2". A span of 1 is left out to keep plain tables readable.
        if (cell->ColumnSpan() > 1)
          result += "*" + std::to_string(cell->ColumnSpan());
      }
    }
    return result;
  }
  // The selected block as "row:first-last" per row, top to bottom.
  std::string Block() const {
    // The cast gives null when the selection holds another kind of cells object or none, and this
    // counts as "none", like an empty collection.
    auto* cells = dynamic_cast<TdxSelectedCellsCollection*>(Selection()->SelectedCells());
    if (!cells || !cells->IsNotEmpty())
      return "none";
    // Keyed by row index, so the text runs from top to bottom whatever order the intervals are
    // stored in. A row has one entry here; a second interval of the same row would replace the
    // first.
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
  // Asks the command for a fresh state and updates it without running anything. The answer has a
  // letter for visible, enabled and checked, upper case when it holds: "Vec" is shown but
  // disabled, "vec" is hidden as well.
  std::string State(TdxRichEditCommand& ACommand) const {
    std::unique_ptr<IdxCommandUIState> state = ACommand.CreateDefaultCommandUIState();
    ACommand.UpdateUIState(state.get());
    return test::CommandTableState(state.get());
  }

  // Commands are built on the Owner, while the document, the formatter and undo are reached
  // through the inner Control.
  HeadlessControl Control;
};

using TCommandFactory = std::function<std::unique_ptr<TdxRichEditCommand>(IdxRichEditControl*)>;

// The case tables are filled before any control exists, so they hold factories. The command is
// built later, on the control of the fixture made for that case.
template <class T>
TCommandFactory Make() {
  return [](IdxRichEditControl* AControl) { return std::make_unique<T>(AControl); };
}

// For commands that need a value. The runner derives from the command and replaces the state it
// creates by default, so a plain Execute finds the value there without a dialog.
template <class T, class TValue>
TCommandFactory MakeWith(TValue AValue) {
  // The command runs with a state carrying the value, as its dialog gives.
  struct TRunner : T {
    TRunner(IdxRichEditControl* AControl, TValue AValue) : T(AControl), Value(AValue) {}
    std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override {
      // Split cells has a state class of its own and ignores a plain state, so its parameters
      // can't travel in the general value-based state. The choice is made at compile time from the
      // type of the value.
      if constexpr (std::is_same_v<TValue, TdxSplitTableCellsParameters>)
        return std::make_unique<TdxSplitTableCellsCommand::TCommandUIState>(Value);
      else
        return std::make_unique<TdxDefaultValueBasedCommandUIState<TValue>>(Value);
    }
    TValue Value;
  };
  // The value is captured by copy, so the factory can outlive the call that made it and be run
  // many times, with a new command each time.
  return [AValue](IdxRichEditControl* AControl) {
    return std::make_unique<TRunner>(AControl, AValue);
  };
}

TdxTableCellsParameters Cells(TdxTableCellOperation AOperation) {
  return TdxTableCellsParameters(AOperation);
}

// Each letter takes one position and its paragraph mark another, so cell n, counted from 0 along
// the rows, begins at 2n: b at 2, d at 6, e at 8, i at 16. The "@N" carets in the cases can be
// worked out from this.
const std::vector<std::string> Grid3x3 = {"a b c", "d e f", "g h i"};
// Column 0 of the two upper rows is one merged cell.
const std::vector<std::string> Merged3x3 = {"a b c", "^ e f", "g h i"};

// One row of a case table. RunStructureCase loads Fixture, selects Cells, runs Command, then
// compares Table with Dump and Selection with the caret or with Block.
struct TStructureCase {
  const char* Name;
  std::vector<std::string> Fixture;
  int32_t Cells[4]; // start row, start cell, end row, end cell
  TCommandFactory Command;
  // Written as Dump prints it, with "_", "^" and "*N", or "none" when the command removes the
  // table.
  std::string Table;
  // The selected block after the command, or the caret ("@N") when the
  // command leaves no block of several cells.
  std::string Selection;
};

// Uses a new control per case, so cases can't affect one another. It returns void because the
// ASSERT inside needs that; a failed ASSERT leaves just this case, and the caller's loop goes on.
void RunStructureCase(const TStructureCase& ACase) {
  SCOPED_TRACE(ACase.Name);
  TableCellsFixture f(ACase.Fixture);
  // Kept for the undo check at the end, which compares with the loaded table as it dumped and not
  // with the fixture's text.
  const std::string before = f.Dump();
  f.SelectCells(ACase.Cells[0], ACase.Cells[1], ACase.Cells[2], ACase.Cells[3]);
  std::unique_ptr<TdxRichEditCommand> command = ACase.Command(&f.Control.Owner);
  ASSERT_NO_THROW(command->Execute());
  EXPECT_EQ(f.Dump(), ACase.Table);
  // The first character picks the check, so Selection must not be empty. "none" takes the Block
  // branch.
  if (ACase.Selection.front() == '@')
    EXPECT_EQ("@" + std::to_string(f.Selection()->Start()), ACase.Selection);
  else
    EXPECT_EQ(f.Block(), ACase.Selection);
  // However many cells a command touches, it must leave a single history entry. The one Undo that
  // follows has to bring the whole table back; the selection isn't compared after it.
  EXPECT_EQ(f.Model()->History()->Count(), 1);
  f.Control.Control->Undo();
  EXPECT_EQ(f.Dump(), before);
}

TEST(TableCellsCommandsTest, InsertingCellsAndTheInsertDispatcher) {
  using TOp = TdxTableCellOperation;
  // In the shift right cases the caret is the old end of the selection moved by the new marks. The
  // cells b and c ended at 6, and two empty cells of one position each make that 8. The cells d
  // and g ended at 14, which becomes 16. After shift down it is 9: d takes 6 and 7, the emptied
  // cell takes 8, and f begins at 9. New rows and columns are selected as a block instead.
  const TStructureCase cases[] = {
      {"shift right on two cells of a row adds two cells left of them",
       Grid3x3,
       {0, 1, 0, 2},
       Make<TdxInsertTableCellsWithShiftToTheHorizontallyCommand>(),
       "a _ _ b c / d e f / g h i",
       "@8"},
      {"shift right on a block adds cells to each of its rows",
       Grid3x3,
       {1, 0, 2, 0},
       Make<TdxInsertTableCellsWithShiftToTheHorizontallyCommand>(),
       "a b c / _ d e f / _ g h i",
       "@16"},
      {"the dispatcher's shift right",
       Grid3x3,
       {0, 1, 0, 2},
       MakeWith<TdxInsertTableCellsDispatcherCommand>(Cells(TOp::ShiftToTheHorizontally)),
       "a _ _ b c / d e f / g h i",
       "@8"},
      {"the dispatcher's entire row",
       Grid3x3,
       {1, 1, 1, 1},
       MakeWith<TdxInsertTableCellsDispatcherCommand>(Cells(TOp::RowOperation)),
       "a b c / _ _ _ / d e f / g h i",
       "1:0-2"},
      {"the dispatcher's entire column",
       Grid3x3,
       {1, 1, 1, 1},
       MakeWith<TdxInsertTableCellsDispatcherCommand>(Cells(TOp::ColumnOperation)),
       "a _ b c / d _ e f / g _ h i",
       "0:1-1 1:1-1 2:1-1"},
      {"the dispatcher's shift down moves the cell and adds a row",
       Grid3x3,
       {1, 1, 1, 1},
       MakeWith<TdxInsertTableCellsDispatcherCommand>(Cells(TOp::ShiftToTheVertically)),
       "a b c / d _ f / g e i / _ h _",
       "@9"},
  };
  for (const TStructureCase& c : cases)
    RunStructureCase(c);
}

TEST(TableCellsCommandsTest, DeletingColumnsAndCellsAndTheDeleteDispatcher) {
  using TOp = TdxTableCellOperation;
  // The carets follow from the deleted positions. Shift left on "e" leaves 8, where "e" began and
  // "f" begins now. Removing the middle row leaves 6, where "d" began and "g" begins now. Shift up
  // keeps the lengths of the row, so 10 is still the start of "f". Once the table is gone, 0 is
  // the start of the paragraph "x".
  const TStructureCase cases[] = {
      // Cell "b" began at 2 before the deletion; "c" begins there after it.
      {"Delete Columns puts the caret where the first row's cell of the leftmost column began",
       Grid3x3,
       {2, 1, 0, 2},
       Make<TdxDeleteTableColumnsCommand>(),
       "a / d / g",
       "@2"},
      {"Delete Columns from lower rows still takes the first row's cell",
       Grid3x3,
       {1, 1, 2, 1},
       Make<TdxDeleteTableColumnsCommand>(),
       "a c / d f / g i",
       "@2"},
      {"Delete Columns on a merged column",
       Merged3x3,
       {0, 0, 1, 0},
       Make<TdxDeleteTableColumnsCommand>(),
       "b c / e f / h i",
       "@0"},
      {"shift left on one cell",
       Grid3x3,
       {1, 1, 1, 1},
       Make<TdxDeleteTableCellsWithShiftToTheHorizontallyCommand>(),
       "a b c / d f / g h i",
       "@8"},
      {"shift left on a fully selected row removes the row",
       Grid3x3,
       {1, 0, 1, 2},
       Make<TdxDeleteTableCellsWithShiftToTheHorizontallyCommand>(),
       "a b c / g h i",
       "@6"},
      {"shift left on the whole table removes the table",
       Grid3x3,
       {0, 0, 2, 2},
       Make<TdxDeleteTableCellsWithShiftToTheHorizontallyCommand>(),
       "none",
       "@0"},
      // The continuing cell is skipped: it goes with the cell that starts
      // the merge.
      {"shift left skips a cell continuing a vertical merge",
       Merged3x3,
       {0, 0, 1, 0},
       Make<TdxDeleteTableCellsWithShiftToTheHorizontallyCommand>(),
       "b c / e f / g h i",
       "@4"},
      {"shift up moves the content below up",
       Grid3x3,
       {1, 1, 1, 1},
       Make<TdxDeleteTableCellsWithShiftToTheVerticallyCommand>(),
       "a b c / d h f / g _ i",
       "@10"},
      {"the dispatcher's shift left",
       Grid3x3,
       {1, 1, 1, 1},
       MakeWith<TdxDeleteTableCellsDispatcherCommand>(Cells(TOp::ShiftToTheHorizontally)),
       "a b c / d f / g h i",
       "@8"},
      {"the dispatcher's entire row deletes every selected row, even all of them",
       Grid3x3,
       {0, 0, 2, 0},
       MakeWith<TdxDeleteTableCellsDispatcherCommand>(Cells(TOp::RowOperation)),
       "none",
       "@0"},
      {"the dispatcher's entire column",
       Grid3x3,
       {1, 1, 1, 1},
       MakeWith<TdxDeleteTableCellsDispatcherCommand>(Cells(TOp::ColumnOperation)),
       "a c / d f / g i",
       "@2"},
  };
  for (const TStructureCase& c : cases)
    RunStructureCase(c);
}

TEST(TableCellsCommandsTest, SplittingCells) {
  // The parameters begin with columns, rows and whether to merge first. In the first case three
  // cells replace two columns, and the old border between g and h stays. That makes four grid
  // columns: the new cells span 1, 2 and 1, while g and h span 2 each. The text takes 0 to 3 and
  // its mark 4, the two empty cells 5 and 6, so the caret at 7 is the start of "c".
  const TStructureCase cases[] = {
      {"merge first, then 3 columns and 2 rows",
       Grid3x3,
       {0, 0, 1, 1},
       MakeWith<TdxSplitTableCellsCommand>(TdxSplitTableCellsParameters(3, 2, true, 1)),
       "abde _*2 _ c / _ _*2 _ f / g*2 h*2 i",
       "@7"},
      {"without merge every selected cell splits into the columns",
       Grid3x3,
       {0, 0, 0, 1},
       MakeWith<TdxSplitTableCellsCommand>(TdxSplitTableCellsParameters(2, 1, false, 1)),
       "a _ b _ c / d*2 e*2 f / g*2 h*2 i",
       "@1"},
      {"without merge a cell continuing a vertical merge is not split again",
       Merged3x3,
       {0, 0, 1, 0},
       MakeWith<TdxSplitTableCellsCommand>(TdxSplitTableCellsParameters(2, 1, false, 1)),
       "a _ b c / ^ ^ e f / g*2 h i",
       "@1"},
  };
  for (const TStructureCase& c : cases)
    RunStructureCase(c);
}

// Regression: the row ends were aligned to the shortest row, so a row the
// insertion made longer got a negative grid after and the command raised.
// An auto-fit table whose cell holds text wider than its neighbours' shows
// it.
TEST(TableCellsCommandsTest, ShiftRightInAnAutoFitTable) {
  // Builds its table through the model and not from RTF, since the fixture's fixed cell edges
  // would not give an auto-fit table.
  HeadlessControl control;
  TdxDocumentModel* model = control.Control->DocumentModel();
  TdxPieceTable* main = model->MainPieceTable();
  model->BeginUpdate();
  test::FillCommandTableFixture(model, u"x");
  // Two rows of three cells at the start of the document. The text goes into the middle cell of
  // the second row, which makes that cell wider than its neighbours.
  TdxTable* table = main->InsertTable(0, 2, 3);
  main->InsertText(main->Paragraphs()
                       ->GetItem(table->Rows()[1]->Cells()[1]->StartParagraphIndex())
                       ->LogPosition(),
                   u"x y", false);
  model->EndUpdate();
  model->History()->Clear();
  TdxTableRow* row = table->Rows()[1];
  // Selects the last two cells of the second row, so shift right has to add two cells to that row
  // and none to the first.
  model->Selection()->ManuallySetTableSelectionStructureAndChangeSelection(row->Cells()[1],
                                                                           row->Cells()[2]);
  ASSERT_NO_THROW(TdxInsertTableCellsWithShiftToTheHorizontallyCommand(&control.Owner).Execute());
  EXPECT_EQ(table->Rows()[0]->Cells().Count(), 3);
  // Three cells plus the two added, while the first row keeps its three. The rows now differ in
  // length, which is what puts the grid after at stake.
  EXPECT_EQ(table->Rows()[1]->Cells().Count(), 5);
  // Grid after is a count of grid columns left over behind the last cell of a row, so it can't go
  // below zero for any row, long or short.
  for (int32_t r = 0; r < 2; ++r)
    EXPECT_GE(table->Rows()[r]->Properties()->GridAfter(), 0) << r;
  EXPECT_EQ(model->History()->Count(), 1);
}

TEST(TableCellsCommandsTest, TheDeleteColumnsMenuEntryShowsForWholeColumnsOnly) {
  struct TCase {
    const char* Name;
    int32_t Cells[4];
    std::string Menu;
  };
  // Both cases take column 1: rows 0 to 2 cover it, rows 0 and 1 leave out its last cell. The
  // expected text is for the menu entry; the plain command is enabled in both.
  const TCase cases[] = {
      {"a whole column", {0, 1, 2, 1}, "VEc"},
      {"part of a column", {0, 1, 1, 1}, "vec"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TableCellsFixture f(Grid3x3);
    f.SelectCells(c.Cells[0], c.Cells[1], c.Cells[2], c.Cells[3]);
    TdxDeleteTableColumnsCommand command(&f.Control.Owner);
    TdxDeleteTableColumnsMenuCommand menu(&f.Control.Owner);
    EXPECT_EQ(f.State(command), "VEc");
    EXPECT_EQ(f.State(menu), c.Menu);
  }
}

// A split command run with a plain state (not its own kind) does nothing.
TEST(TableCellsCommandsTest, SplitCellsAndTheDispatchersNeedTheirValue) {
  TableCellsFixture f(Grid3x3);
  f.SelectCells(0, 0, 0, 1);
  // This state carries no value. All three commands can share one document because none of them
  // may change it.
  TdxDefaultCommandUIState plain;
  TdxSplitTableCellsCommand(&f.Control.Owner).ForceExecute(&plain);
  TdxInsertTableCellsDispatcherCommand(&f.Control.Owner).ForceExecute(&plain);
  TdxDeleteTableCellsDispatcherCommand(&f.Control.Owner).ForceExecute(&plain);
  EXPECT_EQ(f.Dump(), "a b c / d e f / g h i");
  // Zero and not one: a command without its value must not even leave an empty step behind.
  EXPECT_EQ(f.Model()->History()->Count(), 0);
}

// ---- States --------------------------------------------------------------------------

struct TStateCase {
  // Name is for the trace and also picks out "Insert Table" in the test that skips it; Command
  // builds the command on the control of the test at hand.
  const char* Name;
  TCommandFactory Command;
};

// Every command that changes a table's structure, with the state it shows
// with two cells of a row selected.
const std::vector<std::pair<TStateCase, std::string>>& StructureCommands() {
  // Built once and shared by the tests. It holds factories and expected texts but no control, so
  // nothing carries over from one test to the next.
  static const std::vector<std::pair<TStateCase, std::string>> commands = {
      {{"Insert Above", Make<TdxInsertTableRowAboveCommand>()}, "VEc"},
      {{"Insert Below", Make<TdxInsertTableRowBelowCommand>()}, "VEc"},
      {{"Insert Left", Make<TdxInsertTableColumnToTheLeftCommand>()}, "VEc"},
      {{"Insert Right", Make<TdxInsertTableColumnToTheRightCommand>()}, "VEc"},
      {{"Insert Table", Make<TdxInsertTableCommand>()}, "VEc"},
      {{"Delete Rows", Make<TdxDeleteTableRowsCommand>()}, "VEc"},
      {{"Delete Columns", Make<TdxDeleteTableColumnsCommand>()}, "VEc"},
      {{"Delete Table", Make<TdxDeleteTableCommand>()}, "VEc"},
      {{"Split Table", Make<TdxSplitTableCommand>()}, "VEc"},
      {{"Merge Cells", Make<TdxMergeTableCellsCommand>()}, "VEc"},
      {{"Split Cells", Make<TdxSplitTableCellsCommand>()}, "VEc"},
  };
  return commands;
}

TEST(TableCellsCommandsTest, TheTablesCapabilityAndProtectionDisableTheCommands) {
  for (const auto& [command, enabled] : StructureCommands()) {
    SCOPED_TRACE(command.Name);
    TableCellsFixture f(Grid3x3);
    // Two cells and not one, because Merge Cells is disabled on a single cell and the first check
    // wants the commands enabled.
    f.SelectCells(1, 0, 1, 1);
    std::unique_ptr<TdxRichEditCommand> c = command.Command(&f.Control.Owner);
    EXPECT_EQ(f.State(*c), enabled);
    // The two capability values differ in the first letter: Disabled keeps the command visible,
    // Hidden takes it away. In both it can't be used.
    f.Model()->DocumentCapabilities()->SetTables(TdxDocumentCapability::Disabled);
    EXPECT_EQ(f.State(*c), "Vec");
    f.Model()->DocumentCapabilities()->SetTables(TdxDocumentCapability::Hidden);
    EXPECT_EQ(f.State(*c), "vec");
    // The capability goes back to its default before protection starts, so that the last "Vec" is
    // due to protection alone. With Hidden still set it would be "vec".
    f.Model()->DocumentCapabilities()->SetTables(TdxDocumentCapability::Default);
    f.Model()->EnforceDocumentProtection(u"");
    EXPECT_EQ(f.State(*c), "Vec");
  }
}

// Regression: the dispatchers ran the insert and delete commands past their
// own state, so the cells dialog's answer changed a read-only control or a
// protected table.
TEST(TableCellsCommandsTest, TheDispatchersChangeNothingReadOnlyOrProtected) {
  using TOp = TdxTableCellOperation;
  // Two kinds of lock, four operations and two dispatchers make sixteen runs, each on a control of
  // its own.
  for (const bool readOnly : {true, false})
    for (const TOp op : {TOp::ShiftToTheHorizontally, TOp::ShiftToTheVertically, TOp::RowOperation,
                         TOp::ColumnOperation})
      for (const TCommandFactory& make :
           {MakeWith<TdxInsertTableCellsDispatcherCommand>(Cells(op)),
            MakeWith<TdxDeleteTableCellsDispatcherCommand>(Cells(op))}) {
        SCOPED_TRACE(std::string(readOnly ? "read-only " : "protected ") +
                     std::to_string(static_cast<int>(op)));
        TableCellsFixture f(Grid3x3);
        f.SelectCells(1, 1, 1, 1);
        if (readOnly)
          f.Control.Control->SetReadOnly(true);
        else
          f.Model()->EnforceDocumentProtection(u"");
        // Counted after the lock is in place, so the comparison at the end covers the command
        // alone, whatever setting the lock did to the history.
        const int32_t steps = f.Model()->History()->Count();
        std::unique_ptr<TdxRichEditCommand> command = make(&f.Control.Owner);
        // As the dialog answers: the value's state, forced.
        std::unique_ptr<IdxCommandUIState> state = command->CreateDefaultCommandUIState();
        // ForceExecute gets a state that was never updated, so a disabled state can't be what
        // stops the command here. The check has to happen on the way to the insert or delete.
        command->ForceExecute(state.get());
        EXPECT_EQ(f.Dump(), "a b c / d e f / g h i");
        EXPECT_EQ(f.Model()->History()->Count(), steps);
      }
}

TEST(TableCellsCommandsTest, TableCommandsAreDisabledOutsideOneTable) {
  for (const auto& [command, enabled] : StructureCommands()) {
    if (std::string(command.Name) == "Insert Table")
      continue; // a table goes in anywhere
    SCOPED_TRACE(command.Name);
    TableCellsFixture f(Grid3x3);
    // The end of the document lies in the paragraph "x" behind the table; a caret there touches no
    // cell.
    const int32_t after = f.Main()->DocumentEndLogPosition();
    f.Selection()->SetInterval(after, after);
    std::unique_ptr<TdxRichEditCommand> c = command.Command(&f.Control.Owner);
    // Compares just the enabled letter, so the test says nothing on whether a command stays
    // visible outside a table.
    EXPECT_EQ(f.State(*c).substr(1, 1), "e");
  }
}

TEST(TableCellsCommandsTest, MergeCellsNeedsASquareBlockWithinTheCells) {
  struct TCase {
    const char* Name;
    int32_t Cells[4];
    bool ReachOutside;
    bool Enabled;
  };
  // The last case selects two cells first and then moves the end of the selection past the table,
  // so the range covers text outside the cells.
  const TCase cases[] = {
      {"one cell", {1, 1, 1, 1}, false, false},
      {"a block of two by two", {0, 0, 1, 1}, false, true},
      {"a range reaching outside the cells", {0, 0, 0, 1}, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TableCellsFixture f(Grid3x3);
    f.SelectCells(c.Cells[0], c.Cells[1], c.Cells[2], c.Cells[3]);
    if (c.ReachOutside)
      f.Selection()->SetEnd(f.Main()->DocumentEndLogPosition());
    TdxMergeTableCellsCommand command(&f.Control.Owner);
    EXPECT_EQ(f.State(command), c.Enabled ? "VEc" : "Vec");
  }
  {
    // Two cells of the first row and one of the second, each row a range
    // of its own.
    SCOPED_TRACE("an L-shaped selection");
    TableCellsFixture f(Grid3x3);
    auto* block = new TdxSelectedCellsCollection();
    // The block is reference-counted. The test holds a reference while it hands the block to the
    // selection and gives it back with Release; the pointer isn't used after that.
    TdxReferencedObject::AddReference(block);
    // The first row contributes cells 0 to 1 and the second cell 0 alone. The widths 2 and 1
    // differ, so the block isn't a rectangle and merging must be disabled.
    block->AddSelectedCells(f.Table()->Rows()[0], 0, 1);
    block->AddSelectedCells(f.Table()->Rows()[1], 0, 0);
    f.Selection()->ChangeSelection(block);
    f.Selection()->SetSelectedCells(block);
    TdxReferencedObject::Release(block);
    TdxMergeTableCellsCommand command(&f.Control.Owner);
    EXPECT_EQ(f.State(command), "Vec");
  }
}

TEST(TableCellsCommandsTest, TheInsertTableDialogProposesTwoRowsAndFiveColumns) {
  TableCellsFixture f(Grid3x3);
  const int32_t after = f.Main()->DocumentEndLogPosition();
  f.Selection()->SetInterval(after, after);
  TdxCreateTableParameters offered;
  TdxShowInsertTableFormCallback ok;
  void* data = nullptr;
  // Stands in for the dialog: it stores what it was given and returns without an answer. The test
  // can then look at the document while the dialog would be open, and answer later through the
  // stored callback.
  f.Control.Owner.OnShowInsertTableForm = [&](const TdxCreateTableParameters& AParameters,
                                              const TdxShowInsertTableFormCallback& ACallback,
                                              void* ACallbackData) {
    offered = AParameters;
    ok = ACallback;
    data = ACallbackData;
  };
  TdxInsertTableCommand command(&f.Control.Owner);
  std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
  command.ForceExecute(state.get());
  EXPECT_EQ(offered.RowCount, 2);
  EXPECT_EQ(offered.ColumnCount, 5);
  // Still the fixture's table alone: offering the dialog inserts nothing.
  EXPECT_EQ(f.Main()->Tables()->Count(), 1);
  // The user's OK inserts the size chosen, as one undo step.
  ok(TdxCreateTableParameters(1, 4), data);
  // An ASSERT, since the next check reads the last table and would look at the fixture's own one
  // if nothing had been inserted.
  ASSERT_EQ(f.Main()->Tables()->Count(), 2);
  // One row of four differs from the two by five on offer, so four cells show that the answer was
  // used and not the proposal.
  EXPECT_EQ(f.Main()->Tables()->Last()->Rows().First()->Cells().Count(), 4);
  EXPECT_EQ(f.Model()->History()->Count(), 1);
}

} // namespace
} // namespace zendrel
