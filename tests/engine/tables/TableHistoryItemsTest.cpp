// The undo items of table structure: each executes, undoes and redoes to the
// same model snapshots, keeps the very objects it took out, and refuses an
// index that no longer addresses anything.
#include "engine/tables/TableHistoryItems.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/model/DocumentHistory.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/tables/TableSelectionCommandBases.h"
#include "tests/engine/TestErrors.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"
#include "tests/engine/tables/TableObjectsTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;

// Eight paragraphs; a 2 x 2 table over paragraphs 0-3.
class TTableHistoryDocument : public TTableObjectsDocument {
public:
  // Each cell takes one paragraph in row order, so Cell(0, 1) holds paragraph 1 and Cell(1, 0)
  // holds paragraph 2. Paragraphs 4 to 7 stay outside the table, free for cases that need plain
  // text, and the table itself gets index 0.
  TTableHistoryDocument() : TTableObjectsDocument(8) { Table = Cells()->CreateTableCore(0, 2, 2); }

  // Adds the item to the history and executes it inside an update.
  template <class TItem>
  TItem* Run(std::unique_ptr<TItem> AItem) {
    // The raw pointer is read before the move empties AItem. From then on the history holds the
    // item, so the returned pointer is for inspection and is good only as long as the history
    // keeps the item.
    TItem* item = AItem.get();
    Model->BeginUpdate();
    History()->Add(std::move(AItem));
    item->Execute();
    Model->EndUpdate();
    return item;
  }
  TdxDocumentHistory* History() const { return Model->History(); }
  std::string Dump() const { return DumpModel(*Model); }

  // Borrowed from the model. A test that takes the table out with RemoveTable has to free it
  // itself.
  TdxTable* Table;
};

using TMakeItem = std::function<void(TTableHistoryDocument&)>;

// Binds an item's arguments before any document exists. They are captured by value, and the piece
// table is added when the action runs, so this suits items described by plain numbers. Items that
// need a row, a cell or the table pointer use a lambda that looks it up in D.
template <class TItem, class... TArgs>
TMakeItem Make(TArgs... AArgs) {
  return [=](TTableHistoryDocument& D) { D.Run(std::make_unique<TItem>(D.Main(), AArgs...)); };
}

