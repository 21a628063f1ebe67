// The undo items of table structure: tables created and deleted, rows and
// cells inserted and deleted, paragraphs turned into a row, a row moved to
// another table, a cell's paragraph range changed, table rows or columns
// selected again. Where the structure around them may change, the items
// address tables, rows and cells by index and look them up at every replay;
// an index that no longer addresses anything raises the internal error, and
// the history then clears.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/SimplePieceTable.h"

namespace zendrel {

class IdxRichEditControl;
class TdxDocumentModel;
class TdxPieceTable;
class TdxTable;
class TdxTableCell;
class TdxTableRow;

class TdxCustomTableHistoryItem : public TdxRichEditHistoryItem {
public:
  explicit TdxCustomTableHistoryItem(TdxPieceTable* APieceTable);

  TdxPieceTable* PieceTable() const;
  TdxDocumentModel* DocumentModel() const;

protected:
  TdxTable* TableAt(int32_t ATableIndex) const;
  static TdxTableRow* RowAt(TdxTable* ATable, int32_t ARowIndex);
  static TdxTableCell* CellAt(TdxTableRow* ARow, int32_t ACellIndex);
  // Forgets the cached formatting of the table from the row on.
  static void ResetFromRow(TdxTable* ATable, int32_t ARowIndex);
  // A cell in or out changes the column types of its own row only.
  static void ResetRow(TdxTable* ATable, int32_t ARowIndex);
};

// A new table without rows, created with the item and owned by it while it
// is not in the piece table's tables.
class TdxCreateEmptyTableHistoryItem : public TdxCustomTableHistoryItem {
public:
  TdxCreateEmptyTableHistoryItem(TdxPieceTable* APieceTable, TdxTableCell* ASourceCell);
  ~TdxCreateEmptyTableHistoryItem() override;

  TdxTable* Table() const { return FTable; }
  int32_t InsertedTableIndex() const { return FInsertedTableIndex; }

protected:
  void RedoCore() override;
  void UndoCore() override;

private:
  TdxTable* FTable;
  int32_t FInsertedTableIndex = -1;
};

// A table whose cells take one paragraph each from the first paragraph on.
class TdxCreateTableHistoryItem : public TdxCustomTableHistoryItem {
public:
  TdxCreateTableHistoryItem(TdxPieceTable* APieceTable, int32_t AFirstParagraphIndex,
                            int32_t ARowCount, int32_t ACellCount);
  ~TdxCreateTableHistoryItem() override;

  TdxTable* Table() const { return FTable; }
  void Execute() override;

protected:
  void RedoCore() override;
  void UndoCore() override;

private:
  int32_t FFirstParagraphIndex;
  int32_t FRowCount;
  int32_t FCellCount;
  TdxTable* FTable = nullptr;
  bool FOwnTable = false;
};

class TdxDeleteTableHistoryItem : public TdxCustomTableHistoryItem {
public:
  TdxDeleteTableHistoryItem(TdxPieceTable* APieceTable, TdxTable* ADeletedTable);
  ~TdxDeleteTableHistoryItem() override;

  TdxTable* DeletedTable() const { return FDeletedTable; }

protected:
  void RedoCore() override;
  void UndoCore() override;

private:
  TdxTable* FDeletedTable;
  bool FOwnDeletedTable = false;
};

// Takes the table out of the collection only; its cells stay registered.
class TdxDeleteTableFromTableCollectionHistoryItem : public TdxCustomTableHistoryItem {
public:
  TdxDeleteTableFromTableCollectionHistoryItem(TdxPieceTable* APieceTable, TdxTable* ADeletedTable);
  ~TdxDeleteTableFromTableCollectionHistoryItem() override;

  TdxTable* DeletedTable() const { return FDeletedTable; }

protected:
  void RedoCore() override;
  void UndoCore() override;

private:
  TdxTable* FDeletedTable;
  bool FOwnDeletedTable = false;
};

// A new row without cells at the index.
class TdxInsertEmptyTableRowHistoryItem : public TdxCustomTableHistoryItem {
public:
  TdxInsertEmptyTableRowHistoryItem(TdxPieceTable* APieceTable, TdxTable* ATable,
                                    int32_t ARowIndex);
  ~TdxInsertEmptyTableRowHistoryItem() override;

  TdxTable* Table() const { return FTable; }
  int32_t InsertedRowIndex() const { return FRowIndex; }
  TdxTableRow* Row() const { return FRow; }
  void Execute() override;

protected:
  void RedoCore() override;
  void UndoCore() override;

private:
  TdxTable* FTable;
  int32_t FRowIndex;
  TdxTableRow* FRow = nullptr;
  std::unique_ptr<TdxTableRow> FExtractedRow;
};

// Addresses a row by its table's index and its own.
class TdxTableRowCollectionHistoryItemBase : public TdxCustomTableHistoryItem {
public:
  TdxTableRowCollectionHistoryItemBase(TdxPieceTable* APieceTable, int32_t ATableIndex,
                                       int32_t ARowIndex);

