// The piece table's table operations and the table structure commands: what
// each leaves in the table, and that each is one undo step that undoes and
// redoes to equal snapshots.
#include "engine/tables/TableInsertCommands.h"
#include "engine/tables/TableMergeCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/base/ReferencedObject.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/TextRun.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableCellVerticalBorderCalculator.h"
#include "engine/tables/TableGrid.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/TestErrors.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"
#include "tests/engine/tables/TableWidthsTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;

using M = TdxMergingState;

// A table of ARows x ACells one-paragraph cells "<row><cell>" ("00", "01",
// ...) at paragraph 0, each 1000 model units wide, then the paragraph
// "after".
class TCommandsDocument {
public:
  // Cell texts name row then cell, so a 2 x 2 document has the paragraphs "00", "01", "10", "11",
  // "after". With ARows = 0 the document is just "after", the loops do nothing and Table stays
  // null.
  TCommandsDocument(int32_t ARows, int32_t ACells) {
    Main()->Clear();
    std::vector<std::u16string> texts;
    for (int32_t r = 0; r < ARows; ++r)
      for (int32_t c = 0; c < ACells; ++c)
        texts.push_back(FromUtf8(std::to_string(r) + std::to_string(c)));
    texts.push_back(u"after");
    for (const std::u16string& text : texts)
      AppendTestParagraph(*Main(), {text.c_str()});
    CoverBySection();
    if (ARows > 0)
      Table = Main()->TableCellsManager()->CreateTableCore(0, ARows, ACells);
    for (int32_t r = 0; r < ARows; ++r)
      for (int32_t c = 0; c < ACells; ++c)
        SetWidth(At(r, c), TdxWidthUnitType::ModelUnits, 1000);
  }

  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  // The one section holds every paragraph appended.
  void CoverBySection() const {
    // The last index is read from the paragraph count at the moment of the call, so a test that
    // appends paragraphs itself has to call this again afterwards.
    TdxCustomSection* section = (*Model->Sections())[0];
    section->SetFirstParagraphIndex(0);
    section->SetLastParagraphIndex(Main()->Paragraphs()->Count() - 1);
  }
  // ACell counts the cells of that one row, not grid columns. Once a row has lost a cell or had
  // one split, the same number can stand for different columns in different rows. Table must not
  // be null.
  TdxTableCell* At(int32_t ARow, int32_t ACell) const {
    return Table->Rows()[ARow]->Cells()[ACell];
  }
  static void SetWidth(TdxTableCell* ACell, TdxWidthUnitType AType, int32_t AValue) {
    ACell->Properties()->PreferredWidth()->SetType(AType);
    ACell->Properties()->PreferredWidth()->SetValue(AValue);
  }
  // Sets the states of the cells of a column, top to bottom.
  void Merge(int32_t AColumn, std::initializer_list<M> AStates) const {
    // Row 0 takes the first state, and each further state goes one row down. A list shorter than
    // the table leaves the lower rows as they were; a longer one would index past the last row.
    int32_t r = 0;
    for (M state : AStates)
      At(r++, AColumn)->SetVerticalMerging(state);
  }
  std::string ParagraphText(int32_t AIndex) const {
    // The paragraph run is skipped, so an empty paragraph yields an empty string and not a line
    // break character.
    std::string result;
    TdxSimpleParagraph* paragraph = Main()->Paragraphs()->GetItem(AIndex);
    for (int32_t r = paragraph->FirstRunIndex(); r <= paragraph->LastRunIndex(); ++r)
      if (!dynamic_cast<TdxParagraphRun*>(Main()->Runs()->GetItem(r)))
        result += ToUtf8(Main()->GetRunNonEmptyText(r));
    return result;
  }
  // Every paragraph's text, "/" between them.
  std::string Text() const {
    // Empty paragraphs show only as extra slashes: two of them before "00" read "//00".
    std::string result;
    for (int32_t p = 0; p < Main()->Paragraphs()->Count(); ++p)
      result += (p ? "/" : "") + ParagraphText(p);
    return result;
  }
  // Per table, per row "|" between cells, "/" between a cell's paragraphs.
  std::string Cells() const {
    // Each table gets its own brackets and ";" divides its rows, so a 2 x 2 table reads
    // "[00|01;10|11]". Empty cells leave nothing between their separators. A cell's range includes
    // the paragraphs of tables nested in it, so nested text appears in the enclosing cell and
    // again in the nested table's brackets. Merging states and column spans do not show here;
    // tests read them separately.
    std::string result;
    Main()->Tables()->ForEach([&](TdxTable* ATable) {
      result += "[";
      ATable->ForEachRow([&](TdxTableRow* ARow) {
        result += ARow->IndexInTable() ? ";" : "";
        ARow->Cells().ForEach([&](TdxTableCell* ACell) {
          result += ACell->IndexInRow() ? "|" : "";
          for (int32_t p = ACell->StartParagraphIndex(); p <= ACell->EndParagraphIndex(); ++p)
            result += (p > ACell->StartParagraphIndex() ? "/" : "") + ParagraphText(p);
        });
      });
      result += "]";
    });
    return result;
  }
  // Reads the cell at the same index in every row, so each row needs more than AColumn cells.
  std::vector<M> States(int32_t AColumn) const {
    std::vector<M> result;
    Table->ForEachRow(
        [&](TdxTableRow* ARow) { result.push_back(ARow->Cells()[AColumn]->VerticalMerging()); });
    return result;
  }
  std::string Dump() const { return DumpModel(*Model); }
  TdxDocumentHistory* History() const { return Model->History(); }
  IdxInnerRichEditDocumentServerOwner* Server() const { return FServer.Get(); }

