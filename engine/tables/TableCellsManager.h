// Which table cell holds a paragraph, per nesting level, for one piece
// table. The piece table hands it every paragraph and run edit through its
// tables hook, clears it with its content and asks it to drop the cached
// table layout of re-laid-out paragraphs.
#pragma once

#include <cstdint>

#include "engine/model/PieceTableStructureListener.h"
#include "platform/Interface.h"

namespace zendrel {

class TdxPieceTable;

class TdxTableCellsManager : public NonCountedObject, public TdxPieceTableStructureListener {
public:
  explicit TdxTableCellsManager(TdxPieceTable* APieceTable) : FPieceTable(APieceTable) {}
  TdxTableCellsManager(const TdxTableCellsManager&) = delete;
  TdxTableCellsManager& operator=(const TdxTableCellsManager&) = delete;

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  // Forgets every registered cell.
  virtual void Clear() {}
  // The cached layout of the tables over the paragraph range.
  virtual void ResetCachedTableLayoutInfo(int32_t AFrom, int32_t ATo) {
    (void)AFrom;
    (void)ATo;
  }

protected:
  bool IsOwnPieceTable(const TdxCustomPieceTable* APieceTable) const override;

private:
  TdxPieceTable* FPieceTable;
};

} // namespace zendrel