// Each case starts from its own document, takes a dump on either side of the action and then
// replays the history against those two dumps.
TEST(TableHistoryItemsTest, EachItemUndoesAndRedoesToEqualSnapshots) {
  struct TCase {
    const char* Name;
    TMakeItem Action;
    // Runs before the first dump, so what it prepares belongs to the state that undo must return
    // to. Cases without preparation keep this empty default.
    TMakeItem Setup = [](auto&) {};
  } cases[] = {
      {"create empty table",
       [](auto& D) { D.Run(std::make_unique<TdxCreateEmptyTableHistoryItem>(D.Main(), nullptr)); }},
      {"create table", Make<TdxCreateTableHistoryItem>(4, 2, 2)},
      {"delete table",
       [](auto& D) { D.Run(std::make_unique<TdxDeleteTableHistoryItem>(D.Main(), D.Table)); }},
      {"delete table from collection",
       [](auto& D) {
         D.Run(std::make_unique<TdxDeleteTableFromTableCollectionHistoryItem>(D.Main(), D.Table));
       }},
      {"insert empty row",
       [](auto& D) {
         D.Run(std::make_unique<TdxInsertEmptyTableRowHistoryItem>(D.Main(), D.Table, 1));
       }},
      {"delete row",
       [](auto& D) {
         auto item = std::make_unique<TdxDeleteTableRowHistoryItem>(D.Main(), 0, 1);
         item->SetRunIndex(D.Table->Rows()[1]->FirstRunIndex());
         D.Run(std::move(item));
       }},
      {"insert empty cell",
       [](auto& D) {
         // Index 2 is one past the row's two cells, so the new cell is appended. Its start and end
         // are both paragraph 4, the first one behind the table.
         D.Run(std::make_unique<TdxInsertEmptyTableCellHistoryItem>(D.Main(), D.Table->Rows()[1], 2,
                                                                    4, 4));
       }},
      {"delete empty cell", Make<TdxDeleteEmptyTableCellHistoryItem>(0, 0, 1)},
      {"convert paragraphs into a row",
       [](auto& D) {
         // The setup has appended a row without cells, which LastRow() finds here. Starting at
         // paragraph 4 with a count of 3, the item gives it three cells over paragraphs 4, 5 and
         // 6.
         D.Run(std::make_unique<TdxConvertParagraphsIntoTableRowHistoryItem>(
             D.Main(), D.Table->LastRow(), 4, 3));
       },
       [](auto& D) { D.Table->AddRow(); }},
      {"cell start",
       [](auto& D) {
         // Cell(1, 1) covers paragraph 3, so a start of 2 really moves its lower bound. The next
         // case moves the upper bound in the same way, from 3 to 5.
         D.Run(std::make_unique<TdxChangeCellStartParagraphIndexHistoryItem>(
             D.Main(), D.Cell(D.Table, 1, 1), 2));
       }},
      {"cell end",
       [](auto& D) {
         D.Run(std::make_unique<TdxChangeCellEndParagraphIndexHistoryItem>(
             D.Main(), D.Cell(D.Table, 1, 1), 5));
       }},
      {"move row to other table",
       [](auto& D) {
         // Table 1 is the one-cell table that the setup puts on paragraph 5. The second row of
         // table 0 moves there.
         D.Run(std::make_unique<TdxMoveTableRowToOtherTableHistoryItem>(
             D.Main(), D.Tables()->GetTable(1), D.Table->Rows()[1]));
       },
       [](auto& D) { D.Cells()->CreateTableCore(5, 1, 1); }},
      {"table style", [](auto& D) { D.Table->SetStyleIndex(1); }},
      {"cell style", [](auto& D) { D.Cell(D.Table, 1, 0)->SetStyleIndex(1); }},
      {"cell properties",
       [](auto& D) {
         // The property setter creates its own history item, so this case goes without Run and
         // opens the update itself.
         D.Model->BeginUpdate();
         D.Cell(D.Table, 0, 1)->SetColumnSpan(3);
         D.Model->EndUpdate();
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTableHistoryDocument d;
    c.Setup(d);
    const std::string before = d.Dump();
    c.Action(d);
    const std::string after = d.Dump();
    // Guards the comparisons below: if the dump did not show the change, undo and redo would match
    // their snapshots without proving anything.
    EXPECT_NE(before, after);
    // The second round replays an item that has already been undone and redone once, which catches
    // state that the first replay leaves behind.
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(d.History()->CanUndo());
      d.History()->Undo();
      EXPECT_EQ(d.Dump(), before);
      d.History()->Redo();
      EXPECT_EQ(d.Dump(), after);
    }
    // Undone once more, the history's end frees what the items own.
    d.History()->Undo();
  }
}

// Equal dumps cannot tell a rebuilt object from the original one, so these blocks compare
// pointers. Other items and callers may still hold those pointers, so a replay has to bring back
// the same tables, rows and cells.
TEST(TableHistoryItemsTest, ReplayedItemsKeepTheirObjects) {
  {
    // A redone empty table is the same object at its old index.
    TTableHistoryDocument d;
    // The parent cell makes the new table a nested one, hence level 1. It gets index 1 because the
    // outer table already has index 0.
    auto* item =
        d.Run(std::make_unique<TdxCreateEmptyTableHistoryItem>(d.Main(), d.Cell(d.Table, 0, 0)));
    TdxTable* table = item->Table();
    EXPECT_EQ(table->NestedLevel(), 1);
    EXPECT_EQ(item->InsertedTableIndex(), 1);
    d.History()->Undo();
    // While undone, the item reports -1, and the collection is back to the outer table alone.
    EXPECT_EQ(item->InsertedTableIndex(), -1);
    EXPECT_EQ(d.Tables()->Count(), 1);
    d.History()->Redo();
    EXPECT_EQ(d.Tables()->GetTable(1), table);
    EXPECT_EQ(table->Index(), 1);
  }
  {
    // An undone row deletion puts the very row back, with its cells.
    TTableHistoryDocument d;
    TdxTableRow* row = d.Table->Rows()[1];
    TdxTableCell* cell = d.Cell(d.Table, 1, 0);
    // The arguments are table 0, row 1. The row leaves the table but stays alive in the item, so
    // `row` and `cell` can still be compared after the undo.
    auto* item = d.Run(std::make_unique<TdxDeleteTableRowHistoryItem>(d.Main(), 0, 1));
    EXPECT_EQ(item->DeletedRow(), row);
    EXPECT_EQ(d.Table->Rows().Count(), 1);
    d.History()->Undo();
    EXPECT_EQ(d.Table->Rows()[1], row);
    EXPECT_EQ(row->Cells()[0], cell);
    // The way from paragraph to cell is kept apart from the row's list, so it is checked as well:
    // paragraph 2 must lead to the restored cell.
    EXPECT_EQ(d.Main()->Paragraphs()->GetItem(2)->GetCellCore(), cell);
  }
  {
    // A converted row's redo reuses its cells.
    TTableHistoryDocument d;
    TdxTableRow* row = d.Table->AddRow();
    d.Run(std::make_unique<TdxConvertParagraphsIntoTableRowHistoryItem>(d.Main(), row, 4, 3));
    // The pointers are copied now because the undo empties the row's own list. After the redo, the
    // copies show whether the same three cells came back, in order, over paragraphs 4, 5 and 6.
    const TdxTableCellList cells{row->Cells()[0], row->Cells()[1], row->Cells()[2]};
    d.History()->Undo();
    EXPECT_EQ(row->Cells().Count(), 0);
    EXPECT_EQ(d.Main()->Paragraphs()->GetItem(4)->GetCellCore(), nullptr);
    d.History()->Redo();
    ASSERT_EQ(row->Cells().Count(), 3);
    for (int32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(row->Cells()[i], cells[static_cast<size_t>(i)]);
      EXPECT_EQ(row->Cells()[i]->StartParagraphIndex(), 4 + i);
    }
  }
  {
    // A moved row outlives its old table.
    TTableHistoryDocument d;
    TdxTable* target = d.Cells()->CreateTableCore(5, 1, 1);
    TdxTableRow* row = d.Table->Rows()[1];
    d.Run(std::make_unique<TdxMoveTableRowToOtherTableHistoryItem>(d.Main(), target, row));
    EXPECT_EQ(row->Table(), target);
    EXPECT_EQ(target->Rows().Count(), 2);
    // The item is dropped first, so that nothing in the history still refers to the old table.
    // RemoveTable hands the table to the caller, and deleting it must not take along the row that
    // now belongs to `target`.
    d.History()->Clear();
    d.Cells()->RemoveTable(d.Table);
    delete d.Table;
    EXPECT_EQ(target->LastRow(), row);
    EXPECT_EQ(row->Cells().Count(), 2);
    EXPECT_EQ(row->LastCell()->IndexInRow(), 1);
  }
}

// A selection may point at the very cell that an item deletes. The deletion has to update the
// selection too, or it would go on referring to a cell that is no longer in the table.
TEST(TableHistoryItemsTest, DeletingTheOnlySelectedCellMovesTheSelectionStart) {
  TTableHistoryDocument d;
  TdxSelection* selection = d.Model->Selection();
  TdxTableCell* cell = d.Cell(d.Table, 0, 1);
  const int32_t position = d.Main()->Paragraphs()->GetItem(1)->LogPosition();
  // The position is the start of paragraph 1, which lies in Cell(0, 1), so the selection begins
  // with exactly that cell.
  selection->SetStartCell(position);
  auto* cells = dynamic_cast<TdxSelectedCellsCollection*>(selection->SelectedCells());
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->FirstSelectedCell(), cell);
  // The arguments are table, row and cell index. The selection is read anew afterwards, since the
  // deletion changes what SelectedCells() returns and the earlier `cells` must not be used again.
  d.Run(std::make_unique<TdxDeleteEmptyTableCellHistoryItem>(d.Main(), 0, 0, 1));
  // The paragraph is in no cell any more: the table selection only begins
  // there.
  auto* start = dynamic_cast<TdxStartSelectedCellInTable*>(selection->SelectedCells());
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->OriginalStartLogPosition(), position);
  EXPECT_EQ(start->FirstSelectedCell(), nullptr);
}

