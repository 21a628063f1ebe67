// What the selection knows of a block of selected table cells. The selection
// keeps one such structure; the table-selection code fills it. Until that
// code exists only the empty cell collection can be made.
#pragma once

#include <cstdint>

#include "engine/base/ReferencedObject.h"

namespace zendrel {

class TdxTableCell;

// Reference counted: every holder takes one reference (AddReference) and
// drops it with Release.
class TdxSelectedTableStructureBase : public TdxReferencedObject {
public:
  // The log position where the table selection began.
  int32_t OriginalStartLogPosition() const { return FOriginalStartLogPosition; }
  void SetOriginalStartLogPosition(int32_t AValue) { FOriginalStartLogPosition = AValue; }

  virtual TdxTableCell* FirstSelectedCell() const = 0;
  virtual bool IsNotEmpty() const = 0;
  virtual bool SelectedOnlyOneCell() const = 0;
  virtual int32_t RowsCount() const = 0;
  virtual void SetFirstSelectedCell(TdxTableCell* AStartCell, int32_t APos) = 0;

private:
  int32_t FOriginalStartLogPosition = 0;
};

// One range of cells per selected row. Only the empty collection exists yet:
// adding a cell raises "not implemented".
class TdxSelectedCellsCollection : public TdxSelectedTableStructureBase {
public:
  TdxTableCell* FirstSelectedCell() const override { return nullptr; }
  bool IsNotEmpty() const override { return false; }
  bool SelectedOnlyOneCell() const override { return false; }
  int32_t RowsCount() const override { return 0; }
  void SetFirstSelectedCell(TdxTableCell* AStartCell, int32_t APos) override;
};

} // namespace zendrel