  // Runs AEdit, checks that it made one undo step and that undo and redo
  // return to the snapshots before and after it.
  void ExpectOneUndoStep(const std::function<void()>& AEdit) {
    // The document is left in its redone state, so whatever a test checks after this call is
    // checked on the result of the redo, not of the first run. AEdit runs once; setup that must
    // not count as part of the step belongs before the call.
    const std::string before = Dump();
    const int32_t steps = History()->Count();
    AEdit();
    const std::string after = Dump();
    EXPECT_EQ(History()->Count(), steps + 1);
    History()->Undo();
    EXPECT_EQ(Dump(), before);
    History()->Redo();
    EXPECT_EQ(Dump(), after);
  }

  std::unique_ptr<TMeasuredModel> Model = Construct<TMeasuredModel>(96.0f, 96.0f);
  // Null when the constructor is given no rows; At() and States() need it set.
  TdxTable* Table = nullptr;

private:
  // Owned by the document for its whole life, since Server() hands out a plain pointer to the
  // commands.
  IntfPtr<TTestServer> FServer{new TTestServer};
};

// ---- Inserting tables ----

TEST(PieceTableTablesTest, InsertTableSplitsAParagraphOrTakesItsStart) {
  struct TCase {
    const char* Name;
    int32_t Position;
    // Four empty cells sit between the neighbours. Position 4 cuts "after" behind its "a", giving
    // "00", "a", four empty paragraphs and "fter", with the table at paragraph 2. Position 3 cuts
    // nothing: the table starts at paragraph 1 and "after" stays whole behind it.
    const char* Text;
    int32_t FirstParagraph;
  } cases[] = {
      // "after" starts at 3 behind the table-free "00\r".
      {"inside", 4, "00/a/////fter", 2},
      {"at a start", 3, "00/////after", 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCommandsDocument d(0, 0);
    // The constructor has already added "after" and set the section for it, so the content is
    // replaced and the section has to be stretched over the two new paragraphs.
    d.Main()->Clear();
    AppendTestParagraph(*d.Main(), {u"00"});
    AppendTestParagraph(*d.Main(), {u"after"});
    d.CoverBySection();
    d.ExpectOneUndoStep([&] { d.Main()->InsertTable(c.Position, 2, 2); });
    EXPECT_EQ(d.Text(), c.Text);
    TdxTable* table = d.Main()->Tables()->GetTable(0);
    EXPECT_EQ(table->StartParagraphIndex(), c.FirstParagraph);
    EXPECT_EQ(table->Rows().Count(), 2);
    EXPECT_EQ(table->Rows()[1]->Cells().Count(), 2);
    EXPECT_EQ(table->TableLook().Bits(), 0x25u);
  }
}

// With both counts 0 the row count is the one reported, so it is checked first; a negative cell
// count gives the same kind of error as zero would. The expected texts come from raising the
// errors directly, which keeps the test independent of their wording.
TEST(PieceTableTablesTest, InsertTableRefusesEmptyCountsBeforeAnyChange) {
  TCommandsDocument d(0, 0);
  const std::string before = d.Dump();
  EXPECT_EQ(MessageOf<Exception>([&] { d.Main()->InsertTable(0, 0, 0); }),
            MessageOf<Exception>([] { RaiseArgumentNil(u"ARowCount"); }));
  EXPECT_EQ(MessageOf<Exception>([&] { d.Main()->InsertTable(0, 1, -1); }),
            MessageOf<Exception>([] { RaiseArgumentNil(u"ACellCount"); }));
  EXPECT_EQ(d.Dump(), before);
  // An unchanged dump alone would not reveal an empty undo step left behind by the refused calls.
  EXPECT_EQ(d.History()->Count(), 0);
}

// The paragraph's left indent goes to the table as it is: 720 stays 720 and the hanging 360 is not
// subtracted. The cell paragraphs must then start from zero, otherwise their text would be
// indented a second time inside the table.
TEST(PieceTableTablesTest, InsertTableMovesAParagraphIndentToTheTable) {
  TCommandsDocument d(0, 0);
  TdxSimpleParagraph* paragraph = d.Main()->Paragraphs()->GetItem(0);
  paragraph->SetLeftIndent(720);
  paragraph->SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::Hanging);
  paragraph->SetFirstLineIndent(360);
  TdxTable* table = d.Main()->InsertTable(0, 1, 2);
  TdxTableIndent* indent = table->TableProperties()->TableIndent();
  EXPECT_EQ(indent->Type(), TdxWidthUnitType::ModelUnits);
  EXPECT_EQ(indent->Value(), 720);
  for (int32_t p = table->StartParagraphIndex(); p <= table->EndParagraphIndex(); ++p) {
    TdxSimpleParagraph* cellParagraph = d.Main()->Paragraphs()->GetItem(p);
    EXPECT_EQ(cellParagraph->LeftIndent(), 0);
    EXPECT_EQ(cellParagraph->FirstLineIndent(), 0);
    EXPECT_EQ(cellParagraph->FirstLineIndentType(), TdxRichEditParagraphFirstLineIndent::None);
  }
}

