// The table objects of a piece table: a table is a range of its paragraphs,
// made of rows of cells, each cell covering a paragraph range of its own. A
// nested table lies inside one cell of its parent table. The piece table
// owns its tables and frees them when it is cleared.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/CustomTable.h"
#include "platform/ObjectList.h"

namespace zendrel {

class TdxPieceTable;
class TdxTable;
class TdxTableRow;

class TdxTableCell : public TdxCustomTableCell {
public:
  explicit TdxTableCell(TdxTableRow* ARow) : FRow(ARow) {}

  TdxTableRow* Row() const { return FRow; }
  TdxTable* Table() const;
  // Both inclusive.
  int32_t StartParagraphIndex() const { return FStartParagraphIndex; }
  void SetStartParagraphIndex(int32_t AValue) { FStartParagraphIndex = AValue; }
  void SetEndParagraphIndex(int32_t AValue) { FEndParagraphIndex = AValue; }

  int32_t GetEndParagraphIndexCore() const override { return FEndParagraphIndex; }
  int32_t GetIndexCore() const override;
  TdxCustomTableRow* GetRowCore() const override;
  TdxCustomTable* GetTableCore() const override;

private:
  TdxTableRow* FRow;
  int32_t FStartParagraphIndex = -1;
  int32_t FEndParagraphIndex = -1;
};

class TdxTableRow : public TdxCustomTableRow {
public:
  explicit TdxTableRow(TdxTable* ATable) : FTable(ATable) {}

  TdxTable* Table() const { return FTable; }
  const ObjectList<TdxTableCell>& Cells() const { return FCells; }
  TdxTableCell* AddCell();

  int32_t GetIndexCore() const override;

private:
  TdxTable* FTable;
  ObjectList<TdxTableCell> FCells;
};

class TdxTable : public TdxCustomTable {
public:
  // A top-level table has no parent cell.
  TdxTable(TdxPieceTable* APieceTable, TdxTableCell* AParentCell);

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  TdxTableCell* ParentCell() const { return FParentCell; }
  // 0 for a top-level table, one more than the parent's for a nested one.
  int32_t NestedLevel() const;
  const ObjectList<TdxTableRow>& Rows() const { return FRows; }
  TdxTableRow* AddRow();

  TdxCustomTableCell* GetCellCore(int32_t ARowIndex, int32_t AColumnIndex) const override;
  int32_t GetIndexCore() const override;
  TdxCustomTableCell* GetParentCellCore() const override { return FParentCell; }

private:
  TdxPieceTable* FPieceTable;
  TdxTableCell* FParentCell;
  ObjectList<TdxTableRow> FRows;
};

// The tables of one piece table in document order; it owns them.
class TdxTableCollection : public ObjectList<TdxTable> {};

} // namespace zendrel
