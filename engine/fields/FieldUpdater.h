// Updates the fields of one piece table; the piece table creates it with
// itself and frees it with itself. The update work comes with the field
// calculator.
#pragma once

namespace zendrel {

class TdxPieceTable;

class TdxFieldUpdater {
public:
  explicit TdxFieldUpdater(TdxPieceTable* APieceTable) : FPieceTable(APieceTable) {}
  TdxFieldUpdater(const TdxFieldUpdater&) = delete;
  TdxFieldUpdater& operator=(const TdxFieldUpdater&) = delete;
  virtual ~TdxFieldUpdater() = default;

  TdxPieceTable* PieceTable() const { return FPieceTable; }

private:
  TdxPieceTable* FPieceTable;
};

} // namespace zendrel