// A table with no table before it is answered unchanged, which the first call checks while both
// tables still exist. The second call joins 1 row and 2 rows into the upper table's 3, so it is
// the upper object that lives on.
TEST(PieceTableTablesTest, JoinTableWithPreviousAnswersTheUpperTable) {
  TCommandsDocument d(0, 0);
  TdxTable* top = d.Main()->InsertTable(0, 1, 2);
  // Right after the first table: the two are neighbours.
  const int32_t after =
      d.Main()->Paragraphs()->GetItem(top->EndParagraphIndex() + 1)->LogPosition();
  // The position was read after the first insertion, because that insertion moved the paragraph
  // behind the table.
  TdxTable* bottom = d.Main()->InsertTable(after, 2, 2);
  EXPECT_EQ(d.Main()->JoinTableWithPrevious(top), top);
  EXPECT_EQ(d.Main()->JoinTableWithPrevious(bottom), top);
  EXPECT_EQ(d.Main()->Tables()->Count(), 1);
  EXPECT_EQ(top->Rows().Count(), 3);
}

TEST(PieceTableTablesTest, ApplyingAStyleKeepsOnlyPreferredWidthsAndTheLook) {
  TCommandsDocument d(1, 2);
  TdxTableProperties* table = d.Table->TableProperties();
  table->TableIndent()->SetValue(100);
  TdxRichEditTableLookTypes look;
  look.Include(TdxRichEditTableLookType::ApplyLastRow);
  d.Table->SetTableLook(look);
  d.At(0, 1)->SetVerticalAlignment(TdxVerticalAlignment::Center);
  // The style applied is the one the table already has, so the changes checked below come from the
  // resetting of own values and not from a different style.
  d.ExpectOneUndoStep([&] { d.Main()->ApplyTableStyleCore({d.Table}, d.Table->StyleIndex()); });
  EXPECT_FALSE(table->GetUse(TdxTablePropertiesOptions::MaskUseTableIndent));
  EXPECT_TRUE(table->GetUse(TdxTablePropertiesOptions::MaskUseTableLook));
  EXPECT_EQ(d.Table->TableLook(), look);
  // The use flags are checked rather than the values, since a value read through the object would
  // not tell whether it was set there or inherited.
  TdxTableCellProperties* cell = d.At(0, 1)->Properties();
  EXPECT_TRUE(cell->GetUse(TdxTableCellPropertiesOptions::MaskUsePreferredWidth));
  EXPECT_FALSE(cell->GetUse(TdxTableCellPropertiesOptions::MaskUseVerticalAlignment));
}

// ---- Rows, columns and cells ----

TEST(TableInsertCommandsTest, RowBelowAMergeContinuesEndsOrRestartsIt) {
  struct TCase {
    // The new row goes below this row of a three-row merge in column 0. Below row 0 it continues
    // the merge. Below row 1 it restarts, so rows 0 and 1 form one group, and the new row forms
    // another with the old last row. Below row 2 nothing of the merge follows, and the new cell
    // stands alone.
    int32_t PatternRow;
    std::vector<M> States;
    const char* Cells;
  } cases[] = {
      {0, {M::Restart, M::Continue, M::Continue, M::Continue}, "[00|01;|;10|11;20|21]"},
      {1, {M::Restart, M::Continue, M::Restart, M::Continue}, "[00|01;10|11;|;20|21]"},
      {2, {M::Restart, M::Continue, M::Continue, M::None}, "[00|01;10|11;20|21;|]"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.PatternRow);
    TCommandsDocument d(3, 2);
    d.Merge(0, {M::Restart, M::Continue, M::Continue});
    d.ExpectOneUndoStep(
        [&] { d.Main()->InsertTableRowBelow(d.Table->Rows()[c.PatternRow], false); });
    EXPECT_EQ(d.States(0), c.States);
    // Column 1 has no merge, so the new row must not introduce one there.
    EXPECT_EQ(d.States(1), std::vector<M>(4, M::None));
    EXPECT_EQ(d.Cells(), c.Cells);
  }
}

// The merge in column 1 starts at the pattern row itself, so the new cell above stays out of it
// and the merge only moves down a row. The new row's two empty paragraphs come before "00", hence
// the two leading slashes.
TEST(TableInsertCommandsTest, RowAboveTheFirstRowComesFirst) {
  TCommandsDocument d(2, 2);
  d.Merge(1, {M::Restart, M::Continue});
  d.ExpectOneUndoStep([&] { d.Main()->InsertTableRowAbove(d.Table->Rows()[0], false); });
  EXPECT_EQ(d.Cells(), "[|;00|01;10|11]");
  EXPECT_EQ(d.States(1), (std::vector<M>{M::None, M::Restart, M::Continue}));
  EXPECT_EQ(d.Text(), "//00/01/10/11/after");
}

