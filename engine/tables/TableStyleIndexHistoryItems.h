// The undo items of a table's or a cell's style index. They keep the table
// as its index in the piece table's tables (and the cell as row and cell
// indexes), since undo may have rebuilt the objects; an index that no longer
// leads to a table or cell raises the internal error.
#pragma once

#include <cstdint>

#include "engine/model/DocumentHistory.h"

namespace zendrel {

class TdxTable;
class TdxTableCell;

class TdxChangeTableStyleIndexHistoryItem : public TdxHistoryItem {
public:
  TdxChangeTableStyleIndexHistoryItem(TdxCustomPieceTable* APieceTable, int32_t ATableIndex,
                                      int32_t AOldIndex, int32_t ANewIndex)
      : TdxHistoryItem(APieceTable), FTableIndex(ATableIndex), FOldIndex(AOldIndex),
        FNewIndex(ANewIndex) {}

  int32_t TableIndex() const { return FTableIndex; }
  int32_t OldIndex() const { return FOldIndex; }
  int32_t NewIndex() const { return FNewIndex; }

protected:
  void UndoCore() override;
  void RedoCore() override;
  virtual void SetStyleIndex(int32_t AIndex);
  TdxTable* GetTable() const;

private:
  int32_t FTableIndex;
  int32_t FOldIndex;
  int32_t FNewIndex;
};

class TdxChangeTableCellStyleIndexHistoryItem : public TdxChangeTableStyleIndexHistoryItem {
public:
  TdxChangeTableCellStyleIndexHistoryItem(TdxCustomPieceTable* APieceTable, int32_t ATableIndex,
                                          int32_t ARowIndex, int32_t AColumnIndex,
                                          int32_t AOldIndex, int32_t ANewIndex)
      : TdxChangeTableStyleIndexHistoryItem(APieceTable, ATableIndex, AOldIndex, ANewIndex),
        FRowIndex(ARowIndex), FColumnIndex(AColumnIndex) {}

  int32_t RowIndex() const { return FRowIndex; }
  int32_t ColumnIndex() const { return FColumnIndex; }

protected:
  void SetStyleIndex(int32_t AIndex) override;

private:
  int32_t FRowIndex;
  int32_t FColumnIndex;
};

} // namespace zendrel