// With a selection spanning two rows the collection survives the deletion, and just the interval
// of the affected row is adjusted. An interval may run backwards: from 1 to 0, deleting cell 1
// gives 0 and 0, as it does from 0 to 1.
TEST(TableHistoryItemsTest, DeletingACellNarrowsTheSelectedIntervalOfItsRow) {
  struct TCase {
    int32_t Start, End, Deleted;
    int32_t NewStart, NewEnd; // -1: the interval is gone
  } cases[] = {{0, 1, 1, 0, 0}, {1, 0, 1, 0, 0}, {0, 1, 0, 1, 1}, {1, 0, 0, 1, 1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Deleted);
    TTableHistoryDocument d;
    TdxSelection* selection = d.Model->Selection();
    auto* cells = new TdxSelectedCellsCollection();
    cells->AddSelectedCells(d.Table->Rows()[0], c.Start, c.End);
    cells->AddSelectedCells(d.Table->Rows()[1], 0, 1);
    selection->SetSelectedCells(cells);
    d.Run(std::make_unique<TdxDeleteEmptyTableCellHistoryItem>(d.Main(), 0, 0, c.Deleted));
    // The same collection object must still be in place, otherwise the reads through `cells` below
    // would go to an object that the selection has let go.
    ASSERT_EQ(selection->SelectedCells(), cells);
    EXPECT_EQ(cells->GetItem(0)->StartCellIndex(), c.NewStart);
    EXPECT_EQ(cells->GetItem(0)->EndCellIndex(), c.NewEnd);
    EXPECT_EQ(cells->GetItem(1)->EndCellIndex(), 1);
  }
}