  int32_t TableIndex() const { return FTableIndex; }
  int32_t RowIndex() const { return FRowIndex; }
  TdxTable* Table() const { return TableAt(FTableIndex); }
  TdxTableRow* Row() const { return RowAt(Table(), FRowIndex); }

private:
  int32_t FTableIndex;
  int32_t FRowIndex;
};

class TdxDeleteTableRowHistoryItem : public TdxTableRowCollectionHistoryItemBase {
public:
  TdxDeleteTableRowHistoryItem(TdxPieceTable* APieceTable, int32_t ATableIndex, int32_t ARowIndex);
  ~TdxDeleteTableRowHistoryItem() override;

  TdxTableRow* DeletedRow() const { return FDeletedRow; }
  // The row's first run; the piece table sets it.
  int32_t RunIndex() const { return FRunIndex; }
  void SetRunIndex(int32_t AValue) { FRunIndex = AValue; }

protected:
  void RedoCore() override;
  void UndoCore() override;

private:
  TdxTableRow* FDeletedRow;
  int32_t FRunIndex = 0;
  std::unique_ptr<TdxTableRow> FExtractedRow;
};

class TdxInsertEmptyTableCellHistoryItem : public TdxCustomTableHistoryItem {
public:
  TdxInsertEmptyTableCellHistoryItem(TdxPieceTable* APieceTable, TdxTableRow* ARow,
                                     int32_t AInsertedIndex, int32_t AStartParagraphIndex,
                                     int32_t AEndParagraphIndex);
  ~TdxInsertEmptyTableCellHistoryItem() override;

  TdxTableRow* Row() const { return FRow; }
  TdxTable* Table() const;
  TdxTableCell* InsertedCell() const { return FInsertedCell; }
  void Execute() override;

protected:
  void RedoCore() override;
  void UndoCore() override;

private:
  TdxTableRow* FRow;
  int32_t FInsertedIndex;
  int32_t FStartParagraphIndex;
  int32_t FEndParagraphIndex;
  TdxTableCell* FInsertedCell = nullptr;
  std::unique_ptr<TdxTableCell> FExtractedCell;
};

class TdxDeleteEmptyTableCellHistoryItem : public TdxTableRowCollectionHistoryItemBase {
public:
  TdxDeleteEmptyTableCellHistoryItem(TdxPieceTable* APieceTable, int32_t ATableIndex,
                                     int32_t ARowIndex, int32_t ACellIndex);
  ~TdxDeleteEmptyTableCellHistoryItem() override;

  int32_t CellIndex() const { return FCellIndex; }
  TdxTableCell* Cell() const { return FCell; }

protected:
  void RedoCore() override;
  void UndoCore() override;

private:
  // Whether the selection is the deleted cell alone, asked before the cell
  // leaves its row.
  bool IsOnlySelectedCell() const;
  void UpdateSelection(bool AWasOnlySelectedCell);

  int32_t FCellIndex;
  TdxTableCell* FCell;
  int32_t FStartParagraphIndex;
  int32_t FEndParagraphIndex;
  std::unique_ptr<TdxTableCell> FExtractedCell;
};

// Each of ParagraphCount paragraphs from ParagraphIndex on becomes a cell
// appended to the row.
class TdxConvertParagraphsIntoTableRowHistoryItem : public TdxCustomTableHistoryItem {
public:
  TdxConvertParagraphsIntoTableRowHistoryItem(TdxPieceTable* APieceTable, TdxTableRow* ARow,
                                              int32_t AParagraphIndex, int32_t AParagraphCount);
  ~TdxConvertParagraphsIntoTableRowHistoryItem() override;

  TdxTableRow* TableRow() const { return FRow; }
  TdxTable* Table() const;
  void Execute() override;

protected:
  void RedoCore() override;
  void UndoCore() override;

private:
  TdxTableRow* FRow;
  int32_t FParagraphIndex;
  int32_t FParagraphCount;
  // The cells while the row does not own them.
  std::vector<std::unique_ptr<TdxTableCell>> FNewCells;
};

class TdxChangeCellParagraphIndexCoreHistoryItem : public TdxCustomTableHistoryItem {
public:
  // Without a cell the three indexes are -1 and replays change nothing.
  TdxChangeCellParagraphIndexCoreHistoryItem(TdxPieceTable* APieceTable, TdxTableCell* ACell,
                                             int32_t AParagraphIndex,
                                             int32_t APreviousParagraphIndex);

