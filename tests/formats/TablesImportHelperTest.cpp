#include "formats/TablesImportHelper.h"

#include <gtest/gtest.h>

#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "formats/DocumentModelExporter.h"
#include "platform/core/Construct.h"
#include "platform/core/ReaderLimits.h"

namespace zendrel {
namespace {

class TestTablesImportHelper : public TdxTablesImportHelper {
public:
  using TdxTablesImportHelper::TdxTablesImportHelper;

protected:
  std::unique_ptr<TdxImportedTableInfo> CreateTableInfo(TdxTable* ATable) override {
    return std::make_unique<TdxImportedTableInfo>(ATable);
  }
  // Each cell over a paragraph of its own, as a reader's current paragraph.
  TdxTableCell* CreateCell(TdxTableRow* ARow) override {
    TdxTableCell* cell = ARow->AddCell();
    InitializeTableCell(cell, NextParagraph, NextParagraph);
    ++NextParagraph;
    return cell;
  }

public:
  int32_t NextParagraph = 0;
};

class TablesImportHelperTest : public ::testing::Test {
protected:
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TestTablesImportHelper Helper{Model->MainPieceTable()};

  void SetUp() override {
    Model->MainPieceTable()->InsertPlainText(0, u"\r\r\r\r\r\r\r\r\r", false);
  }