// A new row beside nested tables: the enclosing cells keep their paragraphs,
// and only the cells that started at the new paragraphs move on.
TEST(TableInsertCommandsTest, RowsBesideNestedTablesLeaveTheEnclosingCellsAlone) {
  // Prints each cell as "start-end" paragraph indexes. The new cells are empty, so texts alone
  // would not show which cell a new paragraph was counted into.
  const auto ranges = [](TdxTable* ATable) {
    std::string result;
    ATable->ForEachRow([&](TdxTableRow* ARow) {
      result += ARow->IndexInTable() ? ";" : "";
      ARow->Cells().ForEach([&](TdxTableCell* ACell) {
        result += (ACell->IndexInRow() ? " " : "") + std::to_string(ACell->StartParagraphIndex()) +
                  "-" + std::to_string(ACell->EndParagraphIndex());
      });
    });
    return result;
  };
  {
    // The last cell of the last row begins with a nested table.
    TCommandsDocument d(2, 2);
    // Paragraph 3 is cell "11". The nested table puts two empty paragraphs before its text, so the
    // cell covers 3-5. The new row must take 6 and 7 and leave that range as it is.
    d.Main()->InsertTable(d.Main()->Paragraphs()->GetItem(3)->LogPosition(), 2, 1);
    d.ExpectOneUndoStep([&] { d.Main()->InsertTableRowBelow(d.Table->Rows()[1], false); });
    EXPECT_EQ(ranges(d.Table), "0-0 1-1;2-2 3-5;6-6 7-7");
  }
  {
    // A table two levels deep at the start of the outer table's first cell.
    TCommandsDocument d(2, 2);
    // Before the row is added, the first cells of all three tables start at paragraph 0, and the
    // middle one covers 0-1. The new paragraph also goes in at 0. The enclosing cells must keep
    // their start and only grow at the end, here to 0-2, while the inner table's old cell moves
    // from 0 to 1.
    TdxTable* middle = d.Main()->InsertTable(0, 2, 2);
    TdxTable* inner = d.Main()->InsertTable(0, 1, 1);
    // Levels count from 0 for the outermost table, so the third table deep is at 2.
    ASSERT_EQ(inner->NestedLevel(), 2);
    d.ExpectOneUndoStep([&] { d.Main()->InsertTableRowAbove(inner->Rows()[0], false); });
    EXPECT_EQ(ranges(inner), "0-0;1-1");
    EXPECT_EQ(ranges(middle), "0-2 3-3;4-4 5-5");
    EXPECT_EQ(ranges(d.Table), "0-6 7-7;8-8 9-9");
  }
}

// Three columns of 2000 fiftieths of a percent make 6000, above the 5000 that stand for the full
// width. Each is scaled to 2000 * 5000 / 6000 = 1666, the fraction dropped.
TEST(TableInsertCommandsTest, ColumnsGoBesideThePatternAndPercentagesShrinkToTheWidth) {
  TCommandsDocument d(2, 2);
  for (int32_t r = 0; r < 2; ++r)
    for (int32_t c = 0; c < 2; ++c)
      d.SetWidth(d.At(r, c), TdxWidthUnitType::FiftiethsOfPercent, 2000);
  d.ExpectOneUndoStep([&] { d.Main()->InsertColumnToTheRight(d.At(0, 1), false); });
  EXPECT_EQ(d.Cells(), "[00|01|;10|11|]");
  for (int32_t c = 0; c < 3; ++c)
    EXPECT_EQ(d.At(1, c)->Properties()->PreferredWidth()->Value(), 1666);
  // The pattern cell is in the second row this time, yet the column goes into both rows: a column
  // insertion works on the whole table whichever row names it.
  d.ExpectOneUndoStep([&] { d.Main()->InsertColumnToTheLeft(d.At(1, 0), false); });
  EXPECT_EQ(d.Cells(), "[|00|01|;|10|11|]");
  EXPECT_EQ(d.At(0, 0)->VerticalMerging(), M::None);
  EXPECT_EQ(d.At(0, 0)->ColumnSpan(), 1);
}

// The middle row has lost its last cell: no cell covers the last column.
TEST(TableInsertCommandsTest, ColumnsBesideAColumnAShortRowLacks) {
  struct TCase {
    bool Right;
    const char* Cells;
  } cases[] = {
      {false, "[00|01||02;10||11;20|21||22]"}, // before the short row's last cell
      {true, "[00|01|02|;10|11|;20|21|22|]"},  // after the short row's last cell
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Right);
    TCommandsDocument d(3, 3);
    // Done before the checked edit, so that the removal is not counted in its undo step. The
    // pattern cell is then taken from row 0, which still has the column.
    d.Main()->DeleteTableCellWithContent(d.At(1, 2), d.Server());
    d.ExpectOneUndoStep([&] {
      if (c.Right)
        d.Main()->InsertColumnToTheRight(d.At(0, 2), false);
      else
        d.Main()->InsertColumnToTheLeft(d.At(0, 2), false);
    });
    EXPECT_EQ(d.Cells(), c.Cells);
  }
}

