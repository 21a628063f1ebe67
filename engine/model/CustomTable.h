// The table, row and cell as the document model core sees them: paragraphs,
// their history items and the visible-text filters ask these questions
// without knowing the concrete table classes, which answer every one of
// them. The bases answer "no table".
#pragma once

#include <cstdint>

#include "platform/core/Interface.h"

namespace zendrel {

class TdxCustomTableCell;

class TdxCustomTable {
public:
  TdxCustomTable() = default;
  TdxCustomTable(const TdxCustomTable&) = delete;
  TdxCustomTable& operator=(const TdxCustomTable&) = delete;
  virtual ~TdxCustomTable() = default;

  // The cell at that row and position in the row; nil when either index is
  // negative.
  virtual TdxCustomTableCell* GetCellCore(int32_t, int32_t) const { return nullptr; }
  // The table's index in its piece table's tables.
  virtual int32_t GetIndexCore() const { return -1; }
  // The cell that holds this table; nil for a top-level table.
  virtual TdxCustomTableCell* GetParentCellCore() const = 0;
  virtual bool IsContainsFrame() const { return false; }
  // Positioned as a floating table: its paragraphs have no frames of their
  // own.
  virtual bool UseFloatingPosition() const { return false; }
};

class TdxCustomTableRow {
public:
  TdxCustomTableRow() = default;
  TdxCustomTableRow(const TdxCustomTableRow&) = delete;
  TdxCustomTableRow& operator=(const TdxCustomTableRow&) = delete;
  virtual ~TdxCustomTableRow() = default;

  // The row's index in its table.
  virtual int32_t GetIndexCore() const { return -1; }
};

class TdxCustomTableCell : public NonCountedObject {
public:
  TdxCustomTableCell() = default;
  TdxCustomTableCell(const TdxCustomTableCell&) = delete;
  TdxCustomTableCell& operator=(const TdxCustomTableCell&) = delete;

  // The cell continues a vertical merge of the cell above and shows no
  // content of its own.
  virtual bool IsContinueVerticalMerging() const { return false; }
  // The last paragraph inside the cell.
  virtual int32_t GetEndParagraphIndexCore() const { return -1; }
  // The cell's index in its row.
  virtual int32_t GetIndexCore() const { return -1; }
  virtual TdxCustomTableRow* GetRowCore() const { return nullptr; }
  virtual TdxCustomTable* GetTableCore() const { return nullptr; }

  int32_t EndParagraphIndex() const { return GetEndParagraphIndexCore(); }
};

} // namespace zendrel