  // A reader's cell at the current column of the current row.
  TdxTableCell* ReadCell(int32_t ARowSpan, int32_t AColumnSpan) {
    TdxTableCell* cell = Helper.Table()->LastRow()->AddCell();
    Helper.InitializeTableCell(cell, Helper.NextParagraph, Helper.NextParagraph);
    ++Helper.NextParagraph;
    cell->SetColumnSpan(AColumnSpan);
    if (Helper.Table()->Rows().Count() == 1)
      Helper.AddCellToSpanCollection(ARowSpan, AColumnSpan);
    else
      Helper.UpdateFirstRowSpanCollection(ARowSpan, AColumnSpan);
    return cell;
  }
};

TEST_F(TablesImportHelperTest, ARowSpanAddsContinueCellsWithTheRestartingCellsProperties) {
  TdxTable* table = Helper.CreateTable(nullptr);
  Helper.CreateNewRow();
  TdxTableCell* merged = ReadCell(3, 1);
  merged->SetVerticalMerging(TdxMergingState::Restart);
  merged->Properties()->SetBackgroundColor(0xFF336699);
  ReadCell(1, 1);
  for (int32_t row = 1; row < 4; ++row) {
    Helper.CreateNewRow();
    ReadCell(1, 1);
  }
  const auto& rows = table->Rows();
  ASSERT_EQ(rows.Count(), 4);
  for (int32_t row : {1, 2}) {
    ASSERT_EQ(rows[row]->Cells().Count(), 2) << row;
    TdxTableCell* covered = rows[row]->Cells()[0];
    EXPECT_EQ(covered->VerticalMerging(), TdxMergingState::Continue) << row;
    EXPECT_EQ(covered->Properties()->BackgroundColor(), 0xFF336699u) << row;
  }
  // The merge is over: the fourth row has only the reader's cell there.
  EXPECT_EQ(rows[3]->Cells().Count(), 1);
  // The writers' view of the finished table: the restarting cell spans
  // three rows, the cells it covers none, the others one.
  const TdxTableInfo info(table);
  EXPECT_EQ(info.GetRowSpan(merged), 3);
  EXPECT_EQ(info.GetRowSpan(rows[1]->Cells()[0]), 0);
  EXPECT_EQ(info.GetRowSpan(rows[0]->Cells()[1]), 1);
  EXPECT_EQ(info.GetRowSpan(rows[3]->Cells()[0]), 1);
}

// The stack of tables being read: the top-level one stays at the bottom
// while nested tables come and go.
TEST_F(TablesImportHelperTest, NestedTablesStackOverTheTopLevelOne) {
  EXPECT_EQ(Helper.TableStackCount(), 0);
  EXPECT_EQ(Helper.GetTopLevelTableInfo(), nullptr);
  TdxTable* outer = Helper.CreateTable(nullptr);
  Helper.CreateNewRow();
  TdxTableCell* parent = ReadCell(1, 1);
  TdxTable* inner = Helper.CreateTable(parent);
  EXPECT_EQ(Helper.TableStackCount(), 2);
  EXPECT_EQ(Helper.Table(), inner);
  ASSERT_NE(Helper.GetTopLevelTableInfo(), nullptr);
  EXPECT_EQ(Helper.GetTopLevelTableInfo()->Table(), outer);
  Helper.PopTable();
  EXPECT_EQ(Helper.TableStackCount(), 1);
  EXPECT_EQ(Helper.GetTopLevelTableInfo()->Table(), outer);
  Helper.PopTable();
  EXPECT_EQ(Helper.TableStackCount(), 0);
  EXPECT_EQ(Helper.GetTopLevelTableInfo(), nullptr);
}

// A row begun for cells that never came is taken away, and the next cell
// is read at the first column again; a row with cells stays.
TEST_F(TablesImportHelperTest, AnEmptyLastRowIsRemoved) {
  TdxTable* table = Helper.CreateTable(nullptr);
  Helper.CreateNewRow();
  ReadCell(1, 1);
  Helper.RemoveEmptyRow();
  EXPECT_EQ(table->Rows().Count(), 1);
  Helper.CreateNewRow();
  Helper.TableInfo()->SetColumnIndex(3);
  Helper.RemoveEmptyRow();
  EXPECT_EQ(table->Rows().Count(), 1);
  EXPECT_EQ(Helper.TableInfo()->ColumnIndex(), 0);
  EXPECT_EQ(table->LastRow()->Cells().Count(), 1);
}

// Guards against a file that asks for huge spans: they are capped, and the
// search for the restarting cell walks up without recursing per row.
TEST_F(TablesImportHelperTest, SpansFromAFileAreCapped) {
  Helper.CreateTable(nullptr);
  Helper.CreateNewRow();
  ReadCell(2000000000, 1);
  ReadCell(1, 2000000000);
  EXPECT_EQ(Helper.TableInfo()->CellsRowSpanCollection().size(), 1u + ReaderLimits::TableSpan);
  EXPECT_EQ(Helper.TableInfo()->CellsRowSpanCollection()[0], ReaderLimits::TableSpan);
  Helper.ExpandSpanCollection(1, 2000000000);
  EXPECT_LE(Helper.TableInfo()->CellsRowSpanCollection().size(), 2u * ReaderLimits::TableSpan + 1);
}

TEST_F(TablesImportHelperTest, ATableWithoutCellsIsDropped) {
  Helper.CreateTable(nullptr);
  Helper.CreateNewRow();
  EXPECT_EQ(Model->MainPieceTable()->Tables()->Count(), 1);
  Helper.FinalizeTableCreation();
  EXPECT_EQ(Model->MainPieceTable()->Tables()->Count(), 0);
  EXPECT_FALSE(Helper.IsInTable());
}

TEST_F(TablesImportHelperTest, AShortRowIsWidenedToTheNearestColumnAndFilledWithGridAfter) {
  TdxTable* table = Helper.CreateTable(nullptr);
  Helper.CreateNewRow();
  ReadCell(1, 2);
  ReadCell(1, 1);
  Helper.CreateNewRow();
  ReadCell(1, 1);
  Helper.FinalizeTableCreation();
  const auto end = [](TdxTableRow* ARow) {
    int32_t result = ARow->GridBefore() + ARow->GridAfter();
    for (int32_t i = 0; i < ARow->Cells().Count(); ++i)
      result += ARow->Cells()[i]->ColumnSpan();
    return result;
  };
  ASSERT_EQ(table->Rows().Count(), 2);
  TdxTableRow* shortRow = table->Rows()[1];
  // It ended at column 1; the nearest column another row ends a cell on is 2.
  EXPECT_EQ(shortRow->LastCell()->ColumnSpan(), 2);
  EXPECT_EQ(shortRow->GridAfter(), 1);
  EXPECT_EQ(end(shortRow), end(table->Rows()[0]));
}

} // namespace
} // namespace zendrel