// The cell named is the continuing one in row 1, but the insertion covers the whole merge: rows 0
// and 1 get a new cell and row 2, outside it, keeps two.
TEST(TableInsertCommandsTest, CellBesideAVerticalMergeGoesIntoEveryMergedRow) {
  TCommandsDocument d(3, 2);
  d.Merge(0, {M::Restart, M::Continue, M::None});
  d.ExpectOneUndoStep([&] { d.Main()->InsertTableCellToTheRight(d.At(1, 0), false, d.Server()); });
  EXPECT_EQ(d.Cells(), "[00||01;10||11;20|21]");
}

// ---- Splitting and deleting ----

TEST(TableMergeCommandsTest, SplittingBeforeTheFirstRowPutsAnEmptyParagraphAbove) {
  // No second table arises when no rows lie above the split. The table keeps all its rows and only
  // moves down by the paragraph put before it, from index 0 to 1.
  TCommandsDocument d(2, 1);
  d.ExpectOneUndoStep([&] { d.Main()->SplitTable(0, 0, false); });
  EXPECT_EQ(d.Text(), "/00/10/after");
  EXPECT_EQ(d.Cells(), "[00;10]");
  EXPECT_EQ(d.Table->StartParagraphIndex(), 1);
}

TEST(TableMergeCommandsTest, DeletingColumnsLeavesTheOthersOrTheWholeTableGoes) {
  {
    TCommandsDocument d(2, 3);
    TdxSelectedCellsCollection selection;
    // The two numbers are the first and last selected cell of the row, both included, so 1, 1
    // selects one cell.
    selection.AddSelectedCells(d.Table->Rows()[0], 1, 1);
    selection.AddSelectedCells(d.Table->Rows()[1], 1, 1);
    d.ExpectOneUndoStep([&] { d.Main()->DeleteTableColumns(&selection, d.Server()); });
    EXPECT_EQ(d.Cells(), "[00|02;10|12]");
    EXPECT_EQ(d.Text(), "00/02/10/12/after");
  }
  {
    TCommandsDocument d(1, 3);
    TdxSelectedCellsCollection selection;
    // All three cells of the only row are selected. With no column left the table goes too, and
    // its paragraphs with it, so only "after" remains.
    selection.AddSelectedCells(d.Table->Rows()[0], 0, 2);
    d.ExpectOneUndoStep([&] { d.Main()->DeleteTableColumns(&selection, d.Server()); });
    EXPECT_EQ(d.Main()->Tables()->Count(), 0);
    EXPECT_EQ(d.Text(), "after");
  }
  {
    // The last row's second cell split in two: once the first column goes,
    // the cell above the halves spans both their grid columns.
    TCommandsDocument d(3, 4);
    // After the split the last row has five cells, so cell 1 in each row above spans two grid
    // columns. Removing the first column must keep that: 2 + 1 + 1 above against 1 + 1 + 1 + 1
    // below, four grid columns in every row.
    d.Main()->SplitTableCellsHorizontally(d.At(2, 1), 2, d.Server());
    TdxSelectedCellsCollection selection;
    for (int32_t r = 0; r < 3; ++r)
      selection.AddSelectedCells(d.Table->Rows()[r], 0, 0);
    d.ExpectOneUndoStep([&] { d.Main()->DeleteTableColumns(&selection, d.Server()); });
    std::vector<std::vector<int32_t>> spans;
    d.Table->ForEachRow([&](TdxTableRow* ARow) {
      spans.emplace_back();
      ARow->Cells().ForEach(
          [&](TdxTableCell* ACell) { spans.back().push_back(ACell->ColumnSpan()); });
    });
    EXPECT_EQ(spans, (std::vector<std::vector<int32_t>>{{2, 1, 1}, {2, 1, 1}, {1, 1, 1, 1}}));
  }
}

// Only the row of the deleted cell gets shorter; the row below keeps its three cells.
TEST(TableMergeCommandsTest, DeletingACellTakesItsContent) {
  TCommandsDocument d(2, 3);
  d.ExpectOneUndoStep([&] { d.Main()->DeleteTableCellWithContent(d.At(0, 1), d.Server()); });
  EXPECT_EQ(d.Cells(), "[00|02;10|11|12]");
}

// 100 does not divide by 3: each part gets 33 and the remaining unit goes to the first, giving 34,
// 33, 33, which still add up to 100. The text stays in the first part.
TEST(TableMergeCommandsTest, SplittingACellSideBySideSpreadsItsWidth) {
  TCommandsDocument d(1, 2);
  d.SetWidth(d.At(0, 0), TdxWidthUnitType::ModelUnits, 100);
  d.ExpectOneUndoStep([&] { d.Main()->SplitTableCellsHorizontally(d.At(0, 0), 3, d.Server()); });
  EXPECT_EQ(d.Cells(), "[00|||01]");
  std::vector<int32_t> widths;
  for (int32_t c = 0; c < 3; ++c)
    widths.push_back(d.At(0, c)->Properties()->PreferredWidth()->Value());
  EXPECT_EQ(widths, (std::vector<int32_t>{34, 33, 33}));
}