  int32_t TableIndex() const { return FTableIndex; }
  int32_t TableRowIndex() const { return FTableRowIndex; }
  int32_t TableCellIndex() const { return FTableCellIndex; }
  int32_t ParagraphIndex() const { return FParagraphIndex; }
  int32_t PreviousParagraphIndex() const { return FPreviousParagraphIndex; }

protected:
  void RedoCore() override;
  void UndoCore() override;
  virtual void SetParagraphIndex(TdxTableCell* ACell, int32_t AValue) = 0;

private:
  void Apply(int32_t AValue);

  int32_t FTableIndex = -1;
  int32_t FTableRowIndex = -1;
  int32_t FTableCellIndex = -1;
  int32_t FParagraphIndex;
  int32_t FPreviousParagraphIndex;
};

class TdxChangeCellStartParagraphIndexHistoryItem
    : public TdxChangeCellParagraphIndexCoreHistoryItem {
public:
  TdxChangeCellStartParagraphIndexHistoryItem(TdxPieceTable* APieceTable, TdxTableCell* ACell,
                                              int32_t AParagraphIndex);

protected:
  void SetParagraphIndex(TdxTableCell* ACell, int32_t AValue) override;
};

class TdxChangeCellEndParagraphIndexHistoryItem
    : public TdxChangeCellParagraphIndexCoreHistoryItem {
public:
  TdxChangeCellEndParagraphIndexHistoryItem(TdxPieceTable* APieceTable, TdxTableCell* ACell,
                                            int32_t AParagraphIndex);

protected:
  void SetParagraphIndex(TdxTableCell* ACell, int32_t AValue) override;
};

// The row joins the target table; its previous table still lists it and,
// when destroyed, lets it go without freeing it.
class TdxMoveTableRowToOtherTableHistoryItem : public TdxCustomTableHistoryItem {
public:
  TdxMoveTableRowToOtherTableHistoryItem(TdxPieceTable* APieceTable, TdxTable* ATargetTable,
                                         TdxTableRow* ARow);

  TdxTable* TargetTable() const { return FTargetTable; }
  TdxTableRow* Row() const { return FRow; }
  TdxTable* PreviousTable() const { return FPreviousTable; }

protected:
  void RedoCore() override;
  void UndoCore() override;

private:
  TdxTable* FTargetTable;
  TdxTableRow* FRow;
  TdxTable* FPreviousTable;
};

// Selects table columns again when redone; undo leaves the selection to the
// history.
class TdxSelectTableColumnsHistoryItem : public TdxCustomTableHistoryItem {
public:
  using TdxCustomTableHistoryItem::TdxCustomTableHistoryItem;

  int32_t TableIndex() const { return FTableIndex; }
  void SetTableIndex(int32_t AValue) { FTableIndex = AValue; }
  int32_t StartColumnIndex() const { return FStartColumnIndex; }
  void SetStartColumnIndex(int32_t AValue) { FStartColumnIndex = AValue; }
  int32_t EndColumnIndex() const { return FEndColumnIndex; }
  void SetEndColumnIndex(int32_t AValue) { FEndColumnIndex = AValue; }
  IdxRichEditControl* Control() const { return FControl; }
  void SetControl(IdxRichEditControl* AValue) { FControl = AValue; }

protected:
  void RedoCore() override;
  void UndoCore() override {}

private:
  int32_t FTableIndex = -1;
  int32_t FStartColumnIndex = 0;
  int32_t FEndColumnIndex = 0;
  IdxRichEditControl* FControl = nullptr;
};

class TdxSelectTableRowHistoryItem : public TdxCustomTableHistoryItem {
public:
  using TdxCustomTableHistoryItem::TdxCustomTableHistoryItem;

  int32_t TableIndex() const { return FTableIndex; }
  void SetTableIndex(int32_t AValue) { FTableIndex = AValue; }
  int32_t StartRowIndex() const { return FStartRowIndex; }
  void SetStartRowIndex(int32_t AValue) { FStartRowIndex = AValue; }
  int32_t EndRowIndex() const { return FEndRowIndex; }
  void SetEndRowIndex(int32_t AValue) { FEndRowIndex = AValue; }
  IdxRichEditControl* Control() const { return FControl; }
  void SetControl(IdxRichEditControl* AValue) { FControl = AValue; }

protected:
  void RedoCore() override;
  void UndoCore() override {}

private:
  int32_t FTableIndex = -1;
  int32_t FStartRowIndex = 0;
  int32_t FEndRowIndex = 0;
  IdxRichEditControl* FControl = nullptr;
};

} // namespace zendrel