// Regression: the items trusted their stored indexes and read past the ends
// of the lists once the structure had changed behind the history.
TEST(TableHistoryItemsTest, AStaleIndexRaisesTheInternalErrorAndClearsTheHistory) {
  struct TCase {
    const char* Name;
    TMakeItem Action;
    // Runs between the action and the undo. It changes the structure with direct calls that leave
    // no item in the history, so the index stored in the item goes stale.
    std::function<void(TTableHistoryDocument&)> Break;
  } cases[] = {
      {"deleted row",
       [](auto& D) { D.Run(std::make_unique<TdxDeleteTableRowHistoryItem>(D.Main(), 0, 1)); },
       [](auto& D) { D.Table->Rows().DeleteRowCore(0); }},
      {"deleted cell", Make<TdxDeleteEmptyTableCellHistoryItem>(0, 1, 1),
       [](auto& D) { D.Table->Rows().DeleteRowCore(1); }},
      {"cell start",
       [](auto& D) {
         D.Run(std::make_unique<TdxChangeCellStartParagraphIndexHistoryItem>(
             D.Main(), D.Cell(D.Table, 1, 1), 2));
       },
       [](auto& D) {
         // The cell is released from the manager and then taken out of its row. The row keeps one
         // cell, so cell index 1 lies past its end.
         TdxTableCell* cell = D.Cell(D.Table, 1, 1);
         D.Cells()->RemoveTableCell(cell);
         D.Table->Rows()[1]->Cells().DeleteInternal(cell);
       }},
      {"inserted row",
       [](auto& D) {
         // The new row gets index 2 as the third row. Once the break removes row 0, two rows
         // remain and index 2 is out of range.
         D.Run(std::make_unique<TdxInsertEmptyTableRowHistoryItem>(D.Main(), D.Table, 2));
       },
       [](auto& D) { D.Table->Rows().DeleteRowCore(0); }},
      {"empty table",
       [](auto& D) { D.Run(std::make_unique<TdxCreateEmptyTableHistoryItem>(D.Main(), nullptr)); },
       [](auto& D) { D.Cells()->CreateTableCore(6, 1, 1); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTableHistoryDocument d;
    c.Action(d);
    c.Break(d);
    EXPECT_EQ(MessageOf<TdxInternalException>([&] { d.History()->Undo(); }),
              u"An internal error occurred");
    // After a failed undo neither direction is offered, because the remaining items describe a
    // structure that the model no longer has.
    EXPECT_FALSE(d.History()->CanUndo());
    EXPECT_FALSE(d.History()->CanRedo());
  }
}

// Records what a selection command was given.
struct TSelectCall {
  // Compared by address: a call matches if it was given the table's own row collection. Start and
  // End are kept in the order in which they arrived.
  TdxTableRowCollection* Rows;
  int32_t Start, End;
  bool operator==(const TSelectCall&) const = default;
};

// One recorder serves both command bases. It notes the arguments instead of selecting anything,
// and the vector it writes to must outlive it.
template <class TBase>
class TRecordingSelectCommand : public TBase {
public:
  explicit TRecordingSelectCommand(std::vector<TSelectCall>* ACalls) : FCalls(ACalls) {}
  void ChangeSelection(TdxSelection*) override {
    // The choice is made at compile time because each base offers just its own accessors, and the
    // discarded branch is not instantiated. The this-> is needed because the names come from a
    // dependent base.
    if constexpr (std::is_same_v<TBase, TdxSelectTableRowCommandBase>)
      FCalls->push_back({this->Rows(), this->StartRowIndex(), this->EndRowIndex()});
    else
      FCalls->push_back({this->Rows(), this->StartColumnIndex(), this->EndColumnIndex()});
  }

private:
  std::vector<TSelectCall>* FCalls;
};

TEST(TableHistoryItemsTest, SelectionItemsSelectAgainOnRedoOnly) {
  TTableHistoryDocument d;
  std::vector<TSelectCall> calls;
  // The factory outlives this test's scope while its lambda refers to the local `calls`, so both
  // factories are reset below before the vector goes away.
  TdxSelectTableRowCommandBase::RegisterFactory([&](IdxRichEditControl*) {
    return std::make_unique<TRecordingSelectCommand<TdxSelectTableRowCommandBase>>(&calls);
  });
  TdxSelectTableColumnsCommandBase::RegisterFactory([&](IdxRichEditControl*) {
    return std::make_unique<TRecordingSelectCommand<TdxSelectTableColumnsCommandBase>>(&calls);
  });
  auto rows = std::make_unique<TdxSelectTableRowHistoryItem>(d.Main());
  rows->SetTableIndex(0);
  // Start lies after end on purpose: the command must receive 1 and 0 as given, not sorted.
  rows->SetStartRowIndex(1);
  rows->SetEndRowIndex(0);
  d.Run(std::move(rows));
  auto columns = std::make_unique<TdxSelectTableColumnsHistoryItem>(d.Main());
  columns->SetTableIndex(0);
  columns->SetStartColumnIndex(0);
  columns->SetEndColumnIndex(1);
  d.Run(std::move(columns));
  // Two executions have made two calls. Both undos must add none, so the count is still 2
  // afterwards.
  d.History()->Undo();
  d.History()->Undo();
  EXPECT_EQ(calls.size(), 2u);
  // Redo begins with the older item, so the third call repeats the row selection with 1 and 0.
  d.History()->Redo();
  TdxTableRowCollection* tableRows = &d.Table->Rows();
  EXPECT_EQ(calls,
            (std::vector<TSelectCall>{{tableRows, 1, 0}, {tableRows, 0, 1}, {tableRows, 1, 0}}));
  TdxSelectTableRowCommandBase::RegisterFactory(nullptr);
  TdxSelectTableColumnsCommandBase::RegisterFactory(nullptr);
  // Without a control's commands the redo says so.
  EXPECT_EQ(MessageOf<Exception>([&] { d.History()->Redo(); }),
            u"Method TdxSelectTableColumnsCommandBase.Create is not implemented");
}

TEST(TableHistoryItemsTest, CellPropertiesAreFoundAgainByParagraphAndLevel) {
  TTableHistoryDocument d;
  TTableHistoryDocument stale;
  TdxTableCell* cell = d.Cell(d.Table, 1, 1);
  // The use mask of the cell's properties is what the item sets.
  auto setNoWrap = [](TTableHistoryDocument& ADoc, TdxTableCell* ACell) {
    ADoc.Model->BeginUpdate();
    ACell->Properties()->SetNoWrap(true);
    ADoc.Model->EndUpdate();
  };
  setNoWrap(d, cell);
  // A row inserted above moves the cell's row but not its paragraph.
  d.Table->Rows().AddRowCore(0, std::make_unique<TdxTableRow>(d.Table));
  // The cell now sits in row 2 instead of row 1, so a stored row index would miss it. Its
  // paragraph 3 and nesting level 0 still lead to it.
  d.History()->Undo();
  EXPECT_FALSE(cell->Properties()->UseNoWrap());
  d.History()->Redo();
  EXPECT_TRUE(cell->Properties()->UseNoWrap());

  // A paragraph no longer in a cell of that level is refused.
  setNoWrap(stale, stale.Cell(stale.Table, 0, 0));
  stale.Cells()->RemoveTable(stale.Table);
  // RemoveTable leaves the table to the caller. Being declared after `stale`, this pointer frees
  // the table while its model still exists.
  std::unique_ptr<TdxTable> removed(stale.Table);
  EXPECT_EQ(MessageOf<TdxInternalException>([&] { stale.History()->Undo(); }),
            u"An internal error occurred");
  EXPECT_FALSE(stale.History()->CanRedo());
}

// The constructors themselves check their arguments, so a bad item fails before it can reach the
// history. The message names the offending parameter.
TEST(TableHistoryItemsTest, BadArgumentsAreRefusedWhenTheItemIsMade) {
  TTableHistoryDocument d;
  TdxTableRow* row = d.Table->Rows()[0];
  EXPECT_EQ(MessageOf([&] { TdxInsertEmptyTableCellHistoryItem(d.Main(), row, 0, -1, 2); }),
            u"'-1' is not a valid value for 'start'");
  EXPECT_EQ(MessageOf([&] { TdxInsertEmptyTableCellHistoryItem(d.Main(), row, 0, 2, -3); }),
            u"'-3' is not a valid value for 'end'");
  EXPECT_EQ(MessageOf([&] { TdxTableCellPropertiesChangedHistoryItem(d.Main(), -2, 0); }),
            u"'-2' is not a valid value for 'firstCellParagraphIndex'");
  // Table index 1 addresses nothing, as the document has table 0 alone. An index that misses the
  // structure raises the internal error instead of an argument message.
  EXPECT_EQ(MessageOf<TdxInternalException>([&] { TdxDeleteTableRowHistoryItem(d.Main(), 1, 0); }),
            u"An internal error occurred");
}

} // namespace
} // namespace zendrel