// Rows that do not divide evenly go to the upper parts: 5 rows in 2 parts are 3 and 2, and 4 rows
// in 3 parts are 2, 1 and 1. A part of a single row is no merge, so its state is None and not a
// lone Restart.
TEST(TableMergeCommandsTest, SplittingAMergeVerticallyMakesExactlyThatManyParts) {
  struct TCase {
    int32_t Rows;
    int32_t Parts;
    std::vector<M> States;
  } cases[] = {
      {5, 2, {M::Restart, M::Continue, M::Continue, M::Restart, M::Continue}},
      {4, 3, {M::Restart, M::Continue, M::None, M::None}},
      {3, 3, {M::None, M::None, M::None}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Rows * 10 + c.Parts);
    TCommandsDocument d(c.Rows, 2);
    // The number of rows differs per case, so the states are built in a loop; Merge() takes only a
    // list written out in the code.
    std::vector<M> merged(static_cast<size_t>(c.Rows), M::Continue);
    merged[0] = M::Restart;
    for (int32_t r = 0; r < c.Rows; ++r)
      d.At(r, 0)->SetVerticalMerging(merged[static_cast<size_t>(r)]);
    d.ExpectOneUndoStep(
        [&] { d.Main()->SplitTableCellsVertically(d.At(0, 0), c.Parts, 1, false); });
    EXPECT_EQ(d.States(0), c.States);
  }
}

TEST(TableMergeCommandsTest, MergingCellsMovesTheirTextsIntoTheFirst) {
  // Prepare runs before the checked step. "00" and its paragraph mark take positions 0 to 2, so
  // deleting 2 characters at 0 empties the first cell and 2 at position 3 the second. An empty
  // side leaves no blank paragraph in the merged cell, whereas cells with text each keep their
  // own: "01/11/21".
  struct TCase {
    const char* Name;
    std::function<void(TCommandsDocument&)> Prepare;
    std::function<void(TCommandsDocument&)> Edit;
    const char* Cells;
  } cases[] = {
      {"empty with full", [](auto& D) { D.Main()->DeleteContent(0, 2, false); },
       [](auto& D) { D.Main()->MergeTableCellsHorizontally(D.At(0, 0), 2); }, "[01;10|11;20|21]"},
      {"full with empty", [](auto& D) { D.Main()->DeleteContent(3, 2, false); },
       [](auto& D) { D.Main()->MergeTableCellsHorizontally(D.At(0, 0), 2); }, "[00;10|11;20|21]"},
      {"three rows", [](auto&) {},
       [](auto& D) { D.Main()->MergeTableCellsVertically(D.At(0, 1), 3); },
       "[00|01/11/21;10|;20|]"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCommandsDocument d(3, 2);
    c.Prepare(d);
    d.ExpectOneUndoStep([&] { c.Edit(d); });
    EXPECT_EQ(d.Cells(), c.Cells);
  }
  // The lower cells of a vertical merge stay in their rows and continue the first; the texts
  // compared above cannot show that.
  TCommandsDocument d(3, 2);
  d.Main()->MergeTableCellsVertically(d.At(0, 1), 3);
  EXPECT_EQ(d.States(1), (std::vector<M>{M::Restart, M::Continue, M::Continue}));
}

// Column 0 is already one merge over the three rows, yet each row's pair must be merged only once,
// leaving two cells per row. The texts are gathered row by row, left to right, and the vertical
// merge stays in place.
TEST(TableMergeCommandsTest, MergingARectangleOverAVerticalMergeMergesEachRowOnce) {
  TCommandsDocument d(3, 3);
  d.Merge(0, {M::Restart, M::Continue, M::Continue});
  auto* selection = new TdxSelectedCellsCollection;
  // The test holds its own reference across the edit and gives it up afterwards; the selection
  // must not be used after the Release.
  TdxReferencedObject::AddReference(selection);
  for (int32_t r = 0; r < 3; ++r)
    selection->AddSelectedCells(d.Table->Rows()[r], 0, 1);
  d.ExpectOneUndoStep([&] { d.Main()->MergeCells(selection); });
  TdxReferencedObject::Release(selection);
  EXPECT_EQ(d.Cells(), "[00/01/10/11/20/21|02;|12;|22]");
  EXPECT_EQ(d.States(0), (std::vector<M>{M::Restart, M::Continue, M::Continue}));
}

// The row named becomes the first of the lower table: splitting at 2 leaves rows 0 and 1 above.
// The empty paragraph keeps the two tables from being neighbours.
TEST(TableMergeCommandsTest, SplittingATableBeforeARowLeavesOneParagraphBetween) {
  TCommandsDocument d(3, 1);
  d.ExpectOneUndoStep([&] { d.Main()->SplitTable(0, 2, false); });
  EXPECT_EQ(d.Cells(), "[00;10][20]");
  EXPECT_EQ(d.Text(), "00/10//20/after");
}

TEST(TableMergeCommandsTest, ContentShiftsDownAndUpAlongAColumn) {
  {
    // The last row's text moves into a new row instead of being lost.
    TCommandsDocument d(2, 2);
    // "00" moves to row 1 and "10" to the added row 2, whose other cell is empty. Column 1 does
    // not move.
    d.ExpectOneUndoStep(
        [&] { d.Main()->InsertTableCellWithShiftToTheDown(d.At(0, 0), false, d.Server()); });
    EXPECT_EQ(d.Cells(), "[|01;00|11;10|]");
  }
  {
    // A row without a cell in the column stops the shift above the last
    // row, whose cell keeps its text and gets no copy of it below.
    TCommandsDocument d(3, 3);
    // Row 1 has lost its third cell, so the shift fills that gap: "02" lands there, and "22"
    // neither moves nor calls for a new row.
    d.Main()->DeleteTableCellWithContent(d.At(1, 2), d.Server());
    d.ExpectOneUndoStep(
        [&] { d.Main()->InsertTableCellWithShiftToTheDown(d.At(0, 2), false, d.Server()); });
    EXPECT_EQ(d.Cells(), "[00|01|;10|11|02;20|21|22]");
  }
  {
    // "01" is removed, "11" and "21" move up one row each, and the last cell is left empty. Only
    // content moves; each row keeps its two cells.
    TCommandsDocument d(3, 2);
    TdxSelectedCellsCollection selection;
    selection.AddSelectedCells(d.Table->Rows()[0], 1, 1);
    d.ExpectOneUndoStep([&] { d.Main()->DeleteTableCellsWithShiftToTheUp(&selection); });
    EXPECT_EQ(d.Cells(), "[00|11;10|21;20|]");
  }
  {
    // A row without a cell in the column ends the shift: the cell above it
    // is emptied as a last row's is.
    TCommandsDocument d(3, 3);
    // "22" lies beyond the gap in row 1 and must stay put, so the selected cell just loses its
    // "02".
    d.Main()->DeleteTableCellWithContent(d.At(1, 2), d.Server());
    TdxSelectedCellsCollection selection;
    selection.AddSelectedCells(d.Table->Rows()[0], 2, 2);
    d.ExpectOneUndoStep([&] { d.Main()->DeleteTableCellsWithShiftToTheUp(&selection); });
    EXPECT_EQ(d.Cells(), "[00|01|;10|11;20|21|22]");
  }
}

TEST(TableMergeCommandsTest, ImpossibleCountsRaiseBeforeAnyChange) {
  TCommandsDocument d(3, 2);
  d.Merge(0, {M::Restart, M::Continue, M::None});
  // A ragged last row: its cell at column 1 is missing.
  d.Table->Rows()[2]->Cells().DeleteInternal(d.At(2, 1));
  // Taken after the setup, so that one document can serve all the refused edits: each has to leave
  // it equal to this snapshot.
  const std::string before = d.Dump();
  // Among the refusals: the merge at the top of column 0 has 2 rows and cannot give 3 parts;
  // merging 3 rows down column 1 meets the row without that cell; 3 rows from row 1 would need a
  // fourth row; and a three-row table can be split before rows 0 to 2, not 3.
  const std::function<void()> edits[] = {
      [&] { d.Main()->SplitTableCellsVertically(d.At(0, 0), 0, 1, false); },
      [&] { d.Main()->SplitTableCellsVertically(d.At(0, 0), 3, 1, false); },
      [&] { d.Main()->SplitTableCellsVertically(d.At(0, 0), 2, 5, false); },
      [&] { d.Main()->SplitTableCellsHorizontally(d.At(0, 1), 0, d.Server()); },
      [&] { d.Main()->MergeTableCellsVertically(d.At(0, 1), 3); },
      [&] { d.Main()->MergeTableCellsVertically(d.At(1, 0), 3); },
      [&] { d.Main()->SplitTable(0, 3, false); },
  };
  for (size_t i = 0; i < std::size(edits); ++i) {
    SCOPED_TRACE(i);
    EXPECT_THROW(edits[i](), EdxRichEditException);
    EXPECT_EQ(d.Dump(), before);
  }
}

// Random edits of tables made ragged, spanned, merged and nested by the
// edits before them, as the callers make them: every edit succeeds and is
// one undo step that undoes and redoes to equal snapshots.
TEST(TableStructureCommandsTest, RandomEditsOfIrregularTablesSucceedAndUndo) {
  // The fixed seed makes a failing run repeatable with the same standard library. The
  // distribution's results are not prescribed by the C++ standard, so another library may draw
  // other edits.
  std::mt19937 random(777);
  // Gives 0 to ALimit - 1, and 0 for a limit of 0 or less. Each call moves the generator on, so
  // adding or removing one changes every edit drawn after it.
  auto pick = [&](int32_t ALimit) {
    return std::uniform_int_distribution<int32_t>(0, std::max(0, ALimit - 1))(random);
  };
  for (int document = 0; document < 120; ++document) {
    // Two to four rows and as many cells per row, then up to twelve edits. The steps end early
    // when the last table has been deleted.
    TCommandsDocument d(2 + pick(3), 2 + pick(3));
    std::string done;
    for (int step = 0; step < 12 && d.Main()->Tables()->Count() > 0; ++step) {
      // Looked up anew in each step, nested tables included: an earlier edit may have removed a
      // table, row or cell, so no pointer is carried over, d.Table among them.
      TdxTable* table = d.Main()->Tables()->GetTable(pick(d.Main()->Tables()->Count()));
      const int32_t r = pick(table->Rows().Count());
      TdxTableRow* row = table->Rows()[r];
      const int32_t c = pick(row->Cells().Count());
      TdxTableCell* cell = row->Cells()[c];
      TdxTableRow* next = r + 1 < table->Rows().Count() ? table->Rows()[r + 1] : nullptr;
      // The limit must match the number of entries in the array below. An entry beyond it would
      // never be drawn, and a larger limit would index past the end.
      const int action = pick(16);
      // Shown with any failure as the path so far: "3@1,0 " is action 3 on row 1, cell 0. Edits
      // that turn out to do nothing are listed too.
      done += std::to_string(action) + "@" + std::to_string(r) + "," + std::to_string(c) + " ";
      SCOPED_TRACE(done);
      TdxSelectedCellsCollection one;
      one.AddSelectedCells(row, c, c);
      // All the edits are built in each step but just one runs, so a pick() inside an entry draws
      // a number only when that entry is chosen.
      const std::function<void()> edits[] = {
          [&] { d.Main()->InsertTableRowAbove(row, false); },
          [&] { d.Main()->InsertTableRowBelow(row, false); },
          [&] { d.Main()->InsertColumnToTheLeft(cell, false); },
          [&] { d.Main()->InsertColumnToTheRight(cell, false); },
          [&] { d.Main()->InsertTableCellToTheLeft(cell, false, d.Server()); },
          [&] { d.Main()->InsertTableCellToTheRight(cell, false, d.Server()); },
          [&] { d.Main()->InsertTableCellWithShiftToTheDown(cell, false, d.Server()); },
          // A row's only cell goes with its row (the callers' rule).
          [&] {
            if (row->Cells().Count() > 1)
              d.Main()->DeleteTableCellWithContent(cell, d.Server());
            else
              d.Main()->DeleteTableRowWithContent(row);
          },
          [&] { d.Main()->DeleteTableCellsWithShiftToTheUp(&one); },
          [&] { d.Main()->SplitTableCellsHorizontally(cell, 2 + pick(2), d.Server()); },
          [&] {
            // Cells of a vertical merge merge with their whole group (MergeCells).
            if (c + 1 < row->Cells().Count() && cell->VerticalMerging() == TdxMergingState::None &&
                row->Cells()[c + 1]->VerticalMerging() == TdxMergingState::None)
              d.Main()->MergeTableCellsHorizontally(cell, cell->ColumnSpan() +
                                                              row->Cells()[c + 1]->ColumnSpan());
          },
          [&] { d.Main()->DeleteTableColumns(&one, d.Server()); },
          [&] {
            // Nesting stops once the document has four tables, which keeps the growth in check.
            // The position is the start of the chosen cell, so the new table is nested in it.
            if (d.Main()->Tables()->Count() < 4)
              d.Main()->InsertTable(
                  d.Main()->Paragraphs()->GetItem(cell->StartParagraphIndex())->LogPosition(),
                  1 + pick(2), 2);
          },
          [&] {
            // Only where the row below has a cell of the same place.
            TdxTableCell* below =
                next ? TdxTableCellVerticalBorderCalculator::GetCellByStartColumnIndex(
                           next, cell->GetStartColumnIndexConsiderRowGrid(), false)
                     : nullptr;
            // The lookup may answer a cell that only covers the place, so its start is compared
            // again. Start and span must both match, because a vertical merge needs its cells to
            // lie exactly below each other in the grid.
            if (below &&
                below->GetStartColumnIndexConsiderRowGrid() ==
                    cell->GetStartColumnIndexConsiderRowGrid() &&
                below->ColumnSpan() == cell->ColumnSpan())
              d.Main()->MergeTableCellsVertically(cell, 2);
          },
          [&] {
            // A cell outside any merge has just one row to divide.
            if (cell->VerticalMerging() == TdxMergingState::None)
              d.Main()->SplitTableCellsVertically(cell, 2 + pick(2), 1, false);
          },
          [&] { d.Main()->SplitTable(table->Index(), r, false); },
      };
      const std::string before = d.Dump();
      const int32_t steps = d.History()->Count();
      // Fatal here and for the two snapshots below, since the later steps would otherwise build on
      // a document already known to be wrong.
      ASSERT_NO_THROW(edits[action]());
      // An edit whose own condition was not met records nothing, so there is no step to undo.
      if (d.History()->Count() == steps)
        continue;
      EXPECT_EQ(d.History()->Count(), steps + 1);
      const std::string after = d.Dump();
      d.History()->Undo();
      ASSERT_EQ(d.Dump(), before);
      // The next step goes on from the redone document, so faults in a redo can also surface in
      // later edits.
      d.History()->Redo();
      ASSERT_EQ(d.Dump(), after);
    }
  }
}

} // namespace
} // namespace zendrel
